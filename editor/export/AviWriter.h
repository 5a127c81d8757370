#pragma once
// A small AVI writer over the AVIFile interface: one handle record, a compressed
// video stream made with the codec the user picks, and 24-bit DIB frames written
// straight from the DIB section's memory as key frames.
#include <windows.h>
#include <vfw.h>

class CDib24;

struct AviWriter
{
    PAVIFILE pFile;
    int nPeriod;                  // ms per frame when frames arrive without a set-up
    PAVISTREAM pStream;           // uncompressed video stream
    PAVISTREAM pCompressed;       // compressed video stream
    LONG nNextFrame;
    unsigned char bError;         // latch: once set, every set-up and frame call fails
    int nFramesPerSec;            // rate of the set-up's stream (below 1 counts as 1)
};

// Null when the file cannot be created.
AviWriter* AviWriterOpen(const char* path);
// Asks for the codec (through g_pfnAviSaveOptions) unless options are given filled.
HRESULT AviWriterSetupVideo(AviWriter* writer, CDib24* frame, AVICOMPRESSOPTIONS* options);
HRESULT AviWriterAddFrame(AviWriter* writer, CDib24* frame);
HRESULT AviWriterClose(AviWriter* writer);

// The compression-options dialog. Tests and scripted runs put in a function that
// answers without showing anything.
typedef INT_PTR (*AviSaveOptionsFn)(HWND owner, UINT flags, int streams, PAVISTREAM* stream,
                                     LPAVICOMPRESSOPTIONS* options);
extern AviSaveOptionsFn g_pfnAviSaveOptions;
// Answers as a user choosing full, uncompressed frames ("DIB "), without a window.
INT_PTR AviSaveOptionsUncompressed(HWND owner, UINT flags, int streams, PAVISTREAM* stream,
                                   LPAVICOMPRESSOPTIONS* options);
