#include "imaging/Resampler.h"
#include "imaging/ImageData.h"
#include "imaging/ResampleTaps.h"
#include <stdlib.h>
#include <string.h>

namespace
{
inline unsigned char ClampByte(int v)
{
    return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
}
}

bool Resampler::ResizeNearest(const ImageData& src, int width, int height, ImageData* dst)
{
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
    if (src.IsEmpty() || src.BitsPerPixel() != 24)
        return false;
    ResampleTaps tx = {}, ty = {};
    int sw = src.Width(), sh = src.Height();
    // Rows first into a 16-bit buffer that keeps 4 extra bits of precision. Its size
    // (new width x old height) is checked before it can wrap around in 32 bits.
    unsigned long long midCount = (unsigned long long)width * 3 * sh;
    if (midCount > 0x10000000ull)
        return false;
    unsigned short* mid = (unsigned short*)malloc(sizeof(unsigned short) * (size_t)midCount);
    if (!mid || !ResampleTaps::Build(sw, width, filter, &tx) || !ResampleTaps::Build(sh, height, filter, &ty) ||
        !dst->Allocate(width, height, 24))
    {
        free(mid);
        ResampleTaps::Free(tx);
        ResampleTaps::Free(ty);
        return false;
    }
    const int shift1 = ResampleTaps::WeightBits - 4;
    for (int y = 0; y < sh; ++y)
    {
        const unsigned char* s = src.Row(y);
        unsigned short* m = mid + (size_t)y * width * 3;
        for (int x = 0; x < width; ++x)
        {
            const int* idx = tx.index + tx.first[x];
            const int* w = tx.weight + tx.first[x];
            int acc[3] = { 1 << (shift1 - 1), 1 << (shift1 - 1), 1 << (shift1 - 1) };
            for (int k = 0; k < tx.count[x]; ++k)
            {
                const unsigned char* p = s + idx[k] * 3;
                acc[0] += p[0] * w[k];
                acc[1] += p[1] * w[k];
                acc[2] += p[2] * w[k];
            }
            for (int c = 0; c < 3; ++c)
            {
                int v = acc[c] >> shift1;
                m[x * 3 + c] = (unsigned short)(v < 0 ? 0 : (v > 255 * 16 ? 255 * 16 : v));
            }
        }
    }
    const int shift2 = ResampleTaps::WeightBits + 4;
    for (int y = 0; y < height; ++y)
    {
        const int* idx = ty.index + ty.first[y];
        const int* w = ty.weight + ty.first[y];
        unsigned char* d = dst->Row(y);
        for (int x = 0; x < width * 3; ++x)
        {
            int acc = 1 << (shift2 - 1);
            for (int k = 0; k < ty.count[y]; ++k)
                acc += mid[(size_t)idx[k] * width * 3 + x] * w[k];
            d[x] = ClampByte(acc >> shift2);
        }
    }
    free(mid);
    ResampleTaps::Free(tx);
    ResampleTaps::Free(ty);
    return true;
}
