/*
 * Shows the view of an MDI child inside a dockable size bar and gives it back later. DockMDIChild
 * moves the view into the bar and hides the child window, and UndockMDIChild reverses this. The
 * child's m_bDocked tells which state holds, since m_pChildWnd and m_pView stay set after
 * undocking. OnSizeOrDockChanged puts the view into m_wndWrapper while the bar is docked and
 * directly into the bar while it floats. WindowProc passes titles and activation to that holder
 * and hands the view back when the bar is destroyed.
 */
#include "toolkit/docking/COXSizeViewBar.h"
#include "framework/Afx.h"
#include "framework/CDocument.h"
#include "framework/CMenu.h"
#include "framework/CView.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"

IMPLEMENT_DYNAMIC(COXSizeViewBar, COXSizeControlBar)

namespace {
// The bar's style when it is made: a child bar along the bottom with its
// border on top, until its first docking puts it on its side.
const DWORD kViewBarStyle = 0x50008200;
const UINT kViewBarID = 1;
}  // namespace

COXSizeViewBar::COXSizeViewBar(DWORD dwFlags)
    : COXSizeControlBar(dwFlags), m_pChildWnd(NULL), m_pView(NULL), m_bWasMaximized(FALSE), m_bDestroying(FALSE),
      m_bChildWasDocked(FALSE)
{
}

COXSizeViewBar::~COXSizeViewBar()
{
    // The wrapper is a child of the bar: it goes first, without taking the
    // bar along a second time.
    m_bDestroying = TRUE;
}

// Sides are tried in the order top, bottom, left, right, so a style with both left and right gives
// the left dock bar. Without a side bit the result is 0.
UINT COXSizeViewBar::FirstDockBarID(DWORD dwDockStyle)
{
    if (dwDockStyle & CBRS_ALIGN_TOP)
        return AFX_IDW_DOCKBAR_TOP;
    if (dwDockStyle & CBRS_ALIGN_BOTTOM)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if (dwDockStyle & CBRS_ALIGN_LEFT)
        return AFX_IDW_DOCKBAR_LEFT;
    if (dwDockStyle & CBRS_ALIGN_RIGHT)
        return AFX_IDW_DOCKBAR_RIGHT;
    return 0;
}

COXMDIFrameWndSizeDock* COXSizeViewBar::GetSizeDockFrame() const
{
    if (m_pChildWnd == NULL || m_pChildWnd->m_hWnd == NULL)
        return NULL;
    return m_pChildWnd->GetSizeDockFrame();
}

BOOL COXSizeViewBar::IsChildActive() const
{
    COXMDIFrameWndSizeDock* pFrame = GetSizeDockFrame();
    return pFrame != NULL && pFrame->GetActiveChild() == m_pChildWnd;
}

// Asks Windows for the view's real parent, so the same code fits the view to the wrapper or to the
// floating bar.
void COXSizeViewBar::SizeViewToHolder()
{
    if (m_pView == NULL || m_pView->m_hWnd == NULL)
        return;
    CRect rect;
    ::GetClientRect(::GetParent(m_pView->m_hWnd), &rect);
    m_pView->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL COXSizeViewBar::DockMDIChild(COXMDIChildWndSizeDock* pChild)
{
    if (pChild == NULL || pChild->m_hWnd == NULL)
        return FALSE;
    COXMDIFrameWndSizeDock* pFrame = pChild->GetSizeDockFrame();
    CView* pView = pChild->GetActiveView();
    if (pFrame == NULL || pView == NULL || pView->m_hWnd == NULL)
        return FALSE;
    m_pChildWnd = pChild;
    m_pView = pView;
    // Noted before the child is hidden; UndockMDIChild uses it to maximise the child again.
    m_bWasMaximized = pChild->IsZoomed();
    // The first docking creates the window and keeps it hidden until the view is inside; later
    // dockings reuse it.
    BOOL bNew = m_hWnd == NULL;
    if (bNew)
    {
        m_bDestroying = FALSE;
        if (!Create(pFrame, "", kViewBarID, kViewBarStyle))
            return FALSE;
        EnableDocking(pChild->m_dwDockStyle);
        ShowWindow(SW_HIDE);
    }
    CString strTitle;
    pChild->GetWindowText(strTitle);
    SetWindowText(strTitle);
    pView->SetParent(this);
    // Has to be set before the layout steps below: OnSizeOrDockChanged returns at once while it is
    // FALSE, and the view would get neither its holder nor its size.
    pChild->m_bDocked = TRUE;
    if (pFrame->GetActiveChild() == pChild)
    {
        // Activated again as a docked child: the frame keeps it as its
        // active child although the client window hides it.
        pFrame->m_pActiveDockChild = pChild;
        pChild->MDIActivate();
        pFrame->UpdateChildActivation();
    }
    pChild->ShowWindow(SW_HIDE);
    if (!bNew)
    {
        if (!IsVisible())
            pFrame->ShowControlBar(this, TRUE, TRUE);
        pFrame->RecalcLayout();
        CRect rect;
        GetClientRect(&rect);
        // Called directly, so that the view reaches its holder even if the layout left the bar's
        // size as it was.
        OnSizeOrDockChanged(rect.Width(), rect.Height(), IsBarFloating(), 0);
    }
    else
    {
        ShowWindow(SW_SHOWNA);
        UINT nDockBarID = FirstDockBarID(pChild->m_dwDockStyle);
        pFrame->DockControlBar(this, nDockBarID);
        pFrame->RecalcLayout();
    }
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    return TRUE;
}

// Returns FALSE and changes nothing when no child is docked or its frame cannot be reached, so a
// second call has no effect. With bShow FALSE, as during WM_DESTROY, the view is still handed
// back, but the steps that hide the bar and show the child are left out.
BOOL COXSizeViewBar::UndockMDIChild(BOOL bShow)
{
    COXMDIChildWndSizeDock* pChild = m_pChildWnd;
    COXMDIFrameWndSizeDock* pFrame = GetSizeDockFrame();
    if (pChild == NULL || !pChild->m_bDocked || pFrame == NULL)
        return FALSE;
    if (!IsBarFloating())
        m_wndWrapper.Unwrap(this);
    else if (m_wndWrapper.m_hWnd != NULL)
        m_wndWrapper.ShowWindow(SW_HIDE);
    if (m_pView != NULL && m_pView->m_hWnd != NULL)
        m_pView->SetParent(pChild);
    // The view belongs to the child again; the frame holds no view of its
    // own, whichever it held.
    pFrame->SetActiveView(NULL, FALSE);
    pChild->SetActiveView(m_pView, FALSE);
    // While the frame is going its MDI client may already be gone (it can
    // be destroyed before the bars): nothing may be asked of it then, as it
    // would reach the client's freed data.
    BOOL bClientLives = !pFrame->m_bDestroying;
    // Read before m_pActiveDockChild is cleared below, as that pointer is what keeps a hidden
    // child active in the frame.
    BOOL bWasActive = bClientLives && pFrame->GetActiveChild() == pChild;
    pChild->m_bDocked = FALSE;
    if (bShow && m_hWnd != NULL)
    {
        pFrame->ShowControlBar(this, FALSE, FALSE);
        pFrame->RecalcLayout();
    }
    if (bWasActive)
    {
        // The client's maximised state is asked before MDIActivate, while it still describes the
        // previously active MDI window. The child is maximised if either that window is or it was
        // itself before docking.
        BOOL bClientMaximized = FALSE;
        pFrame->MDIGetActive(&bClientMaximized);
        pFrame->m_pActiveDockChild = NULL;
        pChild->MDIActivate();
        if (m_bWasMaximized || bClientMaximized)
            pChild->MDIMaximize();
    }
    if (bShow)
        pChild->ShowWindow(SW_SHOW);
    pChild->RecalcLayout();
    if (m_pView != NULL && m_pView->m_hWnd != NULL)
    {
        CRect rect;
        pChild->GetClientRect(&rect);
        m_pView->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (bWasActive)
        pFrame->UpdateChildActivation();
    if (bClientLives)
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    return TRUE;
}

// The arguments are ignored: floating state and sizes are read afresh, and the holder is changed
// before the view is fitted to it.
void COXSizeViewBar::OnSizeOrDockChanged(int, int, BOOL, UINT)
{
    if (m_pChildWnd == NULL || !m_pChildWnd->m_bDocked || m_pView == NULL || m_pView->m_hWnd == NULL)
        return;
    if (IsBarFloating())
    {
        // A floating bar holds the view itself.
        if (m_wndWrapper.m_hWnd != NULL)
            m_wndWrapper.Unwrap(this);
        if (::GetParent(m_pView->m_hWnd) != m_hWnd)
            m_pView->SetParent(this);
        CFrameWnd* pFloatFrame = GetParentFrame();
        if (pFloatFrame != NULL)
            pFloatFrame->RecalcLayout();
    }
    else
    {
        m_wndWrapper.Wrap(this, m_pView);
    }
    SizeViewToHolder();
    // Focus goes to the view just when its child is the active one, so resizing another bar does
    // not take the focus away.
    if (IsChildActive())
        m_pView->SetFocus();
}

BOOL COXSizeViewBar::CanCloseChild()
{
    if (m_hWnd == NULL || m_pView == NULL || m_pChildWnd == NULL)
        return TRUE;
    CDocument* pDocument = m_pView->GetDocument();
    if (pDocument == NULL)
        return TRUE;
    // The child is passed as the frame because the view still counts as its view while it sits in
    // the bar. The document may ask the user to save here, and a refusal gives FALSE.
    return pDocument->CanCloseFrame(m_pChildWnd);
}

CFrameWnd* COXSizeViewBar::GetHeldViewFrame(const CView* pView) const
{
    if (pView == NULL || pView != m_pView || m_pChildWnd == NULL || m_pChildWnd->m_hWnd == NULL)
        return NULL;
    return m_pChildWnd;
}

void COXSizeViewBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

INT_PTR COXSizeViewBar::OnToolHitTest(CPoint, TOOLINFOA*) const
{
    // In MFC -1 means that no tool is at the point, so the bar itself offers no tooltip.
    return -1;
}

// Handles two kinds of notice for a docked child. A change of the caption state is passed on to
// the window that shows the caption, the floating frame or the wrapper. A click or a frame
// activation makes the child active and focuses the view, but deactivation from these sources does
// neither. The bar's own Activate follows in every case.
LRESULT COXSizeViewBar::OnViewBarActivate(BOOL bActive, LPARAM nSource)
{
    BOOL bDocked = m_pChildWnd != NULL && m_pChildWnd->m_hWnd != NULL && m_pChildWnd->m_bDocked;
    if (nSource == OXVB_SOURCE_NCACTIVATE && bDocked)
    {
        if (IsBarFloating())
        {
            CFrameWnd* pFloatFrame = GetParentFrame();
            if (pFloatFrame != NULL)
                pFloatFrame->SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
        }
        else if (m_wndWrapper.m_hWnd != NULL)
        {
            m_wndWrapper.SendMessage(WM_NCACTIVATE, bActive, 0);
        }
    }
    else if ((nSource == OXVB_SOURCE_MOUSE || nSource == OXVB_SOURCE_FRAME) && bActive && bDocked)
    {
        COXMDIFrameWndSizeDock* pFrame = GetSizeDockFrame();
        if (pFrame != NULL && pFrame->GetActiveChild() != m_pChildWnd)
            pFrame->ActivateChild(m_pChildWnd);
        if (m_pView != NULL && m_pView->m_hWnd != NULL)
            m_pView->SetFocus();
    }
    Activate(bActive, FALSE);
    return 1;
}

LRESULT COXSizeViewBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCACTIVATE:
        return DefWindowProc(message, wParam, lParam);
    case WM_CONTEXTMENU:
        if ((m_dwFlags & SZBARF_CONTEXTMENU) && m_pChildWnd != NULL && m_pChildWnd->m_hWnd != NULL)
        {
            // The casts to short keep the sign of screen coordinates: on a monitor left of the
            // primary one, a low word of 0xFFF6 is -10, not 65526.
            m_pChildWnd->ShowDockMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
            return 0;
        }
        return DefWindowProc(message, wParam, lParam);
    case WM_OX_SIZEBAR_FILLMENU:
        if (m_pChildWnd != NULL && m_pChildWnd->m_hWnd != NULL)
            m_pChildWnd->AddDockItem((HMENU)lParam);
        return 1;
    case WM_SETTEXT:
    {
        LPCSTR lpszText = (LPCSTR)lParam;
        if (IsBarFloating())
        {
            CFrameWnd* pFloatFrame = GetParentFrame();
            // The comparison keeps the child's title from being written over the main frame's.
            if (pFloatFrame != NULL && pFloatFrame != (CFrameWnd*)GetSizeDockFrame())
                ::SetWindowTextA(pFloatFrame->m_hWnd, lpszText);
        }
        else if (m_wndWrapper.m_hWnd != NULL)
        {
            ::SetWindowTextA(m_wndWrapper.m_hWnd, lpszText);
        }
        return DefWindowProc(message, wParam, lParam);
    }
    case WM_DESTROY:
    {
        m_bDestroying = TRUE;
        LRESULT lResult = COXSizeControlBar::WindowProc(message, wParam, lParam);
        // The view leaves before the wrapper, a child of the bar, goes.
        if (m_pChildWnd != NULL && m_pChildWnd->m_hWnd != NULL && m_pChildWnd->m_bDocked)
        {
            // Remembered here because UndockMDIChild clears m_bDocked, while WM_NCDESTROY still
            // has to know whether the child should close with its bar.
            m_bChildWasDocked = TRUE;
            UndockMDIChild(FALSE);
        }
        return lResult;
    }
    case WM_NCDESTROY:
    {
        m_bDestroying = TRUE;
        if (m_wndWrapper.m_hWnd != NULL && !m_wndWrapper.m_bDestroying)
            m_wndWrapper.DestroyWindow();
        COXMDIChildWndSizeDock* pChild = m_pChildWnd;
        // A child that was docked until the bar went is closed too, unless it is already closing
        // or has lost its window.
        BOOL bCloseChild = m_bChildWasDocked && pChild != NULL && !pChild->m_bClosing && pChild->m_hWnd != NULL &&
                           ::IsWindow(pChild->m_hWnd);
        m_bChildWasDocked = FALSE;
        LRESULT lResult = COXSizeControlBar::WindowProc(message, wParam, lParam);
        if (bCloseChild)
        {
            // Posted rather than sent, so the child closes after this message has been handled.
            pChild->PostMessage(WM_CLOSE);
        }
        else if (pChild != NULL && pChild->m_hWnd != NULL)
        {
            CMDIFrameWnd* pFrame = pChild->GetMDIFrameOf();
            // The child lives on here, but the frame must not keep the view as its own active
            // view.
            if (pFrame != NULL && m_pView != NULL && pFrame->GetActiveView() == m_pView)
                pFrame->SetActiveView(NULL, FALSE);
        }
        return lResult;
    }
    case WM_OX_VIEWBAR_ACTIVATE:
        return OnViewBarActivate((BOOL)wParam, lParam);
    default:
        break;
    }
    return COXSizeControlBar::WindowProc(message, wParam, lParam);
}
