// Access to the visual-style library, which older systems lack: the
// library is loaded once with the object and its exports are looked up at
// every call, so a missing library or export only means "no visual style".
#pragma once
#include "framework/AfxDefs.h"

typedef HANDLE HTHEME;

class COXThemeLib
{
public:
    COXThemeLib();
    virtual ~COXThemeLib();

    BOOL IsLoaded() const { return m_hUxTheme != NULL; }

    // The theme of the window class (an ANSI name, passed on wide), or NULL
    // when the library or its export is missing or no style is active.
    HTHEME OpenThemeData(HWND hWnd, LPCSTR lpszClassList);
    // The style's own system colour; GetSysColor's value without the export.
    COLORREF GetThemeSysColor(HTHEME hTheme, int nColorId);
    // Whether the style's system colours can be read (the export exists).
    BOOL CanReadThemeColors() const { return Export("GetThemeSysColor") != NULL; }
    // Gives a handle of OpenThemeData back.
    void CloseThemeData(HTHEME hTheme);

private:
    FARPROC Export(LPCSTR lpszName) const;

    HMODULE m_hUxTheme;
};
