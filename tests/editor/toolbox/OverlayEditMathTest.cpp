// The overlay dialog's arithmetic: the miniature's fit, the hover and drag rules, the frame
// size list, typed transparencies and the text height as a font height.
#include "editor/toolbox/OverlayEditMath.h"

#include <gtest/gtest.h>
#include <string.h>

namespace
{
TEST(OverlayEditMathTest, FitsTheAnimationIntoTheMiniature)
{
    struct Case
    {
        int w, h, aw, ah;
        OverlayDrawRect expected;
    } cases[] = {
        {200, 200, 320, 240, {0, 25, 200, 150}},   // width-limited, centred vertically
        {200, 200, 100, 50, {50, 75, 100, 50}},    // fits: 1:1 centred
        {200, 200, 200, 200, {0, 0, 200, 200}},    // exactly fits
        {200, 200, 120, 480, {75, 0, 50, 200}},    // tall: height-limited, centred horizontally
        {300, 100, 333, 100, {0, 5, 300, 90}},     // integer products: 300 * 100 / 333 = 90
        {200, 150, 400, 300, {0, 0, 200, 150}},    // equal ratios take the height branch
        {200, 200, 0, 240, {0, 0, 0, 0}},
        {0, 200, 320, 240, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const OverlayDrawRect r = FitOverlayPreview(c.w, c.h, c.aw, c.ah);
        EXPECT_EQ(r.x, c.expected.x) << c.aw << "x" << c.ah;
        EXPECT_EQ(r.y, c.expected.y) << c.aw << "x" << c.ah;
        EXPECT_EQ(r.width, c.expected.width) << c.aw << "x" << c.ah;
        EXPECT_EQ(r.height, c.expected.height) << c.aw << "x" << c.ah;
    }
}

TEST(OverlayEditMathTest, RectanglesAreScaledAndTruncatedFromTheDrawnOrigin)
{
    const OverlayDrawRect drawn = {10, 25, 200, 150};
    const OverlayPixelRect pixels = {33, 17, 101, 51};
    const RECT r = OverlayRectInWindow(pixels, drawn, 0.625f, 0.625f);
    EXPECT_EQ(r.left, 10 + 20);    // 20.625
    EXPECT_EQ(r.top, 25 + 10);     // 10.625
    EXPECT_EQ(r.right, 30 + 63);   // 63.125
    EXPECT_EQ(r.bottom, 35 + 31);  // 31.875
}

TEST(OverlayEditMathTest, HoverFindsBodiesAndCornersAndThePictureWins)
{
    const RECT text = {10, 10, 60, 30};
    const RECT picture = {40, 28, 100, 80};
    struct Case
    {
        int x, y;
        bool textShown, pictureShown;
        BYTE picture, pictureCorner, text, textCorner;
        OverlayDrag drag;
    } cases[] = {
        {20, 15, true, true, 0, 0, 1, 0, OverlayDragTextMove},
        {10, 15, true, true, 0, 0, 0, 0, OverlayDragNone},      // on the edge: not strictly inside
        {70, 50, true, true, 1, 0, 0, 0, OverlayDragPictureMove},
        {45, 29, true, true, 1, 0, 0, 0, OverlayDragPictureMove},   // overlap: the picture wins
        {45, 29, true, false, 0, 0, 1, 0, OverlayDragTextMove},     // unless it is not shown
        {55, 29, true, true, 1, 0, 0, 0, OverlayDragPictureMove},   // text corner under the picture
        {62, 25, true, true, 0, 0, 0, 1, OverlayDragTextSize},      // text corner beyond the rectangle
        {52, 22, true, true, 0, 0, 0, 1, OverlayDragTextSize},      // a corner wins over its body
        {51, 22, true, true, 0, 0, 1, 0, OverlayDragTextMove},      // just outside the zone: body
        {95, 75, true, true, 0, 1, 0, 0, OverlayDragPictureSize},
        {104, 84, true, true, 0, 1, 0, 0, OverlayDragPictureSize},
        {105, 84, true, true, 0, 0, 0, 0, OverlayDragNone},         // outer edge of the zone
        {150, 150, true, true, 0, 0, 0, 0, OverlayDragNone},
        {20, 15, false, false, 0, 0, 0, 0, OverlayDragNone},
    };
    for (const Case& c : cases)
    {
        const OverlayHover h = OverlayHitTest(c.x, c.y, c.textShown, text, c.pictureShown, picture);
        EXPECT_EQ(h.picture, c.picture) << c.x << "," << c.y;
        EXPECT_EQ(h.pictureCorner, c.pictureCorner) << c.x << "," << c.y;
        EXPECT_EQ(h.text, c.text) << c.x << "," << c.y;
        EXPECT_EQ(h.textCorner, c.textCorner) << c.x << "," << c.y;
        EXPECT_EQ(OverlayDragFor(h), c.drag) << c.x << "," << c.y;
    }
}

TEST(OverlayEditMathTest, DragStepsMoveAndSizeWithinTheirLimits)
{
    OverlaySettings s;
    s.SetDefaults();
    s.m_rcForeground = {0.5f, 0.5f, 0.25f, 0.25f};
    ApplyOverlayDrag(s, OverlayDragPictureMove, 0.1, -0.2, 320, 240);
    EXPECT_FLOAT_EQ(s.m_rcForeground.left, 0.6f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.top, 0.3f);
    ApplyOverlayDrag(s, OverlayDragPictureMove, 2.0, -2.0, 320, 240);
    EXPECT_FLOAT_EQ(s.m_rcForeground.left, 1.0f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.top, 0.0f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.width, 0.25f);

    // Sizing takes the horizontal step for both sides.
    ApplyOverlayDrag(s, OverlayDragPictureSize, 0.05, 0.4, 320, 240);
    EXPECT_FLOAT_EQ(s.m_rcForeground.width, 0.3f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.height, 0.3f);
    ApplyOverlayDrag(s, OverlayDragPictureSize, -5.0, 0.0, 320, 240);
    EXPECT_FLOAT_EQ(s.m_rcForeground.width, 1.0f / 320.0f);
    EXPECT_FLOAT_EQ(s.m_rcForeground.height, 1.0f / 240.0f);

    s.m_ptText = {0.2f, 0.9f};
    ApplyOverlayDrag(s, OverlayDragTextMove, -0.5, 0.05, 320, 240);
    EXPECT_FLOAT_EQ(s.m_ptText.x, 0.0f);
    EXPECT_FLOAT_EQ(s.m_ptText.y, 0.95f);

    // Dragging down makes the text larger; a stored positive height counts as its size.
    s.m_fTextHeight = 0.1f;
    ApplyOverlayDrag(s, OverlayDragTextSize, 0.0, 0.05, 320, 240);
    EXPECT_FLOAT_EQ(s.m_fTextHeight, -0.15f);
    // Up past zero: held at 4 pixels.
    ApplyOverlayDrag(s, OverlayDragTextSize, 0.0, 0.5, 320, 240);
    EXPECT_FLOAT_EQ(s.m_fTextHeight, -0.65f);
    ApplyOverlayDrag(s, OverlayDragTextSize, 0.0, -0.9, 320, 240);
    EXPECT_FLOAT_EQ(s.m_fTextHeight, -4.0f / 240.0f);

    OverlaySettings before = s;
    ApplyOverlayDrag(s, OverlayDragNone, 0.3, 0.3, 320, 240);
    EXPECT_EQ(memcmp(&before, &s, sizeof(s)), 0);
}

TEST(OverlayEditMathTest, FrameSizesSnapToTheFirstEntryNotSmaller)
{
    const struct
    {
        int stored, snapped;
    } cases[] = {{0, 0}, {7, 7}, {10, 10}, {11, 15}, {12, 15}, {26, 30}, {31, 40}, {50, 50}, {51, 50}, {999, 50},
                 {-3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameSizeTable[FrameSizeIndex(c.stored)], c.snapped) << c.stored;
}

TEST(OverlayEditMathTest, TypedTransparenciesAreTruncatedAndLimited)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"33,5", 33}, {"33.9", 33}, {"12a", 1}, {"150", 100}, {"-5", 0}, {"0", 0}, {"100", 100}, {"", 0}};  // a cleared field counts as 0
    for (const auto& c : cases)
        EXPECT_EQ(ParseTransparency(c.text), c.value) << "'" << c.text << "'";
}

TEST(OverlayEditMathTest, TextHeightRoundTripsThroughTheFontHeight)
{
    EXPECT_EQ(OverlayFontHeight(-0.1f, 240), -24);
    EXPECT_EQ(OverlayFontHeight(0.1f, 240), -24);        // positive: negated
    EXPECT_EQ(OverlayFontHeight(-0.1f, 245), -24);  // -24.5 truncated
    EXPECT_FLOAT_EQ(OverlayTextHeight(-24, 240), -0.1f);
    EXPECT_FLOAT_EQ(OverlayTextHeight(30, 240), -0.125f);  // a cell height: negated
    EXPECT_FLOAT_EQ(OverlayTextHeight(-24, 0), 0.0f);
    EXPECT_FLOAT_EQ(OverlayTextHeight(OverlayFontHeight(-0.125f, 480), 480), -0.125f);
}
}
