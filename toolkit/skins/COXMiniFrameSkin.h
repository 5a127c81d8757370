// Draws the floating mini dock frames. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"

class CMiniDockFrameWnd;

class COXMiniFrameSkin
{
public:
    virtual ~COXMiniFrameSkin();

    // WM_NCPAINT of pFrame.
    virtual void OnNcPaint(CMiniDockFrameWnd* pFrame) = 0;
    // WM_NCACTIVATE of pFrame; the message result.
    virtual LRESULT OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame) = 0;
    // Redraws the caption (before system commands).
    virtual void DrawCaption(CMiniDockFrameWnd* pFrame) = 0;
    // Draws the close button in its state; nonzero when the skin draws it.
    virtual BOOL DrawCloseButton(CMiniDockFrameWnd* pFrame) = 0;

    // The caption K of a frame, in window coordinates, from the window's
    // width and the distance of its client area from its top edge.
    static CRect CaptionRect(int cxWindow, int cyClientTop);
    // The close square at K's right end, its side K's height.
    static CRect CloseRect(const CRect& rectCaption);

protected:
    COXMiniFrameSkin();
};
