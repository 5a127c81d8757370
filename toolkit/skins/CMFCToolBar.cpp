/*
 * Creates the toolbar through the base class with its alignment bits forced to the top.
 */
#include "toolkit/skins/CMFCToolBar.h"

IMPLEMENT_DYNAMIC(CMFCToolBar, CToolBar)

BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    return CToolBar::CreateEx(pParentWnd, dwCtrlStyle, ForceAlignTop(dwStyle), rcBorders, nID);
}
