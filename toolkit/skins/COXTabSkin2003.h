// The tab skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients.
#pragma once
#include "toolkit/skins/COXTabSkinXP.h"

class COXSkinSet2003;

class COXTabSkin2003 : public COXTabSkinXP
{
public:
    explicit COXTabSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXTabSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    virtual void FillBackground(CDC* pDC, const CRect& rect, CTabCtrl* pTab);

protected:
    virtual void FillBand(CDC* pDC, const CRect& rect, BOOL bBottom);
    virtual void FillItem(CDC* pDC, const CRect& rect, BOOL bSelected, BOOL bBottom);
    virtual void DrawItemSeparator(CDC* pDC, int x, int yTop, int yBottom);
};
