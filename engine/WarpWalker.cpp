#include "engine/WarpWalker.h"
#include "engine/CPicture.h"
#include <stddef.h>
#include <string.h>

namespace
{
inline int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline int Lane(__m128i v, int lane)
{
    alignas(16) int values[4];
    _mm_store_si128((__m128i*)values, v);
    return values[lane];
}

// (int)((a + j d / M) / 2) for the four j of fj; the halving is exact either way.
inline __m128i StepCoordinates(__m128 a, __m128 d, __m128 fj, __m128 steps)
{
    return _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(a, _mm_div_ps(_mm_mul_ps(fj, d), steps)), _mm_set1_ps(0.5f)));
}

// Four x and four y clamped into 0..limit, interleaved (x, y) and turned into byte offsets.
inline __m128i ByteOffsets(__m128i xy, __m128i factors)
{
    return _mm_madd_epi16(_mm_unpacklo_epi16(xy, _mm_unpackhi_epi64(xy, xy)), factors);
}
}

WarpWalker::WarpWalker(CPicture& target, const CPicture& source)
    : m_pTopRow(target.m_pBits + (ptrdiff_t)(target.m_nHeight - 1) * target.m_nStride),
      m_pSourceTopRow(source.m_pBits + (ptrdiff_t)(source.m_nHeight - 1) * source.m_nStride),
      m_nWidth(target.m_nWidth), m_nHeight(target.m_nHeight), m_nStride(target.m_nStride),
      m_nSourceWidth(source.m_nWidth), m_nSourceHeight(source.m_nHeight), m_nSourceStride(source.m_nStride),
      m_nKey(GetBValue(WarpKeyColour) | (UINT)GetGValue(WarpKeyColour) << 8 | (UINT)GetRValue(WarpKeyColour) << 16)
{
    m_bPacked = m_nStride <= 32767 && m_nHeight <= 32767 && m_nSourceStride <= 32767 && m_nSourceHeight <= 32767;
    m_TargetLimit = _mm_setr_epi16((short)(m_nWidth - 1), (short)(m_nWidth - 1), (short)(m_nWidth - 1),
                                   (short)(m_nWidth - 1), (short)(m_nHeight - 1), (short)(m_nHeight - 1),
                                   (short)(m_nHeight - 1), (short)(m_nHeight - 1));
    m_SourceLimit = _mm_setr_epi16((short)(m_nSourceWidth - 1), (short)(m_nSourceWidth - 1),
                                   (short)(m_nSourceWidth - 1), (short)(m_nSourceWidth - 1),
                                   (short)(m_nSourceHeight - 1), (short)(m_nSourceHeight - 1),
                                   (short)(m_nSourceHeight - 1), (short)(m_nSourceHeight - 1));
    m_TargetFactors = _mm_set1_epi32((int)(((UINT)(WORD)(short)-m_nStride << 16) | 3u));
    m_SourceFactors = _mm_set1_epi32((int)(((UINT)(WORD)(short)-m_nSourceStride << 16) | 3u));
}

// The average is taken on the packed pixel without carries between bytes, and the key test
// picks it or the source without a branch: the walk meets each pixel about four times, first
// on the key colour and then not, which no branch predicts. A pixel is read and written as
// the same two pieces, so a step on the pixel just written gets it forwarded from the store.
inline void WarpWalker::Blend(BYTE* d, const BYTE* s) const
{
    WORD low;
    memcpy(&low, d, 2);
    const UINT dv = low | (UINT)d[2] << 16;
    memcpy(&low, s, 2);
    const UINT sv = low | (UINT)s[2] << 16;
    const UINT average = (dv & sv) + (((dv ^ sv) & 0xFEFEFEu) >> 1);
    const UINT v = dv == m_nKey ? sv : average;
    low = (WORD)v;
    memcpy(d, &low, 2);
    d[2] = (BYTE)(v >> 16);
}

void WarpWalker::Walk(const float p[8]) const
{
    const float sax = p[0], say = p[1], sbx = p[2], sby = p[3], ax = p[4], ay = p[5], bx = p[6], by = p[7];
    float dx = bx - ax, dy = by - ay;
    float adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int M = (int)(adx > ady ? adx : ady);
    if (M <= 0)
        return;
    const __m128 steps = _mm_set1_ps((float)M);
    if (m_bPacked)
        WalkPacked(p, _mm_set1_ps(dx), _mm_set1_ps(dy), _mm_set1_ps(sbx - sax), _mm_set1_ps(sby - say), steps, M);
    else
        WalkEachStep(p, _mm_setr_ps(dx, dy, sbx - sax, sby - say), steps, M);
}

// Four steps at a time, one coordinate per register.
void WarpWalker::WalkPacked(const float p[8], __m128 dx, __m128 dy, __m128 sdx, __m128 sdy, __m128 steps,
                            int count) const
{
    const __m128 ax = _mm_set1_ps(p[4]), ay = _mm_set1_ps(p[5]), sax = _mm_set1_ps(p[0]), say = _mm_set1_ps(p[1]);
    const __m128i zero = _mm_setzero_si128();
    __m128i j4 = _mm_setr_epi32(0, 1, 2, 3);
    alignas(16) int dOff[4], sOff[4];
    for (int j = 0; j < count; j += 4)
    {
        const __m128 fj = _mm_cvtepi32_ps(j4);
        j4 = _mm_add_epi32(j4, _mm_set1_epi32(4));
        // Saturation keeps every coordinate out of 16 bits outside the pictures, as it was.
        const __m128i dxy = _mm_packs_epi32(StepCoordinates(ax, dx, fj, steps), StepCoordinates(ay, dy, fj, steps));
        __m128i sxy = _mm_packs_epi32(StepCoordinates(sax, sdx, fj, steps), StepCoordinates(say, sdy, fj, steps));
        sxy = _mm_min_epi16(_mm_max_epi16(sxy, zero), m_SourceLimit);
        const __m128i dClamped = _mm_min_epi16(_mm_max_epi16(dxy, zero), m_TargetLimit);
        const int inside = _mm_movemask_epi8(_mm_cmpeq_epi16(dClamped, dxy));
        _mm_store_si128((__m128i*)dOff, ByteOffsets(dClamped, m_TargetFactors));
        _mm_store_si128((__m128i*)sOff, ByteOffsets(sxy, m_SourceFactors));
        const int n = count - j < 4 ? count - j : 4;
        if (inside == 0xFFFF)
        {
            for (int k = 0; k < n; ++k)
                Blend(m_pTopRow + dOff[k], m_pSourceTopRow + sOff[k]);
            continue;
        }
        for (int k = 0; k < n; ++k)
        {
            // Lane k's x in bits 2k, its y in bits 8 + 2k.
            if ((inside >> (2 * k)) & (inside >> (8 + 2 * k)) & 1)
                Blend(m_pTopRow + dOff[k], m_pSourceTopRow + sOff[k]);
        }
    }
}

// One step at a time, the four coordinates in one register, for pictures too large for the
// 16-bit lanes.
void WarpWalker::WalkEachStep(const float p[8], __m128 delta, __m128 steps, int count) const
{
    const __m128 base = _mm_setr_ps(p[4], p[5], p[0], p[1]);
    for (int j = 0; j < count; ++j)
    {
        const __m128i c = StepCoordinates(base, delta, _mm_set1_ps((float)j), steps);
        const int px = Lane(c, 0), py = Lane(c, 1);
        if (px < 0 || py < 0 || px >= m_nWidth || py >= m_nHeight)
            continue;
        const int qx = ClampInt(Lane(c, 2), 0, m_nSourceWidth - 1);
        const int qy = ClampInt(Lane(c, 3), 0, m_nSourceHeight - 1);
        Blend(m_pTopRow - (ptrdiff_t)py * m_nStride + 3 * px,
              m_pSourceTopRow - (ptrdiff_t)qy * m_nSourceStride + 3 * qx);
    }
}
