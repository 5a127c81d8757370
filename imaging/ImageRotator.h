#pragma once
#include <windows.h>

class ImageData;

// Turns a 24-bit image about its centre.
class ImageRotator
{
public:
    // angle in hundredths of a degree, clockwise as seen (y downwards). resize grows the
    // canvas to the turned image's bounding box, else the size stays. resample samples
    // bilinearly, else the nearest pixel. Pixels outside the source take fill (COLORREF).
    static bool Rotate(const ImageData& src, int angle, bool resize, bool resample, COLORREF fill,
                       ImageData* dst);
    // Exact sine and cosine for whole quarter turns, the library functions otherwise.
    static void SinCos(int angle, double* sine, double* cosine);
};
