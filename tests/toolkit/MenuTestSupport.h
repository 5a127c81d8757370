#pragma once
// Finding the pop-up menu window a tracked menu shows, and a frame with a menu manager
// that counts the expand commands it receives.
#include <string.h>
#include "framework/Afx.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"

namespace menutest
{
class ExpandCountingFrame : public CFrameWnd
{
public:
    COXFrameMenuManager m_manager;
    int m_nExpandCommands = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ID_OXBM_EXPAND)
            m_nExpandCommands++;
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

struct ShownPopupSearch
{
    HMENU hMenu;   // NULL: any
    HWND hPopup;
};

inline BOOL CALLBACK FindShownPopupProc(HWND hWnd, LPARAM lParam)
{
    ShownPopupSearch* search = (ShownPopupSearch*)lParam;
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (strcmp(szClass, "#32768") != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    if (search->hMenu != NULL && (HMENU)::SendMessageA(hWnd, MN_GETHMENU, 0, 0) != search->hMenu)
        return TRUE;
    search->hPopup = hWnd;
    return FALSE;
}

// The visible pop-up menu window of this thread showing hMenu (NULL: any), or NULL. A stray
// mouse move of the shared desktop can open a submenu beside the one asked for.
inline HWND FindShownPopup(HMENU hMenu = NULL)
{
    ShownPopupSearch search = {hMenu, NULL};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownPopupProc, (LPARAM)&search);
    return search.hPopup;
}
} // namespace menutest
