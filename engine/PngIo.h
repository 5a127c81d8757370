#pragma once

class CDib24;
class RawFile;

// One PNG transfer of a picture at a file's current position. Library errors come back
// through longjmp inside the call; every failure ends as false with its text in m_szError.
class PngIo
{
public:
    PngIo();

    // Reads into an image that already has the size its record gives. A PNG of another
    // size is refused; other pixel formats are converted to 24-bit on the way in.
    // The stream is left just behind the datastream's IEND chunk. With an end position the
    // datastream must lie before it: a read that would pass it fails as damaged data.
    bool ReadPng(CDib24* image, RawFile* file, long end = -1);
#ifndef VQ_PLAYER
    // 8-bit RGB, not interlaced, rows top to bottom.
    bool WritePng(CDib24* image, RawFile* file);
#endif

    CDib24* m_pImage;
    RawFile* m_pFile;
    // Bytes the current read may still take from the file; negative: no end was given.
    long m_nBytesLeft;
    char m_szError[256];
    // The last transfer failed for want of memory, not because of its data.
    bool m_bOutOfMemory;

private:
    void SetError(const char* text);
};
