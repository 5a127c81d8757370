// The rotation against a plain transcription of the routine as first written (every
// position summed in full per pixel, floor calls), byte for byte.
#include "imaging/ImageData.h"
#include "imaging/ImageRotator.h"
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

namespace
{
// Walks the target and maps each pixel back into the source, so no target pixel is left unwritten.
// Sine and cosine come from the tested class, so both sides start from the same values and the
// comparison covers sizes, mapping and sampling. It returns void because ASSERT_TRUE needs that.
void PlainRotate(const ImageData& src, int angle, bool resize, bool resample, COLORREF fill, ImageData* dst)
{
    double s, c;
    ImageRotator::SinCos(angle, &s, &c);
    int sw = src.Width(), sh = src.Height();
    int dw = sw, dh = sh;
    if (resize)
    {
        // The box around the turned picture, rounded up. The 1e-6 keeps floating-point noise from
        // adding a column: 37.0000000001 stays 37 instead of becoming 38.
        dw = (int)ceil(fabs(sw * c) + fabs(sh * s) - 1e-6);
        dh = (int)ceil(fabs(sw * s) + fabs(sh * c) - 1e-6);
        if (dw < 1) dw = 1;
        if (dh < 1) dh = 1;
    }
    ASSERT_TRUE(dst->Allocate(dw, dh, 24));
    // Turning about the centres needs pixel centres, hence + 0.5 on the way in and - 0.5 on the
    // way back to an index. Unturned at width 37, x = 0 gives u = -18 and sx = -18 + 18.5 - 0.5 =
    // 0.
    double scx = sw / 2.0, scy = sh / 2.0, dcx = dw / 2.0, dcy = dh / 2.0;
    for (int y = 0; y < dh; ++y)
    {
        unsigned char* d = dst->Row(y);
        double v = y + 0.5 - dcy;
        for (int x = 0; x < dw; ++x, d += 3)
        {
            double u = x + 0.5 - dcx;
            double sx = c * u + s * v + scx - 0.5;
            double sy = -s * u + c * v + scy - 0.5;
            // Source pixels cover half a unit either side of their index, so the picture spans
            // -0.5 to sw - 0.5. Positions exactly on the border still count as inside.
            if (sx < -0.5 || sy < -0.5 || sx > sw - 0.5 || sy > sh - 0.5)
            {
                // Pixels are stored blue first, so RGB(1, 2, 3) is written as 3, 2, 1.
                d[0] = GetBValue(fill);
                d[1] = GetGValue(fill);
                d[2] = GetRValue(fill);
                continue;
            }
            if (!resample)
            {
                // A position on the far border rounds one too high: with sw = 37, sx = 36.5 gives
                // 37 and is brought back to 36.
                int ix = (int)floor(sx + 0.5), iy = (int)floor(sy + 0.5);
                if (ix >= sw) ix = sw - 1;
                if (iy >= sh) iy = sh - 1;
                if (ix < 0) ix = 0;
                if (iy < 0) iy = 0;
                memcpy(d, src.Row(iy) + ix * 3, 3);
                continue;
            }
            int x0 = (int)floor(sx), y0 = (int)floor(sy);
            // The fractions are taken before the indexes are clamped. At sx = -0.3, x0 is -1 and
            // fx is 0.7; x0 then becomes 0, the same as x1, so the edge pixel is used unmixed.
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
                // Rounds once, after both blends; rounding `top` and `bottom` first could change
                // the byte.
                int value = (int)floor(top + (bottom - top) * fy + 0.5);
                d[k] = (unsigned char)(value < 0 ? 0 : (value > 255 ? 255 : value));
            }
        }
    }
}

void FillNoise(ImageData& image, uint32_t seed)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int i = 0; i < 3 * image.Width(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            image.Row(y)[i] = (unsigned char)(seed >> 24);
        }
}
}

// Every angle class (none, quarter turns, small, odd hundredths, negative, beyond a full
// turn), both samplings, grown and kept canvases, odd and even sides, one-pixel images.
TEST(ImageRotatorTest, TurnsEveryPixelAsThePlainRoutine)
{
    const int sizes[][2] = { { 37, 23 }, { 40, 40 }, { 1, 1 }, { 1, 9 }, { 64, 3 } };
    // In hundredths of a degree: 9000 is a quarter turn, 35999 stops just short of a full one and
    // 40000 goes 4000 past it.
    const int angles[] = { 0, 9000, -9000, 18000, 27000, 1, 1000, 4550, 4500, -3333, 13579, 35999, 40000 };
    int seed = 0;
    for (const auto& size : sizes)
        for (int angle : angles)
            for (int flags = 0; flags < 4; ++flags)
            {
                // Bit 0 grows the canvas and bit 1 blends neighbours, so the four values of
                // `flags` give every pairing.
                const bool resize = (flags & 1) != 0, resample = (flags & 2) != 0;
                ImageData src, got, want;
                ASSERT_TRUE(src.Allocate(size[0], size[1], 24));
                FillNoise(src, (uint32_t)++seed);
                // Three different fill channels make a swapped byte order show.
                ASSERT_TRUE(ImageRotator::Rotate(src, angle, resize, resample, RGB(1, 2, 3), &got));
                PlainRotate(src, angle, resize, resample, RGB(1, 2, 3), &want);
                // Sizes must match before the rows are compared, since the loop reads `want` by
                // the dimensions of `got`.
                ASSERT_EQ(got.Width(), want.Width());
                ASSERT_EQ(got.Height(), want.Height());
                int wrong = 0;
                for (int y = 0; y < got.Height(); ++y)
                    wrong += memcmp(got.Row(y), want.Row(y), 3 * (size_t)got.Width()) != 0;
                EXPECT_EQ(wrong, 0) << size[0] << "x" << size[1] << " angle " << angle << " resize " << resize
                                    << " resample " << resample;
            }
}
