// Draws the skinned status bars. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"

class CDC;
class CStatusBar;

class COXStatusBarSkin
{
public:
    virtual ~COXStatusBarSkin();

    // WM_PAINT of a status bar.
    virtual void OnPaint(CStatusBar* pBar) = 0;
    virtual void DrawPanes(CDC* pDC, CStatusBar* pBar) = 0;
    virtual void DrawPaneFrames(CDC* pDC, CStatusBar* pBar) = 0;
    virtual void DrawSizeGrip(CDC* pDC, CStatusBar* pBar) = 0;

protected:
    COXStatusBarSkin();
};
