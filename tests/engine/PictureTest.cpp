/*
 * Checks the pixel operations of CPicture on small pictures whose results can be worked out by
 * hand. A typical test fills a picture with a pattern or a solid colour, takes a packed copy of
 * its pixels, runs an operation and compares the result with that copy or with a computed byte.
 * Pixels are stored blue, green, red. The hooks and the work bitmap are reached through the global
 * g_imageHost, which the fixture saves before each test and restores afterwards, so a test may
 * change it freely.
 */
#include "engine/CPicture.h"
#include "engine/CDib24.h"
#include "imaging/CWorkBitmap.h"
#include "tests/support/PixelFill.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace
{
class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = g_imageHost; }
    void TearDown() override { g_imageHost = m_saved; }
    // A copy of the whole host table by value. Putting it back drops hooks and pointers to a
    // test's locals before the next test runs.
    ImageHost m_saved;
};

// Blue depends on the column and green on the row, so no two pixels are alike in the sizes used
// here. At 6 x 5 the largest values are 105 and 126, well short of wrapping.
void FillPattern(CPicture& pic)
{
    for (int y = 0; y < pic.m_nHeight; ++y)
        for (int x = 0; x < pic.m_nWidth; ++x)
        {
            BYTE* p = pic.GetPixelAddress(x, y);
            p[0] = (BYTE)(x * 20 + 5);
            p[1] = (BYTE)(y * 30 + 6);
            p[2] = (BYTE)(x * 7 + y * 11 + 9);
        }
}

using testsupport::FillSolid;

// Packs the rows without their stride padding, so pictures compare by colour alone and pixel (x,
// y) begins at byte (y * width + x) * 3.
std::vector<BYTE> Pixels(const CPicture& pic)
{
    std::vector<BYTE> v;
    for (int y = 0; y < pic.m_nHeight; ++y)
        v.insert(v.end(), pic.GetPixelAddress(0, y), pic.GetPixelAddress(0, y) + pic.m_nWidth * 3);
    return v;
}

// Counts pixels of exactly blue 7, green 3, red 254. The warp tests don't fill with that colour,
// so a count above zero means the warp left it behind.
int KeyPixels(const CPicture& pic)
{
    int n = 0;
    for (int y = 0; y < pic.m_nHeight; ++y)
        for (int x = 0; x < pic.m_nWidth; ++x)
        {
            const BYTE* p = pic.GetPixelAddress(x, y);
            n += p[0] == 7 && p[1] == 3 && p[2] == 254;
        }
    return n;
}
}

TEST_F(PictureTest, CreateCachesTheDibAndNamesThePicture)
{
    CPicture pic(5, 3);
    ASSERT_EQ(pic.m_bValid, 1);
    EXPECT_EQ(pic.m_pBits, pic.m_pDib->m_pBits);
    EXPECT_EQ(pic.m_hDC, pic.m_pDib->m_hDC);
    // 5 pixels take 15 bytes, and a row is padded to a multiple of 4.
    EXPECT_EQ(pic.m_nStride, 16);
    EXPECT_STREQ(pic.m_szName, "New Image");

    // The name is asked for during construction, so the hook has to be set before the next picture
    // is made.
    g_imageHost.pfnNewPictureName = [] { return "Neues Bild"; };
    CPicture named(2, 2);
    EXPECT_STREQ(named.m_szName, "Neues Bild");

    // A zero width leaves the object constructed but invalid. The same object must then get
    // through a refused Create and become valid with a good one.
    CPicture bad(0, 5);
    EXPECT_EQ(bad.m_bValid, 0);
    EXPECT_EQ(bad.m_pBits, nullptr);
    EXPECT_FALSE(bad.Create(-1, 4));
    EXPECT_TRUE(bad.Create(3, 3));
    EXPECT_EQ(bad.m_bValid, 1);
}

TEST_F(PictureTest, GreyscaleOfPureRedIs76)
{
    CPicture pic(3, 2);
    FillSolid(pic, 0, 0, 255);
    pic.ToGreyscale();
    // The last pixel, so the pass has to reach the end of the last row. Red weighs 0.299, and 255
    // x 0.299 = 76.2 is cut to 76.
    const BYTE* p = pic.GetPixelAddress(2, 1);
    EXPECT_EQ(p[0], 76);
    EXPECT_EQ(p[1], 76);
    EXPECT_EQ(p[2], 76);
}

TEST_F(PictureTest, InvertAndFlipTwiceRestore)
{
    CPicture pic(5, 3);
    FillPattern(pic);
    const std::vector<BYTE> original = Pixels(pic);

    pic.Invert();
    EXPECT_EQ(pic.GetPixelAddress(0, 0)[0], 255 - 5);
    pic.Invert();
    EXPECT_EQ(Pixels(pic), original);

    pic.Flip(false);
    // Flip(false) mirrors the columns: (0, 1) now holds what was at (4, 1), byte 27 of the packed
    // copy.
    EXPECT_EQ(memcmp(pic.GetPixelAddress(0, 1), &original[(1 * 5 + 4) * 3], 3), 0);
    pic.Flip(false);
    EXPECT_EQ(Pixels(pic), original);

    pic.Flip(true);
    // Flip(true) mirrors the rows: (1, 0) now holds what was at (1, 2), byte 33 of the packed
    // copy.
    EXPECT_EQ(memcmp(pic.GetPixelAddress(1, 0), &original[(2 * 5 + 1) * 3], 3), 0);
    pic.Flip(true);
    EXPECT_EQ(Pixels(pic), original);
}

TEST_F(PictureTest, CropTakesTheRectangleAndRefusesAnythingElse)
{
    CPicture pic(6, 5);
    FillPattern(pic);
    const std::vector<BYTE> original = Pixels(pic);
    // Left, top, right, bottom, with right and bottom exclusive. The full rectangle is refused
    // too, so false does not by itself mean a bad rectangle.
    const int refused[][4] = {
        { 0, 0, 6, 5 },    // the whole picture
        { 2, 1, 2, 4 },    // zero width
        { 2, 3, 5, 3 },    // zero height
        { 4, 1, 2, 3 },    // negative width
        { -1, 0, 3, 3 },   // left of the picture
        { 0, -2, 3, 2 },   // above it
        { 3, 0, 7, 3 },    // past the right edge
        { 0, 3, 3, 6 },    // past the bottom
        { 0, 0, 7, 5 },    // wider than the picture
    };
    for (const auto& r : refused)
    {
        EXPECT_FALSE(pic.Crop(r[0], r[1], r[2], r[3])) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
        EXPECT_EQ(pic.m_nWidth, 6);
        EXPECT_EQ(Pixels(pic), original);
    }

    // Columns 1 to 3 and rows 2 to 4 remain, and the 9 bytes of a row are padded to 12.
    ASSERT_TRUE(pic.Crop(1, 2, 4, 5));
    EXPECT_EQ(pic.m_nWidth, 3);
    EXPECT_EQ(pic.m_nHeight, 3);
    EXPECT_EQ(pic.m_nStride, 12);
    // The cached pointer has to follow the bitmap that now holds the cropped pixels.
    EXPECT_EQ(pic.m_pBits, pic.m_pDib->m_pBits);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(memcmp(pic.GetPixelAddress(x, y), &original[((y + 2) * 6 + x + 1) * 3], 3), 0);
}

TEST_F(PictureTest, BlendWithWeighsBothPictures)
{
    CPicture a(4, 3), b(4, 3);
    FillPattern(a);
    FillSolid(b, 200, 100, 0);
    const std::vector<BYTE> original = Pixels(a);
    // The second argument is the other picture's share in percent: 0 keeps this picture, 100
    // replaces it.
    a.BlendWith(b, 0);
    EXPECT_EQ(Pixels(a), original);
    a.BlendWith(b, 25);
    // Blue at (1, 1) is 25 before the blend, so this is 6875 / 100, cut to 68.
    EXPECT_EQ(a.GetPixelAddress(1, 1)[0], (25 * 75 + 200 * 25) / 100);
    a.BlendWith(b, 100);
    EXPECT_EQ(Pixels(a), Pixels(b));

    CPicture other(5, 3);  // another size is left alone rather than overrun
    FillSolid(other, 1, 1, 1);
    a.BlendWith(other, 50);
    a.CopyPixels(other);
    EXPECT_EQ(Pixels(a), Pixels(b));
    CPicture c(4, 3);
    c.CopyPixels(b);
    EXPECT_EQ(Pixels(c), Pixels(b));
}

TEST_F(PictureTest, ToneIdentityAndSingleSteps)
{
    // With 16 x 16 pixels, x * 16 + y gives red each value from 0 to 255 once, so an entry that
    // isn't neutral at zero settings shows.
    CPicture pic(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            BYTE* p = pic.GetPixelAddress(x, y);
            p[0] = (BYTE)(x * 17);
            p[1] = (BYTE)(y * 17);
            p[2] = (BYTE)((x * 16 + y) & 255);
        }
    const std::vector<BYTE> original = Pixels(pic);
    pic.AdjustTones(0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Pixels(pic), original);
    pic.AdjustTones(0, 0, 0, 0, 10, 0, 0, 0);  // glow up to 10 does nothing
    EXPECT_EQ(Pixels(pic), original);

    CPicture one(1, 1);
    BYTE* p = one.GetPixelAddress(0, 0);
    // Writes through p, which is fetched once and read after each call, so the adjustment has to
    // work in place.
    auto set = [&](int b, int g, int r) { p[0] = (BYTE)b; p[1] = (BYTE)g; p[2] = (BYTE)r; };

    set(100, 100, 100);
    one.AdjustTones(10, 0, 0, 0, 0, 0, 0, 0);  // + 25
    EXPECT_EQ(p[0], 125);
    // Starts from the 125 of the step before: 125 + 250 = 375, held at 255.
    one.AdjustTones(100, 0, 0, 0, 0, 0, 0, 0);  // clamped
    EXPECT_EQ(p[2], 255);

    set(10, 20, 30);
    one.AdjustTones(0, 0, 0, 0, 0, 10, -4, 0);  // red + 25, green - 10
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 10);
    EXPECT_EQ(p[2], 55);

    set(100, 100, 100);  // lum 100: highlight 50 adds (100 / 2) x 50 / 100 = 25
    one.AdjustTones(0, 50, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(p[1], 125);
    set(100, 100, 100);  // shadow 10 takes (255 - 200) x 10 / 100 = 5
    one.AdjustTones(0, 0, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(p[1], 95);
    set(100, 100, 100);  // glow 20: ((110 x 100) - 2000) / 90 = 100
    one.AdjustTones(0, 0, 0, 0, 20, 0, 0, 0);
    EXPECT_EQ(p[1], 100);
    set(64, 64, 64);     // glow 60: (70 x 64 - 1280) / 50 = 64
    one.AdjustTones(0, 0, 0, 0, 60, 0, 0, 0);
    EXPECT_EQ(p[0], 64);
    set(100, 50, 200);   // lum 100, glow 60: (70 c - 2000) / 50
    // Luminance pulls each channel apart: blue (7000 - 2000) / 50 = 100, green (3500 - 2000) / 50
    // = 30, red (14000 - 2000) / 50 = 240.
    one.AdjustTones(0, 0, 0, 0, 60, 0, 0, 0);
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 30);
    EXPECT_EQ(p[2], 240);

    // Sunlight 10: s = 2 x 0.02; blue 64 -> 64 + trunc(-64 x 0.5 x 0.04) = 63,
    // green 64 -> 64 + trunc(54 x 0.5 x 0.04) = 65, red 64 -> 64 + trunc(191 x 0.5 x 0.04) = 67.
    set(64, 64, 64);
    one.AdjustTones(0, 0, 0, 10, 0, 0, 0, 0);
    EXPECT_EQ(p[0], 63);
    EXPECT_EQ(p[1], 65);
    EXPECT_EQ(p[2], 67);
}

TEST_F(PictureTest, WarpOntoItselfLeavesThePictureWithoutKeyColour)
{
    CPicture pic(40, 30);
    FillSolid(pic, 90, 140, 30);
    // The warp reads from its third argument while it writes into the picture, so the source is a
    // separate copy.
    CPicture copy(40, 30);
    copy.CopyPixels(pic);
    const std::vector<BYTE> original = Pixels(pic);
    // Corners are x, y pairs. With the same triangle on both sides each pixel maps to itself.
    int tri[6] = { 5, 4, 33, 9, 12, 26 };
    pic.WarpTriangle(tri, tri, copy);
    EXPECT_EQ(KeyPixels(pic), 0);
    EXPECT_EQ(Pixels(pic), original);
}

TEST_F(PictureTest, WarpMovesSourcePixelsIntoTheDestinationTriangle)
{
    CPicture pic(40, 40);
    FillSolid(pic, 255, 255, 255);
    CPicture source(40, 40);
    FillSolid(source, 0, 0, 200);
    int src[6] = { 0, 0, 39, 0, 0, 39 };
    // The long side runs along x + y = 40, so (15, 15) lies inside, while (35, 35) is beyond it
    // and (5, 5) lies before the corner at (10, 10).
    int dst[6] = { 10, 10, 30, 10, 10, 30 };
    pic.WarpTriangle(src, dst, source);
    EXPECT_EQ(KeyPixels(pic), 0);
    EXPECT_EQ(pic.GetPixelAddress(15, 15)[2], 200);
    EXPECT_EQ(pic.GetPixelAddress(15, 15)[0], 0);
    EXPECT_EQ(pic.GetPixelAddress(35, 35)[0], 255);  // outside: untouched
    EXPECT_EQ(pic.GetPixelAddress(5, 5)[0], 255);
}

// On a texture every source pixel is told apart: a warp that moves the triangle by (5, 3)
// puts source pixel (x + 5, y + 3) at (x, y) inside it, so swapped corners, swapped x and y
// or rows counted from the wrong end all show.
TEST_F(PictureTest, WarpTakesEachPixelFromItsPlaceInTheSourceTriangle)
{
    CPicture source(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            // Blue and green are six times the column and the row, at most 234, so the pair names
            // one source pixel without wrapping.
            BYTE* p = source.GetPixelAddress(x, y);
            p[0] = (BYTE)(x * 6);
            p[1] = (BYTE)(y * 6);
            p[2] = (BYTE)((x * 7 + y * 13) & 255);
        }
    CPicture pic(40, 40);
    FillSolid(pic, 1, 2, 3);
    // Each source corner is the destination corner plus (5, 3), for example (8, 6) and (13, 9).
    int dst[6] = { 8, 6, 30, 8, 12, 30 };
    int src[6] = { 13, 9, 35, 11, 17, 33 };
    pic.WarpTriangle(src, dst, source);
    EXPECT_EQ(KeyPixels(pic), 0);
    // Points within the triangle rather than on its edges, where rounding could decide which
    // picture a pixel comes from.
    const int inside[][2] = { { 16, 14 }, { 22, 12 }, { 12, 20 }, { 18, 18 }, { 14, 24 } };
    for (const auto& q : inside)
        EXPECT_EQ(memcmp(pic.GetPixelAddress(q[0], q[1]), source.GetPixelAddress(q[0] + 5, q[1] + 3), 3), 0)
            << q[0] << "," << q[1];
    const int outside[][2] = { { 35, 35 }, { 2, 2 }, { 38, 20 } };
    for (const auto& q : outside)
        EXPECT_EQ(pic.GetPixelAddress(q[0], q[1])[2], 3) << q[0] << "," << q[1];
}

TEST_F(PictureTest, WarpOfACollapsedOrOutsideTriangleIsSafe)
{
    CPicture pic(20, 20);
    FillSolid(pic, 50, 60, 70);
    CPicture copy(20, 20);
    copy.CopyPixels(pic);
    // Three equal corners span no area, so there is no mapping back to the source to compute.
    int point[6] = { 7, 7, 7, 7, 7, 7 };
    pic.WarpTriangle(point, point, copy);
    EXPECT_EQ(KeyPixels(pic), 0);
    EXPECT_EQ(pic.GetPixelAddress(7, 7)[0], 50);

    // Corners far outside are clamped into the picture (the deformation ring does that).
    int outside[6] = { -500, -40, 900, 10, 5, 7000 };
    pic.WarpTriangle(outside, outside, copy);
    EXPECT_EQ(KeyPixels(pic), 0);
    // Source and target have the same solid colour, so the last pixel keeps green 60 wherever the
    // clamped corners land.
    EXPECT_EQ(pic.GetPixelAddress(19, 19)[1], 60);
}

TEST_F(PictureTest, LibraryRoundTripAndResize)
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    CPicture pic(5, 3);
    FillPattern(pic);
    const std::vector<BYTE> original = Pixels(pic);
    ASSERT_TRUE(pic.ToLibraryBitmap());
    // Blackened in between, so the pattern can come back only from the work bitmap.
    FillSolid(pic, 0, 0, 0);
    ASSERT_TRUE(pic.FromLibraryBitmap());
    EXPECT_EQ(Pixels(pic), original);

    ASSERT_TRUE(pic.Resize(10, 7, 1));
    EXPECT_EQ(pic.m_nWidth, 10);
    EXPECT_EQ(pic.m_nHeight, 7);
    EXPECT_EQ(pic.m_nStride, 32);
    EXPECT_EQ(pic.m_pBits, pic.m_pDib->m_pBits);

    // Resizing goes through the work bitmap. Without one it fails and the picture keeps its size.
    g_imageHost.pWorkBitmap = nullptr;
    EXPECT_FALSE(pic.Resize(3, 3, 1));
    EXPECT_EQ(pic.m_nWidth, 10);
}

TEST_F(PictureTest, OperationsOnAPictureWithoutPixelsAreSafe)
{
    // A lambda used as a plain function pointer can't capture, hence the static counter. It is
    // reset so that a repeated run starts at zero.
    static int s_messages;
    s_messages = 0;
    g_imageHost.pfnShowOutOfMemory = [] { ++s_messages; };
    CPicture bad(0, 0);
    CPicture ok(4, 4);
    FillPattern(ok);
    int tri[6] = { 0, 0, 3, 0, 0, 3 };
    bad.Invert();
    bad.ToGreyscale();
    bad.Flip(true);
    bad.Flip(false);
    EXPECT_FALSE(bad.Crop(0, 0, 1, 1));
    bad.BlendWith(ok, 50);
    ok.BlendWith(bad, 50);
    bad.CopyPixels(ok);
    ok.CopyPixels(bad);
    bad.AdjustTones(10, 10, 10, 10, 50, 10, 10, 10);
    bad.WarpTriangle(tri, tri, ok);
    ok.WarpTriangle(tri, tri, bad);
    ok.WarpSpan(0, 0, 6, 6, 0, 0, 6, 6, bad);
    bad.WarpSpan(0, 0, 6, 6, 0, 0, 6, 6, ok);
    // The pattern's own value, 1 * 20 + 5: calls that pair this picture with the empty one leave
    // it as it was.
    EXPECT_EQ(ok.GetPixelAddress(1, 1)[0], 25);
    // The hook was set before the 0 x 0 picture was made, so an empty size must not be reported as
    // lack of memory either.
    EXPECT_EQ(s_messages, 0);
}
