#pragma once
// The arithmetic of the toolbox preview, apart from its window: zoom steps, the visible part
// of the picture, scroll limits, scroll-bar need, the mapping of mouse positions, the crop
// frame's handles and drag, the text box's handles and resize, and the deform tool's
// triangles. Picture coordinates are pixels of the working picture with y from the top.
#include <windows.h>

enum
{
    PreviewMargin = 3,          // blank pixels around the picture on every side
    DeformTriangleCount = 8,
    CropMinimumSize = 10
};

// Crop hit codes, tested in this order; the first match wins.
enum CropHandle
{
    CropNone = 0,
    CropTopLeft = 1,
    CropTop = 2,
    CropTopRight = 3,
    CropRight = 4,
    CropBottomRight = 5,
    CropBottom = 6,
    CropBottomLeft = 7,
    CropLeft = 8,
    CropMove = 9
};

// Text box hit codes.
enum TextHandle
{
    TextHandleNone = 0,
    TextHandleResize = 3,
    TextHandleMove = 4
};

// Picture pixels shown along a client side at the zoom (margins taken off).
int PreviewVisibleSize(int clientSize, double zoom);

const double PreviewMaxZoom = 32.0;
const double PreviewMinZoom = 0.05;
// One step in; the zoom stays at PreviewMaxZoom once it is there.
double PreviewZoomIn(double zoom);
// One step out; nothing at PreviewMinZoom or below.
double PreviewZoomOut(double zoom);
// The fit of the whole picture into the client; the old zoom when the client leaves no
// room inside its margins or the picture has no size.
double PreviewExtentZoom(int clientWidth, int clientHeight, int width, int height, double oldZoom);

// Scroll position after a zoom step that keeps the old view's centre in the middle.
int PreviewRecentre(int scroll, int oldVisible, int newVisible, int size);
// The first shown row or column kept within 0..size - visible.
int PreviewClampScroll(int scroll, int visible, int size);
// Zoom 1:1: the middle of the picture when it is larger than the view, else 0.
int PreviewCentreScroll(int visible, int size);
// A scroll-bar request (SB_ codes) from the scroll position; thumb is the bar's position.
int PreviewScrollTo(int code, int thumb, int scroll, int visible, int size);
// The wheel: 120 units move 10 picture pixels, forward towards 0.
int PreviewWheelScroll(int scroll, int delta, int visible, int size);

// Which scroll bars the drawn size (fw, fh) needs in a window of (ww, wh) whose bars take
// cxVScroll and cyHScroll.
void PreviewScrollBarsNeeded(int fw, int fh, int ww, int wh, int cxVScroll, int cyHScroll, bool* horizontal,
                             bool* vertical);

// Where the picture part goes along one side: its offset in the window, its drawn length
// and the picture pixels it takes.
void PreviewPlacement(int clientSize, int size, double zoom, int* offset, int* drawn, int* source);

// Window position to picture position and back (the second snaps to whole picture pixels).
int PreviewToPicture(int window, int offset, int scroll, double zoom);
int PreviewToWindow(int picture, int offset, int scroll, double zoom);

// The frame of a box (left, top, width, height) in back-buffer coordinates.
void PreviewBoxFrame(const int box[4], int scrollX, int scrollY, double zoom, RECT* frame);

// The crop handle under a window point; frame is PreviewBoxFrame moved by the offset.
int CropHitTest(int x, int y, const RECT& frame);
// The cursor index of the application's table for a crop code.
int CropHandleCursor(int code);
// One step of a crop drag by code to the picture position (x, y); last is the position of
// the previous step. The box keeps at least 10 x 10 and stays in the W x H picture. True when
// the box changed.
bool CropDragStep(int code, int x, int y, POINT* last, int box[4], int width, int height);

// The text box's handle under a window point; frame is the box in window coordinates.
int TextHitTest(int x, int y, const RECT& frame);
// Font height for a resize drag from pressY to y; false (height unchanged) when the box
// height at the start is below 1 or the font would be smaller than 4 pixels.
bool TextResizeHeight(int y, int pressY, double boxHeight0, double fontHeight0, LONG* height);

// The deform ring around p0 and the eight source (to p0) and destination (to p1) triangles.
void DeformTriangles(POINT p0, POINT p1, int src[DeformTriangleCount][6], int dst[DeformTriangleCount][6]);
// The picture area both triangle sets touch, widened by 1 and clamped to the W x H picture
// (left, right, top, bottom inclusive of the last column and row).
void DeformDirtyRect(const int src[DeformTriangleCount][6], const int dst[DeformTriangleCount][6], int width,
                     int height, int dirty[4]);
