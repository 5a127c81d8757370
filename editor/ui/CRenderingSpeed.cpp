/*
 * Shows a notice in the interface language and stores the user's choice about seeing it again.
 * OnInitDialog replaces the template's texts when a language table exists and otherwise leaves
 * them as they are. DoDataExchange links the check box to m_bDontShow, which OnDontShow copies
 * inverted into the application.
 */
#include "editor/ui/CRenderingSpeed.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "framework/CDataExchange.h"

namespace
{
const int kDialog = 7;
const UINT kDontShowBox = 1126;
} // namespace

BEGIN_MESSAGE_MAP(CRenderingSpeed, CDialog)
    ON_BN_CLICKED(kDontShowBox, OnDontShow)
END_MESSAGE_MAP()

CRenderingSpeed::CRenderingSpeed() : CDialog(IDD, NULL), m_bDontShow(FALSE)
{
}

void CRenderingSpeed::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kDontShowBox, m_bDontShow);
}

BOOL CRenderingSpeed::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    if (table)
    {
        SetWindowText(table->GetDialogText(kDialog, 0));
        SetDlgItemText(1221, table->GetDialogText(kDialog, 1));
        SetDlgItemText(1222, table->GetDialogText(kDialog, 2));
        SetDlgItemText(kDontShowBox, table->GetDialogText(kDialog, 3));
        SetDlgItemText(IDOK, table->GetCaption(0));
    }
    return TRUE;
}

void CRenderingSpeed::OnDontShow()
{
    // Reads the box into m_bDontShow first; the setting then changes at the click itself, not when
    // the dialog closes.
    UpdateData(TRUE);
    if (CEditorApp* app = GetEditorApp())
        app->m_bShowNoOpenGLMessage = m_bDontShow ? 0 : 1;
}
