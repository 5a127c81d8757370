/*
 * Gives toolbars, status bars and similar windows their common behaviour: borders and gripper,
 * layout along a frame's edges, docking and message forwarding. A bar joins its parent frame's
 * list on creation and leaves frame and dock bar on destruction. Layout arrives as WM_SIZEPARENT:
 * the bar applies any delayed show or hide, measures itself, and cuts its strip from a rectangle
 * shared with the other bars. The style bits in m_dwStyle drive both the space reserved around the
 * client area and what is painted there, so those two must stay in step.
 */
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CFrameWnd.h"
#include "framework/CDC.h"
#include "framework/CPaintDC.h"
#include "framework/CWindowDC.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

// The gripper: a raised line with a gap on each side.
static const int CX_GRIPPER = 3;
static const int CX_BORDER_GRIPPER = 2;
// 2 + 3 + 2 = 7 pixels, which CalcInsideRect takes off the leading end of the bar.
static const int GRIPPER_SPACE = CX_BORDER_GRIPPER + CX_GRIPPER + CX_BORDER_GRIPPER;

// A hit of -1 stands for no item, so the first item under the mouse counts as a change in
// SetStatusText.
CControlBar::CControlBar()
    : m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2),
      m_cxDefaultGap(2), m_nMRUWidth(32767), m_bAutoDelete(FALSE), m_dwStyle(0), m_dwDockStyle(0),
      m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL), m_nStateFlags(0), m_nFlybyHit(-1),
      m_nCount(0)
{
}

CControlBar::~CControlBar()
{
    // While the object is still a control bar its handlers must see the
    // window go, so that no frame or dock bar keeps a pointer to it.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    // Does nothing if OnDestroy has already run; it matters for a bar whose window was never made
    // or is no longer mapped to this object.
    DetachFromDocking();
    delete m_pDockContext;
    m_pDockContext = NULL;
}

// Each pointer is cleared before its holder is told, so a nested call during the removal finds
// NULL and does not remove the bar twice.
void CControlBar::DetachFromDocking()
{
    if (m_pDockBar != NULL)
    {
        CDockBar* pDockBar = m_pDockBar;
        m_pDockBar = NULL;
        pDockBar->RemoveControlBar(this);
    }
    if (m_pDockSite != NULL)
    {
        CFrameWnd* pSite = m_pDockSite;
        m_pDockSite = NULL;
        pSite->RemoveControlBar(this);
    }
}

// With m_bAutoDelete set the object ends here, so nothing may touch it afterwards; otherwise its
// creator still has to delete it.
void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Bars overlap their neighbours' borders while docked.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

// Negative insets become 0. The four values describe a horizontal bar, and CalcInsideRect turns
// them for a vertical one. The window is not resized here.
void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft > 0 ? cxLeft : 0;
    m_cyTopBorder = cyTop > 0 ? cyTop : 0;
    m_cxRightBorder = cxRight > 0 ? cxRight : 0;
    m_cyBottomBorder = cyBottom > 0 ? cyBottom : 0;
}

// Bits outside CBRS_ALL are dropped before the comparison, so a call that changes only those does
// not reach OnBarStyleChange.
void CControlBar::SetBarStyle(DWORD dwStyle)
{
    DWORD dwOldStyle = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (dwOldStyle != m_dwStyle)
        OnBarStyleChange(dwOldStyle, m_dwStyle);
}

// The XOR leaves just the bits that changed. Before the window exists nothing is done, as OnCreate
// reads the tooltip bit itself.
void CControlBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if (m_hWnd != NULL && ((dwOldStyle ^ dwNewStyle) & CBRS_TOOLTIPS))
        EnableToolTips((dwNewStyle & CBRS_TOOLTIPS) != 0);
}

// Call this after the window is created, or no owner is recorded. If the allocation fails,
// m_pDockContext stays NULL and the mouse handlers treat the bar as one that can't be dragged.
void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (m_pDockContext == NULL)
        m_pDockContext = new (std::nothrow) CDockContext(this);
    // Docking moves the bar under a dock bar: keep its notifications going
    // to the frame it came from.
    if (m_hWndOwner == NULL && m_hWnd != NULL)
        m_hWndOwner = ::GetParent(m_hWnd);
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        pFrame = m_pDockSite;
    // A floating bar's parent frame is its mini frame; that one's is the site.
    if (pFrame != NULL && IsFloating())
        pFrame = ((CWnd*)pFrame)->GetParentFrame();
    return pFrame;
}

// A pending request outweighs the window's real state: a bar waiting to be shown already counts as
// visible.
BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) != 0 || (GetStyle() & WS_VISIBLE) != 0;
}

// Records a request only when it differs from the current state. For a visible bar,
// DelayShow(FALSE) sets delayHide, and a following DelayShow(TRUE) clears it again and leaves
// nothing to do. RecalcDelayShow carries the request out.
void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~(delayHide | delayShow);
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

// Returns the CBRS bits and WS_VISIBLE in one value, with visibility as it will be after any
// pending request. OnSizeParent can thus lay out the bar by its coming state even during a query.
DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwStyle = (m_dwStyle & CBRS_ALL) | (GetStyle() & WS_VISIBLE);
    if (m_nStateFlags & (delayHide | delayShow))
    {
        BOOL bShow = (m_nStateFlags & delayShow) != 0;
        if (bShow)
            dwStyle |= WS_VISIBLE;
        else
            dwStyle &= ~WS_VISIBLE;
        // A query only asks what the layout would be.
        if (lpLayout == NULL || lpLayout->hDWP != NULL)
        {
            // Cleared before the window changes, so code run by SetWindowPos sees no request still
            // pending.
            m_nStateFlags &= ~(delayHide | delayShow);
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
    }
    return dwStyle;
}

// A plain bar has no content, so its size is 0 except along a stretched direction. There 32767
// means as long as possible, and OnSizeParent cuts it to the room available.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    size.cx = bStretch && bHorz ? 32767 : 0;
    size.cy = bStretch && !bHorz ? 32767 : 0;
    return size;
}

// The requested length and the commit flag are ignored, since the fixed layout has only one size
// for each direction.
CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// Shrinks rect from the window's size to the client's: two border widths for each edge that has a
// border, then the insets, then the gripper. A floating bar gets no gripper space.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    int cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
    int cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += cxBorder2;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += cyBorder2;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= cxBorder2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= cyBorder2;

    // The insets run along the bar: a vertical bar turns them a quarter.
    BOOL bGripper = (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
    // With the default insets, a gripper and no borders, a horizontal bar loses 6 + 7 = 13 on the
    // left, 2 at the top, 6 on the right and 2 at the bottom. A vertical one loses 2 on the left,
    // 13 at the top, 2 on the right and 6 at the bottom.
    if (bHorz)
    {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (bGripper)
            rect.left += GRIPPER_SPACE;
    }
    else
    {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (bGripper)
            rect.top += GRIPPER_SPACE;
    }
}

// Draws the edges named in the style and leaves rect as the area inside them, which EraseNonClient
// then uses as its clip.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    DWORD dwStyle = m_dwStyle;
    if (!(dwStyle & CBRS_BORDER_ANY))
        return;
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    int cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    int cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    BOOL b3d = (dwStyle & CBRS_BORDER_3D) != 0;

    // The dark lines use this copy, because the light far lines still need the outer edge kept in
    // rect.
    CRect rect1 = rect;
    // The 3D look draws the far dark lines one pixel in, with light inside.
    if (b3d)
    {
        if (dwStyle & CBRS_BORDER_RIGHT)
            rect1.right -= cxBorder;
        if (dwStyle & CBRS_BORDER_BOTTOM)
            rect1.bottom -= cyBorder;
    }
    // The side lines run between the top and bottom lines, so the corners are not drawn over.
    int yTop = rect1.top + ((dwStyle & CBRS_BORDER_TOP) ? cyBorder : 0);
    int yBottom = rect1.bottom - ((dwStyle & CBRS_BORDER_BOTTOM) ? cyBorder : 0);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect1.left, rect1.top, rect1.Width(), cyBorder, clrShadow);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect1.left, rect1.bottom - cyBorder, rect1.Width(), cyBorder, clrShadow);
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect1.left, yTop, cxBorder, yBottom - yTop, clrShadow);
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect1.right - cxBorder, yTop, cxBorder, yBottom - yTop, clrShadow);

    // With 1-pixel borders and a rect from 0 to 100, the left edge is dark at 0 and light at 1,
    // and the right edge is dark at 98 and light at 99.
    if (b3d)
    {
        CRect rect2 = rect1;
        if (dwStyle & CBRS_BORDER_TOP)
            pDC->FillSolidRect(rect2.left, rect2.top + cyBorder, rect2.Width(), cyBorder, clrHilite);
        if (dwStyle & CBRS_BORDER_BOTTOM)
            pDC->FillSolidRect(rect2.left, rect.bottom - cyBorder, rect.Width(), cyBorder, clrHilite);
        if (dwStyle & CBRS_BORDER_LEFT)
            pDC->FillSolidRect(rect2.left + cxBorder, yTop, cxBorder, yBottom - yTop, clrHilite);
        if (dwStyle & CBRS_BORDER_RIGHT)
            pDC->FillSolidRect(rect.right - cxBorder, yTop, cxBorder, yBottom - yTop, clrHilite);
    }

    // Two border widths come off even in the flat look, which draws only one line, because
    // CalcInsideRect reserves two either way.
    int cxBorder2 = cxBorder * 2;
    int cyBorder2 = cyBorder * 2;
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += cxBorder2;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += cyBorder2;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= cxBorder2;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= cyBorder2;
}

// Expects the rect already reduced by DrawBorders. A light top left and a dark bottom right make
// the line look raised; on a vertical bar it lies across the top, with the top and bottom insets
// used at its sides.
void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if ((m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER)
        return;
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        pDC->Draw3dRect(rect.left + CX_BORDER_GRIPPER, rect.top + m_cyTopBorder, CX_GRIPPER,
                        rect.Height() - m_cyTopBorder - m_cyBottomBorder, clrHilite, clrShadow);
    else
        pDC->Draw3dRect(rect.left + m_cyTopBorder, rect.top + CX_BORDER_GRIPPER,
                        rect.Width() - m_cyTopBorder - m_cyBottomBorder, CX_GRIPPER, clrHilite, clrShadow);
}

void CControlBar::DoPaint(CDC*)
{
    // The borders and the gripper live in the non-client area.
}

// Paints everything outside the client area in window coordinates, where the window's own corner
// is (0, 0).
void CControlBar::EraseNonClient()
{
    CWindowDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // This leaves the window's corner relative to the client area, for example (-13, -2), so the
    // negated offset below moves the client rectangle to (13, 2).
    ScreenToClient(&rectWindow);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the background erase below from wiping what the client area shows.
    dc.ExcludeClipRect(&rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    DrawBorders(&dc, rectWindow);
    // DrawBorders has shrunk the rectangle, so this clip protects the lines just drawn from the
    // erase.
    dc.IntersectClipRect(&rectWindow);
    SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
    // Must follow the erase, which would otherwise paint over the gripper.
    DrawGripper(&dc, rectWindow);
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // Starting from an empty rectangle makes CalcInsideRect return bare insets, such as (13, 2,
    // -6, -2), which can be added to the proposed window rectangle.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
    // A bar too small for its borders gets an empty client area.
    if (lpncsp->rgrc[0].right < lpncsp->rgrc[0].left)
        lpncsp->rgrc[0].right = lpncsp->rgrc[0].left;
    if (lpncsp->rgrc[0].bottom < lpncsp->rgrc[0].top)
        lpncsp->rgrc[0].bottom = lpncsp->rgrc[0].top;
}

void CControlBar::OnNcPaint()
{
    EraseNonClient();
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the window's creation fail, so the bar is not registered with a frame in
    // that case.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips(TRUE);
    // Only a frame that already has a permanent object can become the dock site; DetachFromDocking
    // undoes the registration.
    CWnd* pParent = FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent != NULL && pParent->IsFrameWnd())
    {
        m_pDockSite = (CFrameWnd*)pParent;
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // Done before the base handler, while the window still exists for the dock bar and frame to
    // work with.
    DetachFromDocking();
    CWnd::OnDestroy();
}

int CControlBar::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Clicks on a bar leave the focus where it is.
    return MA_NOACTIVATE;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Empty space of a docked bar drags it; anything else is the control's.
    if (m_pDockBar != NULL && m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1)
    {
        // The drag is followed across the screen, so the point can't stay relative to the bar.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

// Uses the same test as a single click, so a double click on an item does not dock or float the
// bar.
void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockBar != NULL && m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1)
    {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    INT_PTR nID = OnToolHitTest(CPoint(lParam), NULL);
    // Item 100 gives 0x10064. The added 0x10000 keeps even an item with ID 0 apart from the result
    // 0, which means nothing was hit.
    return nID != -1 ? (LRESULT)(0x10000 + nID) : 0;
}

// Handles one bar's turn in the frame's layout. lpLayout->rect is the room still free and is
// reduced for the bars that follow; sizeTotal gathers the space the bars need. A hidden or
// unaligned bar takes no room.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    DWORD dwStyle = RecalcDelayShow(lpLayout);
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;

    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    // The real pass keeps the layout it finds; a query only measures.
    if (lpLayout->hDWP != NULL)
        dwMode |= LM_COMMIT;
    // The length -1 asks for no particular length, leaving the choice to the mode flags.
    CSize size = CalcDynamicLayout(-1, dwMode);
    // A stretched length of 32767 in a room 800 wide becomes 800 here; negative sizes are raised
    // to 0 below.
    if (size.cx > sizeAvail.cx)
        size.cx = sizeAvail.cx;
    if (size.cy > sizeAvail.cy)
        size.cy = sizeAvail.cy;
    if (size.cx < 0)
        size.cx = 0;
    if (size.cy < 0)
        size.cy = 0;

    // The strip comes off the near or far edge across the bar's orientation.
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    // Thickness is measured across the bar and length along it. The references below let the same
    // arithmetic serve both orientations.
    LONG nThick = bHorz ? size.cy : size.cx;
    LONG nLength = bHorz ? size.cx : size.cy;
    LONG& nTotalThick = bHorz ? lpLayout->sizeTotal.cy : lpLayout->sizeTotal.cx;
    LONG& nTotalLength = bHorz ? lpLayout->sizeTotal.cx : lpLayout->sizeTotal.cy;
    // Thicknesses add up while lengths only keep the largest: two top bars 28 and 22 thick need
    // 50.
    nTotalThick += nThick;
    if (nTotalLength < nLength)
        nTotalLength = nLength;
    LONG& nRoomNear = bHorz ? lpLayout->rect.top : lpLayout->rect.left;
    LONG& nRoomFar = bHorz ? lpLayout->rect.bottom : lpLayout->rect.right;
    LONG& nBarNear = bHorz ? rect.top : rect.left;
    if (dwStyle & (bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT))
    {
        // The bar's own rectangle was copied earlier, so it still starts at the old edge while the
        // room moves inward.
        nRoomNear += nThick;
    }
    else
    {
        // With the far edge at 600 and a thickness of 20, the bar starts at 580, and the room then
        // ends there too.
        nBarNear = nRoomFar - nThick;
        nRoomFar -= nThick;
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // A query has shrunk the room and added to the totals by now, but must leave the window where
    // it is.
    if (lpLayout->hDWP != NULL)
        AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // The bar's own visibility counts, not its frame's: a bar in a hidden
    // pane is ready when the pane shows.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The owner comes first, because a docked or floating bar's parent is no longer the frame
    // whose commands it shows. Without a frame as owner, the nearest parent frame is used.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = NULL;
    if (pOwner != NULL && pOwner->IsFrameWnd())
        pTarget = (CFrameWnd*)pOwner;
    else
        pTarget = GetParentFrame();
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

// Sends the owner a message only when the item changes, since this runs on every mouse move.
// Returns FALSE when nothing was sent; -1 restores the idle text.
BOOL CControlBar::SetStatusText(INT_PTR nHit)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || nHit == m_nFlybyHit)
        return FALSE;
    m_nFlybyHit = nHit;
    if (nHit == -1)
        pOwner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    else
        pOwner->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nHit);
    return TRUE;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Fly-by help follows the mouse over the bar's items.
    if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    {
        // The coordinates are relative to the window under the mouse, perhaps a child control, and
        // must be mapped to the bar before the hit test.
        CPoint point(pMsg->lParam);
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
        SetStatusText(OnToolHitTest(point, NULL));
    }
    // The mouse move still has to reach its window, so it is not reported as handled.
    return FALSE;
}

// Command, notification and owner-draw messages are offered to the bar first, then to its owner,
// and to the default procedure only when there is no other window as owner. Other messages take
// the normal path.
LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    switch (message)
    {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // What the bar does not handle goes to its owner: a combo box on a
        // toolbar talks to the frame that way.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        break;
    case WM_DRAWITEM:
    {
        // Only a handler of the bar's own class or a reflecting control
        // keeps it here.
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), WM_DRAWITEM, 0, 0);
        // The lookup also finds an entry inherited from CWnd. Comparing against that one tells
        // whether a more derived class added its own handler.
        if (pEntry != NULL && pEntry != FindMessageEntry(CWnd::GetThisMessageMap(), WM_DRAWITEM, 0, 0))
        {
            if (OnWndMsg(message, wParam, lParam, &lResult))
                return lResult;
        }
        LPDRAWITEMSTRUCT lpDraw = (LPDRAWITEMSTRUCT)lParam;
        // For a menu, hwndItem holds a menu handle rather than a window, so it can't be reflected
        // to a control and goes on to the owner.
        if (lpDraw != NULL && lpDraw->CtlType != ODT_MENU && ReflectLastMsg(lpDraw->hwndItem, &lResult))
            return TRUE;
        break;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CWnd* pOwner = GetOwner();
    // A bar that is its own owner would otherwise send itself the message without end.
    if (pOwner != NULL && pOwner->m_hWnd != m_hWnd)
        return pOwner->SendMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}
