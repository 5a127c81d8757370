// The status bar skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients.
#pragma once
#include "toolkit/skins/COXStatusBarSkinXP.h"

class COXSkinSet2003;

class COXStatusBarSkin2003 : public COXStatusBarSkinXP
{
public:
    explicit COXStatusBarSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXStatusBarSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    virtual void DrawPaneFrames(CDC* pDC, CStatusBar* pBar);
    virtual void DrawSizeGrip(CDC* pDC, CStatusBar* pBar);

protected:
    virtual void FillStatusBackground(CDC* pDC, const CRect& rect);
};
