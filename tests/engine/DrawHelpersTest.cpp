// The GDI drawing helpers both programs share, drawn into a DIB and read back.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/CDib24.h"
#include "engine/DrawHelpers.h"

namespace
{
// Draws with the GDI helpers into a 40 x 30 DIB and compares single pixels or pixel counts with
// what the shapes should cover. SetUp clears the DIB before each test, so black stands for
// untouched background. At reads one pixel straight from the bitmap memory, and Count runs it over
// the whole image.
class DrawHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_dib.m_pBits, nullptr);
        memset(m_dib.m_pBits, 0, (size_t)m_dib.m_nStride * m_dib.m_nHeight);
    }
    COLORREF At(int x, int y)
    {
        // GDI may still hold drawing calls in its batch; without the flush the bytes could be read
        // before they are written.
        GdiFlush();
        const BYTE* p = m_dib.GetPixelAddress(x, y);
        // The DIB stores blue, green, red, while RGB takes red first.
        return RGB(p[2], p[1], p[0]);
    }
    int Count(COLORREF colour)
    {
        int n = 0;
        for (int y = 0; y < m_dib.m_nHeight; ++y)
            for (int x = 0; x < m_dib.m_nWidth; ++x)
                n += At(x, y) == colour;
        return n;
    }
    CDib24 m_dib{ 40, 30 };
};
}

TEST_F(DrawHelpersTest, FilledShapesCoverTheirAreaOutlineIncluded)
{
    const COLORREF red = RGB(255, 0, 0);
    FillColorRect(m_dib.m_hDC, red, 2, 3, 10, 5);
    // The arguments are x, y, width, height: 10 x 5 = 50 pixels, the last at (2 + 10 - 1, 3 + 5 -
    // 1) = (11, 7).
    EXPECT_EQ(Count(red), 50);
    EXPECT_EQ(At(2, 3), red);
    EXPECT_EQ(At(11, 7), red);
    EXPECT_EQ(At(12, 7), RGB(0, 0, 0));

    const COLORREF green = RGB(0, 200, 0);
    FillEllipse(m_dib.m_hDC, green, 20, 0, 20, 20);
    EXPECT_EQ(At(30, 10), green);
    EXPECT_EQ(At(20, 0), RGB(0, 0, 0));

    const COLORREF blue = RGB(0, 0, 255);
    // The slanted side runs from (0, 19) to (10, 29), so a point is inside when y is at least 19 +
    // x: (2, 27) is, (9, 20) is not.
    const POINT triangle[3] = { { 0, 29 }, { 10, 29 }, { 0, 19 } };
    FillPolygon(m_dib.m_hDC, blue, 3, triangle);
    EXPECT_EQ(At(2, 27), blue);
    EXPECT_EQ(At(9, 20), RGB(0, 0, 0));
}

TEST_F(DrawHelpersTest, LinesAndHollowOutlines)
{
    const COLORREF white = RGB(255, 255, 255);
    DrawLine(m_dib.m_hDC, white, 1, 0, 0, 10, 0);
    EXPECT_EQ(At(5, 0), white);
    DrawOutlineRect(m_dib.m_hDC, white, 1, 10, 10, 20, 20);
    EXPECT_EQ(At(10, 15), white);
    EXPECT_EQ(At(15, 15), RGB(0, 0, 0));  // hollow
    FillColorRect(m_dib.m_hDC, white, 25, 10, 12, 12);
    // The frame takes corners, not a size: 25 + 12 = 37 and 10 + 12 = 22 give the area just
    // filled.
    DrawDottedFrame(m_dib.m_hDC, 1, 25, 10, 37, 22);
    int black = 0;
    for (int x = 25; x < 37; ++x)
        black += At(x, 10) == RGB(0, 0, 0);
    // The top edge has 12 pixels; a solid line would blacken them all.
    EXPECT_GT(black, 2);
    EXPECT_LT(black, 12);
    EXPECT_EQ(At(30, 15), white);
}

TEST_F(DrawHelpersTest, TransparentBitmapLeavesTheKeyColourOut)
{
    FillColorRect(m_dib.m_hDC, RGB(9, 9, 9), 0, 0, 40, 30);
    // A bitmap of its own: one selected into another context could not be drawn from.
    BYTE* bits = nullptr;
    HBITMAP source = CDib24::CreateSection(4, 4, 24, &bits);
    ASSERT_NE(source, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Rows are stored bottom-up, so picture row y lies at row 3 - y in memory.
            BYTE* p = bits + (3 - y) * CDib24::StrideFor(4) + 3 * x;
            const bool key = x == y;
            p[0] = key ? 0 : 200;
            p[1] = key ? 255 : 100;
            p[2] = key ? 0 : 50;
        }
    DrawTransparentBitmap(m_dib.m_hDC, source, 4, 4, 10, 10, RGB(0, 255, 0));
    // (11, 11) is source pixel (1, 1), on the key-coloured diagonal; (12, 11) is source pixel (2,
    // 1).
    EXPECT_EQ(At(11, 11), RGB(9, 9, 9));
    EXPECT_EQ(At(12, 11), RGB(50, 100, 200));
    EXPECT_EQ(At(9, 9), RGB(9, 9, 9));
    // DrawBitmap has no key colour, so the green diagonal is copied too.
    DrawBitmap(m_dib.m_hDC, 30, 20, source);
    EXPECT_EQ(At(31, 21), RGB(0, 255, 0));
    EXPECT_EQ(At(32, 21), RGB(50, 100, 200));
    DeleteObject(source);
}

TEST_F(DrawHelpersTest, TextIsMeasuredWidenedAndDrawnOnlyWhenAsked)
{
    LOGFONTA font = {};
    // A negative height asks for the character height, without internal leading.
    font.lfHeight = -20;
    strcpy(font.lfFaceName, "Arial");
    HGDIOBJ before = GetCurrentObject(m_dib.m_hDC, OBJ_FONT);
    RECT measured, drawn, italic;
    DrawTextWithFont(false, m_dib.m_hDC, RGB(255, 255, 255), 3, 4, "Wide", &font, &measured);
    EXPECT_EQ(Count(RGB(0, 0, 0)), 40 * 30);
    DrawTextWithFont(true, m_dib.m_hDC, RGB(255, 255, 255), 3, 4, "Wide", &font, &drawn);
    EXPECT_GT(40 * 30 - Count(RGB(0, 0, 0)), 10);
    EXPECT_EQ(GetCurrentObject(m_dib.m_hDC, OBJ_FONT), before);
    EXPECT_EQ(measured.left, 3);
    EXPECT_EQ(measured.top, 4);
    EXPECT_EQ(memcmp(&measured, &drawn, sizeof(RECT)), 0);

    // The widening: height / 10 upright, height / 2 italic, on top of what GDI measures.
    HFONT upright = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(m_dib.m_hDC, upright);
    RECT plain = { 3, 4, 103, 104 };
    DrawTextA(m_dib.m_hDC, "Wide", -1, &plain, DT_CALCRECT | DT_NOCLIP);
    // The font must be out of the context before it is deleted.
    SelectObject(m_dib.m_hDC, old);
    DeleteObject(upright);
    EXPECT_EQ(measured.right, plain.right + 2);
    font.lfItalic = 1;
    DrawTextWithFont(false, m_dib.m_hDC, 0, 3, 4, "Wide", &font, &italic);
    // Only a lower bound, as the italic face may measure differently by itself.
    EXPECT_GE(italic.right, plain.right + 10);
}
