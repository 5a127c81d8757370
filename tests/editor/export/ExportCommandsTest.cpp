// The main frame's Export Animation and Print commands and their update rules.
#include "DialogTestSupport.h"

#include "editor/export/CDlgPrint.h"
#include "editor/export/CDlgSave.h"
#include "editor/ui/CControlWindow.h"
#include "engine/CDib24.h"
#include "framework/CCmdUI.h"

using namespace dialogtest;

namespace
{
// The tests reach both commands by number through the main frame. ProbeCmdUI asks the update
// handlers for their verdict, and Command sends the WM_COMMAND that runs the handler. TheScript()
// supplies what a user or the print dialog would answer, and seam keeps a record of the dialogs
// and messages raised, which the tests then count.
const UINT kExportAnimation = 32873;
const UINT kPrint = 57607;

// The state an update handler leaves for a command.
class ProbeCmdUI : public CCmdUI
{
public:
    ProbeCmdUI(UINT id)
    {
        m_nID = id;
    }
    // Keeps the verdict in a plain flag, as the probe has no menu item or button to grey. The flag
    // starts false, so a command whose handler never calls Enable reads as disabled.
    virtual void Enable(BOOL bOn) { enabled = bOn != FALSE; m_bEnableChanged = TRUE; }
    bool enabled = false;
};

class ExportCommandsTest : public EditorFixture
{
protected:
    bool Enabled(UINT id)
    {
        ProbeCmdUI probe(id);
        probe.DoUpdate(frame, FALSE);
        return probe.enabled;
    }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(ExportCommandsTest, UpdateRules)
{
    app->ResetDocument(SequenceMorphing);
    frame->UpdateAll(true);
    EXPECT_FALSE(Enabled(kExportAnimation)) << "no start picture";
    EXPECT_FALSE(Enabled(kPrint));
    BuildProject({4});
    EXPECT_TRUE(Enabled(kExportAnimation));
    EXPECT_TRUE(Enabled(kPrint));
    Player().m_bPlaying = 1;
    EXPECT_TRUE(Enabled(kExportAnimation)) << "the command stops playback itself";
    EXPECT_FALSE(Enabled(kPrint)) << "not while the preview plays";
    // Playback has to be off again here, or the next refusal of Print could still come from it
    // instead of from the hidden pane.
    Player().m_bPlaying = 0;
    frame->m_pControlWindow->SetViewMode(1);
    EXPECT_FALSE(Enabled(kPrint)) << "the animation pane is hidden";
    EXPECT_TRUE(Enabled(kExportAnimation));
    frame->m_pControlWindow->SetViewMode(2);
    EXPECT_TRUE(Enabled(kPrint));
}

TEST_F(ExportCommandsTest, ExportAnimationStopsPlaybackAndRunsTheDialog)
{
    BuildProject({4});
    Player().m_bPlaying = 1;
    // Starts at -1, so the check for 0 below also fails if the hook never ran.
    int playingInside = -1;
    TheScript().during = [&](CDialog* d) {
        EXPECT_TRUE(d->IsKindOf(RUNTIME_CLASS(CDlgSave)));
        playingInside = Player().m_bPlaying;
    };
    Command(kExportAnimation);
    EXPECT_EQ(1, seam.CountOf(UiCallDoModal));
    EXPECT_EQ(0, playingInside);
    EXPECT_EQ(0, app->m_bExportDialogOpen);
}

TEST_F(ExportCommandsTest, PrintWithoutAPrinterShowsTheNoticeAndNoDialog)
{
    BuildProject({4});
    Command(kPrint);
    EXPECT_EQ(1, TheScript().printDialogs) << "the default printer was asked for";
    EXPECT_EQ(0, seam.CountOf(UiCallDoModal));
    EXPECT_EQ("m35/m34", LastMessage());
    EXPECT_EQ(MB_ICONEXCLAMATION, seam.LastCall()->nType);
}

TEST_F(ExportCommandsTest, PrintHandsTheFrameToTheDialogAndFreesThePrinterAfterwards)
{
    BuildProject({4});
    TheScript().printDialog = [](PRINTDLGA* pd) {
        // The display stands in for a printer: a context can be made from its names.
        pd->hDevNames = MakeDevNames("DISPLAY", "DISPLAY", "");
        return TRUE;
    };
    int imageWidth = 0, imageHeight = 0;
    HDC dcInside = NULL;
    TheScript().during = [&](CDialog* d) {
        // The cast is unchecked and relies on Print opening a CDlgPrint.
        CDlgPrint* dialog = static_cast<CDlgPrint*>(d);
        ASSERT_NE(nullptr, dialog->m_pImage);
        // Size and context are copied while the dialog is open, because the command frees the
        // printer context before it returns. The expected 32 x 24 is the size of the project's
        // pictures.
        imageWidth = dialog->m_pImage->m_nWidth;
        imageHeight = dialog->m_pImage->m_nHeight;
        dcInside = app->m_PrintSettings.hPrinterDC;
    };
    Command(kPrint);
    EXPECT_EQ(1, seam.CountOf(UiCallDoModal));
    EXPECT_EQ(0, MessageCount());
    EXPECT_EQ(32, imageWidth);
    EXPECT_EQ(24, imageHeight);
    EXPECT_NE((HDC)NULL, dcInside);
    EXPECT_EQ((HDC)NULL, app->m_PrintSettings.hPrinterDC) << "freed after the dialog";
}
} // namespace
