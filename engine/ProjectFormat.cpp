#include "engine/ProjectFormat.h"

#include "engine/CDib24.h"
#include "engine/CPicture.h"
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

const unsigned long long kMiB = 1024 * 1024;
// Address space is handed out in blocks of this size; a picture's section is one mapping.
const unsigned long long kAllocationGranularity = 64 * 1024;
// Renderer bytes per pixel of the animation size; see MaxProjectBytes.
const unsigned long long kRendererBytesPerPixel = 52;
// Pictures' worth of the largest picture the toolbox holds at once; see MaxProjectBytes.
const unsigned long long kToolboxCopies = 5;

unsigned long long SectionBytes(int width, int height)
{
    unsigned long long bytes = (unsigned long long)CDib24::StrideFor(width) * (unsigned long long)height;
    return (bytes + kAllocationGranularity - 1) / kAllocationGranularity * kAllocationGranularity;
}

// Two records [start, end) that share a byte.
bool RecordsOverlap(const ImageTableEntry& a, const ImageTableEntry& b)
{
    return a.m_nRecordStart < b.m_nRecordEnd && b.m_nRecordStart < a.m_nRecordEnd;
}
} // namespace

// The shipped programs are 32-bit without the large-address flag: 2,048 MiB of address space
// for everything. Measured with the 32-bit editor (the capacity benchmark, bench/README.md):
// beside its own code, libraries, heaps, stacks and the gaps between them it opens and plays
// 35 pictures of 4000 x 4000 at 160 x 120 and fails on the 36th, so a project has 1,603 to
// 1,649 MiB of room there. Taken as 1,600 MiB, less 32 MiB for screens larger than the one
// measured on (the main frame's back buffer takes 24 MiB at 3840 x 2160, 2.3 MiB at
// 1024 x 768): 1,568 MiB for what a project brings with it:
//   - each picture, a DIB section of stride x height bytes mapped on its own, so rounded up to
//     the 64 KiB allocation granularity (4000 x 4000: 48,037,888 bytes);
//   - the software renderer, per pixel of the animation size: the start and end pictures
//     resampled to twice the size each way (2 x 12 bytes), the back buffer (3), the
//     supersampling target of twice the size (12), the overlay canvas and its two masks (6),
//     and, while the overlay is rebuilt, its layer and a picture (7): 52 bytes. The OpenGL
//     renderer needs less: three textures of at most 1024 x 1024 and the pictures shown,
//     resampled to them;
//   - the toolbox on the largest picture, at its peak: its working copy and backup, the imaging
//     library's work bitmap and the two blocks of its largest operations (anti-aliasing keeps
//     the original and the blur's row pass, a zoom blur below full strength the original and
//     the picture before each pass): 5 pictures' bytes. Close hands the backup to the image
//     table rather than copying it, a flip needs no copy, a crop or a new size is made after the
//     library's blocks are given back, a deform source or another copy when it cannot be had
//     beside them, and the toolbox gives them back when it ends. Outside the toolbox the
//     library keeps at most its work bitmap and BlockCache::Pixels (128 MiB at 32 bits), less
//     than that. Measured (bench/README.md): with 29 pictures every operation and Close took
//     at most 1,645 MiB; with 30 anti-aliasing no longer found its blocks and was refused
//     with the memory message.
// So 4000 x 4000 pictures at a small animation size fit 29 to a project (with the toolbox's,
// 34 pictures' worth: 1,559 MiB); 30 do not. The player holds less of its own and has no
// toolbox; one limit keeps every project either open in both programs or refused by both.
const unsigned long long ProjectFormat::MaxProjectBytes = (1600 - 32) * kMiB;

unsigned long long ProjectFormat::ProjectBytes(const int (*pictureSizes)[2], int pictures, int animationWidth,
                                               int animationHeight)
{
    unsigned long long total = 0;
    unsigned long long largest = 0;
    for (int j = 0; j < pictures; ++j)
    {
        unsigned long long bytes = SectionBytes(pictureSizes[j][0], pictureSizes[j][1]);
        total += bytes;
        if (bytes > largest)
            largest = bytes;
    }
    // Sides beyond the address space each count as its whole, which no product overflows.
    unsigned long long width = animationWidth > 0 ? (unsigned long long)animationWidth : 0;
    unsigned long long height = animationHeight > 0 ? (unsigned long long)animationHeight : 0;
    unsigned long long pixels = width * height;
    if (pixels > MaxProjectBytes)
        pixels = MaxProjectBytes;
    return total + kToolboxCopies * largest + kRendererBytesPerPixel * pixels;
}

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
    int sizes[MaxImages][2];
    int count = images < MaxImages ? images : MaxImages;
    for (int j = 0; j < count; ++j)
    {
        char name[NameSize];
        unsigned int start = doc.m_Images[j].m_nRecordStart;
        if (start > 0x7FFFFFFFu || !file.Seek((long)start, SEEK_SET) || !file.ReadExact(name, NameSize)
            || !file.ReadExact(sizes[j], sizeof(sizes[j])) || !PictureHeaderValid(name, sizes[j][0], sizes[j][1]))
            return PicturesDamaged;
    }
    return ProjectBytes(sizes, count, doc.m_nWidth, doc.m_nHeight) > MaxProjectBytes ? PicturesTooLarge
                                                                                      : PicturesFit;
}

ProjectFormat::ProjectChange ProjectFormat::NoChange(const MorphDocument& doc)
{
    ProjectChange change = {0, 0, -1, doc.m_nWidth, doc.m_nHeight};
    return change;
}

unsigned long long ProjectFormat::ProjectBytesAfter(const MorphDocument& doc, const ProjectChange& change)
{
    int sizes[MaxImages + 1][2];
    int count = 0;
    for (int j = 0; j < doc.m_nImages && j < MaxImages; ++j)
    {
        const CPicture* picture = doc.m_Images[j].m_pPicture;
        if (!picture || j == change.removedImage)
            continue;
        sizes[count][0] = picture->m_nWidth;
        sizes[count][1] = picture->m_nHeight;
        ++count;
    }
    if (change.addedWidth > 0 && change.addedHeight > 0)
    {
        sizes[count][0] = change.addedWidth;
        sizes[count][1] = change.addedHeight;
        ++count;
    }
    return ProjectBytes(sizes, count, change.animationWidth, change.animationHeight);
}

bool ProjectFormat::ChangeFits(const MorphDocument& doc, const ProjectChange& change, unsigned long long limit)
{
    unsigned long long after = ProjectBytesAfter(doc, change);
    return after <= limit || after <= ProjectBytesAfter(doc, NoChange(doc));
}
