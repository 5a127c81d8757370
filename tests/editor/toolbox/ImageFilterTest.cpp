#include "editor/toolbox/CImageFilter.h"
#include "ToolboxTestSupport.h"
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

using namespace toolboxtest;

namespace
{
// A filter aimed at a picture.
struct Aimed
{
    explicit Aimed(CPicture& pic) { filter.m_pTarget = &pic; }
    CImageFilter filter;
};

// A picture of one grey value per pixel along a row, each with its channels spread around it
// (blue - 3, green, red + 3) so that a channel mix-up shows.
void FillGreys(CPicture& pic, const int* greys)
{
    for (int x = 0; x < pic.m_nWidth; ++x)
        Set(pic, x, 0, greys[x] - 3, greys[x], greys[x] + 3);
}

void FillGreyRow(CPicture& pic, const int* greys)
{
    for (int x = 0; x < pic.m_nWidth; ++x)
        Set(pic, x, 0, greys[x], greys[x], greys[x]);
}
}

TEST(ImageFilterTest, OnePixelPicture)
{
    struct Case
    {
        const char* name;
        void (*run)(CImageFilter&);
        int expected;  // -1: unchanged
    } cases[] = {
        { "edge magnitude", [](CImageFilter& f) { f.EdgeMagnitude(5, 5); }, 0 },
        { "inverted edge", [](CImageFilter& f) { f.InvertedEdge(9, 5); }, 255 },
        { "grey emboss", [](CImageFilter& f) { f.EmbossGrey(7); }, 128 },
        { "relief", [](CImageFilter& f) { f.Relief(9); }, -1 },
    };
    for (const Case& c : cases)
    {
        CPicture pic(1, 1);
        Set(pic, 0, 0, 10, 200, 77);
        Aimed a(pic);
        c.run(a.filter);
        EXPECT_EQ(Pixel(pic, 0, 0), c.expected < 0 ? Bgr(10, 200, 77) : Bgr(c.expected, c.expected, c.expected))
            << c.name;
    }
}

TEST(ImageFilterTest, EdgeMagnitudeShiftsTheSumOfSquaresBeforeTheRoot)
{
    // A step from 0 to 255 saturates with shift 5 (inverted: 0); the last column sees itself.
    CPicture step(2, 1);
    Set(step, 0, 0, 0, 0, 0);
    Set(step, 1, 0, 255, 255, 255);
    Aimed a(step);
    a.filter.EdgeMagnitude(5, 1);
    EXPECT_EQ(Pixel(step, 0, 0), Bgr(255, 255, 255));
    EXPECT_EQ(Pixel(step, 1, 0), Bgr(0, 0, 0));
    Set(step, 0, 0, 0, 0, 0);
    Set(step, 1, 0, 255, 255, 255);
    a.filter.InvertedEdge(5, 1);
    EXPECT_EQ(Pixel(step, 0, 0), Bgr(0, 0, 0));
    EXPECT_EQ(Pixel(step, 1, 0), Bgr(255, 255, 255));

    // Differences 10, -3 and 0 with shift 2: sqrt(100 << 2) = 20 (shifting the root would
    // give 40), sqrt(9 << 2) = 6.
    CPicture pic(2, 1);
    Set(pic, 0, 0, 50, 0, 200);
    Set(pic, 1, 0, 40, 3, 200);
    Aimed b(pic);
    b.filter.EdgeMagnitude(2, 1);
    EXPECT_EQ(Pixel(pic, 0, 0), Bgr(20, 6, 0));

    // Arguments are clamped: shift 9 acts as 5 and distance 0 as 1 in edge magnitude.
    Set(pic, 0, 0, 50, 0, 200);
    Set(pic, 1, 0, 42, 3, 200);
    b.filter.EdgeMagnitude(9, 0);
    EXPECT_EQ(Pixel(pic, 0, 0), Bgr(45, 16, 0));  // sqrt(64 << 5) = 45.25, sqrt(9 << 5) = 16.97
}

// Storage row 2 is the top row of the picture and differs from the two below it, so the
// filters (whose neighbours lie above, at r + 1) must change storage row 1.
TEST(ImageFilterTest, NeighboursAboveAreTheRowsAboveInThePicture)
{
    auto make = [](CPicture& pic) {
        for (int x = 0; x < 3; ++x)
        {
            Set(pic, x, 0, 100, 90, 70);
            Set(pic, x, 1, 100, 90, 70);
        }
        for (int x = 0; x < 3; ++x)
            Set(pic, x, 2, 160, 120, 80);
        ASSERT_EQ(pic.GetPixelAddress(0, 0), At(pic, 0, 2));  // the top row as seen
    };
    CPicture pic(3, 3);
    Aimed a(pic);

    make(pic);
    a.filter.EdgeMagnitude(0, 1);
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(Pixel(pic, x, 0), Bgr(0, 0, 0));
        EXPECT_EQ(Pixel(pic, x, 1), Bgr(60, 30, 10)) << x;
        EXPECT_EQ(Pixel(pic, x, 2), Bgr(0, 0, 0));
    }

    make(pic);
    a.filter.EmbossGrey(1);
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(Pixel(pic, x, 0), Bgr(128, 128, 128));
        EXPECT_EQ(Pixel(pic, x, 1), Bgr(94, 94, 94)) << x;  // (68 + 98 + 118) / 3
        EXPECT_EQ(Pixel(pic, x, 2), Bgr(128, 128, 128));
    }

    make(pic);
    a.filter.Relief(2);
    EXPECT_EQ(Pixel(pic, 0, 1), Bgr(0, 30, 50));  // a + (a - b) x 2, clamped
    EXPECT_EQ(Pixel(pic, 1, 1), Bgr(0, 30, 50));
    EXPECT_EQ(Pixel(pic, 2, 1), Bgr(100, 90, 70));  // the last column keeps its pixels
    EXPECT_EQ(Pixel(pic, 0, 0), Bgr(100, 90, 70));
    EXPECT_EQ(Pixel(pic, 0, 2), Bgr(160, 120, 80));  // and the top row
}

TEST(ImageFilterTest, SepiaThresholdsFollowTheArgument)
{
    struct Case
    {
        int a;
        int grey;
        int b, g, r;
    } cases[] = {
        { 15, 0, 30, 30, 53 },     // green and blue floored at 30
        { 15, 100, 67, 120, 153 },
        { 15, 210, 177, 230, 255 },
        { 15, 240, 207, 255, 255 },
        { 0, 100, 52, 135, 168 },
        { 0, 190, 142, 225, 255 },
        { 30, 100, 82, 105, 138 },
        { 30, 10, 30, 30, 48 },
        { 45, 10, 30, 30, 48 },    // clamped to 30
    };
    for (const Case& c : cases)
    {
        CPicture pic(1, 1);
        Set(pic, 0, 0, c.grey - (c.grey > 0 ? 10 : 0), c.grey, c.grey + (c.grey > 0 ? 10 : 0));
        Aimed f(pic);
        f.filter.Sepia(c.a);
        EXPECT_EQ(Pixel(pic, 0, 0), Bgr(c.b, c.g, c.r)) << "a " << c.a << " grey " << c.grey;
    }
}

TEST(ImageFilterTest, MosaicSamplesTheBlockCentreCutAtTheEdges)
{
    CPicture pic(5, 5), original(5, 5);
    FillGradient(pic);
    FillGradient(original);
    Aimed f(pic);
    f.filter.Mosaic(0);
    EXPECT_EQ(Pixels(pic), Pixels(original));

    // Blocks of 2 from column and row 0; the edge blocks at 4 sample themselves.
    f.filter.Mosaic(1);
    const int from[5] = { 1, 1, 3, 3, 4 };
    for (int r = 0; r < 5; ++r)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Pixel(pic, x, r), Pixel(original, from[x], from[r])) << x << "," << r;

    // A block larger than the picture samples its middle.
    FillGradient(pic);
    f.filter.Mosaic(1000000);
    EXPECT_EQ(Pixel(pic, 0, 0), Pixel(original, 2, 2));
    EXPECT_EQ(Pixel(pic, 4, 4), Pixel(original, 2, 2));
}

TEST(ImageFilterTest, ColourToningRamps)
{
    // Gold: 0 stays black; 55 is written last by the second segment with its colour at lo;
    // 105 lies half way along it; 255 comes out 254, since t at the end of a 100-wide segment
    // is 100 x (255.0 / 100), not exactly 255.
    const int greys[4] = { 0, 55, 105, 255 };
    CPicture pic(4, 1);
    FillGreyRow(pic, greys);
    Aimed f(pic);
    f.filter.GoldToning();
    EXPECT_EQ(Pixel(pic, 0, 0), Bgr(0, 0, 0));
    EXPECT_EQ(Pixel(pic, 1, 0), Bgr(0, 55, 190));
    EXPECT_EQ(Pixel(pic, 2, 0), Bgr(24, 122, 221));
    EXPECT_EQ(Pixel(pic, 3, 0), Bgr(254, 254, 254));

    FillGreyRow(pic, greys);
    f.filter.IceToning();
    EXPECT_EQ(Pixel(pic, 0, 0), Bgr(0, 0, 0));
    EXPECT_EQ(Pixel(pic, 1, 0), Bgr(205, 65, 0));
    EXPECT_EQ(Pixel(pic, 3, 0), Bgr(254, 254, 254));

    // A ramp never writes outside the tables, and a flat one writes nothing.
    BYTE red[256] = {}, green[256] = {}, blue[256] = {};
    CImageFilter::BuildColorRamp({ -10, 300, 0, 0, 0, 255, 255, 255 }, red, green, blue);
    CImageFilter::BuildColorRamp({ 7, 7, 9, 9, 9, 9, 9, 9 }, red, green, blue);
    EXPECT_EQ(red[7], 13);  // trunc(17 x (255 / 310) x 255 / 256)

    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = (BYTE)i;
    CImageFilter::RotateTable(table, 10);
    EXPECT_EQ(table[10], 0);
    EXPECT_EQ(table[9], 255);
}

TEST(ImageFilterTest, BandingWithThreeBandsUsesFourOfStep63)
{
    // Grey g takes T[g - 10] after the rotation by 10 (q = 1).
    struct Case
    {
        int grey;
        int value;
    } cases[] = {
        { 10, 0 },     // T[0]: below the first ramp
        { 11, 0 },     // T[1]: first ramp starts at 0
        { 74, 249 },   // T[64]: second ramp, one step down from 255
        { 136, 0 },    // T[126]: end of the falling ramp
        { 137, 0 },    // T[127]: start of the third ramp
        { 199, 255 },  // T[189]: start of the fourth ramp
        { 5, 4 },      // T[251]
        { 6, 0 },      // T[252]
        { 7, 0 },      // T[253]
        { 9, 0 },      // T[255]: the last band is falling
    };
    const int n = sizeof(cases) / sizeof(cases[0]);
    int greys[n];
    for (int i = 0; i < n; ++i)
        greys[i] = cases[i].grey;
    CPicture pic(n, 1);
    FillGreys(pic, greys);
    Aimed f(pic);
    f.filter.Banding(3, 10, 1);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(Pixel(pic, i, 0), Bgr(cases[i].value, cases[i].value, cases[i].value)) << "grey " << cases[i].grey;

    // Variant 2 tones the bands gold afterwards: 255 becomes 254.
    FillGreys(pic, greys);
    f.filter.Banding(3, 10, 2);
    EXPECT_EQ(Pixel(pic, 5, 0), Bgr(254, 254, 254));
}

TEST(ImageFilterTest, ArtMediaLevelsAndBlend)
{
    CPicture source(7, 6), nine(7, 6), ten(7, 6), eight(7, 6);
    FillGradient(source);
    CImageFilter f;
    for (CPicture* p : { &nine, &ten, &eight })
        p->CopyPixels(source);
    f.m_pTarget = &nine;
    f.ArtMedia(source, 9, 3, 0);
    f.m_pTarget = &ten;
    f.ArtMedia(source, 10, 3, 0);
    f.m_pTarget = &eight;
    f.ArtMedia(source, 8, 3, 0);
    EXPECT_EQ(Pixels(nine), Pixels(ten));
    EXPECT_NE(Pixels(nine), Pixels(eight));
    EXPECT_EQ(f.m_pSource, source.m_pBits);

    // On one pixel the inverted edge is 255; half of it is blended with the source.
    CPicture one(1, 1), src(1, 1);
    Set(src, 0, 0, 10, 20, 30);
    Set(one, 0, 0, 10, 20, 30);
    f.m_pTarget = &one;
    f.ArtMedia(src, 4, 1, 50);
    EXPECT_EQ(Pixel(one, 0, 0), Bgr(132, 137, 142));
    // Another medium only blends.
    Set(one, 0, 0, 100, 100, 100);
    f.ArtMedia(src, 4, 5, 50);
    EXPECT_EQ(Pixel(one, 0, 0), Bgr(55, 60, 65));
    // Greyscale media leave no colour.
    f.m_pTarget = &nine;
    nine.CopyPixels(source);
    f.ArtMedia(source, 3, 0, 0);
    for (int r = 0; r < 6; ++r)
        for (int x = 0; x < 7; ++x)
        {
            const BYTE* p = At(nine, x, r);
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]);
        }
}

TEST(ImageFilterTest, ResamplingsWithoutSourceOfTheSameSizeDoNothing)
{
    CPicture target(4, 3), small(3, 3), empty(0, 0);
    FillGradient(target);
    const std::vector<BYTE> before = Pixels(target);
    CImageFilter f;
    f.m_pTarget = &target;
    for (const CPicture* source : { &small, &empty })
    {
        f.Waves(*source, 3, 3, 0);
        f.HorizontalBulge(*source, 50);
        f.SphereBulge(*source, 50);
        f.Twirl(*source, 20);
        f.Ripple(*source, 20, 20);
        f.ArtMedia(*source, 3, 1, 50);
    }
    EXPECT_EQ(Pixels(target), before);
}

TEST(ImageFilterTest, BulgesKeepOrMakeTheCopy)
{
    CPicture source(9, 7), pic(9, 7);
    FillGradient(source);
    FillGradient(pic, 99);
    CImageFilter f;
    f.m_pTarget = &pic;
    // s = 0: the horizontal bulge leaves whatever the target holds.
    f.HorizontalBulge(source, 0);
    FillGradient(source, 99);
    EXPECT_EQ(Pixels(pic), Pixels(source));

    // The sphere bulge takes 0 as 1.
    FillGradient(source);
    CPicture one(9, 7);
    f.SphereBulge(source, 0);
    f.m_pTarget = &one;
    f.SphereBulge(source, 1);
    EXPECT_EQ(Pixels(pic), Pixels(one));

    // Pictures less than 2 pixels across have no bulge: the source comes through unchanged.
    for (int size : { 1, 5 })
    {
        CPicture column(1, size), row(size, 1), srcColumn(1, size), srcRow(size, 1);
        FillGradient(srcColumn);
        FillGradient(srcRow);
        for (CPicture* p : { &column, &row })
        {
            f.m_pTarget = p;
            const CPicture& s = p == &column ? srcColumn : srcRow;
            f.HorizontalBulge(s, 500);
            EXPECT_EQ(Pixels(*p), Pixels(s));
            memset(p->m_pBits, 0, p->m_nStride * p->m_nHeight);
            f.SphereBulge(s, -500);
            EXPECT_EQ(Pixels(*p), Pixels(s));
        }
    }
}

// Worked by hand on 13 x 9: R = 4, cx = 6. s = 1000 (k = 1): G = 4 / ln 5 and
// u = 5^(|dx| / 4) - 1, so |dx| = 1, 2, 3 give 0.495, 1.236, 2.344: the middle is stretched.
// s = -3000 (k = -3): G = 4 / ln 13 and u = G ln(1 + 3|dx|) gives 2.162, 3.035, 3.591: the
// middle is squeezed. Columns beyond R stay; |dx| = R itself lies on a step of the truncation
// and is left out. Rows never move.
TEST(ImageFilterTest, HorizontalBulgeMovesColumnsByTheWorkedDistances)
{
    CPicture source(13, 9), pic(13, 9);
    FillGradient(source);
    CImageFilter f;
    f.m_pTarget = &pic;
    const struct
    {
        int s;
        int columns[13];  // -1: not checked
    } cases[] = {
        {1000, {0, 1, -1, 4, 5, 6, 6, 6, 7, 8, -1, 11, 12}},
        {-3000, {0, 1, -1, 3, 3, 4, 6, 8, 9, 9, -1, 11, 12}},
    };
    for (const auto& c : cases)
    {
        f.HorizontalBulge(source, c.s);
        for (int r = 0; r < 9; ++r)
            for (int x = 0; x < 13; ++x)
                if (c.columns[x] >= 0)
                    EXPECT_EQ(Pixel(pic, x, r), Pixel(source, c.columns[x], r)) << c.s << ": " << x << "," << r;
    }
}

// Centred waves on 7 x 5 with amplitude 2 and frequency 30 (cx = 3, cy = 2): column x takes
// trunc(2 sin((3 - x) 30 deg) + x), row r takes trunc(2 cos((2 - r) 30 deg) + r), clamped. The
// degree factor 3.1415 / 180 keeps sin(90 deg) and sin(30 deg) just short, so x = 0 maps to 1
// and x = 2 to 2; r = 4 reaches 5 and stops at the bottom row 4.
TEST(ImageFilterTest, CentredWavesAtAFrequencyMoveByTheWorkedDisplacements)
{
    CPicture source(7, 5), pic(7, 5);
    FillGradient(source);
    CImageFilter f;
    f.m_pTarget = &pic;
    f.Waves(source, 2, 30, 0);
    const int columns[7] = {1, 2, 2, 3, 3, 3, 4}, rows[5] = {1, 2, 4, 4, 4};
    for (int r = 0; r < 5; ++r)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(Pixel(pic, x, r), Pixel(source, columns[x], rows[r])) << x << "," << r;
}

TEST(ImageFilterTest, TwirlNearTheIdentityAtStrengthZero)
{
    CPicture source(9, 9), pic(9, 9);
    FillGradient(source);
    CImageFilter f;
    f.m_pTarget = &pic;
    f.Twirl(source, 55);
    EXPECT_EQ(Pixel(pic, 4, 4), Pixel(source, 4, 4));
    // (0, 4): d = 4, theta = 4 / 55: x = trunc(4 - 3.989) = 0, r = trunc(4 - 0.29) = 3.
    EXPECT_EQ(Pixel(pic, 0, 4), Pixel(source, 0, 3));
    // (8, 4): theta = pi + 4 / 55: x = trunc(4 + 3.989) = 7, r = trunc(4 + 0.29) = 4.
    EXPECT_EQ(Pixel(pic, 8, 4), Pixel(source, 7, 4));
}

TEST(ImageFilterTest, WavesAndRippleRepeatTheEdgePixels)
{
    CPicture source(5, 3), pic(5, 3);
    FillGradient(source);
    CImageFilter f;
    f.m_pTarget = &pic;
    // Frequency 0, centred: x stays, r moves up by the amplitude and stops at the top row.
    f.Waves(source, 3, 0, 0);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Pixel(pic, x, r), Pixel(source, x, 2));
    // Odd mode, amplitude 2 at 90 degree steps; the degree factor 3.1415 / 180 leaves
    // sin(90 deg) just below 1, so x = 1 maps to trunc(2.99999...) = 2.
    f.Waves(source, 2, 90, 1);
    const int columns[5] = { 0, 2, 2, 1, 3 }, rows[3] = { 2, 1, 0 };
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Pixel(pic, x, r), Pixel(source, columns[x], rows[r])) << x << "," << r;

    // Ripple at frequency 0 moves every pixel but the centre up by a large m: the top row.
    CPicture src3(3, 3), pic3(3, 3);
    FillGradient(src3);
    f.m_pTarget = &pic3;
    f.Ripple(src3, 1000, 0);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Pixel(pic3, x, r), Pixel(src3, x, x == 1 && r == 1 ? 1 : 2)) << x << "," << r;
}

// The ripple, the sphere bulge and the twirl share the work of mirrored pixels and take the
// angle by a shorter way; every pixel must still be what the formulas give when worked out
// pixel by pixel.
TEST(ImageFilterTest, SharedWorkEqualsThePlainFormulas)
{
    const double deg = 0.017452777777777778;
    for (int size : { 0, 1 })
    {
        const int W = 23 + size, H = 16 + size;
        CPicture source(W, H), pic(W, H), expected(W, H);
        FillGradient(source);
        CImageFilter f;
        f.m_pTarget = &pic;
        const int cx = W / 2, cy = H / 2;
        auto copy = [&](int x, int r, int sx, int sy) {
            sx = sx < 0 ? 0 : (sx > W - 1 ? W - 1 : sx);
            sy = sy < 0 ? 0 : (sy > H - 1 ? H - 1 : sy);
            memcpy(At(expected, x, r), At(source, sx, sy), 3);
        };

        f.Ripple(source, 40, 37);
        const double diag = sqrt((double)W * W + (double)H * H);
        for (int x = 0; x < W; ++x)
            for (int r = 0; r < H; ++r)
            {
                double D = sqrt((double)((cx - x) * (cx - x) + (cy - r) * (cy - r)));
                int m = (int)(40 * D / diag);
                double phi = D * 37 * deg;
                copy(x, r, (int)(x + m * sin(phi)), (int)(r + m * cos(phi)));
            }
        EXPECT_EQ(Pixels(pic), Pixels(expected)) << "ripple " << W;

        for (int s : { 70, -40 })
        {
            f.SphereBulge(source, s);
            const double k = s * 0.001;
            const int R = (W < H ? W : H) / 2;
            const double G = R / log(1 + fabs(k) * R);
            for (int x = 0; x < W; ++x)
                for (int r = 0; r < H; ++r)
                {
                    int dx = x - cx, dy = r - cy;
                    double d = sqrt((double)(dx * dx + dy * dy));
                    if (d > R)
                    {
                        copy(x, r, x, r);
                        continue;
                    }
                    double u = k > 0 ? (exp(d / G) - 1) / k : G * log(1 + fabs(k) * d);
                    double a = atan2((double)dy, (double)dx);
                    copy(x, r, (int)(u * cos(a)) + cx, (int)(u * sin(a)) + cy);
                }
            EXPECT_EQ(Pixels(pic), Pixels(expected)) << "sphere " << W << " s " << s;
        }

        // Only pixels inside half the diagonal are written: the rest keep the target's bytes.
        for (int s : { 55, 5, -17, 1, 255 })
        {
            FillGradient(pic, 7);
            FillGradient(expected, 7);
            f.Twirl(source, s);
            const double Rmax = sqrt((double)W * W + (double)H * H) * 0.5;
            for (int x = 0; x < W; ++x)
                for (int r = 0; r < H; ++r)
                {
                    int dx = cx - x, dy = cy - r;
                    double d = sqrt((double)(dx * dx + dy * dy));
                    if (!(d < Rmax))
                        continue;
                    double theta = atan2((double)dy, (double)dx) + d / s;
                    copy(x, r, (int)(cx - d * cos(theta)), (int)(cy - d * sin(theta)));
                }
            EXPECT_EQ(Pixels(pic), Pixels(expected)) << "twirl " << W << " s " << s;
        }
    }
}
