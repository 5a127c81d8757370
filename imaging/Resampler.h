#pragma once

class ImageData;

// Image resizing. Filtered modes work on 24-bit images and are separable: each axis is
// resampled with its own weights (rows first, then columns).
class Resampler
{
public:
    enum Filter
    {
        kAreaBilinear = 1,   // area average along a shrinking axis, bilinear along a growing one
        kLanczos3 = 2        // windowed sinc, widened by the shrink factor
    };

    // Any depth; dst gets src's depth and palette.
    static bool ResizeNearest(const ImageData& src, int width, int height, ImageData* dst);
    // 24-bit src only.
    static bool ResizeFiltered(const ImageData& src, int width, int height, Filter filter, ImageData* dst);
};
