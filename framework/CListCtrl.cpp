#include "framework/CListCtrl.h"
#include "framework/CString.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::~CListCtrl()
{
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies as much as fits and says how much it copied, so
    // the buffer grows until the text has room to spare.
    CString strText;
    for (int nLen = 128; nLen <= 0x10000; nLen *= 2)
    {
        LPSTR pBuffer = strText.GetBuffer(nLen);
        if (pBuffer == NULL)
            return CString();
        pBuffer[0] = '\0';
        int nCopied = GetItemText(nItem, nSubItem, pBuffer, nLen);
        if (nCopied < nLen - 1)
        {
            strText.ReleaseBuffer(nCopied > 0 ? nCopied : 0);
            return strText;
        }
        strText.ReleaseBuffer(0);
    }
    return strText;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}
