// A toolbar that always docks along the top in its frame's layout until a
// dock bar takes it: the alignment given at creation is replaced by the top.
#pragma once
#include "framework/CToolBar.h"

class CMFCToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CMFCToolBar)
public:
    CMFCToolBar() {}

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // The bar style CreateEx passes on for dwStyle.
    static DWORD ForceAlignTop(DWORD dwStyle)
    {
        return (dwStyle & ~(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM)) | CBRS_ALIGN_TOP;
    }
};
