#include "imaging/ColorQuantizer.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The nearest entry of the fixed palette by squared distance, searched over all 256.
int NearestBySearch(const RGBQUAD* palette, int r, int g, int b)
{
    int best = 0, bestDist = 1 << 30;
    for (int i = 0; i < 256; ++i)
    {
        const int dr = r - palette[i].rgbRed, dg = g - palette[i].rgbGreen, db = b - palette[i].rgbBlue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDist)
        {
            bestDist = d;
            best = i;
        }
    }
    return best;
}
}

// Colours map to a fixed-palette entry at the least distance. The channel values tried
// are those either side of every midpoint between cube levels and a spread in between,
// so a wrong entry in the lookups shows.
TEST(ColorQuantizerTest, FixedIndexIsANearestEntry)
{
    RGBQUAD palette[256];
    ColorQuantizer::GetFixedPalette(palette);
    std::vector<int> values;
    for (int v = 0; v < 256; ++v)
        if (v % 51 == 0 || v % 51 == 25 || v % 51 == 26 || v % 7 == 3)
            values.push_back(v);
    int wrong = 0;
    for (int r : values)
        for (int g : values)
            for (int b : values)
            {
                const int index = ColorQuantizer::NearestFixedIndex(r, g, b);
                const RGBQUAD& q = palette[index];
                const int dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
                const int got = dr * dr + dg * dg + db * db;
                const RGBQUAD& n = palette[NearestBySearch(palette, r, g, b)];
                const int er = r - n.rgbRed, eg = g - n.rgbGreen, eb = b - n.rgbBlue;
                if (got != er * er + eg * eg + eb * eb && ++wrong < 10)
                    ADD_FAILURE() << r << "," << g << "," << b << " -> " << index;
            }
    EXPECT_EQ(wrong, 0);
}

// Error diffusion carries what each pixel's entry misses into its neighbours, so over a flat
// area the chosen entries average out to the colour itself. Near-greys mix cube entries and
// the greys between them, which a wrong error for either kind of entry would tilt.
TEST(ColorQuantizerTest, DitheredFlatColoursAverageToThemselves)
{
    const int kSide = 128;
    const unsigned char colours[][3] = {   // red, green, blue
        { 100, 130, 170 }, { 120, 121, 119 }, { 13, 250, 77 }, { 200, 200, 203 }, { 40, 38, 41 },
    };
    RGBQUAD palette[256];
    ColorQuantizer::GetFixedPalette(palette);
    for (const auto& c : colours)
    {
        std::vector<unsigned char> src((size_t)kSide * kSide * 3), dst((size_t)kSide * kSide);
        for (size_t i = 0; i < src.size(); i += 3)
        {
            src[i] = c[2];
            src[i + 1] = c[1];
            src[i + 2] = c[0];
        }
        ASSERT_TRUE(ColorQuantizer::ReduceRowsToFixed(src.data(), kSide * 3, kSide, kSide, true, dst.data(), kSide));
        double sum[3] = { 0, 0, 0 };
        for (unsigned char index : dst)
        {
            sum[0] += palette[index].rgbRed;
            sum[1] += palette[index].rgbGreen;
            sum[2] += palette[index].rgbBlue;
        }
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(sum[ch] / dst.size(), c[ch], 1.0)
                << (int)c[0] << "," << (int)c[1] << "," << (int)c[2] << " channel " << ch;
    }
}
