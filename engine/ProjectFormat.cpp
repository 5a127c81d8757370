#include "engine/ProjectFormat.h"

#include "engine/MorphDocument.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"

#include <string.h>

namespace
{
bool IsValidImageIndex(int index, int images)
{
    return index == -1 || (index >= 0 && index < images);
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
