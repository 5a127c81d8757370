/*
 * Forwards system calls through one replaceable object, so that callers going through Get reach
 * whichever seam Install last put in place.
 */
#include "toolkit/skins/COXToolkitSeam.h"

namespace
{
COXToolkitSeam s_defaultSeam;
COXToolkitSeam* s_pSeam = &s_defaultSeam;
}

COLORREF COXToolkitSeam::GetSysColor(int nIndex)
{
    // The leading :: matters in these forwarders: without it the name would find the member itself
    // and recurse.
    return ::GetSysColor(nIndex);
}

DWORD COXToolkitSeam::GetVersion()
{
    return ::GetVersion();
}

DWORD COXToolkitSeam::GetTickCount()
{
    return ::GetTickCount();
}

BOOL COXToolkitSeam::GetCursorPos(LPPOINT lpPoint)
{
    return ::GetCursorPos(lpPoint);
}

SHORT COXToolkitSeam::GetKeyState(int nVirtKey)
{
    return ::GetKeyState(nVirtKey);
}

HMODULE COXToolkitSeam::LoadLibrary(LPCSTR lpszName)
{
    return ::LoadLibraryA(lpszName);
}

HMODULE COXToolkitSeam::GetModuleHandle(LPCSTR lpszName)
{
    return ::GetModuleHandleA(lpszName);
}

BOOL COXToolkitSeam::FreeLibrary(HMODULE hModule)
{
    return ::FreeLibrary(hModule);
}

FARPROC COXToolkitSeam::GetProcAddress(HMODULE hModule, LPCSTR lpszName)
{
    return ::GetProcAddress(hModule, lpszName);
}

COXToolkitSeam* COXToolkitSeam::Install(COXToolkitSeam* pSeam)
{
    COXToolkitSeam* pPrevious = s_pSeam;
    // s_pSeam is never NULL, so Get's result needs no test. The seam is not owned and must outlive
    // its installation.
    s_pSeam = pSeam != NULL ? pSeam : &s_defaultSeam;
    return pPrevious;
}

COXToolkitSeam* COXToolkitSeam::Get()
{
    return s_pSeam;
}
