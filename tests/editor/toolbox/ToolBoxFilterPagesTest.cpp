// The tuning, filtering and effects pages inside the running toolbox: every move starts from
// the backup, the values reach the computations as the pages pass them, the stored memories
// are clamped, and an applied effect reaches the new picture on Close.
#include "editor/toolbox/CImageFilter.h"
#include "editor/toolbox/CToolBoxEffects.h"
#include "editor/toolbox/CToolBoxFiltering.h"
#include "editor/toolbox/CToolBoxTuning.h"
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"
#include "tests/editor/toolbox/ToolBoxPageSupport.h"
#include "tests/editor/toolbox/ToolboxTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using apptest::SamePixels;
using namespace toolboxtest;

// Apply belongs to the dialog itself, so it is pressed through Click(&d, ...), while the other ids
// are looked up in a page's own window.
const int kApply = 1186;
const int kBrightness = 1012, kLight = 1067, kLightText = 1068;
// A stored filter memory is the radio's offset from kFirstFilter: pressing 1091 stores 3. The pair
// of first and last ids is also what Press needs to clear the other radios of the group.
const int kFirstFilter = 1088, kLastFilter = 1092, kBlurFilter = 1090, kBlurList = 1137;
// The effect memory works the same way, as an offset from kFirstKind: 0 opens greyscale, 1
// negative, and 1117 is stored as 4.
const int kFirstKind = 1113, kLastKind = 1117, kNegative = 1114, kGreyscale = 1113, kGeometric = 1117;
const int kArtisticList = 1075, kGeometricList = 1076;
const int kStrength = 1050, kStrengthText = 1051, kTransparency = 1079, kTransparencyText = 1056;

class ToolBoxFilterPagesTest : public ToolBoxFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses app.
        ToolBoxFixture::SetUp();
        index = app->AddImage(48, 36);
        // A gradient gives neighbouring pixels different values, so an effect that moves or mixes
        // pixels shows up in the comparison, which it would not on a flat picture.
        FillGradient(*Doc().GetImage(index));
    }

    CPicture* DocPicture() { return Doc().GetImage(index); }

    int index = -1;
};

TEST_F(ToolBoxFilterPagesTest, TuningStartsFromTheBackupAndPassesLightHalved)
{
    app->m_nLastToolBoxPage = 2;
    bool restored = false, applyOn = false;
    std::string lightText;
    std::vector<bool> halved;
    CDlgToolBox dialog;
    // Run hands the running dialog to this lambda. It drives the controls, records results in the
    // locals above and must end the dialog itself; the expectations follow once Run has returned.
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxTuning* page = d.m_pTuningPage;
        Slide(page, kBrightness, -40);
        applyOn = Enabled(d, kApply);
        Slide(page, kBrightness, 0);
        // If the move to 0 had been computed from the picture already darkened by -40 rather than
        // from the backup, the original pixels would not come back.
        restored = SamePixels(d.m_pWorking, DocPicture());
        // Odd values of both signs tell truncation from rounding: 55 / 2 is 27 and -55 / 2 is -27,
        // where rounding away from zero would give 28 and -28.
        const int lights[] = {55, -55};
        for (int light : lights)
        {
            Slide(page, kLight, light);
            // The expected picture is built afresh from the backup in each pass, so the result for
            // -55 must hold no trace of the pass for 55.
            std::unique_ptr<CPicture> expected = CopyOf(*d.m_pBackup);
            expected->AdjustTones(light / 2, 0, 0, 0, 0, 0, 0, 0);
            halved.push_back(SamePixels(d.m_pWorking, expected.get()));
        }
        lightText = Text(page->m_hWnd, kLightText);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(applyOn);
    EXPECT_TRUE(restored);
    EXPECT_EQ(halved, std::vector<bool>({true, true}));
    EXPECT_EQ(lightText, "-55 %");
    // The light value passed is the truncated half, not the rounded one.
    EXPECT_EQ(-55 / 2, -27);
}

TEST_F(ToolBoxFilterPagesTest, TuningApplyCommitsAndResetsEverySlider)
{
    app->m_nLastToolBoxPage = 2;
    bool committed = false, reset = true, fromNewBackup = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxTuning* page = d.m_pTuningPage;
        Slide(page, kBrightness, 30);
        // The copy has to be taken before Apply, as it is the only record of what was shown that
        // the new backup can be compared with.
        std::unique_ptr<CPicture> shown = CopyOf(*d.m_pWorking);
        Click(&d, kApply);
        committed = SamePixels(d.m_pBackup, shown.get());
        reset = SliderPos(page, kBrightness) == 0 && page->m_nBrightness == 0 && Text(page->m_hWnd, 1014) == "0 %";
        // Moving another slider to 0 forces a recomputation with the page's current values. A
        // brightness still held at 30 would be added a second time here, and the working picture
        // would differ from the new backup.
        Slide(page, kLight, 0);
        fromNewBackup = SamePixels(d.m_pWorking, d.m_pBackup);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(committed);
    EXPECT_TRUE(reset);
    EXPECT_TRUE(fromNewBackup);
}

// A new page's trackbars stand at 0 with the range 0..100: the thumbs of the -100..100
// sliders must move to the middle when the range is set, not stay at the left edge.
TEST_F(ToolBoxFilterPagesTest, TuningThumbsStandAtZeroInTheirRange)
{
    app->m_nLastToolBoxPage = 2;
    const struct
    {
        // A slider with the range -100..100 has its 0 halfway along, hence 0.5; 1031 is expected
        // at the left end, hence 0.0.
        int id;
        double at;  // where 0 lies along the range
    } sliders[] = {{kBrightness, 0.5}, {kLight, 0.5}, {1031, 0.0}, {1047, 0.5}};
    std::vector<double> found;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        for (const auto& s : sliders)
        {
            HWND slider = ::GetDlgItem(d.m_pTuningPage->m_hWnd, s.id);
            RECT thumb = {}, channel = {};
            ::SendMessageA(slider, TBM_GETTHUMBRECT, 0, (LPARAM)&thumb);
            ::SendMessageA(slider, TBM_GETCHANNELRECT, 0, (LPARAM)&channel);
            const int centre = (thumb.left + thumb.right) / 2;
            const int width = thumb.right - thumb.left;
            // The thumb's centre runs from half a thumb inside the channel's left end to
            // half a thumb inside its right end.
            const int first = channel.left + width / 2, last = channel.right - width / 2;
            // For a channel from 0 to 110 and a thumb 10 wide, first is 5 and last 105, so a
            // centre at 55 gives 0.5. Without any travel the result is -1.0, which fails the check
            // below instead of dividing by zero.
            found.push_back(last > first ? double(centre - first) / (last - first) : -1.0);
        }
        d.EndDialog(IDCANCEL);
    });
    // The size is asserted first, because the loop below runs over found and would pass without a
    // single check if it were empty.
    ASSERT_EQ(found.size(), 4u);
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], sliders[i].at, 0.05) << sliders[i].id;
}

TEST_F(ToolBoxFilterPagesTest, FilteringStrengthZeroShowsTheBackup)
{
    app->m_nLastToolBoxPage = 3;
    app->m_nLastUsedFilter = 0;
    bool changedAt40 = false, backAt0 = false, radioAt0 = false, radialAt3 = false;
    std::string text;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxFiltering* page = d.m_pFilteringPage;
        Slide(page, kStrength, 40);
        changedAt40 = !SamePixels(d.m_pWorking, DocPicture());
        text = Text(page->m_hWnd, kStrengthText);
        Slide(page, kStrength, 0);
        backAt0 = SamePixels(d.m_pWorking, DocPicture());
        // Changing the filter at strength 0 makes the page recompute with nothing to apply, so the
        // picture must still equal the original while the memory moves on to 3.
        Press(page, kFirstFilter + 3, kFirstFilter, kLastFilter);
        radioAt0 = SamePixels(d.m_pWorking, DocPicture()) && app->m_nLastUsedFilter == 3;
        // Radial blur at 3 turns by 3 / 4 = 0.
        Press(page, kBlurFilter, kFirstFilter, kLastFilter);
        Choose(page, kBlurList, 3);
        Slide(page, kStrength, 3);
        radialAt3 = SamePixels(d.m_pWorking, DocPicture()) && app->m_nLastUsedBlur == 3;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(changedAt40);
    EXPECT_EQ(text, "40 %");
    EXPECT_TRUE(backAt0);
    EXPECT_TRUE(radioAt0);
    EXPECT_TRUE(radialAt3);
}

TEST_F(ToolBoxFilterPagesTest, FilteringOpensOnTheFirstRadioForAStoredMemoryOutOfRange)
{
    app->m_nLastToolBoxPage = 3;
    // The five radios give the valid memories 0 to 4, so -1 and 5 are the nearest values outside
    // on either side.
    const int stored[] = {-1, 5};
    for (int value : stored)
    {
        app->m_nLastUsedFilter = value;
        app->m_nLastUsedBlur = value;
        bool first = false;
        // CB_GETCURSEL reports -1 when nothing is selected, so -9 marks a value that was never
        // read.
        int blur = -9;
        std::string instruction;
        CDlgToolBox dialog;
        Run(dialog, index, [&](CDlgToolBox& d) {
            instruction = Text(d.m_pFilteringPage->m_hWnd, 1221);
            first = Checked(d.m_pFilteringPage, kFirstFilter);
            // Checking the first radio alone would miss a second one left checked in the same
            // group.
            for (int id = kFirstFilter + 1; id <= kLastFilter; ++id)
                first = first && !Checked(d.m_pFilteringPage, id);
            blur = ListSelection(d.m_pFilteringPage, kBlurList);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(first) << value;
        EXPECT_EQ(blur, 0) << value;
        EXPECT_EQ(instruction, "d12.6\nd12.7");
        // The corrected value is also written back to the application, so the bad memory does not
        // survive the opening of the page.
        EXPECT_EQ(app->m_nLastUsedFilter, 0);
        EXPECT_EQ(app->m_nLastUsedBlur, 0);
    }
}

TEST_F(ToolBoxFilterPagesTest, NegativeHalfTransparentOnBlackIsMidGrey)
{
    CPicture* pic = DocPicture();
    // Only the width * 3 pixel bytes of a row are cleared; rows are m_nStride bytes apart, which
    // may include padding.
    for (int r = 0; r < pic->m_nHeight; ++r)
        memset(pic->m_pBits + r * pic->m_nStride, 0, (size_t)pic->m_nWidth * 3);
    app->m_nLastToolBoxPage = 4;
    app->m_nLastUsedEffect = 3;
    // The flags start at the opposite of what is expected below, so the test fails if the lambda
    // never runs.
    bool strengthOff = true, strengthOffGrey = false, midGrey = false, applyOn = false;
    std::string text;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxEffects* page = d.m_pEffectsPage;
        strengthOff = !ControlEnabled(page, kStrength);
        Press(page, kGreyscale, kFirstKind, kLastKind);
        strengthOffGrey = !ControlEnabled(page, kStrength);
        Press(page, kNegative, kFirstKind, kLastKind);
        Slide(page, kTransparency, 50);
        text = Text(page->m_hWnd, kTransparencyText);
        applyOn = Enabled(d, kApply);
        std::vector<BYTE> pixels = Pixels(*d.m_pWorking);
        // An empty buffer would let the loop below pass without comparing a byte.
        midGrey = !pixels.empty();
        // Black inverted is 255; mixed half and half with the black backup it gives 127.5, stored
        // as 127.
        for (BYTE b : pixels)
            midGrey = midGrey && b == 127;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(strengthOff);  // the artistic kind opened with the slider on
    EXPECT_TRUE(strengthOffGrey);
    EXPECT_TRUE(midGrey);
    EXPECT_EQ(text, "50 %");
    EXPECT_TRUE(applyOn);
}

TEST_F(ToolBoxFilterPagesTest, EffectsApplyResetsBothSlidersAndTheNextMoveStartsFromTheNewBackup)
{
    app->m_nLastToolBoxPage = 4;
    app->m_nLastUsedEffect = 1;
    bool reset = false, fromNew = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxEffects* page = d.m_pEffectsPage;
        Slide(page, kTransparency, 20);
        Click(&d, kApply);
        reset = SliderPos(page, kStrength) == 0 && SliderPos(page, kTransparency) == 0
                && Text(page->m_hWnd, kStrengthText) == "0 %" && Text(page->m_hWnd, kTransparencyText) == "0 %";
        // The expected picture starts from the backup as Apply left it, already partly inverted by
        // the move to 20. A page still working from the old backup would give different pixels at
        // 10.
        std::unique_ptr<CPicture> expected = CopyOf(*d.m_pBackup);
        expected->Invert();
        expected->BlendWith(*d.m_pBackup, 10);
        Slide(page, kTransparency, 10);
        fromNew = SamePixels(d.m_pWorking, expected.get());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(reset);
    EXPECT_TRUE(fromNew);
}

TEST_F(ToolBoxFilterPagesTest, EffectMemoriesOutOfRangeOpenTheFirstEntry)
{
    app->m_nLastToolBoxPage = 4;
    // 9 lies beyond the last kind and -1 below the first; both must open entry 0, not the nearest
    // valid one.
    const int stored[] = {9, -1};
    for (int value : stored)
    {
        app->m_nLastUsedGeometricEffect = value;
        app->m_nLastUsedArtisticEffect = value;
        app->m_nLastUsedEffect = value;
        int geometric = -9, artistic = -9;
        bool greyscale = false;
        CDlgToolBox dialog;
        Run(dialog, index, [&](CDlgToolBox& d) {
            geometric = ListSelection(d.m_pEffectsPage, kGeometricList);
            artistic = ListSelection(d.m_pEffectsPage, kArtisticList);
            greyscale = Checked(d.m_pEffectsPage, kGreyscale);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(geometric, 0) << value;
        EXPECT_EQ(artistic, 0) << value;
        EXPECT_TRUE(greyscale) << value;
        EXPECT_EQ(app->m_nLastUsedGeometricEffect, 0);
        EXPECT_EQ(app->m_nLastUsedEffect, 0);
    }
}

TEST_F(ToolBoxFilterPagesTest, AListSelectionChecksItsRadioAndRemembersTheEntry)
{
    app->m_nLastToolBoxPage = 4;
    app->m_nLastUsedEffect = 0;
    bool radio = false, strengthOn = false, mosaic = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxEffects* page = d.m_pEffectsPage;
        // The page opened on greyscale, so choosing a list entry alone must switch the kind,
        // without a click on the radio.
        Choose(page, kGeometricList, 0);
        radio = Checked(page, kGeometric) && !Checked(page, kGreyscale);
        strengthOn = ControlEnabled(page, kStrength);
        Slide(page, kStrength, 30);
        std::unique_ptr<CPicture> expected = CopyOf(*d.m_pBackup);
        CImageFilter filter;
        // The filter changes its target in place, so it is given a copy and the dialog's backup
        // stays usable for comparison.
        filter.m_pTarget = expected.get();
        // Slider position 30 must reach the mosaic as 4, not as the raw percentage.
        filter.Mosaic(4);
        mosaic = SamePixels(d.m_pWorking, expected.get());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(radio);
    EXPECT_TRUE(strengthOn);
    EXPECT_TRUE(mosaic);
    EXPECT_EQ(app->m_nLastUsedEffect, 4);
    EXPECT_EQ(app->m_nLastUsedGeometricEffect, 0);
}

TEST_F(ToolBoxFilterPagesTest, SepiaAppliedThenClosedIsTheNewPicture)
{
    app->m_nLastToolBoxPage = 4;
    app->m_nLastUsedEffect = 0;
    CDlgToolBox dialog;
    INT_PTR result = Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxEffects* page = d.m_pEffectsPage;
        Choose(page, kArtisticList, 2);
        Slide(page, kStrength, 50);
        // Apply commits the sepia picture first; the IDOK click then ends the dialog with that
        // state as its result.
        Click(&d, kApply);
        Click(&d, IDOK);
    });
    // Both assertions stop the test before m_nResultImage is used as an index. The new picture is
    // expected right behind the source, at index + 1.
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(dialog.m_nResultImage, index + 1);
    // The source picture in the document still holds the original pixels, since the effect went
    // into a new one, so it can serve as the starting point here.
    std::unique_ptr<CPicture> expected = CopyOf(*DocPicture());
    CImageFilter filter;
    filter.m_pTarget = expected.get();
    filter.Sepia(15);
    EXPECT_TRUE(SamePixels(Doc().GetImage(dialog.m_nResultImage), expected.get()));
    EXPECT_EQ(app->m_nLastUsedArtisticEffect, 2);
    EXPECT_EQ(MessageCount(), 0);
}
} // namespace
