#include "imaging/Resampler.h"
#include "imaging/ImageData.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const int kWeightBits = 14;
const int kWeightOne = 1 << kWeightBits;

// The taps of one axis: for output i, taps first[i] .. first[i] + count[i] - 1 of
// index/weight, with weights in 1/kWeightOne summing to exactly kWeightOne.
struct AxisTaps
{
    int* first;
    int* count;
    int* index;
    int* weight;
    int maxTaps;
};

void FreeTaps(AxisTaps& t)
{
    free(t.first);
    free(t.index);
    t.first = t.count = t.index = t.weight = 0;
}

double Sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    double px = 3.14159265358979323846 * x;
    return sin(px) / px;
}

double Lanczos3(double x)
{
    if (x <= -3.0 || x >= 3.0)
        return 0.0;
    return Sinc(x) * Sinc(x / 3.0);
}

int ClampIndex(int i, int n)
{
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// Adds weight w for source index j to the open tap list of an output pixel, merging
// repeated (clamped) indexes.
void AddTap(int* index, double* weight, int* n, int j, double w)
{
    for (int k = 0; k < *n; ++k)
        if (index[k] == j)
        {
            weight[k] += w;
            return;
        }
    index[*n] = j;
    weight[*n] = w;
    ++*n;
}

bool BuildTaps(int srcLen, int dstLen, Resampler::Filter filter, AxisTaps* taps)
{
    double scale = (double)srcLen / dstLen;
    int maxTaps;
    if (filter == Resampler::kLanczos3)
        maxTaps = (int)ceil(3.0 * (scale > 1.0 ? scale : 1.0)) * 2 + 3;
    else
        maxTaps = (scale > 1.0 ? (int)ceil(scale) : 1) + 2;
    taps->maxTaps = maxTaps;
    taps->first = (int*)malloc(sizeof(int) * dstLen * 2);
    taps->index = (int*)malloc(sizeof(int) * (size_t)dstLen * maxTaps * 2);
    double* w = (double*)malloc(sizeof(double) * maxTaps);
    if (!taps->first || !taps->index || !w)
    {
        free(w);
        FreeTaps(*taps);
        return false;
    }
    taps->count = taps->first + dstLen;
    taps->weight = taps->index + (size_t)dstLen * maxTaps;
    for (int i = 0; i < dstLen; ++i)
    {
        int* idx = taps->index + (size_t)i * maxTaps;
        int n = 0;
        if (filter == Resampler::kLanczos3)
        {
            double support = scale > 1.0 ? scale : 1.0;
            double centre = (i + 0.5) * scale;
            int lo = (int)floor(centre - 3.0 * support);
            int hi = (int)ceil(centre + 3.0 * support);
            for (int j = lo; j <= hi && n < maxTaps; ++j)
            {
                double v = Lanczos3((j + 0.5 - centre) / support);
                if (v != 0.0)
                    AddTap(idx, w, &n, ClampIndex(j, srcLen), v);
            }
        }
        else if (scale > 1.0)
        {
            // Area average: the source interval [i*scale, (i+1)*scale).
            double a = i * scale, b = (i + 1) * scale;
            for (int j = (int)floor(a); j < b && n < maxTaps; ++j)
            {
                double lo = j > a ? j : a;
                double hi = j + 1 < b ? j + 1 : b;
                if (hi > lo)
                    AddTap(idx, w, &n, ClampIndex(j, srcLen), hi - lo);
            }
        }
        else
        {
            double x = (i + 0.5) * scale - 0.5;
            int j = (int)floor(x);
            double f = x - j;
            AddTap(idx, w, &n, ClampIndex(j, srcLen), 1.0 - f);
            if (f > 0.0)
                AddTap(idx, w, &n, ClampIndex(j + 1, srcLen), f);
        }
        double total = 0.0;
        for (int k = 0; k < n; ++k)
            total += w[k];
        int* iw = taps->weight + (size_t)i * maxTaps;
        int sum = 0, biggest = 0;
        for (int k = 0; k < n; ++k)
        {
            iw[k] = (int)floor(w[k] / total * kWeightOne + 0.5);
            sum += iw[k];
            if (iw[k] > iw[biggest])
                biggest = k;
        }
        if (n > 0)
            iw[biggest] += kWeightOne - sum;   // so a flat area stays exactly flat
        taps->first[i] = i * maxTaps;
        taps->count[i] = n;
    }
    free(w);
    return true;
}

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
    AxisTaps tx = {}, ty = {};
    int sw = src.Width(), sh = src.Height();
    // Rows first into a 16-bit buffer that keeps 4 extra bits of precision. Its size
    // (new width x old height) is checked before it can wrap around in 32 bits.
    unsigned long long midCount = (unsigned long long)width * 3 * sh;
    if (midCount > 0x10000000ull)
        return false;
    unsigned short* mid = (unsigned short*)malloc(sizeof(unsigned short) * (size_t)midCount);
    if (!mid || !BuildTaps(sw, width, filter, &tx) || !BuildTaps(sh, height, filter, &ty) ||
        !dst->Allocate(width, height, 24))
    {
        free(mid);
        FreeTaps(tx);
        FreeTaps(ty);
        return false;
    }
    const int shift1 = kWeightBits - 4;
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
    const int shift2 = kWeightBits + 4;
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
    FreeTaps(tx);
    FreeTaps(ty);
    return true;
}
