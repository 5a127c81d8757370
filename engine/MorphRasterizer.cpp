#include "engine/MorphRasterizer.h"
#include "engine/Sequence.h"
#include <xmmintrin.h>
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

// A source position (x, y) no further than rounding can carry it outside a w x h cache.
inline bool NearCache(const float p[2], float w, float h)
{
    return Within(p[0], -0.25f, w - 1.75f) && Within(p[1], -0.25f, h - 1.75f);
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

inline void StepGroup(EdgeGroup& g)
{
    g.dest.Step();
    g.start.Step();
    g.end.Step();
}

// One target pixel: the start pixel p moved towards the end pixel q by the dissolve table.
inline void DissolvePixel(BYTE* out, const BYTE* p, const BYTE* q, const int* dissolve)
{
    const int s0 = p[0], s1 = p[1], s2 = p[2];
    out[0] = (BYTE)(s0 + dissolve[q[0] - s0]);
    out[1] = (BYTE)(s1 + dissolve[q[1] - s1]);
    out[2] = (BYTE)(s2 + dissolve[q[2] - s2]);
}
}

MorphRasterizer::MorphRasterizer()
    : m_fT(0.0), m_nFastSpan(0), m_pWalks(nullptr), m_nWalkCapacity(0)
{
    memset(&m_Target, 0, sizeof(m_Target));
    memset(&m_Start, 0, sizeof(m_Start));
    memset(&m_End, 0, sizeof(m_End));
    memset(m_Groups, 0, sizeof(m_Groups));
    SetDissolve(0.0);
}

MorphRasterizer::~MorphRasterizer()
{
    free(m_pWalks);
}

bool MorphRasterizer::ReserveWalks(int count)
{
    if (count <= m_nWalkCapacity)
        return true;
    TriangleWalk* walks = (TriangleWalk*)malloc(sizeof(TriangleWalk) * count);
    if (walks == nullptr)
        return false;
    free(m_pWalks);
    m_pWalks = walks;
    m_nWalkCapacity = count;
    return true;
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
}

void MorphRasterizer::SetDissolve(double t)
{
    m_fT = t;
    for (int d = -255; d <= 255; ++d)
        m_Dissolve[d + 255] = (int)((double)d * t);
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
    int walks = 0;
    for (int k = 0; k < count; ++k)
    {
        if (SetupTriangleEdges(seq, k, frame))
            StartWalk(m_pWalks[walks++]);
    }
    const int height = m_Target.nHeight;
    for (int top = 0; top < height; top += BandRows)
    {
        const int limit = top + BandRows < height ? top + BandRows : height;
        for (int i = 0; i < walks; ++i)
        {
            TriangleWalk& walk = m_pWalks[i];
            if (walk.y < limit && walk.y < walk.bottom)
                WalkRows(walk, limit);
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

void MorphRasterizer::StartWalk(TriangleWalk& walk) const
{
    walk.groups[0] = m_Groups[0];
    walk.groups[1] = m_Groups[1];
    walk.groups[2] = m_Groups[2];
    walk.y = (int)m_Groups[0].dest.y;
    walk.middle = (int)m_Groups[2].dest.y0;
    walk.bottom = (int)m_Groups[0].dest.y1;
}

void MorphRasterizer::RasterizeTriangle()
{
    TriangleWalk walk;
    StartWalk(walk);
    WalkRows(walk, m_Target.nHeight);
}

inline void MorphRasterizer::WalkRow(EdgeGroup& a, EdgeGroup& b, int y)
{
    while ((int)a.dest.y < y)
        StepGroup(a);
    while ((int)b.dest.y < y)
        StepGroup(b);
    if (a.dest.x <= b.dest.x)
        FillSpan((int)a.dest.y, a.dest.x, b.dest.x, a.start, b.start, a.end, b.end);
    else
        FillSpan((int)b.dest.y, b.dest.x, a.dest.x, b.start, a.start, b.end, a.end);
}

void MorphRasterizer::WalkRows(TriangleWalk& walk, int limit)
{
    EdgeGroup& a = walk.groups[0];
    EdgeGroup& b = walk.groups[1];
    EdgeGroup& c = walk.groups[2];
    int y = walk.y;
    // Rows at or below the limit wait for the next band; rows below the target never
    // come, since every later row lies lower still. A span lands on row trunc(edge y),
    // which can be one below the loop's row only where the edge crosses a power of two
    // (the float grid coarsens there): inside the first band or on a band's first row,
    // never on its last, so no band writes a row of the next one and the overwrite order
    // stays that of drawing the triangles one after the other.
    for (; y < walk.middle && y < limit; ++y)
        WalkRow(a, b, y);
    for (; y < walk.bottom && y < limit; ++y)
        WalkRow(a, c, y);
    walk.y = y;
}

void MorphRasterizer::FillSpan(int row, float xLeft, float xRight, const LineStepper& startLeft,
                               const LineStepper& startRight, const LineStepper& endLeft,
                               const LineStepper& endRight)
{
    const float w = xRight - xLeft;
    if (!(w > 0.0f) || row < 0 || row >= m_Target.nHeight)
        return;
    // ceil(w) pixels from column trunc(xLeft); corners are bounded, so both fit an int.
    int count = (int)w;
    if ((float)count < w)
        ++count;
    int column = (int)xLeft;

    float sl[2] = { startLeft.x, startLeft.y };
    float sr[2] = { startRight.x, startRight.y };
    float el[2] = { endLeft.x, endLeft.y };
    float er[2] = { endRight.x, endRight.y };
    // Edge positions of valid triangles stay within the clamped corners up to rounding;
    // anything further out would read beside the caches and is pulled back in.
    const float sw = (float)m_Start.nWidth;
    const float sh = (float)m_Start.nHeight;
    const float ew = (float)m_End.nWidth;
    const float eh = (float)m_End.nHeight;
    if (!NearCache(sl, sw, sh) || !NearCache(sr, sw, sh) || !NearCache(el, ew, eh) || !NearCache(er, ew, eh))
    {
        ConfineToCache(sl, sw, sh);
        ConfineToCache(sr, sw, sh);
        ConfineToCache(el, ew, eh);
        ConfineToCache(er, ew, eh);
    }
    // The four per-pixel increments in one packed division: each lane is the single
    // precision quotient (right - left) / w, as four scalar divisions would give it.
    float steps[4];
    _mm_storeu_ps(steps, _mm_div_ps(_mm_setr_ps(sr[0] - sl[0], sr[1] - sl[1], er[0] - el[0], er[1] - el[1]),
                                    _mm_set1_ps(w)));
    const float sdx = steps[0];
    const float sdy = steps[1];
    const float edx = steps[2];
    const float edy = steps[3];
    float sx = sl[0];
    float sy = sl[1];
    float ex = el[0];
    float ey = el[1];
    const bool clampReads = count > m_nFastSpan;

    // Pixels left of the target are walked over, not drawn, so the rest stays exact.
    if (column < 0)
    {
        const int skip = -column < count ? -column : count;
        for (int i = 0; i < skip; ++i)
        {
            sx += sdx;
            sy += sdy;
            ex += edx;
            ey += edy;
        }
        count -= skip;
        column = 0;
    }
    if (count > m_Target.nWidth - column)
        count = m_Target.nWidth - column;
    if (count <= 0)
        return;
    FillSpanPixels(RowAddress(m_Target, row) + 3 * column, count, sx, sy, ex, ey, sdx, sdy, edx, edy,
                   clampReads);
}

void MorphRasterizer::FillSpanPixels(BYTE* out, int count, float sx, float sy, float ex, float ey,
                                     float sdx, float sdy, float edx, float edy, bool clampReads) const
{
    const int* dissolve = m_Dissolve + 255;
    const BYTE* startTop = RowAddress(m_Start, 0);
    const BYTE* endTop = RowAddress(m_End, 0);
    const int startStride = m_Start.nStride;
    const int endStride = m_End.nStride;
    if (!clampReads)
    {
        for (BYTE* stop = out + 3 * count; out != stop; out += 3)
        {
            const BYTE* p = startTop - (int)sy * startStride + 3 * (int)sx;
            const BYTE* q = endTop - (int)ey * endStride + 3 * (int)ex;
            DissolvePixel(out, p, q, dissolve);
            sx += sdx;
            sy += sdy;
            ex += edx;
            ey += edy;
        }
        return;
    }
    // Very long spans: the same walk, with every read held inside its cache.
    const int sxMax = m_Start.nWidth - 1, syMax = m_Start.nHeight - 1;
    const int exMax = m_End.nWidth - 1, eyMax = m_End.nHeight - 1;
    for (BYTE* stop = out + 3 * count; out != stop; out += 3)
    {
        int isx = (int)sx, isy = (int)sy, iex = (int)ex, iey = (int)ey;
        isx = isx < 0 ? 0 : (isx > sxMax ? sxMax : isx);
        isy = isy < 0 ? 0 : (isy > syMax ? syMax : isy);
        iex = iex < 0 ? 0 : (iex > exMax ? exMax : iex);
        iey = iey < 0 ? 0 : (iey > eyMax ? eyMax : iey);
        const BYTE* p = startTop - isy * startStride + 3 * isx;
        const BYTE* q = endTop - iey * endStride + 3 * iex;
        DissolvePixel(out, p, q, dissolve);
        sx += sdx;
        sy += sdy;
        ex += edx;
        ey += edy;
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
