/*
 * Rebuilds the working picture from the backup for one setting of the controls, so successive
 * changes do not pile up. An operation either works on the picture through CImageFilter and
 * CPicture, or goes through the shared work bitmap, which is filled from the picture, processed
 * and copied back. The table functions turn list entries and slider strengths into operation
 * parameters. When the library path fails, the public function restores the backup's pixels and
 * returns false.
 */
#include "editor/toolbox/ToolboxComputations.h"
#include "editor/toolbox/CImageFilter.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"

namespace
{
bool SameSize(const CPicture& W, const CPicture& B)
{
    return W.m_pBits != nullptr && B.m_pBits != nullptr && W.m_nWidth == B.m_nWidth && W.m_nHeight == B.m_nHeight
        && W.m_nStride == B.m_nStride;
}

// W into the work bitmap; null when there is none or W cannot be copied in, and the
// picture then stays as it was.
CWorkBitmap* IntoWorkBitmap(CPicture& W)
{
    CWorkBitmap* bmp = g_imageHost.pWorkBitmap;
    return bmp != nullptr && W.ToLibraryBitmap() ? bmp : nullptr;
}

// The library's result back into W; false, with W as it went in, when the operation or either
// transfer failed for want of memory.
bool FromWorkBitmap(CPicture& W, int result)
{
    // The copy back is skipped after a failed operation, so a half-processed bitmap does not reach
    // W.
    return result == IMG_SUCCESS && W.FromLibraryBitmap();
}

// s is the full strength and q its tenth, so 0..100 and 0..10. An entry outside 0..8 changes
// nothing and still counts as success.
bool RunArtisticEffect(CImageFilter& filter, CPicture& W, int entry, int s, int q)
{
    CWorkBitmap* bmp = nullptr;
    switch (entry)
    {
    case 0:
        return (bmp = IntoWorkBitmap(W)) != nullptr && FromWorkBitmap(W, bmp->Oilify(s / 4));
    case 1:
        return (bmp = IntoWorkBitmap(W)) != nullptr && FromWorkBitmap(W, bmp->Impressionist(s, s));
    case 2:
        // The parameter falls as the strength rises: q 0 gives 30, q 10 gives 0.
        filter.Sepia((10 - q) * 3);
        break;
    case 3:
        filter.EmbossGrey(2 * q + 2);
        break;
    case 4:
        filter.Relief(2 * q + 2);
        break;
    case 5:
        // The first argument grows up to 5, then the second takes over: q 3 gives (3, 1), q 8
        // gives (5, 3).
        if (q <= 5)
            filter.EdgeMagnitude((short)q, 1);
        else
            filter.EdgeMagnitude(5, (short)(q - 5));
        break;
    case 6:
    case 7:
    case 8:
        // Entries 6, 7 and 8 differ only in the last argument, 1, 2 or 3.
        filter.Banding(3, 10 * q, entry - 5);
        break;
    }
    return true;
}

bool RunGeometricEffect(CImageFilter& filter, CPicture& W, const CPicture& B, int entry, int q)
{
    CWorkBitmap* bmp = nullptr;
    switch (entry)
    {
    case 0:
        filter.Mosaic(q + 1);
        break;
    case 1:
        return (bmp = IntoWorkBitmap(W)) != nullptr
               && FromWorkBitmap(W, bmp->RomanMosaic(q + 2, q + 2, 1, 1, 100, 0, 1));
    case 2:
        return (bmp = IntoWorkBitmap(W)) != nullptr
               && FromWorkBitmap(W, bmp->Pointillist(q + 1, RGB(255, 255, 255), 18));
    case 3:
        filter.SphereBulge(B, 10 * q + 10);
        break;
    case 4:
        filter.HorizontalBulge(B, 10 * q + 10);
        break;
    case 5:
        // Runs from 55 at q 0 down to 5 at q 10, so it does not reach zero.
        filter.Twirl(B, (11 - q) * 5);
        break;
    case 6:
        filter.Waves(B, (short)(q + 4), (short)(q + 4), 0);
        break;
    case 7:
        filter.Ripple(B, (short)(3 * q + 15), (short)(3 * q + 15));
        break;
    }
    return true;
}
}

bool ApplyEffectTable(CImageFilter& filter, CPicture& W, const CPicture& B, int kind, int entry, int strength,
                      int transparency)
{
    // A mismatch returns true because false is kept for a failed library operation.
    if (!SameSize(W, B))
        return true;
    W.CopyPixels(B);
    // The target stays set after the return, so the filter must not be used on it once W is gone.
    filter.m_pTarget = &W;
    // Integer division makes steps of ten: strength 57 gives 5, and anything below 10 gives 0.
    const int q = strength / 10;
    bool done = true;
    switch (kind)
    {
    case EFFECT_GREYSCALE:
        W.ToGreyscale();
        break;
    case EFFECT_NEGATIVE:
        W.Invert();
        break;
    case EFFECT_ART_MEDIA:
        filter.ArtMedia(B, q, entry, 0);
        break;
    case EFFECT_ARTISTIC:
        done = RunArtisticEffect(filter, W, entry, strength, q);
        break;
    case EFFECT_GEOMETRIC:
        done = RunGeometricEffect(filter, W, B, entry, q);
        break;
    }
    if (!done)
    {
        W.CopyPixels(B);
        return false;
    }
    W.BlendWith(B, transparency);
    return true;
}

namespace
{
int RunFilter(CWorkBitmap& bmp, int filter, int blur, int s, int cx, int cy)
{
    switch (filter)
    {
    case FILTER_SHARPEN:
        return bmp.Sharpen(s * 10);
    case FILTER_SOFTEN:
        // Softening is sharpening with a negative amount: s 30 gives -300.
        return bmp.Sharpen(s * -10);
    case FILTER_BLUR:
        if (blur == BLUR_AVERAGE)
            return bmp.AverageFilter(s);
        if (blur == BLUR_GAUSSIAN)
            return bmp.GaussianFilter(s);
        if (blur == BLUR_ZOOM)
            return bmp.ZoomBlur(s, s, cx, cy);
        if (blur == BLUR_RADIAL)
            return bmp.RadialBlur(s / 4, 3, cx, cy);
        // An unknown blur kind leaves the bitmap unchanged and succeeds.
        return IMG_SUCCESS;
    case FILTER_GAMMA:
        return bmp.GammaCorrect(s * 5);
    default:
        // Only FILTER_ANTIALIAS arrives here, since ApplyFilterTable turns away kinds outside the
        // enum's range.
        return bmp.AntiAlias(0, s / 10, 1);
    }
}
}

bool ApplyFilterTable(CPicture& W, const CPicture& B, int filter, int blur, int strength)
{
    if (!SameSize(W, B))
        return true;
    W.CopyPixels(B);
    const int s = strength;
    if (s == 0 || filter < FILTER_SHARPEN || filter > FILTER_ANTIALIAS)
        return true;
    CWorkBitmap* bmp = IntoWorkBitmap(W);
    if (bmp != nullptr && FromWorkBitmap(W, RunFilter(*bmp, filter, blur, s, W.m_nWidth / 2, W.m_nHeight / 2)))
        return true;
    W.CopyPixels(B);
    return false;
}

bool ApplyTuning(CPicture& W, const CPicture& B, const TuningValues& v)
{
    if (!SameSize(W, B))
        return true;
    W.CopyPixels(B);
    // With all three at zero the work bitmap is not needed, so a lack of memory cannot fail the
    // call.
    if (v.contrast != 0 || v.brightness != 0 || v.saturation != 0)
    {
        CWorkBitmap* bmp = IntoWorkBitmap(W);
        // A missing bitmap becomes an error code, which skips the library calls below and makes
        // FromWorkBitmap return false.
        int result = bmp != nullptr ? IMG_SUCCESS : IMG_ERR_NO_MEMORY;
        if (result == IMG_SUCCESS && v.contrast != 0)
            result = bmp->ChangeContrast(v.contrast * 10);
        // Contrast is passed as 0 because the call above has already applied it.
        if (result == IMG_SUCCESS && (v.brightness != 0 || v.saturation != 0))
            result = bmp->ContBrightInt(0, v.brightness * 10, v.saturation * 10);
        if (!FromWorkBitmap(W, result))
        {
            W.CopyPixels(B);
            return false;
        }
    }
    // Works on the library part's result, so it has to come last. Light is halved to -50..50.
    W.AdjustTones(v.light / 2, v.highlight, v.shadow, v.sunlight, v.glow, v.red, v.green, v.blue);
    return true;
}
