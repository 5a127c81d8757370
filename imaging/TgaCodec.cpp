/*
 * Recognises, reads and writes Targa images held in memory. Decode relies on IsTga for the header
 * checks, loads the colour map, then walks the stored pixels in file order, unpacking runs and
 * placing each pixel according to the origin bits. Encode writes uncompressed files only, with a
 * 256-entry colour map for 8-bit images and plain 24-bit pixels for the others.
 */
#include "imaging/TgaCodec.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include <string.h>

namespace
{
// Converts one stored colour of the given depth to blue, green, red.
void ToBgr(const unsigned char* p, int depth, unsigned char* bgr)
{
    // Widens 5 bits to 8 by repeating the top bits, so that 0 stays 0, 31 becomes 255 and 16
    // becomes 132. The top bit of a 16-bit value is ignored, as is the fourth byte of a 32-bit
    // one.
    if (depth == 15 || depth == 16)
    {
        unsigned int v = ByteBuffer::ReadLE16(p);
        unsigned int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        bgr[0] = (unsigned char)((b << 3) | (b >> 2));
        bgr[1] = (unsigned char)((g << 3) | (g >> 2));
        bgr[2] = (unsigned char)((r << 3) | (r >> 2));
    }
    else
    {
        bgr[0] = p[0];
        bgr[1] = p[1];
        bgr[2] = p[2];
    }
}
}

bool TgaCodec::IsTga(const unsigned char* data, size_t size)
{
    // Targa has no signature at its start, so the header is judged by whether its fields make
    // sense together. Other data can pass by chance, so test for formats with a signature first.
    if (size < 18)
        return false;
    int cmType = data[1], type = data[2];
    int cmLength = (int)ByteBuffer::ReadLE16(data + 5), cmDepth = data[7];
    int width = (int)ByteBuffer::ReadLE16(data + 12), height = (int)ByteBuffer::ReadLE16(data + 14), depth = data[16];
    if (cmType > 1 || width == 0 || height == 0)
        return false;
    if (data[17] & 0xC0)
        return false;   // interleaving was never used in practice
    // Bit 3 marks run-length coding, so types 9, 10 and 11 are checked as 1, 2 and 3.
    int base = type & ~8;
    if ((type & 8) && base == 0)
        return false;
    switch (base)
    {
    case 1:
        if (cmType != 1 || (depth != 8 && depth != 16))
            return false;
        break;
    case 2:
        if (depth != 15 && depth != 16 && depth != 24 && depth != 32)
            return false;
        break;
    case 3:
        if (depth != 8 && depth != 16)
            return false;
        break;
    default:
        return false;
    }
    // Checked for true-colour images as well, because Decode has to step over their colour map to
    // find the pixels.
    if (cmType == 1 && (cmLength == 0 || (cmDepth != 15 && cmDepth != 16 && cmDepth != 24 && cmDepth != 32)))
        return false;
    return true;
}

int TgaCodec::Decode(const unsigned char* data, size_t size, ImageData* out)
{
    out->Free();
    if (!IsTga(data, size))
        return size < 18 ? IMG_ERR_FILE_CORRUPT : IMG_ERR_FILE_FORMAT;
    int idLength = data[0], cmType = data[1], type = data[2];
    int cmFirst = (int)ByteBuffer::ReadLE16(data + 3), cmLength = (int)ByteBuffer::ReadLE16(data + 5);
    int cmDepth = data[7];
    int width = (int)ByteBuffer::ReadLE16(data + 12), height = (int)ByteBuffer::ReadLE16(data + 14), depth = data[16];
    int descriptor = data[17];
    bool rle = (type & 8) != 0;
    // Equals the base type IsTga accepted, as that refuses types with higher bits set.
    int base = type & 7;
    if (!ImageData::IsSizeAllowed(width, height))
        return IMG_ERR_TOO_LARGE;

    size_t pos = 18 + idLength;
    // Rounds up to whole bytes, so a 15-bit entry takes 2.
    size_t cmEntryBytes = (cmDepth + 7) / 8;
    const unsigned char* colourMap = 0;
    if (cmType == 1)
    {
        if (pos + cmEntryBytes * cmLength > size)
            return IMG_ERR_FILE_CORRUPT;
        colourMap = data + pos;
        pos += cmEntryBytes * cmLength;
    }
    // A colour map that fits the 256 palette slots keeps the image at 8 bits.
    bool paletted = (base == 1 && depth == 8 && cmFirst + cmLength <= 256) || (base == 3 && depth == 8);
    // A map with cmFirst 200 and cmLength 100 would end at 300, past the palette, so such an image
    // becomes 24 bits and each index is looked up in the loop below.
    if (!out->Allocate(width, height, paletted ? 8 : 24))
        return IMG_ERR_NO_MEMORY;
    if (base == 3 && paletted)
    {
        out->SetGreyPalette();
    }
    else if (paletted)
    {
        for (int i = 0; i < cmLength; ++i)
        {
            unsigned char bgr[3];
            ToBgr(colourMap + i * cmEntryBytes, cmDepth, bgr);
            // Entries go to their file index, so the pixel bytes can be stored unchanged, without
            // subtracting cmFirst.
            out->SetPaletteEntry(cmFirst + i, bgr[2], bgr[1], bgr[0]);
        }
        out->m_nPaletteSize = cmFirst + cmLength;
    }

    int pixelBytes = (depth + 7) / 8;
    bool topOrigin = (descriptor & 0x20) != 0;
    bool rightOrigin = (descriptor & 0x10) != 0;
    long long total = (long long)width * height;
    long long done = 0;
    int runLeft = 0;
    bool runRepeat = false;
    const unsigned char* value = 0;
    const unsigned char* end = data + size;
    const unsigned char* p = data + pos;
    // done counts pixels in file order across the whole image, and the run state isn't reset at
    // the end of a row, so a run may continue into the next one. The loop stops early when the
    // data runs out.
    while (done < total)
    {
        // A pixel reads its value from the file unless it repeats the one of its run.
        bool fresh = true;
        if (rle)
        {
            if (runLeft == 0)
            {
                if (p >= end)
                    break;
                // The high bit tells a repeated value from literal pixels, and the low 7 bits hold
                // the count less one: 0x83 repeats one value 4 times, 0x03 is followed by 4
                // separate values. The first pixel of either kind reads from the file.
                runRepeat = (*p & 0x80) != 0;
                runLeft = (*p & 0x7F) + 1;
                ++p;
            }
            else
            {
                fresh = !runRepeat;
            }
            --runLeft;
        }
        if (fresh)
        {
            // Compares the bytes left with one whole pixel, so a value cut off at the end of the
            // data isn't read.
            if (end - p < pixelBytes)
                break;
            value = p;
            p += pixelBytes;
        }
        // With width 10 and height 4, stored pixel 23 is column 3 of stored row 2; with a bottom
        // origin it goes to image row 4 - 1 - 2 = 1.
        int fx = (int)(done % width), fy = (int)(done / width);
        int x = rightOrigin ? width - 1 - fx : fx;
        int y = topOrigin ? fy : height - 1 - fy;
        unsigned char* d = out->Row(y);
        if (paletted)
        {
            d[x] = value[0];
        }
        else if (base == 1)
        {
            int index = depth == 8 ? value[0] : (int)ByteBuffer::ReadLE16(value);
            index -= cmFirst;
            unsigned char bgr[3] = { 0, 0, 0 };
            // Indexes outside the stored map come out black instead of reading beyond it.
            if (index >= 0 && index < cmLength)
                ToBgr(colourMap + index * cmEntryBytes, cmDepth, bgr);
            memcpy(d + x * 3, bgr, 3);
        }
        else if (base == 3)
        {
            d[x * 3] = d[x * 3 + 1] = d[x * 3 + 2] = value[0];   // grey with alpha
        }
        else
        {
            ToBgr(value, depth, d + x * 3);
        }
        ++done;
    }
    // An incomplete image is dropped as a whole; the rows decoded so far aren't returned.
    if (done < total)
    {
        out->Free();
        return IMG_ERR_FILE_CORRUPT;
    }
    return IMG_SUCCESS;
}

int TgaCodec::Encode(const ImageData& image, ByteBuffer* out)
{
    if (image.IsEmpty())
        return IMG_ERR_NOT_ALLOCATED;
    int w = image.Width(), h = image.Height();
    // The header stores each dimension in 16 bits, so larger images can't be described.
    if (w > 65535 || h > 65535)
        return IMG_ERR_TOO_LARGE;
    bool paletted = image.BitsPerPixel() == 8;
    out->Clear();
    out->AppendByte(0);   // no image id
    out->AppendByte(paletted ? 1 : 0);
    out->AppendByte(paletted ? 1 : 2);
    // Colour map from entry 0: 256 entries of 24 bits.
    out->AppendLE16(0);
    // All 256 entries are written whatever the palette size, so every possible pixel value has
    // one.
    out->AppendLE16(paletted ? 256 : 0);
    out->AppendByte(paletted ? 24 : 0);
    out->AppendLE16(0);   // x and y origin
    out->AppendLE16(0);
    out->AppendLE16((unsigned int)w);
    out->AppendLE16((unsigned int)h);
    out->AppendByte(paletted ? 8 : 24);
    out->AppendByte(0);   // bottom-left origin, no alpha
    if (paletted)
        for (int i = 0; i < 256; ++i)
        {
            const RGBQUAD& q = image.m_Palette[i];
            unsigned char e[3] = { q.rgbBlue, q.rgbGreen, q.rgbRed };
            out->Append(e, 3);
        }
    // Targa rows have no padding, so only the pixel bytes of each row are written.
    size_t rowBytes = (size_t)w * (paletted ? 1 : 3);
    // The last row goes first, to match the bottom-left origin in the header.
    for (int y = h - 1; y >= 0; --y)
        out->Append(image.Row(y), rowBytes);
    static const char kFooter[] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
    out->Append(kFooter, sizeof(kFooter));   // includes the closing NUL
    // The appends above aren't checked one by one; the buffer's failure flag is tested once here.
    return out->Failed() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}
