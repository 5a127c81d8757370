// The frame's control bars: dock bars, docking and floating, showing and
// hiding, the bar commands, status messages and tooltip texts.
#include "framework/CFrameWnd.h"
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CMiniDockFrameWnd.h"
#include "framework/CCmdUI.h"
#include "framework/CString.h"

namespace {

// The order matters: DockControlBar tries the sides from top to right, so a bar allowed everywhere
// lands at the top when that dock bar exists.
const struct
{
    UINT nID;
    DWORD dwStyle;
} s_dockBars[4] = {
    { AFX_IDW_DOCKBAR_TOP, CBRS_TOP },
    { AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM },
    { AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT },
    { AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT },
};

}  // namespace

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Adding a bar twice has no effect, so callers need not check first. A duplicate entry would
    // survive RemoveControlBar, which takes out one.
    if (pBar != NULL && m_listControlBars.Find(pBar) == NULL)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    // Only the list entry goes; the bar and its window are left alone.
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != NULL)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // GetDlgCtrlID returns 0 on failure, so a search for 0 could match an unrelated bar.
    if (nID == 0)
        return NULL;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        if (pBar->m_hWnd != NULL && (UINT)::GetDlgCtrlID(pBar->m_hWnd) == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle, CRuntimeClass* pDockBarClass)
{
    // A class the program set beforehand is kept.
    if (m_pFloatingFrameClass == NULL)
        m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    // A class that cannot be created dynamically or is not a dock bar is ignored, and plain
    // CDockBar is used. The cast below relies on this check.
    if (pDockBarClass != NULL &&
        (pDockBarClass->m_pfnCreateObject == NULL || !pDockBarClass->IsDerivedFrom(RUNTIME_CLASS(CDockBar))))
        pDockBarClass = NULL;
    for (int i = 0; i < 4; i++)
    {
        // A side that already has its dock bar is skipped, so a later call can add further sides
        // without making duplicates.
        if (!(s_dockBars[i].dwStyle & dwDockStyle & CBRS_ALIGN_ANY) || GetControlBar(s_dockBars[i].nID) != NULL)
            continue;
        CDockBar* pDock = pDockBarClass != NULL ? (CDockBar*)pDockBarClass->CreateObject()
                                                : new (std::nothrow) CDockBar;
        if (pDock == NULL)
            continue;
        // Must be set before Create, since nothing here keeps the pointer and the object has to
        // free itself with its window, even on failure.
        pDock->m_bAutoDelete = TRUE;
        // A failed creation has deleted the dock bar already.
        pDock->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | s_dockBars[i].dwStyle,
                      s_dockBars[i].nID);
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* pDockBar = NULL;
    if (nDockBarID != 0)
    {
        // An unknown id, or one of a bar that is no dock bar, leaves NULL, and the overload below
        // then picks a side itself.
        CControlBar* p = GetControlBar(nDockBarID);
        if (p != NULL && p->IsDockBar())
            pDockBar = (CDockBar*)p;
    }
    DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    // The bar's permitted sides are checked only in this search. A dock bar named by the caller is
    // taken without comparing it with m_dwDockStyle.
    if (pDockBar == NULL)
    {
        // The first of the frame's docked dock bars the bar may go to.
        for (int i = 0; i < 4 && pDockBar == NULL; i++)
        {
            if (!(s_dockBars[i].dwStyle & pBar->m_dwDockStyle & CBRS_ALIGN_ANY))
                continue;
            CControlBar* p = GetControlBar(s_dockBars[i].nID);
            if (p != NULL && p->IsDockBar())
                pDockBar = (CDockBar*)p;
        }
        // No permitted side has a dock bar: the bar stays where it is.
        if (pDockBar == NULL)
            return;
    }
    // The first docking or floating ties the bar to this frame. A site already set is kept, also
    // when the bar moves to a floating frame.
    if (pBar->m_pDockSite == NULL)
    {
        pBar->m_pDockSite = this;
        AddControlBar(pBar);
    }
    pDockBar->DockControlBar(pBar, lpRect);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* pClass = m_pFloatingFrameClass != NULL ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    // The result is cast without a further check, so the class must derive from CMiniDockFrameWnd
    // and support dynamic creation.
    if (pClass->m_pfnCreateObject == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMiniDockFrameWnd)))
        return NULL;
    CMiniDockFrameWnd* pFrame = (CMiniDockFrameWnd*)pClass->CreateObject();
    if (pFrame == NULL)
        return NULL;
    // A failed creation has deleted the frame already.
    if (!pFrame->Create(this, dwStyle))
        return NULL;
    return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    if (pBar->m_pDockSite == NULL)
    {
        pBar->m_pDockSite = this;
        AddControlBar(pBar);
    }
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    // A bar that shares its floating frame, or needs another orientation, falls through and gets a
    // new frame.
    if (pOldDockBar != NULL && pOldDockBar->m_bFloating && pOldDockBar->GetDockedCount() == 1 &&
        (dwStyle & pOldDockBar->m_dwStyle & CBRS_ALIGN_ANY))
    {
        // Alone in a frame of the right orientation: move the frame.
        CFrameWnd* pFrame = (CFrameWnd*)pOldDockBar->GetParent();
        pFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout(TRUE);
        pFrame->UpdateWindow();
        return;
    }
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
    {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        // A dynamically sized bar always floats in a top-aligned frame: a request for
        // CBRS_ALIGN_LEFT becomes CBRS_ALIGN_TOP.
        if (dwStyle & CBRS_ORIENT_VERT)
        {
            dwStyle &= ~CBRS_ALIGN_ANY;
            dwStyle |= CBRS_ALIGN_TOP;
        }
    }
    CMiniDockFrameWnd* pFrame = CreateFloatingFrame(dwStyle);
    if (pFrame == NULL)
        return;
    pFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->m_wndDockBar.DockControlBar(pBar);
    if (pBar->m_pDockContext != NULL)
    {
        // Recorded as the bar's latest floating position and style, reduced to the alignment and
        // multi-bar bits.
        pBar->m_pDockContext->m_ptMRUFloatPos = point;
        pBar->m_pDockContext->m_dwMRUFloatStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    }
    pFrame->RecalcLayout(TRUE);
    // While the main frame is hidden the floating one stays hidden too. SW_SHOWNA shows it without
    // taking activation from the current window.
    if (GetStyle() & WS_VISIBLE)
    {
        pFrame->ShowWindow(SW_SHOWNA);
        pFrame->UpdateWindow();
    }
    // The frame the bar left lays itself out without it.
    DelayRecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    // A floating bar's parent is its small frame, not this one, and that is the frame whose layout
    // has to change.
    CFrameWnd* pParentFrame = pBar->GetParentFrame();
    if (pParentFrame == NULL)
        pParentFrame = this;
    // The bar only notes the wanted state here; the layout that follows, at once or at the next
    // idle pass, puts it into effect.
    pBar->DelayShow(bShow);
    if (bDelay)
        pParentFrame->DelayRecalcLayout();
    else
        pParentFrame->RecalcLayout();
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Nothing moves yet. OnIdleUpdateCmdUI sees the bit and lays out once, however many requests
    // came before.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* p = (CControlBar*)m_listControlBars.GetNext(pos);
        if (!p->IsDockBar() || p->m_hWnd == NULL)
            continue;
        CDockBar* pDockBar = (CDockBar*)p;
        // Only visible dock bars at the frame's sides that match a requested side count; floating
        // ones are passed over.
        if (pDockBar->m_bFloating || !(pDockBar->m_dwStyle & dwDockStyle & CBRS_ALIGN_ANY) ||
            !pDockBar->IsWindowVisible())
            continue;
        CRect rectBar;
        pDockBar->GetWindowRect(&rectBar);
        // An empty dock bar still catches the outline at its edge.
        if (rectBar.Width() == 0)
            rectBar.right++;
        // IntersectRect never reports a hit on an empty rectangle. A dock bar at top 50 and bottom
        // 50 becomes one pixel high, 50 to 51, and can be hit.
        if (rectBar.Height() == 0)
            rectBar.bottom++;
        CRect rectHit;
        if (rectHit.IntersectRect(&rectBar, &rect))
        {
            if (ppDockBar != NULL)
                *ppDockBar = pDockBar;
            // The first hit in list order wins. When nothing is hit, *ppDockBar is left as the
            // caller set it.
            return pDockBar->m_dwStyle & dwDockStyle & CBRS_ALIGN_ANY;
        }
    }
    return 0;
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    // Floating frames are top-level windows owned by this frame, so they are found among the
    // desktop's children by their owner, not among this frame's children.
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        if (::GetWindow(hWnd, GW_OWNER) == m_hWnd)
            ::SendMessageA(hWnd, WM_FLOATSTATUS, dwFlags, 0);
    }
}

void CFrameWnd::UpdateFloatingFrames(WPARAM wParam, LPARAM)
{
    // Floating dock bars stay in this frame's list while their frames are
    // popups out of its tree: the idle update must reach them here.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* p = (CControlBar*)m_listControlBars.GetNext(pos);
        if (!p->IsDockBar() || !((CDockBar*)p)->m_bFloating || p->m_hWnd == NULL)
            continue;
        // The lookup gives NULL for a window without a permanent framework object. The later tests
        // keep this frame from updating itself again.
        CWnd* pFrame = CWnd::FromHandlePermanent(::GetParent(p->m_hWnd));
        if (pFrame == NULL || pFrame == this || !pFrame->IsFrameWnd())
            continue;
        // The frame gets the message directly, because the call after it reaches only its
        // descendants.
        AfxCallWndProc(pFrame, pFrame->m_hWnd, WM_IDLEUPDATECMDUI, wParam, 0);
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, 0, TRUE, TRUE);
    }
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE reports the command as not handled, so routing continues to other targets.
    if (pBar == NULL)
        return FALSE;
    // The command toggles the bar, and the layout follows at once rather than at idle time.
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL)
    {
        // The id may belong to another target, so the search goes on instead of ending with an
        // unchecked item.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    // The low bit of GetKeyState is the toggle state, not whether the key is held down. The
    // indicator is enabled while the lock is on.
    int nVK = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    pCmdUI->Enable((::GetKeyState(nVK) & 1) != 0);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The previous id is returned so that a sender can restore that message later.
    UINT nIDLast = m_nIDLastMessage;
    CWnd* pMessageBar = GetMessageBar();
    // Without a status bar there is nowhere to show it.
    if (pMessageBar == NULL)
        return nIDLast;
    CString strMessage;
    LPCSTR lpsz = NULL;
    // Text passed in lParam takes precedence over the string id in wParam. With neither, or when
    // the string cannot be loaded, the status bar is cleared.
    if (lParam != 0)
    {
        lpsz = (LPCSTR)lParam;
    }
    else if (wParam != 0)
    {
        // The prompt is the string's first line; a tooltip may follow.
        if (strMessage.LoadString((UINT)wParam))
        {
            int nNewLine = strMessage.Find('\n');
            if (nNewLine >= 0)
                strMessage = strMessage.Left(nNewLine);
        }
        lpsz = strMessage;
    }
    ::SetWindowTextA(pMessageBar->m_hWnd, lpsz != NULL ? lpsz : "");
    // The id is recorded even when the text came from lParam.
    m_nIDLastMessage = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (GetMessageBar() == NULL)
        return 0;
    return OnSetMessageString(wParam, lParam);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tip is the second line of the command's string; a tool given by
    // its window stands for that window's id.
    UINT_PTR nID = pNMHDR->idFrom;
    // The ANSI and Unicode notifications have different structures, so the code decides which one
    // to read the flags from.
    BOOL bByHandle = pNMHDR->code == TTN_NEEDTEXTA ? (((NMTTDISPINFOA*)pNMHDR)->uFlags & TTF_IDISHWND) != 0
                                                   : (((NMTTDISPINFOW*)pNMHDR)->uFlags & TTF_IDISHWND) != 0;
    if (bByHandle)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    // String resource ids have 16 bits; 0 also covers a window whose id could not be read.
    if (nID == 0 || nID > 0xFFFF)
        return FALSE;
    CString strFull;
    if (!strFull.LoadString((UINT)nID))
        return FALSE;
    int nNewLine = strFull.Find('\n');
    // "Open a file\nOpen" gives the tip "Open"; a string without a line break is used whole.
    CString strTip = nNewLine >= 0 ? strFull.Mid(nNewLine + 1) : strFull;
    if (pNMHDR->code == TTN_NEEDTEXTA)
    {
        NMTTDISPINFOA* pTTT = (NMTTDISPINFOA*)pNMHDR;
        lstrcpynA(pTTT->szText, strTip, (int)(sizeof(pTTT->szText) / sizeof(pTTT->szText[0])));
    }
    else
    {
        NMTTDISPINFOW* pTTT = (NMTTDISPINFOW*)pNMHDR;
        ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, pTTT->szText,
                              (int)(sizeof(pTTT->szText) / sizeof(pTTT->szText[0])));
        // MultiByteToWideChar does not end the text with a null when the buffer is too small, so
        // the last element is set here. The ANSI branch needs no such step, as lstrcpynA
        // terminates its copy.
        pTTT->szText[sizeof(pTTT->szText) / sizeof(pTTT->szText[0]) - 1] = 0;
    }
    *pResult = 0;
    return TRUE;
}
