/*
 * Borrows a window's context with GetDC and keeps the window handle, because ReleaseDC needs both.
 */
#include "framework/CClientDC.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : CClientDC(pWnd->GetSafeHwnd())
{
}

CClientDC::CClientDC(HWND hWnd)
{
    m_hWnd = hWnd;
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // Detached first, so the base destructor no longer holds a context that must be released, not
    // deleted.
    HDC hDC = Detach();
    if (hDC != NULL)
        ::ReleaseDC(m_hWnd, hDC);
}
