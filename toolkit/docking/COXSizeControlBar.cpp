/*
 * Implements a resizable docking bar that remembers one size each for floating, horizontal and
 * vertical docking and hands the drawing of its caption and buttons to a skin. WindowProc sends
 * mouse messages to the handlers; one that answers kFrameworkHandles passes the message on to
 * CControlBar. A press either arms a caption button or makes a drag pending, OnMouseMove turns the
 * pending drag into calls of DragTo, and OnLButtonUp finishes both. Moves and size changes come
 * back through OnWindowPosChanged, which refreshes the caption layout and drops stale tabs. The
 * bars share a mouse hook with a live count, and flagged bars also a list that TidyUp walks.
 */
#include "toolkit/docking/COXSizeControlBar.h"
#include "framework/Afx.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CFrameWnd.h"
#include "framework/CMenu.h"
#include "framework/CPtrArray.h"
#include "framework/CWindowDC.h"
#include "framework/CWinThread.h"
#include "toolkit/docking/COXMDIFloatWnd.h"
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/COXSizeViewBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeDockContext.h"
#include "toolkit/skins/COXCaptionBarSkin.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXCaptionBarSkinClassic.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"

#include <new>


IMPLEMENT_DYNAMIC(COXSizeControlBar, CControlBar)

void* COXSizeControlBar::s_pBarList = NULL;
HHOOK COXSizeControlBar::s_hMouseHook = NULL;
// May be any window of the thread; the hook checks that it is a size bar before it redraws it.
HWND COXSizeControlBar::s_hLastMouseWnd = NULL;
int COXSizeControlBar::s_nLiveBars = 0;

namespace {

// A mouse handler's answer: the control bar's own handling takes the message.
const LRESULT kFrameworkHandles = -7;

CPtrArray* BarList(void* p)
{
    return (CPtrArray*)p;
}

// A string of the toolkit's table, or the built-in text when the program
// carries no such string.
CString ToolkitString(UINT nID, LPCSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}

}  // namespace

// The last size and floating state start at values no normal bar has: the state is compared with 0
// or 1 and starts at 3. The first OnWindowPosChanged therefore reports both changes, mask 0x03.
COXSizeControlBar::COXSizeControlBar(DWORD dwFlags)
    : m_sizeFloat(0, 0), m_sizeHorz(0, 0), m_sizeVert(0, 0), m_sizeRestore(0, 0), m_dwSavedDockStyle(0),
      m_dwFlags(dwFlags), m_nLastWidth(65535), m_nLastHeight(65535), m_nLastFloating(3), m_bDragging(FALSE),
      m_bDragPending(FALSE), m_nSavedTabIndex(-1), m_rectCaption(0, 0, 0, 0), m_rectCloseBtn(0, 0, 0, 0),
      m_rectMaxBtn(0, 0, 0, 0), m_ptDragOffset(0, 0), m_bLayoutPending(FALSE), m_bActiveFrame(FALSE),
      m_nPressedButton(SZBAR_PRESSED_NONE), m_bMaximized(FALSE), m_bActive(FALSE), m_ptPress(0, 0),
      m_pPrivateSkin(NULL)
{
    if (m_dwFlags & SZBARF_BARLIST)
    {
        // The list is made by the first flagged bar. If the allocation fails the bar simply stays
        // unlisted, and the destructor copes with that.
        if (s_pBarList == NULL)
            s_pBarList = new (std::nothrow) CPtrArray;
        if (s_pBarList != NULL)
            BarList(s_pBarList)->Add(this);
    }
}

COXSizeControlBar::~COXSizeControlBar()
{
    // The flag decides here whether the bar takes itself off the list, so it must not be cleared
    // during the bar's life; the list would keep a dead pointer.
    if ((m_dwFlags & SZBARF_BARLIST) && s_pBarList != NULL)
    {
        CPtrArray* pList = BarList(s_pBarList);
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; i--)
        {
            if (pList->GetAt(i) == this)
            {
                pList->RemoveAt(i);
                break;
            }
        }
        // The last bar frees the list, which is why other code must test s_pBarList again after a
        // bar is deleted.
        if (pList->GetSize() == 0)
        {
            delete pList;
            s_pBarList = NULL;
        }
    }
    // The window goes while the object is still a size bar.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    delete m_pDockContext;
    // Cleared so that base class destruction, which follows, finds no stale pointer.
    m_pDockContext = NULL;
    delete m_pPrivateSkin;
}

int COXSizeControlBar::GetBarListCount()
{
    return s_pBarList != NULL ? (int)BarList(s_pBarList)->GetSize() : 0;
}

// Destroys the bars that sit in pFrame or have it as dock site, and deletes listed bars without a
// window, whichever frame they belonged to. Listed bars must therefore come from new.
void COXSizeControlBar::TidyUp(CFrameWnd* pFrame)
{
    // Each step may delete a bar and with it change the list (or free it).
    for (;;)
    {
        if (s_pBarList == NULL)
            return;
        CPtrArray* pList = BarList(s_pBarList);
        COXSizeControlBar* pVictim = NULL;
        BOOL bDelete = FALSE;
        for (INT_PTR i = pList->GetSize() - 1; i >= 0 && pVictim == NULL; i--)
        {
            COXSizeControlBar* pBar = (COXSizeControlBar*)pList->GetAt(i);
            if (pBar->m_hWnd == NULL)
            {
                pVictim = pBar;
                bDelete = TRUE;
            }
            else if (pBar->GetParentFrame() == pFrame || pBar->m_pDockSite == pFrame)
            {
                pVictim = pBar;
            }
        }
        if (pVictim == NULL)
            return;
        if (bDelete)
            delete pVictim;
        else
        {
            // A bar that survives its window is deleted on the next round;
            // a window that refuses to go ends the walk.
            pVictim->DestroyWindow();
            // Without this exit the same bar would be picked on each round and the loop would
            // never end.
            if (pVictim->m_hWnd != NULL)
                return;
        }
    }
}

// The right half and the bottom quarter of the client: 800 x 600 gives (400, 450)-(800, 600).
CRect COXSizeControlBar::DefaultBarRect(int cx, int cy)
{
    return CRect(cx - cx / 2, cy - cy / 4, cx, cy);
}

// Carries the grip point over to the floating window in proportion, so that the cursor stays over
// the same part of the caption. A horizontally docked bar is measured from its bottom edge up:
// height 100, bottom 200, press at y 150 and floating width 300 give x = 150, with y fixed at 10.
CPoint COXSizeControlBar::ComputeDragOffset(const CRect& rectWindow, CPoint pt, int cxFloat, BOOL bDockedHorz,
                                            BOOL bDocked)
{
    CPoint ptOffset;
    int nHeight = rectWindow.Height(), nWidth = rectWindow.Width();
    if (bDockedHorz)
    {
        ptOffset.x = nHeight != 0 ? (int)((double)cxFloat * (rectWindow.bottom - pt.y) / nHeight) : 5;
        ptOffset.y = 10;
    }
    else
    {
        // The cast to double comes before the division, so the fraction is lost only at the end; a
        // zero width takes the fallback 5 instead of dividing.
        ptOffset.x = nWidth != 0 ? (int)((double)cxFloat * (pt.x - rectWindow.left) / nWidth) : 5;
        ptOffset.y = bDocked ? 10 : pt.y - rectWindow.top;
    }
    // The upper limit is applied first, so the lower one wins for very narrow bars: width 22
    // limits x to 2, and the next test raises it to 5.
    if (ptOffset.x > cxFloat - 20)
        ptOffset.x = cxFloat - 20;
    if (ptOffset.x < 5)
        ptOffset.x = 5;
    return ptOffset;
}

// A move of exactly 3 pixels still counts as a click. From (10, 10), the point (13, 7) does not
// start a drag, but (14, 10) does.
BOOL COXSizeControlBar::PassesDragThreshold(CPoint ptPress, CPoint pt)
{
    int dx = pt.x - ptPress.x, dy = pt.y - ptPress.y;
    return dx > 3 || dx < -3 || dy > 3 || dy < -3;
}

BOOL COXSizeControlBar::Create(CWnd* pParentWnd, LPCSTR lpszTitle, UINT nID, DWORD dwStyle, const RECT& rect)
{
    CRect rectBar(rect);
    // Only this exact pattern of defaults asks for the computed rectangle, and only a parent with
    // a window can supply the client size for it.
    if (rectBar.left == CW_USEDEFAULT && rectBar.top == CW_USEDEFAULT && rectBar.right == 0 && rectBar.bottom == 0 &&
        pParentWnd != NULL && pParentWnd->m_hWnd != NULL)
    {
        CRect rectClient;
        pParentWnd->GetClientRect(&rectClient);
        rectBar = DefaultBarRect(rectClient.Width(), rectClient.Height());
    }
    // Docked vertically, the bar starts with width and height exchanged: a 400 x 150 rectangle
    // gives 150 x 400.
    m_sizeFloat = m_sizeHorz = CSize(rectBar.Width(), rectBar.Height());
    m_sizeVert = CSize(rectBar.Height(), rectBar.Width());
    // The bar style bits live in m_dwStyle and are masked out of the window style below, where the
    // same bits could mean something else to Windows.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(NULL, lpszTitle, (dwStyle & ~CBRS_ALL) | WS_CLIPCHILDREN, rectBar, pParentWnd, nID);
}

BOOL COXSizeControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    return CControlBar::PreCreateWindow(cs);
}

// A style of 0 is valid and forbids docking; OnBarCommand uses it for that. The style may change
// at any time.
void COXSizeControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    // Made once and kept over later calls, because it holds the last floating position, which
    // OnBarCommand reads.
    if (m_pDockContext == NULL)
        m_pDockContext = new (std::nothrow) COXSizeDockContext(this);
    if (m_hWnd != NULL && GetOwner() == NULL)
        SetOwner(GetParent());
}

// The layout gets the remembered size, not a computed one, and the stretch argument has no effect.
// Whoever resizes the bar has to update the matching member, as the mini frame's OnSizeFrame does
// with m_sizeFloat.
CSize COXSizeControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    if (IsBarFloating())
        return m_sizeFloat;
    return bHorz ? m_sizeHorz : m_sizeVert;
}

// A bar without a dock bar counts as floating as well, so a bar that was never docked takes the
// floating branches.
BOOL COXSizeControlBar::IsBarFloating() const
{
    return m_pDockBar == NULL || (m_dwStyle & CBRS_FLOATING) || m_pDockBar->m_bFloating;
}

BOOL COXSizeControlBar::HasCaptionStrip() const
{
    return COXCaptionBarSkin::HasStrip(m_dwStyle, m_dwFlags);
}

// Screen coordinates are turned into client coordinates, so left and top are negative where the
// caption or border insets the client area.
CRect COXSizeControlBar::GetWindowRectInClient() const
{
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

// The skin set comes first on every call, the private classic skin second. The result can be NULL
// when memory runs out, so callers test it.
COXCaptionBarSkin* COXSizeControlBar::GetCaptionSkin()
{
    COXSkinSet* pSet = OXGetCurrentSkinSet();
    if (pSet != NULL && pSet->GetCaptionBarSkin() != NULL)
        return pSet->GetCaptionBarSkin();
    if (m_pPrivateSkin == NULL)
        m_pPrivateSkin = new (std::nothrow) COXCaptionBarSkinClassic;
    return m_pPrivateSkin;
}

// Maximizing makes sense only for a docked bar without tabs that shares its row with another
// visible bar. The press, move and release handlers rely on this or on the state it led to.
BOOL COXSizeControlBar::CanMaximizeInRow()
{
    if (m_pDockBar == NULL || !m_pDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)) || IsBarFloating())
        return FALSE;
    COXSizeDockBar* pDockBar = (COXSizeDockBar*)m_pDockBar;
    if (pDockBar->IsShowingTabs())
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    // Other visible bars of the row.
    int nEnd = pDockBar->FindRowAtPoint(rect);
    int nVisible = 0;
    // Rows are divided by NULL entries. With NULL, A, B, NULL and nEnd 3, the walk visits B and A
    // and stops before index 0; asked by A, it counts one other bar.
    for (int i = nEnd - 1; i > 0 && i < pDockBar->m_arrBars.GetSize() && pDockBar->m_arrBars[i] != NULL; i--)
    {
        CControlBar* p = pDockBar->GetDockedControlBar(i);
        if (p != NULL && p != this && p->m_hWnd != NULL && p->IsVisible())
            nVisible++;
    }
    return nVisible > 0;
}

// Paints the parts outside the client area. The order is fixed: the background would cover a
// caption drawn earlier, and LayoutCaption has to run before the caption and the buttons are
// drawn.
void COXSizeControlBar::DrawNonClient()
{
    COXCaptionBarSkin* pSkin = GetCaptionSkin();
    if (pSkin == NULL || m_hWnd == NULL)
        return;
    CWindowDC dc(this);
    CRect rectWindow, rectClient;
    GetWindowRect(&rectWindow);
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // A window DC has its origin at the window's corner, so screen coordinates are shifted: a
    // window at (100, 100) with its client at (104, 120) puts the client at (4, 20).
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the background from being painted over the client area.
    dc.ExcludeClipRect(&rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    pSkin->DrawNonClientBackground(&dc, rectWindow, this);
    pSkin->LayoutCaption(this);
    if (!(m_dwFlags & SZBARF_NOCAPTION))
        DrawCaption(&dc);
    if (!(m_dwFlags & SZBARF_NOCLOSEBTN))
        DrawCloseButton(&dc);
    if (!(m_dwFlags & SZBARF_NOMAXBTN))
        DrawMaximizeButton(&dc);
    if (m_bActiveFrame)
    {
        CRect rectFrame = rectWindow;
        rectFrame.InflateRect(1, 1);
        CBrush brush(pSkin->GetActiveFrameColor());
        dc.FrameRect(&rectFrame, &brush);
    }
}

// Does nothing itself. OnWindowPosChanged calls it with the window's size, the floating state and
// a mask: 0x01 for a new size, 0x02 for a change between docked and floating.
void COXSizeControlBar::OnSizeOrDockChanged(int, int, BOOL, UINT)
{
}

void COXSizeControlBar::DrawCaption(CDC* pDC)
{
    COXCaptionBarSkin* pSkin = GetCaptionSkin();
    if (pSkin != NULL)
        pSkin->DrawCaption(pDC, this);
}

void COXSizeControlBar::DrawCloseButton(CDC* pDC)
{
    COXCaptionBarSkin* pSkin = GetCaptionSkin();
    if (pSkin != NULL)
        pSkin->DrawCloseButton(pDC, this);
}

void COXSizeControlBar::DrawMaximizeButton(CDC* pDC)
{
    COXCaptionBarSkin* pSkin = GetCaptionSkin();
    if (pSkin != NULL)
        pSkin->DrawMaximizeButton(pDC, this);
}

// Redraws only the two buttons, without background or caption, since it runs on plain mouse moves
// and from the hook.
void COXSizeControlBar::RedrawButtons()
{
    if (m_hWnd == NULL)
        return;
    CWindowDC dc(this);
    DrawCloseButton(&dc);
    DrawMaximizeButton(&dc);
}

COXMDIFrameWndSizeDock* COXSizeControlBar::GetMDIFrameOf() const
{
    CFrameWnd* pFrame = GetParentFrame();
    // A floating bar's nearest frame is the one it floats in, so the main frame is one step
    // further up.
    if (pFrame != NULL && IsBarFloating())
        pFrame = pFrame->GetParentFrame();
    return DYNAMIC_DOWNCAST(COXMDIFrameWndSizeDock, pFrame);
}

BOOL COXSizeControlBar::FloatsInMDIFloatWnd() const
{
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(COXMDIFloatWnd));
}

// Moves the focus into the bar, switches the other bars off if asked, and then updates the MDI
// frame's record and the bar's look.
void COXSizeControlBar::Activate(BOOL bActive, BOOL bDeactivateOthers)
{
    m_bActive = bActive;
    if (bActive && m_hWnd != NULL)
    {
        HWND hFocus = ::GetFocus();
        // Focus that is already on the bar or inside it stays where it is, so activation does not
        // take it from the control in use.
        if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
        {
            // Down the chain of first children; it ends, never loops.
            ::SetFocus(m_hWnd);
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_CHILD))
            {
                // Tested before each step down: a child is tried only while neither the bar nor
                // anything inside it has the focus.
                hFocus = ::GetFocus();
                if (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus))
                    break;
                ::SetFocus(hChild);
            }
        }
    }
    if (bDeactivateOthers && m_pDockSite != NULL)
    {
        for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos != NULL;)
        {
            CControlBar* p = (CControlBar*)m_pDockSite->m_listControlBars.GetNext(pos);
            // View bars are left as they are, although they may be in the same list.
            if (p == this || !p->IsKindOf(RUNTIME_CLASS(COXSizeControlBar)) || p->IsKindOf(RUNTIME_CLASS(COXSizeViewBar)))
                continue;
            COXSizeControlBar* pOther = (COXSizeControlBar*)p;
            // The second FALSE in the call below keeps the other bar from walking the list in
            // turn, so the recursion is one level deep.
            if (pOther->m_bActive)
                pOther->Activate(FALSE, FALSE);
        }
    }
    RecordActiveBar(bActive);
    // RDW_FRAME brings about WM_NCPAINT, where the skin draws the caption.
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
}

void COXSizeControlBar::RecordActiveBar(BOOL bActive)
{
    COXMDIFrameWndSizeDock* pFrame = GetMDIFrameOf();
    if (pFrame == NULL)
        return;
    if (bActive)
    {
        pFrame->m_pActiveSizeBar = this;
        return;
    }
    // Another bar may have taken the record in the meantime; it must not be wiped by a bar that is
    // switched off later.
    if (pFrame->m_pActiveSizeBar != this)
        return;
    // The record goes when the focus went to the frame's active child (a
    // docked one counts as well).
    CMDIChildWnd* pChild = pFrame->GetActiveChild();
    HWND hFocus = ::GetFocus();
    // In other cases the record stays, for example when no window of this thread has the focus, so
    // the last active bar is still known.
    if (pChild != NULL && hFocus != NULL && (hFocus == pChild->m_hWnd || ::IsChild(pChild->m_hWnd, hFocus)))
        pFrame->m_pActiveSizeBar = NULL;
}

// Compares the real focus with m_bActive and acts only on a difference, so repeated calls cause no
// redrawing. Other bars are not touched; each one checks itself in its own call.
void COXSizeControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    HWND hFocus = ::GetFocus();
    BOOL bFocused = hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (bFocused != m_bActive)
        Activate(bFocused, FALSE);
}

void COXSizeControlBar::LeaveTabSets()
{
    COXSizeDockBar::RemoveFromTabSets(m_pDockSite, this);
}

void COXSizeControlBar::ShowBar(BOOL bShow)
{
    // Both sides are reduced to TRUE or FALSE first, because a nonzero answer need not equal TRUE.
    // A bar already in the wanted state is left alone.
    if (m_hWnd == NULL || (IsVisible() ? TRUE : FALSE) == (bShow ? TRUE : FALSE))
        return;
    CFrameWnd* pFrame = m_pDockSite;
    COXSizeDockBar* pSizeDock = DYNAMIC_DOWNCAST(COXSizeDockBar, m_pDockBar);
    if (bShow)
    {
        // A bar behind another tab is not visible but still has its tab; selecting that tab is
        // enough to show it.
        int nTab = pSizeDock != NULL ? pSizeDock->m_wndTabCtrl.FindTab(this) : -1;
        if (nTab >= 0)
        {
            pSizeDock->m_wndTabCtrl.SetCurSel(nTab);
            pSizeDock->m_wndTabCtrl.ShowSelectedTab();
            return;
        }
        if (pFrame != NULL)
            pFrame->ShowControlBar(this, TRUE, TRUE);
        // Puts back the tab that HideBar removed, at its old index, provided the bar came back
        // docked and another bar still shares its place.
        if (pSizeDock != NULL && !IsBarFloating() && m_nSavedTabIndex >= 0 && pSizeDock->CountBarsAtSamePlace(this) > 1)
            pSizeDock->m_wndTabCtrl.InsertTab(this, m_nSavedTabIndex, TRUE);
        return;
    }
    HideBar(TRUE);
}

void COXSizeControlBar::HideBar(BOOL bDelay)
{
    COXSizeDockBar* pSizeDock = DYNAMIC_DOWNCAST(COXSizeDockBar, m_pDockBar);
    // The tab goes first: the layout of an undelayed hide then already
    // shows the bar its set leaves behind.
    if (pSizeDock != NULL && !IsBarFloating() && pSizeDock->IsShowingTabs())
    {
        // Kept for ShowBar. FindTab may find no tab, and the negative index then keeps ShowBar
        // from inserting one.
        m_nSavedTabIndex = pSizeDock->m_wndTabCtrl.FindTab(this);
        pSizeDock->m_wndTabCtrl.RemoveTab(this);
    }
    if (m_pDockSite != NULL)
        m_pDockSite->ShowControlBar(this, FALSE, bDelay);
}

// Adds up to three items, depending on the flags and on where the bar is. The choices come back as
// WM_COMMAND and are handled in OnBarCommand.
void COXSizeControlBar::FillContextMenu(HMENU hMenu)
{
    if (hMenu == NULL)
        return;
    BOOL bInMDIFloat = FloatsInMDIFloatWnd();
    if ((m_dwFlags & SZBARF_MDIFLOAT) && m_pDockContext != NULL)
    {
        CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
        // Only an MDI size-dock main frame can float a bar as an MDI window.
        UINT nFlags = MF_STRING | (bInMDIFloat ? MF_CHECKED : 0) |
                      (DYNAMIC_DOWNCAST(COXMDIFrameWndSizeDock, pMain) != NULL ? 0 : MF_GRAYED);
        ::AppendMenuA(hMenu, nFlags, ID_OX_FLOATMDI, ToolkitString(ID_OX_FLOATMDI, "Float as MDI Window"));
    }
    // The item also appears while docking is switched off, as long as a saved style exists to go
    // back to. A bar that was never dockable does not offer it.
    if (!bInMDIFloat && ((m_dwDockStyle & CBRS_ALIGN_ANY) || m_dwSavedDockStyle != 0))
        ::AppendMenuA(hMenu, MF_STRING | ((m_dwDockStyle & CBRS_ALIGN_ANY) ? MF_CHECKED : 0), ID_OX_ALLOWDOCKING,
                      ToolkitString(ID_OX_ALLOWDOCKING, "Allow docking"));
    ::AppendMenuA(hMenu, MF_STRING, ID_OX_HIDEBAR, ToolkitString(ID_OX_HIDEBAR, "Hide"));
}

// TRUE means that the id is one of the bar's own, even if nothing could be done; WindowProc then
// keeps the command from the base class.
BOOL COXSizeControlBar::OnBarCommand(UINT nID)
{
    switch (nID)
    {
    case ID_OX_ALLOWDOCKING:
        if (m_dwDockStyle & CBRS_ALIGN_ANY)
        {
            // Saved first, since EnableDocking(0) overwrites m_dwDockStyle. The next choice of the
            // item passes the saved sides back.
            m_dwSavedDockStyle = m_dwDockStyle & CBRS_ALIGN_ANY;
            // A docked bar is floated before docking is forbidden, so it does not stay docked in a
            // place it may no longer take.
            if (!IsBarFloating() && m_pDockContext != NULL)
                m_pDockContext->ToggleDocking();
            EnableDocking(0);
        }
        else
        {
            EnableDocking(m_dwSavedDockStyle);
        }
        return TRUE;
    case ID_OX_HIDEBAR:
    {
        // Hidden without delay, so the bar is gone before the MDI client is told to activate the
        // next child.
        HideBar(FALSE);
        // Another MDI child becomes active; only an MDI frame's client
        // knows WM_MDINEXT.
        COXMDIFloatWnd* pFloat = DYNAMIC_DOWNCAST(COXMDIFloatWnd, GetParentFrame());
        CMDIFrameWnd* pMDIFrame = pFloat != NULL ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pFloat->GetParentFrame()) : NULL;
        if (pMDIFrame != NULL && pMDIFrame->m_hWndMDIClient != NULL)
            ::SendMessageA(pMDIFrame->m_hWndMDIClient, WM_MDINEXT, 0, 0);
        return TRUE;
    }
    case ID_OX_FLOATMDI:
    {
        // The MDI size-dock frame floats bars as MDI windows; without it
        // the command has nothing to act on.
        COXMDIFrameWndSizeDock* pMain = DYNAMIC_DOWNCAST(COXMDIFrameWndSizeDock, AfxGetMainWnd());
        if (pMain == NULL || m_pDockContext == NULL)
            return TRUE;
        CPoint pt = m_pDockContext->m_ptMRUFloatPos;
        // The command works as a switch: a bar in an MDI window goes to a mini frame, any other
        // becomes an MDI window at its last floating position.
        if (FloatsInMDIFloatWnd())
            pMain->FloatControlBarInMiniFrame(this, CBRS_ALIGN_TOP);
        else
            pMain->FloatControlBarAsMDI(this, pt, CBRS_ALIGN_TOP);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The main window has to agree to the toolkit's drag. One that does not know the message normally
// answers 0, and the base class then handles the press.
BOOL COXSizeControlBar::MainWindowAllowsDrag()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != NULL && pMain->m_hWnd != NULL && pMain->SendMessage(WM_OX_QUERYTOOLBARDRAG, 0, 0) != 0;
}

// A bar gets no mouse move once the cursor is over another window, so the hook has the bar that
// was left redraw its buttons.
LRESULT CALLBACK COXSizeControlBar::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE) && lParam != 0)
    {
        HWND hNow = ((MOUSEHOOKSTRUCT*)lParam)->hwnd;
        if (s_hLastMouseWnd != NULL && s_hLastMouseWnd != hNow)
        {
            CWnd* pLast = CWnd::FromHandlePermanent(s_hLastMouseWnd);
            if (pLast != NULL && pLast->IsKindOf(RUNTIME_CLASS(COXSizeControlBar)))
                ((COXSizeControlBar*)pLast)->RedrawButtons();
        }
        s_hLastMouseWnd = hNow;
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

// Compares the bar with the state stored last time and reports only real changes. A 200 x 100 bar
// that floats without changing size gives mask 0x02.
void COXSizeControlBar::OnWindowPosChanged()
{
    BOOL bFloating = IsBarFloating();
    CRect rect;
    GetWindowRect(&rect);
    int cx = rect.Width(), cy = rect.Height();
    UINT nMask = 0;
    if ((bFloating ? 1 : 0) != m_nLastFloating)
        nMask |= 0x02;
    if (cx != m_nLastWidth || cy != m_nLastHeight)
        nMask |= 0x01;
    if (nMask != 0)
    {
        // Stored before the calls below, which may move the bar again; a nested call then compares
        // with the current values.
        m_nLastWidth = cx;
        m_nLastHeight = cy;
        m_nLastFloating = bFloating ? 1 : 0;
        // Whichever way the bar came to float, its tab does not stay.
        if ((nMask & 0x02) && bFloating)
            LeaveTabSets();
        OnSizeOrDockChanged(cx, cy, bFloating, nMask);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    COXCaptionBarSkin* pSkin = GetCaptionSkin();
    if (pSkin != NULL)
        pSkin->LayoutCaption(this);
    // A position change ends the maximized state, so code that maximizes the bar has to set the
    // flag after the window has been placed.
    if (m_bMaximized)
    {
        m_bMaximized = FALSE;
        RedrawButtons();
    }
}

// Handles presses on a docked bar only. The close button comes first, then the maximize button,
// and what is left can start a drag.
LRESULT COXSizeControlBar::OnLButtonDown(CPoint pt)
{
    if (IsBarFloating())
        return kFrameworkHandles;
    m_nPressedButton = SZBAR_PRESSED_NONE;
    // The button rectangles are compared with client coordinates; WM_NCHITTEST reports the whole
    // docked window as client, so presses on the caption arrive here too.
    if (m_rectCloseBtn.PtInRect(pt))
    {
        // With capture, the release reaches this bar even if the mouse has left it.
        SetCapture();
        m_nPressedButton = SZBAR_PRESSED_CLOSE;
        RedrawButtons();
        return 0;
    }
    if (m_rectMaxBtn.PtInRect(pt) && CanMaximizeInRow())
    {
        SetCapture();
        m_nPressedButton = SZBAR_PRESSED_MAX;
        RedrawButtons();
        return 0;
    }
    if (MainWindowAllowsDrag())
    {
        // Only remembered for now: the drag begins once the mouse passes the threshold, so a plain
        // click or a double click does not move the bar.
        m_ptPress = pt;
        m_bDragPending = TRUE;
        return 0;
    }
    return kFrameworkHandles;
}

LRESULT COXSizeControlBar::OnMouseMove(UINT nFlags, CPoint pt)
{
    if (m_bDragPending && (nFlags & MK_LBUTTON) && PassesDragThreshold(m_ptPress, pt))
    {
        m_bDragPending = FALSE;
        // Client coordinates are needed, because pt is one and ComputeDragOffset subtracts the
        // two.
        CRect rectWindow = GetWindowRectInClient();
        BOOL bDocked = !IsBarFloating();
        m_ptDragOffset = ComputeDragOffset(rectWindow, pt, m_sizeFloat.cx,
                                           bDocked && (m_dwStyle & CBRS_ORIENT_HORZ) != 0, bDocked);
        m_bDragging = TRUE;
        // From here on the moves reach the bar wherever the cursor goes; the bar itself first
        // moves with the next one.
        SetCapture();
        ::SetCursor(::LoadCursorA(NULL, IDC_SIZEALL));
        return 0;
    }
    if (m_bDragging)
    {
        CPoint ptScreen = pt;
        // Screen coordinates stay valid while the bar moves under the cursor; client coordinates
        // would shift with it.
        ClientToScreen(&ptScreen);
        DragTo(ptScreen, (nFlags & MK_CONTROL) != 0);
        return 0;
    }
    if (::GetCapture() == m_hWnd)
    {
        // While the button is held, the pressed state follows the cursor: it is cleared outside
        // the buttons and set again on return, for whichever button is then underneath.
        if (m_rectCloseBtn.PtInRect(pt))
            m_nPressedButton = SZBAR_PRESSED_CLOSE;
        else if (m_rectMaxBtn.PtInRect(pt) && CanMaximizeInRow())
            m_nPressedButton = SZBAR_PRESSED_MAX;
        else
            m_nPressedButton = SZBAR_PRESSED_NONE;
    }
    RedrawButtons();
    return kFrameworkHandles;
}

void COXSizeControlBar::EndOwnDrag()
{
    // The flags are cleared before the capture goes, so messages caused by the release no longer
    // find a drag in progress.
    m_bDragging = FALSE;
    m_bDragPending = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// One step of the drag, run for each mouse move: the bar docks into a dock bar under the cursor or
// else floats there. Holding Ctrl skips the search for a dock bar.
void COXSizeControlBar::DragTo(CPoint ptScreen, BOOL bCtrl)
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == NULL)
    {
        EndOwnDrag();
        return;
    }
    MSG msg;
    // Lets windows uncovered by the moving bar repaint during the drag. The loop ends only when
    // each window validates itself, since PM_REMOVE does not take away a WM_PAINT whose area is
    // still invalid.
    while (::PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageA(&msg);
    // A quit met there ends the drag; the main loop still sees it.
    if (::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
        ::PostQuitMessage((int)msg.wParam);
        EndOwnDrag();
        return;
    }
    // A bar that has no dock site yet is floated by the main frame.
    CFrameWnd* pSite = m_pDockSite != NULL ? m_pDockSite : pFrame;
    if (m_pDockContext == NULL)
    {
        pSite->FloatControlBar(this, ptScreen, CBRS_ALIGN_TOP);
        return;
    }
    CDockBar* pDockBar = bCtrl ? NULL : COXSizeDockBar::FindDockBarAtPoint(ptScreen.x, ptScreen.y, this);
    if (pDockBar != NULL)
    {
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        // A rectangle with the bar's size at the cursor: (300, 200) with 150 x 80 gives (300,
        // 200)-(450, 280).
        CRect rect(ptScreen, rectWindow.Size());
        COXSizeDockBar::DockBarInto(pSite, this, pDockBar, &rect);
        return;
    }
    // The tab goes before the bar floats, so the tab set does not keep an entry for a bar that has
    // left.
    LeaveTabSets();
    // Keeps the grip point under the cursor: cursor (500, 300) and offset (49, 10) place the frame
    // at (451, 290).
    pSite->FloatControlBar(this, ptScreen - m_ptDragOffset, CBRS_ALIGN_TOP);
}

LRESULT COXSizeControlBar::OnLButtonUp(CPoint pt)
{
    if (m_bDragging || m_bDragPending)
    {
        // Read before EndOwnDrag clears it. A drag that was only pending was a plain click and
        // goes on to the code below.
        BOOL bWasDragging = m_bDragging;
        EndOwnDrag();
        if (bWasDragging)
            return 0;
    }
    // Copied before it is cleared, so the buttons are redrawn as released while the choice below
    // still knows which one was pressed.
    int nPressed = m_nPressedButton;
    m_nPressedButton = SZBAR_PRESSED_NONE;
    RedrawButtons();
    // Without the capture no button press of this bar is open, and the base class gets the
    // release.
    if (::GetCapture() != m_hWnd)
        return kFrameworkHandles;
    ::ReleaseCapture();
    // The release counts only over the armed button; letting go elsewhere cancels the press.
    if (nPressed == SZBAR_PRESSED_CLOSE && m_rectCloseBtn.PtInRect(pt))
    {
        ShowBar(FALSE);
    }
    else if (nPressed == SZBAR_PRESSED_MAX && m_rectMaxBtn.PtInRect(pt) && m_pDockBar != NULL &&
             m_pDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)))
    {
        ((COXSizeDockBar*)m_pDockBar)->MaximizeInRow(this, !m_bMaximized);
    }
    return 0;
}

// Docks or floats the bar through its context, but only from a docked state and only where no tool
// is hit; -1 means that there is none.
LRESULT COXSizeControlBar::OnLButtonDblClk(CPoint pt)
{
    if (IsBarFloating() || OnToolHitTest(pt, NULL) != -1 || m_pDockContext == NULL)
        return kFrameworkHandles;
    m_pDockContext->ToggleDocking();
    return 0;
}

void COXSizeControlBar::OnContextMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    FillContextMenu(menu.GetSafeHmenu());
    // The bar is the menu's owner, so the chosen id reaches its WindowProc as WM_COMMAND.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

LRESULT COXSizeControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return lResult;
        // One hook serves every bar; it goes with the last one.
        s_nLiveBars++;
        if (s_hMouseHook == NULL)
            s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, MouseHookProc, NULL, ::GetCurrentThreadId());
        return lResult;
    }
    case WM_DESTROY:
    {
        // Done before the base class call, while the window, its parents and the dock site can
        // still be reached.
        LeaveTabSets();
        COXMDIFrameWndSizeDock* pMDIFrame = GetMDIFrameOf();
        // The MDI frame must not keep a pointer to a bar that is going away.
        if (pMDIFrame != NULL && pMDIFrame->m_pActiveSizeBar == this)
            pMDIFrame->m_pActiveSizeBar = NULL;
        if (s_nLiveBars > 0 && --s_nLiveBars == 0 && s_hMouseHook != NULL)
        {
            ::UnhookWindowsHookEx(s_hMouseHook);
            s_hMouseHook = NULL;
        }
        if (s_hLastMouseWnd == m_hWnd)
            s_hLastMouseWnd = NULL;
        return CControlBar::WindowProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
    {
        CRect rect;
        HDC hDC = (HDC)wParam;
        ::GetClipBox(hDC, &rect);
        HBRUSH hBrush = ::GetSysColorBrush(COLOR_BTNFACE);
        ::FillRect(hDC, &rect, hBrush);
        return 1;
    }
    case WM_SETCURSOR:
        // Windows asks the parent first for a child's cursor; the 0 below lets the child choose
        // its own.
        if ((HWND)wParam == m_hWnd)
        {
            ::SetCursor(::LoadCursorA(NULL, IDC_ARROW));
            return 1;
        }
        return 0;
    case WM_NCHITTEST:
    {
        CRect rect;
        GetWindowRect(&rect);
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        // Reporting the caption of a docked bar as client makes presses there arrive as ordinary
        // client messages, which the handlers below expect.
        if (!IsBarFloating() && rect.PtInRect(pt))
            return HTCLIENT;
        break;
    }
    case WM_NCCALCSIZE:
    {
        // The base class sets the rectangle first and the skin then cuts its caption and borders
        // from it. The first rectangle sits at the start of lParam in both forms of this message.
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        COXCaptionBarSkin* pSkin = GetCaptionSkin();
        NCCALCSIZE_PARAMS* p = (NCCALCSIZE_PARAMS*)lParam;
        if (pSkin != NULL && p != NULL)
        {
            CRect rect(p->rgrc[0]);
            pSkin->AdjustClientRect(rect, this);
            p->rgrc[0] = rect;
        }
        return lResult;
    }
    case WM_NCPAINT:
        DrawNonClient();
        return 0;
    case WM_WINDOWPOSCHANGED:
    {
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        OnWindowPosChanged();
        return lResult;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
    {
        // The casts keep the sign; with capture the cursor can be left of or above the client
        // area, where coordinates are negative.
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        LRESULT lResult = message == WM_LBUTTONDOWN ? OnLButtonDown(pt)
                          : message == WM_LBUTTONUP ? OnLButtonUp(pt)
                          : message == WM_MOUSEMOVE ? OnMouseMove((UINT)wParam, pt)
                                                    : OnLButtonDblClk(pt);
        if (lResult != kFrameworkHandles)
            return lResult;
        break;
    }
    case WM_CONTEXTMENU:
        if (m_dwFlags & SZBARF_CONTEXTMENU)
        {
            OnContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        return DefWindowProc(message, wParam, lParam);
    case WM_OX_SIZEBAR_FILLMENU:
        FillContextMenu((HMENU)lParam);
        return 1;
    // Passed on only when the bar sits in the toolkit's mini frame, which then runs
    // SetupMiniFrame. The answer is 1 in either case.
    case WM_OX_SIZEBAR_SETUPFRAME:
    {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(COXSizableMiniDockFrameWnd)))
            pFrame->SendMessage(WM_OX_SIZEBAR_SETUPFRAME, 0, 0);
        return 1;
    }
    case WM_COMMAND:
        // lParam is 0 for menus and accelerators, so a child control that happens to share one of
        // these ids is not taken for a bar command.
        if (lParam == 0 && OnBarCommand(LOWORD(wParam)))
            return 1;
        break;
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
