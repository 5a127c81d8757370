/*
 * Runs the LBitmap effects on small generated pictures and compares the resulting bytes with
 * values worked out by hand or with the picture before the call. Effects are wrapped as callables
 * that take a bitmap and return a status, so one loop can put many of them through the same
 * checks. Pictures are read back through Pixels24 or GetPixel, which give blue, green and red
 * bytes in that order. The tests cover neutral arguments, the direction of change, exact results,
 * out-of-range arguments, and bitmaps an effect has to refuse. Tests share no bitmaps, and loops
 * rebuild the picture for each case because effects change it in place.
 */
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "ImagingTestSupport.h"
#include <gtest/gtest.h>
#include <functional>

using imgtest::Bytes;
using imgtest::MakePattern;
using imgtest::Pixels24;

namespace
{
// An effect with its arguments already bound; the returned int is the IMG_ status of the call.
typedef std::function<int(LBitmap&)> Op;

struct Named
{
    const char* name;
    Op op;
};

// Sum of the differences between horizontally and vertically adjacent bytes.
long long Roughness(const LBitmap& bmp)
{
    // The copy is tightly packed, three bytes per pixel with no padding between rows, so channel c
    // of pixel (x, y) sits at (y * w + x) * 3 + c.
    const Bytes p = Pixels24(bmp);
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    long long sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const int v = p[(y * w + x) * 3 + c];
                // The last column has no right neighbour and the last row none below, so each
                // adjacent pair is counted once. Two grey pixels 10 and 14 side by side give 3 x 4
                // = 12, and a flat picture gives 0.
                if (x + 1 < w)
                    sum += std::abs(v - p[(y * w + x + 1) * 3 + c]);
                if (y + 1 < h)
                    sum += std::abs(v - p[((y + 1) * w + x) * 3 + c]);
            }
    return sum;
}

// Takes the column first and the colour as blue, green, red, while PutPixelData wants the row
// before the column. Values are cut to their low eight bits, so callers have to stay within 0 to
// 255.
void SetPixel(LBitmap& bmp, int x, int y, int b, int g, int r)
{
    unsigned char p[3] = { (unsigned char)b, (unsigned char)g, (unsigned char)r };
    bmp.PutPixelData(p, y, x, 3);
}

// Returns the three bytes in the same blue, green, red order that SetPixel takes.
Bytes GetPixel(const LBitmap& bmp, int x, int y)
{
    unsigned char p[3];
    bmp.GetPixelData(p, y, x, 3);
    return Bytes(p, p + 3);
}

// Makes a picture one row high with one grey pixel per value; the array must hold at least w
// entries.
void Grey(LBitmap& bmp, int w, const int* values)
{
    bmp.Create(w, 1, 24, 1);
    for (int x = 0; x < w; ++x)
        SetPixel(bmp, x, 0, values[x], values[x], values[x]);
}
}

// An effect that has nothing to do must still report success and must not shift any byte through
// rounding. The neutral value is not always 0: gamma is neutral at 100, the average filter at 1,
// and tiles or dots at a size of one pixel. ZoomBlur is neutral when either its first or its
// second argument is 0.
TEST(LBitmapEffectsTest, NeutralArgumentsLeaveThePictureBitForBit)
{
    const Named cases[] = {
        { "contrast", [](LBitmap& b) { return b.ChangeContrast(0); } },
        { "cont bright int", [](LBitmap& b) { return b.ContBrightInt(0, 0, 0); } },
        { "sharpen", [](LBitmap& b) { return b.Sharpen(0); } },
        { "average 1", [](LBitmap& b) { return b.AverageFilter(1); } },
        { "gaussian 0", [](LBitmap& b) { return b.GaussianFilter(0); } },
        { "zoom amount 0", [](LBitmap& b) { return b.ZoomBlur(0, 100, 10, 10); } },
        { "zoom strength 0", [](LBitmap& b) { return b.ZoomBlur(100, 0, 10, 10); } },
        { "radial", [](LBitmap& b) { return b.RadialBlur(0, 3, 10, 10); } },
        { "gamma", [](LBitmap& b) { return b.GammaCorrect(100); } },
        { "anti-alias", [](LBitmap& b) { return b.AntiAlias(0, 0, 1); } },
        { "oilify", [](LBitmap& b) { return b.Oilify(0); } },
        { "impressionist", [](LBitmap& b) { return b.Impressionist(0, 0); } },
        { "roman mosaic of single tiles", [](LBitmap& b) { return b.RomanMosaic(1, 1, 0, 0, 100, 0, 0); } },
        { "pointillist of single dots", [](LBitmap& b) { return b.Pointillist(1, RGB(255, 255, 255), 18); } },
    };
    CWorkBitmap bmp;
    for (const Named& c : cases)
    {
        // The pattern is made anew for each case, so a case that wrongly alters the picture cannot
        // spoil the next one.
        MakePattern(bmp, 21, 17, 1);
        const Bytes before = Pixels24(bmp);
        EXPECT_EQ(c.op(bmp), IMG_SUCCESS) << c.name;
        EXPECT_EQ(Pixels24(bmp), before) << c.name;
    }
}

// Middle and top arguments change a textured picture in the direction of the name, keep
// its size and give the same bytes every time.
TEST(LBitmapEffectsTest, EffectsWorkInTheirDirection)
{
    enum Direction
    {
        // SMOOTHER and ROUGHER demand a strictly lower or higher Roughness. CHANGED is for effects
        // where the sum may go either way, so only the bytes have to differ.
        SMOOTHER,
        ROUGHER,
        CHANGED
    };
    struct Case
    {
        const char* name;
        Op op;
        Direction direction;
    } cases[] = {
        { "sharpen 500", [](LBitmap& b) { return b.Sharpen(500); }, ROUGHER },
        { "sharpen 1000", [](LBitmap& b) { return b.Sharpen(1000); }, ROUGHER },
        { "soften 500", [](LBitmap& b) { return b.Sharpen(-500); }, SMOOTHER },
        { "soften 1000", [](LBitmap& b) { return b.Sharpen(-1000); }, SMOOTHER },
        { "average 50", [](LBitmap& b) { return b.AverageFilter(50); }, SMOOTHER },
        { "average 100", [](LBitmap& b) { return b.AverageFilter(100); }, SMOOTHER },
        { "gaussian 5", [](LBitmap& b) { return b.GaussianFilter(5); }, SMOOTHER },
        { "gaussian 100", [](LBitmap& b) { return b.GaussianFilter(100); }, SMOOTHER },
        { "zoom 50", [](LBitmap& b) { return b.ZoomBlur(50, 50, 20, 15); }, SMOOTHER },
        { "zoom 100", [](LBitmap& b) { return b.ZoomBlur(100, 100, 20, 15); }, SMOOTHER },
        { "radial 12", [](LBitmap& b) { return b.RadialBlur(12, 3, 20, 15); }, SMOOTHER },
        { "radial 25 blended", [](LBitmap& b) { return b.RadialBlur(25, 4, 20, 15); }, SMOOTHER },
        { "anti-alias 5", [](LBitmap& b) { return b.AntiAlias(0, 5, 1); }, SMOOTHER },
        { "anti-alias 10 gaussian", [](LBitmap& b) { return b.AntiAlias(20, 10, 2); }, SMOOTHER },
        { "contrast -500", [](LBitmap& b) { return b.ChangeContrast(-500); }, SMOOTHER },
        { "contrast 500", [](LBitmap& b) { return b.ChangeContrast(500); }, ROUGHER },
        { "oilify 3", [](LBitmap& b) { return b.Oilify(3); }, SMOOTHER },
        { "oilify 25", [](LBitmap& b) { return b.Oilify(25); }, SMOOTHER },
        { "impressionist 50", [](LBitmap& b) { return b.Impressionist(50, 50); }, CHANGED },
        { "impressionist 100", [](LBitmap& b) { return b.Impressionist(100, 100); }, CHANGED },
        { "roman mosaic", [](LBitmap& b) { return b.RomanMosaic(7, 7, 1, 1, 100, 0, 1); }, CHANGED },
        { "pointillist", [](LBitmap& b) { return b.Pointillist(11, RGB(255, 255, 255), 18); }, CHANGED },
        { "gamma 500", [](LBitmap& b) { return b.GammaCorrect(500); }, CHANGED },
        { "cont bright int", [](LBitmap& b) { return b.ContBrightInt(300, 200, 500); }, CHANGED },
    };
    for (const Case& c : cases)
    {
        // Two equal pictures get the same call, so an effect that depends on unseeded random
        // numbers or leftover memory shows up as a difference between them.
        CWorkBitmap a, b;
        MakePattern(a, 41, 31, 2);
        MakePattern(b, 41, 31, 2);
        const Bytes before = Pixels24(a);
        // Measured before the call because the effect overwrites the picture.
        const long long rough = Roughness(a);
        ASSERT_EQ(c.op(a), IMG_SUCCESS) << c.name;
        ASSERT_EQ(c.op(b), IMG_SUCCESS) << c.name;
        EXPECT_EQ(a.GetWidth(), 41);
        EXPECT_EQ(a.GetHeight(), 31);
        EXPECT_EQ(Pixels24(a), Pixels24(b)) << c.name;
        // Catches an effect that returns success without doing anything, which the size and repeat
        // checks would let through.
        EXPECT_NE(Pixels24(a), before) << c.name;
        if (c.direction == SMOOTHER)
            EXPECT_LT(Roughness(a), rough) << c.name;
        else if (c.direction == ROUGHER)
            EXPECT_GT(Roughness(a), rough) << c.name;
    }
}

TEST(LBitmapEffectsTest, ToneCurves)
{
    // Both ends of the range, the two values on either side of the middle, and one point between
    // the middle and each end. The pair 127 and 128 shows where a curve pivots and which way it
    // rounds.
    const int values[6] = { 0, 64, 127, 128, 200, 255 };
    struct Case
    {
        const char* name;
        Op op;
        // Results in the order of values. Contrast works on the distance from 128: at -500 it is
        // halved, so 0 gives 128 - 64 = 64; at 500 it is doubled, so 127 gives 126 and 200 gives
        // 272, held at 255. Brightness 200 adds 255 x 200 / 1000 = 51. Gamma gives 255 x (v / 255)
        // ^ (100 / gamma), so at 200 the value 64 becomes 128 and at 50 it becomes 16.
        int expected[6];
    } cases[] = {
        { "contrast -1000: grey", [](LBitmap& b) { return b.ChangeContrast(-1000); }, { 128, 128, 128, 128, 128, 128 } },
        { "contrast -500: halfway", [](LBitmap& b) { return b.ChangeContrast(-500); }, { 64, 96, 128, 128, 164, 191 } },
        { "contrast 1000: threshold", [](LBitmap& b) { return b.ChangeContrast(1000); }, { 0, 0, 0, 255, 255, 255 } },
        { "contrast 500: doubled", [](LBitmap& b) { return b.ChangeContrast(500); }, { 0, 0, 126, 128, 255, 255 } },
        { "brightness 200", [](LBitmap& b) { return b.ContBrightInt(0, 200, 0); }, { 51, 115, 178, 179, 251, 255 } },
        { "gamma 200", [](LBitmap& b) { return b.GammaCorrect(200); }, { 0, 128, 180, 181, 226, 255 } },
        { "gamma 50", [](LBitmap& b) { return b.GammaCorrect(50); }, { 0, 16, 63, 64, 157, 255 } },
        { "gamma 0 as 1", [](LBitmap& b) { return b.GammaCorrect(-7); }, { 0, 0, 0, 0, 0, 255 } },
    };
    for (const Case& c : cases)
    {
        CWorkBitmap bmp;
        // One call tests six points of the curve at once, since these effects treat each pixel on
        // its own.
        Grey(bmp, 6, values);
        ASSERT_EQ(c.op(bmp), IMG_SUCCESS) << c.name;
        // All three channels are compared with the same number, so a grey pixel has to stay grey.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(GetPixel(bmp, x, 0), Bytes(3, (unsigned char)c.expected[x])) << c.name << " at " << values[x];
    }

    // Intensity scales each channel's distance from the pixel's grey.
    CWorkBitmap bmp;
    bmp.Create(1, 1, 24, 1);
    SetPixel(bmp, 0, 0, 100, 150, 200);  // grey (29 x 100 + 150 x 150 + 77 x 200) >> 8 = 159
    // At -1000 the distance from the grey shrinks to nothing, leaving 159 in each channel.
    ASSERT_EQ(bmp.ContBrightInt(0, 0, -1000), IMG_SUCCESS);
    EXPECT_EQ(GetPixel(bmp, 0, 0), Bytes(3, 159));
    // The call before left the pixel grey, with no colour to strengthen, so it is set again.
    SetPixel(bmp, 0, 0, 100, 150, 200);
    ASSERT_EQ(bmp.ContBrightInt(0, 0, 1000), IMG_SUCCESS);
    // At 1000 the distances double: 159 - 2 x 59 = 41, 159 - 2 x 9 = 141 and 159 + 2 x 41 = 241.
    EXPECT_EQ(GetPixel(bmp, 0, 0), (Bytes{ 41, 141, 241 }));
}

TEST(LBitmapEffectsTest, OilPaintTakesTheMeanOfTheCommonestLevel)
{
    // A 3 x 3 picture: five dark pixels of one level, four bright ones.
    CWorkBitmap bmp;
    bmp.Create(3, 3, 24, 1);
    // All are dark enough to count as one level but differ in colour, so the expected mean is not
    // simply one of the pixels.
    const int dark[5][3] = { { 10, 0, 0 }, { 2, 2, 2 }, { 0, 6, 0 }, { 0, 0, 3 }, { 4, 4, 4 } };
    int i = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
        {
            // A checkerboard: the even squares are the four corners and the centre, filled row by
            // row. The centre therefore gets the third entry, (0, 6, 0).
            if ((x + y) % 2 == 0)
            {
                SetPixel(bmp, x, y, dark[i][0], dark[i][1], dark[i][2]);
                ++i;
            }
            else
                SetPixel(bmp, x, y, 200 + x, 210, 220 + y);
        }
    ASSERT_EQ(bmp.Oilify(1), IMG_SUCCESS);
    // The mean has to come from the unpainted neighbours. If the corner's new (5, 3, 0) were read
    // in place of (10, 0, 0), blue would be 11 / 5 and round to 2.
    EXPECT_EQ(GetPixel(bmp, 1, 1), (Bytes{ 3, 2, 2 }));  // (16 / 5, 12 / 5, 9 / 5) rounded
    // The corner sees two dark pixels and two bright ones: the darker level wins the tie.
    EXPECT_EQ(GetPixel(bmp, 0, 0), (Bytes{ 5, 3, 0 }));  // (10, 0, 0) and (0, 6, 0)
}

// The spin blur averages the channels of packed pixels together: a flat colour whose
// channels sit at both ends of the range must come out unchanged (no carry or borrow
// between channels, no drift from the rounding), and a pixel on the centre stays itself
// (only its eight neighbours may blend with it).
TEST(LBitmapEffectsTest, SpinBlurKeepsAFlatColourAndItsCentre)
{
    for (int quality : { 3, 4 })
        for (int angle : { 25, -360 })
        {
            CWorkBitmap bmp;
            bmp.Create(37, 29, 24, 1);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 37; ++x)
                    SetPixel(bmp, x, y, 255, 0, 129);
            // Set after the fill, which would overwrite it. The point (18, 14) is the exact middle
            // of 37 x 29, and its channels lie far from the surrounding colour, so any mixing
            // shows.
            SetPixel(bmp, 18, 14, 7, 250, 3);
            ASSERT_EQ(bmp.RadialBlur(angle, quality, 18, 14), IMG_SUCCESS);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 37; ++x)
                    if (abs(x - 18) > 1 || abs(y - 14) > 1)
                        ASSERT_EQ(GetPixel(bmp, x, y), (Bytes{ 255, 0, 129 })) << x << "," << y << " q" << quality;
            EXPECT_EQ(GetPixel(bmp, 18, 14), (Bytes{ 7, 250, 3 })) << quality << " " << angle;
        }
}

// Tiles of 2 x 2 with grout one pixel wide split the 5 columns into tile 0..1, grout 2, tile 3..4,
// and the 4 rows into tile 0..1, grout 2, tile 3. Blue grows with the column and green with the
// row, so a tile's mean tells which pixels went into it.
TEST(LBitmapEffectsTest, RomanMosaicFillsTilesAndGrout)
{
    CWorkBitmap bmp;
    bmp.Create(5, 4, 24, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            SetPixel(bmp, x, y, 10 * x, 20 * y, 100);
    ASSERT_EQ(bmp.RomanMosaic(2, 2, 1, 1, 100, RGB(1, 2, 3), 0), IMG_SUCCESS);
    // Tile (0..1, 0..1): blue (0 + 10) x 2 / 4 = 5, green (0 + 20) x 2 / 4 = 10.
    EXPECT_EQ(GetPixel(bmp, 0, 0), (Bytes{ 5, 10, 100 }));
    EXPECT_EQ(GetPixel(bmp, 1, 1), (Bytes{ 5, 10, 100 }));
    // Second tile of the first row: blue (30 + 40) / 2 = 35.
    EXPECT_EQ(GetPixel(bmp, 3, 0), (Bytes{ 35, 10, 100 }));
    // RGB(1, 2, 3) has red first, while the pixel bytes start with blue, hence 3, 2, 1.
    EXPECT_EQ(GetPixel(bmp, 2, 0), (Bytes{ 3, 2, 1 }));  // grout column
    EXPECT_EQ(GetPixel(bmp, 4, 2), (Bytes{ 3, 2, 1 }));  // grout row
    // Only row 3 is left for this tile, so green is 60 itself and the mean must divide by the
    // pixels present, not by four.
    EXPECT_EQ(GetPixel(bmp, 0, 3), (Bytes{ 5, 60, 100 }));  // a tile cut to one row
}

TEST(LBitmapEffectsTest, PointillistPaintsDotsOfThePictureOnTheBackground)
{
    CWorkBitmap bmp;
    MakePattern(bmp, 40, 30, 0);
    const Bytes before = Pixels24(bmp);
    ASSERT_EQ(bmp.Pointillist(11, RGB(255, 255, 255), 18), IMG_SUCCESS);
    const Bytes after = Pixels24(bmp);
    int background = 0, fromPicture = 0;
    for (size_t i = 0; i < after.size(); i += 3)
    {
        // White is tested first, so a white pixel counts as background whatever painted it.
        if (after[i] == 255 && after[i + 1] == 255 && after[i + 2] == 255)
        {
            ++background;
            continue;
        }
        for (size_t j = 0; j < before.size(); j += 3)
            if (before[j] == after[i] && before[j + 1] == after[i + 1] && before[j + 2] == after[i + 2])
            {
                // Stops at the first match; a colour that occurs several times in the picture must
                // not be counted more than once.
                ++fromPicture;
                break;
            }
    }
    EXPECT_GT(background, 0);
    // Every pixel is either background or a colour found in the picture, so dots may not be
    // averaged or blended at their edges.
    EXPECT_EQ(background + fromPicture, 40 * 30);
    EXPECT_GT(fromPicture, 40 * 30 / 2);
}

TEST(LBitmapEffectsTest, TinyEmptyAndPaletteBitmaps)
{
    // Many arguments here are far out of range: negative sizes, centres well outside the picture,
    // strengths above the maximum. The effects must cope with them and still return success.
    const Named all[] = {
        { "contrast", [](LBitmap& b) { return b.ChangeContrast(700); } },
        { "cont bright int", [](LBitmap& b) { return b.ContBrightInt(-2000, 5000, -3000); } },
        { "sharpen", [](LBitmap& b) { return b.Sharpen(1000); } },
        { "soften", [](LBitmap& b) { return b.Sharpen(-5000); } },
        { "average", [](LBitmap& b) { return b.AverageFilter(100); } },
        { "gaussian", [](LBitmap& b) { return b.GaussianFilter(1000); } },
        { "zoom", [](LBitmap& b) { return b.ZoomBlur(100, 100, -100000, 2000000); } },
        { "radial", [](LBitmap& b) { return b.RadialBlur(-100000, 99, 3, 3); } },
        { "gamma", [](LBitmap& b) { return b.GammaCorrect(0); } },
        { "anti-alias", [](LBitmap& b) { return b.AntiAlias(-5, 1000, 2); } },
        { "oilify", [](LBitmap& b) { return b.Oilify(1000); } },
        { "impressionist", [](LBitmap& b) { return b.Impressionist(-1, 1000); } },
        { "roman mosaic", [](LBitmap& b) { return b.RomanMosaic(0, -3, 100000, 1, 500, 0, 0xFFFFFFFF); } },
        { "pointillist", [](LBitmap& b) { return b.Pointillist(1000, 0, -4); } },
    };
    // One pixel, one column and one row: filters find no neighbours in at least one direction.
    const int sizes[][2] = { { 1, 1 }, { 1, 7 }, { 7, 1 } };
    for (const Named& c : all)
    {
        for (const int* size : sizes)
        {
            CWorkBitmap bmp;
            MakePattern(bmp, size[0], size[1], 3);
            EXPECT_EQ(c.op(bmp), IMG_SUCCESS) << c.name << " " << size[0] << "x" << size[1];
            EXPECT_EQ(bmp.GetWidth(), size[0]);
            EXPECT_EQ(bmp.GetHeight(), size[1]);
        }
        CWorkBitmap empty;
        // A bitmap without memory is refused and must not be allocated as a side effect.
        EXPECT_EQ(c.op(empty), IMG_ERR_NOT_ALLOCATED) << c.name;
        EXPECT_FALSE(empty.IsAllocated());

        CWorkBitmap palette;
        MakePattern(palette, 6, 5, 1);
        ASSERT_EQ(palette.ColorRes(8, CRF_FIXED_PALETTE), IMG_SUCCESS);
        // Taken after the reduction to 8 bits, which changes colours itself; from here on the
        // refused effect may not touch anything.
        const Bytes before = Pixels24(palette);
        EXPECT_EQ(c.op(palette), IMG_ERR_UNSUPPORTED) << c.name;
        EXPECT_EQ(Pixels24(palette), before) << c.name;
    }
}

TEST(LBitmapEffectsTest, CentresCountFromTheTopAsSeen)
{
    // The same picture held bottom-up gives the same zoom blur as seen.
    CWorkBitmap top, bottom;
    MakePattern(top, 30, 20, 1);
    MakePattern(bottom, 30, 20, 1);
    // Changes the order in which rows are held but not the picture as seen. If the centre's row 3
    // were counted in stored rows, the blur would centre on row 19 - 3 = 16 and the pictures would
    // differ.
    ASSERT_EQ(bottom.ChangeViewPerspective(BOTTOM_LEFT), IMG_SUCCESS);
    ASSERT_EQ(top.ZoomBlur(80, 100, 5, 3), IMG_SUCCESS);
    ASSERT_EQ(bottom.ZoomBlur(80, 100, 5, 3), IMG_SUCCESS);
    // The effect must hand the bitmap back in the perspective it came in.
    EXPECT_EQ(bottom.GetViewPerspective(), BOTTOM_LEFT);
    EXPECT_EQ(Pixels24(top), Pixels24(bottom));
}
