#include "player/EmbeddedProjectReader.h"

#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/PngIo.h"
#include "engine/ProjectFormat.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"
#include "framework/CUiSeam.h"
#include "player/CPlayerApp.h"

#include <stdio.h>
#include <string.h>

namespace
{
// A refused stream: file closed and no reference left to a picture that was not read.
bool Abandon(RawFile& file, MorphDocument& doc)
{
    file.Close();
    doc.RepairReferences();
    return false;
}

bool Fail(RawFile& file, MorphDocument& doc)
{
    ShowProjectFormatError();
    return Abandon(file, doc);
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

    char signature[ProjectFormat::SignatureSize];
    if (!file.ReadExact(signature, ProjectFormat::SignatureSize)
        || memcmp(signature, ProjectFormat::Signature, ProjectFormat::SignatureCompared) != 0)
        return Fail(file, doc);

    int version;
    if (!file.ReadInt32(&version) || version > ProjectFormat::CurrentVersion)
        return Fail(file, doc);
    int aboutLanguage = 0;
    if (version == ProjectFormat::CurrentVersion && !file.ReadInt32(&aboutLanguage))
        return Fail(file, doc);
    app->AboutLanguage = aboutLanguage;

    int skipped[3];
    int options[6];
    if (!file.ReadExact(skipped, sizeof(skipped)) || !file.ReadExact(options, sizeof(options)))
        return Fail(file, doc);
    doc.m_nFramesPerSec = options[0];
    doc.m_bReturn = options[1];
    doc.m_bLoop = options[2];
    doc.m_bOverlay = options[3];
    doc.m_bPlayAll = options[4];
    int current = options[5];

    OverlaySettings& overlay = doc.Overlay();
    int size[2];
    int sequences;
    if (!file.ReadExact(&overlay, OverlaySettingsSize) || !file.ReadExact(size, sizeof(size))
        || !file.ReadInt32(&sequences))
        return Fail(file, doc);
    // The painters take these as C strings.
    overlay.m_szText[sizeof(overlay.m_szText) - 1] = 0;
    overlay.m_lfText.lfFaceName[LF_FACESIZE - 1] = 0;
    // Zero sequences would leave stepping and the position slider nothing to stand on.
    if (!ProjectFormat::AnimationSizeValid(size[0], size[1]) || sequences < 1 || sequences > MaxSequenceSlots || current < 0
        || current >= sequences)
        return Fail(file, doc);
    doc.m_nWidth = size[0];
    doc.m_nHeight = size[1];

    for (int i = 0; i < sequences; ++i)
    {
        Sequence* seq = new Sequence;
        if (!seq)
            return Fail(file, doc);
        doc.m_pSequences[i] = seq;
        doc.m_nSequences = i + 1;
        if (!ProjectFormat::ReadSequenceRecord(file, *seq))
            return Fail(file, doc);
    }
    doc.m_nCurrentSequence = current;

    int images;
    if (!file.ReadInt32(&images) || !ProjectFormat::ReadImageTable(file, doc, images)
        || !ProjectFormat::ReferencesValid(doc, images))
        return Fail(file, doc);
    // The player has no message of its own for pictures that could never be held together.
    if (ProjectFormat::CheckPicturesNeed(file, doc, images) != ProjectFormat::PicturesFit)
        return Fail(file, doc);
    doc.m_nImages = images;

    for (int j = 0; j < images; ++j)
    {
        if (!ReadEmbeddedImageRecord(j, file))
        {
            doc.m_nImages = j;
            return Abandon(file, doc);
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
    char name[ProjectFormat::NameSize];
    int size[2];
    if (!file.ReadExact(name, ProjectFormat::NameSize) || !file.ReadExact(size, sizeof(size))
        || !ProjectFormat::PictureHeaderValid(name, size[0], size[1]))
    {
        ShowProjectFormatError();
        return false;
    }
    // A valid project may need more memory than there is; the player, which has no
    // message of its own for that, refuses it like a damaged one.
    CPicture* picture = new CPicture(size[0], size[1]);
    if (picture && !picture->m_pBits)
    {
        delete picture;
        picture = nullptr;
    }
    if (!picture)
    {
        entry.m_pPicture = nullptr;
        ShowProjectFormatError();
        return false;
    }
    entry.m_pPicture = picture;
    strcpy(picture->m_szName, name);
    // The datastream is read from the record's own bytes only.
    PngIo png;
    if (entry.m_nRecordEnd > 0x7FFFFFFFu || !png.ReadPng(picture->m_pDib, &file, (long)entry.m_nRecordEnd))
    {
        ShowProjectFormatError();
        return false;
    }
    return true;
}
