/*
 * Computes zooms, dot colours and mouse hits for the image views from plain numbers, keeping no
 * state between calls. Portion edges are fractions of the picture from 0 to 1, while the hit tests
 * work in view pixels. A drag step moves the edges of one zone, restores their order and limits,
 * and, when a square is wanted, squares the portion and applies the limits again.
 */
#include "editor/ui/ImageViewMath.h"

#include <stdlib.h>

namespace
{
const float kMinPortionSide = 0.01f;
const float kMaxPortionStart = 1.0f - kMinPortionSide;

// Both bounds are excluded, so a reach of 4 accepts offsets from -3 to 3.
bool Inside(int low, int value, int high)
{
    return low < value && value < high;
}

struct ZoneBox
{
    int zone;
    int left, right, top, bottom;
};
} // namespace

float ImageViewMath::NextZoom(float zoom, bool in)
{
    // Steps are factors up to 2 and whole units beyond it: 1.0 goes to 1.5, 2.25, 3.25. The way
    // back can differ, since 2.25 steps out to 1.25.
    if (in)
        return zoom < 2.0f ? zoom * 1.5f : zoom + 1.0f;
    return zoom <= 2.0f ? zoom * 2.0f / 3.0f : zoom - 1.0f;
}

int ImageViewMath::ShownSide(int side, float zoom)
{
    return (int)((float)side * zoom);
}

void ImageViewMath::PlaceShownSide(int shown, int client, LONG* from, LONG* to)
{
    if (shown <= client)
    {
        *from = (client - shown) / 2;
        *to = *from + shown;
    }
    else
    {
        *from = 0;
        *to = client;
    }
}

int ImageViewMath::ZoomShowable(float zoom, int width, int height)
{
    // The negated test also rejects a zoom that is not a number.
    if (!(zoom > 0.0f) || width < 1 || height < 1)
        return 0;
    // Compared in double: a float product beyond the int range would not truncate safely.
    double w = (double)width * zoom;
    double h = (double)height * zoom;
    if (!(w >= 1.0 && h >= 1.0) || w > (double)MaxShownSide || h > (double)MaxShownSide)
        return 0;
    return 1;
}

float ImageViewMath::FitZoom(int roomWidth, int roomHeight, int width, int height)
{
    if (roomWidth < 1 || roomHeight < 1 || width < 1 || height < 1)
        return 0.0f;
    float zx = (float)roomWidth / (float)width;
    float zy = (float)roomHeight / (float)height;
    float zoom = zx < zy ? zx : zy;
    // The smaller ratio can squeeze the other side away: a 1000 x 1 picture in a 100 x 100 room
    // gets zoom 0.1, a height of 0.1 pixel, and so 0.
    return ZoomShowable(zoom, width, height) ? zoom : 0.0f;
}

COLORREF ImageViewMath::DotSequenceColor(int index, int* red, int* green, int* blue)
{
    // The sequence is replayed from its first colour, so a dot's colour depends on its index
    // alone. Red climbs by 64: index 3 has red 255, and index 4 returns red to 63 and raises green
    // to 254.
    int r = 63, g = 127, b = 63;
    for (int i = 0; i < index; ++i)
    {
        if (r == 255)
        {
            r = 63;
            if (g == 255)
                b = b == 255 ? 63 : b + 64;
            else
                g += 127;
        }
        else
            r += 64;
    }
    *red = r;
    *green = g;
    *blue = b;
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

int ImageViewMath::DotHitTest(const POINT* dots, int count, int selected, int x, int y)
{
    if (count <= 0)
        return -1;
    // An index outside the array means no selection and must not be used to read dots.
    if (selected >= 0 && selected < count)
    {
        const POINT& s = dots[selected];
        if (Inside(s.x - SelectedDotReach, x, s.x + SelectedDotReach) &&
            Inside(s.y - SelectedDotReach, y, s.y + SelectedDotReach))
            return selected;
    }
    int best = -1;
    long long bestProduct = 0;
    for (int i = 0; i < count; ++i)
    {
        const POINT& d = dots[i];
        if (!Inside(d.x - DotReach, x, d.x + DotReach) || !Inside(d.y - DotReach, y, d.y + DotReach))
            continue;
        // A dot level with the mouse on one axis scores 0, so an offset of (3, 0) beats (1, 1).
        // The strict comparison keeps the earlier dot on a tie.
        long long product = (long long)abs(y - d.y) * abs(x - d.x);
        if (best < 0 || product < bestProduct)
        {
            best = i;
            bestProduct = product;
        }
    }
    return best;
}

int ImageViewMath::PortionHitTest(int x0, int y0, int x1, int y1, int x, int y)
{
    const int mx = (x0 + x1) / 2 - 5;
    const int my = (y0 + y1) / 2 - 5;
    const ZoneBox boxes[] = {
        {ZoneTopLeft, x0 - 5, x0 + 15, y0 - 5, y0 + 15},
        {ZoneTop, mx - 5, mx + 10, y0 - 5, y0 + 5},
        {ZoneTopRight, x1 - 15, x1 + 5, y0 - 5, y0 + 15},
        {ZoneRight, x1 - 5, x1 + 5, my - 5, my + 10},
        {ZoneBottomRight, x1 - 15, x1 + 5, y1 - 15, y1 + 5},
        {ZoneBottom, mx - 5, mx + 10, y1 - 5, y1 + 5},
        {ZoneBottomLeft, x0 - 5, x0 + 15, y1 - 15, y1 + 5},
        {ZoneLeft, x0 - 5, x0 + 5, my - 5, my + 10},
        {ZoneInside, x0 + 4, x1 - 4, y0 + 4, y1 - 4},
    };
    // The boxes overlap and the first match wins, so the corners come before the edges they touch
    // and the inside comes last.
    for (const ZoneBox& box : boxes)
    {
        if (Inside(box.left, x, box.right) && Inside(box.top, y, box.bottom))
            return box.zone;
    }
    return ZoneNone;
}

void ImageViewMath::FixPortion(PortionRect& p)
{
    // Written so that a value that is not a number fails the test and is replaced.
    if (!(p.left >= 0.0f))
        p.left = 0.0f;
    if (!(p.top >= 0.0f))
        p.top = 0.0f;
    if (!(p.right <= 1.0f))
        p.right = 1.0f;
    if (!(p.bottom <= 1.0f))
        p.bottom = 1.0f;
}

void ImageViewMath::MoveZoneEdges(PortionRect& p, int zone, float dx, float dy)
{
    switch (zone)
    {
    // The step is the negative of the mouse movement, hence the subtraction: left 0.2 with dx -0.1
    // becomes 0.3.
    case ZoneTopLeft: p.left -= dx; p.top -= dy; break;
    case ZoneTop: p.top -= dy; break;
    case ZoneTopRight: p.right -= dx; p.top -= dy; break;
    case ZoneRight: p.right -= dx; break;
    case ZoneBottomRight: p.right -= dx; p.bottom -= dy; break;
    case ZoneBottom: p.bottom -= dy; break;
    case ZoneBottomLeft: p.left -= dx; p.bottom -= dy; break;
    case ZoneLeft: p.left -= dx; break;
    case ZoneInside:
        // A move stops at the border with the portion's size kept.
        if (p.left - dx < 0.0f)
            dx = p.left;
        if (p.top - dy < 0.0f)
            dy = p.top;
        // The step shrinks to the room that is left: right 0.95 with dx -0.2 gives dx -0.05, so
        // right ends at 1.0 and left moves by the same amount.
        if (p.right - dx > 1.0f)
            dx = p.right - 1.0f;
        if (p.bottom - dy > 1.0f)
            dy = p.bottom - 1.0f;
        p.left -= dx;
        p.right -= dx;
        p.top -= dy;
        p.bottom -= dy;
        break;
    default: break;
    }
}

// Restores left before right and top before bottom, within 0 to 1 and at least 0.01 apart. Left
// 0.6 dragged past right 0.5 pushes right to 0.61. Left 1.2 first gives right 1.21, which is cut
// to 1.0, and then left falls back to 0.99.
void ImageViewMath::KeepOrdered(PortionRect& p)
{
    if (p.left > p.right)
        p.right = p.left + kMinPortionSide;
    if (p.top > p.bottom)
        p.bottom = p.top + kMinPortionSide;
    FixPortion(p);
    // An edge pushed onto the far border would leave nothing: keep a sliver.
    if (p.left > kMaxPortionStart)
        p.left = kMaxPortionStart;
    if (p.top > kMaxPortionStart)
        p.top = kMaxPortionStart;
    if (p.right < p.left + kMinPortionSide)
        p.right = p.left + kMinPortionSide;
    if (p.bottom < p.top + kMinPortionSide)
        p.bottom = p.top + kMinPortionSide;
    // Adding the minimum side can round to just above 1.
    if (p.right > 1.0f)
        p.right = 1.0f;
    if (p.bottom > 1.0f)
        p.bottom = 1.0f;
}

void ImageViewMath::MakeSquare(PortionRect& p, int zone)
{
    float w = p.right - p.left;
    float h = p.bottom - p.top;
    // An edge zone imposes the side it changes on the other one, while corners and the inside take
    // the larger side. The sides become equal as fractions of the picture, not as pixels.
    if (zone == ZoneTop || zone == ZoneBottom)
        w = h;
    else if (zone == ZoneRight || zone == ZoneLeft)
        h = w;
    else
        w = h = (w > h ? w : h);
    switch (zone)
    {
    // The corner opposite the dragged one stays put. With right and bottom at 0.8, w 0.6 and h
    // 0.3, the side is 0.6 and top moves from 0.5 to 0.2.
    case ZoneTopLeft: p.left = p.right - w; p.top = p.bottom - h; break;
    case ZoneTop:
    case ZoneBottom: p.right = p.left + w; break;
    case ZoneTopRight: p.right = p.left + w; p.top = p.bottom - h; break;
    case ZoneRight:
    case ZoneLeft: p.bottom = p.top + h; break;
    case ZoneBottomRight:
    case ZoneInside: p.right = p.left + w; p.bottom = p.top + h; break;
    case ZoneBottomLeft: p.left = p.right - w; p.bottom = p.top + h; break;
    default: break;
    }
}

void ImageViewMath::PortionDragStep(PortionRect& portion, int zone, float dx, float dy, bool square)
{
    MoveZoneEdges(portion, zone, dx, dy);
    KeepOrdered(portion);
    if (!square)
        return;
    MakeSquare(portion, zone);
    // Squaring can push an edge over the border: top 0.7 with side 0.5 gives bottom 1.2, which is
    // cut to 1.0. The border takes precedence over the square shape.
    KeepOrdered(portion);
}
