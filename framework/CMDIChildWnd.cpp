/*
 * Runs an MDI child frame from creation to destruction. Create lets PreCreateWindow adjust the
 * request, then sends it to the MDI client; OnCreate runs inside that call and unwraps the
 * creation context. Later, activation messages arrive at OnMDIActivate, which updates the client's
 * edge, the active view, the titles and the frame's menu in turn. GetMDIFrame is the link between
 * child and frame: it looks the frame up from the window parents each time, so it needs a live
 * window and its callers handle NULL.
 */
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CDocument.h"
#include "framework/CDocTemplate.h"
#include "framework/CView.h"
#include "framework/CCreateContext.h"
#include "framework/CDataExchange.h"
#include "framework/CWinThread.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(NULL)
{
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Child of the MDI client, itself a child of the frame.
    HWND hClient = ::GetParent(m_hWnd);
    HWND hFrame = hClient != NULL ? ::GetParent(hClient) : NULL;
    // Only a permanent CMDIFrameWnd object counts; a frame window without one gives NULL.
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hFrame));
}

// The MDI frame a child made without a parent goes into.
static CMDIFrameWnd* DefaultMDIFrame(CCreateContext* pContext)
{
    // The current frame may be a child, whose MDI frame is then used, or the MDI frame itself. If
    // it is neither, the main window is tried, and the result is NULL when that is no MDI frame.
    if (pContext != NULL && pContext->m_pCurrentFrame != NULL)
    {
        CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pContext->m_pCurrentFrame);
        if (pChild != NULL && pChild->GetMDIFrame() != NULL)
            return pChild->GetMDIFrame();
        CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pContext->m_pCurrentFrame);
        if (pFrame != NULL)
            return pFrame;
    }
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // An object that already has a window keeps it and is not cleaned up, unlike in the failures
    // below.
    if (m_hWnd != NULL)
        return FALSE;
    if (pParentWnd == NULL)
        pParentWnd = DefaultMDIFrame(pContext);
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
    {
        // Without a window there will be no WM_NCDESTROY to run the final cleanup, so it is called
        // by hand. The object must not be touched after it.
        PostNcDestroy();
        return FALSE;
    }
    // The default position comes from the client's final size.
    pParentWnd->RecalcLayout();

    // PreCreateWindow works on a CREATESTRUCT, so the request is built as one first and copied
    // into the MDI record afterwards, with any changes made by an override.
    CREATESTRUCTA cs;
    ZeroMemory(&cs, sizeof(cs));
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle | WS_CHILD;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = (LPVOID)pContext;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    // Kept for OnUpdateFrameTitle, which falls back on it when the child has no document.
    m_strTitle = lpszWindowName != NULL ? lpszWindowName : "";

    // Children are made hidden and shown below, activation and all.
    MDICREATESTRUCTA mcs;
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Only the copy loses these bits. cs.style keeps them and decides below whether and how the
    // window is shown.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = (LPARAM)cs.lpCreateParams;

    HWND hWndClient = pParentWnd->m_hWndMDIClient;
    // The hook ties the new window to this object while WM_MDICREATE is still running, so that
    // OnCreate and other early messages reach it. Nothing that creates another window may come
    // between the two lines.
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::SendMessageA(hWndClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    // FALSE means the hook was never used, so this object has no window and needs the cleanup by
    // hand.
    if (!AfxUnhookWindowCreate())
    {
        // The client made a window that never became this object's.
        if (hWnd != NULL)
            ::SendMessageA(hWndClient, WM_MDIDESTROY, (WPARAM)hWnd, 0);
        PostNcDestroy();
        return FALSE;
    }
    if (hWnd == NULL)
        return FALSE;   // gone through WM_NCDESTROY already

    // The client passes no extended style: what PreCreateWindow asked for
    // is added now.
    if ((cs.dwExStyle & ~GetExStyle()) != 0)
        ModifyStyleEx(0, cs.dwExStyle, SWP_FRAMECHANGED);

    if (cs.style & WS_VISIBLE)
    {
        ::BringWindowToTop(hWnd);
        if (cs.style & WS_MINIMIZE)
            ShowWindow(SW_SHOWMINIMIZED);
        else if (cs.style & WS_MAXIMIZE)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        // Activation follows showing; the refresh then brings the window list in the menu up to
        // date.
        pParentWnd->MDIActivate(this);
        ::SendMessageA(hWndClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

// The menu name and extended style are ignored. A parent that is not a CMDIFrameWnd turns into
// NULL, and the default frame is used in its place.
BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, LPCSTR, DWORD, CCreateContext* pContext)
{
    return Create(lpszClassName, lpszWindowName, dwStyle, rect, DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd),
                  pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    LPCSTR lpszClass = LoadFrameTitleAndClass(nIDResource, dwDefaultStyle);
    // Create assigns m_strTitle from the pointer it is given, so it gets a separate copy and not
    // the member's own buffer.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd),
                pContext))
        return FALSE;
    // With a context no initial update is sent from here.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The creation context rides in the MDI creation record.
    CREATESTRUCTA cs = *lpCreateStruct;
    const MDICREATESTRUCTA* pmcs = (const MDICREATESTRUCTA*)lpCreateStruct->lpCreateParams;
    // For an MDI child the parameter points to the client's MDICREATESTRUCT, and the context is in
    // its lParam. Without WS_EX_MDICHILD the pointer can't be read that way, so the context is
    // taken as NULL.
    cs.lpCreateParams = (GetExStyle() & WS_EX_MDICHILD) && pmcs != NULL ? (LPVOID)pmcs->lParam : NULL;
    CCreateContext* pContext = (CCreateContext*)cs.lpCreateParams;
    if (pContext != NULL && pContext->m_pNewDocTemplate != NULL)
    {
        // Handles that are already set win over the template's.
        if (m_hMenuShared == NULL)
            m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        if (m_hAccelTable == NULL)
            m_hAccelTable = pContext->m_pNewDocTemplate->m_hAccelTable;
    }
    // The base gets the copy, where lpCreateParams is the context itself and not the MDI record
    // around it.
    return CFrameWnd::OnCreate(&cs);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefMDIChildProc, not DefWindowProc, is what makes the system treat maximizing, menu keys and
    // switching between children the MDI way.
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL)
        return CFrameWnd::DestroyWindow();

    // The frame must not route to a view of this child once it is gone,
    // nor retitle itself half way through the child's destruction.
    CView* pFrameView = pFrame->GetActiveView();
    if (pFrameView != NULL && (pFrameView == GetActiveView() || ::IsChild(m_hWnd, pFrameView->m_hWnd)))
        pFrame->SetActiveView(NULL, FALSE);
    // Handle and style are saved in locals because the child object may be deleted during
    // MDIDestroy. Nothing after that call uses a member.
    HWND hWndFrame = pFrame->m_hWnd;
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWndFrame, GWL_STYLE);
    ::SetWindowLongA(hWndFrame, GWL_STYLE, (LONG)(dwStyle & ~FWS_ADDTOTITLE));
    // With FWS_ADDTOTITLE off, title updates during the destruction leave the frame's caption
    // alone. The bit is put back afterwards, if it was set, and the title is updated once.
    MDIDestroy();
    if (::IsWindow(hWndFrame))
    {
        ::SetWindowLongA(hWndFrame, GWL_STYLE, (LONG)((DWORD)::GetWindowLongA(hWndFrame, GWL_STYLE) |
                                                     (dwStyle & FWS_ADDTOTITLE)));
        pFrame->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // A mouse press ends modes such as an open combo box list before the click is handled.
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_NCLBUTTONDOWN)
        AfxCancelModes(pMsg->hwnd);
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // A child has no menu bar: its keys are translated for the MDI frame.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HACCEL hAccel = GetDefaultAccelerator();
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The frame's handle is the target, so the resulting WM_COMMAND starts at the MDI frame and
    // not at this child.
    return hAccel != NULL && pFrame != NULL && ::TranslateAcceleratorA(pFrame->m_hWnd, hAccel, pMsg);
}

HACCEL CMDIChildWnd::GetDefaultAccelerator()
{
    CDocument* pDocument = GetActiveDocument();
    HACCEL hAccel = pDocument != NULL ? pDocument->GetDefaultAccelerator() : NULL;
    // The document's own table comes first; the one taken from the template is the fallback.
    return hAccel != NULL ? hAccel : m_hAccelTable;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL)
    {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    if (nCmdShow == -1)
    {
        // A new child keeps the maximized state of the one before it.
        BOOL bMaximized = FALSE;
        pFrame->MDIGetActive(&bMaximized);
        DWORD dwStyle = GetStyle();
        // The previous child's state goes first: if it is maximized, a new child with WS_MINIMIZE
        // is still shown maximized.
        if (bMaximized || (dwStyle & WS_MAXIMIZE))
            nCmdShow = SW_SHOWMAXIMIZED;
        else if (dwStyle & WS_MINIMIZE)
            nCmdShow = SW_SHOWMINIMIZED;
        else
            nCmdShow = SW_SHOW;
    }
    ShowWindow(nCmdShow);
    // These commands hide or show a window without activating it, so the MDI activation is skipped
    // too. SW_SHOWMINIMIZED is not among them and does activate.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
        nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
        pFrame->MDIActivate(this);
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

// ---------------------------------------------------------------------------
// Activation, title, menu.

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    HWND hWndDeactivate = (HWND)wParam;
    HWND hWndActivate = (HWND)lParam;
    // The client sends this message to the child losing activation and to the one gaining it.
    // Comparing the handle in lParam with its own tells the child which it is: equal means
    // activated.
    OnMDIActivate(hWndActivate == m_hWnd, CWnd::FromHandle(hWndActivate), CWnd::FromHandle(hWndDeactivate));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    UpdateClientEdge();
    CView* pActiveView = GetActiveView();
    // The view is told it lost activation before titles and menu change.
    if (!bActivate && pActiveView != NULL)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    // The last child going leaves no document in the titles.
    OnUpdateFrameTitle(bActivate || pActivateWnd != NULL);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The view is activated only when the frame is the active window, so switching children in a
    // background application doesn't activate a view there.
    if (bActivate && pActiveView != NULL && pFrame != NULL && ::GetActiveWindow() == pFrame->m_hWnd)
        pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    OnUpdateFrameMenu(bActivate, pActivateWnd, NULL);
    if (pFrame != NULL)
        pFrame->DrawMenuBar();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    // The frame's title has been updated by now; the rest concerns the child's own caption, which
    // changes only if it has FWS_ADDTOTITLE.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0 || !bAddToTitle)
        return;
    CDocument* pDocument = GetActiveDocument();
    CString strText = pDocument != NULL ? pDocument->GetTitle() : m_strTitle;
    // A window number of 0 or less adds no suffix.
    if (m_nWindow > 0)
        strText.AppendFormat(":%d", m_nWindow);
    AfxSetWindowTextIfChanged(m_hWnd, strText);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL)
        return;
    if (hMenuAlt == NULL && bActivate)
    {
        CDocument* pDocument = GetActiveDocument();
        if (pDocument != NULL)
            hMenuAlt = pDocument->GetDefaultMenu();
    }
    // Order of choice: the caller's menu, the document's, then the shared one. The document is
    // asked only on activation.
    if (hMenuAlt == NULL)
        hMenuAlt = m_hMenuShared;

    // When activation passes to another child the last branch only refreshes, as that child puts
    // in its own menu. Restoring the frame's menu in between would make it flicker.
    if (hMenuAlt != NULL && bActivate)
    {
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt,
                       (LPARAM)pFrame->GetWindowMenuPopup(hMenuAlt));
    }
    else if (!bActivate && pActivateWnd == NULL && pFrame->m_hMenuDefault != NULL)
    {
        // The last child is going: the frame's own menu comes back.
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrame->m_hMenuDefault,
                       (LPARAM)pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault));
    }
    else
    {
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

BOOL CMDIChildWnd::UpdateClientEdge(LPRECT lpRect)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL || pFrame->m_hWndMDIClient == NULL)
        return FALSE;
    CMDIChildWnd* pActiveChild = pFrame->MDIGetActive();
    if (pActiveChild != NULL && pActiveChild != this)
        return FALSE;   // only the active child decides
    HWND hWndClient = pFrame->m_hWndMDIClient;
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWndClient, GWL_EXSTYLE);
    DWORD dwNewStyle = dwStyle | WS_EX_CLIENTEDGE;
    // The edge is on by default, also when no child is active. It comes off only if the active
    // child is maximized and has no WS_EX_CLIENTEDGE of its own.
    if (pActiveChild != NULL && !(GetExStyle() & WS_EX_CLIENTEDGE) && (GetStyle() & WS_MAXIMIZE))
        dwNewStyle &= ~WS_EX_CLIENTEDGE;
    if (dwNewStyle == dwStyle)
        return FALSE;
    ::RedrawWindow(hWndClient, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
    ::SetWindowLongA(hWndClient, GWL_EXSTYLE, (LONG)dwNewStyle);
    ::SetWindowPos(hWndClient, NULL, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS);
    // lpRect is filled only when the edge changed; on a FALSE result it keeps the caller's values.
    if (lpRect != NULL)
        ::GetClientRect(hWndClient, lpRect);
    return TRUE;
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // If the base refuses activation for this click, the child must not be brought forward either.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL && pFrame->MDIGetActive() != this)
        MDIActivate();
    return nResult;
}

BOOL CMDIChildWnd::OnNcActivate(BOOL)
{
    // The MDI client draws the child's caption state itself.
    return (BOOL)Default();
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Minimizing is left out; maximizing and restoring are the size changes that can alter the
    // client's edge.
    if (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED)
        UpdateClientEdge();
}
