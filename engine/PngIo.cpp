/*
 * Moves a picture between a 24-bit image and a PNG stream through libpng, by way of a one-row
 * buffer and callbacks that work on the RawFile. A failure during the transfer goes through
 * png_error, whose handler stores the text in m_szError and jumps back to the setjmp branch, which
 * frees the row and the libpng structs. Reading also counts down the bytes left before the given
 * end and notes failed allocations in m_bOutOfMemory.
 */
#include "engine/PngIo.h"
#include "engine/CDib24.h"
#include "engine/RawFile.h"
#include <png.h>
#include <stdlib.h>
#include <string.h>

// Nothing with a destructor may live in the functions below between setjmp and the end of
// the transfer: libpng's longjmp would skip it.

namespace
{
const char kCreateStructFailed[] = "Failed to create PNG structure";
const char kCreateInfoFailed[] = "Failed to initialize PNG info structure";
const char kSaveFailed[] = "Error saving PNG file";

// dest must hold 256 bytes. A 300-character message is cut to its first 255, and the last byte is
// set by hand because strncpy adds no NUL when it cuts.
void CopyError(char* dest, const char* text)
{
    strncpy(dest, text != nullptr ? text : "", 255);
    dest[255] = 0;
}

// libpng requires that an error handler does not return, so this one leaves by the jump to the
// setjmp of the running transfer.
void PngErrorCallback(png_structp png, png_const_charp message)
{
    char* error = (char*)png_get_error_ptr(png);
    if (error != nullptr)
        CopyError(error, message);
    png_longjmp(png, 1);
}

void PngWarningCallback(png_structp, png_const_charp)
{
}

// The library's own memory, so that a failure there is told apart from damaged data.
png_voidp PngMalloc(png_structp png, png_alloc_size_t size)
{
    void* p = malloc(size);
    if (p == nullptr)
    {
        // The memory pointer is the m_bOutOfMemory that ReadPng handed over; libpng itself reports
        // the null result as an error.
        bool* outOfMemory = (bool*)png_get_mem_ptr(png);
        if (outOfMemory != nullptr)
            *outOfMemory = true;
    }
    return p;
}

void PngFree(png_structp, png_voidp p)
{
    free(p);
}

void PngReadCallback(png_structp png, png_bytep data, png_size_t length)
{
    PngIo* io = (PngIo*)png_get_io_ptr(png);
    if (length == 0)
        return;
    // The check comes before the subtraction because a negative count means no limit. With 10
    // bytes left, a request for 12 fails instead of turning the count into -2 and lifting the
    // limit.
    if (io->m_nBytesLeft >= 0)
    {
        if (length > (png_size_t)io->m_nBytesLeft)
            png_error(png, "The PNG datastream runs past its record");
        io->m_nBytesLeft -= (long)length;
    }
    // The length test keeps the cast to int from going negative.
    if (length > 0x7FFFFFFF || io->m_pFile->Read(data, (int)length, 1) != 1)
        png_error(png, "Read Error");
}
}

PngIo::PngIo() : m_pImage(nullptr), m_pFile(nullptr), m_nBytesLeft(-1), m_bOutOfMemory(false)
{
    m_szError[0] = 0;
}

void PngIo::SetError(const char* text)
{
    CopyError(m_szError, text);
}

bool PngIo::ReadPng(CDib24* image, RawFile* file, long end)
{
    m_pImage = image;
    m_pFile = file;
    m_szError[0] = 0;
    m_bOutOfMemory = false;
    m_nBytesLeft = -1;
    if (image == nullptr || file == nullptr || !file->IsOpen() || image->m_pBits == nullptr)
    {
        SetError("No picture or file to read the PNG into");
        return false;
    }
    if (end >= 0)
    {
        // With the file at 1000 and an end of 1500, 500 bytes may be read. A start equal to the
        // end passes here, and the first read then fails.
        long start = file->Tell();
        if (start < 0 || start > end)
        {
            SetError("The PNG datastream runs past its record");
            return false;
        }
        m_nBytesLeft = end - start;
    }

    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, m_szError, PngErrorCallback,
                                               PngWarningCallback, &m_bOutOfMemory, PngMalloc, PngFree);
    if (png == nullptr)
    {
        m_bOutOfMemory = true;
        SetError(kCreateStructFailed);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        m_bOutOfMemory = true;
        SetError(kCreateInfoFailed);
        return false;
    }

    // Volatile because row changes after setjmp; otherwise its value after the jump would be
    // indeterminate and the wrong pointer could be freed. While it is still null, free does
    // nothing.
    png_bytep volatile row = nullptr;
    if (setjmp(png_jmpbuf(png)))
    {
        free(row);
        png_destroy_read_struct(&png, &info, nullptr);
        // The handler's own text is kept; this one only fills in for an empty message. Rows copied
        // before the failure stay in the image.
        if (m_szError[0] == 0)
            SetError("PNG read error");
        return false;
    }

    png_set_read_fn(png, this, PngReadCallback);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if ((int)width != image->m_nWidth || (int)height != image->m_nHeight || width > 0x7FFFFFF)
        png_error(png, "The PNG picture has another size than its record");

    // Every other pixel format is brought to 8-bit blue-green-red on the way in.
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    // Grey samples of 1, 2 or 4 bits are widened to 8 before each is repeated for three channels.
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
    {
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (bitDepth == 16)
        png_set_scale_16(png);
    // Transparency becomes an alpha channel, which is then stripped, so the row ends up with three
    // bytes per pixel.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    // Must follow the conversions above, so that the row size asked for next describes the
    // converted pixels.
    png_read_update_info(png, info);

    const size_t rowBytes = png_get_rowbytes(png, info);
    // A picture 5 pixels wide must give 15 bytes; any other count would not match the copies
    // below.
    const size_t pixelBytes = (size_t)width * 3;
    if (rowBytes != pixelBytes)
        png_error(png, "Unexpected PNG row layout");
    // A refusal leaves row null and so takes the same path as a failed malloc.
    if (!PixelAllocationRefused(PixelAllocationPngRow))
        row = (png_bytep)malloc(rowBytes + 10);
    if (row == nullptr)
    {
        m_bOutOfMemory = true;
        png_error(png, "Out of memory reading PNG");
    }

    for (int pass = 0; pass < passes; ++pass)
    {
        for (int y = 0; y < image->m_nHeight; ++y)
        {
            BYTE* dest = image->GetPixelAddress(0, y);
            // Later passes fill in only some pixels of the row; the rest must stay.
            if (pass > 0)
                memcpy(row, dest, pixelBytes);
            png_read_row(png, row, nullptr);
            // Copies the pixels alone, leaving any padding at the end of the image row untouched.
            memcpy(dest, row, pixelBytes);
        }
    }
    png_read_end(png, nullptr);

    free(row);
    row = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

#ifndef VQ_PLAYER

namespace
{
void PngWriteCallback(png_structp png, png_bytep data, png_size_t length)
{
    RawFile* file = (RawFile*)png_get_io_ptr(png);
    if (length == 0)
        return;
    // Only an error that this write brings on stops the transfer here; one already set is caught
    // by the check at the end of WritePng.
    bool hadError = file->HasError();
    if (length > 0x7FFFFFFF)
        png_error(png, "Write Error");
    file->Write(data, (int)length, 1);
    if (!hadError && file->HasError())
        png_error(png, "Write Error");
}

void PngFlushCallback(png_structp png)
{
    RawFile* file = (RawFile*)png_get_io_ptr(png);
    if (!file->Flush())
        png_error(png, "Write Error");
}
}

bool PngIo::WritePng(CDib24* image, RawFile* file)
{
    m_pImage = image;
    m_pFile = file;
    m_szError[0] = 0;
    if (image == nullptr || file == nullptr || !file->IsOpen() || image->m_pBits == nullptr)
    {
        SetError(kSaveFailed);
        return false;
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, m_szError, PngErrorCallback, PngWarningCallback);
    if (png == nullptr)
    {
        SetError(kCreateStructFailed);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        SetError(kCreateInfoFailed);
        return false;
    }

    png_bytep volatile row = nullptr;
    if (setjmp(png_jmpbuf(png)))
    {
        free(row);
        png_destroy_write_struct(&png, &info);
        // Replaces whatever text the handler stored, so a failed transfer reports the same general
        // message whatever its cause.
        SetError(kSaveFailed);
        return false;
    }

    png_set_write_fn(png, file, PngWriteCallback, PngFlushCallback);
    png_set_IHDR(png, info, (png_uint_32)image->m_nWidth, (png_uint_32)image->m_nHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    const size_t pixelBytes = (size_t)image->m_nWidth * 3;
    row = (png_bytep)malloc((size_t)image->m_nStride + 10);
    if (row == nullptr)
        png_error(png, "Out of memory writing PNG");
    for (int y = 0; y < image->m_nHeight; ++y)
    {
        // The swap is done on a copy, so the image keeps its blue-green-red order: bytes 10, 20,
        // 30 are written as 30, 20, 10.
        memcpy(row, image->GetPixelAddress(0, y), pixelBytes);
        for (size_t i = 0; i < pixelBytes; i += 3)
        {
            png_byte t = row[i];
            row[i] = row[i + 2];
            row[i + 2] = t;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);

    free(row);
    row = nullptr;
    png_destroy_write_struct(&png, &info);
    // Reached even when libpng saw no failure, so an error the file carried from before the call
    // also makes the result false.
    if (file->HasError())
    {
        SetError(kSaveFailed);
        return false;
    }
    return true;
}

#endif
