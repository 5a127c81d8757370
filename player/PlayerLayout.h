#pragma once
// The player's arithmetic, kept apart from its windows: where the picture goes in the
// view, what the sliders show and where a seek or a step puts the cursor. Every
// routine here stays inside the project's sequences and frames whatever it is given.
#include <windows.h>

struct MorphDocument;

enum
{
    ToolbarHeight = 49,
    PictureMargin = 10,
    MinimumPictureSide = 10,
    MinimumToolbarWidth = 238
};

struct PicturePlacement
{
    int x;
    int y;
    int width;
    int height;
};

// The picture fitted into a client area of cw x ch at the aspect of refWidth x refHeight,
// centred above the toolbar strip with at least PictureMargin pixels on each side.
// A result narrower or lower than MinimumPictureSide is not to be shown.
PicturePlacement FitPicture(int cw, int ch, int refWidth, int refHeight);
// The largest picture at the aspect of refWidth x refHeight inside availW x availH, centred.
PicturePlacement FitInside(int availW, int availH, int refWidth, int refHeight);
inline bool IsPictureShown(const PicturePlacement& p)
{
    return p.width >= MinimumPictureSide && p.height >= MinimumPictureSide;
}

// A toolbar item's rectangle in client coordinates: negative x or width count from the
// right edge, sliders are widened by 10 pixels on each side.
RECT ToolbarItemRect(int x, int y, int cx, int cy, bool slider, int clientWidth);
// Strictly inside: a point on the border does not hit.
bool ToolbarItemHit(const RECT& rect, POINT point);

// The percentage a slider of width w at x shows for a mouse at px (0..100).
float SliderValueFromMouse(int px, int x, int w);
// Length of a slider's green bar, 0..w.
int SliderBarLength(int w, float value);
// Frames per second from the speed slider and back.
int SpeedFromSliderValue(float value);
float SliderValueFromSpeed(int framesPerSec);
// Timer period of the playback timer; raises *framesPerSec to at least 1.
UINT PlaybackTimerPeriod(int* framesPerSec);

// Frames the position slider spans: all sequences with play all, else the current one.
int TotalFramesToPlay(const MorphDocument& doc);
// The cursor counted from the first frame the slider spans.
int AbsoluteFrame(const MorphDocument& doc, int sequence, int frame);
// Position slider percentage of an absolute frame; 0 when there is nothing to span.
float PositionSliderValue(int absoluteFrame, int totalFrames);
// The cursor a position slider value points at. Without play all the cursor keeps its
// sequence; the frame never passes that sequence's last frame.
void SeekCursor(const MorphDocument& doc, int totalFrames, float value, int* sequence, int* frame);

// One frame on or back, crossing into the neighbouring sequence at either end.
// False (and nothing changes) at the very first or very last frame.
bool StepCursorForward(const MorphDocument& doc, int* sequence, int* frame);
bool StepCursorBackward(const MorphDocument& doc, int* sequence, int* frame);
