#pragma once
// An image of an image list drawn transparently over a solid colour, read back pixel by
// pixel: where the colour still shows, the image is transparent.
#include <windows.h>
#include <commctrl.h>

#include <vector>

// Row by row, width x height pixels from the image's top-left corner.
inline std::vector<COLORREF> DrawnOver(HIMAGELIST list, int image, COLORREF back, int width, int height)
{
    std::vector<COLORREF> pixels;
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = ::SelectObject(dc, canvas);
    HBRUSH brush = ::CreateSolidBrush(back);
    RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, brush);
    ImageList_Draw(list, image, dc, 0, 0, ILD_TRANSPARENT);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
    ::DeleteObject(canvas);
    ::DeleteDC(dc);
    return pixels;
}
