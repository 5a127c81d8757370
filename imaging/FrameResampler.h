#pragma once
#include "imaging/ResampleTaps.h"
#include <stddef.h>

// The library's one filtered resize (LBitmapBase::Size in SIZE_RESAMPLE and SIZE_BICUBIC
// modes goes through it, as do the renderer's caches and panning frames): each axis is
// resampled with its own weights, rows across first into values with 4 extra bits, then down
// into bytes. For a caller that resizes every frame the weights of each axis are kept until
// its sizes or filter change; the rows filtered across are kept in a small ring (only the
// rows the current output row reads) instead of a whole intermediate image, and the pixels
// are read and written in place, so a frame costs no allocation and no copy.
class FrameResampler
{
public:
    FrameResampler();
    ~FrameResampler();

    // src and dst are the addresses of the top-left pixel; a pitch is the byte distance
    // from a row to the row below it (negative for bottom-up DIB sections). False, with dst
    // untouched, when a size is below 1 or memory runs out.
    bool Resample(const unsigned char* src, ptrdiff_t srcPitch, int srcWidth, int srcHeight, unsigned char* dst,
                  ptrdiff_t dstPitch, int dstWidth, int dstHeight,
                  Resampler::Filter filter = Resampler::kAreaBilinear);

private:
    struct Axis
    {
        int srcLen;
        int dstLen;
        Resampler::Filter filter;
        ResampleTaps taps;
    };

    static bool PrepareAxis(Axis& axis, int srcLen, int dstLen, Resampler::Filter filter);
    bool PrepareRing(int slots, int width);
    void FreeRing();
    bool PrepareFixedTaps();
    void FilterRow(const unsigned char* src, unsigned short* mid) const;
    const unsigned short* FilteredRow(const unsigned char* src, ptrdiff_t srcPitch, int row);
    void BlendRows(int y, const unsigned char* src, ptrdiff_t srcPitch, unsigned char* dst);

    Axis m_X;
    Axis m_Y;
    int* m_pFixedOffsets;      // per output pixel: byte offset of its run of taps across
    int* m_pFixedWeights;      // m_nFixedTaps weights per output pixel
    int m_nFixedTaps;          // 0: the general loop over m_X's taps
    unsigned short* m_pRing;   // m_nSlots rows of m_nRingWidth values, each row filtered across
    int* m_pSlotRow;           // the source row each slot holds, -1 for none
    const unsigned short** m_pRows;   // per output row: the filtered rows it reads
    int* m_pWeights;                  // and their weights
    int m_nSlots;
    int m_nRingWidth;          // values per ring row: 3 per output pixel, padded for vector reads

    FrameResampler(const FrameResampler&);
    FrameResampler& operator=(const FrameResampler&);
};
