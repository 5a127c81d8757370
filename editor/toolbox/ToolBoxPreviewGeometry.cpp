/*
 * Holds the preview's arithmetic for zoom, scrolling, placement, crop handles, text handles and
 * the deform mesh, with no state of its own. Scroll positions and visible sizes are in picture
 * pixels, while client sizes, offsets and frames are in window pixels; zoom converts between them.
 * For a crop drag, PreviewBoxFrame gives the frame, CropHitTest names the handle under the mouse,
 * and CropDragStep moves the box in picture pixels, with the caller keeping the last point between
 * steps.
 */
#include "editor/toolbox/ToolBoxPreviewGeometry.h"

#include <math.h>

namespace
{
inline int Min(int a, int b)
{
    return a < b ? a : b;
}

inline int Max(int a, int b)
{
    return a > b ? a : b;
}

// Both ends are excluded, which the hit zones below rely on.
inline bool Between(int v, int lo, int hi)
{
    return lo < v && v < hi;
}

// Cursor indexes of the application's cursor table.
const int kCursorNormal = 5;
const int kCursorMove = 6;
const int kCursorNwse = 7;
const int kCursorNesw = 8;
const int kCursorWe = 9;
const int kCursorNs = 10;
}

int PreviewVisibleSize(int clientSize, double zoom)
{
    if (zoom <= 0.0)
        return 0;
    return (int)((clientSize - 2 * PreviewMargin) / zoom);
}

// Steps multiply by 1.5 below 2 and add 1 from there: 1, 1.5, 2.25, 3.25. PreviewZoomOut does not
// retrace them, as 2.25 goes to 1.25 and then 0.625.
double PreviewZoomIn(double zoom)
{
    if (zoom >= PreviewMaxZoom)
        return zoom;
    double next = zoom < 2.0 ? zoom * 1.5 : zoom + 1.0;
    return next > PreviewMaxZoom ? PreviewMaxZoom : next;
}

double PreviewZoomOut(double zoom)
{
    if (zoom <= PreviewMinZoom)
        return zoom;
    return zoom <= 2.0 ? zoom * 0.5 : zoom - 1.0;
}

// Takes the smaller ratio so that both sides fit: a room of 300 x 200 for a 600 x 200 picture
// gives 0.5. The old zoom is kept when there is no room or no picture, which also avoids dividing
// by zero.
double PreviewExtentZoom(int clientWidth, int clientHeight, int width, int height, double oldZoom)
{
    const int room = 2 * PreviewMargin;
    if (clientWidth <= room || clientHeight <= room || width <= 0 || height <= 0)
        return oldZoom;
    double zx = (double)(clientWidth - room) / width;
    double zy = (double)(clientHeight - room) / height;
    return zx < zy ? zx : zy;
}

// Keeps the same picture point in the middle across a zoom. Scroll 100 with 200 visible of 1000
// has its centre at 200; with 100 visible the new scroll is 150.
int PreviewRecentre(int scroll, int oldVisible, int newVisible, int size)
{
    int centre = scroll + Min(oldVisible, size) / 2;
    int result = newVisible > size ? 0 : centre - newVisible / 2;
    return PreviewClampScroll(result, newVisible > size ? size : newVisible, size);
}

int PreviewClampScroll(int scroll, int visible, int size)
{
    // The outer Max comes last so that 0 wins when the view is larger than the picture and size -
    // visible is negative.
    return Max(Min(scroll, size - visible), 0);
}

int PreviewCentreScroll(int visible, int size)
{
    return visible < size ? (size - visible) / 2 : 0;
}

// Serves both directions, since the vertical scroll codes have the same numbers as the horizontal
// ones. A line is a tenth of the visible part and a page is all of it; codes without a case, such
// as the end of scrolling, leave the position alone.
int PreviewScrollTo(int code, int thumb, int scroll, int visible, int size)
{
    const int last = size - visible;
    switch (code)
    {
    case SB_LINELEFT:
        return Max(scroll - visible / 10, 0);
    case SB_LINERIGHT:
        return Min(scroll + visible / 10, last);
    case SB_PAGELEFT:
        return Max(scroll - visible, 0);
    case SB_PAGERIGHT:
        return Min(scroll + visible, last);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return Max(Min(thumb, last), 0);
    case SB_LEFT:
        return 0;
    case SB_RIGHT:
        return Max(last, 0);
    default:
        return scroll;
    }
}

int PreviewWheelScroll(int scroll, int delta, int visible, int size)
{
    // One wheel notch moves 10 picture pixels, and a positive delta moves towards 0. Multiplying
    // before dividing keeps finer wheels working: a delta of 60 gives 5.
    return PreviewClampScroll(scroll - delta * 10 / WHEEL_DELTA, visible, size);
}

void PreviewScrollBarsNeeded(int fw, int fh, int ww, int wh, int cxVScroll, int cyHScroll, bool* horizontal,
                             bool* vertical)
{
    bool h = fw >= ww;
    bool v = fh > wh;
    // A bar takes room from the other direction and may make the second bar necessary. In a 100 x
    // 100 window with 16-pixel bars, a 90 x 120 picture needs the vertical bar, and 90 >= 84 then
    // brings in the horizontal one.
    if (v && !h)
        h = fw >= ww - cxVScroll;
    else if (h && !v)
        v = fh >= wh - cyHScroll;
    *horizontal = h;
    *vertical = v;
}

// With a room of 300, a side of 200 at zoom 2 would take 400, so 300 window pixels are drawn from
// 150 picture pixels. At zoom 1 the whole side is drawn.
void PreviewPlacement(int clientSize, int size, double zoom, int* offset, int* drawn, int* source)
{
    const int room = clientSize - 2 * PreviewMargin;
    const int full = (int)(size * zoom);
    if (full > room)
    {
        *offset = PreviewMargin;
        *drawn = room;
        *source = PreviewVisibleSize(clientSize, zoom);
    }
    else
    {
        *offset = (room - full) / 2;
        *drawn = full;
        *source = size;
    }
}

// With offset 10, scroll 50 and zoom 2, window position 110 is picture position 100, and
// PreviewToWindow leads back to 110. Fractions are cut off, so at other zooms the round trip can
// differ by a pixel.
int PreviewToPicture(int window, int offset, int scroll, double zoom)
{
    return scroll + (int)((window - offset) / zoom);
}

int PreviewToWindow(int picture, int offset, int scroll, double zoom)
{
    return offset + (int)((picture - scroll) * zoom);
}

// The box is left, top, width, height. No offset is added, so the frame is relative to where the
// picture is drawn, unlike the result of PreviewToWindow.
void PreviewBoxFrame(const int box[4], int scrollX, int scrollY, double zoom, RECT* frame)
{
    frame->left = (int)((box[0] - scrollX) * zoom);
    frame->top = (int)((box[1] - scrollY) * zoom);
    frame->right = frame->left + (int)(box[2] * zoom);
    frame->bottom = frame->top + (int)(box[3] * zoom);
}

// The handles sit on the frame widened by 2 pixels. Where zones overlap on a small frame the
// earlier test wins: for a frame from 100 to 140, x = 111 near the top lies in both the corner and
// the top zone and counts as the corner.
int CropHitTest(int x, int y, const RECT& frame)
{
    const int a = frame.left - 2;
    const int b = frame.top - 2;
    const int r = frame.right + 2;
    const int t = frame.bottom + 2;
    const int my = (b + t) / 2 - 5;
    const int mx = (a + r) / 2;
    if (Between(x, a - 5, a + 15) && Between(y, b - 5, b + 15))
        return CropTopLeft;
    if (Between(x, mx - 10, mx + 5) && Between(y, b - 5, b + 5))
        return CropTop;
    if (Between(x, r - 15, r + 5) && Between(y, b - 5, b + 15))
        return CropTopRight;
    if (Between(x, r - 5, r + 5) && Between(y, my - 5, my + 10))
        return CropRight;
    if (Between(x, r - 15, r + 5) && Between(y, t - 15, t + 5))
        return CropBottomRight;
    if (Between(x, mx - 10, mx + 5) && Between(y, t - 5, t + 5))
        return CropBottom;
    if (Between(x, a - 5, a + 15) && Between(y, t - 15, t + 5))
        return CropBottomLeft;
    if (Between(x, a - 5, a + 5) && Between(y, my - 5, my + 10))
        return CropLeft;
    // What is left of the border between the handles belongs to no handle; only the interior moves
    // the box.
    if (x <= a + 4 || x >= r - 4 || y <= b + 4 || y >= t - 4)
        return CropNone;
    return CropMove;
}

int CropHandleCursor(int code)
{
    switch (code)
    {
    case CropTopLeft:
    case CropBottomRight:
        return kCursorNwse;
    case CropTopRight:
    case CropBottomLeft:
        return kCursorNesw;
    case CropTop:
    case CropBottom:
        return kCursorNs;
    case CropRight:
    case CropLeft:
        return kCursorWe;
    case CropMove:
        return kCursorMove;
    default:
        return kCursorNormal;
    }
}

bool CropDragStep(int code, int x, int y, POINT* last, int box[4], int width, int height)
{
    // Limiting the cursor to the picture keeps the stored last point inside too, so movement
    // beyond the edge does not build up.
    x = Max(Min(x, width - 1), 0);
    y = Max(Min(y, height - 1), 0);
    // Differences are old minus new: going right from 100 to 110 gives dx = -10, so the right
    // handle's w -= dx adds 10.
    const int dx = last->x - x;
    const int dy = last->y - y;
    last->x = x;
    last->y = y;
    int left = box[0], top = box[1], w = box[2], h = box[3];
    switch (code)
    {
    case CropTopLeft:
        left = x, top = y, w += dx, h += dy;
        break;
    case CropTop:
        top = y, h += dy;
        break;
    case CropTopRight:
        top = y, h += dy, w -= dx;
        break;
    case CropRight:
        w -= dx;
        break;
    case CropBottomRight:
        w -= dx, h -= dy;
        break;
    case CropBottom:
        h -= dy;
        break;
    case CropBottomLeft:
        left = x, w += dx, h -= dy;
        break;
    case CropLeft:
        left = x, w += dx;
        break;
    case CropMove:
        left -= dx, top -= dy;
        break;
    default:
        break;
    }
    // The order matters: the minimum size first, then a position that lets that size fit, then a
    // final cut for pictures smaller than the minimum. Moving a box 60 wide towards left = 50 in a
    // picture 100 wide stops it at 40 with its width intact.
    w = Max(w, CropMinimumSize);
    h = Max(h, CropMinimumSize);
    left = Max(Min(Max(left, 0), width - w), 0);
    top = Max(Min(Max(top, 0), height - h), 0);
    w = Min(w, width - left);
    h = Min(h, height - top);
    bool changed = left != box[0] || top != box[1] || w != box[2] || h != box[3];
    box[0] = left, box[1] = top, box[2] = w, box[3] = h;
    return changed;
}

int TextHitTest(int x, int y, const RECT& frame)
{
    // The grip is tested before the body because part of it lies inside the frame.
    if (Between(x, frame.right - 9, frame.right + 5) && Between(y, frame.bottom - 9, frame.bottom + 5))
        return TextHandleResize;
    if (Between(x, frame.left, frame.right) && Between(y, frame.top, frame.bottom))
        return TextHandleMove;
    return TextHandleNone;
}

// Scales the font height from the values at the press, so steps do not accumulate. A box of 50
// with font height -20 dragged down by 25 gives -30. Results that truncate to -3 or above are
// refused and leave the output untouched.
bool TextResizeHeight(int y, int pressY, double boxHeight0, double fontHeight0, LONG* height)
{
    if (boxHeight0 < 1.0)
        return false;
    double next = (double)(int)((y - pressY + boxHeight0) / boxHeight0 * fontHeight0);
    if (!(next < -3.0))
        return false;
    *height = (LONG)next;
    return true;
}

// Builds a fan of triangles around p0 whose outer ring is the same in source and target; only the
// shared tip moves from p0 to p1, so the picture stays joined at the ring. For a distance of 30, R
// is 70 and Q is 46. A radius above twice the distance keeps p1 inside the ring, so no triangle
// turns over.
void DeformTriangles(POINT p0, POINT p1, int src[DeformTriangleCount][6], int dst[DeformTriangleCount][6])
{
    const double dx = (double)(p1.x - p0.x);
    const double dy = (double)(p1.y - p0.y);
    const int d = (int)sqrt(dx * dx + dy * dy);
    const int R = 2 * d + 10;
    const int Q = (2 * R) / 3;
    const int ring[DeformTriangleCount][2] = {{0, -R}, {Q, -Q}, {R, 0}, {Q, Q}, {0, R}, {-Q, Q}, {-R, 0}, {-Q, -Q}};
    for (int i = 0; i < DeformTriangleCount; ++i)
    {
        // The modulo joins the last ring point to the first and closes the fan.
        const int j = (i + 1) % DeformTriangleCount;
        int* s = src[i];
        int* t = dst[i];
        s[0] = t[0] = p0.x + ring[i][0];
        s[1] = t[1] = p0.y + ring[i][1];
        s[2] = t[2] = p0.x + ring[j][0];
        s[3] = t[3] = p0.y + ring[j][1];
        s[4] = p0.x;
        s[5] = p0.y;
        t[4] = p1.x;
        t[5] = p1.y;
    }
}

// The result is ordered left, right, top, bottom, not as a RECT. Each side is widened by one pixel
// and then limited to valid pixel indexes: corners from -20 to 40 in a width of 100 give 0 and 41.
void DeformDirtyRect(const int src[DeformTriangleCount][6], const int dst[DeformTriangleCount][6], int width,
                     int height, int dirty[4])
{
    int left = width, right = 0, top = height, bottom = 0;
    for (int i = 0; i < DeformTriangleCount; ++i)
    {
        for (int k = 0; k < 6; k += 2)
        {
            const int* sets[2] = {src[i], dst[i]};
            for (const int* p : sets)
            {
                left = Min(left, p[k]);
                right = Max(right, p[k]);
                top = Min(top, p[k + 1]);
                bottom = Max(bottom, p[k + 1]);
            }
        }
    }
    dirty[0] = Max(Min(left - 1, width - 1), 0);
    dirty[1] = Max(Min(right + 1, width - 1), 0);
    dirty[2] = Max(Min(top - 1, height - 1), 0);
    dirty[3] = Max(Min(bottom + 1, height - 1), 0);
}
