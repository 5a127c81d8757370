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

    // False keeps walkers made afterwards on the 4-lane code even where the processor has
    // 8-lane registers (both give the same pixels; tests compare each with the plain walk).
    static bool s_bUseWideRegisters;

private:
    void WalkPacked(const float p[8], float dx, float dy, int count) const;
    // The 8-lane form where the processor has it (and the source is not the target).
    void WalkWide(const float p[8], float dx, float dy, int count) const;
    void WalkEachStep(const float p[8], float dx, float dy, int count) const;

    BYTE* m_pBits;
    const BYTE* m_pSourceBits;
    int m_nWidth, m_nHeight, m_nStride;
    int m_nSourceWidth, m_nSourceHeight, m_nSourceStride;
    UINT m_nKey;
    // Both pictures' sides and strides fit 16 bits, so eight steps at a time are clamped and
    // turned into byte offsets in 16-bit lanes.
    bool m_bPacked;
    // The last pixel in memory of each picture, the one pixel that cannot be read as 4 bytes
    // (-1 when the rows have padding).
    int m_nSourceTail;
    int m_nTail;
    bool m_bWide;
};
