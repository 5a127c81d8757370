// The shortcut bar skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXShortcutBarSkin.h"

class COXShortcutBarSkinXP : public COXPaletteSkin<COXShortcutBarSkin>
{
public:
    explicit COXShortcutBarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXShortcutBarSkinXP();

    virtual COLORREF GetGroupBkColor(CWnd* pWnd);
    virtual COLORREF GetGroupTextColor(CWnd* pWnd);
    // An item that is neither hot nor pressed still gets its border.
    virtual void DrawItemFrame(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd* pWnd);
    // Without bUseColor the fill takes GetGroupBkColor, a virtual call, so overriding that getter
    // changes the background too.
    virtual void FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor, COLORREF crColor);
};
