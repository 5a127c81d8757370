#pragma once
// A standalone player's window driven the way a user would: its toolbar and clicks.
#include "PlayerTestSupport.h"
#include "tests/player/PlayerProcess.h"

#include <windows.h>

namespace playertest
{
// The toolbar inside the main window: frame -> view (pane) -> toolbar.
inline HWND PlayerToolbar(HWND frame)
{
    HWND view = GetDlgItem(frame, 0xE900);
    return view ? GetDlgItem(view, 1700) : nullptr;
}

inline void ClickClient(HWND wnd, int x, int y)
{
    PostMessageA(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
} // namespace playertest
