/*
 * Converts PNG data in memory to and from ImageData by way of libpng. The small callbacks replace
 * libpng's file access and error output: reads come from a cursor over the input, writes go to a
 * ByteBuffer, and errors jump back to the setjmp in Decode or Encode, where the libpng structures
 * are released. Decode sets up transformations so that rows arrive as 8-bit indexes or
 * blue-green-red triples, ready to be read directly into the image.
 */
#include "imaging/PngCodec.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include <png.h>
#include <string.h>

// libpng reports errors by longjmp: the functions that call it hold no object with a
// destructor, and what they change after setjmp and need afterwards is volatile.

namespace
{
struct PngMemoryReader
{
    const unsigned char* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep dst, png_size_t count)
{
    PngMemoryReader* r = (PngMemoryReader*)png_get_io_ptr(png);
    // pos never passes size, so the subtraction can't wrap, which adding count to pos could.
    // png_error doesn't return, so nothing is copied from a truncated file.
    if (count > r->size - r->pos)
        png_error(png, "unexpected end of file");
    memcpy(dst, r->data + r->pos, count);
    r->pos += count;
}

void WriteToBuffer(png_structp png, png_bytep src, png_size_t count)
{
    ByteBuffer* out = (ByteBuffer*)png_get_io_ptr(png);
    out->Append(src, count);
    // Append has no result to test here, so the buffer's failure flag is turned into a libpng
    // error, which ends Encode with IMG_ERR_NO_MEMORY.
    if (out->Failed())
        png_error(png, "out of memory");
}

// Needed although it is empty: given a null flush function, libpng normally installs its stdio
// one, which would take the ByteBuffer for a FILE.
void FlushNothing(png_structp)
{
}

// libpng requires that an error handler doesn't return. The message is dropped and only the jump
// is kept.
void SilentError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void SilentWarning(png_structp, png_const_charp)
{
}
}

bool PngCodec::IsPng(const unsigned char* data, size_t size)
{
    // The length is tested first so that the comparison doesn't read past a short input.
    return size >= 8 && png_sig_cmp((png_const_bytep)data, 0, 8) == 0;
}

int PngCodec::Decode(const unsigned char* data, size_t size, ImageData* out)
{
    out->Free();
    if (!IsPng(data, size))
        return IMG_ERR_FILE_FORMAT;
    PngMemoryReader reader = { data, size, 0 };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, 0, SilentError, SilentWarning);
    if (!png)
        return IMG_ERR_NO_MEMORY;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, 0, 0);
        return IMG_ERR_NO_MEMORY;
    }
    // Holds the code that the next error will return. It is changed just before a step that fails
    // for another reason and set back to corrupt afterwards.
    volatile int status = IMG_ERR_FILE_CORRUPT;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, 0);
        out->Free();
        return status;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, 0, 0);
    // The dimensions are checked as unsigned values before the casts, since a width above
    // 0x7FFFFFFF would turn negative as an int.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF || !ImageData::IsSizeAllowed((int)width, (int)height))
    {
        status = IMG_ERR_TOO_LARGE;
        png_error(png, "too large");
    }
    // Both flags describe the file's own colour type. Grey with alpha counts as grey, because only
    // the colour bit is tested and the alpha is stripped below.
    bool paletted = colourType == PNG_COLOR_TYPE_PALETTE;
    bool grey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    if (paletted && bitDepth < 8)
        png_set_packing(png);
    if (grey && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (!paletted && !grey)
        png_set_bgr(png);
    int passes = png_set_interlace_handling(png);
    // Has to follow the transformations above; only then does png_get_rowbytes describe the
    // converted rows.
    png_read_update_info(png, info);
    status = IMG_ERR_NO_MEMORY;
    if (!out->Allocate((int)width, (int)height, (paletted || grey) ? 8 : 24))
        png_error(png, "no memory");
    status = IMG_ERR_FILE_CORRUPT;
    // libpng writes this many bytes through each Row pointer, so a mismatch has to stop the
    // decoding before the first row is read.
    if (png_get_rowbytes(png, info) != (png_size_t)out->Stride())
        png_error(png, "unexpected row size");
    if (paletted)
    {
        png_colorp palette = 0;
        int entries = 0;
        if (!png_get_PLTE(png, info, &palette, &entries) || entries <= 0 || entries > 256)
            png_error(png, "no palette");
        for (int i = 0; i < entries; ++i)
            out->SetPaletteEntry(i, palette[i].red, palette[i].green, palette[i].blue);
        out->m_nPaletteSize = entries;
    }
    else if (grey)
    {
        out->SetGreyPalette();
    }
    // An interlaced file takes several passes over the same rows, each filling in more pixels, so
    // the rows must keep their contents between passes. Other files take one pass.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < (int)height; ++y)
            png_read_row(png, out->Row(y), 0);
    // Reads the chunks after the pixels too, so a file cut off behind its last row still fails and
    // gives no image.
    png_read_end(png, 0);
    png_destroy_read_struct(&png, &info, 0);
    return IMG_SUCCESS;
}

int PngCodec::Encode(const ImageData& image, int compressionLevel, ByteBuffer* out)
{
    if (image.IsEmpty())
        return IMG_ERR_NOT_ALLOCATED;
    out->Clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, 0, SilentError, SilentWarning);
    if (!png)
        return IMG_ERR_NO_MEMORY;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_write_struct(&png, 0);
        return IMG_ERR_NO_MEMORY;
    }
    // Any libpng error lands here and is reported as out of memory. The buffer may then hold part
    // of a file, so callers must check the result before using it.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return IMG_ERR_NO_MEMORY;
    }
    png_set_write_fn(png, out, WriteToBuffer, FlushNothing);
    if (compressionLevel >= 0 && compressionLevel <= 9)
        png_set_compression_level(png, compressionLevel);
    bool paletted = image.BitsPerPixel() == 8;
    png_set_IHDR(png, info, (png_uint_32)image.Width(), (png_uint_32)image.Height(), 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletted)
    {
        png_color palette[256];
        int entries = image.m_nPaletteSize > 0 && image.m_nPaletteSize <= 256 ? image.m_nPaletteSize : 256;
        // Every index in use must have an entry.
        int highest = image.HighestIndex();
        // With a palette size of 16 and a pixel of index 20, 21 entries are written; a PNG whose
        // pixels point past its palette is invalid.
        if (highest >= entries)
            entries = highest + 1;
        for (int i = 0; i < entries; ++i)
        {
            palette[i].red = image.m_Palette[i].rgbRed;
            palette[i].green = image.m_Palette[i].rgbGreen;
            palette[i].blue = image.m_Palette[i].rgbBlue;
        }
        png_set_PLTE(png, info, palette, entries);
    }
    png_write_info(png, info);
    // Affects only the pixel rows; the palette entries above were already copied colour by colour.
    if (!paletted)
        png_set_bgr(png);
    for (int y = 0; y < image.Height(); ++y)
        png_write_row(png, (png_const_bytep)image.Row(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out->Failed() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}
