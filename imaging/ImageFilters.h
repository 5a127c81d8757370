#pragma once

class ImageData;

// Tone and blur filters on a non-empty 24-bit image, rows top-down. Arguments are already
// clamped to their ranges by the caller (LBitmap, which documents them). Each returns false,
// with the image unchanged, when a work buffer cannot be had.
class ImageFilters
{
public:
    static bool ChangeContrast(ImageData& image, int change);
    static bool ContBrightInt(ImageData& image, int contrast, int brightness, int intensity);
    static bool Sharpen(ImageData& image, int sharpness);
    // Box passes of the given radius (1 pass: a mean; 3 passes: close to a Gaussian).
    static bool BoxBlur(ImageData& image, int radius, int passes);
    static bool ZoomBlur(ImageData& image, int amount, int strength, int cx, int cy);
    static bool RadialBlur(ImageData& image, int angle, int quality, int cx, int cy);
    static bool GammaCorrect(ImageData& image, int value);
    static bool AntiAlias(ImageData& image, int threshold, int size, int filter);

    // The 256-entry table of ChangeContrast.
    static void ContrastTable(int change, unsigned char table[256]);
    // Every channel through one 256-entry table.
    static void ApplyTable(ImageData& image, const unsigned char table[256]);
};
