// The preview's arithmetic: zoom steps, scroll limits, scroll-bar need, crop and text
// handles and drags, and the deform tool's triangles.
#include "editor/toolbox/ToolBoxPreviewGeometry.h"

#include <gtest/gtest.h>

namespace
{
TEST(ToolBoxPreviewGeometry, ZoomStepsAndLimits)
{
    EXPECT_NEAR(PreviewZoomIn(1.8), 2.7, 1e-9);
    EXPECT_NEAR(PreviewZoomIn(PreviewZoomIn(1.8)), 3.7, 1e-9);
    EXPECT_NEAR(PreviewZoomIn(1.0), 1.5, 1e-9);
    EXPECT_EQ(PreviewZoomIn(31.5), 32.0);
    EXPECT_EQ(PreviewZoomIn(32.0), 32.0);
    EXPECT_NEAR(PreviewZoomOut(0.06), 0.03, 1e-12);
    EXPECT_EQ(PreviewZoomOut(0.03), 0.03);
    EXPECT_EQ(PreviewZoomOut(0.05), 0.05);
    EXPECT_NEAR(PreviewZoomOut(2.0), 1.0, 1e-12);
    EXPECT_NEAR(PreviewZoomOut(3.7), 2.7, 1e-12);
}

TEST(ToolBoxPreviewGeometry, VisibleSizeExtentAndCentring)
{
    EXPECT_EQ(PreviewVisibleSize(406, 1.0), 400);
    EXPECT_EQ(PreviewVisibleSize(406, 3.0), 133);
    // A fit of 0.339: 400 pixels of room for a 1180-pixel-wide picture.
    double fit = PreviewExtentZoom(406, 406, 1180, 500, 1.0);
    EXPECT_EQ((int)(fit * 100.0), 33);
    EXPECT_EQ(PreviewExtentZoom(6, 300, 100, 100, 0.75), 0.75);  // no room inside the margins
    EXPECT_EQ(PreviewExtentZoom(300, 5, 100, 100, 0.75), 0.75);
    // Zoom 1:1 on a picture larger than the view shows its middle.
    EXPECT_EQ(PreviewCentreScroll(400, 1000), 300);
    EXPECT_EQ(PreviewCentreScroll(400, 300), 0);
    // A zoom step keeps the centre: 100..500 of 1000 at 1.0, then 267 wide at 1.5.
    EXPECT_EQ(PreviewRecentre(100, 400, 266, 1000), 300 - 133);
    EXPECT_EQ(PreviewRecentre(900, 400, 266, 1000), 1000 - 266);
    EXPECT_EQ(PreviewRecentre(300, 400, 1200, 1000), 0);
}

TEST(ToolBoxPreviewGeometry, ScrollRequestsStayInsideThePicture)
{
    struct Case
    {
        int code, thumb, scroll, expected;
    } cases[] = {
        {SB_LINERIGHT, 0, 0, 10},     {SB_LINERIGHT, 0, 895, 900},  {SB_LINELEFT, 0, 5, 0},
        {SB_PAGERIGHT, 0, 0, 100},    {SB_PAGERIGHT, 0, 850, 900},  {SB_PAGELEFT, 0, 50, 0},
        {SB_THUMBTRACK, 950, 0, 900}, {SB_THUMBPOSITION, 420, 0, 420}, {SB_LEFT, 0, 300, 0},
        {SB_RIGHT, 0, 0, 900},        {SB_ENDSCROLL, 0, 123, 123},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewScrollTo(c.code, c.thumb, c.scroll, 100, 1000), c.expected) << c.code << " " << c.scroll;
    EXPECT_EQ(PreviewWheelScroll(50, 120, 100, 1000), 40);
    EXPECT_EQ(PreviewWheelScroll(5, 240, 100, 1000), 0);
    EXPECT_EQ(PreviewWheelScroll(895, -240, 100, 1000), 900);
    EXPECT_EQ(PreviewWheelScroll(0, -120, 1200, 1000), 0);  // nothing to scroll
    EXPECT_EQ(PreviewClampScroll(-4, 10, 100), 0);
    EXPECT_EQ(PreviewClampScroll(95, 10, 100), 90);
}

TEST(ToolBoxPreviewGeometry, ScrollBarsAroundTheirThresholds)
{
    struct Case
    {
        int fw, fh;
        bool h, v;
    } cases[] = {
        {399, 299, false, false}, {400, 200, true, false},  // fw >= ww
        {300, 300, false, false}, {300, 301, false, true},  // fh > wh
        {383, 301, true, true},   {382, 301, false, true},  // beside a vertical bar of 17
        {400, 283, true, true},   {400, 282, true, false},  // above a horizontal bar of 17
    };
    for (const Case& c : cases)
    {
        bool h = false, v = false;
        PreviewScrollBarsNeeded(c.fw, c.fh, 400, 300, 17, 17, &h, &v);
        EXPECT_EQ(h, c.h) << c.fw << " x " << c.fh;
        EXPECT_EQ(v, c.v) << c.fw << " x " << c.fh;
    }
}

TEST(ToolBoxPreviewGeometry, PlacementAndMouseMapping)
{
    int offset, drawn, source;
    PreviewPlacement(406, 100, 2.0, &offset, &drawn, &source);
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(drawn, 200);
    EXPECT_EQ(source, 100);
    PreviewPlacement(406, 1000, 1.0, &offset, &drawn, &source);
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(drawn, 400);
    EXPECT_EQ(source, 400);
    EXPECT_EQ(PreviewToPicture(105, 100, 10, 2.0), 12);
    EXPECT_EQ(PreviewToWindow(12, 100, 10, 2.0), 104);
}

TEST(ToolBoxPreviewGeometry, CropHitCodesInTableOrder)
{
    const RECT frame = {100, 100, 300, 200};  // a = b = 98, r = 302, t = 202, mx = 200, my = 145
    struct Case
    {
        int x, y, code;
    } cases[] = {
        {94, 94, 1},   {112, 112, 1}, {113, 113, 9}, {200, 98, 2},  {191, 102, 2}, {300, 98, 3},
        {302, 150, 4}, {300, 200, 5}, {200, 202, 6}, {100, 200, 7}, {98, 145, 8},  {200, 150, 9},
        {150, 101, 0}, {150, 199, 0}, {93, 150, 0},  {400, 400, 0}, {150, 92, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropHitTest(c.x, c.y, frame), c.code) << c.x << "," << c.y;

    // On a small rectangle the zones overlap: the lower code wins.
    const RECT small = {100, 100, 110, 110};
    EXPECT_EQ(CropHitTest(105, 98, small), 1);   // top-left beats top and top-right
    EXPECT_EQ(CropHitTest(110, 110, small), 1);  // also inside the bottom-right zone
    EXPECT_EQ(CropHitTest(113, 100, small), 3);  // right of the top-left zone
    EXPECT_EQ(CropHitTest(113, 113, small), 5);
}

TEST(ToolBoxPreviewGeometry, CropDragByCodeWithFloorAndEdges)
{
    struct Case
    {
        int code, x, y;
        int box[4];
        bool changed;
    } cases[] = {
        // The previous position is (150, 40); dx and dy are that minus the new position.
        {CropTopLeft, 40, 30, {40, 30, 210, 110}, true},
        {CropTop, 60, 30, {50, 30, 100, 110}, true},
        {CropTopRight, 160, 30, {50, 30, 110, 110}, true},
        {CropRight, 140, 40, {50, 40, 90, 100}, true},
        {CropBottomRight, 160, 50, {50, 40, 110, 110}, true},
        {CropBottom, 150, 25, {50, 40, 100, 85}, true},
        {CropBottomLeft, 45, 50, {45, 40, 205, 110}, true},
        {CropLeft, 45, 50, {45, 40, 205, 100}, true},
        {CropMove, 160, 40, {60, 40, 100, 100}, true},
        {CropNone, 10, 10, {50, 40, 100, 100}, false},
        // The floor: a right edge dragged far left keeps 10 pixels.
        {CropRight, 0, 40, {50, 40, 10, 100}, true},
        // The picture's edges: moved past the right and bottom, the box stays inside.
        {CropMove, 399, 299, {299, 200, 100, 100}, true},
        // Positions outside the picture count as its edge pixels.
        {CropTopLeft, -50, -50, {0, 0, 250, 140}, true},
    };
    for (const Case& c : cases)
    {
        int box[4] = {50, 40, 100, 100};
        POINT last = {150, 40};
        bool changed = CropDragStep(c.code, c.x, c.y, &last, box, 400, 300);
        EXPECT_EQ(changed, c.changed) << c.code;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(box[i], c.box[i]) << "code " << c.code << " field " << i;
    }
    // A box wider than a small picture is cut to it.
    int box[4] = {0, 0, 8, 8};
    POINT last = {0, 0};
    CropDragStep(CropMove, 0, 0, &last, box, 6, 30);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[2], 6);
    EXPECT_EQ(box[3], 10);
}

TEST(ToolBoxPreviewGeometry, TextHandlesAndResize)
{
    const RECT frame = {50, 50, 150, 80};
    EXPECT_EQ(TextHitTest(149, 79, frame), TextHandleResize);
    EXPECT_EQ(TextHitTest(154, 84, frame), TextHandleResize);
    EXPECT_EQ(TextHitTest(155, 84, frame), TextHandleNone);
    EXPECT_EQ(TextHitTest(100, 60, frame), TextHandleMove);
    EXPECT_EQ(TextHitTest(50, 60, frame), TextHandleNone);  // the edge is not inside

    LONG height = -20;
    // Dragging down by the box height doubles the font.
    EXPECT_TRUE(TextResizeHeight(130, 100, 30.0, -20.0, &height));
    EXPECT_EQ(height, -40);
    // Shrunk below 4 pixels: the font stays.
    height = -20;
    EXPECT_FALSE(TextResizeHeight(75, 100, 30.0, -20.0, &height));
    EXPECT_EQ(height, -20);
    EXPECT_TRUE(TextResizeHeight(76, 100, 30.0, -20.0, &height));
    EXPECT_EQ(height, -4);
    // A box without height would divide by zero.
    height = -20;
    EXPECT_FALSE(TextResizeHeight(130, 100, 0.5, -20.0, &height));
    EXPECT_EQ(height, -20);
}

TEST(ToolBoxPreviewGeometry, DeformRingTrianglesAndDirtyRect)
{
    int src[8][6], dst[8][6];
    DeformTriangles(POINT{100, 80}, POINT{103, 84}, src, dst);  // d = 5, R = 20, Q = 13
    const int ring[8][2] = {{100, 60}, {113, 67}, {120, 80}, {113, 93}, {100, 100}, {87, 93}, {80, 80}, {87, 67}};
    for (int i = 0; i < 8; ++i)
    {
        const int j = (i + 1) % 8;
        const int expectSrc[6] = {ring[i][0], ring[i][1], ring[j][0], ring[j][1], 100, 80};
        const int expectDst[6] = {ring[i][0], ring[i][1], ring[j][0], ring[j][1], 103, 84};
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_EQ(src[i][k], expectSrc[k]) << i << "/" << k;
            EXPECT_EQ(dst[i][k], expectDst[k]) << i << "/" << k;
        }
    }
    int dirty[4];
    DeformDirtyRect(src, dst, 400, 300, dirty);
    EXPECT_EQ(dirty[0], 79);
    EXPECT_EQ(dirty[1], 121);
    EXPECT_EQ(dirty[2], 59);
    EXPECT_EQ(dirty[3], 101);

    // At a picture corner the rectangle is clamped to the picture.
    DeformTriangles(POINT{2, 3}, POINT{2, 3}, src, dst);  // R = 10
    DeformDirtyRect(src, dst, 50, 40, dirty);
    EXPECT_EQ(dirty[0], 0);
    EXPECT_EQ(dirty[1], 13);
    EXPECT_EQ(dirty[2], 0);
    EXPECT_EQ(dirty[3], 14);
    DeformTriangles(POINT{48, 38}, POINT{49, 39}, src, dst);
    DeformDirtyRect(src, dst, 50, 40, dirty);
    EXPECT_EQ(dirty[1], 49);
    EXPECT_EQ(dirty[3], 39);
}
} // namespace
