/*
 * Builds a modeless property sheet from a list of page objects and attaches this object to its
 * window. Pages and settings are collected first; Create then turns each page's record into a
 * handle and calls PropertySheetA. During that call SheetCallback, which finds the object through
 * s_pSheetInCreation, rewrites the sheet's template styles and subclasses the new window. Most
 * later operations send PSM_ messages to the live sheet, while before creation they work on m_psh
 * and m_pages.
 */
#include "framework/CPropertySheet.h"
#include "framework/CPropertyPage.h"
#include "framework/CTabCtrl.h"
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// The sheet being made by PropertySheet, for the callbacks, which carry no
// pointer of their own.
static CPropertySheet* s_pSheetInCreation;

// The two layouts of a dialog template's head.
#include <pshpack2.h>
// Head of an extended template, with signature at offset 2 and style at 12. The older DLGTEMPLATE
// begins with its style instead, so the two must be told apart before writing.
struct SheetTemplateEx
{
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
};
#include <poppack.h>

CPropertySheet::CPropertySheet()
{
    CommonConstruct(NULL, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption.LoadString(nIDCaption);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption;
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    ::ZeroMemory(&m_psh, sizeof(m_psh));
    // The first record layout is the one every common-control version reads.
    m_psh.dwSize = PROPSHEETHEADERA_V1_SIZE;
    m_psh.dwFlags = PSH_DEFAULT;
    // Not checked here, since pages are added later; Create replaces an index out of range.
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_dwCreateStyle = 0;
    m_dwCreateExStyle = 0;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    // At this stage there is no window yet and lParam points to the writable template.
    if (message == PSCB_PRECREATE && lParam != 0 && s_pSheetInCreation != NULL)
    {
        // The sheet's own template gets the caller's styles; only its font
        // settings stay, so the pages keep the dialog font.
        const DWORD dwKeep = DS_SETFONT | DS_FIXEDSYS;
        DWORD dwStyle = s_pSheetInCreation->m_dwCreateStyle;
        DWORD dwExStyle = s_pSheetInCreation->m_dwCreateExStyle;
        SheetTemplateEx* pEx = (SheetTemplateEx*)lParam;
        // 0xFFFF here marks an extended template; in the older layout these two bytes are the high
        // half of the style.
        if (pEx->signature == 0xFFFF)
        {
            // DS_SETFONT is 0x40 and DS_FIXEDSYS 0x08, so an old style of 0x10C80048 keeps 0x48
            // before the caller's bits are added.
            pEx->style = (pEx->style & dwKeep) | dwStyle;
            pEx->exStyle = dwExStyle;
        }
        else
        {
            DLGTEMPLATE* pTemplate = (DLGTEMPLATE*)lParam;
            pTemplate->style = (pTemplate->style & dwKeep) | dwStyle;
            pTemplate->dwExtendedStyle = dwExStyle;
        }
    }
    else if (message == PSCB_INITIALIZED && hWnd != NULL && s_pSheetInCreation != NULL &&
             s_pSheetInCreation->m_hWnd == NULL)
    {
        // Attaching this early lets the object see messages sent before PropertySheetA returns;
        // Create then finds m_hWnd set and does not subclass again.
        s_pSheetInCreation->SubclassWindow(hWnd);
    }
    return 0;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd != NULL)
        return FALSE;
    if (dwStyle == (DWORD)-1)
        dwStyle = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CONTEXTHELP | WS_VISIBLE;
    // A NULL argument keeps the parent given at construction.
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    // Stored in members because SheetCallback reads them while PropertySheetA is running.
    m_dwCreateStyle = dwStyle;
    m_dwCreateExStyle = dwExStyle;

    int nPages = GetPageCount();
    // With no pages one slot is still requested, as malloc(0) may return NULL and would look like
    // a failure.
    HPROPSHEETPAGE* phPages = (HPROPSHEETPAGE*)malloc((nPages > 0 ? nPages : 1) * sizeof(HPROPSHEETPAGE));
    if (phPages == NULL)
        return FALSE;
    for (int i = 0; i < nPages; i++)
    {
        phPages[i] = ::CreatePropertySheetPageA(&GetPage(i)->m_psp);
        if (phPages[i] == NULL)
        {
            // Handles not yet given to a sheet must be destroyed here. If page 2 fails, this frees
            // 1 and then 0.
            while (--i >= 0)
                ::DestroyPropertySheetPage(phPages[i]);
            free(phPages);
            return FALSE;
        }
    }

    // Working on a copy leaves m_psh, with its start page and flags, as the caller set it.
    PROPSHEETHEADERA psh = m_psh;
    psh.dwSize = PROPSHEETHEADERA_V1_SIZE;
    // phpage holds handles, so PSH_PROPSHEETPAGE, which would mean an array of records, must be
    // off. PSH_MODELESS makes the call return the window at once.
    psh.dwFlags = (psh.dwFlags & ~PSH_PROPSHEETPAGE) | PSH_MODELESS | PSH_USECALLBACK;
    psh.hwndParent = m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL;
    psh.hInstance = AfxGetResourceHandle();
    psh.pszCaption = m_strCaption;
    psh.nPages = (UINT)nPages;
    psh.phpage = phPages;
    psh.pfnCallback = SheetCallback;
    // With 3 pages a start index of 5 becomes 0; the unsigned comparison catches -1 as well.
    if (psh.nStartPage >= (UINT)nPages)
        psh.nStartPage = 0;

    // The previous value is put back afterwards, so a sheet created while another is being made
    // does not cut off the outer one's callbacks.
    CPropertySheet* pOldSheet = s_pSheetInCreation;
    s_pSheetInCreation = this;
    HWND hWnd = (HWND)::PropertySheetA(&psh);
    s_pSheetInCreation = pOldSheet;
    // Just the array is freed; the page handles now belong to the sheet.
    free(phPages);

    // PropertySheetA reports failure as -1, which a NULL test alone would miss.
    if (hWnd == NULL || hWnd == (HWND)(INT_PTR)-1)
        return FALSE;
    // Fallback for when the callback did not attach the object.
    if (m_hWnd == NULL && !SubclassWindow(hWnd))
    {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    // A child sheet leaves these commands to the dialog around it.
    if (dwStyle & WS_CHILD)
        HideOwnButtons();
    return TRUE;
}

void CPropertySheet::HideOwnButtons()
{
    static const int s_nButtonIDs[] = { IDOK, IDCANCEL, IDHELP, 0x3021 /* Apply */ };
    for (unsigned i = 0; i < sizeof(s_nButtonIDs) / sizeof(s_nButtonIDs[0]); i++)
    {
        // A button the sheet does not have gives NULL and is skipped. Disabling as well as hiding
        // keeps the keyboard from reaching it.
        HWND hWndButton = ::GetDlgItem(m_hWnd, s_nButtonIDs[i]);
        if (hWndButton != NULL)
        {
            ::ShowWindow(hWndButton, SW_HIDE);
            ::EnableWindow(hWndButton, FALSE);
        }
    }
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The array holds plain pointers and the destructor deletes no pages, so the caller keeps each
    // page alive as long as the sheet uses it.
    if (pPage == NULL || m_pages.Add(pPage) < 0)
        return;
    if (m_hWnd == NULL)
        return;
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageA(&pPage->m_psp);
    if (hPage == NULL || !::SendMessageA(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage))
    {
        if (hPage != NULL)
            ::DestroyPropertySheetPage(hPage);
        // Undoes the Add, so that array indexes keep matching the sheet's pages.
        m_pages.RemoveAt(m_pages.GetSize() - 1);
    }
}

int CPropertySheet::GetPageCount() const
{
    return (int)m_pages.GetSize();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return NULL;
    return (CPropertyPage*)m_pages.GetAt(nPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); i++)
    {
        if (GetPage(i) == pPage)
            return i;
    }
    // SetActivePage turns this -1 into FALSE.
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    // The current page's window is matched against the page objects first; the tab selection
    // answers when none matches.
    HWND hWndPage = (HWND)::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    for (int i = 0; i < GetPageCount(); i++)
    {
        if (hWndPage != NULL && GetPage(i)->m_hWnd == hWndPage)
            return i;
    }
    HWND hWndTab = (HWND)::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hWndTab != NULL ? (int)::SendMessageA(hWndTab, TCM_GETCURSEL, 0, 0) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // An index of -1 passes through GetPage and gives NULL.
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == NULL)
    {
        // Create copies this into its header, so the choice takes effect when the sheet is made.
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)::SendMessageA(m_hWnd, PSM_SETCURSEL, (WPARAM)nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    if (m_hWnd == NULL)
        return NULL;
    return (CTabCtrl*)CWnd::FromHandle((HWND)::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Of nStyle just the PSH_PROPTITLE bit is kept, leaving the other header flags alone; caption
    // and flag then serve a later Create.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL)
        ::SendMessageA(m_hWnd, PSM_SETTITLEA, nStyle, (LPARAM)lpszText);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // A sheet inside a dialog leaves the keyboard to that dialog.
    if (m_hWnd == NULL || (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    // Non-keyboard messages go on to normal dispatch.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the sheet has processed the key, so the caller must not dispatch it again.
    return (BOOL)::SendMessageA(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}
