#include "PlayerProcessSupport.h"

#include <set>

using namespace playertest;

namespace
{
// The screen inside a window's client rectangle, as 0x00RRGGBB values row by row.
std::vector<unsigned> CaptureClient(HWND wnd, int* width, int* height)
{
    RECT r;
    GetClientRect(wnd, &r);
    POINT origin = {0, 0};
    ClientToScreen(wnd, &origin);
    *width = r.right;
    *height = r.bottom;
    std::vector<unsigned> pixels;
    if (*width <= 0 || *height <= 0)
        return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = *width;
    bi.bmiHeader.biHeight = -*height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, *width, *height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const unsigned* p = static_cast<const unsigned*>(bits);
    pixels.assign(p, p + (size_t)*width * *height);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (unsigned& v : pixels)
        v &= 0xFFFFFF;
    return pixels;
}
} // namespace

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
