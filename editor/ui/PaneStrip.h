#pragma once
// What the pane toolbars' owner-drawn strips share: the geometry of the strip and
// of the position track, the gradient background, the texts, and the copy of the
// strip buffer onto the toolbar. The computations are pure so tests call them
// directly; the painting works on a strip buffer and leaves it alone when the
// buffer has no pixel memory.
#include <windows.h>

class CDib24;
struct PortionRect;

// The position track, relative to the strip.
struct StripTrack
{
    bool shown;
    int left;
    int right;
    int length;
    int tickCount;
    double spacing;   // pixels from tick to tick; 0 below two ticks
};

class PaneStrip
{
public:
    enum
    {
        BufferHeight = 25,
        Gap = 5,               // between the last button and the strip
        PlayRightMargin = 5,   // the animation strip stops short of the edge
        TrackLeft = 135,
        TrackRightMargin = 15,
        TrackLengthMargin = 150,
        MinTrackLength = 20,
        TextX = 0,
        TextY = 3,
        TextHeight = -12,
        ThumbWidth = 20,
        ThumbHeight = 10,
        ThumbY = 4,
        TextSize = 160
    };
    static const COLORREF ThumbTransparent = 0xFF00FF;
    // Ticks closer than this would run together; the track then goes without them.
    static constexpr double MinTickSpacing = 3.0;

    // Strip left edge: past the right edge of the toolbar's last item.
    static int StripLeft(HWND toolBar);
    // The track on a strip of this width for this many ticks.
    static StripTrack Track(int stripWidth, int tickCount);
    static double TickSpacing(int trackLength, int tickCount);
    // The nearest tick for x in strip coordinates, -1 off the track.
    static int HitTest(const StripTrack& track, int x);
    // Where tick k and the thumb for a position go.
    static int TickX(const StripTrack& track, int k);
    static int ThumbX(const StripTrack& track, int position);
    // A tick position kept inside a sequence of this many frames.
    static int ClampPosition(int position, int frames);

    // Background row y (0 the top colour) of a strip this high.
    static COLORREF RowColor(COLORREF top, COLORREF bottom, int y, int height);
    // White on dark gradients, black on light ones.
    static COLORREF TextColor(COLORREF top, COLORREF bottom);

    // "( x, y, w x h )" of a portion over a picture of this size.
    static void FormatPortion(char* text, int size, int pictureWidth, int pictureHeight,
                              const PortionRect& portion);
    // "( <sequence> n, <frame> m )" with the shown frame counted from 1.
    static void FormatPosition(char* text, int size, const char* sequenceText, int counter,
                               const char* frameText, int position);

    // The screen-wide buffer a toolbar draws its strip in.
    static CDib24* CreateBuffer();
    // The gradient of a toolbar height rows high, from its row top down, into the
    // buffer's rows from 0; false (nothing drawn) when the buffer has no pixel memory or
    // the strip no room. *textColor gets the colour the strip's text takes.
    static bool BeginPaint(CDib24* buffer, int width, int height, int top, COLORREF* textColor);
    // Text at the strip's text position in the strip font.
    static void DrawLabel(CDib24* buffer, const char* text, COLORREF color);
    // How wide a text is in the strip font (0 when it cannot be measured).
    static int LabelWidth(const char* text);
    // The buffer's strip onto the toolbar at (left, top) down to the toolbar's row
    // height, on dc or, when dc is null, on a client context of the toolbar.
    static void Present(HWND toolBar, HDC dc, const CDib24* buffer, int left, int top, int width, int height);
};
