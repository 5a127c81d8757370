/*
 * Repaints a 24-bit image in place with brush strokes, tiles or dots. Effects that read pixels
 * near ones already repainted take their colours from a copy or build a second image; the mosaic
 * needs neither, because it averages a tile before filling it. Scattered offsets come from Hash
 * over row, stroke or dot numbers and not from a generator with state, so the same image and
 * settings give the same picture each time. When memory runs out an effect returns false before it
 * has changed the image.
 */
#include "imaging/ImageArtEffects.h"
#include "imaging/ImageData.h"
#include <emmintrin.h>
#include <malloc.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const unsigned int kSeed = 0x5EED1E55u;

// Intensity levels of the oil paint: few enough that a window's counts fit in two SSE
// registers and a brush area has a clear favourite.
const int kLevels = 16;

// The oil paint's bins for one column or one window: per level the pixel count and the
// three channel sums packed 20 bits apart in one 64-bit word (a window of at most 51 x 51
// pixels sums to at most 663,255 per channel, below 2^20, so no field carries into the
// next and whole words add and subtract).
struct OilBins
{
    // The aligned SSE loads and stores need this alignment, and heap arrays of bins need it too.
    // One register holds 8 counts or 2 sums, hence the steps in SlideBins.
    alignas(16) short counts[kLevels];
    alignas(16) unsigned long long sums[kLevels];
};

// Blue takes bits 0 to 19, green 20 to 39 and red those from 40 up; Oilify unpacks the sums by the
// same layout.
inline unsigned long long PackedPixel(const unsigned char* p)
{
    return p[0] | ((unsigned long long)p[1] << 20) | ((unsigned long long)p[2] << 40);
}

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

// The weights add up to 256, so the first shift gives a brightness from 0 to 255 and the second
// one of the 16 levels. A grey of 100 falls into level 6, white into 15.
inline int Level(const unsigned char* p)
{
    return ((29 * p[0] + 150 * p[1] + 77 * p[2]) >> 8) >> 4;
}

// Adds (add true) or removes row y of the image in the per-column bins.
void CountRow(const ImageData& image, int y, OilBins* columns, bool add)
{
    // Removing a row must see the same pixels as adding it did, so the image may not change while
    // its bins are in use.
    const unsigned char* p = image.Row(y);
    for (int x = 0; x < image.Width(); ++x, p += 3)
    {
        const int level = Level(p);
        OilBins& bins = columns[x];
        if (add)
        {
            ++bins.counts[level];
            bins.sums[level] += PackedPixel(p);
        }
        else
        {
            --bins.counts[level];
            bins.sums[level] -= PackedPixel(p);
        }
    }
}

// window += in - out, level by level (in or out may be null).
inline void SlideBins(OilBins& window, const OilBins* in, const OilBins* out)
{
    // Integer sums: taking a column out cancels exactly what was added, so no error builds up
    // along a row.
    for (int i = 0; i < kLevels; i += 8)
    {
        __m128i c = _mm_load_si128((const __m128i*)(window.counts + i));
        if (in)
            c = _mm_add_epi16(c, _mm_load_si128((const __m128i*)(in->counts + i)));
        if (out)
            c = _mm_sub_epi16(c, _mm_load_si128((const __m128i*)(out->counts + i)));
        _mm_store_si128((__m128i*)(window.counts + i), c);
    }
    for (int i = 0; i < kLevels; i += 2)
    {
        __m128i s = _mm_load_si128((const __m128i*)(window.sums + i));
        if (in)
            s = _mm_add_epi64(s, _mm_load_si128((const __m128i*)(in->sums + i)));
        if (out)
            s = _mm_sub_epi64(s, _mm_load_si128((const __m128i*)(out->sums + i)));
        _mm_store_si128((__m128i*)(window.sums + i), s);
    }
}

// The most frequent level of a window; ties go to the lower (darker) level.
inline int MostFrequentLevel(const OilBins& window)
{
    const __m128i low = _mm_load_si128((const __m128i*)window.counts);
    const __m128i high = _mm_load_si128((const __m128i*)(window.counts + 8));
    // Folds the 16 counts step by step until the lowest lane holds the largest.
    __m128i m = _mm_max_epi16(low, high);
    m = _mm_max_epi16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_max_epi16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_max_epi16(m, _mm_shufflelo_epi16(m, _MM_SHUFFLE(2, 3, 0, 1)));
    // Spread to all lanes, the maximum can be compared with both halves at once.
    m = _mm_shuffle_epi32(_mm_shufflelo_epi16(m, 0), 0);
    // Packing leaves one byte per level, so bit i of the mask stands for level i and the lowest
    // set bit is the darkest match. The maximum is one of the counts, so the mask is never zero,
    // for which __builtin_ctz has no defined result.
    const __m128i equal = _mm_packs_epi16(_mm_cmpeq_epi16(low, m), _mm_cmpeq_epi16(high, m));
    return __builtin_ctz((unsigned int)_mm_movemask_epi8(equal));
}

// shade is a percentage: 0 keeps the pixel, 100 gives the grout colour. A channel of 200 with
// grout 50 and shade 25 becomes 162, the fraction being cut off.
inline void Shade(unsigned char* p, const unsigned char grout[3], int shade)
{
    for (int c = 0; c < 3; ++c)
        p[c] = (unsigned char)((p[c] * (100 - shade) + grout[c] * shade) / 100);
}

// x1 and y1 are exclusive and an empty range paints nothing. The rectangle must already be clipped
// to the image.
void FillRect(ImageData& image, int x0, int x1, int y0, int y1, const unsigned char colour[3])
{
    for (int y = y0; y < y1; ++y)
    {
        unsigned char* p = image.Row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, p += 3)
            memcpy(p, colour, 3);
    }
}

// Bounds as in FillRect, but the area must hold at least one pixel because the sums are divided by
// it. Adding half the area rounds to nearest: a sum of 7 over 2 pixels gives 4.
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
// them slid along the row: each pixel costs a fixed number of SSE additions whatever the
// radius (ten for the sixteen counts and sixteen packed sums, in and out).
bool ImageArtEffects::Oilify(ImageData& image, int radius)
{
    const int W = image.Width(), H = image.Height(), r = radius;
    // Pixels in a full window, and so the highest index into inverse; windows cut by the image
    // border hold fewer.
    const int most = (2 * r + 1) * (2 * r + 1);
    ImageData result;
    // _aligned_malloc for the SSE loads; the bins start zeroed.
    OilBins* columns = (OilBins*)_aligned_malloc(sizeof(OilBins) * (size_t)W, 16);
    double* inverse = (double*)malloc(sizeof(double) * (size_t)(most + 1));
    if (columns == nullptr || inverse == nullptr || !result.Allocate(W, H, 24))
    {
        _aligned_free(columns);
        free(inverse);
        return false;
    }
    memset(columns, 0, sizeof(OilBins) * (size_t)W);
    for (int n = 1; n <= most; ++n)
        inverse[n] = 1.0 / n;
    // The window of row 0 has no rows above it, so it starts with rows 0 to r.
    for (int y = 0; y <= r && y < H; ++y)
        CountRow(image, y, columns, true);
    for (int y = 0; y < H; ++y)
    {
        // One row leaves at the top and one enters at the bottom, unless it lies outside the
        // image. With r = 2 and y = 3, row 0 goes and row 5 comes.
        if (y > 0)
        {
            if (y - r - 1 >= 0)
                CountRow(image, y - r - 1, columns, false);
            if (y + r < H)
                CountRow(image, y + r, columns, true);
        }
        OilBins window;
        // The window sum starts afresh in each row, as the window around x = 0: columns 0 to r.
        memset(&window, 0, sizeof(window));
        for (int x = 0; x <= r && x < W; ++x)
            SlideBins(window, columns + x, nullptr);
        unsigned char* d = result.Row(y);
        for (int x = 0; x < W; ++x, d += 3)
        {
            const int best = MostFrequentLevel(window);
            const unsigned long long sum = window.sums[best];
            // The window holds at least the pixel it is centred on, so the winning count is 1 or
            // more and never reads the unset inverse[0].
            const double inv = inverse[window.counts[best]];
            d[0] = (unsigned char)((int)(sum & 0xFFFFF) * inv + 0.5);
            d[1] = (unsigned char)((int)((sum >> 20) & 0xFFFFF) * inv + 0.5);
            d[2] = (unsigned char)((int)(sum >> 40) * inv + 0.5);
            // Moves the window on to x + 1; a column beyond either edge was never counted and is
            // passed as null.
            SlideBins(window, x + r + 1 < W ? columns + x + r + 1 : nullptr, x - r >= 0 ? columns + x - r : nullptr);
        }
    }
    _aligned_free(columns);
    free(inverse);
    image.Swap(result);
    return true;
}

// Cuts each row into strokes one pixel high and gives each the colour of one original pixel
// nearby. With both distances 0 the strokes are one pixel long and unshifted, so the image stays
// as it is.
bool ImageArtEffects::Impressionist(ImageData& image, int horizontal, int vertical)
{
    const int W = image.Width(), H = image.Height();
    ImageData original;
    if (!original.CopyFrom(image))
        return false;
    // Tenths rounded up for the shift, but rounded down plus one for the length: horizontal 25
    // gives shifts of -3 to 3 and strokes of 3 pixels.
    const int reachX = (horizontal + 9) / 10, reachY = (vertical + 9) / 10;
    const int length = horizontal / 10 + 1;
    for (int y = 0; y < H; ++y)
    {
        // Rows begin up to length - 1 pixels left of the image, so stroke ends do not line up from
        // row to row. At least one pixel of the first stroke remains visible.
        const int phase = (int)(Hash((unsigned int)y, 0x0F0F0F0Fu) % (unsigned int)length);
        unsigned int stroke = 0;
        for (int start = -phase; start < W; start += length, ++stroke)
        {
            const unsigned int key = Hash(stroke, (unsigned int)y);
            // The remainder runs from 0 to 2 * reach, and subtracting reach centres it on 0. dy
            // drops the low 12 bits of the key so that it does not simply follow dx.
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

// Tile sizes must be at least 1: the loops advance by whole cells, and MeanOf needs a tile with
// some height.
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
        // Every other band moves left by half a cell. With tiles of 10 and grout of 2 the offset
        // is 6, so the band opens with tile pixels 0 to 3, grout 4 and 5, and the next tile at 6.
        const int offset = stagger && (band & 1) ? cellW / 2 : 0;
        for (int x0 = -offset; x0 < W; x0 += cellW)
        {
            const int left = x0 < 0 ? 0 : x0;
            const int right = ClampInt(x0 + tileWidth, 0, W);
            const int groutRight = ClampInt(x0 + cellW, 0, W);
            // False when the shifted first tile lies wholly left of the image; its grout may still
            // reach in.
            if (left < right)
            {
                unsigned char mean[3];
                MeanOf(image, left, right, y0, tileBottom, mean);
                FillRect(image, left, right, y0, tileBottom, mean);
            }
            // Grout beside the tile, for the tile's rows only. The strip below is shaded
            // separately across the full width, so no pixel is shaded twice.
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

// Covers the image with the background and sets round dots on a jittered grid, later dots over
// earlier ones.
bool ImageArtEffects::Pointillist(ImageData& image, int size, COLORREF background, int density)
{
    const int W = image.Width(), H = image.Height();
    ImageData original;
    // Dots are 2 * radius + 1 pixels across, so sizes 4 and 5 both give 5.
    const int radius = size / 2;
    // One entry per dot row, indexed by dy + radius. For radius 2 they are 1, 2, 2, 2, 1, which
    // makes rows of 3, 5, 5, 5 and 3 pixels.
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
    // Higher density moves the dots closer: size 10 is spaced 12 apart at density 0, 7 at 50 and 2
    // at 100. The floor of 1 keeps the loops advancing and the remainders below defined.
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
            // The centre lies anywhere in its grid cell, with separate parts of the key for x and
            // y. Clamping keeps it inside the image, where its colour is read.
            const int cx = ClampInt(left + (int)(key % (unsigned int)spacing), 0, W - 1);
            const int cy = ClampInt(top + (int)((key >> 16) % (unsigned int)spacing), 0, H - 1);
            // Taken from the copy, since the image itself already shows background and earlier
            // dots.
            const unsigned char* colour = original.Row(cy) + 3 * cx;
            for (int dy = -radius; dy <= radius; ++dy)
            {
                const int y = cy + dy;
                if (y < 0 || y >= H)
                    continue;
                const int x0 = ClampInt(cx - half[dy + radius], 0, W);
                // One past the last pixel, to suit the exclusive bound of FillRect; clamping to W
                // lets a dot run off the right edge.
                const int x1 = ClampInt(cx + half[dy + radius] + 1, 0, W);
                FillRect(image, x0, x1, y, y + 1, colour);
            }
        }
    }
    free(half);
    return true;
}
