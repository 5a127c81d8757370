// The window class's meeting points with the device-context and GDI
// wrappers: temporary contexts for handlers and the window's font.
#include "framework/CWnd.h"
#include "framework/CDC.h"
#include "framework/CFont.h"

// Raw device contexts and fonts from Windows become wrapper objects through FromHandle, and a
// context from GetDC, GetWindowDC or GetDCEx goes back through ReleaseDC on the same window.
CDC* AFXAPI AfxWndTempDC(HDC hDC)
{
    return CDC::FromHandle(hDC);
}

void AFXAPI AfxDeleteGdiTempMaps()
{
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(HRGN hRgnClip, DWORD flags)
{
    return CDC::FromHandle(::GetDCEx(m_hWnd, hRgnClip, flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (pDC == NULL)
        return 0;
    // Needs the handle still in pDC; the wrapper itself is not deleted here.
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // Pair this with EndPaint and the same lpPaint, not with ReleaseDC.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
}

CFont* CWnd::GetFont() const
{
    // A control using the system font answers NULL, which FromHandle then receives.
    return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
}
