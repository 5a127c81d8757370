#pragma once
// GDI drawing helpers shared by the editor and the player. Each one creates the
// GDI objects it needs, selects them, draws, selects the previous objects back and
// deletes what it created, so the caller's context is left as it was found.
#include <windows.h>

// Measures (and, when draw is set, draws) text in the font at (x, y) with a
// transparent background. The measured rectangle is widened on the right so that
// italic overhangs and the last glyph's bearing are not cut off; it is returned in
// *out either way.
void DrawTextWithFont(bool draw, HDC dc, COLORREF colour, int x, int y, const char* text,
                      const LOGFONTA* font, RECT* out);

// The whole bitmap copied to (x, y).
void DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap);

// The bitmap copied to (x, y), leaving the pixels of the transparent colour out.
void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int width, int height, int x, int y,
                           COLORREF transparent);

void DrawLine(HDC dc, COLORREF colour, int penWidth, int x0, int y0, int x1, int y1);
// Black dotted outline, hollow.
void DrawDottedFrame(HDC dc, int penWidth, int left, int top, int right, int bottom);
// Solid outline, hollow.
void DrawOutlineRect(HDC dc, COLORREF colour, int penWidth, int left, int top, int right, int bottom);

// Filled shapes, outlined in their fill colour.
void FillColorRect(HDC dc, COLORREF colour, int x, int y, int width, int height);
void FillEllipseInRect(HDC dc, COLORREF colour, const RECT& rect);
void FillEllipse(HDC dc, COLORREF colour, int x, int y, int width, int height);
void FillPolygon(HDC dc, COLORREF colour, int count, const POINT* points);
