// The mini frame skin of the "Classic" set, also the private fallback when no
// skin set is current: the framework paints the frame and its close button.
#pragma once
#include "toolkit/skins/COXMiniFrameSkin.h"

class COXMiniFrameSkinClassic : public COXMiniFrameSkin
{
public:
    COXMiniFrameSkinClassic();
    virtual ~COXMiniFrameSkinClassic();

    virtual void OnNcPaint(CMiniDockFrameWnd* pFrame);
    virtual LRESULT OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame);
    virtual void DrawCaption(CMiniDockFrameWnd*) {}
    virtual BOOL DrawCloseButton(CMiniDockFrameWnd*) { return FALSE; }
};
