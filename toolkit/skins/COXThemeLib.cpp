/*
 * Loads UxTheme.dll in the constructor, frees it in the destructor and reaches its functions
 * through Export. When one cannot be found, opening yields NULL, colours come from OXSysColor and
 * closing does nothing.
 */
#include "toolkit/skins/COXThemeLib.h"
#include "toolkit/skins/COXToolkitSeam.h"

namespace
{
typedef HTHEME(WINAPI* PFNOPENTHEMEDATA)(HWND, LPCWSTR);
typedef COLORREF(WINAPI* PFNGETTHEMESYSCOLOR)(HTHEME, int);
typedef HRESULT(WINAPI* PFNCLOSETHEMEDATA)(HTHEME);

// Class lists are short ("button"); a longer one is cut, which only ever
// means that no theme is found for it.
const int kMaxClassList = 64;
}

COXThemeLib::COXThemeLib()
    : m_hUxTheme(COXToolkitSeam::Get()->LoadLibrary("UxTheme.dll"))
{
}

COXThemeLib::~COXThemeLib()
{
    if (m_hUxTheme != NULL)
        COXToolkitSeam::Get()->FreeLibrary(m_hUxTheme);
}

FARPROC COXThemeLib::Export(LPCSTR lpszName) const
{
    return m_hUxTheme != NULL ? COXToolkitSeam::Get()->GetProcAddress(m_hUxTheme, lpszName) : NULL;
}

HTHEME COXThemeLib::OpenThemeData(HWND hWnd, LPCSTR lpszClassList)
{
    PFNOPENTHEMEDATA pfnOpen = (PFNOPENTHEMEDATA)Export("OpenThemeData");
    if (pfnOpen == NULL || lpszClassList == NULL)
        return NULL;
    WCHAR szWide[kMaxClassList];
    // A length of -1 converts the terminator as well, so names of up to 63 characters fit. A
    // longer one makes the call return 0, and no theme is opened.
    if (::MultiByteToWideChar(CP_ACP, 0, lpszClassList, -1, szWide, kMaxClassList) == 0)
        return NULL;
    return pfnOpen(hWnd, szWide);
}

COLORREF COXThemeLib::GetThemeSysColor(HTHEME hTheme, int nColorId)
{
    PFNGETTHEMESYSCOLOR pfnColor = (PFNGETTHEMESYSCOLOR)Export("GetThemeSysColor");
    return pfnColor != NULL ? pfnColor(hTheme, nColorId) : OXSysColor(nColorId);
}

void COXThemeLib::CloseThemeData(HTHEME hTheme)
{
    // Lets a caller pass on the result of OpenThemeData without checking it for NULL.
    if (hTheme == NULL)
        return;
    PFNCLOSETHEMEDATA pfnClose = (PFNCLOSETHEMEDATA)Export("CloseThemeData");
    if (pfnClose != NULL)
        pfnClose(hTheme);
}
