#pragma once
// A standalone player's window driven the way a user would: its toolbar and clicks, and
// what its windows show on the screen.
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

// The screen inside a window's client rectangle, as 0x00RRGGBB values row by row.
inline std::vector<unsigned> CaptureClient(HWND wnd, int* width, int* height)
{
    RECT r;
    GetClientRect(wnd, &r);
    POINT origin = {0, 0};
    ClientToScreen(wnd, &origin);
    *width = r.right;
    *height = r.bottom;
    std::vector<unsigned> pixels;
    if (*width <= 0 || *height <= 0)
        return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = *width;
    bi.bmiHeader.biHeight = -*height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, *width, *height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const unsigned* p = static_cast<const unsigned*>(bits);
    pixels.assign(p, p + (size_t)*width * *height);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (unsigned& v : pixels)
        v &= 0xFFFFFF;
    return pixels;
}
} // namespace playertest
