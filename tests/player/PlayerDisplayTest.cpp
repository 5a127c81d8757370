#include "PlayerProcessSupport.h"

#include <set>

using namespace playertest;

// On a real display the sample's first frame is on the screen: many colours where the
// picture is, the cat's orange among them, the margin colour around it.
TEST(PlayerDisplayTest, SamplePlayerShowsThePicture)
{
    std::string exe = WindowsPath(VQ_STANDALONE_SAMPLE);
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES) << exe;
    PlayerProcess process;
    ASSERT_TRUE(process.Start(exe));
    HWND frame = process.WaitForWindow();
    ASSERT_NE(frame, nullptr);
    SetForegroundWindow(frame);
    process.RunFor(3000);
    HWND view = GetDlgItem(frame, 0xE900);
    ASSERT_NE(view, nullptr);
    int w = 0, h = 0;
    std::vector<unsigned> pixels = CaptureClient(view, &w, &h);
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);

    // 320 x 240 project in a 350 x 339 window: the picture fills the middle.
    std::set<unsigned> colours;
    int orange = 0;
    for (int y = h / 4; y < (h - 49) * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x)
        {
            unsigned v = pixels[(size_t)y * w + x];
            colours.insert(v);
            int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            orange += r > 200 && g > 100 && g < 180 && b < 90;
        }
    EXPECT_GT(colours.size(), 200u) << "a picture, not a blank window";
    EXPECT_GT(orange, 500) << "the first creature is on the screen";
    EXPECT_EQ(pixels[(size_t)2 * w + 2], 0x5A87D0u) << "the margin colour around the picture";

    // Play: the timer moves the morph on, and the picture changes with it.
    HWND toolbar = PlayerToolbar(frame);
    ASSERT_NE(toolbar, nullptr);
    ClickClient(toolbar, 95, 20);
    process.RunFor(1200);
    int w2 = 0, h2 = 0;
    std::vector<unsigned> later = CaptureClient(view, &w2, &h2);
    ASSERT_EQ(later.size(), pixels.size());
    int changed = 0;
    for (int y = h / 4; y < (h - 49) * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x)
            changed += pixels[(size_t)y * w + x] != later[(size_t)y * w + x];
    EXPECT_GT(changed, 1000) << "playing moves the picture on";
    if (const char* dump = getenv("VQ_PLAYER_DUMP"))
    {
        FILE* f = fopen(dump, "wb");
        if (f)
        {
            fwrite(&w2, 4, 1, f);
            fwrite(&h2, 4, 1, f);
            fwrite(later.data(), 4, later.size(), f);
            fclose(f);
        }
    }

    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.WaitForExit(), 0);
}
