/*
 * Pairs GetWindowDC with ReleaseDC, keeping the window handle because the release needs it as
 * well.
 */
#include "framework/CWindowDC.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : CWindowDC(pWnd->GetSafeHwnd())
{
}

CWindowDC::CWindowDC(HWND hWnd)
{
    m_hWnd = hWnd;
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    HDC hDC = Detach();
    if (hDC != NULL)
        ::ReleaseDC(m_hWnd, hDC);
}
