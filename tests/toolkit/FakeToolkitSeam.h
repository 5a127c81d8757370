/*
 * Answers the toolkit's system calls for as long as one of these objects lives: the constructor
 * installs it and the destructor puts the earlier seam back. Code that loads a library by name
 * gets a made-up module handle, and GetProcAddress then hands out the static Fake functions for
 * it. Those are plain callbacks without an object, so they reach the flags and counters through
 * s_pFake. For that reason only one such object may exist at a time.
 */
#pragma once
// A toolkit seam for tests: fixed system colours, a visual-style library
// and a gradient fill of its own, a chosen Windows version and tick count,
// and a common-control library whose version answer the test picks. Every
// call it answers is recorded; what it does not fake goes to the system.
#include <map>
#include <string>
#include <vector>
#include <shlwapi.h>
#include "toolkit/skins/COXToolkitSeam.h"

class FakeToolkitSeam : public COXToolkitSeam
{
public:
    // ComctlReal leaves comctl32.dll to the system. ComctlMissing fails both the load and the
    // module lookup, ComctlNotLoaded only the lookup, so a load still succeeds. ComctlNoExport has
    // no DllGetVersion, ComctlFailingCall has one that returns E_NOTIMPL, and ComctlVersion
    // reports dwComctlMajor and dwComctlMinor.
    enum ComctlMode { ComctlReal, ComctlVersion, ComctlNoExport, ComctlFailingCall, ComctlMissing, ComctlNotLoaded };

    // Set before the skin sets are made: they load the libraries once.
    bool bUxTheme = true;
    bool bOpenThemeExport = true;
    bool bThemeColorExport = true;
    bool bMsimg32 = true;
    bool bGradientExport = true;
    // The style test finds a theme.
    bool bThemeOn = false;
    POINT ptCursor = {-10000, -10000};

    std::map<int, COLORREF> sysColors;     // missing ones: the system's
    std::map<int, COLORREF> themeColors;
    // Packed as GetVersion returns it: the low byte 5 and the next byte 1 mean version 5.1, and
    // the high word 0x0A28 is build 2600.
    DWORD dwVersion = 0x0A280105;
    DWORD dwTick = 0;
    ComctlMode comctl = ComctlReal;
    DWORD dwComctlMajor = 6;
    DWORD dwComctlMinor = 10;

    int nOpenTheme = 0;
    int nCloseTheme = 0;
    std::wstring lastThemeClass;
    // Starts at a value that is not NULL, so a theme opened with a NULL window can be told from
    // one never opened.
    HWND hLastThemeWnd = (HWND)1;
    std::vector<std::string> freed;        // names of the fake libraries given back
    int nComctlLoads = 0;
    // The cbSize the caller filled in, noted even when the call then fails.
    DWORD dwLastVersionSize = 0;

    // Holds copies, because the caller's arrays need not outlive the call.
    struct GradientCall
    {
        std::vector<TRIVERTEX> vertices;
        std::vector<ULONG> mesh;
        ULONG nMode;
    };
    std::vector<GradientCall> gradients;

    FakeToolkitSeam() { s_pFake = this; m_pPrevious = COXToolkitSeam::Install(this); }
    ~FakeToolkitSeam()
    {
        // Should Install have returned this very object as the earlier seam, NULL is installed
        // instead, so that no pointer to the destroyed object stays behind.
        COXToolkitSeam::Install(m_pPrevious == this ? NULL : m_pPrevious);
        s_pFake = NULL;
    }

    COLORREF GetSysColor(int nIndex) override
    {
        auto it = sysColors.find(nIndex);
        return it != sysColors.end() ? it->second : ::GetSysColor(nIndex);
    }
    DWORD GetVersion() override { return dwVersion; }
    DWORD GetTickCount() override { return dwTick; }
    // A fixed cursor: several test programs share one desktop, and the real cursor is theirs too.
    BOOL GetCursorPos(LPPOINT lpPoint) override
    {
        *lpPoint = ptCursor;
        return TRUE;
    }
    // Keys and buttons the test holds down (negative: down); others are up.
    std::map<int, SHORT> keyStates;
    // A key without an entry counts as up, whatever the real keyboard says.
    SHORT GetKeyState(int nVirtKey) override
    {
        auto it = keyStates.find(nVirtKey);
        return it != keyStates.end() ? it->second : 0;
    }

    HMODULE LoadLibrary(LPCSTR lpszName) override
    {
        std::string name = lpszName;
        // Names are compared exactly, upper and lower case included; any other spelling goes to
        // the real loader.
        if (name == "UxTheme.dll")
            return bUxTheme ? UxTheme() : NULL;
        if (name == "Msimg32.dll")
            return bMsimg32 ? Msimg32() : NULL;
        if (name == "comctl32.dll" && comctl != ComctlReal)
        {
            // Counted before the mode is looked at, so a failed load counts too; loads in
            // ComctlReal mode do not.
            nComctlLoads++;
            return comctl == ComctlMissing ? NULL : Comctl();
        }
        return COXToolkitSeam::LoadLibrary(lpszName);
    }
    HMODULE GetModuleHandle(LPCSTR lpszName) override
    {
        if (std::string(lpszName) == "comctl32.dll" && comctl != ComctlReal)
            return comctl == ComctlNotLoaded || comctl == ComctlMissing ? NULL : Comctl();
        return COXToolkitSeam::GetModuleHandle(lpszName);
    }
    BOOL FreeLibrary(HMODULE hModule) override
    {
        // The made-up handles must not reach the system's FreeLibrary, so they are noted by name
        // and reported as freed.
        if (hModule == UxTheme() || hModule == Msimg32() || hModule == Comctl())
        {
            freed.push_back(hModule == UxTheme() ? "UxTheme" : hModule == Msimg32() ? "Msimg32" : "comctl32");
            return TRUE;
        }
        return COXToolkitSeam::FreeLibrary(hModule);
    }
    FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpszName) override
    {
        std::string name = lpszName;
        if (hModule == UxTheme())
        {
            if (name == "OpenThemeData" && bOpenThemeExport)
                return (FARPROC)&FakeOpenThemeData;
            if (name == "GetThemeSysColor" && bThemeColorExport)
                return (FARPROC)&FakeGetThemeSysColor;
            if (name == "CloseThemeData")
                return (FARPROC)&FakeCloseThemeData;
            // An export switched off or not known here is missing, as in an older library.
            return NULL;
        }
        if (hModule == Msimg32())
            return name == "GradientFill" && bGradientExport ? (FARPROC)&FakeGradientFill : NULL;
        if (hModule == Comctl())
            return name == "DllGetVersion" && comctl != ComctlNoExport ? (FARPROC)&FakeDllGetVersion : NULL;
        return COXToolkitSeam::GetProcAddress(hModule, lpszName);
    }

    // These handles are compared and never followed. They differ from each other so that the calls
    // above can tell the libraries apart.
    static HMODULE UxTheme() { return (HMODULE)(UINT_PTR)0x7A000; }
    static HMODULE Msimg32() { return (HMODULE)(UINT_PTR)0x7B000; }
    static HMODULE Comctl() { return (HMODULE)(UINT_PTR)0x7C000; }
    static HANDLE Theme() { return (HANDLE)(UINT_PTR)0x5150; }

private:
    static FakeToolkitSeam* s_pFake;
    COXToolkitSeam* m_pPrevious;

    static HANDLE WINAPI FakeOpenThemeData(HWND hWnd, LPCWSTR pszClassList)
    {
        s_pFake->nOpenTheme++;
        s_pFake->hLastThemeWnd = hWnd;
        s_pFake->lastThemeClass = pszClassList;
        return s_pFake->bThemeOn ? Theme() : NULL;
    }
    static COLORREF WINAPI FakeGetThemeSysColor(HANDLE hTheme, int nIndex)
    {
        // Two different wrong colours: 0xDEAD shows a handle that did not come from the fake
        // theme, 0xBEEF an index the test gave no colour.
        if (hTheme != Theme())
            return 0xDEAD;
        auto it = s_pFake->themeColors.find(nIndex);
        return it != s_pFake->themeColors.end() ? it->second : 0xBEEF;
    }
    static HRESULT WINAPI FakeCloseThemeData(HANDLE hTheme)
    {
        if (hTheme == Theme())
            s_pFake->nCloseTheme++;
        return S_OK;
    }
    static BOOL WINAPI FakeGradientFill(HDC, PTRIVERTEX pVertices, ULONG nVertices, PVOID pMesh, ULONG nMesh,
                                        ULONG nMode)
    {
        GradientCall call;
        call.vertices.assign(pVertices, pVertices + nVertices);
        // A triangle mesh entry has three vertex numbers, a rectangle entry two, so two rectangles
        // copy 4 ULONGs and two triangles 6.
        ULONG nPerMesh = nMode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
        call.mesh.assign((ULONG*)pMesh, (ULONG*)pMesh + nMesh * nPerMesh);
        call.nMode = nMode;
        s_pFake->gradients.push_back(call);
        return TRUE;
    }
    static HRESULT CALLBACK FakeDllGetVersion(DLLVERSIONINFO* pInfo)
    {
        s_pFake->dwLastVersionSize = pInfo->cbSize;
        if (s_pFake->comctl == ComctlFailingCall)
            return E_NOTIMPL;
        pInfo->dwMajorVersion = s_pFake->dwComctlMajor;
        pInfo->dwMinorVersion = s_pFake->dwComctlMinor;
        return S_OK;
    }
};

// Inline, so that several test sources can include this header without defining the pointer twice.
inline FakeToolkitSeam* FakeToolkitSeam::s_pFake = nullptr;
