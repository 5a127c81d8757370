/*
 * Paints the tab, status-bar and frame skins into memory bitmaps and compares single pixels or
 * pixel counts with expected colours. The fixture puts fixed system colours, key states and a
 * cursor position into the seam, so results do not depend on the desktop. Colours are set before a
 * test builds a skin set; then a real control is made inside a hidden frame, and the skin is asked
 * to paint it on a canvas. Most expected positions are worked out from the control's own
 * rectangles, because item sizes depend on the font. The last test counts GDI objects instead of
 * reading pixels.
 */
#include <gtest/gtest.h>
#include <memory>
#include "../support/DibCanvas.h"
#include "../support/GdiObjectCount.h"
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "framework/CStatusBar.h"
#include "toolkit/skins/COX3DTabViewContainer.h"
#include "toolkit/skins/COXFrameSkinClassic.h"
#include "toolkit/skins/COXFrameSkinXP.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetClassic.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXSkinnedTabCtrl.h"
#include "toolkit/skins/COXStatusBarSkinXP.h"
#include "toolkit/skins/COXTabSkin2003.h"
#include "toolkit/skins/COXTabSkinXP.h"
#include "toolkit/skins/SkinColors.h"

// The tab, status-bar and frame skins drawn into DIB sections with fixed
// colours, read at pixels no text reaches; and the skin sets' GDI objects.

using testsupport::DibCanvas;

namespace {

const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kGray = RGB(96, 96, 96);
const COLORREF kText = RGB(0, 0, 255);
// Marks pixels that nothing has painted; it differs from the other colours here, so a prefilled
// canvas shows where a skin drew.
const COLORREF kPrefill = RGB(1, 2, 3);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// The XP tab skin counting its bands.
class CountingTabSkin : public COXTabSkinXP
{
public:
    using COXTabSkinXP::COXTabSkinXP;
    int m_nBands = 0;

protected:
    // Counts the call and then paints as usual, so PaintTabs runs its normal course while the test
    // sees whether a band was asked for.
    void FillBand(CDC* pDC, const CRect& rect, BOOL bBottom) override
    {
        m_nBands++;
        COXTabSkinXP::FillBand(pDC, rect, bBottom);
    }
};

class TabSkinPaintTest : public ::testing::Test
{
protected:
    FakeToolkitSeam m_seam;
    CFrameWnd* m_pFrame = nullptr;

    void SetUp() override
    {
        // Msimg32 and UxTheme are switched off in the seam, so the expected pixels do not hang on
        // the gradient and theme support of the machine.
        m_seam.bMsimg32 = false;
        m_seam.bUxTheme = false;
        m_seam.sysColors = { { COLOR_WINDOW, kWhite },   { COLOR_BTNFACE, kFace },     { COLOR_BTNSHADOW, kShadow },
                             { COLOR_BTNTEXT, kText },   { COLOR_GRAYTEXT, kGray },    { COLOR_HIGHLIGHT, RGB(10, 36, 106) },
                             { COLOR_BTNHIGHLIGHT, kWhite }, { COLOR_3DDKSHADOW, RGB(64, 64, 64) } };
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, "skins", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 300)));
    }
    void TearDown() override
    {
        // No delete follows: a CFrameWnd deletes itself when its window is destroyed, so m_pFrame
        // must not be used after this call.
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        AfxDeleteTempMaps();
    }
    static void Prefill(DibCanvas& canvas) { canvas.m_dc.FillSolidRect(0, 0, canvas.m_w, canvas.m_h, kPrefill); }
    void MakeTabs(COXSkinnedTabCtrl& tab, DWORD dwStyle, int nItems, int cx = 300, int cy = 120)
    {
        // ASSERT returns only from this helper, not from the test that called it, and needs a
        // function returning void.
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, cx, cy), m_pFrame, 100));
        const char* names[] = { "One", "Two", "Three", "Four", "Five", "Six" };
        for (int i = 0; i < nItems; i++)
            tab.InsertItem(i, names[i % 6]);
        // Item 0 is the selected one in the tests; the later items serve as unselected ones.
        tab.SetCurSel(0);
    }
};

TEST_F(TabSkinPaintTest, TabsOnTopAndBelowGetBandEdgeLinesAndSeparators)
{
    COXSkinSetXP set;
    // The band is the button face brightened by a fifth, which keeps it apart from both kFace and
    // white.
    COLORREF crBand = ScaleColor(kFace, 1.2f, 1.2f, 1.2f);
    for (DWORD dwStyle : { (DWORD)0, (DWORD)TCS_BOTTOM })
    {
        SCOPED_TRACE(dwStyle);
        COXSkinnedTabCtrl tab;
        MakeTabs(tab, dwStyle, 3);
        CRect rcClient, rcDisplay = COXTabSkinXP::DisplayRect(&tab), rc0, rc1;
        tab.GetClientRect(&rcClient);
        tab.GetItemRect(0, &rc0);
        tab.GetItemRect(1, &rc1);
        DibCanvas canvas(rcClient.Width(), rcClient.Height());
        Prefill(canvas);
        ((COXTabSkinXP*)set.GetTabSkin())->PaintTabs(&canvas.m_dc, &tab);
        int xFree = rcClient.right - 3;   // right of every item
        // Stops the test if a wide font leaves no room: item 2 must fit between item 1 and xFree,
        // or the band pixels would be read on a tab.
        ASSERT_GT(xFree, rc1.right + 80);
        if (dwStyle == 0)
        {
            EXPECT_EQ(crBand, canvas.At(xFree, 1));
            // The edge line is the third row outside the page on either side. The top is
            // inclusive, so that is top - 3 above; the bottom is exclusive, so it is bottom + 2
            // below.
            EXPECT_EQ(kWhite, canvas.At(xFree, rcDisplay.top - 3));
            // The selected item: white left edge, black right edge.
            EXPECT_EQ(kWhite, canvas.At(rc0.left, rc0.top + 6));
            // The right edge is exclusive, so the item's last column is right - 1.
            EXPECT_EQ(kBlack, canvas.At(rc0.right - 1, rc0.top + 6));
        }
        else
        {
            EXPECT_EQ(crBand, canvas.At(xFree, rcClient.bottom - 1));
            EXPECT_EQ(kBlack, canvas.At(xFree, rcDisplay.bottom + 2));
            EXPECT_EQ(kWhite, canvas.At(rc0.left, rc0.top + 6));
        }
        // The separator after the unselected item 1, and the page frame.
        EXPECT_EQ(kShadow, canvas.At(rc1.right - 1, (rc1.top + rc1.bottom) / 2));
        EXPECT_EQ(kShadow, canvas.At(rcDisplay.left, (rcDisplay.top + rcDisplay.bottom) / 2));
        EXPECT_EQ(kFace, canvas.At(rcDisplay.CenterPoint().x, rcDisplay.CenterPoint().y));
        tab.DestroyWindow();
    }
}

TEST_F(TabSkinPaintTest, TabsWithoutItemsOrWithoutRoomPaintNothing)
{
    COXSkinSetXP set;
    COXSkinnedTabCtrl empty;
    MakeTabs(empty, 0, 0);
    DibCanvas canvas(300, 120);
    Prefill(canvas);
    ((COXTabSkinXP*)set.GetTabSkin())->PaintTabs(&canvas.m_dc, &empty);
    // A raw DIB pixel holds red in the higher byte and blue in the lowest, the reverse of a
    // COLORREF, so RGB(1, 2, 3) reads as 0x010203. The mask drops the unused top byte.
    for (DWORD p : canvas.Pixels())
        ASSERT_EQ(0x010203u, p & 0xFFFFFF);
    COXSkinnedTabCtrl none;
    // Two items but a client area of 0 by 0. The canvas still holds the prefill from the first
    // half, so it needs no new one.
    MakeTabs(none, 0, 2, 0, 0);
    ((COXTabSkinXP*)set.GetTabSkin())->PaintTabs(&canvas.m_dc, &none);
    EXPECT_EQ(kPrefill, canvas.At(0, 0));
}

TEST_F(TabSkinPaintTest, TwoRowsOfTabsGetNoBand)
{
    COXSkinSetXP set;
    CountingTabSkin skin(&set);
    for (DWORD dwStyle : { (DWORD)0, (DWORD)TCS_MULTILINE })
    {
        COXSkinnedTabCtrl tab;
        // Six items in 120 pixels must wrap when multiple rows are allowed; 400 pixels are for the
        // single-row case.
        MakeTabs(tab, dwStyle, 6, dwStyle ? 120 : 400);
        DibCanvas canvas(400, 120);
        // The skin outlives the loop pass, so its count starts again for each control.
        skin.m_nBands = 0;
        skin.PaintTabs(&canvas.m_dc, &tab);
        EXPECT_EQ(tab.GetRowCount() <= 1 ? 1 : 0, skin.m_nBands) << tab.GetRowCount();
        // Without this the multiline pass could end up with one row and succeed without having
        // tried the case with no band.
        if (dwStyle)
            EXPECT_GE(tab.GetRowCount(), 2);
        tab.DestroyWindow();
    }
}

TEST_F(TabSkinPaintTest, ScrollArrowsFillByPositionAndShowTheHotFrameOnlyWhenEnabled)
{
    COXSkinSetXP set;
    COXTabSkinXP* pSkin = (COXTabSkinXP*)set.GetTabSkin();
    COXSkinnedTabCtrl tab;
    MakeTabs(tab, 0, 3);
    CWnd upDown;
    // Made by hand as a child of the tab control, which creates its own scroll buttons only when
    // the tabs do not fit.
    ASSERT_TRUE(upDown.Create(UPDOWN_CLASSA, NULL, WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(260, 0, 300, 20), &tab, 1));
    upDown.SendMessage(UDM_SETRANGE32, 0, 3);
    COLORREF crArrow = set.GetTabBorderColor();
    CRect rcClient;
    upDown.GetClientRect(&rcClient);
    // Arrow interiors: left half and right half, from the drawing's rule.
    CRect area(rcClient.left + 2, rcClient.top + 2, rcClient.right - 2, rcClient.bottom);
    // With a client area of 40 by 20 the area is (2, 2) to (38, 20), so the left half covers
    // columns 2 to 19 and the right half 20 to 37.
    CRect left(area.left, area.top, area.left + area.Width() / 2, area.bottom);
    CRect right(left.right, area.top, area.right, area.bottom);
    auto interior = [](const CRect& half, bool bLeft) {
        // Centres a 4 by 8 arrow in the half. The left half is 18 by 18 at (2, 2), so x is 2 + 7 =
        // 9 and y is 2 + 5 = 7, and the point read is (12, 10). In the right half it is (28, 10).
        int x = half.left + (half.Width() - 4) / 2, y = half.top + (half.Height() - 8) / 2;
        return CPoint(bLeft ? x + 3 : x + 1, y + 3);
    };
    struct Case
    {
        int nPos;
        bool bLeftFilled, bRightFilled;
    };
    // The range is 0 to 3. At 0 there is nothing further left and at 3 nothing further right, so
    // that arrow is not filled; at 1 both are.
    for (const Case& c : { Case{ 0, false, true }, Case{ 1, true, true }, Case{ 3, true, false } })
    {
        SCOPED_TRACE(c.nPos);
        upDown.SendMessage(UDM_SETPOS32, 0, c.nPos);
        DibCanvas canvas(rcClient.Width(), rcClient.Height());
        pSkin->PaintScrollButtons(&canvas.m_dc, &upDown);
        EXPECT_EQ(c.bLeftFilled, canvas.At(interior(left, true).x, interior(left, true).y) == crArrow);
        EXPECT_EQ(c.bRightFilled, canvas.At(interior(right, false).x, interior(right, false).y) == crArrow);
    }
    // The hot frame: raised while the button is up, sunken while down, none
    // on a disabled arrow.
    upDown.SendMessage(UDM_SETPOS32, 0, 0);
    struct HotCase
    {
        bool bOverLeft;
        SHORT nButton;
        COLORREF crCorner;   // top-left of the frame; kPrefill: none
    };
    // The high bit of a key state means that the key is down. The last case puts the cursor over
    // the left arrow, which is disabled at position 0.
    for (const HotCase& h : { HotCase{ false, 0, kWhite }, HotCase{ false, (SHORT)0x8000, kBlack },
                              HotCase{ true, 0, kPrefill } })
    {
        const CRect& half = h.bOverLeft ? left : right;
        CPoint pt = half.CenterPoint();
        upDown.ClientToScreen(&pt);
        // The cursor position is in screen coordinates, hence the conversion of the half's centre
        // above.
        m_seam.ptCursor = pt;
        m_seam.keyStates[VK_LBUTTON] = h.nButton;
        DibCanvas canvas(rcClient.Width(), rcClient.Height());
        pSkin->PaintScrollButtons(&canvas.m_dc, &upDown);
        COLORREF crAt = canvas.At(half.left + 1, half.top + 1);
        // The canvas is not prefilled in this loop, so kPrefill is only a marker in the table. A
        // missing frame shows as a corner that is neither white nor black.
        if (h.crCorner == kPrefill)
            EXPECT_TRUE(crAt != kWhite && crAt != kBlack);
        else
            EXPECT_EQ(h.crCorner, crAt);
    }
    upDown.DestroyWindow();
}

TEST_F(TabSkinPaintTest, The2003ScrollArrowsLieOnTheBandAllTheirHeight)
{
    COXSkinSet2003 set;
    COXTabSkinXP* pSkin = (COXTabSkinXP*)set.GetTabSkin();
    COXSkinnedTabCtrl tab;
    MakeTabs(tab, 0, 3);
    CRect rcDisplay = COXTabSkinXP::DisplayRect(&tab);
    const int yBandEnd = rcDisplay.top - 3;   // the band's rows end here
    ASSERT_GT(yBandEnd, 4);
    CWnd upDown;
    ASSERT_TRUE(upDown.Create(UPDOWN_CLASSA, NULL, WS_CHILD | WS_VISIBLE | UDS_HORZ,
                              CRect(260, 0, 300, rcDisplay.top), &tab, 1));
    upDown.SendMessage(UDM_SETRANGE32, 0, 3);
    CRect rcClient;
    upDown.GetClientRect(&rcClient);
    // The control reaches down to the page's top, three rows past the band's end, so the loop
    // below has rows to check. Its top is at row 0 of the tab control, so rows of both can be
    // compared directly.
    ASSERT_GT(rcClient.bottom, yBandEnd);
    DibCanvas canvas(rcClient.Width(), rcClient.Height());
    Prefill(canvas);
    pSkin->PaintScrollButtons(&canvas.m_dc, &upDown);
    // The band's gradient: light far from the page, the page-side colour at its end...
    COLORREF crEnd = canvas.At(0, yBandEnd - 1);
    // Column 0 lies left of the arrows, so only the background is read. The two ends must differ,
    // or a flat fill would pass as a gradient.
    EXPECT_NE(canvas.At(0, 0), crEnd);
    EXPECT_NE(ScaleColor(kFace, 1.2f, 1.2f, 1.2f), crEnd);
    // ...and below the band's end the arrows keep that colour, not the XP face.
    for (int y = yBandEnd; y < rcClient.bottom; y++)
        EXPECT_EQ(crEnd, canvas.At(0, y)) << y;
    upDown.DestroyWindow();
}

TEST_F(TabSkinPaintTest, TheFocusRectangleSpansTheWholeItemHeight)
{
    COXSkinSetXP set;
    COXTabSkinXP* pSkin = (COXTabSkinXP*)set.GetTabSkin();
    COXSkinnedTabCtrl tab;
    MakeTabs(tab, 0, 3);
    DibCanvas canvas(100, 40);
    Prefill(canvas);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_TAB;
    dis.itemID = 0;
    dis.itemState = 1;
    dis.hDC = canvas.m_dc.GetSafeHdc();
    dis.rcItem = CRect(10, 5, 90, 30);
    pSkin->DrawTabItem(&dis, &tab);
    auto dotsInRow = [&](int y) {
        // Counts pixels that are not the face colour in columns 14 to 85, four pixels in from
        // either side of the item, which keeps the rectangle's upright sides out.
        int n = 0;
        for (int x = 14; x < 86; x++)
            n += canvas.At(x, y) != kFace ? 1 : 0;
        return n;
    };
    EXPECT_EQ(0, dotsInRow(6));
    // The item covers rows 5 to 29, so 2 pixels inside gives rows 7 and 27, and rows 6 and 28 must
    // stay empty. A dotted line sets only part of the 72 pixels, so the limit of 20 leaves room
    // for its pattern.
    EXPECT_GE(dotsInRow(7), 20) << "2 pixels inside the item's top";
    EXPECT_GE(dotsInRow(27), 20) << "2 pixels inside the item's bottom";
    EXPECT_EQ(0, dotsInRow(28));
    tab.DestroyWindow();
}

TEST_F(TabSkinPaintTest, AdjustTabRectWidensAtTheEdgesCloseToThePage)
{
    COXSkinSetXP set;
    struct Case
    {
        DWORD dwStyle;
        int cx, cy;
        CRect expected;
    };
    const Case cases[] = {
        { 0, 300, 120, CRect(8, 10, 22, 22) },            // tabs on top: the top stays
        { TCS_BOTTOM, 300, 120, CRect(8, 8, 22, 20) },    // tabs below: the bottom stays
        { 0, 0, 0, CRect(10, 10, 20, 20) },               // no client area: nothing
    };
    for (const Case& c : cases)
    {
        COXSkinnedTabCtrl tab;
        MakeTabs(tab, c.dwStyle, 2, c.cx, c.cy);
        CRect rect(10, 10, 20, 20);
        // The rectangle starts as (10, 10, 20, 20) and each edge that moves goes outwards by the 2
        // passed here. With tabs on top, left becomes 8, and right and bottom become 22.
        set.GetTabSkin()->AdjustTabRect(rect, 2, &tab);
        EXPECT_EQ(c.expected, rect) << c.dwStyle << " " << c.cx;
        tab.DestroyWindow();
    }
}

TEST_F(TabSkinPaintTest, TheTabControlRoutesItsPaintingToTheSkin)
{
    COXSkinnedTabCtrl tab;
    MakeTabs(tab, 0, 2);
    // IsKindOf follows the runtime class chain and not the C++ one, so this fails if a class names
    // the wrong base there.
    EXPECT_TRUE(tab.IsKindOf(RUNTIME_CLASS(CTabCtrl)));
    COX3DTabViewContainer container;
    EXPECT_TRUE(container.IsKindOf(RUNTIME_CLASS(COXSkinnedTabCtrl)));
    // Without a skinned application the private Classic skin paints.
    tab.Invalidate();
    tab.UpdateWindow();
    EXPECT_NE(nullptr, tab.GetTabSkin());
    tab.DestroyWindow();
}

// Clips the rectangle to the canvas, so one reaching outside is no error. Text is looked for by
// count because the exact pixels of the letters depend on the font.
int CountColor(const DibCanvas& canvas, const CRect& rect, COLORREF cr)
{
    int n = 0;
    for (int y = rect.top > 0 ? rect.top : 0; y < rect.bottom && y < canvas.m_h; y++)
        for (int x = rect.left > 0 ? rect.left : 0; x < rect.right && x < canvas.m_w; x++)
            n += canvas.At(x, y) == cr;
    return n;
}

class StatusSkinTest : public TabSkinPaintTest
{
protected:
    CStatusBar m_bar;
    void SetUp() override
    {
        TabSkinPaintTest::SetUp();
        const UINT ids[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM };
        ASSERT_TRUE(m_bar.Create(m_pFrame));
        m_pFrame->RecalcLayout();
        // The test resources hold no indicator strings: the texts are set below.
        m_bar.SetIndicators(ids, 3);
        m_bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, 150);
        m_bar.SetPaneInfo(1, ID_INDICATOR_CAPS, SBPS_NORMAL, 40);
        m_bar.SetPaneInfo(2, ID_INDICATOR_NUM, SBPS_NORMAL, 40);
        m_bar.SetPaneText(0, "Ready");
        m_bar.SetPaneText(1, "CAP");
        m_bar.SetPaneText(2, "NUM");
        // Laid out again, because the pane settings were changed after the first layout.
        m_pFrame->RecalcLayout();
    }
};

TEST_F(StatusSkinTest, IndicatorsFollowTheKeysAndPlainPanesKeepTheirText)
{
    COXSkinSetXP set;
    COXStatusBarSkinXP* pSkin = (COXStatusBarSkinXP*)set.GetStatusBarSkin();
    CRect rcClient;
    m_bar.GetClientRect(&rcClient);
    // The low bit of a key state is the toggle, unlike the high bit, which means held down.
    m_seam.keyStates[VK_CAPITAL] = 1;   // toggled on
    m_seam.keyStates[VK_NUMLOCK] = 0;
    DibCanvas canvas(rcClient.Width(), rcClient.Height());
    pSkin->DrawPanes(&canvas.m_dc, &m_bar);
    CRect caps = COXStatusBarSkinXP::PaneRect(&m_bar, 1), num = COXStatusBarSkinXP::PaneRect(&m_bar, 2),
          plain = COXStatusBarSkinXP::PaneRect(&m_bar, 0);
    // Each indicator pane must hold its own colour and none of the other, so a text drawn twice or
    // in the wrong state fails.
    EXPECT_GT(CountColor(canvas, caps, kText), 0);
    EXPECT_EQ(0, CountColor(canvas, caps, kGray));
    EXPECT_GT(CountColor(canvas, num, kGray), 0);
    EXPECT_EQ(0, CountColor(canvas, num, kText));
    // The plain pane: the bar's own DrawItem wrote its text on the face.
    EXPECT_GT(plain.Width() * plain.Height() - CountColor(canvas, plain, kFace), 0);
    // Read before DrawPaneFrames runs, so the pane's corner still shows the plain face.
    EXPECT_EQ(kFace, canvas.At(plain.left + 1, plain.top + 1));
    // The pane's rectangle is 6 pixels wider than the width of 40 given to SetPaneInfo.
    EXPECT_EQ(6 + 40, num.Width());

    pSkin->DrawPaneFrames(&canvas.m_dc, &m_bar);
    COLORREF crFrame = OffsetColor(kFace, 17, 12, 16);
    EXPECT_EQ(crFrame, canvas.At(caps.left, caps.CenterPoint().y));
    EXPECT_EQ(crFrame, canvas.At(num.right - 1, num.CenterPoint().y));
}

TEST_F(StatusSkinTest, TheSizeGripNeedsAResizableFrameThatIsNotMaximised)
{
    COXSkinSetXP set;
    struct Case
    {
        DWORD dwRemove, dwAdd;
        bool bGrip;
    };
    // The frame starts resizable and not maximised, so the first case changes nothing and shows
    // the grip; each later case breaks one of the two conditions.
    for (const Case& c : { Case{ 0, 0, true }, Case{ WS_THICKFRAME, 0, false }, Case{ 0, WS_MAXIMIZE, false } })
    {
        m_pFrame->ModifyStyle(c.dwRemove, c.dwAdd);
        EXPECT_EQ(c.bGrip, (bool)COXStatusBarSkinXP::HasSizeGrip(&m_bar));
        CRect rcClient;
        m_bar.GetClientRect(&rcClient);
        DibCanvas canvas(rcClient.Width(), rcClient.Height());
        Prefill(canvas);
        set.GetStatusBarSkin()->DrawSizeGrip(&canvas.m_dc, &m_bar);
        // The canvas was prefilled, so a surviving prefill near the corner shows that no grip was
        // drawn there.
        EXPECT_EQ(c.bGrip ? kShadow : kPrefill, canvas.At(rcClient.right - 2, rcClient.bottom - 2));
        // Swapping the two arguments undoes the change, so each case starts from the same style.
        m_pFrame->ModifyStyle(c.dwAdd, c.dwRemove);
    }
}

TEST_F(TabSkinPaintTest, TheFrameSkinsFrameAndColourInEachLook)
{
    COXSkinSetClassic classic;
    COXSkinSetXP xp;
    COXSkinSet2003 office;
    struct Case
    {
        COXSkinSet* pSet;
        COLORREF crBk, crBorder;
    };
    const Case cases[] = {
        { &classic, kFace, kShadow },
        { &xp, kFace, kShadow },
        { &office, kFace, OffsetColor(kShadow, 38) },   // styles off
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((LPCSTR)c.pSet->GetName());
        COXFrameSkin* pSkin = c.pSet->GetFrameSkin();
        EXPECT_EQ(c.crBk, pSkin->GetBkColor());
        EXPECT_EQ(c.crBorder, pSkin->GetBorderColor());
        CRect rect(5, 5, 10, 10);
        pSkin->AdjustFrameRect(rect, 7);
        // Only the XP and 2003 frame skins are of the XP class. The cast must not be made for the
        // Classic one, which ends its pass after the rectangle check.
        COXFrameSkinXP* pXP = c.pSet != &classic ? (COXFrameSkinXP*)pSkin : nullptr;
        // The 7 passed in does not show in the result: the XP looks grow the rectangle by 1 on
        // each side, from 5 to 4 and from 10 to 11, and Classic leaves it alone.
        EXPECT_EQ(pXP != nullptr ? CRect(4, 4, 11, 11) : CRect(5, 5, 10, 10), rect);
        if (pXP == nullptr)
            continue;
        DibCanvas canvas(20, 20);
        Prefill(canvas);
        pXP->DrawFrameOn(&canvas.m_dc, CRect(0, 0, 20, 20));
        EXPECT_EQ(c.crBorder, canvas.At(0, 0));
        EXPECT_EQ(c.crBorder, canvas.At(19, 10));
        // The border is one pixel wide, so the next pixel inward keeps the prefill.
        EXPECT_EQ(kPrefill, canvas.At(1, 1));
    }
}

TEST_F(TabSkinPaintTest, TheSkinSetsGiveBackEveryGdiObject)
{
    // Must succeed before a set is made, or the two counts compared below would mean nothing.
    ASSERT_TRUE(StartGdiObjectCount());
    // Made once first: the process-wide caches of the skins are filled.
    { COXSkinSetClassic a; COXSkinSetXP b; COXSkinSet2003 c; }
    // Taken after the first sets are gone, so objects kept in the caches for good are in both
    // counts and are not mistaken for lost ones.
    GdiCounts before = LiveGdiObjects();
    // Five rounds make a loss grow: one object kept in each round would leave the second count 5
    // higher.
    for (int i = 0; i < 5; i++)
    {
        COXSkinSetClassic a;
        COXSkinSetXP b;
        COXSkinSet2003 c;
        EXPECT_NE(nullptr, b.GetTabSkin());
        EXPECT_NE(nullptr, c.GetStatusBarSkin());
    }
    EXPECT_EQ(before, LiveGdiObjects());
}

} // namespace
