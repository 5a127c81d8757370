/*
 * Draws nothing and leaves the frame rectangle as it came. Only the colour calls do work, asking
 * for the system's button face and shadow colours each time.
 */
#include "toolkit/skins/COXFrameSkinClassic.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXFrameSkinClassic::COXFrameSkinClassic()
{
}

COXFrameSkinClassic::~COXFrameSkinClassic()
{
}

void COXFrameSkinClassic::DrawFrame(CWnd*)
{
}

void COXFrameSkinClassic::AdjustFrameRect(CRect&, int)
{
}

COLORREF COXFrameSkinClassic::GetBkColor()
{
    return OXSysColor(COLOR_BTNFACE);
}

COLORREF COXFrameSkinClassic::GetBorderColor()
{
    return OXSysColor(COLOR_BTNSHADOW);
}
