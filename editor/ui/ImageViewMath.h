#pragma once
// The computations of the image views that need no window: zoom steps and fits,
// the per-dot colours, the dot and portion hit tests and the portion drag step.
#include <windows.h>

#include "engine/Sequence.h"

class ImageViewMath
{
public:
    enum
    {
        // Largest picture side a zoom may show, well inside GDI's coordinate space.
        MaxShownSide = 1 << 26,
        SelectedDotReach = 5,
        DotReach = 4
    };

    // Portion handle zones, clockwise from the top-left corner.
    enum PortionZone
    {
        ZoneNone = 0,
        ZoneTopLeft = 1,
        ZoneTop = 2,
        ZoneTopRight = 3,
        ZoneRight = 4,
        ZoneBottomRight = 5,
        ZoneBottom = 6,
        ZoneBottomLeft = 7,
        ZoneLeft = 8,
        ZoneInside = 9
    };

    // The next zoom of a step in or out, without limits.
    static float NextZoom(float zoom, bool in);
    // The picture side shown at a zoom (truncated).
    static int ShownSide(int side, float zoom);
    // Where a picture side shown `shown` long lies in a client side `client` long: centred
    // when it fits, else over the whole client side.
    static void PlaceShownSide(int shown, int client, LONG* from, LONG* to);
    // 1 when a picture of w x h shown at the zoom is at least one pixel and fits the
    // coordinate space on both sides, else 0.
    static int ZoomShowable(float zoom, int width, int height);
    // The zoom that fits a picture into the room (the smaller of the two ratios);
    // 0 when there is no room or no picture, or the fit would show under a pixel.
    static float FitZoom(int roomWidth, int roomHeight, int width, int height);

    // The colour of dot `index` in the per-dot sequence; the state after the last step
    // stays in red, green and blue.
    static COLORREF DotSequenceColor(int index, int* red, int* green, int* blue);

    // The dot under (x, y) among view positions: the selected dot within its wider
    // reach first, else the nearest by |dx| x |dy| within reach (earlier dots win ties);
    // -1 for none.
    static int DotHitTest(const POINT* dots, int count, int selected, int x, int y);
    // The zone of (x, y) for a portion shown at (x0, y0)-(x1, y1).
    static int PortionHitTest(int x0, int y0, int x1, int y1, int x, int y);

    // Puts a stored portion right: left or top below 0 (or not a number) become 0,
    // right or bottom above 1 (or not a number) become 1.
    static void FixPortion(PortionRect& portion);
    // One step of a portion drag on a zone: the edges of the zone follow the mouse,
    // which moved by -(dx, dy); with square the portion becomes a square.
    static void PortionDragStep(PortionRect& portion, int zone, float dx, float dy, bool square);

private:
    static void MoveZoneEdges(PortionRect& p, int zone, float dx, float dy);
    static void KeepOrdered(PortionRect& p);
    static void MakeSquare(PortionRect& p, int zone);
};
