// Draws the skinned frame borders. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"

class CRect;
class CWnd;

class COXFrameSkin
{
public:
    virtual ~COXFrameSkin();

    virtual void DrawFrame(CWnd* pControl) = 0;
    virtual void AdjustFrameRect(CRect& rect, int nAmount) = 0;
    virtual COLORREF GetBkColor() = 0;
    virtual COLORREF GetBorderColor() = 0;

protected:
    COXFrameSkin();
};
