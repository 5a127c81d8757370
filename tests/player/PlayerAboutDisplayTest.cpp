// On a real display: the sample player's about box. Every one-line text fits its control
// in the dialog's font; the capture goes to screens/ in the build folder for review.
#include "PlayerProcessSupport.h"
#include "tests/support/DialogTextFit.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace
{
struct DialogSearch
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM lParam)
{
    DialogSearch* search = reinterpret_cast<DialogSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[16] = "";
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (pid == search->processId && IsWindowVisible(hwnd) && strcmp(cls, "#32770") == 0)
    {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

TEST(PlayerAboutDisplayTest, AboutBoxTextsFitTheirControls)
{
    std::string exe = WindowsPath(VQ_STANDALONE_SAMPLE);
    PlayerProcess process;
    ASSERT_TRUE(process.Start(exe));
    HWND frame = process.WaitForWindow();
    ASSERT_NE(frame, nullptr);
    DWORD pid = 0;
    GetWindowThreadProcessId(frame, &pid);
    const UINT kAboutCommand = 57664;
    PostMessageA(frame, WM_COMMAND, kAboutCommand, 0);
    DialogSearch search = {pid, nullptr};
    for (int i = 0; i < 100 && !search.found; ++i)
    {
        process.RunFor(50);
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    }
    ASSERT_NE(search.found, nullptr);
    process.RunFor(500);
    // The dialog's font lives in the player's process: the same face and size here.
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                             DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    ReleaseDC(nullptr, screen);
    RECT rc;
    GetWindowRect(search.found, &rc);
    screencapture::ScreenCapture shot(rc);
    EXPECT_TRUE(shot.Save(screencapture::ScreenshotPath("player_about_dialog")));
    const std::vector<std::string> clipped = dialogfit::TextsThatDoNotFit(search.found, font);
    DeleteObject(font);
    PostMessageA(search.found, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(clipped.empty()) << dialogfit::Joined(clipped);
}
} // namespace
