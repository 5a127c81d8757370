#pragma once
#include <windows.h>
#include "imaging/LBase.h"
#include "imaging/ImageData.h"

// An image of 8 (palette) or 24 (blue-green-red) bits per pixel. Pixel access counts
// rows from the top of the image as seen; the view perspective only says where memory
// row 0 lies (TOP_LEFT or BOTTOM_LEFT).
class LBitmapBase : public LBase
{
public:
    LBitmapBase();
    virtual ~LBitmapBase();

    // Empty when width or height is 0, else allocates that size (bits 0 means 24).
    int Initialize(int width = 0, int height = 0, int bitsPerPixel = 0);
    int Create(int width, int height, int bitsPerPixel, unsigned int memoryFlags = 1);
    void Free();
    bool IsAllocated() const;

    int GetWidth() const;
    int GetHeight() const;
    int GetBitsPerPixel() const;
    int GetBytesPerLine() const;

    // One or more pixels of a row (bytes: 3 per pixel at 24 bits, 1 at 8); returns the
    // number of bytes copied, or a negative status.
    int GetPixelData(void* buffer, int row, int column, int bytes) const;
    int PutPixelData(const void* buffer, int row, int column, int bytes);

    // Colour resolution: 24 (flags CRF_BYTE_ORDER_BGR) or 8 bits (CRF_FIXED_PALETTE or
    // CRF_OPTIMIZED_PALETTE, with CRF_FLOYD_STEIN_DITHERING for error diffusion).
    int ColorRes(int bitsPerPixel, unsigned int flags);
    int GetColors(int first, int count, RGBQUAD* table) const;

    // Resample to width x height; flags SIZE_NORMAL (0), SIZE_RESAMPLE (2), SIZE_BICUBIC (4).
    int Size(int width, int height, unsigned int flags);

    int GetViewPerspective() const;
    int ChangeViewPerspective(int perspective);

    int SetDitheringMethod(int method);
    int GetDitheringMethod() const;

    // Turn by angle hundredths of a degree, clockwise as seen; flags ROTATE_RESIZE and
    // ROTATE_RESAMPLE; uncovered pixels take the fill colour (a COLORREF).
    int Rotate(int angle, unsigned int flags, COLORREF fill);

    // Direct access to the pixel store for the imaging layer's own classes and tests.
    // Memory rows follow the view perspective.
    ImageData& Image() { return m_Image; }
    const ImageData& Image() const { return m_Image; }
    // Replaces the held image (takes the pixels of image, leaving it empty); top-left.
    void Adopt(ImageData& image);

private:
    LBitmapBase(const LBitmapBase&);
    LBitmapBase& operator=(const LBitmapBase&);

    int MemoryRow(int row) const;
    // How many of `bytes` pixel bytes from (row, column) the row holds, and at which offset
    // into the row they start; an error code (below zero) when the bitmap holds no image or
    // the request is not inside it.
    int PixelRun(const void* buffer, int row, int column, int bytes, int* offset) const;

    ImageData m_Image;
    int m_nViewPerspective;
    int m_nDitheringMethod;
};
