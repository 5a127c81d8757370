#include "editor/app/CDib8.h"
#include "engine/CDib24.h"
#include "imaging/CWorkBitmap.h"
#include "tests/support/PixelFill.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

namespace
{
class Dib8Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_imageHost;
        g_imageHost.pWorkBitmap = &m_work;
    }
    void TearDown() override { g_imageHost = m_saved; }
    ImageHost m_saved;
    CWorkBitmap m_work;
};

using testsupport::FillSolid;

int Distance(const RGBQUAD& q, int b, int g, int r)
{
    return abs(q.rgbBlue - b) + abs(q.rgbGreen - g) + abs(q.rgbRed - r);
}
}

TEST_F(Dib8Test, LayoutIsA24BitSectionWithOneIndexBytePerPixel)
{
    CDib8 dib(5, 3);
    ASSERT_NE(dib.m_pBits, nullptr);
    EXPECT_EQ(dib.m_nStride, 16);
    EXPECT_EQ(dib.m_nBitsPerPixel, 8);
    EXPECT_EQ(dib.m_nReserved, 0);
    dib.m_pBits[2 * 16 + 4] = 77;  // memory row 2 is the top row
    EXPECT_EQ(dib.GetIndex(4, 0), 77);
    EXPECT_EQ(dib.GetIndex(5, 0), 0);
    EXPECT_EQ(dib.GetIndex(-1, 0), 0);
}

TEST_F(Dib8Test, ReduceGivesIndexesIntoOneFixedPalette)
{
    CDib24 red(6, 4), mixed(6, 4);
    FillSolid(red, 0, 0, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            BYTE* p = mixed.GetPixelAddress(x, y);
            p[0] = (BYTE)(x * 40);
            p[1] = (BYTE)(y * 80);
            p[2] = 30;
        }
    CDib8 a(6, 4), b(6, 4);
    ASSERT_TRUE(a.ReduceFrom(red));
    ASSERT_TRUE(b.ReduceFrom(mixed));
    EXPECT_EQ(memcmp(a.m_Palette, b.m_Palette, sizeof(a.m_Palette)), 0);

    // A pure colour maps to a palette entry close to it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_LE(Distance(a.m_Palette[a.GetIndex(x, y)], 0, 0, 255), 24) << x << "," << y;

    // The work bitmap is back at 24 bits for the next frame.
    EXPECT_EQ(m_work.GetBitsPerPixel(), 24);
    EXPECT_EQ(m_work.GetWidth(), 6);
}

// Four colours far apart in a layout that is the same under no flip or transposition: each
// index must name its own pixel's colour, for a frame of this image's size and for a larger
// one of which the top-left part is kept.
TEST_F(Dib8Test, ReducedIndexesStayAtTheirPixels)
{
    const BYTE colours[4][3] = { { 0, 0, 0 }, { 255, 255, 255 }, { 0, 0, 255 }, { 255, 0, 0 } };
    auto colourAt = [](int x, int y) { return y == 0 ? 2 : (x == 0 ? 3 : ((x + 2 * y) % 5 == 0 ? 1 : 0)); };
    const int frames[][2] = { { 7, 5 }, { 9, 8 } };
    for (const auto& size : frames)
    {
        CDib24 frame(size[0], size[1]);
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x)
                memcpy(frame.GetPixelAddress(x, y), colours[colourAt(x, y)], 3);
        CDib8 dib(7, 5);
        ASSERT_TRUE(dib.ReduceFrom(frame));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
            {
                const BYTE* c = colours[colourAt(x, y)];
                EXPECT_LE(Distance(dib.m_Palette[dib.GetIndex(x, y)], c[0], c[1], c[2]), 48)
                    << size[0] << " x " << size[1] << " at " << x << "," << y;
            }
    }
}

TEST_F(Dib8Test, ReduceFailsWithoutAWorkBitmapOrFrame)
{
    CDib24 frame(4, 4);
    FillSolid(frame, 9, 9, 9);
    CDib8 dib(4, 4);
    memset(dib.m_pBits, 5, dib.m_nStride * 4);

    g_imageHost.pWorkBitmap = nullptr;
    EXPECT_FALSE(dib.ReduceFrom(frame));
    EXPECT_EQ(dib.GetIndex(1, 1), 5);

    g_imageHost.pWorkBitmap = &m_work;
    CDib24 none(0, 0);
    EXPECT_FALSE(dib.ReduceFrom(none));
    EXPECT_EQ(dib.GetIndex(1, 1), 5);

    CDib8 empty(0, 0);
    EXPECT_EQ(empty.m_pBits, nullptr);
    EXPECT_FALSE(empty.ReduceFrom(frame));
    EXPECT_EQ(empty.GetIndex(0, 0), 0);
}
