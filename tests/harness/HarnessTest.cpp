// Proof that the headless path works: a window is created and painted into a memory DC.
#include <windows.h>
#include <gtest/gtest.h>

// Paints one solid colour when asked to print its client area, and leaves every other message to
// the default procedure, without which window creation would fail.
static LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PRINTCLIENT) {
        RECT rc = { 0, 0, 16, 16 };
        HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
        // The caller's DC arrives in wParam, so the paint lands in its bitmap and not on the
        // screen.
        FillRect((HDC)wp, &rc, brush);
        DeleteObject(brush);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(HarnessTest, WindowPaintsIntoMemoryDC)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PaintProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VqHarnessPaint";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND hwnd = CreateWindowA("VqHarnessPaint", "t", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64,
                              nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);

    HDC screen = GetDC(nullptr);
    EXPECT_GT(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES), 8);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 16;
    // A positive height stores the bottom row first. The fill covers all 16 rows, so the first
    // pixel in memory is painted either way.
    bi.bmiHeader.biHeight = 16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)mem, PRF_CLIENT);
    // GDI may hold drawing back in a batch, so it is flushed before the bits are read directly.
    GdiFlush();
    const unsigned char* p = (const unsigned char*)bits;
    EXPECT_EQ(p[0], 30);   // blue, green, red
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[2], 10);
    // The bitmap must be out of the DC before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DestroyWindow(hwnd);
}
