// The main frame's commands and their update rules in several document states, the
// recent-project and Size menu labels, and the sequence and size commands.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CEditToolBar.h"
#include "editor/ui/CIView.h"
#include "editor/ui/CImageFrame.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/PaneStrip.h"
#include "editor/app/LanguageText.h"
#include "engine/CAnimPlayer.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"
#include "framework/CCmdUI.h"
#include "framework/CDC.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "toolkit/controls/COXMenuItemData.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What an update rule did: -1 for a state it left alone.
struct RuleResult
{
    int enabled = -1;
    int checked = -1;
};

class RecordingCmdUI : public CCmdUI
{
public:
    RuleResult result;
    void Enable(BOOL bOn) override
    {
        result.enabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { result.checked = nCheck ? 1 : 0; }
    void SetText(LPCSTR) override {}
};

// An item's text as the menu paints it: the bitmap menu's record once it draws the item.
std::string MenuItemText(HMENU menu, UINT id)
{
    char text[256] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof(text);
    if (!::GetMenuItemInfoA(menu, id, FALSE, &info))
        return "<none>";
    if ((info.fType & MFT_OWNERDRAW) && info.dwItemData)
        return (const char*)reinterpret_cast<COXMenuItemData*>(info.dwItemData)->strText;
    return text;
}

bool IsGrayed(HMENU menu, UINT id)
{
    return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

bool IsChecked(HMENU menu, UINT id)
{
    return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

class MainFrameCommandsTest : public uitest::MainFrameFixture
{
protected:
    RuleResult Rule(UINT id)
    {
        RecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(frame, FALSE);
        return ui.result;
    }

    bool HasHandler(UINT id)
    {
        AFX_CMDHANDLERINFO info = {};
        return frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // The current sequence morphs a 40 x 30 start picture into a 60 x 50 end picture.
    void GivePictures()
    {
        ASSERT_EQ(AddPatternImage(40, 30, 1), 0);
        ASSERT_EQ(AddPatternImage(60, 50, 2), 1);
        Sequence* seq = Doc().GetCurrentSequence();
        seq->m_nStartImage = 0;
        seq->m_nEndImage = 1;
        frame->UpdateAll(true);
    }

    HMENU MenuBarPopup(int index) { return ::GetSubMenu(::GetMenu(frame->m_hWnd), index); }

    void OpenPopup(HMENU popup, int index)
    {
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(index, FALSE));
    }
};

struct RuleCase
{
    const char* state;
    UINT id;
    int enabled;
    int checked;  // -1: not asked
};

TEST_F(MainFrameCommandsTest, UpdateRulesFollowTheDocument)
{
    std::vector<RuleCase> cases;
    auto check = [&](const char* state, std::vector<RuleCase> table) {
        for (const RuleCase& c : table)
        {
            RuleResult r = Rule(c.id);
            EXPECT_EQ(r.enabled, c.enabled) << state << " command " << c.id;
            if (c.checked >= 0)
                EXPECT_EQ(r.checked, c.checked) << state << " command " << c.id;
        }
    };
    app->m_nCustomWidth = 160;
    app->m_nCustomHeight = 120;
    Doc().m_bPlayAll = 1;
    check("no picture", {{"", 32774, 0, -1}, {"", 32775, 0, -1}, {"", 33141, 1, -1}, {"", 33144, 1, -1},
                         {"", 32888, 0, -1}, {"", 32873, 0, -1}, {"", 33229, 0, -1}, {"", 32790, 0, 0},
                         {"", 32791, 0, 0}, {"", 32794, 0, 0}, {"", 33031, 1, 1}, {"", 33029, 1, 0},
                         {"", 32792, 1, 1}, {"", 32986, 0, 0}, {"", 33235, 0, 0}, {"", 32886, 0, -1},
                         {"", 32889, 0, -1}, {"", 32917, 0, -1}, {"", 32918, 0, -1}, {"", 33240, 1, 1},
                         {"", 33241, 1, 0}, {"", 33228, 0, -1}, {"", 33251, 1, -1}, {"", 32789, 0, -1},
                         {"", 32867, 0, -1}, {"", 32981, 0, 0}, {"", 32992, 0, -1}, {"", 33191, 0, -1},
                         {"", 33089, 1, 1}, {"", 33090, 1, 0}, {"", 33221, 0, -1}, {"", 33222, 0, -1},
                         {"", 32990, 0, -1}});
    EXPECT_EQ(Doc().m_bPlayAll, 0);  // a sequence without pictures cannot play along

    GivePictures();
    Doc().m_nWidth = 40;
    Doc().m_nHeight = 30;
    Doc().m_nEditMode = 1;
    check("one sequence", {{"", 32774, 1, -1}, {"", 33144, 1, -1}, {"", 32888, 1, -1}, {"", 32790, 1, 1},
                           {"", 32791, 1, 0}, {"", 32794, 1, 0}, {"", 33031, 1, 0}, {"", 32986, 1, 0},
                           {"", 33158, 1, -1}, {"", 33159, 1, -1}, {"", 32982, 1, -1}, {"", 32983, 1, -1},
                           {"", 33235, 0, 0}, {"", 32886, 1, -1}, {"", 33253, 1, -1}, {"", 32889, 0, -1},
                           {"", 32867, 1, -1}, {"", 33228, 1, 1}, {"", 33227, 1, 0}, {"", 32789, 0, -1},
                           {"", 32981, 0, 0}, {"", 32977, 1, -1}, {"", 33224, 1, 0}});
    // The dialogs other parts bring are enabled by their rule once their handler exists.
    const UINT dialogs[] = {32873, 57607, 32990, 33221, 33222};
    for (UINT id : dialogs)
        EXPECT_EQ(Rule(id).enabled, HasHandler(id) ? 1 : 0) << id;
    Doc().GetCurrentSequence()->m_nType = SequencePanning;
    check("panning", {{"", 33228, 0, -1}, {"", 33144, 0, -1}, {"", 32867, 0, -1}, {"", 33242, 1, 1}});
    Doc().GetCurrentSequence()->m_nType = SequenceMorphing;

    frame->AnimationView()->m_Player.m_nFrame = 0;
    check("first frame", {{"", 33158, 0, -1}, {"", 32983, 0, -1}, {"", 33159, 1, -1}});
    frame->AnimationView()->m_Player.m_nFrame = Doc().GetCurrentSequence()->m_nFrames - 1;
    check("last frame", {{"", 33158, 1, -1}, {"", 33159, 0, -1}, {"", 32982, 0, -1}});

    frame->AnimationView()->Play();
    check("playing", {{"", 32986, 1, 1}, {"", 32888, 0, -1}});
    EXPECT_EQ(Rule(57607).enabled, 0);
    frame->AnimationView()->Stop();

    while (Doc().m_nSequences < MaxEditorSequences)
        app->AddSequence(SequenceMorphing, false);
    Doc().m_nCurrentSequence = MaxEditorSequences - 1;
    Doc().m_bPlayAll = 1;
    check("50 sequences, the last current",
          {{"", 32886, 0, -1}, {"", 33253, 0, -1}, {"", 32889, 1, -1}, {"", 32917, 0, -1}, {"", 32918, 1, -1},
           {"", 33235, 1, 0}, {"", 32981, 1, 1}});
    Doc().m_nCurrentSequence = 0;
    check("50 sequences, the first current", {{"", 32917, 1, -1}, {"", 32918, 0, -1}});

    Control()->SetViewMode(2);
    check("animation only", {{"", 33141, 0, -1}, {"", 33228, 0, -1}, {"", 32986, 1, -1}, {"", 33091, 1, 1}});
    Control()->SetViewMode(1);
    check("images only", {{"", 33141, 1, -1}, {"", 32986, 0, -1}, {"", 32981, 0, 1}, {"", 33224, 0, -1}});
}

TEST_F(MainFrameCommandsTest, OverlayFlagFallsBackWhenItCannotShow)
{
    GivePictures();
    Doc().m_bOverlay = 1;
    Doc().Overlay().m_bText = 1;
    RuleResult r = Rule(32992);
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.checked, 1);
    Control()->SetViewMode(1);
    r = Rule(32992);
    EXPECT_EQ(r.enabled, 0);
    EXPECT_EQ(r.checked, 0);
    EXPECT_EQ(Doc().m_bOverlay, 0);

    Control()->SetViewMode(0);
    Doc().m_bOverlay = 1;
    Doc().Overlay().m_bText = 0;  // nothing left to compose
    EXPECT_EQ(Rule(32992).enabled, 0);
    EXPECT_EQ(Doc().m_bOverlay, 0);
}

TEST_F(MainFrameCommandsTest, RecentProjectsListTheNewestFirstAndOpenWhatTheySay)
{
    HMENU file = MenuBarPopup(0);
    HMENU recent = ::GetSubMenu(file, 2);
    ASSERT_NE(recent, (HMENU)NULL);
    OpenPopup(file, 0);
    OpenPopup(recent, 2);
    EXPECT_EQ(::GetMenuItemCount(recent), 1);
    EXPECT_EQ(MenuItemText(recent, 33191), "");
    EXPECT_TRUE(IsGrayed(recent, 33191));
    Command(33191);  // an entry beyond the list opens nothing
    EXPECT_EQ(seam.CountOf(UiCallMessageBox), 0);

    std::vector<std::string> paths;
    for (int i = 0; i < 11; ++i)
    {
        paths.push_back(PathIn(("project" + std::to_string(i) + ".vqf").c_str()));
        ASSERT_TRUE(CopyFileA(uitest::SamplePath().c_str(), paths.back().c_str(), FALSE));
        frame->OpenProject(paths.back().c_str());
    }
    ASSERT_EQ(app->m_nLastProjects, 10);
    OpenPopup(file, 0);
    ASSERT_EQ(::GetMenuItemCount(recent), 10);
    for (int k = 0; k < 10; ++k)
    {
        // Position k shows entry k, the newest on top.
        UINT id = ::GetMenuItemID(recent, k);
        EXPECT_EQ(id, 33200u - k);
        EXPECT_EQ(MenuItemText(recent, id), "&" + std::to_string(k + 1) + " project" + std::to_string(10 - k));
    }
    OpenPopup(recent, 2);
    EXPECT_FALSE(IsGrayed(recent, 33191));
    EXPECT_FALSE(IsGrayed(recent, 33200));

    Command(33191);  // "&10": the oldest kept
    EXPECT_EQ(uitest::WindowText(frame), "Velquandrix - " + paths[1]);
    EXPECT_STREQ(app->m_sLastProjects[0], paths[1].c_str());

    // Opening again after the list changed relabels it; nothing piles up.
    OpenPopup(file, 0);
    EXPECT_EQ(::GetMenuItemCount(recent), 10);
    EXPECT_EQ(MenuItemText(recent, 33200), "&1 project1");
}

TEST_F(MainFrameCommandsTest, SizeLabelsCarryThePictureSizesAndFollowTheAnimationSize)
{
    HMENU size = MenuBarPopup(3);
    app->m_nCustomWidth = 300;
    app->m_nCustomHeight = 200;
    OpenPopup(size, 3);
    EXPECT_EQ(MenuItemText(size, 32790), "m0");
    EXPECT_TRUE(IsGrayed(size, 32790));
    EXPECT_EQ(MenuItemText(size, 32794), "m2");
    EXPECT_TRUE(IsGrayed(size, 32794));
    EXPECT_EQ(MenuItemText(size, 32792), "300 x 200 m3");
    EXPECT_TRUE(IsChecked(size, 33031));  // 160 x 120 at start

    ASSERT_EQ(AddPatternImage(640, 480, 1), 0);
    Doc().GetCurrentSequence()->m_nStartImage = 0;
    OpenPopup(size, 3);
    EXPECT_EQ(MenuItemText(size, 32790), "640 x 480 m0");
    EXPECT_FALSE(IsGrayed(size, 32790));
    EXPECT_EQ(MenuItemText(size, 32791), "m1");  // a morph without its end picture
    EXPECT_TRUE(IsGrayed(size, 32791));
    EXPECT_EQ(MenuItemText(size, 32794), "m2");
    Command(32790);
    EXPECT_EQ(Doc().m_nWidth, 640);
    EXPECT_EQ(Doc().m_nHeight, 480);
    EXPECT_EQ(Doc().m_bModified, 1);
    OpenPopup(size, 3);
    EXPECT_TRUE(IsChecked(size, 32790));
    EXPECT_TRUE(IsChecked(size, 33029));
    EXPECT_FALSE(IsChecked(size, 33031));

    ASSERT_EQ(AddPatternImage(320, 240, 2), 1);
    Doc().GetCurrentSequence()->m_nEndImage = 1;
    OpenPopup(size, 3);
    EXPECT_EQ(MenuItemText(size, 32794), "480 x 360 m2");
    Command(32794);
    EXPECT_EQ(Doc().m_nWidth, 480);
    Command(32792);
    EXPECT_EQ(Doc().m_nWidth, 300);
    EXPECT_EQ(Doc().m_nHeight, 200);
    Command(33030);
    EXPECT_EQ(Doc().m_nWidth, 320);
    EXPECT_EQ(Doc().m_nHeight, 240);

    // A warping sequence shows its start picture at the end: the average has nothing to average.
    Doc().GetCurrentSequence()->m_nType = SequenceWarping;
    OpenPopup(size, 3);
    EXPECT_EQ(MenuItemText(size, 32791), "640 x 480 m1");
    EXPECT_EQ(MenuItemText(size, 32794), "m2");
    EXPECT_TRUE(IsGrayed(size, 32794));
}

TEST(MainFrameArithmeticTest, FitKeepsTheAspectAndNeverDividesByZero)
{
    struct Case
    {
        int animW, animH, w, h, expectW, expectH;
    } cases[] = {
        {320, 240, 400, 400, 400, 300},  // limited by the width
        {320, 240, 400, 200, 266, 200},  // limited by the height
        {160, 120, 640, 480, 640, 480},
        {0, 0, 400, 300, 300, 300},      // a zero side counts as one pixel
        {160, 120, 0, 0, 1, 1},
        {1280, 1, 100, 100, 100, 1},
    };
    for (const Case& c : cases)
    {
        int w = 0, h = 0;
        CMainFrame::FitToArea(c.animW, c.animH, c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.expectW) << c.animW << "x" << c.animH << " in " << c.w << "x" << c.h;
        EXPECT_EQ(h, c.expectH) << c.animW << "x" << c.animH << " in " << c.w << "x" << c.h;
    }

    char text[64];
    CMainFrame::RecentItemText(3, "C:\\Projects\\My Morph.vqf", text, sizeof(text));
    EXPECT_STREQ(text, "&3 My Morph");
    CMainFrame::SizeItemText(640, 480, "Same", text, sizeof(text));
    EXPECT_STREQ(text, "640 x 480 Same");

    char path[MAX_PATH];
    EXPECT_TRUE(CMainFrame::SamplePath("C:\\Prog", "Friends", path, sizeof(path)));
    EXPECT_STREQ(path, "C:\\Prog\\Samples\\Friends.VQF");
    std::string longFolder(250, 'a');
    EXPECT_FALSE(CMainFrame::SamplePath(longFolder.c_str(), "RovizUroriri", path, sizeof(path)));
    EXPECT_STREQ(path, "");
}

TEST_F(MainFrameCommandsTest, FitToPreviewFillsTheAnimationView)
{
    GivePictures();
    Doc().m_nWidth = 400;
    Doc().m_nHeight = 100;
    Command(33229);
    RECT client;
    ::GetClientRect(frame->AnimationView()->m_hWnd, &client);
    // Wide animations fill the view's width (any scroll bar given back to the picture).
    int w = client.right;
    if (::GetWindowLongPtrA(frame->AnimationView()->m_hWnd, GWL_STYLE) & WS_VSCROLL)
        w += ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(Doc().m_nWidth, w);
    EXPECT_EQ(Doc().m_nHeight, w / 4);
}

TEST_F(MainFrameCommandsTest, AddingAndDeletingSequencesLeavesTheFirstCurrent)
{
    GivePictures();
    Doc().m_bModified = 0;
    Command(32886);
    ASSERT_EQ(Doc().m_nSequences, 2);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);
    EXPECT_EQ(Doc().m_bModified, 1);

    Command(32917);
    EXPECT_EQ(Doc().m_nCurrentSequence, 1);
    EXPECT_EQ(frame->AnimationView()->m_Player.m_nSequence, 1);
    EXPECT_EQ(frame->AnimationView()->m_Player.m_nFrame, Doc().GetSequence(1)->m_nFrames / 2);
    Doc().GetSequence(1)->m_nFrames = 41;
    Command(33253);  // inserted in front of the current one
    ASSERT_EQ(Doc().m_nSequences, 3);
    EXPECT_EQ(Doc().GetSequence(2)->m_nFrames, 41);
    EXPECT_NE(Doc().GetSequence(1)->m_nFrames, 41);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);

    Command(32917);
    Command(32918);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);

    Doc().m_nCurrentSequence = 2;
    Doc().m_bModified = 0;
    seam.PushAnswer(IDNO);
    Command(32889);
    EXPECT_EQ(LastMessage(), "m36/m37");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Doc().m_nSequences, 3);
    seam.PushAnswer(IDYES);
    Command(32889);
    EXPECT_EQ(Doc().m_nSequences, 2);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);
    EXPECT_EQ(Doc().m_bModified, 1);
    apptest::ExpectConsistent(Doc());
}

TEST_F(MainFrameCommandsTest, ToolsChangeTheSequenceAndMarkTheProject)
{
    GivePictures();
    Sequence* seq = Doc().GetCurrentSequence();
    seq->AddDotPair(0.2f, 0.3f, 0.4f, 0.5f);
    Doc().m_bModified = 0;
    Command(32867);  // swap
    EXPECT_EQ(seq->m_nStartImage, 1);
    EXPECT_EQ(seq->m_nEndImage, 0);
    EXPECT_FLOAT_EQ(seq->m_StartPoints[0].x, 0.4f);
    EXPECT_EQ(Doc().m_bModified, 1);

    seq->m_rcStartPortion = {0.1f, 0.2f, 0.6f, 0.7f};
    Command(33251);
    EXPECT_FLOAT_EQ(seq->m_rcEndPortion.top, 0.2f);
    EXPECT_FLOAT_EQ(seq->m_rcEndPortion.right, 0.6f);

    Command(33242);
    EXPECT_EQ(seq->m_nType, SequencePanning);
    EXPECT_EQ(Doc().m_nEditMode, 0);
    Command(33240);
    Command(33228);
    EXPECT_EQ(Doc().m_nEditMode, 1);

    Command(32789);
    EXPECT_EQ(seq->m_nDots, 0);
    EXPECT_EQ(seam.CountOf(UiCallMessageBox), 0);

    Command(33090);
    EXPECT_EQ(Control()->m_nViewMode, 1);
    Command(33089);
    EXPECT_EQ(Control()->m_nViewMode, 0);

    int returnFlag = Doc().m_bReturn;
    Command(32977);
    EXPECT_NE(Doc().m_bReturn, returnFlag);
    Command(32986);
    EXPECT_EQ(frame->AnimationView()->m_Player.m_bPlaying, 1);
    Command(32986);
    EXPECT_EQ(frame->AnimationView()->m_Player.m_bPlaying, 0);

    Command(32913);
    ASSERT_EQ(seam.CountOf(UiCallHelp), 1);
    EXPECT_EQ(seam.LastCall()->dwData, 10u);
    Command(33217);
    EXPECT_EQ(seam.LastCall()->dwData, 8u);
}

// The end pane of a warp or a pan shows the sequence's start picture, and its caption and
// strip name that picture, after every change of the kind in either direction.
TEST_F(MainFrameCommandsTest, TheEndPaneShowsAndNamesWhatTheKindGivesIt)
{
    GivePictures();  // picture_1 (40 x 30) morphing into picture_2 (60 x 50)
    CImageFrame* dst = Control()->m_pDstFrame;
    CIView* end = dst->m_pView;
    const char* start = " m47: picture_1 (40 x 30)";
    const char* own = " m47: picture_2 (60 x 50)";
    struct Step
    {
        UINT command;
        const char* caption;
        int width, height;
    };
    const Step steps[] = {
        {33241, start, 40, 30},  // morph to warp
        {33242, start, 40, 30},  // warp to pan
        {33240, own, 60, 50},    // pan to morph
        {33242, start, 40, 30},  // morph to pan
        {33241, start, 40, 30},  // pan to warp
        {33240, own, 60, 50},    // warp to morph
    };
    ASSERT_EQ(uitest::WindowText(dst), own);
    auto expectPane = [&](const char* step, const char* caption, int width, int height) {
        EXPECT_EQ(uitest::WindowText(dst), caption) << step;
        end->PaintView(NULL);
        char strip[PaneStrip::TextSize];
        EXPECT_EQ(end->m_bHasPicture, 1) << step;
        EXPECT_EQ(end->m_nPicWidth, width) << step;
        EXPECT_EQ(end->m_nPicHeight, height) << step;
        ASSERT_TRUE(CEditToolBar::InfoText(Doc(), false, strip, sizeof(strip))) << step;
        EXPECT_EQ(std::string(strip), "( 0, 0, " + std::to_string(width) + " x " + std::to_string(height) + " )")
            << step;
    };
    for (const Step& s : steps)
    {
        Command(s.command);
        expectPane(std::to_string(s.command).c_str(), s.caption, s.width, s.height);
    }
    // The view modes keep what the kind gave the pane.
    Command(33242);
    Command(33090);
    Command(33089);
    expectPane("pan after F6 and F5", start, 40, 30);

    // A warp without an end picture of its own, turned into a morph: the triangulation gives
    // it the start picture as its end picture, and the pane says so.
    Command(33241);
    Doc().GetCurrentSequence()->m_nEndImage = -1;
    Command(33240);
    expectPane("morph from a warp without an end picture", start, 40, 30);
}

TEST_F(MainFrameCommandsTest, NewProjectStartsAfreshAfterTheQuestion)
{
    frame->OpenProject(uitest::SamplePath().c_str());
    Control()->SetViewMode(2);
    Doc().m_bModified = 1;
    seam.PushAnswer(IDNO);
    Command(57600);
    EXPECT_EQ(LastMessage(), "m5/m4");
    EXPECT_EQ(Doc().m_nSequences, 1);
    EXPECT_EQ(Doc().m_nImages, 0);
    EXPECT_EQ(Doc().m_bModified, 0);
    EXPECT_EQ(Control()->m_nViewMode, 0);
    EXPECT_EQ(uitest::WindowText(frame), "Velquandrix - m28");
}

TEST_F(MainFrameCommandsTest, ASampleOpensFromTheProgramFolderAndAMissingOneIsReported)
{
    lstrcpynA(app->m_szProgramFolder, VQ_BIN_DIR, MAX_PATH);
    Command(33248);
    EXPECT_EQ(MessageCount(), 0) << LastMessage();
    EXPECT_GE(Doc().m_nImages, 1);
    lstrcpynA(app->m_szProgramFolder, folder.c_str(), MAX_PATH);  // no samples there
    Command(33249);
    EXPECT_EQ(MessageCount(), 1);
}

TEST_F(MainFrameCommandsTest, ToolTipsComeFromTheLanguageTableCutTo39Characters)
{
    const std::string longText(50, 'f');
    int slot = 0;
    while (LanguageText::s_TooltipIds[slot] != 255)
        ++slot;
    lstrcpynA(app->m_pLanguage->m_Tooltips[slot], longText.c_str(), LanguageText::TextLength);
    lstrcpynA(app->m_pLanguage->m_Tooltips[0], "Open Project", LanguageText::TextLength);

    // The requests come from a tooltip window, as the toolbars' do.
    HWND tip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, WS_POPUP, 0, 0, 0, 0, frame->m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(tip, (HWND)NULL);
    // The frames box is named by its handle and answers for its id, 255.
    TOOLTIPTEXTA narrow = {};
    narrow.hdr.hwndFrom = tip;
    narrow.hdr.code = TTN_NEEDTEXTA;
    narrow.hdr.idFrom = (UINT_PTR)frame->m_cbFrames.m_hWnd;
    narrow.uFlags = TTF_IDISHWND;
    frame->SendMessage(WM_NOTIFY, 0, (LPARAM)&narrow);
    EXPECT_EQ(std::string(narrow.lpszText ? narrow.lpszText : ""), longText.substr(0, 39));

    TOOLTIPTEXTW wide = {};
    wide.hdr.hwndFrom = tip;
    wide.hdr.code = TTN_NEEDTEXTW;
    wide.hdr.idFrom = 32773;
    frame->SendMessage(WM_NOTIFY, 0, (LPARAM)&wide);
    EXPECT_EQ(std::wstring(wide.lpszText ? wide.lpszText : L""), L"Open Project");

    // A command without a text leaves the request alone.
    TOOLTIPTEXTA none = {};
    none.hdr.hwndFrom = tip;
    none.hdr.code = TTN_NEEDTEXTA;
    none.hdr.idFrom = 32801;
    strcpy(none.szText, "untouched");
    frame->SendMessage(WM_NOTIFY, 0, (LPARAM)&none);
    EXPECT_EQ(none.lpszText, nullptr);
    EXPECT_STREQ(none.szText, "untouched");
    ::DestroyWindow(tip);
}

TEST_F(MainFrameCommandsTest, ExportCurrentFrameReportsAFailedSave)
{
    GivePictures();
    // The chosen file lies in a folder that does not exist.
    static std::string s_target;
    s_target = PathIn("missing\\frame.bmp");
    seam.m_pfnCommonDialog = [](UiCommonDialogKind, void* record, void*) -> BOOL {
        OPENFILENAMEA* ofn = static_cast<OPENFILENAMEA*>(record);
        lstrcpynA(ofn->lpstrFile, s_target.c_str(), ofn->nMaxFile);
        ofn->nFilterIndex = 6;
        return TRUE;
    };
    Command(32888);
    EXPECT_EQ(LastMessage(), "File Error/Velquandrix");
    EXPECT_EQ(seam.LastCall()->nType & MB_ICONMASK, (UINT)MB_ICONSTOP);

    seam.Reset();
    s_target = PathIn("frame.bmp");
    Command(32888);
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_NE(GetFileAttributesA(s_target.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The image panes' zoom commands: they move both panes only while the preference pairs
// them, Unzoom is checked at 1:1, the portion zoom needs a portion smaller than the picture,
// and the end pane of a warp, which shows the start picture, zooms too.
TEST_F(MainFrameCommandsTest, PaneZoomCommandsFollowThePairingAndTheirRules)
{
    CImageFrame* src = Control()->m_pSrcFrame;
    CImageFrame* dst = Control()->m_pDstFrame;
    auto rule = [](CWnd* target, UINT id) {
        RecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(target, FALSE);
        return ui.result;
    };
    auto command = [](CWnd* target, UINT id) { target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    const UINT zooms[] = {33243, 32861, 32862, 32996, 32997};
    for (UINT id : zooms)
    {
        EXPECT_EQ(rule(src, id).enabled, 0) << id;
        EXPECT_EQ(rule(dst, id).enabled, 0) << id;
    }
    GivePictures();
    Sequence* seq = Doc().GetCurrentSequence();
    for (UINT id : {32861u, 32862u, 32996u, 32997u})
        EXPECT_EQ(rule(dst, id).enabled, 1) << id;
    EXPECT_EQ(rule(src, 33243).enabled, 0);
    seq->m_rcStartPortion = {0.25f, 0.25f, 0.75f, 0.75f};
    EXPECT_EQ(rule(src, 33243).enabled, 1);
    EXPECT_EQ(rule(dst, 33243).enabled, 0);  // its own portion is still the whole picture

    CIView* a = src->m_pView;
    CIView* b = dst->m_pView;
    // The pictures came fitted to their panes; Unzoom takes both to 1:1 and is checked.
    app->m_bZoomSources = 1;
    command(src, 32862);
    EXPECT_EQ(a->m_fZoom, 1.0f);
    EXPECT_EQ(b->m_fZoom, 1.0f);
    EXPECT_EQ(rule(src, 32862).checked, 1);
    command(src, 32996);
    EXPECT_GT(a->m_fZoom, 1.0f);
    EXPECT_EQ(b->m_fZoom, a->m_fZoom);
    EXPECT_EQ(rule(src, 32862).checked, 0);
    command(dst, 32862);
    EXPECT_EQ(a->m_fZoom, 1.0f);
    EXPECT_EQ(b->m_fZoom, 1.0f);

    app->m_bZoomSources = 0;
    command(dst, 32997);
    EXPECT_LT(b->m_fZoom, 1.0f);
    EXPECT_EQ(a->m_fZoom, 1.0f);
    command(src, 32861);
    const float fitted = a->m_fZoom;
    EXPECT_NE(fitted, 1.0f);
    EXPECT_LT(b->m_fZoom, 1.0f);
    // Half the picture each way fills the pane at about twice the fitting zoom.
    command(src, 33243);
    EXPECT_GT(a->m_fZoom, 1.5f * fitted);

    // Without its own end picture only a warp's end pane has something to zoom.
    seq->m_nEndImage = -1;
    EXPECT_EQ(rule(dst, 32996).enabled, 0);
    seq->m_nType = SequenceWarping;
    EXPECT_EQ(rule(dst, 32996).enabled, 1);
    EXPECT_EQ(rule(dst, 32862).enabled, 1);
}

// A 720 x 576 animation in a 400 x 300 animation view scrolls with both bars and reaches
// its right and bottom edges; a small one sits centred with its margins hatched.
TEST_F(MainFrameCommandsTest, AnimationViewScrollsALargeAnimationAndCentresASmallOne)
{
    GivePictures();
    frame->m_bFirstTickDone = 1;
    CMView* view = frame->AnimationView();
    ::SetWindowPos(view->m_hWnd, NULL, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
    const COLORREF marker = RGB(1, 2, 3);
    HDC screen = ::GetDC(NULL);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 400, 300);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    auto paint = [&]() {
        const RECT all = {0, 0, 400, 300};
        HBRUSH brush = ::CreateSolidBrush(marker);
        ::FillRect(mem, &all, brush);
        ::DeleteObject(brush);
        CDC dc;
        dc.Attach(mem);
        view->OnDraw(&dc);
        dc.Detach();
    };
    auto client = [&]() {
        RECT r;
        ::GetClientRect(view->m_hWnd, &r);
        return r;
    };
    const RendererRect& placed = view->m_Player.m_rcWindow;

    // Showing or hiding the bars changes the client, which paints the view once more.
    frame->SetAnimationSize(720, 576);
    paint();
    paint();
    EXPECT_TRUE(view->m_bHScroll);
    EXPECT_TRUE(view->m_bVScroll);
    const RECT c = client();
    EXPECT_LT(c.right, 400);
    EXPECT_LT(c.bottom, 300);
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(view->m_hWnd, SB_HORZ, &info));
    EXPECT_EQ(info.nMax, 720);
    EXPECT_EQ(info.nPage, (UINT)c.right);
    EXPECT_EQ((std::vector<int>{placed.x, placed.y, placed.cx, placed.cy}), (std::vector<int>{0, 0, 720, 576}));
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    EXPECT_EQ(view->m_nScrollX, 720 - c.right);
    EXPECT_EQ(placed.x + 720, c.right);  // the right edge at the pane's right edge
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(view->m_nScrollY, c.bottom / 10);
    EXPECT_EQ(placed.y, -(c.bottom / 10));
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(placed.y + 576, c.bottom);  // no further than the bottom edge
    // The animation covers the pane: nothing hatched.
    EXPECT_EQ(::GetPixel(mem, 5, 5), marker);

    frame->SetAnimationSize(100, 80);
    paint();
    paint();
    EXPECT_FALSE(view->m_bHScroll);
    EXPECT_FALSE(view->m_bVScroll);
    EXPECT_EQ(client().right, 400);
    EXPECT_EQ((std::vector<int>{placed.x, placed.y, placed.cx, placed.cy}), (std::vector<int>{150, 110, 100, 80}));
    // Inside the animation the renderer paints; all around it the view hatches (the top and
    // left margins reach one pixel into it, under the renderer's window).
    for (POINT p : {POINT{151, 111}, POINT{249, 189}, POINT{200, 150}})
        EXPECT_EQ(::GetPixel(mem, p.x, p.y), marker) << p.x << "," << p.y;
    for (POINT p : {POINT{149, 150}, POINT{250, 150}, POINT{200, 109}, POINT{200, 190}, POINT{0, 0}, POINT{399, 299}})
        EXPECT_NE(::GetPixel(mem, p.x, p.y), marker) << p.x << "," << p.y;
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
}

// In Edit View the animation pane does not repaint, so the frame must be put at the
// animation's size by the command; and a typed ".png" beats the JPEG filter.
TEST_F(MainFrameCommandsTest, ExportCurrentFrameSavesAtTheAnimationSizeInTheTypedFormat)
{
    GivePictures();
    Control()->SetViewMode(1);
    frame->AnimationView()->m_Player.RenderCurrentFrame();
    frame->SetAnimationSize(77, 55);
    static std::string s_target;
    seam.m_pfnCommonDialog = [](UiCommonDialogKind, void* record, void*) -> BOOL {
        OPENFILENAMEA* ofn = static_cast<OPENFILENAMEA*>(record);
        lstrcpynA(ofn->lpstrFile, s_target.c_str(), ofn->nMaxFile);
        ofn->nFilterIndex = 2;  // JPEG
        return TRUE;
    };
    s_target = PathIn("frame.png");
    Command(32888);
    EXPECT_EQ(MessageCount(), 0) << LastMessage();
    const std::string png = apptest::ReadFileBytes(s_target);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.compare(0, 4, "\x89PNG"), 0);
    EXPECT_EQ((unsigned char)png[19], 77);   // IHDR width and height, big-endian
    EXPECT_EQ((unsigned char)png[23], 55);

    s_target = PathIn("frame.out");
    Command(32888);
    const std::string jpeg = apptest::ReadFileBytes(s_target);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg.compare(0, 2, "\xFF\xD8"), 0);
}

// Whatever is wrong with the file, a refused open leaves the open project as it was:
// its pictures and dots, its name in the title and its need to be saved.
TEST_F(MainFrameCommandsTest, ARefusedOpenKeepsTheOpenModifiedProject)
{
    const std::string own = PathIn("own.vqf");
    ASSERT_TRUE(CopyFileA(uitest::SamplePath().c_str(), own.c_str(), FALSE));
    frame->OpenProject(own.c_str());
    ASSERT_EQ(MessageCount(), 0) << LastMessage();
    Sequence* seq = Doc().GetCurrentSequence();
    ASSERT_NE(seq, nullptr);
    seq->m_StartPoints[seq->m_nDots] = {0.25f, 0.75f};
    seq->m_EndPoints[seq->m_nDots] = {0.5f, 0.5f};
    ++seq->m_nDots;
    Doc().m_bModified = 1;
    const int dots = seq->m_nDots;
    const int images = Doc().m_nImages;
    const CPicture* start = Doc().GetStartImage(Doc().m_nCurrentSequence);
    const std::string title = uitest::WindowText(frame);

    const std::string sample = apptest::ReadFileBytes(own);
    ASSERT_GT(sample.size(), 1000u);
    std::string noise(5000, '\0');
    unsigned int x = 12345;
    for (char& c : noise)
        c = (char)((x = x * 1103515245u + 12345u) >> 16);
    std::string version81 = sample;
    apptest::PutInt(version81, 26, 81);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"first half", sample.substr(0, sample.size() / 2)},
        {"200 bytes", sample.substr(0, 200)},
        {"random bytes", noise},
        {"random bytes behind the signature", sample.substr(0, 30) + noise},
        {"version 81", version81},
    };
    for (const auto& c : cases)
    {
        const std::string damaged = PathIn("damaged.vqf");
        apptest::WriteFileBytes(damaged, c.bytes);
        seam.PushAnswer(IDNO);  // the question to save the changes first
        const int before = MessageCount();
        frame->OpenProject(damaged.c_str());
        EXPECT_EQ(MessageCount(), before + 2) << c.what;
        EXPECT_EQ(LastMessage(), "m39/m27") << c.what;
        EXPECT_EQ(Doc().m_nImages, images) << c.what;
        EXPECT_EQ(Doc().GetStartImage(Doc().m_nCurrentSequence), start) << c.what;
        ASSERT_EQ(Doc().GetCurrentSequence(), seq) << c.what;
        EXPECT_EQ(seq->m_nDots, dots) << c.what;
        EXPECT_EQ(Doc().m_bModified, 1) << c.what;
        EXPECT_STREQ(Doc().m_sProjectPath, own.c_str()) << c.what;
        EXPECT_EQ(uitest::WindowText(frame), title) << c.what;
    }
}
} // namespace
