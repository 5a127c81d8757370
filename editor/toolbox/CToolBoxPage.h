#pragma once
// What the toolbox's pages share: their back pointer to the dialog and the commit of the
// working picture into the backup.
#include "framework/CPropertyPage.h"

class CDlgToolBox;

class CToolBoxPage : public CPropertyPage
{
public:
    CToolBoxPage(UINT nIDTemplate, int nPageIndex);
    virtual ~CToolBoxPage();

    // Tells the dialog that this page is the active one, then the base activation.
    virtual BOOL OnSetActive();

    // Commits W into B (the backup takes W's size when it differs); false when nothing was
    // committed, the user told why.
    virtual bool ApplyChanges();
    virtual void ResetControls();
    // Called by the dialog when another page becomes active; the default keeps everything.
    virtual void OnLeavePage();

    CDlgToolBox* m_pDlg;
    int m_nPageIndex;
};
