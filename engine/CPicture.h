#pragma once
#include <windows.h>

class CDib24;

// Colour painted into a warp's destination triangle before it is filled, so that the
// pixels the walk never reached can be found and patched afterwards.
const COLORREF WarpKeyColour = RGB(254, 3, 7);

// A named 24-bit picture of the document, backed by a CDib24. The handle, pixel pointer and
// sizes of the DIB are cached here for the pixel loops; every operation that replaces or
// resizes the DIB refreshes them. Pixels are blue, green, red; y counts from the top.
class CPicture
{
public:
    CPicture(int width, int height);
    virtual ~CPicture();

    bool Create(int width, int height);

    BYTE* GetPixelAddress(int x, int y) const
    {
        return m_pBits + (m_nHeight - 1 - y) * m_nStride + 3 * x;
    }

#ifndef VQ_PLAYER
    bool ToLibraryBitmap();
    bool FromLibraryBitmap();
    bool Resize(int width, int height, int quality);
#endif

    void CopyPixels(const CPicture& src);
    void Invert();
    void ToGreyscale();
    void Flip(bool vertical);
    bool Crop(int left, int top, int right, int bottom);
    void BlendWith(const CPicture& other, int percent);
    void AdjustTones(int light, int highlight, int shadow, int sunlight, int glow, int red, int green, int blue);
    void WarpTriangle(const int src[6], const int dst[6], const CPicture& source);
    // One segment of the warp, in half-pixel coordinates: source A'..B' onto destination A..B.
    void WarpSpan(float sax, float say, float sbx, float sby, float ax, float ay, float bx, float by,
                  const CPicture& source);

    BYTE m_bValid;
    char m_szName[260];
    CDib24* m_pDib;
    HDC m_hDC;
    BYTE* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_nStride;

private:
    void RefreshCache();
    void ClearCache();
    void FillKeyTriangle(const int dst[6]);
    void FillInKeyPixels(int left, int top, int right, int bottom);
    void PatchKeyPixel(int x, int y);
    bool SameSizeAs(const CPicture& other) const;

    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;
};
