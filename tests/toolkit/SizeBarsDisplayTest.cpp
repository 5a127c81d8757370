#include <gtest/gtest.h>
#include <vector>
#include "DisplayInput.h"
#include "ToolbarTestSupport.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeDockContext.h"

// On a real display: one real drag of a docked size bar by its caption onto
// the top dock bar, with the mouse and keyboard driven through SendInput
// from a timer inside the drag loop. The outline is seen on the desktop.

namespace {

using toolbartest::HostFrame;
using displayinput::SendKey;
using displayinput::SendMouse;

struct DragScript
{
    int nStep = 0;
    CPoint ptTarget;
    bool bCtrl = false;
    CRect rectOutline;
    COLORREF crBefore = CLR_INVALID;
    COLORREF crDuring = CLR_INVALID;
    bool bDone = false;
};
DragScript* g_pScript = nullptr;
std::vector<CRect> g_outlines;

void RecordOutline(const CRect& rect, SIZE size, BOOL)
{
    if (size.cx != 0)
        g_outlines.push_back(rect);
}

COLORREF DesktopPixel(CPoint pt)
{
    HDC hDC = ::GetDC(NULL);
    COLORREF cr = ::GetPixel(hDC, pt.x, pt.y);
    ::ReleaseDC(NULL, hDC);
    return cr;
}

void CALLBACK DragTimer(HWND, UINT, UINT_PTR, DWORD)
{
    DragScript* s = g_pScript;
    if (s == nullptr)
        return;
    switch (s->nStep++)
    {
    case 0:
        if (s->bCtrl)
            SendKey(VK_CONTROL, false);
        SendMouse(MOUSEEVENTF_MOVE, CPoint(s->ptTarget.x, s->ptTarget.y - 10));
        break;
    case 1:
        // Wine takes the key state from the X server again when its windows change focus
        // there, which lets the key go up: pressed again, as a held key repeats.
        if (s->bCtrl)
            SendKey(VK_CONTROL, false);
        SendMouse(MOUSEEVENTF_MOVE, s->ptTarget);
        break;
    case 2:
        if (s->bCtrl)
            SendKey(VK_CONTROL, false);
        if (!g_outlines.empty())
        {
            s->rectOutline = g_outlines.back();
            s->crDuring = DesktopPixel(CPoint(s->rectOutline.left, s->rectOutline.CenterPoint().y));
        }
        displayinput::ReleaseAt(s->ptTarget, s->bCtrl);
        break;
    default:
        s->bDone = true;
        break;
    }
}

class SizeBarsDisplayTest : public toolbartest::ToolbarFixture
{
protected:
    COXSizeControlBar* m_pBar = nullptr;

    void SetUp() override
    {
        toolbartest::ToolbarFixture::SetUp();
        m_pFrame->MoveWindow(0, 0, 800, 600);
        COXSizeDockBar::EnableSizeDocking(m_pFrame, CBRS_ALIGN_ANY);
        m_pBar = new COXSizeControlBar(0);
        ASSERT_TRUE(m_pBar->Create(m_pFrame, "Drag me", 3200, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 300, 160)));
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        m_pFrame->UpdateWindow();
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        g_outlines.clear();
        COXSizeDockContext::s_pfnOutlineSeam = RecordOutline;
    }
    void TearDown() override
    {
        COXSizeDockContext::s_pfnOutlineSeam = nullptr;
        g_pScript = nullptr;
        if (m_pBar->m_hWnd != NULL)
            m_pBar->DestroyWindow();
        delete m_pBar;
        toolbartest::ToolbarFixture::TearDown();
    }
    static void Pump(DWORD dwMilliseconds) { displayinput::Pump(dwMilliseconds); }
    // Presses on the caption, lets the timer drive the drag, and waits.
    void Drag(DragScript& script)
    {
        CRect rectTop;
        m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&rectTop);
        CPoint ptPress = m_pBar->m_rectCaption.CenterPoint();
        ptPress.x = m_pBar->m_rectCaption.left + 40;
        m_pBar->ClientToScreen(&ptPress);
        CRect rectBar;
        m_pBar->GetWindowRect(&rectBar);
        // The bar's top 5 pixels above the top dock bar's.
        script.ptTarget = CPoint(ptPress.x + 100, ptPress.y + (rectTop.top - 5 - rectBar.top));
        g_pScript = &script;
        // No press of an earlier drag may make this one a double click,
        // and the frame is painted and in front first.
        Pump(::GetDoubleClickTime() + 100);
        // The Ctrl key reaches only the foreground thread: a window left by an earlier program
        // on the shared desktop would take it.
        ASSERT_TRUE(displayinput::BringToForeground(m_pFrame->m_hWnd));
        ASSERT_TRUE(displayinput::MoveTo(ptPress));
        EXPECT_EQ(m_pBar->m_hWnd, ::WindowFromPoint(ptPress));
        displayinput::PressAt(ptPress);
        displayinput::RunTimerScript(DragTimer, 80, script.bDone, 5000);
    }
};

TEST_F(SizeBarsDisplayTest, ADragByTheCaptionDocksTheBarOnTopWithTheOutlinesSize)
{
    ASSERT_FALSE(m_pBar->m_rectCaption.IsRectEmpty());
    DragScript script;
    Drag(script);
    ASSERT_TRUE(script.bDone);
    ASSERT_FALSE(script.rectOutline.IsRectEmpty()) << g_outlines.size() << " " << script.nStep << " " << m_pBar->IsFloating();
    // Once the outline is gone, the desktop shows the frame again there.
    COLORREF crAfter = DesktopPixel(CPoint(script.rectOutline.left, script.rectOutline.CenterPoint().y));
    EXPECT_NE(script.crDuring, crAfter);
    ASSERT_NE(nullptr, m_pBar->m_pDockBar);
    EXPECT_EQ((int)AFX_IDW_DOCKBAR_TOP, m_pBar->m_pDockBar->GetDlgCtrlID());
    CRect rectOutline = script.rectOutline;
    rectOutline.InflateRect(1, 1);
    EXPECT_EQ(rectOutline.Size(), m_pBar->m_sizeHorz);
}

TEST_F(SizeBarsDisplayTest, TheSameDragWithCtrlHeldFloatsTheBar)
{
    DragScript script;
    script.bCtrl = true;
    Drag(script);
    ASSERT_TRUE(script.bDone);
    EXPECT_TRUE(m_pBar->IsFloating());
}

} // namespace
