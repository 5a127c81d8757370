#pragma once
#include "engine/CDibSection.h"

class CDib24;
class CWorkBitmap;

// An 8-bit palette picture for the GIF export. Its DIB section is made with 24 bits per
// pixel and the 24-bit stride; only the first width bytes of each row are used, one palette
// index per pixel. Rows are bottom-up; accessors count y from the top.
class CDib8 : public CDibSection
{
public:
    CDib8(int width, int height);
    ~CDib8();

    // Reduces a frame through the imaging layer's fixed palette. False when the work bitmap
    // cannot take the frame (nothing is read then).
    bool ReduceFrom(const CDib24& frame);
    BYTE GetIndex(int x, int y) const;

    int m_nBitsPerPixel;
    int m_nReserved;
    RGBQUAD m_Palette[256];

private:
    bool ReducePartFrom(const CWorkBitmap& wb);

    CDib8(const CDib8&) = delete;
    CDib8& operator=(const CDib8&) = delete;
};
