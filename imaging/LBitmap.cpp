/*
 * Limits the arguments of the picture effects and leaves the pixel work to ImageFilters and
 * ImageArtEffects. Each effect method adjusts its numbers first, captures them by copy in a lambda
 * and passes that to Apply, which checks the image, runs the lambda on top-down rows and turns its
 * result into a status. Numbers outside a limited range are pulled to the nearest limit, not
 * reported as errors.
 */
#include "imaging/LBitmap.h"
#include "imaging/ImageArtEffects.h"
#include "imaging/ImageFilters.h"
#include "imaging/ImagingConst.h"

namespace
{
inline int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Centres far outside the picture behave alike; the limit keeps their arithmetic small.
inline int ClampCentre(int v)
{
    return Clamp(v, -ImageData::kMaxDimension, 2 * ImageData::kMaxDimension);
}
}

LBitmap::LBitmap()
{
}

LBitmap::~LBitmap()
{
}

// op runs only on an allocated 24-bit image. The tests for neutral values sit inside op, so a call
// that would change nothing still reports a missing image or another depth. A false from op is
// reported as lack of memory, so op must not return it for any other reason.
template <class Op>
int LBitmap::Apply(Op op)
{
    if (!IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    if (GetBitsPerPixel() != 24)
        return IMG_ERR_UNSUPPORTED;
    // The filters need row 0 at the top; the earlier perspective is put back even when op fails.
    const int perspective = GetViewPerspective();
    ChangeViewPerspective(TOP_LEFT);
    const bool ok = op(Image());
    ChangeViewPerspective(perspective);
    return ok ? IMG_SUCCESS : IMG_ERR_NO_MEMORY;
}

int LBitmap::ChangeContrast(int change)
{
    change = Clamp(change, -1000, 1000);
    return Apply([=](ImageData& image) { return change == 0 || ImageFilters::ChangeContrast(image, change); });
}

int LBitmap::ContBrightInt(int contrast, int brightness, int intensity)
{
    contrast = Clamp(contrast, -1000, 1000);
    brightness = Clamp(brightness, -1000, 1000);
    intensity = Clamp(intensity, -1000, 1000);
    return Apply([=](ImageData& image) {
        return (contrast == 0 && brightness == 0 && intensity == 0)
            || ImageFilters::ContBrightInt(image, contrast, brightness, intensity);
    });
}

int LBitmap::Sharpen(int sharpness)
{
    sharpness = Clamp(sharpness, -1000, 1000);
    return Apply([=](ImageData& image) { return sharpness == 0 || ImageFilters::Sharpen(image, sharpness); });
}

int LBitmap::AverageFilter(int dimension)
{
    dimension = Clamp(dimension, 0, 100);
    // Width 5 gives radius 2, and so does 4: an even width acts as the next odd one.
    return Apply([=](ImageData& image) { return dimension <= 1 || ImageFilters::BoxBlur(image, dimension / 2, 1); });
}

int LBitmap::GaussianFilter(int dimension)
{
    dimension = Clamp(dimension, 0, 100);
    // Three passes add up, so each gets about half the radius of a single mean: 2 to 5 give 1, 6
    // gives 2, 100 gives 25.
    return Apply(
        [=](ImageData& image) { return dimension <= 1 || ImageFilters::BoxBlur(image, (dimension + 2) / 4, 3); });
}

int LBitmap::ZoomBlur(int amount, int strength, int cx, int cy)
{
    amount = Clamp(amount, 0, 100);
    strength = Clamp(strength, 0, 100);
    cx = ClampCentre(cx);
    cy = ClampCentre(cy);
    // The centre is used after the switch to top-down rows and is not converted for a bottom-up
    // image.
    return Apply([=](ImageData& image) {
        return amount == 0 || strength == 0 || ImageFilters::ZoomBlur(image, amount, strength, cx, cy);
    });
}

int LBitmap::RadialBlur(int angle, int quality, int cx, int cy)
{
    angle = Clamp(angle, -360, 360);
    quality = Clamp(quality, 1, 4);
    cx = ClampCentre(cx);
    cy = ClampCentre(cy);
    return Apply([=](ImageData& image) { return angle == 0 || ImageFilters::RadialBlur(image, angle, quality, cx, cy); });
}

int LBitmap::GammaCorrect(int value)
{
    // Only the low end is limited; 100 is the neutral value.
    if (value <= 0)
        value = 1;
    return Apply([=](ImageData& image) { return value == 100 || ImageFilters::GammaCorrect(image, value); });
}

int LBitmap::AntiAlias(int threshold, int size, int filter)
{
    threshold = Clamp(threshold, 0, 255);
    size = Clamp(size, 0, 25);
    return Apply([=](ImageData& image) { return size == 0 || ImageFilters::AntiAlias(image, threshold, size, filter); });
}

int LBitmap::Oilify(int radius)
{
    radius = Clamp(radius, 0, 25);
    return Apply([=](ImageData& image) { return radius == 0 || ImageArtEffects::Oilify(image, radius); });
}

int LBitmap::Impressionist(int horizontal, int vertical)
{
    horizontal = Clamp(horizontal, 0, 100);
    vertical = Clamp(vertical, 0, 100);
    return Apply([=](ImageData& image) {
        return (horizontal == 0 && vertical == 0) || ImageArtEffects::Impressionist(image, horizontal, vertical);
    });
}

int LBitmap::RomanMosaic(int tileWidth, int tileHeight, int groutWidth, int groutHeight, int groutShade,
                         COLORREF groutColour, unsigned int flags)
{
    tileWidth = Clamp(tileWidth, 1, 4096);
    tileHeight = Clamp(tileHeight, 1, 4096);
    groutWidth = Clamp(groutWidth, 0, 4096);
    groutHeight = Clamp(groutHeight, 0, 4096);
    groutShade = Clamp(groutShade, 0, 100);
    const bool stagger = (flags & ROMAN_MOSAIC_STAGGER) != 0;
    // There is no neutral setting here: even 1 x 1 tiles without grout go through the effect.
    return Apply([=](ImageData& image) {
        return ImageArtEffects::RomanMosaic(image, tileWidth, tileHeight, groutWidth, groutHeight, groutShade,
                                            groutColour, stagger);
    });
}

int LBitmap::Pointillist(int size, COLORREF background, int density)
{
    size = Clamp(size, 1, 100);
    density = Clamp(density, 1, 100);
    return Apply([=](ImageData& image) { return ImageArtEffects::Pointillist(image, size, background, density); });
}
