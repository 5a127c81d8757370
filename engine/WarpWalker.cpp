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

// Eight x and y from 16-bit lanes, clamped already, to the byte offsets from the start of the
// pixel memory: (rows - 1 - y) stride + 3 x, as pairs (3, -stride) multiplied and added.
inline void ByteOffsets(__m128i x, __m128i y, __m128i factors, __m128i lastRow, UINT out[8])
{
    _mm_store_si128((__m128i*)out, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(x, y), factors), lastRow));
    _mm_store_si128((__m128i*)(out + 4), _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(x, y), factors), lastRow));
}

inline __m128i Clamp16(__m128i v, __m128i limit)
{
    return _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), limit);
}

inline UINT ReadPixel(const BYTE* p)
{
    WORD low;
    memcpy(&low, p, 2);
    return low | (UINT)p[2] << 16;
}

// The average is taken on the packed pixel without carries between bytes. The destination is
// read and written as the same two pieces, so a step on the pixel just written gets it
// forwarded from the store.
inline void Blend(BYTE* d, UINT sv, UINT key)
{
    const UINT dv = ReadPixel(d);
    const UINT v = dv == key ? sv : (dv & sv) + (((dv ^ sv) & 0xFEFEFEu) >> 1);
    const WORD low = (WORD)v;
    memcpy(d, &low, 2);
    d[2] = (BYTE)(v >> 16);
}

// The source pixel as a 4-byte read. The fourth byte can stay: the average clears it (the
// destination's is 0), and a copied source pixel loses it when stored.
inline UINT ReadPixelWide(const BYTE* p)
{
    UINT v;
    memcpy(&v, p, 4);
    return v;
}
}

WarpWalker::WarpWalker(CPicture& target, const CPicture& source)
    : m_pBits(target.m_pBits), m_pSourceBits(source.m_pBits), m_nWidth(target.m_nWidth), m_nHeight(target.m_nHeight),
      m_nStride(target.m_nStride), m_nSourceWidth(source.m_nWidth), m_nSourceHeight(source.m_nHeight),
      m_nSourceStride(source.m_nStride),
      m_nKey(GetBValue(WarpKeyColour) | (UINT)GetGValue(WarpKeyColour) << 8 | (UINT)GetRValue(WarpKeyColour) << 16)
{
    m_bPacked = m_nStride <= 32767 && m_nHeight <= 32767 && m_nSourceStride <= 32767 && m_nSourceHeight <= 32767;
    m_nSourceTail = m_nSourceStride > 3 * m_nSourceWidth ? -1 : (m_nSourceHeight - 1) * m_nSourceStride + 3 * (m_nSourceWidth - 1);
}

void WarpWalker::Walk(const float p[8]) const
{
    const float ax = p[4], ay = p[5], bx = p[6], by = p[7];
    float dx = bx - ax, dy = by - ay;
    float adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int M = (int)(adx > ady ? adx : ady);
    if (M <= 0)
        return;
    if (m_bPacked)
        WalkPacked(p, dx, dy, M);
    else
        WalkEachStep(p, dx, dy, M);
}

// Eight steps at a time, one coordinate of four steps per register.
void WarpWalker::WalkPacked(const float p[8], float dxs, float dys, int count) const
{
    const __m128 steps = _mm_set1_ps((float)count);
    const __m128 ax = _mm_set1_ps(p[4]), ay = _mm_set1_ps(p[5]), sax = _mm_set1_ps(p[0]), say = _mm_set1_ps(p[1]);
    const __m128 dx = _mm_set1_ps(dxs), dy = _mm_set1_ps(dys);
    const __m128 sdx = _mm_set1_ps(p[2] - p[0]), sdy = _mm_set1_ps(p[3] - p[1]);
    const __m128i xLimit = _mm_set1_epi16((short)(m_nWidth - 1)), yLimit = _mm_set1_epi16((short)(m_nHeight - 1));
    const __m128i sxLimit = _mm_set1_epi16((short)(m_nSourceWidth - 1));
    const __m128i syLimit = _mm_set1_epi16((short)(m_nSourceHeight - 1));
    const __m128i factors = _mm_set1_epi32((int)(((UINT)(WORD)(short)-m_nStride << 16) | 3u));
    const __m128i sourceFactors = _mm_set1_epi32((int)(((UINT)(WORD)(short)-m_nSourceStride << 16) | 3u));
    const __m128i lastRow = _mm_set1_epi32((m_nHeight - 1) * m_nStride);
    const __m128i sourceLastRow = _mm_set1_epi32((m_nSourceHeight - 1) * m_nSourceStride);
    const __m128i tail = _mm_set1_epi32(m_nSourceTail);
    BYTE* const bits = m_pBits;
    const BYTE* const sourceBits = m_pSourceBits;
    const UINT key = m_nKey;
    __m128i j4 = _mm_setr_epi32(0, 1, 2, 3);
    alignas(16) UINT dOff[8], sOff[8];
    for (int j = 0; j < count; j += 8)
    {
        const __m128 fj0 = _mm_cvtepi32_ps(j4);
        const __m128 fj1 = _mm_cvtepi32_ps(_mm_add_epi32(j4, _mm_set1_epi32(4)));
        j4 = _mm_add_epi32(j4, _mm_set1_epi32(8));
        // Saturation keeps every coordinate beyond 16 bits outside the pictures, as it was.
        const __m128i x = _mm_packs_epi32(StepCoordinates(ax, dx, fj0, steps), StepCoordinates(ax, dx, fj1, steps));
        const __m128i y = _mm_packs_epi32(StepCoordinates(ay, dy, fj0, steps), StepCoordinates(ay, dy, fj1, steps));
        const __m128i sx = _mm_packs_epi32(StepCoordinates(sax, sdx, fj0, steps), StepCoordinates(sax, sdx, fj1, steps));
        const __m128i sy = _mm_packs_epi32(StepCoordinates(say, sdy, fj0, steps), StepCoordinates(say, sdy, fj1, steps));
        const __m128i xc = Clamp16(x, xLimit), yc = Clamp16(y, yLimit);
        // Lane k's step lands in the target when bits 2k and 2k + 1 are set.
        const int inside = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(xc, x), _mm_cmpeq_epi16(yc, y)));
        ByteOffsets(xc, yc, factors, lastRow, dOff);
        ByteOffsets(Clamp16(sx, sxLimit), Clamp16(sy, syLimit), sourceFactors, sourceLastRow, sOff);
        const __m128i atTail = _mm_or_si128(_mm_cmpeq_epi32(_mm_load_si128((const __m128i*)sOff), tail),
                                            _mm_cmpeq_epi32(_mm_load_si128((const __m128i*)(sOff + 4)), tail));
        if (count - j >= 8 && inside == 0xFFFF && _mm_movemask_epi8(atTail) == 0)
        {
#pragma GCC unroll 8
            for (int k = 0; k < 8; ++k)
                Blend(bits + dOff[k], ReadPixelWide(sourceBits + sOff[k]), key);
            continue;
        }
        const int n = count - j < 8 ? count - j : 8;
        for (int k = 0; k < n; ++k)
        {
            if ((inside >> (2 * k)) & 1)
                Blend(bits + dOff[k], ReadPixel(sourceBits + sOff[k]), key);
        }
    }
}

// One step at a time, the four coordinates in one register, for pictures too large for the
// 16-bit lanes.
void WarpWalker::WalkEachStep(const float p[8], float dx, float dy, int count) const
{
    const __m128 steps = _mm_set1_ps((float)count);
    const __m128 base = _mm_setr_ps(p[4], p[5], p[0], p[1]);
    const __m128 delta = _mm_setr_ps(dx, dy, p[2] - p[0], p[3] - p[1]);
    for (int j = 0; j < count; ++j)
    {
        const __m128i c = StepCoordinates(base, delta, _mm_set1_ps((float)j), steps);
        const int px = Lane(c, 0), py = Lane(c, 1);
        if (px < 0 || py < 0 || px >= m_nWidth || py >= m_nHeight)
            continue;
        const int qx = ClampInt(Lane(c, 2), 0, m_nSourceWidth - 1);
        const int qy = ClampInt(Lane(c, 3), 0, m_nSourceHeight - 1);
        Blend(m_pBits + (ptrdiff_t)(m_nHeight - 1 - py) * m_nStride + 3 * px,
              ReadPixel(m_pSourceBits + (ptrdiff_t)(m_nSourceHeight - 1 - qy) * m_nSourceStride + 3 * qx), m_nKey);
    }
}
