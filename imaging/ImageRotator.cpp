#include "imaging/ImageRotator.h"
#include "imaging/ImageData.h"
#include <math.h>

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
    if (!dst->Allocate(dw, dh, 24))
        return false;
    unsigned char fillB = GetBValue(fill), fillG = GetGValue(fill), fillR = GetRValue(fill);
    double scx = sw / 2.0, scy = sh / 2.0, dcx = dw / 2.0, dcy = dh / 2.0;
    for (int y = 0; y < dh; ++y)
    {
        unsigned char* d = dst->Row(y);
        double v = y + 0.5 - dcy;
        for (int x = 0; x < dw; ++x, d += 3)
        {
            double u = x + 0.5 - dcx;
            // Inverse of a clockwise turn (y down): source = R(-angle) * destination.
            double sx = c * u + s * v + scx - 0.5;
            double sy = -s * u + c * v + scy - 0.5;
            if (sx < -0.5 || sy < -0.5 || sx > sw - 0.5 || sy > sh - 0.5)
            {
                d[0] = fillB;
                d[1] = fillG;
                d[2] = fillR;
                continue;
            }
            if (!resample)
            {
                int ix = (int)floor(sx + 0.5), iy = (int)floor(sy + 0.5);
                if (ix >= sw) ix = sw - 1;
                if (iy >= sh) iy = sh - 1;
                if (ix < 0) ix = 0;
                if (iy < 0) iy = 0;
                const unsigned char* p = src.Row(iy) + ix * 3;
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
                continue;
            }
            int x0 = (int)floor(sx), y0 = (int)floor(sy);
            double fx = sx - x0, fy = sy - y0;
            int x1 = x0 + 1, y1 = y0 + 1;
            if (x0 < 0) x0 = 0;
            if (y0 < 0) y0 = 0;
            if (x1 >= sw) x1 = sw - 1;
            if (y1 >= sh) y1 = sh - 1;
            const unsigned char* p00 = src.Row(y0) + x0 * 3;
            const unsigned char* p01 = src.Row(y0) + x1 * 3;
            const unsigned char* p10 = src.Row(y1) + x0 * 3;
            const unsigned char* p11 = src.Row(y1) + x1 * 3;
            for (int k = 0; k < 3; ++k)
            {
                double top = p00[k] + (p01[k] - p00[k]) * fx;
                double bottom = p10[k] + (p11[k] - p10[k]) * fx;
                int value = (int)floor(top + (bottom - top) * fy + 0.5);
                d[k] = (unsigned char)(value < 0 ? 0 : (value > 255 ? 255 : value));
            }
        }
    }
    return true;
}
