#pragma once
#include <windows.h>

class ImageData;

// The painterly effects on a non-empty 24-bit image, rows top-down. Arguments are already
// clamped to their ranges by the caller (LBitmap, which documents them). Random looks come
// from a hash of the pixel position with a fixed seed. Each returns false, with the image
// unchanged, when a work buffer cannot be had.
class ImageArtEffects
{
public:
    static bool Oilify(ImageData& image, int radius);
    static bool Impressionist(ImageData& image, int horizontal, int vertical);
    static bool RomanMosaic(ImageData& image, int tileWidth, int tileHeight, int groutWidth, int groutHeight,
                            int groutShade, COLORREF groutColour, bool stagger);
    static bool Pointillist(ImageData& image, int size, COLORREF background, int density);
};
