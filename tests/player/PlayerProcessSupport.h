#pragma once
// Starting a standalone player as its own process, finding its main window and closing it
// the way a user would.
#include "PlayerTestSupport.h"

#include <windows.h>

namespace playertest
{
struct WindowSearch
{
    DWORD processId;
    HWND found;
};

inline BOOL CALLBACK FindPlayerWindow(HWND hwnd, LPARAM lParam)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[64] = "";
    GetWindowTextA(hwnd, title, sizeof(title));
    if (pid == search->processId && IsWindowVisible(hwnd) && strcmp(title, "Pellinquart") == 0)
    {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

class PlayerProcess
{
public:
    ~PlayerProcess()
    {
        if (m_pi.hProcess)
        {
            if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(m_pi.hProcess, 99);
            CloseHandle(m_pi.hProcess);
            CloseHandle(m_pi.hThread);
        }
    }

    bool Start(const std::string& exe)
    {
        STARTUPINFOA si;
        ZeroMemory(&si, sizeof(si));
        si.cb = sizeof(si);
        std::string commandLine = "\"" + exe + "\"";
        return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                              &m_pi) != 0;
    }

    // The player's main window once it is up; null when the program ended or never showed it.
    HWND WaitForWindow()
    {
        WaitForInputIdle(m_pi.hProcess, 20000);
        for (int i = 0; i < 200; ++i)
        {
            WindowSearch search = {m_pi.dwProcessId, nullptr};
            EnumWindows(FindPlayerWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return search.found;
            if (WaitForSingleObject(m_pi.hProcess, 100) != WAIT_TIMEOUT)
                return nullptr;
        }
        return nullptr;
    }

    bool Running() { return WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT; }

    // Lets the program's message loop run for a while (its playback timer ticks meanwhile).
    void RunFor(DWORD milliseconds) { WaitForSingleObject(m_pi.hProcess, milliseconds); }

    // Exit code after the program ended within the wait, -1 when it did not end.
    int WaitForExit()
    {
        if (WaitForSingleObject(m_pi.hProcess, 30000) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(m_pi.hProcess, &code);
        return (int)code;
    }

    PROCESS_INFORMATION m_pi = {};
};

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
