/*
 * Finds the version of the common controls through the toolkit seam and keeps it in one
 * process-wide value. OXGetComctlVersion probes only while that value is 0, and OXSetComctlVersion
 * overwrites it.
 */
#include "toolkit/skins/ComctlVersion.h"
#include "toolkit/skins/COXToolkitSeam.h"

#include <shlwapi.h>

namespace
{
DWORD s_dwComctlVersion = 0;
const DWORD kFallbackVersion = 0x40000;
}

HRESULT ProbeComctlVersion(DWORD* pdwMajor, DWORD* pdwMinor)
{
    if (pdwMajor == NULL || pdwMinor == NULL)
        return E_INVALIDARG;
    COXToolkitSeam* pSeam = COXToolkitSeam::Get();
    HMODULE hComctl = pSeam->GetModuleHandle("comctl32.dll");
    BOOL bLoaded = FALSE;
    if (hComctl == NULL)
    {
        hComctl = pSeam->LoadLibrary("comctl32.dll");
        if (hComctl == NULL)
            return E_FAIL;
        // GetModuleHandle takes no reference, so only a library loaded here is freed at the end.
        bLoaded = TRUE;
    }

    HRESULT hr = S_OK;
    DLLGETVERSIONPROC pfnGetVersion = (DLLGETVERSIONPROC)pSeam->GetProcAddress(hComctl, "DllGetVersion");
    if (pfnGetVersion != NULL)
    {
        DLLVERSIONINFO info;
        memset(&info, 0, sizeof(info));
        // DllGetVersion requires the caller to fill in the structure's size first.
        info.cbSize = sizeof(info);
        hr = pfnGetVersion(&info);
        if (SUCCEEDED(hr))
        {
            *pdwMajor = info.dwMajorVersion;
            *pdwMinor = info.dwMinorVersion;
        }
        else
        {
            hr = E_FAIL;
        }
    }
    else
    {
        // Libraries before 4.71 have no version export.
        *pdwMajor = 4;
        *pdwMinor = 0;
    }
    if (bLoaded)
        pSeam->FreeLibrary(hComctl);
    return hr;
}

DWORD OXGetComctlVersion()
{
    if (s_dwComctlVersion == 0)
    {
        DWORD dwMajor = 0;
        DWORD dwMinor = 0;
        // Major goes in the high word, minor in the low: 5.82 becomes 0x50052. A failed probe
        // stores the fallback, which is not 0, so it is not repeated.
        if (SUCCEEDED(ProbeComctlVersion(&dwMajor, &dwMinor)))
            s_dwComctlVersion = MAKELONG(LOWORD(dwMinor), LOWORD(dwMajor));
        else
            s_dwComctlVersion = kFallbackVersion;
    }
    return s_dwComctlVersion;
}

void OXSetComctlVersion(DWORD dwVersion)
{
    s_dwComctlVersion = dwVersion;
}
