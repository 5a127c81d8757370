/*
 * Turns GIF bytes into an 8-bit ImageData and back. Decoding walks the header, colour tables and
 * blocks with a bounds-checked pointer, then DecodeLzw pulls bytes from a SubBlockReader and
 * pushes palette indexes into a PixelSink, which works out where they land. Encoding writes header
 * and palette into a ByteBuffer, then EncodeLzw hands codes to an LzwWriter that packs them into
 * sub-blocks. The two LZW routines must agree on when the code width grows, so a change to one
 * needs the matching change in the other.
 */
#include "imaging/GifCodec.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include <stdlib.h>
#include <string.h>

namespace
{
// Reads the bytes of a chain of data sub-blocks as one stream.
struct SubBlockReader
{
    const unsigned char* p;
    const unsigned char* end;
    int left;          // bytes left in the current sub-block
    bool finished;     // the zero-length terminator was read
    bool truncated;    // the file ended inside the chain

    // Returns the next data byte, or -1 at the end of the chain; finished and truncated then tell
    // a proper end from a cut file. Further calls after that keep returning -1.
    int Next()
    {
        while (left == 0)
        {
            if (finished || truncated)
                return -1;
            if (p >= end)
            {
                truncated = true;
                return -1;
            }
            left = *p++;
            if (left == 0)
            {
                finished = true;
                return -1;
            }
        }
        if (p >= end)
        {
            truncated = true;
            return -1;
        }
        --left;
        return *p++;
    }
};

// Skips a chain of sub-blocks; false when the file ends inside it.
bool SkipSubBlocks(const unsigned char** pp, const unsigned char* end)
{
    // Works on a copy, so the caller's position moves only when the whole chain was read.
    const unsigned char* p = *pp;
    for (;;)
    {
        if (p >= end)
            return false;
        int n = *p++;
        if (n == 0)
            break;
        // A block that ends exactly at the end of the file passes here; its missing terminator is
        // caught by the check at the top of the loop.
        if (end - p < n)
            return false;
        p += n;
    }
    *pp = p;
    return true;
}

// Places decoded pixels row by row, following the interlace passes when asked.
struct PixelSink
{
    ImageData* image;
    int left, top, width, height;
    bool interlaced;
    // Position inside the image's own rectangle; left and top shift it onto the logical screen.
    int x, row, pass;
    // Counts the pixels taken, drawn or not, so that DecodeLzw stops after width * height of them.
    long long written;

    void Put(int index)
    {
        if (row < height)
        {
            int cx = left + x, cy = top + row;
            if (cx < image->Width() && cy < image->Height())
                image->Row(cy)[cx] = (unsigned char)index;
        }
        ++written;
        if (++x < width)
            return;
        x = 0;
        if (!interlaced)
        {
            ++row;
            return;
        }
        // First row and row step of the four passes. With height 10 the rows come as 0, 8, then 4,
        // then 2, 6, then 1, 3, 5, 7, 9.
        static const int kStart[4] = { 0, 4, 2, 1 };
        static const int kStep[4] = { 8, 8, 4, 2 };
        row += kStep[pass];
        // A loop, since a low image has passes without a row: with height 2, row 0 is followed by
        // 8, 4 and 2, all too large, before pass 3 gives row 1. After the last pass row stays
        // below the bottom and nothing more is stored.
        while (row >= height && pass < 3)
        {
            ++pass;
            row = kStart[pass];
        }
    }
};

// Decodes the LZW stream of one image. Returns an ImagingStatus.
int DecodeLzw(int minCodeSize, SubBlockReader& in, PixelSink& sink, long long pixels)
{
    // An entry from clear + 2 up stands for the string of its prefix code followed by its suffix
    // byte; first caches the string's first byte. A clear code need not wipe the arrays, because
    // avail limits which entries can be reached.
    unsigned short prefix[4096];
    unsigned char suffix[4096];
    unsigned char first[4096];
    // An entry's prefix is an older, lower code, so a chain visits no code twice and fits here
    // together with the one extra byte of the code == avail case.
    unsigned char stack[4097];
    int clear = 1 << minCodeSize, eoi = clear + 1;
    for (int i = 0; i < clear; ++i)
    {
        prefix[i] = 0;
        suffix[i] = (unsigned char)i;
        first[i] = (unsigned char)i;
    }
    int codeSize = minCodeSize + 1, avail = clear + 2, oldCode = -1;
    unsigned int bits = 0;
    int bitCount = 0;
    while (sink.written < pixels)
    {
        // Codes are packed from the low bit up, so a new byte goes above the bits still waiting.
        // At most 11 + 8 bits are held at once.
        while (bitCount < codeSize)
        {
            int b = in.Next();
            // A chain that ends properly but holds too few pixels is accepted; the pixels not
            // delivered keep what the image held before.
            if (b < 0)
                return in.truncated ? IMG_ERR_FILE_CORRUPT : IMG_SUCCESS;
            bits |= (unsigned int)b << bitCount;
            bitCount += 8;
        }
        int code = (int)(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear)
        {
            codeSize = minCodeSize + 1;
            avail = clear + 2;
            oldCode = -1;
            continue;
        }
        if (code == eoi)
            return IMG_SUCCESS;
        // The first code after a clear must be a plain pixel, and it adds no entry because there
        // is no previous string to extend.
        if (oldCode < 0)
        {
            if (code >= clear)
                return IMG_ERR_FILE_CORRUPT;
            sink.Put(code);
            oldCode = code;
            continue;
        }
        if (code > avail || (code == avail && avail >= 4096))
            return IMG_ERR_FILE_CORRUPT;
        int n = 0;
        int c = code;
        // The code may name the very entry about to be added: the previous string plus that
        // string's own first byte. If the previous code was pixel 5, this one yields 5, 5.
        if (code == avail)
        {
            stack[n++] = first[oldCode];
            c = oldCode;
        }
        while (c >= clear)
        {
            stack[n++] = suffix[c];
            c = prefix[c];
        }
        stack[n++] = (unsigned char)c;
        // The new entry is the previous string plus the first byte of the current one, which c
        // holds by now. A full table stays as it is until the next clear code.
        if (avail < 4096)
        {
            prefix[avail] = (unsigned short)oldCode;
            suffix[avail] = (unsigned char)c;
            first[avail] = first[oldCode];
            ++avail;
            // The width grows as soon as the next entry would need another bit: from 3 to 4 bits
            // when avail reaches 8.
            if (avail == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        // The stack holds the string last byte first, so popping it restores the order.
        while (n > 0 && sink.written < pixels)
            sink.Put(stack[--n]);
        oldCode = code;
    }
    return IMG_SUCCESS;
}

// Takes the colour table that packed announces, if any, from *pp; false when it is cut short.
bool TakeColourTable(int packed, const unsigned char** pp, const unsigned char* end, const unsigned char** table,
                     int* entries)
{
    // Without a table the outputs stay untouched, which is how the global table remains in force
    // when an image has no local one.
    if (!(packed & 0x80))
        return true;
    // The low three bits select 2 to 256 entries: a value of 2 means 8 entries, or 24 bytes.
    int n = 2 << (packed & 7);
    if (end - *pp < n * 3)
        return false;
    *table = *pp;
    *entries = n;
    *pp += n * 3;
    return true;
}

// LZW compressor writing variable-width codes into 255-byte sub-blocks.
class LzwWriter
{
public:
    explicit LzwWriter(ByteBuffer* out) : m_pOut(out), m_nBits(0), m_nCount(0), m_nPacket(0)
    {
    }
    void Code(int code, int width)
    {
        // Fewer than 8 bits wait between calls, so a code of up to 12 bits fits into the 32
        // without loss.
        m_nBits |= (unsigned int)code << m_nCount;
        m_nCount += width;
        while (m_nCount >= 8)
        {
            Byte((unsigned char)m_nBits);
            m_nBits >>= 8;
            m_nCount -= 8;
        }
    }
    // To be called once, after the last code: it pads the last partial byte with zero bits and
    // closes the chain with the zero-length block.
    void Finish()
    {
        if (m_nCount > 0)
            Byte((unsigned char)m_nBits);
        m_nCount = 0;
        FlushPacket();
        m_pOut->AppendByte(0);
    }

private:
    void Byte(unsigned char b)
    {
        m_Packet[m_nPacket++] = b;
        if (m_nPacket == 255)
            FlushPacket();
    }
    void FlushPacket()
    {
        // An empty packet would be written as length zero, which a reader takes for the end of the
        // chain.
        if (!m_nPacket)
            return;
        m_pOut->AppendByte((unsigned char)m_nPacket);
        m_pOut->Append(m_Packet, m_nPacket);
        m_nPacket = 0;
    }
    ByteBuffer* m_pOut;
    unsigned int m_nBits;
    int m_nCount;
    unsigned char m_Packet[255];
    int m_nPacket;
};

const int kHashSize = 8191;   // prime, above the 4096 codes

// prefix is the code of the longest known string that ends at the current pixel; it is written
// once the next pixel no longer extends it. Needs at least one pixel, with indexes below 1 <<
// minCodeSize. Lack of memory is reported through the buffer's failed state.
void EncodeLzw(const ImageData& image, int minCodeSize, ByteBuffer* out)
{
    int* keys = (int*)malloc(sizeof(int) * kHashSize);
    unsigned short* codes = (unsigned short*)malloc(sizeof(unsigned short) * kHashSize);
    if (!keys || !codes)
    {
        free(keys);
        free(codes);
        out->SetFailed();
        return;
    }
    LzwWriter writer(out);
    int clear = 1 << minCodeSize, eoi = clear + 1;
    int codeSize = minCodeSize + 1, next = clear + 2;
    for (int i = 0; i < kHashSize; ++i)
        keys[i] = -1;
    writer.Code(clear, codeSize);
    // Rows have no padding: the pixels are one run.
    const unsigned char* pixels = image.Pixels();
    size_t count = (size_t)image.Width() * image.Height();
    int prefix = pixels[0];
    for (size_t k = 1; k < count; ++k)
    {
        int c = pixels[k];
        // Prefix (below 4096) and pixel fill 20 bits, so a key is never negative and -1 can mark a
        // free slot.
        int key = (prefix << 8) | c;
        int slot = (int)(((unsigned int)key * 2654435761u) % kHashSize);
        // Linear probing. With minCodeSize 2 or more at most 4090 strings are stored between two
        // clears, so a free slot is always there to end the search.
        while (keys[slot] >= 0 && keys[slot] != key)
            slot = slot + 1 == kHashSize ? 0 : slot + 1;
        if (keys[slot] == key)
        {
            prefix = codes[slot];
            continue;
        }
        writer.Code(prefix, codeSize);
        if (next < 4096)
        {
            keys[slot] = key;
            codes[slot] = (unsigned short)next++;
            // Tests one entry later than the decoder, whose table runs one code behind. With
            // minCodeSize 2 both go to 4 bits after the third code: next is 9 here while avail is
            // 8 there.
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        else
        {
            // The table is full: the clear code still goes out in the old width, since the decoder
            // changes back only after reading it.
            writer.Code(clear, codeSize);
            for (int i = 0; i < kHashSize; ++i)
                keys[i] = -1;
            codeSize = minCodeSize + 1;
            next = clear + 2;
        }
        prefix = c;
    }
    writer.Code(prefix, codeSize);
    writer.Code(eoi, codeSize);
    writer.Finish();
    free(keys);
    free(codes);
}
}

bool GifCodec::IsGif(const unsigned char* data, size_t size)
{
    return size >= 6 && memcmp(data, "GIF8", 4) == 0 && (data[4] == '7' || data[4] == '9') && data[5] == 'a';
}

int GifCodec::Decode(const unsigned char* data, size_t size, ImageData* out)
{
    // Emptied first, so a refused file does not leave the previous picture behind.
    out->Free();
    if (!IsGif(data, size))
        return IMG_ERR_FILE_FORMAT;
    // Six bytes of signature and seven of screen description are read without further checks.
    if (size < 13)
        return IMG_ERR_FILE_CORRUPT;
    const unsigned char* end = data + size;
    int screenW = (int)ByteBuffer::ReadLE16(data + 6), screenH = (int)ByteBuffer::ReadLE16(data + 8);
    int packed = data[10], background = data[11];
    const unsigned char* p = data + 13;
    const unsigned char* table = 0;
    int entries = 0;
    if (!TakeColourTable(packed, &p, end, &table, &entries))
        return IMG_ERR_FILE_CORRUPT;
    for (;;)
    {
        if (p >= end)
            return IMG_ERR_FILE_CORRUPT;
        int block = *p++;
        // Extensions are skipped whatever their label, so a transparent colour or a frame delay
        // has no effect on the result.
        if (block == 0x21)
        {
            if (p >= end)
                return IMG_ERR_FILE_CORRUPT;
            ++p;   // label
            if (!SkipSubBlocks(&p, end))
                return IMG_ERR_FILE_CORRUPT;
            continue;
        }
        if (block != 0x2C)
            return IMG_ERR_FILE_CORRUPT;   // the trailer before any image, or damage
        break;
    }
    if (end - p < 9)
        return IMG_ERR_FILE_CORRUPT;
    int left = (int)ByteBuffer::ReadLE16(p), top = (int)ByteBuffer::ReadLE16(p + 2);
    int width = (int)ByteBuffer::ReadLE16(p + 4), height = (int)ByteBuffer::ReadLE16(p + 6);
    int imagePacked = p[8];
    p += 9;
    if (width == 0 || height == 0)
        return IMG_ERR_FILE_CORRUPT;
    // A local table replaces the global one.
    if (!TakeColourTable(imagePacked, &p, end, &table, &entries))
        return IMG_ERR_FILE_CORRUPT;
    // A logical screen that cannot hold the image grows to hold it.
    if (screenW < left + width)
        screenW = left + width;
    if (screenH < top + height)
        screenH = top + height;
    if (!ImageData::IsSizeAllowed(screenW, screenH))
        return IMG_ERR_TOO_LARGE;
    if (p >= end)
        return IMG_ERR_FILE_CORRUPT;
    int minCodeSize = *p++;
    if (minCodeSize < 1 || minCodeSize > 11)
        return IMG_ERR_FILE_CORRUPT;
    if (!out->Allocate(screenW, screenH, 8))
        return IMG_ERR_NO_MEMORY;
    if (table)
    {
        for (int i = 0; i < entries; ++i)
            out->SetPaletteEntry(i, table[i * 3], table[i * 3 + 1], table[i * 3 + 2]);
        out->m_nPaletteSize = entries;
    }
    else
    {
        out->SetGreyPalette();
    }
    // Where the image leaves part of the screen uncovered, that part shows the background index.
    if (left != 0 || top != 0 || width != screenW || height != screenH)
        memset(out->Pixels(), background, (size_t)out->Stride() * screenH);
    SubBlockReader reader = { p, end, 0, false, false };
    PixelSink sink = { out, left, top, width, height, (imagePacked & 0x40) != 0, 0, 0, 0, 0 };
    int status = DecodeLzw(minCodeSize, reader, sink, (long long)width * height);
    if (status == IMG_SUCCESS && reader.truncated)
        status = IMG_ERR_FILE_CORRUPT;
    // A picture that broke off is dropped, not handed over half filled.
    if (status != IMG_SUCCESS)
        out->Free();
    return status;
}

// The checks come before Clear, so an image refused by them leaves the buffer's contents alone.
int GifCodec::Encode(const ImageData& image, ByteBuffer* out)
{
    if (image.IsEmpty())
        return IMG_ERR_NOT_ALLOCATED;
    if (image.BitsPerPixel() != 8)
        return IMG_ERR_INVALID_PARAMETER;
    int w = image.Width(), h = image.Height();
    if (w > 65535 || h > 65535)
        return IMG_ERR_TOO_LARGE;
    // The smallest table that holds every index used.
    int maxIndex = image.HighestIndex();
    // A highest index of 4 is too large for depth 2 (4 entries) and gives depth 3 (8 entries).
    int depth = 1;
    while ((1 << depth) <= maxIndex)
        ++depth;
    int entries = 1 << depth;
    out->Clear();
    out->Append("GIF89a", 6);
    out->AppendLE16((unsigned int)w);
    out->AppendLE16((unsigned int)h);
    // Bit 7 announces the table; its size and the colour resolution are both stored as depth - 1,
    // so depth 3 gives 0xA2.
    out->AppendByte((unsigned char)(0x80 | ((depth - 1) << 4) | (depth - 1)));
    out->AppendByte(0);
    out->AppendByte(0);
    for (int i = 0; i < entries; ++i)
    {
        const RGBQUAD& q = image.m_Palette[i];
        unsigned char e[3] = { q.rgbRed, q.rgbGreen, q.rgbBlue };
        out->Append(e, 3);
    }
    out->AppendByte(0x2C);
    out->AppendLE16(0);
    out->AppendLE16(0);
    out->AppendLE16((unsigned int)w);
    out->AppendLE16((unsigned int)h);
    out->AppendByte(0);
    // GIF has no code size below 2, so a two-colour image uses 2 as well.
    int minCodeSize = depth < 2 ? 2 : depth;
    out->AppendByte((unsigned char)minCodeSize);
    EncodeLzw(image, minCodeSize, out);
    out->AppendByte(0x3B);
    // The appends above are not checked one by one; a failure in them or in EncodeLzw shows up
    // here.
    return out->Failed() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}
