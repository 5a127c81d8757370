#include "imaging/ImageFilters.h"
#include "imaging/ImageData.h"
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

// Rounded division of every possible window sum by the window's pixel count.
unsigned char* MeanTable(int count)
{
    unsigned char* table = (unsigned char*)malloc((size_t)255 * count + 1);
    if (table != nullptr)
        for (int v = 0; v <= 255 * count; ++v)
            table[v] = (unsigned char)((v + count / 2) / count);
    return table;
}

// One horizontal box pass of radius r from src into dst; edge pixels repeat.
void BoxRows(const ImageData& src, ImageData& dst, int r, const unsigned char* mean)
{
    const int W = src.Width(), H = src.Height();
    for (int y = 0; y < H; ++y)
    {
        const unsigned char* s = src.Row(y);
        unsigned char* d = dst.Row(y);
        for (int c = 0; c < 3; ++c)
        {
            int sum = (r + 1) * s[c];
            for (int i = 1; i <= r; ++i)
                sum += s[3 * (i < W ? i : W - 1) + c];
            for (int x = 0; x < W; ++x)
            {
                d[3 * x + c] = mean[sum];
                const int in = x + r + 1 < W ? x + r + 1 : W - 1;
                const int out = x - r > 0 ? x - r : 0;
                sum += s[3 * in + c] - s[3 * out + c];
            }
        }
    }
}

// One vertical box pass of radius r from src into dst, row by row with running column sums.
void BoxColumns(const ImageData& src, ImageData& dst, int r, const unsigned char* mean, int* sums)
{
    const int H = src.Height(), n = 3 * src.Width();
    for (int i = 0; i < n; ++i)
        sums[i] = (r + 1) * src.Row(0)[i];
    for (int j = 1; j <= r; ++j)
    {
        const unsigned char* s = src.Row(j < H ? j : H - 1);
        for (int i = 0; i < n; ++i)
            sums[i] += s[i];
    }
    for (int y = 0; y < H; ++y)
    {
        unsigned char* d = dst.Row(y);
        for (int i = 0; i < n; ++i)
            d[i] = mean[sums[i]];
        const unsigned char* in = src.Row(y + r + 1 < H ? y + r + 1 : H - 1);
        const unsigned char* out = src.Row(y - r > 0 ? y - r : 0);
        for (int i = 0; i < n; ++i)
            sums[i] += in[i] - out[i];
    }
}

// A 3 x 3 blur weighted 1 2 1 in both directions, into dst (same size); edge pixels repeat.
void SmallBlur(const ImageData& src, ImageData& dst, int* columns)
{
    const int W = src.Width(), H = src.Height(), n = 3 * W;
    for (int y = 0; y < H; ++y)
    {
        const unsigned char* a = src.Row(y > 0 ? y - 1 : 0);
        const unsigned char* b = src.Row(y);
        const unsigned char* c = src.Row(y + 1 < H ? y + 1 : H - 1);
        for (int i = 0; i < n; ++i)
            columns[i] = a[i] + 2 * b[i] + c[i];
        unsigned char* d = dst.Row(y);
        for (int x = 0; x < W; ++x)
        {
            const int* l = columns + 3 * (x > 0 ? x - 1 : 0);
            const int* m = columns + 3 * x;
            const int* r = columns + 3 * (x + 1 < W ? x + 1 : W - 1);
            for (int k = 0; k < 3; ++k)
                d[3 * x + k] = (unsigned char)((l[k] + 2 * m[k] + r[k] + 8) >> 4);
        }
    }
}

// Rotation sampling for the spin blur: 16.16 fixed point in 64 bits, so the steps along a
// row of any width stay well within a pixel.
struct RotatedRow
{
    long long x, y, stepX, stepY;
};

inline void Sample(const ImageData& src, long long fx, long long fy, bool blend, int out[3])
{
    const int W = src.Width(), H = src.Height();
    if (!blend)
    {
        const int x = ClampInt((int)((fx + 0x8000) >> 16), 0, W - 1);
        const int y = ClampInt((int)((fy + 0x8000) >> 16), 0, H - 1);
        const unsigned char* p = src.Row(y) + 3 * x;
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        return;
    }
    const int x0 = (int)(fx >> 16), y0 = (int)(fy >> 16);
    const int ax = (int)((fx >> 8) & 255), ay = (int)((fy >> 8) & 255);
    const int xa = ClampInt(x0, 0, W - 1), xb = ClampInt(x0 + 1, 0, W - 1);
    const int ya = ClampInt(y0, 0, H - 1), yb = ClampInt(y0 + 1, 0, H - 1);
    const unsigned char* p00 = src.Row(ya) + 3 * xa;
    const unsigned char* p01 = src.Row(ya) + 3 * xb;
    const unsigned char* p10 = src.Row(yb) + 3 * xa;
    const unsigned char* p11 = src.Row(yb) + 3 * xb;
    for (int c = 0; c < 3; ++c)
    {
        const int top = p00[c] * (256 - ax) + p01[c] * ax;
        const int bottom = p10[c] * (256 - ax) + p11[c] * ax;
        out[c] = (top * (256 - ay) + bottom * ay + 32768) >> 16;
    }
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
    ImageData blurred;
    int* columns = (int*)malloc(sizeof(int) * 3 * (size_t)image.Width());
    if (columns == nullptr || !blurred.Allocate(image.Width(), image.Height(), 24))
    {
        free(columns);
        return false;
    }
    SmallBlur(image, blurred, columns);
    free(columns);
    // The change for every difference between a channel and its blur.
    int change[511];
    for (int d = -255; d <= 255; ++d)
        change[d + 255] = sharpness > 0 ? d * sharpness / 400 : d * sharpness / 1000;
    for (int y = 0; y < image.Height(); ++y)
    {
        unsigned char* p = image.Row(y);
        const unsigned char* b = blurred.Row(y);
        for (int i = 0; i < 3 * image.Width(); ++i)
            p[i] = ClampByte(p[i] + change[p[i] - b[i] + 255]);
    }
    return true;
}

bool ImageFilters::BoxBlur(ImageData& image, int radius, int passes)
{
    ImageData across;
    unsigned char* mean = MeanTable(2 * radius + 1);
    int* sums = (int*)malloc(sizeof(int) * 3 * (size_t)image.Width());
    const bool ok = mean != nullptr && sums != nullptr && across.Allocate(image.Width(), image.Height(), 24);
    if (ok)
    {
        for (int i = 0; i < passes; ++i)
        {
            BoxRows(image, across, radius, mean);
            BoxColumns(across, image, radius, mean, sums);
        }
    }
    free(mean);
    free(sums);
    return ok;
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

// Repeated halving as in the zoom blur: pass i averages the pixels turned by +h and -h with
// h = step x 2^i / 2, so k passes give 2^k samples one step apart, centred on the pixel.
bool ImageFilters::RadialBlur(ImageData& image, int angle, int quality, int cx, int cy)
{
    const int W = image.Width(), H = image.Height();
    ImageData previous;
    if (!previous.Allocate(W, H, 24))
        return false;
    const double arc = angle * 3.14159265358979323846 / 180.0;
    const int k = PassesFor(fabs(arc) * FarthestCorner(W, H, cx, cy), 4 + quality);
    const bool blend = quality >= 4;
    const double step = arc / (1 << k);
    for (int pass = 0; pass < k; ++pass)
    {
        memcpy(previous.Pixels(), image.Pixels(), (size_t)image.Stride() * H);
        const double h = step * (1 << pass) / 2;
        const double cosH = cos(h), sinH = sin(h);
        const int round = pass & 1;
        for (int y = 0; y < H; ++y)
        {
            const double dy = y - cy, dx0 = -cx;
            // Turned by +h and by -h, at x = 0, stepping along the row.
            RotatedRow plus = { (long long)((cx + dx0 * cosH - dy * sinH) * 65536.0),
                                (long long)((cy + dx0 * sinH + dy * cosH) * 65536.0),
                                (long long)(cosH * 65536.0), (long long)(sinH * 65536.0) };
            RotatedRow minus = { (long long)((cx + dx0 * cosH + dy * sinH) * 65536.0),
                                 (long long)((cy - dx0 * sinH + dy * cosH) * 65536.0),
                                 (long long)(cosH * 65536.0), -(long long)(sinH * 65536.0) };
            unsigned char* d = image.Row(y);
            for (int x = 0; x < W; ++x, d += 3)
            {
                int a[3], b[3];
                Sample(previous, plus.x, plus.y, blend, a);
                Sample(previous, minus.x, minus.y, blend, b);
                for (int c = 0; c < 3; ++c)
                    d[c] = (unsigned char)((a[c] + b[c] + round) >> 1);
                plus.x += plus.stepX;
                plus.y += plus.stepY;
                minus.x += minus.stepX;
                minus.y += minus.stepY;
            }
        }
    }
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
