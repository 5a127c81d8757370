/*
 * Turns Windows bitmap bytes into an ImageData and back. Decode checks the headers, settles the
 * pixel layout, allocates the image and loads any palette, then either hands the pixels to
 * DecodeRle or unpacks them row by row, with MaskShape and ExtractField serving 16 and 32 bits.
 * Files of up to 8 bits become 8-bit images, deeper ones 24-bit. Once the image is allocated, each
 * failure frees it before returning. Encode writes headers, palette and rows in file order through
 * a ByteBuffer.
 */
#include "imaging/BmpCodec.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include <string.h>

namespace
{
// Shift and width of a contiguous bit mask, for scaling a field to 8 bits.
void MaskShape(unsigned int mask, int* shift, int* bits)
{
    *shift = 0;
    *bits = 0;
    // An empty mask would keep the next loop shifting forever; zero bits makes ExtractField return
    // 0.
    if (!mask)
        return;
    while (!(mask & 1))
    {
        mask >>= 1;
        ++*shift;
    }
    while (mask & 1)
    {
        mask >>= 1;
        ++*bits;
    }
}

unsigned char ExtractField(unsigned int value, unsigned int mask, int shift, int bits)
{
    if (!bits)
        return 0;
    unsigned int v = (value & mask) >> shift;
    unsigned int maxv = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    // Scales 0..maxv to 0..255, adding half the divisor to round: a 5-bit 16 gives (16 * 255 + 15)
    // / 31 = 132.
    return (unsigned char)((v * 255u + maxv / 2) / maxv);
}

// Decodes RLE8 (bits 8) or RLE4 (bits 4) into an 8-bit image whose row 0 is the bottom row.
int DecodeRle(const unsigned char* p, const unsigned char* end, int bits, ImageData* img)
{
    int w = img->Width(), h = img->Height();
    int x = 0, y = 0;   // y counts from the bottom
    // Data comes in byte pairs: a nonzero first byte is a run length, a zero one an escape chosen
    // by the second byte. Pixels that no code reaches keep what Allocate left there.
    while (p + 2 <= end)
    {
        int count = p[0], value = p[1];
        p += 2;
        if (count > 0)
        {
            for (int i = 0; i < count; ++i, ++x)
            {
                // RLE4 runs alternate two nibbles, high one first: count 3 with value 0x4A writes
                // 4, 10, 4.
                int index = bits == 8 ? value : ((i & 1) ? (value & 15) : (value >> 4));
                // A run may pass the right or top edge: x still advances, but nothing is written
                // outside the image.
                if (x < w && y < h)
                    img->Row(h - 1 - y)[x] = (unsigned char)index;
            }
            continue;
        }
        if (value == 0)
        {
            x = 0;
            ++y;
        }
        else if (value == 1)
        {
            return IMG_SUCCESS;
        }
        else if (value == 2)
        {
            if (p + 2 > end)
                return IMG_ERR_FILE_CORRUPT;
            x += p[0];
            y += p[1];
            p += 2;
        }
        else
        {
            int n = value;
            int bytes = bits == 8 ? n : (n + 1) / 2;
            // Literal pixels are padded to an even byte count: 5 RLE4 pixels need 3 bytes and
            // occupy 4.
            int padded = (bytes + 1) & ~1;
            if (end - p < padded)
                return IMG_ERR_FILE_CORRUPT;
            for (int i = 0; i < n; ++i, ++x)
            {
                int index = bits == 8 ? p[i] : ((i & 1) ? (p[i / 2] & 15) : (p[i / 2] >> 4));
                if (x < w && y < h)
                    img->Row(h - 1 - y)[x] = (unsigned char)index;
            }
            p += padded;
        }
        // y equal to h is normal after the top row's end-of-line code, with the end marker still
        // to come. Beyond that nothing can land in the image, because y never decreases.
        if (y > h)
            break;
    }
    // A missing end-of-bitmap marker still leaves a usable image.
    return IMG_SUCCESS;
}
}

bool BmpCodec::IsBmp(const unsigned char* data, size_t size)
{
    return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

int BmpCodec::Decode(const unsigned char* data, size_t size, ImageData* out)
{
    out->Free();
    if (!IsBmp(data, size))
        return IMG_ERR_FILE_FORMAT;
    // The 14-byte file header plus the smallest info header; this also keeps size - 14 from
    // wrapping in the next check.
    if (size < 14 + 12)
        return IMG_ERR_FILE_CORRUPT;
    unsigned int offBits = ByteBuffer::ReadLE32(data + 10);
    unsigned int hdrSize = ByteBuffer::ReadLE32(data + 14);
    if (hdrSize < 12 || hdrSize > size - 14)
        return IMG_ERR_FILE_CORRUPT;
    const unsigned char* h = data + 14;
    int width, height, bitCount;
    unsigned int compression = 0, clrUsed = 0;
    bool core = hdrSize < 40;
    if (core)
    {
        if (hdrSize != 12)
            return IMG_ERR_UNSUPPORTED;
        width = (int)ByteBuffer::ReadLE16(h + 4);
        height = (int)(short)ByteBuffer::ReadLE16(h + 6);
        bitCount = (int)ByteBuffer::ReadLE16(h + 10);
    }
    else
    {
        width = (int)ByteBuffer::ReadLE32(h + 4);
        height = (int)ByteBuffer::ReadLE32(h + 8);
        bitCount = (int)ByteBuffer::ReadLE16(h + 14);
        compression = ByteBuffer::ReadLE32(h + 16);
        clrUsed = ByteBuffer::ReadLE32(h + 32);
    }
    bool topDown = height < 0;
    if (topDown)
    {
        // This value has no positive counterpart in an int, so negating it would overflow.
        if (height == (int)0x80000000)
            return IMG_ERR_FILE_CORRUPT;
        height = -height;
    }
    if (width <= 0 || height <= 0)
        return IMG_ERR_FILE_CORRUPT;
    if (!ImageData::IsSizeAllowed(width, height))
        return IMG_ERR_TOO_LARGE;

    unsigned int masks[3] = { 0, 0, 0 };
    bool rle = false;
    switch (compression)
    {
    // Uncompressed 16-bit pixels hold five bits per channel and 32-bit ones eight, with the masks
    // in the order red, green, blue. Other depths leave the masks zero and extract no fields.
    case 0:
        if (bitCount == 16)
        {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        }
        else if (bitCount == 32)
        {
            masks[0] = 0xFF0000;
            masks[1] = 0xFF00;
            masks[2] = 0xFF;
        }
        break;
    case 1:
    case 2:
        // DecodeRle always fills from the bottom row up, so a top-down height is refused along
        // with a mismatched depth.
        if (bitCount != (compression == 1 ? 8 : 4) || topDown)
            return IMG_ERR_FILE_CORRUPT;
        rle = true;
        break;
    case 3:
    case 6:
        if (bitCount != 16 && bitCount != 32)
            return IMG_ERR_FILE_CORRUPT;
        // The masks follow a 40-byte header, or sit inside a longer one.
        if (hdrSize < 52 && size < 14 + 40 + 12)
            return IMG_ERR_FILE_CORRUPT;
        masks[0] = ByteBuffer::ReadLE32(h + 40);
        masks[1] = ByteBuffer::ReadLE32(h + 44);
        masks[2] = ByteBuffer::ReadLE32(h + 48);
        break;
    default:
        return IMG_ERR_UNSUPPORTED;   // JPEG or PNG inside a bitmap, CMYK and the like
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return IMG_ERR_UNSUPPORTED;

    bool paletted = bitCount <= 8;
    if (!out->Allocate(width, height, paletted ? 8 : 24))
        return IMG_ERR_NO_MEMORY;

    if (paletted)
    {
        unsigned int entries = clrUsed ? clrUsed : (1u << bitCount);
        if (entries > 256)
            entries = 256;
        size_t entrySize = core ? 3 : 4;
        size_t palOffset = 14 + hdrSize;
        // Some writers leave room for fewer entries than they declare: take what is there.
        size_t room = offBits > palOffset ? (offBits - palOffset) / entrySize : 0;
        // With offBits 118, palOffset 54 and 4-byte entries, room is 64 / 4 = 16, so a count of
        // 256 drops to 16.
        if (room < entries)
            entries = (unsigned int)room;
        if (palOffset + entries * entrySize > size)
        {
            out->Free();
            return IMG_ERR_FILE_CORRUPT;
        }
        for (unsigned int i = 0; i < entries; ++i)
        {
            const unsigned char* e = data + palOffset + i * entrySize;
            out->SetPaletteEntry((int)i, e[2], e[1], e[0]);
        }
        out->m_nPaletteSize = entries ? (int)entries : (1 << bitCount);
    }

    // Must precede the size - offBits below, which would otherwise wrap.
    if (offBits >= size)
    {
        out->Free();
        return IMG_ERR_FILE_CORRUPT;
    }
    const unsigned char* pixels = data + offBits;
    if (rle)
    {
        int status = DecodeRle(pixels, data + size, bitCount, out);
        if (status != IMG_SUCCESS)
            out->Free();
        return status;
    }

    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, giving 16 bytes.
    size_t rowBytes = (((size_t)width * bitCount + 31) / 32) * 4;
    // Dividing avoids overflow in rowBytes * height. The last row must be complete too, padding
    // included.
    if ((size - offBits) / rowBytes < (size_t)height)
    {
        out->Free();
        return IMG_ERR_FILE_CORRUPT;
    }
    int shift[3], bits[3];
    for (int c = 0; c < 3; ++c)
        MaskShape(masks[c], &shift[c], &bits[c]);
    for (int fy = 0; fy < height; ++fy)
    {
        const unsigned char* s = pixels + fy * rowBytes;
        unsigned char* d = out->Row(topDown ? fy : height - 1 - fy);
        switch (bitCount)
        {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            for (int x = 0; x < width; ++x)
                d[x] = (s[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                d[x] = (x & 1) ? (s[x >> 1] & 15) : (s[x >> 1] >> 4);
            break;
        case 8:
            memcpy(d, s, width);
            break;
        case 24:
            memcpy(d, s, (size_t)width * 3);
            break;
        default:
            for (int x = 0; x < width; ++x, d += 3)
            {
                unsigned int v =
                    bitCount == 16 ? ByteBuffer::ReadLE16(s + x * 2) : ByteBuffer::ReadLE32(s + x * 4);
                // The image stores blue, green, red, so the red mask feeds d[2]. Bits outside the
                // masks are dropped.
                d[2] = ExtractField(v, masks[0], shift[0], bits[0]);
                d[1] = ExtractField(v, masks[1], shift[1], bits[1]);
                d[0] = ExtractField(v, masks[2], shift[2], bits[2]);
            }
            break;
        }
    }
    return IMG_SUCCESS;
}

int BmpCodec::Encode(const ImageData& image, ByteBuffer* out)
{
    if (image.IsEmpty())
        return IMG_ERR_NOT_ALLOCATED;
    int w = image.Width(), h = image.Height();
    int bits = image.BitsPerPixel();
    unsigned int rowBytes = ((unsigned int)w * bits + 31) / 32 * 4;
    unsigned int paletteEntries = bits == 8 ? 256 : 0;
    unsigned int offBits = 14 + 40 + paletteEntries * 4;
    // Summed in 64 bits so that the limit is tested before total and rowBytes * h are written as
    // 32-bit fields.
    unsigned long long total = offBits + (unsigned long long)rowBytes * h;
    if (total > 0x7FFFFFFFull)
        return IMG_ERR_TOO_LARGE;
    out->Clear();
    out->AppendByte('B');
    out->AppendByte('M');
    out->AppendLE32((unsigned int)total);
    out->AppendLE32(0);
    out->AppendLE32(offBits);
    out->AppendLE32(40);
    out->AppendLE32((unsigned int)w);
    out->AppendLE32((unsigned int)h);
    out->AppendLE16(1);
    out->AppendLE16((unsigned int)bits);
    out->AppendLE32(0);
    out->AppendLE32(rowBytes * h);
    out->AppendLE32(2835);   // 72 dots per inch
    out->AppendLE32(2835);
    out->AppendLE32(paletteEntries);
    out->AppendLE32(0);
    // All 256 entries are written whatever m_nPaletteSize holds, because offBits already counts
    // them.
    for (unsigned int i = 0; i < paletteEntries; ++i)
    {
        const RGBQUAD& q = image.m_Palette[i];
        unsigned char e[4] = { q.rgbBlue, q.rgbGreen, q.rgbRed, 0 };
        out->Append(e, 4);
    }
    unsigned char pad[4] = { 0, 0, 0, 0 };
    size_t used = (size_t)w * (bits / 8);
    for (int y = h - 1; y >= 0; --y)
    {
        out->Append(image.Row(y), used);
        // Five 24-bit pixels use 15 bytes and get 1 byte of padding; Append ignores a count of 0.
        out->Append(pad, rowBytes - used);
    }
    return out->Failed() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}
