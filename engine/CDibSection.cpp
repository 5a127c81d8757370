/*
 * Creates, selects and frees the bottom-up DIB section and memory context behind each image.
 * CreateSelected makes the context first, then the section, and fills in the sizes only once both
 * exist; Release undoes this in reverse and the destructor calls it. CreateSelected does not
 * release earlier contents, so an image must be released before it is made again. The static count
 * of live sections goes up and down with these two.
 */
#include "engine/CDibSection.h"
#include "framework/CDC.h"
#include <string.h>

bool (*g_pfnRefusePixelAllocation)(int kind) = nullptr;

namespace
{
// Sizes beyond this are refused before any arithmetic on them can overflow.
const int kMaxSide = 32768;
const int kMaxBytes = 1 << 30;
}

int CDibSection::s_nLiveSections = 0;

int CDibSection::StrideOf(int width, int bitsPerPixel)
{
    // Rounds up to whole 4-byte units: 5 pixels of 24 bits give (120 + 31) / 8 = 18, masked to 16.
    return ((width * bitsPerPixel + 31) / 8) & ~3;
}

CDibSection::CDibSection()
    : m_pDC(nullptr), m_hDC(nullptr), m_nWidth(0), m_nHeight(0), m_nStride(0),
      m_pBits(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr)
{
}

CDibSection::~CDibSection()
{
    Release();
}

HBITMAP CDibSection::CreateSection(int width, int height, int bitsPerPixel, BYTE** bits)
{
    *bits = nullptr;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    // Multiplied in 64 bits: 32768 x 32768 at 24 bits is 3221225472 bytes, too large for an int.
    if ((long long)StrideOf(width, bitsPerPixel) * height > kMaxBytes)
        return nullptr;
    if (PixelAllocationRefused(PixelAllocationSection))
        return nullptr;
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = height;  // positive: bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)bitsPerPixel;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
    if (hbm == nullptr || p == nullptr)
    {
        if (hbm != nullptr)
            DeleteObject(hbm);
        return nullptr;
    }
    *bits = (BYTE*)p;
    return hbm;
}

bool CDibSection::CreateSelected(int width, int height, int bitsPerPixel)
{
    m_pDC = new CDC;
    if (m_pDC != nullptr && m_pDC->Attach(::CreateCompatibleDC(nullptr)))
        m_hDC = m_pDC->m_hDC;
    if (m_hDC == nullptr)
        return false;
    m_hBitmap = CreateSection(width, height, bitsPerPixel, &m_pBits);
    if (m_hBitmap == nullptr)
        return false;
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = StrideOf(width, bitsPerPixel);
    m_hOldBitmap = (HBITMAP)SelectObject(m_hDC, m_hBitmap);
    ++s_nLiveSections;
    return true;
}

void CDibSection::Release()
{
    // GDI does not delete a bitmap still selected into a context, so the old one goes back first.
    if (m_hDC != nullptr && m_hOldBitmap != nullptr)
        SelectObject(m_hDC, m_hOldBitmap);
    m_hOldBitmap = nullptr;
    if (m_hBitmap != nullptr)
    {
        DeleteObject(m_hBitmap);
        --s_nLiveSections;
    }
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    if (m_pDC != nullptr)
    {
        m_pDC->DeleteDC();
        delete m_pDC;
    }
    m_pDC = nullptr;
    m_hDC = nullptr;
    m_nWidth = m_nHeight = m_nStride = 0;
}
