#include "imaging/ImageRotator.h"
#include "imaging/ImageData.h"
#include <math.h>
#include <stdlib.h>

void ImageRotator::SinCos(int angle, double* sine, double* cosine)
{
    int a = angle % 36000;
    if (a < 0)
        a += 36000;
    switch (a)
    {
    case 0: *sine = 0.0; *cosine = 1.0; return;
    case 9000: *sine = 1.0; *cosine = 0.0; return;
    case 18000: *sine = 0.0; *cosine = -1.0; return;
    case 27000: *sine = -1.0; *cosine = 0.0; return;
    default:
        break;
    }
    double rad = a * (3.14159265358979323846 / 18000.0);
    *sine = sin(rad);
    *cosine = cos(rad);
}

namespace
{
// floor(v) for v >= -0.5 (every source position that is not filled): truncation, one less
// below 0.
inline int FloorFrom(double v)
{
    const int i = (int)v;
    return v < 0.0 ? i - 1 : i;
}

// One turned row: the source positions are c x u + s x v + scx - 0.5 and -s x u + c x v +
// scy - 0.5 for u = x + 0.5 - dcx, summed in that order; the column terms come from tables
// worked out once per picture, so every pixel gets the same doubles as written out in full.
struct TurnedRow
{
    const double* cu;   // c x u per column
    const double* su;   // -s x u per column
    double sv;          // s x v
    double cv;          // c x v
    double scx;
    double scy;
    double SourceX(int x) const { return cu[x] + sv + scx - 0.5; }
    double SourceY(int x) const { return su[x] + cv + scy - 0.5; }
};

// The source pixel nearest (sx, sy); sx, sy >= -0.5, so truncation of sx + 0.5 is the floor.
inline void Nearest(const ImageData& src, double sx, double sy, unsigned char* d)
{
    int ix = (int)(sx + 0.5), iy = (int)(sy + 0.5);
    ix = ix >= src.Width() ? src.Width() - 1 : ix;
    iy = iy >= src.Height() ? src.Height() - 1 : iy;
    const unsigned char* p = src.Row(iy) + ix * 3;
    d[0] = p[0];
    d[1] = p[1];
    d[2] = p[2];
}

// The four source pixels around (sx, sy) blended, edge pixels repeated.
inline void Bilinear(const ImageData& src, double sx, double sy, unsigned char* d)
{
    const int sw = src.Width(), sh = src.Height();
    int x0 = FloorFrom(sx), y0 = FloorFrom(sy);
    const double fx = sx - x0, fy = sy - y0;
    int x1 = x0 + 1, y1 = y0 + 1;
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    x1 = x1 >= sw ? sw - 1 : x1;
    y1 = y1 >= sh ? sh - 1 : y1;
    const unsigned char* a = src.Row(y0);
    const unsigned char* b = src.Row(y1);
    const unsigned char* p00 = a + x0 * 3;
    const unsigned char* p01 = a + x1 * 3;
    const unsigned char* p10 = b + x0 * 3;
    const unsigned char* p11 = b + x1 * 3;
    for (int k = 0; k < 3; ++k)
    {
        const double top = p00[k] + (p01[k] - p00[k]) * fx;
        const double low = p10[k] + (p11[k] - p10[k]) * fx;
        // Between 0.5 and 255.5: truncation is the floor and no clamp is needed.
        d[k] = (unsigned char)(int)(top + (low - top) * fy + 0.5);
    }
}

template <bool kBilinear>
void TurnRow(const ImageData& src, const TurnedRow& row, int dw, const unsigned char fill[3], unsigned char* d)
{
    const double right = src.Width() - 0.5, bottom = src.Height() - 0.5;
    for (int x = 0; x < dw; ++x, d += 3)
    {
        const double sx = row.SourceX(x), sy = row.SourceY(x);
        if (sx < -0.5 || sy < -0.5 || sx > right || sy > bottom)
        {
            d[0] = fill[0];
            d[1] = fill[1];
            d[2] = fill[2];
        }
        else if (kBilinear)
            Bilinear(src, sx, sy, d);
        else
            Nearest(src, sx, sy, d);
    }
}
}

bool ImageRotator::Rotate(const ImageData& src, int angle, bool resize, bool resample, COLORREF fill,
                          ImageData* dst)
{
    if (src.IsEmpty() || src.BitsPerPixel() != 24)
        return false;
    double s, c;
    SinCos(angle, &s, &c);
    int sw = src.Width(), sh = src.Height();
    int dw = sw, dh = sh;
    if (resize)
    {
        // Round away tiny float excess so a quarter turn of w x h gives exactly h x w.
        dw = (int)ceil(fabs(sw * c) + fabs(sh * s) - 1e-6);
        dh = (int)ceil(fabs(sw * s) + fabs(sh * c) - 1e-6);
        if (dw < 1) dw = 1;
        if (dh < 1) dh = 1;
    }
    double* columns = (double*)malloc(sizeof(double) * 2 * (size_t)dw);
    if (columns == nullptr || !dst->Allocate(dw, dh, 24))
    {
        free(columns);
        return false;
    }
    const unsigned char fillBgr[3] = { GetBValue(fill), GetGValue(fill), GetRValue(fill) };
    const double dcx = dw / 2.0, dcy = dh / 2.0;
    // Inverse of a clockwise turn (y down): source = R(-angle) * destination.
    TurnedRow row = { columns, columns + dw, 0.0, 0.0, sw / 2.0, sh / 2.0 };
    for (int x = 0; x < dw; ++x)
    {
        const double u = x + 0.5 - dcx;
        columns[x] = c * u;
        columns[dw + x] = -s * u;
    }
    for (int y = 0; y < dh; ++y)
    {
        const double v = y + 0.5 - dcy;
        row.sv = s * v;
        row.cv = c * v;
        if (resample)
            TurnRow<true>(src, row, dw, fillBgr, dst->Row(y));
        else
            TurnRow<false>(src, row, dw, fillBgr, dst->Row(y));
    }
    free(columns);
    return true;
}
