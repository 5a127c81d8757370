/*
 * Maintains one notion of the active MDI child even when children are docked in bars outside the
 * MDI client. GetActiveChild prefers m_pActiveDockChild to the client's own choice; ActivateChild
 * sets or clears that pointer, then UpdateChildActivation brings captions, active view and title
 * into line. Bars are floated by building an MDI float window or a mini frame and docking the bar
 * into it. Closing runs in a fixed order: ask about saving, undock the children, close the
 * documents, close the frame.
 */
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"
#include "framework/Afx.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocument.h"
#include "framework/CView.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXMDIFloatWnd.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeDockContext.h"
#include "toolkit/skins/COXCoolToolBar.h"

IMPLEMENT_DYNCREATE(COXMDIFrameWndSizeDock, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(COXMDIFrameWndSizeDock, CMDIFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNewDock)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheckDock)
END_MESSAGE_MAP()

COXMDIFrameWndSizeDock::COXMDIFrameWndSizeDock()
    : m_pActiveSizeBar(NULL), m_pActiveDockChild(NULL), m_bClosing(FALSE), m_bDestroying(FALSE), m_bDragDocking(FALSE)
{
}

COXMDIFrameWndSizeDock::~COXMDIFrameWndSizeDock()
{
}

void COXMDIFrameWndSizeDock::EnableDocking(DWORD dwDockStyle)
{
    COXSizeDockBar::EnableSizeDocking(this, dwDockStyle);
    // CreateFloatingFrame builds its windows from this class, so FloatControlBarInMiniFrame gets
    // sizable ones.
    m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
}

CMDIChildWnd* COXMDIFrameWndSizeDock::GetActiveChild()
{
    // The docked child is looked at first because MDIGetActive knows only the client's active
    // window.
    CMDIChildWnd* pChild = m_pActiveDockChild;
    if (pChild == NULL)
        pChild = MDIGetActive();
    // A child object whose window is already gone counts as no active child.
    if (pChild == NULL || pChild->m_hWnd == NULL || !::IsWindow(pChild->m_hWnd))
        return NULL;
    return pChild;
}

void COXMDIFrameWndSizeDock::ActivateChild(CMDIChildWnd* pChild)
{
    COXMDIChildWndSizeDock* pDockChild = DYNAMIC_DOWNCAST(COXMDIChildWndSizeDock, pChild);
    if (pDockChild != NULL && pDockChild->m_bDocked)
    {
        // The MDI client is not told about a docked child's activation; the pointer alone records
        // it.
        m_pActiveDockChild = pDockChild->m_hWnd != NULL ? pDockChild : NULL;
    }
    else
    {
        // Cleared before MDIActivate, so code that asks GetActiveChild during the activation is
        // not given the docked child. With a NULL pChild, clearing and refreshing is all that
        // happens.
        m_pActiveDockChild = NULL;
        if (pChild != NULL && pChild->m_hWnd != NULL)
            MDIActivate(pChild);
    }
    UpdateChildActivation();
}

void COXMDIFrameWndSizeDock::UpdateChildActivation()
{
    CMDIChildWnd* pActive = GetActiveChild();
    // Each size-dock child found in the client gets WM_NCACTIVATE, TRUE for the active one and
    // FALSE for the others, so at most one caption is drawn active. Children of other classes are
    // skipped.
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        COXMDIChildWndSizeDock* pDockChild =
            DYNAMIC_DOWNCAST(COXMDIChildWndSizeDock, CWnd::FromHandlePermanent(hChild));
        if (pDockChild != NULL)
            pDockChild->SendMessage(WM_NCACTIVATE, pDockChild == pActive, 0);
    }
    CView* pView = pActive != NULL ? pActive->GetActiveView() : NULL;
    if (pView != NULL && pView->m_hWnd != NULL && pView->IsWindowVisible() &&
        DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pView->GetParentFrame()) != NULL)
    {
        // A view in a floating view bar: the frame takes it as active view
        // without the view's own activation moving the focus around.
        DWORD dwStyle = pView->GetStyle();
        ::SetWindowLongA(pView->m_hWnd, GWL_STYLE, (LONG)(dwStyle & ~WS_VISIBLE));
        // WS_VISIBLE is changed in the style word only, so the view is not actually hidden on
        // screen. SetActiveView sees an invisible view, and the saved style goes back right after.
        SetActiveView(pView, FALSE);
        ::SetWindowLongA(pView->m_hWnd, GWL_STYLE, (LONG)dwStyle);
    }
    else if (pView != NULL)
    {
        SetActiveView(pView, FALSE);
    }
    // Done last, since the title depends on the active child and view settled above.
    OnUpdateFrameTitle(TRUE);
}

void COXMDIFrameWndSizeDock::UndockAllChildren()
{
    HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD);
    while (hChild != NULL)
    {
        // The next sibling is fetched before undocking, which can reorder the client's children
        // and make the walk skip or repeat some.
        HWND hNext = ::GetWindow(hChild, GW_HWNDNEXT);
        COXMDIChildWndSizeDock* pDockChild =
            DYNAMIC_DOWNCAST(COXMDIChildWndSizeDock, CWnd::FromHandlePermanent(hChild));
        if (pDockChild != NULL && pDockChild->m_bDocked)
            pDockChild->SetDocked(FALSE);
        hChild = hNext;
    }
}

CPoint COXMDIFrameWndSizeDock::ClampFloatPoint(CPoint pt, CSize sizeBar, CSize sizeClient)
{
    // Right and bottom are corrected before left and top, so a bar larger than the client keeps
    // its top left corner in view. In a client 800 wide, a bar of 300 at x 700 moves to 500; a bar
    // of 900 first gets -100, then 0.
    if (pt.x + sizeBar.cx > sizeClient.cx)
        pt.x = sizeClient.cx - sizeBar.cx;
    if (pt.y + sizeBar.cy > sizeClient.cy)
        pt.y = sizeClient.cy - sizeBar.cy;
    if (pt.x < 0)
        pt.x = 0;
    if (pt.y < 0)
        pt.y = 0;
    return pt;
}

BOOL COXMDIFrameWndSizeDock::PreTranslateMessage(MSG* pMsg)
{
    if (CMDIFrameWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The framework leaves the MDI keys to frames without a view of their
    // own; here a docked child's view is not one.
    if (GetActiveView() != NULL && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN))
        return TranslateMDISysAccel(pMsg);
    return FALSE;
}

void COXMDIFrameWndSizeDock::FloatControlBarAsMDI(COXSizeControlBar* pBar, CPoint ptScreen, DWORD dwStyle,
                                                 BOOL bShow)
{
    if (pBar == NULL || pBar->m_hWnd == NULL || m_hWndMDIClient == NULL)
        return;
    CPoint pt = ptScreen;
    ::ScreenToClient(m_hWndMDIClient, &pt);
    CRect rectClient, rectBar;
    ::GetClientRect(m_hWndMDIClient, &rectClient);
    pBar->GetClientRect(&rectBar);
    // An MDI child is placed in client coordinates, so the screen point is converted before it is
    // limited to the client area.
    pt = ClampFloatPoint(pt, rectBar.Size(), rectClient.Size());

    COXMDIFloatWnd* pFloat = (COXMDIFloatWnd*)RUNTIME_CLASS(COXMDIFloatWnd)->CreateObject();
    if (pFloat == NULL)
        return;
    // The float object lives on the heap and belongs to its window, so a failed creation needs no
    // delete here.
    if (!pFloat->CreateFloatWnd(this, dwStyle))
        return;   // the window's end took the object
    pFloat->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    // An owner already set is kept; otherwise this frame becomes the owner, because the bar is
    // about to move under another parent.
    if (pBar->GetOwner() == NULL)
        pBar->SetOwner(this);
    // The bar leaves its tab sets before it is docked into the float window.
    pBar->LeaveTabSets();
    pFloat->m_wndDockBar.DockControlBar(pBar);
    // Laying out before showing lets the window first appear with the bar in place and the title
    // taken from the dock bar.
    pFloat->RecalcLayout();
    if (bShow)
    {
        pFloat->ShowWindow(SW_SHOWNA);
        pFloat->UpdateWindow();
    }
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

void COXMDIFrameWndSizeDock::FloatControlBarInMiniFrame(COXSizeControlBar* pBar, DWORD dwStyle)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    // The old frame's position is read before the bar moves out, since that frame may not outlast
    // its bar. Without a parent frame the mini frame goes to 0, 0.
    CFrameWnd* pOld = pBar->GetParentFrame();
    CRect rect(0, 0, 0, 0);
    if (pOld != NULL)
        pOld->GetWindowRect(&rect);
    CMiniDockFrameWnd* pMini = CreateFloatingFrame(dwStyle);
    if (pMini == NULL)
        return;
    pMini->SetWindowPos(NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pBar->GetOwner() == NULL)
        pBar->SetOwner(this);
    pMini->m_wndDockBar.DockControlBar(pBar);
    pMini->RecalcLayout();
    // SW_SHOWNA shows the mini frame without taking activation from the current window.
    pMini->ShowWindow(SW_SHOWNA);
    pMini->UpdateWindow();
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

BOOL COXMDIFrameWndSizeDock::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL COXMDIFrameWndSizeDock::DestroyWindow()
{
    // The active view and docked child are dropped while their windows still exist, so later
    // messages are not routed through pointers to destroyed objects.
    SetActiveView(NULL, FALSE);
    m_pActiveDockChild = NULL;
    return CMDIFrameWnd::DestroyWindow();
}

void COXMDIFrameWndSizeDock::OnWindowNewDock()
{
    // The framework's New Window follows GetActiveChild, a docked one too.
    OnWindowNew();
    UpdateChildActivation();
}

CFrameWnd* COXMDIFrameWndSizeDock::GetBarFrame(COXSizeControlBar* pBar)
{
    COXSizeViewBar* pViewBar = DYNAMIC_DOWNCAST(COXSizeViewBar, pBar);
    if (pViewBar != NULL && pViewBar->m_pChildWnd != NULL && pViewBar->m_pChildWnd->m_bDocked)
        return pViewBar->m_pChildWnd;
    return pBar->GetParentFrame();
}

BOOL COXMDIFrameWndSizeDock::OnBarCheckDock(UINT nID)
{
    // The toggle runs first, so the visibility test below sees the bar's new state.
    BOOL bResult = OnBarCheck(nID);
    // A hidden bar must not leave its MDI window (a float window, or the
    // docked child it holds) as the active child.
    COXSizeControlBar* pBar = DYNAMIC_DOWNCAST(COXSizeControlBar, GetControlBar(nID));
    CMDIChildWnd* pActive = GetActiveChild();
    // Activation moves on only if the bar is now hidden and its window is the active child; hiding
    // some other bar leaves the active child alone.
    if (pBar != NULL && pBar->m_hWnd != NULL && !pBar->IsVisible() && pActive != NULL &&
        GetBarFrame(pBar) == (CFrameWnd*)pActive)
    {
        // Cleared before WM_MDINEXT, so that GetActiveChild falls back to the client's choice when
        // UpdateChildActivation asks for it.
        m_pActiveDockChild = NULL;
        ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
        UpdateChildActivation();
    }
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    return bResult;
}

void COXMDIFrameWndSizeDock::OnCloseFrame()
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    // As the close can delete this object, the handle is kept in a local and the flag is reset
    // only if the frame still owns that window.
    HWND hWnd = m_hWnd;
    if (m_hWndMDIClient != NULL)
    {
        // Asked before anything is undocked or closed, so a cancelled save leaves the docking as
        // it was and the frame can be closed again later.
        if (!SaveAllModified())
        {
            m_bClosing = FALSE;
            return;
        }
        // Views in bars would take the main frame with their documents.
        UndockAllChildren();
        CloseAllDocuments();
    }
    CFrameWnd::OnClose();
    if (::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
        m_bClosing = FALSE;
}

LRESULT COXMDIFrameWndSizeDock::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_OX_QUERYTOOLBARDRAG:
        return m_bDragDocking;
    case WM_COMMANDHELP:
    {
        CMDIChildWnd* pChild = GetActiveChild();
        // The active child gets the first chance at the help request; the frame handles it only
        // when the child answers 0.
        if (pChild != NULL && pChild->SendMessage(WM_COMMANDHELP, wParam, lParam) != 0)
            return TRUE;
        break;
    }
    case WM_SETTEXT:
    {
        CMDIChildWnd* pChild = GetActiveChild();
        COXMDIChildWndSizeDock* pDockChild = DYNAMIC_DOWNCAST(COXMDIChildWndSizeDock, pChild);
        // The text goes straight to the default procedure, bypassing the MDI frame handling that
        // can add the title of a maximized child, which is not the active one here.
        if (pDockChild != NULL && pDockChild->m_bDocked)
            return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
        break;
    }
    case WM_ACTIVATE:
    {
        // The base class runs first, and m_pActiveSizeBar is read only afterwards in case the
        // activation changed it.
        LRESULT lResult = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        COXSizeControlBar* pBar = m_pActiveSizeBar;
        if (pBar != NULL && pBar->m_hWnd != NULL)
        {
            // Deactivating the frame deactivates its bar, and a return by keyboard or program
            // activates it again. On WA_CLICKACTIVE nothing is restored, because the click itself
            // decides what becomes active.
            if (LOWORD(wParam) == WA_INACTIVE)
                pBar->Activate(FALSE, FALSE);
            else if (LOWORD(wParam) != WA_CLICKACTIVE)
                pBar->Activate(TRUE, TRUE);
        }
        return lResult;
    }
    case WM_CLOSE:
        OnCloseFrame();
        return 0;
    case WM_DESTROY:
        m_bDestroying = TRUE;
        // The bars' cleanup runs for a frame without a parent or without WS_CHILD; a frame
        // embedded as a child window skips it.
        if (GetParent() == NULL || (GetStyle() & WS_CHILD) == 0)
            COXSizeControlBar::TidyUp(this);
        break;
    default:
        break;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}
