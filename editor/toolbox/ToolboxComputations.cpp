#include "editor/toolbox/ToolboxComputations.h"
#include "editor/toolbox/CImageFilter.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "imaging/CWorkBitmap.h"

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

void RunArtisticEffect(CImageFilter& filter, CPicture& W, int entry, int s, int q)
{
    switch (entry)
    {
    case 0:
        if (CWorkBitmap* bmp = IntoWorkBitmap(W))
        {
            bmp->Oilify(s / 4);
            W.FromLibraryBitmap();
        }
        break;
    case 1:
        if (CWorkBitmap* bmp = IntoWorkBitmap(W))
        {
            bmp->Impressionist(s, s);
            W.FromLibraryBitmap();
        }
        break;
    case 2:
        filter.Sepia((10 - q) * 3);
        break;
    case 3:
        filter.EmbossGrey(2 * q + 2);
        break;
    case 4:
        filter.Relief(2 * q + 2);
        break;
    case 5:
        if (q <= 5)
            filter.EdgeMagnitude((short)q, 1);
        else
            filter.EdgeMagnitude(5, (short)(q - 5));
        break;
    case 6:
    case 7:
    case 8:
        filter.Banding(3, 10 * q, entry - 5);
        break;
    }
}

void RunGeometricEffect(CImageFilter& filter, CPicture& W, const CPicture& B, int entry, int q)
{
    switch (entry)
    {
    case 0:
        filter.Mosaic(q + 1);
        break;
    case 1:
        if (CWorkBitmap* bmp = IntoWorkBitmap(W))
        {
            bmp->RomanMosaic(q + 2, q + 2, 1, 1, 100, 0, 1);
            W.FromLibraryBitmap();
        }
        break;
    case 2:
        if (CWorkBitmap* bmp = IntoWorkBitmap(W))
        {
            bmp->Pointillist(q + 1, RGB(255, 255, 255), 18);
            W.FromLibraryBitmap();
        }
        break;
    case 3:
        filter.SphereBulge(B, 10 * q + 10);
        break;
    case 4:
        filter.HorizontalBulge(B, 10 * q + 10);
        break;
    case 5:
        filter.Twirl(B, (11 - q) * 5);
        break;
    case 6:
        filter.Waves(B, (short)(q + 4), (short)(q + 4), 0);
        break;
    case 7:
        filter.Ripple(B, (short)(3 * q + 15), (short)(3 * q + 15));
        break;
    }
}
}

void ApplyEffectTable(CImageFilter& filter, CPicture& W, const CPicture& B, int kind, int entry, int strength,
                      int transparency)
{
    if (!SameSize(W, B))
        return;
    W.CopyPixels(B);
    filter.m_pTarget = &W;
    const int q = strength / 10;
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
        RunArtisticEffect(filter, W, entry, strength, q);
        break;
    case EFFECT_GEOMETRIC:
        RunGeometricEffect(filter, W, B, entry, q);
        break;
    }
    W.BlendWith(B, transparency);
}

void ApplyFilterTable(CPicture& W, const CPicture& B, int filter, int blur, int strength)
{
    if (!SameSize(W, B))
        return;
    W.CopyPixels(B);
    const int s = strength;
    if (s == 0)
        return;
    const int cx = W.m_nWidth / 2, cy = W.m_nHeight / 2;
    if (filter < FILTER_SHARPEN || filter > FILTER_ANTIALIAS)
        return;
    CWorkBitmap* bmp = IntoWorkBitmap(W);
    if (bmp == nullptr)
        return;
    switch (filter)
    {
    case FILTER_SHARPEN:
        bmp->Sharpen(s * 10);
        break;
    case FILTER_SOFTEN:
        bmp->Sharpen(s * -10);
        break;
    case FILTER_BLUR:
        if (blur == BLUR_AVERAGE)
            bmp->AverageFilter(s);
        else if (blur == BLUR_GAUSSIAN)
            bmp->GaussianFilter(s);
        else if (blur == BLUR_ZOOM)
            bmp->ZoomBlur(s, s, cx, cy);
        else if (blur == BLUR_RADIAL)
            bmp->RadialBlur(s / 4, 3, cx, cy);
        break;
    case FILTER_GAMMA:
        bmp->GammaCorrect(s * 5);
        break;
    case FILTER_ANTIALIAS:
        bmp->AntiAlias(0, s / 10, 1);
        break;
    }
    W.FromLibraryBitmap();
}

void ApplyTuning(CPicture& W, const CPicture& B, const TuningValues& v)
{
    if (!SameSize(W, B))
        return;
    W.CopyPixels(B);
    CWorkBitmap* bmp = nullptr;
    if ((v.contrast != 0 || v.brightness != 0 || v.saturation != 0) && (bmp = IntoWorkBitmap(W)) != nullptr)
    {
        if (v.contrast != 0)
            bmp->ChangeContrast(v.contrast * 10);
        if (v.brightness != 0 || v.saturation != 0)
            bmp->ContBrightInt(0, v.brightness * 10, v.saturation * 10);
        W.FromLibraryBitmap();
    }
    W.AdjustTones(v.light / 2, v.highlight, v.shadow, v.sunlight, v.glow, v.red, v.green, v.blue);
}
