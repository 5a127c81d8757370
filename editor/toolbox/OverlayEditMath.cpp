/*
 * Computes the overlay dialog's geometry from plain numbers and keeps no state between calls.
 * FitOverlayPreview places the frame in the window, and OverlayRectInWindow maps text and picture
 * rectangles into that placement. OverlayHitTest tests the mouse against such rectangles,
 * OverlayDragFor turns the hit into a drag kind, and ApplyOverlayDrag applies each step to the
 * settings as fractions of the frame. The remaining functions convert typed or listed values and
 * text heights.
 */
#include "editor/toolbox/OverlayEditMath.h"

#include "editor/app/DecimalText.h"

namespace
{
// The smallest text the overlay draws, in pixels (as the toolbox's text stamp).
const int kMinimumTextPixels = 4;

float Limit01(float v)
{
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

bool StrictlyInside(int x, int y, const RECT& r)
{
    return x > r.left && x < r.right && y > r.top && y < r.bottom;
}

// Bounds are exclusive: with right at 100, x matches from 92 to 104. The zone therefore covers
// part of the body as well as a strip outside it.
bool InCornerZone(int x, int y, const RECT& r)
{
    return x > r.right - OverlayGripOffset && x < r.right + OverlayCornerReach && y > r.bottom - OverlayGripOffset
           && y < r.bottom + OverlayCornerReach;
}
}

// Must stay in ascending order, since FrameSizeIndex stops at the first entry that is large
// enough.
const int FrameSizeTable[FrameSizeCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50};

// A 400 x 300 animation in a 200 x 300 window compares 60000 with 120000, so the width limits: it
// is drawn 200 x 150 at y = 75. The 64-bit products avoid overflow and rounding in the comparison.
OverlayDrawRect FitOverlayPreview(int w, int h, int aw, int ah)
{
    OverlayDrawRect r = {0, 0, 0, 0};
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return r;
    if (w >= aw && h >= ah)
    {
        r.x = (w - aw) / 2;
        r.y = (h - ah) / 2;
        r.width = aw;
        r.height = ah;
    }
    else if ((long long)w * ah < (long long)h * aw)  // w / aw is the smaller ratio
    {
        r.width = w;
        r.height = (int)((long long)w * ah / aw);
        r.y = (h - r.height) / 2;
    }
    else
    {
        r.height = h;
        r.width = (int)((long long)h * aw / ah);
        r.x = (w - r.width) / 2;
    }
    return r;
}

// Width and height are scaled on their own rather than from the far edge, so the drawn size does
// not vary with position. At scale 0.5, x = 3 and width 3 give left 1 and right 2 from the origin.
RECT OverlayRectInWindow(const OverlayPixelRect& pixels, const OverlayDrawRect& drawn, float scaleX, float scaleY)
{
    RECT r;
    r.left = drawn.x + (int)((float)pixels.x * scaleX);
    r.top = drawn.y + (int)((float)pixels.y * scaleY);
    r.right = r.left + (int)((float)pixels.width * scaleX);
    r.bottom = r.top + (int)((float)pixels.height * scaleY);
    return r;
}

OverlayHover OverlayHitTest(int x, int y, bool textShown, const RECT& text, bool pictureShown, const RECT& picture)
{
    OverlayHover h = {0, 0, 0, 0};
    const OverlayHover none = h;
    if (textShown)
    {
        if (StrictlyInside(x, y, text))
            h = none, h.text = 1;
        if (InCornerZone(x, y, text))
            h = none, h.textCorner = 1;
    }
    if (pictureShown)
    {
        if (StrictlyInside(x, y, picture))
            h = none, h.picture = 1;
        if (InCornerZone(x, y, picture))
            h = none, h.pictureCorner = 1;
    }
    return h;
}

OverlayDrag OverlayDragFor(const OverlayHover& hover)
{
    if (hover.picture)
        return OverlayDragPictureMove;
    if (hover.pictureCorner)
        return OverlayDragPictureSize;
    if (hover.text)
        return OverlayDragTextMove;
    if (hover.textCorner)
        return OverlayDragTextSize;
    return OverlayDragNone;
}

// Only the top-left corner is limited in a move, so a picture may reach past the right or bottom
// edge. Sizing sets a minimum but no maximum.
void ApplyOverlayDrag(OverlaySettings& s, OverlayDrag drag, double dx, double dy, int aw, int ah)
{
    switch (drag)
    {
    case OverlayDragPictureMove:
        s.m_rcForeground.left = Limit01((float)(s.m_rcForeground.left + dx));
        s.m_rcForeground.top = Limit01((float)(s.m_rcForeground.top + dy));
        break;
    case OverlayDragPictureSize:
    {
        // A side of no pixels would leave nothing on screen to take hold of again.
        const float minWidth = aw > 0 ? 1.0f / (float)aw : 0.0f;
        const float minHeight = ah > 0 ? 1.0f / (float)ah : 0.0f;
        const float width = (float)(s.m_rcForeground.width + dx);
        const float height = (float)(s.m_rcForeground.height + dx);
        s.m_rcForeground.width = width < minWidth ? minWidth : width;
        s.m_rcForeground.height = height < minHeight ? minHeight : height;
        break;
    }
    case OverlayDragTextMove:
        s.m_ptText.x = Limit01((float)(s.m_ptText.x + dx));
        s.m_ptText.y = Limit01((float)(s.m_ptText.y + dy));
        break;
    case OverlayDragTextSize:
    {
        // Either sign of the stored height is accepted and made negative, so dragging down
        // (positive dy) makes the text larger. With ah = 200 the ceiling is -0.02: from -0.1, a dy
        // of 0.05 gives -0.15, while -0.09 would give -0.01 and is held at -0.02.
        const float current = s.m_fTextHeight < 0.0f ? s.m_fTextHeight : -s.m_fTextHeight;
        float height = (float)(current - dy);
        const float ceiling = ah > 0 ? -(float)kMinimumTextPixels / (float)ah : 0.0f;
        s.m_fTextHeight = height > ceiling ? ceiling : height;
        break;
    }
    default:
        break;
    }
}

// 12 gives index 11 (entry 15), 60 gives the last index, and a negative value gives 0.
int FrameSizeIndex(int value)
{
    for (int i = 0; i < FrameSizeCount; ++i)
    {
        if (FrameSizeTable[i] >= value)
            return i;
    }
    return FrameSizeCount - 1;
}

int ParseTransparency(const char* text)
{
    double value = 0.0;
    ParseDecimal(text ? text : "", &value);
    if (!(value >= 0.0))  // negative, or not a number at all
        return 0;
    // The limit is tested before the cast because a huge double does not fit an int; 99.9 becomes
    // 99.
    return value >= 100.0 ? 100 : (int)value;
}

// A stored height of 0.25 or -0.25 at ah = 200 gives -50 either way.
int OverlayFontHeight(float textHeight, int ah)
{
    const int height = (int)((float)ah * textHeight);
    return height > 0 ? -height : height;
}

float OverlayTextHeight(int fontHeight, int ah)
{
    if (ah <= 0)
        return 0.0f;
    const float height = (float)fontHeight / (float)ah;
    return height > 0.0f ? -height : height;
}
