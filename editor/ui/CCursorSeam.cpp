/*
 * Sends cursor placement and confinement through one replaceable object, at first a static default
 * that passes both calls to the system.
 */
#include "editor/ui/CCursorSeam.h"

static CCursorSeam s_defaultSeam;
static CCursorSeam* s_pSeam = &s_defaultSeam;

BOOL CCursorSeam::SetCursorPos(int x, int y)
{
    return ::SetCursorPos(x, y);
}

BOOL CCursorSeam::ClipCursor(const RECT* rect)
{
    return ::ClipCursor(rect);
}

CCursorSeam* CCursorSeam::Install(CCursorSeam* seam)
{
    CCursorSeam* previous = s_pSeam;
    // The seam is not owned, so it must outlive its time in charge.
    s_pSeam = seam ? seam : &s_defaultSeam;
    return previous;
}

CCursorSeam* CCursorSeam::Get()
{
    return s_pSeam;
}
