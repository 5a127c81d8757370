// The miniature's drag confines the real cursor to the drawn frame and lets it go when the
// drag is cancelled; the null driver keeps no cursor clipping, so this runs on a display.
// So does the OpenGL renderer, the only one that switches to off-screen rendering while the
// dialog is open.
#include "tests/editor/toolbox/OverlayDialogSupport.h"
#include "tests/toolkit/DisplayInput.h"

#include "engine/COpenGLwnd.h"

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

// Whether the display keeps a confinement for the calling thread now: the 32-bit Wine here
// refuses the pointer grab it needs, and Wine keeps none while another window holds the
// foreground, so there would be nothing to read the drag's confinement back from.
bool DisplayConfinesTheCursor()
{
    RECT probe = {10, 10, 60, 60}, back = {0, 0, 0, 0};
    ::ClipCursor(&probe);
    ::GetClipCursor(&back);
    ::ClipCursor(NULL);
    return ::EqualRect(&probe, &back) != FALSE;
}

TEST_F(OverlayPreviewDisplayTest, APictureDragConfinesTheCursorToTheDrawnFrameUntilCancelled)
{
    BuildForegroundProject({0.25f, 0.25f, 0.25f, 0.25f});
    RECT screen = {0, 0, 0, 0}, during = {0, 0, 0, 0}, after = {0, 0, 0, 0}, frameOnScreen = {0, 0, 0, 0};
    bool dragging = false, confines = true;
    Run([&](CDlgOverlay& d) {
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        COverlayPreview& p = d.m_Preview;
        Paint(d);
        RECT text, picture;
        bool textShown, pictureShown;
        ASSERT_TRUE(p.OverlayRects(&text, &textShown, &picture, &pictureShown));
        const int cx = (picture.left + picture.right) / 2, cy = (picture.top + picture.bottom) / 2;
        // The shared desktop's own process can still hand the foreground or a stray activation
        // to a window of an earlier program, which ends the drag: a few tries, each from the front.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            displayinput::BringToForeground(d.m_hWnd);
            confines = DisplayConfinesTheCursor();
            ::GetClipCursor(&screen);
            Mouse(d, WM_MOUSEMOVE, cx, cy);
            Mouse(d, WM_LBUTTONDOWN, cx, cy);
            dragging = p.Dragging();
            ::GetClipCursor(&during);
            frameOnScreen = p.DrawnFrameOnScreen();
            ::SendMessageA(p.m_hWnd, WM_CANCELMODE, 0, 0);
            ::GetClipCursor(&after);
            if (!confines || (dragging && ::EqualRect(&during, &frameOnScreen)))
                break;
        }
        Click(&d, IDCANCEL);
    });
    ASSERT_TRUE(dragging);
    if (!confines)
        GTEST_SKIP() << "the display keeps no cursor confinement for this window";
    EXPECT_TRUE(::EqualRect(&during, &frameOnScreen))
        << during.left << "," << during.top << "," << during.right << "," << during.bottom << " vs "
        << frameOnScreen.left << "," << frameOnScreen.top << "," << frameOnScreen.right << "," << frameOnScreen.bottom;
    EXPECT_GT(frameOnScreen.right - frameOnScreen.left, 0);
    EXPECT_TRUE(::EqualRect(&after, &screen));
}
}

namespace
{
class OverlayOffscreenDisplayTest : public overlaytest::OverlayFixture
{
protected:
    void TearDown() override
    {
        COpenGLwnd::s_bTrustCompatibilityLayer = false;
        app->m_bUseOpenGL = 0;
        OverlayFixture::TearDown();
    }
};

TEST_F(OverlayOffscreenDisplayTest, OkAndCancelEndTheOffscreenRendering)
{
    COpenGLwnd::s_bTrustCompatibilityLayer = true;
    app->m_bShowNoOpenGLMessage = 0;
    app->m_bUseOpenGL = 1;
    Player().CreateRenderer();
    if (Player().m_pOpenGL == nullptr)
        GTEST_SKIP() << "no OpenGL renderer on this display";
    COpenGLwnd* gl = static_cast<COpenGLwnd*>(Player().m_pOpenGL);
    const UINT buttons[] = {IDOK, IDCANCEL};
    for (UINT button : buttons)
    {
        BuildProject(64, 48);
        ASSERT_EQ(Player().m_pOpenGL, gl);
        ASSERT_EQ(gl->m_bOffscreen, 0);
        int during = -1;
        bool frameImage = false;
        const INT_PTR result = Run([&](CDlgOverlay& d) {
            during = gl->m_bOffscreen;
            frameImage = Player().GetFrameImage() != nullptr;
            Click(&d, button);
        });
        EXPECT_EQ(result, (INT_PTR)button);
        EXPECT_EQ(during, 1) << button;
        EXPECT_TRUE(frameImage) << button;
        EXPECT_EQ(gl->m_bOffscreen, 0) << button;
        EXPECT_EQ(gl->m_pOffscreen, nullptr) << button;
    }
}
}
