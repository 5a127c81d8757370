/*
 * Keeps a tab strip in step with the size bars of one dock bar. Items carry bar pointers that the
 * strip does not own, so a bar must pass through RemoveTab before it is deleted. Inserting and
 * removing change the items first, then the selection, and finally show the selected bar while
 * hiding the others. The last selected bar is remembered so that horizontal dock bars can hand its
 * width to the next one.
 */
#include "toolkit/docking/COXDockBarTabCtrl.h"
#include "framework/Afx.h"
#include "framework/CFrameWnd.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"

IMPLEMENT_DYNAMIC(COXDockBarTabCtrl, CTabCtrl)

COXDockBarTabCtrl::COXDockBarTabCtrl(COXSizeDockBar* pDockBar)
    : m_pDockBar(pDockBar), m_pLastSelectedBar(NULL)
{
}

COXDockBarTabCtrl::~COXDockBarTabCtrl()
{
}

// NULL stands for a missing window as well as an index without an item, so callers can pass
// GetCurSel's -1 straight in.
COXSizeControlBar* COXDockBarTabCtrl::GetTabBar(int nTab) const
{
    if (m_hWnd == NULL)
        return NULL;
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!GetItem(nTab, &item))
        return NULL;
    return (COXSizeControlBar*)item.lParam;
}

int COXDockBarTabCtrl::FindTab(COXSizeControlBar* pBar) const
{
    if (m_hWnd == NULL)
        return -1;
    int n = GetItemCount();
    for (int i = 0; i < n; i++)
    {
        if (GetTabBar(i) == pBar)
            return i;
    }
    return -1;
}

int COXDockBarTabCtrl::HitTestTab(int x, int y, COXSizeControlBar*)
{
    if (m_hWnd == NULL || m_pDockBar == NULL || m_pDockBar->m_hWnd == NULL)
        return -1;
    CRect rect;
    m_pDockBar->GetWindowRect(&rect);
    CPoint pt(x, y);
    // x and y are screen coordinates. With the bottom edge at 600, y from 552 to 599 counts as the
    // strip.
    if (!rect.PtInRect(pt) || y < rect.bottom - 48)
        return -1;
    TCHITTESTINFO info = {};
    ScreenToClient(&pt);
    info.pt = pt;
    int nHit = HitTest(&info);
    return nHit < 0 ? 0 : nHit;
}

BOOL COXDockBarTabCtrl::PassedMiddle(int nFrom, int nTo, int x, int nLeft, int nRight)
{
    // For a target from 100 to 160 the middle is 130: a tab moving right needs x >= 130, one
    // moving left x <= 130.
    int nMiddle = nLeft + (nRight - nLeft) / 2;
    return nTo > nFrom ? x >= nMiddle : x <= nMiddle;
}

BOOL COXDockBarTabCtrl::MoveTab(int nFrom, int nTo, CPoint ptScreen)
{
    if (nFrom == nTo || m_hWnd == NULL)
        return FALSE;
    CRect rectTo;
    if (!GetItemRect(nTo, &rectTo))
        return FALSE;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    if (!PassedMiddle(nFrom, nTo, pt.x, rectTo.left, rectTo.right))
        return FALSE;
    char szText[257];
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = szText;
    item.cchTextMax = 256;
    if (!GetItem(nFrom, &item))
        return FALSE;
    szText[256] = '\0';
    // Text and parameter were read beforehand because deletion loses them. nTo needs no correction
    // in either direction: moving 0 to 2 in A B C leaves B C, and inserting at 2 gives B C A.
    DeleteItem(nFrom);
    InsertItem(nTo, &item);
    SetCurSel(nTo);
    return TRUE;
}

void COXDockBarTabCtrl::ShowSelectedTab()
{
    if (m_hWnd == NULL || m_pDockBar == NULL)
        return;
    int nSel = GetCurSel();
    // Without a selection this is NULL; the loop then hides every tabbed bar that has a dock site,
    // and nothing is laid out.
    COXSizeControlBar* pSelected = GetTabBar(nSel);
    int n = GetItemCount();
    for (int i = 0; i < n; i++)
    {
        COXSizeControlBar* pBar = GetTabBar(i);
        if (pBar == NULL || pBar->m_hWnd == NULL)
            continue;
        CFrameWnd* pFrame = pBar->m_pDockSite;
        if (pFrame != NULL)
            pFrame->ShowControlBar(pBar, pBar == pSelected, TRUE);
    }
    if (pSelected == NULL)
        return;
    if (m_pDockBar->IsHorzDockBar())
    {
        // The incoming bar takes over the width of the one it replaces, so switching tabs keeps
        // the horizontal width.
        if (m_pLastSelectedBar != NULL && m_pLastSelectedBar != pSelected)
            pSelected->m_sizeHorz.cx = m_pLastSelectedBar->m_sizeHorz.cx;
        m_pLastSelectedBar = pSelected;
        return;
    }
    CRect rect;
    m_pDockBar->GetClientRect(&rect);
    UINT nID = (UINT)m_pDockBar->GetDlgCtrlID();
    if (nID == AFX_IDW_DOCKBAR_LEFT)
        rect.right -= 3;
    else if (nID == AFX_IDW_DOCKBAR_RIGHT)
        rect.left += 4;
    rect.bottom -= m_pDockBar->GetTabStripHeight();
    pSelected->MoveWindow(&rect);
    // A left dock bar with a 200 x 400 client area and a strip of 24 gives the bar 197 x 376 and
    // records 197 x 381.
    pSelected->m_sizeVert = CSize(rect.Width(), rect.Height() + 5);
}

void COXDockBarTabCtrl::RemoveTab(COXSizeControlBar* pBar)
{
    // Done before the early return, so the pointer is dropped even when the strip has no window.
    // pBar itself is compared but not dereferenced here.
    if (m_pLastSelectedBar == pBar)
        m_pLastSelectedBar = NULL;
    if (m_hWnd == NULL || GetItemCount() == 0)
        return;
    int nTab = FindTab(pBar);
    if (nTab >= 0)
        DeleteItem(nTab);
    if (GetItemCount() == 1)
    {
        // A set of two dissolves: the bar left behind loses its tab too
        // and shows.
        COXSizeControlBar* pLeft = GetTabBar(0);
        DeleteItem(0);
        if (m_pLastSelectedBar == pLeft)
            m_pLastSelectedBar = NULL;
        if (pLeft != NULL && pLeft->m_hWnd != NULL && pLeft->m_pDockSite != NULL)
            pLeft->m_pDockSite->ShowControlBar(pLeft, TRUE, TRUE);
    }
    else if (nTab >= 0 && GetItemCount() >= 2)
    {
        // The left neighbour is selected, or the new first tab when tab 0 went.
        SetCurSel(nTab > 0 ? nTab - 1 : 0);
        ShowSelectedTab();
    }
    if (m_pDockBar != NULL)
        m_pDockBar->PositionTabStrip();
}

int COXDockBarTabCtrl::InsertBarItem(int nIndex, COXSizeControlBar* pBar)
{
    char szText[257];
    pBar->GetWindowText(szText, 256);
    szText[256] = '\0';
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = szText;
    item.lParam = (LPARAM)pBar;
    return InsertItem(nIndex, &item);
}

BOOL COXDockBarTabCtrl::InsertTab(COXSizeControlBar* pBar, int nIndex, BOOL bLayout)
{
    if (m_hWnd == NULL || m_pDockBar == NULL || m_pDockBar->CountSizeControlBars(pBar) == 0)
        return FALSE;
    // Size bars that have no tab yet get one first, so nIndex below refers to the completed strip.
    // Null entries and values under 0x10000 (bar ids) are not pointers and must be skipped before
    // the cast.
    for (INT_PTR i = 0; i < m_pDockBar->m_arrBars.GetSize(); i++)
    {
        void* p = m_pDockBar->m_arrBars[i];
        if (p == NULL || (UINT_PTR)p < 0x10000)
            continue;
        CControlBar* pOther = (CControlBar*)p;
        if (pOther == pBar || pOther->m_hWnd == NULL || !pOther->IsKindOf(RUNTIME_CLASS(COXSizeControlBar)) ||
            FindTab((COXSizeControlBar*)pOther) >= 0)
            continue;
        InsertBarItem(0, (COXSizeControlBar*)pOther);
    }
    int nCount = GetItemCount();
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    int nNew = InsertBarItem(nIndex, pBar);
    SetCurSel(nNew);
    m_pDockBar->PositionTabStrip();
    if (bLayout)
    {
        ShowSelectedTab();
        return TRUE;
    }
    // Without layout the other bars are merely hidden; showing and sizing pBar is left to the
    // caller.
    int n = GetItemCount();
    for (int i = 0; i < n; i++)
    {
        COXSizeControlBar* p = GetTabBar(i);
        if (p != NULL && i != nNew && p->m_pDockSite != NULL)
            p->m_pDockSite->ShowControlBar(p, FALSE, TRUE);
    }
    return TRUE;
}

LRESULT COXDockBarTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CTabCtrl::WindowProc(message, wParam, lParam);
}
