/*
 * Places a mini frame's caption and close button by arithmetic on sizes alone.
 */
#include "toolkit/skins/COXMiniFrameSkin.h"

COXMiniFrameSkin::COXMiniFrameSkin()
{
}

COXMiniFrameSkin::~COXMiniFrameSkin()
{
}

CRect COXMiniFrameSkin::CaptionRect(int cxWindow, int cyClientTop)
{
    // Width 200 and client top 22 give (3, 3)-(197, 20); CloseRect then gives (180, 3)-(197, 20).
    return CRect(3, 3, cxWindow - 3, cyClientTop - 2);
}

CRect COXMiniFrameSkin::CloseRect(const CRect& rectCaption)
{
    return CRect(rectCaption.right - rectCaption.Height(), rectCaption.top, rectCaption.right, rectCaption.bottom);
}
