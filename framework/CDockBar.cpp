/*
 * Keeps control bars in rows along one side of a frame, or inside a floating frame. m_arrBars is a
 * flat list in which NULL separates rows, a value below PLACEHOLDER_LIMIT is the control id of a
 * bar that may come back, and anything else is a bar: {NULL, A, B, NULL, C, NULL} is two rows.
 * DockControlBar asks Insert for a slot, enters the bar there and has RemoveControlBar take it out
 * of its old one. CalcFixedLayout later walks the list to place the bars, using the rectangle and
 * query flag that OnSizeParent stored.
 */
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CFrameWnd.h"
#include "framework/CString.h"
#include "framework/CDataExchange.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Values below this in m_arrBars are placeholder ids, not bars.
static const UINT_PTR PLACEHOLDER_LIMIT = 0x10000;

CDockBar::CDockBar(BOOL bFloating)
    : m_bFloating(bFloating), m_bLayoutQuery(FALSE), m_rectLayout(0, 0, 0, 0), m_bDestroying(FALSE)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    m_cxDefaultGap = 0;
    // The leading NULL means slot 0 is not a bar, which lets the loops start at 1 and look at the
    // entry before.
    m_arrBars.Add(NULL);
}

CDockBar::~CDockBar()
{
    // Bars still held must not point here once this object is gone.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        // A bar that has since moved to another dock bar keeps its new pointer.
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar != NULL && pBar->m_pDockBar == this)
            pBar->m_pDockBar = NULL;
    }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // A dock bar draws no borders of its own: its bars have theirs.
    m_dwStyle = dwStyle & CBRS_ALL & ~CBRS_BORDER_ANY;
    if (m_bFloating)
        m_dwStyle |= CBRS_FLOATING;
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW),
                                           (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    if (lpszClass == NULL)
        return FALSE;
    // Starts empty; the frame's layout gives it a size later.
    CRect rect(0, 0, 0, 0);
    // The CBRS_ bits are kept in m_dwStyle and masked out here, so the system does not take them
    // for window styles.
    return CWnd::Create(lpszClass, NULL, (dwStyle & ~CBRS_ALL) | WS_CHILD, rect, pParentWnd, nID);
}

// Returns NULL for both a row end and a placeholder; callers that must tell them apart look at
// m_arrBars directly. nPos must be a valid index.
CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    void* p = m_arrBars[nPos];
    if ((UINT_PTR)p < PLACEHOLDER_LIMIT)
        return NULL;
    return (CControlBar*)p;
}

int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (GetDockedControlBar((int)i) != NULL)
            nCount++;
    }
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar != NULL && pBar->IsVisible())
            nCount++;
    }
    return nCount;
}

// nPosExclude skips one slot, which matters while a bar moved within this dock bar is listed
// twice. Pass -1 to search every slot.
int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (i != nPosExclude && m_arrBars[i] == pBar)
            return (int)i;
    }
    return -1;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    // Without a window there is no id to look for, and the list is left as it is.
    UINT_PTR nID = pBar->m_hWnd != NULL ? (UINT_PTR)::GetDlgCtrlID(pBar->m_hWnd) : 0;
    if (nID == 0 || nID >= PLACEHOLDER_LIMIT)
        return;
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (INT_PTR i = m_arrBars.GetSize() - 1; i > 0; i--)
    {
        if ((UINT_PTR)m_arrBars[i] == nID)
            m_arrBars.RemoveAt(i);
    }
    CompactRows();
}

// For example {NULL, NULL, A} loses its second NULL and gains a closing one, giving {NULL, A,
// NULL}. A row holding only a placeholder is kept, since its entry is not NULL.
void CDockBar::CompactRows()
{
    // Keep the leading NULL, drop a NULL that follows another NULL, and end
    // the last row.
    for (INT_PTR i = m_arrBars.GetSize() - 1; i > 0; i--)
    {
        if (m_arrBars[i] == NULL && m_arrBars[i - 1] == NULL)
            m_arrBars.RemoveAt(i);
    }
    if (m_arrBars.GetSize() == 0 || m_arrBars[0] != NULL)
        m_arrBars.InsertAt(0, (void*)NULL);
    if (m_arrBars[m_arrBars.GetSize() - 1] != NULL)
        m_arrBars.Add(NULL);
}

// Takes the bar out of the list but leaves pBar->m_pDockBar alone; DockControlBar has already set
// that to the new owner. With nAddPlaceHolder the bar's id stays in its slot so that it can return
// there.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    int nPos = FindBar(pBar, nPosExclude);
    if (nPos <= 0)
        return FALSE;
    UINT_PTR nID = pBar->m_hWnd != NULL ? (UINT_PTR)::GetDlgCtrlID(pBar->m_hWnd) : 0;
    if (nAddPlaceHolder != 0 && nID != 0 && nID < PLACEHOLDER_LIMIT)
    {
        // Dropping an older placeholder can shift the list, so the bar's position is looked up
        // again.
        RemovePlaceHolder(pBar);
        nPos = FindBar(pBar, nPosExclude);
        m_arrBars[nPos] = (void*)nID;
    }
    else
    {
        m_arrBars.RemoveAt(nPos);
    }
    CompactRows();

    // A floating dock bar left without visible bars takes its frame along
    // (only hides it while hidden bars remain to be shown again).
    if (m_bFloating && !m_bDestroying && m_hWnd != NULL && GetDockedVisibleCount() == 0)
    {
        CWnd* pFrame = GetParent();
        if (pFrame != NULL && pFrame->m_hWnd != NULL)
        {
            if (GetDockedCount() == 0)
                pFrame->DestroyWindow();   // this object may be gone now
            else
                pFrame->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

// Returns the index at which to insert the bar; when *pbNewRow is TRUE the caller must also add a
// NULL after it. Take horizontal rows 30 and 20 thick, {NULL, A, NULL, B, NULL}, and ptMid.y 40:
// the first row ends at 30, the second at 50, so the second is hit. The result is 4 if the
// rectangle starts at or right of B's left edge, otherwise 3.
int CDockBar::Insert(CControlBar* pBarIns, CRect rect, CPoint ptMid, BOOL* pbNewRow)
{
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    int nAcrossPoint = bHorz ? ptMid.y : ptMid.x;
    int nAlongRect = bHorz ? rect.left : rect.top;
    *pbNewRow = FALSE;
    if (nAcrossPoint < 0)
    {
        // Before the first row: a row of its own at the start.
        *pbNewRow = TRUE;
        return 1;
    }
    int nRowStart = 0;
    int nRowThick = 0;
    int nPosInsAfter = 0;
    for (INT_PTR nPos = 1; nPos < m_arrBars.GetSize(); nPos++)
    {
        if (m_arrBars[nPos] == NULL)
        {
            // A row without visible bars has no thickness and cannot be hit.
            if (nRowThick > 0 && nAcrossPoint < nRowStart + nRowThick)
                return nPosInsAfter + 1;
            nRowStart += nRowThick;
            nRowThick = 0;
            nPosInsAfter = (int)nPos;
            continue;
        }
        CControlBar* pBar = GetDockedControlBar((int)nPos);
        // The bar being moved is ignored, so its old place does not influence the new one.
        if (pBar == NULL || pBar == pBarIns || !pBar->IsVisible())
            continue;
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        ScreenToClient(&rectBar);
        int nThick = bHorz ? rectBar.Height() : rectBar.Width();
        if (nThick > nRowThick)
            nRowThick = nThick;
        // Ends up as the last bar in the row that starts at or before the dropped rectangle.
        if (nAlongRect >= (bHorz ? rectBar.left : rectBar.top))
            nPosInsAfter = (int)nPos;
    }
    // Past the last row: a new row at the end.
    *pbNewRow = TRUE;
    return (int)m_arrBars.GetSize();
}

// Docks pBar at the screen rectangle lpRect, or at its remembered place when lpRect is NULL. The
// bar enters its new slot before it leaves the old one, so for a while it can be listed twice.
void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (lpRect == NULL || rectBar == *lpRect))
        return;

    if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI))
        m_dwStyle |= CBRS_FLOAT_MULTI;
    m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    // A frame meant for several bars keeps its own title; otherwise the text follows the bar.
    if (!(m_dwStyle & CBRS_FLOAT_MULTI))
    {
        char szTitle[260];
        pBar->GetWindowText(szTitle, (int)sizeof(szTitle));
        AfxSetWindowTextIfChanged(m_hWnd, szTitle);
    }

    // The bar takes this side's alignment and borders on every side.
    DWORD dwStyle = pBar->GetBarStyle();
    dwStyle &= ~CBRS_ALIGN_ANY;
    dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (m_bFloating)
        dwStyle |= CBRS_FLOATING;
    else
        dwStyle &= ~CBRS_FLOATING;
    pBar->SetBarStyle(dwStyle);

    // Moving between dock bars: hide on the way to avoid flashing.
    BOOL bShow = FALSE;
    if (pBar->m_pDockBar != this && pBar->IsWindowVisible())
    {
        pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        bShow = TRUE;
    }

    int nPos = -1;
    int cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
    int cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;
    if (lpRect != NULL)
    {
        CRect rect(lpRect);
        ScreenToClient(&rect);
        CPoint ptMid(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
        BOOL bNewRow = FALSE;
        nPos = Insert(pBar, rect, ptMid, &bNewRow);
        // The bar goes in before the NULL; the other way round it would land in the next row.
        m_arrBars.InsertAt(nPos, pBar);
        if (bNewRow)
            m_arrBars.InsertAt(nPos + 1, (void*)NULL);
        // This position is not final, but CalcFixedLayout reads it back as the wanted place along
        // the row.
        pBar->SetWindowPos(NULL, rect.left, rect.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    else
    {
        // Back to the place it left, else a row of its own at the end.
        UINT_PTR nID = pBar->m_hWnd != NULL ? (UINT_PTR)::GetDlgCtrlID(pBar->m_hWnd) : 0;
        for (INT_PTR i = 1; nID != 0 && i < m_arrBars.GetSize(); i++)
        {
            if ((UINT_PTR)m_arrBars[i] == nID)
            {
                // Reusing the placeholder's slot restores both the row and the order within it.
                m_arrBars[i] = pBar;
                nPos = (int)i;
                break;
            }
        }
        if (nPos == -1)
        {
            // The list already ends with NULL, so the bar and one more NULL form a new last row.
            nPos = (int)m_arrBars.GetSize();
            m_arrBars.Add(pBar);
            m_arrBars.Add(NULL);
        }
        // Slightly negative, so CalcFixedLayout sees no wanted offset and sets the bar directly
        // after its neighbour.
        pBar->SetWindowPos(NULL, -cxBorder2, -cyBorder2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    // Must come before the removal below: that may destroy the old floating frame, and a bar still
    // inside it would be destroyed as a child window.
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        pBar->SetParent(this);
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    // Set before the removal too, so an old dock bar destroyed by it does not clear the new
    // pointer.
    pBar->m_pDockBar = this;
    // Within the same dock bar, nPos protects the new slot and the other entry goes. Otherwise a
    // placeholder is left only when the bar goes from a docked place to a floating one.
    if (pOldDockBar == this)
        RemoveControlBar(pBar, nPos);
    else if (pOldDockBar != NULL)
        pOldDockBar->RemoveControlBar(pBar, -1, m_bFloating && !pOldDockBar->m_bFloating);
    if (bShow)
        pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A bar dropped elsewhere no longer needs the slot once reserved for it here.
    RemovePlaceHolder(pBar);

    // A docked bar remembers where, for docking back after floating.
    if (!m_bFloating && pBar->m_pDockContext != NULL)
    {
        // Skipped for floating dock bars, so the last docked side and position survive while the
        // bar floats.
        pBar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();
        CRect rectNow;
        pBar->GetWindowRect(&rectNow);
        ScreenToClient(&rectNow);
        pBar->m_pDockContext->m_rectMRUDockPos = rectNow;
    }
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
}

void CDockBar::ShowAll(BOOL bShow)
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar == NULL)
            continue;
        // A bar with a dock site goes through its frame, delayed; one without is only marked for a
        // later show or hide.
        CFrameWnd* pFrame = pBar->m_pDockSite;
        if (pFrame != NULL)
            pFrame->ShowControlBar(pBar, bShow, TRUE);
        else
            pBar->DelayShow(bShow);
    }
}

// Computes the size needed and, unless m_bLayoutQuery is set, also moves the bars. Along is the
// direction of a row, across the direction in which rows stack. Two rows 26 and 22 thick give 48
// across; the along size is the longest row, or 32767 when stretched.
CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    int nLengthMax = bHorz ? m_rectLayout.Width() : m_rectLayout.Height();
    // 32767 stands for no limit: a floating bar sizes its own frame, and without a layout
    // rectangle there is nothing to fit into.
    if (m_bFloating || nLengthMax <= 0)
        nLengthMax = 32767;

    int nAlong = 0;       // where the next bar of the row starts
    int nAcross = 0;      // where the current row starts
    int nRowThick = 0;
    int nMaxAlong = 0;
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++)
    {
        if (m_arrBars[i] == NULL)
        {
            nAcross += nRowThick;
            nAlong = 0;
            nRowThick = 0;
            continue;
        }
        CControlBar* pBar = GetDockedControlBar((int)i);
        if (pBar == NULL)
            continue;
        // A hidden bar takes no room, but a pending show or hide must still be carried out.
        if (!pBar->IsVisible())
        {
            ApplyDelayedShow(pBar);
            continue;
        }
        DWORD dwMode;
        if ((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (pBar->m_dwStyle & CBRS_FLOATING))
            dwMode = LM_HORZ | LM_MRUWIDTH;
        else
            dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
        // A query must not make the bar adopt the size it reports.
        if (!m_bLayoutQuery)
            dwMode |= LM_COMMIT;
        CSize size = pBar->CalcDynamicLayout(-1, dwMode);
        int nLength = bHorz ? size.cx : size.cy;
        int nThick = bHorz ? size.cy : size.cx;

        // A bar keeps the place it was put at along the row, within the room.
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        ScreenToClient(&rectBar);
        int nPos = nAlong;
        int nCurrent = bHorz ? rectBar.left : rectBar.top;
        // Gaps the user left between docked bars are kept; in a floating frame the bars are packed
        // together.
        if (!m_bFloating && nCurrent > nPos)
            nPos = nCurrent;
        // A bar that would run over the end is pulled back, but not over its neighbour. With room
        // 500, length 100 and a wanted place of 450 it moves to 400 if the previous bar ends at
        // 200. If that one ends at 450, it stays at 450 and sticks out.
        if (nPos + nLength > nLengthMax)
            nPos = nLengthMax - nLength > nAlong ? nLengthMax - nLength : nAlong;

        CRect rect = bHorz ? CRect(nPos, nAcross, nPos + nLength, nAcross + nThick)
                           : CRect(nAcross, nPos, nAcross + nThick, nPos + nLength);
        if (!m_bLayoutQuery && rect != rectBar)
            pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        // Shown only once it stands at its place.
        ApplyDelayedShow(pBar);
        nAlong = nPos + nLength;
        if (nAlong > nMaxAlong)
            nMaxAlong = nAlong;
        if (nThick > nRowThick)
            nRowThick = nThick;
    }
    // Counts a last row that no NULL has closed; after a closing NULL this adds 0.
    nAcross += nRowThick;

    if (bHorz)
        return CSize(bStretch ? 32767 : nMaxAlong, nAcross);
    return CSize(nAcross, bStretch ? 32767 : nMaxAlong);
}

void CDockBar::ApplyDelayedShow(CControlBar* pBar)
{
    // The frame's layout reaches only its own children: a docked bar's
    // delayed show or hide is this dock bar's to carry out, never in a query.
    if (!m_bLayoutQuery)
        pBar->RecalcDelayShow(NULL);
}

void CDockBar::DoPaint(CDC*)
{
    // The class brush paints what the bars leave.
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    m_rectLayout = lpLayout->rect;
    // No deferred-position handle means the frame is only asking how much room would be left, so
    // bars must not move.
    m_bLayoutQuery = lpLayout->hDWP == NULL;
    LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    // Reset so that a layout calculation outside this message moves the bars again.
    m_bLayoutQuery = FALSE;
    return lResult;
}

void CDockBar::OnDestroy()
{
    // Set before the base class runs, so that a bar removed during destruction does not make
    // RemoveControlBar destroy or hide the parent frame.
    m_bDestroying = TRUE;
    CControlBar::OnDestroy();
}
