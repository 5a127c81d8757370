// The image views' window-free computations: zoom steps and fits, the per-dot
// colours, the dot and portion hit tests and the portion drag step.
#include "editor/ui/ImageViewMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const float kEps = 1e-5f;

void ExpectPortion(const PortionRect& p, float l, float t, float r, float b)
{
    EXPECT_NEAR(p.left, l, kEps);
    EXPECT_NEAR(p.top, t, kEps);
    EXPECT_NEAR(p.right, r, kEps);
    EXPECT_NEAR(p.bottom, b, kEps);
}

TEST(ImageViewMathTest, ZoomStepsGrowByHalvesBelowTwoAndByOnesAbove)
{
    float zoom = 1.0f;
    const float in[] = {1.5f, 2.25f, 3.25f, 4.25f};
    for (float expected : in)
    {
        zoom = ImageViewMath::NextZoom(zoom, true);
        EXPECT_FLOAT_EQ(zoom, expected);
    }
    const float out[] = {3.25f, 2.25f, 1.25f, 1.25f * 2.0f / 3.0f};
    for (float expected : out)
    {
        zoom = ImageViewMath::NextZoom(zoom, false);
        EXPECT_FLOAT_EQ(zoom, expected);
    }
    // Exactly 2 zooms out by two thirds, not by one.
    EXPECT_FLOAT_EQ(ImageViewMath::NextZoom(2.0f, false), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(ImageViewMath::NextZoom(2.0f, true), 3.0f);
}

TEST(ImageViewMathTest, ZoomsThatShowUnderAPixelOrOverflowAreRefused)
{
    EXPECT_EQ(ImageViewMath::ZoomShowable(1.0f, 1, 1), 1);
    EXPECT_EQ(ImageViewMath::ZoomShowable(2.0f / 3.0f, 1, 300), 0);  // the 1-pixel side vanishes
    EXPECT_EQ(ImageViewMath::ZoomShowable(0.02f, 4000, 100), 1);
    EXPECT_EQ(ImageViewMath::ZoomShowable(0.009f, 4000, 100), 0);
    EXPECT_EQ(ImageViewMath::ZoomShowable(1e6f, 4000, 4000), 0);
    EXPECT_EQ(ImageViewMath::ZoomShowable(std::numeric_limits<float>::infinity(), 10, 10), 0);
    EXPECT_EQ(ImageViewMath::ZoomShowable(std::numeric_limits<float>::quiet_NaN(), 10, 10), 0);
    EXPECT_EQ(ImageViewMath::ZoomShowable(1.0f, 0, 10), 0);
}

TEST(ImageViewMathTest, FitTakesTheSmallerRatioAndNeedsRoom)
{
    EXPECT_FLOAT_EQ(ImageViewMath::FitZoom(400, 300, 200, 100), 2.0f);
    EXPECT_FLOAT_EQ(ImageViewMath::FitZoom(400, 300, 800, 200), 0.5f);
    EXPECT_FLOAT_EQ(ImageViewMath::FitZoom(0, 300, 200, 100), 0.0f);
    EXPECT_FLOAT_EQ(ImageViewMath::FitZoom(400, -5, 200, 100), 0.0f);
    EXPECT_FLOAT_EQ(ImageViewMath::FitZoom(400, 300, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(ImageViewMath::FitZoom(1, 1, 4000, 10), 0.0f);  // under a pixel
}

TEST(ImageViewMathTest, AShownSideIsCentredWhenItFitsElseFillsTheClient)
{
    const struct { int shown, client; LONG from, to; } cases[] = {
        {100, 300, 100, 200}, {101, 300, 99, 200}, {300, 300, 0, 300}, {301, 300, 0, 300}, {0, 50, 25, 25}};
    for (const auto& c : cases)
    {
        LONG from = -1, to = -1;
        ImageViewMath::PlaceShownSide(c.shown, c.client, &from, &to);
        EXPECT_EQ(from, c.from) << c.shown << " in " << c.client;
        EXPECT_EQ(to, c.to) << c.shown << " in " << c.client;
    }
}

TEST(ImageViewMathTest, DotColoursRunRedFirstThenGreenByItsLowByte)
{
    struct Case
    {
        int index;
        COLORREF colour;
    } cases[] = {
        {0, RGB(63, 127, 63)},  {1, RGB(127, 127, 63)}, {3, RGB(255, 127, 63)},
        {4, RGB(63, 254, 63)},  {7, RGB(255, 254, 63)}, {8, RGB(63, 125, 63)},
        {12, RGB(63, 252, 63)},
    };
    for (const Case& c : cases)
    {
        int r, g, b;
        EXPECT_EQ(ImageViewMath::DotSequenceColor(c.index, &r, &g, &b), c.colour) << c.index;
        EXPECT_EQ(b, 63) << c.index;
    }
    int r, g, b;
    ImageViewMath::DotSequenceColor(998, &r, &g, &b);
    EXPECT_NE(g, 255);
}

TEST(ImageViewMathTest, DotHitPrefersTheSelectedDotThenTheLevelOne)
{
    POINT dots[] = {{101, 101}, {100, 103}, {200, 200}, {206, 200}};
    // Both within 4; the one straight below the mouse (dx = 0) beats the one at (1, 1).
    EXPECT_EQ(ImageViewMath::DotHitTest(dots, 2, -1, 100, 100), 1);
    POINT level[] = {{101, 101}, {102, 100}};
    EXPECT_EQ(ImageViewMath::DotHitTest(level, 2, -1, 100, 100), 1);
    // Equal products: the earlier dot keeps its place.
    POINT tie[] = {{103, 100}, {100, 102}};
    EXPECT_EQ(ImageViewMath::DotHitTest(tie, 2, -1, 100, 100), 0);
    // The selected dot reaches 5 pixels (exclusive) and wins over a nearer one.
    EXPECT_EQ(ImageViewMath::DotHitTest(dots, 4, 3, 202, 200), 3);
    EXPECT_EQ(ImageViewMath::DotHitTest(dots, 4, 3, 201, 200), 2);  // 5 away: outside its reach
    // Plain dots reach 4 pixels, exclusive.
    EXPECT_EQ(ImageViewMath::DotHitTest(dots, 4, -1, 203, 200), 2);
    EXPECT_EQ(ImageViewMath::DotHitTest(dots + 2, 1, -1, 204, 200), -1);
    EXPECT_EQ(ImageViewMath::DotHitTest(dots, 0, -1, 100, 100), -1);
    EXPECT_EQ(ImageViewMath::DotHitTest(dots, 4, 7, 150, 150), -1);  // a stale selection is skipped
}

TEST(ImageViewMathTest, PortionZonesFollowTheTableWithExclusiveBounds)
{
    // Portion (100, 50)-(300, 250): mx = 195, my = 145.
    struct Case
    {
        int x, y, zone;
    } cases[] = {
        {100, 50, 1},  {114, 64, 1},  {115, 50, 0},  {95, 50, 0},   {200, 50, 2},  {191, 54, 2},
        {300, 50, 3},  {286, 64, 3},  {300, 150, 4}, {296, 154, 4}, {300, 250, 5}, {200, 250, 6},
        {100, 250, 7}, {100, 150, 8}, {150, 150, 9}, {104, 150, 8}, {105, 150, 9}, {296, 155, 0},
        {200, 246, 6}, {50, 50, 0},   {296, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageViewMath::PortionHitTest(100, 50, 300, 250, c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST(ImageViewMathTest, StoredPortionsArePutRight)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PortionRect p = {-0.5f, nan, 1.2f, 3.0f};
    ImageViewMath::FixPortion(p);
    ExpectPortion(p, 0.0f, 0.0f, 1.0f, 1.0f);
    PortionRect q = {0.2f, 0.3f, nan, 0.9f};
    ImageViewMath::FixPortion(q);
    ExpectPortion(q, 0.2f, 0.3f, 1.0f, 0.9f);
}

TEST(ImageViewMathTest, DragStepMovesTheZoneEdges)
{
    struct Case
    {
        int zone;
        PortionRect expected;
    } cases[] = {
        {1, {0.3f, 0.25f, 0.8f, 0.7f}}, {2, {0.2f, 0.25f, 0.8f, 0.7f}}, {3, {0.2f, 0.25f, 0.9f, 0.7f}},
        {4, {0.2f, 0.3f, 0.9f, 0.7f}},  {5, {0.2f, 0.3f, 0.9f, 0.65f}}, {6, {0.2f, 0.3f, 0.8f, 0.65f}},
        {7, {0.3f, 0.3f, 0.8f, 0.65f}}, {8, {0.3f, 0.3f, 0.8f, 0.7f}},  {9, {0.3f, 0.25f, 0.9f, 0.65f}},
        {0, {0.2f, 0.3f, 0.8f, 0.7f}},
    };
    for (const Case& c : cases)
    {
        PortionRect p = {0.2f, 0.3f, 0.8f, 0.7f};
        // The mouse went right by 0.1 and up by 0.05.
        ImageViewMath::PortionDragStep(p, c.zone, -0.1f, 0.05f, false);
        ExpectPortion(p, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(ImageViewMathTest, AMoveStopsAtTheBorderWithItsSizeKept)
{
    PortionRect p = {0.1f, 0.2f, 0.5f, 0.6f};
    ImageViewMath::PortionDragStep(p, ImageViewMath::ZoneInside, 0.3f, 0.0f, false);
    ExpectPortion(p, 0.0f, 0.2f, 0.4f, 0.6f);
    ImageViewMath::PortionDragStep(p, ImageViewMath::ZoneInside, -0.9f, -0.9f, false);
    ExpectPortion(p, 0.6f, 0.6f, 1.0f, 1.0f);
}

TEST(ImageViewMathTest, DraggedEdgesNeverLeaveAnEmptyOrInvertedPortion)
{
    // The left edge dragged past the right one pushes it 0.01 further.
    PortionRect p = {0.2f, 0.3f, 0.5f, 0.7f};
    ImageViewMath::PortionDragStep(p, ImageViewMath::ZoneLeft, -0.4f, 0.0f, false);
    ExpectPortion(p, 0.6f, 0.3f, 0.61f, 0.7f);
    // Onto the far border: the left edge stops at 0.99, the right one at 1.
    ImageViewMath::PortionDragStep(p, ImageViewMath::ZoneLeft, -2.0f, 0.0f, false);
    ExpectPortion(p, 0.99f, 0.3f, 1.0f, 0.7f);
    // The bottom edge dragged exactly onto the top one keeps a sliver.
    PortionRect q = {0.2f, 0.3f, 0.5f, 0.7f};
    ImageViewMath::PortionDragStep(q, ImageViewMath::ZoneBottom, 0.0f, 0.4f, false);
    EXPECT_GE(q.bottom - q.top, 0.0099f);
    // The top edge dragged below the bottom of the picture.
    PortionRect r = {0.2f, 0.3f, 0.5f, 0.7f};
    ImageViewMath::PortionDragStep(r, ImageViewMath::ZoneTop, 0.0f, -5.0f, false);
    ExpectPortion(r, 0.2f, 0.99f, 0.5f, 1.0f);
}

TEST(ImageViewMathTest, ShiftMakesASquareByTheDraggedHandle)
{
    // 0.2 wide and 0.5 high: the right edge gives its width to both sides, the corner
    // its larger side.
    PortionRect edge = {0.1f, 0.1f, 0.3f, 0.6f};
    ImageViewMath::PortionDragStep(edge, ImageViewMath::ZoneRight, 0.0f, 0.0f, true);
    ExpectPortion(edge, 0.1f, 0.1f, 0.3f, 0.3f);
    PortionRect corner = {0.1f, 0.1f, 0.3f, 0.6f};
    ImageViewMath::PortionDragStep(corner, ImageViewMath::ZoneBottomRight, 0.0f, 0.0f, true);
    ExpectPortion(corner, 0.1f, 0.1f, 0.6f, 0.6f);
    // The top-left corner keeps the bottom-right one in place.
    PortionRect topLeft = {0.4f, 0.1f, 0.6f, 0.6f};
    ImageViewMath::PortionDragStep(topLeft, ImageViewMath::ZoneTopLeft, 0.0f, 0.0f, true);
    ExpectPortion(topLeft, 0.1f, 0.1f, 0.6f, 0.6f);
    // The bottom edge gives its height; a square that would pass the border is clamped.
    PortionRect bottom = {0.7f, 0.1f, 0.8f, 0.6f};
    ImageViewMath::PortionDragStep(bottom, ImageViewMath::ZoneBottom, 0.0f, 0.0f, true);
    ExpectPortion(bottom, 0.7f, 0.1f, 1.0f, 0.6f);
}
} // namespace
