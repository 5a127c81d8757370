// The miniature's drag confines the real cursor to the drawn frame and lets it go when the
// drag is cancelled; the null driver keeps no cursor clipping, so this runs on a display.
#include "tests/editor/toolbox/OverlayDialogSupport.h"

#include <gtest/gtest.h>

namespace
{
class OverlayPreviewDisplayTest : public overlaytest::OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        // The system's own cursor calls.
        CCursorSeam::Install(nullptr);
    }
};

TEST_F(OverlayPreviewDisplayTest, APictureDragConfinesTheCursorToTheDrawnFrameUntilCancelled)
{
    BuildProject(160, 120);
    const int fg = AddPatternImage(40, 30, 5);
    OverlaySettings& s = Doc().Overlay();
    s.m_bForegroundImage = 1;
    s.m_nForegroundImage = fg;
    s.m_rcForeground = {0.25f, 0.25f, 0.25f, 0.25f};
    RECT screen = {0, 0, 0, 0}, during = {0, 0, 0, 0}, after = {0, 0, 0, 0}, frameOnScreen = {0, 0, 0, 0};
    bool dragging = false;
    Run([&](CDlgOverlay& d) {
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        ::GetClipCursor(&screen);
        COverlayPreview& p = d.m_Preview;
        Paint(d);
        RECT text, picture;
        bool textShown, pictureShown;
        ASSERT_TRUE(p.OverlayRects(&text, &textShown, &picture, &pictureShown));
        const int cx = (picture.left + picture.right) / 2, cy = (picture.top + picture.bottom) / 2;
        Mouse(d, WM_MOUSEMOVE, cx, cy);
        Mouse(d, WM_LBUTTONDOWN, cx, cy);
        dragging = p.Dragging();
        ::GetClipCursor(&during);
        frameOnScreen = p.DrawnFrameOnScreen();
        ::SendMessageA(p.m_hWnd, WM_CANCELMODE, 0, 0);
        ::GetClipCursor(&after);
        Click(&d, IDCANCEL);
    });
    ASSERT_TRUE(dragging);
    EXPECT_TRUE(::EqualRect(&during, &frameOnScreen))
        << during.left << "," << during.top << "," << during.right << "," << during.bottom << " vs "
        << frameOnScreen.left << "," << frameOnScreen.top << "," << frameOnScreen.right << "," << frameOnScreen.bottom;
    EXPECT_GT(frameOnScreen.right - frameOnScreen.left, 0);
    EXPECT_TRUE(::EqualRect(&after, &screen));
}
}
