#pragma once
// The project both programs hold: image table, sequence slots, playback options
// and the overlay layer. The editor's and the player's application objects each
// embed one and register it with g_engineHost, so engine code reaches it without
// naming either program.
#include "engine/COverlayLayer.h"

class CPicture;
class Sequence;

enum
{
    MaxImages = 50,            // image-table entries
    MaxSequenceSlots = 51,     // a project file may bring this many
    MaxEditorSequences = 50,   // the editor's own operations stop here
    MaxPathLength = 260
};

enum SequenceType
{
    SequenceMorphing = 0,
    SequenceWarping = 1,
    SequencePanning = 2
};

struct ImageTableEntry
{
    unsigned int m_bNewImage;     // created by an import or the toolbox; written, never tested
    unsigned int m_nRecordStart;  // position of the picture's record in the last stream read or written
    unsigned int m_nRecordEnd;    // position just behind that record
    CPicture* m_pPicture;         // null when the slot is free
};

struct MorphDocument
{
    ImageTableEntry m_Images[MaxImages];
    int m_nImages;                            // entries in use, 0..50

    Sequence* m_pSequences[MaxSequenceSlots];
    int m_nSequences;
    int m_nCurrentSequence;

    int m_nFramesPerSec;
    int m_bOverlay;                           // overlay shown over the animation
    int m_bPlayAll;                           // play (and export) all sequences in turn
    int m_bReturn;                            // auto return
    int m_bLoop;                              // auto replay
    int m_nWidth;                             // animation size in pixels
    int m_nHeight;

    unsigned char m_nEditMode;                // 1 editing dots, 0 defining portions
    unsigned char m_bModified;
    unsigned char m_bProjectFromFile;         // m_szProjectFile names the file it came from

    char m_sProjectPath[MaxPathLength];       // current project; stored as LastProject
    char m_szRecentProjectPath[MaxPathLength];// last project read or saved successfully
    char m_szProjectFile[MaxPathLength];      // window title, default export name

    COverlayLayer m_OverlayLayer;

    MorphDocument();

    // Empty table and slots with the start-up playback defaults; owns nothing yet.
    void Clear();

    OverlaySettings& Overlay() { return m_OverlayLayer.m_Settings; }
    const OverlaySettings& Overlay() const { return m_OverlayLayer.m_Settings; }

    // Null for any index outside the table or a free entry.
    CPicture* GetImage(int index) const;
    // Null for any index outside 0..m_nSequences-1 or an empty slot.
    Sequence* GetSequence(int index) const;
    Sequence* GetCurrentSequence() const { return GetSequence(m_nCurrentSequence); }

    CPicture* GetStartImage(int sequence) const;
    // Warping and panning sequences show their start picture at both ends.
    CPicture* GetEndImage(int sequence) const;
    // The end picture only when it is a second picture of a morph.
    CPicture* GetDistinctEndImage(int sequence) const;

    CPicture* GetForegroundImage() const;
    CPicture* GetBackgroundImage() const;
    CPicture* GetMaskImage() const;
    CPicture* GetFrameTexture() const;

    // Deletes every picture and sequence and empties table and slots.
    void FreeContents();

    // The animation size and playback options both programs start from: 160 x 120,
    // 24 frames per second, auto return, auto replay and play all on.
    void SetPlaybackDefaults();

    // True while a sequence or an overlay slot uses the picture. The end index of a
    // warping or panning sequence uses nothing.
    bool IsImageReferenced(int index) const;
    // The same, leaving out one reference (the address of a sequence's image index or of an
    // overlay slot; nullptr for none) and one whole sequence (-1 for none): whether the picture
    // stays once those name another.
    bool IsImageReferencedBesides(int index, const int* reference, int sequence = -1) const;
    // Puts a picture made elsewhere into the next entry as a new image and takes it over; its
    // index, or -1 with the picture still the caller's when the table is full or the picture
    // has a size neither program reads back.
    int AdoptImage(CPicture* picture);
    static bool EndImageHolds(const Sequence& seq, int index);
    // After entry index left the table: every reference above it moves down one, and
    // an unused end index that named it becomes -1.
    void RenumberAfterDeletion(int index);
    // Restores the invariants after a partial read: no picture beyond the count,
    // no sequence beyond the count, no reference outside the table, a current
    // sequence that exists.
    void RepairReferences();
};
