/*
 * Streams a movie to disk in one pass and then goes back to patch the two header fields that are
 * known only at the end. ExportSwf sets the bounds, checks the limits, opens the file and writes
 * for each frame a bitmap, a shape, a placement and its ShowFrame tags. Small tags are built in
 * m_Tag, which is reset before each use, while JPEG data goes straight to the file. Failures pass
 * through Refuse, which hands the text to the dialog, if there is one, and returns false.
 */
#include "editor/export/SwfWriter.h"

#include <stdio.h>

#include "editor/export/ExportFrameSource.h"
#include "editor/export/ExportRange.h"
#include "engine/CDib24.h"
#include "engine/EngineHost.h"

namespace
{
const char s_FrameLabel[] = "Created by Velquandrix";
const char s_OpenError[] = "Can't open SWF for writing";
const char s_TooManyFrames[] = "Too many frames for a Flash movie (at most 32767 frames and 65535 frames shown)";
const char s_TooLarge[] = "The animation is too large for a Flash movie";
const char s_WriteError[] = "Error writing the SWF file";

// The edge records hold their bit count less 2 in 4 bits.
const int MaxEdgeBits = 17;
}

SwfWriter::SwfWriter(ExportFrameSource* dialog)
    : m_pDialog(dialog), m_nQuality(JpegQuality), m_pFrame(nullptr), m_nCountPosition(0), m_nShowFrames(0)
{
    m_Bounds.xMin = m_Bounds.xMax = m_Bounds.yMin = m_Bounds.yMax = 0;
}

SwfWriter::~SwfWriter()
{
}

bool SwfWriter::Refuse(const char* text)
{
    if (m_pDialog)
        m_pDialog->SetErrorText(text);
    return false;
}

bool SwfWriter::ExportSwf(const char* path, CDib24* frameImage, bool all)
{
    ExportRange range;
    if (!range.FromDocument(HostDocument(), all))
        return Refuse("No sequence to export");
    return ExportSwf(path, frameImage, range);
}

bool SwfWriter::CheckLimits(const ExportRange& range)
{
    long frames = 0;
    long shown = 0;
    for (int s = 0; s < range.m_nSequences; ++s)
    {
        const int count = range.m_Sequences[s].nFrames;
        for (int f = 0; f < count; ++f)
        {
            const int ticks = range.TicksOf(s, f);
            if (ticks > 0)
                shown += ticks;
            if (shown > 0xFFFF)
                return Refuse(s_TooManyFrames);
        }
        if (count > 0)
            frames += count;
        if (frames > MaxFrames)
            return Refuse(s_TooManyFrames);
    }
    // The return pass shows each frame once, whatever its ticks: 3 frames of 2 ticks make 6 + 3 =
    // 9. The total must fit the 16-bit count in the header.
    if (range.m_bReturn)
        shown += frames;
    if (shown > 0xFFFF)
        return Refuse(s_TooManyFrames);
    // 17 bits hold coordinates up to 65535 twips: 3276 pixels are 65520 twips and pass, 3277 are
    // 65540 and don't.
    if (SwfTagBuffer::BitsForRect(m_Bounds) > MaxEdgeBits)
        return Refuse(s_TooLarge);
    return true;
}

bool SwfWriter::ExportSwf(const char* path, CDib24* frameImage, const ExportRange& range)
{
    if (!frameImage || !frameImage->m_pBits || frameImage->m_nWidth <= 0 || frameImage->m_nHeight <= 0)
        return Refuse(s_OpenError);
    m_pFrame = frameImage;
    m_Bounds.xMin = 0;
    // A pixel is 20 twips, so 640 pixels become 12800. The bounds must be set before CheckLimits,
    // which measures them.
    m_Bounds.xMax = frameImage->m_nWidth * 20;
    m_Bounds.yMin = 0;
    m_Bounds.yMax = frameImage->m_nHeight * 20;
    if (!CheckLimits(range))
        return false;
    // Opened only after the checks, so a range that is refused leaves the file at this path
    // untouched.
    if (!m_File.OpenWrite(path))
        return Refuse(s_OpenError);

    m_nShowFrames = 0;
    WriteHeader(range.m_nFramesPerSec);

    m_Tag.Reset();
    // sizeof counts the terminating zero too, which the label in the tag needs.
    m_Tag.WriteBytes(s_FrameLabel, sizeof(s_FrameLabel));
    WriteTag(TagFrameLabel, m_Tag);
    const unsigned char black[3] = { 0, 0, 0 };
    m_Tag.Reset();
    m_Tag.WriteBytes(black, 3);
    WriteTag(TagSetBackgroundColor, m_Tag);

    bool cancelled = false;
    const int frames = range.TotalFrames();
    int defined = 0;
    for (; defined < frames; ++defined)
    {
        int s, f;
        range.StepAt(defined, &s, &f);
        // The callback renders the frame into frameImage. A nonzero answer stops the loop, but the
        // movie is still completed with the frames written so far, and the export returns true.
        if (m_pDialog && m_pDialog->OnExportFrame(range.m_Sequences[s].nIndex, f) != 0)
        {
            cancelled = true;
            break;
        }
        // The ids follow from the running number alone, so the return pass can work them out
        // again. Frame 0 gets 1 and 2; the last possible one, 32766, gets 65533 and 65534.
        const int bitmapId = 2 * defined + 1;
        const int shapeId = 2 * defined + 2;
        if (!WriteJpegFrame(f == 0, bitmapId))
        {
            m_File.Close();
            return Refuse(m_Jpeg.ErrorText());
        }
        WriteShape(shapeId, bitmapId);
        WritePlacement(shapeId);
        WriteShowFrames(range.TicksOf(s, f));
        // The write helpers return nothing, so file and memory errors are collected here once a
        // frame.
        if (m_File.HasError() || !m_Tag.IsValid())
        {
            m_File.Close();
            return Refuse(m_Tag.IsValid() ? s_WriteError : "Out og memory");
        }
    }

    // Back through the shapes already defined, rendering nothing again; the
    // turnaround frame shows twice.
    if (range.m_bReturn && !cancelled)
    {
        for (int i = defined - 1; i >= 0; --i)
        {
            // The shape id formula must match the one in the loop above: after 3 frames the ids
            // placed are 6, 4 and 2.
            WritePlacement(2 * i + 2);
            WriteShowFrames(1);
        }
    }

    if (!range.m_bLoop)
    {
        const unsigned char stop[2] = { 0x07, 0x00 };
        m_Tag.Reset();
        m_Tag.WriteBytes(stop, 2);
        WriteTag(TagDoAction, m_Tag);
    }
    // The end tag has code 0 and length 0, so its whole header is this one zero word.
    WriteU16(TagEnd);

    if (!FinishFile())
        return Refuse(s_WriteError);
    return true;
}

void SwfWriter::WriteHeader(int framesPerSec)
{
    const unsigned char signature[8] = { 'F', 'W', 'S', 3, 0, 0, 0, 0 };
    m_File.Write(signature, 1, 8);
    WriteRectToFile(m_Bounds);
    // The rate is 8.8 fixed point in 16 bits, hence the limit of 255; 12 frames a second are
    // written as 0x0C00.
    const int rate = framesPerSec < 1 ? 1 : (framesPerSec > 255 ? 255 : framesPerSec);
    WriteU16(rate << 8);
    // The rectangle before this field varies in length with the bounds, so the position has to be
    // noted, not assumed.
    m_nCountPosition = m_File.Tell();
    WriteU16(0);    // frame count, patched at the end
}

// Patches the frame count and the file length into the header and closes the file.
bool SwfWriter::FinishFile()
{
    bool ok = m_Tag.IsValid() && m_File.Seek(0, SEEK_END);
    const long length = m_File.Tell();
    // The length has been read at the end of the file by now. The seek stands before ok, so it
    // runs even after an earlier failure.
    ok = m_File.Seek(m_nCountPosition, SEEK_SET) && ok;
    WriteU16(m_nShowFrames);
    ok = m_File.Seek(4, SEEK_SET) && ok;
    WriteU32((unsigned long)length);
    m_File.Close();
    return ok && !m_File.HasError();
}

void SwfWriter::WriteU16(int value)
{
    const unsigned char bytes[2] = { (unsigned char)(value & 0xFF), (unsigned char)((value >> 8) & 0xFF) };
    m_File.Write(bytes, 1, 2);
}

void SwfWriter::WriteU32(unsigned long value)
{
    WriteU16((int)(value & 0xFFFF));
    WriteU16((int)((value >> 16) & 0xFFFF));
}

void SwfWriter::WriteTagHeader(int code, unsigned long length)
{
    // The low 6 bits hold a short length; 63 there announces a 32-bit length behind it. Code 26
    // with 5 bytes gives 1669; code 6 with 1000 bytes gives 447, then 1000.
    if (length < 63)
    {
        WriteU16((code << 6) + (int)length);
        return;
    }
    WriteU16((code << 6) + 63);
    WriteU32(length);
}

void SwfWriter::WriteTag(int code, const SwfTagBuffer& body)
{
    WriteTagHeader(code, (unsigned long)body.Size());
    m_File.Write(body.Data(), 1, body.Size());
}

void SwfWriter::WriteRectToFile(const SwfRect& rect)
{
    // m_Tag serves as scratch space here, so this must not run while a tag is being assembled.
    m_Tag.Reset();
    WriteRect(rect);
    m_File.Write(m_Tag.Data(), 1, m_Tag.Size());
}

bool SwfWriter::WriteJpegFrame(bool tables, int bitmapId)
{
    const unsigned char* top = (const unsigned char*)m_pFrame->GetPixelAddress(0, 0);
    // The walk starts at the top row of a bottom-up image, so the stride is negated to reach the
    // next row down.
    if (!m_Jpeg.Encode(top, -(long)m_pFrame->m_nStride, m_pFrame->m_nWidth, m_pFrame->m_nHeight,
                       m_nQuality, tables))
        return false;
    if (tables)
    {
        WriteTagHeader(TagJpegTables, (unsigned long)m_Jpeg.TablesSize());
        m_File.Write(m_Jpeg.TablesData(), 1, m_Jpeg.TablesSize());
    }
    // The 2 extra bytes are the bitmap id, which is part of the tag's body.
    WriteTagHeader(TagDefineBits, (unsigned long)m_Jpeg.ImageSize() + 2);
    WriteU16(bitmapId);
    m_File.Write(m_Jpeg.ImageData(), 1, m_Jpeg.ImageSize());
    return true;
}

void SwfWriter::WriteShape(int shapeId, int bitmapId)
{
    m_Tag.Reset();
    m_Tag.WriteU16(shapeId);
    WriteRect(m_Bounds);
    m_Tag.WriteByte(1);         // one fill style
    m_Tag.WriteByte(0x41);      // clipped bitmap fill
    m_Tag.WriteU16(bitmapId);
    // The scale of 20 makes one bitmap pixel cover 20 twips, so the bitmap fills the frame
    // rectangle exactly.
    SwfMatrix pixelsToTwips = { 20.0, 20.0, 0.0, 0.0, 0, 0 };
    WriteMatrix(pixelsToTwips);
    m_Tag.WriteByte(0);         // no line styles
    WriteRectShapeRecords();
    WriteTag(TagDefineShape, m_Tag);
}

void SwfWriter::WriteBits(long value, int count)
{
    m_Tag.WriteBits(value, count);
}

void SwfWriter::WriteRect(const SwfRect& rect)
{
    m_Tag.WriteRect(rect);
}

void SwfWriter::WriteMatrix(const SwfMatrix& matrix)
{
    m_Tag.WriteMatrix(matrix);
}

// The frame rectangle's outline, with the edge bit count of the frame bounds.
void SwfWriter::WriteRectShapeRecords()
{
    m_Tag.WriteRectShapeRecords(m_Bounds.xMax, m_Bounds.yMax, SwfTagBuffer::BitsForRect(m_Bounds));
}

void SwfWriter::WritePlacement(int shapeId)
{
    // Depth 1 is cleared first, because a placement that brings a new character needs a free
    // depth. The fixed lengths must match the bytes written: 2 for the depth, then 1 for the
    // flags, 2 for the depth and 2 for the id.
    WriteTagHeader(TagRemoveObject2, 2);
    WriteU16(1);
    WriteTagHeader(TagPlaceObject2, 5);
    const unsigned char placement[3] = { 0x02, 1, 0 };   // has character, depth 1
    m_File.Write(placement, 1, 3);
    WriteU16(shapeId);
}

void SwfWriter::WriteShowFrames(int count)
{
    // Each further tag shows the same picture for one more frame; a count of 0 writes none.
    for (int i = 0; i < count; ++i)
    {
        WriteTagHeader(TagShowFrame, 0);
        ++m_nShowFrames;
    }
}
