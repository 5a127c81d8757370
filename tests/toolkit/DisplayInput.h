#pragma once
// Real input for tests on a display: mouse and keys through SendInput, a
// message pump that keeps the thread's windows alive while input travels,
// and the wait for a window to come in front (keys reach only the
// foreground thread, and a window left by an earlier program on the shared
// desktop would take them).
#include <windows.h>
#include "framework/CPoint.h"

namespace displayinput
{
inline void SendMouse(DWORD dwFlags, CPoint pt)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (pt.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (pt.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void SendKey(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void Pump(DWORD dwMilliseconds)
{
    DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwMilliseconds)
    {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(10);
    }
}

// Whether hWnd came in front within about a second.
inline bool BringToForeground(HWND hWnd)
{
    for (int nTry = 0; nTry < 20 && ::GetForegroundWindow() != hWnd; nTry++)
    {
        ::SetForegroundWindow(hWnd);
        Pump(50);
    }
    return ::GetForegroundWindow() == hWnd;
}
} // namespace displayinput
