/*
 * Keeps one image of 8 or 24 bits and lets callers address its rows from the top as seen,
 * whichever way the rows lie in memory. Operations that produce a new picture build it in a local
 * ImageData and swap it in only on success, so the old pixels go away with the local. Resizing and
 * rotating first bring the rows to top-left and turn them back at the end, on failure as well.
 * Callers get IMG_ status codes; the pixel and palette readers return a count instead when they
 * succeed.
 */
#include "imaging/LBitmapBase.h"
#include "imaging/ImagingConst.h"
#include "imaging/ColorQuantizer.h"
#include "imaging/Resampler.h"
#include "imaging/ImageRotator.h"
#include <string.h>

namespace
{
// Brings a palette image to 24 bits (a 24-bit one stays); false when out of memory.
bool ToTrueColour(ImageData& image)
{
    // The expansion goes into a separate image, so when it fails the palette image is still whole.
    if (image.BitsPerPixel() != 8)
        return true;
    ImageData expanded;
    if (!ColorQuantizer::ExpandTo24(image, &expanded))
        return false;
    image.Swap(expanded);
    return true;
}
}

LBitmapBase::LBitmapBase() : m_nViewPerspective(TOP_LEFT), m_nDitheringMethod(NO_DITHERING)
{
}

LBitmapBase::~LBitmapBase()
{
}

int LBitmapBase::Initialize(int width, int height, int bitsPerPixel)
{
    // Freeing first means a zero width or height leaves an empty bitmap and still counts as
    // success.
    Free();
    if (width == 0 || height == 0)
        return IMG_SUCCESS;
    return Create(width, height, bitsPerPixel ? bitsPerPixel : 24, 1);
}

int LBitmapBase::Create(int width, int height, int bitsPerPixel, unsigned int)
{
    // The old image is dropped before the arguments are checked, so a refused call also leaves the
    // bitmap empty.
    Free();
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return IMG_ERR_INVALID_PARAMETER;
    if (!ImageData::IsSizeAllowed(width, height))
        return IMG_ERR_INVALID_PARAMETER;
    if (!m_Image.Allocate(width, height, bitsPerPixel))
        return IMG_ERR_NO_MEMORY;
    // A new 8-bit image gets the fixed palette at once, so its indices have defined colours before
    // ColorRes is ever called.
    if (bitsPerPixel == 8)
        ColorQuantizer::GetFixedPalette(m_Image.m_Palette);
    m_Image.m_nPaletteSize = bitsPerPixel == 8 ? 256 : 0;
    return IMG_SUCCESS;
}

void LBitmapBase::Free()
{
    m_Image.Free();
    m_nViewPerspective = TOP_LEFT;
}

bool LBitmapBase::IsAllocated() const
{
    return !m_Image.IsEmpty();
}

int LBitmapBase::GetWidth() const
{
    return m_Image.Width();
}

int LBitmapBase::GetHeight() const
{
    return m_Image.Height();
}

int LBitmapBase::GetBitsPerPixel() const
{
    return m_Image.BitsPerPixel();
}

int LBitmapBase::GetBytesPerLine() const
{
    return m_Image.Stride();
}

int LBitmapBase::MemoryRow(int row) const
{
    // In a bottom-left image of 100 rows, row 0 as seen is memory row 99. The row is not checked
    // here; PixelRun has to accept it first.
    return m_nViewPerspective == BOTTOM_LEFT ? m_Image.Height() - 1 - row : row;
}

int LBitmapBase::PixelRun(const void* buffer, int row, int column, int bytes, int* offset) const
{
    if (!IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    if (!buffer || bytes <= 0 || row < 0 || row >= m_Image.Height() || column < 0 ||
        column >= m_Image.Width())
        return IMG_ERR_INVALID_PARAMETER;
    // The limit is the end of the stride, counted from the starting column. At 24 bits column 4
    // starts at byte 12, so with a stride of 16 a request for 12 bytes is cut to 4.
    int bpp = m_Image.BitsPerPixel() / 8;
    *offset = column * bpp;
    int available = m_Image.Stride() - *offset;
    return bytes > available ? available : bytes;
}

int LBitmapBase::GetPixelData(void* buffer, int row, int column, int bytes) const
{
    int offset;
    // From here bytes is either the clipped count or a negative status. Only a positive value
    // reaches memcpy, and offset is set only in that case.
    bytes = PixelRun(buffer, row, column, bytes, &offset);
    if (bytes > 0)
        memcpy(buffer, m_Image.Row(MemoryRow(row)) + offset, bytes);
    return bytes;
}

int LBitmapBase::PutPixelData(const void* buffer, int row, int column, int bytes)
{
    int offset;
    bytes = PixelRun(buffer, row, column, bytes, &offset);
    if (bytes > 0)
        memcpy(m_Image.Row(MemoryRow(row)) + offset, buffer, bytes);
    return bytes;
}

int LBitmapBase::ColorRes(int bitsPerPixel, unsigned int flags)
{
    if (!IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return IMG_ERR_INVALID_PARAMETER;
    // An 8-bit image is reduced afresh from its colours.
    if (!ToTrueColour(m_Image))
        return IMG_ERR_NO_MEMORY;
    if (bitsPerPixel == 24)
        return IMG_SUCCESS;
    ImageData converted;
    bool dither = (flags & CRF_FLOYD_STEIN_DITHERING) != 0;
    // CRF_FIXED_PALETTE wins when both palette flags are given, and the fixed palette is also used
    // when neither is.
    bool ok = (flags & CRF_OPTIMIZED_PALETTE) && !(flags & CRF_FIXED_PALETTE)
                  ? ColorQuantizer::ReduceOptimized(m_Image, dither, &converted)
                  : ColorQuantizer::ReduceToFixed(m_Image, dither, &converted);
    // A failed reduction leaves the image at 24 bits, even if it came in with 8.
    if (!ok)
        return IMG_ERR_NO_MEMORY;
    m_Image.Swap(converted);
    return IMG_SUCCESS;
}

int LBitmapBase::GetColors(int first, int count, RGBQUAD* table) const
{
    if (!IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    if (!table || first < 0 || count < 0 || first + count > 256)
        return IMG_ERR_INVALID_PARAMETER;
    // A 24-bit image has no palette: that is reported as 0 entries, not as an error.
    if (m_Image.BitsPerPixel() != 8)
        return 0;
    memcpy(table, m_Image.m_Palette + first, count * sizeof(RGBQUAD));
    return count;
}

int LBitmapBase::Size(int width, int height, unsigned int flags)
{
    if (!IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    if (!ImageData::IsSizeAllowed(width, height))
        return IMG_ERR_INVALID_PARAMETER;
    // The perspective is remembered because the new image is swapped in as top-left; the closing
    // call then reverses the rows of the new image, not of the old one.
    int perspective = m_nViewPerspective;
    ChangeViewPerspective(TOP_LEFT);
    ImageData result;
    bool ok;
    // Nearest-pixel sizing mixes no colours, so an 8-bit image can go through it without being
    // expanded.
    if ((flags & (SIZE_RESAMPLE | SIZE_BICUBIC)) == 0)
    {
        ok = Resampler::ResizeNearest(m_Image, width, height, &result);
    }
    else
    {
        // Filtering mixes colours, which a palette image cannot hold.
        ok = ToTrueColour(m_Image) &&
             Resampler::ResizeFiltered(m_Image, width, height,
                                       (flags & SIZE_BICUBIC) ? Resampler::kLanczos3 : Resampler::kAreaBilinear,
                                       &result);
    }
    if (!ok)
    {
        ChangeViewPerspective(perspective);
        return IMG_ERR_NO_MEMORY;
    }
    m_Image.Swap(result);
    ChangeViewPerspective(perspective);
    return IMG_SUCCESS;
}

int LBitmapBase::GetViewPerspective() const
{
    return m_nViewPerspective;
}

int LBitmapBase::ChangeViewPerspective(int perspective)
{
    if (perspective != TOP_LEFT && perspective != BOTTOM_LEFT)
        return IMG_ERR_INVALID_PARAMETER;
    if (perspective == m_nViewPerspective)
        return IMG_SUCCESS;
    // The image as seen stays the same: reverse the memory rows.
    int h = m_Image.Height();
    int stride = m_Image.Stride();
    // Whole rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 change places,
    // then 1 and 3, and row 2 stays. An empty image has no pairs, so only the setting changes.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
    {
        unsigned char* a = m_Image.Row(top);
        unsigned char* b = m_Image.Row(bottom);
        for (int i = 0; i < stride; ++i)
        {
            unsigned char t = a[i];
            a[i] = b[i];
            b[i] = t;
        }
    }
    m_nViewPerspective = perspective;
    return IMG_SUCCESS;
}

int LBitmapBase::SetDitheringMethod(int method)
{
    if (method != NO_DITHERING && method != FLOYD_STEIN_DITHERING)
        return IMG_ERR_INVALID_PARAMETER;
    // The method is only remembered; ColorRes takes its dithering from its own flags.
    m_nDitheringMethod = method;
    return IMG_SUCCESS;
}

int LBitmapBase::GetDitheringMethod() const
{
    return m_nDitheringMethod;
}

int LBitmapBase::Rotate(int angle, unsigned int flags, COLORREF fill)
{
    if (!IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    int perspective = m_nViewPerspective;
    // The turn is clockwise as seen, which needs the top row first in memory; with the rows
    // reversed it would go the other way.
    ChangeViewPerspective(TOP_LEFT);
    ImageData result;
    bool ok = ToTrueColour(m_Image) && ImageRotator::Rotate(m_Image, angle, (flags & ROTATE_RESIZE) != 0,
                                                            (flags & ROTATE_RESAMPLE) != 0, fill, &result);
    if (ok)
        m_Image.Swap(result);
    ChangeViewPerspective(perspective);
    return ok ? IMG_SUCCESS : IMG_ERR_NO_MEMORY;
}

void LBitmapBase::Adopt(ImageData& image)
{
    // Freeing before the swap is what hands the caller back an empty image. The perspective is
    // set, not converted: the adopted rows are taken to be top-left already.
    m_Image.Free();
    m_Image.Swap(image);
    m_nViewPerspective = TOP_LEFT;
}
