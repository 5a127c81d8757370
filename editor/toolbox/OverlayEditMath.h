#pragma once
// The arithmetic of the overlay dialog apart from its windows: where the miniature draws
// the frame, which part of the text or picture the mouse is over, what a drag step does to
// the settings, the frame size list's snapping, typed transparencies and the text height
// as a font height and back.
#include "engine/COverlayLayer.h"

#include <windows.h>

// Where a frame is drawn inside the miniature's window.
struct OverlayDrawRect
{
    int x;
    int y;
    int width;
    int height;
};

// The aw x ah animation in a w x h window: 1:1 centred when it fits, else scaled to the
// smaller of the two ratios and centred along the other side (integer products). A zero
// rectangle for a side that is not positive.
OverlayDrawRect FitOverlayPreview(int w, int h, int aw, int ah);

// A rectangle of frame pixels as the miniature draws it: the drawn frame's origin plus
// each value times its scale, truncated.
RECT OverlayRectInWindow(const OverlayPixelRect& pixels, const OverlayDrawRect& drawn, float scaleX, float scaleY);

enum
{
    // The grip's top-left lies this far up and left of a rectangle's bottom-right corner.
    OverlayGripOffset = 9,
    // The corner zone reaches this far beyond the corner.
    OverlayCornerReach = 5
};

// What the mouse is over; at most one flag is set.
struct OverlayHover
{
    BYTE picture;
    BYTE pictureCorner;
    BYTE text;
    BYTE textCorner;
};

// The text is tested first and then the picture, each body (strictly inside) before its
// corner zone; every match clears what an earlier one set, so the picture wins where the
// two overlap and a corner wins over its body.
OverlayHover OverlayHitTest(int x, int y, bool textShown, const RECT& text, bool pictureShown, const RECT& picture);

enum OverlayDrag
{
    OverlayDragNone = 0,
    OverlayDragPictureMove,
    OverlayDragPictureSize,
    OverlayDragTextMove,
    OverlayDragTextSize
};

// The drag a press starts: the first of picture body, picture corner, text body, text corner.
OverlayDrag OverlayDragFor(const OverlayHover& hover);

// One drag step of dx, dy (fractions of the frame size) on the settings of an aw x ah
// animation: moves keep the corner inside 0..1, sizing adds dx to both picture sides (at
// least one pixel each), and the text height stays at -4 pixels or larger.
void ApplyOverlayDrag(OverlaySettings& s, OverlayDrag drag, double dx, double dy, int aw, int ah);

enum { FrameSizeCount = 17 };
extern const int FrameSizeTable[FrameSizeCount];

// The index of the first table entry not smaller than the value; the last entry for a
// value above it.
int FrameSizeIndex(int value);

// A typed transparency: the decimal text truncated and limited to 0..100 (a text that is
// not a number counts as 1).
int ParseTransparency(const char* text);

// The font height that the stored text height gives at an animation height: truncated,
// and negative (character height) when the product is positive.
int OverlayFontHeight(float textHeight, int ah);
// The stored text height of a font height: a fraction of the animation height, negative.
float OverlayTextHeight(int fontHeight, int ah);
