#include "imaging/ColorQuantizer.h"
#include "imaging/ImageData.h"
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const int kGreyLevels = 46;   // 0..45, value round(k * 255 / 45); palette slot: the cube's
                              // greys every ninth level (36 + 6 + 1 per cube step), the rest
                              // after the cube

// The nearest fixed-palette entry in lookups: per channel its cube level, that level's
// value and the error left by it; per channel sum the grey nearest the mean; and the terms
// whose sum tells whether that grey is strictly closer than the cube entry.
struct FixedPaletteTables
{
    unsigned char level[256];            // nearest cube level 0..5 of a channel value
    int levelError[256];                 // the value less its level's value (level x 51)
    int greyLead[256];                   // v^2 less the squared distance to the level
    unsigned char greyValueOfSum[3 * 255 + 1];  // the grey nearest the mean of a channel sum
    unsigned char greySlotOfSum[3 * 255 + 1];   // its palette slot
    int greyTermOfSum[3 * 255 + 1];   // 3 gv^2 - 2 gv sum, gv that grey's value: with the
                                      // three channels' r^2 + g^2 + b^2 the squared distance
                                      // to the grey, so with their greyLead it is that
                                      // distance less the distance to the cube entry
    unsigned char greySlot[kGreyLevels];        // palette slot of each grey level
    unsigned char greyValue[kGreyLevels];

    constexpr FixedPaletteTables()
        : level(), levelError(), greyLead(), greyValueOfSum(), greySlotOfSum(), greyTermOfSum(), greySlot(),
          greyValue()
    {
        for (int k = 0; k < kGreyLevels; ++k)
        {
            greyValue[k] = (unsigned char)((k * 255 * 2 + 45) / 90);
            greySlot[k] = (unsigned char)(k % 9 == 0 ? (k / 9) * 43 : 216 + (k / 9) * 8 + (k % 9) - 1);
        }
        for (int v = 0; v < 256; ++v)
        {
            level[v] = (unsigned char)((v + 25) / 51);
            levelError[v] = v - level[v] * 51;
            greyLead[v] = v * v - levelError[v] * levelError[v];
        }
        for (int sum = 0; sum <= 3 * 255; ++sum)
        {
            const int grey = (sum * 45 + 382) / 765;
            greyValueOfSum[sum] = greyValue[grey];
            greySlotOfSum[sum] = greySlot[grey];
            greyTermOfSum[sum] = 3 * greyValueOfSum[sum] * greyValueOfSum[sum] - 2 * greyValueOfSum[sum] * sum;
        }
    }
};

constexpr FixedPaletteTables kFixed;

int Clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Cell of the 32x32x32 colour grid (5 bits per channel).
unsigned int CellIndex(int r, int g, int b)
{
    return ((unsigned int)r << 10) | ((unsigned int)g << 5) | (unsigned int)b;
}

// A 24-bit pixel (blue, green, red) as one number.
unsigned int PixelKey(const unsigned char* s)
{
    return (unsigned int)s[0] | ((unsigned int)s[1] << 8) | ((unsigned int)s[2] << 16);
}

// The nearest fixed-palette entry of a colour whose channels lie in 0..255, and the error
// it leaves per channel (blue, green, red): the cube entry of the channels' levels, or the
// grey nearest their mean when that is strictly closer. The error diffusion waits on the
// errors pixel by pixel, so they come from tables with no arithmetic on the way but the
// one sum that picks grey or cube.
inline int FixedIndex(int red, int green, int blue, int err[3])
{
    const int sum = red + green + blue;
    // All ones when the grey wins; chosen without a branch, as the winner changes from
    // pixel to pixel in dithered greyish areas.
    const int grey = (kFixed.greyLead[red] + kFixed.greyLead[green] + kFixed.greyLead[blue]
                      + kFixed.greyTermOfSum[sum]) >> 31;
    const int gv = kFixed.greyValueOfSum[sum];
    err[0] = kFixed.levelError[blue] ^ ((kFixed.levelError[blue] ^ (blue - gv)) & grey);
    err[1] = kFixed.levelError[green] ^ ((kFixed.levelError[green] ^ (green - gv)) & grey);
    err[2] = kFixed.levelError[red] ^ ((kFixed.levelError[red] ^ (red - gv)) & grey);
    const int cube = kFixed.level[red] * 36 + kFixed.level[green] * 6 + kFixed.level[blue];
    return cube ^ ((cube ^ kFixed.greySlotOfSum[sum]) & grey);
}

// Maps a colour to a palette index and the error it leaves per channel (blue, green,
// red): the fixed palette, or a lookup table by cell into the image's own palette.
struct FixedMapper
{
    int Map(int r, int g, int b, int err[3]) const { return FixedIndex(r, g, b, err); }
};

struct TableMapper
{
    const unsigned char* table;   // 32768 entries
    const RGBQUAD* palette;
    int Map(int r, int g, int b, int err[3]) const
    {
        const int index = table[CellIndex(r >> 3, g >> 3, b >> 3)];
        err[0] = b - palette[index].rgbBlue;
        err[1] = g - palette[index].rgbGreen;
        err[2] = r - palette[index].rgbRed;
        return index;
    }
};

// A 24-bit source and an 8-bit destination of the same size: row y (in the order the
// rows are reduced) at base + y * pitch.
struct PixelRows
{
    const unsigned char* src;
    ptrdiff_t srcPitch;
    unsigned char* dst;
    ptrdiff_t dstPitch;
    int width;
    int height;
};

PixelRows RowsOf(const ImageData& src, ImageData* dst)
{
    PixelRows rows = { src.Pixels(), src.Stride(), dst->Pixels(), dst->Stride(), src.Width(), src.Height() };
    return rows;
}

// Rounds an error in sixteenths to whole levels, halves away from zero: (e + 8) / 16 or
// (e - 8) / 16 truncated, which for a negative e is (e + 7) / 16 rounded down.
inline int ErrorLevels(int e)
{
    return (e + 8 + (e >> 31)) >> 4;
}

// Reduces the rows through mapper into palette indexes, optionally with serpentine
// Floyd-Steinberg error diffusion against the palette's colours.
template <class Mapper>
bool MapPixels(const PixelRows& rows, const Mapper& mapper, bool dither)
{
    const int w = rows.width;
    const int h = rows.height;
    int err[3];
    if (!dither)
    {
        for (int y = 0; y < h; ++y)
        {
            const unsigned char* s = rows.src + y * rows.srcPitch;
            unsigned char* d = rows.dst + y * rows.dstPitch;
            for (int x = 0; x < w; ++x, s += 3)
                d[x] = (unsigned char)mapper.Map(s[2], s[1], s[0], err);
        }
        return true;
    }
    // Two rows of errors (in 1/16ths), with a guard pixel on either side: the errors the
    // row being reduced inherited, and those it passes to the row below. The error passed
    // ahead along the row, and the two cells below still collecting, stay in variables; the
    // cells below are stored whole, so every row writes all of them.
    int n = (w + 2) * 3;
    int* cur = (int*)calloc(n * 2, sizeof(int));
    if (!cur)
        return false;
    int* next = cur + n;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* s = rows.src + y * rows.srcPitch;
        unsigned char* d = rows.dst + y * rows.dstPitch;
        const bool leftToRight = (y & 1) == 0;
        const int step = leftToRight ? 1 : -1;
        const int step3 = 3 * step;
        int x = leftToRight ? 0 : w - 1;
        const unsigned char* sp = s + 3 * x;
        const int* inherited = cur + (x + 1) * 3;
        int* below = next + (x + 1) * 3;
        int e0 = inherited[0], e1 = inherited[1], e2 = inherited[2];
        int behind0 = 0, behind1 = 0, behind2 = 0;   // the cell below the previous pixel
        int here0 = 0, here1 = 0, here2 = 0;         // the cell below this pixel
        for (int i = 0; i < w; ++i, x += step, sp += step3, below += step3)
        {
            const int want0 = Clamp255(sp[0] + ErrorLevels(e0));
            const int want1 = Clamp255(sp[1] + ErrorLevels(e1));
            const int want2 = Clamp255(sp[2] + ErrorLevels(e2));
            d[x] = (unsigned char)mapper.Map(want2, want1, want0, err);
            const int err0 = err[0], err1 = err[1], err2 = err[2];
            inherited += step3;
            e0 = inherited[0] + err0 * 7;
            e1 = inherited[1] + err1 * 7;
            e2 = inherited[2] + err2 * 7;
            below[-step3 + 0] = behind0 + err0 * 3;
            below[-step3 + 1] = behind1 + err1 * 3;
            below[-step3 + 2] = behind2 + err2 * 3;
            behind0 = here0 + err0 * 5;
            behind1 = here1 + err1 * 5;
            behind2 = here2 + err2 * 5;
            here0 = err0;
            here1 = err1;
            here2 = err2;
        }
        // The cells below the last pixel and beyond it (the guard).
        below[-step3 + 0] = behind0;
        below[-step3 + 1] = behind1;
        below[-step3 + 2] = behind2;
        below[0] = here0;
        below[1] = here1;
        below[2] = here2;
        int* t = cur;
        cur = next;
        next = t;
    }
    free(cur < next ? cur : next);
    return true;
}

// A box of the 32x32x32 histogram for median cut.
struct ColorBox
{
    int lo[3], hi[3];   // inclusive cell ranges per channel (r, g, b)
    unsigned int count;
};

void ShrinkBox(ColorBox& box, const unsigned int* hist)
{
    int lo[3] = { 31, 31, 31 }, hi[3] = { 0, 0, 0 };
    unsigned int count = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b)
            {
                unsigned int n = hist[CellIndex(r, g, b)];
                if (!n)
                    continue;
                count += n;
                int v[3] = { r, g, b };
                for (int c = 0; c < 3; ++c)
                {
                    if (v[c] < lo[c]) lo[c] = v[c];
                    if (v[c] > hi[c]) hi[c] = v[c];
                }
            }
    box.count = count;
    if (count)
        for (int c = 0; c < 3; ++c)
        {
            box.lo[c] = lo[c];
            box.hi[c] = hi[c];
        }
}

// Splits box at the median of its longest side; false when it cannot be split.
bool SplitBox(ColorBox& box, ColorBox& other, const unsigned int* hist)
{
    int axis = 0;
    int best = -1;
    for (int c = 0; c < 3; ++c)
        if (box.hi[c] - box.lo[c] > best)
        {
            best = box.hi[c] - box.lo[c];
            axis = c;
        }
    if (best <= 0)
        return false;
    // Count per slice along the axis.
    unsigned int slices[32] = { 0 };
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b)
            {
                int v[3] = { r, g, b };
                slices[v[axis]] += hist[CellIndex(r, g, b)];
            }
    unsigned int half = box.count / 2;
    unsigned int sum = 0;
    int cut = box.lo[axis];
    for (int i = box.lo[axis]; i < box.hi[axis]; ++i)
    {
        sum += slices[i];
        cut = i;
        if (sum >= half)
            break;
    }
    other = box;
    box.hi[axis] = cut;
    other.lo[axis] = cut + 1;
    ShrinkBox(box, hist);
    ShrinkBox(other, hist);
    return true;
}

// The distinct colours of an image, while there are no more than 256, with a hash from
// colour to palette index.
struct ExactColours
{
    enum { kSlots = 1024 };
    unsigned int keys[kSlots];   // 0xFFFFFFFF: a free slot
    unsigned char index[kSlots];
    unsigned int colours[256];
    int count;

    // The slot that holds key, or the free one where it belongs.
    unsigned int Slot(unsigned int key) const
    {
        unsigned int slot = (key * 2654435761u) >> 22;
        while (keys[slot] != 0xFFFFFFFFu && keys[slot] != key)
            slot = (slot + 1) & (kSlots - 1);
        return slot;
    }
};

// Collects the distinct colours of src; false when there are more than 256.
bool CollectExactColours(const ImageData& src, ExactColours* found)
{
    for (int i = 0; i < ExactColours::kSlots; ++i)
        found->keys[i] = 0xFFFFFFFFu;
    found->count = 0;
    for (int y = 0; y < src.Height(); ++y)
    {
        const unsigned char* s = src.Row(y);
        for (int x = 0; x < src.Width(); ++x, s += 3)
        {
            unsigned int key = PixelKey(s);
            unsigned int slot = found->Slot(key);
            if (found->keys[slot] == key)
                continue;
            if (found->count == 256)
                return false;
            found->keys[slot] = key;
            found->index[slot] = (unsigned char)found->count;
            found->colours[found->count++] = key;
        }
    }
    return true;
}

bool ReduceExact(const ImageData& src, const ExactColours& found, ImageData* dst)
{
    for (int i = 0; i < found.count; ++i)
    {
        unsigned int c = found.colours[i];
        dst->SetPaletteEntry(i, (BYTE)(c >> 16), (BYTE)(c >> 8), (BYTE)c);
    }
    dst->m_nPaletteSize = found.count;
    for (int y = 0; y < src.Height(); ++y)
    {
        const unsigned char* s = src.Row(y);
        unsigned char* d = dst->Row(y);
        for (int x = 0; x < src.Width(); ++x, s += 3)
            d[x] = found.index[found.Slot(PixelKey(s))];
    }
    return true;
}
}

void ColorQuantizer::GetFixedPalette(RGBQUAD palette[256])
{
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
            {
                RGBQUAD& q = palette[r * 36 + g * 6 + b];
                q.rgbRed = (BYTE)(r * 51);
                q.rgbGreen = (BYTE)(g * 51);
                q.rgbBlue = (BYTE)(b * 51);
                q.rgbReserved = 0;
            }
    for (int k = 0; k < kGreyLevels; ++k)
    {
        RGBQUAD& q = palette[kFixed.greySlot[k]];
        q.rgbRed = q.rgbGreen = q.rgbBlue = kFixed.greyValue[k];
        q.rgbReserved = 0;
    }
}

int ColorQuantizer::NearestFixedIndex(int red, int green, int blue)
{
    int err[3];
    return FixedIndex(Clamp255(red), Clamp255(green), Clamp255(blue), err);
}

bool ColorQuantizer::ReduceToFixed(const ImageData& src, bool dither, ImageData* dst)
{
    if (src.IsEmpty() || src.BitsPerPixel() != 24)
        return false;
    if (!dst->Allocate(src.Width(), src.Height(), 8))
        return false;
    GetFixedPalette(dst->m_Palette);
    dst->m_nPaletteSize = 256;
    if (!MapPixels(RowsOf(src, dst), FixedMapper(), dither))
    {
        dst->Free();
        return false;
    }
    return true;
}

bool ColorQuantizer::ReduceRowsToFixed(const unsigned char* src, ptrdiff_t srcPitch, int width, int height, bool dither,
                                       unsigned char* dst, ptrdiff_t dstPitch)
{
    if (src == 0 || dst == 0 || width < 1 || height < 1)
        return false;
    const PixelRows rows = { src, srcPitch, dst, dstPitch, width, height };
    return MapPixels(rows, FixedMapper(), dither);
}

bool ColorQuantizer::ReduceOptimized(const ImageData& src, bool dither, ImageData* dst)
{
    if (src.IsEmpty() || src.BitsPerPixel() != 24)
        return false;
    if (!dst->Allocate(src.Width(), src.Height(), 8))
        return false;
    ExactColours found;
    if (CollectExactColours(src, &found))
        return ReduceExact(src, found, dst);

    // Median cut over a 5-bit-per-channel histogram.
    unsigned int* hist = (unsigned int*)calloc(32768, sizeof(unsigned int) * 4);
    unsigned char* table = (unsigned char*)malloc(32768);
    if (!hist || !table)
    {
        free(hist);
        free(table);
        dst->Free();
        return false;
    }
    unsigned int* sums = hist + 32768;   // r, g, b sums per cell
    for (int y = 0; y < src.Height(); ++y)
    {
        const unsigned char* s = src.Row(y);
        for (int x = 0; x < src.Width(); ++x, s += 3)
        {
            unsigned int cell = CellIndex(s[2] >> 3, s[1] >> 3, s[0] >> 3);
            hist[cell]++;
            sums[cell * 3] += s[2];
            sums[cell * 3 + 1] += s[1];
            sums[cell * 3 + 2] += s[0];
        }
    }
    ColorBox boxes[256];
    boxes[0].lo[0] = boxes[0].lo[1] = boxes[0].lo[2] = 0;
    boxes[0].hi[0] = boxes[0].hi[1] = boxes[0].hi[2] = 31;
    ShrinkBox(boxes[0], hist);
    int boxCount = 1;
    while (boxCount < 256)
    {
        // Split the most populous box that can still be split.
        int pick = -1;
        unsigned int most = 0;
        for (int i = 0; i < boxCount; ++i)
        {
            bool splittable = boxes[i].hi[0] > boxes[i].lo[0] || boxes[i].hi[1] > boxes[i].lo[1] ||
                              boxes[i].hi[2] > boxes[i].lo[2];
            if (splittable && boxes[i].count > most)
            {
                most = boxes[i].count;
                pick = i;
            }
        }
        if (pick < 0 || !SplitBox(boxes[pick], boxes[boxCount], hist))
            break;
        ++boxCount;
    }
    for (int i = 0; i < boxCount; ++i)
    {
        unsigned long long n = 0, r = 0, g = 0, b = 0;
        for (int cr = boxes[i].lo[0]; cr <= boxes[i].hi[0]; ++cr)
            for (int cg = boxes[i].lo[1]; cg <= boxes[i].hi[1]; ++cg)
                for (int cb = boxes[i].lo[2]; cb <= boxes[i].hi[2]; ++cb)
                {
                    unsigned int cell = CellIndex(cr, cg, cb);
                    n += hist[cell];
                    r += sums[cell * 3];
                    g += sums[cell * 3 + 1];
                    b += sums[cell * 3 + 2];
                }
        dst->SetPaletteEntry(i, (BYTE)(n ? (r + n / 2) / n : 0), (BYTE)(n ? (g + n / 2) / n : 0),
                             (BYTE)(n ? (b + n / 2) / n : 0));
    }
    dst->m_nPaletteSize = boxCount;
    // Inverse map: the nearest palette entry for the centre of every cell.
    for (unsigned int cell = 0; cell < 32768; ++cell)
    {
        int r = (int)((cell >> 10) & 31) * 8 + 4, g = (int)((cell >> 5) & 31) * 8 + 4, b = (int)(cell & 31) * 8 + 4;
        int best = 0, bestDist = 0x7FFFFFFF;
        for (int i = 0; i < boxCount; ++i)
        {
            const RGBQUAD& q = dst->m_Palette[i];
            int dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
            int d = dr * dr + dg * dg + db * db;
            if (d < bestDist)
            {
                bestDist = d;
                best = i;
            }
        }
        table[cell] = (unsigned char)best;
    }
    free(hist);
    TableMapper mapper = { table, dst->m_Palette };
    bool ok = MapPixels(RowsOf(src, dst), mapper, dither);
    free(table);
    if (!ok)
        dst->Free();
    return ok;
}

bool ColorQuantizer::ExpandTo24(const ImageData& src, ImageData* dst)
{
    if (src.IsEmpty() || src.BitsPerPixel() != 8)
        return false;
    if (!dst->Allocate(src.Width(), src.Height(), 24))
        return false;
    for (int y = 0; y < src.Height(); ++y)
    {
        const unsigned char* s = src.Row(y);
        unsigned char* d = dst->Row(y);
        for (int x = 0; x < src.Width(); ++x, d += 3)
        {
            const RGBQUAD& q = src.m_Palette[s[x]];
            d[0] = q.rgbBlue;
            d[1] = q.rgbGreen;
            d[2] = q.rgbRed;
        }
    }
    return true;
}
