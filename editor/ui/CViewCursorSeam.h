#pragma once
// The two desktop-wide mouse cursor calls of the image views: the jump to a
// corresponding dot and the confinement during a portion drag. The default seam
// calls the system; tests install their own to watch them without moving the
// desktop's cursor.
#include <windows.h>

class CViewCursorSeam
{
public:
    virtual ~CViewCursorSeam() {}

    virtual BOOL SetCursorPos(int x, int y);
    // NULL releases the confinement.
    virtual BOOL ClipCursor(const RECT* rect);

    // Puts seam in charge (NULL: the default seam) and returns the one in charge before.
    static CViewCursorSeam* Install(CViewCursorSeam* seam);
    static CViewCursorSeam* Get();
};
