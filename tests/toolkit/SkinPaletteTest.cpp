/*
 * Compares the colours and gradients of the two skin sets with fixed tables, while a fake seam
 * stands in for the system's colours, themes, libraries and gradient export. A test first sets the
 * seam's fields, then asks a skin set for a colour or a fill, and finally looks at the returned
 * value or at the calls the seam recorded. The switches for libraries and exports are set before
 * the skin set is built, whereas visual styles are toggled while it lives. Where the system fill
 * is absent, the gradient is drawn into a small bitmap and its pixels are read back.
 */
#include <gtest/gtest.h>
#include <vector>
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/SkinColors.h"

// The palettes of the XP and 2003 sets for one fixed colour scheme, with
// visual styles on and off, and the 2003 gradients with and without the
// system's gradient fill.

namespace {

class SkinPaletteTest : public ::testing::Test
{
protected:
    // Google Test builds a new fixture for each test, so changes to the seam do not leak into the
    // next one. The skin sets are locals of the test bodies and are destroyed before this member,
    // which therefore still exists when they free their libraries.
    FakeToolkitSeam m_seam;

    void SetUp() override
    {
        // Channels chosen so that no mix lands on a whole number, where
        // float rounding could go either way.
        m_seam.sysColors = {
            { COLOR_WINDOW, RGB(250, 245, 238) },  { COLOR_BTNFACE, RGB(212, 208, 200) },
            { COLOR_HIGHLIGHT, RGB(11, 36, 107) }, { COLOR_BTNSHADOW, RGB(128, 120, 5) },
            { COLOR_GRAYTEXT, RGB(100, 8, 30) },   { COLOR_BTNTEXT, RGB(1, 2, 3) },
            { COLOR_CAPTIONTEXT, RGB(4, 5, 6) },   { COLOR_ACTIVECAPTION, RGB(7, 8, 9) },
        };
        // These differ from the system colours of the same index, so a slot that reads the theme
        // can be told from one that reads the system: highlight is 0xC56A31 here but 0x6B240B
        // above.
        m_seam.themeColors = { { COLOR_HIGHLIGHT, RGB(49, 106, 197) }, { COLOR_ACTIVECAPTION, RGB(1, 84, 227) } };
    }
};

// A pointer into the XP class can also be applied to a 2003 object, and the virtual call then
// reaches the 2003 override. One slot table therefore serves both sets.
typedef COLORREF (COXSkinSetXP::*PaletteSlot)();
// The position in this array is the slot number used in kPalette, so inserting or moving an entry
// here means renumbering the rows there.
const PaletteSlot kSlots[18] = {
    &COXSkinSetXP::GetHotItemColor,        &COXSkinSetXP::GetCheckedItemColor,
    &COXSkinSetXP::GetPressedItemColor,    &COXSkinSetXP::GetHighlightBorderColor,
    &COXSkinSetXP::GetMenuBackgroundColor, &COXSkinSetXP::GetMenuBorderColor,
    &COXSkinSetXP::GetBarBackgroundColor,  &COXSkinSetXP::GetCaptionBackgroundColor,
    &COXSkinSetXP::GetTabBorderColor,      &COXSkinSetXP::GetSeparatorColor,
    &COXSkinSetXP::GetFrameBorderColor,    &COXSkinSetXP::GetGripperColor,
    &COXSkinSetXP::GetMiniFrameCaptionColor, &COXSkinSetXP::GetMiniFrameCaptionTextColor,
    &COXSkinSetXP::GetMiniFrameBorderColor, &COXSkinSetXP::GetMiniFrameInnerColor,
    &COXSkinSetXP::GetDisabledColor,       &COXSkinSetXP::GetDisabledMenuTextColor,
};

// Slot, "Office XP", "Office 2003" with styles, "Office 2003" without.
struct PaletteRow { int nSlot; COLORREF crXP, cr2003On, cr2003Off; };
// A COLORREF holds its bytes as blue, green, red from the top, so RGB(4, 5, 6) in slot 13 reads
// 0x060504. With styles off, the 2003 set gives the XP colours except in slots 8, 10 and 15: slot
// 10 then follows the separator in slot 9, and slot 15 the caption background in slot 7.
const PaletteRow kPalette[18] = {
    { 0, 0xC6B6B2, 0xC2EEFF, 0xC6B6B2 }, { 1, 0xD0D0D2, 0x6FC0FF, 0xD0D0D2 },
    { 2, 0xAC8C82, 0x3E80FE, 0xAC8C82 }, { 3, 0x6B240B, 0x800001, 0x6B240B },
    { 4, 0xE8EFF4, 0xF6F6F6, 0xE8EFF4 }, { 5, 0x057880, 0x7C2E00, 0x057880 },
    { 6, 0xCED5DA, 0xCED5DA, 0xCED5DA }, { 7, 0xC8D0D4, 0xE1CBBD, 0xC8D0D4 },
    { 8, 0x08005C, 0x030201, 0x030201 }, { 9, 0x2B9EA6, 0xCD8559, 0x2B9EA6 },
    { 10, 0x057880, 0x623518, 0x2B9EA6 }, { 11, 0x2598A0, 0x894A22, 0x2598A0 },
    { 12, 0x057880, 0xC56A31, 0x057880 }, { 13, 0x060504, 0x060504, 0x060504 },
    { 14, 0x006F77, 0xC56A31, 0x006F77 }, { 15, 0xCED5DA, 0xE1CBBD, 0xC8D0D4 },
    { 16, 0x1E0864, 0x8D8D8D, 0x1E0864 }, { 17, 0x2B9EA6, 0x8D8D8D, 0x2B9EA6 },
};

TEST_F(SkinPaletteTest, EverySlotInEveryLook)
{
    COXSkinSetXP xp;
    COXSkinSet2003 set2003;
    for (const PaletteRow& row : kPalette)
    {
        SCOPED_TRACE(row.nSlot);
        PaletteSlot slot = kSlots[row.nSlot];
        EXPECT_EQ(row.crXP, (xp.*slot)());
        // The same object is asked with styles on and then off, so a set that remembered the first
        // answer would fail on the second. The trace names the slot, since the values alone would
        // not show which one failed.
        m_seam.bThemeOn = true;
        EXPECT_EQ(row.cr2003On, (set2003.*slot)());
        m_seam.bThemeOn = false;
        EXPECT_EQ(row.cr2003Off, (set2003.*slot)());
    }
}

// With styles off, these functions fall back on colours seen elsewhere: CaptionDark2003 gives the
// button face, StatusLight2003 the button shadow, and HotTop2003 and PressedBottom2003 the XP
// colours for hot and pressed items.
TEST_F(SkinPaletteTest, NamedColoursOfThe2003Set)
{
    COXSkinSet2003 set;
    typedef COLORREF (COXSkinSet2003::*Named)();
    struct Row { const char* pszName; Named pfn; COLORREF crOn, crOff; };
    const Row rows[] = {
        { "ToolbarTop2003", &COXSkinSet2003::ToolbarTop2003, 0xEBEEEF, 0xE5ECF1 },
        { "ToolbarBottom2003", &COXSkinSet2003::ToolbarBottom2003, 0xCD8559, 0xC9D1D5 },
        { "CaptionDark2003", &COXSkinSet2003::CaptionDark2003, 0xCD8559, 0xC8D0D4 },
        { "Bar2003Mid", &COXSkinSet2003::Bar2003Mid, 0xE1CBBD, 0xE6EDF2 },
        { "StatusLight2003", &COXSkinSet2003::StatusLight2003, 0x826959, 0x057880 },
        { "ShortcutBand2003", &COXSkinSet2003::ShortcutBand2003, 0xD9AF95, 0xCED5DA },
        { "HotTop2003", &COXSkinSet2003::HotTop2003, 0xCCF4FF, 0xC6B6B2 },
        { "PressedBottom2003", &COXSkinSet2003::PressedBottom2003, 0x8ED3FF, 0xAC8C82 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszName);
        m_seam.bThemeOn = true;
        EXPECT_EQ(row.crOn, (set.*row.pfn)());
        m_seam.bThemeOn = false;
        EXPECT_EQ(row.crOff, (set.*row.pfn)());
    }
}

TEST_F(SkinPaletteTest, FixedWarmColoursWhateverTheScheme)
{
    COXSkinSet2003 set;
    m_seam.bThemeOn = true;
    // The assignment replaces the whole set of system colours with very different ones, yet the
    // results remain those of slots 0 and 16 in kPalette. With styles on, neither slot is mixed
    // from the scheme.
    m_seam.sysColors = { { COLOR_WINDOW, 0 }, { COLOR_HIGHLIGHT, RGB(255, 0, 0) }, { COLOR_GRAYTEXT, RGB(1, 1, 1) } };
    EXPECT_EQ(0x00C2EEFFu, set.GetHotItemColor());
    EXPECT_EQ(0x008D8D8Du, set.GetDisabledColor());
}

TEST_F(SkinPaletteTest, XpHotItemTruncatesAndShadowOffsetsClampAtZero)
{
    COXSkinSetXP xp;
    m_seam.sysColors[COLOR_WINDOW] = RGB(255, 255, 255);
    m_seam.sysColors[COLOR_HIGHLIGHT] = RGB(10, 0, 0);
    // The mix takes three tenths of the highlight and seven tenths of the window: 3 + 178.5 =
    // 181.5. Rounding instead of truncating would give 182.
    EXPECT_EQ(181, GetRValue(xp.GetHotItemColor()));   // 181.5 truncated
    m_seam.sysColors[COLOR_BTNSHADOW] = RGB(8, 0, 200);
    // The border lies 9 below the shadow in each channel. 8 and 0 would turn negative and are held
    // at 0 instead of wrapping round to a large value, while 200 becomes 191.
    EXPECT_EQ(RGB(0, 0, 191), xp.GetMiniFrameBorderColor());
}

// Slots defined as "the same as" another follow that other's override.
class RedBarSet : public COXSkinSetXP
{
public:
    COLORREF GetBarBackgroundColor() override { return RGB(255, 0, 0); }
    COLORREF GetSeparatorColor() override { return RGB(0, 255, 0); }
};

TEST_F(SkinPaletteTest, SameAsSlotsCallTheOverride)
{
    // The inner colour repeats the bar background and the disabled menu text the separator.
    // Reading the scheme directly instead of calling the virtual getter would miss the overrides
    // and fail here.
    RedBarSet set;
    EXPECT_EQ(RGB(255, 0, 0), set.GetMiniFrameInnerColor());
    EXPECT_EQ(RGB(0, 255, 0), set.GetDisabledMenuTextColor());
}

TEST_F(SkinPaletteTest, StyleTestAsksForButtonAndGivesEveryThemeBack)
{
    COXSkinSet2003 set;
    m_seam.bThemeOn = true;
    set.GetCaptionBackgroundColor();
    set.ToolbarTop2003();
    set.GetDisabledMenuTextColor();
    // Three colour calls open three theme handles, and each must be closed again or the counts
    // drift apart. IsVisualStyleActive() is called after the counts are checked, because it opens
    // a handle as well.
    EXPECT_EQ(3, m_seam.nOpenTheme);
    EXPECT_EQ(m_seam.nOpenTheme, m_seam.nCloseTheme);
    EXPECT_EQ(L"button", m_seam.lastThemeClass);
    EXPECT_EQ(NULL, m_seam.hLastThemeWnd);
    EXPECT_TRUE(set.IsVisualStyleActive());
}

TEST_F(SkinPaletteTest, MissingStyleLibraryOrExportsMeanStylesOff)
{
    m_seam.bThemeOn = true;
    struct Case { const char* pszWhat; bool bUxTheme, bOpen, bColor; int nOpened; };
    const Case cases[] = {
        { "no library", false, true, true, 0 },
        { "no OpenThemeData", true, false, true, 0 },
        { "no GetThemeSysColor", true, true, false, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_seam.bUxTheme = c.bUxTheme;
        m_seam.bOpenThemeExport = c.bOpen;
        m_seam.bThemeColorExport = c.bColor;
        m_seam.nOpenTheme = m_seam.nCloseTheme = 0;
        // Built inside the loop, after the switches are set, so that each case meets its own
        // combination of library and exports. The counters are reset above because the seam is
        // shared by the cases.
        COXSkinSet2003 set;
        EXPECT_FALSE(set.IsVisualStyleActive());
        EXPECT_EQ(0xC6B6B2u, set.GetHotItemColor());
        EXPECT_EQ(c.nOpened, m_seam.nOpenTheme);
        EXPECT_EQ(c.nOpened, m_seam.nCloseTheme);
    }
}

TEST(SkinColorsTest, ArithmeticStaysInRange)
{
    // Results are cut to 0 and 255, and fractions are dropped: 200 + 200 gives 255, 10 - 20 gives
    // 0, 10 * 0.55 = 5.5 gives 5, and 200 * 1.5 = 300 gives 255.
    EXPECT_EQ(RGB(255, 255, 255), MixColors3(RGB(200, 200, 200), RGB(200, 200, 200), 0, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(RGB(0, 255, 30), OffsetColor(RGB(10, 250, 20), -20, 20, 10));
    EXPECT_EQ(RGB(5, 255, 0), ScaleColor(RGB(10, 200, 40), 0.55f, 1.5f, 0.0f));
}

// ---------------------------------------------------------------------------
// Gradients.

class GradientTest : public SkinPaletteTest
{
protected:
    // A 32-bit bitmap of 8 x 8 pixels filled with a marker colour.
    void MakeCanvas()
    {
        m_dc.CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = 8;
        // A negative height makes the bitmap top-down, so row y starts at index y * 8 in m_pBits.
        // With a positive height the rows would be stored from the bottom up and Pixel() would
        // read the wrong ones.
        bmi.bmiHeader.biHeight = -8;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        // The previous object is kept because a bitmap cannot be deleted while it is selected into
        // a device context.
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, 8, 8, kMarker);
    }
    // Runs before m_dc is destroyed, so the old object can still be selected back. Tests that
    // never call MakeCanvas() leave m_hBitmap at NULL and skip the cleanup.
    void TearDown() override
    {
        if (m_hBitmap != NULL)
        {
            ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
            ::DeleteObject(m_hBitmap);
        }
    }
    COLORREF Pixel(int x, int y)
    {
        ::GdiFlush();
        // GDI may batch its drawing, so the flush above is needed before the memory is read
        // directly. A pixel is stored with red in the third byte and blue in the lowest, the
        // reverse of a COLORREF, hence the reordering below.
        DWORD p = m_pBits[y * 8 + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    // Pixels that still hold this colour were not drawn on, which is how the tests notice drawing
    // outside a rectangle.
    static constexpr COLORREF kMarker = RGB(1, 2, 3);
    CDC m_dc;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
    // Points into memory owned by the bitmap, so it is valid only between MakeCanvas() and the
    // deletion in TearDown().
    DWORD* m_pBits = nullptr;
};

// Vertex colours have 16 bits per channel, and the set multiplies by 255 rather than shifting by
// 8: 255 becomes 65025, which is 0xFE01, and 128 becomes 32640. TRUE as the last argument asks for
// a vertical gradient. No canvas is needed, as the seam records the call.
TEST_F(GradientTest, GradientFillScalesChannelsBy255)
{
    COXSkinSet2003 set;
    ASSERT_TRUE(set.HasGradientFill());
    CRect rc(1, 2, 30, 40);
    set.GradientFill(&m_dc, &rc, RGB(255, 1, 0), RGB(0, 128, 255), TRUE);
    set.GradientFill(&m_dc, &rc, RGB(0, 0, 0), RGB(0, 0, 0), FALSE);
    ASSERT_EQ(2u, m_seam.gradients.size());
    const FakeToolkitSeam::GradientCall& v = m_seam.gradients[0];
    EXPECT_EQ((ULONG)GRADIENT_FILL_RECT_V, v.nMode);
    EXPECT_EQ((ULONG)GRADIENT_FILL_RECT_H, m_seam.gradients[1].nMode);
    ASSERT_EQ(2u, v.vertices.size());
    EXPECT_EQ(std::vector<ULONG>({ 0, 1 }), v.mesh);
    EXPECT_EQ(1, v.vertices[0].x);
    EXPECT_EQ(2, v.vertices[0].y);
    EXPECT_EQ(30, v.vertices[1].x);
    EXPECT_EQ(40, v.vertices[1].y);
    EXPECT_EQ(0xFE01, v.vertices[0].Red);
    EXPECT_EQ(255, v.vertices[0].Green);
    EXPECT_EQ(0, v.vertices[0].Blue);
    EXPECT_EQ(128 * 255, v.vertices[1].Green);
    EXPECT_EQ(0xFE01, v.vertices[1].Blue);
    EXPECT_EQ(0, v.vertices[0].Alpha);
    EXPECT_EQ(0, v.vertices[1].Alpha);
}

TEST_F(GradientTest, CornerGradientIsTwoTriangles)
{
    COXSkinSet2003 set;
    CRect rc(0, 0, 10, 20);
    set.FillCornerGradient(&m_dc, &rc, RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0));
    ASSERT_EQ(1u, m_seam.gradients.size());
    const FakeToolkitSeam::GradientCall& call = m_seam.gradients[0];
    EXPECT_EQ((ULONG)GRADIENT_FILL_TRIANGLE, call.nMode);
    EXPECT_EQ(std::vector<ULONG>({ 0, 1, 2, 3, 4, 5 }), call.mesh);
    // Position and colour number of each vertex: top-left, top-right and bottom-left form the
    // first triangle, then top-right, bottom-left and bottom-right the second. The shared diagonal
    // carries the same colours in both, so they meet without a visible edge.
    const int expected[6][3] = { { 0, 0, 1 }, { 10, 0, 2 }, { 0, 20, 3 }, { 10, 0, 2 }, { 0, 20, 3 }, { 10, 20, 4 } };
    ASSERT_EQ(6u, call.vertices.size());
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], call.vertices[i].x);
        EXPECT_EQ(expected[i][1], call.vertices[i].y);
        EXPECT_EQ(expected[i][2] * 255, call.vertices[i].Red);
    }
}

TEST_F(GradientTest, LinesWithoutTheSystemFill)
{
    m_seam.bGradientExport = false;
    COXSkinSet2003 set;
    EXPECT_FALSE(set.HasGradientFill());
    MakeCanvas();

    // Four columns from black towards (200, 100, 0): the last one step short.
    CRect rc(0, 0, 4, 2);
    // The step is the difference divided by the number of columns, 200 / 4 = 50, so the columns
    // get 0, 50, 100 and 150, and the end colour itself is not drawn.
    set.GradientFill(&m_dc, &rc, RGB(0, 0, 0), RGB(200, 100, 0), FALSE);
    EXPECT_EQ(RGB(0, 0, 0), Pixel(0, 1));
    EXPECT_EQ(RGB(50, 25, 0), Pixel(1, 0));
    EXPECT_EQ(RGB(150, 75, 0), Pixel(3, 1));
    EXPECT_EQ(kMarker, Pixel(4, 0));
    EXPECT_EQ(kMarker, Pixel(0, 2));
    EXPECT_TRUE(m_seam.gradients.empty());

    // Downwards, falling channels truncate towards zero.
    CRect rcRows(0, 3, 2, 6);
    COXSkinSet2003::DrawGradientByLines(&m_dc, &rcRows, RGB(100, 0, 0), RGB(0, 0, 0), TRUE);
    EXPECT_EQ(RGB(100, 0, 0), Pixel(1, 3));
    EXPECT_EQ(RGB(67, 0, 0), Pixel(1, 4));   // 100 + (-100 / 3)
    // Two steps down: -200 / 3 is -66 in integer division, and 100 - 66 = 34. Rounding downwards
    // would give 33 here and 66 in the row above.
    EXPECT_EQ(RGB(34, 0, 0), Pixel(0, 5));
}

TEST_F(GradientTest, OneRowIsTheFirstColourAndNoRowsDrawNothing)
{
    MakeCanvas();
    CRect rcOne(0, 0, 3, 1);
    COXSkinSet2003::DrawGradientByLines(&m_dc, &rcOne, RGB(9, 9, 9), RGB(200, 200, 200), TRUE);
    EXPECT_EQ(RGB(9, 9, 9), Pixel(2, 0));
    EXPECT_EQ(kMarker, Pixel(0, 1));
    CRect rcNone(0, 2, 3, 2);
    COXSkinSet2003::DrawGradientByLines(&m_dc, &rcNone, RGB(9, 9, 9), RGB(200, 200, 200), TRUE);
    // The bottom lies above the top, so the height is -3. Like the empty rectangle, it must draw
    // nothing, and the loop checks all the rows below the one drawn at the start.
    CRect rcUpsideDown(0, 5, 3, 2);
    COXSkinSet2003::DrawGradientByLines(&m_dc, &rcUpsideDown, RGB(9, 9, 9), RGB(200, 200, 200), TRUE);
    for (int y = 1; y < 8; y++)
        EXPECT_EQ(kMarker, Pixel(0, y)) << y;
}

TEST_F(GradientTest, CornerFallbackRunsAlongTheLongerSide)
{
    m_seam.bMsimg32 = false;
    COXSkinSet2003 set;
    MakeCanvas();
    // Wide: top-left to bottom-left, downwards.
    CRect rcWide(0, 0, 4, 2);
    // Lines of one colour follow the longer side, so a wide rectangle changes downwards. Two of
    // the four corners take part: 200 / 2 = 100 green in the second row, while the red and blue of
    // the right-hand corners do not appear.
    set.FillCornerGradient(&m_dc, &rcWide, RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 200, 0), RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(3, 0));
    EXPECT_EQ(RGB(0, 100, 0), Pixel(3, 1));
    // Tall: top-left to top-right, rightwards.
    CRect rcTall(0, 2, 2, 8);
    set.FillCornerGradient(&m_dc, &rcTall, RGB(0, 0, 0), RGB(0, 0, 200), RGB(255, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(0, 7));
    EXPECT_EQ(RGB(0, 0, 100), Pixel(1, 7));
}

// The first value has its top bit set and the second does not. The seam's version is changed
// between the calls, so the function must read it again each time.
TEST_F(SkinPaletteTest, Windows9xIsTheHighBitOfTheVersion)
{
    m_seam.dwVersion = 0xC0000A04;   // 98
    EXPECT_TRUE(COXSkinSet2003::IsWindows9x());
    m_seam.dwVersion = 0x0A280105;
    EXPECT_FALSE(COXSkinSet2003::IsWindows9x());
}

TEST_F(SkinPaletteTest, LibrariesLoadedOnceAndFreedWithTheSet)
{
    {
        // The inner scope ends the set's life before the list is checked. No colour is requested,
        // yet both libraries turn up, so loading does not wait for the first use. The comparison
        // also fixes the order and would fail if a library were freed twice.
        COXSkinSet2003 set;
        EXPECT_TRUE(m_seam.freed.empty());
    }
    std::vector<std::string> expected = { "Msimg32", "UxTheme" };
    EXPECT_EQ(expected, m_seam.freed);
}

}  // namespace
