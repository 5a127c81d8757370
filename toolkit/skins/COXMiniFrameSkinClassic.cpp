#include "toolkit/skins/COXMiniFrameSkinClassic.h"
#include "framework/Afx.h"
#include "framework/CMiniDockFrameWnd.h"

COXMiniFrameSkinClassic::COXMiniFrameSkinClassic()
{
}

COXMiniFrameSkinClassic::~COXMiniFrameSkinClassic()
{
}

void COXMiniFrameSkinClassic::OnNcPaint(CMiniDockFrameWnd* pFrame)
{
    pFrame->DefWindowProc(WM_NCPAINT, 1, 0);
}

LRESULT COXMiniFrameSkinClassic::OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame)
{
    // A frame holding an MDI child's view bar refuses activation while
    // another child is active; the MDI docking's frame decides that and
    // reaches here only for its other frames.
    return pFrame->DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0);
}
