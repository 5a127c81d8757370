/*
 * Turns the saver's command line into a mode and an optional window handle, and decides message by
 * message whether the show ends. The parser starts from the settings answer and changes it only
 * after recognising a switch, so each early return is already a valid result. Mouse moves are
 * measured from one origin in SaverInput, set by SaverStartAt or else by the first move.
 */
#include "player/SaverRules.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A window handle written in decimal; null when there is none or it does not fit.
HWND ParseWindow(const char* text)
{
    if (*text == ':')
        ++text;
    else
        while (IsBlank(*text))
            ++text;
    UINT_PTR value = 0;
    bool digits = false;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        const UINT_PTR digit = (UINT_PTR)(*text - '0');
        // Tested before multiplying, since value * 10 + digit fits only while value is at most
        // (max - digit) / 10; a longer number gives null instead of wrapping.
        if (value > (~(UINT_PTR)0 - digit) / 10)
            return nullptr;
        value = value * 10 + digit;
        digits = true;
    }
    return digits && (*text == 0 || IsBlank(*text)) ? (HWND)value : nullptr;
}
} // namespace

SaverCommand ParseSaverCommandLine(const char* commandLine)
{
    SaverCommand command = {SaverSettings, nullptr};
    if (!commandLine)
        return command;
    while (IsBlank(*commandLine))
        ++commandLine;
    if (*commandLine != '/' && *commandLine != '-')
        return command;
    const char letter = commandLine[1];
    const char* rest = commandLine + 2;
    // The switch must be a single letter, so "/scr" keeps the settings mode. A lone "/" stops at
    // letter == 0, before rest, which then points past the terminator, is read.
    if (letter == 0 || (*rest != 0 && *rest != ':' && !IsBlank(*rest)))
        return command;
    switch (letter | 0x20)
    {
    case 's':
        command.mode = SaverShow;
        return command;
    case 'p':
        command.mode = SaverPreview;
        break;
    case 'c':
        break;
    default:
        return command;
    }
    command.window = ParseWindow(rest);
    return command;
}

void SaverStartAt(SaverInput& input, POINT cursor)
{
    input.origin = cursor;
    input.haveOrigin = true;
}

bool SaverEndsOn(SaverInput& input, UINT message, POINT cursor)
{
    switch (message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
        return true;
    case WM_MOUSEMOVE:
        if (!input.haveOrigin)
        {
            SaverStartAt(input, cursor);
            return false;
        }
        return cursor.x - input.origin.x > SaverMouseTolerance || input.origin.x - cursor.x > SaverMouseTolerance
            || cursor.y - input.origin.y > SaverMouseTolerance || input.origin.y - cursor.y > SaverMouseTolerance;
    default:
        return false;
    }
}
