/*
 * Implements a small tool-window frame whose caption can follow its owner's activation.
 * PreCreateWindow turns the MFS_ bits into styles the system knows, and later handlers read them
 * back with GetStyle to decide on hit tests, system commands and activation. With MFS_SYNCACTIVE,
 * WM_NCACTIVATE is answered without painting, and the caption changes when WM_FLOATSTATUS arrives,
 * first from OnNcCreate. m_bActive records the state in both modes.
 */
#include "framework/CMiniFrameWnd.h"
#include "framework/CControlBar.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCCREATE()
    ON_WM_NCACTIVATE()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() : m_bActive(FALSE)
{
}

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_strTitle = lpWindowName != NULL ? lpWindowName : "";
    HMENU hMenuOrID = (dwStyle & WS_CHILD) ? (HMENU)(UINT_PTR)nID : NULL;
    // A failed creation has deleted the object already (frames own themselves).
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                          hMenuOrID, NULL);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The base runs first so that the changes below have the last word. The sizing bits are tested
    // before MFS_MOVEFRAME, so a frame with both gets WS_THICKFRAME.
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    // The MFS_ bits tell what the border does; the system only knows
    // WS_THICKFRAME.
    if (cs.style & (MFS_THICKFRAME | MFS_4THICKFRAME))
        cs.style |= WS_THICKFRAME;
    else if (cs.style & MFS_MOVEFRAME)
        cs.style &= ~WS_THICKFRAME;
    return TRUE;
}

// Swapping WS_CHILD for WS_POPUP and adding WS_EX_TOOLWINDOW measures the borders as for a
// floating frame, even when a child's style is passed; FALSE leaves out a menu row.
void CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle, DWORD dwExStyle)
{
    ::AdjustWindowRectEx(lpClientRect, (dwStyle & ~WS_CHILD) | WS_POPUP, FALSE, dwExStyle | WS_EX_TOOLWINDOW);
}

void CMiniFrameWnd::SyncActiveOnNcCreate(CWnd* pWnd)
{
    if (!(pWnd->GetStyle() & MFS_SYNCACTIVE))
        return;
    HWND hTop = AfxGetTopLevelWindow(pWnd->m_hWnd);
    HWND hActive = ::GetForegroundWindow();
    // The owner counts as active when it is the foreground window, or when its last active pop-up
    // is and that pop-up answers FS_SYNCACTIVE with non-zero. The tests run in this order so that
    // no other window is sent the question.
    BOOL bActive = hTop == hActive || (hActive != NULL && ::GetLastActivePopup(hTop) == hActive &&
                                       ::SendMessageA(hActive, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0);
    pWnd->SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
}

BOOL CMiniFrameWnd::SyncActiveOnNcActivate(CWnd* pWnd, BOOL bActive)
{
    // A synchronised caption changes only through WM_FLOATSTATUS.
    if (pWnd->GetStyle() & MFS_SYNCACTIVE)
        return TRUE;
    return (BOOL)pWnd->DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

LRESULT CMiniFrameWnd::SyncActiveOnFloatStatus(CWnd* pWnd, WPARAM wParam)
{
    DWORD dwStyle = pWnd->GetStyle();
    // DefWindowProc is called directly because a sent WM_NCACTIVATE would stop in
    // SyncActiveOnNcActivate and never repaint the caption.
    if ((dwStyle & MFS_SYNCACTIVE) && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
        pWnd->DefWindowProc(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0, 0);
    if (wParam & (FS_SHOW | FS_HIDE))
        pWnd->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                             ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (wParam & (FS_ENABLE | FS_DISABLE))
        pWnd->EnableWindow((wParam & FS_ENABLE) != 0);
    // Asked whether it stands for its owner's activation: it does when active.
    if (wParam & FS_SYNCACTIVE)
        return (dwStyle & MFS_SYNCACTIVE) && ::GetActiveWindow() == pWnd->m_hWnd;
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcCreate(LPCREATESTRUCT lpcs)
{
    if (!CFrameWnd::OnNcCreate(lpcs))
        return FALSE;
    SyncActiveOnNcCreate(this);
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // Synchronised frames set m_bActive in OnFloatStatus instead, as their own activation says
    // nothing about the caption.
    if (!(GetStyle() & MFS_SYNCACTIVE))
        m_bActive = bActive;
    return SyncActiveOnNcActivate(this, bActive);
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & MFS_SYNCACTIVE) && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
        m_bActive = (wParam & FS_ACTIVATE) != 0;
    return SyncActiveOnFloatStatus(this, wParam);
}

UINT CMiniFrameWnd::OnNcHitTest(CPoint)
{
    UINT nHit = (UINT)Default();
    DWORD dwStyle = GetStyle();
    if (dwStyle & MFS_4THICKFRAME)
    {
        // Edges only: the corners size along one side.
        if (nHit == HTTOPLEFT || nHit == HTTOPRIGHT)
            nHit = HTTOP;
        else if (nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT)
            nHit = HTBOTTOM;
    }
    else if ((dwStyle & MFS_MOVEFRAME) && !(dwStyle & WS_THICKFRAME) && nHit >= HTSIZEFIRST && nHit <= HTSIZELAST)
    {
        nHit = HTCAPTION;
    }
    return nHit;
}

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits itself: 0xF012 masks to 0xF010, SC_MOVE. DefWindowProc
    // below still gets the unmasked value.
    UINT nCommand = nID & 0xFFF0;
    if ((GetStyle() & MFS_BLOCKSYSMENU) && nCommand == SC_KEYMENU)
        return;
    if (nCommand == SC_CLOSE)
    {
        // Sending WM_CLOSE gives a derived class's OnClose the say; a floating dock frame hides
        // there.
        SendMessage(WM_CLOSE);
        return;
    }
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}
