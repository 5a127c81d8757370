#pragma once
#include <windows.h>
#include <stddef.h>

class ImageData;

// Colour reduction between 24-bit and 8-bit palette images.
// The fixed palette, the same for every image, is a 6x6x6 colour cube (indexes 0..215,
// index = 36 r + 6 g + b with levels 0, 51, .., 255) followed by the 40 greys that lie
// between the cube's six greys (indexes 216..255), so greys come out in 46 even steps.
class ColorQuantizer
{
public:
    static void GetFixedPalette(RGBQUAD palette[256]);
    // Nearest entry of the fixed palette (squared distance).
    static int NearestFixedIndex(int red, int green, int blue);

    // src is 24 bits; dst becomes an 8-bit image with the fixed palette.
    static bool ReduceToFixed(const ImageData& src, bool dither, ImageData* dst);
    // The same reduction between rows of memory (row y at base + y * pitch, reduced in that
    // order), for a caller that keeps its own images; false for an empty size or no memory.
    static bool ReduceRowsToFixed(const unsigned char* src, ptrdiff_t srcPitch, int width, int height, bool dither,
                                  unsigned char* dst, ptrdiff_t dstPitch);
    // src is 24 bits; its exact colours when it has 256 or fewer, else a median-cut palette.
    static bool ReduceOptimized(const ImageData& src, bool dither, ImageData* dst);
    // src is 8 bits; dst becomes 24 bits through the palette.
    static bool ExpandTo24(const ImageData& src, ImageData* dst);
};
