#pragma once
// A running editor's top-level windows as the benchmarks that drive it from outside see them:
// its frame, the one dialog they wait for (told apart by a control only that dialog holds) and
// any other dialog, which is a message.
#include <windows.h>

#include <cstring>

namespace bench
{
struct EditorWindows
{
    DWORD pid;
    int dialogControl;
    HWND frame, dialog, message;
};

// EnumWindows callback; lParam is the EditorWindows to fill.
inline BOOL CALLBACK FindEditorWindows(HWND hWnd, LPARAM lParam)
{
    EditorWindows* w = (EditorWindows*)lParam;
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid != w->pid || !IsWindowVisible(hWnd))
        return TRUE;
    char cls[64] = "";
    GetClassNameA(hWnd, cls, sizeof(cls));
    if (strcmp(cls, "#32770") == 0)
        (GetDlgItem(hWnd, w->dialogControl) ? w->dialog : w->message) = hWnd;
    else if (GetWindow(hWnd, GW_OWNER) == NULL)
        w->frame = hWnd;
    return TRUE;
}
} // namespace bench
