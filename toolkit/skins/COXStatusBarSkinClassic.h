// The status bar skin of the "Classic" set, also the private fallback when
// no skin set is current: the bar paints itself.
#pragma once
#include "toolkit/skins/COXStatusBarSkin.h"

class COXStatusBarSkinClassic : public COXStatusBarSkin
{
public:
    COXStatusBarSkinClassic();
    virtual ~COXStatusBarSkinClassic();

    virtual void OnPaint(CStatusBar* pBar);
    virtual void DrawPanes(CDC* pDC, CStatusBar* pBar);
    virtual void DrawPaneFrames(CDC* pDC, CStatusBar* pBar);
    virtual void DrawSizeGrip(CDC* pDC, CStatusBar* pBar);
};
