#pragma once
// Writes the animation as an uncompressed SWF movie of version 3: each exported
// frame becomes a JPEG bitmap, a rectangle shape filled with it and a placement at
// depth 1 shown for the frame's hold ticks; an auto-return pass places the shapes
// again backwards, and a stop action ends a movie that doesn't replay.
#include "editor/export/JpegMemoryEncoder.h"
#include "editor/export/SwfTagBuffer.h"
#include "engine/RawFile.h"

class CDib24;
class ExportFrameSource;
class ExportRange;

class SwfWriter
{
public:
    enum
    {
        // Bitmap ids 2i + 1 and shape ids 2i + 2 must fit the 16-bit character ids.
        MaxFrames = 32767,
        JpegQuality = 75,
        TagEnd = 0, TagShowFrame = 1, TagDefineShape = 2, TagDefineBits = 6, TagJpegTables = 8,
        TagSetBackgroundColor = 9, TagDoAction = 12, TagPlaceObject2 = 26, TagRemoveObject2 = 28,
        TagFrameLabel = 43
    };

    explicit SwfWriter(ExportFrameSource* dialog);
    virtual ~SwfWriter();

    // The range of the host document (all sequences or the current one). The dialog's
    // callback renders each frame into `frameImage`.
    bool ExportSwf(const char* path, CDib24* frameImage, bool all);
    bool ExportSwf(const char* path, CDib24* frameImage, const ExportRange& range);

private:
    bool Refuse(const char* text);
    bool CheckLimits(const ExportRange& range);
    void WriteHeader(int framesPerSec);
    void WriteTagHeader(int code, unsigned long length);
    void WriteTag(int code, const SwfTagBuffer& body);
    void WriteRectToFile(const SwfRect& rect);
    // Into the tag being assembled.
    void WriteBits(long value, int count);
    void WriteRect(const SwfRect& rect);
    void WriteMatrix(const SwfMatrix& matrix);
    void WriteRectShapeRecords();
    bool WriteJpegFrame(bool tables, int bitmapId);
    void WriteShape(int shapeId, int bitmapId);
    void WritePlacement(int shapeId);
    void WriteShowFrames(int count);
    void WriteU16(int value);
    void WriteU32(unsigned long value);
    bool FinishFile();

    ExportFrameSource* m_pDialog;
    int m_nQuality;
    CDib24* m_pFrame;
    RawFile m_File;
    SwfTagBuffer m_Tag;
    JpegMemoryEncoder m_Jpeg;
    SwfRect m_Bounds;
    long m_nCountPosition;    // where the frame count field lies in the file
    int m_nShowFrames;        // ShowFrame tags written so far
};
