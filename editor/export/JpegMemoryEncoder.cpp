/*
 * Compresses one 24-bit frame into JPEG data in memory through libjpeg, with an optional separate
 * stream of the coding tables. A custom destination writes into growing buffers that the encoder
 * owns and reuses from call to call, so results hold only until the next Encode. Errors inside the
 * library jump back into Encode, which cleans up and returns false with a text.
 */
#include "editor/export/JpegMemoryEncoder.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>
#include <jerror.h>

namespace
{
// The library's struct must stay the first member: the callbacks cast cinfo->dest back to this
// type. The error manager below relies on the same layout.
struct MemoryDestination
{
    jpeg_destination_mgr pub;
    JpegMemoryEncoder::OutBuffer* pOut;
};

struct JumpingErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
    char* pText;
};

void InitDestination(j_compress_ptr cinfo)
{
    MemoryDestination* dest = (MemoryDestination*)cinfo->dest;
    JpegMemoryEncoder::OutBuffer* out = dest->pOut;
    out->nLength = 0;
    dest->pub.next_output_byte = out->pData;
    dest->pub.free_in_buffer = out->nCapacity;
}

// The buffer is full: keep what is in it and continue in a larger one.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    MemoryDestination* dest = (MemoryDestination*)cinfo->dest;
    JpegMemoryEncoder::OutBuffer* out = dest->pOut;
    // libjpeg calls this with the whole buffer to be taken as full, so the capacity, not
    // free_in_buffer, is the number of bytes used. 3000 grows to 8192, 8192 to 16384.
    const unsigned long used = out->nCapacity;
    const unsigned long capacity = used < 4096 ? 8192 : used * 2;
    unsigned char* data = (unsigned char*)realloc(out->pData, capacity);
    // A failed realloc leaves the old block in pData for the destructor to free; ERREXIT1 does not
    // return.
    if (!data)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
    out->pData = data;
    out->nCapacity = capacity;
    dest->pub.next_output_byte = data + used;
    dest->pub.free_in_buffer = capacity - used;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    MemoryDestination* dest = (MemoryDestination*)cinfo->dest;
    // The length is set only here, so a stream that fails midway keeps length 0.
    dest->pOut->nLength = dest->pOut->nCapacity - dest->pub.free_in_buffer;
}

// libjpeg requires that error_exit never returns. The message can take JMSG_LENGTH_MAX characters,
// so the text buffer must be that large.
void JumpBack(j_common_ptr cinfo)
{
    JumpingErrorManager* err = (JumpingErrorManager*)cinfo->err;
    (*cinfo->err->format_message)(cinfo, err->pText);
    longjmp(err->jump, 1);
}

bool EnsureCapacity(JpegMemoryEncoder::OutBuffer& out, unsigned long capacity)
{
    if (out.pData && out.nCapacity >= capacity)
        return true;
    unsigned char* data = (unsigned char*)realloc(out.pData, capacity);
    if (!data)
        return false;
    out.pData = data;
    out.nCapacity = capacity;
    return true;
}
}

JpegMemoryEncoder::JpegMemoryEncoder()
{
    m_szError[0] = 0;
}

JpegMemoryEncoder::~JpegMemoryEncoder()
{
    free(m_Tables.pData);
    free(m_Image.pData);
    free(m_Row.pData);
}

bool JpegMemoryEncoder::Encode(const unsigned char* topRow, long stride, int width, int height,
                               int quality, bool withTables)
{
    m_szError[0] = 0;
    m_Tables.nLength = 0;
    m_Image.nLength = 0;
    if (!topRow || width <= 0 || height <= 0)
    {
        strcpy(m_szError, "No frame to compress");
        return false;
    }
    // A first guess of the frame's raw size; the destination grows past it as needed.
    unsigned long guess = (unsigned long)width * (unsigned long)height * 3;
    if (guess < 64)
        guess = 64;
    // The row buffer holds one converted line, 3 bytes per pixel without padding.
    if (!EnsureCapacity(m_Row, (unsigned long)width * 3) || !EnsureCapacity(m_Image, guess)
        || !EnsureCapacity(m_Tables, 64))
    {
        strcpy(m_szError, "Out og memory");
        return false;
    }

    jpeg_compress_struct cinfo;
    JumpingErrorManager err;
    MemoryDestination dest;
    // Zeroed so that jpeg_destroy_compress in the error path finds no memory manager if creation
    // itself fails.
    memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JumpBack;
    err.pText = m_szError;
    // Must be armed before the first library call that can fail; a later error lands here with a
    // nonzero result.
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&cinfo);
        if (!m_szError[0])
            strcpy(m_szError, "JPEG compression failed");
        return false;
    }

    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = InitDestination;
    dest.pub.empty_output_buffer = EmptyOutputBuffer;
    dest.pub.term_destination = TermDestination;
    dest.pOut = &m_Tables;
    // Set after jpeg_create_compress, which clears the struct apart from the error manager.
    cinfo.dest = &dest.pub;

    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first; the quality then scales the
    // tables set up here.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);

    if (withTables)
    {
        jpeg_write_tables(&cinfo);
        jpeg_suppress_tables(&cinfo, TRUE);
    }

    // From here output goes to the image buffer; starting compression calls InitDestination again,
    // which picks up the new target.
    dest.pOut = &m_Image;
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < height; ++y)
    {
        // A negative stride walks bottom-up rows from the top one down.
        const unsigned char* src = topRow + (long)y * stride;
        for (int x = 0; x < width; ++x)
        {
            // The source stores blue first and JCS_RGB wants red first, so bytes 0 and 2 change
            // places.
            m_Row.pData[3 * x + 0] = src[3 * x + 2];
            m_Row.pData[3 * x + 1] = src[3 * x + 1];
            m_Row.pData[3 * x + 2] = src[3 * x + 0];
        }
        JSAMPROW row = m_Row.pData;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
