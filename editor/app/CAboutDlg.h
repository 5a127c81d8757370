#pragma once
// The editor's about box: product, version and support texts from the language
// table, and a button that opens the product's web page.
#include "framework/CDialog.h"
#include "framework/CString.h"

class CAboutDlg : public CDialog
{
public:
    enum { IDD = 100 };

    CAboutDlg();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Also the main frame's Help > Homepage command.
    static void VisitHomePage(HWND owner);

    CString m_sText376;
    CString m_sText1049;

protected:
    afx_msg void OnVisitHomePage();
    DECLARE_MESSAGE_MAP()
};
