#pragma once
#include "imaging/LBitmapBase.h"

class ImageData;

// The bitmap class the application works with: LBitmapBase plus the effects and filters of
// the image toolbox.
//
// Every effect and filter changes the held 24-bit image in place and keeps its size. It
// returns IMG_SUCCESS, or leaves the image untouched and returns IMG_ERR_NOT_ALLOCATED for
// an empty bitmap, IMG_ERR_UNSUPPORTED for an 8-bit one and IMG_ERR_NO_MEMORY when a work
// buffer cannot be had. Any argument is accepted: values outside the documented range are
// clamped into it, and the neutral value of each argument returns at once. Positions (cx, cy)
// are pixels from the top-left as seen, whatever the view perspective. Effects with a random
// look use a fixed seed, so the same image and arguments always give the same bytes.
class LBitmap : public LBitmapBase
{
public:
    LBitmap();
    virtual ~LBitmap();

    // change -1000..1000: below 0 every channel moves towards mid grey (128; -1000 gives
    // plain grey), above 0 away from it (1000 is a hard threshold: below 128 black, else
    // 255). 0 leaves the image.
    int ChangeContrast(int change);

    // Each -1000..1000, 0 leaving the image, applied in this order: contrast as
    // ChangeContrast; brightness adds brightness x 255 / 1000 to every channel; intensity
    // scales each channel's distance from the pixel's own grey (its luminance) by
    // (1000 + intensity) / 1000, so -1000 greys the pixel and 1000 doubles its colourfulness.
    int ContBrightInt(int contrast, int brightness, int intensity);

    // sharpness -1000..1000. Above 0 an unsharp mask: every channel gains its difference
    // from a 3 x 3 blur times sharpness / 400 (2.5 times at 1000). Below 0 a softening: every
    // channel moves towards that blur by -sharpness / 1000 (the blur itself at -1000).
    int Sharpen(int sharpness);

    // dimension 0..100: mean over a square window dimension pixels across (made odd: radius
    // dimension / 2); edge pixels repeat beyond the border. 0 and 1 leave the image. The
    // running sums make the cost independent of the window.
    int AverageFilter(int dimension);

    // dimension 0..100: a Gaussian blur of standard deviation about dimension / 4, made of
    // three box passes of radius (dimension + 2) / 4. 0 and 1 leave the image.
    int GaussianFilter(int dimension);

    // amount 0..100: each pixel is averaged along its ray towards (cx, cy), over the part of
    // the ray from the pixel to amount / 200 of the way to the centre (so the streaks grow
    // with the distance from the centre; half the way at 100). strength 0..100: how much of
    // the streaked picture replaces the original (percent). Either at 0 leaves the image.
    int ZoomBlur(int amount, int strength, int cx, int cy);

    // angle -360..360 degrees: each pixel is averaged over an arc of that many degrees
    // around (cx, cy), centred on the pixel (a spin blur). quality 1..4: the samples along
    // the arc are a power of two, at most 2^(4 + quality) and fewer when the arc is short
    // (about one per pixel of arc at the farthest corner); quality 4 also blends the four
    // nearest pixels of each sample, lower qualities take the nearest. 0 leaves the image.
    int RadialBlur(int angle, int quality, int cx, int cy);

    // gamma = value / 100 (100 leaves the image; values of 0 or below count as 1): every
    // channel becomes 255 x (channel / 255)^(1 / gamma), so values above 100 brighten.
    int GammaCorrect(int value);

    // Smooths only edge pixels: a pixel whose largest channel difference from one of its
    // four neighbours exceeds threshold (0..255) takes the mean of a window of radius size
    // (0..25; 0 leaves the image) around it; other pixels keep their colour. filter 2 weighs
    // the window like a Gaussian (three box passes of radius size / 2 + 1); any other value
    // takes the plain mean.
    int AntiAlias(int threshold, int size, int filter);

    // radius 0..25: each pixel takes the mean colour of the most frequent of 16 intensity
    // levels among the pixels within radius (a square window cut at the picture's edge;
    // ties go to the darker level). 0 leaves the image.
    int Oilify(int radius);

    // horizontal, vertical 0..100: short horizontal brush strokes. Every row is cut into
    // strokes of horizontal / 10 + 1 pixels (each row starting at its own phase), and each
    // stroke is painted in one colour, taken from the picture at the stroke's start moved by
    // up to (horizontal + 9) / 10 pixels sideways and (vertical + 9) / 10 up or down.
    // (0, 0) leaves the image.
    int Impressionist(int horizontal, int vertical);

    // Tiles of tileWidth x tileHeight pixels (1..4096), each filled with the mean colour of
    // the pixels it covers, separated by grout lines groutWidth pixels wide between columns
    // and groutHeight pixels high between rows (0..4096; tiles start at the top-left, each
    // followed by its grout). groutShade 0..100 is how much of groutColour (a COLORREF)
    // covers the picture on the grout lines (100 solid grout, 0 the picture's own pixels).
    // flags: ROMAN_MOSAIC_STAGGER shifts every other row of tiles by half a tile, as laid
    // stones; other bits are ignored.
    int RomanMosaic(int tileWidth, int tileHeight, int groutWidth, int groutHeight, int groutShade,
                    COLORREF groutColour, unsigned int flags);

    // Round dots of size pixels across (1..100) in the picture's colours on a background of
    // the COLORREF background. density 1..100: the dots lie one per cell of a grid whose
    // spacing is size x (120 - density) / 100 (at least 1 pixel), each at a place within its
    // cell chosen by a fixed seed and coloured like the picture there; at 18 the spacing
    // about equals the dot size, so most of the background is covered.
    int Pointillist(int size, COLORREF background, int density);

    enum { ROMAN_MOSAIC_STAGGER = 1 };

private:
    // The held image checked and turned top-left while op runs; op returns false when out
    // of memory.
    template <class Op>
    int Apply(Op op);
};
