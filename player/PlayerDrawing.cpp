#include "player/PlayerDrawing.h"

#include "framework/CUiSeam.h"

void DrawBitmapPart(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap)
{
    if (!dc || !bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return;
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, cx, cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void FillColorRectCorners(HDC dc, COLORREF colour, int left, int top, int right, int bottom)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : NULL;
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : NULL;
    Rectangle(dc, left, top, right, bottom);
    if (oldBrush)
        SelectObject(dc, oldBrush);
    if (oldPen)
        SelectObject(dc, oldPen);
    if (brush)
        DeleteObject(brush);
    if (pen)
        DeleteObject(pen);
}

void ShowOutOfMemoryMessage()
{
    UiMessageBox(NULL, "Unable to permorme the operation", "Out of memory", MB_ICONEXCLAMATION);
}
