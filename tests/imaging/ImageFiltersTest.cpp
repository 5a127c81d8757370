// The sharpen and the box passes against plain transcriptions of the routines as first
// written (a whole blurred copy, one channel at a time, division tables), byte for byte.
#include "imaging/ImageData.h"
#include "imaging/ImageFilters.h"
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>
#include <vector>

namespace
{
namespace plain
{
unsigned char ClampByte(int v)
{
    return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Adds back the difference between each pixel and its 3 x 3 blur, weighted 1-2-1 both ways. The
// blur is finished for the whole picture first, because the last loop overwrites the image in
// place.
void Sharpen(ImageData& image, int sharpness)
{
    const int W = image.Width(), H = image.Height(), n = 3 * W;
    std::vector<unsigned char> blurred((size_t)n * H);
    std::vector<int> columns(n);
    for (int y = 0; y < H; ++y)
    {
        const unsigned char* a = image.Row(y > 0 ? y - 1 : 0);
        const unsigned char* b = image.Row(y);
        const unsigned char* c = image.Row(y + 1 < H ? y + 1 : H - 1);
        for (int i = 0; i < n; ++i)
            columns[i] = a[i] + 2 * b[i] + c[i];
        for (int x = 0; x < W; ++x)
        {
            // Steps of 3 ints reach the same channel of the neighbouring pixel; at either end the
            // edge pixel stands in for its missing neighbour. The weights total 16, so the largest
            // sum, 16 * 255 + 8 = 4088, shifts down to 255 and needs no clamp.
            const int* l = &columns[3 * (x > 0 ? x - 1 : 0)];
            const int* m = &columns[3 * x];
            const int* r = &columns[3 * (x + 1 < W ? x + 1 : W - 1)];
            for (int k = 0; k < 3; ++k)
                blurred[(size_t)y * n + 3 * x + k] = (unsigned char)((l[k] + 2 * m[k] + r[k] + 8) >> 4);
        }
    }
    // One entry per possible difference, -255 to 255, stored 255 places up. The division truncates
    // towards zero, so at sharpness 250 a difference of 1 gives 0, 2 gives 1 and -2 gives -1; a
    // shift would round negatives down. At -1000 the change is -d, which leaves exactly the
    // blurred value.
    int change[511];
    for (int d = -255; d <= 255; ++d)
        change[d + 255] = sharpness > 0 ? d * sharpness / 400 : d * sharpness / 1000;
    for (int y = 0; y < H; ++y)
    {
        unsigned char* p = image.Row(y);
        for (int i = 0; i < n; ++i)
            p[i] = ClampByte(p[i] + change[p[i] - blurred[(size_t)y * n + i] + 255]);
    }
}

// Each pass averages across into `across`, then down back into the image, and the next pass starts
// from those bytes. Both directions round to a byte, so one sum over the whole square could give
// other pixels.
void BoxBlur(ImageData& image, int r, int passes)
{
    const int W = image.Width(), H = image.Height(), n = 3 * W, count = 2 * r + 1;
    // Indexed by the window's sum and rounded to nearest: with r = 1, a sum of 4 gives 1 and a sum
    // of 5 gives 2.
    std::vector<unsigned char> mean(255 * count + 1), across((size_t)n * H);
    for (int v = 0; v <= 255 * count; ++v)
        mean[v] = (unsigned char)((v + count / 2) / count);
    std::vector<int> sums(n);
    for (int pass = 0; pass < passes; ++pass)
    {
        for (int y = 0; y < H; ++y)
        {
            const unsigned char* s = image.Row(y);
            unsigned char* d = &across[(size_t)y * n];
            for (int c = 0; c < 3; ++c)
            {
                // The window of pixel 0 holds that pixel r + 1 times, for itself and the r places
                // left of the edge, then the r pixels to its right, with the last one repeated if
                // the row is shorter.
                int sum = (r + 1) * s[c];
                for (int i = 1; i <= r; ++i)
                    sum += s[3 * (i < W ? i : W - 1) + c];
                for (int x = 0; x < W; ++x)
                {
                    d[3 * x + c] = mean[sum];
                    // Moves the window on to x + 1. Both ends are held inside the row, so the sum
                    // keeps exactly `count` samples: with W = 5, r = 2 and x = 4, pixel 4 enters
                    // again and pixel 2 leaves.
                    const int in = x + r + 1 < W ? x + r + 1 : W - 1;
                    const int out = x - r > 0 ? x - r : 0;
                    sum += s[3 * in + c] - s[3 * out + c];
                }
            }
        }
        // The same starting window turned downwards, with one running sum for each byte column.
        for (int i = 0; i < n; ++i)
            sums[i] = (r + 1) * across[i];
        for (int j = 1; j <= r; ++j)
            for (int i = 0; i < n; ++i)
                sums[i] += across[(size_t)(j < H ? j : H - 1) * n + i];
        for (int y = 0; y < H; ++y)
        {
            unsigned char* d = image.Row(y);
            for (int i = 0; i < n; ++i)
                d[i] = mean[sums[i]];
            // The rows entering and leaving come from `across`, not from the image, whose row y
            // has just been overwritten.
            const unsigned char* in = &across[(size_t)(y + r + 1 < H ? y + r + 1 : H - 1) * n];
            const unsigned char* out = &across[(size_t)(y - r > 0 ? y - r : 0) * n];
            for (int i = 0; i < n; ++i)
                sums[i] += in[i] - out[i];
        }
    }
}
}

// Noise with flat patches and hard edges: blurs meet both extremes and the sharpen clamps.
void FillPicture(ImageData& image, uint32_t seed)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int i = 0; i < 3 * image.Width(); ++i)
        {
            // The generator steps for patch bytes too, so the noise depends only on the seed and
            // the size. Unsigned arithmetic wraps, and the top byte is taken because the low bits
            // repeat soonest.
            seed = seed * 1664525u + 1013904223u;
            const int x = i / 3;
            // In cells of 5 x 4 pixels chosen by the remainder, neighbours alternate between 0 and
            // 255, with all three channels equal.
            image.Row(y)[i] = ((x / 5 + y / 4) % 3 == 0) ? (unsigned char)((x ^ y) & 1 ? 255 : 0)
                                                        : (unsigned char)(seed >> 24);
        }
}

// Compares only the 3 * width pixel bytes, so row padding cannot count as a difference. The sizes
// come from `a` alone, so `b` must be at least as large.
int DifferingRows(const ImageData& a, const ImageData& b)
{
    int rows = 0;
    for (int y = 0; y < a.Height(); ++y)
        rows += memcmp(a.Row(y), b.Row(y), 3 * (size_t)a.Width()) != 0;
    return rows;
}

// At 11 x 100 a radius of 50 makes a window of 101 rows, which passes an edge at every row.
const int kSizes[][2] = { { 1, 1 }, { 2, 3 }, { 5, 1 }, { 1, 7 }, { 37, 23 }, { 64, 48 }, { 130, 9 }, { 11, 100 } };
}

// Every size from one pixel up (rows shorter than one vector, rows ending mid-vector), large
// pictures before small ones (the kept work memory is reused), both signs of sharpness.
TEST(ImageFiltersTest, SharpenGivesThePlainRoutinesPixels)
{
    uint32_t seed = 1;
    // 399 and 401 lie either side of the divisor 400: a difference of 1 becomes 0 with the first
    // and 1 with the second. -999 and -1000 do the same for 1000, while 1 and -1 round every
    // change to 0.
    for (int sharpness : { 1000, 1, -1, -1000, 399, 401, 250, -999, -333 })
        for (const auto& size : kSizes)
        {
            ImageData got, want;
            ASSERT_TRUE(got.Allocate(size[0], size[1], 24));
            FillPicture(got, ++seed);
            // The copy must come before the call, which overwrites its input.
            ASSERT_TRUE(want.CopyFrom(got));
            ASSERT_TRUE(ImageFilters::Sharpen(got, sharpness));
            plain::Sharpen(want, sharpness);
            EXPECT_EQ(DifferingRows(got, want), 0) << size[0] << "x" << size[1] << " sharpness " << sharpness;
        }
}

// Radii from 1 to the largest the filters pass (windows of 3 to 101 pixels, wider than the
// picture too), one pass and three.
TEST(ImageFiltersTest, BoxBlurGivesThePlainRoutinesPixels)
{
    uint32_t seed = 100;
    // With three passes, a byte rounded wrongly in the first feeds the later ones.
    for (int radius : { 1, 2, 7, 13, 25, 50 })
        for (int passes : { 1, 3 })
            for (const auto& size : kSizes)
            {
                ImageData got, want;
                ASSERT_TRUE(got.Allocate(size[0], size[1], 24));
                FillPicture(got, ++seed);
                ASSERT_TRUE(want.CopyFrom(got));
                ASSERT_TRUE(ImageFilters::BoxBlur(got, radius, passes));
                plain::BoxBlur(want, radius, passes);
                EXPECT_EQ(DifferingRows(got, want), 0)
                    << size[0] << "x" << size[1] << " radius " << radius << " passes " << passes;
            }
}
