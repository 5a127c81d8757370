// The system's open and save dialogs, run through the modal seam. The
// filter may separate its entries with '|' (ending in "||") or, given
// through m_ofn, with null characters.
#pragma once
#include "framework/CDialog.h"
#include "framework/CString.h"
#include <commdlg.h>

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAMEA m_ofn;

    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
                CWnd* pParentWnd = NULL);
    virtual ~CFileDialog();

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    CString GetPathName() const;
    CString GetFileName() const;   // name and extension
    CString GetFileExt() const;    // without the point
    CString GetFileTitle() const;  // name without extension

protected:
    BOOL m_bOpenFileDialog;
    char m_szFileName[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
    CString m_strFilter;
    CString m_strDefExt;
};
