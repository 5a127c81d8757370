// On a real display: windows lying wholly inside the main frame (the OpenGL notice, the about
// box) come out in an X capture of the screen, the one `./dev run`'s screenshot takes, just
// as Wine draws them. A plain read of the X root window showed them as black rectangles.
#include "editor/app/CAboutDlg.h"
#include "editor/ui/CRenderingSpeed.h"
#include "tests/editor/ui/FrameDisplay.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/support/XScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ScreenshotDisplayTest : public uitest::MainFrameFixture
{
protected:
    // The shipped English texts, so the dialogs look as a user sees them.
    void PrepareApp() override
    {
        UseRealScreen();
        ASSERT_TRUE(app->m_pLanguage->LoadFile((std::string(VQ_BIN_DIR) + "/VQENG.txt").c_str()));
    }
};

RECT ItemRect(CDialog& dialog, int id)
{
    RECT rc = {};
    ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &rc);
    return rc;
}

int CountOf(const testsupport::XScreenCapture& shot, const RECT& rc, COLORREF colour)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            n += shot.At(x, y) == colour;
    return n;
}

// The dialog shown at (dx, dy) inside the frame, seen in Wine's own read-back and in the X
// capture; both kept under screens/. Checks that the X capture shows the same pixels as Wine
// drew, and the OK button's face and text, returning the capture for the caller's own pixels.
testsupport::XScreenCapture ExpectShownAlike(CMainFrame* frame, CDialog& dialog, int dx, int dy, const char* stem)
{
    RECT frameRect, rc;
    ::GetWindowRect(frame->m_hWnd, &frameRect);
    ::SetWindowPos(dialog.m_hWnd, HWND_TOP, frameRect.left + dx, frameRect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_SHOWWINDOW);
    dialog.UpdateWindow();
    displayinput::Pump(1000);
    ::GetWindowRect(dialog.m_hWnd, &rc);
    EXPECT_TRUE(rc.left > frameRect.left && rc.top > frameRect.top && rc.right < frameRect.right &&
                rc.bottom < frameRect.bottom) << stem << " lies inside the frame";

    const screencapture::ScreenCapture wine(rc);
    EXPECT_TRUE(wine.Save(screencapture::ScreenshotPath(stem)));
    testsupport::XScreenCapture x(screencapture::ScreenshotPath(std::string(stem) + "_x"));
    EXPECT_TRUE(x.Ok()) << x.Output();
    if (!x.Ok())
        return x;

    int differ = 0;
    POINT first = {-1, -1};
    for (int y = rc.top; y < rc.bottom; y++)
        for (int xx = rc.left; xx < rc.right; xx++)
            if (x.At(xx, y) != wine.At(xx - rc.left, y - rc.top) && differ++ == 0)
                first = {xx, y};
    EXPECT_EQ(differ, 0) << stem << ": first at (" << first.x << ", " << first.y << ") of the screen, X "
                         << std::hex << x.At(first.x, first.y) << ", Wine "
                         << wine.At(first.x - rc.left, first.y - rc.top);

    // The OK button: its face inside the raised edges, and its text in the middle.
    RECT ok = ItemRect(dialog, IDOK);
    EXPECT_EQ(x.At(ok.left + 4, ok.top + 4), ::GetSysColor(COLOR_BTNFACE)) << stem;
    EXPECT_GT(CountOf(x, ok, ::GetSysColor(COLOR_BTNTEXT)), 10) << stem;
    return x;
}

TEST_F(ScreenshotDisplayTest, DialogsInsideTheFrameShowInAnXCapture)
{
    frame->OpenFile(uitest::SamplePath().c_str());
    uitest::ShowFrame(frame, 20, 20, 800, 600);
    // The cursor away from the buttons: hot tracking would change them between the captures.
    displayinput::MoveTo(CPoint(1000, 740));

    CRenderingSpeed notice;
    ASSERT_TRUE(notice.Create(CRenderingSpeed::IDD, frame));
    ASSERT_EQ(uitest::WindowText(&notice), "Rendering Speed");
    const testsupport::XScreenCapture shot = ExpectShownAlike(frame, notice, 200, 180, "notice_inside_frame");
    if (shot.Ok())
    {
        // The check box's square is white inside its sunken edges, and its text is drawn.
        RECT box = ItemRect(notice, 1126);
        EXPECT_EQ(shot.At(box.left + 6, (box.top + box.bottom) / 2), ::GetSysColor(COLOR_WINDOW));
        RECT text = ItemRect(notice, 1221);
        EXPECT_GT(CountOf(shot, text, ::GetSysColor(COLOR_WINDOWTEXT)), 10);
    }
    notice.DestroyWindow();

    CAboutDlg about;
    ASSERT_TRUE(about.Create(CAboutDlg::IDD, frame));
    ExpectShownAlike(frame, about, 150, 120, "about_inside_frame");
    about.DestroyWindow();
}
} // namespace
