/*
 * Owns one pixel block and the dimensions and palette that describe it. Allocate sets the size
 * fields only once it has a block, and Free clears them along with the pointer, so an image is
 * either complete or empty. Blocks are taken from and returned to the shared BlockCache. CopyFrom
 * duplicates the pixels, while Swap only exchanges ownership.
 */
#include "imaging/ImageData.h"
#include "imaging/BlockCache.h"
#include <stdlib.h>
#include <string.h>

ImageData::ImageData()
    : m_nPaletteSize(0), m_nWidth(0), m_nHeight(0), m_nBitsPerPixel(0), m_nStride(0), m_pPixels(0)
{
    memset(m_Palette, 0, sizeof(m_Palette));
}

ImageData::~ImageData()
{
    Free();
}

bool ImageData::IsSizeAllowed(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return false;
    // The area limit applies on top of the side limit: 32768 x 2048 is exactly 67108864 pixels and
    // passes, 32768 x 2049 does not.
    return (long long)width * height <= kMaxPixels;
}

bool ImageData::Allocate(int width, int height, int bitsPerPixel)
{
    // The old pixels go first, so a failed call leaves the image empty, not as it was.
    Free();
    if (!IsSizeAllowed(width, height) || (bitsPerPixel != 8 && bitsPerPixel != 24))
        return false;
    int stride = width * (bitsPerPixel / 8);
    unsigned char* p = (unsigned char*)BlockCache::Pixels().Allocate((size_t)stride * height, true);
    if (!p)
        return false;
    m_pPixels = p;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = bitsPerPixel;
    m_nStride = stride;
    m_nPaletteSize = 0;
    memset(m_Palette, 0, sizeof(m_Palette));
    return true;
}

void ImageData::Free()
{
    // The pointer is null here for an image that never got pixels.
    BlockCache::Pixels().Release(m_pPixels);
    m_pPixels = 0;
    m_nWidth = m_nHeight = m_nBitsPerPixel = m_nStride = 0;
    m_nPaletteSize = 0;
}

void ImageData::SetGreyPalette(bool inverted)
{
    for (int i = 0; i < 256; ++i)
    {
        BYTE v = (BYTE)(inverted ? 255 - i : i);
        SetPaletteEntry(i, v, v, v);
    }
    m_nPaletteSize = 256;
}

int ImageData::HighestIndex() const
{
    // Rows have no padding, so the pixels are one run.
    const unsigned char* p = m_pPixels;
    // An empty image gives an empty range, and so 0.
    const unsigned char* end = p + (size_t)m_nStride * m_nHeight;
    int highest = 0;
    for (; p < end; ++p)
        if (*p > highest)
            highest = *p;
    return highest;
}

template <typename T>
static void SwapValues(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}

// Pointers from Pixels or Row stay with their block, which now belongs to the other image.
void ImageData::Swap(ImageData& other)
{
    RGBQUAD palette[256];
    memcpy(palette, m_Palette, sizeof(palette));
    memcpy(m_Palette, other.m_Palette, sizeof(palette));
    memcpy(other.m_Palette, palette, sizeof(palette));
    SwapValues(m_nPaletteSize, other.m_nPaletteSize);
    SwapValues(m_nWidth, other.m_nWidth);
    SwapValues(m_nHeight, other.m_nHeight);
    SwapValues(m_nBitsPerPixel, other.m_nBitsPerPixel);
    SwapValues(m_nStride, other.m_nStride);
    SwapValues(m_pPixels, other.m_pPixels);
}

bool ImageData::CopyFrom(const ImageData& other)
{
    // Allocate would free the source's own pixels here.
    if (&other == this)
        return true;
    if (other.IsEmpty())
    {
        Free();
        return true;
    }
    if (!Allocate(other.m_nWidth, other.m_nHeight, other.m_nBitsPerPixel))
        return false;
    memcpy(m_pPixels, other.m_pPixels, (size_t)m_nStride * m_nHeight);
    // This must follow Allocate, which zeroes the palette.
    memcpy(m_Palette, other.m_Palette, sizeof(m_Palette));
    m_nPaletteSize = other.m_nPaletteSize;
    return true;
}
