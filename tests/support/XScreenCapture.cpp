/*
 * Has a host script save the X screen as a BMP, then loads that file and keeps its pixels as
 * 32-bit values, top row first. The size is set only after every row has been read, so after a
 * failure Ok() is false and At() answers CLR_INVALID everywhere.
 */
#include "XScreenCapture.h"
#include "tests/support/RunHost.h"

namespace testsupport
{
XScreenCapture::XScreenCapture(const std::string& path)
{
    const std::string hostPath = HostPathOf(path);
    if (!HostCommandsAvailable() || hostPath.empty())
    {
        m_output = "no host commands here, or no host path for " + path;
        return;
    }
    ::DeleteFileA(path.c_str());
    // $DISPLAY stands in double quotes, not ShellQuote, so that the host shell expands it.
    const std::string command = "/usr/bin/python3 " + ShellQuote(std::string(VQ_SOURCE_DIR) + "/scripts/screenshot.py") +
                                " \"$DISPLAY\" " + ShellQuote(hostPath);
    if (RunHostCommand(command.c_str(), &m_output) != 0 || !Load(path))
        m_output += "\nno picture read from " + hostPath;
}

bool XScreenCapture::Load(const std::string& path)
{
    HBITMAP bitmap = (HBITMAP)::LoadImageA(NULL, path.c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!bitmap)
        return false;
    BITMAP info = {};
    bool ok = ::GetObjectA(bitmap, sizeof(info), &info) == sizeof(info) && info.bmWidth > 0 && info.bmHeight > 0;
    if (ok)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = info.bmWidth;
        // A negative height asks for the rows from the top down, which the index in At() relies
        // on.
        bmi.bmiHeader.biHeight = -info.bmHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_pixels.resize((size_t)info.bmWidth * info.bmHeight);
        HDC screen = ::GetDC(NULL);
        ok = ::GetDIBits(screen, bitmap, 0, info.bmHeight, &m_pixels[0], &bmi, DIB_RGB_COLORS) == info.bmHeight;
        ::ReleaseDC(NULL, screen);
    }
    ::DeleteObject(bitmap);
    if (!ok)
    {
        m_pixels.clear();
        return false;
    }
    m_nWidth = info.bmWidth;
    m_nHeight = info.bmHeight;
    return true;
}

COLORREF XScreenCapture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    DWORD v = m_pixels[(size_t)y * m_nWidth + x];
    // A 32-bit DIB pixel has red in its third byte and COLORREF has it in the lowest: 0x00FF8000
    // becomes RGB(255, 128, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}
} // namespace testsupport
