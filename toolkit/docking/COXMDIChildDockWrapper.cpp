/*
 * Puts a plain child window between a view bar and an MDI child's view, so that the view can live
 * inside the bar. Wrap creates the window on first use and moves the view in; Unwrap hands the
 * view to another parent and hides the window for reuse. Mouse presses and hit tests go on to the
 * bar, and closing needs its consent. Destruction also runs through the bar, with destroying flags
 * on both sides stopping the two from destroying each other in a circle.
 */
#include "toolkit/docking/COXMDIChildDockWrapper.h"
#include "framework/Afx.h"
#include "framework/CView.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"
#include "toolkit/docking/COXSizeViewBar.h"

IMPLEMENT_DYNAMIC(COXMDIChildDockWrapper, CWnd)

COXMDIChildDockWrapper::COXMDIChildDockWrapper() : m_pViewBar(NULL), m_pView(NULL), m_bDestroying(FALSE)
{
}

COXMDIChildDockWrapper::~COXMDIChildDockWrapper()
{
    // Destroyed here, while the object still has this class's WindowProc; in a base destructor the
    // override would no longer be reached.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
    {
        m_bDestroying = TRUE;
        ::DestroyWindow(m_hWnd);
    }
}

static BOOL RegisterWrapperClass()
{
    WNDCLASSA wc;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // A class can be registered once per module, so later wrappers find it here and succeed.
    if (::GetClassInfoA(hInst, COXMDIChildDockWrapper::GetClassName(), &wc))
        return TRUE;
    ZeroMemory(&wc, sizeof(wc));
    // CS_DBLCLKS is what makes Windows send the WM_LBUTTONDBLCLK that WindowProc forwards.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = COXMDIChildDockWrapper::GetClassName();
    return ::RegisterClassA(&wc) != 0;
}

BOOL COXMDIChildDockWrapper::Create(COXSizeViewBar* pBar)
{
    if (pBar == NULL || pBar->m_hWnd == NULL || !RegisterWrapperClass())
        return FALSE;
    // Set before the window exists, because messages sent during creation may already look for the
    // bar.
    m_pViewBar = pBar;
    m_bDestroying = FALSE;
    CRect rect;
    pBar->GetClientRect(&rect);
    CString strTitle;
    pBar->GetWindowText(strTitle);
    if (!CWnd::Create(GetClassName(), strTitle, WS_CHILD | WS_VISIBLE, rect, pBar, 0))
        return FALSE;
    SendMessage(WM_NCACTIVATE, TRUE, 0);
    return TRUE;
}

BOOL COXMDIChildDockWrapper::Wrap(COXSizeViewBar* pBar, CView* pView)
{
    if (pView == NULL || pView->m_hWnd == NULL)
        return FALSE;
    if (m_hWnd == NULL && !Create(pBar))
        return FALSE;
    m_pView = pView;
    pView->SetParent(this);
    CRect rect;
    pBar->GetClientRect(&rect);
    SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The wrapper has its new size by now, so its client area is the one the view must fill.
    GetClientRect(&rect);
    pView->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

void COXMDIChildDockWrapper::Unwrap(CWnd* pParent)
{
    // A view that has already moved to another parent is left where it is.
    if (m_pView != NULL && m_pView->m_hWnd != NULL && pParent != NULL && ::GetParent(m_pView->m_hWnd) == m_hWnd)
        m_pView->SetParent(pParent);
    if (m_hWnd != NULL)
        ShowWindow(SW_HIDE);
}

LRESULT COXMDIChildDockWrapper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    COXSizeViewBar* pBar = m_pViewBar;
    BOOL bBar = pBar != NULL && pBar->m_hWnd != NULL;
    switch (message)
    {
    case WM_NCHITTEST:
    {
        LRESULT lHit = CWnd::WindowProc(message, wParam, lParam);
        // Hit-test coordinates are screen coordinates and pass unchanged; the bar's answer decides
        // how the spot behaves.
        if ((lHit == HTCLIENT || lHit == HTCAPTION) && bBar)
            return pBar->SendMessage(WM_NCHITTEST, wParam, lParam);
        return lHit;
    }
    case WM_LBUTTONDOWN:
        if (bBar)
        {
            // Client coordinates must be converted to the bar's. The short casts keep negative
            // positions negative.
            CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
            MapWindowPoints(pBar, &pt, 1);
            return pBar->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (bBar)
            return pBar->SendMessage(message, wParam, lParam);
        break;
    case WM_MOUSEACTIVATE:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The bar hears of the click unless the default handling refused activation.
        if (lResult != MA_NOACTIVATE && lResult != MA_NOACTIVATEANDEAT && bBar)
            pBar->SendMessage(WM_OX_VIEWBAR_ACTIVATE, 1, OXVB_SOURCE_MOUSE);
        return lResult;
    }
    case WM_NCACTIVATE:
        // While another MDI child is active, returning early skips the default handling that would
        // draw this window as active.
        if (wParam && bBar && pBar->m_pChildWnd != NULL)
        {
            COXMDIFrameWndSizeDock* pFrame = pBar->GetSizeDockFrame();
            if (pFrame != NULL && pFrame->GetActiveChild() != pBar->m_pChildWnd)
                return 0;
        }
        break;
    case WM_CLOSE:
        // The destroying flag is what a refused close clears again.
        m_bDestroying = TRUE;
        // A refusal returns before the default handling, which would destroy the window.
        if (bBar && !pBar->CanCloseChild())
        {
            m_bDestroying = FALSE;
            return 0;
        }
        break;
    case WM_DESTROY:
    {
        m_bDestroying = TRUE;
        // Windows sends WM_DESTROY to a parent before its children are destroyed, so a docked view
        // can still be rescued into its MDI child window. It stays, and goes down with the
        // wrapper, when the bar floats or is being destroyed itself.
        if (bBar && !pBar->m_bDestroying && !pBar->IsBarFloating() && pBar->m_pChildWnd != NULL &&
            pBar->m_pChildWnd->m_hWnd != NULL)
            Unwrap(pBar->m_pChildWnd);
        break;
    }
    case WM_NCDESTROY:
    {
        m_bDestroying = TRUE;
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // By now the view has either been handed over or destroyed along with this window.
        m_pView = NULL;
        // The bar goes with its wrapper unless it is on its way already.
        if (pBar != NULL && pBar->m_hWnd != NULL && !pBar->m_bDestroying)
            pBar->DestroyWindow();
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
