/*
 * Implements a dock bar that keeps resizable bars in rows, shares out each row's length among them
 * and can stack them behind a tab strip along its bottom edge. The row code copies the bar array
 * into plain entries, lets the row model or the maximiser do the arithmetic, and writes the
 * results back into the bars' stored sizes and, outside a layout query, their windows. Docking
 * settles tab membership first, then works out an insertion point and leaves the array change to
 * the base class. The static helpers find a dock bar under a point, create the size dock bars of a
 * frame and clear a bar from the tab sets. The bar array is the shared state: NULL ends a row, and
 * small values stand for bars that are not present.
 */
#include "toolkit/docking/COXSizeDockBar.h"
#include "framework/Afx.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinThread.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeToolBar.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXMenuBar.h"

#include <new>

IMPLEMENT_DYNAMIC(COXSizeDockBar, CDockBar)

namespace {

// Height in pixels of the strip while it holds at least one tab; GetTabStripHeight gives 0
// otherwise.
const int kTabStripHeight = 28;

// The entries of a bar array as the row model sees them; freed by the holder.
class RowModelBuffer
{
public:
    // Takes a snapshot of the array, so window changes made afterwards do not show in the entries.
    // The extra element keeps the allocation non-empty for an empty array. If memory runs out the
    // count becomes 0, so loops over the model do nothing.
    RowModelBuffer(const COXSizeDockBar* pDockBar, const CPtrArray& arr, BOOL bWidthLess1)
        : m_nCount((int)arr.GetSize()), m_pEntries(new (std::nothrow) OXRowEntry[arr.GetSize() + 1])
    {
        if (m_pEntries == NULL)
            m_nCount = 0;
        else
            pDockBar->BuildModel(arr, m_pEntries, bWidthLess1);
    }
    // The buffer owns its entries through a raw pointer, so an instance must not be copied: both
    // copies would free the same block.
    ~RowModelBuffer() { delete[] m_pEntries; }
    const OXRowEntry* Entries() const { return m_pEntries; }
    int Count() const { return m_nCount; }

private:
    int m_nCount;
    OXRowEntry* m_pEntries;
};

BOOL IsSizeBar(const CControlBar* pBar)
{
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(COXSizeControlBar));
}

// A size toolbar counts as a size bar for docking and maximising, but not here: the row model
// marks it as an ordinary bar, so it takes up length without being given a share.
BOOL IsRowSizeBar(const CControlBar* pBar)
{
    return IsSizeBar(pBar) && !pBar->IsKindOf(RUNTIME_CLASS(COXSizeToolBar));
}

// Gives the bar at an index, or NULL for a row end, a placeholder or a bar without a window. A
// larger value is dereferenced to read its window handle, so a bar has to leave the array before
// its object is freed.
CControlBar* BarAt(const CPtrArray& arr, INT_PTR i)
{
    void* p = arr[i];
    // Values below 0x10000 are placeholder numbers stored in the pointer slot, not addresses, and
    // must not be dereferenced.
    if (p == NULL || (UINT_PTR)p < 0x10000)
        return NULL;
    CControlBar* pBar = (CControlBar*)p;
    return pBar->m_hWnd != NULL ? pBar : NULL;
}

}  // namespace

COXSizeDockBar::COXSizeDockBar()
    : m_wndTabCtrl(this), m_nTabIndexForJoin(-1)
{
}

COXSizeDockBar::~COXSizeDockBar()
{
}

// Both edges of a window border together: a border metric of 1 pixel gives 2.
int COXSizeDockBar::DoubledBorder(BOOL bHorz)
{
    return 2 * ::GetSystemMetrics(bHorz ? SM_CXBORDER : SM_CYBORDER);
}

// Fills one entry per array element at the same index, so an index found in the model can be used
// directly in the array. pEntries must have room for arr.GetSize() entries. Extents come from the
// window rectangles on screen, not from the stored bar sizes.
void COXSizeDockBar::BuildModel(const CPtrArray& arr, OXRowEntry* pEntries, BOOL bWidthLess1) const
{
    BOOL bHorz = IsHorzDockBar();
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
    {
        OXRowEntry& e = pEntries[i];
        // Row ends and placeholders leave the loop early, so the zero extents and cleared flags
        // have to be set before the kind is decided.
        e.nAlong = e.nAcross = 0;
        e.bVisible = e.bSizeBar = FALSE;
        void* p = arr[i];
        if (p == NULL)
        {
            e.nKind = OXRowEntry::RowEnd;
            continue;
        }
        CControlBar* pBar = BarAt(arr, i);
        if (pBar == NULL)
        {
            e.nKind = OXRowEntry::PlaceHolder;
            continue;
        }
        e.nKind = OXRowEntry::Bar;
        CRect rect;
        pBar->GetWindowRect(&rect);
        e.nAlong = bHorz ? rect.Width() : rect.Height();
        // The one-pixel reduction applies to the row thickness of a vertical dock bar alone: a bar
        // 200 wide is entered as 199. FindRowAtPoint asks for it; the measuring and sharing calls
        // do not.
        e.nAcross = bHorz ? rect.Height() : rect.Width() - (bWidthLess1 ? 1 : 0);
        e.bVisible = pBar->IsVisible();
        e.bSizeBar = IsRowSizeBar(pBar);
    }
}

// Looks at index 1 because index 0 holds the NULL that precedes the first row. Unlike BarAt it
// does not test the window handle, so callers must be ready for a bar without a window.
CControlBar* COXSizeDockBar::GetFirstControlBar(const CDockBar* pDockBar)
{
    if (pDockBar == NULL || pDockBar->m_arrBars.GetSize() < 2)
        return NULL;
    void* p = pDockBar->m_arrBars[1];
    if (p == NULL || (UINT_PTR)p < 0x10000)
        return NULL;
    return (CControlBar*)p;
}

// Includes hidden bars and size toolbars. pExclude lets a caller ask about the other bars when the
// one being moved may already be docked here.
int COXSizeDockBar::CountSizeControlBars(CControlBar* pExclude) const
{
    int n = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (pBar != NULL && pBar != pExclude && IsSizeBar(pBar))
            n++;
    }
    return n;
}

COXSizeControlBar* COXSizeDockBar::FindSizeControlBar(CControlBar* pExclude) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (pBar != NULL && pBar != pExclude && IsSizeBar(pBar))
            return (COXSizeControlBar*)pBar;
    }
    return NULL;
}

COXCoolToolBar* COXSizeDockBar::FindCoolToolBar(CControlBar* pExclude) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = BarAt(m_arrBars, i);
        if (pBar != NULL && pBar != pExclude && pBar->IsKindOf(RUNTIME_CLASS(COXCoolToolBar)))
            return (COXCoolToolBar*)pBar;
    }
    return NULL;
}

OXRowMeasure COXSizeDockBar::MeasureDockRow(int nFirst, const CPtrArray& arrBars) const
{
    RowModelBuffer model(this, arrBars, FALSE);
    return COXDockRowModel::Measure(model.Entries(), model.Count(), nFirst);
}

// Shares nLength pixels among the visible size bars of the row that starts at index nFirst and
// stores the outcome as their docked size for this orientation. Returns FALSE, with no bar
// changed, when memory runs out, the array is empty or the model declines.
BOOL COXSizeDockBar::DistributeDockRow(int nFirst, int nLength, const CPtrArray& arrBars)
{
    RowModelBuffer model(this, arrBars, FALSE);
    if (model.Count() == 0)
        return FALSE;
    // Shares are indexed like the array, not like the list of size bars, so entries for other bars
    // are simply skipped below.
    int* pShares = new (std::nothrow) int[model.Count()];
    if (pShares == NULL)
        return FALSE;
    BOOL bHorz = IsHorzDockBar();
    OXRowMeasure measure;
    BOOL bDone = COXDockRowModel::Distribute(model.Entries(), model.Count(), nFirst, nLength, DoubledBorder(bHorz),
                                             pShares, &measure);
    for (int i = nFirst; bDone && i < model.Count() && model.Entries()[i].nKind != OXRowEntry::RowEnd; i++)
    {
        const OXRowEntry& e = model.Entries()[i];
        if (e.nKind != OXRowEntry::Bar || !e.bVisible || !e.bSizeBar)
            continue;
        // The cast needs no NULL test: the model marks an entry as a bar only if BarAt returned
        // one, and the size-bar flag was set from its class.
        COXSizeControlBar* pBar = (COXSizeControlBar*)BarAt(arrBars, i);
        CSize size = bHorz ? CSize(pShares[i], measure.nThickness) : CSize(measure.nThickness, pShares[i]);
        if (bHorz)
            pBar->m_sizeHorz = size;
        else
            pBar->m_sizeVert = size;
        // Negative shares of an over-full row stay in the sizes; the window
        // cannot be smaller than nothing.
        if (!m_bLayoutQuery)
            pBar->SetWindowPos(NULL, 0, 0, size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    delete[] pShares;
    return bDone;
}

// Makes room for a bar that is already in the array by shrinking the size bars beside it. The bar
// itself keeps its size, and so do neighbours that are not size bars.
void COXSizeDockBar::FitBarIntoRow(CControlBar* pBar)
{
    int nPos = FindBar(pBar);
    if (nPos < 0)
        return;
    int nFirst = nPos;
    while (nFirst > 0 && m_arrBars[nFirst - 1] != NULL)
        nFirst--;
    // Reaching index 0 means no NULL precedes the bar, so there is no properly started row to fit
    // it into.
    if (nFirst == 0)
        return;
    CPtrArray arrRow;
    for (INT_PTR i = nFirst; i < m_arrBars.GetSize() && m_arrBars[i] != NULL; i++)
    {
        if (m_arrBars[i] != pBar)
            arrRow.Add(m_arrBars[i]);
    }
    // The copied row needs its own closing NULL, because row scans stop at a row end.
    arrRow.Add(NULL);
    OXRowMeasure measure = MeasureDockRow(0, arrRow);
    CRect rect;
    pBar->GetWindowRect(&rect);
    int e = IsHorzDockBar() ? rect.Width() : rect.Height();
    // A size bar next to other size bars also needs the 8-pixel gap that DockControlBar leaves
    // between them. If the others measure 600 in total and the new bar is 200 long, e becomes 208
    // and 392 pixels are left to share out.
    if (IsRowSizeBar(pBar) && measure.nSizeBars > 0)
        e += 8;
    int nLength = measure.nTotal - e;
    DistributeDockRow(0, nLength > 0 ? nLength : 0, arrRow);
}

// Uses the centre of the rectangle, so a dragged bar belongs to the row under its middle rather
// than under its corner. The result is an array index, and callers treat 0 or an index past the
// end as no row.
int COXSizeDockBar::FindRowAtPoint(const CRect& rectScreen) const
{
    CRect rect = rectScreen;
    ScreenToClient(&rect);
    CPoint ptCentre(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
    BOOL bHorz = IsHorzDockBar();
    RowModelBuffer model(this, m_arrBars, !bHorz);
    return COXDockRowModel::FindRow(model.Entries(), model.Count(), bHorz ? ptCentre.y : ptCentre.x,
                                    DoubledBorder(FALSE));
}

// Passes the bar's own index along with the row so that the model can tell it from its neighbours;
// FindBar gives a negative index for a bar that is not docked here.
int COXSizeDockBar::CountBarsInRow(CControlBar* pBar, const CRect& rectScreen) const
{
    int nPos = FindRowAtPoint(rectScreen);
    if (nPos == 0 || nPos >= m_arrBars.GetSize())
        return 0;
    RowModelBuffer model(this, m_arrBars, FALSE);
    return COXDockRowModel::CountInRow(model.Entries(), model.Count(), nPos, FindBar(pBar));
}

// Maximises or restores a bar along its row. The lengths and flags of the row's size bars are
// copied out, changed together by the maximiser and written back; a layout of the frame then
// applies them.
void COXSizeDockBar::MaximizeInRow(COXSizeControlBar* pBar, BOOL bMaximize)
{
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    int nEnd = FindRowAtPoint(rectBar);
    int nFirst = nEnd;
    // The index found may lie anywhere in the row, so step back to the element just after the
    // preceding NULL.
    while (nFirst > 0 && m_arrBars[nFirst - 1] != NULL)
        nFirst--;
    if (nFirst == 0 || FindBar(pBar) < 0)
        return;
    BOOL bHorz = IsHorzDockBar();
    // The row's visible size bars, the bar itself among them.
    OXMaxEntry arrEntries[64];
    COXSizeControlBar* arrBars[64];
    int nCount = 0, nSelf = -1;
    // The scan stops at the row's end or after 64 collected bars, the size of the two local
    // arrays. arrBars[k] and arrEntries[k] must describe the same bar, since results are written
    // back by that index.
    for (int i = nFirst; i < m_arrBars.GetSize() && m_arrBars[i] != NULL && nCount < 64; i++)
    {
        CControlBar* p = BarAt(m_arrBars, i);
        // The bar itself is taken even while hidden, since the maximiser needs its position among
        // the entries; other hidden bars are left out.
        if (p == NULL || !IsSizeBar(p) || (p != pBar && !p->IsVisible()))
            continue;
        COXSizeControlBar* pSize = (COXSizeControlBar*)p;
        OXMaxEntry& e = arrEntries[nCount];
        CSize& size = bHorz ? pSize->m_sizeHorz : pSize->m_sizeVert;
        e.nLength = bHorz ? size.cx : size.cy;
        e.nRestore = bHorz ? pSize->m_sizeRestore.cx : pSize->m_sizeRestore.cy;
        e.bVisible = TRUE;
        e.bMaximized = pSize->m_bMaximized;
        if (p == pBar)
            nSelf = nCount;
        arrBars[nCount++] = pSize;
    }
    if (nSelf < 0)
        return;
    COXRowMaximizer::Apply(arrEntries, nCount, nSelf, bMaximize);
    for (int i = 0; i < nCount; i++)
    {
        COXSizeControlBar* pSize = arrBars[i];
        CSize& size = bHorz ? pSize->m_sizeHorz : pSize->m_sizeVert;
        (bHorz ? size.cx : size.cy) = arrEntries[i].nLength;
        // Only the extent along the row is a restore value; the other one is refreshed from the
        // current size. In a horizontal row, a restore length of 180 with a height of 120 is
        // stored as 180 by 120.
        pSize->m_sizeRestore = bHorz ? CSize(arrEntries[i].nRestore, size.cy) : CSize(size.cx, arrEntries[i].nRestore);
        // Another bar that lost its maximised state gets its flag cleared and its frame redrawn,
        // so that its maximise button matches. The bar being changed is handled after the layout.
        if (i != nSelf && pSize->m_bMaximized && !arrEntries[i].bMaximized)
        {
            pSize->m_bMaximized = FALSE;
            pSize->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
        }
    }
    CFrameWnd* pFrame = pBar->GetParentFrame();
    if (pFrame != NULL)
        pFrame->RecalcLayout();
    if (pBar->m_bMaximized != bMaximize)
    {
        pBar->m_bMaximized = bMaximize;
        pBar->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
    }
}

// Counts the bar itself, so 1 means it is alone and DockControlBar takes more than 1 as grounds
// for starting a tab set. Only left edges are compared: they must be equal in a horizontal dock
// bar, while a vertical one accepts a difference of up to 4 pixels, so 100 and 104 match but 100
// and 105 do not.
int COXSizeDockBar::CountBarsAtSamePlace(COXSizeControlBar* pBar) const
{
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    BOOL bHorz = IsHorzDockBar();
    int n = 1;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* p = BarAt(m_arrBars, i);
        if (p == NULL || p == pBar || !IsSizeBar(p) || !p->IsVisible())
            continue;
        CRect rect;
        p->GetWindowRect(&rect);
        int d = rect.left - rectBar.left;
        if (bHorz ? d == 0 : (d < 5 && d > -5))
            n++;
    }
    return n;
}

int COXSizeDockBar::GetTabStripHeight() const
{
    if (m_wndTabCtrl.m_hWnd == NULL)
        return 0;
    return m_wndTabCtrl.GetItemCount() > 0 ? kTabStripHeight : 0;
}

// Without tabs the height is 0, which collapses the strip at the bottom edge without hiding the
// window.
void COXSizeDockBar::PositionTabStrip()
{
    if (m_wndTabCtrl.m_hWnd == NULL)
        return;
    CRect rect;
    GetClientRect(&rect);
    int cy = GetTabStripHeight();
    m_wndTabCtrl.MoveWindow(rect.left, rect.bottom - cy, rect.Width(), cy, TRUE);
}

// The value is computed from the row ends, visibility and on-screen extents in the model, so
// comparing two signatures can reveal a layout change without keeping the entries.
DWORD COXSizeDockBar::GetLayoutSignature() const
{
    RowModelBuffer model(this, m_arrBars, FALSE);
    return COXDockRowModel::Signature(model.Entries(), model.Count());
}

// Docks a bar at a screen rectangle, or at the base class's default place if there is none. The
// order matters: tab membership is settled before the early return, so dropping a bar on a tab
// takes effect even when its rectangle has not changed.
void COXSizeDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRectScreen)
{
    BOOL bSizeBar = IsSizeBar(pBar);
    COXSizeControlBar* pSizeBar = bSizeBar ? (COXSizeControlBar*)pBar : NULL;
    // Read before the base class docks the bar and changes this pointer; the sizing step at the
    // end still needs to know where the bar came from.
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    if (bSizeBar && pOldDockBar != NULL && pOldDockBar != this && pOldDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)))
    {
        COXSizeDockBar* pOld = (COXSizeDockBar*)pOldDockBar;
        // A bar coming from another size dock bar gives up its tab there first, so that no tab is
        // left pointing to a bar that has moved.
        if (pOld->m_wndTabCtrl.FindTab(pSizeBar) >= 0)
            pOld->m_wndTabCtrl.RemoveTab(pSizeBar);
    }
    BOOL bJoinedAsTab = FALSE;
    if (lpRectScreen != NULL && bSizeBar)
    {
        int nTab = m_wndTabCtrl.FindTab(pSizeBar);
        // The rectangle's top left corner serves as the drop point. On a tab, a bar already in the
        // set moves to that position and a new one may join; away from the tabs, a bar in the set
        // leaves it.
        int nHit = m_wndTabCtrl.HitTestTab(lpRectScreen->left, lpRectScreen->top, pSizeBar);
        if (nHit != -1)
        {
            if (nTab >= 0)
            {
                if (nTab != nHit)
                    m_wndTabCtrl.MoveTab(nTab, nHit, CPoint(lpRectScreen->left, lpRectScreen->top));
            }
            else if (IsShowingTabs() || CountBarsAtSamePlace(pSizeBar) > 1)
            {
                bJoinedAsTab = m_wndTabCtrl.InsertTab(pSizeBar, nHit, TRUE);
            }
        }
        else if (nTab >= 0)
        {
            m_wndTabCtrl.RemoveTab(pSizeBar);
        }
    }
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pOldDockBar == this && (lpRectScreen == NULL || rectBar == *lpRectScreen))
        return;
    if (lpRectScreen == NULL)
    {
        CDockBar::DockControlBar(pBar, NULL);
        return;
    }

    BOOL bHorz = IsHorzDockBar();
    CRect rect(lpRectScreen);
    ScreenToClient(&rect);
    CPoint ptInsert(rect.left - 5, rect.top);
    // A menu bar never shares a row: the point moves past the menu bar.
    BOOL bMenu = pBar->IsKindOf(RUNTIME_CLASS(COXMenuBar));
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* p = BarAt(m_arrBars, i);
        if (p == NULL || p == pBar || !(bMenu || p->IsKindOf(RUNTIME_CLASS(COXMenuBar))))
            continue;
        CRect r;
        p->GetWindowRect(&r);
        ScreenToClient(&r);
        // For a menu bar every other bar is an obstacle; for other bars only a menu bar is. With a
        // menu bar from 0 to 24 and a drop at 10, the insertion point moves to 26, below it.
        if (bHorz && rect.top >= r.top && rect.top <= r.bottom)
            ptInsert.y = r.bottom + 2;
        else if (!bHorz && rect.left - 5 >= r.left && rect.left - 5 <= r.right)
            ptInsert.x = r.right + 2;
    }
    ptInsert.x = COXDockRowModel::SnapInsert(ptInsert.x, 0);
    ptInsert.y = COXDockRowModel::SnapInsert(ptInsert.y, 0);

    // Along the row: after the last bar of the same row that starts at or
    // before the rectangle's edge.
    int nEdge = -2;
    CRect rectIns(ptInsert, rect.Size());
    BOOL bNewRow = FALSE;
    CPoint ptMid(rectIns.left + rectIns.Width() / 2, rectIns.top + rectIns.Height() / 2);
    int nPos = Insert(pBar, rectIns, ptMid, &bNewRow);
    if (!bNewRow)
    {
        // Walks back from the insertion position to the nearest visible bar and stops at the NULL
        // before the row, so a bar in an earlier row cannot set the edge.
        for (int i = nPos - 1; i > 0 && m_arrBars[i] != NULL; i--)
        {
            CControlBar* p = BarAt(m_arrBars, i);
            if (p == NULL || p == pBar || !p->IsVisible())
                continue;
            CRect r;
            p->GetWindowRect(&r);
            ScreenToClient(&r);
            int nAfter = bHorz ? r.right : r.bottom;
            // Two size bars keep 8 pixels between them, other pairs none, and both results are
            // pulled back by 2. After a bar ending at 200 the edge is 206 for two size bars and
            // 198 otherwise.
            nEdge = nAfter + ((bSizeBar && IsSizeBar(p)) ? 8 : 0) - 2;
            break;
        }
    }
    CRect rectPlace = rect;
    int nAlong = bHorz ? rect.left : rect.top;
    // A size bar goes straight to the edge. Another bar stays where it was dropped unless that is
    // before the edge: with an edge of 198, a drop at 150 moves to 198 and one at 300 stays.
    if (bSizeBar || nAlong < nEdge)
        nAlong = nEdge;
    if (!bSizeBar)
    {
        // Not past the dock bar's far edge (above the tab strip), unless
        // only the edge before it leaves no room.
        CRect rectClient;
        GetClientRect(&rectClient);
        int nFar = bHorz ? rectClient.right : rectClient.bottom - GetTabStripHeight();
        int nExtent = bHorz ? rect.Width() : rect.Height();
        // With the far edge at 800, a bar 120 long dropped at 750 moves back to 680; if the
        // preceding edge is 700, it goes to 700 instead and overlaps the far edge.
        if (nAlong + nExtent > nFar)
            nAlong = nFar - nExtent > nEdge ? nFar - nExtent : nEdge;
    }
    if (bHorz)
        rectPlace.OffsetRect(nAlong - rect.left, ptInsert.y - rect.top);
    else
        rectPlace.OffsetRect(ptInsert.x - rect.left, nAlong - rect.top);
    // The placement was worked out in client coordinates, but the base class expects a screen
    // rectangle.
    ClientToScreen(&rectPlace);
    CDockBar::DockControlBar(pBar, &rectPlace);

    // Size: the rectangle's extent along the row, the bar's own across it;
    // a size bar from elsewhere that did not join as a tab takes its
    // floating width across the row.
    CRect rectNow;
    pBar->GetWindowRect(&rectNow);
    int cx = bHorz ? rect.Width() : rectNow.Width();
    int cy = bHorz ? rectNow.Height() : rect.Height();
    if (bSizeBar && pOldDockBar != this && !bJoinedAsTab)
    {
        if (bHorz)
            cy = pSizeBar->m_sizeFloat.cx;
        else
            cx = pSizeBar->m_sizeFloat.cx;
    }
    // SWP_NOSENDCHANGING holds back WM_WINDOWPOSCHANGING, so the bar gets no chance to adjust the
    // size chosen here.
    pBar->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

// Finds the main frame's dock bar that may take pBar at a screen point, or NULL. The first pass
// tests the exact rectangles and the second widened ones, so a direct hit wins over the margin of
// a neighbouring dock bar.
CDockBar* COXSizeDockBar::FindDockBarAtPoint(int x, int y, CControlBar* pBar)
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == NULL || pBar == NULL)
        return NULL;
    static const UINT arrIDs[4] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_TOP,
                                   AFX_IDW_DOCKBAR_BOTTOM};
    static const DWORD arrSides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
    BOOL bSizeBar = IsSizeBar(pBar);
    BOOL bCool = pBar->IsKindOf(RUNTIME_CLASS(COXCoolToolBar));
    CPoint pt(x, y);
    for (int nPass = 0; nPass < 2; nPass++)
    {
        for (int i = 0; i < 4; i++)
        {
            CControlBar* p = pFrame->GetControlBar(arrIDs[i]);
            // Sides that the bar's own docking style does not allow are passed over, whatever lies
            // under the point.
            if (p == NULL || !p->IsDockBar() || !(pBar->m_dwDockStyle & arrSides[i]))
                continue;
            CDockBar* pDockBar = (CDockBar*)p;
            CRect rect;
            pDockBar->GetWindowRect(&rect);
            if (nPass == 1)
            {
                // The margin makes an empty dock bar with no width or height reachable. On the
                // left and right sides the bottom is then cut by 28, so a rectangle from 50 to 600
                // is tested from 30 to 592.
                rect.InflateRect(20, 20);
                if (arrSides[i] & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
                    rect.bottom -= 28;
            }
            if (!rect.PtInRect(pt))
                continue;
            COXSizeDockBar* pSize = pDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)) ? (COXSizeDockBar*)pDockBar : NULL;
            // Size bars and cool toolbars never share a dock bar.
            if (pSize != NULL && bSizeBar && pSize->FindCoolToolBar(pBar) != NULL)
                continue;
            if (pSize != NULL && bCool && pSize->FindSizeControlBar(pBar) != NULL)
                continue;
            // A plain dock bar lacks the find helpers, so its array is searched here for the same
            // clash.
            if (pSize == NULL && (bSizeBar || bCool))
            {
                BOOL bClash = FALSE;
                for (INT_PTR j = 0; j < pDockBar->m_arrBars.GetSize() && !bClash; j++)
                {
                    CControlBar* q = BarAt(pDockBar->m_arrBars, j);
                    if (q != NULL && q != pBar &&
                        ((bSizeBar && q->IsKindOf(RUNTIME_CLASS(COXCoolToolBar))) || (bCool && IsSizeBar(q))))
                        bClash = TRUE;
                }
                if (bClash)
                    continue;
            }
            // While tabs are showing, the dock bar accepts a drop only on a tab; elsewhere inside
            // it the search goes on.
            if (pSize != NULL && pSize->IsShowingTabs() &&
                pSize->m_wndTabCtrl.HitTestTab(x, y, bSizeBar ? (COXSizeControlBar*)pBar : NULL) == -1)
                continue;
            return pDockBar;
        }
    }
    return NULL;
}

// A size dock bar is called directly rather than through the frame, so the registration the bar
// needs is done here first. Other targets, including NULL, go through the frame.
void COXSizeDockBar::DockBarInto(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pDockBar == NULL || !pDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)))
    {
        pFrame->DockControlBar(pBar, pDockBar, lpRect);
        return;
    }
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    // A bar without a dock site is not yet known to the frame; skipping this when it has one
    // avoids adding it to the frame's list twice.
    if (pBar->m_pDockSite == NULL)
    {
        pBar->m_pDockSite = pFrame;
        pFrame->AddControlBar(pBar);
    }
    ((COXSizeDockBar*)pDockBar)->DockControlBar(pBar, lpRect);
}

// Creates the size dock bars before calling EnableDocking, because the framework creates a plain
// dock bar only for a side that has none under its ID. In the reverse order the plain ones would
// occupy the IDs and the loop would skip them.
void COXSizeDockBar::EnableSizeDocking(CFrameWnd* pFrame, DWORD dwDockStyle)
{
    static const struct
    {
        UINT nID;
        DWORD dwStyle;
    } arrDockBars[4] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
    };
    for (int i = 0; i < 4; i++)
    {
        // The CBRS_ styles also carry border bits; masking with CBRS_ALIGN_ANY leaves the side
        // alone to decide.
        if (!(arrDockBars[i].dwStyle & dwDockStyle & CBRS_ALIGN_ANY) || pFrame->GetControlBar(arrDockBars[i].nID) != NULL)
            continue;
        COXSizeDockBar* pDock = new (std::nothrow) COXSizeDockBar;
        if (pDock == NULL)
            continue;
        // Nothing here keeps the pointer, so the object has to delete itself when its window is
        // destroyed.
        pDock->m_bAutoDelete = TRUE;
        pDock->Create(pFrame, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | arrDockBars[i].dwStyle,
                      arrDockBars[i].nID);
    }
    pFrame->EnableDocking(dwDockStyle);
}

void COXSizeDockBar::RemoveFromTabSets(CFrameWnd* pFrame, COXSizeControlBar* pBar)
{
    if (pBar == NULL)
        return;
    // Not only the bar's current dock bar: it may already have moved on.
    static const UINT arrIDs[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                   AFX_IDW_DOCKBAR_RIGHT};
    for (int i = 0; i < 4 && pFrame != NULL && pFrame->m_hWnd != NULL; i++)
    {
        COXSizeDockBar* pDock = DYNAMIC_DOWNCAST(COXSizeDockBar, pFrame->GetControlBar(arrIDs[i]));
        if (pDock != NULL)
            pDock->m_wndTabCtrl.RemoveTab(pBar);
    }
    // Covers a dock bar that is not one of the frame's four, and the case of no usable frame. The
    // same dock bar may be visited twice, so RemoveTab must accept a bar that has no tab.
    COXSizeDockBar* pOwn = DYNAMIC_DOWNCAST(COXSizeDockBar, pBar->m_pDockBar);
    if (pOwn != NULL)
        pOwn->m_wndTabCtrl.RemoveTab(pBar);
}

LRESULT COXSizeDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
    {
        // The base class goes first: the tab control needs this window as its parent, and a result
        // of -1 means that creation is being abandoned.
        LRESULT lResult = CDockBar::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            m_wndTabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_BOTTOM | TCS_FOCUSNEVER,
                                CRect(0, 0, 0, 0), this, 1);
        return lResult;
    }
    if (message == WM_SIZE)
    {
        // The strip is placed after the base class has handled the new size, so it follows the
        // current client rectangle.
        LRESULT lResult = CDockBar::WindowProc(message, wParam, lParam);
        PositionTabStrip();
        return lResult;
    }
    // Only a selection change from the dock bar's own tab control is handled here; other
    // notifications go on to the base class.
    if (message == WM_NOTIFY && lParam != 0 && ((NMHDR*)lParam)->hwndFrom == m_wndTabCtrl.m_hWnd &&
        ((NMHDR*)lParam)->code == TCN_SELCHANGE)
    {
        m_wndTabCtrl.ShowSelectedTab();
        return 0;
    }
    return CDockBar::WindowProc(message, wParam, lParam);
}
