#pragma once
// A standalone player started as its own process: finding its main window, letting it
// run and waiting for its end. Ended by force when a test leaves it running.
#include <windows.h>

#include <string.h>
#include <string>

namespace playertest
{
struct WindowSearch
{
    DWORD processId;
    const char* title;
    HWND found;
};

inline BOOL CALLBACK FindPlayerWindow(HWND hwnd, LPARAM lParam)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[64] = "";
    GetWindowTextA(hwnd, title, sizeof(title));
    if (pid == search->processId && IsWindowVisible(hwnd) && strcmp(title, search->title) == 0)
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
            // Waited for, so the files it ran from can go at once.
            if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
            {
                TerminateProcess(m_pi.hProcess, 99);
                WaitForSingleObject(m_pi.hProcess, 5000);
            }
            CloseHandle(m_pi.hProcess);
            CloseHandle(m_pi.hThread);
        }
    }

    bool Start(const std::string& exe, const std::string& arguments = "")
    {
        STARTUPINFOA si;
        ZeroMemory(&si, sizeof(si));
        si.cb = sizeof(si);
        std::string commandLine = "\"" + exe + "\"";
        if (!arguments.empty())
            commandLine += " " + arguments;
        return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                              &m_pi) != 0;
    }

    // The program's visible top-level window of that title once it is up; null when the
    // program ended or never showed it.
    HWND WaitForWindow(const char* title = "Pellinquart")
    {
        WaitForInputIdle(m_pi.hProcess, 20000);
        for (int i = 0; i < 200; ++i)
        {
            WindowSearch search = {m_pi.dwProcessId, title, nullptr};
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
} // namespace playertest
