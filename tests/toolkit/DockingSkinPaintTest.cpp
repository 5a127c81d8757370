/*
 * Paints the docking skins into off-screen bitmaps and compares chosen pixels, so that no result
 * depends on what the screen shows. The fixture pins the caption colours through the seam, readies
 * the frame for docking and owns the bars a test makes. A caption test docks a bar, has the skin
 * lay out the caption, moves the resulting rectangle from client to window coordinates and draws
 * on a canvas of the window's size. The layout call comes before the rectangle is read, so that
 * the measured strip belongs to the skin under test. Expected colours come from the pinned values,
 * from literals or from the skin set itself.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "ToolbarTestSupport.h"
#include "../support/DibCanvas.h"
#include "framework/CMiniDockFrameWnd.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/skins/COXCaptionBarSkin.h"
#include "toolkit/skins/COXCaptionBarSkinClassic.h"
#include "toolkit/skins/COXMiniFrameSkin.h"
#include "toolkit/skins/COXMiniFrameSkinXP.h"
#include "toolkit/skins/COXShortcutBarSkin.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetClassic.h"
#include "toolkit/skins/COXSkinSetXP.h"

// The caption-bar, mini-frame and shortcut-bar skins drawn into DIB
// sections at pinned pixels (never text pixels).

namespace {

using testsupport::DibCanvas;

// Canvas coordinates in these tests are window coordinates: (0, 0) is the top left corner of the
// whole bar or mini frame, borders included. WindowSize and CaptionInWindow make that conversion.
class DockingSkinPaintTest : public toolbartest::ToolbarFixture
{
protected:
    // Owns the bars made by DockedBar; its size also numbers them, so the first bar gets the ID
    // 3001 and the second 3002.
    std::vector<COXSizeControlBar*> m_bars;

    void SetUp() override
    {
        toolbartest::ToolbarFixture::SetUp();
        // The five colours all differ, so a matching pixel shows which system colour the skin
        // asked for. The caption text is one step off pure white and cannot be confused with a
        // plain RGB(255, 255, 255).
        m_seam.sysColors[COLOR_ACTIVECAPTION] = RGB(0, 84, 227);
        m_seam.sysColors[COLOR_INACTIVECAPTION] = RGB(122, 150, 223);
        m_seam.sysColors[COLOR_CAPTIONTEXT] = RGB(255, 255, 254);
        m_seam.sysColors[COLOR_INACTIVECAPTIONTEXT] = RGB(216, 228, 248);
        m_seam.sysColors[COLOR_WINDOWTEXT] = RGB(1, 2, 3);
        m_pFrame->MoveWindow(0, 0, 800, 600);
        // Has to run before DockedBar, which docks to the left dock bar by its ID.
        COXSizeDockBar::EnableSizeDocking(m_pFrame, CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        // The bars go before the base fixture is torn down, as they are windows inside its frame.
        // A bar whose Create failed has no window to destroy, but its object still has to be
        // deleted.
        for (COXSizeControlBar* pBar : m_bars)
        {
            if (pBar->m_hWnd != NULL)
                pBar->DestroyWindow();
            delete pBar;
        }
        toolbartest::ToolbarFixture::TearDown();
    }
    // A bar docked on the left: a horizontal caption strip on top.
    COXSizeControlBar* DockedBar(DWORD dwFlags, const char* pszTitle = "")
    {
        COXSizeControlBar* pBar = new COXSizeControlBar(dwFlags);
        // Stored before Create, so that TearDown frees the bar even if Create fails: EXPECT_TRUE
        // reports the failure and lets the function go on.
        m_bars.push_back(pBar);
        EXPECT_TRUE(pBar->Create(m_pFrame, pszTitle, 3000 + (UINT)m_bars.size(), WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                                 CRect(0, 0, 160, 200)));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
        // Docking alone need not give the bar its final place; the layout is brought up to date
        // here so that the sizes read afterwards are settled.
        m_pFrame->RecalcLayout();
        return pBar;
    }
    static CRect WindowSize(CWnd* pWnd)
    {
        // Drops the screen position and keeps the size: a window at (200, 150, 360, 350) on the
        // screen gives (0, 0, 160, 200).
        CRect rect;
        pWnd->GetWindowRect(&rect);
        return CRect(0, 0, rect.Width(), rect.Height());
    }
    static CRect CaptionInWindow(COXSizeControlBar* pBar)
    {
        // The caption is kept in client coordinates, where the window's own corner lies at w.left,
        // w.top, zero or negative when there are borders. Subtracting that corner makes it the
        // origin: with w at (-4, -5), a caption starting at (2, 3) starts at (6, 8) on the canvas.
        CRect r = pBar->m_rectCaption;
        CRect w = pBar->GetWindowRectInClient();
        r.OffsetRect(-w.left, -w.top);
        return r;
    }
};

// A caption with SZBARF_WINDOWCAPTION takes the active or inactive caption colour according to
// m_bActive. The bar has no title, so no letters can cover the corners that are read.
TEST_F(DockingSkinPaintTest, ClassicWindowCaptionLookFollowsActivation)
{
    COXCaptionBarSkinClassic skin;
    COXSizeControlBar* pBar = DockedBar(SZBARF_WINDOWCAPTION | SZBARF_NOTITLE);
    skin.LayoutCaption(pBar);
    CRect rectWindow = WindowSize(pBar);
    CRect R = CaptionInWindow(pBar);
    for (int bActive = 0; bActive < 2; bActive++)
    {
        // Set directly on the bar, so that the result does not hang on which window has the focus.
        pBar->m_bActive = bActive;
        DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
        // RGB(9, 9, 9) marks pixels the skin has not touched.
        canvas.m_dc.FillSolidRect(&rectWindow, RGB(9, 9, 9));
        skin.DrawCaption(&canvas.m_dc, pBar);
        COLORREF cr = bActive ? RGB(0, 84, 227) : RGB(122, 150, 223);
        EXPECT_EQ(cr, canvas.At(R.left, R.top)) << bActive;
        EXPECT_EQ(cr, canvas.At(R.right - 1, R.bottom - 1)) << bActive;
        // A rectangle's right and bottom edges lie outside it: the last painted pixel is (right -
        // 1, bottom - 1), and the one at (right, bottom) has to keep the background.
        EXPECT_EQ(RGB(9, 9, 9), canvas.At(R.right, R.bottom)) << bActive;
    }
}

TEST_F(DockingSkinPaintTest, ClassicGripperAndPushedCloseButton)
{
    COXCaptionBarSkinClassic skin;
    COXSizeControlBar* pBar = DockedBar(SZBARF_NOTITLE);
    skin.LayoutCaption(pBar);
    CRect rectWindow = WindowSize(pBar);
    CRect R = CaptionInWindow(pBar);
    // The gripper starts two pixels inside the caption, so the rows below count from the deflated
    // rectangle.
    R.DeflateRect(2, 2);
    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    skin.DrawCaption(&canvas.m_dc, pBar);
    // Two raised bars, 3 high, 4 apart, from R's left.
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(R.left + 5, R.top));
    // The bars cover rows 0 to 2 and 4 to 6, which puts the light edges on rows 0 and 4 and the
    // dark edges on rows 2 and 6.
    EXPECT_EQ(RGB(128, 128, 128), canvas.At(R.left + 5, R.top + 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(R.left + 5, R.top + 4));
    EXPECT_EQ(RGB(128, 128, 128), canvas.At(R.left + 5, R.top + 6));

    CRect rectClose = pBar->m_rectCloseBtn;
    CRect w = pBar->GetWindowRectInClient();
    // The close button is kept in client coordinates like the caption and needs the same shift to
    // the canvas.
    rectClose.OffsetRect(-w.left, -w.top);
    // Neither canvas is filled, since the last check counts on a new canvas being black. With
    // equal backgrounds, a difference between the two can come only from the pressed state.
    DibCanvas up(rectWindow.Width(), rectWindow.Height()), down(rectWindow.Width(), rectWindow.Height());
    skin.DrawCloseButton(&up.m_dc, pBar);
    pBar->m_nPressedButton = SZBAR_PRESSED_CLOSE;
    skin.DrawCloseButton(&down.m_dc, pBar);
    EXPECT_NE(up.Pixels(), down.Pixels());
    // Nothing outside the button.
    EXPECT_EQ(RGB(0, 0, 0), down.At(rectClose.left - 1, rectClose.top));
}

// The gripper's lines are tested together with the gaps between them, so lines drawn too thick or
// run together would fail as well as misplaced ones.
TEST_F(DockingSkinPaintTest, XPGripperLinesLieTwoPixelsApart)
{
    COXSkinSetXP set;
    COXCaptionBarSkin* pSkin = set.GetCaptionBarSkin();
    COXSizeControlBar* pBar = DockedBar(SZBARF_NOTITLE);
    pSkin->LayoutCaption(pBar);
    CRect rectWindow = WindowSize(pBar);
    CRect R = CaptionInWindow(pBar);
    // Both steps together move the left and right edges in by 1 and the top and bottom out by 1: a
    // caption (10, 20, 150, 40) becomes (11, 19, 149, 41). Rows counted from R.top therefore start
    // one pixel above the caption.
    R.InflateRect(3, 3);
    R.DeflateRect(4, 2);
    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    canvas.m_dc.FillSolidRect(&rectWindow, RGB(9, 9, 9));
    pSkin->DrawCaption(&canvas.m_dc, pBar);
    COLORREF crGrip = set.GetGripperColor();
    // Lines on rows 3, 5, 7 and 9, with untouched background on rows 4, 6, 8 and 10.
    for (int d = 3; d <= 9; d += 2)
    {
        EXPECT_EQ(crGrip, canvas.At(R.left + 10, R.top + d)) << d;
        EXPECT_EQ(RGB(9, 9, 9), canvas.At(R.left + 10, R.top + d + 1)) << d;
    }
    // The lines stop before the right edge of the strip: on the first line's row the last pixel is
    // still background.
    EXPECT_EQ(RGB(9, 9, 9), canvas.At(R.right - 1, R.top + 3));
}

TEST_F(DockingSkinPaintTest, The2003CaptionRunsItsGradientDownTheStrip)
{
    COXSkinSet2003 set;
    COXCaptionBarSkin* pSkin = set.GetCaptionBarSkin();
    EXPECT_EQ(3, pSkin->GetButtonSpacing());
    COXSizeControlBar* pBar = DockedBar(0);
    pSkin->LayoutCaption(pBar);
    EXPECT_EQ(24, pBar->m_rectCaption.Height());
    CRect rectWindow = WindowSize(pBar);
    CRect R = CaptionInWindow(pBar);
    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    pSkin->DrawCaption(&canvas.m_dc, pBar);
    int x = R.right - 40;
    // A bar at the dock bar's top shows no band: the first line is the
    // light end, the last is close to the dark end.
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    // GetWindowRect gives screen coordinates; in the dock bar's client coordinates a top of 0
    // means that nothing lies above this bar.
    pBar->m_pDockBar->ScreenToClient(&rectBar);
    // A bar further down has a band in the caption background colour on its first row, so the
    // expected colour depends on where the layout put the bar.
    COLORREF crTop = rectBar.top == 0 ? set.CaptionLight2003() : set.GetCaptionBackgroundColor();
    EXPECT_EQ(crTop, canvas.At(x, R.top));
    COLORREF crLast = canvas.At(x, R.bottom - 1), crDark = set.CaptionDark2003();
    // The gradient need not reach its end colour on the last row, so red and blue may each be up
    // to 12 off the dark end.
    EXPECT_LE(abs((int)GetRValue(crLast) - (int)GetRValue(crDark)), 12);
    EXPECT_LE(abs((int)GetBValue(crLast) - (int)GetBValue(crDark)), 12);
}

// With the 24 pixel high strip the dots lie on rows 6, 10, 14 and 18. Row 18 is exactly R.bottom -
// 6, so the end of the range is inclusive; a skin that stopped before it would lose the last dot.
TEST_F(DockingSkinPaintTest, The2003GripperEndsWithADotOnTheStripsLastRow)
{
    COXSkinSet2003 set;
    COXCaptionBarSkin* pSkin = set.GetCaptionBarSkin();
    COXSizeControlBar* pBar = DockedBar(0);
    pSkin->LayoutCaption(pBar);
    CRect rectWindow = WindowSize(pBar);
    CRect R = CaptionInWindow(pBar);
    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    pSkin->DrawCaption(&canvas.m_dc, pBar);
    // One column of dots from R's top + 6 to R's bottom - 6, four apart.
    for (int y = R.top + 6; y <= R.bottom - 6; y += 4)
        EXPECT_EQ(set.GetGripperColor(), canvas.At(R.left + 3, y)) << y - R.top;
}

// The title helpers the skins share, reached from outside.
struct TitleProbe : public COXCaptionBarSkin
{
    using COXCaptionBarSkin::DrawTitle;
    using COXCaptionBarSkin::FitWithEllipsis;
};

// The two title helpers need a DC but no frame, hence a plain TEST without the fixture.
TEST(CaptionTitle, AVerticalTitleEndsInAnEllipsisAndAMissingFontLeavesTheSystemFont)
{
    DibCanvas canvas(40, 200);
    HDC hDC = canvas.m_dc.GetSafeHdc();
    const CString strLong = "A rather long title for a narrow strip";
    SIZE size;
    ::GetTextExtentPoint32A(hDC, strLong, strLong.GetLength(), &size);
    // Half the full width forces a cut whatever font the DC holds.
    const int nHalf = size.cx / 2;
    CString strFit = TitleProbe::FitWithEllipsis(hDC, strLong, nHalf);
    // More than three characters means that at least one letter is left in front of the dots.
    ASSERT_GT(strFit.GetLength(), 3);
    EXPECT_EQ(CString("..."), strFit.Right(3));
    // What stands before the dots has to be the unchanged start of the title.
    EXPECT_EQ(strLong.Left(strFit.GetLength() - 3), strFit.Left(strFit.GetLength() - 3));
    ::GetTextExtentPoint32A(hDC, strFit, strFit.GetLength(), &size);
    EXPECT_LE(size.cx, nHalf);
    EXPECT_EQ(CString("Short"), TitleProbe::FitWithEllipsis(hDC, "Short", 1000));

    // Drawn upwards in a strip shorter than the title, the ellipsis shows
    // where a clipped title would show its next letters.
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    CRect rectR(0, 0, 40, 120), rectText(0, 0, 40, 100);
    // Starts from a white canvas each time and returns the whole bitmap, so two titles can be
    // compared without pinning any letter's pixels.
    auto draw = [&](const CString& strTitle) {
        canvas.m_dc.FillSolidRect(0, 0, 40, 200, RGB(255, 255, 255));
        canvas.m_dc.SetTextColor(RGB(0, 0, 0));
        canvas.m_dc.SetBkMode(TRANSPARENT);
        CRect rectDrawn;
        TitleProbe::DrawTitle(&canvas.m_dc, hFont, strTitle, rectR, rectText, TRUE, &rectDrawn);
        return canvas.Pixels();
    };
    std::vector<DWORD> ellipsised = draw(strLong);
    std::vector<DWORD> shortTitle = draw("A");
    EXPECT_NE(ellipsised, shortTitle);
    // FitWithEllipsis is given no font and measures with the one in the DC. The title font has to
    // be selected here, or the expected cut would be worked out with other letter widths than
    // DrawTitle uses.
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    CString strExpected = TitleProbe::FitWithEllipsis(hDC, strLong, rectText.Height());
    ::SelectObject(hDC, hOld);
    // The shortened title already fits, so it is drawn as it stands; equal bitmaps show that
    // DrawTitle cut the long one at the same letter.
    EXPECT_EQ(draw(strExpected), ellipsised);

    // No caption font: the title still shows, in the font the DC holds.
    canvas.m_dc.FillSolidRect(0, 0, 40, 200, RGB(255, 255, 255));
    CRect rectDrawn;
    TitleProbe::DrawTitle(&canvas.m_dc, NULL, "Title", CRect(0, 0, 40, 20), CRect(0, 0, 40, 20), FALSE,
                                 &rectDrawn);
    EXPECT_FALSE(rectDrawn.IsRectEmpty());
    std::vector<DWORD> pixels = canvas.Pixels();
    // On a white ground a pixel value of 0 is full black, so finding one shows that letters were
    // really drawn and not just measured.
    EXPECT_NE(pixels.end(), std::find(pixels.begin(), pixels.end(), 0u));
}

// Pins the frame's layers from outside in: two pixels of border, then a one pixel inner line whose
// corner pixels keep the border colour, then the caption fill at (4, 4). So (2, 2) is border while
// (3, 2) beside it is inner, and the opposite corner mirrors this.
TEST_F(DockingSkinPaintTest, XPMiniFrameFillsAndCorners)
{
    COXSkinSetXP set;
    COXMiniFrameSkinXP* pSkin = (COXMiniFrameSkinXP*)set.GetMiniFrameSkin();
    COXSizeControlBar* pBar = DockedBar(0);
    m_pFrame->FloatControlBar(pBar, CPoint(200, 150));
    CMiniDockFrameWnd* pMini = (CMiniDockFrameWnd*)pBar->GetParentFrame();
    // Floating moves the bar into a mini frame of its own; the class is checked before the frame
    // is painted.
    ASSERT_TRUE(pMini != NULL && pMini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    CRect rectWindow = WindowSize(pMini);
    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    pSkin->PaintFrame(&canvas.m_dc, pMini);
    COLORREF crBorder = set.GetMiniFrameBorderColor(), crInner = set.GetMiniFrameInnerColor();
    EXPECT_EQ(crBorder, canvas.At(0, 0));
    EXPECT_EQ(crBorder, canvas.At(1, rectWindow.Height() / 2));
    EXPECT_EQ(crBorder, canvas.At(2, 2));
    EXPECT_EQ(crBorder, canvas.At(rectWindow.Width() - 3, rectWindow.Height() - 3));
    EXPECT_EQ(crInner, canvas.At(3, 2));
    EXPECT_EQ(crInner, canvas.At(2, rectWindow.Height() - 4));
    EXPECT_EQ(set.GetMiniFrameCaptionColor(), canvas.At(4, 4));
}

// Hover and press are read from the seam's cursor and key table, so the real mouse has no say in
// the result.
TEST_F(DockingSkinPaintTest, XPMiniFrameCloseButtonIsHotAndPressedThroughTheSeams)
{
    COXSkinSetXP set;
    COXMiniFrameSkinXP* pSkin = (COXMiniFrameSkinXP*)set.GetMiniFrameSkin();
    COXSizeControlBar* pBar = DockedBar(0);
    m_pFrame->FloatControlBar(pBar, CPoint(200, 150));
    CMiniDockFrameWnd* pMini = (CMiniDockFrameWnd*)pBar->GetParentFrame();
    ASSERT_NE(nullptr, pMini);
    HMENU hSys = ::GetSystemMenu(pMini->m_hWnd, FALSE);
    if (hSys == NULL || ::GetMenuItemCount(hSys) <= 0)
        GTEST_SKIP() << "no system menu";
    CRect rectWindow, rectClient;
    pMini->GetWindowRect(&rectWindow);
    pMini->GetClientRect(&rectClient);
    pMini->ClientToScreen(&rectClient);
    // With both rectangles in screen coordinates, the difference of their tops is the height above
    // the client area: a window top of 150 and a client top of 172 give 22.
    CRect K = COXMiniFrameSkin::CaptionRect(rectWindow.Width(), rectClient.top - rectWindow.top);
    CRect rectClose = COXMiniFrameSkin::CloseRect(K);
    // The pressed colour needs both the cursor over the button and the mouse button down. Holding
    // the mouse button with the cursor elsewhere leaves the caption colour.
    struct { bool bOver, bDown; COLORREF crFill; } cases[] = {
        { false, false, set.GetMiniFrameCaptionColor() },
        { true, false, set.GetHotItemColor() },
        { true, true, set.GetPressedItemColor() },
        { false, true, set.GetMiniFrameCaptionColor() },
    };
    for (auto& c : cases)
    {
        // The cursor is in screen coordinates, the close button in window coordinates, so the
        // window's position is added: 200 + 140 + 1 = 341 for a button starting at 140. The extra
        // pixel puts the cursor inside the border.
        m_seam.ptCursor = c.bOver ? CPoint(rectWindow.left + rectClose.left + 1, rectWindow.top + rectClose.top + 1)
                                  : CPoint(-10000, -10000);
        // The high bit makes the SHORT negative, which is how GetKeyState reports a key that is
        // down.
        m_seam.keyStates[VK_LBUTTON] = c.bDown ? (SHORT)0x8000 : 0;
        DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
        pSkin->PaintCloseButton(&canvas.m_dc, pMini);
        EXPECT_EQ(c.crFill, canvas.At(rectClose.left + 1, rectClose.top + 1)) << c.bOver << c.bDown;
        if (c.bOver)
        {
            EXPECT_EQ(set.GetHighlightBorderColor(), canvas.At(rectClose.left, rectClose.top));
        }
    }
    // The last case leaves the mouse button down; it is released before the windows are torn down.
    m_seam.keyStates.clear();
}

// The fourth argument of FillBackground decides whether the given colour or the skin's own is
// used.
TEST_F(DockingSkinPaintTest, ShortcutBarSkinsFillAndFrameInTheirColours)
{
    COXSkinSetClassic classic;
    COXSkinSetXP xp;
    CRect rect(0, 0, 20, 20);
    DibCanvas canvas(20, 20);
    classic.GetShortcutBarSkin()->FillBackground(&canvas.m_dc, rect, m_pFrame, FALSE, 0);
    EXPECT_EQ(RGB(128, 128, 128), canvas.At(10, 10));
    classic.GetShortcutBarSkin()->FillBackground(&canvas.m_dc, rect, m_pFrame, TRUE, RGB(1, 200, 3));
    EXPECT_EQ(RGB(1, 200, 3), canvas.At(10, 10));
    xp.GetShortcutBarSkin()->FillBackground(&canvas.m_dc, rect, m_pFrame, FALSE, 0);
    EXPECT_EQ(xp.GetBarBackgroundColor(), canvas.At(10, 10));
    // A pressed item that is not hot takes the checked colour; the pressed colour needs both
    // flags.
    struct { BOOL bHot, bPressed; COLORREF crFill; } cases[] = {
        { TRUE, TRUE, xp.GetPressedItemColor() },
        { TRUE, FALSE, xp.GetHotItemColor() },
        { FALSE, TRUE, xp.GetCheckedItemColor() },
    };
    for (auto& c : cases)
    {
        canvas.m_dc.FillSolidRect(&rect, RGB(9, 9, 9));
        xp.GetShortcutBarSkin()->DrawItemFrame(&canvas.m_dc, rect, c.bHot, c.bPressed, m_pFrame);
        EXPECT_EQ(xp.GetHighlightBorderColor(), canvas.At(0, 0));
        EXPECT_EQ(c.crFill, canvas.At(10, 10));
    }
    // With neither flag set only the border is drawn, and the inside keeps the marker colour.
    canvas.m_dc.FillSolidRect(&rect, RGB(9, 9, 9));
    xp.GetShortcutBarSkin()->DrawItemFrame(&canvas.m_dc, rect, FALSE, FALSE, m_pFrame);
    EXPECT_EQ(xp.GetHighlightBorderColor(), canvas.At(0, 0));
    EXPECT_EQ(RGB(9, 9, 9), canvas.At(10, 10));
    // The classic skin takes the group text from the caption text colour, the XP skin from the
    // window text colour, both as pinned in SetUp.
    EXPECT_EQ(RGB(255, 255, 254), classic.GetShortcutBarSkin()->GetGroupTextColor(m_pFrame));
    EXPECT_EQ(RGB(1, 2, 3), xp.GetShortcutBarSkin()->GetGroupTextColor(m_pFrame));
}

} // namespace
