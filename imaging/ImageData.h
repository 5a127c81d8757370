#pragma once
#include <windows.h>

// Plain pixel store shared by the bitmap classes and the file codecs: rows top-down in
// memory, no padding, 24-bit pixels blue-green-red or 8-bit palette indexes.
class ImageData
{
public:
    enum { kMaxDimension = 32768, kMaxPixels = 64 * 1024 * 1024 };

    ImageData();
    ~ImageData();

    // Allocates a zeroed image; false (and empty) for bad sizes or no memory.
    bool Allocate(int width, int height, int bitsPerPixel);
    // Large pixel blocks go to the library's BlockCache, for the next picture to reuse.
    void Free();
    void Swap(ImageData& other);
    bool CopyFrom(const ImageData& other);

    bool IsEmpty() const { return m_pPixels == 0; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int BitsPerPixel() const { return m_nBitsPerPixel; }
    int Stride() const { return m_nStride; }
    unsigned char* Pixels() { return m_pPixels; }
    const unsigned char* Pixels() const { return m_pPixels; }
    unsigned char* Row(int y) { return m_pPixels + (size_t)y * m_nStride; }
    const unsigned char* Row(int y) const { return m_pPixels + (size_t)y * m_nStride; }

    // Whether width x height is a size we are willing to allocate.
    static bool IsSizeAllowed(int width, int height);

    void SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue)
    {
        RGBQUAD& q = m_Palette[index];
        q.rgbRed = red;
        q.rgbGreen = green;
        q.rgbBlue = blue;
        q.rgbReserved = 0;
    }
    // All 256 entries grey, black to white (white to black when inverted).
    void SetGreyPalette(bool inverted = false);
    // The largest pixel value of an 8-bit image.
    int HighestIndex() const;

    // Palette of an 8-bit image (entries beyond PaletteSize are black).
    RGBQUAD m_Palette[256];
    int m_nPaletteSize;

private:
    ImageData(const ImageData&);
    ImageData& operator=(const ImageData&);

    int m_nWidth;
    int m_nHeight;
    int m_nBitsPerPixel;
    int m_nStride;
    unsigned char* m_pPixels;
};
