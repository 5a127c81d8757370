#include "imaging/CWorkBitmap.h"
#include "imaging/FrameResampler.h"
#include "imaging/ImagingConst.h"
#include <gtest/gtest.h>
#include <stdint.h>
#include <vector>

namespace
{
// Noise over gradients: every pixel differs, so a wrong weight, tap or row shows.
unsigned char Texel(int x, int y, int c, int seed)
{
    uint32_t h = (uint32_t)(x * 73856093) ^ (uint32_t)(y * 19349663) ^ (uint32_t)((c + 3 * seed) * 83492791);
    h = (h ^ (h >> 13)) * 0x5BD1E995u;
    return (unsigned char)((x * 7 + y * 3 + c * 60) / 2 + (h >> 24) / 2);
}

// An image stored bottom-up with padded rows, as a DIB section holds it: row y from the top
// at top + y * pitch with a negative pitch; the padding holds a marker.
struct BottomUpImage
{
    int width, height, stride;
    std::vector<unsigned char> bytes;
    BottomUpImage(int w, int h) : width(w), height(h), stride((3 * w + 3) / 4 * 4 + 4), bytes((size_t)stride * h, 0xA5) {}
    unsigned char* Top() { return bytes.data() + (size_t)(height - 1) * stride; }
    ptrdiff_t Pitch() const { return -(ptrdiff_t)stride; }
    unsigned char* Pixel(int x, int y) { return Top() + y * Pitch() + 3 * x; }
};
}

// The pixels of the work bitmap's SIZE_RESAMPLE resize, for shrinking, growing and mixed
// sizes, one-pixel sides, and a shrink past the vector pass's tap limit, with one resampler
// reused across all of them (its kept weights must follow every change of size).
TEST(FrameResamplerTest, GivesThePixelsOfTheLibraryResize)
{
    struct Case
    {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {
        { 64, 48, 32, 24 },   // halved: the first frame of a pan
        { 37, 29, 16, 13 },   // shrunk by a non-integer ratio
        { 13, 11, 40, 27 },   // grown
        { 40, 10, 17, 25 },   // narrower and taller
        { 9, 7, 9, 7 },       // same size
        { 1, 5, 3, 2 },
        { 5, 1, 2, 1 },
        { 150, 3, 2, 3 },     // 75 taps across each output pixel
        { 3, 150, 3, 2 },     // 75 rows into each output row
        { 64, 48, 32, 24 },   // the first size again after the others
    };
    FrameResampler resampler;
    int seed = 0;
    for (const Case& c : cases)
    {
        ++seed;
        BottomUpImage src(c.sw, c.sh), dst(c.dw, c.dh);
        CWorkBitmap expected;
        ASSERT_EQ(IMG_SUCCESS, expected.Create(c.sw, c.sh, 24, 1));
        for (int y = 0; y < c.sh; ++y)
        {
            unsigned char row[3 * 150];
            for (int x = 0; x < c.sw; ++x)
                for (int k = 0; k < 3; ++k)
                    row[3 * x + k] = src.Pixel(x, y)[k] = Texel(x, y, k, seed);
            expected.PutPixelData(row, y, 0, 3 * c.sw);
        }
        ASSERT_EQ(IMG_SUCCESS, expected.Size(c.dw, c.dh, SIZE_RESAMPLE));
        ASSERT_TRUE(resampler.Resample(src.Top(), src.Pitch(), c.sw, c.sh, dst.Top(), dst.Pitch(), c.dw, c.dh));
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y)
        {
            unsigned char row[3 * 40];
            expected.GetPixelData(row, y, 0, 3 * c.dw);
            for (int i = 0; i < 3 * c.dw; ++i)
                wrong += dst.Pixel(0, y)[i] != row[i];
            for (int i = 3 * c.dw; i < dst.stride; ++i)
                wrong += dst.Pixel(0, y)[i] != 0xA5;   // nothing written into the padding
        }
        EXPECT_EQ(wrong, 0) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
}

TEST(FrameResamplerTest, RefusesEmptySizesAndLeavesTheTarget)
{
    FrameResampler resampler;
    BottomUpImage src(4, 4), dst(2, 2);
    EXPECT_FALSE(resampler.Resample(src.Top(), src.Pitch(), 0, 4, dst.Top(), dst.Pitch(), 2, 2));
    EXPECT_FALSE(resampler.Resample(src.Top(), src.Pitch(), 4, 4, dst.Top(), dst.Pitch(), 2, 0));
    EXPECT_FALSE(resampler.Resample(nullptr, src.Pitch(), 4, 4, dst.Top(), dst.Pitch(), 2, 2));
    for (unsigned char b : dst.bytes)
        EXPECT_EQ(b, 0xA5);
}
