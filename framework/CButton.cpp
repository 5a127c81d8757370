/*
 * Turns a WM_DRAWITEM handed to the button into a virtual DrawItem call and leaves other messages
 * to CWnd.
 */
#include "framework/CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

CButton::~CButton()
{
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    // The caller may pass NULL when it wants no result.
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}
