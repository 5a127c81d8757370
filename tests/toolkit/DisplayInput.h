#pragma once
// Real input for tests on a display: mouse and keys through SendInput, a
// message pump that keeps the thread's windows alive while input travels,
// scripts of input steps run from a timer, and the wait for a window to
// come in front (keys reach only the foreground thread, and a window left
// by an earlier program on the shared desktop would take them).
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

// Under the Wine virtual desktop the desktop's process turns the X server's
// pointer crossings (windows moving, coming in front or closing under the
// pointer) into mouse input at the pointer position each crossing saw,
// whenever that process gets to them: a late one puts the cursor back to an
// earlier point after a later move. So a button goes down or up with the
// move to its point in the same input (queued together), and the cursor is
// brought to a press point only once it stays there.
inline void PressAt(CPoint pt)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, pt);
}

inline void SendKey(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

// The release ending a drag, with the move to its point in the same input
// (see PressAt); then Ctrl goes up when the drag held it.
inline void ReleaseAt(CPoint pt, bool bCtrlHeld)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, pt);
    if (bCtrlHeld)
        SendKey(VK_CONTROL, true);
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

// Runs a script of input steps from a thread timer every nInterval
// milliseconds while the thread's messages are pumped (translated, as in the
// thread's own loop, so that held keys and moves reach the windows as they
// would) until the script sets bDone or dwTimeout milliseconds pass. Whether
// it finished.
inline bool RunTimerScript(TIMERPROC pfnStep, UINT nInterval, const bool& bDone, DWORD dwTimeout)
{
    UINT_PTR nTimer = ::SetTimer(NULL, 0, nInterval, pfnStep);
    DWORD dwStart = ::GetTickCount();
    while (!bDone && ::GetTickCount() - dwStart < dwTimeout)
    {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    ::KillTimer(NULL, nTimer);
    return bDone;
}

// Whether the cursor came to pt and stayed there for three looks 50 ms
// apart within about two seconds (moved there again whenever it was found
// elsewhere).
inline bool MoveTo(CPoint pt)
{
    int nStill = 0;
    SendMouse(MOUSEEVENTF_MOVE, pt);
    for (int nTry = 0; nTry < 40 && nStill < 3; nTry++)
    {
        Pump(50);
        POINT ptNow;
        ::GetCursorPos(&ptNow);
        if (ptNow.x == pt.x && ptNow.y == pt.y)
        {
            nStill++;
            continue;
        }
        nStill = 0;
        SendMouse(MOUSEEVENTF_MOVE, pt);
    }
    return nStill == 3;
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
