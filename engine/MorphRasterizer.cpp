#include "engine/MorphRasterizer.h"
#include "engine/Sequence.h"
#include <emmintrin.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// A triangle corner outside this many frame sizes around the frame can only come from
// damaged dots; drawing it would walk millions of rows for nothing.
const float kCornerReach = 1.0f;

inline bool IsImage(const RasterImage& image)
{
    return image.pBits != nullptr && image.nWidth > 0 && image.nHeight > 0;
}

// Source corners stay inside the cache: below 0 becomes 0, from size - 1 on size - 2.
inline float ClampSource(float v, float size)
{
    if (v < 0.0f)
        return 0.0f;
    if (v >= size - 1.0f)
        return size - 2.0f;
    return v;
}

inline bool Finite(float v)
{
    return v == v && v - v == 0.0f;
}

inline bool Within(float v, float lo, float hi)
{
    return v >= lo && v <= hi;  // false for NaN
}

// Into 0..hi, NaN to 0.
inline float Confine(float v, float hi)
{
    if (!(v >= 0.0f))
        return 0.0f;
    return v > hi ? hi : v;
}

inline void ConfineToCache(float p[2], float w, float h)
{
    p[0] = Confine(p[0], w - 2.0f);
    p[1] = Confine(p[1], h - 2.0f);
}

// trunc(v) limited to lo..hi; NaN and values off the int range give lo or hi.
inline int TruncInto(float v, int lo, int hi)
{
    if (!(v > (float)lo))
        return lo;
    if (v >= (float)hi)
        return hi;
    const int i = (int)v;
    return i < lo ? lo : (i > hi ? hi : i);
}

// Far beyond any image side, small enough that sums of two stay in int range.
const int kHugeSide = 1 << 29;

// The part of from..from+length that lies in 0..size, at least one pixel long.
void ClipSpan(int from, int length, int size, int& start, int& count)
{
    int to = from + length;
    if (from < 0)
        from = 0;
    if (from > size - 1)
        from = size - 1;
    if (to > size)
        to = size;
    start = from;
    count = to - from < 1 ? 1 : to - from;
}

inline BYTE* RowAddress(const RasterImage& image, int y)
{
    return image.pBits + (image.nHeight - 1 - y) * image.nStride;
}

inline void SetGroup(EdgeGroup& g, const float* d, const float* s, const float* e, int from, int to)
{
    const float n = g.dest.Set(d[2 * from], d[2 * from + 1], d[2 * to], d[2 * to + 1]);
    g.start.Set(s[2 * from], s[2 * from + 1], s[2 * to], s[2 * to + 1]);
    g.end.Set(e[2 * from], e[2 * from + 1], e[2 * to], e[2 * to + 1]);
    g.dest.Start(n);
    g.start.Start(n);
    g.end.Start(n);
}

inline void PackGroup(EdgeWalk& w, const EdgeGroup& g)
{
    w.x = g.dest.x;
    w.y = g.dest.y;
    w.dx = g.dest.dx;
    w.dy = g.dest.dy;
    const float src[4] = { g.start.x, g.start.y, g.end.x, g.end.y };
    const float step[4] = { g.start.dx, g.start.dy, g.end.dx, g.end.dy };
    memcpy(w.src, src, sizeof(src));
    memcpy(w.step, step, sizeof(step));
}

// An edge in registers while its triangle's rows are walked.
struct EdgeRegs
{
    float x;
    float y;
    float dx;
    float dy;
    __m128 src;
    __m128 step;
};

inline void LoadEdge(EdgeRegs& r, const EdgeWalk& w)
{
    r.x = w.x;
    r.y = w.y;
    r.dx = w.dx;
    r.dy = w.dy;
    r.src = _mm_loadu_ps(w.src);
    r.step = _mm_loadu_ps(w.step);
}

inline void StoreEdge(EdgeWalk& w, const EdgeRegs& r)
{
    w.x = r.x;
    w.y = r.y;
    _mm_storeu_ps(w.src, r.src);
}

inline void StepEdge(EdgeRegs& r)
{
    r.x += r.dx;
    r.y += r.dy;
    r.src = _mm_add_ps(r.src, r.step);
}

// One target pixel: the start pixel p moved towards the end pixel q by the dissolve table.
inline void DissolvePixel(BYTE* out, const BYTE* p, const BYTE* q, const int* dissolve)
{
    const int s0 = p[0], s1 = p[1], s2 = p[2];
    out[0] = (BYTE)(s0 + dissolve[q[0] - s0]);
    out[1] = (BYTE)(s1 + dissolve[q[1] - s1]);
    out[2] = (BYTE)(s2 + dissolve[q[2] - s2]);
}

// The same pixel as a 32-bit word: the start pixel's bytes plus each channel's dissolve
// step at its byte position (the dissolve table holds trunc(d x t), x 256 and x 65536).
// Every channel's result lies between its start and end value, so no lane carries into
// the next and the word holds the three results exactly; byte 3 is the start picture's
// next byte. p must have a fourth byte to read.
inline UINT DissolveWord(const BYTE* p, const BYTE* q, const int* dissolve)
{
    UINT w;
    memcpy(&w, p, sizeof(w));
    w += (UINT)dissolve[q[0] - p[0]];
    w += (UINT)dissolve[511 + q[1] - p[1]];
    w += (UINT)dissolve[2 * 511 + q[2] - p[2]];
    return w;
}

// Byte offsets from the caches' top rows of the truncated source positions (start x, y,
// end x, y) in the low two lanes; every position must lie within 0..32767.
inline __m128i PackedOffsets(__m128i positions, __m128i factors)
{
    return _mm_madd_epi16(_mm_packs_epi32(positions, positions), factors);
}

}

MorphRasterizer::MorphRasterizer()
    : m_fT(0.0), m_nFastSpan(0), m_pWalks(nullptr), m_pRanges(nullptr), m_nWalkCapacity(0),
      m_pReach(nullptr), m_nReachCapacity(0), m_nSweepSum(0), m_bPackedOffsets(false)
{
    memset(&m_Target, 0, sizeof(m_Target));
    memset(&m_Start, 0, sizeof(m_Start));
    memset(&m_End, 0, sizeof(m_End));
    memset(m_Groups, 0, sizeof(m_Groups));
    memset(m_NearLimit, 0, sizeof(m_NearLimit));
    memset(m_OffsetFactors, 0, sizeof(m_OffsetFactors));
    SetDissolve(0.0);
}

MorphRasterizer::~MorphRasterizer()
{
    free(m_pWalks);
    free(m_pRanges);
    free(m_pReach);
}

bool MorphRasterizer::ReserveWalks(int count)
{
    if (count <= m_nWalkCapacity)
        return true;
    TriangleWalk* walks = (TriangleWalk*)malloc(sizeof(TriangleWalk) * count);
    WalkRange* ranges = (WalkRange*)malloc(sizeof(WalkRange) * count);
    if (walks == nullptr || ranges == nullptr)
    {
        free(walks);
        free(ranges);
        return false;
    }
    free(m_pWalks);
    free(m_pRanges);
    m_pWalks = walks;
    m_pRanges = ranges;
    m_nWalkCapacity = count;
    return true;
}

bool MorphRasterizer::ResetReach(int bands)
{
    if (bands > m_nReachCapacity)
    {
        BandReach* reach = (BandReach*)malloc(sizeof(BandReach) * bands);
        if (reach == nullptr)
            return false;
        free(m_pReach);
        m_pReach = reach;
        m_nReachCapacity = bands;
    }
    const BandReach none = { INT_MAX, -1, INT_MAX, -1, 0 };
    for (int i = 0; i < bands; ++i)
        m_pReach[i] = none;
    return true;
}

namespace
{
// The source rows an edge reads while its destination y runs from lo to hi (within the
// edge), widening first..last: the positions are linear along the edge.
void EdgeReach(const LineStepper& dest, const LineStepper& source, float lo, float hi, int& first, int& last)
{
    const float from = dest.y0 > lo ? dest.y0 : lo;
    const float to = dest.y1 < hi ? dest.y1 : hi;
    if (from > to)
        return;
    const float height = dest.y1 - dest.y0;
    const float slope = height > 0.0f ? (source.y1 - source.y0) / height : 0.0f;
    const float a = source.y0 + slope * (from - dest.y0);
    const float b = source.y0 + slope * (to - dest.y0);
    const int top = (int)(a < b ? a : b);
    const int bottom = (int)(a < b ? b : a) + 1;
    if (top < first)
        first = top;
    if (bottom > last)
        last = bottom;
}
}

void MorphRasterizer::AddReach(int bands)
{
    // The group ends are ordered by destination y, so each edge runs downwards. The rows
    // found here only steer the sweeps; the pixels never depend on them.
    const float top = m_Groups[0].dest.y0;
    const float bottom = m_Groups[0].dest.y1;
    int band = (int)top / BandRows;
    if (band < 0)
        band = 0;
    int last = ((int)bottom - 1) / BandRows;
    if (last >= bands)
        last = bands - 1;
    for (; band <= last; ++band)
    {
        const float lo = (float)(band * BandRows) > top ? (float)(band * BandRows) : top;
        const float hi = (float)((band + 1) * BandRows) < bottom ? (float)((band + 1) * BandRows) : bottom;
        BandReach& reach = m_pReach[band];
        ++reach.triangles;
        for (int g = 0; g < 3; ++g)
        {
            EdgeReach(m_Groups[g].dest, m_Groups[g].start, lo, hi, reach.startFirst, reach.startLast);
            EdgeReach(m_Groups[g].dest, m_Groups[g].end, lo, hi, reach.endFirst, reach.endLast);
        }
    }
}

namespace
{
// Reads one byte of every 64 in the rows first..last of the image (clipped to it), from
// the lowest address up; returns their sum so that the reads are kept.
UINT ReadRows(const RasterImage& image, int first, int last)
{
    if (first < 0)
        first = 0;
    if (last > image.nHeight - 1)
        last = image.nHeight - 1;
    if (first > last || image.nStride < 3 * image.nWidth)
        return 0;
    // Rows lie bottom-up: the last row has the lowest address.
    const BYTE* rows = image.pBits + (size_t)(image.nHeight - 1 - last) * image.nStride;
    const size_t bytes = (size_t)(last - first + 1) * image.nStride;
    UINT sum = 0;
    for (size_t i = 0; i < bytes; i += 64)
        sum += rows[i];
    return sum;
}

// A band whose rows reach this many times their share of a cache (dots moved far, folded
// triangles) is not swept: reading that much ahead would cost more than it saves.
const int kSweepReach = 4;

// Nor is a band crossed by fewer triangles than this: their spans are long runs, which the
// processor fetches ahead by itself, and the sweep would only read the rows twice.
const int kSweepTriangles = 16;

// Caches of 640x480 frames (7.4 MB together) stay in the processor's last cache from one
// frame to the next and the sweeps only cost time there; those of 1280x960 (29.5 MB) no
// longer do.
const double kSweepCacheBytes = 16.0 * 1024 * 1024;
}

void MorphRasterizer::SweepBand(const BandReach& reach)
{
    if (reach.triangles < kSweepTriangles)
        return;
    const int startShare = (int)((long long)m_Start.nHeight * BandRows / m_Target.nHeight) + 2;
    const int endShare = (int)((long long)m_End.nHeight * BandRows / m_Target.nHeight) + 2;
    UINT sum = 0;
    if (reach.startLast - reach.startFirst <= kSweepReach * startShare)
        sum += ReadRows(m_Start, reach.startFirst, reach.startLast);
    if (reach.endLast - reach.endFirst <= kSweepReach * endShare)
        sum += ReadRows(m_End, reach.endFirst, reach.endLast);
    m_nSweepSum += sum;
}

void MorphRasterizer::SetTarget(const RasterImage& target)
{
    m_Target = target;
}

void MorphRasterizer::SetSources(const RasterImage& start, const RasterImage& end)
{
    m_Start = start;
    m_End = end;
    // A float walk of n increments drifts by at most n half-ulps of the largest position;
    // with positions kept 0.75 pixel inside the cache that stays off the edges while
    // n x 2^(E-25) < 0.7, 2^E above every side.
    int largest = start.nWidth;
    if (start.nHeight > largest)
        largest = start.nHeight;
    if (end.nWidth > largest)
        largest = end.nWidth;
    if (end.nHeight > largest)
        largest = end.nHeight;
    int e = 0;
    while (e < 31 && (1 << e) <= largest)
        ++e;
    m_nFastSpan = e > 25 ? 0 : (int)(0.7 * (double)(1 << (25 - e)));

    const float sw = (float)start.nWidth;
    const float sh = (float)start.nHeight;
    const float ew = (float)end.nWidth;
    const float eh = (float)end.nHeight;
    m_NearLimit[0] = sw - 1.75f;
    m_NearLimit[1] = sh - 1.75f;
    m_NearLimit[2] = ew - 1.75f;
    m_NearLimit[3] = eh - 1.75f;
    m_bPackedOffsets = largest < 32768 && start.nStride <= 32768 && end.nStride <= 32768
                       && start.nStride >= 0 && end.nStride >= 0;
    if (m_bPackedOffsets)
    {
        const short factors[8] = { 3, (short)-start.nStride, 3, (short)-end.nStride,
                                   3, (short)-start.nStride, 3, (short)-end.nStride };
        memcpy(m_OffsetFactors, factors, sizeof(factors));
    }
}

void MorphRasterizer::SetDissolve(double t)
{
    m_fT = t;
    for (int d = -255; d <= 255; ++d)
    {
        const int step = (int)((double)d * t);
        m_Dissolve[d + 255] = step;
        m_Dissolve[511 + d + 255] = step * 256;
        m_Dissolve[2 * 511 + d + 255] = step * 65536;
    }
}

double MorphRasterizer::DissolveFactor(int frame, int frames)
{
    if (frames <= 1)
        return 0.0;
    const double t = (double)frame / (double)(frames - 1);
    if (!(t > 0.0))
        return 0.0;
    return t > 1.0 ? 1.0 : t;
}

void MorphRasterizer::RenderTriangles(Sequence& seq, int frame)
{
    if (!IsImage(m_Target) || !IsImage(m_Start) || !IsImage(m_End))
        return;
    if (m_Start.nWidth < 2 || m_Start.nHeight < 2 || m_End.nWidth < 2 || m_End.nHeight < 2)
        return;
    int count = seq.m_nTriangles;
    if (count > Sequence::MaxTriangles)
        count = Sequence::MaxTriangles;
    if (count <= 0)
        return;
    if (!ReserveWalks(count))
    {
        // Without room for the walks: one triangle after the other, the same pixels.
        for (int k = 0; k < count; ++k)
        {
            if (SetupTriangleEdges(seq, k, frame))
                RasterizeTriangle();
        }
        return;
    }
    const int height = m_Target.nHeight;
    const int bands = (height - 1) / BandRows + 1;
    const double cacheBytes = (double)m_Start.nStride * m_Start.nHeight + (double)m_End.nStride * m_End.nHeight;
    const bool sweep = cacheBytes > kSweepCacheBytes && ResetReach(bands);
    int walks = 0;
    for (int k = 0; k < count; ++k)
    {
        if (SetupTriangleEdges(seq, k, frame))
        {
            StartWalk(m_pWalks[walks], m_pRanges[walks]);
            if (sweep)
                AddReach(bands);
            ++walks;
        }
    }
    if (sweep)
        SweepBand(m_pReach[0]);
    for (int band = 0, top = 0; top < height; ++band, top += BandRows)
    {
        const int limit = top + BandRows < height ? top + BandRows : height;
        if (sweep && band + 1 < bands)
            SweepBand(m_pReach[band + 1]);
        for (int i = 0; i < walks; ++i)
        {
            WalkRange& range = m_pRanges[i];
            if (range.y < limit && range.y < range.bottom)
                WalkRows(m_pWalks[i], range, limit);
        }
    }
}

bool MorphRasterizer::SetupTriangleEdges(Sequence& seq, int triangle, int frame)
{
    const SequenceTriangle& tri = seq.m_Triangles[triangle];
    for (int v = 0; v < 3; ++v)
    {
        if (tri.v[v] < 0 || tri.v[v] >= Sequence::PointCapacity)
            return false;
    }
    float d[6];  // destination corners x0, y0, x1, y1, x2, y2
    float s[6];  // start-source corners
    float e[6];  // end-source corners
    seq.InterpolateTriangle(frame, triangle, d[0], d[1], d[2], d[3], d[4], d[5]);

    const float tw = (float)m_Target.nWidth;
    const float th = (float)m_Target.nHeight;
    const float sw = (float)m_Start.nWidth;
    const float sh = (float)m_Start.nHeight;
    const float ew = (float)m_End.nWidth;
    const float eh = (float)m_End.nHeight;
    const SequencePoint* endPoints = seq.m_nType == 1 ? seq.m_StartPoints : seq.m_EndPoints;
    for (int v = 0; v < 3; ++v)
    {
        const int index = tri.v[v];
        d[2 * v] *= tw;
        d[2 * v + 1] *= th;
        s[2 * v] = ClampSource(seq.m_StartPoints[index].x * sw, sw);
        s[2 * v + 1] = ClampSource(seq.m_StartPoints[index].y * sh, sh);
        e[2 * v] = ClampSource(endPoints[index].x * ew, ew);
        e[2 * v + 1] = ClampSource(endPoints[index].y * eh, eh);
        if (!Within(d[2 * v], -kCornerReach * tw, (1.0f + kCornerReach) * tw)
            || !Within(d[2 * v + 1], -kCornerReach * th, (1.0f + kCornerReach) * th)
            || !Finite(s[2 * v]) || !Finite(s[2 * v + 1]) || !Finite(e[2 * v]) || !Finite(e[2 * v + 1]))
            return false;
    }

    // Top, middle, bottom by destination y; of equal values the higher corner comes first.
    int order[3] = { 2, 1, 0 };
    for (int i = 1; i < 3; ++i)
    {
        const int c = order[i];
        int j = i;
        while (j > 0 && d[2 * order[j - 1] + 1] > d[2 * c + 1])
        {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = c;
    }
    SetGroup(m_Groups[0], d, s, e, order[0], order[2]);
    SetGroup(m_Groups[1], d, s, e, order[0], order[1]);
    SetGroup(m_Groups[2], d, s, e, order[1], order[2]);
    return true;
}

void MorphRasterizer::StartWalk(TriangleWalk& walk, WalkRange& range) const
{
    for (int i = 0; i < 3; ++i)
        PackGroup(walk.edges[i], m_Groups[i]);
    walk.middle = (int)m_Groups[2].dest.y0;
    range.y = (int)m_Groups[0].dest.y;
    range.bottom = (int)m_Groups[0].dest.y1;
}

void MorphRasterizer::RasterizeTriangle()
{
    TriangleWalk walk;
    WalkRange range;
    StartWalk(walk, range);
    WalkRows(walk, range, m_Target.nHeight);
}

void MorphRasterizer::WalkRows(TriangleWalk& walk, WalkRange& range, int limit)
{
    EdgeRegs edges[3];
    for (int i = 0; i < 3; ++i)
        LoadEdge(edges[i], walk.edges[i]);
    EdgeRegs& a = edges[0];
    int y = range.y;
    // Rows at or below the limit wait for the next band; rows below the target never
    // come, since every later row lies lower still. Each span lands on the row being
    // walked: where an edge crosses a power of two the float grid coarsens and one step
    // can carry trunc(edge y) a row further, which would leave this row unwritten.
    for (int half = 1; half <= 2; ++half)
    {
        EdgeRegs& b = edges[half];
        const int end = half == 1 ? walk.middle : range.bottom;
        for (; y < end && y < limit; ++y)
        {
            while ((int)a.y < y)
                StepEdge(a);
            while ((int)b.y < y)
                StepEdge(b);
            const bool aLeft = a.x <= b.x;
            const EdgeRegs& l = aLeft ? a : b;
            const EdgeRegs& r = aLeft ? b : a;
            float left[4], right[4];
            _mm_storeu_ps(left, l.src);
            _mm_storeu_ps(right, r.src);
            FillPackedSpan(y, l.x, r.x, left, right);
        }
    }
    range.y = y;
    for (int i = 0; i < 3; ++i)
        StoreEdge(walk.edges[i], edges[i]);
}

void MorphRasterizer::FillSpan(int row, float xLeft, float xRight, const LineStepper& startLeft,
                               const LineStepper& startRight, const LineStepper& endLeft,
                               const LineStepper& endRight)
{
    const float left[4] = { startLeft.x, startLeft.y, endLeft.x, endLeft.y };
    const float right[4] = { startRight.x, startRight.y, endRight.x, endRight.y };
    FillPackedSpan(row, xLeft, xRight, left, right);
}

void MorphRasterizer::FillPackedSpan(int row, float xLeft, float xRight, const float* left, const float* right)
{
    const float w = xRight - xLeft;
    if (!(w > 0.0f) || row < 0 || row >= m_Target.nHeight)
        return;
    // ceil(w) pixels from column trunc(xLeft); corners are bounded, so both fit an int.
    int count = (int)w;
    if ((float)count < w)
        ++count;
    int column = (int)xLeft;
    // A left edge a hair below a whole number and a right edge on one round w down to the
    // whole number below their true distance; the span still reaches the column where
    // trunc(xRight) starts, or the frame's last column keeps a pixel no triangle writes.
    const int reach = (int)xRight - column;
    if (count < reach)
        count = reach;

    __m128 l = _mm_loadu_ps(left);
    __m128 r = _mm_loadu_ps(right);
    // Edge positions of valid triangles stay within the clamped corners up to rounding;
    // anything further out would read beside the caches and is pulled back in.
    const __m128 lo = _mm_set1_ps(-0.25f);
    const __m128 hi = _mm_loadu_ps(m_NearLimit);
    const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(l, lo), _mm_cmple_ps(l, hi)),
                                   _mm_and_ps(_mm_cmpge_ps(r, lo), _mm_cmple_ps(r, hi)));
    if (_mm_movemask_ps(inside) != 15)
    {
        float sl[2] = { left[0], left[1] }, el[2] = { left[2], left[3] };
        float sr[2] = { right[0], right[1] }, er[2] = { right[2], right[3] };
        const float sw = (float)m_Start.nWidth, sh = (float)m_Start.nHeight;
        const float ew = (float)m_End.nWidth, eh = (float)m_End.nHeight;
        ConfineToCache(sl, sw, sh);
        ConfineToCache(sr, sw, sh);
        ConfineToCache(el, ew, eh);
        ConfineToCache(er, ew, eh);
        l = _mm_setr_ps(sl[0], sl[1], el[0], el[1]);
        r = _mm_setr_ps(sr[0], sr[1], er[0], er[1]);
    }
    // The four per-pixel increments in one packed division: each lane is the single
    // precision quotient (right - left) / w, as four scalar divisions would give it, and
    // each pixel steps all four positions with one packed add.
    const __m128 step = _mm_div_ps(_mm_sub_ps(r, l), _mm_set1_ps(w));
    __m128 pos = l;
    const bool clampReads = count > m_nFastSpan || !m_bPackedOffsets;

    // Pixels left of the target are walked over, not drawn, so the rest stays exact.
    if (column < 0)
    {
        const int skip = -column < count ? -column : count;
        for (int i = 0; i < skip; ++i)
            pos = _mm_add_ps(pos, step);
        count -= skip;
        column = 0;
    }
    if (count > m_Target.nWidth - column)
        count = m_Target.nWidth - column;
    if (count <= 0)
        return;

    BYTE* out = RowAddress(m_Target, row) + 3 * column;
    const int* dissolve = m_Dissolve + 255;
    const BYTE* startTop = RowAddress(m_Start, 0);
    const BYTE* endTop = RowAddress(m_End, 0);
    BYTE* const stop = out + 3 * count;
    if (!clampReads)
    {
        // Reads stay at least one pixel inside the caches' rows, so every start pixel has a
        // fourth byte; each pixel but the last is written as a word whose spare byte the
        // next pixel overwrites.
        const __m128i factors = _mm_loadu_si128((const __m128i*)m_OffsetFactors);
        for (;;)
        {
            const __m128i off = PackedOffsets(_mm_cvttps_epi32(pos), factors);
            pos = _mm_add_ps(pos, step);
            const BYTE* p = startTop + _mm_cvtsi128_si32(off);
            const BYTE* q = endTop + _mm_cvtsi128_si32(_mm_srli_si128(off, 4));
            const UINT w = DissolveWord(p, q, dissolve);
            out += 3;
            if (out == stop)
            {
                out[-3] = (BYTE)w;
                out[-2] = (BYTE)(w >> 8);
                out[-1] = (BYTE)(w >> 16);
                return;
            }
            memcpy(out - 3, &w, sizeof(w));
        }
    }
    // Very long spans and very large caches: the same walk, with every read held inside
    // its cache.
    const int startStride = m_Start.nStride;
    const int endStride = m_End.nStride;
    const int sxMax = m_Start.nWidth - 1, syMax = m_Start.nHeight - 1;
    const int exMax = m_End.nWidth - 1, eyMax = m_End.nHeight - 1;
    for (; out != stop; out += 3)
    {
        int i[4];
        _mm_storeu_si128((__m128i*)i, _mm_cvttps_epi32(pos));
        pos = _mm_add_ps(pos, step);
        const int isx = i[0] < 0 ? 0 : (i[0] > sxMax ? sxMax : i[0]);
        const int isy = i[1] < 0 ? 0 : (i[1] > syMax ? syMax : i[1]);
        const int iex = i[2] < 0 ? 0 : (i[2] > exMax ? exMax : i[2]);
        const int iey = i[3] < 0 ? 0 : (i[3] > eyMax ? eyMax : i[3]);
        const BYTE* p = startTop - isy * startStride + 3 * isx;
        const BYTE* q = endTop - iey * endStride + 3 * iex;
        DissolvePixel(out, p, q, dissolve);
    }
}

void MorphRasterizer::Downsample2x2(const RasterImage& src, const RasterImage& dst,
                                   const BYTE* overlayBits, int overlayStride)
{
    if (!IsImage(src) || !IsImage(dst) || src.nWidth < 2 * dst.nWidth || src.nHeight < 2 * dst.nHeight)
        return;
    const int width = dst.nWidth;
    for (int y = 0; y < dst.nHeight; ++y)
    {
        const BYTE* a = RowAddress(src, 2 * y);
        const BYTE* b = RowAddress(src, 2 * y + 1);
        BYTE* d = RowAddress(dst, y);
        if (overlayBits == nullptr)
        {
            for (BYTE* stop = d + 3 * width; d != stop; d += 3, a += 6, b += 6)
            {
                d[0] = (BYTE)((a[0] + a[3] + b[0] + b[3]) >> 2);
                d[1] = (BYTE)((a[1] + a[4] + b[1] + b[4]) >> 2);
                d[2] = (BYTE)((a[2] + a[5] + b[2] + b[5]) >> 2);
            }
            continue;
        }
        const BYTE* o = overlayBits + (dst.nHeight - 1 - y) * overlayStride;
        for (BYTE* stop = d + 3 * width; d != stop; d += 3, a += 6, b += 6, o += 4)
        {
            const int alpha = o[3];
            const int keep = 255 - alpha;
            for (int c = 0; c < 3; ++c)
            {
                const int v = (a[c] + a[c + 3] + b[c] + b[c + 3]) >> 2;
                d[c] = (BYTE)((alpha * o[c] + keep * v) / 255);
            }
        }
    }
}

PanBlockRect MorphRasterizer::PanBlock(const PortionRect& portion, int cacheWidth, int cacheHeight)
{
    PanBlockRect block = { 0, 0, 1, 1 };
    if (cacheWidth < 1 || cacheHeight < 1)
        return block;
    const float cw = (float)cacheWidth;
    const float ch = (float)cacheHeight;
    const float left = portion.left * cw;
    const float top = portion.top * ch;
    ClipSpan(TruncInto(left, -kHugeSide, kHugeSide), TruncInto(portion.right * cw - left, 0, kHugeSide),
             cacheWidth, block.x, block.cx);
    ClipSpan(TruncInto(top, -kHugeSide, kHugeSide), TruncInto(portion.bottom * ch - top, 0, kHugeSide),
             cacheHeight, block.y, block.cy);
    return block;
}
