#pragma once
// The GIF image-data compressor: variable-width LZW codes from the initial width up
// to 12 bits over an open-addressing hash of 5003 slots, packed into data sub-blocks
// of at most 254 bytes, each behind its length byte. It reads pixels and writes bytes
// through two callbacks, so it works on plain buffers as well as on a file.

#include <stddef.h>

class GifLzwCoder
{
public:
    enum { HashSize = 5003, MaxBits = 12, MaxMaxCode = 1 << MaxBits, BlockSize = 254 };

    // Next palette index of the image, -1 after the last pixel.
    typedef int (*NextPixelFn)(void* context);
    // Receives the coded bytes (length bytes and sub-block contents).
    typedef void (*WriteFn)(void* context, const unsigned char* data, int size);
    // Called once after the last sub-block.
    typedef void (*FlushFn)(void* context);

    GifLzwCoder();

    // Codes one image. initBits is the initial code width (the minimum code size + 1).
    // The block terminator that follows the data is the caller's.
    void Compress(int initBits, NextPixelFn nextPixel, void* pixelContext,
                  WriteFn write, FlushFn flush, void* outputContext);
    // The same for an image in memory: `height` rows of `width` indexes, the top row at
    // `top`, the next one `pitch` bytes further (negative for bottom-up rows).
    void CompressRows(int initBits, const unsigned char* top, ptrdiff_t pitch, int width, int height,
                      WriteFn write, FlushFn flush, void* outputContext);

private:
    template <class Pixels>
    void Code(int initBits, Pixels& pixels, WriteFn write, FlushFn flush, void* outputContext);
    void ResetHash();
    void Output(int code);
    void FinishData();
    void ByteOut(unsigned char c);
    void FlushPacket();

    WriteFn m_pfnWrite;
    FlushFn m_pfnFlush;
    void* m_pOutputContext;

    unsigned long m_nAccumulator;
    int m_nAccumulatedBits;

    int m_HashKeys[HashSize];
    unsigned short m_Codes[HashSize];

    int m_nBits;            // current code width
    int m_nMaxCode;         // largest code of that width
    int m_nFreeCode;        // next code to assign
    bool m_bClear;          // a clear code was just sent: the width drops back
    int m_nInitBits;
    int m_nClearCode;
    int m_nEndCode;

    unsigned char m_Packet[256];
    int m_nPacketCount;
};
