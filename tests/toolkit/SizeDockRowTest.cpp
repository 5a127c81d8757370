/*
 * Checks the numbers behind docking bars and caption strips by passing hand-built rows, rectangles
 * and flags to the toolkit's layout functions, with no window created. Rows are flat arrays of
 * OXRowEntry built by four small helpers; they are measured first, and the measure then supplies
 * the length that is shared out among the size bars. Other tests walk a table of inputs and
 * expected results, choosing values on both sides of a limit so that a shift by one pixel fails.
 * The caption tests first cut the client area out of a window rectangle and then lay out caption
 * and buttons in the strip that this leaves.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "toolkit/docking/COXDockBarTabCtrl.h"
#include "toolkit/docking/COXDockRowModel.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockContext.h"
#include "toolkit/skins/COXCaptionBarSkin.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetClassic.h"
#include "toolkit/skins/COXSkinSetXP.h"

// The arithmetic of size bars, size dock rows, the size dock context and
// the caption layout, on plain values.

namespace {

// Rows lie one after another in a single array, separated by row ends. One row end leads the array
// and another closes each row, so the first bar sits at index 1, which is where the measuring and
// sharing start.
OXRowEntry End()
{
    return { OXRowEntry::RowEnd, 0, 0, FALSE, FALSE };
}
// A placeholder occupies an array index but has no extent and is not visible, so it shifts the
// indices of later bars without changing any length.
OXRowEntry Hole()
{
    return { OXRowEntry::PlaceHolder, 0, 0, FALSE, FALSE };
}
// The last field tells the two kinds of bar apart: TRUE marks a size bar, which takes part in the
// sharing, while Plain() passes FALSE for a bar whose length counts as fixed.
OXRowEntry Size(int nAlong, int nAcross = 30, BOOL bVisible = TRUE)
{
    return { OXRowEntry::Bar, nAlong, nAcross, bVisible, TRUE };
}
OXRowEntry Plain(int nAlong, int nAcross = 30, BOOL bVisible = TRUE)
{
    return { OXRowEntry::Bar, nAlong, nAcross, bVisible, FALSE };
}

// Shares of a row starting at 1 whose free length (length + border x
// visible - fixed) is nFree.
std::vector<int> Shares(std::vector<OXRowEntry> row, int nFree, int nBorder = 2)
{
    OXRowMeasure m = COXDockRowModel::Measure(row.data(), (int)row.size(), 1);
    // Solves the relation above for the length, so that a test can state the free length directly.
    // For 100, 100 and 50 with 500 free, the two gaps of 8 make 16 fixed, and the length passed is
    // 500 - 2 * 3 + 16 = 510.
    int nLength = nFree - nBorder * m.nVisible + m.nFixedLength;
    // The marker shows which slots were written. Plain bars, placeholders and row ends keep -999
    // and are dropped from the result, so the expected lists hold size bars alone, and -999 must
    // not be used as an expected share.
    std::vector<int> shares(row.size(), -999);
    COXDockRowModel::Distribute(row.data(), (int)row.size(), 1, nLength, nBorder, shares.data(), nullptr);
    std::vector<int> result;
    for (size_t i = 0; i < row.size(); i++)
        if (shares[i] != -999)
            result.push_back(shares[i]);
    return result;
}

// With 501 free and a measured total of 250, a bar of 100 gets 501 * 100 / 250 = 200.4, rounded to
// 200, and the bar of 50 gets 100.2, rounded to 100. The shares add up to 500, and the remaining
// pixel is given to no bar.
TEST(SizeDockRowTest, SharesFollowTheExtentsAndLeaveTheRoundingUnassigned)
{
    std::vector<OXRowEntry> row = { End(), Size(100), Size(100), Hole(), Size(50), End() };
    EXPECT_EQ((std::vector<int>{ 200, 200, 100 }), Shares(row, 500));
    EXPECT_EQ((std::vector<int>{ 200, 200, 100 }), Shares(row, 501));
    // Nothing measured: the first size bar takes all.
    std::vector<OXRowEntry> empty = { End(), Size(0), Plain(40), Size(0), End() };
    EXPECT_EQ((std::vector<int>{ 300, 0 }), Shares(empty, 300));
    // An over-full row: a negative quotient rounds up by the added half.
    std::vector<OXRowEntry> full = { End(), Size(100), Size(100), End() };
    EXPECT_EQ((std::vector<int>{ -4, -4 }), Shares(full, -11));
    // A row without size bars is not shared.
    std::vector<OXRowEntry> plain = { End(), Plain(40), End() };
    int share = 0;
    EXPECT_FALSE(COXDockRowModel::Distribute(plain.data(), 3, 1, 100, 2, &share, nullptr));
}

// Visible size bars give 100 + 60 + 10 + 5 = 175. The fixed part is the plain bar's 30 plus two
// gaps of 8: one between 100 and 60, the other between 10 and 5, because the hidden bar and the
// placeholder in between are skipped. The thickness of 50 comes from the plain bar, and the 999
// after the closing row end is not reached.
TEST(SizeDockRowTest, TheMeasureCountsGapsOnlyBetweenNeighbouringSizeBars)
{
    // A size toolbar counts as a plain bar: it breaks the gap.
    std::vector<OXRowEntry> row = { End(), Size(100, 40), Size(60, 20), Plain(30, 50), Size(10), Size(20, 30, FALSE),
                                    Hole(), Size(5), End(), Size(999) };
    OXRowMeasure m = COXDockRowModel::Measure(row.data(), (int)row.size(), 1);
    EXPECT_EQ(175, m.nSizeLength);
    EXPECT_EQ(30 + 8 + 8, m.nFixedLength);
    EXPECT_EQ(50, m.nThickness);
    EXPECT_EQ(4, m.nSizeBars);
    EXPECT_EQ(5, m.nVisible);
    EXPECT_EQ(175 + 46, m.nTotal);
}

// The expected 0x1603 can be traced in two parts. The low byte equals the three visible bars. The
// upper part is 22: the size bars at indices 1 and 2 add 2 and 3 to make 5, the row end doubles it
// to 10, the plain bar adds 1, and the last row end doubles 11 to 22.
TEST(SizeDockRowTest, TheSignatureDoublesAtRowEndsAndAddsSizeBarIndices)
{
    std::vector<OXRowEntry> row = { End(), Size(10), Size(10), End(), Plain(10), End() };
    EXPECT_EQ(0x1603u, COXDockRowModel::Signature(row.data(), (int)row.size()));
    // Hidden bars and placeholders add nothing.
    std::vector<OXRowEntry> hidden = { End(), Size(10), Hole(), Size(10, 30, FALSE), End(), Plain(10), End() };
    EXPECT_EQ(((((2u * 2) + 1) * 2) << 8) | 2u, COXDockRowModel::Signature(hidden.data(), (int)hidden.size()));
}

TEST(SizeDockRowTest, TheRowUnderAPointEndsWhereItsThicknessRunsOut)
{
    // Rows of 40 and 30 (a hidden bar of 90 does not count), border 2: the
    // leading row end starts at -2, the rows end at 36 and 64.
    std::vector<OXRowEntry> rows = { End(), Size(10, 40), Plain(10, 20), End(), Size(10, 30), Size(10, 90, FALSE),
                                     End() };
    int n = (int)rows.size();
    // The result is the index of the row end that closes the row found, not of its first bar.
    // Index 0 means a point before the first row, and 7, the entry count, a point behind the last
    // one. Neighbouring rows overlap by the border: -2 + 40 - 2 = 36, then 36 + 30 - 2 = 64.
    struct { int nCentre; int nRow; } cases[] = {
        { -3, 0 }, { -2, 3 }, { 0, 3 }, { 35, 3 }, { 36, 6 }, { 63, 6 }, { 64, 7 }, { 500, 7 },
    };
    for (auto c : cases)
        EXPECT_EQ(c.nRow, COXDockRowModel::FindRow(rows.data(), n, c.nCentre, 2)) << c.nCentre;
    EXPECT_EQ(2, COXDockRowModel::CountInRow(rows.data(), n, 3, -1));
    EXPECT_EQ(1, COXDockRowModel::CountInRow(rows.data(), n, 3, 1));
    EXPECT_EQ(2, COXDockRowModel::CountInRow(rows.data(), n, 6, -1));
    // The walk back stops at the leading row end, or finds none.
    EXPECT_EQ(4, COXDockRowModel::RowStart(rows.data(), n, 5));
    EXPECT_EQ(0, COXDockRowModel::RowStart(rows.data(), n, 99));
    std::vector<OXRowEntry> noLead = { Size(10), Size(10), End() };
    EXPECT_EQ(0, COXDockRowModel::RowStart(noLead.data(), 3, 1));
}

// The snap position lies 2 before the edge and catches coordinates from 11 before it. With the
// edge at 0, -11 becomes -2 while -12 stays; with the edge at 100, 91 is 9 before it and becomes
// 98.
TEST(SizeDockRowTest, InsertionPointsJustBeforeTheEdgeSnapToIt)
{
    struct { int nCoord; int nSnapped; } cases[] = {
        { -12, -12 }, { -11, -2 }, { -7, -2 }, { -3, -2 }, { -2, -2 }, { 0, 0 }, { 40, 40 },
    };
    for (auto c : cases)
        EXPECT_EQ(c.nSnapped, COXDockRowModel::SnapInsert(c.nCoord, 0)) << c.nCoord;
    EXPECT_EQ(98, COXDockRowModel::SnapInsert(91, 100));
}

// The row keeps its total of 300 while one bar is maximised: the others shrink to 21, and the
// chosen bar gains what they lose, 150 - 21 = 129 and 50 - 21 = 29, which makes 258.
TEST(SizeDockRowTest, MaximisingCollapsesTheOthersAndRestoringGivesTheEarlierSizes)
{
    OXMaxEntry row[3] = { { 100, 0, TRUE, FALSE }, { 150, 0, TRUE, FALSE }, { 50, 0, TRUE, FALSE } };
    COXRowMaximizer::Apply(row, 3, 0, TRUE);
    EXPECT_EQ(100 + 129 + 29, row[0].nLength);
    EXPECT_EQ(21, row[1].nLength);
    EXPECT_EQ(21, row[2].nLength);
    // The test sets the flag of the maximised bar itself between the calls. The next Apply() needs
    // it to see that the row is already collapsed; otherwise the collapsed 21s could be taken for
    // sizes worth saving.
    row[0].bMaximized = TRUE;
    // A second maximise in between keeps the sizes saved by the first.
    COXRowMaximizer::Apply(row, 3, 1, TRUE);
    EXPECT_FALSE(row[0].bMaximized);
    EXPECT_EQ(21, row[0].nLength);
    row[1].bMaximized = TRUE;
    COXRowMaximizer::Apply(row, 3, 1, FALSE);
    EXPECT_EQ(100, row[0].nLength);
    EXPECT_EQ(150, row[1].nLength);
    EXPECT_EQ(50, row[2].nLength);
    EXPECT_FALSE(row[0].bMaximized);
}

// The first two arguments are the dragged tab's index and the target's, and their order gives the
// direction. Moving right from 0 to 2 needs a position of at least 130, moving left from 3 to 2
// one of at most 130. The middle is (100 + 161) / 2 with the half dropped.
TEST(SizeDockRowTest, ATabMovesOnlyPastTheTargetsMiddle)
{
    // Target tab from 100 to 161: middle 130.
    EXPECT_FALSE(COXDockBarTabCtrl::PassedMiddle(0, 2, 129, 100, 161));
    EXPECT_TRUE(COXDockBarTabCtrl::PassedMiddle(0, 2, 130, 100, 161));
    EXPECT_TRUE(COXDockBarTabCtrl::PassedMiddle(3, 2, 130, 100, 161));
    EXPECT_FALSE(COXDockBarTabCtrl::PassedMiddle(3, 2, 131, 100, 161));
}

// Width is half the parent's and height a quarter, fractions dropped: 801 gives 400 and 601 gives
// 150, so the rectangle starts at 401, 451. An empty parent gives an empty rectangle.
TEST(SizeBarGeometryTest, TheDefaultRectangleIsTheParentsLowerRightPart)
{
    EXPECT_EQ(CRect(401, 451, 801, 601), COXSizeControlBar::DefaultBarRect(801, 601));
    EXPECT_EQ(CRect(0, 0, 0, 0), COXSizeControlBar::DefaultBarRect(0, 0));
}

// The grip position is scaled to the floating width. On a horizontal bar it comes from the height
// and runs backwards: 5 * 300 / 30 = 50, and 300 - 50 = 250. On a vertical bar it comes from the
// width: 50 * 200 / 100 = 100. The result stays between 5 and the width less 20, so 99 scales to
// 198 and is cut to 180. A docked bar always gets 10 as the vertical offset here, while a floating
// one keeps its own.
TEST(SizeBarGeometryTest, TheDragOffsetKeepsTheCursorOnTheFloatingFrame)
{
    struct
    {
        CRect rect;
        CPoint pt;
        int W;
        BOOL bHorz, bDocked;
        CPoint offset;
    } cases[] = {
        { CRect(0, 0, 400, 30), CPoint(10, 5), 300, TRUE, TRUE, CPoint(250, 10) },
        { CRect(0, 0, 400, 30), CPoint(10, 29), 300, TRUE, TRUE, CPoint(10, 10) },
        { CRect(0, 0, 100, 300), CPoint(50, 40), 200, FALSE, TRUE, CPoint(100, 10) },
        { CRect(0, 0, 100, 300), CPoint(50, 40), 200, FALSE, FALSE, CPoint(100, 40) },
        { CRect(0, 0, 100, 300), CPoint(99, 40), 200, FALSE, TRUE, CPoint(180, 10) },
        // A zero height or width: 5.
        { CRect(0, 0, 400, 0), CPoint(10, 0), 300, TRUE, TRUE, CPoint(5, 10) },
        { CRect(0, 0, 0, 300), CPoint(0, 7), 300, FALSE, FALSE, CPoint(5, 7) },
        // A narrow frame: the upper bound first, then the lower one.
        { CRect(0, 0, 100, 300), CPoint(90, 7), 20, FALSE, TRUE, CPoint(5, 10) },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.offset, COXSizeControlBar::ComputeDragOffset(c.rect, c.pt, c.W, c.bHorz, c.bDocked))
            << c.pt.x << "," << c.pt.y;
}

// Each axis is tested separately. Moving 3 pixels on both axes at once does not start a drag, but
// 4 pixels on one axis does, in either direction.
TEST(SizeBarGeometryTest, TheOwnDragStartsAfterMoreThanThreePixels)
{
    CPoint ptPress(50, 50);
    EXPECT_FALSE(COXSizeControlBar::PassesDragThreshold(ptPress, CPoint(53, 47)));
    EXPECT_TRUE(COXSizeControlBar::PassesDragThreshold(ptPress, CPoint(54, 50)));
    EXPECT_TRUE(COXSizeControlBar::PassesDragThreshold(ptPress, CPoint(50, 46)));
}

TEST(SizeDockContextGeometryTest, OutlinesSpanTheWidenedAreaAndAreCutWhenNearlyAsLarge)
{
    CRect rectArea = COXSizeDockContext::WidenArea(CRect(100, 50, 700, 450), 30, 0);
    EXPECT_EQ(CRect(70, 50, 700, 450), rectArea);
    CRect rectBar(200, 100, 350, 400);
    EXPECT_EQ(CRect(70, 100, 700, 130), COXSizeDockContext::RowOutline(rectArea, rectBar, CSize(300, 30)));
    EXPECT_EQ(CRect(200, 50, 340, 450), COXSizeDockContext::ColumnOutline(rectArea, rectBar, CSize(140, 300)));
    // Area 630 x 400: a horizontal size of 613 or more is cut to 629 / 3.
    EXPECT_EQ(CRect(200, 100, 812, 130), COXSizeDockContext::DockedHorz(rectArea, CPoint(200, 100), CSize(612, 30)));
    // The cut starts 17 short of the area's width but 16 short of its height: 613 of 630 becomes
    // 629 / 3 = 209, and 384 of 400 becomes 399 / 3 = 133. One pixel less is left alone, even
    // where the outline then reaches past the area.
    EXPECT_EQ(CRect(200, 100, 409, 130), COXSizeDockContext::DockedHorz(rectArea, CPoint(200, 100), CSize(613, 30)));
    EXPECT_EQ(CRect(200, 100, 340, 483), COXSizeDockContext::DockedVert(rectArea, CPoint(200, 100), CSize(140, 383)));
    EXPECT_EQ(CRect(200, 100, 340, 233), COXSizeDockContext::DockedVert(rectArea, CPoint(200, 100), CSize(140, 384)));
    // The divisor is the given count plus one, so two bars already present leave a third, and an
    // empty row gives the whole length without a division by zero.
    EXPECT_EQ(210, COXSizeDockContext::ShareOf(630, 2));
    EXPECT_EQ(630, COXSizeDockContext::ShareOf(630, 0));
}

// The width of 100 is kept and the rectangle moves until its nearer edge meets the point. A point
// exactly on the right edge, 200, counts as held, unlike in CRect::PtInRect, which excludes that
// edge.
TEST(SizeDockContextGeometryTest, ARectangleShiftsJustEnoughToHoldThePoint)
{
    struct { int x; CRect rect; } cases[] = {
        { 150, CRect(100, 0, 200, 10) }, { 50, CRect(50, 0, 150, 10) }, { 260, CRect(160, 0, 260, 10) },
        { 200, CRect(100, 0, 200, 10) },
    };
    for (auto& c : cases)
    {
        CRect rect(100, 0, 200, 10);
        COXSizeDockContext::ContainX(rect, c.x);
        EXPECT_EQ(c.rect, rect) << c.x;
    }
}

// Caption layouts: (look, strip, flags, floating) -> client rectangle,
// caption, close and maximise rectangles, for a window (0,0)-(200,100)
// seen from its client area.
struct LayoutCase
{
    const char* name;
    bool b2003;
    DWORD dwStyle;
    DWORD dwFlags;
    CRect client, caption, close, max;
};

TEST(CaptionLayoutTest, StripsButtonsAndClientAreasFollowLookStyleAndFlags)
{
    // The strip lies across the bar's direction: a top-aligned bar carries it at the left, running
    // downwards, and a left-aligned one along the top. A floating bar has no strip, so its buttons
    // are empty and its caption rectangle covers the area without being cut.
    const DWORD H = CBRS_ALIGN_TOP, V = CBRS_ALIGN_LEFT, F = CBRS_ALIGN_TOP | CBRS_FLOATING;
    const CRect E(0, 0, 0, 0);
    LayoutCase cases[] = {
        { "classic vertical strip", false, H, 0, CRect(21, 5, 195, 95), CRect(5, 31, 16, 95), CRect(5, 5, 16, 16),
          CRect(5, 18, 16, 29) },
        { "classic horizontal strip", false, V, 0, CRect(5, 21, 195, 95), CRect(5, 5, 169, 16),
          CRect(184, 5, 195, 16), CRect(171, 5, 182, 16) },
        { "classic without close", false, V, 0x40, CRect(5, 21, 195, 95), CRect(5, 5, 182, 16), E,
          CRect(184, 5, 195, 16) },
        { "classic without buttons", false, V, 0xC0, CRect(5, 21, 195, 95), CRect(5, 5, 195, 16), E, E },
        { "classic floating", false, F, 0, CRect(5, 5, 195, 95), CRect(5, 5, 195, 95), E, E },
        { "classic no caption", false, H, 0x20, CRect(5, 5, 195, 95), CRect(5, 5, 195, 95), E, E },
        { "2003 vertical strip", true, H, 0, CRect(29, 5, 195, 95), CRect(0, 2, 24, 98), CRect(7, 9, 18, 20),
          CRect(7, 23, 18, 34) },
        { "2003 horizontal strip", true, V, 0, CRect(5, 29, 195, 95), CRect(2, 0, 198, 24), CRect(181, 7, 192, 18),
          CRect(167, 7, 178, 18) },
        { "2003 without close", true, V, 0x40, CRect(5, 29, 195, 95), CRect(2, 0, 198, 24), E,
          CRect(181, 7, 192, 18) },
        { "2003 floating", true, F, 0, CRect(5, 5, 195, 95), CRect(0, 0, 200, 100), E, E },
    };
    for (auto& c : cases)
    {
        CRect client(0, 0, 200, 100);
        // The strip thickness, 16 or 24, comes on top of the border of 5, which gives client edges
        // at 21 and 29. The returned flag has to agree with HasStrip(), since both decide whether
        // a caption exists.
        BOOL bStrip = COXCaptionBarSkin::AdjustClientRectFor(client, c.dwStyle, c.dwFlags, c.b2003 ? 24 : 16);
        EXPECT_EQ(c.client, client) << c.name;
        EXPECT_EQ(COXCaptionBarSkin::HasStrip(c.dwStyle, c.dwFlags), bStrip) << c.name;
        OXCaptionLayout layout;
        // Buttons are placed inwards from the end of the strip. In the classic horizontal case,
        // close takes 184 to 195, a gap of 2 puts maximise at 171 to 182, and the caption ends at
        // 169. Without a close button, maximise moves into its place and the caption grows to 182.
        layout.rectWindow = CRect(0, 0, 200, 100);
        layout.dwBarStyle = c.dwStyle;
        layout.dwFlags = c.dwFlags;
        if (c.b2003)
            COXCaptionBarSkin::Layout2003(layout);
        else
            COXCaptionBarSkin::LayoutClassic(layout, 2);
        EXPECT_EQ(c.caption, layout.rectCaption) << c.name;
        EXPECT_EQ(c.close, layout.rectClose) << c.name;
        EXPECT_EQ(c.max, layout.rectMax) << c.name;
    }
    // A strip never runs past the opposite edge.
    CRect small(0, 0, 20, 12);
    // The border leaves 5 to 7 vertically, and adding 16 to the top would give 21. The top is
    // therefore held at the bottom edge, 7, so the height becomes zero rather than negative.
    COXCaptionBarSkin::AdjustClientRectFor(small, CBRS_ALIGN_LEFT, 0, 16);
    EXPECT_EQ(CRect(5, 7, 15, 7), small);
}

// The Classic and XP looks share the layout; each set's skin gives its own
// spacing between the buttons (Classic 2, XP and 2003 3).
TEST(CaptionLayoutTest, EachLookSpacesTheButtonsByItsOwnSpacing)
{
    COXSkinSetClassic classic;
    COXSkinSetXP xp;
    COXSkinSet2003 office2003;
    struct { const char* name; COXSkinSet* pSet; int nSpacing; CRect caption, max; } cases[] = {
        { "classic", &classic, 2, CRect(5, 5, 169, 16), CRect(171, 5, 182, 16) },
        { "xp", &xp, 3, CRect(5, 5, 167, 16), CRect(170, 5, 181, 16) },
        { "2003", &office2003, 3, CRect(5, 5, 167, 16), CRect(170, 5, 181, 16) },
    };
    for (auto& c : cases)
    {
        int nSpacing = c.pSet->GetCaptionBarSkin()->GetButtonSpacing();
        EXPECT_EQ(c.nSpacing, nSpacing) << c.name;
        OXCaptionLayout layout;
        layout.rectWindow = CRect(0, 0, 200, 100);
        layout.dwBarStyle = CBRS_ALIGN_LEFT;
        layout.dwFlags = 0;
        // All three spacings go through the same layout, so the differences come from the spacing
        // alone. With 3, maximise ends at 184 - 3 = 181 and starts at 170, and the caption ends at
        // 167, while close stays where it was.
        COXCaptionBarSkin::LayoutClassic(layout, nSpacing);
        EXPECT_EQ(CRect(184, 5, 195, 16), layout.rectClose) << c.name;
        EXPECT_EQ(c.max, layout.rectMax) << c.name;
        EXPECT_EQ(c.caption, layout.rectCaption) << c.name;
    }
}

} // namespace
