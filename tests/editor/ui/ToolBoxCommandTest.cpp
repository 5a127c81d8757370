// The Start and End Image Toolbox commands: what the dialog is given, which indexes take
// its result, and which picture is deleted and which stays. The dialog
// itself answers through the seam with a picture it appended, as its Close does.
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "engine/CHardWorkWnd.h"
#include "framework/CCmdUI.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
// Catches the state an update handler gives a command. It stays at -1 if no handler calls Enable,
// which matches neither expected value (0 or 1), so a command nobody handles cannot pass for a
// disabled one.
class EnableRecorder : public CCmdUI
{
public:
    int enabled = -1;
    void Enable(BOOL bOn) override
    {
        enabled = bOn ? 1 : 0;
        // The override does not call the base class, so it has to raise this flag itself.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
};

// What the modal hook read from the dialog while it was up. The pictures are kept as bare
// addresses: the command may delete one of them before the test looks, so they may be compared but
// not dereferenced.
struct Offered
{
    CPicture* doc = nullptr;
    CPicture* other = nullptr;
    int start = -1;
    int dialogs = 0;
};

class ToolBoxCommandTest : public uitest::MainFrameFixture
{
protected:
    // Installs a hook that runs in place of the modal loop, so a toolbox command finishes without
    // a user.
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the code below would go on with a fixture that is half made.
        if (HasFatalFailure())
            return;
        app->ResetDocument(SequenceMorphing);
        // The hook captures nothing and reaches the running fixture through this pointer.
        s_test = this;
        seam.m_pfnModal = [](CDialog* pDialog, UiModalRunner, void*) -> INT_PTR {
            CDlgToolBox* dialog = static_cast<CDlgToolBox*>(pDialog);
            Offered& o = s_test->offered;
            o.doc = dialog->m_pDocPicture;
            o.other = dialog->m_pOtherImage;
            o.start = dialog->m_bStartImage;
            ++o.dialogs;
            // The picture is appended while the command is still running, so its index is the
            // picture count from before. IDOK is returned even with -1, so only the index tells
            // the command that there is no result.
            dialog->m_nResultImage =
                s_test->answer == -1 ? -1 : s_test->AddPatternImage(s_test->answerWidth, s_test->answerHeight, 9);
            return IDOK;
        };
    }

    void TearDown() override
    {
        s_test = nullptr;
        MainFrameFixture::TearDown();
    }

    Sequence& Seq(int i) { return *Doc().m_pSequences[i]; }
    // SendMessage returns only after the command has been handled, hook included, so callers can
    // check the results at once.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }

    static ToolBoxCommandTest* s_test;
    Offered offered;
    // Only -1 has a meaning of its own; with any other value the hook appends a picture and
    // reports the index that picture really got.
    int answer = 0;
    int answerWidth = 6, answerHeight = 5;
};

ToolBoxCommandTest* ToolBoxCommandTest::s_test = nullptr;

TEST_F(ToolBoxCommandTest, ResultsGoIntoTheSequenceAndReplacedPicturesGoUnlessUsed)
{
    // In the first case the start moves from 0 to the new picture 2, then the unused picture 0 is
    // deleted and the later indexes drop by one: start 2 becomes 1, end 1 becomes 0, two pictures
    // stay. When a second sequence still uses picture 0 nothing is deleted, so start stays 2 and
    // three remain. Where the end is not a separate picture of a morph, it follows the start.
    struct Case
    {
        const char* name;
        int type, start, end;   // the sequence before
        bool second;            // a second sequence also starts with picture 0
        UINT command;
        int answer;             // -1: the dialog reports no picture
        bool offeredOther;      // the dialog got the other picture
        int startAfter, endAfter, imagesAfter;
    } cases[] = {
        // Pictures 0 and 1 exist; the dialog adds picture 2.
        {"start of a morph", SequenceMorphing, 0, 1, false, 33221, 0, true, 1, 0, 2},
        {"start of a warp", SequenceWarping, 0, 0, false, 33221, 0, false, 1, 1, 2},
        {"start of a pan with a stray end", SequencePanning, 0, 1, false, 33221, 0, false, 1, 1, 2},
        {"start of a morph on one picture", SequenceMorphing, 0, 0, false, 33221, 0, false, 1, 1, 2},
        {"end of a morph", SequenceMorphing, 0, 1, false, 33222, 0, true, 0, 1, 2},
        {"start still used elsewhere", SequenceMorphing, 0, 1, true, 33221, 0, true, 2, 1, 3},
        {"no picture reported", SequenceMorphing, 0, 1, false, 33221, -1, true, 0, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs an empty document, as its indexes count on the two pictures below being
        // 0 and 1.
        app->ResetDocument(SequenceMorphing);
        ASSERT_EQ(AddPatternImage(8, 6, 1), 0);
        ASSERT_EQ(AddPatternImage(7, 5, 2), 1);
        CPicture* first = Doc().GetImage(0);
        CPicture* second = Doc().GetImage(1);
        Seq(0).m_nType = c.type;
        Seq(0).m_nStartImage = c.start;
        Seq(0).m_nEndImage = c.end;
        if (c.second)
        {
            app->AddSequence(SequenceMorphing, false);
            Seq(1).m_nStartImage = 0;
            Seq(1).m_nEndImage = 1;
        }
        Doc().m_nCurrentSequence = 0;
        CMView* view = frame->AnimationView();
        ASSERT_NE(view, nullptr);
        // Set so that the check after the command can show that it stops the playback.
        view->m_Player.m_bPlaying = 1;
        offered = Offered();
        answer = c.answer;
        view->m_Player.InvalidateOverlay();  // makes the renderer
        CHardWorkWnd* renderer = view->m_Player.m_pSoftware;
        ASSERT_NE(renderer, nullptr);
        // Cleared once the renderer exists, so that a flag found set afterwards comes from the
        // command.
        renderer->m_bReloadStart = renderer->m_bReloadEnd = 0;

        Command(c.command);

        // The preview reloads the picture the dialog edited, whatever its answer.
        EXPECT_EQ(renderer->m_bReloadStart, c.command == 33221 ? 1 : 0);
        EXPECT_EQ(renderer->m_bReloadEnd, c.command == 33222 ? 1 : 0);

        ASSERT_EQ(offered.dialogs, 1);
        EXPECT_EQ(view->m_Player.m_bPlaying, 0);
        EXPECT_EQ(offered.start, c.command == 33221 ? 1 : 0);
        // Compares addresses only: in most cases the edited picture has been deleted by now.
        EXPECT_EQ(offered.doc, c.command == 33221 ? first : second);
        EXPECT_EQ(offered.other, !c.offeredOther ? nullptr : c.command == 33221 ? second : first);
        EXPECT_EQ(Seq(0).m_nStartImage, c.startAfter);
        EXPECT_EQ(Seq(0).m_nEndImage, c.endAfter);
        EXPECT_EQ(Doc().m_nImages, c.imagesAfter);
        if (c.answer != -1)
        {
            // The originals are 8 and 7 wide and the hook's picture is 6, so the width proves that
            // the shifted index still leads to the new picture.
            EXPECT_EQ(Doc().GetImage(c.command == 33221 ? c.startAfter : c.endAfter)->m_nWidth, 6);
        }
        apptest::ExpectConsistent(Doc());
    }
}

// The end command is on only for a morph whose end differs from its start; a warp keeps it off
// even when a second index is stored.
TEST_F(ToolBoxCommandTest, StartNeedsAStartPictureAndEndADistinctEndPicture)
{
    ASSERT_EQ(AddPatternImage(8, 6, 1), 0);
    ASSERT_EQ(AddPatternImage(7, 5, 2), 1);
    struct Case
    {
        const char* name;
        int type, start, end;
        int startOn, endOn;
    } cases[] = {
        {"no pictures", SequenceMorphing, -1, -1, 0, 0},
        {"one picture for both", SequenceMorphing, 0, 0, 1, 0},
        {"a morph of two", SequenceMorphing, 0, 1, 1, 1},
        {"a warp with a stray end", SequenceWarping, 0, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        Seq(0).m_nType = c.type;
        Seq(0).m_nStartImage = c.start;
        Seq(0).m_nEndImage = c.end;
        int enabled[2] = {-1, -1};
        const UINT ids[2] = {33221, 33222};
        for (int i = 0; i < 2; ++i)
        {
            EnableRecorder ui;
            ui.m_nID = ids[i];
            ui.DoUpdate(frame, FALSE);
            enabled[i] = ui.enabled;
        }
        EXPECT_EQ(enabled[0], c.startOn) << c.name;
        EXPECT_EQ(enabled[1], c.endOn) << c.name;
    }
}

TEST_F(ToolBoxCommandTest, WithoutAPictureTheCommandsOpenNothing)
{
    ASSERT_EQ(AddPatternImage(8, 6, 1), 0);
    Seq(0).m_nStartImage = 0;
    Seq(0).m_nEndImage = 0;
    Command(33222);  // no distinct end picture
    Seq(0).m_nStartImage = -1;
    Command(33221);
    EXPECT_EQ(offered.dialogs, 0);
    // The hook would have appended a picture, so a count of 1 also shows that it did not run.
    EXPECT_EQ(Doc().m_nImages, 1);
}

// The pane captions name the picture each pane shows now and give its size, after every
// result (the dialog's resizes among them) and for either pane.
TEST_F(ToolBoxCommandTest, PaneCaptionsFollowEachResult)
{
    ASSERT_EQ(AddPatternImage(8, 6, 1), 0);
    ASSERT_EQ(AddPatternImage(7, 5, 2), 1);
    Seq(0).m_nStartImage = 0;
    Seq(0).m_nEndImage = 1;
    // The indexes were set directly, so the captions have to be brought up to date before the
    // first check.
    frame->UpdateAll(false);
    CControlWindow* control = frame->m_pControlWindow;
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(uitest::WindowText(control->m_pSrcFrame), " m46: picture_1 (8 x 6)");
    // The steps build on one another without a reset. After the first, the new start picture is at
    // index 1 and the old end picture has moved to 0, yet the end caption must still read
    // picture_2. The last step changes the end alone, so the start keeps the 5 x 4 of the second.
    const struct
    {
        UINT command;
        int width, height;
        const char* start;
        const char* end;
    } steps[] = {
        {33221, 4, 3, " m46: picture_9 (4 x 3)", " m47: picture_2 (7 x 5)"},
        {33221, 5, 4, " m46: picture_9 (5 x 4)", " m47: picture_2 (7 x 5)"},
        {33222, 3, 2, " m46: picture_9 (5 x 4)", " m47: picture_9 (3 x 2)"},
    };
    for (const auto& step : steps)
    {
        // Set before the command, since the hook reads the size while the command runs.
        answerWidth = step.width;
        answerHeight = step.height;
        Command(step.command);
        EXPECT_EQ(uitest::WindowText(control->m_pSrcFrame), step.start);
        EXPECT_EQ(uitest::WindowText(control->m_pDstFrame), step.end);
    }
}
} // namespace
