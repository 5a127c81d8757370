// The overlay canvas: background with its masks, foreground picture and text, the
// picture frame with bevel, passe-partout and shadow, the outline routines and the
// compositing over a frame.
#include "tests/engine/RendererFixture.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/CDib24.h"
#include "engine/CDib32.h"
#include "engine/COverlayLayer.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"

namespace
{
// Sets overlay options, builds a canvas and checks its pixels, its ring and shade masks or the
// point lists behind the outlines. Most tests fill the settings of a layer of their own and call
// BuildOverlayCanvas, which must come first because it creates the canvas and masks they read. The
// raster tests switch on a plain background just to get a canvas of known size, then call the
// outline routines directly and reset the point count between calls. The last test goes through
// the document's own layer, as the renderers do.
typedef std::vector<std::pair<int, int>> PointList;

// The layer lives inside the life of the document: it is made after the base SetUp and released
// before the base TearDown. The document's overlay switch is turned on here, since
// BuildOverlayCanvas makes nothing without it.
class OverlayLayerTest : public EngineDocumentTest
{
protected:
    void SetUp() override
    {
        EngineDocumentTest::SetUp();
        m_doc.m_bOverlay = 1;
        m_layer.reset(new COverlayLayer);
    }

    void TearDown() override
    {
        m_layer.reset();
        EngineDocumentTest::TearDown();
    }

    // The settings of the test's own layer, not those that m_doc.Overlay() returns.
    OverlaySettings& S() { return m_layer->m_Settings; }

    const BYTE* Px(int x, int y) { return m_layer->m_pCanvas->GetPixelAddress(x, y); }
    // The masks hold one entry per pixel without row padding, so the index is y * width + x.
    // Coordinates are not checked and must lie on the canvas.
    int Ring(int x, int y) { return m_layer->m_pRingMask[y * m_layer->m_nWidth + x]; }
    int Shade(int x, int y) { return m_layer->m_pShadeMask[y * m_layer->m_nWidth + x]; }

    // Copies the outline points in the order they were produced, so a test can check the direction
    // of a path as well as its shape.
    PointList Points()
    {
        PointList list;
        for (int i = 0; i < m_layer->m_nPoints; ++i)
            list.push_back({ m_layer->m_pPoints[i].x, m_layer->m_pPoints[i].y });
        return list;
    }

    std::unique_ptr<COverlayLayer> m_layer;
};

// Canvas pixels are blue, green, red, alpha. The colour is stored at full strength whatever the
// alpha, so it is compared unscaled.
void ExpectColour(const BYTE* p, COLORREF colour, int alpha, const char* what)
{
    EXPECT_EQ(p[0], GetBValue(colour)) << what;
    EXPECT_EQ(p[1], GetGValue(colour)) << what;
    EXPECT_EQ(p[2], GetRValue(colour)) << what;
    EXPECT_EQ(p[3], alpha) << what;
}
}

TEST_F(OverlayLayerTest, OverlayOffOrNoLayerBuildsNothingAndSucceeds)
{
    S().m_bBackground = 1;
    m_doc.m_bOverlay = 0;
    // True only means that nothing went wrong. Whether there is a canvas to use is told by
    // m_bValid, which stays 0 when the overlay or all its layers are off.
    EXPECT_TRUE(m_layer->BuildOverlayCanvas(20, 10));
    EXPECT_EQ(m_layer->m_bValid, 0);

    m_doc.m_bOverlay = 1;
    S().m_bBackground = 0;
    EXPECT_TRUE(m_layer->BuildOverlayCanvas(20, 10));
    EXPECT_EQ(m_layer->m_bValid, 0);

    S().m_bBackground = 1;
    EXPECT_TRUE(m_layer->BuildOverlayCanvas(20, 10));
    EXPECT_EQ(m_layer->m_bValid, 1);
    // An empty size is a failure, even with a layer switched on.
    EXPECT_FALSE(m_layer->BuildOverlayCanvas(0, 10));
}

TEST_F(OverlayLayerTest, BackgroundColourAlphaFollowsTransparencyClampedToTheByte)
{
    // transparency percent -> alpha with the standard mask 0 (black: full strength)
    const int cases[][2] = { { 0, 255 }, { 100, 1 }, { 50, 128 }, { -40, 255 }, { 250, 1 }, { 2000000000, 1 } };
    S().m_bBackground = 1;
    S().m_crBackground = RGB(10, 20, 30);
    for (const auto& c : cases)
    {
        S().m_nBackgroundTransparency = c[0];
        ASSERT_TRUE(m_layer->BuildOverlayCanvas(12, 8));
        // The steps of 7 and 11 visit just the four corners of the 12 x 8 canvas.
        for (int y = 0; y < 8; y += 7)
            for (int x = 0; x < 12; x += 11)
                ExpectColour(Px(x, y), RGB(10, 20, 30), c[1], "transparency case");
    }
}

TEST_F(OverlayLayerTest, StandardMasksFeatherFromOpaqueEdgeToTranslucentCentre)
{
    S().m_bBackground = 1;
    S().m_nBackgroundTransparency = 0;
    for (int kind = 1; kind <= 6; ++kind)
    {
        S().m_nStandardMask = kind;
        ASSERT_TRUE(m_layer->BuildOverlayCanvas(40, 20));
        EXPECT_EQ(Px(0, 0)[3], 255) << "kind " << kind;
        EXPECT_EQ(Px(39, 19)[3], 255) << "kind " << kind;
        // Compares the centre with the left edge of the same row, so the mask has to fade inwards
        // for each kind.
        EXPECT_LT(Px(20, 10)[3], Px(0, 10)[3]) << "kind " << kind;
    }
    // Feather 50%: ten shapes, the innermost grey 230 lets most of the animation through.
    S().m_nStandardMask = 3;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(40, 20));
    // The mask's grey takes away opacity: 255 - 230 = 25, scaled by the background alpha of 255,
    // gives 25.
    EXPECT_EQ(Px(20, 10)[3], (255 - 230) * 255 / 255);
}

TEST_F(OverlayLayerTest, BackgroundPictureThroughMaskPicture)
{
    const int background = AddSolidPicture(16, 8, 1, 2, 3);
    const int mask = AddSolidPicture(16, 8, 0, 0, 0);
    // The mask starts black; only its right half is turned white.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
        {
            BYTE* p = Picture(mask)->GetPixelAddress(x, y);
            p[0] = p[1] = p[2] = 255;
        }
    S().m_bBackground = 1;
    S().m_bBackgroundImage = 1;
    S().m_nBackgroundImage = background;
    S().m_bMaskImage = 1;
    S().m_nMaskImage = mask;
    S().m_nBackgroundTransparency = 0;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(16, 8));
    ExpectColour(Px(3, 4), RGB(3, 2, 1), 255, "black mask half");
    // White in the mask gives alpha 0, yet the picture's colour is still written to the canvas.
    ExpectColour(Px(12, 4), RGB(3, 2, 1), 0, "white mask half");
}

TEST_F(OverlayLayerTest, ForegroundPictureSkipsKeyColourAndSoftensItsEdges)
{
    const int fg = AddSolidPicture(20, 10, 200, 100, 50);
    BYTE* key = Picture(fg)->GetPixelAddress(5, 5);
    key[0] = 0;
    key[1] = 255;
    key[2] = 0;
    S().m_bBackground = 1;
    S().m_crBackground = RGB(9, 9, 9);
    // The background gets alpha 1, which tells it apart from picture pixels at 255 and softened
    // edge pixels at 127.
    S().m_nBackgroundTransparency = 100;
    S().m_bForegroundImage = 1;
    S().m_nForegroundImage = fg;
    S().m_crTransparent = RGB(0, 255, 0);
    S().m_nForegroundTransparency = 0;
    // Left 0.25 x 40 = 10, top 0.1 x 40 = 4, width 0.5 x 40 = 20. The height follows the picture's
    // proportions, 20 x 10 / 20 = 10, not the 0.5 given here. The picture is therefore drawn
    // unscaled and its key pixel (5, 5) lands on (15, 9).
    S().m_rcForeground = { 0.25f, 0.1f, 0.5f, 0.5f };
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(40, 40));

    const OverlayPixelRect& r = m_layer->m_rcForegroundPixels;
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.width, 20);
    EXPECT_EQ(r.height, 10);
    ExpectColour(Px(10 + 2, 4 + 2), RGB(50, 100, 200), 255, "inner picture pixel");
    // An edge pixel keeps half of the opacity, 255 / 2 = 127.
    ExpectColour(Px(10, 4), RGB(50, 100, 200), 127, "corner pixel is an edge");
    ExpectColour(Px(10 + 5, 4 + 5), RGB(9, 9, 9), 1, "key colour leaves the background");
    ExpectColour(Px(2, 30), RGB(9, 9, 9), 1, "outside the picture");
}

TEST_F(OverlayLayerTest, ForegroundRectangleIsClampedAndWrittenBack)
{
    const int fg = AddSolidPicture(10, 10, 1, 1, 1);
    S().m_bForegroundImage = 1;
    S().m_nForegroundImage = fg;
    // Width 1.5 is cut to 1.0, which leaves no room for an offset, so left becomes 0. The square
    // picture would then be 40 pixels high on a canvas of 30, so the height ends at 1.0 and the
    // top at 0. The corrected fractions replace those in the settings.
    S().m_rcForeground = { 0.3f, 0.3f, 1.5f, 0.1f };
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(40, 30));
    EXPECT_FLOAT_EQ(S().m_rcForeground.left, 0.0f);
    EXPECT_FLOAT_EQ(S().m_rcForeground.top, 0.0f);
    EXPECT_FLOAT_EQ(S().m_rcForeground.width, 1.0f);
    EXPECT_FLOAT_EQ(S().m_rcForeground.height, 1.0f);

    // Pushed back inside from the right and bottom edges.
    S().m_rcForeground = { 0.9f, 0.95f, 0.5f, 0.0f };
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(40, 30));
    const OverlayPixelRect& r = m_layer->m_rcForegroundPixels;
    EXPECT_EQ(r.width, 20);
    EXPECT_EQ(r.height, 20);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 10);
}

TEST_F(OverlayLayerTest, TextIsDrawnInsideTheCanvasAndPureRedGetsBlueOne)
{
    S().m_bText = 1;
    strcpy(S().m_szText, "Hello");
    S().m_crText = RGB(255, 0, 0);
    S().m_nTextTransparency = 0;
    // Text starting at 95 percent of both sides would not fit, so its rectangle has to be moved
    // back inside the canvas.
    S().m_ptText = { 0.95f, 0.95f };
    S().m_fTextHeight = 0.25f;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(120, 80));
    // The changed colour is written back to the settings, not only used for drawing.
    EXPECT_EQ(S().m_crText, RGB(255, 0, 1));
    const OverlayPixelRect& r = m_layer->m_rcTextPixels;
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_LE(r.x + r.width, 120);
    EXPECT_LE(r.y + r.height, 80);
    int opaque = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (Px(x, y)[3] == 255)
            {
                ++opaque;
                EXPECT_GE(x, r.x);
                EXPECT_GE(y, r.y);
            }
    EXPECT_GT(opaque, 0);
}

TEST_F(OverlayLayerTest, SettingsFromFilesAreReadWithinTheirFields)
{
    // Strings without terminator and floats that are no numbers.
    S().m_bText = 1;
    // Both arrays are filled to the last byte. The build has to put a terminator there before it
    // uses them as strings.
    memset(S().m_szText, 'A', sizeof(S().m_szText));
    memset(S().m_lfText.lfFaceName, 'B', sizeof(S().m_lfText.lfFaceName));
    // Neither value is a usable position. Clamping by comparison alone would let the NaN through,
    // since comparisons with NaN are false.
    S().m_ptText = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    S().m_fTextHeight = -std::numeric_limits<float>::infinity();
    const int fg = AddSolidPicture(10, 10, 1, 1, 1);
    S().m_bForegroundImage = 1;
    S().m_nForegroundImage = fg;
    S().m_rcForeground = { std::numeric_limits<float>::quiet_NaN(), 1e30f, 0.5f, 0.5f };
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(60, 40));
    EXPECT_EQ(S().m_szText[sizeof(S().m_szText) - 1], 0);
    EXPECT_EQ(S().m_lfText.lfFaceName[LF_FACESIZE - 1], 0);
    EXPECT_EQ(S().m_ptText.x, 0.0f);
    EXPECT_EQ(S().m_ptText.y, 0.0f);
    EXPECT_EQ(S().m_fTextHeight, 0.0f);
    EXPECT_EQ(m_layer->m_rcForegroundPixels.x, 0);
    // 1e30 is a finite number, so it is not reset to 0 but pushed back from the bottom edge. The
    // height is 0.5 x 60 = 30 for a square picture, which leaves y = 10.
    EXPECT_EQ(m_layer->m_rcForegroundPixels.y, 40 - 30);
}

TEST_F(OverlayLayerTest, BevelWidthByRingCount)
{
    // frame size 4 -> 9 rings -> 3, frame size 5 -> 10 rings -> 4
    const int cases[][2] = { { 3, 0 }, { 4, 1 }, { 6, 2 }, { 9, 3 }, { 10, 4 }, { 14, 4 }, { 15, 5 },
                             { 24, 6 }, { 25, 7 }, { 39, 8 }, { 40, 9 }, { 500, 9 } };
    for (const auto& c : cases)
        EXPECT_EQ(COverlayLayer::BevelWidthFor(c[0]), c[1]) << c[0] << " rings";
}

TEST_F(OverlayLayerTest, FlatRectangleFrameSurroundsTheClearInside)
{
    S().m_bFrameEnabled = 1;
    S().m_nFrameShape = 0;
    S().m_b3DLook = 0;
    S().m_nFrameSize = 1;  // 6 rings
    S().m_nShadowSize = 0;
    S().m_nPassePartoutSize = 0;
    S().m_crFrame = RGB(200, 0, 0);
    S().m_crFrameBackground = RGB(0, 0, 200);
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(40, 30));
    // Outline from (0, 0) to (38, 28): cx = 19, cy = 14.
    ExpectColour(Px(0, 14), RGB(200, 0, 0), 255, "outer ring");
    ExpectColour(Px(5, 14), RGB(200, 0, 0), 255, "sixth ring");
    ExpectColour(Px(19, 5), RGB(200, 0, 0), 255, "top ring");
    // Rings 0 to 5 cover x = 0 to 5, so x = 6 is the first clear pixel inside the frame.
    EXPECT_EQ(Px(6, 14)[3], 0);
    EXPECT_EQ(Px(20, 14)[3], 0);
    // The outline spans an even distance, 2 x (39 / 2) = 38, so on a canvas 40 wide column 39 is
    // left over and takes the frame background. Row 29 is left over in the same way.
    ExpectColour(Px(39, 14), RGB(0, 0, 200), 255, "beyond the right edge");
    ExpectColour(Px(20, 29), RGB(0, 0, 200), 255, "beyond the bottom edge");
}

TEST_F(OverlayLayerTest, BevelledFrameShadesRunOuterBevelMiddleInnerBevel)
{
    S().m_bFrameEnabled = 1;
    S().m_nFrameShape = 0;
    S().m_b3DLook = 1;
    S().m_nFrameSize = 4;  // 9 rings, bevel 3
    S().m_nShadowSize = 0;
    S().m_nPassePartoutSize = 0;
    S().m_crFrame = RGB(128, 128, 128);
    // Odd sides let the outline reach the last column and row: 2 x (40 / 2) = 40 and 2 x (30 / 2)
    // = 30.
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(41, 31));
    // The middle row crosses the left side of the frame far from its corners, so x equals the
    // inset of the ring.
    const int cy = 15;
    // From the outside inwards the shades climb from 80 to the neutral 128, which leaves the frame
    // colour as it is, and then fall to 101.
    const int expected[] = { 80, 96, 113, 113, 128, 128, 114, 101 };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(Ring(i, cy), COverlayLayer::RingFrame) << "inset " << i;
        EXPECT_EQ(Shade(i, cy), expected[i]) << "inset " << i;
    }
    EXPECT_EQ(Ring(8, cy), COverlayLayer::RingNone);
    // The top-left corner of the outer bevel is lit (towards 200).
    EXPECT_GT(Shade(2, 2), Shade(2, cy) + 50);
    // Shade 80 darkens: 128 / 128 x 80.
    EXPECT_EQ(Px(0, cy)[2], 80);
}

TEST_F(OverlayLayerTest, ShadowLiesOnlyRightOfAndBelowTheFrame)
{
    S().m_bFrameEnabled = 1;
    S().m_nFrameShape = 0;
    S().m_b3DLook = 0;
    S().m_nFrameSize = 1;
    S().m_nShadowSize = 4;
    S().m_nPassePartoutSize = 0;
    S().m_crFrameBackground = RGB(200, 200, 200);
    for (int shape = 0; shape <= 1; ++shape)
    {
        S().m_nFrameShape = shape;
        ASSERT_TRUE(m_layer->BuildOverlayCanvas(60, 50));
        // The shadow size and one pixel come off each side before halving: 2 x (55 / 2) = 54 and 2
        // x (45 / 2) = 44. What lies beyond column 54 or row 44 has room only for shadow.
        const int right = 2 * ((60 - 4 - 1) / 2), bottom = 2 * ((50 - 4 - 1) / 2);
        int rightOf = 0, below = 0, darker = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
            {
                if (Ring(x, y) != COverlayLayer::RingShadow)
                    continue;
                // Rectangle: beyond its right or bottom edge; ellipse: past the diagonal
                // from the lower-left to the upper-right corner.
                const bool outside = shape == 0 ? (x > right || y > bottom)
                                                : x * (50 - 4 - 1) + y * (60 - 4 - 1) > (60 - 4 - 1) * (50 - 4 - 1);
                EXPECT_TRUE(outside) << "shadow at " << x << "," << y << " shape " << shape;
                rightOf += x > right;
                below += y > bottom;
                // The shadow may only darken the background of 200. At least one pixel must fall
                // below 120, so a shadow too faint to see fails.
                EXPECT_LE(Px(x, y)[0], 200);
                darker += Px(x, y)[0] < 120;
            }
        EXPECT_GT(darker, 0);
        EXPECT_GT(rightOf, 0);
        EXPECT_GT(below, 0);
    }
}

TEST_F(OverlayLayerTest, PassePartoutInsideTheFrame)
{
    S().m_bFrameEnabled = 1;
    S().m_nFrameShape = 0;
    S().m_b3DLook = 0;
    S().m_nFrameSize = 1;  // rings 0..5
    S().m_nShadowSize = 0;
    S().m_nPassePartoutSize = 3;
    S().m_crPassePartout = RGB(0, 99, 0);
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(50, 40));
    // Origin (5, 5): the passe-partout overlaps the last frame ring and runs three rings in.
    EXPECT_EQ(Ring(4, 20), COverlayLayer::RingFrame);
    EXPECT_EQ(Ring(5, 20), COverlayLayer::RingPassePartout);
    EXPECT_EQ(Ring(7, 20), COverlayLayer::RingPassePartout);
    EXPECT_EQ(Ring(8, 20), COverlayLayer::RingNone);
    ExpectColour(Px(6, 20), RGB(0, 99, 0), 255, "passe-partout");
}

TEST_F(OverlayLayerTest, HugeRingCountsAreLimitedToTheCanvas)
{
    S().m_bFrameEnabled = 1;
    S().m_b3DLook = 1;
    // Added together, two such sizes already exceed a 32-bit int, so they must be limited before
    // any sum or buffer size is worked out. Negative sizes further down must not fail either.
    S().m_nFrameSize = 2000000000;
    S().m_nShadowSize = 2000000000;
    S().m_nPassePartoutSize = 2000000000;
    for (int shape = 0; shape <= 1; ++shape)
    {
        S().m_nFrameShape = shape;
        EXPECT_TRUE(m_layer->BuildOverlayCanvas(24, 16));
    }
    S().m_nFrameSize = -5;
    S().m_nShadowSize = -5;
    S().m_nPassePartoutSize = -5;
    EXPECT_TRUE(m_layer->BuildOverlayCanvas(24, 16));
}

TEST_F(OverlayLayerTest, RasterLinePointLists)
{
    S().m_bBackground = 1;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(10, 10));
    struct Case
    {
        int x0, y0, x1, y1;
        PointList expected;
    };
    // The longer axis moves one pixel per step and the other is rounded: from (0, 0) to (1, 3), x
    // is 0.33 at y = 1 and stays 0, then 0.67 at y = 2 and becomes 1. The third case runs the
    // second one backwards, and its points must be the same in reverse order.
    const Case cases[] = {
        { 0, 0, 1, 3, { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 } } },
        { 0, 0, 3, 1, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } } },
        { 3, 1, 0, 0, { { 3, 1 }, { 2, 1 }, { 1, 0 }, { 0, 0 } } },
        { 2, 2, 2, 2, { { 2, 2 } } },
        // Points off the canvas are dropped.
        { -2, 0, 1, 0, { { 0, 0 }, { 1, 0 } } },
    };
    for (const Case& c : cases)
    {
        // RasterLine appends to the list, so the count goes back to 0 before each case.
        m_layer->m_nPoints = 0;
        // The result counts only the points kept: the line from (-2, 0) to (1, 0) has four, of
        // which two lie on the canvas.
        EXPECT_EQ(m_layer->RasterLine(c.x0, c.y0, c.x1, c.y1), (int)c.expected.size());
        EXPECT_EQ(Points(), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST_F(OverlayLayerTest, EllipseQuadrantPointLists)
{
    S().m_bBackground = 1;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(10, 10));
    m_layer->m_nPoints = 0;
    // The arguments are the quadrant, the centre and the two radii. Quadrant 3 lies right of and
    // below the centre and runs from the horizontal axis to the vertical one; quadrant 0 lies left
    // of and above it.
    m_layer->AddEllipseQuadrant(3, 0, 0, 2, 2);
    EXPECT_EQ(Points(), (PointList{ { 2, 0 }, { 2, 1 }, { 1, 2 }, { 0, 2 } }));
    m_layer->m_nPoints = 0;
    m_layer->AddEllipseQuadrant(0, 5, 5, 2, 2);
    EXPECT_EQ(Points(), (PointList{ { 3, 5 }, { 3, 4 }, { 4, 3 }, { 5, 3 } }));
    m_layer->m_nPoints = 0;
    // Radii of 0 must give the centre once, not an empty list or repeated points.
    m_layer->AddEllipseQuadrant(1, 5, 5, 0, 0);
    EXPECT_EQ(Points(), (PointList{ { 5, 5 } }));
}

TEST_F(OverlayLayerTest, LargeEllipseQuadrantKeepsItsShape)
{
    // Above about 1,600 pixels the midpoint terms leave 32 bits.
    S().m_bBackground = 1;
    // One pixel more than each radius, so that the end points (2100, 0) and (0, 1600) are on the
    // canvas and not dropped.
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(2101, 1601));
    // A product such as 2100 x 2100 x 1600 = 7,056,000,000 is past the 32-bit limit of
    // 2,147,483,647.
    const int a = 2100, b = 1600;
    m_layer->m_nPoints = 0;
    m_layer->AddEllipseQuadrant(3, 0, 0, a, b);
    const PointList points = Points();
    ASSERT_GT(points.size(), 100u);
    EXPECT_EQ(points.front(), std::make_pair(a, 0));
    EXPECT_EQ(points.back(), std::make_pair(0, b));
    for (size_t i = 0; i < points.size(); ++i)
    {
        const double x = points[i].first, y = points[i].second;
        // The distance from the centre in units of the ellipse, exactly 1 on the curve. The margin
        // of 1.5 / 1600 is about one and a half pixels along the shorter radius.
        const double r = std::sqrt(x * x / ((double)a * a) + y * y / ((double)b * b));
        EXPECT_NEAR(r, 1.0, 1.5 / b) << "point " << i;
        if (i > 0)
        {
            // Consecutive points must touch, at least diagonally, or the ring drawn from them
            // would have gaps.
            EXPECT_LE(std::abs(points[i].first - points[i - 1].first), 1);
            EXPECT_LE(std::abs(points[i].second - points[i - 1].second), 1);
        }
    }
}

TEST_F(OverlayLayerTest, OnePointRingPathTakesItsFirstShade)
{
    S().m_bBackground = 1;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(10, 10));
    // One byte for each pixel of the 10 x 10 canvas, so that a frame ring found later comes from
    // AddRectRing.
    memset(m_layer->m_pRingMask, 0, 100);
    // An inset of 3 uses up the extent of 3 given here, so the ring shrinks to the single point
    // (4, 4).
    m_layer->m_ptCentre = { 4, 4, 3, 3 };
    m_layer->m_ptOrigin = { 0, 0 };
    for (int shape = 0; shape <= 1; ++shape)
    {
        m_layer->m_Settings.m_nFrameShape = shape;
        // A path of one point has no length over which to spread the twelve shades, so the first
        // one, 50, applies.
        const double shades[12] = { 50, 100, 150, 50, 100, 150, 50, 100, 150, 50, 100, 150 };
        m_layer->AddRectRing(COverlayLayer::RingFrame, 3, shades);
        EXPECT_EQ(Ring(4, 4), COverlayLayer::RingFrame);
        EXPECT_EQ(Shade(4, 4), 50);
    }
}

TEST_F(OverlayLayerTest, CompositeCoversOnlyTheOverlap)
{
    S().m_bBackground = 1;
    S().m_crBackground = RGB(255, 255, 255);
    S().m_nBackgroundTransparency = 50;  // alpha 128
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(10, 10));
    // Narrower than the canvas but taller, so the overlap is 6 x 10 and both limits are tested.
    CDib24 frame(6, 14);
    ASSERT_NE(frame.m_pBits, nullptr);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 6; ++x)
        {
            BYTE* p = frame.GetPixelAddress(x, y);
            p[0] = p[1] = p[2] = 10;
        }
    m_layer->CompositeOverlay(&frame);
    // The canvas weighs 128 and the frame 255 - 128 = 127: (32640 + 1270) / 255 = 132, rounded
    // down.
    const int blended = (128 * 255 + 127 * 10) / 255;
    EXPECT_EQ(frame.GetPixelAddress(0, 0)[0], blended);
    EXPECT_EQ(frame.GetPixelAddress(5, 9)[2], blended);
    // Row 9 is the last one that the canvas covers; row 10 must keep its value.
    EXPECT_EQ(frame.GetPixelAddress(5, 10)[2], 10);
    EXPECT_EQ(frame.GetPixelAddress(0, 13)[1], 10);
}

TEST_F(OverlayLayerTest, SwapCanvasRedBlueExchangesBytesZeroAndTwo)
{
    S().m_bBackground = 1;
    S().m_crBackground = RGB(1, 2, 3);
    S().m_nBackgroundTransparency = 0;
    ASSERT_TRUE(m_layer->BuildOverlayCanvas(3, 2));
    m_layer->SwapCanvasRedBlue();
    // RGB(1, 2, 3) is stored as 3, 2, 1 and becomes 1, 2, 3 after the swap. The pixel checked is
    // the last one, so the exchange has to reach the end of the canvas.
    ExpectColour(Px(2, 1), RGB(3, 2, 1), 255, "swapped");
}

TEST_F(OverlayLayerTest, RendererPreparationRebuildsOnRequestSizeOrInvalidCanvas)
{
    // These are the document's settings; PrepareDocumentOverlay is static and works on the
    // document's layer, not on m_layer.
    OverlaySettings& s = m_doc.Overlay();
    BYTE rebuild = 0;
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(20, 10, &rebuild), COverlayLayer::OverlayNone);
    s.m_bBackground = 1;
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(20, 10, &rebuild), COverlayLayer::OverlayRebuilt);
    // Nothing was requested and the size is the same, so the canvas is kept; one more pixel of
    // width is enough to build it anew.
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(20, 10, &rebuild), COverlayLayer::OverlayKept);
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(21, 10, &rebuild), COverlayLayer::OverlayRebuilt);
    rebuild = 1;
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(21, 10, &rebuild), COverlayLayer::OverlayRebuilt);
    // The rebuild clears the caller's flag, so one request leads to one rebuild.
    EXPECT_EQ(rebuild, 0);

    // A canvas that cannot be made switches all four layers off.
    s.m_bFrameEnabled = s.m_bForegroundImage = s.m_bText = 1;
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(0, 10, &rebuild), COverlayLayer::OverlayNone);
    EXPECT_EQ(s.m_bFrameEnabled + s.m_bBackground + s.m_bForegroundImage + s.m_bText, 0);
    m_doc.m_bOverlay = 0;
    // A layer that is switched on does not count while the document's overlay is off.
    s.m_bBackground = 1;
    EXPECT_EQ(COverlayLayer::PrepareDocumentOverlay(20, 10, &rebuild), COverlayLayer::OverlayNone);
}
