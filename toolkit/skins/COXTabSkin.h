// Draws the skinned tab controls. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"

class CDC;
class CRect;
class CTabCtrl;
class CWnd;

class COXTabSkin
{
public:
    virtual ~COXTabSkin();

    // WM_PAINT of a skinned tab control.
    virtual void OnPaintTabs(CTabCtrl* pTab) = 0;
    // WM_PAINT of the tab control's up-down (scroll) control.
    virtual void OnPaintScrollButtons(CWnd* pUpDown) = 0;
    virtual void DrawTabFrame(CDC* pDC, const CRect& rect, CTabCtrl* pTab) = 0;
    // WM_NCPAINT of a skinned tab control.
    virtual void OnNcPaintFrame(CTabCtrl* pTab) = 0;
    virtual void AdjustTabRect(CRect& rect, int nAmount, CTabCtrl* pTab) = 0;
    virtual void DrawTabItem(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab) = 0;
    virtual void FillBackground(CDC* pDC, const CRect& rect, CTabCtrl* pTab) = 0;
    virtual void DrawTabItemBorder(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab) = 0;

    // The skin of the current skin set, else the private Classic one.
    static COXTabSkin* CurrentOrPrivate(COXTabSkin*& pPrivateSkin);

protected:
    COXTabSkin();
};
