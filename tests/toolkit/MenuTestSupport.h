#pragma once
// Finding the pop-up menu window a tracked menu shows.
#include <string.h>
#include "framework/Afx.h"

namespace menutest
{
inline BOOL CALLBACK FindShownPopupProc(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (strcmp(szClass, "#32768") != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    *(HWND*)lParam = hWnd;
    return FALSE;
}

// The visible pop-up menu window of this thread, or NULL.
inline HWND FindShownPopup()
{
    HWND hPopup = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownPopupProc, (LPARAM)&hPopup);
    return hPopup;
}
} // namespace menutest
