#include "editor/app/CDib8.h"
#include "engine/CDib24.h"
#include "framework/CDC.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include <string.h>

CDib8::CDib8(int width, int height)
    : m_pDC(nullptr), m_hDC(nullptr), m_nWidth(0), m_nHeight(0), m_nStride(0), m_pBits(nullptr),
      m_hBitmap(nullptr), m_hOldBitmap(nullptr), m_nBitsPerPixel(8), m_nReserved(0)
{
    memset(m_Palette, 0, sizeof(m_Palette));
    m_pDC = new CDC;
    if (m_pDC != nullptr && m_pDC->Attach(::CreateCompatibleDC(nullptr)))
        m_hDC = m_pDC->m_hDC;
    if (m_hDC == nullptr)
        return;
    m_hBitmap = CDib24::CreateSection(width, height, 24, &m_pBits);
    if (m_hBitmap == nullptr)
        return;
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = CDib24::StrideFor(width);
    m_hOldBitmap = (HBITMAP)SelectObject(m_hDC, m_hBitmap);
}

CDib8::~CDib8()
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
