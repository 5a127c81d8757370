#include "imaging/CWorkBitmap.h"
#include "imaging/FrameResampler.h"
#include "imaging/ImagingConst.h"
#include "imaging/ResampleTaps.h"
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


// The filtered resize as the library first wrote it, transcribed plainly: every row across
// into a whole 16-bit intermediate image, then every output byte down through its taps.
std::vector<unsigned char> PlainResize(const std::vector<unsigned char>& src, int sw, int sh, int width, int height,
                                       Resampler::Filter filter)
{
    ResampleTaps tx = {}, ty = {};
    EXPECT_TRUE(ResampleTaps::Build(sw, width, filter, &tx));
    EXPECT_TRUE(ResampleTaps::Build(sh, height, filter, &ty));
    std::vector<unsigned short> mid((size_t)width * 3 * sh);
    const int shift1 = ResampleTaps::WeightBits - 4;
    for (int y = 0; y < sh; ++y)
    {
        const unsigned char* s = src.data() + (size_t)y * sw * 3;
        unsigned short* m = mid.data() + (size_t)y * width * 3;
        for (int x = 0; x < width; ++x)
        {
            const int* idx = tx.index + tx.first[x];
            const int* w = tx.weight + tx.first[x];
            int acc[3] = { 1 << (shift1 - 1), 1 << (shift1 - 1), 1 << (shift1 - 1) };
            for (int k = 0; k < tx.count[x]; ++k)
                for (int c = 0; c < 3; ++c)
                    acc[c] += s[idx[k] * 3 + c] * w[k];
            for (int c = 0; c < 3; ++c)
            {
                const int v = acc[c] >> shift1;
                m[x * 3 + c] = (unsigned short)(v < 0 ? 0 : (v > 255 * 16 ? 255 * 16 : v));
            }
        }
    }
    const int shift2 = ResampleTaps::WeightBits + 4;
    std::vector<unsigned char> out((size_t)width * 3 * height);
    for (int y = 0; y < height; ++y)
    {
        const int* idx = ty.index + ty.first[y];
        const int* w = ty.weight + ty.first[y];
        for (int x = 0; x < width * 3; ++x)
        {
            int acc = 1 << (shift2 - 1);
            for (int k = 0; k < ty.count[y]; ++k)
                acc += mid[(size_t)idx[k] * width * 3 + x] * w[k];
            const int v = acc >> shift2;
            out[(size_t)y * width * 3 + x] = (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    }
    ResampleTaps::Free(tx);
    ResampleTaps::Free(ty);
    return out;
}
}

// Both filters against the plain routine, for shrinking, growing and mixed sizes, one-pixel
// sides, and shrinks past the vector pass's tap limit: through one resampler reused across
// all of them (its kept weights must follow every change of size and filter), and through
// the library's resize of the work bitmap.
TEST(FrameResamplerTest, GivesThePixelsOfThePlainResize)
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
        { 2, 2, 1, 1 },
        { 150, 3, 2, 3 },     // 75 taps across each output pixel
        { 3, 150, 3, 2 },     // 75 rows into each output row
        { 200, 160, 50, 40 }, // a quarter
        { 200, 160, 130, 104 },
        { 120, 90, 180, 135 },
        { 64, 48, 32, 24 },   // the first size again after the others
    };
    FrameResampler resampler;
    int seed = 0;
    for (Resampler::Filter filter : { Resampler::kAreaBilinear, Resampler::kLanczos3 })
        for (const Case& c : cases)
        {
            ++seed;
            BottomUpImage src(c.sw, c.sh), dst(c.dw, c.dh);
            std::vector<unsigned char> plain((size_t)3 * c.sw * c.sh);
            CWorkBitmap library;
            ASSERT_EQ(IMG_SUCCESS, library.Create(c.sw, c.sh, 24, 1));
            for (int y = 0; y < c.sh; ++y)
            {
                for (int x = 0; x < c.sw; ++x)
                    for (int k = 0; k < 3; ++k)
                        plain[((size_t)y * c.sw + x) * 3 + k] = src.Pixel(x, y)[k] = Texel(x, y, k, seed);
                library.PutPixelData(&plain[(size_t)y * c.sw * 3], y, 0, 3 * c.sw);
            }
            const std::vector<unsigned char> expected = PlainResize(plain, c.sw, c.sh, c.dw, c.dh, filter);
            ASSERT_EQ(IMG_SUCCESS, library.Size(c.dw, c.dh, filter == Resampler::kLanczos3 ? SIZE_BICUBIC : SIZE_RESAMPLE));
            ASSERT_TRUE(resampler.Resample(src.Top(), src.Pitch(), c.sw, c.sh, dst.Top(), dst.Pitch(), c.dw, c.dh, filter));
            int wrong = 0, wrongLibrary = 0;
            std::vector<unsigned char> row((size_t)3 * c.dw);
            for (int y = 0; y < c.dh; ++y)
            {
                const unsigned char* want = &expected[(size_t)y * c.dw * 3];
                library.GetPixelData(row.data(), y, 0, 3 * c.dw);
                for (int i = 0; i < 3 * c.dw; ++i)
                {
                    wrong += dst.Pixel(0, y)[i] != want[i];
                    wrongLibrary += row[i] != want[i];
                }
                for (int i = 3 * c.dw; i < dst.stride; ++i)
                    wrong += dst.Pixel(0, y)[i] != 0xA5;   // nothing written into the padding
            }
            EXPECT_EQ(wrong, 0) << "filter " << filter << ", " << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
            EXPECT_EQ(wrongLibrary, 0) << "filter " << filter << ", " << c.sw << "x" << c.sh << " -> " << c.dw << "x"
                                       << c.dh;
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
