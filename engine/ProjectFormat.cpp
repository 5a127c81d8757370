#include "engine/ProjectFormat.h"

#include "engine/CDib24.h"
#include "engine/MorphDocument.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"

#include <stdio.h>
#include <string.h>

namespace
{
bool IsValidImageIndex(int index, int images)
{
    return index == -1 || (index >= 0 && index < images);
}

// The file's length, the position left where it was; -1 when either is unknown.
long FileLength(RawFile& file)
{
    long here = file.Tell();
    if (here < 0 || !file.Seek(0, SEEK_END))
        return -1;
    long length = file.Tell();
    return file.Seek(here, SEEK_SET) ? length : -1;
}

// Two records [start, end) that share a byte.
bool RecordsOverlap(const ImageTableEntry& a, const ImageTableEntry& b)
{
    return a.m_nRecordStart < b.m_nRecordEnd && b.m_nRecordStart < a.m_nRecordEnd;
}
} // namespace

bool ProjectFormat::PictureSizeValid(int width, int height)
{
    return width >= 1 && width <= MaxPictureSide && height >= 1 && height <= MaxPictureSide;
}

bool ProjectFormat::AnimationSizeValid(int width, int height)
{
    return width >= 1 && height >= 1;
}

bool ProjectFormat::PictureHeaderValid(const char* name, int width, int height)
{
    return memchr(name, 0, NameSize) != nullptr && PictureSizeValid(width, height);
}

bool ProjectFormat::ReadSequenceRecord(RawFile& file, Sequence& seq)
{
    int type;
    PortionRect portions[2];
    int values[7];   // frames, holds at start, end and middle, play and return, images
    int dots;
    if (!file.ReadInt32(&type) || !file.ReadExact(portions, sizeof(portions))
        || !file.ReadExact(values, sizeof(values)) || !file.ReadInt32(&dots))
        return false;
    // A sequence of no frames would leave stepping and the slider without a last frame.
    if (type < SequenceMorphing || type > SequencePanning || values[0] < 1 || dots < 0
        || dots > Sequence::MaxDots)
        return false;
    if (!file.ReadExact(seq.m_StartPoints, dots * (int)sizeof(SequencePoint))
        || !file.ReadExact(seq.m_EndPoints, dots * (int)sizeof(SequencePoint)))
        return false;
    seq.m_nType = type;
    seq.m_rcStartPortion = portions[0];
    seq.m_rcEndPortion = portions[1];
    seq.m_nFrames = values[0];
    seq.m_nHoldStart = values[1];
    seq.m_nHoldEnd = values[2];
    seq.m_nHoldMiddle = values[3];
    seq.m_bPlayAndReturn = values[4];
    seq.m_nStartImage = values[5];
    seq.m_nEndImage = values[6];
    seq.m_nDots = dots;
    seq.m_nSelectedDot = -1;
    seq.m_bTriangulated = 0;
    return true;
}

bool ProjectFormat::ReferencesValid(const MorphDocument& doc, int images)
{
    for (int i = 0; i < doc.m_nSequences; ++i)
    {
        const Sequence* seq = doc.m_pSequences[i];
        if (!IsValidImageIndex(seq->m_nStartImage, images)
            || !IsValidImageIndex(seq->m_nEndImage, images))
            return false;
    }
    for (int k = 0; k < OverlayPictureSlotCount; ++k)
    {
        if (!IsValidImageIndex(*doc.Overlay().PictureSlot(k), images))
            return false;
    }
    return true;
}

bool ProjectFormat::ReadImageTable(RawFile& file, MorphDocument& doc, int images)
{
    if (images < 0 || images > MaxImages)
        return false;
    unsigned int table[MaxImages][2];
    if (!file.ReadExact(table, images * 8))
        return false;
    long tableEnd = file.Tell();
    long length = FileLength(file);
    if (tableEnd < 0 || length < tableEnd)
        return false;
    for (int j = 0; j < images; ++j)
    {
        unsigned int start = table[j][0];
        unsigned int end = table[j][1];
        if (start < (unsigned long)tableEnd || end > (unsigned long)length || end < start
            || end - start < (unsigned int)RecordHeadSize)
            return false;
        doc.m_Images[j].m_nRecordStart = start;
        doc.m_Images[j].m_nRecordEnd = end;
        for (int k = 0; k < j; ++k)
        {
            if (RecordsOverlap(doc.m_Images[j], doc.m_Images[k]))
                return false;
        }
    }
    return true;
}

ProjectFormat::PicturesNeed ProjectFormat::CheckPicturesNeed(RawFile& file, const MorphDocument& doc, int images)
{
    unsigned long long total = 0;
    for (int j = 0; j < images && j < MaxImages; ++j)
    {
        char name[NameSize];
        int size[2];
        unsigned int start = doc.m_Images[j].m_nRecordStart;
        if (start > 0x7FFFFFFFu || !file.Seek((long)start, SEEK_SET) || !file.ReadExact(name, NameSize)
            || !file.ReadExact(size, sizeof(size)) || !PictureHeaderValid(name, size[0], size[1]))
            return PicturesDamaged;
        total += (unsigned long long)CDib24::StrideFor(size[0]) * (unsigned long long)size[1];
    }
    return total > MaxPicturesBytes ? PicturesTooLarge : PicturesFit;
}
