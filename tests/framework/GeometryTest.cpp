/*
 * Checks point, size and rectangle arithmetic on plain numbers, with no window: unpacking of
 * message parameters, exclusive edges, and empty or flipped rectangles.
 */
#include <gtest/gtest.h>
#include "framework/CRect.h"

TEST(GeometryTest, PackedMouseCoordinatesAreSigned)
{
    // Captured mouse messages carry negative coordinates left of or above the window.
    CPoint pt((LPARAM)MAKELONG((WORD)-5, (WORD)-300));
    // -5 travels as the low word 0xFFFB, so without sign extension x would read 65531.
    EXPECT_EQ(-5, pt.x);
    EXPECT_EQ(-300, pt.y);
    CSize size((DWORD)MAKELONG(20, (WORD)-1));
    EXPECT_EQ(20, size.cx);
    EXPECT_EQ(-1, size.cy);
}

TEST(GeometryTest, RectOperations)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(20, r.Width());
    EXPECT_EQ(40, r.Height());
    EXPECT_EQ(CPoint(20, 40), r.CenterPoint());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));        // right edge exclusive

    CRect moved = r;
    moved.MoveToXY(0, 0);
    EXPECT_EQ(CRect(0, 0, 20, 40), moved);
    EXPECT_EQ(CRect(10, 20, 20, 40), r & moved);
    EXPECT_EQ(CRect(0, 0, 30, 60), r | moved);
    EXPECT_TRUE((r & CRect(100, 100, 110, 110)).IsRectEmpty());

    CRect flipped(30, 60, 10, 20);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(r, flipped);

    CRect d = r;
    // Each side moves inwards by its own amount: 10+1, 20+2, 30-3, 60-4.
    d.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(11, 22, 27, 56), d);
    d.InflateRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(r, d);
    EXPECT_EQ(CRect(15, 25, 35, 65), r + CPoint(5, 5));
    EXPECT_EQ(CSize(20, 40), r.Size());
    // BottomRight refers into the rectangle itself, so this changes r and has to follow the checks
    // that compare with it.
    r.BottomRight() = CPoint(50, 50);
    EXPECT_EQ(CRect(10, 20, 50, 50), r);
}
