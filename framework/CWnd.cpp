/*
 * Binds C++ objects to Win32 windows and turns window messages into member function calls.
 * CreateEx hooks the creation so that SubclassWindow attaches the object before the window's first
 * messages; from then on AfxWndProc finds the object in the handle map and AfxCallWndProc records
 * the message and calls WindowProc. OnWndMsg searches the message map, and what no handler takes
 * goes to DefWindowProc. Default and the reflection helpers, which give a control its own
 * notifications, read the recorded message again, so they work only while it is being handled.
 * WM_NCDESTROY undoes the binding.
 */
#include "framework/CWnd.h"
#include "framework/CHandleMap.h"
#include "framework/CMenu.h"
#include "framework/CCmdUI.h"
#include "framework/CString.h"
#include "framework/CUiSeam.h"
#include "framework/CCreateContext.h"
#include "framework/CWinThread.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

// Wrappers of the device context for handlers (defined with the GDI glue).
CDC* AFXAPI AfxWndTempDC(HDC hDC);

// ---------------------------------------------------------------------------
// Thread state: the program runs its windows on one thread.

static MSG s_lastMsg;              // message now in AfxCallWndProc
// Set by AfxHookWindowCreate and cleared by the hook once it has picked the object up, so a value
// left after CreateWindowEx means that no window was bound.
static CWnd* s_pWndInit;           // window waiting for its creation hook
static HHOOK s_hHookCbt;
// Creations nest when a handler makes child windows while its own window is being created. The
// outermost one installs the hook and removes it.
static int s_nHookDepth;

const MSG* AFXAPI AfxGetCurrentMessage()
{
    return &s_lastMsg;
}

CWnd* CWnd::GetWindowInCreation()
{
    return s_pWndInit;
}

// ---------------------------------------------------------------------------
// Handle map.

static void* ConstructTempWnd(void* hHandle)
{
    CWnd* pWnd = new (std::nothrow) CWnd;
    if (pWnd != NULL)
        pWnd->m_hWnd = (HWND)hHandle;
    return pWnd;
}

static void DestructTempWnd(void* pObject)
{
    CWnd* pWnd = (CWnd*)pObject;
    // With the handle cleared, the destructor skips the branch that destroys the window, which a
    // temporary wrapper merely borrows.
    pWnd->m_hWnd = NULL;
    delete pWnd;
}

CHandleMap* CWnd::GetHandleMap()
{
    return &AfxProcessHandleMap<ConstructTempWnd, DestructTempWnd>();
}

// These objects carry the special HWND_ values so that SetWindowPos can take a CWnd as its z-order
// argument. They are not in the handle map, so their destructors leave the values alone.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// Borrows the handle without entering it in the map, so the destructor does not destroy the
// window. GetDlgItemText and GetDescendantWindow use such short-lived objects to call a method on
// a bare handle.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_pfnSuper(NULL), m_hWndOwner(NULL), m_bToolTips(FALSE)
{
}

// A window without a permanent object gets a temporary wrapper, which DeleteTempMap frees at idle
// time. Do not keep the returned pointer beyond the message being handled.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return (CWnd*)GetHandleMap()->FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return (CWnd*)GetHandleMap()->LookupPermanent(hWnd);
}

void CWnd::DeleteTempMap()
{
    GetHandleMap()->DeleteTemp();
}

CWnd::CWnd() : m_hWnd(NULL), m_pfnSuper(NULL), m_hWndOwner(NULL), m_bToolTips(FALSE)
{
}

CWnd::~CWnd()
{
    // The thread must not keep pointing at a window object that is gone
    // (a main frame that deleted itself during a failed creation).
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
    {
        if (pThread->m_pMainWnd == this)
            pThread->m_pMainWnd = NULL;
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }
    // Temporary and borrowed wrappers fail this test; only the object registered for the handle
    // takes its window down with it.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
    {
        // The object goes before its window: the window must not call into
        // freed memory, so it is destroyed now.
        HWND hWnd = m_hWnd;
        // By now the object is a plain CWnd as far as virtual calls go, so the messages sent by
        // DestroyWindow no longer reach overrides in derived classes. A class that needs them must
        // destroy its window before this destructor runs.
        if (::IsWindow(hWnd))
        {
            ::DestroyWindow(hWnd);
        }
        // WM_NCDESTROY has normally detached the object already. This covers a handle that was
        // dead beforehand or a window that could not be destroyed, so that no map entry points at
        // freed memory.
        if (m_hWnd != NULL)
            Detach();
    }
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    // One object per window: a handle another object holds is refused.
    if (FromHandlePermanent(hWndNew) != NULL)
        return FALSE;
    // m_hWnd is set after the map has accepted the entry, so a refused attach leaves the object
    // unbound and usable for another try.
    if (!GetHandleMap()->SetPermanent(hWndNew, this))
        return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The entry goes only when it is this object's own; a temporary wrapper for the same handle
    // cannot unbind the permanent object. The window itself lives on and its handle is returned.
    if (hWnd != NULL && FromHandlePermanent(hWnd) == this)
        GetHandleMap()->RemoveHandle(hWnd);
    m_hWnd = NULL;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // The object is attached but the window still runs its old procedure here. Attaching has to
    // come first, because AfxWndProc finds the object through the map from its first message on.
    PreSubclassWindow();
    WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // If the window already ran AfxWndProc, saving that as the previous procedure would make
    // DefWindowProc call back into AfxWndProc without end.
    if (pfnOld != AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // A dialog item that does not exist gives FALSE and leaves the object unbound.
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    if (hWndControl == NULL)
        return FALSE;
    return SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure goes back before the object lets go, so the window does not fall to
    // AfxWndProc without an object, where it would get nothing but system default processing.
    if (m_pfnSuper != NULL)
    {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        m_pfnSuper = NULL;
    }
    return Detach();
}

void CWnd::PreSubclassWindow()
{
}

// ---------------------------------------------------------------------------
// Window procedure.

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Handlers send messages that come back through this function. Saving the outer message and
    // restoring it at the end lets the outer handler call Default afterwards and still get its own
    // message.
    MSG oldMsg = s_lastMsg;
    s_lastMsg.hwnd = hWnd;
    s_lastMsg.message = nMsg;
    s_lastMsg.wParam = wParam;
    s_lastMsg.lParam = lParam;

    LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);

    // A WM_NCDESTROY handler that did not run the base leaves the object
    // bound to a dead handle; finish it here.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
    {
        // pWnd is used again only because the map still holds it under this handle; after a normal
        // WM_NCDESTROY the object may have deleted itself in PostNcDestroy.
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    s_lastMsg = oldMsg;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Answered before the object lookup, so a sender can find out that a window runs this
    // procedure even when no object is attached.
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// FALSE from OnWndMsg means that no handler took the message, and the result then comes from
// default processing.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control keeps its built-in behaviour through the procedure that SubclassWindow
    // saved. Without one, the system default applies.
    if (m_pfnSuper != NULL)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Uses the parameters recorded by AfxCallWndProc, not the handler's arguments, so new values a
    // handler assigns to its arguments have no effect here. The message map is not searched again,
    // so the handler is not re-entered.
    return DefWindowProc(s_lastMsg.message, s_lastMsg.wParam, s_lastMsg.lParam);
}

// ---------------------------------------------------------------------------
// Creation.

static LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Other hook events, and windows created once the waiting object has been bound, just go on to
    // the next hook.
    if (nCode != HCBT_CREATEWND || s_pWndInit == NULL)
        return ::CallNextHookEx(s_hHookCbt, nCode, wParam, lParam);

    HWND hWnd = (HWND)wParam;
    // Input-method helper windows may be made on the way; they are not ours.
    char szClass[16];
    // The buffer holds 15 characters and longer class names are cut to fit, which cannot turn one
    // into "IME".
    if (::GetClassNameA(hWnd, szClass, sizeof(szClass)) && lstrcmpiA(szClass, "IME") == 0)
        return ::CallNextHookEx(s_hHookCbt, nCode, wParam, lParam);

    CWnd* pWnd = s_pWndInit;
    // Cleared before the binding, so that further windows made from PreSubclassWindow or later in
    // this creation are not bound to the same object.
    s_pWndInit = NULL;
    pWnd->SubclassWindow(hWnd);
    return ::CallNextHookEx(s_hHookCbt, nCode, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    // The hook is limited to the current thread. Every call needs a matching AfxUnhookWindowCreate
    // right after the creation, or the depth never returns to zero.
    if (s_nHookDepth++ == 0)
        s_hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    s_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    // With a nested creation the depth goes 1, 2, then 1 again after the inner call, which leaves
    // the hook in place; the outer call brings it to 0 and removes it.
    if (s_nHookDepth > 0 && --s_nHookDepth == 0 && s_hHookCbt != NULL)
    {
        ::UnhookWindowsHookEx(s_hHookCbt);
        s_hHookCbt = NULL;
    }
    if (s_pWndInit != NULL)
    {
        s_pWndInit = NULL;
        return FALSE;   // the hook never ran
    }
    return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // For a child window the menu argument carries the control id, and pContext travels as
    // lpCreateParams, where WM_CREATE handlers can read it. The size comes from the edges: left 10
    // and right 110 make a width of 100.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                    HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // A second creation is refused without PostNcDestroy, since the object still belongs to its
    // existing window.
    if (m_hWnd != NULL)
        return FALSE;
    CREATESTRUCTA cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    // PreCreateWindow may change any field, so CreateWindowExA below takes its arguments from cs
    // and not from the parameters.
    if (!PreCreateWindow(cs))
    {
        // Refusal ends like a destroyed window, so an object that deletes itself in PostNcDestroy
        // does not leak. The caller must not touch such an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }

    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style,
                                  cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu,
                                  cs.hInstance, cs.lpCreateParams);
    // When the hook never ran the window was never ours: clean up as if it
    // had been destroyed. Otherwise a failed creation has already passed
    // through WM_NCDESTROY (and a self-owning object is gone).
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Answers from the local handle, because after a failed creation the object, and m_hWnd with
    // it, may be gone.
    return hWnd != NULL;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller that names no class gets one with the arrow cursor, no background brush, double
    // clicks, and a full repaint on resizing. An override that wants something else sets lpszClass
    // first.
    if (cs.lpszClass == NULL)
    {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
        if (cs.lpszClass == NULL)
            return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // WM_NCDESTROY is handled inside this call, so an object that deletes itself in PostNcDestroy
    // no longer exists when it returns.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy()
{
    // Plain windows belong to whoever made them.
}

void CWnd::OnNcDestroy()
{
    // The main window going ends the program's message loop.
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL && pThread->m_pMainWnd == this)
    {
        pThread->m_pMainWnd = NULL;
        ::PostQuitMessage(0);
    }
    // The previous procedure sees this last message while m_hWnd and m_pfnSuper are still in
    // place, since Default needs both.
    Default();
    if (m_hWnd != NULL)
    {
        // Give the handle its procedure back before letting go of it.
        WNDPROC pfnCurrent = (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
        // The procedure is swapped back only while AfxWndProc is still the current one; otherwise
        // a subclass installed later by other code would be cut out of the chain.
        if (pfnCurrent == AfxWndProc && m_pfnSuper != NULL)
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        Detach();
    }
    // Last statement on purpose: an override may delete the object, so no member may be used after
    // it.
    PostNcDestroy();
}

// Grows a client rectangle into the window rectangle around it, without room for a menu bar.
// RepositionBars uses it to place the pane that gets the remaining space.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // Inside a frame the frame's own edge stands for the pane's.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---------------------------------------------------------------------------
// Message dispatch.

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        // A command nobody handled goes to default processing; a handled one always answers 1.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // Without a sender there is no control to reflect to and none to take an id from, so such
        // a notification goes straight to default processing.
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    }
    else
    {
        UINT nLookup = message;
        // The seven messages from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC share one map entry.
        // DispatchWndMsg still receives the real number, from which it works out the kind of
        // control.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            nLookup = WM_CTLCOLOR;
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nLookup, 0, 0);
        // An entry alone is not enough: DispatchWndMsg can also decline, as it does for a
        // reflected colour request without a brush, and default processing follows.
        if (pEntry == NULL || !DispatchWndMsg(pEntry, message, wParam, lParam, &lResult))
            return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

// The entry's signature code decides how wParam and lParam are unpacked and which type the stored
// member pointer is cast back to. The handler's declaration must match its code exactly, because
// the casts below switch off the compiler's checks.
BOOL CWnd::DispatchWndMsg(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam,
                          LPARAM lParam, LRESULT* pResult)
{
    AFX_PMSG pfn = pEntry->pfn;
    // Entries with message 0xC000 are called with the raw wParam and lParam, whatever nSig holds.
    UINT_PTR nSig = pEntry->nMessage == 0xC000 ? (UINT_PTR)AfxSig_lwl : pEntry->nSig;
    LRESULT lResult = 0;

#define AFX_CALL(type) (this->*reinterpret_cast<type>(pfn))
    switch (nSig)
    {
    case AfxSig_lwl:
        lResult = AFX_CALL(LRESULT (CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    case AfxSig_vv:
        AFX_CALL(void (CWnd::*)())();
        break;
    case AfxSig_bv:
        lResult = AFX_CALL(BOOL (CWnd::*)())();
        break;
    case AfxSig_uv:
        lResult = AFX_CALL(UINT (CWnd::*)())();
        break;
    case AfxSig_is:
        lResult = AFX_CALL(int (CWnd::*)(LPCREATESTRUCT))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bs:
        lResult = AFX_CALL(BOOL (CWnd::*)(LPCREATESTRUCT))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bD:
        lResult = AFX_CALL(BOOL (CWnd::*)(CDC*))(AfxWndTempDC((HDC)wParam));
        break;
    case AfxSig_vwii:
        // The casts to short keep the sign. A coordinate word of 0xFFF6 must arrive as -10, not as
        // 65526, for points left of or above the origin.
        AFX_CALL(void (CWnd::*)(UINT, int, int))((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vii:
        AFX_CALL(void (CWnd::*)(int, int))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vw:
        AFX_CALL(void (CWnd::*)(UINT_PTR))((UINT_PTR)wParam);
        break;
    case AfxSig_vb:
        AFX_CALL(void (CWnd::*)(BOOL))((BOOL)wParam);
        break;
    case AfxSig_bb:
        lResult = AFX_CALL(BOOL (CWnd::*)(BOOL))((BOOL)wParam);
        break;
    case AfxSig_vW:
        // WM_CAPTURECHANGED names its window in lParam, while the other messages dispatched here
        // are read from wParam.
        AFX_CALL(void (CWnd::*)(CWnd*))(FromHandle((HWND)(message == WM_CAPTURECHANGED ? (HWND)lParam : (HWND)wParam)));
        break;
    case AfxSig_vwp:
        AFX_CALL(void (CWnd::*)(UINT, CPoint))((UINT)wParam, CPoint(lParam));
        break;
    case AfxSig_bwsp:
        // The high word is signed as well: 0xFF88, one wheel notch backwards, arrives as -120.
        lResult = AFX_CALL(BOOL (CWnd::*)(UINT, short, CPoint))(LOWORD(wParam), (short)HIWORD(wParam),
                                                                 CPoint(lParam));
        break;
    case AfxSig_vwww:
        AFX_CALL(void (CWnd::*)(UINT, UINT, UINT))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwwScroll:
        AFX_CALL(void (CWnd::*)(UINT, UINT, CScrollBar*))(LOWORD(wParam), HIWORD(wParam),
                                                           (CScrollBar*)FromHandle((HWND)lParam));
        break;
    case AfxSig_bWww:
        lResult = AFX_CALL(BOOL (CWnd::*)(CWnd*, UINT, UINT))(FromHandle((HWND)wParam), LOWORD(lParam),
                                                               HIWORD(lParam));
        break;
    case AfxSig_iWww:
        lResult = AFX_CALL(int (CWnd::*)(CWnd*, UINT, UINT))(FromHandle((HWND)wParam), LOWORD(lParam),
                                                              HIWORD(lParam));
        break;
    case AfxSig_vPOS:
        // Structures behind lParam are handed over as pointers and not copied, so changes a
        // handler makes reach the sender.
        AFX_CALL(void (CWnd::*)(WINDOWPOS*))((WINDOWPOS*)lParam);
        break;
    case AfxSig_vMMI:
        AFX_CALL(void (CWnd::*)(MINMAXINFO*))((MINMAXINFO*)lParam);
        break;
    case AfxSig_vDROP:
        AFX_CALL(void (CWnd::*)(HDROP))((HDROP)wParam);
        break;
    case AfxSig_vMwb:
        AFX_CALL(void (CWnd::*)(CMenu*, UINT, BOOL))(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam),
                                                      (BOOL)HIWORD(lParam));
        break;
    case AfxSig_lwwM:
        lResult = AFX_CALL(LRESULT (CWnd::*)(UINT, UINT, CMenu*))(LOWORD(wParam), HIWORD(wParam),
                                                                   CMenu::FromHandle((HMENU)lParam));
        break;
    case AfxSig_viMEASURE:
        AFX_CALL(void (CWnd::*)(int, LPMEASUREITEMSTRUCT))((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        // The handler returns nothing, so TRUE is filled in to tell the system that the item was
        // dealt with. The draw and delete cases do the same.
        lResult = TRUE;
        break;
    case AfxSig_viDRAW:
        AFX_CALL(void (CWnd::*)(int, LPDRAWITEMSTRUCT))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_hDWw:
        // The third argument is the distance from WM_CTLCOLORMSGBOX: WM_CTLCOLORSTATIC gives 6,
        // the value of CTLCOLOR_STATIC.
        lResult = (LRESULT)AFX_CALL(HBRUSH (CWnd::*)(CDC*, CWnd*, UINT))(
            AfxWndTempDC((HDC)wParam), FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
        break;
    case AfxSig_iiCOMPARE:
        lResult = AFX_CALL(int (CWnd::*)(int, LPCOMPAREITEMSTRUCT))((int)wParam, (LPCOMPAREITEMSTRUCT)lParam);
        break;
    case AfxSig_viDELETE:
        AFX_CALL(void (CWnd::*)(int, LPDELETEITEMSTRUCT))((int)wParam, (LPDELETEITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_vwWb:
        AFX_CALL(void (CWnd::*)(UINT, CWnd*, BOOL))(LOWORD(wParam), FromHandle((HWND)lParam),
                                                     (BOOL)HIWORD(wParam));
        break;
    case AfxSig_vbh:
        AFX_CALL(void (CWnd::*)(BOOL, DWORD))((BOOL)wParam, (DWORD)lParam);
        break;
    case AfxSig_vbw:
        AFX_CALL(void (CWnd::*)(BOOL, UINT))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_vWp:
        AFX_CALL(void (CWnd::*)(CWnd*, CPoint))(FromHandle((HWND)wParam), CPoint(lParam));
        break;
    case AfxSig_up:
        lResult = AFX_CALL(UINT (CWnd::*)(CPoint))(CPoint(lParam));
        break;
    case AfxSig_vwl:
        AFX_CALL(void (CWnd::*)(UINT, LPARAM))((UINT)wParam, lParam);
        break;
    case AfxSig_vbNCCALC:
        AFX_CALL(void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*))((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam);
        break;
    case AfxSig_bHELPINFO:
        lResult = AFX_CALL(BOOL (CWnd::*)(HELPINFO*))((HELPINFO*)lParam);
        break;
    case AfxSig_vwpRect:
        AFX_CALL(void (CWnd::*)(UINT, LPRECT))((UINT)wParam, (LPRECT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_vwwh:
        AFX_CALL(void (CWnd::*)(UINT, UINT, HMENU))(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
        break;
    case AfxSig_vM:
        AFX_CALL(void (CWnd::*)(CMenu*))(CMenu::FromHandle((HMENU)wParam));
        break;
    case AfxSig_vws:
        AFX_CALL(void (CWnd::*)(UINT, LPCSTR))((UINT)wParam, (LPCSTR)lParam);
        break;
    case AfxSig_viSS:
        AFX_CALL(void (CWnd::*)(int, LPSTYLESTRUCT))((int)wParam, (LPSTYLESTRUCT)lParam);
        break;
    case AfxSig_vDRAW:
        AFX_CALL(void (CWnd::*)(LPDRAWITEMSTRUCT))((LPDRAWITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_vMEASURE:
        AFX_CALL(void (CWnd::*)(LPMEASUREITEMSTRUCT))((LPMEASUREITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_iCOMPARE:
        lResult = AFX_CALL(int (CWnd::*)(LPCOMPAREITEMSTRUCT))((LPCOMPAREITEMSTRUCT)lParam);
        break;
    case AfxSig_vDELETE:
        AFX_CALL(void (CWnd::*)(LPDELETEITEMSTRUCT))((LPDELETEITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_vww:
        AFX_CALL(void (CWnd::*)(UINT, UINT))(LOWORD(wParam), HIWORD(wParam));
        break;
    // ReflectChildNotify puts the kind of control into lParam for this signature, where the
    // original message carries a window handle.
    case AfxSig_hDw:
    {
        // Reflected colour request: no brush means "not handled".
        HBRUSH hBrush = AFX_CALL(HBRUSH (CWnd::*)(CDC*, UINT))(AfxWndTempDC((HDC)wParam), (UINT)lParam);
        if (hBrush == NULL)
            return FALSE;
        lResult = (LRESULT)hBrush;
        break;
    }
    // An unknown signature counts as not handled, so the message still gets default processing and
    // *pResult stays as it was.
    default:
        return FALSE;
    }
#undef AFX_CALL
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);

    if (hWndCtrl == NULL)
    {
        // Menu item or accelerator: run it only when its update rule leaves
        // it enabled now, whatever the menu showed when it was drawn.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // The id is routed twice, first as an update request that may switch the command off in
        // state, then as the command itself. Both runs use the same OnCmdMsg route, so an override
        // there governs the two alike.
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
        // TRUE marks a disabled command as dealt with, which keeps it from default processing.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 from a menu and 1 from an accelerator; both must become CN_COMMAND to
        // find the same map entry.
        nCode = CN_COMMAND;
    }
    else
    {
        // The sending control gets the first chance at its own notification. If it has no
        // permanent object or declines, the code goes to this window's handlers under the
        // control's id.
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild != NULL && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, NULL))
            return TRUE;   // the control handled its own notification
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // Reflection reads the recorded message, which is this WM_NOTIFY as long as its handler runs.
    // If the control takes it, this window's own handlers are not asked.
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    // The id is the sending control's own, as tool tips report tools (not
    // themselves) in idFrom.
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The notification code goes in the low word and WM_NOTIFY in the high word, which sets it
    // apart from a WM_COMMAND code. NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg(nID, (int)MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

// Runs in the control's object although the message was sent to its parent. FALSE hands the
// message back to the parent.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks up the control's own map under WM_REFLECT_BASE plus the message number. The offset keeps a
// control's own notifications apart from those it receives as the parent of other controls.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        // The qualified call bypasses an OnWndMsg override in the control's class, so a reflected
        // message goes directly to the map lookup.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);

    case WM_COMMAND:
    {
        // _EX handlers answer FALSE to let the parent have it as well.
        int nCode = HIWORD(wParam);
        // The id is 0 because the control is itself the sender and needs no telling apart. The
        // code sits in the low word, below the reflected message number.
        if (CCmdTarget::OnCmdMsg(0, (int)MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
        {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        LRESULT lDummy = 0;
        AFX_NOTIFY notify;
        // OnCommand's route can reflect without a result; the dummy gives a handler somewhere to
        // write its answer even then.
        notify.pResult = pResult != NULL ? pResult : &lDummy;
        notify.pNMHDR = pNMHDR;
        return CCmdTarget::OnCmdMsg(0, (int)MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY),
                                    &notify, NULL);
    }
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        const AFX_MSGMAP_ENTRY* pEntry =
            FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        if (pEntry == NULL)
            return FALSE;
        // The receiver is the control itself, so lParam carries the kind in place of its handle. A
        // handler returning no brush makes this FALSE, which lets the parent choose the colours.
        return DispatchWndMsg(pEntry, WM_REFLECT_BASE + WM_CTLCOLOR, wParam,
                              (LPARAM)(message - WM_CTLCOLORMSGBOX), pResult);
    }
    return FALSE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // A control without a permanent object has no map to search; FALSE lets the parent go on with
    // its own handling.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == NULL)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // The recorded message is still the parent's, so the control gets the original parameters
    // without the parent's handler passing them on.
    return OnChildNotify(s_lastMsg.message, s_lastMsg.wParam, s_lastMsg.lParam, pResult);
}

// Base behaviours that reflect to the control before the default.

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A scroll bar control is offered the message first. A NULL pointer, or a control that
    // declines, leads to default processing.
    if (pScrollBar != NULL && ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult;
    // lResult has no value until the reflection answers TRUE, so it is read only on this branch.
    if (pWnd != NULL && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU)
    {
        // For menu items hwndItem holds the menu handle and not a window. The permanent lookup
        // matters because a temporary wrapper would not have the derived class's DrawItem.
        CMenu* pMenu = CMenu::FromHandlePermanent((HMENU)lpDrawItemStruct->hwndItem);
        if (pMenu != NULL)
        {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    }
    else if (ReflectLastMsg(lpDrawItemStruct->hwndItem))
    {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU)
    {
        // The item's menu is the one being tracked for this window, else
        // somewhere in the window's own menu bar.
        CMenu* pMenu = NULL;
        // The message tells the item's id but not its menu, so the menu has to be searched for.
        // The tracking window is compared first, so that an equal id in the menu bar does not win
        // over the pop-up opened for this window.
        if (CMenu::GetTrackingWindow() == m_hWnd && CMenu::GetTrackingMenu() != NULL)
            pMenu = CMenu::FindPopupMenuFromID(CMenu::GetTrackingMenu(), lpMeasureItemStruct->itemID);
        if (pMenu == NULL)
        {
            // The menu bar belongs to the top-level window, so a child window has to look there
            // and not at its own handle.
            HMENU hMenu = ::GetMenu(GetTopLevelParent()->GetSafeHwnd());
            pMenu = CMenu::FindPopupMenuFromID(hMenu, lpMeasureItemStruct->itemID);
        }
        // The last attempt covers a pop-up that is being tracked for some other window.
        if (pMenu == NULL && CMenu::GetTrackingMenu() != NULL)
            pMenu = CMenu::FindPopupMenuFromID(CMenu::GetTrackingMenu(), lpMeasureItemStruct->itemID);
        if (pMenu != NULL)
        {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    }
    else
    {
        // MEASUREITEMSTRUCT names the control by id and not by handle, so it is searched for among
        // all descendants. Where several share an id, the first one found with a permanent object
        // gets the message.
        CWnd* pChild = GetDescendantWindow((int)lpMeasureItemStruct->CtlID, TRUE);
        if (pChild != NULL && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult;
    // The control's comparison result is used when it answers; otherwise default processing
    // decides.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnSysColorChange()
{
    // The system sends this message to top-level windows, which must pass it on. Child windows do
    // not relay it, since the walk from the top already reaches their descendants and would
    // deliver it twice.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
    Default();
}

void CWnd::OnSettingChange(UINT uFlags, LPCSTR lpszSection)
{
    // The same relay rule holds here. lpszSection stays valid during the walk because the
    // descendants are called before this handler returns.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SETTINGCHANGE, uFlags, (LPARAM)lpszSection, TRUE, TRUE);
    Default();
}

// ---------------------------------------------------------------------------
// Message loop helpers.

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // The innermost window with tooltips shows them.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->m_bToolTips)
        {
            // This shows the message to the tool tips without using it up; the second walk still
            // offers it for translation.
            pWnd->FilterToolTipMessage(pMsg);
            break;
        }
        if (hWnd == hWndStop)
            break;
    }
    // Goes from the target outwards, so a control is asked before the dialog or frame around it.
    // The stop window is tested after its call and so gets its turn too. If it is not among the
    // ancestors, the walk ends where GetParent gives NULL.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam,
                                    BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        // With bOnlyPerm the object is called directly, without going through the window's
        // procedure. A child without an object is skipped, but its own children are still visited
        // when bDeep is set.
        if (bOnlyPerm)
        {
            CWnd* pWnd = FromHandlePermanent(hChild);
            if (pWnd != NULL)
                AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
        }
        else
        {
            ::SendMessageA(hChild, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(hChild) != NULL)
            SendMessageToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// ---------------------------------------------------------------------------
// Relatives.

static HWND ParentOrOwner(HWND hWnd)
{
    // GetParent would also return the owner of a pop-up, so the style decides which relation is
    // asked for.
    if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

CWnd* CWnd::GetOwner() const
{
    // An owner set explicitly takes precedence; without one the parent stands in.
    if (m_hWndOwner != NULL)
        return FromHandle(m_hWndOwner);
    return GetParent();
}

HWND AFXAPI AfxGetTopLevelWindow(HWND hWnd)
{
    HWND hNext;
    // Climbs through parents and owners alike: a button in a dialog owned by the main frame leads
    // to the frame. NULL gives NULL.
    while (hWnd != NULL && (hNext = ParentOrOwner(hWnd)) != NULL)
        hWnd = hNext;
    return hWnd;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == NULL)
        return NULL;
    return FromHandle(AfxGetTopLevelWindow(m_hWnd));
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == NULL)
        return NULL;
    HWND hWnd = m_hWnd;
    HWND hOwner;
    // Follows owners only, unlike GetTopLevelParent, which climbs through parents too.
    while ((hOwner = ::GetWindow(hWnd, GW_OWNER)) != NULL)
        hWnd = hOwner;
    return FromHandle(hWnd);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Starts at the parent, so a frame never finds itself. Only permanent objects are asked,
    // because a temporary wrapper is a plain CWnd and could not be cast to CFrameWnd.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsFrameWnd())
            return (CFrameWnd*)pWnd;
    }
    return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    CFrameWnd* pFrame = IsFrameWnd() ? (CFrameWnd*)this : GetParentFrame();
    // Climbs from frame to enclosing frame until none is left, so a view in a child frame gets the
    // outermost frame. The result is NULL when no ancestor is a frame.
    while (pFrame != NULL)
    {
        CFrameWnd* pParent = ((CWnd*)pFrame)->GetParentFrame();
        if (pParent == NULL)
            break;
        pFrame = pParent;
    }
    return pFrame;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (::GetDlgCtrlID(hChild) == nID)
        {
            // With bOnlyPerm a matching id without an object does not end the search; its subtree
            // and the following siblings are still tried.
            CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hChild) : FromHandle(hChild);
            if (pWnd != NULL)
                return pWnd;
        }
        if (::GetTopWindow(hChild) != NULL)
        {
            // The search is depth first: a child's whole subtree comes before its next sibling.
            // The borrowed CWnd exists for this one call and leaves the window untouched when it
            // goes.
            CWnd* pFound = CWnd(hChild).GetDescendantWindow(nID, bOnlyPerm);
            if (pFound != NULL)
                return pFound;
        }
    }
    return NULL;
}

// ---------------------------------------------------------------------------
// Wrappers with a little logic.

// One of the window's style words (nIndex GWL_STYLE or GWL_EXSTYLE);
// FALSE when it already was so.
static BOOL ModifyStyleWord(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nIndex);
    // Removal comes before addition, so a bit named in both masks ends up set. Style 0x6 with 0x2
    // removed and 0x1 added becomes 0x4, then 0x5.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, nIndex, (LONG)dwNewStyle);
    // Windows caches frame metrics, so a changed border takes effect only when the caller passes
    // SWP_FRAMECHANGED. The flags added here keep position, size, z-order and activation as they
    // are.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleWord(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleWord(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::GetWindowText(CString& rString) const
{
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    if (nLength <= 0)
    {
        rString.Empty();
        return;
    }
    // The window text functions count the terminator differently: nLength leaves it out, while the
    // buffer size given to GetWindowTextA must include it, hence the added 1.
    LPSTR pBuffer = rString.GetBufferSetLength(nLength);
    if (pBuffer == NULL)
        return;
    ::GetWindowTextA(m_hWnd, pBuffer, nLength + 1);
    // GetWindowTextLengthA may report more than the text really has; releasing the buffer sets the
    // length by the terminator actually written.
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing item gives an empty string and length 0 and not the caller's old
    // text.
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem != NULL)
        CWnd(hItem).GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // The buttons of the group need consecutive ids. The first one checked is returned, and 0 when
    // there is none.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
    {
        if (::IsDlgButtonChecked(m_hWnd, nID))
            return nID;
    }
    return 0;
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    if (lpszCaption == NULL)
        lpszCaption = AfxGetAppName();
    return UiMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

// Treats the RECT as two adjacent points, left/top and right/bottom, and converts them one after
// the other. ScreenToClient does the reverse in the same way.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // A layout without a batch is either a query, which must move nothing, or a batch that has
    // failed.
    if (lpLayout != NULL && lpLayout->hDWP == NULL)
        return;
    RECT rcOld;
    ::GetWindowRect(hWnd, &rcOld);
    // GetWindowRect answers in screen coordinates while lpRect is in the parent's, so the old
    // place is converted before the comparison. A window already in place is left alone and not
    // repainted.
    HWND hParent = ::GetParent(hWnd);
    ::MapWindowPoints(NULL, hParent, (LPPOINT)&rcOld, 2);
    if (::EqualRect(&rcOld, lpRect))
        return;
    // DeferWindowPos may return a different handle, which must replace the old one. NULL on
    // failure makes later calls stop at the first test.
    if (lpLayout != NULL)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, NULL, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    layout.sizeTotal.cx = layout.sizeTotal.cy = 0;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // The NULL handle marks a query for AfxRepositionWindow. The 8 is just a starting size; the
    // system enlarges the batch when more windows are added.
    layout.hDWP = nFlags == reposQuery ? NULL : ::BeginDeferWindowPos(8);

    HWND hWndLeftOver = NULL;
    // All bars work on the same layout structure in z-order, so one higher in the order claims its
    // space before those below. The leftover pane is merely remembered, because its place depends
    // on what all the bars leave.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        UINT nIDC = (UINT)::GetDlgCtrlID(hChild);
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hChild) != NULL)
            ::SendMessageA(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (nFlags == reposQuery)
    {
        if (lpRectParam != NULL)
        {
            // A stretched query reports the rectangle that remains; an unstretched one reports the
            // bars' total size, placed at the origin.
            if (bStretch)
                ::CopyRect(lpRectParam, &layout.rect);
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (nFlags == reposExtra && lpRectParam != NULL)
    {
        // lpRectParam holds margins here, not a position. A remaining 0, 0, 400, 300 with margins
        // of 2 on all sides becomes 2, 2, 398, 298.
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (hWndLeftOver != NULL)
    {
        // The remaining space is meant for the pane's client area, so CalcWindowRect first turns
        // it into a window rectangle. FromHandle also serves a pane without a permanent object.
        CWnd* pLeftOver = FromHandle(hWndLeftOver);
        RECT rect = layout.rect;
        if (pLeftOver != NULL)
            pLeftOver->CalcWindowRect(&rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &rect);
    }
    // The collected moves take effect together here. NULL means that the batch could not be
    // started or was lost on the way.
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    RECT rcArea;
    // A given alternate owner replaces the real parent or owner as the area to centre in.
    HWND hCenter = pAlternateOwner != NULL ? pAlternateOwner->m_hWnd : ParentOrOwner(m_hWnd);
    // A child is placed in its parent's client coordinates, so the area is converted to those.
    // Other windows use screen coordinates, centring on a visible owner that is not minimised,
    // else on the desktop's work area.
    if (GetStyle() & WS_CHILD)
    {
        ::GetClientRect(hCenter, &rcArea);
        ::MapWindowPoints(hCenter, ::GetParent(m_hWnd), (LPPOINT)&rcArea, 2);
    }
    else if (hCenter != NULL && ::IsWindowVisible(hCenter) && !::IsIconic(hCenter))
    {
        ::GetWindowRect(hCenter, &rcArea);
    }
    else
    {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    }
    int cx = rcWindow.right - rcWindow.left;
    int cy = rcWindow.bottom - rcWindow.top;
    // The sum of the edges less the window's width, halved: an area from 200 to 1000 and a width
    // of 300 give x = 450, which leaves 250 on both sides.
    int x = (rcArea.left + rcArea.right - cx) / 2;
    int y = (rcArea.top + rcArea.bottom - cy) / 2;
    ::SetWindowPos(m_hWnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu());
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system call returns the scroll position, which may well be 0, and not a success flag, so
    // its result is not passed on.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // Size and mask are filled in here, so callers supply an uninitialised structure, as
    // GetScrollLimit does.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info;
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = info.nMax;
    // The last position is the one that still shows a full page. With nMax 99 and a page of 10 it
    // is 99 - 9 = 90; a page of 0 or 1 leaves nMax unchanged.
    if (info.nPage > 1)
        nLimit -= (int)info.nPage - 1;
    return nLimit;
}

// Shows or hides the scroll bar; it does not grey its arrows.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

// ---------------------------------------------------------------------------
// Window classes.

BOOL AFXAPI AfxRegisterClass(WNDCLASSA* lpWndClass)
{
    WNDCLASSA wndcls;
    // A class that is already registered counts as success, because registering the same name
    // again would fail.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Names live in a fixed table so the pointer stays valid for the run.
    enum { MaxClasses = 64 };
    static char s_szNames[MaxClasses][96];   // room for four 64-bit handles and the style
    static int s_nNames;

    HINSTANCE hInstance = AfxGetInstanceHandle();
    char szName[96];
    // The name contains every attribute of the class, so equal requests produce equal names and
    // share one registration.
    wsprintfA(szName, "Afx:%p:%x:%p:%p:%p", (void*)hInstance, nClassStyle, (void*)hCursor,
              (void*)hbrBackground, (void*)hIcon);
    for (int i = 0; i < s_nNames; i++)
    {
        if (lstrcmpA(s_szNames[i], szName) == 0)
            return s_szNames[i];
    }
    // A full table gives NULL, which PreCreateWindow turns into a refused creation. Requests
    // already in the table still succeed, as they are found above.
    if (s_nNames == MaxClasses)
        return NULL;

    WNDCLASSA wndcls;
    ZeroMemory(&wndcls, sizeof(wndcls));
    wndcls.style = nClassStyle;
    // The class itself uses the system procedure. The creation hook puts AfxWndProc in front of
    // it, and SubclassWindow keeps this one as the previous procedure.
    wndcls.lpfnWndProc = ::DefWindowProcA;
    wndcls.hInstance = hInstance;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = szName;
    if (!AfxRegisterClass(&wndcls))
        return NULL;
    // The name enters the table only after a successful registration, so a failure uses no slot
    // and can be tried again. The stored copy is returned because szName ends with this call.
    lstrcpyA(s_szNames[s_nNames], szName);
    return s_szNames[s_nNames++];
}
