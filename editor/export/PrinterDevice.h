#pragma once
// The printer calls of the print dialog: document and page, the stretch of the frame and
// the device's capabilities. The default calls GDI on the printer context; tests install
// a device that records the calls, so printing is checked without a printer.
#include <windows.h>

class CDib24;

class PrinterDevice
{
public:
    virtual ~PrinterDevice() {}

    // Each > 0 on success, as GDI answers.
    virtual int StartDoc(HDC dc, const char* name);
    virtual int StartPage(HDC dc);
    virtual int EndPage(HDC dc);
    virtual int EndDoc(HDC dc);
    // Colour-on-colour stretch of the source rectangle of image onto the output rectangle;
    // the scan lines drawn, 0 on failure.
    virtual int StretchFrame(HDC dc, const RECT& output, const CDib24& image, const RECT& source);
    virtual int GetCaps(HDC dc, int index);

    // Puts device in charge (null: the GDI device) and returns the one before.
    static PrinterDevice* Install(PrinterDevice* device);
    static PrinterDevice& Get();
};
