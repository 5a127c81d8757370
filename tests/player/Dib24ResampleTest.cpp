#include "engine/CDib24.h"
#include <gtest/gtest.h>
#include <string.h>

namespace
{
void Set(CDib24& dib, int storageRow, int x, int b, int g, int r)
{
    BYTE* p = dib.m_pBits + storageRow * dib.m_nStride + 3 * x;
    p[0] = (BYTE)b;
    p[1] = (BYTE)g;
    p[2] = (BYTE)r;
}

const BYTE* At(const CDib24& dib, int storageRow, int x)
{
    return dib.m_pBits + storageRow * dib.m_nStride + 3 * x;
}
}

TEST(Dib24ResampleTest, SameSizeCopiesUnchanged)
{
    CDib24 src(5, 3), dst(5, 3);
    for (int i = 0; i < src.m_nStride * 3; ++i)
        src.m_pBits[i] = (BYTE)(i * 7);
    EXPECT_TRUE(dst.ResampleFrom(src));
    EXPECT_EQ(memcmp(dst.m_pBits, src.m_pBits, src.m_nStride * 3), 0);
}

TEST(Dib24ResampleTest, HalvingAveragesEachTwoByTwoBlock)
{
    CDib24 src(4, 4), dst(2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Set(src, y, x, x * 10 + y, 200 - 13 * (x + y), (x * y * 17) % 256);
    EXPECT_TRUE(dst.ResampleFrom(src));
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 2; ++X)
            for (int c = 0; c < 3; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += At(src, 2 * Y + dy, 2 * X + dx)[c];
                EXPECT_EQ(At(dst, Y, X)[c], sum * 1000 / 4000) << X << "," << Y << " channel " << c;
            }
}

TEST(Dib24ResampleTest, DoublingIsBilinearFromTheFirstPixel)
{
    CDib24 src(2, 2), dst(4, 4);
    Set(src, 0, 0, 0, 0, 0);
    Set(src, 0, 1, 100, 40, 8);
    Set(src, 1, 0, 200, 80, 16);
    Set(src, 1, 1, 60, 120, 252);
    EXPECT_TRUE(dst.ResampleFrom(src));
    EXPECT_EQ(memcmp(At(dst, 0, 0), At(src, 0, 0), 3), 0);
    EXPECT_EQ(memcmp(At(dst, 0, 2), At(src, 0, 1), 3), 0);
    // The last row and column repeat the source's last ones.
    EXPECT_EQ(memcmp(At(dst, 3, 3), At(src, 1, 1), 3), 0);
    EXPECT_EQ(memcmp(At(dst, 2, 3), At(src, 1, 1), 3), 0);
    // (1, 1) weighs all four source pixels by a quarter.
    EXPECT_EQ(At(dst, 1, 1)[0], (0 + 100 + 200 + 60) / 4);
    EXPECT_EQ(At(dst, 1, 1)[1], (0 + 40 + 80 + 120) / 4);
    EXPECT_EQ(At(dst, 1, 1)[2], (0 + 8 + 16 + 252) / 4);
}

// 5 x 5 -> 2 x 2, a ratio of 2.5 both ways, on a gradient whose every weight matters.
// Blue = 10 x + 40 y (storage rows), green = 250 - blue, red 77. The divisor is
// trunc(2.5 x 2.5 x 1000) = 6250. Columns: 0 and 1 whole to the first cell, column 2 split
// 500 / 500 (it lies at 2 - 1.5 past the boundary), 3 whole to the second cell, 4 at the
// boundary 4.0 with F = 0, so all 1000 to the second cell. Rows likewise: row 2 split with
// m = t = 500, row 4 with m = 0 wholly in the second destination row.
//   (0, 0): rows 0, 1: (0 + 10000 + 10000) + (40000 + 50000 + 30000) = 140000; row 2 at half:
//           500 x 80 + 500 x 90 + 500 x 500 x 100 / 1000 = 110000; 250000 / 6250 = 40.
//   (1, 0): rows 0, 1: (10000 + 30000 + 40000) + (30000 + 70000 + 80000) = 260000; row 2:
//           25000 + 55000 + 60000 = 140000; 400000 / 6250 = 64.
//   (0, 1): row 2: 110000; row 3: 120000 + 130000 + 70000; row 4 whole: 160000 + 170000 +
//           90000; 850000 / 6250 = 136.
//   (1, 1): row 2: 140000; row 3: 70000 + 150000 + 160000; row 4: 90000 + 190000 + 200000;
//           1000000 / 6250 = 160.
TEST(Dib24ResampleTest, AreaAverageAtANonIntegerRatioWorkedByHand)
{
    CDib24 src(5, 5), dst(2, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            Set(src, y, x, 10 * x + 40 * y, 250 - 10 * x - 40 * y, 77);
    EXPECT_TRUE(dst.ResampleFrom(src));
    const int blue[2][2] = { { 40, 64 }, { 136, 160 } };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            EXPECT_EQ(At(dst, y, x)[0], blue[y][x]) << x << "," << y;
            EXPECT_EQ(At(dst, y, x)[1], 250 - blue[y][x]) << x << "," << y;
            EXPECT_EQ(At(dst, y, x)[2], 77) << x << "," << y;
        }
}

TEST(Dib24ResampleTest, MixedSizesUseTheBilinearBranch)
{
    // Width shrinks 4 -> 2 while height grows 1 -> 2: bilinear samples columns 0 and 2.
    CDib24 src(4, 1), dst(2, 2);
    for (int x = 0; x < 4; ++x)
        Set(src, 0, x, x * 50, 10, 20);
    EXPECT_TRUE(dst.ResampleFrom(src));
    EXPECT_EQ(At(dst, 0, 1)[0], 100);  // an area average would give 125
    EXPECT_EQ(At(dst, 1, 1)[0], 100);
}

TEST(Dib24ResampleTest, UnevenShrinksStayInsideAndKeepAUniformColour)
{
    const int sizes[][4] = { { 7, 5, 3, 2 }, { 100, 3, 7, 2 }, { 640, 480, 1, 1 }, { 9, 9, 8, 8 }, { 1000, 999, 3, 7 } };
    for (const auto& s : sizes)
    {
        CDib24 src(s[0], s[1]);
        for (int y = 0; y < s[1]; ++y)
            for (int x = 0; x < s[0]; ++x)
                Set(src, y, x, 90, 180, 255);
        CDib24 dst(s[2], s[3]);
        memset(dst.m_pBits, 0, dst.m_nStride * dst.m_nHeight);
        EXPECT_TRUE(dst.ResampleFrom(src));
        for (int y = 0; y < s[3]; ++y)
            for (int x = 0; x < s[2]; ++x)
            {
                EXPECT_NEAR(At(dst, y, x)[0], 90, 1) << s[0] << "x" << s[1] << " -> " << x << "," << y;
                EXPECT_NEAR(At(dst, y, x)[2], 255, 1) << s[0] << "x" << s[1] << " -> " << x << "," << y;
            }
    }
}

TEST(Dib24ResampleTest, PixelColourIsAColorref)
{
    CDib24 dib(2, 2);
    BYTE* p = dib.GetPixelAddress(1, 0);
    p[0] = 3;
    p[1] = 2;
    p[2] = 1;
    EXPECT_EQ(dib.GetPixelColor(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(dib.GetPixelColor(5, 0), 0u);
}
