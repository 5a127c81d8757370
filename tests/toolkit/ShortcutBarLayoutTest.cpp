/*
 * Runs tables of inputs with worked results through free functions that place headers and items,
 * pick colours, shift indices and check caller-filled structures, then through the memory block
 * that carries a list item. The first group needs no shortcut bar: rectangles, counts and points
 * go in and plain values come back, and just the group check creates windows. For the second
 * group, Build writes a global block, Bytes copies it into a vector, a test changes or cuts that
 * vector, Block turns it into a global block again and Parse reads it. The tests free each block
 * themselves after Build or Parse. Hand-made image list streams and single-field edits then mark
 * the border between what Parse takes and what it refuses.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <objbase.h>
#include "framework/CWnd.h"
#include "toolkit/docking/COXSHBItemData.h"
#include "toolkit/docking/OXShortcutBarLayout.h"
#include "HeapCheck.h"

// The computations behind the shortcut bar, its lists and the rename edit,
// and the item data that travels between lists.

namespace {

// Headers up to and including the expanded one stack down from the top, the rest stack up from the
// bottom, and the child gets the gap less 5 pixels on each side. With four 18-pixel headers in 400
// and the first expanded, the other three start at 400 - 54 = 346, so the child runs from 18 + 5 =
// 23 to 346 - 5 = 341. With nothing expanded, all headers stay at the top and the child is empty.
TEST(ShortcutBarLayoutTest, HeadersAfterTheExpandedOneStickToTheBottom)
{
    // The text names the row in a failure message. The vector holds one expected top per header,
    // so its length has to equal nCount.
    struct Case { const char* pszWhat; int nCount; int nExpanded; int nHeight2; CRect child; std::vector<int> tops; };
    const CRect rcClient(0, 0, 200, 400);
    const Case cases[] = {
        {"first of four expanded", 4, 0, 18, CRect(5, 23, 195, 341), {0, 346, 364, 382}},
        {"third of four expanded", 4, 2, 18, CRect(5, 59, 195, 377), {0, 18, 36, 382}},
        {"last expanded", 4, 3, 18, CRect(5, 77, 195, 395), {0, 18, 36, 54}},
        {"nothing expanded", 3, -1, 18, CRect(0, 0, 0, 0), {0, 18, 36}},
        {"a taller header", 3, 0, 30, CRect(5, 23, 195, 347), {0, 352, 382}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> heights(c.nCount, SHB_HEADERHEIGHT);
        // One header gets a height of its own, so the layout has to add up the real heights
        // instead of multiplying one. In the row with 30, the last header starts at 400 - 18 = 382
        // and the one before it at 382 - 30 = 352.
        heights[1] = c.nHeight2;
        std::vector<CRect> rects(c.nCount);
        CRect child;
        SHBLayoutHeaders(rcClient, heights.data(), c.nCount, c.nExpanded, rects.data(), child);
        EXPECT_TRUE(child.EqualRect(&c.child)) << c.pszWhat << ": " << child.left << "," << child.top << ","
                                               << child.right << "," << child.bottom;
        for (int i = 0; i < c.nCount; i++)
        {
            EXPECT_EQ(c.tops[i], rects[i].top) << c.pszWhat << " header " << i;
            EXPECT_EQ(heights[i], rects[i].Height()) << c.pszWhat << " header " << i;
            EXPECT_EQ(0, rects[i].left);
            EXPECT_EQ(200, rects[i].right);
        }
    }
    // No room left below the headers: no child area.
    int heights[3] = {150, 150, 150};
    // The child starts out non-empty, so the check below shows that the function itself clears it.
    // The three headers need 450 of the 400 pixels. Placed from the bottom, the last would start
    // at 250 and cover the second; the expected 300 shows that they go on stacking from the top
    // and run out of the client area.
    CRect rects[3], child(1, 1, 2, 2);
    SHBLayoutHeaders(CRect(0, 0, 100, 400), heights, 3, 0, rects, child);
    EXPECT_TRUE(child.IsRectEmpty());
    EXPECT_EQ(300, rects[2].top);
}

// The steps never add up to more than the height: 5 x 20 + 2 x 40 = 180 for 199, 3 x 20 + 40 = 100
// for 100, and 20 for 40. Heights below 40 give an empty schedule, which a caller has to accept as
// no frames at all.
TEST(ShortcutBarLayoutTest, AnimationRunsTwentiesThenForties)
{
    struct Case { int nHeight; std::vector<int> steps; };
    const Case cases[] = {
        {199, {20, 20, 20, 20, 20, 40, 40}},
        {100, {20, 20, 20, 40}},
        {39, {}},          // k = 1: nothing to animate
        {40, {20}},        // k = 2: one frame
        {60, {20, 20}},    // k = 3
        {0, {}},
    };
    for (const Case& c : cases)
    {
        int steps[SHB_MAXANIMFRAMES];
        // The function is told the capacity of the array and returns how many entries it filled.
        // The array isn't initialised, so just the first n entries may be read.
        int n = SHBAnimationSchedule(c.nHeight, steps, SHB_MAXANIMFRAMES);
        EXPECT_EQ(c.steps, std::vector<int>(steps, steps + n)) << "height " << c.nHeight;
    }
}

// Each channel is worked out by itself and clamped. Lightening adds 64 up to 255 (10 becomes 74,
// 200 becomes 255), darkening takes off 128 down to 0 (200 becomes 72, 100 becomes 0), and
// inverting subtracts from 255.
TEST(ShortcutBarLayoutTest, HeaderColours)
{
    EXPECT_EQ(RGB(255, 255, 255), SHBLightColor(RGB(200, 250, 191)));
    // The mask keeps the three colour bytes, so this line makes no demand on the top byte of the
    // result.
    EXPECT_EQ(RGB(74, 64, 255), SHBLightColor(RGB(10, 0, 191)) & 0xFFFFFF);
    EXPECT_EQ(RGB(0, 72, 127), SHBDarkColor(RGB(100, 200, 255)));
    EXPECT_EQ(RGB(0, 0, 0), SHBDarkColor(RGB(127, 0, 128)));
    EXPECT_EQ(RGB(55, 0, 255), SHBInvertColor(RGB(200, 255, 0)));
    // The arrow is red unless the header itself is near red.
    EXPECT_EQ(RGB(255, 0, 0), SHBArrowColor(RGB(192, 192, 192)));
    // Against pure red the channels differ by 55, 40 and 40, a mean of 45, which counts as near
    // red, so the arrow turns blue to stay visible. The grey above differs by 63, 192 and 192, a
    // mean of 149, and keeps the red arrow.
    EXPECT_EQ(RGB(0, 0, 255), SHBArrowColor(RGB(200, 40, 40)));
    EXPECT_EQ(RGB(0, 0, 255), SHBArrowColor(RGB(255, 0, 0)));
    // Two colours are close when the mean of the three channel differences is at most 64, with the
    // limit itself included. A single channel may therefore differ by 192 if the other two match,
    // but 193 gives 64.33, which an integer division would cut to 64 and wrongly accept.
    EXPECT_TRUE(SHBIsCloseColor(RGB(0, 0, 0), RGB(64, 64, 64)));
    EXPECT_FALSE(SHBIsCloseColor(RGB(0, 0, 0), RGB(65, 65, 65)));
    EXPECT_TRUE(SHBIsCloseColor(RGB(0, 0, 0), RGB(192, 0, 0)));   // mean 64
    // Means just above 64 are not rounded down to it.
    EXPECT_FALSE(SHBIsCloseColor(RGB(0, 0, 0), RGB(193, 0, 0)));
    // The differences have to be taken without sign: 64 + 64 + 130 = 258 gives a mean of 86.
    // Signed, they would nearly cancel out (-64 - 64 + 130 = 2) and the colours would seem close.
    EXPECT_FALSE(SHBIsCloseColor(RGB(64, 64, 64), RGB(0, 0, 194)));
    // The bold weight is the given one plus 300, capped at 1000: 100 becomes 400, and 800 becomes
    // 1000 rather than 1100. A weight of 0, which in a LOGFONT leaves the choice to the system, is
    // treated as the normal 400 and so becomes 700.
    struct Case { LONG lIn, lOut; };
    for (const Case& c : {Case{0, 700}, Case{400, 700}, Case{700, 1000}, Case{800, 1000}, Case{100, 400}})
        EXPECT_EQ(c.lOut, SHBBoldWeight(c.lIn)) << c.lIn;
}

TEST(ShortcutBarLayoutTest, InsertOrders)
{
    // 2 into 0..3: the new group takes 2, the old 2 and 3 move to 3 and 4.
    int nAt = SHBInsertPosition(TRUE, 2, 4);
    // The position has to be settled before the existing groups are renumbered, because
    // SHBOrderAfterInsert takes that final position and not the order the caller asked for.
    EXPECT_EQ(2, nAt);
    std::vector<int> moved;
    for (int n = 0; n < 4; n++)
        moved.push_back(SHBOrderAfterInsert(n, nAt));
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4}), moved);
    // The special values turn into real positions: first gives 0, while last and sort both give
    // the count, here 4. Sorting thus gets no place of its own from this function.
    EXPECT_EQ(0, SHBInsertPosition(TRUE, SHBI_FIRST, 4));
    EXPECT_EQ(4, SHBInsertPosition(TRUE, SHBI_LAST, 4));
    EXPECT_EQ(4, SHBInsertPosition(TRUE, SHBI_SORT, 4));
    // FALSE says that no order was given, so the 0 beside it is ignored and the group goes to the
    // end.
    EXPECT_EQ(4, SHBInsertPosition(FALSE, 0, 4));
    // Of the orders 1 and 2, whichever group is deleted, the other ends up at 1: a higher order
    // closes the gap and a lower one stays.
    EXPECT_EQ(1, SHBOrderAfterDelete(2, 1));
    EXPECT_EQ(1, SHBOrderAfterDelete(1, 2));
}

// A field is judged only if its mask bit is set, and an unknown bit fails the whole structure.
// There are four groups, so orders 0 to 3 pass. Negative orders pass only while inserting, and
// there only down to -3.
TEST(ShortcutBarLayoutTest, GroupInfoValidation)
{
    // Real windows are needed because the child check asks about an actual parent relation. hChild
    // is created under hBar and hOther has no parent. Destroying hBar at the end takes hChild with
    // it, so that handle needs no call of its own.
    HWND hBar = ::CreateWindowExA(0, "STATIC", "bar", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    HWND hChild = ::CreateWindowExA(0, "STATIC", "c", WS_CHILD, 0, 0, 1, 1, hBar, NULL, NULL, NULL);
    HWND hOther = ::CreateWindowExA(0, "STATIC", "o", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    // nImages is the size of the image list, with -1 for no list at all. With 3 images, index 2 is
    // the last that passes; without a list, even index 0 fails.
    struct Case { const char* pszWhat; UINT nMask; int nImage; int nOrder; int nView; HWND hChild; int nImages; BOOL bInsert; BOOL bOk; };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, NULL, -1, FALSE, TRUE},
        {"unknown bit", 0x1, 0, 0, 0, NULL, -1, FALSE, FALSE},
        {"image without list", SHBIF_IMAGE, 0, 0, 0, NULL, -1, FALSE, FALSE},
        {"image in list", SHBIF_IMAGE, 2, 0, 0, NULL, 3, FALSE, TRUE},
        {"image past list", SHBIF_IMAGE, 3, 0, 0, NULL, 3, FALSE, FALSE},
        {"expanded image past list", SHBIF_IMAGEEXPANDED, 3, 0, 0, NULL, 3, FALSE, FALSE},
        {"last order", SHBIF_ORDER, 0, 3, 0, NULL, -1, FALSE, TRUE},
        {"order past end", SHBIF_ORDER, 0, 4, 0, NULL, -1, FALSE, FALSE},
        {"order -1 outside insert", SHBIF_ORDER, 0, -1, 0, NULL, -1, FALSE, FALSE},
        {"order -1 insert", SHBIF_ORDER, 0, -1, 0, NULL, -1, TRUE, TRUE},
        {"order -3 insert", SHBIF_ORDER, 0, -3, 0, NULL, -1, TRUE, TRUE},
        {"order -4 insert", SHBIF_ORDER, 0, -4, 0, NULL, -1, TRUE, FALSE},
        {"view 3", SHBIF_VIEW, 0, 0, 3, NULL, -1, FALSE, TRUE},
        {"view 4", SHBIF_VIEW, 0, 0, 4, NULL, -1, FALSE, FALSE},
        {"child of the bar", SHBIF_CHILDWND, 0, 0, 0, hChild, -1, FALSE, TRUE},
        {"window not a child", SHBIF_CHILDWND, 0, 0, 0, hOther, -1, FALSE, FALSE},
        {"no child", SHBIF_CHILDWND, 0, 0, 0, NULL, -1, FALSE, TRUE},
    };
    for (const Case& c : cases)
    {
        OXSHBGroupInfo info = {};
        info.nMask = c.nMask;
        // One number fills both image fields, so the mask alone decides which of them a row tests.
        info.nImage = c.nImage;
        info.nImageExpanded = c.nImage;
        info.nOrder = c.nOrder;
        info.nView = c.nView;
        info.hwndChild = c.hChild;
        EXPECT_EQ(c.bOk, SHBValidateGroupInfo(&info, c.nImages, 4, c.bInsert, hBar)) << c.pszWhat;
    }
    ::DestroyWindow(hOther);
    ::DestroyWindow(hBar);
}

// The target starts with background and header height, and the source offers text colour and font.
// Afterwards the target has all four: the masked fields are copied and the two masks are joined,
// so earlier settings survive.
TEST(ShortcutBarLayoutTest, DescriptorCopiesOnlyMaskedFields)
{
    OXSHBDescriptor dst = {};
    dst.clrBackground = RGB(1, 2, 3);
    dst.nHeaderHeight = 30;
    dst.nMask = SHBDM_CLRBACKGROUND | SHBDM_HEADERHEIGHT;
    OXSHBDescriptor src = {};
    // This colour, like the header height of 44 below, is filled in but left out of the source's
    // mask. The target has to keep its own RGB(1, 2, 3) and 30, which shows that the mask decides
    // and not whether a field is non-zero.
    src.clrBackground = RGB(9, 9, 9);
    src.clrHeaderText = RGB(7, 7, 7);
    src.lfHeader.lfWeight = 700;
    src.nHeaderHeight = 44;
    src.nMask = SHBDM_CLRHEADERTEXT | SHBDM_HEADERTEXTFONT;
    SHBCopyDescriptor(&dst, &src);
    EXPECT_EQ(RGB(1, 2, 3), dst.clrBackground);
    EXPECT_EQ(RGB(7, 7, 7), dst.clrHeaderText);
    EXPECT_EQ(700, dst.lfHeader.lfWeight);
    EXPECT_EQ(30, dst.nHeaderHeight);
    EXPECT_EQ(SHBDM_CLRBACKGROUND | SHBDM_HEADERHEIGHT | SHBDM_CLRHEADERTEXT | SHBDM_HEADERTEXTFONT, dst.nMask);
}

TEST(ShortcutBarLayoutTest, TipCopiesStopAtSeventyNine)
{
    std::string longText(200, 'x');
    OXSHBTipInfo tip = {};
    // When lpszText is set, the text comes from there. At 200 characters it is far longer than the
    // 80-character output, so the copy has to cut it to 79 and add the terminator.
    tip.lpszText = (LPSTR)longText.c_str();
    char szOut[80];
    // Filling the output with a letter makes sure that the terminator found afterwards was written
    // by the copy and wasn't a zero already lying there.
    memset(szOut, 'z', sizeof(szOut));
    SHBCopyTipText(tip, szOut);
    EXPECT_EQ(std::string(79, 'x'), std::string(szOut));
    WCHAR wszOut[80];
    SHBCopyTipTextW(tip, wszOut);
    EXPECT_EQ(std::wstring(79, L'x'), std::wstring(wszOut));
    // A buffer filled to the brim without its terminator.
    OXSHBTipInfo full = {};
    // lpszText is NULL from the initialiser, so the text is taken from szText. With no zero in
    // that array, the copy has to stop by count; looking for the end of the string would run past
    // the array.
    memset(full.szText, 'y', sizeof(full.szText));
    SHBCopyTipText(full, szOut);
    EXPECT_EQ(std::string(79, 'y'), std::string(szOut));
    OXSHBTipInfo small = {};
    strcpy(small.szText, "Tip");
    SHBCopyTipTextW(small, wszOut);
    EXPECT_EQ(std::wstring(L"Tip"), std::wstring(wszOut));
}

// The item rectangle is in client coordinates, while the icon and label rectangles count from the
// item's top left corner. Each call takes the top for its item and returns the top for the next
// one, 6 pixels below the item's bottom, so a list is laid out by passing each result on.
TEST(ShortcutBarLayoutTest, ItemPlacement)
{
    const CRect rcClient(0, 0, 100, 300);
    SHBItemGeometry geom;
    // Large icons: icon = image inflated by 3, centred; label below, grown by 4.
    int nNext = SHBPlaceItem(SHB_LARGEICON, rcClient, SHBFirstItemTop(rcClient), CSize(32, 32), CSize(40, 13), geom);
    EXPECT_EQ(2, geom.rcItem.top);
    EXPECT_EQ(38, geom.rcIcon.Width());
    EXPECT_EQ(38, geom.rcIcon.Height());
    EXPECT_EQ(44, geom.rcLabel.Width());
    EXPECT_EQ(17, geom.rcLabel.Height());
    // Copies are moved into client coordinates so that the centre can be compared with 50, the
    // middle of the 100-pixel client area, while geom keeps its relative values for the checks
    // that follow.
    CRect rcIcon = geom.rcIcon, rcLabel = geom.rcLabel;
    rcIcon.OffsetRect(geom.rcItem.TopLeft());
    rcLabel.OffsetRect(geom.rcItem.TopLeft());
    EXPECT_EQ(50, (rcIcon.left + rcIcon.right) / 2);
    EXPECT_EQ(50, (rcLabel.left + rcLabel.right) / 2);
    EXPECT_EQ(rcIcon.bottom, rcLabel.top);
    EXPECT_EQ(geom.rcItem.bottom + 6, nNext);
    // Small icons: label right of the icon, centred against it vertically.
    SHBPlaceItem(SHB_SMALLICON, rcClient, 2, CSize(16, 16), CSize(30, 13), geom);
    rcIcon = geom.rcIcon;
    rcLabel = geom.rcLabel;
    rcIcon.OffsetRect(geom.rcItem.TopLeft());
    rcLabel.OffsetRect(geom.rcItem.TopLeft());
    EXPECT_EQ(22, rcIcon.Width());
    EXPECT_EQ(rcIcon.right, rcLabel.left);
    // The sums are twice the centres, so a difference of 1 is half a pixel. That can't be avoided
    // when one height is even and the other odd.
    EXPECT_LE(abs((rcIcon.top + rcIcon.bottom) - (rcLabel.top + rcLabel.bottom)), 1);
    // Without an image the label starts 2 pixels from the left; a long label is cut.
    SHBPlaceItem(SHB_SMALLICON, rcClient, 2, CSize(0, 0), CSize(300, 13), geom);
    // An image size of 0 by 0 means no image and leaves the icon rectangle empty. The 300-pixel
    // label would reach far beyond the client area, so the item ends at its right edge, 100.
    EXPECT_EQ(2, geom.rcItem.left);
    EXPECT_EQ(100, geom.rcItem.right);
    EXPECT_TRUE(geom.rcIcon.IsRectEmpty());
    // Any view but 2 lays out as large icons.
    SHBItemGeometry g3, g1;
    SHBPlaceItem(3, rcClient, 2, CSize(32, 32), CSize(40, 13), g3);
    SHBPlaceItem(1, rcClient, 2, CSize(32, 32), CSize(40, 13), g1);
    EXPECT_TRUE(g3.rcItem.EqualRect(&g1.rcItem));
}

// Three items of 20 pixels, tops 2, 28, 54, each with an icon over a label.
std::vector<SHBItemGeometry> ThreeItems()
{
    std::vector<SHBItemGeometry> items(3);
    for (int i = 0; i < 3; i++)
    {
        // The step of 26 is 20 pixels of item plus the gap of 6 that SHBPlaceItem also leaves.
        items[i].rcItem = CRect(10, 2 + 26 * i, 90, 22 + 26 * i);
        // Both rectangles count from the item's corner, like those SHBPlaceItem gives. For item 1,
        // at (10, 28), the icon covers x 40 to 60 and y 28 to 38, and the label x 20 to 80 and y
        // 40 to 48. The two rows between them belong to neither.
        items[i].rcIcon = CRect(30, 0, 50, 10);
        items[i].rcLabel = CRect(10, 12, 70, 20);
    }
    return items;
}

TEST(ShortcutBarLayoutTest, HitCodesAndNearestItems)
{
    std::vector<SHBItemGeometry> items = ThreeItems();
    CRect rcView = SHBViewRect(items.data(), 3, CRect(0, 0, 100, 200));
    // The view rectangle takes its width from the client area and its height from the items: from
    // the first top, 2, to the last bottom, 74. The hit test measures above and below against
    // these edges, so a point at y 80 is below the items although the client area goes on to 200.
    EXPECT_TRUE(rcView.EqualRect(CRect(0, 2, 100, 74)));
    // Besides an index, nItem can be -1 for no item or -2 for a point inside an item in the gap
    // between its icon and label. For (45, 38), item 1 starts at (10, 28), so the point is at (35,
    // 10) within it: the icon ends before row 10 and the label starts at row 12. Both codes come
    // with the flag LVHT_NOWHERE, so only the index tells them apart.
    struct Case { int x, y; int nItem; UINT nFlags; };
    const Case cases[] = {
        {45, 5, 0, LVHT_ONITEMICON},
        {45, 45, 1, LVHT_ONITEMLABEL},
        {85, 5, -1, LVHT_NOWHERE},          // in the item, beside both
        {45, 38, -2, LVHT_NOWHERE},         // between icon and label
        {5, 25, -1, LVHT_NOWHERE},          // between items
        {45, 80, -1, LVHT_BELOW},
        {45, 0, -1, LVHT_ABOVE},
        {-1, 0, -1, LVHT_ABOVE | LVHT_TOLEFT},
    };
    for (const Case& c : cases)
    {
        UINT nFlags = 0;
        EXPECT_EQ(c.nItem, SHBHitTestItems(items.data(), 3, rcView, CPoint(c.x, c.y), nFlags)) << c.x << "," << c.y;
        EXPECT_EQ(c.nFlags, nFlags) << c.x << "," << c.y;
    }
    // From y 24, in the gap between items 0 and 1, down finds 1 and up finds 0. The x of 0 lies
    // left of all the items, which start at 10, so a point need not be over an item's column to
    // find it.
    EXPECT_EQ(1, SHBFindNearestItem(items.data(), 3, -1, CPoint(0, 24), VK_DOWN, FALSE));
    EXPECT_EQ(0, SHBFindNearestItem(items.data(), 3, -1, CPoint(0, 24), VK_UP, FALSE));
    EXPECT_EQ(2, SHBFindNearestItem(items.data(), 3, -1, CPoint(0, 60), VK_DOWN, FALSE));
    // Here the third argument names item 2, which contains y 60 and is the last one. With FALSE it
    // is passed over and nothing remains, hence -1; with TRUE it may be returned itself.
    EXPECT_EQ(-1, SHBFindNearestItem(items.data(), 3, 2, CPoint(0, 60), VK_DOWN, FALSE));
    EXPECT_EQ(2, SHBFindNearestItem(items.data(), 3, 2, CPoint(0, 60), VK_DOWN, TRUE));
    EXPECT_EQ(-1, SHBFindNearestItem(items.data(), 3, -1, CPoint(0, 100), VK_DOWN, FALSE));
}

TEST(ShortcutBarLayoutTest, ScrollLimitsDropPositionsAndIndexFixUps)
{
    // Content 300 high in a view of 100: the origin stays in 0..200.
    EXPECT_EQ(50, SHBLimitScroll(50, 0, 300, 100));
    // The result is the part of the requested move that can be carried out, not the new origin.
    // From origin 0 a move of 500 is cut to 200, and from 150 a move of -500 is cut to -150.
    EXPECT_EQ(200, SHBLimitScroll(500, 0, 300, 100));
    EXPECT_EQ(-150, SHBLimitScroll(-500, 150, 300, 100));
    EXPECT_EQ(0, SHBLimitScroll(30, 0, 80, 100));
    // A request for no movement can still give one. With 80 pixels of content in a view of 100 the
    // only valid origin is 0, so an origin of 20 has to go back by 20.
    EXPECT_EQ(-20, SHBLimitScroll(0, 20, 80, 100));   // content shrank below the origin

    std::vector<SHBItemGeometry> items = ThreeItems();
    // With a count of 0 the array isn't consulted: this point would lie on the first item, yet the
    // answer is position 0.
    EXPECT_EQ(0, SHBDropInsertPosition(items.data(), 0, CPoint(10, 10)));
    EXPECT_EQ(0, SHBDropInsertPosition(items.data(), 3, CPoint(10, 1)));
    // A drop in a gap gives the index of the item below it: y 25 lies between the bottom at 22 and
    // the next top at 28, so the new item becomes 1. Below the last item the answer is the count,
    // and on an item it is -1, meaning no insert position.
    EXPECT_EQ(1, SHBDropInsertPosition(items.data(), 3, CPoint(10, 25)));
    EXPECT_EQ(2, SHBDropInsertPosition(items.data(), 3, CPoint(10, 50)));
    EXPECT_EQ(3, SHBDropInsertPosition(items.data(), 3, CPoint(10, 120)));
    EXPECT_EQ(-1, SHBDropInsertPosition(items.data(), 3, CPoint(10, 10)));

    // A stored index at or behind the insert position moves up by one, so it keeps pointing at the
    // same item. -1 stands for no item and has to stay -1 even when the insert is at 0.
    EXPECT_EQ(3, SHBIndexAfterInsert(2, 2));
    EXPECT_EQ(1, SHBIndexAfterInsert(1, 2));
    EXPECT_EQ(-1, SHBIndexAfterInsert(-1, 0));
    // Deleting the very item an index points at leaves -1, not the neighbour that slides into its
    // place. Indices behind it drop by one.
    EXPECT_EQ(-1, SHBIndexAfterDelete(2, 2));
    EXPECT_EQ(2, SHBIndexAfterDelete(3, 2));
    EXPECT_EQ(1, SHBIndexAfterDelete(1, 2));
    EXPECT_EQ(-1, SHBIndexAfterDelete(-1, 2));
}

// The horizontal and vertical distances are added, and a drag starts when the sum is above 8. (45,
// 46) is 5 + 4 = 9 away and starts one, although its straight-line distance is just about 6.4;
// (46, 46) gives exactly 8 and doesn't.
TEST(ShortcutBarLayoutTest, DragStartsPastEightPixels)
{
    const CPoint ptPress(50, 50);
    EXPECT_FALSE(SHBIsDragStart(ptPress, CPoint(58, 50)));
    EXPECT_FALSE(SHBIsDragStart(ptPress, CPoint(46, 46)));
    EXPECT_TRUE(SHBIsDragStart(ptPress, CPoint(59, 50)));
    EXPECT_TRUE(SHBIsDragStart(ptPress, CPoint(45, 46)));
}

TEST(ShortcutBarLayoutTest, StandaloneStyle)
{
    // dwStyle and dwEx are a list view's normal and extended styles, and dwBar is the expected set
    // of bar styles. The rows with a single flag tie each input bit to one output bit, and the
    // last row shows that the bits are combined.
    struct Case { DWORD dwStyle, dwEx, dwBar; };
    const Case cases[] = {
        {0, 0, 0},
        {LVS_EDITLABELS, 0, SHBS_EDITITEMS},
        {LVS_SHOWSELALWAYS, 0, SHBS_SHOWACTIVEALWAYS},
        {LVS_NOSCROLL, 0, SHBS_NOSCROLL},
        {0, LVS_EX_UNDERLINEHOT, SHBS_UNDERLINEHOTITEM},
        {0, LVS_EX_INFOTIP, SHBS_INFOTIP},
        {LVS_EDITLABELS | LVS_NOSCROLL, LVS_EX_INFOTIP | LVS_EX_UNDERLINEHOT,
         SHBS_EDITITEMS | SHBS_NOSCROLL | SHBS_INFOTIP | SHBS_UNDERLINEHOTITEM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dwBar, SHBStandaloneStyle(c.dwStyle, c.dwEx)) << std::hex << c.dwStyle << " " << c.dwEx;
}

// An optional rectangle counts only if its mask bit is set; without a display rectangle the edit's
// client area is used. Growing needs a bound in SHBEIF_RECTMAX. The minimum and display rectangles
// must not be empty and must lie inside the bound if there is one: a display rectangle starting at
// x 0 fails against a bound starting at 5.
TEST(ShortcutBarLayoutTest, EditInfoValidation)
{
    const CRect rcClient(10, 10, 60, 30);
    struct Case { const char* pszWhat; UINT nMask; CRect rect, max, min; BOOL bGrow; int nStart, nEnd; BOOL bOk; };
    const Case cases[] = {
        {"nothing: the edit's own area", 0, {}, {}, {}, FALSE, 0, 0, TRUE},
        {"mask too big", 0x400, {}, {}, {}, FALSE, 0, 0, FALSE},
        {"grow without bound", SHBEIF_ENLARGE, {}, {}, {}, TRUE, 0, 0, FALSE},
        {"grow within bound", SHBEIF_ENLARGE | SHBEIF_RECTMAX, {}, {0, 0, 100, 100}, {}, TRUE, 0, 0, TRUE},
        {"whole selection", SHBEIF_TEXT | SHBEIF_SELRANGE, {}, {}, {}, FALSE, 0, -1, TRUE},
        {"selection in text", SHBEIF_TEXT | SHBEIF_SELRANGE, {}, {}, {}, FALSE, 1, 4, TRUE},
        {"selection past text", SHBEIF_TEXT | SHBEIF_SELRANGE, {}, {}, {}, FALSE, 1, 5, FALSE},
        {"empty rectangle", SHBEIF_RECTDISPLAY, {5, 5, 5, 9}, {}, {}, FALSE, 0, 0, FALSE},
        {"rectangle past bound", SHBEIF_RECTDISPLAY | SHBEIF_RECTMAX, {0, 0, 50, 20}, {5, 0, 100, 100}, {}, FALSE, 0, 0, FALSE},
        {"minimum in bound", SHBEIF_RECTMAX | SHBEIF_RECTMIN, {}, {0, 0, 100, 100}, {10, 10, 20, 20}, FALSE, 0, 0, TRUE},
        {"minimum past bound", SHBEIF_RECTMAX | SHBEIF_RECTMIN, {}, {0, 0, 100, 100}, {90, 10, 120, 20}, FALSE, 0, 0, FALSE},
        {"empty minimum", SHBEIF_RECTMIN, {}, {}, {10, 10, 10, 20}, FALSE, 0, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        OXSHBEditInfo info = {};
        info.nMask = c.nMask;
        // The text has four characters, so a selection end of 4 is the last that passes and 5
        // fails. An end of -1 selects through to the end of the text.
        info.lpszText = "Text";
        info.rectDisplay = c.rect;
        info.rectMax = c.max;
        info.rectMin = c.min;
        info.bEnlargeAsTyping = c.bGrow;
        info.nSelStart = c.nStart;
        info.nSelEnd = c.nEnd;
        EXPECT_EQ(c.bOk, SHBValidateEditInfo(&info, rcClient)) << c.pszWhat;
    }
    OXSHBEditInfo none = {};
    // The same empty mask passes in the first row of the table. Here the edit's own area is empty,
    // and as it stands in for the display rectangle, the structure is refused.
    EXPECT_FALSE(SHBValidateEditInfo(&none, CRect(0, 0, 0, 0)));
}

TEST(ShortcutBarLayoutTest, AutoGrowAnchoring)
{
    // The current rectangle is 20 wide and the text needs 40. Left-aligned text keeps the left
    // edge at 40, right-aligned text keeps the right edge at 60, and centred text keeps the middle
    // at 50, giving 30 to 70.
    const CRect rcNow(40, 10, 60, 30), rcMax(0, 0, 200, 100), rcMin(40, 10, 50, 20);
    CRect rc = SHBAutoGrowRect(rcNow, CSize(40, 20), 0, rcMax, rcMin);
    EXPECT_TRUE(rc.EqualRect(CRect(40, 10, 80, 30)));
    rc = SHBAutoGrowRect(rcNow, CSize(40, 20), ES_RIGHT, rcMax, rcMin);
    EXPECT_TRUE(rc.EqualRect(CRect(20, 10, 60, 30)));
    rc = SHBAutoGrowRect(rcNow, CSize(40, 20), ES_CENTER, rcMax, rcMin);
    EXPECT_TRUE(rc.EqualRect(CRect(30, 10, 70, 30)));
    // Never below the minimum, never past the bound.
    rc = SHBAutoGrowRect(rcNow, CSize(2, 2), 0, rcMax, rcMin);
    // The text asks for 2 by 2, but the size of the minimum rectangle, 10 by 10, is the least the
    // result can have.
    EXPECT_EQ(10, rc.Width());
    EXPECT_EQ(10, rc.Height());
    rc = SHBAutoGrowRect(rcNow, CSize(500, 20), 0, rcMax, rcMin);
    EXPECT_TRUE(rc.EqualRect(CRect(0, 10, 200, 30)));
    // Growing from 180 by 40 would reach 220, beyond the bound at 200. The rectangle is moved left
    // to 160 and keeps its full width; it is narrowed only when the bound itself is too small, as
    // with the 500 above. The empty minimum sets no lower limit.
    rc = SHBAutoGrowRect(CRect(180, 10, 190, 30), CSize(40, 20), 0, rcMax, CRect(0, 0, 0, 0));
    EXPECT_TRUE(rc.EqualRect(CRect(160, 10, 200, 30)));
}

// ---------------------------------------------------------------------------
// The item data between lists.

HIMAGELIST OneImage(int cx, COLORREF cr)
{
    // 24-bit colour with a mask is the kind of list that Build agrees to write. The caller owns
    // the returned list and has to destroy it.
    HIMAGELIST hList = ImageList_Create(cx, cx, ILC_COLOR24 | ILC_MASK, 1, 1);
    HDC hScreen = ::GetDC(NULL);
    // The bitmap is made for the screen and not for the memory DC, since a new memory DC holds a
    // monochrome bitmap and would yield one without colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cx);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // The old object is kept so that it can be selected back before the DC is deleted. This also
    // frees the bitmap from the DC, which has to happen before the image list can use it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    RECT rc = {0, 0, cx, cx};
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    // ImageList_Add copies the picture, so the bitmap can be deleted right after it.
    ImageList_Add(hList, hBitmap, NULL);
    ::DeleteObject(hBitmap);
    return hList;
}

std::vector<BYTE> Bytes(HGLOBAL h)
{
    // The copy is independent of the handle, so callers can free the block and go on using the
    // bytes. Its length is what GlobalSize reports, and the exact size checks in the tests depend
    // on that.
    std::vector<BYTE> bytes(::GlobalSize(h));
    memcpy(bytes.data(), ::GlobalLock(h), bytes.size());
    ::GlobalUnlock(h);
    return bytes;
}

HGLOBAL Block(const std::vector<BYTE>& bytes)
{
    // A movable block gives a handle and not a pointer, so it has to be locked before the bytes
    // can be copied in. The caller frees it; Parse only reads it.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

void PutDword(std::vector<BYTE>& bytes, size_t nAt, DWORD dw)
{
    // Overwrites four bytes in place and never extends the vector, so nAt + 4 has to lie within
    // it. memcpy is used because the fields follow a text of any length and may fall on odd
    // offsets such as 9.
    memcpy(bytes.data() + nAt, &dw, 4);
}

TEST(ShortcutBarItemDataTest, RoundTripWithBothImagesAndExtraData)
{
    EXPECT_NE(0, g_cfShortcutBarItem);
    // Registering a name again returns the number it already has, so equality proves that the
    // global was registered under exactly this name. Another name would keep lists from
    // recognising each other's data.
    EXPECT_EQ((UINT)g_cfShortcutBarItem, ::RegisterClipboardFormatA("Shortcut bar child window item"));
    HIMAGELIST hNormal = OneImage(32, RGB(255, 0, 0)), hSmall = OneImage(16, RGB(0, 0, 255));
    const char extra[] = "extra!";
    // sizeof counts the terminator, so seven extra bytes travel and the string comparison after
    // Parse finds its end.
    HGLOBAL hData = COXSHBItemData::Build("Inbox", 0x12345678, hNormal, hSmall, extra, sizeof(extra));
    ASSERT_NE(nullptr, hData);
    std::vector<BYTE> bytes = Bytes(hData);
    // The fixed part of the layout.
    ASSERT_GT(bytes.size(), 30u);
    // Fields follow one another without padding. The text and its zero take 6 bytes, so the item's
    // number is at 6, the image count at 10 and the first image record at 14. A record has three
    // DWORDs, with the kind second and the byte count third, followed by the image bytes at 26.
    EXPECT_EQ(0, memcmp(bytes.data(), "Inbox\0", 6));
    EXPECT_EQ(0x12345678u, *(DWORD*)(bytes.data() + 6));
    EXPECT_EQ(2u, *(DWORD*)(bytes.data() + 10));
    EXPECT_EQ(0u, *(DWORD*)(bytes.data() + 14));
    EXPECT_EQ(0u, *(DWORD*)(bytes.data() + 18));
    DWORD nFirst = *(DWORD*)(bytes.data() + 22);
    // The second record's place depends on the size of the first image, so it has to be computed.
    // The extra byte count follows the last record in the same way.
    size_t nSecond = 26 + nFirst;
    EXPECT_EQ(0u, *(DWORD*)(bytes.data() + nSecond));
    EXPECT_EQ(1u, *(DWORD*)(bytes.data() + nSecond + 4));
    DWORD nSecondBytes = *(DWORD*)(bytes.data() + nSecond + 8);
    size_t nExtra = nSecond + 12 + nSecondBytes;
    EXPECT_EQ(sizeof(extra), *(DWORD*)(bytes.data() + nExtra));
    // The block ends exactly with the extra bytes, so nothing is left over behind them.
    EXPECT_EQ(nExtra + 4 + sizeof(extra), bytes.size());

    COXSHBItemData data;
    ASSERT_TRUE(data.Parse(hData));
    EXPECT_STREQ("Inbox", data.GetText());
    EXPECT_EQ(0x12345678u, data.GetData());
    ASSERT_EQ(2, data.GetImageCount());
    int cx = 0, cy = 0;
    EXPECT_EQ(0, data.GetImageKind(0));
    ImageList_GetIconSize(data.GetImageList(0), &cx, &cy);
    EXPECT_EQ(32, cx);
    EXPECT_EQ(1, data.GetImageKind(1));
    ImageList_GetIconSize(data.GetImageList(1), &cx, &cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(1, ImageList_GetImageCount(data.GetImageList(1)));
    ASSERT_EQ(sizeof(extra), data.GetExtraSize());
    EXPECT_STREQ(extra, (const char*)data.GetExtra());
    ::GlobalFree(hData);

    // No images, no extra data.
    hData = COXSHBItemData::Build("", 7, NULL, NULL, NULL, 0);
    // This is the smallest block: 1 byte for the empty text and 4 each for the number, the image
    // count and the extra count.
    EXPECT_EQ(13u, ::GlobalSize(hData));
    // The same object parses a second block. The text and the two images of the first must be gone
    // afterwards, which the next checks show.
    ASSERT_TRUE(data.Parse(hData));
    EXPECT_STREQ("", data.GetText());
    EXPECT_EQ(0, data.GetImageCount());
    ::GlobalFree(hData);
    ImageList_Destroy(hNormal);
    ImageList_Destroy(hSmall);
}

TEST(ShortcutBarItemDataTest, MalformedBlocksAreRefused)
{
    HIMAGELIST hNormal = OneImage(16, RGB(0, 255, 0));
    HGLOBAL hGood = COXSHBItemData::Build("Item", 1, hNormal, NULL, "xy", 2);
    std::vector<BYTE> good = Bytes(hGood);
    ::GlobalFree(hGood);
    ImageList_Destroy(hNormal);
    // Offsets for the text "Item" with its zero, 5 bytes: the number is at 5, the image count at
    // 9, and the only record starts at 13 with its kind at 17, its byte count at 21 and its image
    // at 25. A text of another length would shift them all.
    const size_t nCount = 9, nKind = 17, nBytes = 21, nImage = 25;
    DWORD dwImageBytes = *(DWORD*)(good.data() + nBytes);
    size_t nExtra = nImage + dwImageBytes;

    struct Case { const char* pszWhat; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    // The first four bytes are the letters alone, so a search for the end of the text has to stop
    // at the end of the block.
    cases.push_back({"no terminator", std::vector<BYTE>(good.begin(), good.begin() + 4)});
    std::vector<BYTE> b = good;
    PutDword(b, nCount, 3);
    cases.push_back({"three image records", b});
    b = good;
    PutDword(b, nKind, 2);
    cases.push_back({"kind 2", b});
    b = good;
    // Added to the image's offset of 25 this value passes 0x7FFFFFFF, so a bounds check done in
    // signed 32-bit sums would turn negative and let it through. It has to be compared with the
    // bytes that remain.
    PutDword(b, nBytes, 0x7FFFFFF0);
    cases.push_back({"image count past the end", b});
    b = good;
    // Two extra bytes follow the count, so 3 is one too many.
    PutDword(b, nExtra, 3);
    cases.push_back({"extra count past the end", b});
    // Eleven bytes end in the middle of the image count, which occupies 9 to 12. The next case
    // ends right behind the image, where the extra count should begin.
    cases.push_back({"cut in the counts", std::vector<BYTE>(good.begin(), good.begin() + 11)});
    cases.push_back({"cut before the extra count", std::vector<BYTE>(good.begin(), good.begin() + (long)nExtra)});
    b = good;
    // Changes the first eight bytes of the image stream, which hold the first words of the list
    // header. XOR with a non-zero value alters each byte whatever it was, so the damage doesn't
    // depend on what the system wrote.
    for (size_t i = nImage; i < nImage + 8 && i < nExtra; i++)
        b[i] ^= 0x5A;
    cases.push_back({"damaged image bytes", b});
    b = good;
    PutDword(b, nBytes, 6);   // an image list cut to its first bytes
    // The shortened record ends six bytes into the image, and whatever stands there is read as the
    // extra count. Writing 0 keeps leftover image bytes from being taken for a size.
    PutDword(b, nImage + 6, 0);
    cases.push_back({"image bytes cut short", b});

    for (const Case& c : cases)
    {
        HGLOBAL h = Block(c.bytes);
        COXSHBItemData data;
        EXPECT_FALSE(data.Parse(h)) << c.pszWhat;
        // A failed Parse leaves the object empty, with no half-read text or images, even when the
        // fault comes late in the block.
        EXPECT_EQ(0, data.GetImageCount()) << c.pszWhat;
        EXPECT_STREQ("", data.GetText()) << c.pszWhat;
        ::GlobalFree(h);
    }
    // The unchanged bytes take the same way through Block and are accepted, so the refusals above
    // come from the edits and not from copying.
    HGLOBAL h = Block(good);
    COXSHBItemData data;
    EXPECT_TRUE(data.Parse(h));
    ::GlobalFree(h);
}

// An image list's stream made by hand: the list header, then the image
// bitmap and (bMask) the mask bitmap, each with its whole palette and every
// row, so that only the layout differs from what the system writes.
struct ListLayout
{
    // nCur is the number of images held and nMax the room for them. The mask sizes are used only
    // if bMask is set. Widths and heights are signed because a negative bitmap height means rows
    // stored from the top down.
    const char* pszWhat;
    bool bAccepted;
    WORD nCur, nMax, cx, cy, wFlags, wVersion;
    LONG nWidth, nHeight;
    WORD nBits;
    bool bMask;
    LONG nMaskWidth, nMaskHeight;
    WORD nMaskBits;
};

void PutWord(std::vector<BYTE>& bytes, WORD w)
{
    // Low byte first, the order in which Windows stores numbers; PutLong builds on it with the low
    // word first, so 0x12345678 becomes 78 56 34 12. Both append, unlike PutDword, which
    // overwrites.
    bytes.push_back((BYTE)w);
    bytes.push_back((BYTE)(w >> 8));
}

void PutLong(std::vector<BYTE>& bytes, DWORD dw)
{
    PutWord(bytes, (WORD)dw);
    PutWord(bytes, (WORD)(dw >> 16));
}

void PutBitmap(std::vector<BYTE>& bytes, LONG nWidth, LONG nHeight, WORD nBits)
{
    // A palette has four bytes for each colour: 8 bytes at 1 bit, 1024 at 8 bits and none above
    // that.
    DWORD nPalette = nBits <= 8 ? 4u << nBits : 0;
    // Rows are padded to whole DWORDs: 64 pixels at 24 bits take 192 bytes, and at 1 bit 8 bytes.
    // The 64-bit product keeps a large width from overflowing.
    DWORD nStride = (DWORD)(((LONGLONG)nWidth * nBits + 31) / 32 * 4);
    // A negative height still has as many rows as its absolute value, so the top-down case carries
    // a full set of rows and differs only in the sign.
    DWORD nImage = nStride * (DWORD)(nHeight < 0 ? -nHeight : nHeight);
    DWORD nOffset = 14 + 40 + nPalette;
    bytes.push_back('B');
    bytes.push_back('M');
    PutLong(bytes, nOffset + nImage);
    PutLong(bytes, 0);
    PutLong(bytes, nOffset);
    PutLong(bytes, 40);
    PutLong(bytes, (DWORD)nWidth);
    PutLong(bytes, (DWORD)nHeight);
    PutWord(bytes, 1);
    PutWord(bytes, nBits);
    PutLong(bytes, BI_RGB);
    PutLong(bytes, nImage);
    // These are the last four fields of the info header: both resolutions, the colour count and
    // the number of important colours. Zero is allowed in each.
    for (int i = 0; i < 4; i++)
        PutLong(bytes, 0);
    bytes.insert(bytes.end(), nPalette + nImage, 0x80);
}

// The item block carrying the list as its one normal image.
std::vector<BYTE> ItemWithList(const ListLayout& l)
{
    std::vector<BYTE> list;
    // The header comes to 28 bytes: seven words, the background colour, the flags and four overlay
    // words. The field edits in the last test use the same offsets, such as 14 for the background
    // and 18 for the flags.
    PutWord(list, 0x4C49);
    PutWord(list, l.wVersion);
    PutWord(list, l.nCur);
    PutWord(list, l.nMax);
    PutWord(list, 4);
    PutWord(list, l.cx);
    PutWord(list, l.cy);
    PutLong(list, CLR_NONE);
    PutWord(list, l.wFlags);
    for (int i = 0; i < 4; i++)
        PutWord(list, 0xFFFF);
    PutBitmap(list, l.nWidth, l.nHeight, l.nBits);
    if (l.bMask)
        PutBitmap(list, l.nMaskWidth, l.nMaskHeight, l.nMaskBits);
    std::vector<BYTE> item = {'x', 0};
    // The DWORDs are the item's number, an image count of 1 and the record: its first field, kind
    // 0 and the byte count. The 0 appended after the list is the extra count.
    for (DWORD dw : std::initializer_list<DWORD>{0, 1, 0, 0, (DWORD)list.size()})
        PutLong(item, dw);
    item.insert(item.end(), list.begin(), list.end());
    PutLong(item, 0);
    return item;
}

// The system writes a list of 16 x 16 images with room for nMax as bitmaps
// four tiles wide (64) and as many tile rows as nMax needs; the list kind
// that travels is 24-bit with a 1-bit mask. Any other layout or kind is
// refused before the system's reader sees it, and the heaps stay whole.
TEST(ShortcutBarItemDataTest, OnlyTheWritersImageListLayoutIsRead)
{
    // kFlags is the one kind that is accepted. k32 differs only in colour depth and is refused
    // even in a correct layout.
    const WORD kFlags = ILC_COLOR24 | ILC_MASK, k32 = ILC_COLOR32 | ILC_MASK;
    // The bitmap has to match the expected tiles exactly; being large enough isn't sufficient.
    // Room for five 16 x 16 images needs two rows of four, 64 x 32, so a height of 31 fails. 16 x
    // 32 has enough space for two images but is one tile wide and fails as well, as does a bitmap
    // with a tile row to spare.
    const ListLayout cases[] = {
        {"the writer's layout", true, 1, 2, 16, 16, kFlags, 0x101, 64, 16, 24, true, 64, 16, 1},
        {"five images: two tile rows", true, 5, 5, 16, 16, kFlags, 0x101, 64, 32, 24, true, 64, 32, 1},
        {"32-bit in the writer's tiles", false, 1, 2, 16, 16, k32, 0x101, 64, 16, 32, true, 64, 16, 1},
        {"32-bit, one 512 x 1 strip", false, 512, 512, 1, 1, ILC_COLOR32, 0x101, 512, 1, 32, false, 0, 0, 0},
        {"32-bit masked, 8 x 1 for 8 images", false, 8, 8, 1, 1, k32, 0x101, 8, 1, 32, true, 8, 1, 1},
        {"one tile a row, enough tiles", false, 2, 2, 16, 16, kFlags, 0x101, 16, 32, 24, true, 16, 32, 1},
        {"wider than four tiles", false, 1, 2, 16, 16, kFlags, 0x101, 128, 16, 24, true, 128, 16, 1},
        {"a row short", false, 5, 5, 16, 16, kFlags, 0x101, 64, 31, 24, true, 64, 31, 1},
        {"a tile row too many", false, 1, 2, 16, 16, kFlags, 0x101, 64, 32, 24, true, 64, 32, 1},
        {"top-down", false, 1, 2, 16, 16, kFlags, 0x101, 64, -16, 24, true, 64, -16, 1},
        {"32-bit image under 24-bit flags", false, 1, 2, 16, 16, kFlags, 0x101, 64, 16, 32, true, 64, 16, 1},
        {"8-bit mask", false, 1, 2, 16, 16, kFlags, 0x101, 64, 16, 24, true, 64, 16, 8},
        {"mask half as wide", false, 1, 2, 16, 16, kFlags, 0x101, 64, 16, 24, true, 32, 16, 1},
        {"mask a tile row taller", false, 1, 2, 16, 16, kFlags, 0x101, 64, 16, 24, true, 64, 32, 1},
        {"no mask", false, 1, 2, 16, 16, ILC_COLOR24, 0x101, 64, 16, 24, false, 0, 0, 0},
        {"mask flag without the mask", false, 1, 2, 16, 16, kFlags, 0x101, 64, 16, 24, false, 0, 0, 0},
        {"room for none", false, 0, 0, 16, 16, kFlags, 0x101, 64, 0, 24, true, 64, 0, 1},
        {"more images than room", false, 3, 2, 16, 16, kFlags, 0x101, 64, 16, 24, true, 64, 16, 1},
        {"another version", false, 1, 2, 16, 16, kFlags, 0x100, 64, 16, 24, true, 64, 16, 1},
    };
    for (const ListLayout& c : cases)
    {
        HGLOBAL h = Block(ItemWithList(c));
        COXSHBItemData data;
        EXPECT_EQ(c.bAccepted, data.Parse(h) != FALSE) << c.pszWhat;
        // The count is checked first so that a failed Parse is reported by the line above and
        // doesn't lead to asking for image 0. The fixed 16 holds because both accepted rows use
        // that size.
        if (c.bAccepted && data.GetImageCount() == 1)
        {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(data.GetImageList(0), &cx, &cy);
            EXPECT_EQ(16, cx) << c.pszWhat;
            EXPECT_EQ(c.nCur, ImageList_GetImageCount(data.GetImageList(0))) << c.pszWhat;
        }
        else
        {
            EXPECT_EQ(0, data.GetImageCount()) << c.pszWhat;
        }
        ::GlobalFree(h);
        // Checking the heaps after each row ties any damage to the layout that caused it, and not
        // to some later allocation.
        EXPECT_TRUE(heapcheck::ProcessHeapsValid()) << c.pszWhat;
    }

    // The writer keeps to the same rule: a list of another kind is not sent.
    HIMAGELIST h32 = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    // The list is created empty. Giving it one image makes sure that Build refuses it for its kind
    // and not because it holds nothing.
    ImageList_SetImageCount(h32, 1);
    EXPECT_EQ(nullptr, COXSHBItemData::Build("x", 0, h32, NULL, NULL, 0));
    ImageList_Destroy(h32);
}

// The writer's block of one 16 x 16 list with one field changed. Where each
// header lies: the list header behind the text "Item", the record's counts
// and kind; the picture's file and info headers behind it, the mask's
// behind the picture's rows.
enum BlobPart { kWhole, kListHead, kPictureFile, kPictureInfo, kMaskFile, kMaskInfo };

struct FieldEdit
{
    // nOffset counts from the start of the part. The first nBytes bytes of dwValue are written,
    // which are the low ones on Windows, so 256 in two bytes becomes 00 01.
    const char* pszWhat;
    bool bAccepted;
    BlobPart part;
    size_t nOffset;
    int nBytes;
    DWORD dwValue;
};

// Every header field of the list and of both its bitmaps is held to what a
// well-formed list and bitmap of the writer's layout can hold; any value a
// writer on another system may fill in differently and legitimately is
// still taken: the file size as the whole file or as the bytes before the
// rows (what this system's writer gives), image size 0 or exact, the mask's
// colour count 0 or 2, any resolution, growth, overlays of images the list
// holds, a background colour. Each refusal leaves no image and the heaps
// whole.
TEST(ShortcutBarItemDataTest, EachHeaderFieldHoldsOnlyWhatAWellFormedListCan)
{
    HIMAGELIST hList = OneImage(16, RGB(0, 128, 255));
    HGLOBAL hWritten = COXSHBItemData::Build("Item", 1, hList, NULL, NULL, 0);
    ImageList_Destroy(hList);
    ASSERT_NE(nullptr, hWritten);
    const std::vector<BYTE> written = Bytes(hWritten);
    ::GlobalFree(hWritten);
    // The text "Item" with its zero takes 5 bytes, and the number, the image count and the
    // record's three DWORDs take 20, which makes 25. The list header behind it is 28 bytes long.
    const size_t nList = 25, nPicture = nList + 28;
    ASSERT_GT(written.size(), nPicture + 54);
    LONG nHeight = 0;
    // The height is read from the block, at 14 + 8 in the bitmap, because the system decides how
    // much room the list gets. What must hold is that it is a positive number of whole 16-pixel
    // tile rows.
    memcpy(&nHeight, written.data() + nPicture + 22, 4);
    ASSERT_TRUE(nHeight > 0 && nHeight % 16 == 0) << nHeight;
    // Rows of 64 pixels: 192 bytes at 24 bits, 8 for the mask.
    const DWORD nPictureRows = 192 * (DWORD)nHeight, nMaskRows = 8 * (DWORD)nHeight;
    const size_t nMask = nPicture + 54 + nPictureRows;
    // The mask has 14 + 40 bytes of headers and an 8-byte palette, 62 in all, and the last 4 bytes
    // are the empty extra count. If this sum were off, the edits below would hit the wrong fields
    // and prove nothing, so the test stops here.
    ASSERT_EQ(nMask + 62 + nMaskRows + 4, written.size());
    const DWORD nPictureFile = 54 + nPictureRows, nMaskFile = 62 + nMaskRows;

    // Most rows come in pairs on either side of a limit. Growth passes at 256 and fails at 257.
    // With one image in the list, overlay index 0 passes and 1 fails. The bytes before the rows
    // are 54 for the picture and 62 for the mask because only the mask has a palette, so each
    // value is right for one bitmap and wrong for the other.
    const FieldEdit edits[] = {
        {"as written", true, kWhole, 0, 0, 0},
        // List header.
        {"grow 0", true, kListHead, 8, 2, 0},
        {"grow 1", true, kListHead, 8, 2, 1},
        {"grow 256", true, kListHead, 8, 2, 256},
        {"grow 257", false, kListHead, 8, 2, 257},
        {"grow 0xFFFF", false, kListHead, 8, 2, 0xFFFF},
        {"background black", true, kListHead, 14, 4, RGB(0, 0, 0)},
        {"background white", true, kListHead, 14, 4, RGB(255, 255, 255)},
        {"background default", true, kListHead, 14, 4, CLR_DEFAULT},
        {"background not a colour", false, kListHead, 14, 4, 0x12345678},
        {"flags without the mask bit", false, kListHead, 18, 2, ILC_COLOR24},
        {"flags with the palette bit", false, kListHead, 18, 2, ILC_COLOR24 | ILC_MASK | ILC_PALETTE},
        {"flags with the mirror bit", false, kListHead, 18, 2, ILC_COLOR24 | ILC_MASK | 0x2000},
        {"flags with the top bit", false, kListHead, 18, 2, ILC_COLOR24 | ILC_MASK | 0x8000},
        {"first overlay the one image", true, kListHead, 20, 2, 0},
        {"last overlay the one image", true, kListHead, 26, 2, 0},
        {"first overlay past the images", false, kListHead, 20, 2, 1},
        {"second overlay -2", false, kListHead, 22, 2, 0xFFFE},
        {"last overlay 0x7FFF", false, kListHead, 26, 2, 0x7FFF},
        // The picture's file header.
        {"picture file size the whole file", true, kPictureFile, 2, 4, nPictureFile},
        {"picture file size the headers", true, kPictureFile, 2, 4, 54},
        {"picture file size a byte more", false, kPictureFile, 2, 4, nPictureFile + 1},
        {"picture file size a byte less", false, kPictureFile, 2, 4, nPictureFile - 1},
        {"picture file size the headers and a palette", false, kPictureFile, 2, 4, 62},
        {"picture file size 0", false, kPictureFile, 2, 4, 0},
        {"picture file size 0xFFFFFFFF", false, kPictureFile, 2, 4, 0xFFFFFFFF},
        {"picture first reserved word", false, kPictureFile, 6, 2, 1},
        {"picture second reserved word", false, kPictureFile, 8, 2, 0x8000},
        {"picture rows at 0", false, kPictureFile, 10, 4, 0},
        {"picture rows a byte late", false, kPictureFile, 10, 4, 55},
        {"picture rows behind a 2-colour palette", false, kPictureFile, 10, 4, 62},
        // The picture's info header.
        {"picture info header of another version", false, kPictureInfo, 0, 4, 124},
        {"picture two planes", false, kPictureInfo, 12, 2, 2},
        {"picture compressed", false, kPictureInfo, 16, 4, BI_RLE8},
        {"picture image size 0", true, kPictureInfo, 20, 4, 0},
        {"picture image size exact", true, kPictureInfo, 20, 4, nPictureRows},
        {"picture image size a row short", false, kPictureInfo, 20, 4, nPictureRows - 192},
        {"picture image size a byte more", false, kPictureInfo, 20, 4, nPictureRows + 1},
        {"picture image size 0xFFFFFFFF", false, kPictureInfo, 20, 4, 0xFFFFFFFF},
        {"picture horizontal resolution 2835", true, kPictureInfo, 24, 4, 2835},
        {"picture vertical resolution 3780", true, kPictureInfo, 28, 4, 3780},
        {"picture resolution -1", true, kPictureInfo, 24, 4, 0xFFFFFFFF},
        {"picture colour count 0xFFFFFFFF", false, kPictureInfo, 32, 4, 0xFFFFFFFF},
        {"picture colour count 1", false, kPictureInfo, 32, 4, 1},
        {"picture colour count 2", false, kPictureInfo, 32, 4, 2},
        {"picture colour count 256", false, kPictureInfo, 32, 4, 256},
        {"picture important colours 1", false, kPictureInfo, 36, 4, 1},
        {"picture important colours 0xFFFFFFFF", false, kPictureInfo, 36, 4, 0xFFFFFFFF},
        // The mask's file header.
        {"mask file size the whole file", true, kMaskFile, 2, 4, nMaskFile},
        {"mask file size the headers and palette", true, kMaskFile, 2, 4, 62},
        {"mask file size a byte more", false, kMaskFile, 2, 4, nMaskFile + 1},
        {"mask file size a byte less", false, kMaskFile, 2, 4, nMaskFile - 1},
        {"mask file size without its palette", false, kMaskFile, 2, 4, 54},
        {"mask reserved word", false, kMaskFile, 6, 2, 1},
        {"mask rows over its palette", false, kMaskFile, 10, 4, 54},
        {"mask rows a palette entry late", false, kMaskFile, 10, 4, 66},
        // The mask's info header.
        {"mask two planes", false, kMaskInfo, 12, 2, 2},
        {"mask compressed", false, kMaskInfo, 16, 4, BI_RLE8},
        {"mask image size 0", true, kMaskInfo, 20, 4, 0},
        {"mask image size exact", true, kMaskInfo, 20, 4, nMaskRows},
        {"mask image size a row short", false, kMaskInfo, 20, 4, nMaskRows - 8},
        {"mask image size a row more", false, kMaskInfo, 20, 4, nMaskRows + 8},
        {"mask resolution 3780", true, kMaskInfo, 24, 4, 3780},
        {"mask vertical resolution -1", true, kMaskInfo, 28, 4, 0xFFFFFFFF},
        {"mask colour count 0", true, kMaskInfo, 32, 4, 0},
        {"mask colour count 2", true, kMaskInfo, 32, 4, 2},
        {"mask colour count 1", false, kMaskInfo, 32, 4, 1},
        {"mask colour count 3", false, kMaskInfo, 32, 4, 3},
        {"mask colour count 0xFFFFFFFF", false, kMaskInfo, 32, 4, 0xFFFFFFFF},
        {"mask important colours 2", true, kMaskInfo, 36, 4, 2},
        {"mask important colours 3", false, kMaskInfo, 36, 4, 3},
    };
    // Indexed by BlobPart, so the entries have to keep the order of the enum. An info header
    // starts 14 bytes behind its file header. The entry for kWhole is never used to write.
    const size_t parts[] = {0, nList, nPicture, nPicture + 14, nMask, nMask + 14};
    for (const FieldEdit& e : edits)
    {
        // Each row starts from a fresh copy, so exactly one field differs from what the system
        // wrote. The kWhole row changes nothing and shows that the written block itself is
        // accepted.
        std::vector<BYTE> bytes = written;
        if (e.part != kWhole)
            memcpy(bytes.data() + parts[e.part] + e.nOffset, &e.dwValue, (size_t)e.nBytes);
        HGLOBAL h = Block(bytes);
        COXSHBItemData data;
        EXPECT_EQ(e.bAccepted, data.Parse(h) != FALSE) << e.pszWhat;
        if (e.bAccepted && data.GetImageCount() == 1)
        {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(data.GetImageList(0), &cx, &cy);
            EXPECT_EQ(16, cx) << e.pszWhat;
            EXPECT_EQ(1, ImageList_GetImageCount(data.GetImageList(0))) << e.pszWhat;
        }
        else
        {
            EXPECT_EQ(0, data.GetImageCount()) << e.pszWhat;
        }
        ::GlobalFree(h);
        EXPECT_TRUE(heapcheck::ProcessHeapsValid()) << e.pszWhat;
    }
}

}  // namespace
