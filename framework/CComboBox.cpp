/*
 * Copies list items into CString objects and turns the owner-draw messages reflected by the parent
 * into virtual calls, whose defaults here do nothing.
 */
#include "framework/CComboBox.h"
#include "framework/CString.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

CComboBox::~CComboBox()
{
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    int nLength = GetLBTextLen(nIndex);
    // Covers both an empty item (0) and a bad index (CB_ERR, -1); rString is already empty by now.
    if (nLength <= 0)
        return;
    LPSTR pBuffer = rString.GetBuffer(nLength);
    if (pBuffer == NULL)
        return;
    int nCopied = GetLBText(nIndex, pBuffer);
    // A failed copy returns a negative count, which must not become the string's length.
    rString.ReleaseBuffer(nCopied > 0 ? nCopied : 0);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Reported for the messages whose virtual returns nothing; only CompareItem replaces it.
    LRESULT lResult = TRUE;
    switch (message)
    {
    case WM_DRAWITEM:
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        break;
    case WM_MEASUREITEM:
        MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        break;
    case WM_COMPAREITEM:
        lResult = CompareItem((LPCOMPAREITEMSTRUCT)lParam);
        break;
    case WM_DELETEITEM:
        DeleteItem((LPDELETEITEMSTRUCT)lParam);
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}
