#include "editor/export/GifLzwCoder.h"
#include <stddef.h>
#include <string.h>

namespace
{
inline int MaxCodeOf(int bits) { return (1 << bits) - 1; }

// The slot where the search for the string of `prefix` followed by `pixel` starts.
inline uint32_t FirstSlot(uint32_t key, int tableBits)
{
    return (key * 0x9E3779B1u) >> (32 - tableBits);
}
}

GifLzwCoder::GifLzwCoder()
    : m_pfnWrite(nullptr), m_pfnFlush(nullptr), m_pOutputContext(nullptr), m_nAccumulator(0),
      m_nAccumulatedBits(0), m_nCurrent(-1), m_nBits(0), m_nMaxCode(0), m_nFreeCode(0), m_bClear(false),
      m_nInitBits(0), m_nClearCode(0), m_nEndCode(0), m_nRawCount(0)
{
}

void GifLzwCoder::Compress(int initBits, NextPixelFn nextPixel, void* pixelContext,
                           WriteFn write, FlushFn flush, void* outputContext)
{
    int first = nextPixel(pixelContext);
    Begin(initBits, first < 0 ? -1 : first & 0xFF, write, flush, outputContext);
    if (first >= 0)
    {
        unsigned char chunk[1024];
        for (;;)
        {
            size_t n = 0;
            int c = 0;
            while (n < sizeof(chunk) && (c = nextPixel(pixelContext)) >= 0)
                chunk[n++] = (unsigned char)c;
            Run(chunk, n);
            if (c < 0)
                break;
        }
    }
    End();
}

void GifLzwCoder::CompressRows(int initBits, const unsigned char* top, ptrdiff_t pitch, int width, int height,
                               WriteFn write, FlushFn flush, void* outputContext)
{
    if (width < 1 || height < 1)
    {
        Begin(initBits, -1, write, flush, outputContext);
        End();
        return;
    }
    Begin(initBits, top[0], write, flush, outputContext);
    Run(top + 1, (size_t)width - 1);
    const unsigned char* row = top;
    for (int y = 1; y < height; ++y)
    {
        row += pitch;
        Run(row, (size_t)width);
    }
    End();
}

void GifLzwCoder::ResetTable()
{
    memset(m_Table, 0, sizeof(m_Table));
}

void GifLzwCoder::Begin(int initBits, int firstPixel, WriteFn write, FlushFn flush, void* outputContext)
{
    m_pfnWrite = write;
    m_pfnFlush = flush;
    m_pOutputContext = outputContext;

    m_nInitBits = initBits;
    m_bClear = false;
    m_nBits = initBits;
    m_nMaxCode = MaxCodeOf(m_nBits);
    m_nClearCode = 1 << (initBits - 1);
    m_nEndCode = m_nClearCode + 1;
    m_nFreeCode = m_nClearCode + 2;
    m_nAccumulator = 0;
    m_nAccumulatedBits = 0;
    m_nRawCount = 0;
    m_nCurrent = firstPixel;

    ResetTable();
    Output((uint32_t)m_nClearCode);
}

// Codes are added above the bits still held and whole bytes leave at once (a code is at
// most 12 bits, so at most two bytes).
inline void GifLzwCoder::Output(uint32_t code)
{
    const uint32_t held = m_nAccumulator & ((1u << m_nAccumulatedBits) - 1);
    const uint32_t bits = held | (code << m_nAccumulatedBits);
    const int count = m_nAccumulatedBits + m_nBits;
    m_Raw[m_nRawCount] = (unsigned char)bits;
    m_Raw[m_nRawCount + 1] = (unsigned char)(bits >> 8);
    const int bytes = count >> 3;
    m_nRawCount += bytes;
    m_nAccumulator = bits >> (8 * bytes);
    m_nAccumulatedBits = count & 7;
    if (m_nRawCount >= RawSize)
    {
        WriteBlocks(BlocksPerWrite);
        m_nRawCount -= RawSize;
        memcpy(m_Raw, m_Raw + RawSize, (size_t)m_nRawCount);
    }

    if (m_nFreeCode > m_nMaxCode || m_bClear)
    {
        if (m_bClear)
        {
            m_nBits = m_nInitBits;
            m_nMaxCode = MaxCodeOf(m_nBits);
            m_bClear = false;
        }
        else
        {
            ++m_nBits;
            m_nMaxCode = m_nBits == MaxBits ? MaxMaxCode : MaxCodeOf(m_nBits);
        }
    }
}

// The first `blocks` x 254 coded bytes, each block behind its length byte, in one write.
void GifLzwCoder::WriteBlocks(int blocks)
{
    unsigned char* out = m_Blocks;
    for (int b = 0; b < blocks; ++b)
    {
        *out++ = (unsigned char)BlockSize;
        memcpy(out, m_Raw + b * BlockSize, BlockSize);
        out += BlockSize;
    }
    if (blocks > 0)
        m_pfnWrite(m_pOutputContext, m_Blocks, (int)(out - m_Blocks));
}

// The strings found grow the current one; a string not in the table sends the current
// code and is added (or, with every code taken, the table starts again).
void GifLzwCoder::Run(const unsigned char* pixels, size_t count)
{
    const unsigned char* p = pixels;
    const unsigned char* const end = pixels + count;
    uint32_t* const table = m_Table;
    uint32_t current = (uint32_t)m_nCurrent;
    while (p != end)
    {
        const uint32_t c = *p++;
        const uint32_t key = (c << MaxBits) | current;
        const uint32_t keyHigh = key << MaxBits;
        uint32_t slot = FirstSlot(key, TableBits);
        uint32_t entry;
        // A slot holds this string when its upper bits are the key; its code (at least
        // 258, so never 0 like a free slot) is what remains.
        while ((entry = table[slot]) != 0)
        {
            const uint32_t code = entry - keyHigh;
            if (code < (uint32_t)MaxMaxCode)
                break;
            slot = (slot + 1) & (TableSize - 1);
        }
        if (entry != 0)
        {
            current = entry - keyHigh;
            continue;
        }

        Output(current);
        current = c;
        if (m_nFreeCode < MaxMaxCode)
        {
            table[slot] = keyHigh | (uint32_t)m_nFreeCode;
            ++m_nFreeCode;
        }
        else
        {
            ResetTable();
            m_nFreeCode = m_nClearCode + 2;
            m_bClear = true;
            Output((uint32_t)m_nClearCode);
        }
    }
    m_nCurrent = (int)current;
}

// After the last pixel: the current code, the end code, the bits left, the last blocks,
// and the file flushed.
void GifLzwCoder::End()
{
    Output((uint32_t)m_nCurrent);
    Output((uint32_t)m_nEndCode);
    while (m_nAccumulatedBits > 0)
    {
        m_Raw[m_nRawCount++] = (unsigned char)m_nAccumulator;
        m_nAccumulator >>= 8;
        m_nAccumulatedBits -= 8;
    }
    const int whole = m_nRawCount / BlockSize;
    WriteBlocks(whole);
    const int rest = m_nRawCount - whole * BlockSize;
    if (rest > 0)
    {
        const unsigned char length = (unsigned char)rest;
        m_pfnWrite(m_pOutputContext, &length, 1);
        m_pfnWrite(m_pOutputContext, m_Raw + whole * BlockSize, rest);
    }
    m_nRawCount = 0;
    if (m_pfnFlush)
        m_pfnFlush(m_pOutputContext);
}
