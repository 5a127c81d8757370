#include "editor/app/CDib8.h"
#include "engine/CDib24.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include <string.h>

CDib8::CDib8(int width, int height) : m_nBitsPerPixel(8), m_nReserved(0)
{
    memset(m_Palette, 0, sizeof(m_Palette));
    CreateSelected(width, height, 24);
}

CDib8::~CDib8()
{
}

bool CDib8::ReduceFrom(const CDib24& frame)
{
    CWorkBitmap* wb = g_imageHost.pWorkBitmap;
    if (m_pBits == nullptr || wb == nullptr || !frame.ToLibraryBitmap())
        return false;
    if (wb->ColorRes(8, CRF_FLOYD_STEIN_DITHERING | CRF_FIXED_PALETTE) != IMG_SUCCESS)
        return false;
    wb->GetColors(0, 256, m_Palette);
    // The frame normally has this image's size; a smaller one fills only its own part.
    const int w = wb->GetWidth() < m_nWidth ? wb->GetWidth() : m_nWidth;
    const int h = wb->GetHeight() < m_nHeight ? wb->GetHeight() : m_nHeight;
    for (int y = 0; y < h; ++y)
        wb->GetPixelData(m_pBits + (m_nHeight - 1 - y) * m_nStride, y, 0, w);
    wb->ColorRes(24, CRF_BYTE_ORDER_BGR);
    return true;
}

BYTE CDib8::GetIndex(int x, int y) const
{
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return m_pBits[(m_nHeight - 1 - y) * m_nStride + x];
}
