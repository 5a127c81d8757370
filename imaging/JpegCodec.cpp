#include "imaging/JpegCodec.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include <setjmp.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
// The library is configured with the Windows 'boolean' (unsigned char), so the Windows
// headers that ImageData.h brings in may come first.
#include <jpeglib.h>

// libjpeg reports errors through error_exit, which longjmps back here: the functions
// that call it hold no object with a destructor, and what they change after setjmp
// and need afterwards is volatile.

namespace
{
void TrapError(j_common_ptr cinfo);

void QuietMessage(j_common_ptr)
{
}

struct ErrorTrap
{
    jpeg_error_mgr mgr;
    jmp_buf jump;

    // The error manager for a codec struct: errors jump back, messages stay quiet.
    jpeg_error_mgr* Manager()
    {
        jpeg_std_error(&mgr);
        mgr.error_exit = TrapError;
        mgr.output_message = QuietMessage;
        return &mgr;
    }
};

void TrapError(j_common_ptr cinfo)
{
    ErrorTrap* trap = (ErrorTrap*)cinfo->err;
    longjmp(trap->jump, 1);
}

// A progressive file takes a pass over the whole picture for every scan, however few bytes
// the scan holds; real encoders write about ten. A file with more scans than this is damaged
// or made to stall the import.
const int kMaxScans = 100;

// Called by the decoder as it reads; stops it once the scans pass the limit.
void WatchScans(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && ((j_decompress_ptr)cinfo)->input_scan_number > kMaxScans)
        TrapError(cinfo);
}

const JOCTET kFakeEoi[2] = { 0xFF, JPEG_EOI };

struct MemorySource
{
    jpeg_source_mgr mgr;
    bool ranOut;
};

void InitSource(j_decompress_ptr)
{
}

boolean FillInput(j_decompress_ptr cinfo)
{
    // The whole file was handed over at once: asking for more means it is cut short.
    MemorySource* src = (MemorySource*)cinfo->src;
    src->ranOut = true;
    src->mgr.next_input_byte = kFakeEoi;
    src->mgr.bytes_in_buffer = 2;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count)
{
    MemorySource* src = (MemorySource*)cinfo->src;
    if (count <= 0)
        return;
    if ((size_t)count > src->mgr.bytes_in_buffer)
    {
        FillInput(cinfo);
        return;
    }
    src->mgr.next_input_byte += count;
    src->mgr.bytes_in_buffer -= count;
}

void TermSource(j_decompress_ptr)
{
}

struct BufferDestination
{
    jpeg_destination_mgr mgr;
    ByteBuffer* out;
    JOCTET block[16384];
};

void InitDestination(j_compress_ptr cinfo)
{
    BufferDestination* dst = (BufferDestination*)cinfo->dest;
    dst->mgr.next_output_byte = dst->block;
    dst->mgr.free_in_buffer = sizeof(dst->block);
}

boolean EmptyOutput(j_compress_ptr cinfo)
{
    BufferDestination* dst = (BufferDestination*)cinfo->dest;
    dst->out->Append(dst->block, sizeof(dst->block));
    dst->mgr.next_output_byte = dst->block;
    dst->mgr.free_in_buffer = sizeof(dst->block);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    BufferDestination* dst = (BufferDestination*)cinfo->dest;
    dst->out->Append(dst->block, sizeof(dst->block) - dst->mgr.free_in_buffer);
}

// CMYK scanline (Adobe files store it inverted) to blue, green, red.
void CmykToBgr(const JSAMPLE* s, int width, bool inverted, unsigned char* d)
{
    for (int x = 0; x < width; ++x, s += 4, d += 3)
    {
        int c = s[0], m = s[1], y = s[2], k = s[3];
        if (!inverted)
        {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        d[0] = (unsigned char)((y * k + 127) / 255);
        d[1] = (unsigned char)((m * k + 127) / 255);
        d[2] = (unsigned char)((c * k + 127) / 255);
    }
}
}

bool JpegCodec::IsJpeg(const unsigned char* data, size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

int JpegCodec::Decode(const unsigned char* data, size_t size, ImageData* out)
{
    out->Free();
    if (!IsJpeg(data, size))
        return IMG_ERR_FILE_FORMAT;
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    MemorySource source;
    jpeg_progress_mgr progress;
    JSAMPLE* volatile scratch = 0;
    volatile int status = IMG_ERR_FILE_CORRUPT;
    memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = trap.Manager();
    if (setjmp(trap.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        free(scratch);
        out->Free();
        return status;
    }
    jpeg_create_decompress(&cinfo);
    memset(&progress, 0, sizeof(progress));
    progress.progress_monitor = WatchScans;
    cinfo.progress = &progress;
    source.mgr.init_source = InitSource;
    source.mgr.fill_input_buffer = FillInput;
    source.mgr.skip_input_data = SkipInput;
    source.mgr.resync_to_restart = jpeg_resync_to_restart;
    source.mgr.term_source = TermSource;
    source.mgr.next_input_byte = data;
    source.mgr.bytes_in_buffer = size;
    source.ranOut = false;
    cinfo.src = &source.mgr;
    jpeg_read_header(&cinfo, TRUE);
    if (source.ranOut)
        longjmp(trap.jump, 1);
    bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGR);
    if (!ImageData::IsSizeAllowed((int)cinfo.image_width, (int)cinfo.image_height) ||
        cinfo.image_width > 0xFFFF || cinfo.image_height > 0xFFFF)
    {
        status = IMG_ERR_TOO_LARGE;
        longjmp(trap.jump, 1);
    }
    jpeg_start_decompress(&cinfo);
    int width = (int)cinfo.output_width, height = (int)cinfo.output_height;
    status = IMG_ERR_NO_MEMORY;
    if (!out->Allocate(width, height, grey ? 8 : 24))
        longjmp(trap.jump, 1);
    if (cmyk && !(scratch = (JSAMPLE*)malloc((size_t)width * 4)))
        longjmp(trap.jump, 1);
    status = IMG_ERR_FILE_CORRUPT;
    if (grey)
        out->SetGreyPalette();
    while (cinfo.output_scanline < cinfo.output_height)
    {
        int y = (int)cinfo.output_scanline;
        JSAMPROW row = cmyk ? scratch : (JSAMPROW)out->Row(y);
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            longjmp(trap.jump, 1);
        if (cmyk)
            CmykToBgr(scratch, width, cinfo.saw_Adobe_marker != 0, out->Row(y));
    }
    if (source.ranOut)
        longjmp(trap.jump, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    free(scratch);
    return IMG_SUCCESS;
}

int JpegCodec::Encode(const ImageData& image, int quality, ByteBuffer* out)
{
    if (image.IsEmpty())
        return IMG_ERR_NOT_ALLOCATED;
    if (image.BitsPerPixel() != 24)
        return IMG_ERR_INVALID_PARAMETER;
    if (image.Width() > 65500 || image.Height() > 65500)
        return IMG_ERR_TOO_LARGE;
    out->Clear();
    jpeg_compress_struct cinfo;
    ErrorTrap trap;
    BufferDestination* volatile dest = (BufferDestination*)malloc(sizeof(BufferDestination));
    if (!dest)
        return IMG_ERR_NO_MEMORY;
    memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = trap.Manager();
    if (setjmp(trap.jump))
    {
        jpeg_destroy_compress(&cinfo);
        free(dest);
        return IMG_ERR_NO_MEMORY;
    }
    jpeg_create_compress(&cinfo);
    dest->out = out;
    dest->mgr.init_destination = InitDestination;
    dest->mgr.empty_output_buffer = EmptyOutput;
    dest->mgr.term_destination = TermDestination;
    cinfo.dest = &dest->mgr;
    cinfo.image_width = (JDIMENSION)image.Width();
    cinfo.image_height = (JDIMENSION)image.Height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row = (JSAMPROW)image.Row((int)cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    free(dest);
    return out->Failed() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}
