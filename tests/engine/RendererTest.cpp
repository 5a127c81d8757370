// The software renderer: the rasteriser against a plain transcription of its algorithm,
// the cross-dissolve end points, supersampling, panning blocks, and damaged input.
#include "tests/engine/RendererFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/CDib24.h"
#include "engine/CHardWorkWnd.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/MorphRasterizer.h"
#include "engine/Sequence.h"
#include "imaging/ImagingConst.h"
#include "tests/support/PixelAllocationFailure.h"

namespace
{
struct Rgb
{
    BYTE b, g, r;
    bool operator==(const Rgb& o) const { return b == o.b && g == o.g && r == o.r; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(b" << int(c.b) << " g" << int(c.g) << " r" << int(c.r) << ")";
}

Rgb PixelOf(const CDib24& dib, int x, int y)
{
    const BYTE* p = dib.GetPixelAddress(x, y);
    return Rgb{ p[0], p[1], p[2] };
}

RasterImage ImageOf(CDib24& dib)
{
    return RasterImage{ dib.m_pBits, dib.m_nWidth, dib.m_nHeight, dib.m_nStride };
}

void FillNoise(CDib24& dib, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < dib.m_nHeight; ++y)
        for (int x = 0; x < dib.m_nWidth; ++x)
        {
            BYTE* p = dib.GetPixelAddress(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = (BYTE)(rng() & 255);
        }
}

// ---------------------------------------------------------------------------
// The algorithm written out plainly, for comparison: a double
// multiply per channel, the steppers' float arithmetic, no clipping (valid input never
// needs it; the test fails when a pixel would land outside).
struct RefStepper
{
    float x0, y0, x1, y1, dx, dy, x, y, n;
    float Set(float ax, float ay, float bx, float by)
    {
        x0 = ax, y0 = ay, x1 = bx, y1 = by;
        dx = bx - ax;
        dy = by - ay;
        n = std::fabs(by - ay) + 1.0f;
        return n;
    }
    void Start(float steps)
    {
        x = x0;
        y = y0;
        const float r = 1.0f / (steps - 1.0f);
        dx *= r;
        dy *= r;
    }
    void Step() { x += dx, y += dy; }
};

struct RefGroup
{
    RefStepper d, s, e;
};

class Reference
{
public:
    Reference(CDib24& target, const CDib24& start, const CDib24& end, double t)
        : m_target(target), m_start(start), m_end(end), m_t(t) {}

    bool m_outside = false;

    void Render(Sequence& seq, int frame)
    {
        for (int k = 0; k < seq.m_nTriangles; ++k)
            Triangle(seq, k, frame);
    }

private:
    static float ClampSrc(float v, int size)
    {
        if (v < 0.0f)
            return 0.0f;
        if (v >= (float)(size - 1))
            return (float)(size - 2);
        return v;
    }

    void Triangle(Sequence& seq, int k, int frame)
    {
        float d[3][2], s[3][2], e[3][2];
        seq.InterpolateTriangle(frame, k, d[0][0], d[0][1], d[1][0], d[1][1], d[2][0], d[2][1]);
        const SequencePoint* endPts = seq.m_nType == 1 ? seq.m_StartPoints : seq.m_EndPoints;
        for (int v = 0; v < 3; ++v)
        {
            const int i = seq.m_Triangles[k].v[v];
            d[v][0] *= (float)m_target.m_nWidth;
            d[v][1] *= (float)m_target.m_nHeight;
            s[v][0] = ClampSrc(seq.m_StartPoints[i].x * (float)m_start.m_nWidth, m_start.m_nWidth);
            s[v][1] = ClampSrc(seq.m_StartPoints[i].y * (float)m_start.m_nHeight, m_start.m_nHeight);
            e[v][0] = ClampSrc(endPts[i].x * (float)m_end.m_nWidth, m_end.m_nWidth);
            e[v][1] = ClampSrc(endPts[i].y * (float)m_end.m_nHeight, m_end.m_nHeight);
        }
        // Stable order by y with ties taking the higher corner first.
        int o[3] = { 2, 1, 0 };
        std::stable_sort(o, o + 3, [&](int a, int b) { return d[a][1] < d[b][1]; });
        RefGroup g[3];
        const int ends[3][2] = { { o[0], o[2] }, { o[0], o[1] }, { o[1], o[2] } };
        for (int i = 0; i < 3; ++i)
        {
            const int a = ends[i][0], b = ends[i][1];
            const float n = g[i].d.Set(d[a][0], d[a][1], d[b][0], d[b][1]);
            g[i].s.Set(s[a][0], s[a][1], s[b][0], s[b][1]);
            g[i].e.Set(e[a][0], e[a][1], e[b][0], e[b][1]);
            g[i].d.Start(n);
            g[i].s.Start(n);
            g[i].e.Start(n);
        }
        int y = (int)d[o[0]][1];
        for (; y < (int)d[o[1]][1]; ++y)
            Row(g[0], g[1], y);
        for (; y < (int)d[o[2]][1]; ++y)
            Row(g[0], g[2], y);
    }

    static void Advance(RefGroup& g, int y)
    {
        while ((int)g.d.y < y)
        {
            g.d.Step();
            g.s.Step();
            g.e.Step();
        }
    }

    void Row(RefGroup& a, RefGroup& b, int y)
    {
        Advance(a, y);
        Advance(b, y);
        RefGroup& l = a.d.x <= b.d.x ? a : b;
        RefGroup& r = a.d.x <= b.d.x ? b : a;
        const int row = y;  // the row walked, whatever trunc(edge y) says
        const float w = r.d.x - l.d.x;
        if (!(w > 0.0f))
            return;
        const int count = std::max((int)std::ceil(w), (int)r.d.x - (int)l.d.x);
        float sx = l.s.x, sy = l.s.y, ex = l.e.x, ey = l.e.y;
        const float sdx = (r.s.x - l.s.x) / w, sdy = (r.s.y - l.s.y) / w;
        const float edx = (r.e.x - l.e.x) / w, edy = (r.e.y - l.e.y) / w;
        for (int i = 0; i < count; ++i)
        {
            const int x = (int)l.d.x + i;
            if (x < 0 || x >= m_target.m_nWidth || row < 0 || row >= m_target.m_nHeight)
                m_outside = true;
            else
            {
                const BYTE* S = m_start.GetPixelAddress((int)sx, (int)sy);
                const BYTE* E = m_end.GetPixelAddress((int)ex, (int)ey);
                BYTE* out = m_target.GetPixelAddress(x, row);
                for (int c = 0; c < 3; ++c)
                    out[c] = (BYTE)(S[c] + (int)((double)(E[c] - S[c]) * m_t));
            }
            sx += sdx, sy += sdy, ex += edx, ey += edy;
        }
    }

    CDib24& m_target;
    const CDib24& m_start;
    const CDib24& m_end;
    double m_t;
};

// ---------------------------------------------------------------------------
// The shared document fixture, with the frames read through the pictures' DIBs.
class RendererTest : public EngineDocumentTest
{
protected:
    CDib24& Dib(int index) { return *Picture(index)->m_pDib; }

    using EngineDocumentTest::AddSolidPicture;
    int AddSolidPicture(int w, int h, Rgb c) { return AddSolidPicture(w, h, c.b, c.g, c.r); }

    static void AddRandomDots(Sequence& seq, int count, unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(0.02f, 0.98f);
        for (int i = 0; i < count; ++i)
        {
            seq.m_StartPoints[i] = SequencePoint{ u(rng), u(rng) };
            seq.m_EndPoints[i] = SequencePoint{ u(rng), u(rng) };
        }
        seq.m_nDots = count;
        seq.Retriangulate();
    }

    // The rasteriser's frame against the written-out algorithm's, over the same noise (the
    // target is not cleared first: both start alike).
    static void ExpectTheAlgorithmsPixels(Sequence& seq, int frame, CDib24& startCache, CDib24& endCache,
                                          int width, int height)
    {
        const double t = MorphRasterizer::DissolveFactor(frame, seq.m_nFrames);
        CDib24 got(width, height), want(width, height);
        FillNoise(got, 9);
        FillNoise(want, 9);
        MorphRasterizer raster;
        raster.SetTarget(ImageOf(got));
        raster.SetSources(ImageOf(startCache), ImageOf(endCache));
        raster.SetDissolve(t);
        raster.RenderTriangles(seq, frame);
        Reference ref(want, startCache, endCache, t);
        ref.Render(seq, frame);
        EXPECT_FALSE(ref.m_outside);
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(0, memcmp(got.GetPixelAddress(0, y), want.GetPixelAddress(0, y), 3 * width)) << "row " << y;
    }

    // Every pixel of the back buffer, with the window's own render size.
    static void ExpectEveryPixel(const CHardWorkWnd& wnd, Rgb expected, const char* what)
    {
        ASSERT_NE(wnd.m_pBackBuffer, nullptr) << what;
        for (int y = 0; y < wnd.m_nHeight; ++y)
            for (int x = 0; x < wnd.m_nWidth; ++x)
                ASSERT_EQ(PixelOf(*wnd.m_pBackBuffer, x, y), expected) << what << " at " << x << "," << y;
    }
};

TEST_F(RendererTest, RasteriserMatchesTheAlgorithmPixelForPixel)
{
    const int start = AddPicture(8, 8);
    FillNoise(Dib(start), 1);
    struct Case
    {
        int type, dots, width, height;
    } cases[] = { { 0, 0, 37, 29 }, { 0, 1, 40, 30 }, { 0, 2, 33, 45 }, { 0, 60, 97, 71 },
                  { 1, 60, 97, 71 }, { 0, 400, 160, 120 } };
    for (const Case& c : cases)
    {
        // 12 frames: at frame 3 a single-precision dissolve factor would change some channels.
        Sequence& seq = AddSequence(c.type, start, start, 12);
        AddRandomDots(seq, c.dots, 7 + c.dots);
        ASSERT_GT(seq.m_nTriangles, 0);
        CDib24 startCache(2 * c.width + 3, 2 * c.height + 1), endCache(2 * c.width, 2 * c.height);
        FillNoise(startCache, 2);
        FillNoise(endCache, 3);
        for (int frame : { 0, 3, 7, 11 })
        {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " dots " << c.dots << " frame " << frame);
            ExpectTheAlgorithmsPixels(seq, frame, startCache, endCache, c.width, c.height);
        }
    }
}

// Caches too large to stay in the processor's cache between frames are read ahead band by
// band; the pixels stay those of the algorithm, for dots moved a little (the rows read
// ahead cover the band) and far (some bands are left to the spans alone).
TEST_F(RendererTest, RasteriserReadingLargeCachesAheadKeepsThePixels)
{
    const int start = AddPicture(8, 8);
    const int width = 90, height = 320;  // ten bands of rows
    CDib24 startCache(2400, 1800), endCache(2403, 1801);  // 26 MB together
    FillNoise(startCache, 2);
    FillNoise(endCache, 3);
    for (float spread : { 0.03f, 0.5f })
    {
        Sequence& seq = AddSequence(SequenceMorphing, start, start, 9);
        std::mt19937 rng(21);
        std::uniform_real_distribution<float> u(0.02f, 0.98f);
        std::normal_distribution<float> move(0.0f, spread);
        for (int i = 0; i < 150; ++i)
        {
            const float x = u(rng), y = u(rng);
            seq.m_StartPoints[i] = SequencePoint{ x, y };
            seq.m_EndPoints[i] = SequencePoint{ std::min(0.99f, std::max(0.01f, x + move(rng))),
                                                std::min(0.99f, std::max(0.01f, y + move(rng))) };
        }
        seq.m_nDots = 150;
        seq.Retriangulate();
        for (int frame : { 0, 4, 8 })
        {
            SCOPED_TRACE(testing::Message() << "spread " << spread << " frame " << frame);
            ExpectTheAlgorithmsPixels(seq, frame, startCache, endCache, width, height);
        }
    }
}

TEST_F(RendererTest, FirstFrameIsTheStartPictureAndLastTheEndPicture)
{
    const Rgb red{ 10, 20, 230 }, blue{ 220, 40, 5 };
    Sequence& seq = AddSequence(SequenceMorphing, AddSolidPicture(16, 12, red), AddSolidPicture(16, 12, blue), 5);
    AddRandomDots(seq, 12, 4);
    for (int optimized : { 0, 1 })
    {
        g_engineHost.bQualityOptimized = optimized;
        CHardWorkWnd wnd;
        wnd.SetRenderSize(16, 12);
        wnd.RenderFrame(nullptr, 0, 0);
        ExpectEveryPixel(wnd, red, optimized ? "supersampled frame 0" : "frame 0");
        wnd.RenderFrame(nullptr, 0, 4);
        ExpectEveryPixel(wnd, blue, optimized ? "supersampled last frame" : "last frame");
        // Halfway each channel is S + trunc((E - S) x 0.5).
        wnd.RenderFrame(nullptr, 0, 2);
        ExpectEveryPixel(wnd, Rgb{ 10 + 105, 20 + 10, 230 - 112 }, "frame 2");
        // Beyond the last frame the dissolve and the shapes stay at the end.
        wnd.RenderFrame(nullptr, 0, 40);
        ExpectEveryPixel(wnd, blue, "beyond the last frame");
    }
}

TEST_F(RendererTest, WarpNeverShowsTheEndPicture)
{
    const Rgb end{ 1, 2, 3 };
    const int start = AddPicture(16, 12);
    FillNoise(Dib(start), 5);
    for (int y = 0; y < 12; ++y)  // no start pixel has the end colour
        for (int x = 0; x < 16; ++x)
            Dib(start).GetPixelAddress(x, y)[0] |= 0x80;
    Sequence& seq = AddSequence(SequenceWarping, start, AddSolidPicture(16, 12, end), 4);
    AddRandomDots(seq, 20, 6);
    CHardWorkWnd wnd;
    wnd.SetRenderSize(16, 12);
    for (int frame = 0; frame < 4; ++frame)
    {
        wnd.RenderFrame(nullptr, 0, frame);
        ASSERT_NE(wnd.m_pBackBuffer, nullptr);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_GE(PixelOf(*wnd.m_pBackBuffer, x, y).b, 0x80) << "frame " << frame;
    }
}

TEST_F(RendererTest, SupersampledPixelIsTheTruncatedBlockAverage)
{
    CDib24 src(4, 2), dst(2, 1);
    const BYTE block[2][4][3] = { { { 1, 0, 255 }, { 2, 3, 255 }, { 10, 0, 0 }, { 10, 0, 0 } },
                                  { { 2, 3, 255 }, { 2, 3, 254 }, { 10, 0, 0 }, { 11, 0, 0 } } };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            memcpy(src.GetPixelAddress(x, y), block[y][x], 3);
    MorphRasterizer::Downsample2x2(ImageOf(src), ImageOf(dst), nullptr, 0);
    EXPECT_EQ(PixelOf(dst, 0, 0), (Rgb{ 1, 2, 254 }));  // 7/4, 9/4, 1019/4 truncated
    EXPECT_EQ(PixelOf(dst, 1, 0), (Rgb{ 10, 0, 0 }));   // 41/4

    // An overlay pixel of alpha a is blended into the average in the same pass.
    BYTE overlay[2 * 4] = { 200, 100, 0, 128, 0, 0, 0, 0 };
    MorphRasterizer::Downsample2x2(ImageOf(src), ImageOf(dst), overlay, 8);
    EXPECT_EQ(PixelOf(dst, 0, 0), (Rgb{ (128 * 200 + 127 * 1) / 255, (128 * 100 + 127 * 2) / 255, (127 * 254) / 255 }));
    EXPECT_EQ(PixelOf(dst, 1, 0), (Rgb{ 10, 0, 0 }));

    // The window: each back-buffer pixel is the average of its block of the double-size target.
    const int start = AddPicture(16, 12);
    FillNoise(Dib(start), 8);
    Sequence& seq = AddSequence(SequenceMorphing, start, start, 3);
    AddRandomDots(seq, 30, 9);
    CHardWorkWnd wnd;
    wnd.SetRenderSize(16, 12);
    g_engineHost.bExportDialogOpen = 1;
    wnd.RenderFrame(nullptr, 0, 1);
    ASSERT_NE(wnd.m_pTarget, wnd.m_pBackBuffer);
    ASSERT_EQ(wnd.m_pTarget->m_nWidth, 32);
    ASSERT_EQ(wnd.m_pTarget->m_nHeight, 24);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const int sum = wnd.m_pTarget->GetPixelAddress(2 * x, 2 * y)[c]
                              + wnd.m_pTarget->GetPixelAddress(2 * x + 1, 2 * y)[c]
                              + wnd.m_pTarget->GetPixelAddress(2 * x, 2 * y + 1)[c]
                              + wnd.m_pTarget->GetPixelAddress(2 * x + 1, 2 * y + 1)[c];
                ASSERT_EQ(wnd.m_pBackBuffer->GetPixelAddress(x, y)[c], sum >> 2);
            }
    // Switching supersampling off returns to the back buffer as target.
    g_engineHost.bExportDialogOpen = 0;
    wnd.RenderFrame(nullptr, 0, 1);
    EXPECT_EQ(wnd.m_pTarget, wnd.m_pBackBuffer);
}

TEST_F(RendererTest, PanBlockFollowsThePortionInsideTheCache)
{
    struct Case
    {
        PortionRect portion;
        PanBlockRect want;
    } cases[] = {
        { { 0.0f, 0.0f, 0.5f, 0.5f }, { 0, 0, 100, 50 } },
        { { 0.5f, 0.5f, 1.0f, 1.0f }, { 100, 50, 100, 50 } },
        { { 0.25f, 0.1f, 0.75f, 0.3f }, { 50, 10, 100, 20 } },
        // Kept inside the cache and at least 1 x 1.
        { { 0.9f, 0.95f, 2.0f, 3.0f }, { 180, 95, 20, 5 } },
        { { -1.0f, -1.0f, 0.25f, 0.25f }, { 0, 0, 50, 25 } },
        { { 0.75f, 0.5f, 1e30f, 0.75f }, { 150, 50, 50, 25 } },
        { { 0.5f, 0.5f, 0.5f, 0.2f }, { 100, 50, 1, 1 } },
        { { NAN, NAN, NAN, NAN }, { 0, 0, 1, 1 } },
    };
    for (const Case& c : cases)
    {
        const PanBlockRect b = MorphRasterizer::PanBlock(c.portion, 200, 100);
        EXPECT_EQ(b.x, c.want.x);
        EXPECT_EQ(b.y, c.want.y);
        EXPECT_EQ(b.cx, c.want.cx);
        EXPECT_EQ(b.cy, c.want.cy);
    }

    // A four-quadrant picture at the cache size (so the cache keeps its edges sharp):
    // panning from the top-left to the bottom-right quadrant.
    const Rgb q[4] = { { 200, 0, 0 }, { 0, 200, 0 }, { 0, 0, 200 }, { 90, 90, 90 } };
    const int pic = AddPicture(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const Rgb c = q[(y >= 12) * 2 + (x >= 16)];
            memcpy(Dib(pic).GetPixelAddress(x, y), &c, 3);
        }
    Sequence& seq = AddSequence(SequencePanning, pic, -1, 3);
    seq.m_rcStartPortion = PortionRect{ 0.0f, 0.0f, 0.5f, 0.5f };
    seq.m_rcEndPortion = PortionRect{ 0.5f, 0.5f, 1.0f, 1.0f };
    CHardWorkWnd wnd;
    wnd.SetRenderSize(16, 12);
    wnd.RenderFrame(nullptr, 0, 0);
    ExpectEveryPixel(wnd, q[0], "start portion");
    wnd.RenderFrame(nullptr, 0, 2);
    ExpectEveryPixel(wnd, q[3], "end portion");
}

TEST_F(RendererTest, WindowWithoutAreaOrPicturesRendersNothing)
{
    const Rgb red{ 10, 20, 230 };
    AddSequence(SequenceMorphing, AddSolidPicture(16, 12, red), -1, 5);
    Sequence& noPicture = AddSequence(SequenceMorphing, -1, -1, 5);
    (void)noPicture;

    CHardWorkWnd empty;
    empty.SetRenderSize(0, 12);
    empty.RenderFrame(nullptr, 0, 0);
    EXPECT_FALSE(empty.m_bReady);
    EXPECT_EQ(empty.m_pBackBuffer, nullptr);
    EXPECT_EQ(empty.m_pStartCache, nullptr);

    // A real window whose client area is empty.
    CHardWorkWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Morph Control", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
    wnd.RenderFrame(nullptr, 0, 0);
    EXPECT_FALSE(wnd.m_bReady);
    EXPECT_EQ(wnd.m_pBackBuffer, nullptr);
    wnd.DestroyWindow();

    // A sequence without pictures or out of range draws nothing and keeps no caches.
    CHardWorkWnd sized;
    sized.SetRenderSize(16, 12);
    sized.RenderFrame(nullptr, 1, 0);
    sized.RenderFrame(nullptr, 7, 0);
    sized.RenderFrame(nullptr, 0, -1);
    EXPECT_EQ(sized.m_pBackBuffer, nullptr);
    // A one-picture morph renders once triangulation made the start picture its end picture.
    sized.RenderFrame(nullptr, 0, 4);
    ExpectEveryPixel(sized, red, "one-picture morph");
    sized.RenderFrame(nullptr, 1, 0);
    EXPECT_EQ(sized.m_pStartCache, nullptr);
}

// Images in pages of their own with an inaccessible page behind them (and, for the end
// cache, in front of them): a read off either cache faults, and guard bytes around the
// target show any write outside it.
class GuardedImage
{
public:
    GuardedImage(int width, int height, bool guardInFront)
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        m_page = si.dwPageSize;
        m_stride = CDib24::StrideFor(width);
        const size_t bytes = (size_t)m_stride * height;
        const size_t dataPages = (bytes + m_page - 1) / m_page;
        m_size = (dataPages + 2) * m_page;
        m_base = (BYTE*)VirtualAlloc(nullptr, m_size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        DWORD old;
        VirtualProtect(m_base, m_page, PAGE_NOACCESS, &old);
        VirtualProtect(m_base + (dataPages + 1) * m_page, m_page, PAGE_NOACCESS, &old);
        BYTE* data = m_base + m_page;
        m_image.pBits = guardInFront ? data : data + dataPages * m_page - bytes;
        m_image.nWidth = width;
        m_image.nHeight = height;
        m_image.nStride = m_stride;
        std::mt19937 rng(width * 31 + height);
        for (size_t i = 0; i < bytes; ++i)
            m_image.pBits[i] = (BYTE)rng();
    }
    ~GuardedImage() { VirtualFree(m_base, 0, MEM_RELEASE); }
    RasterImage m_image;

private:
    BYTE* m_base;
    size_t m_size, m_page;
    int m_stride;
};

TEST_F(RendererTest, DamagedDotsAndLateFramesWriteNothingOutsideTheTarget)
{
    const int pic = AddPicture(8, 8);
    Sequence& seq = AddSequence(SequenceMorphing, pic, pic, 5);
    AddRandomDots(seq, 40, 11);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float damaged[] = { nan, inf, -inf, 1e30f, -1e30f, 3.5f, -2.0f, 1.0f, 0.9999999f, 2e9f };
    std::mt19937 rng(12);
    for (int i = 0; i < seq.m_nDots; ++i)
    {
        if (i % 3 == 0)
            seq.m_StartPoints[i].x = damaged[rng() % 10];
        if (i % 4 == 1)
            seq.m_EndPoints[i].y = damaged[rng() % 10];
        if (i % 5 == 2)
            seq.m_EndPoints[i].x = damaged[rng() % 10];
    }
    seq.m_Triangles[0].v[0] = -1;                              // corner indexes off the arrays
    seq.m_Triangles[1].v[2] = Sequence::PointCapacity + 5;
    seq.m_Triangles[2] = SequenceTriangle{ { 3, 3, 3 } };     // collapsed
    seq.m_StartPoints[seq.m_nPoints - 1] = SequencePoint{ -0.5f, 1.5f };

    const int width = 61, height = 47, pad = 64;
    const int stride = CDib24::StrideFor(width) + 16;  // row padding is guarded too
    std::vector<BYTE> buffer(pad + stride * height + pad, 0xA5);
    RasterImage target{ buffer.data() + pad, width, height, stride };
    // Caches this large are also read ahead, band by band: a guard page beside them turns
    // any read off their rows into a fault.
    const struct
    {
        int width, height;
    } caches[] = { { 2 * width, 2 * height }, { 2400, 1800 } };
    for (const auto& c : caches)
    {
        GuardedImage start(c.width, c.height, false), end(c.width, c.height, true);
        for (int frame : { 0, 2, 4, 5, 1000, -3 })
        {
            MorphRasterizer raster;
            raster.SetTarget(target);
            raster.SetSources(start.m_image, end.m_image);
            raster.SetDissolve(MorphRasterizer::DissolveFactor(frame, seq.m_nFrames));
            raster.RenderTriangles(seq, frame);
            for (int i = 0; i < pad; ++i)
            {
                ASSERT_EQ(buffer[i], 0xA5) << "before the target, frame " << frame;
                ASSERT_EQ(buffer[pad + stride * height + i], 0xA5) << "after the target, frame " << frame;
            }
            for (int y = 0; y < height; ++y)
                for (int i = 3 * width; i < stride; ++i)
                    ASSERT_EQ(target.pBits[y * stride + i], 0xA5) << "row padding, frame " << frame;
        }
    }

    // A dissolve factor past 1 (beyond the last frame) never wraps a channel.
    EXPECT_EQ(MorphRasterizer::DissolveFactor(1000, 5), 1.0);
    EXPECT_EQ(MorphRasterizer::DissolveFactor(3, 1), 0.0);
    EXPECT_EQ(MorphRasterizer::DissolveFactor(1, 3), 0.5);
}

TEST_F(RendererTest, LineStepperWalksInSingleSteps)
{
    LineStepper s;
    EXPECT_EQ(s.Set(1.0f, 2.0f, 7.0f, 5.0f), 4.0f);
    s.Start(4.0f);
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(s.y, 2.0f);
    s.Step();
    s.Step();
    s.Step();
    EXPECT_FLOAT_EQ(s.x, 7.0f);
    EXPECT_FLOAT_EQ(s.y, 5.0f);
    EXPECT_EQ(s.Set(0.0f, 3.0f, 0.0f, 1.0f), 3.0f);  // |dy| + 1, upwards too
}

// A picture edited in place keeps its pointer and size, so only the reload requests tell
// the renderer that its caches are stale.
TEST_F(RendererTest, ReloadRequestsBringInPicturesEditedInPlace)
{
    const Rgb red{ 10, 20, 230 }, blue{ 220, 40, 5 }, green{ 30, 200, 40 }, grey{ 90, 90, 90 };
    const int start = AddSolidPicture(16, 12, red);
    const int end = AddSolidPicture(16, 12, blue);
    AddSequence(SequenceMorphing, start, end, 5);
    CHardWorkWnd wnd;
    wnd.SetRenderSize(16, 12);
    wnd.RenderFrame(nullptr, 0, 0);
    ExpectEveryPixel(wnd, red, "before the edit");

    testsupport::FillSolid(*Picture(start), green.b, green.g, green.r);
    testsupport::FillSolid(*Picture(end), grey.b, grey.g, grey.r);
    wnd.RenderFrame(nullptr, 0, 0);
    ExpectEveryPixel(wnd, red, "the cache stands until it is asked to reload");
    wnd.m_bReloadStart = 1;
    wnd.RenderFrame(nullptr, 0, 0);
    ExpectEveryPixel(wnd, green, "start picture reloaded");
    EXPECT_FALSE(wnd.m_bReloadStart);
    wnd.RenderFrame(nullptr, 0, 4);
    ExpectEveryPixel(wnd, blue, "the end cache still holds the old end picture");
    wnd.m_bReloadEnd = 1;
    wnd.RenderFrame(nullptr, 0, 4);
    ExpectEveryPixel(wnd, grey, "end picture reloaded");
    EXPECT_FALSE(wnd.m_bReloadEnd);
}

// Building the caches can run out of memory (a large picture, a large animation). The
// frame is then skipped, nothing half-built stays behind, and the next frame with memory
// renders as usual.
TEST_F(RendererTest, CacheBuildingWithoutMemorySkipsTheFrameAndRecovers)
{
    using testsupport::RefusePixelAllocation;
    const Rgb red{ 10, 20, 230 };
    AddSequence(SequenceMorphing, AddSolidPicture(16, 12, red), AddSolidPicture(16, 12, red), 5);
    const int live = CDibSection::LiveSections();
    int cacheSections = 0;
    {
        // How many sections the two caches take before the frame's own images.
        CHardWorkWnd probe;
        probe.SetRenderSize(16, 12);
        probe.m_nSequence = 0;
        RefusePixelAllocation count(PixelAllocationSection, 0);
        probe.CacheStartImage(true);
        probe.CacheEndImage(true);
        cacheSections = RefusePixelAllocation::Seen();
    }
    ASSERT_GE(cacheSections, 2);
    for (int n = 1; n <= cacheSections; ++n)
    {
        {
            CHardWorkWnd wnd;
            wnd.SetRenderSize(16, 12);
            {
                RefusePixelAllocation refuse(PixelAllocationSection, n);
                wnd.RenderFrame(nullptr, 0, 0);
            }
            EXPECT_EQ(wnd.m_pBackBuffer, nullptr) << "section " << n << ": the frame is skipped";
            EXPECT_TRUE(wnd.m_pStartCache == nullptr || wnd.m_pEndCache == nullptr) << n;
            wnd.RenderFrame(nullptr, 0, 0);
            ExpectEveryPixel(wnd, red, "the next frame");
        }
        EXPECT_EQ(CDibSection::LiveSections(), live) << "section " << n;
    }
}

// With room for every triangle, 999 dots cover the whole frame at every stage of the morph.
TEST_F(RendererTest, NineHundredNinetyNineDotsCoverEveryPixel)
{
    m_doc.m_nWidth = 640;
    m_doc.m_nHeight = 480;
    const Rgb colour{ 200, 100, 50 };
    Sequence& seq = AddSequence(SequenceMorphing, AddSolidPicture(64, 48, colour), AddSolidPicture(64, 48, colour), 5);
    AddRandomDots(seq, Sequence::MaxDots, 17);
    ASSERT_EQ(seq.m_nDots, Sequence::MaxDots);
    ASSERT_GT(seq.m_nTriangles, 999);
    for (int frame : { 0, 2, 4 })
    {
        CHardWorkWnd wnd;   // a new back buffer: every byte 0 until drawn
        wnd.SetRenderSize(640, 480);
        wnd.RenderFrame(nullptr, 0, frame);
        ASSERT_NE(wnd.m_pBackBuffer, nullptr);
        int unwritten = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                unwritten += !(PixelOf(*wnd.m_pBackBuffer, x, y) == colour);
        EXPECT_EQ(unwritten, 0) << "frame " << frame;
    }
}

// Near a power of two an edge's float y can step past a whole row; every row of a fresh
// frame is still written (a row left unwritten showed as a line of the old buffer). Four
// dots from seed 4 at 682 x 512 crossed row 256 so. A span's width rounded down to a whole
// number when its left edge lay a hair below one and its right edge on the frame border,
// leaving a pixel of the last column unwritten: in every plain dissolve at 320 x 240 and
// the other sizes of the second group, and with one dot from seed 901 at 524 x 393
// (frame 6, pixel 523, 81).
TEST_F(RendererTest, EveryPixelIsWrittenAtSizesAroundPowersOfTwoAndOnTheLastColumn)
{
    const Rgb colour{ 200, 100, 50 }, marker{ 1, 254, 3 };
    const int picture = AddSolidPicture(64, 48, colour);
    std::vector<std::pair<int, int>> sizes;
    for (int height : { 127, 128, 129, 255, 256, 257, 393, 511, 512, 513, 1023, 1025 })
        sizes.push_back({ height * 4 / 3, height });
    for (auto size : { std::make_pair(320, 240), std::make_pair(308, 231), std::make_pair(312, 234),
                       std::make_pair(316, 237), std::make_pair(544, 480) })
        sizes.push_back(size);
    for (int width = 608; width <= 636; width += 4)
        sizes.push_back({ width, width * 3 / 4 });
    const struct
    {
        int dots;
        unsigned seed;
    } cases[] = { { 0, 0 }, { 1, 901 }, { 4, 4 }, { 40, 63 }, { 300, 323 } };
    for (const auto& c : cases)
    {
        Sequence& seq = AddSequence(SequenceMorphing, picture, picture, 7);
        AddRandomDots(seq, c.dots, c.seed);
        for (const auto& size : sizes)
        {
            const int width = size.first, height = size.second;
            CDib24 cacheStart(2 * width, 2 * height), cacheEnd(2 * width, 2 * height), target(width, height);
            testsupport::FillSolid(cacheStart, colour.b, colour.g, colour.r);
            testsupport::FillSolid(cacheEnd, colour.b, colour.g, colour.r);
            for (int frame = 0; frame < seq.m_nFrames; ++frame)
            {
                testsupport::FillSolid(target, marker.b, marker.g, marker.r);
                MorphRasterizer raster;
                raster.SetTarget(ImageOf(target));
                raster.SetSources(ImageOf(cacheStart), ImageOf(cacheEnd));
                raster.SetDissolve(MorphRasterizer::DissolveFactor(frame, seq.m_nFrames));
                raster.RenderTriangles(seq, frame);
                int unwritten = 0, firstX = -1, firstY = -1;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        if (PixelOf(target, x, y) == marker)
                        {
                            if (firstY < 0)
                                firstX = x, firstY = y;
                            ++unwritten;
                        }
                EXPECT_EQ(unwritten, 0) << c.dots << " dots, " << width << " x " << height << ", frame " << frame
                                        << ", first at " << firstX << "," << firstY;
            }
        }
    }
}

// The renderer window's own frame: a fresh back buffer is black until drawn, and the last
// column of a plain dissolve at 320 x 240 is drawn like the rest.
TEST_F(RendererTest, APlainDissolveDrawsTheLastColumnThroughTheWindow)
{
    m_doc.m_nWidth = 320;
    m_doc.m_nHeight = 240;
    const Rgb colour{ 200, 100, 50 };
    AddSequence(SequenceMorphing, AddSolidPicture(32, 24, colour), AddSolidPicture(32, 24, colour), 5);
    CHardWorkWnd wnd;
    wnd.SetRenderSize(320, 240);
    wnd.RenderFrame(nullptr, 0, 2);
    ASSERT_NE(wnd.m_pBackBuffer, nullptr);
    EXPECT_EQ(PixelOf(*wnd.m_pBackBuffer, 319, 153), colour);
    ExpectEveryPixel(wnd, colour, "plain dissolve at 320 x 240");
}

// The caches hold the pictures as the library's filtered resize gives them, shrunk and grown.
TEST_F(RendererTest, CachesHoldThePicturesResizedByTheLibrary)
{
    const int start = AddPicture(97, 61), end = AddPicture(23, 17);
    FillNoise(Dib(start), 4);
    FillNoise(Dib(end), 5);
    AddSequence(SequenceMorphing, start, end, 5);
    m_doc.m_nWidth = 40;
    m_doc.m_nHeight = 30;
    CHardWorkWnd wnd;
    wnd.SetRenderSize(40, 30);
    wnd.RenderFrame(nullptr, 0, 0);
    const CDib24* caches[2] = { wnd.m_pStartCache, wnd.m_pEndCache };
    const int pictures[2] = { start, end };
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(caches[i], nullptr);
        const CDib24& picture = Dib(pictures[i]);
        CWorkBitmap library;
        ASSERT_EQ(IMG_SUCCESS, library.Create(picture.m_nWidth, picture.m_nHeight, 24, 1));
        for (int y = 0; y < picture.m_nHeight; ++y)
            library.PutPixelData(picture.GetPixelAddress(0, y), y, 0, 3 * picture.m_nWidth);
        ASSERT_EQ(IMG_SUCCESS, library.Size(caches[i]->m_nWidth, caches[i]->m_nHeight, SIZE_RESAMPLE));
        std::vector<BYTE> row(3 * (size_t)caches[i]->m_nWidth);
        for (int y = 0; y < caches[i]->m_nHeight; ++y)
        {
            library.GetPixelData(row.data(), y, 0, (int)row.size());
            ASSERT_EQ(0, memcmp(row.data(), caches[i]->GetPixelAddress(0, y), row.size())) << "cache " << i << " row " << y;
        }
    }
}
}
