#include "player/EmbeddedProjectReader.h"

#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/PngIo.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"
#include "framework/CUiSeam.h"
#include "player/CPlayerApp.h"

#include <stdio.h>
#include <string.h>

namespace
{
const char kSignature[24] = {'V', 'e', 'l', 'q', 'u', 'a', 'n', 'd', 'r', 'i', 'x', ' ',
                             'F', 'i', 'l', 'e', ' ', 'F', 'o', 'r', 'm', 'a', 't', 0};
const int kSignatureSize = 26;
const int kCurrentVersion = 80;
const int kFirstPlayAllVersion = 79;
const int kNameSize = 260;
const int kMaxPictureSide = 4000;

bool ReadBytes(RawFile& file, void* data, int size)
{
    return size == 0 || file.Read(data, size, 1) == 1;
}

bool ReadInt(RawFile& file, int* value)
{
    return ReadBytes(file, value, 4);
}

bool ValidImageIndex(int index, int images)
{
    return index == -1 || (index >= 0 && index < images);
}

bool Fail(RawFile& file)
{
    ShowProjectFormatError();
    file.Close();
    return false;
}

// One sequence record into a new sequence in the next slot; false on a short read or a
// value outside the sequence's limits. Image indexes are checked once the table is read.
bool ReadSequenceRecord(RawFile& file, Sequence& seq)
{
    int type;
    PortionRect portions[2];
    int values[7];
    int dots;
    if (!ReadInt(file, &type) || !ReadBytes(file, portions, sizeof(portions))
        || !ReadBytes(file, values, sizeof(values)) || !ReadInt(file, &dots))
        return false;
    // A sequence of no frames would leave stepping and the slider without a last frame.
    if (type < SequenceMorphing || type > SequencePanning || values[0] < 1 || dots < 0
        || dots > Sequence::MaxDots)
        return false;
    if (!ReadBytes(file, seq.m_StartPoints, dots * (int)sizeof(SequencePoint))
        || !ReadBytes(file, seq.m_EndPoints, dots * (int)sizeof(SequencePoint)))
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
    return true;
}

bool ReferencesValid(const MorphDocument& doc)
{
    for (int i = 0; i < doc.m_nSequences; ++i)
    {
        const Sequence* seq = doc.m_pSequences[i];
        if (!ValidImageIndex(seq->m_nStartImage, doc.m_nImages)
            || !ValidImageIndex(seq->m_nEndImage, doc.m_nImages))
            return false;
    }
    const OverlaySettings& o = doc.Overlay();
    return ValidImageIndex(o.m_nForegroundImage, doc.m_nImages)
           && ValidImageIndex(o.m_nBackgroundImage, doc.m_nImages)
           && ValidImageIndex(o.m_nMaskImage, doc.m_nImages)
           && ValidImageIndex(o.m_nFrameTexture, doc.m_nImages);
}
} // namespace

void ShowProjectFormatError()
{
    UiMessageBox(NULL, "Unable to load the project", "File format error", MB_ICONEXCLAMATION);
}

bool LoadEmbeddedProject(RawFile& file)
{
    CPlayerApp* app = GetPlayerApp();
    MorphDocument& doc = app->m_Doc;

    char signature[kSignatureSize];
    if (!ReadBytes(file, signature, kSignatureSize) || memcmp(signature, kSignature, sizeof(kSignature)) != 0)
        return Fail(file);

    int version;
    if (!ReadInt(file, &version) || version > kCurrentVersion)
        return Fail(file);
    int aboutLanguage = 0;
    if (version == kCurrentVersion && !ReadInt(file, &aboutLanguage))
        return Fail(file);
    app->AboutLanguage = aboutLanguage;

    int skipped[3];
    int options[6];
    if (!ReadBytes(file, skipped, sizeof(skipped)) || !ReadBytes(file, options, sizeof(options)))
        return Fail(file);
    doc.m_nFramesPerSec = options[0];
    doc.m_bReturn = options[1];
    doc.m_bLoop = options[2];
    doc.m_bOverlay = options[3];
    doc.m_bPlayAll = options[4];
    int current = options[5];

    OverlaySettings& overlay = doc.Overlay();
    int size[2];
    int sequences;
    if (!ReadBytes(file, &overlay, OverlaySettingsSize) || !ReadBytes(file, size, sizeof(size))
        || !ReadInt(file, &sequences))
        return Fail(file);
    // The painters take these as C strings.
    overlay.m_szText[sizeof(overlay.m_szText) - 1] = 0;
    overlay.m_lfText.lfFaceName[LF_FACESIZE - 1] = 0;
    // Zero sequences would leave stepping and the position slider nothing to stand on.
    if (size[0] < 1 || size[1] < 1 || sequences < 1 || sequences > MaxSequenceSlots || current < 0
        || current >= sequences)
        return Fail(file);
    doc.m_nWidth = size[0];
    doc.m_nHeight = size[1];

    for (int i = 0; i < sequences; ++i)
    {
        Sequence* seq = new Sequence;
        if (!seq)
        {
            file.Close();
            return false;
        }
        doc.m_pSequences[i] = seq;
        doc.m_nSequences = i + 1;
        if (!ReadSequenceRecord(file, *seq))
            return Fail(file);
    }
    doc.m_nCurrentSequence = current;

    int images;
    if (!ReadInt(file, &images) || images < 0 || images > MaxImages)
        return Fail(file);
    for (int j = 0; j < images; ++j)
    {
        unsigned int positions[2];
        if (!ReadBytes(file, positions, sizeof(positions)))
            return Fail(file);
        doc.m_Images[j].m_nRecordStart = positions[0];
        doc.m_Images[j].m_nRecordEnd = positions[1];
    }
    doc.m_nImages = images;
    if (!ReferencesValid(doc))
    {
        doc.m_nImages = 0;
        return Fail(file);
    }

    for (int j = 0; j < images; ++j)
    {
        if (!ReadEmbeddedImageRecord(j, file))
        {
            doc.m_nImages = j;
            file.Close();
            return false;
        }
        doc.m_Images[j].m_bNewImage = 0;
    }
    file.Close();

    if (!doc.GetBackgroundImage())
        overlay.m_bBackgroundImage = 0;
    doc.GetCurrentSequence()->Retriangulate();
    app->m_nOriginalWidth = doc.m_nWidth;
    app->m_nOriginalHeight = doc.m_nHeight;
    return true;
}

bool ReadEmbeddedImageRecord(int index, RawFile& file)
{
    MorphDocument& doc = GetPlayerApp()->m_Doc;
    if (index < 0 || index >= MaxImages)
        return false;
    ImageTableEntry& entry = doc.m_Images[index];
    // Positions beyond what a seek can reach are as damaged as a short read.
    if (entry.m_nRecordStart > 0x7FFFFFFFu || !file.Seek((long)entry.m_nRecordStart, SEEK_SET))
    {
        ShowProjectFormatError();
        return false;
    }
    char name[kNameSize];
    int size[2];
    if (!ReadBytes(file, name, kNameSize) || !ReadBytes(file, size, sizeof(size))
        || memchr(name, 0, kNameSize) == nullptr || size[0] < 1 || size[0] > kMaxPictureSide
        || size[1] < 1 || size[1] > kMaxPictureSide)
    {
        ShowProjectFormatError();
        return false;
    }
    CPicture* picture = new CPicture(size[0], size[1]);
    if (picture && !picture->m_pBits)
    {
        delete picture;
        picture = nullptr;
    }
    if (!picture)
    {
        entry.m_pPicture = nullptr;
        return false;
    }
    entry.m_pPicture = picture;
    strcpy(picture->m_szName, name);
    PngIo png;
    if (!png.ReadPng(picture->m_pDib, &file))
    {
        ShowProjectFormatError();
        return false;
    }
    return true;
}
