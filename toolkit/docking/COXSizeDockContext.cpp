/*
 * Runs the drag of a size bar from the first mouse position to its docked or floating place.
 * StartDrag builds six rectangles (row and column strips, two docked outlines, two floating
 * outlines) and enters the framework's Track loop. Move shifts them with the mouse, and CanDock
 * picks the side and leaves its findings in m_rectOutline and m_pTargetDockBar, which drawing and
 * EndDrag then read. Bars that are not size bars, or have no dock site, get the framework's own
 * drag.
 */
#include "toolkit/docking/COXSizeDockContext.h"
#include "framework/Afx.h"
#include "framework/CBrush.h"
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CMiniDockFrameWnd.h"
#include "framework/CWinThread.h"
#include "toolkit/docking/COXMDIFloatWnd.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"


OXOutlineSeam COXSizeDockContext::s_pfnOutlineSeam = NULL;

COXSizeDockContext::COXSizeDockContext(CControlBar* pBar)
    : CDockContext(pBar), m_rectOutline(0, 0, 0, 0), m_rectRow(0, 0, 0, 0), m_rectColumn(0, 0, 0, 0),
      m_pTargetDockBar(NULL), m_ptStartDrag(0, 0), m_bStatusShown(FALSE)
{
}

COXSizeDockContext::~COXSizeDockContext()
{
}

// An area from x 100 to 900 with side docks 50 and 30 wide becomes 50 to 930; top and bottom stay.
CRect COXSizeDockContext::WidenArea(const CRect& rectArea, int cxLeftDock, int cxRightDock)
{
    return CRect(rectArea.left - cxLeftDock, rectArea.top, rectArea.right + cxRightDock, rectArea.bottom);
}

CRect COXSizeDockContext::RowOutline(const CRect& rectArea, const CRect& rectBar, CSize sizeHorz)
{
    return CRect(rectArea.left, rectBar.top, rectArea.right, rectBar.top + sizeHorz.cy);
}

CRect COXSizeDockContext::ColumnOutline(const CRect& rectArea, const CRect& rectBar, CSize sizeVert)
{
    return CRect(rectBar.left, rectArea.top, rectBar.left + sizeVert.cx, rectArea.bottom);
}

// A width of at least the area's width less 17 is cut to a third: in an area 800 wide the limit is
// 783, so 790 becomes 799 / 3 = 266, while 700 is kept.
CRect COXSizeDockContext::DockedHorz(const CRect& rectArea, CPoint ptBar, CSize sizeHorz)
{
    CSize size = sizeHorz;
    if (size.cx >= rectArea.Width() - 17)
        size.cx = (rectArea.Width() - 1) / 3;
    return CRect(ptBar, size);
}

// The height gets a similar cut: in an area 600 high, 584 or more becomes 200.
CRect COXSizeDockContext::DockedVert(const CRect& rectArea, CPoint ptBar, CSize sizeVert)
{
    CSize size = sizeVert;
    if (size.cy >= rectArea.Height() - 16)
        size.cy = rectArea.Height() / 3;
    return CRect(ptBar, size);
}

// Shifts without resizing: for 100 to 300, x = 350 gives 150 to 350 and x = 60 gives 60 to 260. An
// x on an edge or between the edges changes nothing.
void COXSizeDockContext::ContainX(CRect& rect, int x)
{
    if (x < rect.left)
        rect.OffsetRect(x - rect.left, 0);
    else if (x > rect.right)
        rect.OffsetRect(x - rect.right, 0);
}

void COXSizeDockContext::StartDrag(CPoint pt)
{
    if (m_pBar->m_pDockSite == NULL || !m_pBar->IsKindOf(RUNTIME_CLASS(COXSizeControlBar)))
    {
        CDockContext::StartDrag(pt);
        return;
    }
    COXSizeControlBar* pBar = (COXSizeControlBar*)m_pBar;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->m_dwStyle & CBRS_ALIGN_ANY;
    // A bar in an MDI float window moves as an MDI window.
    if (DYNAMIC_DOWNCAST(COXMDIFloatWnd, m_pBar->GetParentFrame()) != NULL)
        return;
    CWnd* pMain = AfxGetMainWnd();
    if ((m_dwDockStyle & CBRS_ALIGN_ANY) == CBRS_ALIGN_ANY && pMain != NULL && pMain->m_hWnd != NULL)
    {
        CString strHint;
        if (!strHint.LoadString(ID_OX_SHOWDOCKHINT) || strHint.IsEmpty())
            strHint = "Press Ctrl to prevent docking";
        strHint += "\n";
        pMain->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCSTR)strHint);
    }
    // Set before the loop starts, because DrawFocusRect draws this class's outlines while it is
    // TRUE and the framework's otherwise. m_bStatusShown arms the message with which CancelLoop
    // restores the idle text.
    m_bDragging = TRUE;
    m_bStatusShown = TRUE;
    // Paints pending, the desktop locked and its DC taken; undone by every
    // way out through CancelLoop.
    if (!InitLoop())
    {
        CancelLoop();
        m_bDragging = FALSE;
        return;
    }
    // The points start equal, so the first Move below shifts nothing and EndDrag can tell a click
    // from a drag.
    m_ptLast = m_ptStart = m_ptStartDrag = pt;

    CFrameWnd* pFrame = m_pDockSite;
    CRect rectArea;
    // reposQuery computes the area left between the bars without moving a window. It comes back in
    // client coordinates and is converted to match the screen rectangles used below.
    pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rectArea);
    pFrame->ClientToScreen(&rectArea);
    int cxDock[2] = {0, 0};
    static const UINT arrSideIDs[2] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    for (int i = 0; i < 2; i++)
    {
        CControlBar* pDock = pFrame->GetControlBar(arrSideIDs[i]);
        if (pDock != NULL && pDock->IsWindowVisible())
        {
            CRect r;
            pDock->GetWindowRect(&r);
            cxDock[i] = r.Width();
        }
    }
    rectArea = WidenArea(rectArea, cxDock[0], cxDock[1]);
    CRect rectBar;
    m_pBar->GetWindowRect(&rectBar);
    m_rectRow = RowOutline(rectArea, rectBar, pBar->m_sizeHorz);
    m_rectColumn = ColumnOutline(rectArea, rectBar, pBar->m_sizeVert);
    m_rectDragHorz = DockedHorz(rectArea, rectBar.TopLeft(), pBar->m_sizeHorz);
    m_rectDragVert = DockedVert(rectArea, rectBar.TopLeft(), pBar->m_sizeVert);
    // These start as client sizes. FloatingFrameRect has to add the frame borders before ContainX
    // runs, which needs the final edges.
    m_rectFrameDragHorz = CRect(rectBar.TopLeft(), pBar->m_sizeFloat);
    m_rectFrameDragVert = CRect(rectBar.TopLeft(), pBar->m_sizeFloat);
    FloatingFrameRect(pFrame, m_rectFrameDragHorz, m_rectFrameDragVert);
    CRect* arrRects[6] = {&m_rectRow, &m_rectColumn, &m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz,
                          &m_rectFrameDragVert};
    // The bar's docked and floating sizes can differ from its present one, so a rectangle at its
    // left edge may miss the mouse; each is moved until it holds the drag point.
    for (int i = 0; i < 6; i++)
        ContainX(*arrRects[i], pt.x);

    m_dwOverDockStyle = CanDock();
    Move(pt);
    Track();
    m_bDragging = FALSE;
}

void COXSizeDockContext::FloatingFrameRect(CFrameWnd* pFrame, CRect& rectHorz, CRect& rectVert)
{
    // A floating frame of the bar's orientation measures its borders; it
    // goes again at once, whatever it measured.
    CMiniDockFrameWnd* pTemp = pFrame->CreateFloatingFrame(m_dwStyle & CBRS_ALIGN_ANY);
    if (pTemp == NULL)
    {
        CMiniFrameWnd::CalcBorders(&rectHorz);
        CMiniFrameWnd::CalcBorders(&rectVert);
        return;
    }
    pTemp->CalcWindowRect(&rectHorz);
    pTemp->CalcWindowRect(&rectVert);
    pTemp->DestroyWindow();
}

// Works in two passes. The row strip is tried first and the column strip if that finds no side, so
// a horizontal side wins when both would match. The drag rectangle of that orientation is then
// tested to find the dock bar itself; this second result is returned and can be 0 although the
// first pass found a side.
DWORD COXSizeDockContext::CanDock()
{
    m_pTargetDockBar = NULL;
    CFrameWnd* pFrame = m_pDockSite;
    if (pFrame == NULL)
        return 0;
    const DWORD dwHorzSides = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, dwVertSides = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
    DWORD dw = 0;
    if (m_dwDockStyle & dwHorzSides)
        dw = pFrame->CanDock(m_rectRow, m_dwDockStyle & ~dwVertSides);
    if (dw == 0 && (m_dwDockStyle & dwVertSides))
        dw = pFrame->CanDock(m_rectColumn, m_dwDockStyle & ~dwHorzSides);
    if (dw == 0)
        return 0;
    BOOL bHorz = (dw & dwHorzSides) != 0;
    m_rectOutline = bHorz ? m_rectRow : m_rectColumn;
    CRect& rectDrag = bHorz ? m_rectDragHorz : m_rectDragVert;
    CDockBar* pDockBar = NULL;
    DWORD dwResult = pFrame->CanDock(rectDrag, m_dwDockStyle & ~(bHorz ? dwVertSides : dwHorzSides), &pDockBar);
    m_pTargetDockBar = pDockBar;
    if (dwResult != 0 && pDockBar != NULL && pDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)))
    {
        // Beside other bars the outline shrinks from the whole row to the bar's share: a row 900
        // wide with 2 others gives 900 / 3 = 300.
        int n = ((COXSizeDockBar*)pDockBar)->CountBarsInRow(m_pBar, m_rectOutline);
        if (n > 0)
        {
            m_rectOutline = rectDrag;
            if (bHorz)
                m_rectOutline.right = m_rectOutline.left + ShareOf((bHorz ? m_rectRow : m_rectColumn).Width(), n);
            else
                m_rectOutline.bottom = m_rectOutline.top + ShareOf(m_rectColumn.Height(), n);
        }
    }
    return dwResult;
}

void COXSizeDockContext::Move(CPoint pt)
{
    CPoint ptOffset = pt - m_ptLast;
    m_rectDragHorz.OffsetRect(ptOffset);
    m_rectDragVert.OffsetRect(ptOffset);
    m_rectFrameDragHorz.OffsetRect(ptOffset);
    m_rectFrameDragVert.OffsetRect(ptOffset);
    // The strips move across their length alone, the row with y and the column with x, so they
    // keep spanning the area.
    m_rectRow.OffsetRect(0, ptOffset.y);
    m_rectColumn.OffsetRect(ptOffset.x, 0);
    m_ptLast = pt;
    if (!m_bForceFrame)
        m_dwOverDockStyle = CanDock();
    DrawFocusRect();
}

void COXSizeDockContext::DrawFocusRect(BOOL bRemove)
{
    if (!m_bDragging)
    {
        // Resizing a floating bar: the framework's outline.
        CDockContext::DrawFocusRect(bRemove);
        return;
    }
    CSize size;
    CRect rect;
    BOOL bDither = m_dwOverDockStyle == 0;
    if (bDither)
    {
        size.cx = ::GetSystemMetrics(SM_CXFRAME) - 1;
        size.cy = ::GetSystemMetrics(SM_CYFRAME) - 1;
        rect = m_rectFrameDragHorz;
    }
    else
    {
        size.cx = size.cy = 1;
        rect = m_rectOutline;
        rect.DeflateRect(1, 1);
    }
    if (bRemove)
    {
        // A zero last size means no outline is on the desktop, so a second removal does nothing.
        // Otherwise the zero new size makes DrawDragRect take the old outline off without drawing
        // another.
        if (m_sizeLast.cx == 0 && m_sizeLast.cy == 0)
            return;
        size.cx = size.cy = 0;
    }
    if (s_pfnOutlineSeam != NULL)
        s_pfnOutlineSeam(rect, size, bDither);
    if (m_pDC != NULL)
    {
        CBrush* pWhite = CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH));
        CBrush* pDither = CDC::GetHalftoneBrush();
        m_pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast, bDither ? pDither : pWhite,
                            m_bDitherLast ? pDither : pWhite);
    }
    // The next call must pass exactly this rectangle, size and brush to DrawDragRect, or the old
    // outline would not be erased cleanly.
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = bDither;
}

void COXSizeDockContext::CancelLoop()
{
    CDockContext::CancelLoop();
    if (!m_bStatusShown)
        return;
    m_bStatusShown = FALSE;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->m_hWnd != NULL)
        pMain->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

void COXSizeDockContext::EndDrag()
{
    // The outline and capture go; the desktop unlocks.
    CancelLoop();
    m_bDragging = FALSE;
    if (m_ptLast == m_ptStartDrag)
        return;
    COXSizeControlBar* pBar = (COXSizeControlBar*)m_pBar;
    CFrameWnd* pFrame = m_pDockSite;
    // Tested again so that m_rectOutline and m_pTargetDockBar fit the last position; m_bForceFrame
    // skips the test and floats the bar.
    DWORD dw = m_bForceFrame ? 0 : CanDock();
    if (dw != 0 && m_pTargetDockBar != NULL)
    {
        CDockBar* pTarget = m_pTargetDockBar;
        // The old dock bar and its signature are taken before docking changes them. A bar dropped
        // back into the same dock bar with an unchanged layout then leaves the sizes in its row
        // alone.
        CDockBar* pOld = m_pBar->m_pDockBar;
        DWORD dwSignature = (pOld != NULL && pOld->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)))
                                ? ((COXSizeDockBar*)pOld)->GetLayoutSignature()
                                : 0;
        // Stored for the docked orientation alone, so the bar's size for the other orientation
        // survives.
        CSize size = m_rectOutline.Size();
        if (dw & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
            pBar->m_sizeVert = size;
        else
            pBar->m_sizeHorz = size;
        COXSizeDockBar::DockBarInto(pFrame, m_pBar, pTarget, &m_rectOutline);
        if (pTarget->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)) &&
            (pOld != pTarget || ((COXSizeDockBar*)pTarget)->GetLayoutSignature() != dwSignature))
            ((COXSizeDockBar*)pTarget)->FitBarIntoRow(m_pBar);
        pFrame->RecalcLayout();
        return;
    }
    m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    // The bar leaves its tab set while it is still in the old dock bar, before FloatControlBar
    // moves it.
    pBar->LeaveTabSets();
    pFrame->FloatControlBar(m_pBar, m_ptMRUFloatPos, CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI));
    m_pBar->SendMessage(WM_OX_SIZEBAR_SETUPFRAME, 0, 0);
    CFrameWnd* pNewFrame = m_pBar->GetParentFrame();
    if (pNewFrame != NULL && pNewFrame != pFrame)
        ::SetWindowLongPtrA(pNewFrame->m_hWnd, GWL_STYLE, ::GetWindowLongPtrA(pNewFrame->m_hWnd, GWL_STYLE) | 0x0001);
}

void COXSizeDockContext::ToggleDocking()
{
    if (DYNAMIC_DOWNCAST(COXMDIFloatWnd, m_pBar->GetParentFrame()) != NULL)
        return;
    // A docked bar about to float leaves its tab set first, whoever asked
    // (double click, "Allow docking" switched off).
    if (!((COXSizeControlBar*)m_pBar)->IsBarFloating())
        ((COXSizeControlBar*)m_pBar)->LeaveTabSets();
    CDockContext::ToggleDocking();
}
