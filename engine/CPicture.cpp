/*
 * Owns one 24-bit picture and edits its pixels: tone changes, blending, flipping, cropping and
 * triangle warping. The bitmap belongs to m_pDib, while the device context, pixel pointer, size
 * and stride beside it are copies of its fields, so a step that replaces or may reshape the bitmap
 * has to end in RefreshCache. WarpTriangle is the longest path: it paints the destination in the
 * key colour, walks segments from the source across it, then fills pixels still holding the key
 * from their neighbours.
 */
#include "engine/CPicture.h"
#include "engine/CDib24.h"
#include "engine/DrawHelpers.h"
#include "engine/WarpWalker.h"
#include <emmintrin.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Used outside the player too, as the fallback when the host supplies no name.
const char kPlayerPictureName[] = "New Image";

inline int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

inline int ClampChannel(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Compares in memory order, blue, green, red, so p must point at the first byte of a pixel.
inline bool IsKey(const BYTE* p)
{
    return p[0] == GetBValue(WarpKeyColour) && p[1] == GetGValue(WarpKeyColour) && p[2] == GetRValue(WarpKeyColour);
}

inline int AbsInt(int v)
{
    return v < 0 ? -v : v;
}
}

// m_pDib has to start as null because Create deletes it before allocating. A failed Create still
// leaves an object with a name; m_bValid tells whether it has pixels.
CPicture::CPicture(int width, int height)
    : m_bValid(0), m_pDib(nullptr), m_hDC(nullptr), m_pBits(nullptr), m_nWidth(0), m_nHeight(0), m_nStride(0)
{
    m_szName[0] = 0;
    Create(width, height);
    const char* name = kPlayerPictureName;
#ifndef VQ_PLAYER
    if (g_imageHost.pfnNewPictureName != nullptr && g_imageHost.pfnNewPictureName() != nullptr)
        name = g_imageHost.pfnNewPictureName();
#endif
    strncpy(m_szName, name, sizeof(m_szName) - 1);
    // strncpy writes no terminator when the name fills the whole count, so the last byte is set by
    // hand.
    m_szName[sizeof(m_szName) - 1] = 0;
}

CPicture::~CPicture()
{
    delete m_pDib;
}

// Leaves m_pDib and m_bValid alone; the caller decides what becomes of them.
void CPicture::ClearCache()
{
    m_hDC = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nStride = 0;
}

// Without pixels this clears m_bValid, but it does not set the flag again when pixels are present;
// Create does that.
void CPicture::RefreshCache()
{
    if (m_pDib == nullptr || m_pDib->m_pBits == nullptr)
    {
        ClearCache();
        m_bValid = 0;
        return;
    }
    m_hDC = m_pDib->m_hDC;
    m_pBits = m_pDib->m_pBits;
    m_nWidth = m_pDib->m_nWidth;
    m_nHeight = m_pDib->m_nHeight;
    m_nStride = m_pDib->m_nStride;
}

// The old bitmap is deleted before the new one is allocated, so a failure loses the previous
// picture. The cache is cleared in between to keep m_pBits from pointing into freed memory.
bool CPicture::Create(int width, int height)
{
    delete m_pDib;
    m_pDib = nullptr;
    m_bValid = 0;
    ClearCache();
    m_pDib = new CDib24(width, height);
    if (m_pDib == nullptr || m_pDib->m_pBits == nullptr)
        return false;
    RefreshCache();
    m_bValid = 1;
    return true;
}

// Also false when either picture has no pixels, so CopyPixels and BlendWith need no null test of
// their own.
bool CPicture::SameSizeAs(const CPicture& other) const
{
    return m_pBits != nullptr && other.m_pBits != nullptr && m_nWidth == other.m_nWidth
        && m_nHeight == other.m_nHeight && m_nStride == other.m_nStride;
}

#ifndef VQ_PLAYER

bool CPicture::ToLibraryBitmap()
{
    return m_pDib != nullptr && m_pDib->ToLibraryBitmap();
}

bool CPicture::FromLibraryBitmap()
{
    if (m_pDib == nullptr)
        return false;
    bool ok = m_pDib->FromLibraryBitmap();
    // Refreshed even when the call failed, so that the cached pointer and size follow whatever the
    // bitmap now holds. Resize does the same.
    RefreshCache();
    return ok;
}

bool CPicture::Resize(int width, int height, int quality)
{
    if (m_pDib == nullptr)
        return false;
    bool ok = m_pDib->Resize(width, height, quality);
    RefreshCache();
    return ok;
}

#endif

// Sizes are compared although callers always pass equal pictures: a mismatch would read or
// write past the smaller one.
void CPicture::CopyPixels(const CPicture& src)
{
    if (!SameSizeAs(src))
        return;
    memcpy(m_pBits, src.m_pBits, (size_t)m_nStride * m_nHeight);
}

void CPicture::Invert()
{
    if (m_pBits == nullptr)
        return;
    // Only m_nWidth * 3 bytes of a row are colour; the stride may be longer, so rows are stepped
    // by stride and padding is left alone.
    for (int y = 0; y < m_nHeight; ++y)
    {
        BYTE* p = m_pBits + y * m_nStride;
        for (int i = 0; i < m_nWidth * 3; ++i)
            p[i] = (BYTE)(255 - p[i]);
    }
}

void CPicture::ToGreyscale()
{
    if (m_pBits == nullptr)
        return;
    for (int y = 0; y < m_nHeight; ++y)
    {
        BYTE* p = m_pBits + y * m_nStride;
        for (int x = 0; x < m_nWidth; ++x, p += 3)
        {
            // The weights add up to 100, so greys and white keep their value. Pure red (0, 0, 255)
            // gives 7650 / 100 = 76.
            BYTE v = (BYTE)((11 * p[0] + 59 * p[1] + 30 * p[2]) / 100);
            p[0] = p[1] = p[2] = v;
        }
    }
}

// In place, pixel pairs swapped: a copy of the picture would ask for as much memory again,
// which a large picture in a full address space may not find.
void CPicture::Flip(bool vertical)
{
    if (m_pBits == nullptr)
        return;
    const int rowBytes = m_nWidth * 3;
    if (vertical)
    {
        // The two indices meet in the middle, so with an odd height the centre row stays: five
        // rows swap 0 with 4 and 1 with 3.
        for (int top = 0, bottom = m_nHeight - 1; top < bottom; ++top, --bottom)
        {
            BYTE* a = m_pBits + (size_t)top * m_nStride;
            BYTE* b = m_pBits + (size_t)bottom * m_nStride;
            for (int i = 0; i < rowBytes; ++i)
            {
                const BYTE t = a[i];
                a[i] = b[i];
                b[i] = t;
            }
        }
        return;
    }
    for (int y = 0; y < m_nHeight; ++y)
    {
        BYTE* row = m_pBits + (size_t)y * m_nStride;
        for (int left = 0, right = m_nWidth - 1; left < right; ++left, --right)
        {
            BYTE* a = row + 3 * left;
            BYTE* b = row + 3 * right;
            // Swapping channel by channel keeps blue, green, red order inside each pixel;
            // mirroring the row's bytes would exchange blue and red.
            for (int c = 0; c < 3; ++c)
            {
                const BYTE t = a[c];
                a[c] = b[c];
                b[c] = t;
            }
        }
    }
}

// right and bottom are exclusive: left 10, right 30 takes the 20 columns 10 to 29. False means the
// picture is unchanged, which includes a request for its full size.
bool CPicture::Crop(int left, int top, int right, int bottom)
{
    if (m_pBits == nullptr)
        return false;
    const int w = right - left;
    const int h = bottom - top;
    // Only a true sub-rectangle of the picture is taken; anything reaching outside it
    // would copy from beyond the pixel memory.
    if (left < 0 || top < 0 || w <= 0 || h <= 0 || right > m_nWidth || bottom > m_nHeight)
        return false;
    if (w == m_nWidth && h == m_nHeight)
        return false;
    // The new bitmap is complete before the old one is deleted, so a failed allocation costs
    // nothing.
    CDib24* dib = new CDib24(w, h);
    if (dib == nullptr || dib->m_pBits == nullptr)
    {
        delete dib;
        return false;
    }
    // Copied row by row through GetPixelAddress, since the two bitmaps can differ in stride and
    // height.
    for (int y = 0; y < h; ++y)
        memcpy(dib->GetPixelAddress(0, y), GetPixelAddress(left, top + y), (size_t)w * 3);
    delete m_pDib;
    m_pDib = dib;
    RefreshCache();
    return true;
}

// percent is the share of the other picture, held to 0..100. At 25, a byte of 100 blended with 200
// becomes (7500 + 5000) / 100 = 125.
void CPicture::BlendWith(const CPicture& other, int percent)
{
    if (percent == 0 || !SameSizeAs(other))
        return;
    percent = ClampInt(percent, 0, 100);
    for (int y = 0; y < m_nHeight; ++y)
    {
        BYTE* d = m_pBits + y * m_nStride;
        const BYTE* s = other.m_pBits + y * m_nStride;
        for (int i = 0; i < m_nWidth * 3; ++i)
            d[i] = (BYTE)((d[i] * (100 - percent) + s[i] * percent) / 100);
    }
}

// The steps run in a fixed order, each working on the result of the one before. Channels are ints
// and may leave 0..255 on the way; they are clamped only when stored.
void CPicture::AdjustTones(int light, int highlight, int shadow, int sunlight, int glow, int red, int green, int blue)
{
    if (m_pBits == nullptr)
        return;
    const int lightAdd = light * 255 / 100;
    const int redAdd = red * 255 / 100;
    const int greenAdd = green * 255 / 100;
    const int blueAdd = blue * 255 / 100;
    // The strength grows in steps of 5 and never drops below 0.02: sunlight 3 gives 0.02, sunlight
    // -100 gives 20 * 0.02 = 0.4. The sign only selects the target colour.
    int k = AbsInt(sunlight) / 5;
    const float strength = (float)(k < 1 ? 1 : k) * 0.02f;
    // In blue, green, red order like c[]: positive sunlight pulls towards orange, the rest towards
    // blue.
    const int sunTarget[3] = { sunlight > 0 ? 0 : 250, sunlight > 0 ? 118 : 75, sunlight > 0 ? 255 : 25 };
    // The tuning page passes glow up to 100; the formula has no meaning from 110 on.
    const bool useGlow = glow > 10 && glow < 110;

    for (int y = 0; y < m_nHeight; ++y)
    {
        BYTE* p = m_pBits + y * m_nStride;
        for (int x = 0; x < m_nWidth; ++x, p += 3)
        {
            int c[3] = { p[0], p[1], p[2] };  // B, G, R
            c[0] += lightAdd;
            c[1] += lightAdd;
            c[2] += lightAdd;
            if (highlight > 0)
            {
                int lum = (59 * c[1] + 30 * c[2] + 11 * c[0]) / 100;
                // The lift is proportional to brightness, so dark pixels hardly move: luminance
                // 200 with highlight 50 adds 50.
                int d = (lum / 2) * highlight / 100;
                c[0] += d;
                c[1] += d;
                c[2] += d;
            }
            if (shadow > 0)
            {
                int lum = (59 * c[1] + 30 * c[2] + 11 * c[0]) / 100;
                // The sign turns at mid grey, so this raises contrast: with shadow 50, luminance
                // 50 loses 77 while luminance 200 gains 72.
                int d = (255 - 2 * lum) * shadow / 100;
                c[0] -= d;
                c[1] -= d;
                c[2] -= d;
            }
            if (useGlow)
            {
                // Luminance is taken once, before any channel changes. A grey pixel stays as it
                // is, while others move away from their luminance: with glow 50, a channel of 200
                // at luminance 100 becomes (16000 - 2000) / 60 = 233.
                int lum = (59 * c[1] + 30 * c[2] + 11 * c[0]) / 100;
                int g = lum * 20;
                for (int i = 0; i < 3; ++i)
                    c[i] = ((130 - glow) * c[i] - g) / (110 - glow);
            }
            if (sunlight != 0)
            {
                for (int i = 0; i < 3; ++i)
                {
                    // The weight is 1 at 128 and falls to 0 at both 0 and 255, so mid tones are
                    // tinted and black and white are kept.
                    float w = c[i] > 128 ? (float)(255 - c[i]) / 128.0f : (float)c[i] / 128.0f;
                    c[i] += (int)((float)(sunTarget[i] - c[i]) * w * strength);
                }
            }
            if (red != 0)
                c[2] += redAdd;
            if (green != 0)
                c[1] += greenAdd;
            if (blue != 0)
                c[0] += blueAdd;
            p[0] = (BYTE)ClampChannel(c[0]);
            p[1] = (BYTE)ClampChannel(c[1]);
            p[2] = (BYTE)ClampChannel(c[2]);
        }
    }
}

// The destination triangle is painted in the key colour, filled and outlined, with GDI on
// the picture's own memory context.
void CPicture::FillKeyTriangle(const int dst[6])
{
    if (m_hDC == nullptr)
        return;
    const POINT pts[4] = { { dst[0], dst[1] }, { dst[2], dst[3] }, { dst[4], dst[5] }, { dst[0], dst[1] } };
    FillPolygon(m_hDC, WarpKeyColour, 4, pts);
    // GDI may batch drawing calls; the flush makes sure the triangle is in the pixel memory before
    // it is accessed directly.
    GdiFlush();
}

// Walks a single segment: source ends a and b come first, then the destination ends. The
// coordinates go to the walker unchanged, whereas WarpTriangle hands it doubled ones.
void CPicture::WarpSpan(float sax, float say, float sbx, float sby, float ax, float ay, float bx, float by,
                        const CPicture& source)
{
    if (m_pBits == nullptr || source.m_pBits == nullptr)
        return;
    const float p[8] = { sax, say, sbx, sby, ax, ay, bx, by };
    WarpWalker(*this, source).Walk(p);
}

// A key-coloured pixel takes its right neighbour, else the one below, else its left
// neighbour (each only when not key-coloured), else the one above whatever its colour.
void CPicture::PatchKeyPixel(int x, int y)
{
    BYTE* p = GetPixelAddress(x, y);
    const BYTE* from = nullptr;
    if (x + 1 < m_nWidth && !IsKey(p + 3))
        from = p + 3;
    else if (y + 1 < m_nHeight && !IsKey(p - m_nStride))
        from = p - m_nStride;
    else if (x > 0 && !IsKey(p - 3))
        from = p - 3;
    else if (y > 0)
        from = p + m_nStride;
    if (from != nullptr)
    {
        p[0] = from[0];
        p[1] = from[1];
        p[2] = from[2];
    }
}

// Patches the key-coloured pixels of the box row by row, left to right. Patching a pixel
// changes only that pixel, so each row is searched sixteen bytes at a time for the key's
// red byte and only the pixels whose red byte matched are looked at.
void CPicture::FillInKeyPixels(int left, int top, int right, int bottom)
{
    const __m128i red = _mm_set1_epi8((char)GetRValue(WarpKeyColour));
    for (int y = top; y <= bottom; ++y)
    {
        const BYTE* row = GetPixelAddress(0, y);
        int offset = 3 * left;
        const int end = 3 * (right + 1);
        for (; offset + 16 <= end; offset += 16)
        {
            unsigned hits = (unsigned)_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)(row + offset)), red));
            while (hits != 0)
            {
                const int at = offset + __builtin_ctz(hits);
                // Clears the lowest set bit, which moves on to the next matching byte from left to
                // right.
                hits &= hits - 1;
                // Blue or green bytes can equal the key's red value too; only offsets with
                // remainder 2 are red bytes. Offset 17 is the red of pixel 5.
                if (at % 3 == 2 && IsKey(row + at - 2))
                    PatchKeyPixel(at / 3, y);
            }
        }
        // Moves to the next red byte for the remaining pixels. From left 0, one block ends at
        // offset 16, and 16 + 2 - 1 = 17 is the red of pixel 5, which that block had not reached.
        for (offset += 2 - offset % 3; offset < end; offset += 3)
        {
            if (IsKey(row + offset - 2))
                PatchKeyPixel(offset / 3, y);
        }
    }
}

// Corners are x, y pairs in pixels. The source is read after the destination triangle has been
// painted over, so it must be a different picture from this one.
void CPicture::WarpTriangle(const int src[6], const int dst[6], const CPicture& source)
{
    if (m_pBits == nullptr || source.m_pBits == nullptr)
        return;
    int s[6], d[6];
    for (int i = 0; i < 6; i += 2)
    {
        d[i] = ClampInt(dst[i], 0, m_nWidth - 1);
        d[i + 1] = ClampInt(dst[i + 1], 0, m_nHeight - 1);
        // The source corners are clamped to the source, which callers give this picture's size.
        s[i] = ClampInt(src[i], 0, (m_nWidth < source.m_nWidth ? m_nWidth : source.m_nWidth) - 1);
        s[i + 1] = ClampInt(src[i + 1], 0, (m_nHeight < source.m_nHeight ? m_nHeight : source.m_nHeight) - 1);
    }
    FillKeyTriangle(d);

    int s2[6], d2[6];
    for (int i = 0; i < 6; ++i)
    {
        // Doubled coordinates make one unit half a pixel, so neighbouring segments lie close
        // enough to leave few gaps.
        s2[i] = 2 * s[i];
        d2[i] = 2 * d[i];
    }
    // N is the longest distance along either axis from corner 0 or 1 to corner 2, so neither
    // segment end moves more than one unit per step. Destination (0,0), (10,0), (0,20) doubles to
    // (0,0), (20,0), (0,40), giving N = 40 and 41 segments.
    int N = AbsInt(d2[4] - d2[0]);
    N = AbsInt(d2[5] - d2[1]) > N ? AbsInt(d2[5] - d2[1]) : N;
    N = AbsInt(d2[4] - d2[2]) > N ? AbsInt(d2[4] - d2[2]) : N;
    N = AbsInt(d2[5] - d2[3]) > N ? AbsInt(d2[5] - d2[3]) : N;
    // A destination collapsed to one point has no segments to walk (and N would divide).
    if (N > 0)
    {
        const float n = (float)N;
        const WarpWalker walker(*this, source);
        for (int i = 0; i <= N; ++i)
        {
            // Point k of segment i: corner k + i (corner 2 - corner k) / N, per coordinate.
            float p[8];
            // k 0 and 1 are x and y of corner 0, k 2 and 3 those of corner 1; k & 1 picks the
            // matching coordinate of corner 2. Segment 0 is the edge between corners 0 and 1, and
            // segment N has shrunk to corner 2.
            for (int k = 0; k < 4; ++k)
            {
                p[k] = (float)s2[k] + (float)(i * (s2[4 + (k & 1)] - s2[k])) / n;
                p[4 + k] = (float)d2[k] + (float)(i * (d2[4 + (k & 1)] - d2[k])) / n;
            }
            walker.Walk(p);
        }
    }

    // The box spans both the source and the destination corners in this picture. It starts
    // inverted so that the first corner sets every side.
    int left = m_nWidth, top = m_nHeight, right = 0, bottom = 0;
    for (int i = 0; i < 6; i += 2)
    {
        const int xs[2] = { s[i], d[i] };
        const int ys[2] = { s[i + 1], d[i + 1] };
        for (int k = 0; k < 2; ++k)
        {
            left = xs[k] < left ? xs[k] : left;
            right = xs[k] > right ? xs[k] : right;
            top = ys[k] < top ? ys[k] : top;
            bottom = ys[k] > bottom ? ys[k] : bottom;
        }
    }
    // Grown by one pixel to catch the outline, but held to the picture because FillInKeyPixels
    // does not check. Any pixel in the box that has the key colour is replaced, even one outside
    // the triangle.
    FillInKeyPixels(left > 0 ? left - 1 : 0, top > 0 ? top - 1 : 0,
                    right < m_nWidth - 1 ? right + 1 : m_nWidth - 1, bottom < m_nHeight - 1 ? bottom + 1 : m_nHeight - 1);
}
