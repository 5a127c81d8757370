#include "framework/CDialog.h"
#include "framework/CDataExchange.h"
#include "framework/CUiSeam.h"
#include "framework/CWinThread.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

// The window whose own data exchange is running: notifications its
// controls send meanwhile are not handled.
static HWND s_hWndLockout;

CDialog::CDialog()
{
    CommonConstruct();
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
{
    CommonConstruct();
    m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    CommonConstruct();
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
}

void CDialog::CommonConstruct()
{
    m_lpszTemplateName = NULL;
    m_lpDialogTemplate = NULL;
    m_pParentWnd = NULL;
    m_nIDHelp = 0;
    m_nIDHelpButton = 0;
    m_nModalResult = -1;
    m_bContinueModal = FALSE;
    m_bInModalLoop = FALSE;
}

CDialog::~CDialog()
{
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // Dialogs made by CreateDlgIndirect are attached by the creation hook;
    // the creation parameter names the object all the same.
    CDialog* pDialog = (CDialog*)CWnd::FromHandlePermanent(hWnd);
    if (pDialog == NULL)
    {
        pDialog = (CDialog*)lParam;
        if (pDialog == NULL || !pDialog->SubclassWindow(hWnd))
            return TRUE;
    }
    return pDialog->OnInitDialog();
}

LPCDLGTEMPLATE CDialog::LoadTemplate() const
{
    if (m_lpDialogTemplate != NULL)
        return m_lpDialogTemplate;
    if (m_lpszTemplateName == NULL)
        return NULL;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    if (hResource == NULL)
        return NULL;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    return hTemplate != NULL ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : NULL;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent)
{
    if (lpDialogTemplate == NULL || m_hWnd != NULL)
        return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpDialogTemplate, hWndParent,
                                             AfxDlgProc, (LPARAM)this);
    AfxUnhookWindowCreate();
    if (hWnd == NULL)
    {
        // A failed creation may leave the object attached to nothing.
        if (m_hWnd != NULL && !::IsWindow(m_hWnd))
            Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(LoadTemplate(), pParentWnd != NULL ? pParentWnd->m_hWnd : NULL);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd != NULL ? pParentWnd->m_hWnd : NULL);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != NULL;
}

HWND CDialog::GetModalOwner() const
{
    HWND hWnd = m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL;
    if (hWnd == NULL)
    {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWnd = pMainWnd != NULL ? pMainWnd->m_hWnd : NULL;
    }
    // A child cannot own a pop-up: the owner is its top-level window, or
    // the pop-up that window showed last (a modal dialog opening another).
    while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    if (hWnd != NULL && !::IsWindow(hWnd))
        return NULL;
    if (hWnd != NULL)
    {
        HWND hWndPopup = ::GetLastActivePopup(hWnd);
        if (hWndPopup != NULL && hWndPopup != m_hWnd)
            hWnd = hWndPopup;
    }
    return hWnd;
}

INT_PTR CDialog::RunModalThunk(CDialog* pDialog)
{
    return pDialog != NULL ? pDialog->RunModal() : -1;
}

INT_PTR CDialog::DoModal()
{
    return UiDoModal(this, &CDialog::RunModalThunk);
}

INT_PTR CDialog::RunModal()
{
    LPCDLGTEMPLATE lpTemplate = LoadTemplate();
    if (lpTemplate == NULL || m_hWnd != NULL)
        return -1;

    HWND hWndOwner = GetModalOwner();
    BOOL bEnableOwner = hWndOwner != NULL && ::IsWindowEnabled(hWndOwner);
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, FALSE);

    // EndDialog may come from OnInitDialog already, before any loop runs.
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    if (CreateDlgIndirect(lpTemplate, hWndOwner))
    {
        if (m_bContinueModal)
            RunModalLoop();
        if (m_hWnd != NULL)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE |
                           SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_bContinueModal = FALSE;

    // The owner comes back before the dialog goes, so that activation
    // returns to it rather than to another program.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != NULL && m_hWnd != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    if (m_hWnd != NULL)
        DestroyWindow();
    return m_nModalResult;
}

INT_PTR CDialog::RunModalLoop()
{
    if (!::IsWindowVisible(m_hWnd))
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    m_bInModalLoop = TRUE;
    MSG msg;
    while (m_bContinueModal && m_hWnd != NULL && ::IsWindow(m_hWnd))
    {
        BOOL bGot = ::GetMessageA(&msg, NULL, 0, 0);
        if (bGot == 0)
        {
            // The program is quitting: end the dialog and leave the quit
            // message for the main loop.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (bGot == -1)
            break;
        if (!CWnd::WalkPreTranslateTree(m_hWnd, &msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    m_bInModalLoop = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bContinueModal)
    {
        m_bContinueModal = FALSE;
        // Wakes the loop when EndDialog comes from outside a message.
        if (m_hWnd != NULL)
            ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
    else if (m_hWnd != NULL)
    {
        ::EndDialog(m_hWnd, nResult);
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == NULL)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    HWND hWndOldLockout = s_hWndLockout;
    s_hWndLockout = m_hWnd;
    DoDataExchange(&dx);
    s_hWndLockout = hWndOldLockout;
    return !dx.m_bFail;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0 && s_hWndLockout != NULL && s_hWndLockout == m_hWnd)
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

// The system turns F1 into WM_HELP for the focused window and passes it up
// through the parents; the dialog answers it with its own Help button, so
// that the key and the button open the same page.
BOOL CDialog::OnHelpInfo(HELPINFO*)
{
    if (m_nIDHelpButton == 0)
        return (BOOL)Default();
    HWND hButton = ::GetDlgItem(m_hWnd, m_nIDHelpButton);
    // A button the dialog has switched off offers no help just now.
    if (hButton != NULL && (!::IsWindowEnabled(hButton) || !(::GetWindowLongA(hButton, GWL_STYLE) & WS_VISIBLE)))
        return TRUE;
    SendMessage(WM_COMMAND, MAKEWPARAM(m_nIDHelpButton, BN_CLICKED), (LPARAM)hButton);
    return TRUE;
}

static BOOL IsInsideDialog(HWND hWnd)
{
    char szClass[16];
    HWND hWndRoot = ::GetAncestor(hWnd, GA_ROOT);
    return hWndRoot != NULL && hWndRoot != hWnd &&
           ::GetClassNameA(hWndRoot, szClass, sizeof(szClass)) > 0 && strcmp(szClass, "#32770") == 0;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // A dialog inside another dialog (a property page) leaves the keyboard
    // to the outer one, whose navigation also reaches into it.
    if ((::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) && IsInsideDialog(m_hWnd))
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
