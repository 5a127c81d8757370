/*
 * Links a toolbox page to the dialog: activation reports the page's index, and applying is by
 * default the dialog's commit, which fails without a dialog.
 */
#include "editor/toolbox/CToolBoxPage.h"

#include "editor/toolbox/CDlgToolBox.h"

CToolBoxPage::CToolBoxPage(UINT nIDTemplate, int nPageIndex)
    : CPropertyPage(nIDTemplate), m_pDlg(nullptr), m_nPageIndex(nPageIndex)
{
}

CToolBoxPage::~CToolBoxPage()
{
}

BOOL CToolBoxPage::OnSetActive()
{
    if (m_pDlg)
        m_pDlg->OnPageChanged(m_nPageIndex);
    return CPropertyPage::OnSetActive();
}

bool CToolBoxPage::ApplyChanges()
{
    return m_pDlg && m_pDlg->CommitWorking();
}

void CToolBoxPage::ResetControls()
{
}

void CToolBoxPage::OnLeavePage()
{
}
