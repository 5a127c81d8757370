/*
 * Calls the XP and 2003 palettes' DrawCaptionButton on a memory DC and reads the result straight
 * from the bitmap's bits. Whether the button is hot is decided by the cursor position that
 * PutCursor places in the seam, relative to an owner window at a fixed screen position. Expected
 * colours come from the system, the palette or fixed values.
 */
#include <gtest/gtest.h>
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/SkinColors.h"

// The palette's caption button drawn into a bitmap: the background, the
// hot frame and the recoloured glyph, with the cursor put where the test
// needs it.

namespace {

class CaptionButtonTest : public ::testing::Test
{
protected:
    FakeToolkitSeam m_seam;   // system colours pass through: the glyph is the system's
    CWinApp m_app{ "CaptionButtonTest" };
    CWnd m_owner;
    CDC m_dc;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
    // Points into the bitmap's own memory, so it is valid only until TearDown deletes the bitmap.
    DWORD* m_pBits = nullptr;
    static const int kSize = 16;

    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, CRect(200, 200, 300, 300), NULL, 0));
        m_dc.CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = kSize;
        // A negative height makes the rows run from the top down, so pixel (x, y) is simply at y *
        // kSize + x.
        bmi.bmiHeader.biHeight = -kSize;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    }
    // The old bitmap is selected back first, because a bitmap cannot be deleted while it is
    // selected into a DC.
    void TearDown() override
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hBitmap);
        m_owner.DestroyWindow();
        AfxDeleteTempMaps();
    }
    // GDI may still hold drawing calls in a batch; the flush completes them before the memory is
    // read.
    COLORREF Pixel(int x, int y)
    {
        ::GdiFlush();
        DWORD p = m_pBits[y * kSize + x];
        // The bitmap stores red in the high byte and COLORREF in the low one, so the bytes are
        // swapped: 0x00FFEEC2 in memory returns as 0x00C2EEFF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int CountPixels(COLORREF cr)
    {
        int n = 0;
        for (int y = 0; y < kSize; y++)
            for (int x = 0; x < kSize; x++)
                n += Pixel(x, y) == cr;
        return n;
    }
    // The cursor relative to the owner's top-left corner (x, y).
    void PutCursor(int x, int y)
    {
        // 200 is the left and top of the owner window made in SetUp; the two must change together.
        m_seam.ptCursor.x = 200 + x;
        m_seam.ptCursor.y = 200 + y;
    }
};

TEST_F(CaptionButtonTest, PlainButtonShowsBackgroundAndGlyph)
{
    COXSkinSetXP set;
    // Well outside the 16-pixel button, so it is drawn in its normal state.
    PutCursor(90, 90);
    CRect rc(0, 0, kSize, kSize);
    set.DrawCaptionButton(&m_dc, &rc, 0, FALSE, FALSE, COLOR_BTNFACE, &m_owner);
    COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(crFace, Pixel(0, 0));
    EXPECT_EQ(crFace, Pixel(kSize - 1, kSize - 1));
    // The glyph's exact shape is the system's, so only a minimum number of pixels in its colour is
    // required.
    EXPECT_GT(CountPixels(::GetSysColor(COLOR_BTNTEXT)), 4);   // the close cross
}

TEST_F(CaptionButtonTest, RecolouredGlyphTakesTheDarkenedBackground)
{
    COXSkinSetXP set;
    PutCursor(90, 90);
    CRect rc(0, 0, kSize, kSize);
    set.DrawCaptionButton(&m_dc, &rc, 0, TRUE, FALSE, COLOR_BTNFACE, &m_owner);
    COLORREF crGlyph = OffsetColor(::GetSysColor(COLOR_BTNFACE), -96);
    EXPECT_GT(CountPixels(crGlyph), 4);
    // No pixel may stay black: the darkened colour replaces the glyph's own instead of being drawn
    // beside it.
    EXPECT_EQ(0, CountPixels(RGB(0, 0, 0)));
}

TEST_F(CaptionButtonTest, HotButtonIsFramedInThePalette)
{
    PutCursor(5, 5);
    // The theme state is set before the palette object is built, so it holds whenever the palette
    // reads it.
    m_seam.bThemeOn = true;
    m_seam.themeColors[COLOR_ACTIVECAPTION] = RGB(10, 100, 200);
    COXSkinSet2003 set;
    CRect rc(0, 0, kSize, kSize);
    set.DrawCaptionButton(&m_dc, &rc, 1, FALSE, FALSE, COLOR_BTNFACE, &m_owner);
    EXPECT_EQ(set.GetHighlightBorderColor(), Pixel(0, 0));
    // Pins the border to a fixed value as well, since the line above would also pass if palette
    // and drawing were wrong in the same way.
    EXPECT_EQ(RGB(10, 16, 101), Pixel(0, 0));
    EXPECT_EQ(0x00C2EEFFu, Pixel(1, 1));   // the hot colour inside the frame
}

}  // namespace
