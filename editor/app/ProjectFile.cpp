/*
 * Saves the open project to a file and reads it back, in the current layout and in an older one.
 * Saving writes everything to a temporary file and then moves it over the target, so a failed save
 * leaves the old file in place. Reading sets the open project aside, fills the emptied document
 * from the stream and puts the old project back if anything is refused. ReadStream picks the
 * layout by version; the current one finds its pictures through a table of file positions, the
 * older one has them inline. The readers work directly on the application's document, so they
 * depend on ReadProject having prepared it.
 */
#include "editor/app/ProjectFile.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/PngIo.h"
#include "engine/ProjectFormat.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"
#include "imaging/ByteBuffer.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

namespace
{
const int kMessageCannotSave = 38;
const int kTitleCannotSave = 26;
const int kMessageCannotLoad = 39;
const int kTitleCannotOpen = 22;
const int kTitleFormatError = 27;
// The older layout stores this many point slots for each side of a sequence, however many are in
// use.
const int kOldDotSlots = 1000;
const int kMaxDots = 999;
// Files up to version 69 hold dots as doubles and later ones as floats; files up to version 70
// hold the 1080-byte settings record and later ones the 928-byte one. Version 70 therefore pairs
// float dots with the long record.
const int kLastFloat64DotVersion = 69;
const int kLastLongRecordVersion = 70;
const int kLongRecordSize = 1080;
const int kShortRecordSize = 928;

void WriteInt(RawFile& file, int value)
{
    file.Write(&value, 4, 1);
}

// Cuts a longer path to MaxPathLength - 1 characters and always ends it with a NUL.
void CopyPath(char* target, const char* path)
{
    lstrcpynA(target, path, MaxPathLength);
}

bool IsTerminated(const char* text, int size)
{
    return memchr(text, 0, (size_t)size) != nullptr;
}

void ShowFormatError()
{
    GetEditorApp()->ShowMessage(kMessageCannotLoad, kTitleFormatError, MB_ICONEXCLAMATION);
}

// A refused stream: file closed, no dangling reference left in what was read.
bool Abandon(RawFile& file, MorphDocument* doc)
{
    file.Close();
    if (doc)
        doc->RepairReferences();
    return false;
}

// The format error of the readers: message, then abandoned.
bool FormatError(RawFile& file, MorphDocument* doc)
{
    ShowFormatError();
    return Abandon(file, doc);
}

// The first chunk of a PNG datastream must be a header giving the record's size; the
// datastream starts at the file's position and ends by end.
bool PngSizeMatches(RawFile& file, long end, int width, int height)
{
    // The 24 bytes read are the signature (8), the chunk length (4), the chunk type at 12, the
    // width at 16 and the height at 20, the numbers stored high byte first. The position goes back
    // to the start, since the PNG reader needs the signature again.
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[24];
    long start = file.Tell();
    if (start < 0 || end - start < (long)sizeof(head) || !file.ReadExact(head, sizeof(head))
        || !file.Seek(start, SEEK_SET))
        return false;
    if (memcmp(head, kPngSignature, 8) != 0 || memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    return ByteBuffer::ReadBE32(head + 16) == (unsigned int)width
           && ByteBuffer::ReadBE32(head + 20) == (unsigned int)height;
}

// The order and sizes of these writes are the file format, so a field added or moved here needs
// the same change in ReadSequenceRecord. The dot count comes before the points because it says how
// many pairs of 8 bytes follow in each list.
void WriteSequenceRecord(RawFile& file, const Sequence& seq)
{
    WriteInt(file, seq.m_nType);
    file.Write(&seq.m_rcStartPortion, 16, 1);
    file.Write(&seq.m_rcEndPortion, 16, 1);
    WriteInt(file, seq.m_nFrames);
    WriteInt(file, seq.m_nHoldStart);
    WriteInt(file, seq.m_nHoldEnd);
    WriteInt(file, seq.m_nHoldMiddle);
    WriteInt(file, seq.m_bPlayAndReturn);
    WriteInt(file, seq.m_nStartImage);
    WriteInt(file, seq.m_nEndImage);
    WriteInt(file, seq.m_nDots);
    file.Write(seq.m_StartPoints, 8, seq.m_nDots);
    file.Write(seq.m_EndPoints, 8, seq.m_nDots);
}

// Called twice per save: first to take up the table's room, then again over the same bytes once
// the positions are known. Both passes must write the same number of entries.
void WriteImageTable(RawFile& file, const MorphDocument& doc)
{
    for (int j = 0; j < doc.m_nImages; ++j)
    {
        file.Write(&doc.m_Images[j].m_nRecordStart, 4, 1);
        file.Write(&doc.m_Images[j].m_nRecordEnd, 4, 1);
    }
}

// Old settings records map field by field into the current block.
struct OldRecordField
{
    int recordPos;
    int blockPos;
    int kind;   // 0 int32, 1 float64 stored as float32, 2 text, 3 LOGFONT
};

// {720, 92, 1} takes the double at byte 720 of the record and stores it as a float at byte 92 of
// the settings block. The block positions are those of OverlaySettings in memory, so a change to
// that struct's layout breaks both maps and both constant lists.
const OldRecordField kLongRecordMap[] = {
    {0, 0, 0}, {4, 4, 0}, {8, 8, 0}, {12, 12, 0}, {16, 16, 0}, {20, 20, 0}, {24, 24, 0},
    {28, 28, 0}, {32, 32, 0}, {36, 36, 0}, {144, 44, 0}, {160, 48, 0}, {164, 56, 0},
    {448, 76, 0}, {716, 84, 0}, {720, 92, 1}, {728, 96, 1}, {736, 108, 0}, {740, 112, 2},
    {992, 364, 0}, {996, 368, 0}, {1000, 372, 3}, {1064, 432, 1}, {1072, 436, 1}};

const OldRecordField kShortRecordMap[] = {
    {0, 44, 0}, {4, 48, 0}, {272, 56, 0}, {296, 76, 0}, {564, 84, 0}, {568, 92, 1},
    {576, 96, 1}, {584, 108, 0}, {588, 112, 2}, {840, 364, 0}, {848, 372, 3},
    {912, 432, 1}, {920, 436, 1}};

struct OldConstant
{
    int blockPos;
    int value;
};

// Values for block fields that the record does not carry. The short record lacks the leading
// fields up to byte 36, so its list is the longer one.
const OldConstant kLongRecordConstants[] = {{60, 100}};
const OldConstant kShortRecordConstants[] = {
    {0, 0}, {4, 0}, {8, 0}, {12, 0xFFFFFF}, {16, 0xFF0000}, {20, 0}, {24, 10}, {28, 10},
    {32, 5}, {36, 0}, {60, 100}, {88, 0}, {368, 0}};

const int kOldTextSize = 252;

// The record's text and face name must end inside their fields, as in the current block.
bool OldRecordStringsTerminated(const unsigned char* record, int recordSize)
{
    // These offsets must stay equal to the positions of the text (kind 2) and font (kind 3)
    // entries in the two maps.
    bool isLong = recordSize == kLongRecordSize;
    const char* text = reinterpret_cast<const char*>(record + (isLong ? 740 : 588));
    const char* font = reinterpret_cast<const char*>(record + (isLong ? 1000 : 848));
    return IsTerminated(text, kOldTextSize)
           && IsTerminated(font + offsetof(LOGFONTA, lfFaceName), LF_FACESIZE);
}

// The record must have passed OldRecordStringsTerminated, because the font is copied whole, face
// name included. Block fields named neither in the map nor among the constants keep what the
// settings held before.
void MapOldRecord(const unsigned char* record, int recordSize, OverlaySettings& settings)
{
    unsigned char* block = reinterpret_cast<unsigned char*>(&settings);
    bool isLong = recordSize == kLongRecordSize;
    const OldRecordField* map = isLong ? kLongRecordMap : kShortRecordMap;
    int fields = isLong ? (int)(sizeof(kLongRecordMap) / sizeof(kLongRecordMap[0]))
                        : (int)(sizeof(kShortRecordMap) / sizeof(kShortRecordMap[0]));
    for (int i = 0; i < fields; ++i)
    {
        const unsigned char* from = record + map[i].recordPos;
        unsigned char* to = block + map[i].blockPos;
        switch (map[i].kind)
        {
        case 0:
            memcpy(to, from, 4);
            break;
        case 1:
        {
            double d;
            // Copied out bytewise, since a byte array gives no promise of the alignment a double
            // needs.
            memcpy(&d, from, 8);
            float f = (float)d;
            memcpy(to, &f, 4);
            break;
        }
        case 2:
        {
            // The text up to its NUL; the rest of the field is cleared.
            size_t n = strnlen(reinterpret_cast<const char*>(from), kOldTextSize - 1);
            memcpy(to, from, n);
            memset(to + n, 0, kOldTextSize - n);
            break;
        }
        default:
            memcpy(to, from, sizeof(LOGFONTA));
            break;
        }
    }
    const OldConstant* constants = isLong ? kLongRecordConstants : kShortRecordConstants;
    int count = isLong ? (int)(sizeof(kLongRecordConstants) / sizeof(kLongRecordConstants[0]))
                       : (int)(sizeof(kShortRecordConstants) / sizeof(kShortRecordConstants[0]));
    for (int i = 0; i < count; ++i)
        memcpy(block + constants[i].blockPos, &constants[i].value, 4);
}

// Wide enough that a value negated on the way in cannot overflow.
float Ratio(long long value, int total)
{
    // 48 of 480 gives 0.1; a total of zero or less gives 0 instead of a division by zero.
    return total > 0 ? (float)value / (float)total : 0.0f;
}

// Reads all 1000 slots even when few are used, so the stream ends up at the next field: 8000 bytes
// as floats, 16000 as doubles. The points array must have room for 1000 entries.
bool ReadOldDots(RawFile& file, SequencePoint* points, bool float64)
{
    if (!float64)
        return file.ReadExact(points, kOldDotSlots * 8);
    double pair[2];
    for (int i = 0; i < kOldDotSlots; ++i)
    {
        if (!file.ReadExact(pair, sizeof(pair)))
            return false;
        points[i].x = (float)pair[0];
        points[i].y = (float)pair[1];
    }
    return true;
}

// Hands the whole project over: values, settings, names and the ownership of every
// picture and sequence; from is left with an empty table and no sequence.
void MoveProject(MorphDocument& from, MorphDocument& to)
{
    // The pictures change owner with the pointers, so the source table is cleared at once to keep
    // two documents from freeing the same picture. Pointers already in the target are overwritten
    // and not freed, so it must own nothing beforehand.
    memcpy(to.m_Images, from.m_Images, sizeof(to.m_Images));
    memset(from.m_Images, 0, sizeof(from.m_Images));
    to.m_nImages = from.m_nImages;
    from.m_nImages = 0;
    for (int i = 0; i < MaxSequenceSlots; ++i)
    {
        to.m_pSequences[i] = from.m_pSequences[i];
        from.m_pSequences[i] = nullptr;
    }
    to.m_nSequences = from.m_nSequences;
    from.m_nSequences = 0;
    to.m_nCurrentSequence = from.m_nCurrentSequence;
    from.m_nCurrentSequence = 0;
    // A project value added to MorphDocument has to be copied here too, or a refused load would
    // bring the open project back without it.
    to.m_nFramesPerSec = from.m_nFramesPerSec;
    to.m_bOverlay = from.m_bOverlay;
    to.m_bPlayAll = from.m_bPlayAll;
    to.m_bReturn = from.m_bReturn;
    to.m_bLoop = from.m_bLoop;
    to.m_nWidth = from.m_nWidth;
    to.m_nHeight = from.m_nHeight;
    to.m_nEditMode = from.m_nEditMode;
    to.m_bModified = from.m_bModified;
    to.m_bProjectFromFile = from.m_bProjectFromFile;
    memcpy(to.m_sProjectPath, from.m_sProjectPath, MaxPathLength);
    memcpy(to.m_szRecentProjectPath, from.m_szRecentProjectPath, MaxPathLength);
    memcpy(to.m_szProjectFile, from.m_szProjectFile, MaxPathLength);
    to.Overlay() = from.Overlay();
}
} // namespace

// The document's project path and the recent list change only after the move has succeeded, so a
// failed save leaves the project under its previous name.
bool ProjectFile::SaveProject(const char* path)
{
    CEditorApp* app = GetEditorApp();
    MorphDocument& doc = app->m_Doc;

    char folder[MAX_PATH];
    char temp[MAX_PATH];
    // The temporary file is made in the target's own folder, which keeps the final move within one
    // volume. A path with both kinds of slash is cut at the last of them; a bare file name means
    // the current folder.
    CopyPath(folder, path ? path : "");
    char* slash = strrchr(folder, '\\');
    char* other = strrchr(folder, '/');
    if (other > slash)
        slash = other;
    if (slash)
        *slash = 0;
    else
        strcpy(folder, ".");

    // A read-only target must stay as it is, as it would if it were opened for writing.
    DWORD attributes = path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    // No attributes means that the file does not exist yet, which is fine for a new project.
    bool writable = attributes == INVALID_FILE_ATTRIBUTES
                    || !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));

    RawFile file;
    // With 0 as its number GetTempFileNameA also creates the file, to reserve the name. That is
    // why the empty file is deleted when it cannot be opened.
    bool opened = writable && path && *path && GetTempFileNameA(folder, "vqf", 0, temp) != 0;
    if (opened && !file.OpenWrite(temp))
    {
        DeleteFileA(temp);
        opened = false;
    }
    if (!opened)
    {
        app->ShowMessage(kMessageCannotSave, kTitleCannotSave, MB_ICONEXCLAMATION);
        return false;
    }

    bool written = WriteProject(file);
    // WriteProject has closed the file by now, whatever its result, so it can be moved or deleted.
    if (!written || !MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileA(temp);
        app->ShowMessage(kMessageCannotSave, kTitleCannotSave, MB_ICONEXCLAMATION);
        return false;
    }

    CopyPath(doc.m_sProjectPath, path);
    CopyPath(doc.m_szRecentProjectPath, path);
    app->AddRecentProject();
    return true;
}

// The order here is the one ReadStream and ReadCurrentLayout expect. Single writes are not
// checked; a failed one shows up in HasError at the end. The caller must discard the file when the
// result is false.
bool ProjectFile::WriteProject(RawFile& file)
{
    MorphDocument& doc = GetEditorApp()->m_Doc;

    char signature[SignatureSize] = {0};
    // The field is padded with zeros, and the reader compares only the first SignatureCompared
    // bytes.
    memcpy(signature, ProjectFormat::Signature, SignatureCompared);
    file.Write(signature, SignatureSize, 1);
    WriteInt(file, CurrentVersion);
    WriteInt(file, 1);   // about language
    WriteInt(file, 1);   // coordinate width: dots are normalised
    WriteInt(file, 1);   // coordinate height
    WriteInt(file, 1);   // reserved
    WriteInt(file, doc.m_nFramesPerSec);
    WriteInt(file, doc.m_bReturn);
    WriteInt(file, doc.m_bLoop);
    WriteInt(file, doc.m_bOverlay);
    WriteInt(file, doc.m_bPlayAll);
    WriteInt(file, doc.m_nCurrentSequence);
    file.Write(&doc.Overlay(), OverlaySettingsSize, 1);
    WriteInt(file, doc.m_nWidth);
    WriteInt(file, doc.m_nHeight);
    WriteInt(file, doc.m_nSequences);
    bool ok = true;
    for (int i = 0; i < doc.m_nSequences; ++i)
    {
        const Sequence* seq = doc.GetSequence(i);
        if (!seq)
        {
            ok = false;
            break;
        }
        WriteSequenceRecord(file, *seq);
    }
    WriteInt(file, doc.m_nImages);

    // The positions of the picture records are not known until they are written, as their PNG data
    // varies in length. So the table goes out once with whatever it holds, the records follow and
    // fill in the entries, and the table is then written again at this place.
    long tablePos = file.Tell();
    ok = ok && tablePos >= 0;
    WriteImageTable(file, doc);
    for (int j = 0; ok && j < doc.m_nImages; ++j)
        ok = WriteImageRecord(j, file);
    ok = ok && file.Seek(tablePos, SEEK_SET);
    if (ok)
        WriteImageTable(file, doc);
    // Through to the disk before the caller renames the file into place.
    ok = file.FlushToDisk() && ok;
    file.Close();
    return ok && !file.HasError();
}

// A record is the name, width, height and the PNG datastream. Its start and end go into the image
// table in memory, which WriteProject writes out afterwards.
bool ProjectFile::WriteImageRecord(int index, RawFile& file)
{
    MorphDocument& doc = GetEditorApp()->m_Doc;
    CPicture* picture = doc.GetImage(index);
    if (!picture)
        return false;
    ImageTableEntry& entry = doc.m_Images[index];
    long start = file.Tell();
    file.Write(picture->m_szName, NameSize, 1);
    WriteInt(file, picture->m_nWidth);
    WriteInt(file, picture->m_nHeight);
    PngIo png;
    bool ok = png.WritePng(picture->m_pDib, &file);
    // Seeking to the end makes sure that the recorded end covers the whole datastream and that the
    // next record starts behind it.
    ok = file.Seek(0, SEEK_END) && ok;
    long end = file.Tell();
    entry.m_nRecordStart = (unsigned int)start;
    entry.m_nRecordEnd = (unsigned int)end;
    return ok && start >= 0 && end >= start;
}

// The signature is checked while the open project is still in place, so a file of another kind
// never disturbs it. Apart from an empty path, a refusal has already shown its message.
bool ProjectFile::ReadProject(const char* path)
{
    if (!path || !*path)
        return false;
    CEditorApp* app = GetEditorApp();
    MorphDocument& doc = app->m_Doc;
    RawFile file;
    if (!file.OpenRead(path))
    {
        app->ShowMessage(kMessageCannotLoad, kTitleCannotOpen, MB_ICONEXCLAMATION);
        return false;
    }
    char signature[SignatureSize];
    if (!file.ReadExact(signature, SignatureSize)
        || memcmp(signature, ProjectFormat::Signature, SignatureCompared) != 0)
        return FormatError(file, nullptr);

    // The open project waits aside while the stream is read into the emptied document;
    // a refused stream puts it back as it was: pictures, dots, name and modified flag.
    MorphDocument kept;
    MoveProject(doc, kept);
    // The readers fill m_pSequences[0] without creating it, so the reset has to come before them
    // and after the old project was moved out.
    app->ResetDocument(SequenceMorphing);
    if (!ReadStream(file))
    {
        // What was read so far is freed first, because MoveProject would overwrite its pointers.
        doc.FreeContents();
        MoveProject(kept, doc);
        return false;
    }
    // The old project is given up only now that the new one is complete; until then both are in
    // memory.
    kept.FreeContents();
    doc.m_bProjectFromFile = 1;
    CopyPath(doc.m_szProjectFile, path);
    CopyPath(doc.m_sProjectPath, path);
    CopyPath(doc.m_szRecentProjectPath, path);
    app->AddRecentProject();
    return true;
}

// The version decides how the rest is read: below OldestVersion or above CurrentVersion is
// refused, below FirstCurrentLayout goes to the older reader. The language number stands directly
// behind the version and only in files of CurrentVersion, so it must be consumed before the
// layouts begin.
bool ProjectFile::ReadStream(RawFile& file)
{
    MorphDocument& doc = GetEditorApp()->m_Doc;
    int version;
    if (!file.ReadInt32(&version))
        return FormatError(file, &doc);
    int aboutLanguage;
    if (version >= CurrentVersion && !file.ReadInt32(&aboutLanguage))
        return FormatError(file, &doc);
    if (version < OldestVersion)
        return FormatError(file, &doc);
    if (version > CurrentVersion)
        return FormatError(file, &doc);
    if (version < FirstCurrentLayout)
        return ReadProjectOld(file, version);
    return ReadCurrentLayout(file, version);
}

bool ProjectFile::ReadCurrentLayout(RawFile& file, int version)
{
    MorphDocument& doc = GetEditorApp()->m_Doc;
    // The coordinate width, the coordinate height and the reserved number of WriteProject.
    int skipped[3];
    int options[4];
    // Files before FirstPlayAllVersion lack both values; they keep the document's play-all setting
    // and start at sequence 0.
    int playAll = doc.m_bPlayAll;
    int current = 0;
    if (!file.ReadExact(skipped, sizeof(skipped)) || !file.ReadExact(options, sizeof(options)))
        return FormatError(file, &doc);
    if (version >= ProjectFormat::FirstPlayAllVersion && (!file.ReadInt32(&playAll) || !file.ReadInt32(&current)))
        return FormatError(file, &doc);
    doc.m_nFramesPerSec = options[0];
    doc.m_bReturn = options[1];
    doc.m_bLoop = options[2];
    doc.m_bOverlay = options[3];
    doc.m_bPlayAll = playAll;

    // Read into a local block first, so a text or face name without its NUL never reaches the
    // document.
    OverlaySettings block;
    int width;
    int height;
    int sequences;
    if (!file.ReadExact(&block, OverlaySettingsSize)
        || !IsTerminated(block.m_szText, sizeof(block.m_szText))
        || !IsTerminated(block.m_lfText.lfFaceName, LF_FACESIZE))
        return FormatError(file, &doc);
    // The block's picture slots are checked once the image count is known.
    doc.Overlay() = block;
    // An animation of no pixels has no frame to render or export; the document keeps
    // the size it had, so it stays one that both programs can show.
    if (!file.ReadInt32(&width) || !file.ReadInt32(&height) || !file.ReadInt32(&sequences)
        || !ProjectFormat::AnimationSizeValid(width, height))
        return FormatError(file, &doc);
    doc.m_nWidth = width;
    doc.m_nHeight = height;
    if (sequences < 1 || sequences > MaxSequenceSlots)
        return FormatError(file, &doc);

    for (int i = 0; i < sequences; ++i)
    {
        // The document already owns its first sequence, which is filled in place. Further ones
        // belong to this loop until they are stored below, hence the delete for i > 0 only.
        Sequence* seq = i == 0 ? doc.m_pSequences[0] : new Sequence;
        if (!ProjectFormat::ReadSequenceRecord(file, *seq))
        {
            if (i > 0)
                delete seq;
            return FormatError(file, &doc);
        }
        doc.m_pSequences[i] = seq;
        // Counted one by one, so after a failure the count covers just the sequences read in full.
        doc.m_nSequences = i + 1;
    }
    if (current < 0 || current >= sequences)
        return FormatError(file, &doc);
    doc.m_nCurrentSequence = current;

    int images;
    // The table is read before the references are checked, and both before any picture is made, so
    // an index outside the table ends the read cheaply.
    if (!file.ReadInt32(&images) || !ProjectFormat::ReadImageTable(file, doc, images)
        || !ProjectFormat::ReferencesValid(doc, images))
        return FormatError(file, &doc);
    // Pictures that could never be held together end the read before the first is made.
    ProjectFormat::PicturesNeed need = ProjectFormat::CheckPicturesNeed(file, doc, images);
    if (need == ProjectFormat::PicturesDamaged)
        return FormatError(file, &doc);
    if (need == ProjectFormat::PicturesTooLarge)
    {
        ShowOutOfMemoryMessage();
        return Abandon(file, &doc);
    }
    for (int j = 0; j < images; ++j)
    {
        // Count the entry before reading it, so the record reader may use it.
        doc.m_nImages = j + 1;
        if (!ReadImageRecord(j, file))
        {
            doc.m_nImages = j;
            return Abandon(file, &doc);
        }
        doc.m_Images[j].m_bNewImage = 0;
    }
    file.Close();
    // A set background flag without a background picture is cleared, so the flag and the picture
    // agree.
    if (!doc.GetBackgroundImage())
        doc.Overlay().m_bBackgroundImage = 0;
    doc.GetCurrentSequence()->Retriangulate();
    return true;
}

// Jumps to the record's start from the table, so the records need not follow one another in the
// file. Every refusal shows its own message here, which is why the caller abandons the stream
// without another.
bool ProjectFile::ReadImageRecord(int index, RawFile& file)
{
    MorphDocument& doc = GetEditorApp()->m_Doc;
    if (index < 0 || index >= MaxImages)
        return false;
    ImageTableEntry& entry = doc.m_Images[index];

    char name[NameSize];
    int width;
    int height;
    // The table holds unsigned positions. One of 0x80000000 or more turns negative as a Windows
    // long and is refused by the check on start or end.
    long start = (long)entry.m_nRecordStart;
    long end = (long)entry.m_nRecordEnd;
    if (start < 0 || end < start || !file.Seek(start, SEEK_SET) || !file.ReadExact(name, NameSize)
        || !file.ReadInt32(&width) || !file.ReadInt32(&height)
        || !ProjectFormat::PictureHeaderValid(name, width, height) || !PngSizeMatches(file, end, width, height))
    {
        ShowFormatError();
        return false;
    }

    // A valid project may still need more memory than there is (fifty pictures of the
    // largest size); that ends the read as cleanly as damaged data, with its own message.
    CPicture* picture = new CPicture(width, height);
    // The constructor reports a failed allocation through m_bValid, so this must be tested before
    // the pixels are used.
    if (!picture->m_bValid)
    {
        delete picture;
        entry.m_pPicture = nullptr;
        ShowOutOfMemoryMessage();
        return false;
    }
    entry.m_pPicture = picture;
    memcpy(picture->m_szName, name, NameSize);
    // The datastream is read from the record's own bytes only.
    PngIo png;
    if (!png.ReadPng(picture->m_pDib, &file, end))
    {
        if (png.m_bOutOfMemory)
            ShowOutOfMemoryMessage();
        else
            ShowFormatError();
        return false;
    }
    return true;
}

// Reads the header, the settings record, the animation size, two optional overlay pictures and
// then the sequences, each with its pictures inline. There is no table of positions, so every
// field must be consumed in order even where its value is not used. Fields that the older layout
// lacks are given fixed values.
bool ProjectFile::ReadProjectOld(RawFile& file, int version)
{
    MorphDocument& doc = GetEditorApp()->m_Doc;
    int header[8];   // W0, H0, two skipped, frames per second, return, loop, overlay
    if (!file.ReadExact(header, sizeof(header)))
        return FormatError(file, &doc);
    // The coordinate size in which the dots are stored; they are rescaled by it after the last
    // sequence is read.
    int w0 = header[0];
    int h0 = header[1];
    if (w0 < 1 || h0 < 1)
        return FormatError(file, &doc);
    doc.m_nFramesPerSec = header[4];
    doc.m_bReturn = header[5];
    doc.m_bLoop = header[6];
    doc.m_bOverlay = header[7];

    unsigned char record[kLongRecordSize];
    // Sets how many bytes are consumed, and through its value also which map MapOldRecord uses.
    int recordSize = version <= kLastLongRecordVersion ? kLongRecordSize : kShortRecordSize;
    int size[2];
    if (!file.ReadExact(record, recordSize) || !OldRecordStringsTerminated(record, recordSize)
        || !file.ReadExact(size, sizeof(size)) || !ProjectFormat::AnimationSizeValid(size[0], size[1]))
        return FormatError(file, &doc);
    // An animation size that alone needs more than a project may take ends the read before
    // any picture is made, as in the current layout.
    if (ProjectFormat::ProjectBytes(nullptr, 0, size[0], size[1]) > ProjectFormat::MaxProjectBytes)
    {
        ShowOutOfMemoryMessage();
        return Abandon(file, &doc);
    }
    OverlaySettings& settings = doc.Overlay();
    MapOldRecord(record, recordSize, settings);
    doc.m_nWidth = size[0];
    doc.m_nHeight = size[1];
    // A negative font height gives the character height in pixels, so it is negated and stored as
    // a share of the animation height: -48 at a height of 480 becomes 0.1. The document's height
    // must be set before this.
    settings.m_fTextHeight = Ratio(-(long long)settings.m_lfText.lfHeight, doc.m_nHeight);
    settings.m_bMaskImage = 0;
    settings.m_nStandardMask = 0;
    // Every picture slot starts as -1, no picture; the two that the file can supply are set just
    // below.
    for (int k = 0; k < OverlayPictureSlotCount; ++k)
        *settings.PictureSlot(k) = -1;

    // Optional foreground, then background picture, each into the next entry.
    int* slots[2] = {&settings.m_nForegroundImage, &settings.m_nBackgroundImage};
    for (int k = 0; k < 2; ++k)
    {
        int present;
        if (!file.ReadInt32(&present) || (present && doc.m_nImages >= MaxImages))
            return FormatError(file, &doc);
        if (!present)
            continue;
        int index = doc.m_nImages;
        // The count is raised only after the picture was read, so a failed one never becomes part
        // of the table.
        if (!ReadInlineImageOld(&doc.m_Images[index].m_pPicture, file))
            return Abandon(file, &doc);
        doc.m_nImages = index + 1;
        *slots[k] = index;
        if (k == 0)
        {
            const CPicture* fg = doc.m_Images[index].m_pPicture;
            // The foreground's size is stored relative to the animation: 160 pixels in a width of
            // 640 become 0.25.
            settings.m_rcForeground.width = Ratio(fg->m_nWidth, doc.m_nWidth);
            settings.m_rcForeground.height = Ratio(fg->m_nHeight, doc.m_nHeight);
        }
    }

    int sequences;
    if (!file.ReadInt32(&sequences) || sequences < 0 || sequences > MaxSequenceSlots)
        return FormatError(file, &doc);
    // A count of 0 is taken as 1, so one sequence record is still read and the document never ends
    // up without a sequence.
    if (sequences == 0)
        sequences = 1;
    bool float64 = version <= kLastFloat64DotVersion;
    for (int i = 0; i < sequences; ++i)
    {
        Sequence* seq = i == 0 ? doc.m_pSequences[0] : new Sequence;
        int type;
        int counts[4];   // dots, frames, start hold, end hold
        // The order of these reads is the file's order, with the && ending them at the first
        // failure. The dot count comes only after both point lists, which is why the lists have a
        // fixed size. The last test makes sure that there is a table entry for the start picture.
        bool ok = file.ReadInt32(&type) && type >= SequenceMorphing && type <= SequencePanning
                  && ReadOldDots(file, seq->m_StartPoints, float64)
                  && ReadOldDots(file, seq->m_EndPoints, float64)
                  && file.ReadExact(counts, sizeof(counts)) && counts[0] >= 0
                  && counts[0] <= kMaxDots && counts[1] >= 1 && doc.m_nImages < MaxImages;
        bool pictureFailed = false;
        int startIndex = doc.m_nImages;
        int endIndex = -1;
        if (ok)
        {
            // The start picture is required, while the end picture has its own presence number;
            // without one endIndex stays -1.
            pictureFailed = !ReadInlineImageOld(&doc.m_Images[startIndex].m_pPicture, file);
            ok = !pictureFailed;
        }
        if (ok)
        {
            doc.m_nImages = startIndex + 1;
            int hasEnd;
            ok = file.ReadInt32(&hasEnd) && (!hasEnd || doc.m_nImages < MaxImages);
            if (ok && hasEnd)
            {
                endIndex = doc.m_nImages;
                pictureFailed = !ReadInlineImageOld(&doc.m_Images[endIndex].m_pPicture, file);
                ok = !pictureFailed;
                if (ok)
                    doc.m_nImages = endIndex + 1;
            }
        }
        if (!ok)
        {
            if (i > 0)
                delete seq;
            // ReadInlineImageOld has already told the user why, so only the other failures go
            // through FormatError; otherwise two messages would appear.
            if (pictureFailed)
                return Abandon(file, &doc);
            return FormatError(file, &doc);
        }
        // Plain values are set only once the whole record is read. The middle hold and
        // play-and-return do not exist in this layout and are switched off.
        seq->m_nType = type;
        seq->m_nDots = counts[0];
        seq->m_nFrames = counts[1];
        seq->m_nHoldStart = counts[2];
        seq->m_nHoldEnd = counts[3];
        seq->m_nHoldMiddle = 0;
        seq->m_nStartImage = startIndex;
        seq->m_nEndImage = endIndex;
        seq->m_bPlayAndReturn = 0;
        seq->m_nSelectedDot = -1;
        seq->m_bTriangulated = 0;
        doc.m_pSequences[i] = seq;
        doc.m_nSequences = i + 1;
    }
    file.Close();

    // 1 x 1 means that the dots are already normalised, as WriteProject writes them. The scaling
    // waits until here so that it covers all sequences once.
    if (w0 != 1 || h0 != 1)
    {
        for (int i = 0; i < doc.m_nSequences; ++i)
            doc.m_pSequences[i]->ScaleDots(w0, h0);
    }
    doc.m_nCurrentSequence = 0;
    doc.m_pSequences[0]->Retriangulate();
    if (!doc.GetBackgroundImage())
        settings.m_bBackgroundImage = 0;
    return true;
}

// Reads a head of name and four numbers, then the bare pixel rows. On success the picture belongs
// to the slot; raising the image count is left to the caller. Every failure shows its message
// here.
bool ProjectFile::ReadInlineImageOld(CPicture** slot, RawFile& file)
{
    char name[NameSize];
    int values[4];   // skipped, width, height, skipped
    if (!file.ReadExact(name, NameSize) || !file.ReadExact(values, sizeof(values))
        || !ProjectFormat::PictureHeaderValid(name, values[1], values[2]))
    {
        ShowFormatError();
        return false;
    }
    // The pictures come one by one, each behind its own head, so each is counted with those
    // before it before it is made.
    const MorphDocument& doc = GetEditorApp()->m_Doc;
    // The caller has counted the earlier pictures into the document, so the sum is the animation
    // and those pictures plus this one.
    ProjectFormat::ProjectChange change = ProjectFormat::NoChange(doc);
    change.addedWidth = values[1];
    change.addedHeight = values[2];
    if (ProjectFormat::ProjectBytesAfter(doc, change) > ProjectFormat::MaxProjectBytes)
    {
        *slot = nullptr;
        ShowOutOfMemoryMessage();
        return false;
    }
    CPicture* picture = new CPicture(values[1], values[2]);
    if (!picture->m_bValid)
    {
        delete picture;
        *slot = nullptr;
        ShowOutOfMemoryMessage();
        return false;
    }
    // The rows go straight into the picture's memory, so the file must hold exactly height times
    // stride bytes, in the same row layout as CPicture.
    if (!file.ReadExact(picture->m_pBits, picture->m_nHeight * picture->m_nStride))
    {
        // The picture is not in the slot yet, so it is freed here and the slot is cleared to leave
        // no stale pointer.
        delete picture;
        *slot = nullptr;
        ShowFormatError();
        return false;
    }
    memcpy(picture->m_szName, name, NameSize);
    *slot = picture;
    return true;
}
