/*
 * Checks creation, pixel access, view perspective, colour reduction, scaling and rotation of
 * bitmaps, using small pictures built in memory. Each test makes its own bitmaps with Put, Fill or
 * the shared pattern makers, runs an operation and reads the result back with Get or Pixels24.
 * Pixels24 resolves palette indices, so pictures can be compared across a change of depth.
 * Expected values are exact where the operation should lose nothing and carry a tolerance where
 * dithering, palette reduction or edge coverage makes them approximate. Refused calls are
 * recognised by a negative status or by one other than IMG_SUCCESS.
 */
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "imaging/ColorQuantizer.h"
#include "ImagingTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <set>

using namespace imgtest;

namespace
{
// Takes x before y, while PutPixelData takes the row first. Components are cut to a byte, so
// callers keep them within 0 to 255.
void Put(LBitmapBase& b, int x, int y, int blue, int green, int red)
{
    unsigned char p[3] = { (unsigned char)blue, (unsigned char)green, (unsigned char)red };
    b.PutPixelData(p, y, x, 3);
}

// The pixel goes out through p because ASSERT_EQ compiles only in a function returning void. A
// failure here ends Get but not the calling test, which goes on with whatever p holds.
void Get(const LBitmapBase& b, int x, int y, unsigned char* p)
{
    ASSERT_EQ(3, b.GetPixelData(p, y, x, 3));
}

void Fill(LBitmapBase& b, int w, int h, int blue, int green, int red)
{
    b.Create(w, h, 24, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(b, x, y, blue, green, red);
}

bool IsWhite(const unsigned char* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}
}

TEST(LBitmapBaseTest, InitializeEmptyThenCreateAndFree)
{
    CWorkBitmap bmp;
    EXPECT_EQ(IMG_SUCCESS, bmp.Initialize(0, 0, 0));
    EXPECT_FALSE(bmp.IsAllocated());
    EXPECT_EQ(0, bmp.GetWidth());
    unsigned char p[3];
    // GetPixelData returns a byte count on success, so refusal is tested as a negative value and
    // not as a status other than IMG_SUCCESS.
    EXPECT_LT(bmp.GetPixelData(p, 0, 0, 3), 0);
    EXPECT_LT(bmp.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING), 0);
    EXPECT_LT(bmp.Size(4, 4, 0), 0);

    EXPECT_EQ(IMG_SUCCESS, bmp.Create(7, 5, 24, 1));
    EXPECT_TRUE(bmp.IsAllocated());
    EXPECT_EQ(7, bmp.GetWidth());
    EXPECT_EQ(5, bmp.GetHeight());
    EXPECT_EQ(24, bmp.GetBitsPerPixel());
    bmp.Free();
    EXPECT_FALSE(bmp.IsAllocated());

    // Three kinds of refusal: a zero side, a depth of 16 bits, and a size whose pixels alone need
    // 100000 x 100000 x 3 = 30,000,000,000 bytes, more than 32 bits can count. The bitmap was
    // freed above, so it must still be unallocated afterwards.
    EXPECT_NE(IMG_SUCCESS, bmp.Create(0, 5, 24, 1));
    EXPECT_NE(IMG_SUCCESS, bmp.Create(5, 5, 16, 1));
    EXPECT_NE(IMG_SUCCESS, bmp.Create(100000, 100000, 24, 1));
    EXPECT_FALSE(bmp.IsAllocated());
}

TEST(LBitmapBaseTest, PixelsAreBlueGreenRedRowsFromTheTopAndOutOfRangeIsRefused)
{
    CWorkBitmap bmp;
    bmp.Create(3, 2, 24, 1);
    Put(bmp, 2, 1, 10, 20, 30);
    unsigned char p[3];
    Get(bmp, 2, 1, p);
    EXPECT_EQ(10, p[0]);
    EXPECT_EQ(20, p[1]);
    EXPECT_EQ(30, p[2]);
    // Memory is top-down at TOP_LEFT: row 1, pixel 2.
    EXPECT_EQ(30, bmp.Image().Row(1)[2 * 3 + 2]);
    // With 3 columns and 2 rows the valid indices end at column 2 and row 1, so row 2 and column 3
    // are the first ones outside.
    EXPECT_LT(bmp.GetPixelData(p, 2, 0, 3), 0);
    EXPECT_LT(bmp.GetPixelData(p, 0, 3, 3), 0);
    EXPECT_LT(bmp.PutPixelData(p, -1, 0, 3), 0);
    // A request running past the row end is cut to the row.
    unsigned char row[30];
    // Pixel 2 is the last of the row, so one pixel, 3 bytes, is left of the 30 asked for.
    EXPECT_EQ(3, bmp.GetPixelData(row, 0, 2, 30));
}

TEST(LBitmapBaseTest, ChangingViewPerspectiveKeepsTheImageAsSeen)
{
    CWorkBitmap bmp;
    MakePattern(bmp, 5, 4);
    // Pixels24 reads through GetPixelData, so this records the picture as seen and not the order
    // of rows in memory.
    Bytes before = Pixels24(bmp);
    EXPECT_EQ(TOP_LEFT, bmp.GetViewPerspective());
    EXPECT_EQ(IMG_SUCCESS, bmp.ChangeViewPerspective(BOTTOM_LEFT));
    EXPECT_EQ(BOTTOM_LEFT, bmp.GetViewPerspective());
    EXPECT_EQ(before, Pixels24(bmp));
    // Memory row 0 now holds the bottom row.
    unsigned char p[3];
    Get(bmp, 0, 3, p);
    EXPECT_EQ(0, std::memcmp(p, bmp.Image().Row(0), 3));
    // Operations keep the perspective and still see the same picture.
    EXPECT_EQ(IMG_SUCCESS, bmp.Size(5, 4, SIZE_NORMAL));
    EXPECT_EQ(BOTTOM_LEFT, bmp.GetViewPerspective());
    EXPECT_EQ(before, Pixels24(bmp));
    EXPECT_EQ(IMG_SUCCESS, bmp.ChangeViewPerspective(TOP_LEFT));
    EXPECT_EQ(before, Pixels24(bmp));
    EXPECT_LT(bmp.ChangeViewPerspective(3), 0);
}

TEST(LBitmapBaseTest, FixedPaletteIsOneCubeWithGreysForEveryImage)
{
    CWorkBitmap a, b;
    MakePattern(a, 40, 30, 0);
    // Differs from the first image in size and content, so equal palettes below show that neither
    // has an influence.
    Fill(b, 9, 9, 0, 0, 255);
    ASSERT_EQ(IMG_SUCCESS, a.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING));
    ASSERT_EQ(IMG_SUCCESS, b.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING));
    RGBQUAD pa[256], pb[256];
    EXPECT_EQ(256, a.GetColors(0, 256, pa));
    EXPECT_EQ(256, b.GetColors(0, 256, pb));
    EXPECT_EQ(0, std::memcmp(pa, pb, sizeof(pa)));
    // 256 distinct entries; the greys run in 46 even steps from black to white.
    std::set<unsigned int> distinct;
    std::set<int> greys;
    for (const RGBQUAD& q : pa)
    {
        // Packs the three components into one number so that the set counts distinct colours;
        // rgbReserved is left out.
        distinct.insert(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
        if (q.rgbRed == q.rgbGreen && q.rgbGreen == q.rgbBlue)
            greys.insert(q.rgbRed);
    }
    EXPECT_EQ(256u, distinct.size());
    // The counts fit a 6x6x6 cube of 216 colours, 6 of them grey, plus 40 further greys: 256
    // entries and 46 greys.
    EXPECT_EQ(46u, greys.size());
    EXPECT_EQ(0, *greys.begin());
    EXPECT_EQ(255, *greys.rbegin());
    // Pure red is a palette colour: every pixel maps to it exactly, no dithering noise.
    EXPECT_EQ(8, b.GetBitsPerPixel());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
        {
            unsigned char index;
            b.GetPixelData(&index, y, x, 1);
            EXPECT_EQ(255, pb[index].rgbRed);
            EXPECT_EQ(0, pb[index].rgbGreen);
            EXPECT_EQ(0, pb[index].rgbBlue);
        }
}

TEST(LBitmapBaseTest, DitheringKeepsTheAverageColourOfAnArea)
{
    // A colour between palette entries: dithered, the area's mean stays close to it;
    // without dithering every pixel takes the one nearest entry.
    const int blue = 90, green = 140, red = 30;
    CWorkBitmap dithered, plain;
    Fill(dithered, 32, 32, blue, green, red);
    Fill(plain, 32, 32, blue, green, red);
    ASSERT_EQ(IMG_SUCCESS, dithered.ColorRes(8, CRF_FIXED_PALETTE | CRF_FLOYD_STEIN_DITHERING));
    ASSERT_EQ(IMG_SUCCESS, plain.ColorRes(8, CRF_FIXED_PALETTE));
    // Both images return to 24 bits before the comparison, so the expansion from palette indices
    // is exercised too.
    ASSERT_EQ(IMG_SUCCESS, dithered.ColorRes(24, CRF_BYTE_ORDER_BGR));
    ASSERT_EQ(IMG_SUCCESS, plain.ColorRes(24, CRF_BYTE_ORDER_BGR));
    EXPECT_EQ(24, dithered.GetBitsPerPixel());
    Bytes d = Pixels24(dithered), p = Pixels24(plain);
    double sum[3] = {};
    std::set<int> plainColours;
    for (size_t i = 0; i < d.size(); i += 3)
    {
        for (int c = 0; c < 3; ++c)
            sum[c] += d[i + c];
        // Blue goes in the low byte, then green, then red. The index comes from d but also fits p,
        // as both images are 32x32.
        plainColours.insert(p[i] | p[i + 1] << 8 | p[i + 2] << 16);
    }
    double n = d.size() / 3.0;
    // The mean is taken over 1024 pixels. Single pixels may lie far from the colour as long as
    // their errors cancel out over the area.
    EXPECT_NEAR(blue, sum[0] / n, 2.0);
    EXPECT_NEAR(green, sum[1] / n, 2.0);
    EXPECT_NEAR(red, sum[2] / n, 2.0);
    EXPECT_EQ(1u, plainColours.size());
}

TEST(LBitmapBaseTest, OptimizedPaletteIsExactForFewColours)
{
    CWorkBitmap bmp;
    bmp.Create(20, 10, 24, 1);
    // The 20 blue and 10 green values are all different, even where y = 9 wraps from 261 to 5.
    // That makes 200 colours, which fit in 256 entries, so the palette can hold each one and
    // dithering has no error to spread.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            Put(bmp, x, y, (x * 13) & 255, (y * 29) & 255, 77);
    Bytes before = Pixels24(bmp);
    ASSERT_EQ(IMG_SUCCESS, bmp.ColorRes(8, CRF_OPTIMIZED_PALETTE | CRF_FLOYD_STEIN_DITHERING));
    EXPECT_EQ(before, Pixels24(bmp));
    // Many colours: a median-cut palette stays close.
    CWorkBitmap many;
    // Blue differs in each column and green in each row, so the 64x64 picture has 4096 colours and
    // must lose some in a 256-entry palette.
    MakeSmooth(many, 64, 64);
    Bytes smooth = Pixels24(many);
    ASSERT_EQ(IMG_SUCCESS, many.ColorRes(8, CRF_OPTIMIZED_PALETTE));
    EXPECT_LE(MaxDifference(smooth, Pixels24(many)), 24);
}

TEST(LBitmapBaseTest, SizeModesKeepFlatAreasAndScale)
{
    for (unsigned int mode : { 0u, 2u, 4u })
    {
        SCOPED_TRACE(mode);
        CWorkBitmap flat;
        Fill(flat, 17, 11, 12, 200, 99);
        // First shrinks 17x11 to 6x4, then enlarges that result to 40x23. A flat colour must
        // survive both exactly, which fails if a filter's weights do not add up to one, at the
        // borders as well as inside.
        for (int step = 0; step < 2; ++step)
        {
            int w = step ? 40 : 6, h = step ? 23 : 4;
            ASSERT_EQ(IMG_SUCCESS, flat.Size(w, h, mode));
            EXPECT_EQ(w, flat.GetWidth());
            EXPECT_EQ(h, flat.GetHeight());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    unsigned char p[3];
                    Get(flat, x, y, p);
                    ASSERT_EQ(12, p[0]);
                    ASSERT_EQ(200, p[1]);
                    ASSERT_EQ(99, p[2]);
                }
        }
        // The same size leaves the picture exactly as it was.
        CWorkBitmap same;
        MakePattern(same, 13, 9);
        Bytes before = Pixels24(same);
        ASSERT_EQ(IMG_SUCCESS, same.Size(13, 9, mode));
        EXPECT_EQ(before, Pixels24(same));
    }
    EXPECT_LT(CWorkBitmap().Size(0, 3, 0), 0);

    // A palette image keeps its palette under nearest sampling; filtering mixes colours
    // and so gives 24 bits.
    CWorkBitmap paletted;
    MakePattern(paletted, 10, 10);
    paletted.ColorRes(8, CRF_FIXED_PALETTE);
    ASSERT_EQ(IMG_SUCCESS, paletted.Size(20, 20, SIZE_NORMAL));
    EXPECT_EQ(8, paletted.GetBitsPerPixel());
    ASSERT_EQ(IMG_SUCCESS, paletted.Size(5, 5, SIZE_RESAMPLE));
    EXPECT_EQ(24, paletted.GetBitsPerPixel());
}

TEST(LBitmapBaseTest, SizeModesSampleDifferently)
{
    // A 4x1 row 0, 100, 200, 100 halved: nearest picks pixels, area averages pairs.
    CWorkBitmap nearest, area;
    for (CWorkBitmap* b : { &nearest, &area })
    {
        b->Create(4, 1, 24, 1);
        const int v[4] = { 0, 100, 200, 100 };
        for (int x = 0; x < 4; ++x)
            Put(*b, x, 0, v[x], v[x], v[x]);
    }
    // Sampling at pixel centres gives 0.5 x 2 = 1 and 1.5 x 2 = 3, so pixels 1 and 3 are taken,
    // both 100. Taking pixels 0 and 2 would give 0 and 200.
    ASSERT_EQ(IMG_SUCCESS, nearest.Size(2, 1, SIZE_NORMAL));
    ASSERT_EQ(IMG_SUCCESS, area.Size(2, 1, SIZE_RESAMPLE));
    unsigned char p[3];
    Get(nearest, 0, 0, p);
    EXPECT_EQ(100, p[0]);
    Get(nearest, 1, 0, p);
    EXPECT_EQ(100, p[0]);
    Get(area, 0, 0, p);
    // The pairs average to (0 + 100) / 2 = 50 and (200 + 100) / 2 = 150.
    EXPECT_EQ(50, p[0]);
    Get(area, 1, 0, p);
    EXPECT_EQ(150, p[0]);

    // Enlarging a two-pixel step: bilinear gives a ramp, nearest a hard step, Lanczos
    // a ramp that stays monotonic in the middle.
    CWorkBitmap lin, hq, nn;
    for (CWorkBitmap* b : { &lin, &hq, &nn })
    {
        b->Create(2, 1, 24, 1);
        Put(*b, 0, 0, 0, 0, 0);
        Put(*b, 1, 0, 200, 200, 200);
    }
    ASSERT_EQ(IMG_SUCCESS, lin.Size(8, 1, SIZE_RESAMPLE));
    ASSERT_EQ(IMG_SUCCESS, hq.Size(8, 1, SIZE_BICUBIC));
    ASSERT_EQ(IMG_SUCCESS, nn.Size(8, 1, SIZE_NORMAL));
    std::set<int> nnValues;
    // Starts below any byte value so that the first pixel passes the non-decreasing check.
    int previous = -1;
    for (int x = 0; x < 8; ++x)
    {
        Get(nn, x, 0, p);
        nnValues.insert(p[0]);
        Get(lin, x, 0, p);
        EXPECT_GE(p[0], previous);
        previous = p[0];
    }
    EXPECT_EQ((std::set<int>{ 0, 200 }), nnValues);
    Get(lin, 2, 0, p);
    EXPECT_EQ(25, p[0]);   // 0.25 of the way: x = 2.5/4 - 0.5 = 0.125 -> 25
    // Pixels 3 and 4 lie on either side of the middle, at source positions 0.375 and 0.625, where
    // a straight ramp would give 75 and 125. The limits 30 and 170 leave room for a steeper curve
    // but rule out a hard step from 0 to 200.
    Get(hq, 3, 0, p);
    unsigned char q[3];
    Get(hq, 4, 0, q);
    EXPECT_LT(p[0], q[0]);
    EXPECT_GT(p[0], 30);
    EXPECT_LT(q[0], 170);
}

TEST(LBitmapBaseTest, RotateQuarterTurnIsExactAndClockwise)
{
    CWorkBitmap bmp;
    MakePattern(bmp, 6, 4);
    CWorkBitmap original;
    // MakePattern gives the same picture for the same size and seed, so this serves as the
    // untouched reference.
    MakePattern(original, 6, 4);
    // Angles are in hundredths of a degree, so 9000 is a quarter turn. ROTATE_RESIZE lets the
    // canvas change from 6x4 to 4x6.
    ASSERT_EQ(IMG_SUCCESS, bmp.Rotate(9000, ROTATE_RESIZE | ROTATE_RESAMPLE, 0xFFFFFF));
    ASSERT_EQ(4, bmp.GetWidth());
    ASSERT_EQ(6, bmp.GetHeight());
    // Clockwise: the top-left source pixel lands top-right.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
        {
            unsigned char got[3], want[3];
            Get(bmp, x, y, got);
            // Target (x, y) comes from source column y and row 3 - x. For example, target (3, 0)
            // reads source (0, 0).
            Get(original, y, 4 - 1 - x, want);
            ASSERT_EQ(0, std::memcmp(got, want, 3)) << x << "," << y;
        }
    // Four quarter turns give the picture back; so does a full turn.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(IMG_SUCCESS, bmp.Rotate(9000, ROTATE_RESIZE | ROTATE_RESAMPLE, 0xFFFFFF));
    EXPECT_EQ(Pixels24(original), Pixels24(bmp));
    // A full turn needs no other canvas, so ROTATE_RESIZE is left out and the size must still
    // match.
    ASSERT_EQ(IMG_SUCCESS, bmp.Rotate(36000, ROTATE_RESAMPLE, 0xFFFFFF));
    EXPECT_EQ(Pixels24(original), Pixels24(bmp));
}

TEST(LBitmapBaseTest, RotateSmallAngleFillsUncoveredCornersWhite)
{
    for (unsigned int flags : { 2u, 3u })
    {
        SCOPED_TRACE(flags);
        CWorkBitmap bmp;
        Fill(bmp, 60, 40, 0, 0, 200);
        ASSERT_EQ(IMG_SUCCESS, bmp.Rotate(1000, flags, 0xFFFFFF));   // 10 degrees
        bool resize = flags & ROTATE_RESIZE;
        int w = bmp.GetWidth(), h = bmp.GetHeight();
        if (resize)
        {
            // ceil(60 cos 10 + 40 sin 10) x ceil(60 sin 10 + 40 cos 10)
            EXPECT_EQ(67, w);
            // 60 x 0.1736 + 40 x 0.9848 = 49.81 rounds up to 50; the width, 66.03, rounds up to
            // 67.
            EXPECT_EQ(50, h);
        }
        else
        {
            EXPECT_EQ(60, w);
            EXPECT_EQ(40, h);
        }
        unsigned char p[3];
        Get(bmp, 0, 0, p);
        EXPECT_TRUE(IsWhite(p));
        Get(bmp, w - 1, h - 1, p);
        EXPECT_TRUE(IsWhite(p));
        // The centre stays inside the turned rectangle with either canvas, so it must keep the
        // fill colour unmixed with white.
        Get(bmp, w / 2, h / 2, p);
        EXPECT_EQ(0, p[0]);
        EXPECT_EQ(200, p[2]);
        Bytes all = Pixels24(bmp);
        // Counts pure white only, so an edge pixel holding some of the red fill is left out. On
        // the resized canvas 67 x 50 - 2400 = 950 are expected, and the tolerance of 130 covers
        // the pixels along the rectangle's edges.
        int whiteCount = 0;
        for (size_t i = 0; i < all.size(); i += 3)
            whiteCount += IsWhite(&all[i]);
        // The uncovered area: the canvas minus the turned 60x40 rectangle (within rounding).
        if (resize)
            EXPECT_NEAR(w * h - 2400, whiteCount, 130);
        else
            EXPECT_GT(whiteCount, 100);
    }
}
