// The shortcut bar skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients.
#pragma once
#include "toolkit/skins/COXShortcutBarSkinXP.h"

class COXSkinSet2003;

class COXShortcutBarSkin2003 : public COXShortcutBarSkinXP
{
public:
    explicit COXShortcutBarSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXShortcutBarSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    // The bar's background runs on into its lists: a list fills the bar's
    // client area placed at the bar's origin.
    virtual void FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor, COLORREF crColor);
};
