/*
 * Turns the WM_DRAWITEM messages reflected to a tab control into DrawItem calls and leaves other
 * notifications to CWnd.
 */
#include "framework/CTabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

CTabCtrl::~CTabCtrl()
{
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    // The caller may pass no result pointer.
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}
