// Channel-by-channel colour arithmetic of the skin palettes. Every result
// is a COLORREF whose channels stay within 0..255.
#pragma once
#include "framework/AfxDefs.h"

// c0·w0 + c1·w1 + c2·w2 per channel in floating point, truncated towards
// zero, at most 255.
COLORREF MixColors3(COLORREF c0, COLORREF c1, COLORREF c2, float w0, float w1, float w2);
// Each channel plus its signed offset, kept within 0..255.
COLORREF OffsetColor(COLORREF c, int dr, int dg, int db);
inline COLORREF OffsetColor(COLORREF c, int d) { return OffsetColor(c, d, d, d); }
// Each channel times its factor, truncated, at most 255.
COLORREF ScaleColor(COLORREF c, float fr, float fg, float fb);
