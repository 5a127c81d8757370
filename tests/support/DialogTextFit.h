#pragma once
// Display tests of dialogs: the texts of check boxes, radio buttons and one-line labels
// that the shown font cannot fit into their controls.
#include "tests/toolkit/ScreenCapture.h"

#include <windows.h>

#include <string>
#include <vector>

namespace dialogfit
{
// Every such control under the window, its pages and group boxes included; each clipped
// text as "<text> <needed>/<width>" (a check box or radio button loses about 16 pixels to
// its mark; labels two lines high or more wrap by design). The controls' own font is
// measured, or the given one for a window of another process.
inline std::vector<std::string> TextsThatDoNotFit(HWND window, HFONT font = nullptr)
{
    struct Walk
    {
        std::vector<std::string> clipped;
        HFONT font;

        static BOOL CALLBACK Child(HWND child, LPARAM param)
        {
            Walk* walk = reinterpret_cast<Walk*>(param);
            std::vector<std::string>* out = &walk->clipped;
            if (!::IsWindowVisible(child))
                return TRUE;
            char cls[32] = "", text[256] = "";
            ::GetClassNameA(child, cls, sizeof(cls));
            ::GetWindowTextA(child, text, sizeof(text));
            const LONG style = ::GetWindowLongA(child, GWL_STYLE);
            const LONG kind = style & BS_TYPEMASK, still = style & SS_TYPEMASK;
            const bool button = lstrcmpiA(cls, "Button") == 0 &&
                                (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                                 kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE);
            const bool label = lstrcmpiA(cls, "Static") == 0 &&
                               (still <= SS_RIGHT || still == SS_SIMPLE || still == SS_LEFTNOWORDWRAP);
            if ((!button && !label) || !text[0])
                return TRUE;
            RECT rc;
            ::GetClientRect(child, &rc);
            HDC dc = ::GetDC(nullptr);
            HGDIOBJ old =
                ::SelectObject(dc, walk->font ? walk->font : (HFONT)::SendMessageA(child, WM_GETFONT, 0, 0));
            SIZE size = {0, 0};
            ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
            ::SelectObject(dc, old);
            ::ReleaseDC(nullptr, dc);
            if (label && rc.bottom >= 2 * size.cy)
                return TRUE;
            if (size.cx + (button ? 16 : 0) > rc.right)
                out->push_back(std::string(text) + " " + std::to_string(size.cx) + "/" + std::to_string(rc.right));
            return TRUE;
        }
    };
    Walk walk;
    walk.font = font;
    ::EnumChildWindows(window, &Walk::Child, reinterpret_cast<LPARAM>(&walk));
    return walk.clipped;
}

// The clipped texts in one line for a failure message.
inline std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += (all.empty() ? "" : "; ") + t;
    return all;
}
// Shows a dialog that runs its own loop (the caller is inside it), lets it paint, keeps
// its picture as screens/<stem> (*saved: whether that worked) and returns its clipped
// texts.
inline std::vector<std::string> ShowCheckAndKeep(HWND dialog, const char* stem, bool* saved)
{
    ::ShowWindow(dialog, SW_SHOW);
    ::SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::UpdateWindow(dialog);
    for (int i = 0; i < 30; ++i)
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    RECT rc;
    ::GetWindowRect(dialog, &rc);
    screencapture::ScreenCapture shot(rc);
    *saved = shot.Save(screencapture::ScreenshotPath(stem));
    return TextsThatDoNotFit(dialog);
}
} // namespace dialogfit
