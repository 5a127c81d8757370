/*
 * Resizes images either by picking the nearest source pixel, for any depth, or by filtering 24-bit
 * pixels through FrameResampler. The nearest mode writes straight into dst, while the filtered one
 * builds its result aside.
 */
#include "imaging/Resampler.h"
#include "imaging/ImageData.h"
#include "imaging/FrameResampler.h"
#include <stdlib.h>
#include <string.h>

bool Resampler::ResizeNearest(const ImageData& src, int width, int height, ImageData* dst)
{
    // dst is allocated before src is read, so the two must be different images.
    if (src.IsEmpty() || !dst->Allocate(width, height, src.BitsPerPixel()))
        return false;
    memcpy(dst->m_Palette, src.m_Palette, sizeof(dst->m_Palette));
    dst->m_nPaletteSize = src.m_nPaletteSize;
    int bpp = src.BitsPerPixel() / 8;
    int* columns = (int*)malloc(sizeof(int) * width);
    if (!columns)
    {
        dst->Free();
        return false;
    }
    // Samples at pixel centres: going from 10 to 4 columns picks 1, 3, 6 and 8. The entries are
    // byte offsets, already multiplied by the pixel size.
    for (int x = 0; x < width; ++x)
        columns[x] = (int)(((long long)x * 2 + 1) * src.Width() / (2LL * width)) * bpp;
    for (int y = 0; y < height; ++y)
    {
        int sy = (int)(((long long)y * 2 + 1) * src.Height() / (2LL * height));
        const unsigned char* s = src.Row(sy);
        unsigned char* d = dst->Row(y);
        if (bpp == 1)
            for (int x = 0; x < width; ++x)
                d[x] = s[columns[x]];
        else
            for (int x = 0; x < width; ++x, d += 3)
            {
                const unsigned char* p = s + columns[x];
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
            }
    }
    free(columns);
    return true;
}

bool Resampler::ResizeFiltered(const ImageData& src, int width, int height, Filter filter, ImageData* dst)
{
    // Palette indexes can't be averaged, so 8-bit images are refused.
    if (src.IsEmpty() || src.BitsPerPixel() != 24)
        return false;
    ImageData result;
    FrameResampler resampler;
    if (!result.Allocate(width, height, 24)
        || !resampler.Resample(src.Pixels(), src.Stride(), src.Width(), src.Height(), result.Pixels(), result.Stride(),
                               width, height, filter))
        return false;
    // Swapped in only on success, so a failure leaves dst unchanged.
    dst->Swap(result);
    return true;
}
