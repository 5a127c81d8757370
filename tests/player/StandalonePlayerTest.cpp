#include "PlayerProcessSupport.h"

using namespace playertest;

// The whole program: a padded player with a project stream behind it starts, plays a few
// timer ticks and ends when its window is closed.
TEST(StandalonePlayerTest, StandaloneCopyStartsPlaysAndClosesThroughItsWindow)
{
    std::string player = ReadFileBytes(BinPath("Pellinquart.exe"));
    ASSERT_EQ(player.size(), (size_t)EmbeddedProjectOffset) << "the build pads the player to its fixed length";
    std::string stream = ReadFileBytes(BinPath("player_fixtures/roundtrip.bin"));
    ASSERT_GT(stream.size(), (size_t)fixture::PlayerLength);
    std::string exe = TempPath("standalone.exe");
    ASSERT_TRUE(WriteFileBytes(exe, player + stream.substr(fixture::PlayerLength)));

    PlayerProcess process;
    ASSERT_TRUE(process.Start(exe));
    HWND frame = process.WaitForWindow();
    ASSERT_NE(frame, nullptr) << "the player shows its window";
    RECT outer;
    GetWindowRect(frame, &outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 100);
    EXPECT_EQ(outer.right - outer.left, fixture::RoundTripWidth + 30);
    EXPECT_EQ(outer.bottom - outer.top, fixture::RoundTripHeight + 99);

    HWND toolbar = PlayerToolbar(frame);
    ASSERT_NE(toolbar, nullptr);
    HWND view = GetDlgItem(frame, 0xE900);
    HWND renderer = GetDlgItem(view, 122);
    ASSERT_NE(renderer, nullptr) << "the view made its renderer window";
    // Another process answers in its own time: wait for each state, up to ten seconds.
    auto rendererShownIs = [&](bool shown) {
        for (int i = 0; i < 100 && (IsWindowVisible(renderer) != FALSE) != shown; ++i)
            process.RunFor(100);
        return (IsWindowVisible(renderer) != FALSE) == shown;
    };
    EXPECT_TRUE(rendererShownIs(true)) << "the first paint places and shows the renderer";

    // Too small for a picture: the renderer hides; large enough again: it comes back.
    SetWindowPos(frame, nullptr, 0, 0, 260, 90, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(rendererShownIs(false));
    SetWindowPos(frame, nullptr, 0, 0, 400, 379, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(rendererShownIs(true));
    ClickClient(toolbar, 95, 20);   // play
    process.RunFor(1500);
    ClickClient(toolbar, 150, 20);  // step forward (stops playback)
    ClickClient(toolbar, 8 + 60, 5); // seek with the position slider
    process.RunFor(500);
    ASSERT_TRUE(process.Running()) << "the player survives playing, stepping and seeking";

    // The about item: the writer marks every stream with about language 1, the German box.
    RECT bar;
    GetClientRect(toolbar, &bar);
    ClickClient(toolbar, (bar.right < 238 ? 238 : bar.right) - 27 + 5, 20);
    HWND about = nullptr;
    for (int i = 0; i < 100 && !about; ++i)
    {
        process.RunFor(100);
        about = FindWindowA(nullptr, "\xDC" "ber Pellinquart");
    }
    ASSERT_NE(about, nullptr) << "the about box opens";
    // The caption is there before the box has filled its fields; a busy machine shows it.
    char text[128] = "";
    for (int i = 0; i < 100 && GetDlgItemTextA(about, 378, text, sizeof(text)) == 0; ++i)
        process.RunFor(100);
    GetDlgItemTextA(about, 1000, text, sizeof(text));
    EXPECT_STREQ(text, "Pellinquart");
    GetDlgItemTextA(about, 378, text, sizeof(text));
    EXPECT_STREQ(text, "Version 7.0.0.");
    GetDlgItemTextA(about, 288, text, sizeof(text));
    EXPECT_STREQ(text, "Velquandrix Homepage besuchen");
    PostMessageA(about, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 100 && IsWindow(about); ++i)
        process.RunFor(100);
    EXPECT_FALSE(IsWindow(about));

    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.WaitForExit(), 0);
    DeleteFileA(exe.c_str());
}
