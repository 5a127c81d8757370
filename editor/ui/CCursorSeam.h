#pragma once
// The desktop-wide mouse cursor calls of the editor's windows: the image views'
// jump to a corresponding dot and the confinement during the editor's drags. The
// default seam calls the system; tests install their own to watch a drag confine
// the cursor and let it go again, without taking the desktop's real cursor.
#include <windows.h>

class CCursorSeam
{
public:
    virtual ~CCursorSeam() {}

    virtual BOOL SetCursorPos(int x, int y);
    // Keeps the cursor inside the screen rectangle; NULL lets it go.
    virtual BOOL ClipCursor(const RECT* rect);

    // Puts seam in charge (NULL: the default seam) and returns the seam that was
    // in charge before.
    static CCursorSeam* Install(CCursorSeam* seam);
    static CCursorSeam* Get();
};

inline BOOL UiClipCursor(const RECT* rect)
{
    return CCursorSeam::Get()->ClipCursor(rect);
}
