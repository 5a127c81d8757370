// On a real display: the editor on the Friends sample shows both pictures with their
// control dots and portion rectangles. The capture goes to screens/ in the build
// folder for review.
#include "editor/ui/CIView.h"
#include "editor/ui/CMainFrame.h"
#include "tests/editor/ui/FrameDisplay.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
bool IsHatch(COLORREF c)
{
    return c == RGB(255, 255, 255) || c == RGB(0xBF, 0xBF, 0xFF);
}

class ImageViewDisplayTest : public uitest::MainFrameFixture
{
protected:
    void PrepareApp() override
    {
        UseRealScreen();
        app->m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
        app->m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
        app->m_nDotSize = 1;
    }

    // The sample opened in dot mode; its current sequence, which has dots.
    Sequence* OpenSample()
    {
        frame->OpenFile(uitest::SamplePath().c_str());
        Sequence* seq = Doc().GetCurrentSequence();
        EXPECT_NE(seq, nullptr);
        EXPECT_TRUE(seq && seq->m_nDots > 0);
        Doc().m_nEditMode = 1;
        return seq && seq->m_nDots > 0 ? seq : nullptr;
    }
};

TEST_F(ImageViewDisplayTest, ShowsBothPicturesWithDotsAndPortions)
{
    Sequence* seq = OpenSample();
    ASSERT_NE(seq, nullptr);
    app->m_bShowTriangles = 1;  // after the project, which brings its own choice
    seq->m_rcEndPortion = {0.1f, 0.15f, 0.9f, 0.85f};
    // The desktop's mouse stays off the views: hovering would select and highlight.
    ::SetCursorPos(0, 0);
    frame->UpdateAll(true);
    uitest::ShowFrame(frame, 20, 20, 900, 700);
    RECT rc;
    const screencapture::ScreenCapture shot = uitest::CaptureFrame(frame, "editor_image_views", &rc);

    CIView* views[2] = {frame->StartView(), frame->EndView()};
    for (CIView* view : views)
    {
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_bHasPicture, 1);
        RECT window;
        ::GetWindowRect(view->m_hWnd, &window);
        POINT origin = {window.left - rc.left, window.top - rc.top};
        const RECT& p = view->m_rcPicture;
        // The picture, not the hatch, fills the middle of the view.
        int picture = 0;
        for (int dx = -40; dx <= 40; dx += 10)
            picture += IsHatch(shot.At(origin.x + (p.left + p.right) / 2 + dx, origin.y + (p.top + p.bottom) / 2)) ? 0 : 1;
        EXPECT_GE(picture, 7);
        // Every dot sits in a black ring (or in the green disc of the triangulation's front).
        const SequencePoint* points = view->m_bStartView ? seq->m_StartPoints : seq->m_EndPoints;
        for (int i = 0; i < seq->m_nDots && i < 5; ++i)
        {
            SequencePoint v = view->ImageToView(points[i].x, points[i].y);
            int x = origin.x + (int)v.x, y = origin.y + (int)v.y;
            // Two sides of the ring: the portion's edges, drawn last, may cross one.
            COLORREF left = shot.At(x - 3, y), below = shot.At(x, y + 3);
            bool ringed = left == RGB(0, 0, 0) || left == RGB(255, 255, 255) || below == RGB(0, 0, 0) ||
                          below == RGB(255, 255, 255);
            EXPECT_TRUE(ringed) << (int)view->m_bStartView << " dot " << i << " at " << x << "," << y;
        }
        // The portion's top-left handle is blue.
        const PortionRect& portion = view->m_bStartView ? seq->m_rcStartPortion : seq->m_rcEndPortion;
        SequencePoint corner = view->ImageToView(portion.left, portion.top);
        EXPECT_EQ(shot.At(origin.x + (int)corner.x + 4, origin.y + (int)corner.y), RGB(0, 0, 255));
    }
}

// The selected dot blinks with the main frame's timer, a black ring on odd ticks and a white
// one on even ticks; a dot drag stops the blinking and shows its own white ring until the
// release, after which the ticks go on.
TEST_F(ImageViewDisplayTest, TheSelectedDotBlinksUntilADragStopsIt)
{
    Sequence* seq = OpenSample();
    ASSERT_NE(seq, nullptr);
    app->m_bShowTriangles = 0;
    ::SetCursorPos(0, 0);
    frame->UpdateAll(true);
    uitest::ShowFrame(frame, 20, 20, 900, 700);
    CIView* view = frame->StartView();
    ASSERT_NE(view, nullptr);
    seq->m_nSelectedDot = 0;
    const SequencePoint v = view->ImageToView(seq->m_StartPoints[0].x, seq->m_StartPoints[0].y);
    const int x = (int)v.x, y = (int)v.y;
    // Ring pixels of the colour, of four on the ring's sides (a portion edge may cross one).
    auto ring = [&](COLORREF colour) {
        HDC dc = ::GetDC(view->m_hWnd);
        int n = 0;
        for (POINT p : {POINT{x - 3, y}, POINT{x + 3, y}, POINT{x, y - 3}, POINT{x, y + 3}})
            n += ::GetPixel(dc, p.x, p.y) == colour ? 1 : 0;
        ::ReleaseDC(view->m_hWnd, dc);
        return n;
    };
    auto tick = [&]() { frame->SendMessage(WM_TIMER, CMainFrame::BlinkTimerId, 0); };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);

    frame->m_nBlinkCount = 0;
    tick();
    EXPECT_GE(ring(black), 3);
    tick();
    EXPECT_GE(ring(white), 3);
    tick();
    EXPECT_GE(ring(black), 3);
    EXPECT_EQ(view->m_nBlinkDot, 0);
    tick();
    EXPECT_GE(ring(white), 3);

    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ASSERT_EQ(frame->m_bDragging, 1);
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_GE(ring(white), 3);  // the drag's ring
    const UINT count = frame->m_nBlinkCount;
    tick();
    tick();
    tick();
    EXPECT_EQ(frame->m_nBlinkCount, count);
    EXPECT_GE(ring(white), 3);  // an odd tick would have drawn it black

    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_EQ(frame->m_bDragging, 0);
    tick();
    EXPECT_EQ(frame->m_nBlinkCount, count + 1);
    EXPECT_GE(ring(black), 3);
}
} // namespace
