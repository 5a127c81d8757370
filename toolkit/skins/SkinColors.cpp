/*
 * Splits each colour into its red, green and blue bytes, computes and limits each one separately,
 * then repacks them with RGB, leaving the top byte zero.
 */
#include "toolkit/skins/SkinColors.h"

namespace
{
int Channel(COLORREF c, int nShift)
{
    return (int)((c >> nShift) & 0xFF);
}

// Truncates towards zero; the caller's weights keep the value at or above 0,
// so only the top needs a limit.
int CapChannel(float value)
{
    int n = (int)value;
    return n > 255 ? 255 : (n < 0 ? 0 : n);
}

int ClampChannel(int n)
{
    return n > 255 ? 255 : (n < 0 ? 0 : n);
}
}

COLORREF MixColors3(COLORREF c0, COLORREF c1, COLORREF c2, float w0, float w1, float w2)
{
    int channels[3];
    for (int i = 0; i < 3; i++)
    {
        int nShift = i * 8;
        // Truncated only after summing: 101 weighted 0.5 twice gives 101, not 50 + 50.
        channels[i] = CapChannel(Channel(c0, nShift) * w0 + Channel(c1, nShift) * w1 + Channel(c2, nShift) * w2);
    }
    return RGB(channels[0], channels[1], channels[2]);
}

COLORREF OffsetColor(COLORREF c, int dr, int dg, int db)
{
    // Clamped before packing because RGB keeps just the low byte: 250 + 10 would wrap to 4.
    return RGB(ClampChannel(Channel(c, 0) + dr), ClampChannel(Channel(c, 8) + dg), ClampChannel(Channel(c, 16) + db));
}

COLORREF ScaleColor(COLORREF c, float fr, float fg, float fb)
{
    return RGB(CapChannel(Channel(c, 0) * fr), CapChannel(Channel(c, 8) * fg), CapChannel(Channel(c, 16) * fb));
}
