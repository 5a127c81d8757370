#pragma once
// A copy of part of the screen that display tests read pixels from and keep
// for review under screens/ in the build folder.
#include <stdio.h>
#include <string>
#include <vector>
#include "framework/Afx.h"

namespace screencapture
{
// <build>/screens/<stem>.bmp, the folder made on first use; the 64-bit
// build's captures carry "_x64" so both builds' pictures stay side by side.
inline std::string ScreenshotPath(const std::string& stem)
{
    std::string folder = std::string(VQ_BIN_DIR) + "/../screens";
    ::CreateDirectoryA(folder.c_str(), NULL);
    return folder + "/" + stem + (sizeof(void*) == 8 ? "_x64" : "") + ".bmp";
}

class ScreenCapture
{
public:
    // The screen's pixels inside rc (screen coordinates), as they are now.
    explicit ScreenCapture(const RECT& rc)
        : m_nWidth(rc.right - rc.left), m_nHeight(rc.bottom - rc.top)
    {
        if (m_nWidth <= 0 || m_nHeight <= 0)
        {
            m_nWidth = m_nHeight = 0;
            return;
        }
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_nWidth;
        bmi.bmiHeader.biHeight = -m_nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        HDC hScreen = ::GetDC(NULL);
        void* pBits = nullptr;
        HBITMAP hDib = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hMem, hDib);
        ::BitBlt(hMem, 0, 0, m_nWidth, m_nHeight, hScreen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(pBits);
        m_pixels.assign(p, p + (size_t)m_nWidth * m_nHeight);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        ::DeleteObject(hDib);
        ::ReleaseDC(NULL, hScreen);
    }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // (x, y) from the captured rectangle's corner; CLR_INVALID outside it.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            return CLR_INVALID;
        DWORD v = m_pixels[(size_t)y * m_nWidth + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

    // A 32-bit bottom-up BMP file.
    bool Save(const std::string& path) const
    {
        BITMAPINFOHEADER bih = {};
        bih.biSize = sizeof(bih);
        bih.biWidth = m_nWidth;
        bih.biHeight = m_nHeight;
        bih.biPlanes = 1;
        bih.biBitCount = 32;
        BITMAPFILEHEADER bfh = {};
        bfh.bfType = 0x4D42;
        bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
        bfh.bfSize = bfh.bfOffBits + (DWORD)(m_pixels.size() * 4);
        FILE* pFile = fopen(path.c_str(), "wb");
        if (pFile == nullptr)
            return false;
        bool bOk = fwrite(&bfh, sizeof(bfh), 1, pFile) == 1 && fwrite(&bih, sizeof(bih), 1, pFile) == 1;
        for (int y = m_nHeight - 1; bOk && y >= 0; y--)
            bOk = fwrite(&m_pixels[(size_t)y * m_nWidth], 4, (size_t)m_nWidth, pFile) == (size_t)m_nWidth;
        return fclose(pFile) == 0 && bOk;
    }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<DWORD> m_pixels;
};
} // namespace screencapture
