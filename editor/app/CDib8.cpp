#include "editor/app/CDib8.h"
#include "engine/CDib24.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ColorQuantizer.h"
#include "imaging/ImagingConst.h"
#include <stddef.h>
#include <stdlib.h>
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
    // The work bitmap's pixels are reduced in its memory order straight into this image's
    // rows; it stays at 24 bits holding the frame, so the next frame needs no conversion or
    // allocation. The indexes are those of the library's reduction (flags 0x10001).
    const ImageData& image = wb->Image();
    const int width = image.Width(), height = image.Height();
    const bool bottomUp = wb->GetViewPerspective() == BOTTOM_LEFT;
    if (width == m_nWidth && height == m_nHeight)
    {
        // Memory row m of the work bitmap is frame row m (row h - 1 - m when bottom-up); this
        // image keeps frame row y in memory row h - 1 - y.
        BYTE* dst = bottomUp ? m_pBits : m_pBits + (size_t)(m_nHeight - 1) * m_nStride;
        const ptrdiff_t dstPitch = bottomUp ? m_nStride : -(ptrdiff_t)m_nStride;
        if (!ColorQuantizer::ReduceRowsToFixed(image.Pixels(), image.Stride(), width, height, true, dst, dstPitch))
            return false;
    }
    else if (!ReducePartFrom(*wb))
        return false;
    ColorQuantizer::GetFixedPalette(m_Palette);
    return true;
}

// A frame of another size is reduced whole (the diffusion runs over all of it) and only
// the part this image covers is kept.
bool CDib8::ReducePartFrom(const CWorkBitmap& wb)
{
    const ImageData& image = wb.Image();
    BYTE* indexes = (BYTE*)malloc((size_t)image.Width() * image.Height());
    if (indexes == nullptr
        || !ColorQuantizer::ReduceRowsToFixed(image.Pixels(), image.Stride(), image.Width(), image.Height(), true,
                                              indexes, image.Width()))
    {
        free(indexes);
        return false;
    }
    const bool bottomUp = wb.GetViewPerspective() == BOTTOM_LEFT;
    const int w = image.Width() < m_nWidth ? image.Width() : m_nWidth;
    const int h = image.Height() < m_nHeight ? image.Height() : m_nHeight;
    for (int y = 0; y < h; ++y)
    {
        const int memoryRow = bottomUp ? image.Height() - 1 - y : y;
        memcpy(m_pBits + (size_t)(m_nHeight - 1 - y) * m_nStride, indexes + (size_t)memoryRow * image.Width(), w);
    }
    free(indexes);
    return true;
}

BYTE CDib8::GetIndex(int x, int y) const
{
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return m_pBits[(m_nHeight - 1 - y) * m_nStride + x];
}
