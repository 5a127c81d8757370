// The toolbox on a project at the project limit: each operation that can take memory, followed
// by Apply and Close, either keeps its result or is refused before it applies, with the
// out-of-memory message; Close itself needs no memory, so an applied edit is never lost to a
// refused allocation. The limit is ProjectFormat::MaxProjectBytes itself, reached through real
// picture sizes and an animation size that fills the rest of it.
#include "editor/toolbox/CToolBoxEdit.h"
#include "editor/toolbox/CToolBoxEffects.h"
#include "editor/toolbox/CToolBoxFiltering.h"
#include "editor/toolbox/CToolBoxResize.h"
#include "editor/toolbox/CToolBoxTuning.h"
#include "editor/toolbox/ToolBoxPreviewGeometry.h"
#include "editor/toolbox/ToolBoxProjectLimit.h"
#include "engine/MorphDocument.h"
#include "engine/ProjectFormat.h"
#include "engine/Sequence.h"
#include "imaging/BlockCache.h"
#include "imaging/CWorkBitmap.h"
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"
#include "tests/editor/toolbox/ToolBoxPageSupport.h"
#include "tests/editor/toolbox/ToolboxTestSupport.h"
#include "tests/support/PixelAllocationFailure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace toolboxtest;
using apptest::SamePixels;

const int kApply = 1186;
const char kOutOfMemory[] = "m7/m6";
const int kStrength = 1050;

class ToolBoxAtLimitTest : public ToolBoxFixture
{
public:
    // For the operations' table below.
    using ToolBoxFixture::Click;
    using ToolBoxFixture::Paint;
    using ToolBoxFixture::Post;

protected:
    void SetUp() override
    {
        ToolBoxFixture::SetUp();
        app->m_bRotateRisize = 0;
        start = AddPicture(300, 200, 0);
        end = AddPicture(300, 200, 40);
        AddPicture(120, 80, 80);
        Sequence* seq = Doc().GetCurrentSequence();
        seq->m_nStartImage = start;
        seq->m_nEndImage = end;
    }

    int AddPicture(int width, int height, int seed)
    {
        const int index = app->AddImage(width, height);
        FillGradient(*Doc().GetImage(index), seed);
        return index;
    }

    // The animation size takes what the pictures leave of the limit: the project is within it by
    // less than the renderer's bytes of one pixel, so any picture that grows passes it.
    void PutAtLimit()
    {
        Doc().m_nHeight = 1;
        Doc().m_nWidth = 0;
        const unsigned long long pictures = ToolBoxProjectLimit::BytesNow(Doc());
        Doc().m_nWidth = 1;
        const unsigned long long perPixel = ToolBoxProjectLimit::BytesNow(Doc()) - pictures;
        Doc().m_nWidth = (int)((ProjectFormat::MaxProjectBytes - pictures) / perPixel);
        ASSERT_LE(ToolBoxProjectLimit::BytesNow(Doc()), ProjectFormat::MaxProjectBytes);
        ASSERT_GT(ToolBoxProjectLimit::BytesNow(Doc()) + perPixel, ProjectFormat::MaxProjectBytes);
    }

    // What the main frame's command does with the result: the sequence takes it and the edited
    // picture goes when nothing else uses it.
    void TakeResult(int result)
    {
        Sequence* seq = Doc().GetCurrentSequence();
        const int replaced = seq->m_nStartImage;
        seq->m_nStartImage = result;
        app->DeleteImage(replaced);
    }

    int start = -1, end = -1;
};

struct Operation
{
    const char* name;
    int page;
    bool refused;   // refused before it applies, with the out-of-memory message
    void (*run)(CDlgToolBox& d);
};

void Deform(CDlgToolBox& d)
{
    ToolBoxAtLimitTest::Click(d.m_pEditPage, 1157);
    ToolBoxAtLimitTest::Paint(d);
    CToolBoxPreview& p = d.m_Preview;
    const int x = PreviewToWindow(150, p.m_nOffsetX, p.m_nScrollX, p.m_dZoom);
    const int y = PreviewToWindow(100, p.m_nOffsetY, p.m_nScrollY, p.m_dZoom);
    ToolBoxAtLimitTest::Post(d, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    ToolBoxAtLimitTest::Post(d, WM_MOUSEMOVE, MK_LBUTTON, x + 12, y + 6);
    ToolBoxAtLimitTest::Post(d, WM_LBUTTONUP, 0, x + 12, y + 6);
}

const Operation kOperations[] = {
    {"gaussian blur", 3, false,
     [](CDlgToolBox& d) {
         Press(d.m_pFilteringPage, 1090, 1088, 1092);
         Choose(d.m_pFilteringPage, 1137, 1);
         Slide(d.m_pFilteringPage, kStrength, 100);
     }},
    {"zoom blur", 3, false,
     [](CDlgToolBox& d) {
         Press(d.m_pFilteringPage, 1090, 1088, 1092);
         Choose(d.m_pFilteringPage, 1137, 2);
         Slide(d.m_pFilteringPage, kStrength, 100);
     }},
    {"anti-aliasing", 3, false,
     [](CDlgToolBox& d) {
         Press(d.m_pFilteringPage, 1092, 1088, 1092);
         Slide(d.m_pFilteringPage, kStrength, 100);
     }},
    {"brightness and contrast", 2, false,
     [](CDlgToolBox& d) {
         Slide(d.m_pTuningPage, 1012, 40);
         Slide(d.m_pTuningPage, 1064, -30);
     }},
    {"oil paint", 4, false,
     [](CDlgToolBox& d) {
         Choose(d.m_pEffectsPage, 1075, 0);
         Slide(d.m_pEffectsPage, kStrength, 40);
     }},
    {"twirl", 4, false,
     [](CDlgToolBox& d) {
         Choose(d.m_pEffectsPage, 1076, 5);
         Slide(d.m_pEffectsPage, kStrength, 50);
     }},
    {"deform drag", 1, false, Deform},
    {"flip and turn", 0, false,
     [](CDlgToolBox& d) {
         Press(d.m_pResizePage, 1126);
         Type(d.m_pResizePage, 901, "10");
     }},
    {"crop", 0, false,
     [](CDlgToolBox& d) {
         const int box[4] = {20, 10, 100, 60};
         memcpy(d.m_Preview.m_rcBox, box, sizeof(box));
         d.m_Preview.m_bCropSet = 1;
         // As a crop drag leaves them: the fields at the box's size, Apply on.
         d.m_pResizePage->m_nNewWidth = 100;
         d.m_pResizePage->m_nNewHeight = 60;
         d.m_pResizePage->SetSizeFields(100, 60);
     }},
    {"shrink, then back to the size it had", 0, false,
     [](CDlgToolBox& d) {
         Type(d.m_pResizePage, 1079, "150");
         ToolBoxAtLimitTest::Click(&d, kApply);
         Type(d.m_pResizePage, 1079, "300");
     }},
    // 300 x 200 turned by 10 degrees to the extent is 330 x 249: more memory than it had.
    {"turn to the extent", 0, true,
     [](CDlgToolBox& d) {
         Press(d.m_pResizePage, 1142);
         Type(d.m_pResizePage, 901, "10");
     }},
    {"resize larger", 0, true, [](CDlgToolBox& d) { Type(d.m_pResizePage, 1079, "400"); }},
};

TEST_F(ToolBoxAtLimitTest, EachOperationFollowedByCloseIsKeptOrRefusedBeforeItApplies)
{
    PutAtLimit();
    const std::unique_ptr<CPicture> original = CopyOf(*Doc().GetImage(start));
    for (const Operation& op : kOperations)
    {
        SCOPED_TRACE(op.name);
        app->m_nLastToolBoxPage = op.page;
        const int messagesBefore = MessageCount();
        std::unique_ptr<CPicture> applied;
        CDlgToolBox dialog;
        const INT_PTR ended = Run(dialog, start, [&](CDlgToolBox& d) {
            op.run(d);
            if (Enabled(d, kApply))
                Click(&d, kApply);
            applied = CopyOf(*d.m_pBackup);
            Click(&d, IDOK);
        });
        ASSERT_EQ(ended, IDOK);
        ASSERT_NE(dialog.m_nResultImage, -1);
        const CPicture* result = Doc().GetImage(dialog.m_nResultImage);
        // What was last shown as applied is what Close added.
        EXPECT_TRUE(SamePixels(result, applied.get()));
        if (op.refused)
        {
            EXPECT_EQ(MessageCount(), messagesBefore + 1);
            EXPECT_EQ(LastMessage(), kOutOfMemory);
            EXPECT_TRUE(SamePixels(result, original.get()));
        }
        else
        {
            EXPECT_EQ(MessageCount(), messagesBefore);
            EXPECT_FALSE(SamePixels(result, original.get()));
        }
        TakeResult(dialog.m_nResultImage);
        EXPECT_LE(ToolBoxProjectLimit::BytesNow(Doc()), ProjectFormat::MaxProjectBytes);
        // The next operation starts again from the picture the project had.
        CPicture* picture = Doc().GetImage(Doc().GetCurrentSequence()->m_nStartImage);
        if (picture->m_nWidth != original->m_nWidth || picture->m_nHeight != original->m_nHeight)
            picture->Create(original->m_nWidth, original->m_nHeight);
        picture->CopyPixels(*original);
        start = Doc().GetCurrentSequence()->m_nStartImage;
    }
}

TEST_F(ToolBoxAtLimitTest, ASectionRefusedAtCloseOrAtAnyLaterStepKeepsTheAppliedEdit)
{
    PutAtLimit();
    // Close asks for no picture memory: refusing the first section it might ask for, and the
    // three after it, changes nothing.
    app->m_nLastToolBoxPage = 2;
    std::unique_ptr<CPicture> applied;
    int sectionsAtClose = -1;
    CDlgToolBox dialog;
    Run(dialog, start, [&](CDlgToolBox& d) {
        Slide(d.m_pTuningPage, 1012, 60);
        Click(&d, kApply);
        applied = CopyOf(*d.m_pBackup);
        testsupport::RefusePixelAllocation refuse(PixelAllocationSection, 1);
        Click(&d, IDOK);
        sectionsAtClose = testsupport::RefusePixelAllocation::Seen();
    });
    ASSERT_NE(dialog.m_nResultImage, -1);
    EXPECT_EQ(sectionsAtClose, 0);
    EXPECT_TRUE(SamePixels(Doc().GetImage(dialog.m_nResultImage), applied.get()));
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(ToolBoxAtLimitTest, ANewSizeWhoseMemoryIsRefusedAtApplyLeavesTheCommittedPicture)
{
    // Smaller, so within the limit; the resized picture's section is refused.
    app->m_nLastToolBoxPage = 2;
    std::unique_ptr<CPicture> applied;
    bool applyStillOn = false, restoreOn = true, workingShown = false;
    CDlgToolBox dialog;
    Run(dialog, start, [&](CDlgToolBox& d) {
        Slide(d.m_pTuningPage, 1012, 60);
        Click(&d, kApply);
        applied = CopyOf(*d.m_pBackup);
        d.m_pSheet->SetActivePage(0);
        ::EnableWindow(::GetDlgItem(d.m_hWnd, 1189), FALSE);
        Type(d.m_pResizePage, 1079, "150");
        {
            testsupport::RefusePixelAllocation refuse(PixelAllocationSection, 1);
            Click(&d, kApply);
        }
        applyStillOn = Enabled(d, kApply);
        restoreOn = Enabled(d, 1189);
        workingShown = SamePixels(d.m_pWorking, d.m_pBackup);
        Click(&d, IDOK);
    });
    ASSERT_NE(dialog.m_nResultImage, -1);
    EXPECT_TRUE(SamePixels(Doc().GetImage(dialog.m_nResultImage), applied.get()));
    EXPECT_TRUE(workingShown);
    EXPECT_TRUE(applyStillOn);
    EXPECT_FALSE(restoreOn);
    EXPECT_EQ(MessageCount(), 1);
    EXPECT_EQ(LastMessage(), kOutOfMemory);
}

TEST_F(ToolBoxAtLimitTest, ADeformSourceNotHadBesideTheLibrarysBlocksIsHadOnceTheyAreGivenBack)
{
    // Large enough for the library to keep its blocks for reuse.
    const int large = AddPicture(600, 400, 7);
    app->m_nLastToolBoxPage = 3;
    bool libraryHeld = false, libraryGaveBack = false, deforming = false;
    int asked = 0;
    CDlgToolBox dialog;
    Run(dialog, large, [&](CDlgToolBox& d) {
        Press(d.m_pFilteringPage, 1090, 1088, 1092);
        Slide(d.m_pFilteringPage, kStrength, 100);
        Click(&d, kApply);
        libraryHeld = g_imageHost.pWorkBitmap->IsAllocated() && BlockCache::Pixels().KeptCount() > 0;
        d.m_pSheet->SetActivePage(1);
        Click(d.m_pEditPage, 1157);
        Paint(d);
        CToolBoxPreview& p = d.m_Preview;
        const int x = PreviewToWindow(300, p.m_nOffsetX, p.m_nScrollX, p.m_dZoom);
        const int y = PreviewToWindow(200, p.m_nOffsetY, p.m_nScrollY, p.m_dZoom);
        {
            testsupport::RefusePixelAllocation refuse(PixelAllocationSection, 1);
            Post(d, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
            asked = testsupport::RefusePixelAllocation::Seen();
        }
        libraryGaveBack = !g_imageHost.pWorkBitmap->IsAllocated() && BlockCache::Pixels().KeptCount() == 0;
        deforming = p.m_pDeformSource != nullptr && p.m_bDragging;
        Post(d, WM_LBUTTONUP, 0, x, y);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(libraryHeld);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(libraryGaveBack);
    EXPECT_TRUE(deforming);
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(ToolBoxAtLimitTest, APictureThatCloseCouldOnlyAddBesideItselfIsRefusedAtOpening)
{
    // A second sequence keeps the start picture, so Close would add its result as one picture
    // more, and that no longer fits.
    Sequence* other = new Sequence;
    Doc().m_pSequences[1] = other;
    Doc().m_nSequences = 2;
    other->m_nStartImage = start;
    other->m_nEndImage = end;
    Doc().m_nCurrentSequence = 0;
    PutAtLimit();
    bool scriptRan = false;
    CDlgToolBox dialog;
    const INT_PTR ended = Run(dialog, start, [&](CDlgToolBox&) { scriptRan = true; });
    EXPECT_EQ(ended, IDCANCEL);
    EXPECT_FALSE(scriptRan);
    EXPECT_EQ(MessageCount(), 1);
    EXPECT_EQ(LastMessage(), kOutOfMemory);
    EXPECT_EQ(Doc().m_nImages, 3);
    // Unshared, the same picture opens.
    other->m_nStartImage = end;
    CDlgToolBox again;
    Run(again, start, [&](CDlgToolBox& d) { scriptRan = true; d.EndDialog(IDCANCEL); });
    EXPECT_TRUE(scriptRan);
}

TEST(ToolBoxProjectLimitTest, AResultIsAllowedWithinTheLimitOrWhenItMakesTheProjectNoLarger)
{
    MorphDocument doc;
    doc.m_nSequences = 1;
    Sequence seq;
    doc.m_pSequences[0] = &seq;
    CPicture a(64, 64), b(64, 64);
    doc.m_Images[0].m_pPicture = &a;
    doc.m_Images[1].m_pPicture = &b;
    doc.m_nImages = 2;
    seq.m_nStartImage = 0;
    seq.m_nEndImage = 1;
    struct Case
    {
        const char* name;
        int height;             // animation height at width 1000: the project's room used
        bool shared;            // the overlay also uses the edited picture
        int width, side;        // the result
        bool allowed;
    } cases[] = {
        {"small project, larger result", 1, false, 2000, 2000, true},
        {"small project, shared picture", 1, true, 64, 64, true},
        {"over the limit already, smaller result", 40000, false, 32, 32, true},
        {"over the limit already, same size", 40000, false, 64, 64, true},
        {"over the limit already, larger result", 40000, false, 2000, 2000, false},
        {"over the limit already, shared picture", 40000, true, 32, 32, false},
    };
    for (const Case& c : cases)
    {
        doc.m_nWidth = 1000;
        doc.m_nHeight = c.height;
        doc.Overlay().m_nForegroundImage = c.shared ? 0 : -1;
        EXPECT_EQ(ToolBoxProjectLimit::ResultAllowed(doc, &a, c.width, c.side), c.allowed) << c.name;
    }
    doc.Overlay().m_nForegroundImage = -1;
    for (int j = 0; j < 2; ++j)
        doc.m_Images[j].m_pPicture = nullptr;
    doc.m_pSequences[0] = nullptr;
}
} // namespace
