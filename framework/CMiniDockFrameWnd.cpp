/*
 * Builds and runs a floating window around a dock bar. Create makes the frame, trims its system
 * menu and then moves the dock bar in; RecalcLayout afterwards keeps the caption and visibility in
 * step with the bars. Mouse presses on the caption or border go to the dock context of a single
 * bar when that bar can take them, and to the base class otherwise. Closing hides the bars and
 * lets RecalcLayout hide the frame, so the window itself survives.
 */
#include "framework/CMiniDockFrameWnd.h"
#include "framework/CDockContext.h"
#include "framework/CMenu.h"
#include "framework/CString.h"
#include "framework/CDataExchange.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCHITTEST()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE)
{
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // No layout before the dock bar is in.
    m_bInRecalcLayout = TRUE;
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME | MFS_SYNCACTIVE |
                    MFS_BLOCKSYSMENU | FWS_SNAPTOBARS;
    if (dwBarStyle & CBRS_SIZE_DYNAMIC)
        dwStyle &= ~MFS_MOVEFRAME;
    if (!CMiniFrameWnd::CreateEx(0, NULL, "", dwStyle, rectDefault, pParent))
        return FALSE;   // the object is gone

    // GetSystemMenu(FALSE) gives this window its own copy of the menu, so the edits touch no other
    // window.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
    {
        pSysMenu->DeleteMenu(SC_SIZE, MF_BYCOMMAND);
        pSysMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
        pSysMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
        pSysMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
        CString strHide;
        // The close item is replaced only once its new text has loaded. It keeps the ID SC_CLOSE,
        // so choosing it still ends in OnClose.
        if (strHide.LoadString(AFX_IDS_HIDE))
        {
            pSysMenu->DeleteMenu(SC_CLOSE, MF_BYCOMMAND);
            pSysMenu->AppendMenu(MF_STRING | MF_ENABLED, SC_CLOSE, strHide);
        }
    }

    // Left and right both become CBRS_ALIGN_LEFT, a vertical dock bar; top, bottom and no
    // alignment become CBRS_ALIGN_TOP.
    DWORD dwDockStyle = (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    dwDockStyle |= dwBarStyle & CBRS_FLOAT_MULTI;
    if (!m_wndDockBar.Create(pParent, WS_CHILD | WS_VISIBLE | dwDockStyle, AFX_IDW_DOCKBAR_FLOAT))
    {
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    m_wndDockBar.SetParent(this);
    // What its bars do not handle goes to the dock site, not to this frame.
    m_wndDockBar.SetOwner(pParent);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout)
        return;
    CMiniFrameWnd::RecalcLayout(bNotify);
    // The caption shows the bar's name.
    char szTitle[260];
    m_wndDockBar.GetWindowText(szTitle, (int)sizeof(szTitle));
    AfxSetWindowTextIfChanged(m_hWnd, szTitle);
    // A frame whose bars are all hidden hides too; it shows again with them
    // while its dock site shows.
    if (m_wndDockBar.m_hWnd == NULL)
        return;
    // Of the four combinations only the two mismatches act. SW_SHOWNA shows the frame without
    // activating it, so the user's window keeps the focus.
    BOOL bAnyVisible = m_wndDockBar.GetDockedVisibleCount() != 0;
    if (!bAnyVisible && IsWindowVisible())
        ShowWindow(SW_HIDE);
    else if (bAnyVisible && !IsWindowVisible())
    {
        CWnd* pSite = GetParent();
        if (pSite != NULL && pSite->IsWindowVisible())
            ShowWindow(SW_SHOWNA);
    }
}

void CMiniDockFrameWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

// A frame that may hold several bars gives NULL even if it holds one, so its caption drags the
// whole frame. Otherwise the first non-NULL slot wins: for NULL, bar, NULL the loop returns at
// index 1.
CControlBar* CMiniDockFrameWnd::GetSingleBar() const
{
    if (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)
        return NULL;
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i);
        if (pBar != NULL)
            return pBar;
    }
    return NULL;
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing hides the bars; they can be shown again.
    m_wndDockBar.ShowAll(FALSE);
    // No bar is visible now, so this call hides the frame; the base OnClose is not called.
    RecalcLayout();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = GetSingleBar();
    if (nHitTest == HTCAPTION && pBar != NULL && pBar->m_pDockContext != NULL)
    {
        // Activate the frame the bar belongs to, then drag the bar itself.
        CWnd* pTop = GetTopLevelOwner();
        if (pTop != NULL)
            pTop->SetActiveWindow();
        pBar->m_pDockContext->StartDrag(point);
        return;
    }
    // Only a single bar with CBRS_SIZE_DYNAMIC resizes through its dock context. The base hit test
    // has already turned corner codes into HTTOP or HTBOTTOM.
    if (nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST && pBar != NULL &&
        (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && pBar->m_pDockContext != NULL)
    {
        pBar->m_pDockContext->StartResize((int)nHitTest, point);
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = GetSingleBar();
    if (nHitTest == HTCAPTION && pBar != NULL && pBar->m_pDockContext != NULL)
    {
        pBar->m_pDockContext->ToggleDocking();
        return;
    }
    CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

UINT CMiniDockFrameWnd::OnNcHitTest(CPoint point)
{
    return CMiniFrameWnd::OnNcHitTest(point);
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage)
{
    // Resizing leaves the activation where it is.
    if (nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST)
        return MA_NOACTIVATE;
    return CMiniFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, nMessage);
}

void CMiniDockFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    CMiniFrameWnd::OnSysCommand(nID, lParam);
}
