// The "Office XP" set: light toolbars and menus whose colours are mixed
// from the system colours at every call, so the look follows the user's
// colour scheme. The palette is virtual: the 2003 set replaces it, and an
// entry defined as "the same as another" follows that other's override.
#pragma once
#include "toolkit/skins/COXSkinSet.h"

class CDC;
class CWnd;
class CRect;

class COXSkinSetXP : public virtual COXSkinSet
{
public:
    COXSkinSetXP();
    virtual ~COXSkinSetXP();

    virtual COLORREF GetHotItemColor();
    virtual COLORREF GetCheckedItemColor();
    virtual COLORREF GetPressedItemColor();
    virtual COLORREF GetHighlightBorderColor();
    virtual COLORREF GetMenuBackgroundColor();
    virtual COLORREF GetMenuBorderColor();
    virtual COLORREF GetBarBackgroundColor();
    virtual COLORREF GetCaptionBackgroundColor();
    virtual COLORREF GetTabBorderColor();
    virtual COLORREF GetSeparatorColor();
    virtual COLORREF GetFrameBorderColor();
    virtual COLORREF GetGripperColor();
    virtual COLORREF GetMiniFrameCaptionColor();
    virtual COLORREF GetMiniFrameCaptionTextColor();
    virtual COLORREF GetMiniFrameBorderColor();
    virtual COLORREF GetMiniFrameInnerColor();
    virtual COLORREF GetDisabledColor();
    virtual COLORREF GetDisabledMenuTextColor();
    // A caption button (nKind: 0 close, 1 minimise, 2 maximise, 3 restore)
    // in lpRect, given in the owner window's coordinates. bRecolor draws the
    // glyph in the background colour made lighter (bLight) or darker;
    // nBackColor is a system colour index.
    virtual void DrawCaptionButton(CDC* pDC, LPCRECT lpRect, UINT nKind, BOOL bRecolor, BOOL bLight,
                                   int nBackColor, CWnd* pOwner);

protected:
    // The XP formulas that the 2003 set keeps while visual styles are off.
    COLORREF PlainHotItemColor();
    COLORREF PlainCheckedItemColor();
    COLORREF PlainPressedItemColor();
    COLORREF PlainMenuBackgroundColor();
    COLORREF PlainBarBackgroundColor();

    // For the 2003 set, which makes its own skins.
    struct NoSkins {};
    explicit COXSkinSetXP(NoSkins);

    // Step 3 of a caption button that is neither hot nor pressed: the image
    // (the button's size, origin at the button's top-left) gets what lies
    // behind the button; here the plain background colour.
    virtual void FillCaptionButtonBackground(CDC* pImageDC, const CRect& rcButton, COLORREF crBack,
                                             CWnd* pOwner);
};
