#pragma once
#include "imaging/Resampler.h"

// The weights of one axis of a filtered resize: output i reads the taps first[i] ..
// first[i] + count[i] - 1 of index (source positions) and weight (in 1/WeightOne, summing
// to exactly WeightOne, so a flat area stays flat). Both arrays are malloc'ed.
struct ResampleTaps
{
    enum { WeightBits = 14, WeightOne = 1 << WeightBits };

    int* first;
    int* count;
    int* index;
    int* weight;
    int maxTaps;   // taps reserved per output

    // False (and nothing held) when out of memory.
    static bool Build(int srcLen, int dstLen, Resampler::Filter filter, ResampleTaps* taps);
    static void Free(ResampleTaps& t);
};
