/*
 * Turns the owner-draw messages that the parent hands back into calls on virtual methods, which do
 * nothing until a derived class overrides them, and reads an item's text into a CString by asking
 * for its length first.
 */
#include "framework/CListBox.h"
#include "framework/CString.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

CListBox::~CListBox()
{
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    int nLength = GetTextLen(nIndex);
    // LB_GETTEXTLEN answers LB_ERR (-1) for a bad index, so that case and an item with no text
    // both leave rString empty.
    if (nLength <= 0)
        return;
    LPSTR pBuffer = rString.GetBuffer(nLength);
    if (pBuffer == NULL)
        return;
    int nCopied = GetText(nIndex, pBuffer);
    rString.ReleaseBuffer(nCopied > 0 ? nCopied : 0);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only a comparison replaces this value; drawing, measuring and deleting answer TRUE.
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
