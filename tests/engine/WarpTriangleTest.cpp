// The triangle warp against a plain transcription of its algorithm (one step at a time, one
// float division per coordinate, the fill-in over the whole box), byte for byte over the whole
// pixel memory, padding included.
#include "engine/CPicture.h"
#include "engine/DrawHelpers.h"
#include "engine/WarpWalker.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <math.h>
#include <random>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace
{
namespace plain
{
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

bool IsKey(const BYTE* p)
{
    return p[0] == 7 && p[1] == 3 && p[2] == 254;
}

void Span(CPicture& pic, float sax, float say, float sbx, float sby, float ax, float ay, float bx, float by,
          const CPicture& source)
{
    if (pic.m_pBits == nullptr || source.m_pBits == nullptr)
        return;
    float dx = bx - ax, dy = by - ay;
    float adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int M = (int)(adx > ady ? adx : ady);
    if (M <= 0)
        return;
    const float fm = (float)M;
    for (int j = 0; j < M; ++j)
    {
        const float fj = (float)j;
        int px = (int)((ax + fj * dx / fm) / 2.0f);
        int py = (int)((ay + fj * dy / fm) / 2.0f);
        int qx = (int)((sax + fj * (sbx - sax) / fm) / 2.0f);
        int qy = (int)((say + fj * (sby - say) / fm) / 2.0f);
        if (px < 0 || py < 0 || px >= pic.m_nWidth || py >= pic.m_nHeight)
            continue;
        qx = Clamp(qx, 0, source.m_nWidth - 1);
        qy = Clamp(qy, 0, source.m_nHeight - 1);
        BYTE* d = pic.GetPixelAddress(px, py);
        const BYTE* s = source.GetPixelAddress(qx, qy);
        if (IsKey(d))
        {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
        else
        {
            d[0] = (BYTE)((d[0] + s[0]) / 2);
            d[1] = (BYTE)((d[1] + s[1]) / 2);
            d[2] = (BYTE)((d[2] + s[2]) / 2);
        }
    }
}

void FillIn(CPicture& pic, int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            BYTE* p = pic.GetPixelAddress(x, y);
            if (!IsKey(p))
                continue;
            const BYTE* from = nullptr;
            if (x + 1 < pic.m_nWidth && !IsKey(pic.GetPixelAddress(x + 1, y)))
                from = pic.GetPixelAddress(x + 1, y);
            else if (y + 1 < pic.m_nHeight && !IsKey(pic.GetPixelAddress(x, y + 1)))
                from = pic.GetPixelAddress(x, y + 1);
            else if (x > 0 && !IsKey(pic.GetPixelAddress(x - 1, y)))
                from = pic.GetPixelAddress(x - 1, y);
            else if (y > 0)
                from = pic.GetPixelAddress(x, y - 1);
            if (from != nullptr)
                memcpy(p, from, 3);
        }
}

void Triangle(CPicture& pic, const int src[6], const int dst[6], const CPicture& source)
{
    if (pic.m_pBits == nullptr || source.m_pBits == nullptr)
        return;
    int s[6], d[6];
    for (int i = 0; i < 6; i += 2)
    {
        d[i] = Clamp(dst[i], 0, pic.m_nWidth - 1);
        d[i + 1] = Clamp(dst[i + 1], 0, pic.m_nHeight - 1);
        s[i] = Clamp(src[i], 0, std::min(pic.m_nWidth, source.m_nWidth) - 1);
        s[i + 1] = Clamp(src[i + 1], 0, std::min(pic.m_nHeight, source.m_nHeight) - 1);
    }
    const POINT pts[4] = { { d[0], d[1] }, { d[2], d[3] }, { d[4], d[5] }, { d[0], d[1] } };
    FillPolygon(pic.m_hDC, WarpKeyColour, 4, pts);
    GdiFlush();
    int s2[6], d2[6];
    for (int i = 0; i < 6; ++i)
    {
        s2[i] = 2 * s[i];
        d2[i] = 2 * d[i];
    }
    const int N = std::max(std::max(abs(d2[4] - d2[0]), abs(d2[5] - d2[1])),
                           std::max(abs(d2[4] - d2[2]), abs(d2[5] - d2[3])));
    if (N > 0)
    {
        const float n = (float)N;
        for (int i = 0; i <= N; ++i)
        {
            float p[8];
            for (int k = 0; k < 4; ++k)
            {
                p[k] = (float)s2[k] + (float)(i * (s2[4 + (k & 1)] - s2[k])) / n;
                p[4 + k] = (float)d2[k] + (float)(i * (d2[4 + (k & 1)] - d2[k])) / n;
            }
            Span(pic, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], source);
        }
    }
    int left = pic.m_nWidth, top = pic.m_nHeight, right = 0, bottom = 0;
    for (int i = 0; i < 6; i += 2)
    {
        left = std::min(left, std::min(s[i], d[i]));
        right = std::max(right, std::max(s[i], d[i]));
        top = std::min(top, std::min(s[i + 1], d[i + 1]));
        bottom = std::max(bottom, std::max(s[i + 1], d[i + 1]));
    }
    FillIn(pic, std::max(left - 1, 0), std::max(top - 1, 0), std::min(right + 1, pic.m_nWidth - 1),
           std::min(bottom + 1, pic.m_nHeight - 1));
}
} // namespace plain

// Noise with runs of the key colour, lone key pixels and stray key red bytes, as a picture
// that already holds the key colour would have.
void FillNoise(CPicture& pic, std::mt19937& rng)
{
    BYTE* bits = pic.m_pBits;
    for (int i = 0; i < pic.m_nStride * pic.m_nHeight; ++i)
        bits[i] = (BYTE)rng();
    const int keys = (int)(rng() % 4) * pic.m_nWidth * pic.m_nHeight / 40;
    for (int k = 0; k < keys; ++k)
    {
        BYTE* p = pic.GetPixelAddress((int)(rng() % pic.m_nWidth), (int)(rng() % pic.m_nHeight));
        const int run = rng() % 3 == 0 ? 1 + (int)(rng() % 6) : 1;
        for (int r = 0; r < run && p + 3 * r + 3 <= bits + pic.m_nStride * pic.m_nHeight; ++r)
        {
            p[3 * r] = 7;
            p[3 * r + 1] = 3;
            p[3 * r + 2] = 254;
        }
        if (rng() % 2 == 0)
            p[rng() % 3] = 254;
    }
}

std::vector<BYTE> Memory(const CPicture& pic)
{
    return std::vector<BYTE>(pic.m_pBits, pic.m_pBits + pic.m_nStride * pic.m_nHeight);
}

// A corner near the picture: inside, on an edge or a little outside (clamped).
int Coordinate(std::mt19937& rng, int size)
{
    switch (rng() % 6)
    {
    case 0:
        return 0;
    case 1:
        return size - 1;
    case 2:
        return -(int)(rng() % 20);
    case 3:
        return size - 1 + (int)(rng() % 20);
    default:
        return (int)(rng() % size);
    }
}

// Random triangles of every kind: general, collapsed to a line or a point, a pixel or two
// across, sharing corners between source and destination (as the deformation's triangles do).
void RandomTriangles(std::mt19937& rng, int width, int height, int src[6], int dst[6])
{
    for (int i = 0; i < 6; i += 2)
    {
        src[i] = Coordinate(rng, width);
        src[i + 1] = Coordinate(rng, height);
        dst[i] = Coordinate(rng, width);
        dst[i + 1] = Coordinate(rng, height);
    }
    switch (rng() % 6)
    {
    case 0:  // tiny: within a few pixels of the first corner
        for (int i = 2; i < 6; ++i)
        {
            dst[i] = dst[i & 1] + (int)(rng() % 5) - 2;
            src[i] = src[i & 1] + (int)(rng() % 5) - 2;
        }
        break;
    case 1:  // collinear or repeated corners
        dst[2] = dst[0];
        dst[3] = dst[1];
        src[4] = (src[0] + src[2]) / 2;
        src[5] = (src[1] + src[3]) / 2;
        break;
    case 2:  // the deformation's shape: two shared corners, the third moved
        for (int i = 0; i < 4; ++i)
            dst[i] = src[i];
        break;
    case 3:  // horizontal or vertical edges
        dst[3] = dst[1];
        dst[4] = dst[2];
        break;
    default:
        break;
    }
}

struct Size
{
    int width, height;
};

// Runs a test body with the 8-lane walk allowed and then with the 4-lane one only (the same
// where the processor has no 8-lane registers).
class WarpTriangleTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { WarpWalker::s_bUseWideRegisters = GetParam(); }
    void TearDown() override { WarpWalker::s_bUseWideRegisters = true; }
};

// Both routines on equal copies of the same picture, then every byte compared.
void ExpectSameAsPlain(CPicture& start, const int src[6], const int dst[6], const CPicture* source,
                       const char* what)
{
    CPicture mine(start.m_nWidth, start.m_nHeight), theirs(start.m_nWidth, start.m_nHeight);
    ASSERT_TRUE(mine.m_pBits && theirs.m_pBits);
    memcpy(mine.m_pBits, start.m_pBits, (size_t)start.m_nStride * start.m_nHeight);
    memcpy(theirs.m_pBits, start.m_pBits, (size_t)start.m_nStride * start.m_nHeight);
    mine.WarpTriangle(src, dst, source ? *source : mine);
    plain::Triangle(theirs, src, dst, source ? *source : theirs);
    ASSERT_EQ(Memory(mine), Memory(theirs))
        << what << " " << start.m_nWidth << "x" << start.m_nHeight << " src " << src[0] << "," << src[1] << " "
        << src[2] << "," << src[3] << " " << src[4] << "," << src[5] << " dst " << dst[0] << "," << dst[1] << " "
        << dst[2] << "," << dst[3] << " " << dst[4] << "," << dst[5];
}
} // namespace

TEST_P(WarpTriangleTest, EqualsThePlainWalkOnRandomTriangles)
{
    std::mt19937 rng(20261212);
    const Size sizes[] = { { 1, 1 }, { 1, 9 }, { 9, 1 }, { 2, 2 }, { 7, 5 }, { 33, 17 }, { 64, 48 }, { 101, 77 },
                           { 250, 190 } };
    for (const Size& size : sizes)
    {
        CPicture start(size.width, size.height), source(size.width, size.height);
        const int triangles = size.width * size.height < 100 ? 60 : 250;
        for (int t = 0; t < triangles; ++t)
        {
            FillNoise(start, rng);
            FillNoise(source, rng);
            int src[6], dst[6];
            RandomTriangles(rng, size.width, size.height, src, dst);
            ExpectSameAsPlain(start, src, dst, &source, "copy");
            if (t % 10 == 0)
                ExpectSameAsPlain(start, src, dst, nullptr, "onto itself");
            if (HasFatalFailure())
                return;
        }
    }
}

// Sources of another size than the target (clamped reads), and pictures too wide for the
// 16-bit offsets of the packed walk, which take the step-by-step one (the triangles kept
// within 150 pixels, at either end, so that the plain walk stays quick).
TEST_P(WarpTriangleTest, EqualsThePlainWalkForOtherSizesAndVeryLargePictures)
{
    std::mt19937 rng(77);
    const Size pairs[][2] = { { { 40, 30 }, { 17, 50 } }, { { 40, 30 }, { 90, 12 } }, { { 11000, 4 }, { 11000, 4 } },
                              { { 11000, 3 }, { 40, 40 } }, { { 40, 30 }, { 11000, 3 } } };
    for (const auto& pair : pairs)
    {
        const int width = pair[0].width, height = pair[0].height;
        CPicture start(width, height), source(pair[1].width, pair[1].height);
        ASSERT_TRUE(start.m_pBits && source.m_pBits);
        for (int t = 0; t < 30; ++t)
        {
            FillNoise(start, rng);
            FillNoise(source, rng);
            int src[6], dst[6];
            RandomTriangles(rng, std::min(width, 150), std::min(height, 150), src, dst);
            const int dx = width > 150 && t % 2 ? width - 150 : 0, dy = height > 150 && t % 2 ? height - 150 : 0;
            for (int i = 0; i < 6; i += 2)
            {
                src[i] += dx;
                dst[i] += dx;
                src[i + 1] += dy;
                dst[i + 1] += dy;
            }
            ExpectSameAsPlain(start, src, dst, &source, "sizes");
            if (HasFatalFailure())
                return;
        }
    }
}

// The deformation tool's eight triangles around a press point, one after the other on the
// same picture from the same copy, for drags of several lengths and directions.
TEST_P(WarpTriangleTest, EqualsThePlainWalkThroughADeformationRing)
{
    std::mt19937 rng(5);
    CPicture copy(320, 240), mine(320, 240), theirs(320, 240);
    FillNoise(copy, rng);
    const int drags[][4] = { { 160, 120, 200, 120 }, { 100, 80, 90, 150 }, { 10, 10, 40, 25 }, { 300, 230, 301, 229 } };
    for (const auto& drag : drags)
    {
        memcpy(mine.m_pBits, copy.m_pBits, (size_t)copy.m_nStride * copy.m_nHeight);
        memcpy(theirs.m_pBits, copy.m_pBits, (size_t)copy.m_nStride * copy.m_nHeight);
        const int x0 = drag[0], y0 = drag[1];
        const int d = (int)sqrt((double)((drag[2] - x0) * (drag[2] - x0) + (drag[3] - y0) * (drag[3] - y0)));
        const int R = 2 * d + 10, Q = 2 * R / 3;
        const int ring[8][2] = { { x0, y0 - R }, { x0 + Q, y0 - Q }, { x0 + R, y0 }, { x0 + Q, y0 + Q },
                                 { x0, y0 + R }, { x0 - Q, y0 + Q }, { x0 - R, y0 }, { x0 - Q, y0 - Q } };
        for (int i = 0; i < 8; ++i)
        {
            const int* a = ring[i];
            const int* b = ring[(i + 1) % 8];
            const int src[6] = { a[0], a[1], b[0], b[1], x0, y0 };
            const int dst[6] = { a[0], a[1], b[0], b[1], drag[2], drag[3] };
            mine.WarpTriangle(src, dst, copy);
            plain::Triangle(theirs, src, dst, copy);
        }
        EXPECT_EQ(Memory(mine), Memory(theirs)) << drag[0] << "," << drag[1] << " to " << drag[2] << "," << drag[3];
    }
}

// One segment on its own, with ends anywhere (outside the picture, fractional, long).
TEST_P(WarpTriangleTest, SpanEqualsThePlainWalk)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> coordinate(-30.0f, 230.0f);
    CPicture start(90, 70), source(60, 110), mine(90, 70), theirs(90, 70);
    for (int t = 0; t < 400; ++t)
    {
        FillNoise(start, rng);
        FillNoise(source, rng);
        memcpy(mine.m_pBits, start.m_pBits, (size_t)start.m_nStride * start.m_nHeight);
        memcpy(theirs.m_pBits, start.m_pBits, (size_t)start.m_nStride * start.m_nHeight);
        float p[8];
        for (float& v : p)
            v = t % 4 == 0 ? (float)(int)coordinate(rng) : coordinate(rng);
        mine.WarpSpan(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], source);
        plain::Span(theirs, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], source);
        ASSERT_EQ(Memory(mine), Memory(theirs)) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Registers, WarpTriangleTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "FourLanes"; });
