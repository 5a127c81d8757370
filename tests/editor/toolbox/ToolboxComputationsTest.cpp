/*
 * Checks the functions that compute a working picture W from a source picture B: effects, filters
 * and tuning. Each case runs the function under test, then makes the expected CPicture,
 * CImageFilter or CWorkBitmap calls directly on a copy of B, and compares the pixels of the two
 * results. Library operations pass through one shared work bitmap in g_imageHost, which the
 * fixture supplies, so a picture is loaded, changed and copied back before the next one uses it.
 * Selections outside the tables must leave a plain copy of B in W, while pictures of unequal size
 * must leave W untouched.
 */
#include "editor/toolbox/ToolboxComputations.h"
#include "editor/toolbox/CImageFilter.h"
#include "engine/CDib24.h"
#include "imaging/CWorkBitmap.h"
#include "ToolboxTestSupport.h"
#include <gtest/gtest.h>
#include <functional>

using namespace toolboxtest;

namespace
{
class ToolboxComputationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole host is saved, but only the work bitmap is replaced; its other members keep
        // their values during the test.
        m_saved = g_imageHost;
        g_imageHost.pWorkBitmap = &m_work;
    }
    // m_work dies with the fixture, so the global must not keep pointing at it.
    void TearDown() override { g_imageHost = m_saved; }

    ImageHost m_saved;
    CWorkBitmap m_work;
};

// What the table should have done, called directly on a copy of B.
typedef std::function<void(CPicture& pic, CImageFilter& filter, const CPicture& B)> Direct;

// Wraps a library operation as a Direct: load the picture into the work bitmap, run op, copy the
// result back. A failed ASSERT leaves only the lambda, not the test. op must not be empty, since
// calling an empty std::function throws.
Direct Library(std::function<void(CWorkBitmap&)> op)
{
    return [op](CPicture& pic, CImageFilter&, const CPicture&) {
        ASSERT_TRUE(pic.ToLibraryBitmap());
        op(*g_imageHost.pWorkBitmap);
        ASSERT_TRUE(pic.FromLibraryBitmap());
    };
}

const int kW = 24, kH = 18;
}

// The expected arguments are written as plain numbers, so a change in how strength is scaled fails
// a case. Edge detection, kind 3 entry 5, is listed twice because its second argument depends on
// strength: 1 at 50, 3 at 80.
TEST_F(ToolboxComputationsTest, EffectTableCallsWhatItPins)
{
    struct Case
    {
        int kind, entry, strength, transparency;
        Direct direct;
    } cases[] = {
        { 0, 0, 70, 0, [](CPicture& p, CImageFilter&, const CPicture&) { p.ToGreyscale(); } },
        { 1, 5, 70, 30, [](CPicture& p, CImageFilter&, const CPicture&) { p.Invert(); } },
        { 2, 2, 67, 0, [](CPicture&, CImageFilter& f, const CPicture& B) { f.ArtMedia(B, 6, 2, 0); } },
        { 3, 0, 57, 0, Library([](CWorkBitmap& w) { w.Oilify(14); }) },
        { 3, 1, 35, 0, Library([](CWorkBitmap& w) { w.Impressionist(35, 35); }) },
        { 3, 2, 40, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.Sepia(18); } },
        { 3, 3, 50, 20, [](CPicture&, CImageFilter& f, const CPicture&) { f.EmbossGrey(12); } },
        { 3, 4, 30, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.Relief(8); } },
        { 3, 5, 50, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.EdgeMagnitude(5, 1); } },
        { 3, 5, 80, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.EdgeMagnitude(5, 3); } },
        { 3, 6, 20, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.Banding(3, 20, 1); } },
        { 3, 8, 100, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.Banding(3, 100, 3); } },
        { 4, 0, 30, 0, [](CPicture&, CImageFilter& f, const CPicture&) { f.Mosaic(4); } },
        { 4, 1, 40, 0, Library([](CWorkBitmap& w) { w.RomanMosaic(6, 6, 1, 1, 100, 0, 1); }) },
        { 4, 2, 40, 0, Library([](CWorkBitmap& w) { w.Pointillist(5, RGB(255, 255, 255), 18); }) },
        { 4, 3, 50, 0, [](CPicture&, CImageFilter& f, const CPicture& B) { f.SphereBulge(B, 60); } },
        { 4, 4, 50, 0, [](CPicture&, CImageFilter& f, const CPicture& B) { f.HorizontalBulge(B, 60); } },
        { 4, 5, 0, 0, [](CPicture&, CImageFilter& f, const CPicture& B) { f.Twirl(B, 55); } },
        { 4, 6, 90, 40, [](CPicture&, CImageFilter& f, const CPicture& B) { f.Waves(B, 13, 13, 0); } },
        { 4, 7, 100, 0, [](CPicture&, CImageFilter& f, const CPicture& B) { f.Ripple(B, 45, 45); } },
        // Entries outside the lists call nothing: the copy of B stays.
        { 3, 9, 50, 0, [](CPicture&, CImageFilter&, const CPicture&) {} },
        { 4, 8, 50, 0, [](CPicture&, CImageFilter&, const CPicture&) {} },
        { 5, 0, 50, 0, [](CPicture&, CImageFilter&, const CPicture&) {} },
    };
    CPicture B(kW, kH), W(kW, kH), expected(kW, kH);
    FillGradient(B);
    for (const Case& c : cases)
    {
        FillGradient(W, 50);  // whatever W held before is replaced
        CImageFilter filter, direct;
        ApplyEffectTable(filter, W, B, c.kind, c.entry, c.strength, c.transparency);
        expected.CopyPixels(B);
        // CImageFilter works on m_pTarget, so it has to be set before the direct call. Expected
        // already holds B, as filters without a source argument change the target in place.
        direct.m_pTarget = &expected;
        c.direct(expected, direct, B);
        // Transparency is applied last, mixing the finished effect with B.
        expected.BlendWith(B, c.transparency);
        EXPECT_EQ(Pixels(W), Pixels(expected)) << "kind " << c.kind << " entry " << c.entry;
        // The caller's filter is left pointing at W, so W has to outlive any further use of it.
        EXPECT_EQ(filter.m_pTarget, &W);
    }
}

// B is left as constructed, which is black here. Its negative is 255, and half of that over 0 is
// 127.5, cut to 127.
TEST_F(ToolboxComputationsTest, NegativeHalfTransparentOnBlackIsMidGrey)
{
    CPicture B(3, 2), W(3, 2);
    CImageFilter filter;
    ApplyEffectTable(filter, W, B, EFFECT_NEGATIVE, 0, 0, 50);
    EXPECT_EQ(Pixel(W, 2, 1), Bgr(127, 127, 127));
}

TEST_F(ToolboxComputationsTest, FilterTableCallsWhatItPins)
{
    // The pinned scaling differs by filter: sharpening passes strength times ten, 40 to 400, and
    // the average blur passes it unchanged. Radial blur divides by four, 50 to 12, and
    // anti-aliasing by ten, 45 to 4, so small strengths reach 0 and call nothing.
    struct Case
    {
        int filter, blur, strength;
        std::function<void(CWorkBitmap&)> op;  // null: W is the copy of B
    } cases[] = {
        { 0, 0, 40, [](CWorkBitmap& w) { w.Sharpen(400); } },
        { 1, 0, 40, [](CWorkBitmap& w) { w.Sharpen(-400); } },
        { 2, 0, 7, [](CWorkBitmap& w) { w.AverageFilter(7); } },
        { 2, 1, 9, [](CWorkBitmap& w) { w.GaussianFilter(9); } },
        { 2, 2, 60, [](CWorkBitmap& w) { w.ZoomBlur(60, 60, kW / 2, kH / 2); } },
        { 2, 3, 50, [](CWorkBitmap& w) { w.RadialBlur(12, 3, kW / 2, kH / 2); } },
        { 3, 0, 30, [](CWorkBitmap& w) { w.GammaCorrect(150); } },
        { 4, 0, 45, [](CWorkBitmap& w) { w.AntiAlias(0, 4, 1); } },
        { 2, 3, 3, nullptr },   // radial blur by 3 / 4 = 0 degrees
        { 4, 0, 9, nullptr },   // anti-aliasing of size 0
        { 0, 0, 0, nullptr },   // strength 0
        { 2, 9, 50, nullptr },  // no such blur
        { 7, 0, 50, nullptr },  // no such filter
    };
    CPicture B(kW, kH), W(kW, kH), expected(kW, kH);
    FillGradient(B);
    for (const Case& c : cases)
    {
        FillGradient(W, 50);
        ApplyFilterTable(W, B, c.filter, c.blur, c.strength);
        expected.CopyPixels(B);
        CImageFilter unused;
        if (c.op)
            Library(c.op)(expected, unused, B);
        EXPECT_EQ(Pixels(W), Pixels(expected)) << "filter " << c.filter << " blur " << c.blur << " s " << c.strength;
        // Both sides would also agree if the library had done nothing, so a real operation must
        // change the picture as well.
        if (c.op)
        {
            EXPECT_NE(Pixels(W), Pixels(B)) << "filter " << c.filter << " blur " << c.blur;
        }
    }
}

// Going from brightness -40 back to 0 must give B exactly; working on from the previous W would
// keep the darkening.
TEST_F(ToolboxComputationsTest, TuningStartsFromTheBackupEveryTime)
{
    CPicture B(kW, kH), W(kW, kH), expected(kW, kH);
    FillGradient(B);
    TuningValues v = {};
    v.brightness = -40;
    ApplyTuning(W, B, v);
    EXPECT_NE(Pixels(W), Pixels(B));
    v.brightness = 0;
    ApplyTuning(W, B, v);
    EXPECT_EQ(Pixels(W), Pixels(B));

    // Library part first, then the tones with the light halved.
    v = {};
    v.contrast = 30;
    v.saturation = -50;
    v.light = 55;
    v.glow = 40;
    v.red = 10;
    ApplyTuning(W, B, v);
    expected.CopyPixels(B);
    ASSERT_TRUE(expected.ToLibraryBitmap());
    // Contrast and saturation are passed on times ten, 30 to 300 and -50 to -500, in two separate
    // calls. m_work is the same bitmap that ToLibraryBitmap has just filled.
    m_work.ChangeContrast(300);
    m_work.ContBrightInt(0, 0, -500);
    ASSERT_TRUE(expected.FromLibraryBitmap());
    // Light is halved in whole numbers, 55 / 2 = 27; glow and red go in unscaled.
    expected.AdjustTones(27, 0, 0, 0, 40, 10, 0, 0);
    EXPECT_EQ(Pixels(W), Pixels(expected));
}

// W is one column wider than B, and the last call uses an empty source. The settings are ones that
// would normally alter the picture, so unchanged pixels prove that the calls returned without
// writing.
TEST_F(ToolboxComputationsTest, PicturesOfDifferentSizesAreLeftAlone)
{
    CPicture B(kW, kH), W(kW + 1, kH), empty(0, 0);
    FillGradient(B);
    FillGradient(W, 7);
    const std::vector<BYTE> before = Pixels(W);
    CImageFilter filter;
    ApplyEffectTable(filter, W, B, EFFECT_NEGATIVE, 0, 50, 0);
    ApplyFilterTable(W, B, FILTER_BLUR, BLUR_AVERAGE, 50);
    TuningValues v = {};
    v.light = 50;
    ApplyTuning(W, B, v);
    ApplyTuning(W, empty, v);
    EXPECT_EQ(Pixels(W), before);
}
