#pragma once
// The editor's main frame on a real display: put in front, painted, and captured for
// the pixels a test reads (the capture stays under screens/ in the build folder).
#include "editor/ui/CMainFrame.h"
#include "tests/toolkit/DisplayInput.h"
#include "tests/toolkit/ScreenCapture.h"

#include <gtest/gtest.h>

namespace uitest
{
// The frame on top at (x, y), width x height, shown and given time to paint.
inline void ShowFrame(CMainFrame* frame, int x, int y, int width, int height)
{
    ::SetWindowPos(frame->m_hWnd, HWND_TOP, x, y, width, height, 0);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    displayinput::Pump(1500);
}

// The frame's window as the screen shows it, kept as screens/<stem>; its place on the
// screen in *window.
inline screencapture::ScreenCapture CaptureFrame(CMainFrame* frame, const char* stem, RECT* window)
{
    ::GetWindowRect(frame->m_hWnd, window);
    screencapture::ScreenCapture shot(*window);
    EXPECT_TRUE(shot.Save(screencapture::ScreenshotPath(stem)));
    return shot;
}
} // namespace uitest
