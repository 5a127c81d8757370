// The system calls behind the toolkit's skins and drag scrolling: system colours,
// the Windows version, the tick count and the optional libraries (visual
// styles, gradient fill, common controls) with their exports. The default
// seam calls the system; tests install their own to fix colours, pretend
// that visual styles are on or off and hand out exports of their own.
#pragma once
#include "framework/AfxDefs.h"

class COXToolkitSeam
{
public:
    virtual ~COXToolkitSeam() {}

    virtual COLORREF GetSysColor(int nIndex);
    virtual DWORD GetVersion();
    virtual DWORD GetTickCount();
    // Where the mouse is, in screen coordinates.
    virtual BOOL GetCursorPos(LPPOINT lpPoint);
    // The state of a key or mouse button (negative: down).
    virtual SHORT GetKeyState(int nVirtKey);
    virtual HMODULE LoadLibrary(LPCSTR lpszName);
    // An already loaded module (no reference taken), or NULL.
    virtual HMODULE GetModuleHandle(LPCSTR lpszName);
    virtual BOOL FreeLibrary(HMODULE hModule);
    virtual FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpszName);

    // Puts pSeam in charge (NULL: the default seam) and returns the seam
    // that was in charge before.
    static COXToolkitSeam* Install(COXToolkitSeam* pSeam);
    static COXToolkitSeam* Get();
};

// Short forms for the skins.
inline COLORREF OXSysColor(int nIndex) { return COXToolkitSeam::Get()->GetSysColor(nIndex); }
