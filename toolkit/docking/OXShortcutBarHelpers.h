// Small helpers the shortcut bar and its lists share: mouse state through
// the toolkit seam (tests fix it) and the toolkit's strings.
#pragma once
#include "framework/CPoint.h"
#include "framework/CString.h"
#include "toolkit/skins/COXToolkitSeam.h"

inline BOOL SHBIsKeyDown(int nVirtKey)
{
    return COXToolkitSeam::Get()->GetKeyState(nVirtKey) < 0;
}

inline CPoint SHBCursorPos()
{
    POINT pt = {0, 0};
    COXToolkitSeam::Get()->GetCursorPos(&pt);
    return CPoint(pt.x, pt.y);
}

// A string of the toolkit's table, or the built-in text when the program
// carries no such string.
inline CString SHBString(UINT nID, LPCSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}
