/*
 * Turns a floating mini frame into a host that fits itself to the bar it holds and starts the
 * toolkit's own drags. WindowProc receives the messages and passes the longer cases to the On...
 * methods, which look the bar up again through GetBar instead of keeping a pointer to it.
 * SetupMiniFrame has to run once the bar is in the dock bar, because its result stays in
 * m_nMenuState until the next WM_CREATE. The frames share one mouse hook, a count of live frames
 * and the window last under the mouse; WM_CREATE and WM_DESTROY keep these in step.
 */
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "framework/Afx.h"
#include "framework/CDockContext.h"
#include "framework/CMenu.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeViewBar.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXMiniFrameSkin.h"
#include "toolkit/skins/COXMiniFrameSkinClassic.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"

#include <new>

IMPLEMENT_DYNCREATE(COXSizableMiniDockFrameWnd, CMiniDockFrameWnd)

HHOOK COXSizableMiniDockFrameWnd::s_hMouseHook = NULL;
// Any window of the thread can end up here, not just a mini frame, so the hook checks the class
// before using it.
HWND COXSizableMiniDockFrameWnd::s_hLastMouseWnd = NULL;
int COXSizableMiniDockFrameWnd::s_nLiveFrames = 0;

namespace {
const UINT kHideTextID = 61457;

// The sizing codes are consecutive, HTLEFT (10) to HTBOTTOMRIGHT (17), so a range test covers all
// four sides and corners. HTCAPTION (2) and HTCLOSE (20) fall outside.
BOOL IsSizingHit(UINT nHit)
{
    return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT;
}
}  // namespace

COXSizableMiniDockFrameWnd::COXSizableMiniDockFrameWnd()
    : m_bClosing(FALSE), m_nMenuState(OXMF_MENU_NONE), m_pPrivateSkin(NULL)
{
}

COXSizableMiniDockFrameWnd::~COXSizableMiniDockFrameWnd()
{
    // Only the fallback skin is owned. A skin taken from the skin set is never stored in this
    // member.
    delete m_pPrivateSkin;
}

// Each border bit adds nBorder once. With left, right and top set and nBorder 2, a 200 x 100
// client gives 204 x 102.
CSize COXSizableMiniDockFrameWnd::FloatingSize(int cx, int cy, DWORD dwBarStyle, int nBorder)
{
    CSize size(cx, cy);
    if (dwBarStyle & CBRS_BORDER_LEFT)
        size.cx += nBorder;
    if (dwBarStyle & CBRS_BORDER_RIGHT)
        size.cx += nBorder;
    if (dwBarStyle & CBRS_BORDER_TOP)
        size.cy += nBorder;
    if (dwBarStyle & CBRS_BORDER_BOTTOM)
        size.cy += nBorder;
    return size;
}

BOOL COXSizableMiniDockFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The style is rewritten before the base class sees it, so the base works from the new bits:
    // 0x80C80A00 becomes 0x80CC0400.
    cs.style = RewriteStyle(cs.style);
    return CMiniDockFrameWnd::PreCreateWindow(cs);
}

// The skin set is asked on every call, so a changed set takes effect at the next paint. The
// private classic skin is made only when the set has none, and the result is NULL if that
// allocation fails; callers must test it.
COXMiniFrameSkin* COXSizableMiniDockFrameWnd::GetMiniFrameSkin()
{
    COXSkinSet* pSet = OXGetCurrentSkinSet();
    if (pSet != NULL && pSet->GetMiniFrameSkin() != NULL)
        return pSet->GetMiniFrameSkin();
    if (m_pPrivateSkin == NULL)
        m_pPrivateSkin = new (std::nothrow) COXMiniFrameSkinClassic;
    return m_pPrivateSkin;
}

CControlBar* COXSizableMiniDockFrameWnd::GetBar() const
{
    return COXSizeDockBar::GetFirstControlBar(&m_wndDockBar);
}

// The outcome depends on the single bar held: a size bar gets a trimmed system menu, a dynamically
// sized bar keeps its sizing border, and the remaining cases get a frame that only moves. Without
// a window nothing is latched, so a later call can still do the work.
int COXSizableMiniDockFrameWnd::SetupMiniFrame()
{
    if (m_nMenuState != OXMF_MENU_NONE || m_hWnd == NULL)
        return m_nMenuState;
    // Set before the ModifyStyle calls below, which send messages to this window; a nested call
    // then returns at the guard above.
    m_nMenuState = OXMF_MENU_PLAIN;
    CControlBar* pBar = GetBar();
    BOOL bMulti = (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) != 0;
    if (!bMulti && pBar != NULL)
    {
        COXSizeControlBar* pSizeBar = DYNAMIC_DOWNCAST(COXSizeControlBar, pBar);
        if (pSizeBar != NULL)
        {
            m_nMenuState = OXMF_MENU_SIZEBAR;
            // TRUE throws away an edited copy of the system menu, so the next call hands out a
            // fresh default one to trim.
            GetSystemMenu(TRUE);
            CMenu* pSysMenu = GetSystemMenu(FALSE);
            HMENU hMenu = pSysMenu != NULL ? pSysMenu->GetSafeHmenu() : NULL;
            if (hMenu != NULL)
            {
                // Moving and sizing belong to the caption and the border:
                // the menu keeps the close item alone.
                static const UINT arrRemove[] = {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_TASKLIST, SC_MOVE, SC_SIZE};
                for (UINT nCmd : arrRemove)
                    ::DeleteMenu(hMenu, nCmd, MF_BYCOMMAND);
                // Counting down keeps the positions still to be visited valid after a deletion. If
                // a separator and the close item are left, position 1 is kept and position 0 is
                // deleted.
                for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; i--)
                {
                    if (::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION) & MF_SEPARATOR)
                        ::DeleteMenu(hMenu, (UINT)i, MF_BYPOSITION);
                }
                // A bar that outlives the closing shows a hide text instead. The item keeps the id
                // SC_CLOSE, so the route through WM_SYSCOMMAND stays the same.
                if (!(pSizeBar->m_dwFlags & SZBARF_DESTROY_ON_CLOSE))
                {
                    CString strHide;
                    if (!strHide.LoadString(kHideTextID) || strHide.IsEmpty())
                        strHide = "&Hide";
                    ::ModifyMenuA(hMenu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, strHide);
                }
            }
            return m_nMenuState;
        }
        // The menu state stays OXMF_MENU_PLAIN here, so sizing presses take the later branch of
        // OnNcLButtonDown, which uses the dock context.
        if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
        {
            ModifyStyle(0, MFS_4THICKFRAME, SWP_FRAMECHANGED);
            return m_nMenuState;
        }
    }
    // Reached by multi-bar frames, empty frames and bars of fixed size: the sizing border is taken
    // away. SWP_FRAMECHANGED makes Windows work out the non-client area again.
    ModifyStyle(WS_THICKFRAME, MFS_MOVEFRAME, SWP_FRAMECHANGED);
    return m_nMenuState;
}

// Stores the user's resizing in the bar, whose CalcFixedLayout returns m_sizeFloat while it
// floats. With SM_CXBORDER 1 and all four borders, a 200 x 100 client is stored as 204 x 104.
void COXSizableMiniDockFrameWnd::OnSizeFrame(int cx, int cy)
{
    // A 0 x 0 client must not overwrite the remembered floating size.
    if (cx == 0 && cy == 0)
        return;
    COXSizeControlBar* pBar = DYNAMIC_DOWNCAST(COXSizeControlBar, GetBar());
    if (!(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) && pBar != NULL && pBar->m_hWnd != NULL && pBar->IsVisible())
        pBar->m_sizeFloat = FloatingSize(cx, cy, pBar->m_dwStyle, ::GetSystemMetrics(SM_CXBORDER) * 2);
}

// Chooses between deleting the bar, closing the view bar's MDI child and the base class's own
// close. m_bClosing stops a WM_CLOSE that arrives while one of these is still running.
void COXSizableMiniDockFrameWnd::OnCloseFrame()
{
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    CControlBar* pBar = GetBar();
    COXSizeControlBar* pSizeBar = DYNAMIC_DOWNCAST(COXSizeControlBar, pBar);
    if (pSizeBar != NULL && (pSizeBar->m_dwFlags & SZBARF_DESTROY_ON_CLOSE))
    {
        // Deleted once, after this frame's window and the bar's are gone.
        DestroyWindow();
        // Only the local pointer is used from here on: DestroyWindow may have ended this frame
        // object, so no member may be read.
        delete pSizeBar;
        return;
    }
    COXSizeViewBar* pViewBar = DYNAMIC_DOWNCAST(COXSizeViewBar, pBar);
    // A child that is already closing is not asked again; the close then falls through to the base
    // class.
    if (pViewBar != NULL && pViewBar->m_hWnd != NULL && pViewBar->m_pChildWnd != NULL &&
        pViewBar->m_pChildWnd->m_hWnd != NULL && !pViewBar->m_pChildWnd->m_bClosing)
    {
        if (!pViewBar->CanCloseChild())
        {
            // The child refused, so the flag is dropped; otherwise later attempts to close would
            // be ignored.
            m_bClosing = FALSE;
            return;
        }
        // Taken into locals first, because docking the bar again or closing the child can destroy
        // this frame.
        HWND hWnd = m_hWnd;
        COXMDIChildWndSizeDock* pChild = pViewBar->m_pChildWnd;
        CFrameWnd* pSite = pViewBar->m_pDockSite;
        if (pSite != NULL)
            pSite->ShowControlBar(pViewBar, FALSE, FALSE);
        if (pViewBar->m_pDockContext != NULL)
            pViewBar->m_pDockContext->ToggleDocking();
        pChild->SendMessage(WM_CLOSE);
        // The flag is written only if the handle still belongs to this very object; IsWindow alone
        // would also accept a handle that Windows has given to another window.
        if (::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
            m_bClosing = FALSE;
        return;
    }
    // Calls the base directly. A WM_CLOSE sent to this window would return at the m_bClosing
    // guard.
    CMiniDockFrameWnd::WindowProc(WM_CLOSE, 0, 0);
    m_bClosing = FALSE;
}

void COXSizableMiniDockFrameWnd::TrackSystemMenu(CPoint ptScreen)
{
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu == NULL)
        return;
    // TPM_RETURNCMD makes the chosen id the return value, with 0 for a dismissed menu. The id is
    // then sent as WM_SYSCOMMAND, so OnSysCommandFrame sees it like any other system command.
    UINT nCmd = COXMDIChildWndSizeDock::TrackMenu(pSysMenu->GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTBUTTON,
                                                  ptScreen, this);
    if (nCmd != 0)
        SendMessage(WM_SYSCOMMAND, nCmd, 0);
}

// The order of the tests matters: sizing and system menu of a size bar first, then the close
// button, which may turn into a caption press, then the caption drag, and last the sizing of other
// bars.
LRESULT COXSizableMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint pt)
{
    int nState = SetupMiniFrame();
    CWnd* pTop = GetTopLevelParent();
    if (nState == OXMF_MENU_SIZEBAR)
    {
        if (IsSizingHit(nHitTest))
        {
            if (pTop != NULL)
                pTop->SetActiveWindow();
            // Default hands the message to Windows, which runs its own sizing loop, and skips the
            // base class handler.
            return Default();
        }
        if (nHitTest == HTSYSMENU)
        {
            CRect rectClient;
            GetClientRect(&rectClient);
            ClientToScreen(&rectClient);
            CRect rectWindow;
            GetWindowRect(&rectWindow);
            CPoint ptMenu(rectClient.left, rectClient.top);
            // The menu opens at the client's top left, at least 12 pixels in from the window edge:
            // window left 100 and client left 104 give x = 112.
            if (ptMenu.x < rectWindow.left + 12)
                ptMenu.x = rectWindow.left + 12;
            TrackSystemMenu(ptMenu);
            return 0;
        }
    }
    COXMiniFrameSkin* pSkin = GetMiniFrameSkin();
    if (nHitTest == HTCLOSE)
    {
        if (pSkin == NULL || !pSkin->DrawCloseButton(this))
            return CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(pt.x, pt.y));
        // WM_NCLBUTTONUP makes the same test on the menu; the two must agree, or a press swallowed
        // here would have no release that closes.
        CMenu* pSysMenu = GetSystemMenu(FALSE);
        if (pSysMenu != NULL && ::GetMenuItemCount(pSysMenu->GetSafeHmenu()) > 0)
            return 0;   // the release closes
        // With an empty system menu there is nothing to close, so the press grabs the frame like
        // its caption.
        nHitTest = HTCAPTION;
    }
    CControlBar* pBar = GetBar();
    if (nHitTest == HTCAPTION)
    {
        if (pTop != NULL)
            pTop->SetActiveWindow();
        CWnd* pMain = AfxGetMainWnd();
        // The toolkit's drag needs a frame for a single bar and a main window that answers the
        // query with nonzero; otherwise the base class drags.
        BOOL bOwnDrag = !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) && pMain != NULL && pMain->m_hWnd != NULL &&
                        pMain->SendMessage(WM_OX_QUERYTOOLBARDRAG, 0, 0) != 0;
        if (!bOwnDrag || pBar == NULL)
            return CMiniDockFrameWnd::WindowProc(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(pt.x, pt.y));
        CPoint ptBar = pt;
        pBar->ScreenToClient(&ptBar);
        COXCoolToolBar* pToolBar = DYNAMIC_DOWNCAST(COXCoolToolBar, pBar);
        COXSizeControlBar* pSizeBar = DYNAMIC_DOWNCAST(COXSizeControlBar, pBar);
        if (pToolBar != NULL)
        {
            pToolBar->SetDragOffset(ptBar.x, ptBar.y);
            pToolBar->SetCapture();
            pToolBar->SetToolbarDragging(TRUE);
        }
        else if (pSizeBar != NULL)
        {
            // The offset places this frame, not the bar inside it, under
            // the cursor.
            CRect rectFrame;
            GetWindowRect(&rectFrame);
            // A press at (150, 60) on a frame at (100, 50), 200 wide, with a floating width of 196
            // gives the offset (49, 10). DragTo later subtracts it from the cursor.
            pSizeBar->m_ptDragOffset =
                COXSizeControlBar::ComputeDragOffset(rectFrame, pt, pSizeBar->m_sizeFloat.cx, FALSE, FALSE);
            pSizeBar->SetCapture();
            // With capture and this flag set, the bar's OnMouseMove goes straight to DragTo,
            // without the drag threshold, until its OnLButtonUp ends the drag.
            pSizeBar->m_bDragging = TRUE;
        }
        else
        {
            return Default();
        }
        ::SetCursor(::LoadCursorA(NULL, IDC_SIZEALL));
        return 0;
    }
    if (IsSizingHit(nHitTest))
    {
        if (pTop != NULL)
            pTop->SetActiveWindow();
        if (pBar != NULL && pBar->m_pDockContext != NULL)
        {
            if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
                pBar->m_pDockContext->StartResize((int)nHitTest, pt);
            else
                return Default();
            return 0;
        }
    }
    return Default();
}

void COXSizableMiniDockFrameWnd::OnInitMenuPopupFrame(HMENU hMenu, BOOL bSysMenu)
{
    if (!bSysMenu || hMenu == NULL)
        return;
    COXSizeViewBar* pViewBar = DYNAMIC_DOWNCAST(COXSizeViewBar, GetBar());
    if (pViewBar == NULL || pViewBar->m_pChildWnd == NULL || pViewBar->m_pChildWnd->m_hWnd == NULL)
        return;
    // GetMenuState answers -1 for a missing item. Without this test each opening of the menu would
    // add another dock item.
    if (::GetMenuState(hMenu, WM_OX_DOCK_MDICHILD, MF_BYCOMMAND) != (UINT)-1)
        return;
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    pViewBar->m_pChildWnd->AddDockItem(hMenu);
}

LRESULT COXSizableMiniDockFrameWnd::OnSysCommandFrame(WPARAM wParam, LPARAM lParam)
{
    COXMiniFrameSkin* pSkin = GetMiniFrameSkin();
    if (pSkin != NULL)
        pSkin->DrawCaption(this);
    COXSizeViewBar* pViewBar = DYNAMIC_DOWNCAST(COXSizeViewBar, GetBar());
    // Exactly the registered id: it may look like a system command.
    if (pViewBar != NULL && pViewBar->m_pChildWnd != NULL && pViewBar->m_pChildWnd->m_hWnd != NULL &&
        (UINT)wParam == WM_OX_DOCK_MDICHILD)
    {
        // Returns right after this call, since docking may destroy the frame.
        pViewBar->m_pChildWnd->ToggleDocking();
        return 0;
    }
    return CMiniDockFrameWnd::WindowProc(WM_SYSCOMMAND, wParam, lParam);
}

void COXSizableMiniDockFrameWnd::NotifyViewBar(BOOL bActive)
{
    COXSizeViewBar* pViewBar = DYNAMIC_DOWNCAST(COXSizeViewBar, GetBar());
    if (pViewBar != NULL && pViewBar->m_hWnd != NULL)
        pViewBar->SendMessage(WM_OX_VIEWBAR_ACTIVATE, bActive, OXVB_SOURCE_FRAME);
}

// The activation message comes before the button press, so the menu is already fitted when
// OnNcLButtonDown runs. The low word of lParam is the hit-test code; a size bar's border bypasses
// the base class.
LRESULT COXSizableMiniDockFrameWnd::OnMouseActivateFrame(WPARAM wParam, LPARAM lParam)
{
    SetupMiniFrame();
    NotifyViewBar(TRUE);
    if (m_nMenuState == OXMF_MENU_SIZEBAR && IsSizingHit(LOWORD(lParam)))
        return DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
    return CMiniDockFrameWnd::WindowProc(WM_MOUSEACTIVATE, wParam, lParam);
}

LRESULT COXSizableMiniDockFrameWnd::OnSetCursorFrame(LPARAM lParam)
{
    LPCSTR lpszCursor = IDC_ARROW;
    switch (LOWORD(lParam))
    {
    case HTTOP:
    case HTBOTTOM:
        lpszCursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        lpszCursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        lpszCursor = IDC_SIZENESW;
        break;
    case HTLEFT:
    case HTRIGHT:
        lpszCursor = IDC_SIZEWE;
        break;
    default:
        break;
    }
    ::SetCursor(::LoadCursorA(NULL, lpszCursor));
    // Nonzero tells Windows that the cursor is set, so it looks no further.
    return 1;
}

// When the mouse moves from a frame to another window, the frame gets no further move message. The
// hook notices the change of window and has the left frame redraw its close button.
LRESULT CALLBACK COXSizableMiniDockFrameWnd::MiniFrameMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE) && lParam != 0)
    {
        HWND hNow = ((MOUSEHOOKSTRUCT*)lParam)->hwnd;
        if (s_hLastMouseWnd != NULL && s_hLastMouseWnd != hNow)
        {
            // FromHandlePermanent finds only objects attached to a window, so a foreign or
            // destroyed window gives NULL and is skipped.
            COXSizableMiniDockFrameWnd* pLast =
                DYNAMIC_DOWNCAST(COXSizableMiniDockFrameWnd, CWnd::FromHandlePermanent(s_hLastMouseWnd));
            COXMiniFrameSkin* pSkin = pLast != NULL ? pLast->GetMiniFrameSkin() : NULL;
            if (pSkin != NULL)
                pSkin->DrawCloseButton(pLast);
        }
        s_hLastMouseWnd = hNow;
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

// A case that breaks goes on to the base class at the end; a case that returns has replaced or
// already called it.
LRESULT COXSizableMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        m_bClosing = FALSE;
        // The same object may get a new window with a new system menu, so the fitting has to be
        // done again.
        m_nMenuState = OXMF_MENU_NONE;
        // One hook serves every mini frame; it goes with the last one.
        s_nLiveFrames++;
        if (s_hMouseHook == NULL)
            s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, MiniFrameMouseHookProc, NULL, ::GetCurrentThreadId());
        return lResult;
    }
    case WM_DESTROY:
        if (s_nLiveFrames > 0 && --s_nLiveFrames == 0 && s_hMouseHook != NULL)
        {
            ::UnhookWindowsHookEx(s_hMouseHook);
            s_hMouseHook = NULL;
        }
        // Windows can reuse the handle, so it must not stay behind.
        if (s_hLastMouseWnd == m_hWnd)
            s_hLastMouseWnd = NULL;
        break;
    case WM_SIZE:
        OnSizeFrame((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case WM_CLOSE:
        OnCloseFrame();
        return 0;
    case WM_NCPAINT:
    {
        COXMiniFrameSkin* pSkin = GetMiniFrameSkin();
        if (pSkin == NULL)
            break;
        pSkin->OnNcPaint(this);
        return 0;
    }
    case WM_NCACTIVATE:
    {
        COXMiniFrameSkin* pSkin = GetMiniFrameSkin();
        if (pSkin == NULL)
            break;
        // The skin's answer is the result and the base class is not called, so its caption
        // painting does not run.
        return pSkin->OnNcActivate((BOOL)wParam, this);
    }
    case WM_NCMOUSEMOVE:
    {
        COXMiniFrameSkin* pSkin = GetMiniFrameSkin();
        if (pSkin != NULL)
            pSkin->DrawCloseButton(this);
        return DefWindowProc(message, wParam, lParam);
    }
    case WM_NCLBUTTONDOWN:
        // The casts keep the sign: on a monitor left of the primary one, 0xFFF6 means x = -10.
        return OnNcLButtonDown((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    case WM_NCLBUTTONUP:
        if (wParam == HTCLOSE)
        {
            CMenu* pSysMenu = GetSystemMenu(FALSE);
            if (pSysMenu != NULL && ::GetMenuItemCount(pSysMenu->GetSafeHmenu()) > 0)
            {
                SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                return 0;
            }
        }
        return DefWindowProc(message, wParam, lParam);
    case WM_NCRBUTTONDOWN:
        TrackSystemMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_SYSCOMMAND:
        return OnSysCommandFrame(wParam, lParam);
    case WM_INITMENUPOPUP:
    {
        // The base class goes first, so the dock item is appended after it has handled the menu.
        LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        OnInitMenuPopupFrame((HMENU)wParam, HIWORD(lParam) != 0);
        return lResult;
    }
    case WM_ACTIVATE:
    {
        LRESULT lResult = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
        NotifyViewBar(LOWORD(wParam) != WA_INACTIVE);
        return lResult;
    }
    case WM_MOUSEACTIVATE:
        return OnMouseActivateFrame(wParam, lParam);
    case WM_PARENTNOTIFY:
    {
        UINT nEvent = LOWORD(wParam);
        CControlBar* pBar = GetBar();
        // Windows reports a press in a child window here. The bar is told whatever its class,
        // unlike in NotifyViewBar.
        if ((nEvent == WM_LBUTTONDOWN || nEvent == WM_RBUTTONDOWN || nEvent == WM_MBUTTONDOWN) && pBar != NULL &&
            pBar->m_hWnd != NULL)
            pBar->SendMessage(WM_OX_VIEWBAR_ACTIVATE, 1, OXVB_SOURCE_FRAME);
        break;
    }
    case WM_SETCURSOR:
    {
        CFrameWnd* pParentFrame = GetParentFrame();
        // In help mode the base class chooses the cursor.
        if (pParentFrame != NULL && pParentFrame->m_bHelpMode)
            break;
        return OnSetCursorFrame(lParam);
    }
    case WM_WINDOWPOSCHANGED:
        // DefWindowProc turns this message into WM_SIZE and WM_MOVE; OnSizeFrame depends on the
        // first.
        return DefWindowProc(message, wParam, lParam);
    case WM_OX_SIZEBAR_SETUPFRAME:
        SetupMiniFrame();
        return 1;
    default:
        break;
    }
    return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}
