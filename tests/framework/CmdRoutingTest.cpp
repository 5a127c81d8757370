/*
 * Sends real window messages to a frame with a view inside it and reads from a shared text log
 * which handlers ran and in what order. The application, view and frame classes append their own
 * marks to that log; the fixture clears it and builds new windows for each test, and tests clear
 * it again between steps whose marks would mix. The update rules are tried before commands, on an
 * opening popup menu and through a CCmdUI aimed at a single button, while the idle pass is
 * followed by counters.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/Afx.h"

// Command routing: the active view first, then the frame, then the
// application; update rules decide before a menu or accelerator command
// runs; the two update passes (menu opening, idle time).

namespace {

// ID_SHARED has a handler in all three classes and ID_NO_HANDLER in none. The values 40010 to
// 40019 must stay free of other ids, because the frame's range entries cover them all.
enum
{
    ID_VIEW_ONLY = 40001,
    ID_SHARED = 40002,
    ID_FRAME_ONLY = 40003,
    ID_APP_ONLY = 40004,
    ID_DISABLED = 40005,
    ID_EX_PASS = 40006,
    ID_RANGE_FIRST = 40010,
    ID_RANGE_LAST = 40019,
    ID_NO_HANDLER = 40030,
    ID_RELABEL = 40031,
    ID_CHECKED = 40032,
    ID_RADIO = 40033,
    ID_CHECK_ONLY = 40034,   // an update rule but no command handler
};

std::string g_log;

class RoutingApp : public CWinApp
{
public:
    RoutingApp() : CWinApp("RoutingTest") {}
    afx_msg void OnAppOnly() { g_log += "app:only;"; }
    afx_msg void OnShared() { g_log += "app:shared;"; }
    DECLARE_MESSAGE_MAP()
};

// The second name links to the base class map, where messages without an entry here are looked up
// next.
BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
    ON_COMMAND(ID_SHARED, OnShared)
END_MESSAGE_MAP()

class RoutingView : public CView
{
public:
    afx_msg void OnViewOnly() { g_log += "view:only;"; }
    afx_msg void OnShared() { g_log += "view:shared;"; }
    // The return value of an ON_COMMAND_EX handler decides whether routing stops: TRUE would end
    // it at the view.
    afx_msg BOOL OnExPass(UINT nID)
    {
        g_log += "view:ex" + std::to_string(nID - ID_EX_PASS) + ";";
        return FALSE;   // let the frame have it too
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingView, CView)
    ON_COMMAND(ID_VIEW_ONLY, OnViewOnly)
    ON_COMMAND(ID_SHARED, OnShared)
    ON_COMMAND_EX(ID_EX_PASS, OnExPass)
END_MESSAGE_MAP()

class RoutingFrame : public CFrameWnd
{
public:
    // Read by OnUpdateDisabled. It starts as TRUE, so ID_DISABLED is blocked until a test clears
    // it.
    BOOL m_bDisabled = TRUE;
    int m_nIdleUpdates = 0;

    afx_msg void OnFrameOnly() { g_log += "frame:only;"; }
    afx_msg void OnShared() { g_log += "frame:shared;"; }
    afx_msg void OnDisabled() { g_log += "frame:disabled;"; }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bDisabled); }
    afx_msg void OnExPass() { g_log += "frame:ex;"; }
    afx_msg void OnRange(UINT nID) { g_log += "frame:range" + std::to_string(nID - ID_RANGE_FIRST) + ";"; }
    // One rule serves ten ids, so it has to look at the id it is asked about. Only 40011 is
    // refused.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID != ID_RANGE_FIRST + 1); }
    // Empty but needed: the map ties it to ID_RELABEL, ID_CHECKED and ID_RADIO, which therefore
    // count as having a handler and are not disabled automatically.
    afx_msg void OnRelabel() {}
    afx_msg void OnUpdateRelabel(CCmdUI* pCmdUI) { pCmdUI->SetText("Relabelled"); }
    // Sets the mark and says nothing about enabling, so for ID_CHECK_ONLY the automatic disabling
    // still applies.
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    // The entry in this class's map takes the place of the base class's own, so the base handler
    // is called by hand to keep its work.
    afx_msg LRESULT OnIdle(WPARAM, LPARAM)
    {
        m_nIdleUpdates++;
        return CFrameWnd::OnIdleUpdateCmdUI(0, 0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
    ON_COMMAND(ID_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_SHARED, OnShared)
    ON_COMMAND(ID_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, OnUpdateDisabled)
    ON_COMMAND(ID_EX_PASS, OnExPass)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnUpdateRange)
    ON_COMMAND(ID_RELABEL, OnRelabel)
    ON_UPDATE_COMMAND_UI(ID_RELABEL, OnUpdateRelabel)
    ON_COMMAND(ID_CHECKED, OnRelabel)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateChecked)
    ON_COMMAND(ID_RADIO, OnRelabel)
    ON_UPDATE_COMMAND_UI(ID_RADIO, OnUpdateRadio)
    ON_UPDATE_COMMAND_UI(ID_CHECK_ONLY, OnUpdateChecked)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdle)
END_MESSAGE_MAP()

// A child of the view that counts the idle update pass.
class IdleCounter : public CWnd
{
public:
    int m_nCount = 0;
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) { m_nCount++; return 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CmdRoutingTest : public ::testing::Test
{
protected:
    // As a member it is constructed before SetUp runs, so the application object exists before the
    // first window is created.
    RoutingApp m_app;
    RoutingFrame* m_pFrame = nullptr;
    RoutingView* m_pView = nullptr;
    // Kept separately so that TearDown can test and destroy the window without going through the
    // C++ object.
    HWND m_hFrame = NULL;

    void SetUp() override
    {
        g_log.clear();
        m_pFrame = new RoutingFrame;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which then finds a NULL handle here and has no window to destroy.
        ASSERT_TRUE(m_pFrame->Create(NULL, "Routing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        m_hFrame = m_pFrame->m_hWnd;
        m_pView = new RoutingView;
        ASSERT_TRUE(m_pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), m_pFrame,
                                    AFX_IDW_PANE_FIRST));
        // Routing starts at the active view; being a child of the frame is not enough to receive
        // commands.
        m_pFrame->SetActiveView(m_pView, FALSE);
        m_app.m_pMainWnd = m_pFrame;
    }

    void TearDown() override
    {
        // Destroying the frame destroys its child windows too, the view's included.
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        MSG msg;
        // Removes without dispatching whatever is left in the thread's queue, since the next test
        // runs on the same thread.
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
    }

    // A menu command as the menu bar or an accelerator delivers it.
    void MenuCommand(UINT nID) { ::SendMessageA(m_hFrame, WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
};

TEST_F(CmdRoutingTest, ActiveViewThenFrameThenApplication)
{
    struct Case { UINT nID; const char* expected; } cases[] = {
        { ID_VIEW_ONLY, "view:only;" },
        { ID_SHARED, "view:shared;" },      // the view shadows frame and application
        { ID_FRAME_ONLY, "frame:only;" },
        { ID_APP_ONLY, "app:only;" },
        { ID_NO_HANDLER, "" },
    };
    for (const Case& c : cases)
    {
        g_log.clear();
        MenuCommand(c.nID);
        EXPECT_EQ(c.expected, g_log) << c.nID;
    }

    // Without an active view the frame is first.
    m_pFrame->SetActiveView(NULL, FALSE);
    g_log.clear();
    MenuCommand(ID_SHARED);
    EXPECT_EQ("frame:shared;", g_log);
}

TEST_F(CmdRoutingTest, CommandExReturningFalseFallsThrough)
{
    // The view logs 40006 - 40006 = 0 and returns FALSE, so the same command goes on to the frame.
    MenuCommand(ID_EX_PASS);
    EXPECT_EQ("view:ex0;frame:ex;", g_log);
}

TEST_F(CmdRoutingTest, DisabledCommandNeverRuns)
{
    MenuCommand(ID_DISABLED);
    EXPECT_EQ("", g_log);
    m_pFrame->m_bDisabled = FALSE;
    MenuCommand(ID_DISABLED);
    EXPECT_EQ("frame:disabled;", g_log);

    // The range rule disables exactly one id of the range.
    g_log.clear();
    // First, second and last id of the range. The missing range1 is the refused one, and range9
    // shows that the upper bound is included.
    MenuCommand(ID_RANGE_FIRST);
    MenuCommand(ID_RANGE_FIRST + 1);
    MenuCommand(ID_RANGE_FIRST + 9);
    EXPECT_EQ("frame:range0;frame:range9;", g_log);
}

TEST_F(CmdRoutingTest, AcceleratorOfDisabledCommandDoesNotRun)
{
    // FVIRTKEY makes the letters virtual key codes and FCONTROL demands the control key. Ctrl+F
    // belongs to an enabled command and proves that the table works at all, without which the
    // silent Ctrl+D would prove nothing.
    ACCEL accels[] = { { FVIRTKEY | FCONTROL, 'D', ID_DISABLED }, { FVIRTKEY | FCONTROL, 'F', ID_FRAME_ONLY } };
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTableA(accels, 2);
    ASSERT_NE((HACCEL)NULL, m_pFrame->m_hAccelTable);

    // Hands the application a key press as its message loop would and returns whether it was used
    // up. The message is addressed to the view while the table belongs to the frame, so the lookup
    // has to climb to the parent window.
    auto press = [&](WPARAM vk) {
        // Accelerators look at the control key's state when translating.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit marks a key as held down.
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        MSG msg = {};
        msg.hwnd = m_pView->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        msg.lParam = 1;
        BOOL bUsed = m_app.PreTranslateMessage(&msg);
        // The key state belongs to the thread and would otherwise still show the control key held
        // in later tests.
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        return bUsed;
    };
    EXPECT_TRUE(press('F'));
    EXPECT_EQ("frame:only;", g_log);
    g_log.clear();
    // The result is left unchecked: what matters is that no handler runs, not whether the key
    // counts as used.
    press('D');
    EXPECT_EQ("", g_log);
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    // The table is gone, so the frame must not keep its handle until TearDown.
    m_pFrame->m_hAccelTable = NULL;
}

TEST_F(CmdRoutingTest, MenuOpeningRunsUpdateRulesAndAutoDisables)
{
    CMenu popup;
    // The popup is never shown or attached to the frame; the message below carries its handle, and
    // the frame updates the items through that.
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_DISABLED, "Disabled");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_NO_HANDLER, "No handler");
    popup.AppendMenu(MF_STRING, ID_VIEW_ONLY, "View handler");
    popup.AppendMenu(MF_STRING, ID_APP_ONLY, "App handler");
    popup.AppendMenu(MF_STRING, ID_RELABEL, "Old label");
    popup.AppendMenu(MF_STRING, ID_CHECKED, "Checked");
    popup.AppendMenu(MF_STRING, ID_RADIO, "Radio");
    // Has a handler but no rule. Starting grayed, it shows that the update also enables items and
    // does not merely leave them alone.
    popup.AppendMenu(MF_STRING | MF_GRAYED, ID_FRAME_ONLY, "Was grayed");
    popup.AppendMenu(MF_STRING, ID_CHECK_ONLY, "Checked, no command");

    ::SendMessageA(m_hFrame, WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, MAKELPARAM(0, FALSE));

    auto grayed = [&](UINT nID) { return (popup.GetMenuState(nID, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_TRUE(grayed(ID_DISABLED));
    EXPECT_TRUE(grayed(ID_NO_HANDLER));
    EXPECT_FALSE(grayed(ID_VIEW_ONLY));
    EXPECT_FALSE(grayed(ID_APP_ONLY));
    EXPECT_FALSE(grayed(ID_FRAME_ONLY));
    EXPECT_TRUE(grayed(ID_CHECK_ONLY));   // checked by its rule, yet nothing would run
    EXPECT_TRUE(popup.GetMenuState(ID_CHECK_ONLY, MF_BYCOMMAND) & MF_CHECKED);
    char szText[64];
    popup.GetMenuString(ID_RELABEL, szText, sizeof(szText), MF_BYCOMMAND);
    EXPECT_STREQ("Relabelled", szText);
    EXPECT_TRUE(popup.GetMenuState(ID_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    // The radio mark is part of the item's type and the check part of its state, so both are
    // requested.
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(popup.GetMenuItemInfo(ID_RADIO, &info));
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(info.fState & MFS_CHECKED);

    // Without automatic disabling, items without a handler stay as they are.
    m_pFrame->m_bAutoMenuEnable = FALSE;
    // The first pass grayed this item, so it is enabled by hand to make a second graying visible.
    // ID_DISABLED stays gray because its own rule says so, whatever the automatic setting.
    popup.EnableMenuItem(ID_NO_HANDLER, MF_BYCOMMAND | MF_ENABLED);
    ::SendMessageA(m_hFrame, WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, MAKELPARAM(0, FALSE));
    EXPECT_FALSE(grayed(ID_NO_HANDLER));
    EXPECT_TRUE(grayed(ID_DISABLED));
}

TEST_F(CmdRoutingTest, IdleUpdateReachesFrameAndEveryDescendant)
{
    // Sits two levels below the frame, so a pass that reached only direct children would miss it.
    IdleCounter* pInner = new IdleCounter;
    ASSERT_TRUE(pInner->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pView, 5));
    // The frame was created without WS_VISIBLE and has to be shown for the pass to run.
    m_pFrame->ShowWindow(SW_SHOW);

    EXPECT_TRUE(m_app.OnIdle(0));   // asks for one more idle call
    EXPECT_EQ(1, m_pFrame->m_nIdleUpdates);
    EXPECT_EQ(1, pInner->m_nCount);
    EXPECT_FALSE(m_app.OnIdle(1));  // only frees temporary objects
    EXPECT_EQ(1, pInner->m_nCount);

    // An invisible main window gets no update pass.
    m_pFrame->ShowWindow(SW_HIDE);
    // The argument is 0 again, as in the call that did run the pass, so the unchanged count is due
    // to the hidden window.
    m_app.OnIdle(0);
    EXPECT_EQ(1, pInner->m_nCount);
    // The window goes first, while its C++ object still exists; otherwise TearDown would destroy
    // it along with the frame after the delete.
    pInner->DestroyWindow();
    delete pInner;
}

TEST_F(CmdRoutingTest, ToolbarStyleControlsFollowUpdateRules)
{
    // A control updated through CCmdUI (as toolbars and dialog bars do).
    CWnd* pButton = new CWnd;
    ASSERT_TRUE(pButton->CreateEx(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 20, 20),
                                  m_pView, ID_DISABLED));
    // With m_pOther set, the update acts on a window instead of a menu item. The rule is chosen by
    // m_nID and not by the button's own control id, so one button can stand in for several
    // commands.
    CCmdUI state;
    state.m_nID = ID_DISABLED;
    state.m_pOther = pButton;
    // The frame is where the search for a rule starts, and TRUE asks for disabling when no handler
    // is found.
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_FALSE(pButton->IsWindowEnabled());
    m_pFrame->m_bDisabled = FALSE;
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_TRUE(pButton->IsWindowEnabled());

    state.m_nID = ID_CHECKED;
    state.DoUpdate(m_pFrame, TRUE);
    // Works because the button was created with BS_CHECKBOX; a plain push button has no check
    // state to report.
    EXPECT_EQ(BST_CHECKED, pButton->SendMessage(BM_GETCHECK));

    state.m_nID = ID_RELABEL;
    state.DoUpdate(m_pFrame, TRUE);
    char szText[32] = "";
    pButton->GetWindowText(szText, sizeof(szText));
    EXPECT_STREQ("Relabelled", szText);

    state.m_nID = ID_NO_HANDLER;   // no handler anywhere: disabled
    state.DoUpdate(m_pFrame, TRUE);
    // The button was last seen enabled, so the change comes from the lack of a handler.
    EXPECT_FALSE(pButton->IsWindowEnabled());
    pButton->DestroyWindow();
    delete pButton;
}

} // namespace
