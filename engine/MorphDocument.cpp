/*
 * Keeps the project's pictures and sequences, which are tied together by indices into the image
 * table. Lookups go from a sequence or overlay slot through GetSequence and GetImage, which turn a
 * bad index into null, so callers test the pointer. Since references are plain numbers, removing a
 * table entry calls for RenumberAfterDeletion, and a partial read for RepairReferences. The
 * document owns what its table and slots point to: AdoptImage takes a picture over and
 * FreeContents deletes everything.
 */
#include "engine/MorphDocument.h"

#include "engine/CPicture.h"
#include "engine/ProjectFormat.h"
#include "engine/Sequence.h"

#include <string.h>

MorphDocument::MorphDocument()
{
    Clear();
}

// Overwrites the pointers without deleting anything, so a document that already holds pictures or
// sequences needs FreeContents first. The overlay settings are not touched here.
void MorphDocument::Clear()
{
    memset(m_Images, 0, sizeof(m_Images));
    m_nImages = 0;
    for (int i = 0; i < MaxSequenceSlots; ++i)
        m_pSequences[i] = nullptr;
    m_nSequences = 0;
    m_nCurrentSequence = 0;
    m_nFramesPerSec = 24;
    m_bOverlay = 0;
    m_bPlayAll = 1;
    m_bReturn = 1;
    m_bLoop = 1;
    m_nWidth = 160;
    m_nHeight = 120;
    m_nEditMode = 1;
    m_bModified = 0;
    m_bProjectFromFile = 0;
    m_sProjectPath[0] = 0;
    m_szRecentProjectPath[0] = 0;
    m_szProjectFile[0] = 0;
}

CPicture* MorphDocument::GetImage(int index) const
{
    // The fixed bound protects the array even while the count is out of range, as it can be before
    // RepairReferences has clamped it.
    if (index < 0 || index >= m_nImages || index >= MaxImages)
        return nullptr;
    return m_Images[index].m_pPicture;
}

Sequence* MorphDocument::GetSequence(int index) const
{
    if (index < 0 || index >= m_nSequences || index >= MaxSequenceSlots)
        return nullptr;
    return m_pSequences[index];
}

CPicture* MorphDocument::GetStartImage(int sequence) const
{
    const Sequence* seq = GetSequence(sequence);
    return seq ? GetImage(seq->m_nStartImage) : nullptr;
}

CPicture* MorphDocument::GetEndImage(int sequence) const
{
    const Sequence* seq = GetSequence(sequence);
    if (!seq)
        return nullptr;
    if (seq->m_nType != SequenceMorphing)
        return GetImage(seq->m_nStartImage);
    return GetImage(seq->m_nEndImage);
}

CPicture* MorphDocument::GetDistinctEndImage(int sequence) const
{
    const Sequence* seq = GetSequence(sequence);
    if (!seq || seq->m_nType != SequenceMorphing)
        return nullptr;
    // A morph from a picture to itself, or one with no end picture yet (-1), has no second
    // picture.
    if (seq->m_nEndImage == -1 || seq->m_nEndImage == seq->m_nStartImage)
        return nullptr;
    return GetImage(seq->m_nEndImage);
}

CPicture* MorphDocument::GetForegroundImage() const
{
    return GetImage(Overlay().m_nForegroundImage);
}

CPicture* MorphDocument::GetBackgroundImage() const
{
    return GetImage(Overlay().m_nBackgroundImage);
}

CPicture* MorphDocument::GetMaskImage() const
{
    return GetImage(Overlay().m_nMaskImage);
}

CPicture* MorphDocument::GetFrameTexture() const
{
    return GetImage(Overlay().m_nFrameTexture);
}

void MorphDocument::SetPlaybackDefaults()
{
    m_nWidth = 160;
    m_nHeight = 120;
    m_nFramesPerSec = 24;
    m_bReturn = 1;
    m_bLoop = 1;
    m_bPlayAll = 1;
}

void MorphDocument::FreeContents()
{
    // Runs over the whole table, not just the counted entries, so a picture lying beyond the count
    // is freed too. Deleting a null pointer does nothing.
    for (int i = 0; i < MaxImages; ++i)
    {
        delete m_Images[i].m_pPicture;
        memset(&m_Images[i], 0, sizeof(m_Images[i]));
    }
    // Overlay slots keep their numbers, but with a count of zero GetImage returns null for them.
    m_nImages = 0;
    for (int i = 0; i < MaxSequenceSlots; ++i)
    {
        delete m_pSequences[i];
        m_pSequences[i] = nullptr;
    }
    m_nSequences = 0;
    m_nCurrentSequence = 0;
}

// Warping and panning sequences show their start picture at both ends, so their end
// index (which triangulation fills with the start index) keeps no picture in the table:
// otherwise a replaced start picture would stay, unseen, and be saved with the project.
bool MorphDocument::EndImageHolds(const Sequence& seq, int index)
{
    return seq.m_nType == SequenceMorphing && seq.m_nEndImage == index;
}

bool MorphDocument::IsImageReferenced(int index) const
{
    // A null reference matches no slot address, and the default sequence -1 matches no slot
    // number, so nothing is left out.
    return IsImageReferencedBesides(index, nullptr);
}

bool MorphDocument::IsImageReferencedBesides(int index, const int* reference, int sequence) const
{
    for (int k = 0; k < OverlayPictureSlotCount; ++k)
    {
        const int* slot = Overlay().PictureSlot(k);
        // The reference is compared by address, not by value: another slot holding the same index
        // still counts as a use.
        if (slot != reference && *slot == index)
            return true;
    }
    for (int i = 0; i < m_nSequences && i < MaxSequenceSlots; ++i)
    {
        const Sequence* seq = m_pSequences[i];
        if (!seq || i == sequence)
            continue;
        // The start index counts for every type, the end index for morphs alone. With start and
        // end both 3 and the start left out, a morph still uses picture 3 but a warp does not.
        if ((&seq->m_nStartImage != reference && seq->m_nStartImage == index)
            || (&seq->m_nEndImage != reference && EndImageHolds(*seq, index)))
            return true;
    }
    return false;
}

int MorphDocument::AdoptImage(CPicture* picture)
{
    const int index = m_nImages;
    // The pointer is tested before its fields are read. Nothing has changed when -1 is returned,
    // so the caller must still delete the picture.
    if (!picture || !picture->m_pBits || index < 0 || index >= MaxImages
        || !ProjectFormat::PictureSizeValid(picture->m_nWidth, picture->m_nHeight))
        return -1;
    ImageTableEntry& entry = m_Images[index];
    entry.m_pPicture = picture;
    entry.m_bNewImage = 1;
    m_nImages = index + 1;
    return index;
}

// Adjusts numbers only; the caller moves the table entries and lowers the count. A start index
// equal to the deleted one is left as it is, so no sequence may still start with that picture.
void MorphDocument::RenumberAfterDeletion(int index)
{
    for (int k = 0; k < OverlayPictureSlotCount; ++k)
    {
        int* slot = Overlay().PictureSlot(k);
        // After picture 2 goes, 4 becomes 3 and 1 stays. An empty slot's -1 is never above a valid
        // index, so it stays as well.
        if (*slot > index)
            --*slot;
    }
    for (int i = 0; i < m_nSequences && i < MaxSequenceSlots; ++i)
    {
        Sequence* seq = m_pSequences[i];
        if (!seq)
            continue;
        if (seq->m_nStartImage > index)
            --seq->m_nStartImage;
        // Only an end index that held nothing can name the deleted picture.
        if (seq->m_nEndImage == index)
            seq->m_nEndImage = -1;
        else if (seq->m_nEndImage > index)
            --seq->m_nEndImage;
    }
}

namespace
{
// -1 means no picture and is kept. With 3 images, -1 to 2 pass, while 3 or -2 becomes -1.
void DropDanglingIndex(int* index, int images)
{
    if (*index < -1 || *index >= images)
        *index = -1;
}
}

void MorphDocument::RepairReferences()
{
    // The counts are clamped first, because the loops below start at them and the index checks
    // compare against them; a negative count would reach in front of the array.
    if (m_nImages < 0)
        m_nImages = 0;
    if (m_nImages > MaxImages)
        m_nImages = MaxImages;
    // Entries past the count cannot be reached through GetImage, so whatever a broken-off read
    // left there is deleted.
    for (int j = m_nImages; j < MaxImages; ++j)
    {
        delete m_Images[j].m_pPicture;
        memset(&m_Images[j], 0, sizeof(m_Images[j]));
    }
    if (m_nSequences < 0)
        m_nSequences = 0;
    if (m_nSequences > MaxSequenceSlots)
        m_nSequences = MaxSequenceSlots;
    for (int i = m_nSequences; i < MaxSequenceSlots; ++i)
    {
        delete m_pSequences[i];
        m_pSequences[i] = nullptr;
    }
    for (int i = 0; i < m_nSequences; ++i)
    {
        Sequence* seq = m_pSequences[i];
        // An empty slot below the count is allowed and stays empty.
        if (!seq)
            continue;
        DropDanglingIndex(&seq->m_nStartImage, m_nImages);
        DropDanglingIndex(&seq->m_nEndImage, m_nImages);
    }
    for (int k = 0; k < OverlayPictureSlotCount; ++k)
        DropDanglingIndex(Overlay().PictureSlot(k), m_nImages);
    // With no sequences at all the current one is also 0, and GetCurrentSequence then returns
    // null.
    if (m_nCurrentSequence < 0 || m_nCurrentSequence >= m_nSequences)
        m_nCurrentSequence = 0;
}
