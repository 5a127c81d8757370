/*
 * Makes a 32-bit picture, reporting a failed allocation through the host's message callback, and
 * fills it with a single colour.
 */
#include "engine/CDib32.h"
#include "engine/CDib24.h"
#include <string.h>

CDib32::CDib32(int width, int height)
{
    if (!CreateSelected(width, height, 32) && g_imageHost.pfnShowOutOfMemory != nullptr)
        g_imageHost.pfnShowOutOfMemory();
}

CDib32::~CDib32()
{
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
    // COLORREF keeps red in its low byte, so red and blue swap; alpha becomes 0.
    const DWORD pixel = (DWORD)GetBValue(colour) | ((DWORD)GetGValue(colour) << 8) | ((DWORD)GetRValue(colour) << 16);
    DWORD* p = (DWORD*)m_pBits;
    const size_t count = (size_t)m_nWidth * m_nHeight;
    for (size_t i = 0; i < count; ++i)
        p[i] = pixel;
}
