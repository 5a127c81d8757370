#include "imaging/FrameResampler.h"
#include <emmintrin.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The two passes: across into values with 4 extra bits, then down into bytes, each rounded
// to nearest.
const int kAcrossShift = ResampleTaps::WeightBits - 4;
const int kDownShift = ResampleTaps::WeightBits + 4;
const int kMaxAcross = 255 * 16;
const int kVector = 8;     // 16-bit values per vector
const int kMaxPairs = 16;  // tap pairs of the vector pass; more (extreme shrinking) go plainly
const int kMaxFixedTaps = 4;

inline unsigned short ClampAcross(int v)
{
    return (unsigned short)(v < 0 ? 0 : (v > kMaxAcross ? kMaxAcross : v));
}

inline unsigned char ClampByte(int v)
{
    return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
}
}

FrameResampler::FrameResampler()
    : m_pFixedOffsets(0), m_pFixedWeights(0), m_nFixedTaps(0), m_pRing(0), m_pSlotRow(0), m_pRows(0),
      m_pWeights(0), m_nSlots(0), m_nRingWidth(0)
{
    memset(&m_X, 0, sizeof(m_X));
    memset(&m_Y, 0, sizeof(m_Y));
}

FrameResampler::~FrameResampler()
{
    ResampleTaps::Free(m_X.taps);
    ResampleTaps::Free(m_Y.taps);
    free(m_pFixedOffsets);
    free(m_pFixedWeights);
    FreeRing();
}

void FrameResampler::FreeRing()
{
    free(m_pRing);
    free(m_pSlotRow);
    free(m_pRows);
    free(m_pWeights);
    m_pRing = 0;
    m_pSlotRow = 0;
    m_pRows = 0;
    m_pWeights = 0;
    m_nSlots = m_nRingWidth = 0;
}

bool FrameResampler::PrepareAxis(Axis& axis, int srcLen, int dstLen, Resampler::Filter filter)
{
    if (axis.taps.first != 0 && axis.srcLen == srcLen && axis.dstLen == dstLen && axis.filter == filter)
        return true;
    ResampleTaps::Free(axis.taps);
    axis.srcLen = axis.dstLen = 0;
    if (!ResampleTaps::Build(srcLen, dstLen, filter, &axis.taps))
        return false;
    axis.srcLen = srcLen;
    axis.dstLen = dstLen;
    axis.filter = filter;
    return true;
}

bool FrameResampler::PrepareRing(int slots, int width)
{
    const int ringWidth = 3 * width;
    if (m_pRing == 0 || slots > m_nSlots || ringWidth > m_nRingWidth)
    {
        FreeRing();
        m_pRing = (unsigned short*)malloc(sizeof(unsigned short) * (size_t)slots * ringWidth);
        m_pSlotRow = (int*)malloc(sizeof(int) * (size_t)slots);
        // One entry more than a row can have taps, for the zero-weight partner of an odd tap.
        m_pRows = (const unsigned short**)malloc(sizeof(unsigned short*) * ((size_t)slots + 1));
        m_pWeights = (int*)malloc(sizeof(int) * ((size_t)slots + 1));
        if (m_pRing == 0 || m_pSlotRow == 0 || m_pRows == 0 || m_pWeights == 0)
        {
            FreeRing();
            return false;
        }
        m_nRingWidth = ringWidth;
    }
    m_nSlots = slots;
    for (int i = 0; i < m_nSlots; ++i)
        m_pSlotRow[i] = -1;
    return true;
}

namespace
{
// T taps from one byte offset per output pixel, weights never negative (so no clamping):
// the common case, unrolled.
template <int T>
void FilterFixed(const unsigned char* src, unsigned short* mid, int count, const int* offsets, const int* weights)
{
    for (int x = 0; x < count; ++x, mid += 3, weights += T)
    {
        const unsigned char* p = src + offsets[x];
        int b = 1 << (kAcrossShift - 1), g = b, r = b;
        for (int k = 0; k < T; ++k, p += 3)
        {
            b += p[0] * weights[k];
            g += p[1] * weights[k];
            r += p[2] * weights[k];
        }
        mid[0] = (unsigned short)(b >> kAcrossShift);
        mid[1] = (unsigned short)(g >> kAcrossShift);
        mid[2] = (unsigned short)(r >> kAcrossShift);
    }
}
}

namespace
{
// Two taps (every growing axis): the six bytes of an output's two source pixels paired
// channel by channel with the two weights, one multiply-add for its three channels. The
// loads take eight bytes and the stores four values, so the output pixels whose spare bytes
// would lie beyond the source row (rowBytes long) or the output row go plainly.
void FilterTwoTaps(const unsigned char* src, int rowBytes, unsigned short* mid, int count, const int* offsets,
                   const int* weights)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi32(1 << (kAcrossShift - 1));
    int x = 0;
    for (; x + 1 < count && offsets[x] + 8 <= rowBytes; ++x, mid += 3, weights += 2)
    {
        const __m128i bytes = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)(src + offsets[x])), zero);
        const __m128i pairs = _mm_unpacklo_epi16(bytes, _mm_srli_si128(bytes, 6));
        const __m128i w = _mm_set1_epi32((int)(((unsigned)weights[1] << 16) | (unsigned)weights[0]));
        const __m128i sums = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, w), bias), kAcrossShift);
        _mm_storel_epi64((__m128i*)mid, _mm_packs_epi32(sums, sums));
    }
    FilterFixed<2>(src, mid, count - x, offsets + x, weights);
}
}

void FrameResampler::FilterRow(const unsigned char* src, unsigned short* mid) const
{
    switch (m_nFixedTaps)
    {
    case 1:
        FilterFixed<1>(src, mid, m_X.dstLen, m_pFixedOffsets, m_pFixedWeights);
        return;
    case 2:
        FilterTwoTaps(src, 3 * m_X.srcLen, mid, m_X.dstLen, m_pFixedOffsets, m_pFixedWeights);
        return;
    case 3:
        FilterFixed<3>(src, mid, m_X.dstLen, m_pFixedOffsets, m_pFixedWeights);
        return;
    case 4:
        FilterFixed<4>(src, mid, m_X.dstLen, m_pFixedOffsets, m_pFixedWeights);
        return;
    }
    const ResampleTaps& t = m_X.taps;
    for (int x = 0; x < m_X.dstLen; ++x, mid += 3)
    {
        const int* idx = t.index + t.first[x];
        const int* w = t.weight + t.first[x];
        const int n = t.count[x];
        int b = 1 << (kAcrossShift - 1), g = b, r = b;
        for (int k = 0; k < n; ++k)
        {
            const unsigned char* p = src + idx[k] * 3;
            b += p[0] * w[k];
            g += p[1] * w[k];
            r += p[2] * w[k];
        }
        mid[0] = ClampAcross(b >> kAcrossShift);
        mid[1] = ClampAcross(g >> kAcrossShift);
        mid[2] = ClampAcross(r >> kAcrossShift);
    }
}

// The taps across as a run of T pixels from one offset per output pixel (taps outside an
// output's own run weigh 0), when every output's taps are consecutive, none weighs below 0
// and T is small; else the general loop serves.
bool FrameResampler::PrepareFixedTaps()
{
    m_nFixedTaps = 0;
    free(m_pFixedOffsets);
    free(m_pFixedWeights);
    m_pFixedOffsets = 0;
    m_pFixedWeights = 0;
    const ResampleTaps& t = m_X.taps;
    int taps = 1;
    for (int x = 0; x < m_X.dstLen; ++x)
    {
        const int* idx = t.index + t.first[x];
        const int* w = t.weight + t.first[x];
        for (int k = 0; k < t.count[x]; ++k)
            if (idx[k] != idx[0] + k || w[k] < 0)
                return true;
        taps = t.count[x] > taps ? t.count[x] : taps;
    }
    if (taps > kMaxFixedTaps || taps > m_X.srcLen)
        return true;
    m_pFixedOffsets = (int*)malloc(sizeof(int) * (size_t)m_X.dstLen);
    m_pFixedWeights = (int*)calloc((size_t)m_X.dstLen * taps, sizeof(int));
    if (m_pFixedOffsets == 0 || m_pFixedWeights == 0)
    {
        free(m_pFixedOffsets);
        free(m_pFixedWeights);
        m_pFixedOffsets = 0;
        m_pFixedWeights = 0;
        return false;
    }
    for (int x = 0; x < m_X.dstLen; ++x)
    {
        const int* idx = t.index + t.first[x];
        const int* w = t.weight + t.first[x];
        // The run stays inside the row: near its end it starts earlier.
        const int start = idx[0] + taps > m_X.srcLen ? m_X.srcLen - taps : idx[0];
        m_pFixedOffsets[x] = 3 * start;
        for (int k = 0; k < t.count[x]; ++k)
            m_pFixedWeights[x * taps + idx[k] - start] = w[k];
    }
    m_nFixedTaps = taps;
    return true;
}

// The source row filtered across, from the ring when an earlier output row needed it too.
const unsigned short* FrameResampler::FilteredRow(const unsigned char* src, ptrdiff_t srcPitch, int row)
{
    const int slot = row % m_nSlots;
    unsigned short* mid = m_pRing + (size_t)slot * m_nRingWidth;
    if (m_pSlotRow[slot] != row)
    {
        FilterRow(src + row * srcPitch, mid);
        m_pSlotRow[slot] = row;
    }
    return mid;
}

void FrameResampler::BlendRows(int y, const unsigned char* src, ptrdiff_t srcPitch, unsigned char* dst)
{
    const ResampleTaps& t = m_Y.taps;
    const int* idx = t.index + t.first[y];
    const int n = t.count[y];
    const int values = 3 * m_X.dstLen;
    if (n < 1)
    {
        memset(dst, 0, values);   // no taps: the rounding alone, as the library computes it
        return;
    }
    const unsigned short** rows = m_pRows;
    int* weights = m_pWeights;
    for (int k = 0; k < n; ++k)
    {
        rows[k] = FilteredRow(src, srcPitch, idx[k]);
        weights[k] = t.weight[t.first[y] + k];
    }
    // Taps in pairs for the multiply-add of two 16-bit products; an odd last tap pairs with
    // a zero weight on the same row.
    rows[n] = rows[n - 1];
    weights[n] = 0;
    const int pairs = (n + 1) / 2;
    int i = 0;
    if (pairs <= kMaxPairs)
    {
        __m128i pairWeights[kMaxPairs];
        for (int p = 0; p < pairs; ++p)
            pairWeights[p] = _mm_set1_epi32((int)(((unsigned)weights[2 * p + 1] << 16) | ((unsigned)weights[2 * p] & 0xFFFF)));
        const __m128i bias = _mm_set1_epi32(1 << (kDownShift - 1));
        for (; i + kVector <= values; i += kVector)
        {
            __m128i lo = bias, hi = bias;
            for (int p = 0; p < pairs; ++p)
            {
                const __m128i a = _mm_loadu_si128((const __m128i*)(rows[2 * p] + i));
                const __m128i b = _mm_loadu_si128((const __m128i*)(rows[2 * p + 1] + i));
                lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), pairWeights[p]));
                hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), pairWeights[p]));
            }
            lo = _mm_srai_epi32(lo, kDownShift);
            hi = _mm_srai_epi32(hi, kDownShift);
            const __m128i words = _mm_packs_epi32(lo, hi);
            _mm_storel_epi64((__m128i*)(dst + i), _mm_packus_epi16(words, words));
        }
    }
    for (; i < values; ++i)
    {
        int acc = 1 << (kDownShift - 1);
        for (int k = 0; k < n; ++k)
            acc += rows[k][i] * weights[k];
        dst[i] = ClampByte(acc >> kDownShift);
    }
}

bool FrameResampler::Resample(const unsigned char* src, ptrdiff_t srcPitch, int srcWidth, int srcHeight,
                              unsigned char* dst, ptrdiff_t dstPitch, int dstWidth, int dstHeight,
                              Resampler::Filter filter)
{
    if (src == 0 || dst == 0 || srcWidth < 1 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1)
        return false;
    if (filter != Resampler::kAreaBilinear && filter != Resampler::kLanczos3)
        return false;
    if (m_X.taps.first == 0 || m_X.srcLen != srcWidth || m_X.dstLen != dstWidth || m_X.filter != filter)
    {
        // The unrolled taps follow the taps across, or neither is kept.
        if (!PrepareAxis(m_X, srcWidth, dstWidth, filter) || !PrepareFixedTaps())
        {
            ResampleTaps::Free(m_X.taps);
            return false;
        }
    }
    if (!PrepareAxis(m_Y, srcHeight, dstHeight, filter))
        return false;
    // The ring holds every source row one output row reads at once.
    int slots = 1;
    for (int y = 0; y < dstHeight; ++y)
    {
        const int* idx = m_Y.taps.index + m_Y.taps.first[y];
        int lo = idx[0], hi = idx[0];
        for (int k = 1; k < m_Y.taps.count[y]; ++k)
        {
            lo = idx[k] < lo ? idx[k] : lo;
            hi = idx[k] > hi ? idx[k] : hi;
        }
        slots = hi - lo + 1 > slots ? hi - lo + 1 : slots;
    }
    if (!PrepareRing(slots, dstWidth))
        return false;
    for (int y = 0; y < dstHeight; ++y)
        BlendRows(y, src, srcPitch, dst + y * dstPitch);
    return true;
}
