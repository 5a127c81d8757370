/*
 * Forwards each print call to GDI through virtual methods, so that an installed device can take
 * their place. Get returns the installed device, or the built-in one while the pointer is null.
 * Install swaps the pointer and hands back the old value, with which the caller can restore the
 * earlier state. The pointer is only borrowed: nothing here deletes a device.
 */
#include "editor/export/PrinterDevice.h"

#include "engine/CDib24.h"

namespace
{
PrinterDevice g_gdiDevice;
PrinterDevice* g_pDevice = nullptr;
} // namespace

int PrinterDevice::StartDoc(HDC dc, const char* name)
{
    DOCINFOA info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.lpszDocName = name;
    return ::StartDocA(dc, &info);
}

int PrinterDevice::StartPage(HDC dc)
{
    return ::StartPage(dc);
}

int PrinterDevice::EndPage(HDC dc)
{
    return ::EndPage(dc);
}

int PrinterDevice::EndDoc(HDC dc)
{
    return ::EndDoc(dc);
}

int PrinterDevice::StretchFrame(HDC dc, const RECT& output, const CDib24& image, const RECT& source)
{
    if (!image.m_pBits)
        return 0;
    BITMAPINFO info;
    ZeroMemory(&info, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.m_nWidth;
    // A positive height declares the rows as bottom-up, which the y passed below relies on.
    info.bmiHeader.biHeight = image.m_nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    // The rows lie bottom-up: the source's y counts from the image's last row.
    const int sourceHeight = source.bottom - source.top;
    // With an image of 100 rows and a source from 10 to 30, the y passed is 100 - 30 = 70 and the
    // height is 20.
    return ::StretchDIBits(dc, output.left, output.top, output.right - output.left, output.bottom - output.top,
                           source.left, image.m_nHeight - source.bottom, source.right - source.left, sourceHeight,
                           image.m_pBits, &info, DIB_RGB_COLORS, SRCCOPY);
}

int PrinterDevice::GetCaps(HDC dc, int index)
{
    return ::GetDeviceCaps(dc, index);
}

PrinterDevice* PrinterDevice::Install(PrinterDevice* device)
{
    PrinterDevice* previous = g_pDevice;
    g_pDevice = device;
    return previous;
}

PrinterDevice& PrinterDevice::Get()
{
    return g_pDevice ? *g_pDevice : g_gdiDevice;
}
