/*
 * Wraps the system's open and save dialogs around one OPENFILENAMEA structure. The constructor
 * points the structure at the object's own buffers and strings, DoModal hands it to the common
 * dialog, and the path getters cut their parts out of the result. Those pointers tie the structure
 * to this object, so the object must outlive it.
 */
#include "framework/CFileDialog.h"
#include "framework/CUiSeam.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_bOpenFileDialog = bOpenFileDialog;
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    if (lpszFileName != NULL)
        lstrcpynA(m_szFileName, lpszFileName, sizeof(m_szFileName));

    ::ZeroMemory(&m_ofn, sizeof(m_ofn));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != NULL)
    {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter != NULL)
    {
        // "Text (*.txt)|*.txt||" becomes the null-separated list the
        // system reads.
        m_strFilter = lpszFilter;
        // The length is taken first because nulls will soon cut the string short. The extra null
        // after the terminator ends the list even when the filter lacks its closing "||".
        int nLength = m_strFilter.GetLength();
        LPSTR pch = m_strFilter.GetBuffer(nLength + 1);
        if (pch != NULL)
        {
            pch[nLength + 1] = '\0';
            for (int i = 0; i < nLength; i++)
            {
                if (pch[i] == '|')
                    pch[i] = '\0';
            }
            m_ofn.lpstrFilter = pch;
        }
    }
}

CFileDialog::~CFileDialog()
{
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetModalOwner();
    m_szFileTitle[0] = '\0';
    BOOL bOk = UiCommonDialog(m_bOpenFileDialog ? UiFileOpen : UiFileSave, &m_ofn);
    return bOk ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile != NULL ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    // For "C:\dir\a.txt" the last backslash is at 6, so the name starts at 7. With no separator
    // both searches give -1 and the whole string is kept.
    CString strPath = GetPathName();
    int nSlash = strPath.ReverseFind('\\');
    int nColon = strPath.ReverseFind(':');
    int nStart = (nSlash > nColon ? nSlash : nColon) + 1;
    return strPath.Mid(nStart);
}

CString CFileDialog::GetFileExt() const
{
    // Searching the bare name keeps a dot in a folder name from counting; "a.tar.gz" gives "gz".
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}
