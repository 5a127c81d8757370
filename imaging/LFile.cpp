/*
 * Loads an image file into a bitmap object and saves the bitmap back, choosing the codec on
 * loading by content and on saving by the caller's format number. Loading reads the whole file
 * into memory, decodes it into a local image, converts the depth if asked and only then hands the
 * result to the bitmap. Saving runs the other way: convert, encode into a memory buffer, then
 * write the file in one go. Both need SetBitmap and SetFileName to have been called first.
 */
#include "imaging/LFile.h"
#include "imaging/LBitmapBase.h"
#include "imaging/ImagingConst.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ColorQuantizer.h"
#include "imaging/BmpCodec.h"
#include "imaging/GifCodec.h"
#include "imaging/JpegCodec.h"
#include "imaging/PngCodec.h"
#include "imaging/TgaCodec.h"
#include "imaging/TiffCodec.h"
#include <windows.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const DWORD kMaxFileSize = 512u * 1024 * 1024;

// Reads a whole file into a malloc'd block.
int ReadWholeFile(const char* path, unsigned char** data, size_t* size)
{
    *data = 0;
    *size = 0;
    // GetLastError is read straight after the failed open, before another call can change it. A
    // missing file or a malformed path counts as not found; other causes, such as a sharing
    // conflict, count as a read error.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE)
    {
        DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_INVALID_NAME
                   ? IMG_ERR_FILE_NOT_FOUND
                   : IMG_ERR_FILE_READ;
    }
    DWORD high = 0;
    DWORD low = GetFileSize(file, &high);
    // 0xFFFFFFFF can also be the genuine low half of a large size, so only the error code tells a
    // failure apart.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
    {
        CloseHandle(file);
        return IMG_ERR_FILE_READ;
    }
    if (high != 0 || low > kMaxFileSize)
    {
        CloseHandle(file);
        return IMG_ERR_TOO_LARGE;
    }
    // An empty file still gets a one-byte block, so a null pointer can only mean out of memory. It
    // returns success with size 0, and the caller must free the block as usual.
    unsigned char* buffer = (unsigned char*)malloc(low ? low : 1);
    if (!buffer)
    {
        CloseHandle(file);
        return IMG_ERR_NO_MEMORY;
    }
    DWORD done = 0;
    // A short read counts as a failure, since the decoders are told that all low bytes are there.
    BOOL ok = low == 0 || (ReadFile(file, buffer, low, &done, 0) && done == low);
    CloseHandle(file);
    if (!ok)
    {
        free(buffer);
        return IMG_ERR_FILE_READ;
    }
    *data = buffer;
    *size = low;
    return IMG_SUCCESS;
}

// Writes the buffer as the whole file; a failed write leaves no partial file behind.
int WriteWholeFile(const char* path, const ByteBuffer& buffer)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE)
        return IMG_ERR_FILE_WRITE;
    DWORD done = 0;
    // The count is compared with the full Size(), so a buffer whose size doesn't fit in a DWORD is
    // reported as a failed write.
    BOOL ok = WriteFile(file, buffer.Data(), (DWORD)buffer.Size(), &done, 0) && done == buffer.Size();
    // The calls stand to the left of && so that they run even after an earlier failure; otherwise
    // the handle would stay open.
    ok = FlushFileBuffers(file) && ok;
    ok = CloseHandle(file) && ok;
    if (!ok)
    {
        // The file was opened without sharing, so it has to be closed before it can be deleted.
        DeleteFileA(path);
        return IMG_ERR_FILE_WRITE;
    }
    return IMG_SUCCESS;
}

// Decodes by content; *format receives the format number.
int DecodeAny(const unsigned char* data, size_t size, ImageData* image, int* format)
{
    *format = 0;
    // Formats are tried in a fixed order. Targa comes last because its test only checks that the
    // header fields are plausible, while PNG, for one, has a real signature.
    if (PngCodec::IsPng(data, size))
    {
        *format = FILE_FORMAT_PNG;
        return PngCodec::Decode(data, size, image);
    }
    if (JpegCodec::IsJpeg(data, size))
    {
        *format = FILE_FORMAT_JPEG;
        return JpegCodec::Decode(data, size, image);
    }
    if (GifCodec::IsGif(data, size))
    {
        *format = FILE_FORMAT_GIF;
        return GifCodec::Decode(data, size, image);
    }
    if (BmpCodec::IsBmp(data, size))
    {
        *format = FILE_FORMAT_BMP;
        return BmpCodec::Decode(data, size, image);
    }
    if (size >= 4 && (data[0] == 'I' || data[0] == 'M') && data[1] == data[0])
    {
        // Two equal letters are only a hint of TIFF, so the decoder itself decides:
        // IMG_ERR_FILE_FORMAT lets the search go on, while any other result is final, errors
        // included.
        int status = TiffCodec::Decode(data, size, image);
        if (status != IMG_ERR_FILE_FORMAT)
        {
            *format = FILE_FORMAT_TIFF;
            return status;
        }
    }
    if (TgaCodec::IsTga(data, size))
    {
        *format = FILE_FORMAT_TARGA;
        return TgaCodec::Decode(data, size, image);
    }
    return IMG_ERR_FILE_FORMAT;
}

// Maps a JPEG quality factor (2 best .. 255 smallest) to libjpeg's 1..100.
int JpegQuality(int qualityFactor)
{
    // Out-of-range factors are clamped first. Factor 2 then gives 98, 100 gives 98 - 9506 / 253 =
    // 98 - 37 = 61, and 255 gives 98 - 97 = 1.
    if (qualityFactor < 2)
        qualityFactor = 2;
    if (qualityFactor > 255)
        qualityFactor = 255;
    return 98 - (qualityFactor - 2) * 97 / 253;
}

// Converts image to the other depth (bits 8 or 24) into *converted; 8 bits take the
// fixed palette unless optimized. False when out of memory.
bool ConvertDepth(const ImageData& image, int bits, bool optimized, bool dither, ImageData* converted)
{
    if (bits == 24)
        return ColorQuantizer::ExpandTo24(image, converted);
    return optimized ? ColorQuantizer::ReduceOptimized(image, dither, converted)
                     : ColorQuantizer::ReduceToFixed(image, dither, converted);
}
}

LFile::LFile() : m_pBitmap(0), m_nLastFormat(0)
{
    m_szPath[0] = 0;
}

LFile::~LFile()
{
}

// The bitmap is borrowed: this class keeps the pointer and doesn't delete it, so it must stay
// alive for as long as files are loaded or saved.
void LFile::SetBitmap(LBitmapBase* bitmap)
{
    m_pBitmap = bitmap;
}

int LFile::SetFileName(const char* path)
{
    // The longest accepted path has 259 characters plus the NUL. A refused path also clears the
    // old one, so a later load or save fails instead of using the previous file.
    if (!path || strlen(path) >= sizeof(m_szPath))
    {
        m_szPath[0] = 0;
        return IMG_ERR_INVALID_PARAMETER;
    }
    strcpy(m_szPath, path);
    return IMG_SUCCESS;
}

int LFile::LoadBitmapA(int bitsPerPixel, int, unsigned int, void*)
{
    if (!m_pBitmap || !m_szPath[0])
        return IMG_ERR_INVALID_PARAMETER;
    if (bitsPerPixel != 0 && bitsPerPixel != 8 && bitsPerPixel != 24)
        return IMG_ERR_INVALID_PARAMETER;
    unsigned char* data = 0;
    size_t size = 0;
    int status = ReadWholeFile(m_szPath, &data, &size);
    if (status != IMG_SUCCESS)
        return status;
    ImageData image;
    int format = 0;
    status = DecodeAny(data, size, &image, &format);
    free(data);
    if (status != IMG_SUCCESS)
        return status;
    // Reducing to 8 bits on load takes the fixed palette, whereas SaveFile optimizes the palette
    // unless told otherwise.
    if (bitsPerPixel != 0 && bitsPerPixel != image.BitsPerPixel())
    {
        ImageData converted;
        if (!ConvertDepth(image, bitsPerPixel, false, m_pBitmap->GetDitheringMethod() != NO_DITHERING,
                          &converted))
            return IMG_ERR_NO_MEMORY;
        image.Swap(converted);
    }
    // Everything that can fail is done by now, so a failed load leaves both the bitmap and the
    // last format as they were.
    m_pBitmap->Adopt(image);
    m_nLastFormat = format;
    return IMG_SUCCESS;
}

int LFile::SaveFile(int format, int bitsPerPixel, int qualityFactor, unsigned int flags, void*)
{
    if (!m_pBitmap || !m_szPath[0])
        return IMG_ERR_INVALID_PARAMETER;
    if (!m_pBitmap->IsAllocated())
        return IMG_ERR_NOT_ALLOCATED;
    // Other depths are rounded to the two supported ones: 16 or 32 becomes 24, and 4 or 0 becomes
    // 8. GIF and JPEG then override the request.
    int bits = bitsPerPixel > 8 ? 24 : 8;
    if (format == FILE_FORMAT_GIF)
        bits = 8;
    else if (format == FILE_FORMAT_JPEG)
        bits = 24;
    else if (format != FILE_FORMAT_PNG && format != FILE_FORMAT_TIFF && format != FILE_FORMAT_TARGA &&
             format != FILE_FORMAT_BMP)
        return IMG_ERR_UNSUPPORTED;

    // The encoders take rows from the top.
    int perspective = m_pBitmap->GetViewPerspective();
    // This changes the caller's bitmap itself, so every path from here has to reach the call below
    // that restores the perspective. That is why a failed conversion sets status instead of
    // returning.
    m_pBitmap->ChangeViewPerspective(TOP_LEFT);
    const ImageData* image = &m_pBitmap->Image();
    ImageData scratch;
    int status = IMG_SUCCESS;
    if (image->BitsPerPixel() != bits)
    {
        if (ConvertDepth(*image, bits, !(flags & SAVE_FLAG_FIXED_PALETTE),
                         m_pBitmap->GetDitheringMethod() != NO_DITHERING, &scratch))
            image = &scratch;
        else
            status = IMG_ERR_NO_MEMORY;
    }
    ByteBuffer buffer;
    if (status == IMG_SUCCESS)
    {
        switch (format)
        {
        case FILE_FORMAT_GIF: status = GifCodec::Encode(*image, &buffer); break;
        case FILE_FORMAT_JPEG: status = JpegCodec::Encode(*image, JpegQuality(qualityFactor), &buffer); break;
        case FILE_FORMAT_PNG:
            // Only 1 to 9 are passed on as zlib levels; 0 and other values become -1, the default
            // level.
            status = PngCodec::Encode(*image, qualityFactor >= 1 && qualityFactor <= 9 ? qualityFactor : -1, &buffer);
            break;
        case FILE_FORMAT_TIFF: status = TiffCodec::Encode(*image, &buffer); break;
        case FILE_FORMAT_TARGA: status = TgaCodec::Encode(*image, &buffer); break;
        default: status = BmpCodec::Encode(*image, &buffer); break;
        }
    }
    // Must follow the encoding, because image may point straight at the bitmap's own pixels.
    m_pBitmap->ChangeViewPerspective(perspective);
    if (status != IMG_SUCCESS)
        return status;
    // The target is opened only now, so a failed conversion or encoding leaves an existing file
    // untouched.
    return WriteWholeFile(m_szPath, buffer);
}
