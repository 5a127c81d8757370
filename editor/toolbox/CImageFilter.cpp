#include "editor/toolbox/CImageFilter.h"
#include "engine/CPicture.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Degrees to radians as the effects have always turned them (3.1415 / 180, not pi / 180);
// the look of every wave and twirl depends on it.
const double kDegToRad = 0.017452777777777778;

inline int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline int MinInt(int a, int b)
{
    return a < b ? a : b;
}

// The largest |offset| from centre c of a position 0..n-1.
inline int LargestOffset(int c, int n)
{
    return c > n - 1 - c ? c : n - 1 - c;
}

inline BYTE ClampByte(int v)
{
    return (BYTE)(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline void CopyPixel(BYTE* d, const BYTE* s)
{
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
}

// Truncated square roots of 0..65535; larger values clamp to 255 anyway.
const BYTE* SquareRootTable()
{
    static BYTE s_table[65536];
    static bool s_built = false;
    if (!s_built)
    {
        for (int v = 0; v < 256; ++v)
            for (int n = v * v; n < (v + 1) * (v + 1); ++n)
                s_table[n] = (BYTE)v;
        s_built = true;
    }
    return s_table;
}

// Displacement u of a bulge at distance d from the centre: exponential for k > 0,
// logarithmic otherwise; u(R) = R so the bulge joins its surroundings.
inline double BulgeDistance(double d, double k, double G)
{
    return k > 0 ? (exp(d / G) - 1) / k : G * log(1 + fabs(k) * d);
}

// Sine and cosine of b within about 1e-15: b less the nearest multiple of pi / 2 (taken in
// two parts, the first exact in its product for |n| < 2^20), then Taylor polynomials to the
// 17th and 18th power, whose remainder on [-pi/4, pi/4] is below 1e-19.
void SineCosine(double b, double* sine, double* cosine)
{
    if (!(fabs(b) < 65536))
    {
        *sine = sin(b);
        *cosine = cos(b);
        return;
    }
    const double kTwoOverPi = 0.63661977236758134308;
    const double kHalfPiHigh = 1.57079632673412561417;  // the first 33 bits of pi / 2
    const double kHalfPiLow = 6.07710050650619224932e-11;  // pi / 2 - kHalfPiHigh
    const int n = (int)(b * kTwoOverPi + (b < 0 ? -0.5 : 0.5));
    const double r = (b - n * kHalfPiHigh) - n * kHalfPiLow;
    const double r2 = r * r;
    const double s = r * (1 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880
        + r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0 + r2 * (-1.0 / 1307674368000.0
        + r2 * (1.0 / 355687428096000.0)))))))));
    const double c = 1 + r2 * (-1.0 / 2 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320
        + r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200.0
        + r2 * (1.0 / 20922789888000.0 + r2 * (-1.0 / 6402373705728000.0)))))))));
    switch (n & 3)
    {
    case 0: *sine = s; *cosine = c; break;
    case 1: *sine = c; *cosine = -s; break;
    case 2: *sine = -s; *cosine = -c; break;
    default: *sine = -c; *cosine = s; break;
    }
}

// The resamplings truncate coordinates that a formula gives through an arc tangent, a sine
// and a cosine. An equal value reached another way may differ from the formula's in the last
// bits; its truncation is the formula's whenever no step of the truncation (any integer
// but 0, as trunc is 0 on all of (-1, 1)) lies within margin of it. False: work it out
// by the formula.
inline bool TruncationIsCertain(double f, double margin, int* truncated)
{
    const int t = (int)f;
    *truncated = t;
    if (t == 0)
        return fabs(f) < 1 - margin;
    const double fraction = fabs(f - t);
    return fraction > margin && fraction < 1 - margin;
}
}

CImageFilter::CImageFilter()
{
}

CImageFilter::~CImageFilter()
{
}

bool CImageFilter::HasTarget() const
{
    return m_pTarget != nullptr && m_pTarget->m_pBits != nullptr && m_pTarget->m_nWidth > 0
        && m_pTarget->m_nHeight > 0;
}

// Callers always pass the backup picture of the target's size, but a mismatch would read past
// the source, so it stops the routine.
bool CImageFilter::TakeSource(const CPicture& source)
{
    m_pSource = source.m_pBits;
    return HasTarget() && source.m_pBits != nullptr && source.m_nWidth == m_pTarget->m_nWidth
        && source.m_nHeight == m_pTarget->m_nHeight && source.m_nStride == m_pTarget->m_nStride;
}

void CImageFilter::CopySource()
{
    memcpy(m_pTarget->m_pBits, m_pSource, (size_t)m_pTarget->m_nStride * m_pTarget->m_nHeight);
}

void CImageFilter::EdgeLoop(int shift, int distance, bool inverted)
{
    if (!HasTarget())
        return;
    const BYTE* root = SquareRootTable();
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* row = m_pTarget->m_pBits + (size_t)r * stride;
        const int dY = MinInt(distance, H - 1 - r);
        // The neighbours lie right and above, not yet written: in place equals a copy.
        const BYTE* up = row + (size_t)dY * stride;
        for (int x = 0; x < W; ++x)
        {
            const int dX = MinInt(distance, W - 1 - x);
            BYTE* p = row + 3 * x;
            const BYTE* right = p + 3 * dX;
            const BYTE* above = up + 3 * x;
            for (int c = 0; c < 3; ++c)
            {
                const int gx = p[c] - right[c];
                const int gy = p[c] - above[c];
                const int n = (gx * gx + gy * gy) << shift;
                const int v = n > 65535 ? 255 : root[n];
                p[c] = (BYTE)(inverted ? 255 - v : v);
            }
        }
    }
}

void CImageFilter::EdgeMagnitude(short shift, short distance)
{
    EdgeLoop(ClampInt(shift, 0, 5), ClampInt(distance, 1, 5), false);
}

void CImageFilter::InvertedEdge(short shift, short distance)
{
    EdgeLoop(ClampInt(shift, 0, 9), ClampInt(distance, 1, 5), true);
}

void CImageFilter::EmbossGrey(int k)
{
    if (!HasTarget())
        return;
    // Beyond |k| = 1000 any difference already gives at least 872 per channel and so a
    // clamped 255, and no difference gives 128 whatever k is: limiting k changes no pixel
    // and keeps the products inside 32 bits.
    k = ClampInt(k, -1000, 1000);
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* row = m_pTarget->m_pBits + (size_t)r * stride;
        const BYTE* up = row + (r < H - 1 ? stride : 0);
        for (int x = 0; x < W; ++x)
        {
            BYTE* p = row + 3 * x;
            const BYTE* n = up + 3 * (x < W - 1 ? x + 1 : x);
            const int sum = abs((p[0] - n[0]) * k + 128) + abs((p[1] - n[1]) * k + 128) + abs((p[2] - n[2]) * k + 128);
            p[0] = p[1] = p[2] = ClampByte(sum / 3);
        }
    }
}

void CImageFilter::Relief(int k)
{
    if (!HasTarget())
        return;
    // From k = 255 on any difference clamps to 0 or 255; the limit only guards the product.
    k = ClampInt(k, 0, 1024);
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 1; r < H; ++r)
    {
        BYTE* low = m_pTarget->m_pBits + (size_t)(r - 1) * stride;
        const BYTE* high = low + stride;
        for (int x = 1; x < W; ++x)
        {
            BYTE* a = low + 3 * (x - 1);
            const BYTE* b = high + 3 * x;
            for (int c = 0; c < 3; ++c)
                a[c] = ClampByte(a[c] + (a[c] - b[c]) * k);
        }
    }
}

void CImageFilter::Sepia(int a)
{
    if (!HasTarget())
        return;
    const int d = ClampInt(a, 0, 30) - 15;
    // One entry per sum of the three channels, so the pixel loop divides nothing.
    BYTE* table = (BYTE*)malloc(766 * 3);
    if (table == nullptr)
        return;
    for (int sum = 0; sum < 766; ++sum)
    {
        const int g = sum / 3;
        const int red = g > 202 + d ? 255 : g + 53 - d;
        int green = g > 235 + d ? 255 : g + 20 - d;
        int blue = g < 33 - d ? 0 : g - (33 - d);
        if (green < 30)
            green = 30;
        if (blue < 30)
            blue = 30;
        table[3 * sum] = (BYTE)blue;
        table[3 * sum + 1] = (BYTE)green;
        table[3 * sum + 2] = (BYTE)red;
    }
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* p = m_pTarget->m_pBits + (size_t)r * stride;
        for (int x = 0; x < W; ++x, p += 3)
            CopyPixel(p, table + 3 * (p[0] + p[1] + p[2]));
    }
    free(table);
}

void CImageFilter::Mosaic(int a)
{
    if (!HasTarget())
        return;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    // A block as large as the picture already covers it whole and samples the same pixel,
    // so larger blocks are cut to that size; a block below 1 would never advance.
    const int maxSide = W > H ? W : H;
    const int n = a < 1 ? 1 : MinInt(a, maxSide - 1) + 1;
    if (n == 1)
        return;
    for (int r0 = 0; r0 < H; r0 += n)
    {
        const int rows = MinInt(n, H - r0);
        const int sr = r0 + MinInt(n, H - 1 - r0) / 2;
        for (int c0 = 0; c0 < W; c0 += n)
        {
            const int cols = MinInt(n, W - c0);
            const int sc = c0 + MinInt(n, W - 1 - c0) / 2;
            BYTE sample[3];
            CopyPixel(sample, m_pTarget->m_pBits + (size_t)sr * stride + 3 * sc);
            for (int r = r0; r < r0 + rows; ++r)
            {
                BYTE* p = m_pTarget->m_pBits + (size_t)r * stride + 3 * c0;
                for (int i = 0; i < cols; ++i, p += 3)
                    CopyPixel(p, sample);
            }
        }
    }
}

void CImageFilter::BuildColorRamp(const ColorRampSegment& segment, BYTE* red, BYTE* green, BYTE* blue)
{
    if (segment.hi == segment.lo)
        return;
    const double step = 255.0 / (segment.hi - segment.lo);
    const int from[3] = { segment.loRed, segment.loGreen, segment.loBlue };
    const int to[3] = { segment.hiRed, segment.hiGreen, segment.hiBlue };
    BYTE* tables[3] = { red, green, blue };
    // Only indexes inside the tables are written.
    const int first = segment.lo < 0 ? 0 : segment.lo;
    const int last = segment.hi > 255 ? 255 : segment.hi;
    for (int j = first; j <= last; ++j)
    {
        const double t = (j - segment.lo) * step;
        for (int c = 0; c < 3; ++c)
        {
            int v;
            if (t == 0)
                v = from[c];
            else if (t == 255.0)
                v = to[c];
            else
                v = (int)(((255 - t) * from[c] + t * to[c]) / 256);
            tables[c][j] = (BYTE)v;
        }
    }
}

void CImageFilter::ApplyChannelTables(const BYTE* red, const BYTE* green, const BYTE* blue)
{
    if (!HasTarget())
        return;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* p = m_pTarget->m_pBits + (size_t)r * stride;
        for (int x = 0; x < W; ++x, p += 3)
        {
            p[0] = blue[p[0]];
            p[1] = green[p[1]];
            p[2] = red[p[2]];
        }
    }
}

void CImageFilter::RotateTable(BYTE* table, int shift)
{
    BYTE copy[256];
    memcpy(copy, table, sizeof(copy));
    for (int i = 0; i < 256; ++i)
        table[(i + shift) & 255] = copy[i];
}

void CImageFilter::ApplyToning(const ColorRampSegment segments[3])
{
    BYTE red[256] = {}, green[256] = {}, blue[256] = {};
    for (int i = 0; i < 3; ++i)
        BuildColorRamp(segments[i], red, green, blue);
    ApplyChannelTables(red, green, blue);
}

void CImageFilter::GoldToning()
{
    static const ColorRampSegment kGold[3] = {
        { 0, 55, 0, 0, 0, 190, 55, 0 },
        { 55, 155, 190, 55, 0, 255, 190, 50 },
        { 155, 255, 255, 190, 50, 255, 255, 255 },
    };
    ApplyToning(kGold);
}

void CImageFilter::IceToning()
{
    static const ColorRampSegment kIce[3] = {
        { 0, 55, 0, 0, 0, 0, 65, 205 },
        { 55, 155, 0, 65, 205, 65, 205, 255 },
        { 155, 255, 65, 205, 255, 255, 255, 255 },
    };
    ApplyToning(kIce);
}

void CImageFilter::ToneBands(int bands, int shift)
{
    // More than 255 bands would make the step 0.
    bands = ClampInt(bands, 1, 255);
    const int step = 255 / bands;
    BYTE T[256] = {};
    for (int i = 0; i < bands; ++i)
    {
        ColorRampSegment ramp;
        if (i % 2 == 0)
        {
            T[255] = 255;
            ramp = { i * step + 1, (i + 1) * step, 0, 0, 0, 255, 255, 255 };
        }
        else
        {
            T[255] = 0;
            ramp = { i * step, (i + 1) * step, 255, 255, 255, 0, 0, 0 };
        }
        BuildColorRamp(ramp, T, T, T);
    }
    RotateTable(T, shift < 0 ? 0 : shift);
    ApplyChannelTables(T, T, T);
}

void CImageFilter::Banding(int bands, int shift, int variant)
{
    if (!HasTarget())
        return;
    if (bands > 256)
        bands = 256;
    if (bands % 2 != 0)
        ++bands;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* p = m_pTarget->m_pBits + (size_t)r * stride;
        for (int x = 0; x < W; ++x, p += 3)
            p[0] = p[1] = p[2] = (BYTE)((p[0] + p[1] + p[2]) / 3);
    }
    ToneBands(bands, shift);
    if (variant == 2)
        GoldToning();
    else if (variant == 3)
        IceToning();
}

void CImageFilter::ArtMedia(const CPicture& source, int level, int medium, int blend)
{
    if (!TakeSource(source))
        return;
    if (medium == 0 || medium == 1)
    {
        InvertedEdge((short)ClampInt(level, -32768, 32767), 1);
    }
    else if (medium == 2 || medium == 3)
    {
        static const short kStrong[4][2] = { { 5, 3 }, { 5, 4 }, { 5, 5 }, { 6, 5 } };
        if (level < 6)
            InvertedEdge((short)ClampInt(level, -32768, 32767), 2);
        else
        {
            const int i = MinInt(level, 9) - 6;
            InvertedEdge(kStrong[i][0], kStrong[i][1]);
        }
    }
    if (medium == 0 || medium == 2)
        m_pTarget->ToGreyscale();
    if (blend == 0)
        return;
    // A percent outside 0..100 would push bytes past 255.
    const int b = ClampInt(blend, 0, 100);
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* d = m_pTarget->m_pBits + (size_t)r * stride;
        const BYTE* s = m_pSource + (size_t)r * stride;
        for (int i = 0; i < 3 * W; ++i)
            d[i] = (BYTE)((d[i] * (100 - b) + s[i] * b) / 100);
    }
}

void CImageFilter::CopyColumnsFromSource(const int* columnSource)
{
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    for (int r = 0; r < H; ++r)
    {
        BYTE* d = m_pTarget->m_pBits + (size_t)r * stride;
        const BYTE* s = m_pSource + (size_t)r * stride;
        for (int x = 0; x < W; ++x, d += 3)
            CopyPixel(d, s + 3 * columnSource[x]);
    }
}

// The displacement separates into a column part and a row part, so each is worked out once
// per column and once per row.
void CImageFilter::Waves(const CPicture& source, short amplitude, short frequency, int mode)
{
    if (!TakeSource(source))
        return;
    const double A = amplitude < 0 ? 0 : amplitude;
    const double k = frequency < 0 ? 0 : frequency;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    const int cx = W / 2, cy = H / 2;
    const bool centred = (mode & 1) == 0;
    int* sxs = (int*)malloc(sizeof(int) * (size_t)(W + H));
    if (sxs == nullptr)
        return;
    int* sys = sxs + W;
    for (int x = 0; x < W; ++x)
        sxs[x] = ClampInt((int)(sin((centred ? cx - x : x) * k * kDegToRad) * A + x), 0, W - 1);
    for (int r = 0; r < H; ++r)
        sys[r] = ClampInt((int)(cos((centred ? cy - r : r) * k * kDegToRad) * A + r), 0, H - 1);
    for (int r = 0; r < H; ++r)
    {
        BYTE* d = m_pTarget->m_pBits + (size_t)r * stride;
        const BYTE* s = m_pSource + (size_t)sys[r] * stride;
        for (int x = 0; x < W; ++x, d += 3)
            CopyPixel(d, s + 3 * sxs[x]);
    }
    free(sxs);
}

// Rows keep their place, so the mapping is one table of source columns.
void CImageFilter::HorizontalBulge(const CPicture& source, int s)
{
    if (!TakeSource(source) || s == 0)
        return;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight;
    const double k = s * 0.001;
    const int R = MinInt(W, H) / 2;
    // Below 2 pixels across, R is 0 and G would be 0 / 0: the copy stays.
    if (R == 0)
    {
        CopySource();
        return;
    }
    const double G = R / log(1 + fabs(k) * R);
    const int cx = W / 2;
    int* sxs = (int*)malloc(sizeof(int) * (size_t)W);
    if (sxs == nullptr)
        return;
    for (int x = 0; x < W; ++x)
    {
        const int dx = x - cx;
        const int adx = dx < 0 ? -dx : dx;
        if (adx > R)
        {
            sxs[x] = x;
            continue;
        }
        const int u = (int)BulgeDistance(adx, k, G);
        sxs[x] = ClampInt(dx >= 0 ? cx + u : cx - u, 0, W - 1);
    }
    CopyColumnsFromSource(sxs);
    free(sxs);
}

// Outside the radius the picture is a plain copy. Inside, the distance and its displacement
// depend only on |dx| and |dy|, so they are worked out once for the four mirrored pixels.
// u x cos(atan2(dy, dx)) is u x dx / d and u x sin(...) is u x dy / d, which spares the
// angle; the quotient is trusted only where it lies clearly away from a step of the
// truncation (see TruncationIsCertain), elsewhere the pixel takes the formula itself.
void CImageFilter::SphereBulge(const CPicture& source, int s)
{
    if (!TakeSource(source))
        return;
    if (s == 0)
        s = 1;
    CopySource();
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    const int R = MinInt(W, H) / 2;
    if (R == 0)
        return;
    const double k = s * 0.001;
    const double G = R / log(1 + fabs(k) * R);
    const int cx = W / 2, cy = H / 2;
    // Both the formula (an arc tangent and a cosine, each within an ulp or two) and the
    // quotient stay within about 1e-15 x u <= 1e-15 x R of the exact value.
    const double margin = 1e-9 + R * 1e-12;
    double* ratios = (double*)malloc(sizeof(double) * (size_t)(R + 1));
    if (ratios == nullptr)
        return;
    for (int ady = 0; ady <= R; ++ady)
    {
        int reach = -1;  // the largest |dx| inside the radius on these rows
        for (int adx = 0; adx <= R; ++adx)
        {
            const double d = sqrt((double)adx * adx + (double)ady * ady);
            if (d > R)
                break;
            // u(0) is exactly 0, and so is every displacement of the centre.
            ratios[adx] = d > 0 ? BulgeDistance(d, k, G) / d : 0;
            reach = adx;
        }
        for (int sy = -1; sy <= 1; sy += 2)
        {
            if (sy > 0 && ady == 0)
                break;
            const int dy = sy * ady;
            const int r = cy + dy;
            if (r < 0 || r >= H)
                continue;
            BYTE* row = m_pTarget->m_pBits + (size_t)r * stride;
            const int last = MinInt(cx + reach, W - 1);
            for (int x = cx - reach < 0 ? 0 : cx - reach; x <= last; ++x)
            {
                const int dx = x - cx;
                const double ratio = ratios[dx < 0 ? -dx : dx];
                int ox, oy;
                if (!TruncationIsCertain(ratio * dx, margin, &ox) || !TruncationIsCertain(ratio * dy, margin, &oy))
                {
                    const double d = sqrt((double)dx * dx + (double)dy * dy);
                    const double u = BulgeDistance(d, k, G);
                    const double a = atan2((double)dy, (double)dx);
                    ox = (int)(u * cos(a));
                    oy = (int)(u * sin(a));
                }
                const int px = ClampInt(ox + cx, 0, W - 1);
                const int py = ClampInt(oy + cy, 0, H - 1);
                CopyPixel(row + 3 * x, m_pSource + (size_t)py * stride + 3 * px);
            }
        }
    }
    free(ratios);
}

// d x cos(atan2(dy, dx) + b) is dx cos b - dy sin b, and d x sin(...) is dy cos b + dx sin b,
// with b = d / s shared by the four mirrored pixels: one sine and cosine for four pixels in
// place of an arc tangent, a sine and a cosine for each. The result is trusted only where it
// lies clearly away from a step of the truncation; elsewhere the pixel takes the formula.
void CImageFilter::Twirl(const CPicture& source, int s)
{
    if (!TakeSource(source))
        return;
    s = ClampInt(s, -255, 255);
    if (s == 0)
        s = 1;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    const double Rmax = sqrt((double)W * W + (double)H * H) * 0.5;
    const int cx = W / 2, cy = H / 2;
    // The formula's angle atan2 + d / s is rounded at its size (up to Rmax / |s| + pi) before
    // its cosine is scaled by d, so it may stray by about 1e-16 x Rmax x (Rmax / |s| + 4);
    // the shared sine and cosine stray far less. The margin is a hundred times that.
    const double margin = 1e-9 + Rmax * (Rmax / (s < 0 ? -s : s) + 4) * 1e-14;
    const int maxAdx = LargestOffset(cx, W), maxAdy = LargestOffset(cy, H);
    double* terms = (double*)malloc(sizeof(double) * 3 * (size_t)(maxAdx + 1));
    if (terms == nullptr)
        return;
    for (int ady = 0; ady <= maxAdy; ++ady)
    {
        for (int adx = 0; adx <= maxAdx; ++adx)
        {
            double* t = terms + 3 * adx;
            t[0] = sqrt((double)adx * adx + (double)ady * ady);
            SineCosine(t[0] / s, &t[1], &t[2]);
        }
        for (int sy = -1; sy <= 1; sy += 2)
        {
            if (sy > 0 && ady == 0)
                break;
            const int dy = sy * ady;
            const int r = cy - dy;
            if (r < 0 || r >= H)
                continue;
            BYTE* d = m_pTarget->m_pBits + (size_t)r * stride;
            for (int x = 0; x < W; ++x, d += 3)
            {
                const int dx = cx - x;
                const double* t = terms + 3 * (dx < 0 ? -dx : dx);
                if (!(t[0] < Rmax))
                    continue;
                int px, py;
                if (!TruncationIsCertain(cx - (dx * t[2] - dy * t[1]), margin, &px)
                    || !TruncationIsCertain(cy - (dy * t[2] + dx * t[1]), margin, &py))
                {
                    const double dist = sqrt((double)dx * dx + (double)dy * dy);
                    const double theta = atan2((double)dy, (double)dx) + dist / s;
                    px = (int)(cx - dist * cos(theta));
                    py = (int)(cy - dist * sin(theta));
                }
                px = ClampInt(px, 0, W - 1);
                py = ClampInt(py, 0, H - 1);
                CopyPixel(d, m_pSource + (size_t)py * stride + 3 * px);
            }
        }
    }
    free(terms);
}

// The displacement depends only on the distance, which the four mirrored pixels (cx +- dx,
// cy +- dy) share: it is worked out once for them, keeping the products the pixels add.
void CImageFilter::Ripple(const CPicture& source, short amplitude, short frequency)
{
    if (!TakeSource(source))
        return;
    const double A = amplitude < 0 ? 0 : amplitude;
    const double f = frequency < 0 ? 0 : frequency;
    const int W = m_pTarget->m_nWidth, H = m_pTarget->m_nHeight, stride = m_pTarget->m_nStride;
    const int cx = W / 2, cy = H / 2;
    const double diag = sqrt((double)W * W + (double)H * H);
    const int maxAdx = LargestOffset(cx, W), maxAdy = LargestOffset(cy, H);
    double* offsets = (double*)malloc(sizeof(double) * 2 * (size_t)(maxAdx + 1));
    if (offsets == nullptr)
        return;
    for (int ady = 0; ady <= maxAdy; ++ady)
    {
        for (int adx = 0; adx <= maxAdx; ++adx)
        {
            const double D = sqrt((double)adx * adx + (double)ady * ady);
            const int m = (int)(A * D / diag);
            const double phi = D * f * kDegToRad;
            offsets[2 * adx] = m * sin(phi);
            offsets[2 * adx + 1] = m * cos(phi);
        }
        for (int sy = -1; sy <= 1; sy += 2)
        {
            if (sy > 0 && ady == 0)
                break;
            const int r = cy - sy * ady;
            if (r < 0 || r >= H)
                continue;
            BYTE* row = m_pTarget->m_pBits + (size_t)r * stride;
            for (int x = 0; x < W; ++x)
            {
                const int dx = cx - x;
                const double* o = offsets + 2 * (dx < 0 ? -dx : dx);
                const int px = ClampInt((int)(x + o[0]), 0, W - 1);
                const int py = ClampInt((int)(r + o[1]), 0, H - 1);
                CopyPixel(row + 3 * x, m_pSource + (size_t)py * stride + 3 * px);
            }
        }
    }
    free(offsets);
}
