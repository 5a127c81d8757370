#pragma once
// The player's own drawing helpers and its one out-of-memory message.
#include <windows.h>

// The top-left cx x cy pixels of the bitmap copied to (x, y).
void DrawBitmapPart(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap);
// The top-left sourceCx x sourceCy pixels of the bitmap stretched over cx x cy at (x, y).
void StretchBitmapPart(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap, int sourceCx, int sourceCy);
// Rectangle(left, top, right, bottom) filled and outlined in the colour.
void FillColorRectCorners(HDC dc, COLORREF colour, int left, int top, int right, int bottom);
void ShowOutOfMemoryMessage();
