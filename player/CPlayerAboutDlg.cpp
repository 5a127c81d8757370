/*
 * Fills the about box from one of two sets of texts, picked by the application's AboutLanguage:
 * zero gives English, any other value German. The same number picks the web address that the
 * button hands to the shell.
 */
#include "player/CPlayerAboutDlg.h"

#include "framework/CDataExchange.h"
#include "framework/CUiSeam.h"
#include "player/CPlayerApp.h"
#include "player/PlayerResource.h"

namespace
{
struct AboutTexts
{
    const char* title;
    const char* product;
    const char* homePage;
};

// \xDC is the capital U with diaeresis of the Windows Latin-1 code page.
const AboutTexts kGerman = {"\xDC" "ber Pellinquart", "Pellinquart", "Velquandrix Homepage besuchen"};
const AboutTexts kEnglish = {"About Pellinquart", "Velquandrix Standalone Player", "&Visit Harnwickley Home Page"};
}

BEGIN_MESSAGE_MAP(CPlayerAboutDlg, CDialog)
    ON_BN_CLICKED(IDC_ABOUT_HOMEPAGE, OnVisitHomePage)
END_MESSAGE_MAP()

CPlayerAboutDlg::CPlayerAboutDlg() : CDialog(IDD_PLAYER_ABOUT)
{
}

const char* CPlayerAboutDlg::HomePageAddress(int aboutLanguage)
{
    return aboutLanguage ? "https://www.harnwickley.example/de/velquandrix/"
                         : "https://www.harnwickley.example/";
}

void CPlayerAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Carries the version text between m_sVersion and its control; UpdateData(FALSE) in
    // OnInitDialog runs it towards the control, so the string must be complete by then.
    DDX_Text(pDX, IDC_ABOUT_VERSION, m_sVersion);
}

BOOL CPlayerAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CPlayerApp* app = GetPlayerApp();
    const AboutTexts& texts = app->AboutLanguage ? kGerman : kEnglish;
    SetWindowText(texts.title);
    SetDlgItemText(IDC_ABOUT_PRODUCT, texts.product);
    m_sVersion = "Version ";
    m_sVersion += app->GetVersionText(true, 3);
    SetDlgItemText(IDC_ABOUT_HOMEPAGE, texts.homePage);
    UpdateData(FALSE);
    return TRUE;
}

void CPlayerAboutDlg::OnVisitHomePage()
{
    UiShellExecute(m_hWnd, "open", HomePageAddress(GetPlayerApp()->AboutLanguage), NULL, NULL, SW_SHOWNORMAL);
}
