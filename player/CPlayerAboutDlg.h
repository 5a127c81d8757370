#pragma once
// The player's about box: product line, version and a button to the web page, in
// German or English as the project's about language asks.
#include "framework/CDialog.h"
#include "framework/CString.h"

class CPlayerAboutDlg : public CDialog
{
public:
    CPlayerAboutDlg();

    CString m_sVersion;

    // The address the web button opens for an about language.
    static const char* HomePageAddress(int aboutLanguage);

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    afx_msg void OnVisitHomePage();
    DECLARE_MESSAGE_MAP()
};
