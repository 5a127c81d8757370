#include "editor/export/GifLzwCoder.h"
#include <stddef.h>

namespace
{
const unsigned long s_Masks[17] = {
    0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F, 0x007F, 0x00FF,
    0x01FF, 0x03FF, 0x07FF, 0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF };

inline int MaxCodeOf(int bits) { return (1 << bits) - 1; }
}

GifLzwCoder::GifLzwCoder()
    : m_pfnWrite(nullptr), m_pfnFlush(nullptr),
      m_pOutputContext(nullptr), m_nAccumulator(0), m_nAccumulatedBits(0), m_nBits(0), m_nMaxCode(0),
      m_nFreeCode(0), m_bClear(false), m_nInitBits(0), m_nClearCode(0), m_nEndCode(0), m_nPacketCount(0)
{
}

namespace
{
// The pixels from the caller's function.
struct CallbackPixels
{
    GifLzwCoder::NextPixelFn next;
    void* context;
    int Next() { return next(context); }
};

// The pixels of rows in memory, row by row, each from its left end.
struct RowPixels
{
    const unsigned char* row;
    ptrdiff_t pitch;
    int width;
    int rowsLeft;
    int x;
    int Next()
    {
        if (x == width)
        {
            if (rowsLeft <= 1)
                return -1;
            --rowsLeft;
            row += pitch;
            x = 0;
        }
        return row[x++];
    }
};
}

void GifLzwCoder::Compress(int initBits, NextPixelFn nextPixel, void* pixelContext,
                           WriteFn write, FlushFn flush, void* outputContext)
{
    CallbackPixels pixels = { nextPixel, pixelContext };
    Code(initBits, pixels, write, flush, outputContext);
}

void GifLzwCoder::CompressRows(int initBits, const unsigned char* top, ptrdiff_t pitch, int width, int height,
                               WriteFn write, FlushFn flush, void* outputContext)
{
    RowPixels pixels = { top, pitch, width, height, 0 };
    if (width < 1 || height < 1)
    {
        pixels.rowsLeft = 0;
        pixels.x = width;
    }
    Code(initBits, pixels, write, flush, outputContext);
}

void GifLzwCoder::ResetHash()
{
    for (int i = 0; i < HashSize; ++i)
        m_HashKeys[i] = -1;
}

inline void GifLzwCoder::Output(int code)
{
    m_nAccumulator &= s_Masks[m_nAccumulatedBits];
    if (m_nAccumulatedBits > 0)
        m_nAccumulator |= (unsigned long)code << m_nAccumulatedBits;
    else
        m_nAccumulator = (unsigned long)code;
    m_nAccumulatedBits += m_nBits;

    while (m_nAccumulatedBits >= 8)
    {
        ByteOut((unsigned char)(m_nAccumulator & 0xFF));
        m_nAccumulator >>= 8;
        m_nAccumulatedBits -= 8;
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

// After the end code: the bits left, the last packet, and the file flushed.
void GifLzwCoder::FinishData()
{
    while (m_nAccumulatedBits > 0)
    {
        ByteOut((unsigned char)(m_nAccumulator & 0xFF));
        m_nAccumulator >>= 8;
        m_nAccumulatedBits -= 8;
    }
    FlushPacket();
    if (m_pfnFlush)
        m_pfnFlush(m_pOutputContext);
}

inline void GifLzwCoder::ByteOut(unsigned char c)
{
    m_Packet[m_nPacketCount++] = c;
    if (m_nPacketCount >= BlockSize)
        FlushPacket();
}

void GifLzwCoder::FlushPacket()
{
    if (m_nPacketCount <= 0)
        return;
    const unsigned char length = (unsigned char)m_nPacketCount;
    m_pfnWrite(m_pOutputContext, &length, 1);
    m_pfnWrite(m_pOutputContext, m_Packet, m_nPacketCount);
    m_nPacketCount = 0;
}

template <class Pixels>
void GifLzwCoder::Code(int initBits, Pixels& pixels, WriteFn write, FlushFn flush, void* outputContext)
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
    m_nPacketCount = 0;

    int current = pixels.Next();

    // Doublings of the table size below 65536, taken from 8: the key's pixel part
    // lands above the string code when hashing.
    int shift = 0;
    for (long size = HashSize; size < 65536L; size *= 2)
        ++shift;
    shift = 8 - shift;

    ResetHash();
    Output(m_nClearCode);

    int c;
    while ((c = pixels.Next()) >= 0)
    {
        const int key = (c << MaxBits) + current;
        int i = (c << shift) ^ current;

        // Probe past other keys until the key or an empty slot (a negative key).
        if (m_HashKeys[i] != key && m_HashKeys[i] >= 0)
        {
            const int step = i == 0 ? 1 : HashSize - i;
            do
            {
                i -= step;
                if (i < 0)
                    i += HashSize;
            } while (m_HashKeys[i] != key && m_HashKeys[i] >= 0);
        }
        if (m_HashKeys[i] == key)
        {
            current = m_Codes[i];
            continue;
        }

        Output(current);
        current = c;
        if (m_nFreeCode < MaxMaxCode)
        {
            m_Codes[i] = (unsigned short)m_nFreeCode++;
            m_HashKeys[i] = key;
        }
        else
        {
            ResetHash();
            m_nFreeCode = m_nClearCode + 2;
            m_bClear = true;
            Output(m_nClearCode);
        }
    }

    Output(current);
    Output(m_nEndCode);
    FinishData();
}
