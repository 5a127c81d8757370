/*
 * Routes a combo box's painting and its focus, selection and close-up changes to the toolbar skin,
 * which is asked for anew at each use. The first window created installs the mouse hook and the
 * last one destroyed removes it, with a static counter between them. The hook remembers the window
 * last under the mouse, maps it and the present one to combo boxes and has one redrawn when the
 * two differ. These statics are shared without a lock, so the combo boxes belong on one thread.
 */
#include "toolkit/skins/COXSkinnedComboBox.h"
#include "toolkit/skins/COXToolbarSkin.h"
#include "toolkit/skins/ComctlVersion.h"

IMPLEMENT_DYNCREATE(COXSkinnedComboBox, CComboBox)

BEGIN_MESSAGE_MAP(COXSkinnedComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnStateChange)
    ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnStateChange)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnStateChange)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnStateChange)
END_MESSAGE_MAP()

HHOOK COXSkinnedComboBox::s_hMouseHook = NULL;
int COXSkinnedComboBox::s_nHookUsers = 0;
HWND COXSkinnedComboBox::s_hWndLastMouse = NULL;

COXSkinnedComboBox::COXSkinnedComboBox()
    : m_pPrivateSkin(NULL), m_bNewComctl(OXGetComctlVersion() >= OXComctlVersion600)
{
}

COXSkinnedComboBox::~COXSkinnedComboBox()
{
    // Destroyed here, while WM_DESTROY still reaches this class, so the
    // hook's count of live combo boxes stays right.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    delete m_pPrivateSkin;
}

COXToolbarSkin* COXSkinnedComboBox::GetSkin()
{
    return COXToolbarSkin::CurrentOrPrivate(m_pPrivateSkin);
}

int COXSkinnedComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (s_hMouseHook == NULL)
        s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, ComboMouseHookProc, NULL, ::GetCurrentThreadId());
    // Counted by live combo boxes: the first one destroyed must not stop
    // hot tracking for the others.
    s_nHookUsers++;
    return 0;
}

void COXSkinnedComboBox::OnDestroy()
{
    if (s_nHookUsers > 0 && --s_nHookUsers == 0 && s_hMouseHook != NULL)
    {
        ::UnhookWindowsHookEx(s_hMouseHook);
        s_hMouseHook = NULL;
        s_hWndLastMouse = NULL;
    }
    CComboBox::OnDestroy();
}

void COXSkinnedComboBox::OnPaint()
{
    GetSkin()->OnPaintComboBox(this);
}

BOOL COXSkinnedComboBox::OnStateChange()
{
    GetSkin()->DrawComboBoxState(this);
    // FALSE lets the parent window receive the notification as well.
    return FALSE;
}

COXSkinnedComboBox* COXSkinnedComboBox::FromChildHandle(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    COXSkinnedComboBox* pCombo = DYNAMIC_DOWNCAST(COXSkinnedComboBox, CWnd::FromHandlePermanent(hWnd));
    // An edit field is a child of its combo box, so the parent is tried when the window itself is
    // no match.
    if (pCombo == NULL)
        pCombo = DYNAMIC_DOWNCAST(COXSkinnedComboBox, CWnd::FromHandlePermanent(::GetParent(hWnd)));
    return pCombo;
}

LRESULT CALLBACK COXSkinnedComboBox::ComboMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode < 0)
        return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
    MOUSEHOOKSTRUCT* pInfo = (MOUSEHOOKSTRUCT*)lParam;
    if (nCode == HC_ACTION && wParam == WM_MOUSEMOVE && pInfo != NULL)
    {
        // The last window is kept as a handle and looked up again here, so a combo box destroyed
        // meanwhile gives NULL rather than a stale pointer. Going from a combo box to its own edit
        // field yields the same object twice and draws nothing.
        COXSkinnedComboBox* pLeft = FromChildHandle(s_hWndLastMouse);
        COXSkinnedComboBox* pEntered = FromChildHandle(pInfo->hwnd);
        if (pLeft != NULL && pLeft != pEntered)
            pLeft->GetSkin()->DrawComboBoxState(pLeft);
        else if (pEntered != NULL && pEntered != pLeft)
            pEntered->GetSkin()->DrawComboBoxState(pEntered);
        s_hWndLastMouse = pInfo->hwnd;
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}
