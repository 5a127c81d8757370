/*
 * Connects a page object to the window the sheet makes for it and turns the sheet's notifications
 * into virtual calls. CommonConstruct fills m_psp with the dialog procedure and this object's
 * address. When the sheet creates the page, PageDlgProc finds the object through that address,
 * subclasses the window and runs OnInitDialog. From then on OnNotify translates each PSN_ code to
 * a handler and its BOOL to the sheet's reply.
 */
#include "framework/CPropertyPage.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

// The sheet makes page windows itself, so the page object is attached when
// its window starts its dialog: the record's lParam names the object.
static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CPropertyPage* pPage = (CPropertyPage*)CWnd::FromHandlePermanent(hWnd);
    if (pPage == NULL)
    {
        const PROPSHEETPAGEA* pRecord = (const PROPSHEETPAGEA*)lParam;
        pPage = pRecord != NULL ? (CPropertyPage*)pRecord->lParam : NULL;
        // TRUE lets the dialog manager set the default focus although no object was attached.
        if (pPage == NULL || !pPage->SubclassWindow(hWnd))
            return TRUE;
    }
    return pPage->OnInitDialog();
}

CPropertyPage::CPropertyPage()
{
    CommonConstruct(NULL, 0);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEA(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage()
{
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEA(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::CommonConstruct(LPCSTR lpszTemplateName, UINT nIDCaption)
{
    // Only the pointer is stored, so a template name given as a string must stay valid until the
    // page is created.
    m_lpszTemplateName = lpszTemplateName;
    // A numeric template ID doubles as the help ID; a string name has none to offer.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
    m_bFirstSetActive = TRUE;

    ::ZeroMemory(&m_psp, sizeof(m_psp));
    // The first record layout is the one every common-control version reads.
    m_psp.dwSize = PROPSHEETPAGEA_V1_SIZE;
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = PageDlgProc;
    // PageDlgProc gets the object back from here, so the page must not move or die before its
    // window exists.
    m_psp.lParam = (LPARAM)this;
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption))
    {
        // The title points into m_strCaption's buffer; changing that string later would leave
        // pszTitle stale.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // UpdateData's FALSE, meaning a control failed validation, keeps the user on this page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // The sheet sends PSN_KILLACTIVE to the active page before PSN_APPLY, so its members are
    // already up to date here.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Without a page window there is no parent, and nothing is sent.
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != NULL)
        ::SendMessageA(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    // The sheet, or the dialog around it, runs the keyboard navigation.
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // Notifications from the page's own controls take the normal dialog route; just those from the
    // sheet are decoded below.
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    LRESULT lResult;
    switch (pNMHDR->code)
    {
    case PSN_SETACTIVE:
        // -1 refuses activation and makes the sheet try a neighbouring page.
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // The sheet's sense is reversed: nonzero means stay, so OnKillActive's TRUE becomes 0.
        // Query-cancel works the same way.
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        // The refusal code keeps the sheet open with its changes unapplied.
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        lResult = 0;
        break;
    case PSN_QUERYCANCEL:
        lResult = !OnQueryCancel();
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer as the message's result; a dialog keeps it
    // in its message-result slot as well.
    if (pResult != NULL)
        *pResult = lResult;
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
}
