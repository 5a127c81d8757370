#include "engine/WarpWalker.h"
#include "engine/CPicture.h"
#include <stddef.h>
#include <string.h>
#include <immintrin.h>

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

// Blend of eight packed pixels: d takes s where d has the key colour, else the average.
__attribute__((target("avx2"))) inline __m256i BlendLanes(__m256i d, __m256i s, __m256i key, __m256i halfMask)
{
    const __m256i halves = _mm256_srli_epi32(_mm256_and_si256(_mm256_xor_si256(d, s), halfMask), 1);
    return _mm256_blendv_epi8(_mm256_add_epi32(_mm256_and_si256(d, s), halves), s, _mm256_cmpeq_epi32(d, key));
}

// (int)((a + j d / M) / 2) for eight j.
__attribute__((target("avx2"))) inline __m256i StepCoordinates8(__m256 a, __m256 d, __m256 fj, __m256 steps)
{
    return _mm256_cvttps_epi32(
        _mm256_mul_ps(_mm256_add_ps(a, _mm256_div_ps(_mm256_mul_ps(fj, d), steps)), _mm256_set1_ps(0.5f)));
}

__attribute__((target("avx2"))) inline __m256i Clamp32(__m256i v, __m256i limit)
{
    return _mm256_min_epi32(_mm256_max_epi32(v, _mm256_setzero_si256()), limit);
}

// (rows - 1 - y) stride + 3 x for eight clamped x, y.
__attribute__((target("avx2"))) inline __m256i ByteOffsets8(__m256i x, __m256i y, __m256i stride, __m256i lastRow)
{
    return _mm256_sub_epi32(_mm256_add_epi32(lastRow, _mm256_add_epi32(x, _mm256_add_epi32(x, x))),
                            _mm256_mullo_epi32(y, stride));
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

bool WarpWalker::s_bUseWideRegisters = true;

WarpWalker::WarpWalker(CPicture& target, const CPicture& source)
    : m_pBits(target.m_pBits), m_pSourceBits(source.m_pBits), m_nWidth(target.m_nWidth), m_nHeight(target.m_nHeight),
      m_nStride(target.m_nStride), m_nSourceWidth(source.m_nWidth), m_nSourceHeight(source.m_nHeight),
      m_nSourceStride(source.m_nStride),
      m_nKey(GetBValue(WarpKeyColour) | (UINT)GetGValue(WarpKeyColour) << 8 | (UINT)GetRValue(WarpKeyColour) << 16)
{
    m_bPacked = m_nStride <= 32767 && m_nHeight <= 32767 && m_nSourceStride <= 32767 && m_nSourceHeight <= 32767;
    // Eight source pixels are read before the eight steps write: not when the source is the
    // target, whose steps may read what the ones before wrote.
    m_bWide = s_bUseWideRegisters && __builtin_cpu_supports("avx2") && m_pSourceBits != m_pBits;
    m_nTail = m_nStride > 3 * m_nWidth ? -1 : (m_nHeight - 1) * m_nStride + 3 * (m_nWidth - 1);
    m_nSourceTail = m_nSourceStride > 3 * m_nSourceWidth
                        ? -1
                        : (m_nSourceHeight - 1) * m_nSourceStride + 3 * (m_nSourceWidth - 1);
}

void WarpWalker::Walk(const float p[8]) const
{
    const float ax = p[4], ay = p[5], bx = p[6], by = p[7];
    float dx = bx - ax, dy = by - ay;
    float adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int M = (int)(adx > ady ? adx : ady);
    if (M <= 0)
        return;
    if (m_bPacked && m_bWide)
        WalkWide(p, dx, dy, M);
    else if (m_bPacked)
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

namespace
{
// Writes the eight pixels of a block, in step order (a pixel met twice gets its last value).
inline void WritePixels(BYTE* bits, const UINT offsets[8], const UINT values[8])
{
    for (int k = 0; k < 8; ++k)
    {
        BYTE* out = bits + offsets[k];
        const WORD low = (WORD)values[k];
        memcpy(out, &low, 2);
        out[2] = (BYTE)(values[k] >> 16);
    }
}
}

// The same walk with 8-lane registers where the processor has them: the coordinates of eight
// steps per operation, and the eight pixels blended together: gathered, blended lane for
// lane, and a lane on the same pixel as the lane before (the walk lands twice on most
// pixels) blended again from that lane's result. A block's pixels are written only after the
// next block has gathered its own: a gather that overlapped the bytes just written would wait
// for them to reach the cache. The steps only move on, so the one pixel the next block can
// share with the unwritten one is its last, whose value it takes from the register.
__attribute__((target("avx2"))) void WarpWalker::WalkWide(const float p[8], float dxs, float dys, int count) const
{
    const __m256 steps = _mm256_set1_ps((float)count);
    const __m256 ax = _mm256_set1_ps(p[4]), ay = _mm256_set1_ps(p[5]);
    const __m256 sax = _mm256_set1_ps(p[0]), say = _mm256_set1_ps(p[1]);
    const __m256 dx = _mm256_set1_ps(dxs), dy = _mm256_set1_ps(dys);
    const __m256 sdx = _mm256_set1_ps(p[2] - p[0]), sdy = _mm256_set1_ps(p[3] - p[1]);
    const __m256i xLimit = _mm256_set1_epi32(m_nWidth - 1), yLimit = _mm256_set1_epi32(m_nHeight - 1);
    const __m256i sxLimit = _mm256_set1_epi32(m_nSourceWidth - 1), syLimit = _mm256_set1_epi32(m_nSourceHeight - 1);
    const __m256i stride = _mm256_set1_epi32(m_nStride), sourceStride = _mm256_set1_epi32(m_nSourceStride);
    const __m256i lastRow = _mm256_set1_epi32((m_nHeight - 1) * m_nStride);
    const __m256i sourceLastRow = _mm256_set1_epi32((m_nSourceHeight - 1) * m_nSourceStride);
    const __m256i tail = _mm256_set1_epi32(m_nTail), sourceTail = _mm256_set1_epi32(m_nSourceTail);
    const __m256i keyColour = _mm256_set1_epi32((int)m_nKey);
    const __m256i low24 = _mm256_set1_epi32(0xFFFFFF), halfMask = _mm256_set1_epi32(0xFEFEFE);
    const __m256i previousLane = _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6);
    BYTE* const bits = m_pBits;
    const BYTE* const sourceBits = m_pSourceBits;
    const UINT key = m_nKey;
    __m256i j8 = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    alignas(32) UINT dOff[8], sOff[8];
    alignas(32) UINT heldOff[8], heldValue[8];  // the block not yet written
    bool held = false;
    // The last pixel of the block before (none: an offset no pixel has) and its value.
    __m256i lastPixel = _mm256_set1_epi32(-1), lastValue = _mm256_setzero_si256();
    for (int j = 0; j < count; j += 8)
    {
        const __m256 fj = _mm256_cvtepi32_ps(j8);
        j8 = _mm256_add_epi32(j8, _mm256_set1_epi32(8));
        const __m256i x = StepCoordinates8(ax, dx, fj, steps), y = StepCoordinates8(ay, dy, fj, steps);
        const __m256i sx = Clamp32(StepCoordinates8(sax, sdx, fj, steps), sxLimit);
        const __m256i sy = Clamp32(StepCoordinates8(say, sdy, fj, steps), syLimit);
        const __m256i xc = Clamp32(x, xLimit), yc = Clamp32(y, yLimit);
        const __m256i inside = _mm256_and_si256(_mm256_cmpeq_epi32(xc, x), _mm256_cmpeq_epi32(yc, y));
        const __m256i d = ByteOffsets8(xc, yc, stride, lastRow);
        const __m256i s = ByteOffsets8(sx, sy, sourceStride, sourceLastRow);
        _mm256_store_si256((__m256i*)dOff, d);
        _mm256_store_si256((__m256i*)sOff, s);
        // Lane k on the pixel of lane k - 1 (lane 0: of the block before).
        const __m256i before = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(d, previousLane), lastPixel, 1);
        const __m256i same = _mm256_cmpeq_epi32(d, before);
        const int sameLanes = _mm256_movemask_ps(_mm256_castsi256_ps(same));
        const int atTail =
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi32(d, tail), _mm256_cmpeq_epi32(s, sourceTail)));
        // Short blocks, steps outside the target, the last bytes of memory and a run of three
        // steps on one pixel (rare: it would need a third pass) go step by step.
        const bool threeOnOne = (sameLanes & (sameLanes << 1)) != 0;
        if (count - j < 8 || _mm256_movemask_epi8(inside) != -1 || atTail != 0 || threeOnOne)
        {
            if (held)
                WritePixels(bits, heldOff, heldValue);
            held = false;
            lastPixel = _mm256_set1_epi32(-1);
            const int n = count - j < 8 ? count - j : 8;
            const int in = _mm256_movemask_ps(_mm256_castsi256_ps(inside));
            for (int k = 0; k < n; ++k)
            {
                if ((in >> k) & 1)
                    Blend(bits + dOff[k], ReadPixel(sourceBits + sOff[k]), key);
            }
            continue;
        }
        const __m256i sv = _mm256_i32gather_epi32((const int*)sourceBits, s, 1);
        const __m256i dv = _mm256_and_si256(_mm256_i32gather_epi32((const int*)bits, d, 1), low24);
        __m256i v = BlendLanes(dv, sv, keyColour, halfMask);
        if (sameLanes != 0)
        {
            // The lane before as this lane's destination, without a copied source's fourth byte.
            const __m256i prior = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(v, previousLane), lastValue, 1);
            v = _mm256_blendv_epi8(v, BlendLanes(_mm256_and_si256(prior, low24), sv, keyColour, halfMask), same);
        }
        if (held)
            WritePixels(bits, heldOff, heldValue);
        _mm256_store_si256((__m256i*)heldOff, d);
        _mm256_store_si256((__m256i*)heldValue, v);
        held = true;
        lastPixel = _mm256_permutevar8x32_epi32(d, _mm256_set1_epi32(7));
        lastValue = _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(7));
    }
    if (held)
        WritePixels(bits, heldOff, heldValue);
}
