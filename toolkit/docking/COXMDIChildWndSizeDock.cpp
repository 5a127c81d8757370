/*
 * Lets an MDI child trade places with a view bar: SetDocked hands the view to m_wndViewBar or
 * takes it back, and m_bDocked then decides how titles, visibility, maximizing and activation
 * behave. The dock command can arrive from the system menu, a pop-up menu or the message map, and
 * each route ends in ToggleDocking. The main frame's m_pActiveDockChild is shared state:
 * activation sets it here and destruction clears it. The window must exist inside a size-docking
 * frame before SetDocked does anything.
 */
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "framework/Afx.h"
#include "framework/CDataExchange.h"
#include "framework/CMenu.h"
#include "framework/CView.h"
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"

// Registered with the toolkit's other messages when the program starts.
UINT WM_OX_DOCK_MDICHILD = ::RegisterWindowMessageA("_DOCK_MDICHILD_");

OXTrackMenuSeam COXMDIChildWndSizeDock::s_pfnTrackMenuSeam = NULL;

IMPLEMENT_DYNCREATE(COXMDIChildWndSizeDock, CMDIChildWnd)

BEGIN_MESSAGE_MAP(COXMDIChildWndSizeDock, CMDIChildWnd)
    ON_REGISTERED_COMMAND(WM_OX_DOCK_MDICHILD, OnToggleDocking)
END_MESSAGE_MAP()

namespace {
const UINT kDockItemTextID = 26965;
}

COXMDIChildWndSizeDock::COXMDIChildWndSizeDock()
    : m_wndViewBar(SZBARF_CONTEXTMENU | SZBARF_WINDOWCAPTION), m_bDocked(FALSE), m_dwDockStyle(CBRS_ALIGN_ANY),
      m_bClosing(FALSE)
{
    // A missing or empty string resource falls back to a fixed text, so the menu item has a
    // caption.
    if (!m_strDockItem.LoadString(kDockItemTextID) || m_strDockItem.IsEmpty())
        m_strDockItem = "Dock window";
}

COXMDIChildWndSizeDock::~COXMDIChildWndSizeDock()
{
}

COXMDIFrameWndSizeDock* COXMDIChildWndSizeDock::GetSizeDockFrame() const
{
    // Before creation and after destruction the answer is NULL. SetDocked then refuses, and Create
    // falls back to plain MDI activation.
    if (m_hWnd == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(COXMDIFrameWndSizeDock, GetMDIFrame());
}

CMDIChildWnd* COXMDIChildWndSizeDock::GetActiveChild()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame != NULL ? pFrame->GetActiveChild() : NULL;
}

void COXMDIChildWndSizeDock::AddDockItem(HMENU hMenu)
{
    if (hMenu == NULL)
        return;
    ::AppendMenuA(hMenu, MF_STRING | (m_bDocked ? MF_CHECKED : MF_UNCHECKED), WM_OX_DOCK_MDICHILD, m_strDockItem);
}

void COXMDIChildWndSizeDock::AddDockItemToSystemMenu(HMENU hSysMenu)
{
    if (hSysMenu == NULL)
        return;
    ::AppendMenuA(hSysMenu, MF_SEPARATOR, 0, NULL);
    AddDockItem(hSysMenu);
}

BOOL COXMDIChildWndSizeDock::SetDocked(BOOL bDocked)
{
    // Folding non-zero values to TRUE makes the comparison below exact: 2 passed while docked
    // becomes TRUE, equals m_bDocked and returns FALSE, where the raw value would start a second
    // docking.
    bDocked = bDocked ? TRUE : FALSE;
    if (GetSizeDockFrame() == NULL || bDocked == m_bDocked)
        return FALSE;
    BOOL bResult;
    if (bDocked)
    {
        // DockMDIChild is entered with m_bDocked still FALSE, so messages it sends to this window
        // take the undocked paths of WindowProc. The flag is raised here only after success.
        bResult = m_wndViewBar.DockMDIChild(this);
        RecalcLayout();
        if (bResult)
            m_bDocked = TRUE;
        else if (m_bDocked == FALSE && m_wndViewBar.m_pView != NULL && m_wndViewBar.m_pView->m_hWnd != NULL &&
                 ::GetParent(m_wndViewBar.m_pView->m_hWnd) != m_hWnd)
            m_wndViewBar.m_pView->SetParent(this);   // a half-made docking gives the view back
    }
    else
    {
        // This branch leaves the flag alone until the bar has been asked to give the view back and
        // the layout is redone. It is then cleared whatever UndockMDIChild answered, and the
        // caller receives that answer.
        bResult = m_wndViewBar.UndockMDIChild(TRUE);
        RecalcLayout();
        m_bDocked = FALSE;
    }
    return bResult;
}

void COXMDIChildWndSizeDock::OnToggleDocking()
{
    ToggleDocking();
}

BOOL COXMDIChildWndSizeDock::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                    CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Made hidden by the framework; shown, activated and given its dock
    // item here.
    if (!CMDIChildWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~WS_VISIBLE, rect, pParentWnd, pContext))
        return FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if ((dwStyle & WS_VISIBLE) && pFrame != NULL)
    {
        ::BringWindowToTop(m_hWnd);
        // Minimize is tested first, so a style with both WS_MINIMIZE and WS_MAXIMIZE starts
        // minimized.
        if (dwStyle & WS_MINIMIZE)
            ShowWindow(SW_SHOWMINIMIZED);
        else if (dwStyle & WS_MAXIMIZE)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        COXMDIFrameWndSizeDock* pSizeDock = GetSizeDockFrame();
        // ActivateChild also clears m_pActiveDockChild, so the new undocked child takes over from
        // a docked one. A plain MDI frame has no such pointer and is activated directly.
        if (pSizeDock != NULL)
            pSizeDock->ActivateChild(this);
        else
            pFrame->MDIActivate(this);
        ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    // FALSE asks for this window's own copy of the system menu, so the added item does not show up
    // in other windows. Children created hidden get the item too.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
        AddDockItemToSystemMenu(pSysMenu->GetSafeHmenu());
    return TRUE;
}

BOOL COXMDIChildWndSizeDock::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                    CWnd* pParentWnd, LPCSTR, DWORD, CCreateContext* pContext)
{
    // A parent that is not an MDI frame is passed on as NULL; the menu name and extended style are
    // ignored.
    return Create(lpszClassName, lpszWindowName, dwStyle, rect, DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd),
                  pContext);
}

BOOL COXMDIChildWndSizeDock::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // Raised first so that a WM_CLOSE arriving during the teardown is dropped by OnCloseGuarded.
    m_bClosing = TRUE;
    // The bar goes before the child it serves. Its m_bDestroying flag stops a second DestroyWindow
    // when the bar's own destruction is what led here.
    if (m_wndViewBar.m_hWnd != NULL && !m_wndViewBar.m_bDestroying)
        m_wndViewBar.DestroyWindow();
    // The frame's pointer must be cleared before the base call: GetSizeDockFrame needs a live
    // window, and the object may be deleted together with it.
    COXMDIFrameWndSizeDock* pFrame = GetSizeDockFrame();
    if (pFrame != NULL && pFrame->m_pActiveDockChild == this)
        pFrame->m_pActiveDockChild = NULL;
    return CMDIChildWnd::DestroyWindow();
}

BOOL COXMDIChildWndSizeDock::PreTranslateMessage(MSG* pMsg)
{
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

void COXMDIChildWndSizeDock::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    // The base call has already composed the child's title; a docked child's bar then shows the
    // same text.
    if (m_bDocked && m_wndViewBar.m_hWnd != NULL)
    {
        CString strText;
        GetWindowText(strText);
        AfxSetWindowTextIfChanged(m_wndViewBar.m_hWnd, strText);
    }
}

void COXMDIChildWndSizeDock::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    COXMDIFrameWndSizeDock* pFrame = GetSizeDockFrame();
    // The client's activation of an undocked child ends a docked one's turn.
    if (pFrame != NULL && bActivate)
        pFrame->m_pActiveDockChild = m_bDocked ? this : NULL;
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void COXMDIChildWndSizeDock::MDIActivate()
{
    CMDIChildWnd::MDIActivate();
}

void COXMDIChildWndSizeDock::MDINextChild()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDINEXT, (WPARAM)m_hWnd, 0);
}

void COXMDIChildWndSizeDock::MDIMaximize()
{
    // While docked, the view sits in the bar, so maximizing the MDI window would enlarge a frame
    // without its view.
    if (!m_bDocked)
        CMDIChildWnd::MDIMaximize();
}

void COXMDIChildWndSizeDock::MDIRestore()
{
    if (!m_bDocked)
        CMDIChildWnd::MDIRestore();
}

UINT COXMDIChildWndSizeDock::TrackMenu(HMENU hMenu, UINT nFlags, CPoint ptScreen, CWnd* pOwner)
{
    HWND hOwner = pOwner != NULL ? pOwner->m_hWnd : NULL;
    if (s_pfnTrackMenuSeam != NULL)
        return s_pfnTrackMenuSeam(hMenu, nFlags, ptScreen.x, ptScreen.y, hOwner);
    return (UINT)::TrackPopupMenu(hMenu, nFlags, ptScreen.x, ptScreen.y, 0, hOwner, NULL);
}

void COXMDIChildWndSizeDock::ShowDockMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AddDockItem(menu.GetSafeHmenu());
    // TPM_RETURNCMD is not among the flags, so the choice comes back to this window as WM_COMMAND
    // and is handled in WindowProc; the result here is not needed.
    TrackMenu(menu.GetSafeHmenu(), TPM_RIGHTBUTTON, ptScreen, this);
}

void COXMDIChildWndSizeDock::OnCloseGuarded()
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    // OnClose can delete this object, so the handle is kept in a local. The test afterwards
    // compares the this pointer without reading a member, and touches m_bClosing only if the
    // object still owns the window.
    HWND hWnd = m_hWnd;
    CFrameWnd::OnClose();
    // A document that refused leaves the child open and closable again.
    if (::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
        m_bClosing = FALSE;
}

LRESULT COXMDIChildWndSizeDock::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CLOSE:
        OnCloseGuarded();
        return 0;
    case WM_CONTEXTMENU:
        // The casts to short keep negative screen coordinates: 0xFFF0 becomes -16, a point on a
        // monitor left of the primary one, instead of 65520.
        ShowDockMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_NCRBUTTONDOWN:
        // With WS_SYSMENU the caption's right click goes to the base class and the system menu.
        // Without it this pop-up is the way to reach the dock item.
        if (wParam == HTCAPTION && !(GetStyle() & WS_SYSMENU))
        {
            ShowDockMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Exactly the registered id: it may look like a system command.
        if ((UINT)wParam == WM_OX_DOCK_MDICHILD)
        {
            ToggleDocking();
            return 0;
        }
        break;
    case WM_COMMAND:
        // A zero high word and a zero lParam mark a menu choice; an accelerator would carry 1 in
        // the high word and a control its handle in lParam. Registered ids fit in 16 bits, so
        // comparing the low word is exact.
        if (LOWORD(wParam) == WM_OX_DOCK_MDICHILD && HIWORD(wParam) == 0 && lParam == 0)
        {
            ToggleDocking();
            return 1;
        }
        break;
    case WM_SETTEXT:
        if (m_bDocked && m_wndViewBar.m_hWnd != NULL)
            ::SetWindowTextA(m_wndViewBar.m_hWnd, (LPCSTR)lParam);
        break;
    case WM_STYLECHANGING:
        // WM_STYLECHANGING lets the receiver edit styleNew before it takes effect, so a style
        // change cannot make the docked child's window visible.
        if (m_bDocked && wParam == (WPARAM)GWL_STYLE && lParam != 0)
            ((STYLESTRUCT*)lParam)->styleNew &= ~WS_VISIBLE;
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_DESTROY)
        {
            // A view being destroyed must not stay the active view of this child or of the main
            // frame, which may have been given it by UpdateChildActivation. The permanent map is
            // used so that only existing view objects are found.
            CView* pView = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent((HWND)lParam));
            if (pView != NULL)
            {
                if (GetActiveView() == pView)
                    SetActiveView(NULL, FALSE);
                CMDIFrameWnd* pFrame = GetMDIFrame();
                if (pFrame != NULL && pFrame->GetActiveView() == pView)
                    pFrame->SetActiveView(NULL, FALSE);
            }
        }
        break;
    default:
        break;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}
