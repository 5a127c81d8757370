// On a real display: the editor's main window on the Friends sample, with its menus,
// toolbar, combo boxes and three captioned panes, the animation pane showing the
// sample's frame. The capture goes to screens/ in the build folder for review.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "tests/editor/ui/FrameDisplay.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
bool IsHatchOrWhite(COLORREF c)
{
    return c == RGB(255, 255, 255) || (GetBValue(c) > 200 && GetRValue(c) > 150 && GetGValue(c) > 150);
}

class MainFrameDisplayTest : public uitest::MainFrameFixture
{
protected:
    void PrepareApp() override { UseRealScreen(); }
};

TEST_F(MainFrameDisplayTest, ShowsTheSampleInThreePanes)
{
    frame->OpenFile(uitest::SamplePath().c_str());
    uitest::ShowFrame(frame, 20, 20, 800, 600);
    RECT rc;
    const screencapture::ScreenCapture shot = uitest::CaptureFrame(frame, "editor_main_frame", &rc);

    // The renderer shows the sample's frame in the middle of the animation view.
    CMView* view = frame->AnimationView();
    ASSERT_NE(view, nullptr);
    RECT viewRect;
    ::GetWindowRect(view->m_hWnd, &viewRect);
    int cx = (viewRect.left + viewRect.right) / 2 - rc.left;
    int cy = viewRect.top + 60 - rc.top;
    int painted = 0;
    for (int dx = -40; dx <= 40; dx += 10)
        painted += IsHatchOrWhite(shot.At(cx + dx, cy)) ? 0 : 1;
    EXPECT_GE(painted, 6);
    // The margins beside the animation are hatched, not left black.
    COLORREF margin = shot.At(viewRect.left - rc.left + 6, cy);
    EXPECT_NE(margin, RGB(0, 0, 0));

    // Each pane has a caption bar above its toolbar, and the image views are painted.
    CSrcFrame* src = frame->m_pControlWindow->m_pSrcFrame;
    RECT srcRect, srcView;
    ::GetWindowRect(src->m_hWnd, &srcRect);
    ::GetWindowRect(src->m_pView->m_hWnd, &srcView);
    EXPECT_NE(shot.At(srcRect.left + 40 - rc.left, srcRect.top + 6 - rc.top), RGB(0, 0, 0));
    EXPECT_NE(shot.At(srcView.left + 20 - rc.left, srcView.top + 20 - rc.top), RGB(0, 0, 0));
}
} // namespace
