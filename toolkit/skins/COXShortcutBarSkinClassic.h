// The shortcut bar skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXShortcutBarSkin.h"

class COXShortcutBarSkinClassic : public COXShortcutBarSkin
{
public:
    COXShortcutBarSkinClassic();
    virtual ~COXShortcutBarSkinClassic();

    virtual COLORREF GetGroupBkColor(CWnd* pWnd);
    virtual COLORREF GetGroupTextColor(CWnd* pWnd);
    virtual void DrawItemFrame(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd* pWnd);
    virtual void FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor, COLORREF crColor);
};
