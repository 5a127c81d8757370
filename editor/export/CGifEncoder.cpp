/*
 * Streams a document's sequences into one GIF file. The range decides which frames come and how
 * long each stays; for each step the dialog callback renders and reduces a frame into the shared
 * 8-bit image, whose indexes are then coded straight into the file. The image pointer is held only
 * while a file is being written, and the size and palette are taken from it before the first
 * callback, so both must be ready beforehand and stay unchanged during the export.
 */
#include "editor/export/CGifEncoder.h"

#include "editor/app/CDib8.h"
#include "editor/export/ExportFrameSource.h"
#include "editor/export/ExportRange.h"
#include "engine/EngineHost.h"
#include <stddef.h>

namespace
{
const unsigned char s_LoopBlock[19] = {
    0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
    0x03, 0x01, 0xD2, 0x04, 0x00 };   // loop count 1234

// A frame's delay in the 16-bit field; holds from a file may be anything.
int ClampDelay(long long delay)
{
    // A negative product would otherwise put its low bytes in the file as a long delay; 70000
    // becomes 65535 instead of wrapping to 4464.
    if (delay < 0)
        return 0;
    return delay > 0xFFFF ? 0xFFFF : (int)delay;
}
}

CGifEncoder::CGifEncoder(ExportFrameSource* dialog)
    : m_pDialog(dialog), m_pImage(nullptr), m_nDisposal(0)
{
}

CGifEncoder::~CGifEncoder()
{
}

int CGifEncoder::FrameDelay(int framesPerSec)
{
    // Integer division drops the remainder: 12 frames per second give 8 hundredths, 30 give 3.
    return 100 / (framesPerSec < 1 ? 1 : framesPerSec);
}

bool CGifEncoder::Fail(const char* text)
{
    // Without a dialog the text is dropped and only the false result tells of the failure.
    if (m_pDialog)
        m_pDialog->SetErrorText(text);
    return false;
}

bool CGifEncoder::WriteGif(const char* path, CDib8* image, bool all)
{
    ExportRange range;
    if (!range.FromDocument(HostDocument(), all))
        return Fail("No sequence to export");
    return WriteGif(path, image, range);
}

bool CGifEncoder::WriteGif(const char* path, CDib8* image, const ExportRange& range)
{
    // Checked before the file is opened, so a call without a usable image never touches the path.
    if (!image || !image->m_pBits || image->m_nWidth <= 0 || image->m_nHeight <= 0)
        return Fail("No frame image to export");
    if (!m_File.OpenWrite(path))
        return Fail("Can't open GIF for writing");
    m_pImage = image;

    const int delay = FrameDelay(range.m_nFramesPerSec);
    WriteHeader(range.m_bLoop);

    const int steps = range.Steps();
    for (int n = 0; n < steps; ++n)
    {
        int s, f;
        range.StepAt(n, &s, &f);
        // A stop only leaves the loop: the trailer is still written, and the result is true unless
        // the file had an error. The callback gets the document's slot number, not the range entry
        // s.
        if (m_pDialog && m_pDialog->OnExportFrame(range.m_Sequences[s].nIndex, f) != 0)
            break;
        // Multiplied in 64 bits because a hold can be close to INT_MAX. A hold of 4 at 10 frames
        // per second is 5 ticks of 10, so 50 hundredths.
        WriteFrame(ClampDelay((long long)range.TicksOf(s, f) * delay));
        if (m_File.HasError())
            break;      // a full disk: no use rendering the rest
    }

    m_File.PutByte(0x3B);
    m_File.Close();
    m_pImage = nullptr;
    // This also reports the write error that ended the loop early.
    if (m_File.HasError())
        return Fail("Error writing the GIF file");
    return true;
}

void CGifEncoder::WriteHeader(bool loop)
{
    unsigned char header[13] = { 'G', 'I', 'F', '8', '9', 'a' };
    // GIF stores 16-bit values low byte first: a width of 320 becomes 0x40, 0x01.
    header[6] = (unsigned char)(m_pImage->m_nWidth & 0xFF);
    header[7] = (unsigned char)((m_pImage->m_nWidth >> 8) & 0xFF);
    header[8] = (unsigned char)(m_pImage->m_nHeight & 0xFF);
    header[9] = (unsigned char)((m_pImage->m_nHeight >> 8) & 0xFF);
    header[10] = 0xD7;      // global table of 256 entries, 6-bit colour resolution
    header[11] = 0;         // background index
    header[12] = 0;         // no aspect ratio
    m_File.Write(header, 1, sizeof(header));

    unsigned char table[256 * 3];
    for (int i = 0; i < 256; ++i)
    {
        table[3 * i + 0] = m_pImage->m_Palette[i].rgbRed;
        table[3 * i + 1] = m_pImage->m_Palette[i].rgbGreen;
        table[3 * i + 2] = m_pImage->m_Palette[i].rgbBlue;
    }
    m_File.Write(table, 1, sizeof(table));

    if (loop)
        m_File.Write(s_LoopBlock, 1, sizeof(s_LoopBlock));
}

void CGifEncoder::WriteFrame(int delay)
{
    const int width = m_pImage->m_nWidth;
    const int height = m_pImage->m_nHeight;

    // The disposal method sits in bits 2 to 4 of the packed byte; bit 0 stays clear, so no index
    // is transparent.
    const unsigned char control[8] = {
        0x21, 0xF9, 0x04, (unsigned char)(m_nDisposal << 2),
        (unsigned char)(delay & 0xFF), (unsigned char)((delay >> 8) & 0xFF), 0, 0 };
    m_File.Write(control, 1, sizeof(control));

    // Bit 7 of 0x07 is clear, so the frame has no table of its own and uses the global one.
    const unsigned char descriptor[11] = {
        0x2C, 0, 0, 0, 0,
        (unsigned char)(width & 0xFF), (unsigned char)((width >> 8) & 0xFF),
        (unsigned char)(height & 0xFF), (unsigned char)((height >> 8) & 0xFF), 0x07,
        8 };    // LZW minimum code size
    m_File.Write(descriptor, 1, sizeof(descriptor));

    // The indexes straight from the image's rows, top row first (rows are stored bottom-up).
    const unsigned char* top = m_pImage->m_pBits + (size_t)(height - 1) * m_pImage->m_nStride;
    // The initial width 9 is the minimum code size 8 plus one; the two must change together. With
    // 3 rows and a stride of 4, coding starts at offset 8 and goes on to 4 and 0.
    m_Coder.CompressRows(9, top, -(ptrdiff_t)m_pImage->m_nStride, width, height, WriteBytes, FlushFile, this);
    // An empty sub-block ends the image data; the coder leaves it to its caller.
    m_File.PutByte(0);
}

void CGifEncoder::WriteBytes(void* context, const unsigned char* data, int size)
{
    ((CGifEncoder*)context)->m_File.Write(data, 1, size);
}

void CGifEncoder::FlushFile(void* context)
{
    ((CGifEncoder*)context)->m_File.Flush();
}
