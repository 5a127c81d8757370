// The image views in a main frame, headless: painting into a bitmap at pinned
// pixels, zoom and scroll, and the dot and portion editing driven by synthesised
// mouse messages, with the desktop's cursor calls caught by a seam.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CIView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CCursorSeam.h"
#include "engine/CDib24.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Drives the start and end views with messages sent straight to their windows, then checks the
// sequence, the views' own state and the pixels they paint. LoadPictures puts two solid pictures
// into the current sequence and paints once; ViewPoint turns normalised picture places into client
// pixels for Mouse, and it relies on the layout left by the last paint. A test that changes the
// zoom or a picture therefore paints again before it reads the layout. Snapshot paints into a
// bitmap that At reads, and the recording seam collects the cursor jumps and clips for comparison.
const COLORREF kStartColour = RGB(200, 180, 40);
const COLORREF kEndColour = RGB(40, 160, 200);
// A COLORREF holds blue in its high byte, so this is red 0xBF, green 0xBF and blue 0xFF, a light
// blue.
const COLORREF kHatch = 0xFFBFBF;

class RecordingCursorSeam : public CCursorSeam
{
public:
    // Keeps the requested screen position and reports success, while the desktop's own cursor
    // stays where it is.
    BOOL SetCursorPos(int x, int y) override
    {
        POINT p = {x, y};
        jumps.push_back(p);
        return TRUE;
    }
    BOOL ClipCursor(const RECT* rect) override
    {
        // A null rectangle is the Win32 way to free the cursor, so it counts as a release; a real
        // rectangle is copied, because the caller's may be a local variable.
        if (rect)
            clips.push_back(*rect);
        else
            ++releases;
        return TRUE;
    }
    std::vector<POINT> jumps;
    std::vector<RECT> clips;
    int releases = 0;
};

COLORREF At(const CDib24& dib, int x, int y)
{
    // The bitmap stores blue, green, red, so the bytes are taken in reverse to build a COLORREF.
    // Callers keep x and y inside the bitmap.
    const BYTE* p = dib.GetPixelAddress(x, y);
    return RGB(p[2], p[1], p[0]);
}

// The hatch mixes two colours, so one pixel of it may be either. White alone does not prove a
// hatch, which is why a test that needs proof also counts kHatch pixels.
bool IsHatch(COLORREF c)
{
    return c == kHatch || c == RGB(255, 255, 255);
}

class ImageViewTest : public uitest::MainFrameFixture
{
protected:
    // Pins the options that change what the views draw or do, so a test starts from plain dots
    // without triangles, cross or jump and switches on what it needs.
    void PrepareApp() override
    {
        app->m_nDotSize = 1;
        app->m_bInputColorType = 0;
        app->m_bShowTriangles = 0;
        app->m_bAddMapped = 0;
        app->m_bAutoJump = 0;
        app->m_bGreenCross = 0;
        app->m_bZoomSources = 0;
        app->m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
        app->m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
        // The order matters, because tests compare the class cursor with m_Cursors by index: 2 is
        // the hand, 3 the cross, 5 the no sign and 9 the horizontal resize arrow.
        const LPCSTR cursors[] = {IDC_ARROW, IDC_IBEAM, IDC_HAND, IDC_CROSS, IDC_WAIT, IDC_NO,
                                  IDC_SIZEALL, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS};
        for (int i = 0; i < (int)(sizeof(cursors) / sizeof(cursors[0])); ++i)
            app->m_Cursors[i] = ::LoadCursorA(NULL, cursors[i]);
        // Install hands back the seam that was active before, which TearDown needs to put it back.
        previousSeam = CCursorSeam::Install(&cursorSeam);
        frameWidth = 900;
        frameHeight = 700;
    }

    void TearDown() override
    {
        // The base fixture is torn down first, while the recorder is still installed, so a cursor
        // call made during that step still lands in it. The old seam has to be back before the
        // fixture object goes, since the recorder is one of its members.
        MainFrameFixture::TearDown();
        CCursorSeam::Install(previousSeam);
    }

    CIView* Start() { return frame->StartView(); }
    CIView* End() { return frame->EndView(); }
    Sequence* Seq() { return Doc().GetCurrentSequence(); }

    // Adds a picture through the app and paints every pixel one colour, so that anything a view
    // draws over it stands out. Returns the picture's index, or -1 if the document has no picture
    // under the index it got.
    int AddSolidImage(int width, int height, COLORREF colour)
    {
        int index = app->AddImage(width, height);
        CPicture* p = Doc().GetImage(index);
        if (!p)
            return -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                BYTE* px = p->GetPixelAddress(x, y);
                px[0] = GetBValue(colour);
                px[1] = GetGValue(colour);
                px[2] = GetRValue(colour);
            }
        return index;
    }

    // A morph from a start picture to an end picture (none for a negative width),
    // in the dot mode, painted once so the views know their layout.
    void LoadPictures(int sw, int sh, int ew, int eh)
    {
        Sequence* seq = Seq();
        ASSERT_NE(seq, nullptr);
        seq->m_nStartImage = AddSolidImage(sw, sh, kStartColour);
        // Without an end picture the index is -1 here, but the Retriangulate call below replaces
        // it with the start picture. A test that wants the end view empty has to set -1 again
        // afterwards and repaint.
        seq->m_nEndImage = ew > 0 ? AddSolidImage(ew, eh, kEndColour) : -1;
        Doc().m_nEditMode = 1;
        seq->Retriangulate();
        Paint();
    }

    // Painting also settles stored state: after FitZoom, for example, the scroll offsets reach 0
    // in the next Paint, not in the call itself.
    void Paint()
    {
        Start()->PaintView(NULL);
        End()->PaintView(NULL);
    }

    // The bitmap has the size of the client area, so a client coordinate of the view, such as one
    // from ViewPoint or m_rcPicture, is the same coordinate in the bitmap. The caller owns the
    // result.
    std::unique_ptr<CDib24> Snapshot(CIView* view)
    {
        RECT rc;
        ::GetClientRect(view->m_hWnd, &rc);
        std::unique_ptr<CDib24> dib(new CDib24(rc.right, rc.bottom));
        view->PaintView(dib->m_hDC);
        return dib;
    }

    // Truncates to whole pixels, as a real mouse position is whole. Mapping the point back can
    // thus miss the original by up to a pixel, which the tolerances of the mouse tests allow for.
    POINT ViewPoint(CIView* view, float x, float y)
    {
        SequencePoint v = view->ImageToView(x, y);
        POINT p = {(int)v.x, (int)v.y};
        return p;
    }

    // SendMessage returns after the view has handled the message, so the result can be checked at
    // once. The flags carry the button state: a move without MK_LBUTTON tells the view that the
    // button is up.
    void Mouse(CIView* view, UINT message, WPARAM flags, POINT p)
    {
        view->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }

    // Hovering leaves the chosen cursor in the window class, so it can be read back without a real
    // pointer over the view.
    HCURSOR ClassCursor(CIView* view)
    {
        return (HCURSOR)::GetClassLongPtrA(view->m_hWnd, GCLP_HCURSOR);
    }

    RecordingCursorSeam cursorSeam;
    CCursorSeam* previousSeam = nullptr;
};

TEST(ImageViewMappingTest, ViewToImageInvertsImageToViewAtEveryZoomAndScroll)
{
    // This view has no window; the fields that painting would fill are set by hand below.
    CIView view;
    const float zooms[] = {0.5f, 1.0f, 1.5f, 2.25f, 4.25f};
    const int scrolls[][2] = {{0, 0}, {13, 7}, {120, 45}};
    for (float zoom : zooms)
        for (const auto& scroll : scrolls)
        {
            view.m_fZoom = zoom;
            // The shown size is cut to whole pixels, for example 321 * 1.5 = 481.5 gives 481, so
            // the mapping has to work from the shown size for both directions to agree.
            view.m_nShownWidth = (int)(321 * zoom);
            view.m_nShownHeight = (int)(243 * zoom);
            view.m_nScrollX = scroll[0];
            view.m_nScrollY = scroll[1];
            view.m_rcPicture = {17, 9, 400, 300};
            SequencePoint origin = view.ImageToView(0.0f, 0.0f);
            // The scroll offset counts picture pixels and is scaled and truncated on its way to
            // the screen: 13 at zoom 2.25 is 29.25, cut to 29, so the origin lies at 17 - 29 =
            // -12.
            EXPECT_FLOAT_EQ(origin.x, 17.0f - (int)(scroll[0] * zoom));
            EXPECT_FLOAT_EQ(origin.y, 9.0f - (int)(scroll[1] * zoom));
            const float points[][2] = {{0.0f, 0.0f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.123f, 0.987f}};
            for (const auto& p : points)
            {
                SequencePoint v = view.ImageToView(p[0], p[1]);
                // The view coordinates go back as floats, not as whole pixels, so the round trip
                // can be held to 1e-5.
                SequencePoint back = view.ViewToImage(v.x, v.y);
                EXPECT_NEAR(back.x, p[0], 1e-5f) << zoom << " " << scroll[0];
                EXPECT_NEAR(back.y, p[1], 1e-5f) << zoom << " " << scroll[1];
            }
        }
    // A view that shows nothing maps every point outside the picture.
    CIView empty;
    // With no shown size there is nothing to divide by, and a negative result lets callers treat
    // the point as outside the 0 to 1 range.
    SequencePoint n = empty.ViewToImage(5.0f, 5.0f);
    EXPECT_LT(n.x, 0.0f);
}

TEST_F(ImageViewTest, HatchesWithoutAPictureAndCentresASmallOne)
{
    Paint();
    EXPECT_EQ(Start()->m_bHasPicture, 0);
    std::unique_ptr<CDib24> empty = Snapshot(Start());
    int hatch = 0;
    for (int i = 0; i < 16; ++i)
    {
        ASSERT_TRUE(IsHatch(At(*empty, 20 + i, 20))) << i;
        hatch += At(*empty, 20 + i, 20) == kHatch;
    }
    // At least one of the 16 pixels must have the hatch colour, or a plain white view would pass
    // the loop above.
    EXPECT_GT(hatch, 0);

    // A morph without its end picture: the end view hatches while the start view shows.
    LoadPictures(100, 60, -1, 0);
    Seq()->m_nEndImage = -1;  // triangulating gave it the start picture
    Paint();
    EXPECT_EQ(Start()->m_bHasPicture, 1);
    EXPECT_EQ(End()->m_bHasPicture, 0);
    CIView* v = Start();
    RECT client;
    ::GetClientRect(v->m_hWnd, &client);
    ASSERT_GT(client.right, 100);
    ASSERT_GT(client.bottom, 60);
    // The margin is halved in whole pixels, so an odd one leaves the extra pixel on the right or
    // at the bottom.
    EXPECT_EQ(v->m_rcPicture.left, (client.right - 100) / 2);
    EXPECT_EQ(v->m_rcPicture.top, (client.bottom - 60) / 2);
    EXPECT_EQ(v->m_rcPicture.right, v->m_rcPicture.left + 100);
    EXPECT_EQ(v->m_rcPicture.bottom, v->m_rcPicture.top + 60);
    EXPECT_EQ(v->m_bHScroll, 0);
    EXPECT_EQ(v->m_bVScroll, 0);
    EXPECT_FALSE(::GetWindowLongPtrA(v->m_hWnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    std::unique_ptr<CDib24> shot = Snapshot(v);
    EXPECT_EQ(At(*shot, v->m_rcPicture.left + 50, v->m_rcPicture.top + 30), kStartColour);
    EXPECT_TRUE(IsHatch(At(*shot, v->m_rcPicture.left - 3, v->m_rcPicture.top + 30)));
    EXPECT_TRUE(IsHatch(At(*shot, v->m_rcPicture.left + 50, v->m_rcPicture.bottom + 2)));
    // The right side is exclusive: this column already belongs to the margin, and the picture's
    // last column is one to the left.
    EXPECT_TRUE(IsHatch(At(*shot, v->m_rcPicture.right, v->m_rcPicture.top + 30)));
    // The margins leave the picture's edges alone: the whole-picture portion shows on
    // its first row and column.
    EXPECT_EQ(At(*shot, v->m_rcPicture.left + 4, v->m_rcPicture.top), RGB(0, 0, 255));
    EXPECT_EQ(At(*shot, v->m_rcPicture.left, v->m_rcPicture.top + 4), RGB(0, 0, 255));
    // Four pixels along the edge is still the corner's blue handle; fifteen is past it and shows
    // the red line.
    EXPECT_EQ(At(*shot, v->m_rcPicture.left, v->m_rcPicture.top + 15), RGB(255, 0, 0));
    EXPECT_EQ(At(*shot, v->m_rcPicture.left + 15, v->m_rcPicture.top), RGB(255, 0, 0));

    // With the triangulation shown, its edges are drawn in green.
    app->m_bShowTriangles = 1;
    std::unique_ptr<CDib24> lines = Snapshot(v);
    // The course of the edges is not pinned; enough green pixels inside the picture will do.
    int green = 0;
    for (int y = v->m_rcPicture.top; y < v->m_rcPicture.bottom; ++y)
        for (int x = v->m_rcPicture.left; x < v->m_rcPicture.right; ++x)
            green += At(*lines, x, y) == RGB(0, 255, 0);
    EXPECT_GT(green, 50);
}

TEST_F(ImageViewTest, DrawsDotsAndThePortionAtTheirPixels)
{
    LoadPictures(200, 100, 200, 100);
    Sequence* seq = Seq();
    seq->AddDotPair(0.5f, 0.5f, 0.5f, 0.5f);
    // The right side of 1.2 lies past the picture's border. Painting corrects the value in the
    // sequence itself, so both the stored portion and the drawn one end at 1.0.
    seq->m_rcStartPortion = {0.25f, 0.2f, 1.2f, 0.8f};
    CIView* v = Start();
    std::unique_ptr<CDib24> shot = Snapshot(v);
    // Stored right, drawn right.
    EXPECT_FLOAT_EQ(seq->m_rcStartPortion.right, 1.0f);
    EXPECT_FLOAT_EQ(seq->m_rcStartPortion.left, 0.25f);

    POINT dot = ViewPoint(v, 0.5f, 0.5f);
    EXPECT_EQ(At(*shot, dot.x, dot.y), RGB(63, 127, 63));
    EXPECT_EQ(At(*shot, dot.x + 3, dot.y), RGB(0, 0, 0));
    EXPECT_EQ(At(*shot, dot.x, dot.y - 3), RGB(0, 0, 0));
    EXPECT_EQ(At(*shot, dot.x + 6, dot.y), kStartColour);

    POINT a = ViewPoint(v, 0.25f, 0.2f);
    POINT b = ViewPoint(v, 1.0f, 0.8f);
    // The far sides are exclusive, so the last drawn column and row are one pixel before the
    // mapped corner. A right side of 1.0 maps to m_rcPicture.right and is drawn at right - 1.
    const int x0 = a.x, y0 = a.y, x1 = b.x - 1, y1 = b.y - 1;
    EXPECT_EQ(x1, v->m_rcPicture.right - 1);
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    EXPECT_EQ(At(*shot, x0 + 15, y0), red);
    EXPECT_EQ(At(*shot, x1, y0 + 15), red);
    EXPECT_EQ(At(*shot, x0 + 15, y1), red);
    EXPECT_EQ(At(*shot, x0, y0 + 15), red);
    EXPECT_EQ(At(*shot, x0 + 5, y0), blue);          // corner arm
    // The inner arm runs beside the outer one and ends after ten pixels: offset 9 is still blue,
    // and offset 10 shows the picture again.
    EXPECT_EQ(At(*shot, x0 + 9, y0 + 1), blue);      // the second, inner arm
    EXPECT_EQ(At(*shot, x0 + 10, y0 + 1), kStartColour);
    EXPECT_EQ(At(*shot, x1, y1 - 5), blue);
    EXPECT_EQ(At(*shot, (x0 + x1) / 2, y1), blue);   // mid tick
    EXPECT_EQ(At(*shot, x1, (y0 + y1) / 2), blue);
    EXPECT_EQ(At(*shot, x0 + 20, y0 + 20), kStartColour);
}

TEST_F(ImageViewTest, DotSizesAndColourModesDrawTheirDiscs)
{
    LoadPictures(200, 100, 200, 100);
    Sequence* seq = Seq();
    seq->AddDotPair(0.5f, 0.5f, 0.5f, 0.5f);
    seq->m_nSelectedDot = -1;
    CIView* v = Start();
    struct Case
    {
        int dotSize, colourType;
        COLORREF inner;
    } cases[] = {
        {0, 0, RGB(63, 127, 63)}, {1, 0, RGB(63, 127, 63)}, {2, 0, RGB(63, 127, 63)}, {2, 1, RGB(10, 20, 250)},
    };
    // Used by the last case alone, whose colour type is 1; with type 0 the dot takes its colour
    // from its index.
    app->m_crPointColor = RGB(10, 20, 250);
    for (const Case& c : cases)
    {
        app->m_nDotSize = c.dotSize;
        app->m_bInputColorType = c.colourType;
        std::unique_ptr<CDib24> shot = Snapshot(v);
        POINT dot = ViewPoint(v, 0.5f, 0.5f);
        // The ring's distance from the centre grows with the dot size: size 0 gives 2, size 2
        // gives 4. The disc fills up to r - 1, the ring is one pixel thick at r, and the picture
        // shows again at r + 1.
        const int r = 2 + c.dotSize;
        EXPECT_EQ(At(*shot, dot.x, dot.y), c.inner) << c.dotSize;
        EXPECT_EQ(At(*shot, dot.x + r - 1, dot.y), c.inner) << c.dotSize;
        EXPECT_EQ(At(*shot, dot.x + r, dot.y), RGB(0, 0, 0)) << c.dotSize;
        EXPECT_EQ(At(*shot, dot.x, dot.y - r), RGB(0, 0, 0)) << c.dotSize;
        EXPECT_EQ(At(*shot, dot.x + r + 1, dot.y), kStartColour) << c.dotSize;
    }

    // With the triangulation shown, a dot the triangulation left on its front is a
    // green disc of the middle size whatever the dot size.
    app->m_bShowTriangles = 1;
    // Puts dot 0 on the front by hand, so the test does not depend on how a triangulation ends.
    seq->m_Front[0] = 0;
    seq->m_nFront = 1;
    std::unique_ptr<CDib24> shot = Snapshot(v);
    POINT dot = ViewPoint(v, 0.5f, 0.5f);
    // The dot size is still 2 from the last case, which would put the ring at 4. Green at 2 and
    // black at 3 show that a front dot ignores that setting.
    EXPECT_EQ(At(*shot, dot.x + 2, dot.y), RGB(0, 255, 0));
    EXPECT_EQ(At(*shot, dot.x + 3, dot.y), RGB(0, 0, 0));
    EXPECT_NE(At(*shot, dot.x + 4, dot.y), RGB(0, 0, 0));
}

TEST_F(ImageViewTest, ZoomStepsRefuseAVanishingPictureAndFitCountsTheShownBars)
{
    LoadPictures(200, 100, 200, 100);
    CIView* v = Start();
    // Four steps lead from 1 over 1.5, 2.25 and 3.25 to 4.25, where the picture measures 850 by
    // 425 and needs both scroll bars.
    for (int i = 0; i < 4; ++i)
        v->ZoomStep(true);
    EXPECT_FLOAT_EQ(v->m_fZoom, 4.25f);
    Paint();
    ASSERT_EQ(v->m_bHScroll, 1);
    ASSERT_EQ(v->m_bVScroll, 1);
    RECT client;
    ::GetClientRect(v->m_hWnd, &client);
    // Kept before FitZoom, because the scroll offsets it sets come from the page size of the old
    // zoom. A page is the client size in picture pixels, so 850 client pixels at 4.25 would be a
    // page of 200.
    int oldPageWidth = v->m_nPageWidth, oldPageHeight = v->m_nPageHeight;
    EXPECT_EQ(oldPageWidth, (int)(client.right / 4.25f));
    v->FitZoom();
    // The client area excludes the bars now shown, but a fitted picture needs none, so their
    // thickness is added back before the ratio is taken. The smaller ratio wins, so that both
    // sides fit.
    float wide = (float)(client.right + app->m_cxVScroll) / 200.0f;
    float high = (float)(client.bottom + app->m_cyHScroll) / 100.0f;
    EXPECT_FLOAT_EQ(v->m_fZoom, wide < high ? wide : high);
    // Half the old page is just what FitZoom leaves behind; the next Paint finds the whole picture
    // in view and sets both offsets to 0.
    EXPECT_EQ(v->m_nScrollX, oldPageWidth / 2);
    EXPECT_EQ(v->m_nScrollY, oldPageHeight / 2);
    Paint();
    EXPECT_EQ(v->m_nScrollX, 0);
    EXPECT_EQ(v->m_nScrollY, 0);

    // A 1-pixel picture cannot be zoomed out of sight.
    Sequence* seq = Seq();
    seq->m_nStartImage = AddSolidImage(1, 1, kStartColour);
    v->Unzoom();
    // One step out would be two thirds, which cuts the single pixel to a shown size of 0, so the
    // step is refused and the zoom stays at 1.
    v->ZoomStep(false);
    EXPECT_FLOAT_EQ(v->m_fZoom, 1.0f);
}

TEST_F(ImageViewTest, ZoomToPortionShowsThePortionFromItsCorner)
{
    LoadPictures(200, 100, 200, 100);
    Seq()->m_rcStartPortion = {0.5f, 0.5f, 0.75f, 0.75f};
    CIView* v = Start();
    v->ZoomToPortion();
    // Offsets count picture pixels at any zoom: the portion starts at half of 200 and half of 100,
    // and it measures 50 by 25 pixels.
    EXPECT_EQ(v->m_nScrollX, 100);
    EXPECT_EQ(v->m_nScrollY, 50);
    RECT client;
    ::GetClientRect(v->m_hWnd, &client);
    // The expected zoom leaves room for both scroll bars and two more pixels, whether or not the
    // bars show yet.
    float w = (float)(client.right - 2 - app->m_cxVScroll) / 50.0f;
    float h = (float)(client.bottom - 2 - app->m_cyHScroll) / 25.0f;
    EXPECT_FLOAT_EQ(v->m_fZoom, w < h ? w : h);
    // A portion under a pixel leaves the view as it was.
    Seq()->m_rcStartPortion = {0.5f, 0.5f, 0.502f, 0.9f};
    v->Unzoom();
    // The portion is 0.002 of 200 pixels wide, which is 0.4 pixel, so the zoom of 1 set by Unzoom
    // stays.
    v->ZoomToPortion();
    EXPECT_FLOAT_EQ(v->m_fZoom, 1.0f);
}

TEST_F(ImageViewTest, ScrollingTheStartViewTakesTheEndViewToTheSameFraction)
{
    app->m_bZoomSources = 1;
    LoadPictures(200, 100, 100, 50);
    Start()->m_fZoom = 8.0f;
    End()->m_fZoom = 8.0f;
    Paint();
    CIView* v = Start();
    // Scrolling stops at 200 minus the page width, so a page under 100 is needed for the thumb
    // position of 100 below to be reached unclamped.
    ASSERT_LT(v->m_nPageWidth, 100);
    v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    EXPECT_EQ(v->m_nScrollX, 100);
    // Position 100 of 200 is half the start picture, so the end view aims at 50 of its 100 pixels
    // but stops at its own limit if that comes first.
    int endLimit = 100 - End()->m_nPageWidth;
    EXPECT_EQ(End()->m_nScrollX, 50 < endLimit ? 50 : endLimit);
    v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    // A line step is a tenth of the page, in whole picture pixels.
    EXPECT_EQ(v->m_nScrollX, 100 + v->m_nPageWidth / 10);
    v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    EXPECT_EQ(v->m_nScrollX, 200 - v->m_nPageWidth);
    v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
    EXPECT_EQ(v->m_nScrollX, 200 - v->m_nPageWidth);  // clamped
    v->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(v->m_nScrollY, 100 - v->m_nPageHeight);
    v->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(v->m_nScrollY, 0);
}

TEST_F(ImageViewTest, PlusAndMinusZoomBothViewsWhileAPictureShows)
{
    LoadPictures(200, 100, 200, 100);
    Start()->SendMessage(WM_CHAR, '+', 0);
    EXPECT_FLOAT_EQ(Start()->m_fZoom, 1.5f);
    EXPECT_FLOAT_EQ(End()->m_fZoom, 1.5f);
    // Sent to the other view on purpose: either one zooms both. Two thirds of 1.5 brings the zoom
    // back to 1.
    End()->SendMessage(WM_CHAR, '-', 0);
    EXPECT_FLOAT_EQ(Start()->m_fZoom, 1.0f);
    EXPECT_FLOAT_EQ(End()->m_fZoom, 1.0f);
    Start()->SendMessage(WM_CHAR, 'x', 0);
    EXPECT_FLOAT_EQ(Start()->m_fZoom, 1.0f);
}

TEST_F(ImageViewTest, ClickAddsAPairToBothSetsAndDraggingItRetriangulates)
{
    LoadPictures(200, 100, 200, 100);
    Sequence* seq = Seq();
    // Cleared after loading, so that the flag checked below can come from the click alone.
    Doc().m_bModified = 0;
    POINT p = ViewPoint(Start(), 0.5f, 0.5f);
    Mouse(Start(), WM_LBUTTONDOWN, MK_LBUTTON, p);
    ASSERT_EQ(seq->m_nDots, 1);
    EXPECT_EQ(seq->m_nSelectedDot, 0);
    // One pixel is 1/200 = 0.005 across and 1/100 = 0.01 down, so the tolerances of 0.006 and
    // 0.011 allow for a click cut to whole pixels.
    EXPECT_NEAR(seq->m_StartPoints[0].x, 0.5f, 0.006f);
    EXPECT_NEAR(seq->m_StartPoints[0].y, 0.5f, 0.011f);
    // Without mapping the end dot takes the same normalised place.
    EXPECT_FLOAT_EQ(seq->m_EndPoints[0].x, seq->m_StartPoints[0].x);
    EXPECT_FLOAT_EQ(seq->m_EndPoints[0].y, seq->m_StartPoints[0].y);
    EXPECT_EQ(Start()->m_bDotDrag, 1);
    EXPECT_EQ(frame->m_bDragging, 1);
    EXPECT_EQ(Doc().m_bModified, 1);
    EXPECT_EQ(ClassCursor(Start()), app->m_Cursors[2]);

    POINT q = ViewPoint(Start(), 0.7f, 0.3f);
    Mouse(Start(), WM_MOUSEMOVE, MK_LBUTTON, q);
    EXPECT_NEAR(seq->m_StartPoints[0].x, 0.7f, 0.006f);
    EXPECT_NEAR(seq->m_StartPoints[0].y, 0.3f, 0.011f);
    // A drag moves the dot of its own view; the partner in the end view stays where the click put
    // it.
    EXPECT_NEAR(seq->m_EndPoints[0].x, 0.5f, 0.006f);
    // The triangulation followed: the midpoint lies between the moved and the kept dot.
    EXPECT_NEAR(seq->m_MidPoints[0].x, (seq->m_StartPoints[0].x + seq->m_EndPoints[0].x) / 2, 1e-4f);
    // Looks for a triangle with the pair's index, 0, among its corners, which shows that the dot
    // is part of the mesh.
    bool usesDot = false;
    for (int t = 0; t < seq->m_nTriangles; ++t)
        for (int k = 0; k < 3; ++k)
            usesDot = usesDot || seq->m_Triangles[t].v[k] == 0;
    EXPECT_TRUE(usesDot);

    Mouse(Start(), WM_LBUTTONUP, 0, q);
    EXPECT_EQ(Start()->m_bDotDrag, 0);
    EXPECT_EQ(frame->m_bDragging, 0);
    // A second click on the dot drags it, adding nothing.
    Mouse(Start(), WM_LBUTTONDOWN, MK_LBUTTON, ViewPoint(Start(), seq->m_StartPoints[0].x, seq->m_StartPoints[0].y));
    EXPECT_EQ(seq->m_nDots, 1);
    EXPECT_EQ(Start()->m_bDotDrag, 1);
}

TEST_F(ImageViewTest, AutoJumpPutsTheCursorOnTheNewEndDotThroughTheSeam)
{
    app->m_bAutoJump = 1;
    LoadPictures(200, 100, 160, 80);
    Sequence* seq = Seq();
    Mouse(Start(), WM_LBUTTONDOWN, MK_LBUTTON, ViewPoint(Start(), 0.3f, 0.7f));
    ASSERT_EQ(seq->m_nDots, 1);
    // With the jump on, the new pair's drag belongs to the end view at once, although the button
    // went down over the start view.
    EXPECT_EQ(Start()->m_bDotDrag, 0);
    EXPECT_EQ(End()->m_bDotDrag, 1);
    ASSERT_EQ(cursorSeam.jumps.size(), 1u);
    // The seam receives screen coordinates, so the expected client point is converted before the
    // comparison.
    POINT expected = ViewPoint(End(), seq->m_EndPoints[0].x, seq->m_EndPoints[0].y);
    ::ClientToScreen(End()->m_hWnd, &expected);
    EXPECT_EQ(cursorSeam.jumps[0].x, expected.x);
    EXPECT_EQ(cursorSeam.jumps[0].y, expected.y);

    // The user, still holding the button, drags the end dot; the release over the end
    // view ends it.
    Mouse(End(), WM_MOUSEMOVE, MK_LBUTTON, ViewPoint(End(), 0.4f, 0.6f));
    EXPECT_NEAR(seq->m_EndPoints[0].x, 0.4f, 0.007f);
    EXPECT_NEAR(seq->m_StartPoints[0].x, 0.3f, 0.006f);
    Mouse(End(), WM_LBUTTONUP, 0, ViewPoint(End(), 0.4f, 0.6f));
    EXPECT_EQ(End()->m_bDotDrag, 0);
    EXPECT_EQ(frame->m_bDragging, 0);

    // A release lost outside both views and first seen up over the start view ends the
    // end view's drag too, so the blink comes back.
    Mouse(Start(), WM_LBUTTONDOWN, MK_LBUTTON, ViewPoint(Start(), 0.6f, 0.4f));
    ASSERT_EQ(seq->m_nDots, 2);
    ASSERT_EQ(End()->m_bDotDrag, 1);
    ASSERT_EQ(frame->m_bDragging, 1);
    // The flags are 0, so the start view learns that the button is up and must end a drag that the
    // other view holds.
    Mouse(Start(), WM_MOUSEMOVE, 0, ViewPoint(Start(), 0.5f, 0.5f));
    EXPECT_EQ(End()->m_bDotDrag, 0);
    EXPECT_EQ(frame->m_bDragging, 0);
}

TEST_F(ImageViewTest, AClickRefusedAtTheDotLimitDragsNoOlderDot)
{
    LoadPictures(200, 100, 200, 100);
    Sequence* seq = Seq();
    // 999 pairs packed into the top-left corner, the last hovered one selected.
    for (int i = 0; i < Sequence::MaxDots; ++i)
    {
        // Rows of 37 keep x between 0.02 and 0.2 and y between 0.02 and 0.28, so the click at
        // (0.7, 0.7) is far from every dot.
        SequencePoint p = {0.02f + 0.005f * (i % 37), 0.02f + 0.01f * (i / 37)};
        seq->m_StartPoints[i] = seq->m_EndPoints[i] = p;
    }
    seq->m_nDots = Sequence::MaxDots;
    seq->m_nSelectedDot = 5;
    const SequencePoint kept = seq->m_StartPoints[5];
    Mouse(Start(), WM_LBUTTONDOWN, MK_LBUTTON, ViewPoint(Start(), 0.7f, 0.7f));
    EXPECT_EQ(seq->m_nDots, Sequence::MaxDots);
    EXPECT_EQ(Start()->m_bDotDrag, 0);
    // The button is still held, so this move would carry the selected dot 5 along if the refused
    // click had started a drag.
    Mouse(Start(), WM_MOUSEMOVE, MK_LBUTTON, ViewPoint(Start(), 0.8f, 0.6f));
    EXPECT_FLOAT_EQ(seq->m_StartPoints[5].x, kept.x);
    EXPECT_FLOAT_EQ(seq->m_StartPoints[5].y, kept.y);
    Mouse(Start(), WM_LBUTTONUP, 0, ViewPoint(Start(), 0.8f, 0.6f));
    EXPECT_EQ(frame->m_bDragging, 0);
}

TEST_F(ImageViewTest, HoverSelectsDotsAndTheBorderOfThePortionTakesNoDot)
{
    LoadPictures(200, 100, 200, 100);
    Sequence* seq = Seq();
    seq->AddDotPair(0.3f, 0.5f, 0.3f, 0.5f);
    seq->AddDotPair(0.6f, 0.5f, 0.6f, 0.5f);
    seq->m_rcStartPortion = {0.2f, 0.2f, 0.8f, 0.8f};
    // Starts with no selection, so that the hover below has to make it.
    seq->m_nSelectedDot = -1;
    Paint();
    Mouse(Start(), WM_MOUSEMOVE, 0, ViewPoint(Start(), 0.3f, 0.5f));
    EXPECT_EQ(seq->m_nSelectedDot, 0);
    EXPECT_EQ(ClassCursor(Start()), app->m_Cursors[2]);
    Mouse(Start(), WM_MOUSEMOVE, 0, ViewPoint(Start(), 0.45f, 0.3f));
    EXPECT_EQ(seq->m_nSelectedDot, 0);  // hovering away keeps the selection
    EXPECT_EQ(ClassCursor(Start()), app->m_Cursors[3]);
    // 0.1 lies left of the portion's edge at 0.2, where no dot may be placed, so the no sign
    // shows. The earlier place at 0.45 was inside and gave the cross.
    Mouse(Start(), WM_MOUSEMOVE, 0, ViewPoint(Start(), 0.1f, 0.3f));
    EXPECT_EQ(ClassCursor(Start()), app->m_Cursors[5]);
    EXPECT_EQ(app->m_bImportToStart, 1);
    Mouse(End(), WM_MOUSEMOVE, 0, ViewPoint(End(), 0.6f, 0.5f));
    EXPECT_EQ(seq->m_nSelectedDot, 1);
    EXPECT_EQ(app->m_bImportToStart, 0);

    // Exactly on the left edge of the portion: dot-mode cursor, but a click adds nothing.
    POINT edge = ViewPoint(Start(), 0.2f, 0.5f);
    // 0.2 of 200 pixels is exactly 40, so the whole-pixel point maps back to the edge itself. A
    // point a pixel further in would be inside the portion and the click would add a dot.
    ASSERT_FLOAT_EQ(Start()->ViewToImage((float)edge.x, (float)edge.y).x, 0.2f);
    Mouse(Start(), WM_MOUSEMOVE, 0, edge);
    EXPECT_EQ(ClassCursor(Start()), app->m_Cursors[3]);
    Mouse(Start(), WM_LBUTTONDOWN, MK_LBUTTON, edge);
    EXPECT_EQ(seq->m_nDots, 2);
    Mouse(Start(), WM_LBUTTONUP, 0, edge);

    // With the triangulation and the guide cross shown, hovering highlights the
    // triangle under the mouse and crosses the corresponding place in the other view.
    app->m_bShowTriangles = 1;
    app->m_bGreenCross = 1;
    Paint();
    Mouse(Start(), WM_MOUSEMOVE, 0, ViewPoint(Start(), 0.45f, 0.3f));
    EXPECT_GE(Start()->m_nHighlightTriangle, 0);
    EXPECT_EQ(Start()->m_nHighlightTriangle, seq->m_nFoundTriangle);
    EXPECT_EQ(End()->m_bCrossShown, 1);
    // The cross belongs at the place the start view computed for the other picture, mapped with
    // the end view's own layout.
    SequencePoint cross = End()->ImageToView(Start()->m_ptCorresponding.x, Start()->m_ptCorresponding.y);
    EXPECT_FLOAT_EQ(End()->m_ptCross.x, cross.x);
    // Moving on erases the cross before drawing the next one.
    Doc().m_nEditMode = 0;
    Mouse(Start(), WM_MOUSEMOVE, 0, ViewPoint(Start(), 0.5f, 0.3f));
    // In edit mode 0 no new cross follows, so the flag shows the erasing by itself.
    EXPECT_EQ(End()->m_bCrossShown, 0);
    Doc().m_nEditMode = 1;

    // The blink draws the selected dot and remembers it.
    End()->BlinkSelectedDot(false);
    // Dot 1 was selected by the hover over the end view, and the later moves, away from all dots,
    // kept it.
    EXPECT_EQ(End()->m_nBlinkDot, 1);
}

TEST_F(ImageViewTest, PortionEdgeDragsAndMovesStopAtTheBorder)
{
    LoadPictures(200, 100, 200, 100);
    Doc().m_nEditMode = 0;
    Sequence* seq = Seq();
    seq->m_rcStartPortion = {0.25f, 0.2f, 0.75f, 0.8f};
    Paint();
    Doc().m_bModified = 0;
    CIView* v = Start();
    POINT a = ViewPoint(v, 0.25f, 0.2f);
    POINT b = ViewPoint(v, 0.75f, 0.8f);
    POINT right = {b.x, (a.y + b.y) / 2};
    Mouse(v, WM_MOUSEMOVE, 0, right);
    // Zone 4 is the right edge, zone 9 the inside and zone 5 the bottom-right corner, as the hit
    // test numbers them.
    EXPECT_EQ(v->m_nPortionZone, 4);
    EXPECT_EQ(ClassCursor(v), app->m_Cursors[9]);
    Mouse(v, WM_LBUTTONDOWN, MK_LBUTTON, right);
    EXPECT_EQ(v->m_bPortionDrag, 1);
    ASSERT_EQ(cursorSeam.clips.size(), 1u);
    RECT window;
    ::GetWindowRect(v->m_hWnd, &window);
    // The clip is in screen coordinates and covers the picture, not the whole view, so the pointer
    // cannot leave the picture during the drag.
    EXPECT_EQ(cursorSeam.clips[0].left, window.left + v->m_rcPicture.left);
    EXPECT_EQ(cursorSeam.clips[0].top, window.top + v->m_rcPicture.top);
    EXPECT_EQ(cursorSeam.clips[0].right, window.left + v->m_rcPicture.right);
    EXPECT_EQ(cursorSeam.clips[0].bottom, window.top + v->m_rcPicture.bottom);
    POINT moved = {right.x - 20, right.y + 7};  // a right-edge drag is horizontal only
    Mouse(v, WM_MOUSEMOVE, MK_LBUTTON, moved);
    // 20 of 200 pixels are 0.1, so the right edge goes from 0.75 to 0.65.
    EXPECT_NEAR(seq->m_rcStartPortion.right, 0.65f, 1e-4f);
    EXPECT_FLOAT_EQ(seq->m_rcStartPortion.top, 0.2f);
    EXPECT_FLOAT_EQ(seq->m_rcStartPortion.bottom, 0.8f);
    EXPECT_EQ(Doc().m_bModified, 1);
    Mouse(v, WM_LBUTTONUP, 0, moved);
    EXPECT_EQ(v->m_bPortionDrag, 0);
    EXPECT_EQ(cursorSeam.releases, 1);

    // Moving the whole portion past the left border stops it there, its size kept.
    POINT inside = ViewPoint(v, 0.45f, 0.5f);
    Mouse(v, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(v->m_nPortionZone, 9);
    Mouse(v, WM_MOUSEMOVE, MK_LBUTTON, ViewPoint(v, 0.0f, 0.5f));
    // The mouse moves 0.45 to the left, but the portion has just 0.25 of room. It stops at 0 and
    // keeps its width of 0.65 - 0.25 = 0.4.
    EXPECT_NEAR(seq->m_rcStartPortion.left, 0.0f, 1e-6f);
    EXPECT_NEAR(seq->m_rcStartPortion.right, 0.4f, 1e-4f);
    EXPECT_NEAR(seq->m_rcStartPortion.top, 0.2f, 1e-6f);
    Mouse(v, WM_LBUTTONUP, 0, ViewPoint(v, 0.0f, 0.5f));

    // With Shift the bottom-right corner makes a square of the larger side.
    b = ViewPoint(v, seq->m_rcStartPortion.right, seq->m_rcStartPortion.bottom);
    // Taken from the portion as it now lies, two pixels inside the corner to land in its zone.
    POINT corner = {b.x - 2, b.y - 2};
    Mouse(v, WM_LBUTTONDOWN, MK_LBUTTON, corner);
    EXPECT_EQ(v->m_nPortionZone, 5);
    Mouse(v, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, corner);
    // The portion was 0.4 wide and 0.6 high, so both sides become 0.6. The square is one of
    // normalised sides: on this picture it covers 120 by 60 pixels.
    EXPECT_NEAR(seq->m_rcStartPortion.right - seq->m_rcStartPortion.left, 0.6f, 1e-4f);
    EXPECT_NEAR(seq->m_rcStartPortion.bottom - seq->m_rcStartPortion.top, 0.6f, 1e-4f);
    Mouse(v, WM_LBUTTONUP, 0, corner);
}

TEST_F(ImageViewTest, RightClickDeletesThePairInEitherModeAndNothingAwayFromDots)
{
    LoadPictures(200, 100, 200, 100);
    Sequence* seq = Seq();
    seq->AddDotPair(0.3f, 0.5f, 0.35f, 0.55f);
    seq->AddDotPair(0.6f, 0.5f, 0.65f, 0.45f);
    Doc().m_nEditMode = 0;
    Paint();
    // This place is 30 pixels from either start dot, far out of reach, so nothing is deleted.
    Mouse(Start(), WM_RBUTTONDOWN, MK_RBUTTON, ViewPoint(Start(), 0.45f, 0.5f));
    EXPECT_EQ(seq->m_nDots, 2);
    Mouse(End(), WM_RBUTTONDOWN, MK_RBUTTON, ViewPoint(End(), 0.35f, 0.55f));
    ASSERT_EQ(seq->m_nDots, 1);
    // The remaining pair has moved down to index 0, so any index held across a deletion, the
    // selection included, would be stale; that is why it is reset to -1.
    EXPECT_FLOAT_EQ(seq->m_EndPoints[0].x, 0.65f);
    EXPECT_EQ(seq->m_nSelectedDot, -1);
}

TEST_F(ImageViewTest, ALostReleaseEndsTheDragAndFreesTheCursor)
{
    LoadPictures(200, 100, 200, 100);
    Doc().m_nEditMode = 0;
    CIView* v = Start();
    POINT a = ViewPoint(v, 0.5f, 0.5f);
    // In edit mode 0 the portion covers the whole picture here, so a press in the middle starts a
    // move of it.
    Mouse(v, WM_LBUTTONDOWN, MK_LBUTTON, a);
    ASSERT_EQ(v->m_bPortionDrag, 1);
    ASSERT_EQ(cursorSeam.clips.size(), 1u);
    // The button came up outside the window; the next move without it ends the drag.
    Mouse(v, WM_MOUSEMOVE, 0, a);
    EXPECT_EQ(v->m_bPortionDrag, 0);
    EXPECT_EQ(cursorSeam.releases, 1);

    Doc().m_nEditMode = 1;
    Mouse(v, WM_LBUTTONDOWN, MK_LBUTTON, ViewPoint(v, 0.4f, 0.4f));
    ASSERT_EQ(v->m_bDotDrag, 1);
    ASSERT_EQ(frame->m_bDragging, 1);
    // Windows sends this message to make a window drop its capture or other modal state. It ends a
    // dot drag as well, and the release count rises although that drag made no check of a clip
    // here.
    v->SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(v->m_bDotDrag, 0);
    EXPECT_EQ(frame->m_bDragging, 0);
    EXPECT_EQ(cursorSeam.releases, 2);

    Doc().m_nEditMode = 0;
    Mouse(v, WM_LBUTTONDOWN, MK_LBUTTON, a);
    ASSERT_EQ(v->m_bPortionDrag, 1);
    // Losing the focus is the third way a drag ends, and it too must free the cursor, or the
    // pointer would stay confined to the picture.
    v->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(v->m_bPortionDrag, 0);
    EXPECT_EQ(cursorSeam.releases, 3);
}
} // namespace
