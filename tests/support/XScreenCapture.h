#pragma once
// The X screen a display test draws on, read from outside Wine by the script that takes
// `./dev run`'s screenshot: what a person looking at the screen, or at that screenshot,
// sees. Wine's own read-back of the screen (ScreenCapture) goes through Wine and cannot
// show a window the X server leaves out.
#include <windows.h>
#include <string>
#include <vector>

namespace testsupport
{
class XScreenCapture
{
public:
    // Captures the display named by DISPLAY into the BMP file at path (a Windows path; the
    // file stays for review) and reads it back.
    explicit XScreenCapture(const std::string& path);

    bool Ok() const { return m_nWidth > 0; }
    // What the capture printed; why it failed when it did.
    const std::string& Output() const { return m_output; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // The pixel at (x, y) of the X screen; CLR_INVALID outside it. Wine's virtual desktop
    // lies at the X screen's corner, so these are also Windows screen coordinates.
    COLORREF At(int x, int y) const;

private:
    bool Load(const std::string& path);

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<DWORD> m_pixels;
    std::string m_output;
};
} // namespace testsupport
