/*
 * Copies, blends, shades and scales 24-bit pictures whose pixels are stored blue, green, red.
 * Pixel access goes by GetPixelAddress(x, y), where the next row down lies one stride back in
 * memory, while passes that treat all rows alike run straight from m_pBits. Scaling differs by
 * build: the player calculates it here, by area average or bilinear interpolation, and the other
 * build sends the picture through the shared work bitmap in g_imageHost, in the order
 * ToLibraryBitmap, Size, FromLibraryBitmap. A picture without pixels is skipped or reported as a
 * failure.
 */
#include "engine/CDib24.h"
#include "framework/CDC.h"
#ifndef VQ_PLAYER
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#endif
#include <stdlib.h>
#include <string.h>

namespace
{
// One shadow band: darkening percent, ramp length, span start and end offsets (relative to
// the rectangle's left/top and right/bottom) and where the band lies.
struct ShadowBand
{
    bool row;
    int percent;
    int ramp;
    int from;      // offset added to x (row band) or y (column band)
    int toOffset;  // span end = x + w + toOffset (row) or y + h + toOffset (column)
    int at;        // row y + at / column x + at for the top/left bands; relative to y+h / x+w below
    bool farSide;  // true when "at" counts from y + h (row) or x + w (column)
};

// Three bands lie above and left of the rectangle, at 3 to 1 pixels out, and five below and right,
// at 4 to 0, with the strongest nearest the edge. The far bands start later the further out they
// are, which pulls the shadow towards the bottom right. For x 10 and w 100 the first entry covers
// pixels 10 to 109 of row y - 3, with ramps beyond both ends.
const ShadowBand kShadowBands[] = {
    { true, 5, 3, 0, 0, -3, false },
    { true, 10, 2, 0, -2, -2, false },
    { true, 20, 1, 0, -1, -1, false },
    { false, 5, 3, 0, 0, -3, false },
    { false, 10, 2, 0, -2, -2, false },
    { false, 20, 1, 0, -1, -1, false },
    { true, 5, 3, 4, 0, 4, true },
    { true, 10, 3, 3, 0, 3, true },
    { true, 15, 2, 2, 0, 2, true },
    { true, 20, 2, 1, 0, 1, true },
    { true, 25, 1, 0, 0, 0, true },
    { false, 5, 3, 4, 0, 4, true },
    { false, 10, 3, 3, 0, 3, true },
    { false, 15, 2, 2, 0, 2, true },
    { false, 20, 2, 1, 0, 1, true },
    { false, 25, 1, 0, 0, 0, true },
};
}

ImageHost g_imageHost = { nullptr, nullptr, nullptr };

CDib24::CDib24(int width, int height)
{
    Create(width, height);
}

CDib24::~CDib24()
{
}

bool CDib24::Create(int width, int height)
{
    Release();
    return CreateSelected(width, height, 24);
}

void CDib24::CopyRowsFrom(const CDib24& src)
{
    // One memcpy moves padding and all, which only works when rows have the same length and number
    // in both pictures.
    if (m_pBits == nullptr || src.m_pBits == nullptr || src.m_nHeight != m_nHeight || src.m_nStride != m_nStride)
        return;
    memcpy(m_pBits, src.m_pBits, (size_t)m_nStride * m_nHeight);
}

// Fills this picture from the block of src whose top left corner is x, y; pixels with no source
// keep their old value. With a width of 10 here, x 95 in a source 100 wide stops the copy at x1 =
// 5, and x -2 starts it at x0 = 2.
void CDib24::CopyBlockFrom(const CDib24& src, int x, int y)
{
    if (m_pBits == nullptr || src.m_pBits == nullptr)
        return;
    // Only the part of the block that lies inside src is copied; the caller normally keeps
    // the whole block inside.
    int x0 = x < 0 ? -x : 0;
    int x1 = m_nWidth;
    if (x + x1 > src.m_nWidth)
        x1 = src.m_nWidth - x;
    if (x1 <= x0)
        return;
    for (int r = 0; r < m_nHeight; ++r)
    {
        int sy = y + r;
        if (sy < 0 || sy >= src.m_nHeight)
            continue;
        memcpy(GetPixelAddress(x0, r), src.GetPixelAddress(x + x0, sy), (size_t)(x1 - x0) * 3);
    }
}

void CDib24::SwapRedBlue()
{
    if (m_pBits == nullptr)
        return;
    for (int r = 0; r < m_nHeight; ++r)
    {
        BYTE* p = m_pBits + r * m_nStride;
        for (int i = 0; i < m_nWidth; ++i, p += 3)
        {
            BYTE t = p[0];
            p[0] = p[2];
            p[2] = t;
        }
    }
}

// Mixes src half and half into the rectangle at x, y, finding the source pixel by truncation: a
// stepX of 0.5 reads source columns 0, 0, 1, 1. Positions outside either picture are skipped one
// by one, so the rectangle may hang over the edge.
void CDib24::BlendScaled(const CDib24& src, int x, int y, int w, int h, double stepX, double stepY)
{
    if (m_pBits == nullptr || src.m_pBits == nullptr)
        return;
    for (int j = 0; j < h; ++j)
    {
        int dy = y + j;
        if (dy < 0 || dy >= m_nHeight)
            continue;
        int sy = (int)(j * stepY);
        if (sy < 0 || sy >= src.m_nHeight)
            continue;
        for (int i = 0; i < w; ++i)
        {
            int dx = x + i;
            if (dx < 0 || dx >= m_nWidth)
                continue;
            int sx = (int)(i * stepX);
            if (sx < 0 || sx >= src.m_nWidth)
                continue;
            BYTE* d = GetPixelAddress(dx, dy);
            const BYTE* s = src.GetPixelAddress(sx, sy);
            d[0] = (BYTE)((d[0] + s[0]) / 2);
            d[1] = (BYTE)((d[1] + s[1]) / 2);
            d[2] = (BYTE)((d[2] + s[2]) / 2);
        }
    }
}

// The factor is a percentage and must stay within 0 to 100, as nothing clamps the result: 200 at
// 95 becomes 190.
void CDib24::ScalePixel(BYTE* p, int factor)
{
    p[0] = (BYTE)(p[0] * factor / 100);
    p[1] = (BYTE)(p[1] * factor / 100);
    p[2] = (BYTE)(p[2] * factor / 100);
}

// The band from..to - 1 with its ramps on a line of `length` pixels, pixel i of the line at
// origin + i * pitch; ramp pixels off the line are skipped.
void CDib24::DarkenLine(int percent, int ramp, int from, int to, BYTE* origin, int pitch, int length)
{
    // Each ramp pixel is one step darker than the last, and the span lies one step below the
    // ramp's end. Percent 10 with ramp 2 gives factors 95 and 90, then 85 along the span, then 90,
    // 95 and 100. A ramp of 0 makes the step 0, so nothing is darkened.
    const float step = ramp > 0 ? (float)percent / (float)ramp : 0.0f;
    float f = 100.0f - step;
    for (int i = from - ramp; i < from; ++i)
    {
        if (i >= 0 && i < length)
            ScalePixel(origin + i * pitch, (int)f);
        // The factor moves on for skipped pixels too, so a band cut by the picture's edge keeps
        // its shading.
        f -= step;
    }
    for (int i = from < 0 ? 0 : from; i < to && i < length; ++i)
        ScalePixel(origin + i * pitch, (int)f);
    f += step;
    for (int i = to; i <= to + ramp; ++i)
    {
        if (i >= 0 && i < length)
            ScalePixel(origin + i * pitch, (int)f);
        f += step;
    }
}

void CDib24::DarkenRowBand(int percent, int ramp, int x0, int x1, int y)
{
    if (m_pBits == nullptr || y < 0 || y >= m_nHeight || ramp < 0)
        return;
    DarkenLine(percent, ramp, x0, x1, GetPixelAddress(0, y), 3, m_nWidth);
}

// Rows are stored bottom-up: one row further down is one stride back in memory.
void CDib24::DarkenColumnBand(int percent, int ramp, int y0, int y1, int x)
{
    if (m_pBits == nullptr || x < 0 || x >= m_nWidth || ramp < 0)
        return;
    DarkenLine(percent, ramp, y0, y1, GetPixelAddress(x, 0), -m_nStride, m_nHeight);
}

void CDib24::DrawEdgeShadow(bool thin, int x, int y, int w, int h)
{
    if (m_pBits == nullptr)
        return;
    if (thin)
    {
        DarkenRowBand(25, 1, x, x + w, y + h);
        DarkenColumnBand(25, 1, y, y + h, x + w);
        return;
    }
    // Each band scales the pixels already there, so corners where bands cross get darker, and a
    // second call darkens again.
    for (const ShadowBand& b : kShadowBands)
    {
        if (b.row)
            DarkenRowBand(b.percent, b.ramp, x + b.from, x + w + b.toOffset, (b.farSide ? y + h : y) + b.at);
        else
            DarkenColumnBand(b.percent, b.ramp, y + b.from, y + h + b.toOffset, (b.farSide ? x + w : x) + b.at);
    }
}

#ifdef VQ_PLAYER

COLORREF CDib24::GetPixelColor(int x, int y) const
{
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    const BYTE* p = GetPixelAddress(x, y);
    return RGB(p[2], p[1], p[0]);
}

namespace
{
// Channel sums of one destination cell; 64-bit so that even extreme reductions (a whole
// picture into a few pixels) cannot overflow.
struct Cell
{
    long long c[3];
};

inline BYTE ClampByte(long long v)
{
    return (BYTE)(v > 255 ? 255 : (v < 0 ? 0 : v));
}

inline void EmitCell(BYTE* row, int col, int width, const Cell& cell, int g)
{
    if (col < 0 || col >= width)
        return;
    BYTE* d = row + 3 * col;
    d[0] = ClampByte(cell.c[0] / g);
    d[1] = ClampByte(cell.c[1] / g);
    d[2] = ClampByte(cell.c[2] / g);
}

// Area average when both sides shrink: each source pixel is read once and spread over the
// destination cells it covers with integer weights in thousandths; two accumulator rows
// (current and next destination row) plus one spare cell are the only extra memory.
void ShrinkArea(BYTE* dst, int W, int H, int dstStride, const BYTE* src, int w, int h, int srcStride, float a, float b)
{
    Cell* rows = (Cell*)malloc(sizeof(Cell) * 2 * (W + 1));
    if (rows == nullptr)
        return;
    memset(rows, 0, sizeof(Cell) * 2 * (W + 1));
    Cell* R0 = rows;
    Cell* R1 = rows + (W + 1);
    // The weights of one finished cell add up to about a * b * 1000, because a source pixel counts
    // 1000 and a cell covers a * b of them. The cap keeps the conversion to int in range.
    float gf = a * b * 1000.0f;
    int g = gf >= 2.0e9f ? 2000000000 : (int)gf;
    if (g <= 0)
        g = 1;

    int drow = 0;
    // Source row i lies wholly in the current destination row while i < e. With a = 2.5, e is 1.5:
    // rows 0 and 1 count in full, row 2 gives 500 thousandths to each side, and e moves on to 4.
    // hb does the same for columns.
    float e = a - 1.0f;
    for (int i = 0; i < h; ++i)
    {
        const BYTE* s = src + i * srcStride;
        BYTE* out = drow < H ? dst + drow * dstStride : nullptr;
        int cur = 0;
        int emitted = 0;
        float hb = b - 1.0f;
        if ((float)i < e)
        {
            for (int j = 0; j < w; ++j, s += 3)
            {
                if ((float)j < hb)
                {
                    for (int k = 0; k < 3; ++k)
                        R0[cur].c[k] += 1000 * s[k];
                }
                else
                {
                    int F = (int)(((float)j - hb) * 1000.0f);
                    int G = 1000 - F;
                    int next = cur < W ? cur + 1 : W;
                    for (int k = 0; k < 3; ++k)
                    {
                        R0[cur].c[k] += G * s[k];
                        R0[next].c[k] += F * s[k];
                    }
                    cur = next;
                    hb += b;
                }
            }
            continue;
        }

        // This source row completes the destination row: t thousandths go into R0, which is
        // written out cell by cell, and m into R1 for the next row.
        int m = (int)(((float)i - e) * 1000.0f);
        int t = 1000 - m;
        for (int j = 0; j < w; ++j, s += 3)
        {
            if ((float)j < hb)
            {
                for (int k = 0; k < 3; ++k)
                {
                    R0[cur].c[k] += t * s[k];
                    R1[cur].c[k] += m * s[k];
                }
            }
            else
            {
                int F = (int)(((float)j - hb) * 1000.0f);
                int G = 1000 - F;
                int next = cur < W ? cur + 1 : W;
                for (int k = 0; k < 3; ++k)
                    R0[cur].c[k] += G * t * s[k] / 1000;  // at most 2.55e8: fits 32 bits
                if (cur < W)
                {
                    if (out != nullptr)
                        EmitCell(out, cur, W, R0[cur], g);
                    ++emitted;
                }
                for (int k = 0; k < 3; ++k)
                {
                    R1[cur].c[k] += G * m * s[k] / 1000;
                    R0[next].c[k] += t * F * s[k] / 1000;
                    // Assigned, not added: after the first swap R1 is the buffer of the row before
                    // and still holds its old sums, which this overwrites cell by cell.
                    R1[next].c[k] = m * F * s[k] / 1000;
                }
                cur = next;
                hb += b;
            }
        }
        // Rounding can leave the last cell unfinished at the end of the row; it is written here
        // with the sums it has.
        if (emitted < W && out != nullptr)
            EmitCell(out, cur, W, R0[cur], g);
        // Cell 0 is never the next cell of another, so nothing would overwrite its old sums; it is
        // cleared before the buffers change places.
        memset(&R0[0], 0, sizeof(Cell));
        Cell* tmp = R0;
        R0 = R1;
        R1 = tmp;
        ++drow;
        e += a;
    }
    // The same can happen to the last destination row, when rounding puts e just above the last
    // source row.
    if (drow < H)
    {
        BYTE* out = dst + drow * dstStride;
        for (int col = 0; col < W; ++col)
            EmitCell(out, col, W, R0[col], g);
    }
    free(rows);
}

// Bilinear when either side grows or keeps its size; destination pixel 0 samples source 0.
void ScaleBilinear(BYTE* dst, int W, int H, int dstStride, const BYTE* src, int w, int h, int srcStride, float a, float b)
{
    for (int i = 0; i < H; ++i)
    {
        float y = a * (float)i;
        int y0 = (int)y;
        // y0 and y1 are held inside the source. Enlarging 2 rows to 4 gives y = 0, 0.5, 1 and 1.5,
        // and the last one mixes row 1 with itself.
        if (y0 > h - 1)
            y0 = h - 1;
        int y1 = y0 + 1 < h - 1 ? y0 + 1 : h - 1;
        float fy = y - (float)y0;
        const BYTE* r0 = src + y0 * srcStride;
        const BYTE* r1 = src + y1 * srcStride;
        BYTE* d = dst + i * dstStride;
        for (int j = 0; j < W; ++j, d += 3)
        {
            float x = b * (float)j;
            int x0 = (int)x;
            if (x0 > w - 1)
                x0 = w - 1;
            int x1 = x0 + 1 < w - 1 ? x0 + 1 : w - 1;
            float fx = x - (float)x0;
            for (int k = 0; k < 3; ++k)
            {
                float v = (1.0f - fx) * ((1.0f - fy) * r0[3 * x0 + k] + fy * r1[3 * x0 + k])
                        + fx * ((1.0f - fy) * r0[3 * x1 + k] + fy * r1[3 * x1 + k]);
                d[k] = ClampByte((int)v);
            }
        }
    }
}
}

bool CDib24::ResampleFrom(const CDib24& src)
{
    if (m_pBits == nullptr || src.m_pBits == nullptr)
        return true;
    const int W = m_nWidth, H = m_nHeight, w = src.m_nWidth, h = src.m_nHeight;
    if (W == w && H == h)
    {
        CopyRowsFrom(src);
        return true;
    }
    const float a = (float)((double)h / (double)H);
    const float b = (float)((double)w / (double)W);
    // ShrinkArea splits a source row between two destination rows at most, so both ratios must be
    // above 1; a picture that shrinks on one side only takes the bilinear way.
    if (W < w && H < h)
        ShrinkArea(m_pBits, W, H, m_nStride, src.m_pBits, w, h, src.m_nStride, a, b);
    else
        ScaleBilinear(m_pBits, W, H, m_nStride, src.m_pBits, w, h, src.m_nStride, a, b);
    return true;
}

void CDib24::CopyFrom(const CDib24& src)
{
    if (src.m_nWidth == m_nWidth && src.m_nHeight == m_nHeight)
        CopyRowsFrom(src);
    else
        ResampleFrom(src);
}

#endif

#ifndef VQ_PLAYER

bool CDib24::ToLibraryBitmap() const
{
    CWorkBitmap* wb = g_imageHost.pWorkBitmap;
    if (wb == nullptr || m_pBits == nullptr)
        return false;
    if (!wb->IsAllocated() || wb->GetWidth() != m_nWidth || wb->GetHeight() != m_nHeight
        || wb->GetBitsPerPixel() != 24)
    {
        if (wb->IsAllocated())
            wb->Free();
        wb->Initialize(0, 0, 0);
        wb->Create(m_nWidth, m_nHeight, 24, 1);
    }
    if (!wb->IsAllocated())
        return false;
    for (int y = 0; y < m_nHeight; ++y)
    {
        if (wb->PutPixelData(GetPixelAddress(0, y), y, 0, m_nWidth * 3) < 0)
            return false;
    }
    return true;
}

bool CDib24::FromLibraryBitmap()
{
    CWorkBitmap* wb = g_imageHost.pWorkBitmap;
    if (wb == nullptr || !wb->IsAllocated())
        return false;
    if (wb->GetBitsPerPixel() != 24 && wb->ColorRes(24, CRF_BYTE_ORDER_BGR) != IMG_SUCCESS)
        return false;
    // This picture takes over the size of the work bitmap, losing its old pixels; that is how
    // Resize changes the size.
    if (wb->GetWidth() != m_nWidth || wb->GetHeight() != m_nHeight || m_pBits == nullptr)
        Create(wb->GetWidth(), wb->GetHeight());
    if (m_pBits == nullptr)
        return false;
    for (int y = 0; y < m_nHeight; ++y)
    {
        if (wb->GetPixelData(GetPixelAddress(0, y), y, 0, m_nWidth * 3) < 0)
            return false;
    }
    return true;
}

void CDib24::CopyFrom(const CDib24& src)
{
    if (src.m_nWidth == m_nWidth && src.m_nHeight == m_nHeight)
    {
        CopyRowsFrom(src);
        return;
    }
    // A failed transfer or resample must not pour a stale work bitmap into this image.
    if (m_pBits == nullptr || !src.ToLibraryBitmap())
        return;
    // Scaled to this picture's own size, so FromLibraryBitmap finds the sizes equal and keeps the
    // present buffer.
    if (g_imageHost.pWorkBitmap->Size(m_nWidth, m_nHeight, SIZE_RESAMPLE) != IMG_SUCCESS)
        return;
    FromLibraryBitmap();
}

bool CDib24::Resize(int width, int height, int quality)
{
    static const unsigned int kModes[3] = { SIZE_NORMAL, SIZE_RESAMPLE, SIZE_BICUBIC };
    if (!ToLibraryBitmap())
        return false;
    // Up to here only the work bitmap has changed, so a failed Size leaves this picture as it was.
    // A quality outside 0 to 2 skips the scaling and brings the picture back at its old size.
    if (quality >= 0 && quality <= 2
        && g_imageHost.pWorkBitmap->Size(width, height, kModes[quality]) != IMG_SUCCESS)
        return false;
    return FromLibraryBitmap();
}

#endif
