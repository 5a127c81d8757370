#pragma once
// The GIF image-data compressor: variable-width LZW codes from the initial width up
// to 12 bits, the string table cleared when its codes run out, packed into data
// sub-blocks of at most 254 bytes, each behind its length byte. It reads pixels and
// writes bytes through two callbacks, so it works on plain buffers as well as on a file.
//
// The codes depend only on the string table's contents (which string gets which code,
// and the clear when code 4095 is taken), not on how a string is found, so the table is
// kept in whatever layout finds strings fastest: one 32-bit word per slot holding the
// string's key and its code, 8192 slots (32 KB, the size of a first-level cache) probed
// in a line, at most 3838 of them in use.

#include <stddef.h>
#include <stdint.h>

class GifLzwCoder
{
public:
    enum { MaxBits = 12, MaxMaxCode = 1 << MaxBits, BlockSize = 254 };

    // Next palette index of the image (0..255), -1 after the last pixel.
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
    enum
    {
        TableBits = 14,
        TableSize = 1 << TableBits,
        BlocksPerWrite = 16,
        RawSize = BlockSize * BlocksPerWrite,
    };

    // One image: Begin with its first pixel (-1 for none), Run over the rest in order,
    // End after the last.
    void Begin(int initBits, int firstPixel, WriteFn write, FlushFn flush, void* outputContext);
    void Run(const unsigned char* pixels, size_t count);
    void End();

    void ResetTable();
    void Output(uint32_t code);
    void WriteBlocks(int blocks);

    WriteFn m_pfnWrite;
    FlushFn m_pfnFlush;
    void* m_pOutputContext;

    uint32_t m_nAccumulator;    // bits not yet written, below 8 between codes
    int m_nAccumulatedBits;

    // A slot is 0 when free, else (pixel << 24) | (prefix code << 12) | code.
    uint32_t m_Table[TableSize];
    int m_nCurrent;             // code of the string read so far (-1 before the first pixel)

    int m_nBits;                // current code width
    int m_nMaxCode;             // largest code of that width
    int m_nFreeCode;            // next code to assign
    bool m_bClear;              // a clear code was just sent: the width drops back
    int m_nInitBits;
    int m_nClearCode;
    int m_nEndCode;

    // Coded bytes waiting to be cut into sub-blocks: whole blocks go out together.
    unsigned char m_Raw[RawSize + 8];
    int m_nRawCount;
    unsigned char m_Blocks[(BlockSize + 1) * BlocksPerWrite];
};
