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
};

TEST_F(ImageViewDisplayTest, ShowsBothPicturesWithDotsAndPortions)
{
    frame->OpenFile(uitest::SamplePath().c_str());
    Sequence* seq = Doc().GetCurrentSequence();
    ASSERT_NE(seq, nullptr);
    ASSERT_GT(seq->m_nDots, 0);
    Doc().m_nEditMode = 1;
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
} // namespace
