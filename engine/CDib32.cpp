#include "engine/CDib32.h"
#include "engine/CDib24.h"
#include "framework/CDC.h"
#include <string.h>

CDib32::CDib32(int width, int height)
    : m_pDC(nullptr), m_hDC(nullptr), m_nWidth(0), m_nHeight(0), m_nStride(0),
      m_pBits(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr)
{
    m_pDC = new CDC;
    if (m_pDC != nullptr && m_pDC->Attach(::CreateCompatibleDC(nullptr)))
        m_hDC = m_pDC->m_hDC;
    if (m_hDC != nullptr)
        m_hBitmap = CDib24::CreateSection(width, height, 32, &m_pBits);
    if (m_hBitmap == nullptr)
    {
        if (g_imageHost.pfnShowOutOfMemory != nullptr)
            g_imageHost.pfnShowOutOfMemory();
        return;
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = width * 4;
    m_hOldBitmap = (HBITMAP)SelectObject(m_hDC, m_hBitmap);
}

CDib32::~CDib32()
{
    if (m_hDC != nullptr && m_hOldBitmap != nullptr)
        SelectObject(m_hDC, m_hOldBitmap);
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    if (m_pDC != nullptr)
    {
        m_pDC->DeleteDC();
        delete m_pDC;
    }
}

void CDib32::Fill(COLORREF colour)
{
    if (m_pBits == nullptr)
        return;
    if (colour == 0)
    {
        memset(m_pBits, 0, (size_t)m_nStride * m_nHeight);
        return;
    }
    const DWORD pixel = (DWORD)GetBValue(colour) | ((DWORD)GetGValue(colour) << 8) | ((DWORD)GetRValue(colour) << 16);
    DWORD* p = (DWORD*)m_pBits;
    const size_t count = (size_t)m_nWidth * m_nHeight;
    for (size_t i = 0; i < count; ++i)
        p[i] = pixel;
}
