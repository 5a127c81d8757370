#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"

// Docking: bars docked to a side, floated in a mini dock frame and docked
// back, bars destroyed while docked or floating, the drag loop and its
// ends, bar commands, and command entries with run-time ids.

namespace {

const UINT ID_OPEN = 7101;
const UINT ID_SAVE = 7102;
const UINT WM_DROPCAPTURE = WM_APP + 1;

class DockFrame : public CFrameWnd
{
public:
    afx_msg LRESULT OnDropCapture(WPARAM, LPARAM)
    {
        ::ReleaseCapture();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DockFrame, CFrameWnd)
    ON_MESSAGE(WM_DROPCAPTURE, OnDropCapture)
END_MESSAGE_MAP()

class DockingTest : public ::testing::Test
{
protected:
    CWinApp m_app{ "DockingTest" };
    DockFrame* m_pFrame = nullptr;
    HWND m_hFrame = NULL;

    void SetUp() override
    {
        m_pFrame = new DockFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "Dock", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->ShowWindow(SW_SHOWNA);
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        AfxDeleteTempMaps();
    }
    CToolBar* MakeDockedBar(UINT nDockBarID, BOOL bAutoDelete = TRUE)
    {
        CToolBar* pBar = new CToolBar;
        pBar->m_bAutoDelete = bAutoDelete;
        const UINT ids[] = { ID_OPEN, 0, ID_SAVE };
        EXPECT_TRUE(pBar->CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        EXPECT_TRUE(pBar->SetButtons(ids, 3));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar, nDockBarID);
        m_pFrame->RecalcLayout();
        return pBar;
    }
    CDockBar* DockBar(UINT nID) { return (CDockBar*)m_pFrame->GetControlBar(nID); }
    // Whether any dock bar of the frame, floating ones too, holds p.
    bool AnyDockBarHolds(void* p)
    {
        for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* pBar = (CControlBar*)m_pFrame->m_listControlBars.GetNext(pos);
            if (pBar->IsDockBar() && ((CDockBar*)pBar)->FindBar((CControlBar*)p) != -1)
                return true;
        }
        return false;
    }
    int FloatingDockBars()
    {
        int n = 0;
        for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* pBar = (CControlBar*)m_pFrame->m_listControlBars.GetNext(pos);
            if (pBar->IsDockBar() && ((CDockBar*)pBar)->m_bFloating)
                n++;
        }
        return n;
    }
    // The desktop is not left locked: a new lock succeeds.
    static bool DesktopUnlocked()
    {
        if (!::LockWindowUpdate(::GetDesktopWindow()))
            return false;
        ::LockWindowUpdate(NULL);
        return true;
    }
    // Empty space of the bar: its separator, in client coordinates.
    static CPoint EmptySpot(CToolBar* pBar)
    {
        CRect rect;
        pBar->GetItemRect(1, &rect);
        return rect.CenterPoint();
    }
};

TEST_F(DockingTest, DockedBarFloatsInAMiniDockFrameAndDocksBack)
{
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_LEFT);
    CDockBar* pLeft = DockBar(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(pLeft, pBar->m_pDockBar);
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, pBar->GetBarStyle() & CBRS_ALIGN_ANY);
    EXPECT_EQ(1, pLeft->GetDockedCount());
    // The array: leading NULL, the bar, the end of its row.
    ASSERT_EQ(3, pLeft->m_arrBars.GetSize());
    EXPECT_EQ(nullptr, pLeft->m_arrBars[0]);
    EXPECT_EQ(pBar, pLeft->m_arrBars[1]);
    EXPECT_EQ(nullptr, pLeft->m_arrBars[2]);

    m_pFrame->FloatControlBar(pBar, CPoint(200, 200));
    ASSERT_TRUE(pBar->IsFloating());
    CFrameWnd* pFloat = pBar->GetParentFrame();
    ASSERT_NE(nullptr, pFloat);
    ASSERT_TRUE(pFloat->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_EQ(&((CMiniDockFrameWnd*)pFloat)->m_wndDockBar, pBar->m_pDockBar);
    EXPECT_TRUE(pBar->GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(m_pFrame, pBar->GetDockingFrame());
    EXPECT_EQ(1, FloatingDockBars());
    // The side it left keeps its place for it.
    EXPECT_EQ(0, pLeft->GetDockedCount());
    EXPECT_EQ((void*)(UINT_PTR)AFX_IDW_TOOLBAR, pLeft->m_arrBars[1]);
    // The floating frame is as large as the bar's window and its frame.
    CRect rectBar, rectFloat;
    pBar->GetWindowRect(&rectBar);
    pFloat->GetWindowRect(&rectFloat);
    EXPECT_TRUE(rectFloat.PtInRect(rectBar.TopLeft()));
    EXPECT_GT(rectBar.Width(), 0);

    pBar->m_pDockContext->ToggleDocking();
    EXPECT_EQ(pLeft, pBar->m_pDockBar);
    EXPECT_EQ(pBar, pLeft->m_arrBars[1]);
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_EQ(0, FloatingDockBars());   // the mini frame went with its last bar
}

TEST_F(DockingTest, ClosingTheMiniFrameHidesItsBarAndBarCommandShowsIt)
{
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_TOP);
    m_pFrame->FloatControlBar(pBar, CPoint(100, 100));
    CFrameWnd* pFloat = pBar->GetParentFrame();
    pFloat->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(pFloat->m_hWnd));
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pFloat->IsWindowVisible());

    // The bar's command (its id) toggles it; its update rule checks it.
    EXPECT_TRUE(m_pFrame->OnCmdMsg(AFX_IDW_TOOLBAR, CN_COMMAND, NULL, NULL));
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(pFloat->IsWindowVisible());
    EXPECT_TRUE(m_pFrame->OnCmdMsg(AFX_IDW_TOOLBAR, CN_COMMAND, NULL, NULL));
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(m_pFrame->OnCmdMsg(AFX_IDW_STATUS_BAR, CN_COMMAND, NULL, NULL));   // no such bar
}

TEST_F(DockingTest, ShowingOrHidingADockedBarReachesItsWindowAtTheNextLayout)
{
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_TOP);
    CToolBar* pOther = MakeDockedBar(AFX_IDW_DOCKBAR_TOP);
    auto windowShown = [](CWnd* p) { return (p->GetStyle() & WS_VISIBLE) != 0; };

    // At once: the frame's layout hides the window and gives its room away.
    m_pFrame->ShowControlBar(pBar, FALSE, FALSE);
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(windowShown(pBar));
    EXPECT_TRUE(windowShown(pOther));
    CRect rectTop;
    DockBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&rectTop);
    CRect rectOther;
    pOther->GetWindowRect(&rectOther);
    EXPECT_EQ(rectOther.Height(), rectTop.Height());

    // Delayed: nothing until the layout runs, then shown.
    m_pFrame->ShowControlBar(pBar, TRUE, TRUE);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_FALSE(windowShown(pBar));
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(windowShown(pBar));
    EXPECT_TRUE(pBar->IsVisible());

    // A query of the layout changes nothing.
    m_pFrame->ShowControlBar(pBar, FALSE, TRUE);
    CRect rectQuery(0, 0, 600, 400);
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rectQuery, &rectQuery, FALSE);
    EXPECT_TRUE(windowShown(pBar));
    EXPECT_FALSE(pBar->IsVisible());
    m_pFrame->RecalcLayout();
    EXPECT_FALSE(windowShown(pBar));
}

TEST_F(DockingTest, DestroyedBarsLeaveNoPointerBehind)
{
    CToolBar* pDocked = MakeDockedBar(AFX_IDW_DOCKBAR_BOTTOM, FALSE);
    CToolBar* pFloating = MakeDockedBar(AFX_IDW_DOCKBAR_TOP, FALSE);
    m_pFrame->FloatControlBar(pFloating, CPoint(300, 300));
    ASSERT_EQ(1, FloatingDockBars());
    void* pOld[] = { pDocked, pFloating };

    delete pDocked;
    delete pFloating;
    for (void* p : pOld)
    {
        EXPECT_EQ(nullptr, m_pFrame->m_listControlBars.Find(p));
        EXPECT_FALSE(AnyDockBarHolds(p));
    }
    EXPECT_EQ(0, FloatingDockBars());
    EXPECT_EQ(0, DockBar(AFX_IDW_DOCKBAR_BOTTOM)->GetDockedCount());
    m_pFrame->RecalcLayout();   // walks the dock bars without the bars

    // A bar whose window goes first is gone from the lists as well.
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_RIGHT, FALSE);
    pBar->DestroyWindow();
    EXPECT_FALSE(AnyDockBarHolds(pBar));
    EXPECT_EQ(nullptr, m_pFrame->m_listControlBars.Find(pBar));
    EXPECT_EQ(nullptr, pBar->m_pDockBar);
    delete pBar;
}

TEST_F(DockingTest, ClickOnEmptySpaceRunsTheDragLoopWhichLeavesTheBarWhenUnmoved)
{
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_TOP);
    CPoint pt = EmptySpot(pBar);
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, pBar->m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE));   // the loop took it
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP), pBar->m_pDockBar);
    EXPECT_EQ(nullptr, pBar->m_pDockContext->m_pDC);
    EXPECT_TRUE(DesktopUnlocked());
    EXPECT_NE(pBar->m_hWnd, ::GetCapture());
}

TEST_F(DockingTest, DraggingAwayFloatsAndDraggingOntoASideDocksThere)
{
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_TOP);
    CPoint pt = EmptySpot(pBar);
    // Far outside the frame: no dock bar catches the outline.
    pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 700, pt.y + 700));
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 700, pt.y + 700));
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(DesktopUnlocked());

    // Dragged by its frame's caption onto the bottom dock bar.
    CRect rectBottom;
    DockBar(AFX_IDW_DOCKBAR_BOTTOM)->GetWindowRect(&rectBottom);
    CPoint ptStart(0, 0);
    pBar->ClientToScreen(&ptStart);
    CPoint ptTarget(rectBottom.left + 20, rectBottom.top);
    CPoint ptClient = ptTarget;
    pBar->ScreenToClient(&ptClient);
    pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    pBar->m_pDockContext->StartDrag(ptStart);
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_BOTTOM), pBar->m_pDockBar);
    EXPECT_EQ((DWORD)CBRS_ALIGN_BOTTOM, pBar->GetBarStyle() & CBRS_ALIGN_ANY);
    EXPECT_EQ(0, FloatingDockBars());
}

TEST_F(DockingTest, DragLoopEndsCleanlyOnCancelModeCaptureLossAndQuit)
{
    CToolBar* pBar = MakeDockedBar(AFX_IDW_DOCKBAR_TOP);
    CDockContext* pContext = pBar->m_pDockContext;
    CPoint pt = EmptySpot(pBar);
    CPoint ptScreen = pt;
    pBar->ClientToScreen(&ptScreen);
    struct Case { const char* name; UINT message; HWND hWnd; };
    const Case cases[] = {
        { "cancel mode", WM_CANCELMODE, pBar->m_hWnd },
        { "capture lost", WM_DROPCAPTURE, m_hFrame },
        { "quit", WM_QUIT, NULL },
    };
    for (const Case& c : cases)
    {
        // A move first, so that an end taken for a drop would move the bar.
        pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 700, pt.y + 700));
        if (c.message == WM_QUIT)
            ::PostQuitMessage(3);
        else
            ::PostMessageA(c.hWnd, c.message, 0, 0);
        pContext->StartDrag(ptScreen);
        EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP), pBar->m_pDockBar) << c.name;
        EXPECT_EQ(nullptr, pContext->m_pDC) << c.name;
        EXPECT_TRUE(DesktopUnlocked()) << c.name;
        EXPECT_NE(pBar->m_hWnd, ::GetCapture()) << c.name;
    }
    // The quit met in the loop is there for the main loop.
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3, (int)msg.wParam);
}

// A command whose id comes from RegisterWindowMessage at start-up.
UINT g_nRuntimeCommand;

class RuntimeTarget : public CCmdTarget
{
public:
    int m_nRuns = 0;
    afx_msg void OnRuntime() { m_nRuns++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RuntimeTarget, CCmdTarget)
    ON_REGISTERED_COMMAND(g_nRuntimeCommand, OnRuntime)
END_MESSAGE_MAP()

TEST(RuntimeCommandTest, EntryMatchesTheIdItsVariableHoldsWhenAsked)
{
    RuntimeTarget target;
    g_nRuntimeCommand = 0;
    EXPECT_FALSE(target.OnCmdMsg(0, CN_COMMAND, NULL, NULL));   // unset yet
    g_nRuntimeCommand = ::RegisterWindowMessageA("_VQ_TEST_RUNTIME_COMMAND_");
    ASSERT_NE(0u, g_nRuntimeCommand);
    EXPECT_TRUE(target.OnCmdMsg(g_nRuntimeCommand, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(1, target.m_nRuns);
    EXPECT_FALSE(target.OnCmdMsg(g_nRuntimeCommand + 1, CN_COMMAND, NULL, NULL));
    // An update pass finds the handler: enabled, not run.
    CTestCmdUI state;
    state.m_nID = g_nRuntimeCommand;
    state.DoUpdate(&target, TRUE);
    EXPECT_TRUE(state.m_bEnabled);
    EXPECT_EQ(1, target.m_nRuns);
}

TEST(MiniFrameSyncTest, SyncedCaptionFollowsFloatStatusOnly)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOOLWINDOW, NULL, "Popup", WS_POPUP | WS_CAPTION | MFS_SYNCACTIVE, 0, 0, 100, 80,
                             NULL, NULL));
    // Its own activation leaves the caption alone; the owner's tells it.
    EXPECT_TRUE(CMiniFrameWnd::SyncActiveOnNcActivate(&wnd, FALSE));
    EXPECT_TRUE(CMiniFrameWnd::SyncActiveOnFloatStatus(&wnd, FS_ACTIVATE));
    EXPECT_FALSE(CMiniFrameWnd::SyncActiveOnFloatStatus(&wnd, FS_SYNCACTIVE));   // not the active window
    CMiniFrameWnd::SyncActiveOnFloatStatus(&wnd, FS_HIDE);
    EXPECT_FALSE(wnd.IsWindowVisible());
    CMiniFrameWnd::SyncActiveOnFloatStatus(&wnd, FS_SHOW);
    EXPECT_TRUE(wnd.IsWindowVisible());
    wnd.DestroyWindow();
}

}  // namespace
