#include "imaging/ColorQuantizer.h"
#include "imaging/ImageData.h"
#include <stdlib.h>
#include <string.h>

namespace
{
const int kGreyLevels = 46;   // 0..45, value round(k * 255 / 45)

int GreyValue(int k)
{
    return (k * 255 * 2 + 45) / 90;
}

// Palette slot of grey level k (0..45): cube greys every ninth level, the rest after the cube.
int GreySlot(int k)
{
    if (k % 9 == 0)
        return (k / 9) * 43;   // 36 + 6 + 1 per cube step
    return 216 + (k / 9) * 8 + (k % 9) - 1;
}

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

// Maps a colour to a palette index: either the fixed palette or a lookup table by cell.
struct PaletteMapper
{
    const unsigned char* table;   // 32768 entries or null for the fixed palette
    int Map(int r, int g, int b) const
    {
        if (!table)
            return ColorQuantizer::NearestFixedIndex(r, g, b);
        return table[CellIndex(r >> 3, g >> 3, b >> 3)];
    }
};

// Reduces src into dst (already allocated at 8 bits with its palette) through mapper,
// optionally with serpentine Floyd-Steinberg error diffusion.
bool MapPixels(const ImageData& src, const PaletteMapper& mapper, bool dither, ImageData* dst)
{
    int w = src.Width();
    int h = src.Height();
    if (!dither)
    {
        for (int y = 0; y < h; ++y)
        {
            const unsigned char* s = src.Row(y);
            unsigned char* d = dst->Row(y);
            for (int x = 0; x < w; ++x, s += 3)
                d[x] = (unsigned char)mapper.Map(s[2], s[1], s[0]);
        }
        return true;
    }
    // Two rows of errors (in 1/16ths), with a guard pixel on either side.
    int n = (w + 2) * 3;
    int* cur = (int*)calloc(n * 2, sizeof(int));
    if (!cur)
        return false;
    int* next = cur + n;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* s = src.Row(y);
        unsigned char* d = dst->Row(y);
        bool leftToRight = (y & 1) == 0;
        int step = leftToRight ? 1 : -1;
        int x = leftToRight ? 0 : w - 1;
        for (int i = 0; i < w; ++i, x += step)
        {
            int* e = cur + (x + 1) * 3;
            int want[3];
            for (int c = 0; c < 3; ++c)
                want[c] = Clamp255(s[x * 3 + c] + (e[c] + (e[c] >= 0 ? 8 : -8)) / 16);
            int index = mapper.Map(want[2], want[1], want[0]);
            d[x] = (unsigned char)index;
            const RGBQUAD& q = dst->m_Palette[index];
            int got[3] = { q.rgbBlue, q.rgbGreen, q.rgbRed };
            int* ahead = cur + (x + 1 + step) * 3;
            int* below = next + (x + 1) * 3;
            int* belowAhead = next + (x + 1 + step) * 3;
            int* belowBehind = next + (x + 1 - step) * 3;
            for (int c = 0; c < 3; ++c)
            {
                int err = want[c] - got[c];
                ahead[c] += err * 7;
                belowBehind[c] += err * 3;
                below[c] += err * 5;
                belowAhead[c] += err;
            }
        }
        int* t = cur;
        cur = next;
        next = t;
        memset(next, 0, n * sizeof(int));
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
        RGBQUAD& q = palette[GreySlot(k)];
        q.rgbRed = q.rgbGreen = q.rgbBlue = (BYTE)GreyValue(k);
        q.rgbReserved = 0;
    }
}

int ColorQuantizer::NearestFixedIndex(int red, int green, int blue)
{
    int r6 = (red + 25) / 51, g6 = (green + 25) / 51, b6 = (blue + 25) / 51;
    int dr = red - r6 * 51, dg = green - g6 * 51, db = blue - b6 * 51;
    int cubeDist = dr * dr + dg * dg + db * db;
    int k = ((red + green + blue) * 45 + 382) / 765;   // nearest grey level of the mean
    int gv = GreyValue(k);
    int er = red - gv, eg = green - gv, eb = blue - gv;
    int greyDist = er * er + eg * eg + eb * eb;
    if (greyDist < cubeDist)
        return GreySlot(k);
    return r6 * 36 + g6 * 6 + b6;
}

bool ColorQuantizer::ReduceToFixed(const ImageData& src, bool dither, ImageData* dst)
{
    if (src.IsEmpty() || src.BitsPerPixel() != 24)
        return false;
    if (!dst->Allocate(src.Width(), src.Height(), 8))
        return false;
    GetFixedPalette(dst->m_Palette);
    dst->m_nPaletteSize = 256;
    PaletteMapper mapper = { 0 };
    if (!MapPixels(src, mapper, dither, dst))
    {
        dst->Free();
        return false;
    }
    return true;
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
    PaletteMapper mapper = { table };
    bool ok = MapPixels(src, mapper, dither, dst);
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
