// The tab skin of the "Classic" set, also the private fallback when no
// skin set is current: the control paints itself.
#pragma once
#include "toolkit/skins/COXTabSkin.h"

class COXTabSkinClassic : public COXTabSkin
{
public:
    COXTabSkinClassic();
    virtual ~COXTabSkinClassic();

    virtual void OnPaintTabs(CTabCtrl* pTab);
    virtual void OnPaintScrollButtons(CWnd* pUpDown);
    virtual void DrawTabFrame(CDC* pDC, const CRect& rect, CTabCtrl* pTab);
    virtual void OnNcPaintFrame(CTabCtrl* pTab);
    virtual void AdjustTabRect(CRect& rect, int nAmount, CTabCtrl* pTab);
    virtual void DrawTabItem(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab);
    virtual void FillBackground(CDC* pDC, const CRect& rect, CTabCtrl* pTab);
    virtual void DrawTabItemBorder(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab);
};
