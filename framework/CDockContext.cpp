/*
 * Runs the modal loop that drags a control bar between dock bars and floating frames, or stretches
 * a floating one. StartDrag and StartResize compute candidate rectangles in screen coordinates,
 * call InitLoop for the desktop DC and enter Track, which hands messages to TrackMessage until one
 * ends the loop. Meanwhile Move and Stretch change rectangles, and DrawFocusRect replaces the old
 * outline with the new. EndDrag and EndResize call CancelLoop before they touch real windows, and
 * Track calls it again on its way out, so CancelLoop must stay harmless when repeated.
 */
#include "framework/CDockContext.h"
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CMiniFrameWnd.h"
#include "framework/CBrush.h"

#define HORZF(dw) ((dw) & CBRS_ORIENT_HORZ)
#define VERTF(dw) ((dw) & CBRS_ORIENT_VERT)

CDockContext::CDockContext(CControlBar* pBar)
    : m_ptLast(0, 0), m_ptStart(0, 0), m_rectLast(0, 0, 0, 0), m_sizeLast(0, 0), m_bDitherLast(FALSE),
      m_rectDragHorz(0, 0, 0, 0), m_rectDragVert(0, 0, 0, 0), m_rectFrameDragHorz(0, 0, 0, 0),
      m_rectFrameDragVert(0, 0, 0, 0), m_pBar(pBar), m_pDockSite(NULL), m_dwDockStyle(0),
      m_dwOverDockStyle(0), m_dwStyle(0), m_bFlip(FALSE), m_bForceFrame(FALSE), m_pDC(NULL),
      m_bDragging(FALSE), m_nHitTest(HTNOWHERE), m_bLocked(FALSE), m_uMRUDockID(0),
      m_rectMRUDockPos(0, 0, 0, 0), m_dwMRUFloatStyle(CBRS_ALIGN_TOP), m_ptMRUFloatPos(-1, -1),
      m_rectRequestedSize(0, 0, 0, 0), m_rectActualSize(0, 0, 0, 0), m_rectActualFrameSize(0, 0, 0, 0),
      m_rectFrameBorders(0, 0, 0, 0)
{
}

CDockContext::~CDockContext()
{
    // A virtual call in a destructor runs this class's CancelLoop, not a derived one.
    CancelLoop();
}

void CDockContext::AdjustRectangle(CRect& rect, CPoint pt)
{
    // With a rect from 100 to 180, pt.x = 250 gives an offset of 70 and a rect from 170 to 250;
    // pt.x = 40 gives -60 and 40 to 120. A point on either edge counts as inside.
    int nXOffset = (pt.x < rect.left) ? (pt.x - rect.left) : (pt.x > rect.right) ? (pt.x - rect.right) : 0;
    rect.OffsetRect(nXOffset, 0);
}

BOOL CDockContext::InitLoop()
{
    // Windows uncovered so far repaint before the desktop is locked.
    MSG msg;
    // The cap of 100 keeps a window that never validates its paint area from holding the drag up
    // forever.
    for (int i = 0; i < 100 && ::PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE); i++)
    {
        // PeekMessage delivers WM_QUIT whatever the filter. It is posted again for the outer loop,
        // and as nothing is locked yet, returning needs no cleanup.
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            return FALSE;
        }
        ::DispatchMessageA(&msg);
    }
    m_pDockSite = m_pBar->m_pDockSite;
    m_rectLast.SetRectEmpty();
    // A zero size means that no outline is on screen; DrawFocusRect relies on it.
    m_sizeLast.cx = m_sizeLast.cy = 0;
    m_bForceFrame = m_bFlip = m_bDitherLast = FALSE;

    HWND hDesktop = ::GetDesktopWindow();
    // Only one window can be locked at a time. When the lock fails, m_bLocked stays FALSE, so
    // CancelLoop does not undo a lock taken by someone else.
    m_bLocked = ::LockWindowUpdate(hDesktop);
    // DCX_LOCKWINDOWUPDATE allows drawing despite the lock, which would otherwise hide the outline
    // too.
    HDC hDC = ::GetDCEx(hDesktop, NULL, DCX_WINDOW | DCX_CACHE | (m_bLocked ? DCX_LOCKWINDOWUPDATE : 0));
    // Without a DC the drag still works: m_pDC stays NULL and DrawFocusRect returns early.
    if (hDC != NULL)
    {
        m_dcDesktop.Attach(hDC);
        m_pDC = &m_dcDesktop;
    }
    return TRUE;
}

void CDockContext::CancelLoop()
{
    // The outline must be erased first, while the DC and the lock still exist. On a second call
    // m_pDC is NULL and this does nothing.
    DrawFocusRect(TRUE);
    // Capture held by another window is left alone.
    if (m_pBar != NULL && m_pBar->m_hWnd != NULL && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    HWND hDesktop = ::GetDesktopWindow();
    if (m_bLocked)
    {
        ::LockWindowUpdate(NULL);
        m_bLocked = FALSE;
    }
    if (m_pDC != NULL)
    {
        ::ReleaseDC(hDesktop, m_dcDesktop.Detach());
        m_pDC = NULL;
    }
}

static CSize LayoutOf(CControlBar* pBar, DWORD dwMode)
{
    // Dynamic bars get all mode bits; fixed bars learn only the orientation, so LM_VERTDOCK
    // without LM_HORZ means vertical for them.
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
        return pBar->CalcDynamicLayout(0, dwMode);
    return pBar->CalcFixedLayout(FALSE, (dwMode & LM_HORZ) != 0);
}

void CDockContext::StartDrag(CPoint pt)
{
    if (m_pBar->m_pDockSite == NULL)
        return;
    m_bDragging = TRUE;
    if (!InitLoop())
    {
        m_bDragging = FALSE;
        return;
    }
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    // Only the alignment bits matter here. A bar with none counts as top, so that the orientation
    // tests find it horizontal.
    m_dwStyle = m_pBar->m_dwStyle & CBRS_ALIGN_ANY;
    if (m_dwStyle == 0)
        m_dwStyle = CBRS_ALIGN_TOP;

    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = m_ptStart = pt;
    CSize sizeHorz = LayoutOf(m_pBar, LM_HORZ | LM_HORZDOCK);
    CSize sizeVert = LayoutOf(m_pBar, LM_VERTDOCK);
    CSize sizeFloat = (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) ? m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH)
                                                               : m_pBar->CalcFixedLayout(FALSE, TRUE);
    // A dynamic bar has one floating shape, used for both orientations; a fixed bar is measured
    // upright as well.
    CSize sizeFloatVert = (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) ? sizeFloat : m_pBar->CalcFixedLayout(FALSE, FALSE);
    // All four outlines start at the bar's top left corner, then shift sideways to stay under the
    // mouse. A bar at x = 100 grabbed at 350 with a vertical width of 30 has its upright outline
    // moved from 100..130 to 320..350.
    m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
    m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
    m_rectFrameDragHorz = CRect(rect.TopLeft(), sizeFloat);
    m_rectFrameDragVert = CRect(rect.TopLeft(), sizeFloatVert);
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz);
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragVert);
    AdjustRectangle(m_rectDragHorz, pt);
    AdjustRectangle(m_rectDragVert, pt);
    AdjustRectangle(m_rectFrameDragHorz, pt);
    AdjustRectangle(m_rectFrameDragVert, pt);

    m_dwOverDockStyle = CanDock();
    // The offset is zero here, so this call only checks the dock side and draws the first outline.
    Move(pt);
    Track();
}

void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    // Only a floating bar has a frame of its own to resize.
    if (m_pBar->m_pDockSite == NULL || !m_pBar->IsFloating())
        return;
    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    if (!InitLoop())
        return;
    m_ptLast = m_ptStart = pt;
    CWnd* pFrame = m_pBar->GetParentFrame();
    CRect rectBar;
    m_pBar->GetWindowRect(&rectBar);
    m_rectRequestedSize = m_rectActualSize = rectBar;
    pFrame->GetWindowRect(&m_rectActualFrameSize);
    // Holds four border widths, not a position: a bar from 104 to 300 in a frame from 100 to 304
    // gives left 4 and right 4. Stretch adds them back around each new bar size.
    m_rectFrameBorders = CRect(rectBar.left - m_rectActualFrameSize.left, rectBar.top - m_rectActualFrameSize.top,
                               m_rectActualFrameSize.right - rectBar.right,
                               m_rectActualFrameSize.bottom - rectBar.bottom);
    DrawFocusRect();
    Track();
}

BOOL CDockContext::TrackMessage(const MSG& msg)
{
    // Mouse points come in the client coordinates of the window they were
    // sent to (the bar, which holds the capture).
    CPoint pt(msg.lParam);
    // The rectangles are in screen coordinates, so the point must be too. Messages without a
    // window are left as they are.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd != NULL)
        ::ClientToScreen(msg.hwnd, &pt);
    switch (msg.message)
    {
    case WM_LBUTTONUP:
        if (m_bDragging)
        {
            // The release may come at a point no WM_MOUSEMOVE reported, so the outline catches up
            // before the drop.
            if (pt != m_ptLast)
                Move(pt);
            EndDrag();
        }
        else
        {
            EndResize();
        }
        return FALSE;
    case WM_MOUSEMOVE:
        if (m_bDragging)
            Move(pt);
        else
            Stretch(pt);
        return TRUE;
    case WM_KEYUP:
        if (m_bDragging)
            OnKey((int)msg.wParam, FALSE);
        return TRUE;
    case WM_KEYDOWN:
        if (m_bDragging)
            OnKey((int)msg.wParam, TRUE);
        // Leaving through CancelLoop skips EndDrag and EndResize, so the bar keeps its place and
        // size.
        if (msg.wParam == VK_ESCAPE)
        {
            CancelLoop();
            return FALSE;
        }
        return TRUE;
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
        CancelLoop();
        return FALSE;
    // Other messages, such as timers, still reach their windows during the loop.
    default:
        ::DispatchMessageA(&msg);
        return TRUE;
    }
}

BOOL CDockContext::Track()
{
    // Another window's capture (a menu, a control) wins.
    HWND hCapture = ::GetCapture();
    if (hCapture != NULL && hCapture != m_pBar->m_hWnd)
    {
        CancelLoop();
        return FALSE;
    }
    m_pBar->SetCapture();
    BOOL bDone = FALSE;
    // Capture is tested before each wait, because a dispatched message may have taken it away.
    while (!bDone && ::GetCapture() == m_pBar->m_hWnd)
    {
        MSG msg;
        BOOL bGot = ::GetMessageA(&msg, NULL, 0, 0);
        if (bGot == 0)
        {
            // The program ends: the loop ends and the main loop sees the quit.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (bGot == -1)
            break;
        bDone = !TrackMessage(msg);
    }
    // Every way out leaves the desktop unlocked and its DC released.
    CancelLoop();
    // TRUE means that a message ended the loop, which includes Esc and the right button; it does
    // not tell that the bar moved.
    return bDone;
}

void CDockContext::OnKey(int nChar, BOOL bDown)
{
    if (nChar == VK_CONTROL)
    {
        // Key repeat sends WM_KEYDOWN again and again; only a change of state redraws.
        if (m_bForceFrame == bDown)
            return;
        m_bForceFrame = bDown;
        m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
        DrawFocusRect();
    }
}

void CDockContext::Move(CPoint pt)
{
    // The outlines move by the distance from the last point, so m_ptLast must be updated with
    // them. CanDock comes after, since it tests the moved rectangles.
    CPoint ptOffset = pt - m_ptLast;
    m_rectDragHorz.OffsetRect(ptOffset);
    m_rectDragVert.OffsetRect(ptOffset);
    m_rectFrameDragHorz.OffsetRect(ptOffset);
    m_rectFrameDragVert.OffsetRect(ptOffset);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

DWORD CDockContext::CanDock()
{
    if (m_pDockSite == NULL)
        return 0;
    // The bar's own orientation first, then the other one.
    BOOL bHorzFirst = HORZF(m_dwStyle) != 0;
    if (m_bFlip)
        bHorzFirst = !bHorzFirst;
    for (int nTry = 0; nTry < 2; nTry++)
    {
        // With bHorzFirst TRUE the two tries give horizontal, then vertical; with FALSE the
        // reverse.
        BOOL bHorz = (nTry == 0) == bHorzFirst;
        if (bHorz && HORZF(m_dwDockStyle))
        {
            // Each outline is offered only to sides of its own orientation, because its shape fits
            // no others.
            DWORD dw = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
            if (dw != 0)
                return dw;
        }
        if (!bHorz && VERTF(m_dwDockStyle))
        {
            DWORD dw = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
            if (dw != 0)
                return dw;
        }
        // A flipped drag accepts one orientation only and does not fall back.
        if (m_bFlip)
            break;
    }
    return 0;
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle)
{
    // Repeats the site's test with the side already found, this time to learn which dock bar it
    // is. NULL comes back when the outline is over none.
    CDockBar* pDockBar = NULL;
    if (m_pDockSite == NULL)
        return NULL;
    if (HORZF(dwOverDockStyle))
        m_pDockSite->CanDock(m_rectDragHorz, dwOverDockStyle & ~CBRS_ORIENT_VERT, &pDockBar);
    else if (VERTF(dwOverDockStyle))
        m_pDockSite->CanDock(m_rectDragVert, dwOverDockStyle & ~CBRS_ORIENT_HORZ, &pDockBar);
    return pDockBar;
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    if (m_pDC == NULL)
        return;
    CSize size(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    CBrush* pWhiteBrush = CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH));
    CBrush* pDitherBrush = CDC::GetHalftoneBrush();
    CBrush* pBrush = pWhiteBrush;
    CRect rect;
    if (!m_bDragging)
        rect = m_rectActualFrameSize;
    else if (HORZF(m_dwOverDockStyle))
        rect = m_rectDragHorz;
    else if (VERTF(m_dwOverDockStyle))
        rect = m_rectDragVert;
    else
    {
        // A floating outline is as thick as a sizing frame.
        size.cx = ::GetSystemMetrics(SM_CXFRAME) - ::GetSystemMetrics(SM_CXBORDER);
        size.cy = ::GetSystemMetrics(SM_CYFRAME) - ::GetSystemMetrics(SM_CYBORDER);
        // The floating outline keeps the orientation the bar had at the start, or the opposite one
        // when flipped.
        rect = (HORZF(m_dwStyle) && !m_bFlip) || (VERTF(m_dwStyle) && m_bFlip) ? m_rectFrameDragHorz
                                                                               : m_rectFrameDragVert;
        pBrush = pDitherBrush;
    }
    // A new outline of no thickness makes DrawDragRect only erase the old one.
    if (bRemoveRect)
        size.cx = size.cy = 0;
    // Nothing is on screen, so there is nothing to erase.
    if (bRemoveRect && m_sizeLast.cx == 0 && m_sizeLast.cy == 0)
        return;
    // The old outline has to be drawn over with the brush that made it, hence m_bDitherLast. The
    // three values saved below describe this outline for the next call.
    m_pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast, pBrush, m_bDitherLast ? pDitherBrush : pWhiteBrush);
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = pBrush == pDitherBrush;
}

void CDockContext::EndDrag()
{
    // The desktop must be unlocked before docking or floating moves windows. The rectangles and
    // m_dwOverDockStyle outlive the loop and are read below.
    CancelLoop();
    m_bDragging = FALSE;
    // A click without a move leaves the bar where it is.
    if (m_ptLast == m_ptStart)
        return;
    if (m_dwOverDockStyle != 0)
    {
        CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle);
        if (pDockBar == NULL)
            return;
        CRect rect = VERTF(m_dwOverDockStyle) ? m_rectDragVert : m_rectDragHorz;
        m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
        m_pDockSite->RecalcLayout();
        return;
    }
    BOOL bHorz = (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) || (HORZF(m_dwStyle) && !m_bFlip) ||
                 (VERTF(m_dwStyle) && m_bFlip);
    // Top stands for a horizontal floating bar and left for a vertical one. Style and position are
    // kept so that ToggleDocking can float the bar here again.
    m_dwMRUFloatStyle = (bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_ptMRUFloatPos = bHorz ? m_rectFrameDragHorz.TopLeft() : m_rectFrameDragVert.TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

void CDockContext::Stretch(CPoint pt)
{
    CPoint ptOffset = pt - m_ptLast;
    m_ptLast = pt;
    switch (m_nHitTest)
    {
    case HTLEFT:
        // The requested rectangle follows the mouse exactly, while the actual one takes the sizes
        // the bar offers. Three moves of 3 pixels thus add up to 9 even if the bar's size did not
        // change at the first two.
        m_rectRequestedSize.left += ptOffset.x;
        break;
    case HTRIGHT:
        m_rectRequestedSize.right += ptOffset.x;
        break;
    case HTTOP:
        m_rectRequestedSize.top += ptOffset.y;
        break;
    case HTBOTTOM:
        m_rectRequestedSize.bottom += ptOffset.y;
        break;
    default:
        return;
    }
    // The bar chooses its size from the length pulled to; the far edge stays.
    BOOL bWidth = m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT;
    int nLength = bWidth ? m_rectRequestedSize.Width() : m_rectRequestedSize.Height();
    CSize size = m_pBar->CalcDynamicLayout(nLength, LM_HORZ | (bWidth ? 0 : LM_LENGTHY));
    CRect rect = m_rectActualSize;
    // With the left border pulled, a right edge at 300 and a width of 120 put the left edge at
    // 180. In the other cases the left edge stays; height works the same way with top and bottom.
    if (m_nHitTest == HTLEFT)
        rect.left = rect.right - size.cx;
    else
        rect.right = rect.left + size.cx;
    if (m_nHitTest == HTTOP)
        rect.top = rect.bottom - size.cy;
    else
        rect.bottom = rect.top + size.cy;
    m_rectActualSize = rect;
    m_rectActualFrameSize = CRect(rect.left - m_rectFrameBorders.left, rect.top - m_rectFrameBorders.top,
                                  rect.right + m_rectFrameBorders.right, rect.bottom + m_rectFrameBorders.bottom);
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    CancelLoop();
    BOOL bWidth = m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT;
    // Commits the size shown by the outline, not the raw length the mouse asked for.
    int nLength = bWidth ? m_rectActualSize.Width() : m_rectActualSize.Height();
    m_pBar->CalcDynamicLayout(nLength, LM_HORZ | LM_COMMIT | (bWidth ? 0 : LM_LENGTHY));
    CFrameWnd* pFrame = m_pBar->GetParentFrame();
    if (pFrame != NULL)
    {
        // Only the position is set here, which matters when the left or top border was pulled;
        // RecalcLayout follows once the bar has its new size.
        pFrame->SetWindowPos(NULL, m_rectActualFrameSize.left, m_rectActualFrameSize.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
    }
}

void CDockContext::ToggleDocking()
{
    if (m_pBar->m_pDockSite == NULL)
        return;
    // This runs outside the loop, so the site is fetched here rather than by InitLoop.
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pBar->IsFloating())
    {
        // A bar that may dock on no side stays floating.
        if (!(m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY))
            return;
        CDockBar* pDockBar = NULL;
        if (m_uMRUDockID != 0)
        {
            CControlBar* p = m_pDockSite->GetControlBar(m_uMRUDockID);
            // The id could belong to another kind of bar, so it is checked before the cast.
            if (p != NULL && p->IsDockBar())
                pDockBar = (CDockBar*)p;
        }
        if (pDockBar != NULL)
        {
            // Back at its placeholder when one waits there.
            m_pDockSite->DockControlBar(m_pBar, pDockBar, NULL);
        }
        else
        {
            // The cast picks the overload taking an id; a plain 0 could also be a null dock bar
            // pointer.
            m_pDockSite->DockControlBar(m_pBar, (UINT)0, NULL);
        }
        m_pDockSite->RecalcLayout();
        return;
    }
    CPoint ptFloat = m_ptMRUFloatPos;
    // The constructor's (-1, -1) means no floating place is known yet, so the bar floats where it
    // stands now.
    if (ptFloat.x < 0 || ptFloat.y < 0)
    {
        CRect rectBar;
        m_pBar->GetWindowRect(&rectBar);
        ptFloat = rectBar.TopLeft();
    }
    m_pDockSite->FloatControlBar(m_pBar, ptFloat, m_dwMRUFloatStyle);
}
