/*
 * Runs an MDI child filled by a floating dock bar, so size bars can live among the document
 * windows. CreateFloatWnd makes the window first and the dock bar inside it, with m_bInCreate
 * holding off RecalcLayout meanwhile. Afterwards the title is taken from the dock bar, while size
 * and position are recorded on the first bar. Closing goes through OnCloseFloat, which hides the
 * bars or deletes those marked for it.
 */
#include "toolkit/docking/COXMDIFloatWnd.h"
#include "framework/Afx.h"
#include "framework/CDataExchange.h"
#include "framework/CDockContext.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/COXSizeControlBar.h"

IMPLEMENT_DYNCREATE(COXMDIFloatWnd, COXMDIChildWndSizeDock)

namespace {
// WS_VISIBLE is not in the value, so Create leaves the window hidden and the caller can show it
// once a bar is in place.
const DWORD kFloatWndStyle = 0x42CF2000;   // child, clip children, overlapped window, snap to bars
LPCSTR s_lpszFloatClass = NULL;
}  // namespace

COXMDIFloatWnd::COXMDIFloatWnd() : m_wndDockBar(TRUE), m_bInCreate(FALSE)
{
    m_wndDockBar.m_cxLeftBorder = 0;
}

COXMDIFloatWnd::~COXMDIFloatWnd()
{
}

BOOL COXMDIFloatWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!COXMDIChildWndSizeDock::PreCreateWindow(cs))
        return FALSE;
    // Done after the base call, which may have set the bit itself; without the sunken edge the
    // dock bar sits flush in the frame.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL COXMDIFloatWnd::CreateFloatWnd(CMDIFrameWnd* pParent, DWORD dwStyle)
{
    // The class is registered on first use and its name shared by later float windows.
    if (s_lpszFloatClass == NULL)
        s_lpszFloatClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
    // Raised before Create, because window creation can ask for a layout while the dock bar has no
    // window yet.
    m_bInCreate = TRUE;
    if (!Create(s_lpszFloatClass, "", kFloatWndStyle, rectDefault, pParent))
        return FALSE;   // the object is gone with its window
    // Only the orientation matters inside a float window: CBRS_ALIGN_RIGHT becomes LEFT, while
    // CBRS_ALIGN_BOTTOM, or no side at all, becomes TOP.
    DWORD dwDockStyle = (dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    dwDockStyle |= dwStyle & CBRS_FLOAT_MULTI;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | dwDockStyle, AFX_IDW_DOCKBAR_FLOAT))
    {
        // The flag is reset before DestroyWindow because the object may go with its window.
        m_bInCreate = FALSE;
        DestroyWindow();
        return FALSE;
    }
    m_wndDockBar.m_cxLeftBorder = 0;
    m_bInCreate = FALSE;
    return TRUE;
}

void COXMDIFloatWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInCreate)
        return;
    COXMDIChildWndSizeDock::RecalcLayout(bNotify);
    if (m_wndDockBar.m_hWnd != NULL)
    {
        char szTitle[260];
        m_wndDockBar.GetWindowText(szTitle, (int)sizeof(szTitle));
        AfxSetWindowTextIfChanged(m_hWnd, szTitle);
    }
}

CControlBar* COXMDIFloatWnd::GetFirstBar() const
{
    // Slots of m_arrBars without a bar answer NULL and are skipped, so the first array entry need
    // not be the first bar.
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i);
        if (pBar != NULL)
            return pBar;
    }
    return NULL;
}

void COXMDIFloatWnd::OnCloseFloat()
{
    // Several bars: all hide, the ones deleted on close are deleted once
    // this window is gone.
    const int kMaxBars = 64;
    CControlBar* arrDelete[kMaxBars];
    int nDelete = 0;
    CFrameWnd* pSite = NULL;
    BOOL bAny = FALSE;
    // This pass only collects. Hiding or destroying bars can change m_arrBars, so the bars to
    // delete and their dock site are noted before anything happens.
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i);
        if (pBar == NULL)
            continue;
        bAny = TRUE;
        if (pSite == NULL)
            pSite = pBar->m_pDockSite;
        COXSizeControlBar* pSizeBar = DYNAMIC_DOWNCAST(COXSizeControlBar, pBar);
        if (pSizeBar != NULL && (pSizeBar->m_dwFlags & SZBARF_DESTROY_ON_CLOSE) && nDelete < kMaxBars)
            arrDelete[nDelete++] = pBar;
    }
    if (!bAny)
    {
        // The qualified call skips this class's own WM_CLOSE case, which would come straight back
        // here, and closes the empty window like an ordinary child.
        COXMDIChildWndSizeDock::WindowProc(WM_CLOSE, 0, 0);
        return;
    }
    BOOL bMulti = (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) != 0;
    if (!bMulti && nDelete == 1)
    {
        // The window goes first and may take this object along, so afterwards only the local array
        // is used.
        DestroyWindow();
        delete arrDelete[0];
        return;
    }
    if (!bMulti)
    {
        CControlBar* pBar = GetFirstBar();
        COXSizeControlBar* pSizeBar = DYNAMIC_DOWNCAST(COXSizeControlBar, pBar);
        // A size bar receives the hide command itself, so its own handling runs; other bars are
        // hidden through their dock site.
        if (pSizeBar != NULL)
            pSizeBar->SendMessage(WM_COMMAND, ID_OX_HIDEBAR, 0);
        else if (pSite != NULL)
            pSite->ShowControlBar(pBar, FALSE, FALSE);
        return;
    }
    for (INT_PTR i = 0; i < m_wndDockBar.m_arrBars.GetSize(); i++)
    {
        CControlBar* pBar = m_wndDockBar.GetDockedControlBar((int)i);
        if (pBar != NULL && pSite != NULL)
            pSite->ShowControlBar(pBar, FALSE, FALSE);
    }
    if (nDelete > 0)
    {
        HWND hWnd = m_hWnd;
        // Counted while the dock bar still exists. With 2 bars to delete out of 3 docked, the
        // window stays and is laid out again; with 3 out of 3 it is destroyed before the bars are
        // deleted.
        BOOL bAllDeleted = nDelete == m_wndDockBar.GetDockedCount();
        if (bAllDeleted)
            ::DestroyWindow(hWnd);
        for (int i = 0; i < nDelete; i++)
            delete arrDelete[i];
        if (!bAllDeleted && ::IsWindow(hWnd))
            RecalcLayout();
    }
}

LRESULT COXMDIFloatWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZE:
    {
        int cx = (short)LOWORD(lParam), cy = (short)HIWORD(lParam);
        COXSizeControlBar* pBar = DYNAMIC_DOWNCAST(COXSizeControlBar, GetFirstBar());
        // A size of 0 by 0, as when minimized, is ignored so that m_sizeFloat keeps the last real
        // size.
        if (pBar != NULL && (cx != 0 || cy != 0))
            pBar->m_sizeFloat = COXSizableMiniDockFrameWnd::FloatingSize(cx, cy, pBar->m_dwStyle,
                                                                         ::GetSystemMetrics(SM_CXBORDER) * 2);
        break;
    }
    case WM_WINDOWPOSCHANGED:
    {
        CControlBar* pBar = GetFirstBar();
        // The position is kept in screen coordinates, which GetWindowRect delivers even though
        // this window is a child of the MDI client.
        if (pBar != NULL && pBar->m_pDockContext != NULL)
        {
            CRect rect;
            GetWindowRect(&rect);
            pBar->m_pDockContext->m_ptMRUFloatPos = rect.TopLeft();
        }
        break;
    }
    case WM_SHOWWINDOW:
        // A zero lParam means a direct ShowWindow call, not a change in the parent's state. The
        // window is then raised without being activated.
        if (wParam && lParam == 0)
            ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    case WM_CLOSE:
        OnCloseFloat();
        return 0;
    default:
        break;
    }
    return COXMDIChildWndSizeDock::WindowProc(message, wParam, lParam);
}
