/*
 * Works out, for one axis of a resize, which source pixels feed each output pixel and with what
 * integer weights. Build collects floating-point weights for one output at a time, then normalises
 * and rounds them into that output's fixed-size slot. Free releases what Build allocated.
 */
#include "imaging/ResampleTaps.h"
#include <math.h>
#include <stdlib.h>

namespace
{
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
    // Positions beyond an edge use the edge pixel.
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// Adds weight w for source index j to the open tap list of an output pixel, merging
// repeated (clamped) indexes.
void AddTap(int* index, double* weight, int* n, int j, double w)
{
    // Has no limit check of its own; the room comes from the maxTaps set in Build.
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
}

bool ResampleTaps::Build(int srcLen, int dstLen, Resampler::Filter filter, ResampleTaps* taps)
{
    // Both lengths must be at least 1. A scale above 1 means shrinking.
    double scale = (double)srcLen / dstLen;
    int maxTaps;
    if (filter == Resampler::kLanczos3)
        maxTaps = (int)ceil(3.0 * (scale > 1.0 ? scale : 1.0)) * 2 + 3;
    else
        maxTaps = (scale > 1.0 ? (int)ceil(scale) : 1) + 2;
    taps->maxTaps = maxTaps;
    // Two blocks serve four arrays: count is the second half of first, and weight the second half
    // of index. Pointers from an earlier Build are overwritten, so call Free before building
    // again.
    taps->first = (int*)malloc(sizeof(int) * dstLen * 2);
    taps->index = (int*)malloc(sizeof(int) * (size_t)dstLen * maxTaps * 2);
    double* w = (double*)malloc(sizeof(double) * maxTaps);
    if (!taps->first || !taps->index || !w)
    {
        free(w);
        Free(*taps);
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
            // When shrinking, the kernel is stretched by the scale so that every source pixel
            // contributes. Pixel j has its centre at j + 0.5.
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
            // Shrinking 5 to 2 gives scale 2.5, so output 0 covers [0, 2.5) with weights 1, 1 and
            // 0.5.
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
            // Growing 2 to 4, output 1 lies at x = 0.25 and mixes pixels 0 and 1 as 0.75 and 0.25.
            // Output 0 lies at -0.25, where both taps clamp to pixel 0 and merge.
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
            // Weights 1, 1, 0.5 round to 6554, 6554, 3277, which is one too many; the first of the
            // biggest is lowered to 6553.
            iw[k] = (int)floor(w[k] / total * WeightOne + 0.5);
            sum += iw[k];
            if (iw[k] > iw[biggest])
                biggest = k;
        }
        if (n > 0)
            iw[biggest] += WeightOne - sum;   // so a flat area stays exactly flat
        taps->first[i] = i * maxTaps;
        taps->count[i] = n;
    }
    free(w);
    return true;
}

void ResampleTaps::Free(ResampleTaps& t)
{
    // count and weight point into these two blocks and must not be freed themselves.
    free(t.first);
    free(t.index);
    t.first = t.count = t.index = t.weight = 0;
}
