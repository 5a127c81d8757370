#include "imaging/ImageFilters.h"
#include "imaging/BlockCache.h"
#include "imaging/ImageData.h"
#include <emmintrin.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
inline int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline unsigned char ClampByte(int v)
{
    return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline int Luminance(const unsigned char* p)
{
    return (29 * p[0] + 150 * p[1] + 77 * p[2]) >> 8;
}

// Distance from (cx, cy) to the farthest corner of a w x h image.
double FarthestCorner(int w, int h, int cx, int cy)
{
    double best = 0;
    const int xs[2] = { 0, w - 1 }, ys[2] = { 0, h - 1 };
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            const double dx = xs[i] - cx, dy = ys[j] - cy;
            const double d = sqrt(dx * dx + dy * dy);
            if (d > best)
                best = d;
        }
    return best;
}

// Passes needed so that 2^passes samples fall about one pixel apart over length pixels.
int PassesFor(double length, int most)
{
    int k = 1;
    while (k < most && (double)(1 << k) < length)
        ++k;
    return k;
}

// A few rows of work memory that stay between calls.
class KeptBlock
{
public:
    ~KeptBlock() { free(m_pBytes); }

    // At least bytes bytes (their contents undefined), or null.
    void* Reserve(size_t bytes)
    {
        if (bytes > m_nSize)
        {
            free(m_pBytes);
            m_nSize = 0;
            m_pBytes = malloc(bytes);
            if (m_pBytes != nullptr)
                m_nSize = bytes;
        }
        return m_pBytes;
    }

private:
    void* m_pBytes = nullptr;
    size_t m_nSize = 0;
};

KeptBlock g_RowScratch;     // a few rows

// (v + count / 2) / count for every possible window sum v of count pixels, as one 16-bit
// multiply-high and a shift, when the pair found gives exactly that for every v (checked
// once per call); else the vector passes are not used.
struct MeanDivider
{
    int count;
    int multiplier;
    int shift;
    bool exact;

    explicit MeanDivider(int n) : count(n), multiplier(0), shift(0), exact(false)
    {
        if (n < 1 || 255 * n + n / 2 > 65535)
            return;
        while ((2 << shift) < n && shift < 15)
            ++shift;
        const long long m = ((1LL << (16 + shift)) + n - 1) / n;
        if (m > 65535)
            return;
        multiplier = (int)m;
        exact = true;
        for (int v = 0; v <= 255 * n && exact; ++v)
            exact = Divide(v) == (v + n / 2) / n;
    }

    int Divide(int v) const { return (int)((((unsigned)(v + count / 2)) * (unsigned)multiplier) >> (16 + shift)); }

    __m128i Divide(__m128i sums) const
    {
        const __m128i rounded = _mm_add_epi16(sums, _mm_set1_epi16((short)(count / 2)));
        return _mm_srli_epi16(_mm_mulhi_epu16(rounded, _mm_set1_epi16((short)multiplier)), shift);
    }
};

inline unsigned char Mean(int sum, int count)
{
    return (unsigned char)((sum + count / 2) / count);
}

// Eight bytes as 16-bit values.
inline __m128i Widen8(const unsigned char* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)p), _mm_setzero_si128());
}

inline void Store8(unsigned char* p, __m128i values)
{
    _mm_storel_epi64((__m128i*)p, _mm_packus_epi16(values, values));
}

// One horizontal box pass of radius r over a row of W pixels into d; edge pixels repeat.
// padded holds the row with r + 1 copies of its first pixel before it and r copies of its
// last after it (3 (W + 2r + 1) bytes, 8 more to spare for the vector loads). The window
// sum moves along the row by the difference of the pixel entering and the pixel leaving:
// those differences are made eight values at a time and summed up along each channel (a
// running sum over every third value) inside the vector, then carried across vectors.
void BoxRow(unsigned char* padded, const unsigned char* s, unsigned char* d, int W, int r, const MeanDivider& mean)
{
    const int n = 3 * W;
    for (int i = 0; i <= r; ++i)
        memcpy(padded + 3 * i, s, 3);
    memcpy(padded + 3 * (r + 1), s, n);
    for (int i = 0; i < r; ++i)
        memcpy(padded + 3 * (r + 1) + n + 3 * i, s + n - 3, 3);
    // The sums of the window ending one pixel before the row: padded pixels 0 .. 2r.
    int sums[3] = { 0, 0, 0 };
    for (int i = 0; i <= 2 * r; ++i)
        for (int c = 0; c < 3; ++c)
            sums[c] += padded[3 * i + c];
    const unsigned char* leaving = padded;                 // padded pixel x
    const unsigned char* entering = padded + 3 * (2 * r + 1);  // padded pixel x + 2r + 1
    int i = 0;
    if (mean.exact)
    {
        // Lanes 5, 6 and 7 carry the running sums of the three channels into the next vector.
        __m128i carry = _mm_setr_epi16(0, 0, 0, 0, 0, (short)sums[0], (short)sums[1], (short)sums[2]);
        for (; i + 8 <= n; i += 8)
        {
            __m128i v = _mm_sub_epi16(Widen8(entering + i), Widen8(leaving + i));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 6));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 12));
            __m128i c = _mm_srli_si128(carry, 10);
            c = _mm_or_si128(c, _mm_or_si128(_mm_slli_si128(c, 6), _mm_slli_si128(c, 12)));
            carry = _mm_add_epi16(v, c);
            Store8(d + i, mean.Divide(carry));
        }
        // Lanes 5..7 hold the sums of the last three values written, channel i % 3 first.
        unsigned short last[8];
        _mm_storeu_si128((__m128i*)last, carry);
        for (int k = 0; k < 3; ++k)
            sums[(i + k) % 3] = last[5 + k];
    }
    for (; i < n; ++i)
    {
        sums[i % 3] += entering[i] - leaving[i];
        d[i] = Mean(sums[i % 3], mean.count);
    }
}

// One vertical box pass of radius r from src into dst (both W x H, rows of 3W bytes one after
// the other), row by row with running column sums eight at a time. The sums are 16-bit:
// windows up to 257 pixels (the filters' widest is 101).
void BoxColumns(const unsigned char* src, unsigned char* dst, int W, int H, int r, const MeanDivider& mean,
                unsigned short* sums)
{
    const int n = 3 * W;
    for (int i = 0; i < n; ++i)
        sums[i] = (unsigned short)((r + 1) * src[i]);
    for (int j = 1; j <= r; ++j)
    {
        const unsigned char* s = src + (size_t)n * (j < H ? j : H - 1);
        for (int i = 0; i < n; ++i)
            sums[i] = (unsigned short)(sums[i] + s[i]);
    }
    const int vectors = mean.exact ? n / 8 * 8 : 0;
    for (int y = 0; y < H; ++y)
    {
        unsigned char* d = dst + (size_t)n * y;
        const unsigned char* in = src + (size_t)n * (y + r + 1 < H ? y + r + 1 : H - 1);
        const unsigned char* out = src + (size_t)n * (y - r > 0 ? y - r : 0);
        for (int i = 0; i < vectors; i += 8)
        {
            const __m128i sum = _mm_loadu_si128((const __m128i*)(sums + i));
            Store8(d + i, mean.Divide(sum));
            _mm_storeu_si128((__m128i*)(sums + i), _mm_add_epi16(sum, _mm_sub_epi16(Widen8(in + i), Widen8(out + i))));
        }
        for (int i = vectors; i < n; ++i)
        {
            d[i] = Mean(sums[i], mean.count);
            sums[i] = (unsigned short)(sums[i] + in[i] - out[i]);
        }
    }
}

// The change of the unsharp mask or the softening for a channel's difference d from its
// blur: d x sharpness / 400 above 0, d x sharpness / 1000 below, truncated.
inline int SharpenChange(int d, int sharpness)
{
    return sharpness > 0 ? d * sharpness / 400 : d * sharpness / 1000;
}

// The same for eight differences: the products are exact in single precision and the
// quotients lie at least 1/1000 from any integer they do not equal, far beyond the
// division's rounding, so truncating them gives the integer division's results.
inline __m128i SharpenChange(__m128i d, __m128i sharpness, __m128 divisor)
{
    const __m128i lo = _mm_mullo_epi16(d, sharpness), hi = _mm_mulhi_epi16(d, sharpness);
    const __m128 a = _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, hi));
    const __m128 b = _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, hi));
    return _mm_packs_epi32(_mm_cvttps_epi32(_mm_div_ps(a, divisor)), _mm_cvttps_epi32(_mm_div_ps(b, divisor)));
}

// One row of the sharpen: p (the original row, written over), its original neighbours above
// and below, and columns, 3 (W + 2) values of work room. The 3 x 3 blur weighs 1 2 1 in both
// directions with edge pixels repeated: a + 2b + c down each column, then the same across.
void SharpenRow(const unsigned char* above, const unsigned char* p, const unsigned char* below, unsigned char* out,
                int W, int sharpness, short* columns)
{
    const int n = 3 * W;
    short* col = columns + 3;   // col[-3 .. -1] and col[n .. n + 2] repeat the edge pixels
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m128i b = Widen8(p + i);
        _mm_storeu_si128((__m128i*)(col + i),
                         _mm_add_epi16(_mm_add_epi16(Widen8(above + i), Widen8(below + i)), _mm_add_epi16(b, b)));
    }
    for (; i < n; ++i)
        col[i] = (short)(above[i] + 2 * p[i] + below[i]);
    for (int k = 0; k < 3; ++k)
    {
        col[k - 3] = col[k];
        col[n + k] = col[n - 3 + k];
    }
    const __m128i eight = _mm_set1_epi16(8);
    const __m128i factor = _mm_set1_epi16((short)sharpness);
    const __m128 divisor = _mm_set1_ps(sharpness > 0 ? 400.0f : 1000.0f);
    i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m128i m = _mm_loadu_si128((const __m128i*)(col + i));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_loadu_si128((const __m128i*)(col + i - 3)),
                                                        _mm_loadu_si128((const __m128i*)(col + i + 3))),
                                          _mm_add_epi16(_mm_add_epi16(m, m), eight));
        const __m128i blur = _mm_srli_epi16(sum, 4);
        const __m128i value = Widen8(p + i);
        const __m128i change = SharpenChange(_mm_sub_epi16(value, blur), factor, divisor);
        Store8(out + i, _mm_add_epi16(value, change));
    }
    for (; i < n; ++i)
    {
        const int blur = (col[i - 3] + 2 * col[i] + col[i + 3] + 8) >> 4;
        out[i] = ClampByte(p[i] + SharpenChange(p[i] - blur, sharpness));
    }
}

// The spin blur works on 32-bit pixels (blue, green, red, unused): one load takes a pixel and
// one average of two words takes its three channels at once, rounded down or up.
inline unsigned int AverageDown(unsigned int a, unsigned int b)
{
    return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

inline unsigned int AverageUp(unsigned int a, unsigned int b)
{
    return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

// The spin blur works on 32-bit pixels (blue, green, red, unused): one load takes a pixel and
// a few word operations average its three channels at once.
inline unsigned int AverageOf2(unsigned int a, unsigned int b, bool roundUp)
{
    return roundUp ? (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu) : (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

// (a + b + c + d + rounding) / 4 per channel: blue and red in one word, green in another.
inline unsigned int AverageOf4(unsigned int a, unsigned int b, unsigned int c, unsigned int d, unsigned int rounding)
{
    const unsigned int m = 0x00FF00FFu;
    const unsigned int br = (a & m) + (b & m) + (c & m) + (d & m) + rounding * 0x00010001u;
    const unsigned int g = ((a >> 8) & m) + ((b >> 8) & m) + ((c >> 8) & m) + ((d >> 8) & m) + rounding;
    return ((br >> 2) & m) | (((g >> 2) & 0xFF) << 8);
}

// Up to four source positions of a run of pixels, each the run's pixels turned by its own
// angle, in fixed point with bits fraction bits, with their steps per pixel along the run.
struct TurnedRun
{
    int x[4], y[4], stepX[4], stepY[4];
};

struct SpinSource
{
    const unsigned int* pixels;
    int width, height, bits;

    // Nearest runs carry their positions with half a pixel added, so a shift rounds them.
    template <bool kInside>
    unsigned int Nearest(int fx, int fy) const
    {
        int x = fx >> bits, y = fy >> bits;
        if (!kInside)
        {
            x = ClampInt(x, 0, width - 1);
            y = ClampInt(y, 0, height - 1);
        }
        return pixels[(size_t)y * width + x];
    }

    // The weights are in 256ths, rounded: a position a hair short of a pixel takes it whole.
    unsigned int Blended(int fx, int fy) const
    {
        fx += 1 << (bits - 9);
        fy += 1 << (bits - 9);
        const int x0 = fx >> bits, y0 = fy >> bits;
        const unsigned int ax = (unsigned int)(fx >> (bits - 8)) & 255, ay = (unsigned int)(fy >> (bits - 8)) & 255;
        const int xa = ClampInt(x0, 0, width - 1), xb = ClampInt(x0 + 1, 0, width - 1);
        const unsigned int* a = pixels + (size_t)ClampInt(y0, 0, height - 1) * width;
        const unsigned int* b = pixels + (size_t)ClampInt(y0 + 1, 0, height - 1) * width;
        const unsigned int p00 = a[xa], p01 = a[xb], p10 = b[xa], p11 = b[xb];
        unsigned int out = 0;
        for (int shift = 0; shift < 24; shift += 8)
        {
            const unsigned int top = ((p00 >> shift) & 255) * (256 - ax) + ((p01 >> shift) & 255) * ax;
            const unsigned int bottom = ((p10 >> shift) & 255) * (256 - ax) + ((p11 >> shift) & 255) * ax;
            out |= ((top * (256 - ay) + bottom * ay + 32768) >> 16) << shift;
        }
        return out;
    }

    template <bool kBlend, bool kInside>
    unsigned int At(int fx, int fy) const
    {
        return kBlend ? Blended(fx, fy) : Nearest<kInside>(fx, fy);
    }

    // Whether every nearest sample of tap t along count pixels of the run lies inside.
    bool Inside(const TurnedRun& run, int t, int count) const
    {
        const int xs[2] = { run.x[t], run.x[t] + run.stepX[t] * (count - 1) };
        const int ys[2] = { run.y[t], run.y[t] + run.stepY[t] * (count - 1) };
        for (int i = 0; i < 2; ++i)
            if (xs[i] < 0 || (xs[i] >> bits) > width - 1 || ys[i] < 0 || (ys[i] >> bits) > height - 1)
                return false;
        return true;
    }
};

// A run of count pixels of a spin blur pass: the mean of kTaps turned samples.
template <bool kBlend, bool kInside, int kTaps>
void SpinRun(const SpinSource& src, TurnedRun run, int count, unsigned int rounding, unsigned int* out)
{
    for (int i = 0; i < count; ++i)
    {
        const unsigned int a = src.At<kBlend, kInside>(run.x[0], run.y[0]);
        const unsigned int b = src.At<kBlend, kInside>(run.x[1], run.y[1]);
        if (kTaps == 2)
            out[i] = AverageOf2(a, b, rounding != 0);
        else
            out[i] = AverageOf4(a, b, src.At<kBlend, kInside>(run.x[2], run.y[2]),
                                src.At<kBlend, kInside>(run.x[3], run.y[3]), rounding);
        for (int t = 0; t < kTaps; ++t)
        {
            run.x[t] += run.stepX[t];
            run.y[t] += run.stepY[t];
        }
    }
}

inline int FixedPoint(double v, double scale)
{
    return (int)(v * scale + (v < 0 ? -0.5 : 0.5));
}
}

void ImageFilters::ContrastTable(int change, unsigned char table[256])
{
    for (int v = 0; v < 256; ++v)
    {
        int out;
        if (change <= 0)
            out = 128 + (v - 128) * (1000 + change) / 1000;
        else if (change >= 1000)
            out = v < 128 ? 0 : 255;
        else
            out = 128 + (v - 128) * 1000 / (1000 - change);
        table[v] = ClampByte(out);
    }
}

void ImageFilters::ApplyTable(ImageData& image, const unsigned char table[256])
{
    for (int y = 0; y < image.Height(); ++y)
    {
        unsigned char* p = image.Row(y);
        for (int i = 0; i < 3 * image.Width(); ++i)
            p[i] = table[p[i]];
    }
}

bool ImageFilters::ChangeContrast(ImageData& image, int change)
{
    unsigned char table[256];
    ContrastTable(change, table);
    ApplyTable(image, table);
    return true;
}

bool ImageFilters::ContBrightInt(ImageData& image, int contrast, int brightness, int intensity)
{
    unsigned char table[256];
    ContrastTable(contrast, table);
    const int add = brightness * 255 / 1000;
    for (int v = 0; v < 256; ++v)
        table[v] = ClampByte(table[v] + add);
    ApplyTable(image, table);
    if (intensity == 0)
        return true;
    // The scaled distance from the grey for every possible distance.
    int scaled[511];
    for (int d = -255; d <= 255; ++d)
        scaled[d + 255] = d * (1000 + intensity) / 1000;
    for (int y = 0; y < image.Height(); ++y)
    {
        unsigned char* p = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, p += 3)
        {
            const int grey = Luminance(p);
            for (int c = 0; c < 3; ++c)
                p[c] = ClampByte(grey + scaled[p[c] - grey + 255]);
        }
    }
    return true;
}

bool ImageFilters::Sharpen(ImageData& image, int sharpness)
{
    // Each row is written once its blur is made; the original of the row above (already
    // written) and of the row itself (about to be) are kept aside for the next row.
    const int W = image.Width(), H = image.Height(), n = 3 * W;
    const size_t rowBytes = ((size_t)n + 15) / 16 * 16;
    unsigned char* rows = (unsigned char*)g_RowScratch.Reserve(3 * rowBytes + sizeof(short) * ((size_t)n + 16));
    if (rows == nullptr)
        return false;
    unsigned char* above = rows;
    unsigned char* current = rows + rowBytes;
    short* columns = (short*)(rows + 3 * rowBytes);
    memcpy(above, image.Row(0), n);
    for (int y = 0; y < H; ++y)
    {
        unsigned char* p = image.Row(y);
        memcpy(current, p, n);
        const unsigned char* below = y + 1 < H ? image.Row(y + 1) : current;
        SharpenRow(above, current, below, p, W, sharpness, columns);
        unsigned char* t = above;
        above = current;
        current = t;
    }
    return true;
}

bool ImageFilters::BoxBlur(ImageData& image, int radius, int passes)
{
    const int W = image.Width(), H = image.Height(), n = 3 * W;
    const size_t padded = (3 * ((size_t)W + 2 * radius + 1) + 15) / 16 * 16;
    // The rows pass's picture-sized output comes from the pixel cache like a picture does,
    // so repeated blurs reuse it and low memory can take it back between calls.
    unsigned char* rows = (unsigned char*)g_RowScratch.Reserve(padded + sizeof(short) * ((size_t)n + 8));
    unsigned char* across =
        rows != nullptr ? (unsigned char*)BlockCache::Pixels().Allocate((size_t)n * H, false) : nullptr;
    if (across == nullptr)
        return false;
    unsigned short* sums = (unsigned short*)(rows + padded);
    const MeanDivider mean(2 * radius + 1);
    for (int i = 0; i < passes; ++i)
    {
        for (int y = 0; y < H; ++y)
            BoxRow(rows, image.Row(y), across + (size_t)n * y, W, radius, mean);
        BoxColumns(across, image.Pixels(), W, H, radius, mean, sums);
    }
    BlockCache::Pixels().Release(across);
    return true;
}

// Repeated halving: pass i averages every pixel with the pixel at scale a^(2^i) towards the
// centre, so k passes give 2^k samples spread evenly (in scale) along the streak. The scale
// separates into a column and a row part.
bool ImageFilters::ZoomBlur(ImageData& image, int amount, int strength, int cx, int cy)
{
    const int W = image.Width(), H = image.Height();
    ImageData previous, original;
    int* sx = (int*)malloc(sizeof(int) * (size_t)(W + H));
    if (sx == nullptr || !previous.Allocate(W, H, 24) || (strength < 100 && !original.CopyFrom(image)))
    {
        free(sx);
        return false;
    }
    int* sy = sx + W;
    const double Z = 1.0 - amount / 200.0;
    const int k = PassesFor((1.0 - Z) * FarthestCorner(W, H, cx, cy), 8);
    double scale = pow(Z, 1.0 / (1 << k));
    for (int pass = 0; pass < k; ++pass, scale *= scale)
    {
        memcpy(previous.Pixels(), image.Pixels(), (size_t)image.Stride() * H);
        for (int x = 0; x < W; ++x)
            sx[x] = ClampInt((int)floor(cx + (x - cx) * scale + 0.5), 0, W - 1);
        for (int y = 0; y < H; ++y)
            sy[y] = ClampInt((int)floor(cy + (y - cy) * scale + 0.5), 0, H - 1);
        // Alternate the rounding so repeated halving does not drift up or down.
        const int round = pass & 1;
        for (int y = 0; y < H; ++y)
        {
            unsigned char* d = image.Row(y);
            const unsigned char* a = previous.Row(y);
            const unsigned char* b = previous.Row(sy[y]);
            for (int x = 0; x < W; ++x)
            {
                const unsigned char* q = b + 3 * sx[x];
                for (int c = 0; c < 3; ++c)
                    d[3 * x + c] = (unsigned char)((a[3 * x + c] + q[c] + round) >> 1);
            }
        }
    }
    free(sx);
    if (strength < 100)
    {
        for (int y = 0; y < H; ++y)
        {
            unsigned char* d = image.Row(y);
            const unsigned char* o = original.Row(y);
            for (int i = 0; i < 3 * W; ++i)
                d[i] = (unsigned char)((o[i] * (100 - strength) + d[i] * strength) / 100);
        }
    }
    return true;
}

// Repeated averaging as in the zoom blur, four samples at a time: a pass of four taps
// spaced g apart, centred on the pixel (turned by -3g/2, -g/2, g/2, 3g/2), after passes
// that gave each pixel the mean of N samples one step apart, leaves the mean of 4N of them;
// k doublings are made as k / 2 such passes, and one of two taps (+-g/2) when k is odd.
// The passes run on 32-bit pixels between two buffers.
bool ImageFilters::RadialBlur(ImageData& image, int angle, int quality, int cx, int cy)
{
    const int W = image.Width(), H = image.Height();
    const size_t count = (size_t)W * H;
    unsigned int* buffers = (unsigned int*)malloc(sizeof(unsigned int) * 2 * count);
    if (buffers == nullptr)
        return false;
    unsigned int* from = buffers;
    unsigned int* to = buffers + count;
    for (int y = 0; y < H; ++y)
    {
        const unsigned char* p = image.Row(y);
        unsigned int* q = from + (size_t)y * W;
        for (int x = 0; x < W; ++x, p += 3)
            q[x] = p[0] | (p[1] << 8) | (p[2] << 16);
    }
    const double arc = angle * 3.14159265358979323846 / 180.0;
    const int k = PassesFor(fabs(arc) * FarthestCorner(W, H, cx, cy), 4 + quality);
    const bool blend = quality >= 4;
    const double step = arc / (1 << k);
    // Turned positions lie within the farthest corner's distance of the centre; the fraction
    // gets the bits that the 32-bit positions leave (16 up to about 6700 pixels square).
    const double reach = fabs((double)cx) + fabs((double)cy) + 2 * FarthestCorner(W, H, cx, cy) + 2;
    int bits = 16;
    while (bits > 9 && reach * (1 << bits) >= 1073741824.0)
        --bits;
    const double scale = 1 << bits;
    const int kTile = 128;
    int samples = 1;  // samples one step apart that each pixel holds the mean of
    for (int pass = 0; samples < (1 << k); ++pass)
    {
        const SpinSource src = { from, W, H, bits };
        const int taps = samples * 4 <= (1 << k) ? 4 : 2;
        const double g = step * samples;
        const double angles[4] = { -g / 2, g / 2, -3 * g / 2, 3 * g / 2 };
        double cosA[4], sinA[4];
        for (int t = 0; t < taps; ++t)
        {
            cosA[t] = cos(angles[t]);
            sinA[t] = sin(angles[t]);
        }
        // Alternate the rounding so repeated averaging does not drift up or down.
        const unsigned int rounding = taps == 2 ? (pass & 1) : 1 + (pass & 1);
        // Tiles of kTile x kTile pixels: the turned positions of one tile lie in a compact
        // patch of the source, where whole rows would wander across hundreds of rows (and
        // memory pages) and find little of it in the caches. Each run starts from positions
        // worked out in full, so the fixed-point steps add up over one tile's width only.
        for (int y0 = 0; y0 < H; y0 += kTile)
        {
            const int y1 = y0 + kTile < H ? y0 + kTile : H;
            for (int x0 = 0; x0 < W; x0 += kTile)
            {
                const int n = x0 + kTile < W ? kTile : W - x0;
                const double dx = x0 - cx;
                for (int y = y0; y < y1; ++y)
                {
                    const double dy = y - cy;
                    TurnedRun run;
                    bool inside = !blend;
                    const double half = blend ? 0 : 0.5;
                    for (int t = 0; t < taps; ++t)
                    {
                        run.x[t] = FixedPoint(cx + dx * cosA[t] - dy * sinA[t] + half, scale);
                        run.y[t] = FixedPoint(cy + dx * sinA[t] + dy * cosA[t] + half, scale);
                        run.stepX[t] = FixedPoint(cosA[t], scale);
                        run.stepY[t] = FixedPoint(sinA[t], scale);
                        inside = inside && src.Inside(run, t, n);
                    }
                    unsigned int* out = to + (size_t)y * W + x0;
                    if (blend)
                        (taps == 4 ? SpinRun<true, false, 4> : SpinRun<true, false, 2>)(src, run, n, rounding, out);
                    else if (inside)
                        (taps == 4 ? SpinRun<false, true, 4> : SpinRun<false, true, 2>)(src, run, n, rounding, out);
                    else
                        (taps == 4 ? SpinRun<false, false, 4> : SpinRun<false, false, 2>)(src, run, n, rounding, out);
                }
            }
        }
        samples *= taps;
        unsigned int* t = from;
        from = to;
        to = t;
    }
    for (int y = 0; y < H; ++y)
    {
        unsigned char* d = image.Row(y);
        const unsigned int* q = from + (size_t)y * W;
        for (int x = 0; x < W; ++x, d += 3)
        {
            d[0] = (unsigned char)q[x];
            d[1] = (unsigned char)(q[x] >> 8);
            d[2] = (unsigned char)(q[x] >> 16);
        }
    }
    free(buffers);
    return true;
}

bool ImageFilters::GammaCorrect(ImageData& image, int value)
{
    const double exponent = 100.0 / value;
    unsigned char table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = ClampByte((int)(255.0 * pow(v / 255.0, exponent) + 0.5));
    ApplyTable(image, table);
    return true;
}

bool ImageFilters::AntiAlias(ImageData& image, int threshold, int size, int filter)
{
    ImageData original;
    if (!original.CopyFrom(image))
        return false;
    const bool ok = filter == 2 ? BoxBlur(image, size / 2 + 1, 3) : BoxBlur(image, size, 1);
    if (!ok)
        return false;
    const int W = image.Width(), H = image.Height();
    for (int y = 0; y < H; ++y)
    {
        const unsigned char* o = original.Row(y);
        const unsigned char* above = y > 0 ? original.Row(y - 1) : nullptr;
        const unsigned char* below = y + 1 < H ? original.Row(y + 1) : nullptr;
        unsigned char* d = image.Row(y);
        for (int x = 0; x < W; ++x)
        {
            const unsigned char* p = o + 3 * x;
            const unsigned char* neighbours[4] = { x > 0 ? p - 3 : nullptr, x + 1 < W ? p + 3 : nullptr,
                                                   above ? above + 3 * x : nullptr, below ? below + 3 * x : nullptr };
            int contrast = 0;
            for (int i = 0; i < 4; ++i)
                for (int c = 0; neighbours[i] && c < 3; ++c)
                {
                    const int diff = abs(p[c] - neighbours[i][c]);
                    if (diff > contrast)
                        contrast = diff;
                }
            if (contrast <= threshold)
                memcpy(d + 3 * x, p, 3);
        }
    }
    return true;
}
