#pragma once
// The screen saver's decisions, kept apart from its window: what Windows asks for on the
// command line, and which input ends the show.
#include <windows.h>

enum SaverMode
{
    SaverShow,      // "/s": play full screen until the user comes back
    SaverSettings,  // "/c": the settings box (also what a run without a switch asks for)
    SaverPreview    // "/p": the small preview in the display settings
};

struct SaverCommand
{
    SaverMode mode;
    HWND window;  // the window given after "/c" or "/p", null without one
};

// "/s", "/c" and "/p" in either case, '-' in place of '/', the window as " 1234" or ":1234".
// Nothing at all or anything else asks for the settings, as Windows does on its own.
SaverCommand ParseSaverCommandLine(const char* commandLine);

// How far the mouse may drift before the show ends: a window appearing under the cursor or
// a table knocked slightly sends small moves nobody meant.
const int SaverMouseTolerance = 4;

struct SaverInput
{
    POINT origin;
    bool haveOrigin;
};

// Where the show begins: the cursor's position (screen coordinates) as the window opens.
// Moves count from there, not from the first move the window gets to: moves made while the
// first frame is still being drawn reach the window merged into one at their last point,
// and that point taken as the origin would let a real move pass unnoticed.
void SaverStartAt(SaverInput& input, POINT cursor);

// True when the message ends the show: a key, a button or the wheel, or the cursor (in
// screen coordinates) more than SaverMouseTolerance away from where the show began (where
// the first move found it when that is unknown).
bool SaverEndsOn(SaverInput& input, UINT message, POINT cursor);
