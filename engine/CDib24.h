#pragma once
#include "engine/CDibSection.h"

class CWorkBitmap;

// Services of the hosting program that the image classes use. Each program (and each test)
// fills them at start-up; a null member means the service is not there.
struct ImageHost
{
    CWorkBitmap* pWorkBitmap;           // editor: the imaging layer's work bitmap
    void (*pfnShowOutOfMemory)();       // the program's out-of-memory message box
    const char* (*pfnNewPictureName)(); // editor: the default name of a new picture
};

extern ImageHost g_imageHost;

// A 24-bit picture in a DIB section selected into its own memory context. Rows are stored
// bottom-up and padded to 4 bytes; every accessor counts y from the top. Pixel bytes are
// blue, green, red.
//
// When the DIB section cannot be made the object stays without bits (m_pBits null, sizes 0);
// callers test m_pBits, and every routine here does nothing on such an image.
class CDib24 : public CDibSection
{
public:
    CDib24(int width, int height);
    virtual ~CDib24();

    bool Create(int width, int height);

    BYTE* GetPixelAddress(int x, int y) const
    {
        return m_pBits + (m_nHeight - 1 - y) * m_nStride + 3 * x;
    }

    void CopyBlockFrom(const CDib24& src, int x, int y);
    void SwapRedBlue();
    void BlendScaled(const CDib24& src, int x, int y, int w, int h, double stepX, double stepY);
    void DarkenRowBand(int percent, int ramp, int x0, int x1, int y);
    void DarkenColumnBand(int percent, int ramp, int y0, int y1, int x);
    void DrawEdgeShadow(bool thin, int x, int y, int w, int h);
    void CopyFrom(const CDib24& src);

#ifdef VQ_PLAYER
    COLORREF GetPixelColor(int x, int y) const;
    bool ResampleFrom(const CDib24& src);
#else
    // Transfers through the work bitmap; false when it is missing or cannot hold the image.
    bool ToLibraryBitmap() const;
    bool FromLibraryBitmap();
    bool Resize(int width, int height, int quality);
#endif

    // Bytes per row of a 24-bit DIB of this width.
    static int StrideFor(int width) { return StrideOf(width, 24); }

private:
    void CopyRowsFrom(const CDib24& src);
    static void ScalePixel(BYTE* p, int factor);
    static void DarkenLine(int percent, int ramp, int from, int to, BYTE* origin, int pitch, int length);

    CDib24(const CDib24&) = delete;
    CDib24& operator=(const CDib24&) = delete;
};
