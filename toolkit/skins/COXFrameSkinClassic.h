// The frame skin of the "Classic" set, also the private fallback when no
// skin set is current: the control keeps its own border.
#pragma once
#include "toolkit/skins/COXFrameSkin.h"

class COXFrameSkinClassic : public COXFrameSkin
{
public:
    COXFrameSkinClassic();
    virtual ~COXFrameSkinClassic();

    virtual void DrawFrame(CWnd* pControl);
    virtual void AdjustFrameRect(CRect& rect, int nAmount);
    virtual COLORREF GetBkColor();
    virtual COLORREF GetBorderColor();
};
