#include "imaging/ImageArtEffects.h"
#include "imaging/ImageData.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const unsigned int kSeed = 0x5EED1E55u;

// Intensity levels of the oil paint: few enough that the window's counts fit in the cache
// and a brush area has a clear favourite.
const int kLevels = 16;
const int kBinInts = 4 * kLevels;  // count, blue, green, red per level

inline int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline unsigned int Mix(unsigned int h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A well-spread value for a pair of coordinates.
inline unsigned int Hash(unsigned int a, unsigned int b)
{
    return Mix(a * 0x9E3779B1u + Mix(b ^ kSeed));
}

inline int Level(const unsigned char* p)
{
    return ((29 * p[0] + 150 * p[1] + 77 * p[2]) >> 8) >> 4;
}

// Adds (sign 1) or removes (sign -1) row y of the image in the per-column level bins.
void CountRow(const ImageData& image, int y, int* columns, int sign)
{
    const unsigned char* p = image.Row(y);
    for (int x = 0; x < image.Width(); ++x, p += 3)
    {
        int* bin = columns + x * kBinInts + 4 * Level(p);
        bin[0] += sign;
        bin[1] += sign * p[0];
        bin[2] += sign * p[1];
        bin[3] += sign * p[2];
    }
}

inline void AddBins(int* window, const int* column, int sign)
{
    for (int i = 0; i < kBinInts; ++i)
        window[i] += sign * column[i];
}

inline void Shade(unsigned char* p, const unsigned char grout[3], int shade)
{
    for (int c = 0; c < 3; ++c)
        p[c] = (unsigned char)((p[c] * (100 - shade) + grout[c] * shade) / 100);
}

void FillRect(ImageData& image, int x0, int x1, int y0, int y1, const unsigned char colour[3])
{
    for (int y = y0; y < y1; ++y)
    {
        unsigned char* p = image.Row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, p += 3)
            memcpy(p, colour, 3);
    }
}

void MeanOf(const ImageData& image, int x0, int x1, int y0, int y1, unsigned char mean[3])
{
    long long sums[3] = { 0, 0, 0 };
    for (int y = y0; y < y1; ++y)
    {
        const unsigned char* p = image.Row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, p += 3)
        {
            sums[0] += p[0];
            sums[1] += p[1];
            sums[2] += p[2];
        }
    }
    const long long n = (long long)(x1 - x0) * (y1 - y0);
    for (int c = 0; c < 3; ++c)
        mean[c] = (unsigned char)((sums[c] + n / 2) / n);
}
}

// Per-column bins of the window's rows, slid down one row at a time, and a window sum of
// them slid along the row: each pixel costs a fixed number of bin additions whatever the
// radius.
bool ImageArtEffects::Oilify(ImageData& image, int radius)
{
    const int W = image.Width(), H = image.Height(), r = radius;
    const int most = (2 * r + 1) * (2 * r + 1);
    ImageData result;
    int* columns = (int*)calloc((size_t)W * kBinInts, sizeof(int));
    double* inverse = (double*)malloc(sizeof(double) * (size_t)(most + 1));
    if (columns == nullptr || inverse == nullptr || !result.Allocate(W, H, 24))
    {
        free(columns);
        free(inverse);
        return false;
    }
    for (int n = 1; n <= most; ++n)
        inverse[n] = 1.0 / n;
    for (int y = 0; y <= r && y < H; ++y)
        CountRow(image, y, columns, 1);
    for (int y = 0; y < H; ++y)
    {
        if (y > 0)
        {
            if (y - r - 1 >= 0)
                CountRow(image, y - r - 1, columns, -1);
            if (y + r < H)
                CountRow(image, y + r, columns, 1);
        }
        int window[kBinInts] = {};
        for (int x = 0; x <= r && x < W; ++x)
            AddBins(window, columns + x * kBinInts, 1);
        unsigned char* d = result.Row(y);
        for (int x = 0; x < W; ++x, d += 3)
        {
            int best = 0;
            for (int l = 1; l < kLevels; ++l)
                if (window[4 * l] > window[4 * best])
                    best = l;
            const int* bin = window + 4 * best;
            const double inv = inverse[bin[0]];
            for (int c = 0; c < 3; ++c)
                d[c] = (unsigned char)(bin[1 + c] * inv + 0.5);
            if (x + r + 1 < W)
                AddBins(window, columns + (x + r + 1) * kBinInts, 1);
            if (x - r >= 0)
                AddBins(window, columns + (x - r) * kBinInts, -1);
        }
    }
    free(columns);
    free(inverse);
    image.Swap(result);
    return true;
}

bool ImageArtEffects::Impressionist(ImageData& image, int horizontal, int vertical)
{
    const int W = image.Width(), H = image.Height();
    ImageData original;
    if (!original.CopyFrom(image))
        return false;
    const int reachX = (horizontal + 9) / 10, reachY = (vertical + 9) / 10;
    const int length = horizontal / 10 + 1;
    for (int y = 0; y < H; ++y)
    {
        const int phase = (int)(Hash((unsigned int)y, 0x0F0F0F0Fu) % (unsigned int)length);
        unsigned int stroke = 0;
        for (int start = -phase; start < W; start += length, ++stroke)
        {
            const unsigned int key = Hash(stroke, (unsigned int)y);
            const int dx = (int)(key % (unsigned int)(2 * reachX + 1)) - reachX;
            const int dy = (int)((key >> 12) % (unsigned int)(2 * reachY + 1)) - reachY;
            const int x0 = start < 0 ? 0 : start;
            const int x1 = start + length < W ? start + length : W;
            const unsigned char* colour =
                original.Row(ClampInt(y + dy, 0, H - 1)) + 3 * ClampInt(x0 + dx, 0, W - 1);
            FillRect(image, x0, x1, y, y + 1, colour);
        }
    }
    return true;
}

bool ImageArtEffects::RomanMosaic(ImageData& image, int tileWidth, int tileHeight, int groutWidth, int groutHeight,
                                  int groutShade, COLORREF groutColour, bool stagger)
{
    const int W = image.Width(), H = image.Height();
    const int cellW = tileWidth + groutWidth, cellH = tileHeight + groutHeight;
    const unsigned char grout[3] = { GetBValue(groutColour), GetGValue(groutColour), GetRValue(groutColour) };
    int band = 0;
    for (int y0 = 0; y0 < H; y0 += cellH, ++band)
    {
        const int tileBottom = y0 + tileHeight < H ? y0 + tileHeight : H;
        const int cellBottom = y0 + cellH < H ? y0 + cellH : H;
        const int offset = stagger && (band & 1) ? cellW / 2 : 0;
        for (int x0 = -offset; x0 < W; x0 += cellW)
        {
            const int left = x0 < 0 ? 0 : x0;
            const int right = ClampInt(x0 + tileWidth, 0, W);
            const int groutRight = ClampInt(x0 + cellW, 0, W);
            if (left < right)
            {
                unsigned char mean[3];
                MeanOf(image, left, right, y0, tileBottom, mean);
                FillRect(image, left, right, y0, tileBottom, mean);
            }
            for (int y = y0; y < tileBottom && groutShade > 0; ++y)
                for (int x = right > left ? right : left; x < groutRight; ++x)
                    Shade(image.Row(y) + 3 * x, grout, groutShade);
        }
        for (int y = tileBottom; y < cellBottom && groutShade > 0; ++y)
            for (int x = 0; x < W; ++x)
                Shade(image.Row(y) + 3 * x, grout, groutShade);
    }
    return true;
}

bool ImageArtEffects::Pointillist(ImageData& image, int size, COLORREF background, int density)
{
    const int W = image.Width(), H = image.Height();
    ImageData original;
    const int radius = size / 2;
    int* half = (int*)malloc(sizeof(int) * (size_t)(2 * radius + 1));
    if (half == nullptr || !original.CopyFrom(image))
    {
        free(half);
        return false;
    }
    // Half widths of the dot's rows.
    for (int dy = -radius; dy <= radius; ++dy)
        half[dy + radius] = (int)sqrt((radius + 0.5) * (radius + 0.5) - (double)dy * dy);
    const unsigned char paper[3] = { GetBValue(background), GetGValue(background), GetRValue(background) };
    FillRect(image, 0, W, 0, H, paper);
    int spacing = size * (120 - density) / 100;
    if (spacing < 1)
        spacing = 1;
    unsigned int row = 0;
    for (int top = 0; top < H; top += spacing, ++row)
    {
        unsigned int column = 0;
        for (int left = 0; left < W; left += spacing, ++column)
        {
            const unsigned int key = Hash(column, row);
            const int cx = ClampInt(left + (int)(key % (unsigned int)spacing), 0, W - 1);
            const int cy = ClampInt(top + (int)((key >> 16) % (unsigned int)spacing), 0, H - 1);
            const unsigned char* colour = original.Row(cy) + 3 * cx;
            for (int dy = -radius; dy <= radius; ++dy)
            {
                const int y = cy + dy;
                if (y < 0 || y >= H)
                    continue;
                const int x0 = ClampInt(cx - half[dy + radius], 0, W);
                const int x1 = ClampInt(cx + half[dy + radius] + 1, 0, W);
                FillRect(image, x0, x1, y, y + 1, colour);
            }
        }
    }
    free(half);
    return true;
}
