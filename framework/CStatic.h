// Static text, frames and pictures.
#pragma once
#include "framework/CWnd.h"

// Wraps a STATIC window; text is given at creation, and pictures are exchanged by messages to
// m_hWnd.
class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() {}
    virtual ~CStatic();

    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF)
        { return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID); }

    // Returns the bitmap shown before, or NULL. The control does not take over the new one, which
    // must outlive its display.
    HBITMAP SetBitmap(HBITMAP hBitmap)
        { return (HBITMAP)::SendMessageA(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const
        { return (HBITMAP)::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0); }
    HICON SetIcon(HICON hIcon) { return (HICON)::SendMessageA(m_hWnd, STM_SETICON, (WPARAM)hIcon, 0); }
    HICON GetIcon() const { return (HICON)::SendMessageA(m_hWnd, STM_GETICON, 0, 0); }
};
