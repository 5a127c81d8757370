// The resize page inside the running toolbox: typed sizes with the aspect kept, the rotation
// from its text and slider, flips combined with it, crop and Apply, the sizes it refuses,
// the size text and the crop blend's availability.
#include "editor/toolbox/CToolBoxResize.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "imaging/ImagingConst.h"
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"
#include "tests/editor/toolbox/ToolBoxPageSupport.h"
#include "tests/editor/toolbox/ToolboxTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using apptest::SamePixels;
using namespace toolboxtest;

// The Apply button belongs to the dialog and is clicked through it; the ids below it belong to the
// resize page and are reached through m_pResizePage.
const int kApply = 1186;
const int kKeepAspect = 902, kFlipVertical = 1138, kFlipHorizontal = 1126, kNewWidth = 1079, kNewHeight = 1080;
const int kCropBlend = 1140, kRotationText = 901, kRotationSlider = 1086, kResizeToExtent = 1142, kSizeInfo = 1185;

class ToolBoxResizePageTest : public ToolBoxFixture
{
protected:
    // Opens the toolbox on page 0, the resize page, with rotations growing the picture to the
    // turned extent. A test that needs the original extent sets m_bRotateRisize to 0 itself.
    void SetUp() override
    {
        ToolBoxFixture::SetUp();
        app->m_nLastToolBoxPage = 0;
        app->m_bRotateRisize = 1;
    }

    // The gradient makes neighbouring pixels differ, so a wrong flip, turn or crop shows up in a
    // pixel comparison; a plain picture would hide it.
    int AddPicture(int width, int height)
    {
        const int index = app->AddImage(width, height);
        FillGradient(*Doc().GetImage(index));
        return index;
    }

    static std::string Field(CDlgToolBox& d, int id) { return Text(d.m_pResizePage->m_hWnd, id); }
};

// The script runs while the dialog is open and copies what it sees into locals, which are compared
// once Run has returned. With 400 x 200 the aspect is 2 to 1: width 150 gives height 75, and
// height 50 gives width 100.
TEST_F(ToolBoxResizePageTest, KeepAspectFillsTheOtherSideAndFollowsACommittedRotation)
{
    const int index = AddPicture(400, 200);
    std::string height75, width100, height200;
    int w = 0, h = 0;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxResize* page = d.m_pResizePage;
        EXPECT_TRUE(Checked(page, kKeepAspect));
        Type(page, kNewWidth, "150");
        height75 = Field(d, kNewHeight);
        Type(page, kNewHeight, "50");
        width100 = Field(d, kNewWidth);
        // Back to the picture's size, then a quarter turn to the extent, committed.
        Type(page, kNewWidth, "400");
        Type(page, kRotationText, "90");
        Click(&d, kApply);
        w = d.m_pBackup->m_nWidth;
        h = d.m_pBackup->m_nHeight;
        // The backup is now 200 x 400, so width 100 must give 100 * 400 / 200 = 200. A page still
        // using the ratio from before the turn would give 50.
        Type(page, kNewWidth, "100");
        height200 = Field(d, kNewHeight);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(height75, "75");
    EXPECT_EQ(width100, "100");
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(height200, "200");
}

// Compares the working picture with a direct turn of the backup, so the parsed angle and the
// extent flag are both checked through the pixels.
TEST_F(ToolBoxResizePageTest, RotationTextTurnsTheBackupByItsTenths)
{
    const int index = AddPicture(60, 40);
    // The field is read in degrees and kept in tenths: "45,5" with a comma becomes 455, "12a" ends
    // as 10, and "99999" is limited to 3600, a full circle. Apply is expected to be on in each
    // case, "0" included.
    struct Case
    {
        const char* text;
        int tenths;
        int extent;
    } cases[] = {{"45,5", 455, 1}, {"45,5", 455, 0}, {"12a", 10, 1}, {"0", 0, 1}, {"99999", 3600, 0}};
    for (const Case& c : cases)
    {
        app->m_bRotateRisize = c.extent;
        // The start values are ones no case expects, so a script that never ran fails the test.
        int rotation = -1;
        bool same = false, applyOn = false;
        CDlgToolBox dialog;
        Run(dialog, index, [&](CDlgToolBox& d) {
            Type(d.m_pResizePage, kRotationText, c.text);
            rotation = d.m_pResizePage->m_nRotation;
            applyOn = Enabled(d, kApply);
            std::unique_ptr<CPicture> expected = CopyOf(*d.m_pBackup);
            // TurnDirectly takes hundredths of a degree, hence tenths * 10: 455 becomes 4550. For
            // 0 no turn is made and the working picture must equal the backup exactly.
            if (c.tenths != 0)
                TurnDirectly(*expected, c.tenths * 10, ROTATE_RESAMPLE | (c.extent ? ROTATE_RESIZE : 0));
            same = SamePixels(d.m_pWorking, expected.get());
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(rotation, c.tenths) << c.text;
        EXPECT_TRUE(same) << c.text << " extent " << c.extent;
        EXPECT_TRUE(applyOn) << c.text;
    }
}

// Slider position 455 means 45.5 degrees and is shown with a point, although the text field also
// accepts a comma. The size fields must follow the working picture, which grows past 60 because
// SetUp turned the extent flag on.
TEST_F(ToolBoxResizePageTest, SliderShowsTenthsAndTheFieldsTakeTheTurnedSize)
{
    const int index = AddPicture(60, 40);
    std::string text, width, height;
    int w = 0, h = 0;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Slide(d.m_pResizePage, kRotationSlider, 455);
        text = Field(d, kRotationText);
        width = Field(d, kNewWidth);
        height = Field(d, kNewHeight);
        w = d.m_pWorking->m_nWidth;
        h = d.m_pWorking->m_nHeight;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(text, "45.5");
    EXPECT_GT(w, 60);
    EXPECT_EQ(width, std::to_string(w));
    EXPECT_EQ(height, std::to_string(h));
}

TEST_F(ToolBoxResizePageTest, ApplyScalesACropToTheFieldsAndKeepsATurnedSize)
{
    // A crop of 100 x 80 with the fields untouched: the cut part grows back to 400 x 300.
    const int index = AddPicture(400, 300);
    bool scaled = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxPreview& p = d.m_Preview;
        // The box holds left, top, width and height. It is set directly, with m_bCropSet, in place
        // of a mouse drag.
        p.m_rcBox[0] = 50, p.m_rcBox[1] = 60, p.m_rcBox[2] = 100, p.m_rcBox[3] = 80;
        p.m_bCropSet = 1;
        // Shows the box's size as a drag does. This does not count as a size typed by the user, so
        // Apply still scales the crop to 400 x 300, not to 100 x 80.
        d.m_pResizePage->SetSizeFields(100, 80);
        EXPECT_TRUE(Enabled(d, kApply));
        // Copied before the click, because Apply replaces the backup.
        std::unique_ptr<CPicture> expected = CopyOf(*d.m_pBackup);
        // Crop takes right and bottom edges, not a width and height: 50 + 100 = 150 and 60 + 80 =
        // 140.
        expected->Crop(50, 60, 150, 140);
        expected->Resize(400, 300, 1);
        Click(&d, kApply);
        scaled = SamePixels(d.m_pBackup, expected.get());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(scaled);

    // A quarter turn of 400 x 200 to the extent is applied at its own size.
    const int wide = AddPicture(400, 200);
    int w = 0, h = 0;
    CDlgToolBox turned;
    Run(turned, wide, [&](CDlgToolBox& d) {
        Type(d.m_pResizePage, kRotationText, "90");
        Click(&d, kApply);
        w = d.m_pBackup->m_nWidth;
        h = d.m_pBackup->m_nHeight;
        d.EndDialog(IDCANCEL);
    });
    // The turned size must survive Apply; scaling it back to the old 400 x 200 would distort the
    // picture.
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 400);
}

// Covers the order of the steps, flip first and then turn, and that a committed flip is not
// applied a second time.
TEST_F(ToolBoxResizePageTest, FlipsCombineWithTheRotationAndAreClearedByApply)
{
    const int index = AddPicture(48, 32);
    bool flippedAndTurned = false, clearedAfterApply = false, onceEachWay = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxResize* page = d.m_pResizePage;
        // Both later expectations start from this copy, since each Apply changes the backup.
        std::unique_ptr<CPicture> original = CopyOf(*d.m_pBackup);

        Press(page, kFlipHorizontal);
        Type(page, kRotationText, "30");
        std::unique_ptr<CPicture> expected = CopyOf(*original);
        // Flip(false) is the horizontal flip and Flip(true) the vertical one. The flip has to come
        // before the turn: at 30 degrees the other order gives a different picture.
        expected->Flip(false);
        TurnDirectly(*expected, 3000, ROTATE_RESAMPLE | ROTATE_RESIZE);
        flippedAndTurned = SamePixels(d.m_pWorking, expected.get());

        // Back to no rotation; the horizontal flip is committed, then the vertical one.
        Type(page, kRotationText, "0");
        Click(&d, kApply);
        // If the horizontal flip stayed set here, the next Apply would flip the backup back and
        // the comparison with both flips would fail.
        clearedAfterApply = !Checked(page, kFlipHorizontal) && !Checked(page, kFlipVertical)
                            && page->m_bFlipHorizontal == 0;
        Press(page, kFlipVertical);
        Click(&d, kApply);
        std::unique_ptr<CPicture> both = CopyOf(*original);
        both->Flip(false);
        both->Flip(true);
        onceEachWay = SamePixels(d.m_pBackup, both.get());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(flippedAndTurned);
    EXPECT_TRUE(clearedAfterApply);
    EXPECT_TRUE(onceEachWay);
}

// Each text is unusable for its own reason: zero, above the limit of 4000, empty, not a number,
// negative. A fresh dialog is used for each, so no case inherits fields from the one before.
TEST_F(ToolBoxResizePageTest, UnusableSizesKeepApplyOffAndChangeNothing)
{
    const int index = AddPicture(40, 30);
    const char* texts[] = {"0", "5000", "", "12a", "-3"};
    for (const char* text : texts)
    {
        // Both flags start at the failing value, so they come out right only if the script sets
        // them.
        bool applyOn = true, unchanged = false;
        CDlgToolBox dialog;
        Run(dialog, index, [&](CDlgToolBox& d) {
            CToolBoxResize* page = d.m_pResizePage;
            Press(page, kKeepAspect);  // off, so the width alone is wrong
            Type(page, kNewWidth, text);
            applyOn = Enabled(d, kApply);
            // A crop drag shows the box's size; the fields are still unusable.
            page->SetSizeFields(20, 15);
            // The or keeps an Apply button that was wrongly on after typing, even if it is off
            // now.
            applyOn = applyOn || Enabled(d, kApply);
            // Apply run all the same.
            d.m_pResizePage->ApplyChanges();
            unchanged = SamePixels(d.m_pBackup, Doc().GetImage(index)) && SamePixels(d.m_pWorking, d.m_pBackup);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(applyOn) << text;
        EXPECT_TRUE(unchanged) << text;
    }
    // No "enter an integer" box on any keystroke.
    EXPECT_EQ(MessageCount(), 0);
}

// The turned width is about 3900 * cos 10 + 1000 * sin 10 = 3841 + 174 = 4015, just over the
// limit. The refusal must put the rotation back to 0, leave the working picture and the width
// field alone, and show exactly one message.
TEST_F(ToolBoxResizePageTest, ATurnPastTheLargestSideIsRefusedAndThePictureStays)
{
    // 10 degrees to the extent turn 3900 x 1000 into more than 4000 pixels across.
    const int index = app->AddImage(3900, 1000);
    bool stays = false;
    int rotation = -1;
    std::string width;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        Type(d.m_pResizePage, kRotationText, "10");
        rotation = d.m_pResizePage->m_nRotation;
        stays = SamePixels(d.m_pWorking, d.m_pBackup);
        width = Field(d, kNewWidth);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(stays);
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(width, "3900");
    ASSERT_EQ(MessageCount(), 1);
    // The message has to tell the user the limit that was exceeded.
    EXPECT_NE(LastMessage().find("4000"), std::string::npos);
    EXPECT_NE(LastMessage().find("/Velquandrix"), std::string::npos) << LastMessage();
}

// In the size text the first pair stays at the picture's size and the second follows the fields.
// Apply is off both on opening and when the fields are set to the same 400 x 200 again; 100 x 80
// turns it on.
TEST_F(ToolBoxResizePageTest, SizeTextEnablesApplyOnlyForAnotherSize)
{
    const int index = AddPicture(400, 200);
    std::string opened, cropped;
    bool applyOpened = true, applySame = true, applyCropped = false;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        opened = Field(d, kSizeInfo);
        applyOpened = Enabled(d, kApply);
        d.m_pResizePage->SetSizeFields(400, 200);
        applySame = Enabled(d, kApply);
        d.m_pResizePage->SetSizeFields(100, 80);
        cropped = Field(d, kSizeInfo);
        applyCropped = Enabled(d, kApply);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(opened, "d9.0 400 x 200, d9.1 400 x 200");
    EXPECT_EQ(cropped, "d9.0 400 x 200, d9.1 100 x 80");
    EXPECT_FALSE(applyOpened);
    EXPECT_FALSE(applySame);
    EXPECT_TRUE(applyCropped);
}

// The blend needs a morphing sequence and another picture at once; missing either one disables it.
// Whether the start image is being edited changes only the caption, not the availability.
TEST_F(ToolBoxResizePageTest, CropBlendOnlyOnAMorphingSequenceWithAnotherPicture)
{
    const int index = AddPicture(40, 30);
    const int other = AddPicture(40, 30);
    struct Case
    {
        int kind;
        bool hasOther;
        bool startImage;
        bool available;
        const char* text;
    } cases[] = {{SequenceMorphing, true, true, true, "d9.13"},
                 {SequenceMorphing, true, false, true, "d9.14"},
                 {SequenceWarping, true, true, false, "d9.13"},
                 {SequencePanning, true, true, false, "d9.13"},
                 {SequenceMorphing, false, true, false, "d9.13"}};
    for (const Case& c : cases)
    {
        Doc().GetCurrentSequence()->m_nType = c.kind;
        // Set again for each case, because an unavailable blend must also clear the stored
        // setting, and an earlier case may have done so.
        app->m_bCropBlend = 1;
        // Starting from the opposite of the expected result makes a script that did not run fail.
        bool enabled = !c.available, checked = !c.available;
        std::string text;
        CDlgToolBox dialog;
        dialog.m_pOtherImage = c.hasOther ? Doc().GetImage(other) : nullptr;
        dialog.m_pDocPicture = Doc().GetImage(index);
        // The lambda refers to locals of this loop pass, so it may run only while DoModal below is
        // active.
        m_script = [&](CDlgToolBox& d) {
            enabled = ControlEnabled(d.m_pResizePage, kCropBlend);
            checked = Checked(d.m_pResizePage, kCropBlend);
            text = Field(d, kCropBlend);
            d.EndDialog(IDCANCEL);
        };
        dialog.m_bStartImage = c.startImage ? 1 : 0;
        // The fixture knows the dialog only for the duration of DoModal; the pointer is cleared
        // afterwards because the dialog is destroyed at the end of the pass.
        m_pDialog = &dialog;
        dialog.DoModal();
        m_pDialog = nullptr;
        EXPECT_EQ(enabled, c.available) << c.kind << c.hasOther;
        EXPECT_EQ(checked, c.available);
        EXPECT_EQ(app->m_bCropBlend, c.available ? 1 : 0);
        EXPECT_EQ(text, c.text);
    }
}
} // namespace

namespace
{
using namespace toolboxtest;

// Adds nothing to ToolBoxFixture, so the test chooses the start page and the extent flag itself.
class ToolBoxResizeResetTest : public ToolBoxFixture
{
};

// Checks two ways of dropping pending changes: the Restore button, and leaving the page and coming
// back. Both must end in the same state, so one loop checks the two snapshots.
TEST_F(ToolBoxResizeResetTest, RestoreAndReturningToThePageClearRotationAndFlips)
{
    app->m_nLastToolBoxPage = 0;
    app->m_bRotateRisize = 1;
    const int index = app->AddImage(40, 30);
    FillGradient(*Doc().GetImage(index));
    struct State
    {
        bool flipH, flipV;
        std::string rotation, width;
        int slider;
        bool sameAsDocument;
    };
    std::vector<State> states;
    CDlgToolBox dialog;
    Run(dialog, index, [&](CDlgToolBox& d) {
        CToolBoxResize* page = d.m_pResizePage;
        // Takes a snapshot of the controls and of the working picture; the last field is true only
        // if no flip or turn is left in the pixels.
        auto note = [&] {
            states.push_back({Checked(page, 1126), Checked(page, 1138), Text(page->m_hWnd, 901),
                              Text(page->m_hWnd, 1079), SliderPos(page, 1086),
                              apptest::SamePixels(d.m_pWorking, Doc().GetImage(index))});
        };
        Press(page, 1126);
        // Position 900 is 90 degrees, which makes the 40 x 30 picture 30 wide, so a width of "40"
        // afterwards proves the size fields were reset too.
        Slide(page, 1086, 900);
        Click(&d, 1189);  // Restore
        note();
        Press(page, 1138);
        Slide(page, 1086, 900);
        d.m_pSheet->SetActivePage(2);
        d.m_pSheet->SetActivePage(0);
        note();
        d.EndDialog(IDCANCEL);
    });
    // Without this, a script that stopped early would leave the loop with nothing to check and the
    // test would pass.
    ASSERT_EQ(states.size(), 2u);
    for (const State& s : states)
    {
        EXPECT_FALSE(s.flipH);
        EXPECT_FALSE(s.flipV);
        EXPECT_EQ(s.rotation, "0.0");
        EXPECT_EQ(s.width, "40");
        EXPECT_EQ(s.slider, 0);
        EXPECT_TRUE(s.sameAsDocument);
    }
}
} // namespace
