#include "framework/AfxDefs.h"

// Both default to the executable until the application sets them.
static HINSTANCE s_hInstance;
static HINSTANCE s_hResource;

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return s_hInstance ? s_hInstance : GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return s_hResource ? s_hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInst)
{
    s_hInstance = hInst;
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInst)
{
    s_hResource = hInst;
}
