#pragma once
// The walk of the triangle warp: one segment of destination points, half a pixel apart,
// each painting the matching point of a source segment into the target. Destination x, y and
// source x, y of step j are each (int)((a + j (b - a) / M) / 2) in single precision; the
// walker does those operations lane for lane in packed registers, so every pixel is the one
// the plain formula gives, in the same order.
#include <windows.h>
#include <emmintrin.h>

class CPicture;

class WarpWalker
{
public:
    // Both pictures must have pixels.
    WarpWalker(CPicture& target, const CPicture& source);

    // p: source A' (x, y), source B', destination A, destination B, in half pixels. Each step
    // lands on a destination pixel (skipped outside the target) that takes the source pixel
    // (clamped into the source) when it has the key colour, else the per-channel average
    // (a + b) / 2 of both.
    void Walk(const float p[8]) const;

private:
    void WalkPacked(const float p[8], __m128 dx, __m128 dy, __m128 sdx, __m128 sdy, __m128 steps,
                    int count) const;
    void WalkEachStep(const float p[8], __m128 delta, __m128 steps, int count) const;
    void Blend(BYTE* d, const BYTE* s) const;

    BYTE* m_pTopRow;
    const BYTE* m_pSourceTopRow;
    int m_nWidth, m_nHeight, m_nStride;
    int m_nSourceWidth, m_nSourceHeight, m_nSourceStride;
    UINT m_nKey;
    // Both pictures' sides and strides fit 16 bits, so four steps at a time are clamped and
    // turned into byte offsets in 16-bit lanes.
    bool m_bPacked;
    __m128i m_TargetLimit, m_SourceLimit;      // x, x, x, x, y, y, y, y: the last column and row
    __m128i m_TargetFactors, m_SourceFactors;  // 3, -stride, repeated: offset = 3 x - y stride
};
