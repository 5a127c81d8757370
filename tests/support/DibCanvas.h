#pragma once
// A memory device context over a 32-bit top-down DIB section whose pixels
// tests read (framework GDI wrappers and image lists).
#include <vector>
#include "framework/Afx.h"

namespace testsupport
{
// A 32-bit top-down DIB section of w x h pixels; *ppBits gets its pixels.
inline HBITMAP CreateDib32(int w, int h, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    return ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)ppBits, NULL, 0);
}

class DibCanvas
{
public:
    DibCanvas(int w, int h) : m_w(w), m_h(h)
    {
        m_bitmap.Attach(CreateDib32(w, h, &m_bits));
        m_dc.CreateCompatibleDC(NULL);
        m_pOld = m_dc.SelectObject(&m_bitmap);
    }
    ~DibCanvas() { m_dc.SelectObject(m_pOld); }

    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        DWORD p = m_bits[y * m_w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    std::vector<DWORD> Pixels() const
    {
        ::GdiFlush();
        return std::vector<DWORD>(m_bits, m_bits + m_w * m_h);
    }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld;
    DWORD* m_bits = nullptr;
    int m_w, m_h;
};
} // namespace testsupport
