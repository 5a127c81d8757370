/*
 * Forwards cursor calls to the system through a replaceable object.
 */
#include "editor/ui/CViewCursorSeam.h"

namespace
{
CViewCursorSeam g_defaultSeam;
CViewCursorSeam* g_pSeam = nullptr;
} // namespace

BOOL CViewCursorSeam::SetCursorPos(int x, int y)
{
    return ::SetCursorPos(x, y);
}

BOOL CViewCursorSeam::ClipCursor(const RECT* rect)
{
    return ::ClipCursor(rect);
}

CViewCursorSeam* CViewCursorSeam::Install(CViewCursorSeam* seam)
{
    CViewCursorSeam* previous = Get();
    g_pSeam = seam;
    // The default seam is reported as null, so passing the result back to Install restores the
    // earlier state.
    return previous == &g_defaultSeam ? nullptr : previous;
}

CViewCursorSeam* CViewCursorSeam::Get()
{
    return g_pSeam ? g_pSeam : &g_defaultSeam;
}
