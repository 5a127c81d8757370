// The frame skin of the "Office XP" set: a 1-pixel border in the palette's
// frame colour.
#pragma once
#include "toolkit/skins/COXFrameSkin.h"
#include "toolkit/skins/COXPaletteSkin.h"

class CDC;

class COXFrameSkinXP : public COXPaletteSkin<COXFrameSkin>
{
public:
    explicit COXFrameSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXFrameSkinXP();

    virtual void DrawFrame(CWnd* pControl);
    virtual void AdjustFrameRect(CRect& rect, int nAmount);
    virtual COLORREF GetBkColor();
    virtual COLORREF GetBorderColor();

    // The border on any device context, the window at the origin.
    void DrawFrameOn(CDC* pDC, const CRect& rectWindow);
};
