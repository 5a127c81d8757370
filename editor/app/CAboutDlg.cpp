/*
 * Fills an about box with texts from the application's language table and opens the home page
 * through the shell when its button is pressed. OnInitDialog copies the table's texts into local
 * storage, then joins them with the fixed strings and sets the controls. The button handler only
 * passes its window to VisitHomePage, which uses nothing but that owner handle.
 */
#include "editor/app/CAboutDlg.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "framework/CDataExchange.h"
#include "framework/CUiSeam.h"

#include <stdio.h>

namespace
{
const int kDialog = 0;
const UINT kHomePageButton = 294;
const char kNotice[] = "Copyright Harnwickley.";
const char kSupport[] = "support@harnwickley.example";
const char kHomePage[] = "http://www.harnwickley.example/velquandrix";
} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_BN_CLICKED(kHomePageButton, OnVisitHomePage)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD, NULL)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 376, m_sText376);
    DDX_Text(pDX, 1049, m_sText1049);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    // Without an application or a table the controls keep the texts they already have. Returning
    // TRUE lets Windows set the initial focus.
    if (!app || !table)
        return TRUE;
    app->FormatVersion(true, 3);
    // The table hands out one result buffer, so every text is copied out first.
    char t[12][LanguageText::ResultLength];
    // lstrcpynA cuts a longer text to ResultLength - 1 characters and always terminates it.
    for (int i = 0; i < 12; ++i)
        lstrcpynA(t[i], table->GetDialogText(kDialog, i), (int)sizeof(t[i]));
    char text[1024];
    // The one buffer is reused for each control, since setting a window text copies it; snprintf
    // cuts at 1023 characters.
    snprintf(text, sizeof(text), "%s Velquandrix", t[0]);
    SetWindowText(text);
    snprintf(text, sizeof(text), "Velquandrix %s %s %s%s", t[1], app->m_szVersion, kNotice, t[4]);
    SetDlgItemText(1220, text);
    if (CWnd* item = GetDlgItem(1224))
        item->ShowWindow(SW_HIDE);
    if (CWnd* item = GetDlgItem(1049))
        item->ShowWindow(SW_HIDE);
    snprintf(text, sizeof(text), "%s Velquandrix %s\n%s %s\n%s%s", t[5], t[6], t[7], kSupport, t[8], t[9]);
    SetDlgItemText(1221, text);
    snprintf(text, sizeof(text), "%s Velquandrix %s", t[10], t[11]);
    SetDlgItemText(kHomePageButton, text);
    SetDlgItemText(IDOK, table->GetCaption(0));
    return TRUE;
}

void CAboutDlg::VisitHomePage(HWND owner)
{
    UiShellExecute(owner, "open", kHomePage, NULL, NULL, SW_SHOWNORMAL);
}

void CAboutDlg::OnVisitHomePage()
{
    VisitHomePage(m_hWnd);
}
