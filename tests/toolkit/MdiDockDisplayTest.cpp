#include <gtest/gtest.h>
#include "DisplayInput.h"
#include "framework/Afx.h"
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"

// On a real display: a size bar floating in a sizable mini frame of an MDI
// size-dock frame that turned the toolkit's drag docking on is dragged by
// the frame's caption, the mouse and keyboard driven through SendInput
// from a timer while the test pumps messages. The bar's own drag docks or
// floats it at every move, so each move is a real step of the drag.

namespace {

using displayinput::Pump;
using displayinput::SendKey;
using displayinput::SendMouse;

struct DragScript
{
    CPoint ptPress;
    CPoint ptTarget;
    bool bCtrl = false;
    int nStep = 0;
    bool bDone = false;
};
DragScript* g_pScript = nullptr;

void CALLBACK DragTimer(HWND, UINT, UINT_PTR, DWORD)
{
    DragScript* s = g_pScript;
    if (s == nullptr)
        return;
    // Wine takes the key state from the X server again when its windows
    // change focus there, which lets the key go up: pressed again at every
    // step, as a held key repeats.
    if (s->bCtrl && s->nStep < 3)
        SendKey(VK_CONTROL, false);
    switch (s->nStep++)
    {
    case 0:
        // Half-way, well away from every dock bar.
        SendMouse(MOUSEEVENTF_MOVE, CPoint((s->ptPress.x + s->ptTarget.x) / 2, s->ptPress.y));
        break;
    case 1:
        SendMouse(MOUSEEVENTF_MOVE, s->ptTarget);
        break;
    case 2:
        displayinput::ReleaseAt(s->ptTarget, s->bCtrl);
        break;
    default:
        s->bDone = true;
        break;
    }
}

class MdiDockDisplayTest : public ::testing::Test
{
protected:
    CWinApp m_app{"MdiDockDisplayTest"};
    CWnd* m_pOldMain = nullptr;
    COXMDIFrameWndSizeDock* m_pFrame = nullptr;
    HWND m_hFrame = NULL;
    COXSizeControlBar* m_pBar = nullptr;
    COXSizableMiniDockFrameWnd* m_pMini = nullptr;

    void SetUp() override
    {
        m_pFrame = new COXMDIFrameWndSizeDock;
        ASSERT_TRUE(m_pFrame->Create(NULL, "Dock display", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->SetDragDocking(TRUE);
        m_pOldMain = m_app.m_pMainWnd;
        m_app.m_pMainWnd = m_pFrame;
        m_pBar = new COXSizeControlBar(0);
        ASSERT_TRUE(m_pBar->Create(m_pFrame, "Drag me", 3300, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 300, 160)));
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        ASSERT_TRUE(displayinput::BringToForeground(m_hFrame));
        // Beside the frame: the desktop may stack the frame it activates
        // above the windows it owns at any later moment, and a press on an
        // overlap would land on the frame.
        m_pFrame->FloatControlBar(m_pBar, CPoint(700, 300), CBRS_ALIGN_TOP);
        m_pMini = DYNAMIC_DOWNCAST(COXSizableMiniDockFrameWnd, m_pBar->GetParentFrame());
        ASSERT_NE(nullptr, m_pMini);
        m_pFrame->UpdateWindow();
        m_pMini->UpdateWindow();

    }
    void TearDown() override
    {
        g_pScript = nullptr;
        if (m_pBar != nullptr && m_pBar->m_hWnd != NULL)
            m_pBar->DestroyWindow();
        delete m_pBar;
        m_app.m_pMainWnd = m_pOldMain;
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        AfxDeleteTempMaps();
    }
    // A point of the mini frame's caption, found by its own hit test.
    CPoint CaptionPoint()
    {
        CRect rect;
        m_pMini->GetWindowRect(&rect);
        for (int y = rect.top; y < rect.top + 40; y++)
        {
            CPoint pt(rect.left + 40, y);
            if (m_pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTCAPTION)
                return pt;
        }
        return CPoint(-1, -1);
    }
    // Presses on the caption, lets the timer drive the drag, and waits.
    void Drag(DragScript& script)
    {
        script.ptPress = CaptionPoint();
        ASSERT_NE(CPoint(-1, -1), script.ptPress);
        CRect rectLeft;
        m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rectLeft);
        ASSERT_GT(rectLeft.Height(), 100);
        script.ptTarget = CPoint(rectLeft.left + 5, rectLeft.top + rectLeft.Height() / 2);
        g_pScript = &script;
        // No press of an earlier drag may make this one a double click, and
        // the Ctrl key reaches only the foreground thread.
        Pump(::GetDoubleClickTime() + 100);
        ASSERT_TRUE(displayinput::BringToForeground(m_hFrame));
        ASSERT_TRUE(displayinput::MoveTo(script.ptPress));
        ASSERT_EQ(m_pMini->m_hWnd, ::WindowFromPoint(script.ptPress));
        displayinput::PressAt(script.ptPress);
        // The press starts the toolkit's own drag: the bar takes the mouse.
        for (int nTry = 0; nTry < 50 && ::GetCapture() != m_pBar->m_hWnd; nTry++)
            Pump(20);
        ASSERT_EQ(m_pBar->m_hWnd, ::GetCapture());
        ASSERT_TRUE(m_pBar->m_bDragging);
        if (script.bCtrl)
        {
            // Pressed once the press's activation settled (the desktop takes
            // the keyboard state from the X server on a focus change, which
            // knows nothing of a key sent here), and known to this thread
            // before the mouse moves.
            Pump(200);
            SendKey(VK_CONTROL, false);
            for (int nTry = 0; nTry < 50 && ::GetKeyState(VK_CONTROL) >= 0; nTry++)
                Pump(20);
            ASSERT_LT(::GetKeyState(VK_CONTROL), 0);
        }
        displayinput::RunTimerScript(DragTimer, 80, script.bDone, 5000);
        Pump(100);
    }
};

TEST_F(MdiDockDisplayTest, DraggingTheMiniFramesCaptionOntoTheLeftDocksTheBarThere)
{
    HWND hMini = m_pMini->m_hWnd;
    DragScript script;
    Drag(script);
    ASSERT_TRUE(script.bDone);
    EXPECT_FALSE(m_pBar->m_bDragging);
    EXPECT_NE(m_pBar->m_hWnd, ::GetCapture());
    ASSERT_FALSE(m_pBar->IsFloating());
    ASSERT_NE(nullptr, m_pBar->m_pDockBar);
    EXPECT_EQ((int)AFX_IDW_DOCKBAR_LEFT, m_pBar->m_pDockBar->GetDlgCtrlID());
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, m_pBar->GetBarStyle() & CBRS_ALIGN_ANY);
    EXPECT_TRUE(m_pBar->IsWindowVisible());
    // The emptied mini frame is gone.
    EXPECT_FALSE(::IsWindow(hMini));
}

TEST_F(MdiDockDisplayTest, TheSameDragWithCtrlHeldLeavesTheBarFloating)
{
    HWND hMini = m_pMini->m_hWnd;
    CRect rectBefore;
    m_pMini->GetWindowRect(&rectBefore);
    DragScript script;
    script.bCtrl = true;
    Drag(script);
    ASSERT_TRUE(script.bDone);
    EXPECT_FALSE(m_pBar->m_bDragging);
    EXPECT_TRUE(m_pBar->IsFloating());
    // Carried along in its own frame.
    ASSERT_EQ(hMini, m_pBar->GetParentFrame()->GetSafeHwnd());
    CRect rectAfter;
    m_pMini->GetWindowRect(&rectAfter);
    EXPECT_LT(rectAfter.left, rectBefore.left - 100);
    EXPECT_TRUE(m_pMini->IsWindowVisible());
}

} // namespace
