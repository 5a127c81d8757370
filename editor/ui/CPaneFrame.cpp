/*
 * Keeps a pane's view fitted under its toolbar and routes commands the pane does not handle.
 * Derived panes set the bar and view pointers; until both are set, PlaceView does nothing. While
 * m_bLayoutLock is set, moves are suppressed and a resize asks the parent for a new layout, so
 * code that positions a pane itself must clear the lock first.
 */
#include "editor/ui/CPaneFrame.h"

#include "editor/app/CEditorApp.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMainFrame.h"

IMPLEMENT_DYNAMIC(CPaneFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPaneFrame, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CPaneFrame::CPaneFrame(const UINT* forwarded, int forwardedCount)
    : m_bLayoutLock(0), m_pBarWnd(nullptr), m_pViewWnd(nullptr), m_pForwarded(forwarded),
      m_nForwarded(forwardedCount)
{
}

void CPaneFrame::PlaceBelow(HWND parent, HWND bar, HWND child)
{
    if (!parent || !bar || !child)
        return;
    RECT client, barRect;
    ::GetClientRect(parent, &client);
    ::GetWindowRect(bar, &barRect);
    // The bar's height comes from screen coordinates, where only the difference matters: a 28
    // pixel bar in a 300 pixel client area leaves the child 272 pixels, starting at y = 28.
    int barHeight = barRect.bottom - barRect.top;
    ::SetWindowPos(child, NULL, 0, barHeight, client.right, client.bottom - barHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaneFrame::PlaceView()
{
    if (m_pBarWnd && m_pViewWnd)
        PlaceBelow(m_hWnd, m_pBarWnd->m_hWnd, m_pViewWnd->m_hWnd);
}

void CPaneFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    PlaceView();
    // A size change the layout did not make (the user's) lays all panes out again.
    CControlWindow* control = static_cast<CControlWindow*>(GetParent());
    if (m_bLayoutLock && control)
        control->RecalcLayout();
}

void CPaneFrame::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // Panes keep their places; the other flags (a size or show change) still apply.
    if (m_bLayoutLock)
        lpwndpos->flags |= SWP_NOMOVE;
    CFrameWnd::OnWindowPosChanging(lpwndpos);
}

BOOL CPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The pane's own handlers come first; only ids in the forwarded list reach the main frame,
    // whose answer is then final.
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CEditorApp* app = GetEditorApp();
    for (int i = 0; i < m_nForwarded; ++i)
    {
        if (m_pForwarded[i] == nID && app && app->m_pMainFrame)
            return app->m_pMainFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    return FALSE;
}
