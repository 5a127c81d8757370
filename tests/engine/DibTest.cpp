#include "engine/CDib24.h"
#include "engine/CDib32.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "tests/support/PixelFill.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace
{
// Restores the image host after each test so no test leaks a work bitmap or hook.
class DibTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = g_imageHost; }
    void TearDown() override { g_imageHost = m_saved; }
    ImageHost m_saved;
};

using testsupport::FillSolid;

// Each pixel gets a distinct colour from its position.
void FillPattern(CDib24& dib)
{
    for (int y = 0; y < dib.m_nHeight; ++y)
        for (int x = 0; x < dib.m_nWidth; ++x)
        {
            BYTE* p = dib.GetPixelAddress(x, y);
            p[0] = (BYTE)(x * 10 + 1);
            p[1] = (BYTE)(y * 10 + 2);
            p[2] = (BYTE)(x * 3 + y * 7 + 3);
        }
}

int Channel(const CDib24& dib, int x, int y, int c)
{
    return dib.GetPixelAddress(x, y)[c];
}
}

TEST_F(DibTest, StrideIsRowBytesRoundedUpToFour)
{
    const int cases[][2] = { { 1, 4 }, { 2, 8 }, { 3, 12 }, { 4, 12 }, { 5, 16 }, { 640, 1920 } };
    for (const auto& c : cases)
    {
        CDib24 dib(c[0], 2);
        ASSERT_NE(dib.m_pBits, nullptr);
        EXPECT_EQ(dib.m_nStride, c[1]) << "width " << c[0];
        EXPECT_EQ(CDib24::StrideFor(c[0]), c[1]);
    }
    CDib32 dib32(5, 2);
    EXPECT_EQ(dib32.m_nStride, 20);
}

TEST_F(DibTest, AccessorCountsFromTheTopOfABottomUpSectionInGdiOrder)
{
    CDib24 dib(3, 4);
    ASSERT_NE(dib.m_pBits, nullptr);
    EXPECT_EQ(dib.GetPixelAddress(0, 0), dib.m_pBits + 3 * dib.m_nStride);
    EXPECT_EQ(dib.GetPixelAddress(2, 3), dib.m_pBits + 6);

    // GDI's (x, y) and the accessor's (x, y) name the same pixel, bytes blue, green, red.
    memset(dib.m_pBits, 0, dib.m_nStride * dib.m_nHeight);
    SetPixelV(dib.m_hDC, 1, 0, RGB(10, 20, 30));
    GdiFlush();
    const BYTE* p = dib.GetPixelAddress(1, 0);
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);

    CDib32 dib32(3, 4);
    ASSERT_NE(dib32.m_pBits, nullptr);
    EXPECT_EQ(dib32.GetPixelAddress(1, 0), dib32.m_pBits + 3 * dib32.m_nStride + 4);
}

TEST_F(DibTest, Dib32FillWritesColourWithZeroAlphaOrClearsEverything)
{
    CDib32 dib(3, 2);
    ASSERT_NE(dib.m_pBits, nullptr);
    memset(dib.m_pBits, 0x5A, dib.m_nStride * dib.m_nHeight);
    dib.Fill(RGB(255, 0, 0));
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(dib.m_pBits[4 * i + 0], 0);
        EXPECT_EQ(dib.m_pBits[4 * i + 1], 0);
        EXPECT_EQ(dib.m_pBits[4 * i + 2], 255);
        EXPECT_EQ(dib.m_pBits[4 * i + 3], 0);
    }
    dib.Fill(RGB(1, 2, 3));
    EXPECT_EQ(dib.GetPixelAddress(2, 1)[0], 3);
    EXPECT_EQ(dib.GetPixelAddress(2, 1)[2], 1);
    memset(dib.m_pBits, 0x5A, dib.m_nStride * dib.m_nHeight);
    dib.Fill(0);
    for (int i = 0; i < dib.m_nStride * dib.m_nHeight; ++i)
        ASSERT_EQ(dib.m_pBits[i], 0);
}

TEST_F(DibTest, RowBandDarkensWithSinglePrecisionRamps)
{
    // Factors (percent of the old value) along the row, from float32 ramps:
    // 5 % over 3: ramp 98 96 95, band 93, trailing ramp 95 96 98 100.
    struct Case
    {
        int percent, ramp;
        std::vector<int> factors;  // x = 0..13 with the band at 5..9
    };
    const Case cases[] = {
        { 5, 3, { 100, 100, 98, 96, 95, 93, 93, 93, 93, 93, 95, 96, 98, 100 } },
        { 10, 2, { 100, 100, 100, 95, 90, 85, 85, 85, 85, 85, 90, 95, 100, 100 } },
        { 20, 1, { 100, 100, 100, 100, 80, 60, 60, 60, 60, 60, 80, 100, 100, 100 } },
        { 15, 2, { 100, 100, 100, 92, 85, 77, 77, 77, 77, 77, 85, 92, 100, 100 } },
    };
    for (const Case& c : cases)
    {
        CDib24 row(14, 3);
        CDib24 col(3, 14);
        FillSolid(row, 200, 100, 7);
        FillSolid(col, 200, 100, 7);
        row.DarkenRowBand(c.percent, c.ramp, 5, 10, 1);
        col.DarkenColumnBand(c.percent, c.ramp, 5, 10, 1);
        for (int x = 0; x < 14; ++x)
        {
            const int f = c.factors[x];
            EXPECT_EQ(Channel(row, x, 1, 0), 200 * f / 100) << c.percent << "% at " << x;
            EXPECT_EQ(Channel(row, x, 1, 1), 100 * f / 100) << c.percent << "% at " << x;
            EXPECT_EQ(Channel(row, x, 1, 2), 7 * f / 100) << c.percent << "% at " << x;
            EXPECT_EQ(Channel(col, 1, x, 0), 200 * f / 100) << c.percent << "% at " << x;
            // Neighbouring rows and columns stay untouched.
            EXPECT_EQ(Channel(row, x, 0, 0), 200);
            EXPECT_EQ(Channel(col, 2, x, 0), 200);
        }
    }
}

TEST_F(DibTest, EdgeShadowDarkensBelowAndRightAndAroundTheTopLeft)
{
    CDib24 dib(20, 20);
    FillSolid(dib, 200, 200, 200);
    dib.DrawEdgeShadow(false, 5, 5, 8, 6);  // rectangle 5..12 x 5..10
    EXPECT_EQ(Channel(dib, 8, 8, 0), 200);   // inside: untouched
    EXPECT_EQ(Channel(dib, 8, 11, 0), 100);  // first row below: 25 % band (factor 50)
    EXPECT_EQ(Channel(dib, 13, 8, 0), 100);  // first column right: the same
    EXPECT_EQ(Channel(dib, 13, 11, 0), 112); // the corner gets both trailing ramps (75 %, 75 %)
    EXPECT_EQ(Channel(dib, 8, 4, 0), 120);   // the row above: 20 % band (factor 60)
    EXPECT_EQ(Channel(dib, 0, 0, 0), 200);

    CDib24 thin(20, 20);
    FillSolid(thin, 200, 200, 200);
    thin.DrawEdgeShadow(true, 5, 5, 8, 6);
    EXPECT_EQ(Channel(thin, 8, 11, 0), 100);
    EXPECT_EQ(Channel(thin, 13, 8, 0), 100);
    EXPECT_EQ(Channel(thin, 8, 4, 0), 200);  // no bands above or left in the thin form
    EXPECT_EQ(Channel(thin, 8, 12, 0), 200);
}

TEST_F(DibTest, EdgeShadowClipsAtTheBorder)
{
    // Width 5 leaves one padding byte per row; bands that run past every side of the image
    // must leave it (and everything outside the image) alone.
    CDib24 dib(5, 4);
    ASSERT_EQ(dib.m_nStride, 16);
    FillSolid(dib, 200, 200, 200);
    for (int y = 0; y < 4; ++y)
        dib.m_pBits[y * 16 + 15] = 0xAB;
    dib.DrawEdgeShadow(false, 1, 1, 3, 2);   // bands reach x = -2 .. 8 and y = -2 .. 7
    dib.DrawEdgeShadow(false, -3, -3, 20, 20);
    dib.DrawEdgeShadow(true, 4, 3, 9, 9);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(dib.m_pBits[y * 16 + 15], 0xAB) << "row " << y;
    EXPECT_EQ(Channel(dib, 2, 3, 0), 100);  // first row below the 3x2 rectangle
}

TEST_F(DibTest, SwapRedBlueTwiceRestores)
{
    CDib24 dib(5, 3);
    FillPattern(dib);
    std::vector<BYTE> before(dib.m_pBits, dib.m_pBits + dib.m_nStride * 3);
    dib.SwapRedBlue();
    EXPECT_EQ(Channel(dib, 2, 1, 0), 2 * 3 + 7 + 3);
    EXPECT_EQ(Channel(dib, 2, 1, 2), 21);
    dib.SwapRedBlue();
    EXPECT_EQ(std::vector<BYTE>(dib.m_pBits, dib.m_pBits + dib.m_nStride * 3), before);
}

TEST_F(DibTest, CopyBlockFromTakesTheBlockAtItsTopLeft)
{
    CDib24 src(6, 5);
    FillPattern(src);
    CDib24 block(3, 2);
    block.CopyBlockFrom(src, 2, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(memcmp(block.GetPixelAddress(x, y), src.GetPixelAddress(x + 2, y + 1), 3), 0);
    // A block reaching past src copies only what lies inside.
    FillSolid(block, 9, 9, 9);
    block.CopyBlockFrom(src, 4, 4);
    EXPECT_EQ(memcmp(block.GetPixelAddress(0, 0), src.GetPixelAddress(4, 4), 3), 0);
    EXPECT_EQ(Channel(block, 2, 0, 0), 9);
    EXPECT_EQ(Channel(block, 0, 1, 0), 9);
}

TEST_F(DibTest, BlendScaledAveragesWithScaledSourceInsideTheImage)
{
    CDib24 dib(4, 4);
    FillSolid(dib, 100, 100, 100);
    CDib24 src(2, 2);
    FillPattern(src);
    dib.BlendScaled(src, 2, 2, 4, 4, 0.5, 0.5);  // the rectangle runs off the bottom right
    EXPECT_EQ(Channel(dib, 2, 2, 0), (100 + 1) / 2);
    EXPECT_EQ(Channel(dib, 3, 3, 0), (100 + 1) / 2);  // i = j = 1 -> source (0, 0)
    EXPECT_EQ(Channel(dib, 1, 1, 0), 100);
    dib.BlendScaled(src, 0, 0, 4, 1, 1.0, 1.0);  // source columns 2, 3 lie outside src
    EXPECT_EQ(Channel(dib, 1, 0, 0), (100 + 11) / 2);
    EXPECT_EQ(Channel(dib, 2, 0, 0), 100);
}

TEST_F(DibTest, EqualSizeCopyFromNeverTouchesTheImagingLayer)
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    CDib24 src(5, 3), dst(5, 3);
    FillPattern(src);
    dst.CopyFrom(src);
    EXPECT_FALSE(work.IsAllocated());
    EXPECT_EQ(memcmp(dst.m_pBits, src.m_pBits, src.m_nStride * 3), 0);

    // Other sizes resample through the work bitmap; the target keeps its own size.
    CDib24 small(2, 2);
    FillSolid(src, 40, 80, 120);
    small.CopyFrom(src);
    EXPECT_TRUE(work.IsAllocated());
    EXPECT_EQ(small.m_nWidth, 2);
    EXPECT_EQ(small.m_nHeight, 2);
    EXPECT_EQ(Channel(small, 1, 1, 0), 40);
    EXPECT_EQ(Channel(small, 1, 1, 2), 120);
}

TEST_F(DibTest, LibraryTransfersAndResize)
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    CDib24 dib(5, 3);
    FillPattern(dib);
    ASSERT_TRUE(dib.ToLibraryBitmap());
    EXPECT_EQ(work.GetWidth(), 5);
    BYTE px[3];
    work.GetPixelData(px, 0, 1, 3);  // row 0 is the top row
    EXPECT_EQ(memcmp(px, dib.GetPixelAddress(1, 0), 3), 0);

    CDib24 back(1, 1);
    ASSERT_TRUE(back.FromLibraryBitmap());  // takes the work bitmap's size
    ASSERT_EQ(back.m_nWidth, 5);
    EXPECT_EQ(memcmp(back.m_pBits, dib.m_pBits, dib.m_nStride * 3), 0);

    for (int quality = 0; quality < 3; ++quality)
    {
        CDib24 r(4, 4);
        FillSolid(r, 10, 20, 30);
        ASSERT_TRUE(r.Resize(8, 2, quality));
        EXPECT_EQ(r.m_nWidth, 8);
        EXPECT_EQ(r.m_nHeight, 2);
        EXPECT_NEAR(Channel(r, 7, 1, 2), 30, 1) << "quality " << quality;
    }
    CDib24 r(4, 4);
    EXPECT_TRUE(r.Resize(8, 2, 7));  // unknown quality: copied back unresampled
    EXPECT_EQ(r.m_nWidth, 4);
}

namespace
{
// A texture no two filters resample alike: every channel bends differently over x and y.
std::vector<BYTE> Texture(int width, int height)
{
    std::vector<BYTE> rows((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            BYTE* p = &rows[((size_t)y * width + x) * 3];
            p[0] = (BYTE)((x * x * 23 + y * 5) & 255);
            p[1] = (BYTE)((y * y * 29 + x * 11) & 255);
            p[2] = (BYTE)((x * y * 37 + 60) & 255);
        }
    return rows;
}

void Put(CDib24& dib, const std::vector<BYTE>& rows)
{
    for (int y = 0; y < dib.m_nHeight; ++y)
        memcpy(dib.GetPixelAddress(0, y), &rows[(size_t)y * dib.m_nWidth * 3], (size_t)dib.m_nWidth * 3);
}

std::vector<BYTE> Rows(const CDib24& dib)
{
    std::vector<BYTE> rows((size_t)dib.m_nWidth * dib.m_nHeight * 3);
    for (int y = 0; y < dib.m_nHeight; ++y)
        memcpy(&rows[(size_t)y * dib.m_nWidth * 3], dib.GetPixelAddress(0, y), (size_t)dib.m_nWidth * 3);
    return rows;
}

// The library's own resize of the same rows (top row first), without the image classes.
std::vector<BYTE> LibraryResized(const std::vector<BYTE>& rows, int w, int h, int W, int H, unsigned int mode)
{
    CWorkBitmap bitmap;
    bitmap.Initialize(0, 0, 0);
    bitmap.Create(w, h, 24, 1);
    for (int y = 0; y < h; ++y)
        bitmap.PutPixelData(&rows[(size_t)y * w * 3], y, 0, w * 3);
    EXPECT_EQ(bitmap.Size(W, H, mode), IMG_SUCCESS);
    std::vector<BYTE> out((size_t)W * H * 3);
    for (int y = 0; y < H; ++y)
        bitmap.GetPixelData(&out[(size_t)y * W * 3], y, 0, W * 3);
    bitmap.Free();
    return out;
}
} // namespace

// Qualities 0, 1 and 2 are the library's nearest, resample and bicubic modes, and CopyFrom
// resamples like quality 1, rows the right way up: on a texture the three modes part.
TEST_F(DibTest, ResizeQualitiesAndCopyFromMapToTheirLibraryModes)
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    const int w = 7, h = 5;
    const std::vector<BYTE> texture = Texture(w, h);
    const unsigned int modes[3] = { SIZE_NORMAL, SIZE_RESAMPLE, SIZE_BICUBIC };
    const int sizes[2][2] = { { 11, 3 }, { 3, 4 } };
    for (const auto& size : sizes)
    {
        std::vector<BYTE> want[3];
        for (int q = 0; q < 3; ++q)
            want[q] = LibraryResized(texture, w, h, size[0], size[1], modes[q]);
        ASSERT_NE(want[0], want[1]);
        ASSERT_NE(want[1], want[2]);
        ASSERT_NE(want[0], want[2]);
        for (int q = 0; q < 3; ++q)
        {
            CDib24 dib(w, h);
            Put(dib, texture);
            ASSERT_TRUE(dib.Resize(size[0], size[1], q));
            EXPECT_EQ(Rows(dib), want[q]) << "quality " << q << " to " << size[0] << " x " << size[1];
        }
        CDib24 src(w, h), dst(size[0], size[1]);
        Put(src, texture);
        dst.CopyFrom(src);
        EXPECT_EQ(Rows(dst), want[1]) << "copy to " << size[0] << " x " << size[1];
        EXPECT_EQ(Rows(src), texture) << "the source stays";
    }
}

TEST_F(DibTest, WithoutWorkBitmapTransfersFailAndLeaveTheImage)
{
    g_imageHost.pWorkBitmap = nullptr;
    CDib24 src(4, 4), dst(2, 2);
    FillSolid(src, 1, 2, 3);
    FillSolid(dst, 7, 7, 7);
    dst.CopyFrom(src);
    EXPECT_EQ(Channel(dst, 0, 0, 0), 7);
    EXPECT_FALSE(dst.Resize(3, 3, 1));
    EXPECT_EQ(dst.m_nWidth, 2);
}

TEST_F(DibTest, EveryRoutineIsSafeWithoutADibSection)
{
    int messages = 0;
    static int* s_count;
    s_count = &messages;
    g_imageHost.pfnShowOutOfMemory = [] { ++*s_count; };
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;

    CDib24 none(0, 0);
    CDib24 huge(40000, 40000);
    EXPECT_EQ(none.m_pBits, nullptr);
    EXPECT_EQ(huge.m_pBits, nullptr);
    EXPECT_EQ(huge.m_hBitmap, nullptr);
    EXPECT_EQ(huge.m_nWidth, 0);
    CDib24 ok(4, 4);
    FillPattern(ok);
    for (CDib24* d : { &none, &huge })
    {
        d->CopyBlockFrom(ok, 0, 0);
        ok.CopyBlockFrom(*d, 0, 0);
        d->SwapRedBlue();
        d->BlendScaled(ok, 0, 0, 4, 4, 1, 1);
        ok.BlendScaled(*d, 0, 0, 4, 4, 1, 1);
        d->DarkenRowBand(10, 2, 0, 4, 0);
        d->DarkenColumnBand(10, 2, 0, 4, 0);
        d->DrawEdgeShadow(false, 0, 0, 2, 2);
        d->CopyFrom(ok);
        ok.CopyFrom(*d);
        EXPECT_FALSE(d->ToLibraryBitmap());
    }
    EXPECT_EQ(Channel(ok, 1, 1, 0), 11);
    EXPECT_EQ(messages, 0);  // CDib24 reports by its null bits, without a message

    CDib32 big(40000, 40000);
    EXPECT_EQ(big.m_pBits, nullptr);
    EXPECT_EQ(messages, 1);
    big.Fill(RGB(1, 2, 3));
    big.Fill(0);
}
