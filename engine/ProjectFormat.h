#pragma once
// The fixed parts of the project stream that the editor writes and both programs read:
// its signature, version marks and limits, and the reading of the records whose layout
// the editor's reader and the player's own reader share.
class RawFile;
class Sequence;
struct MorphDocument;

namespace ProjectFormat
{
// The stream opens with SignatureSize bytes: the text below with its NUL, then bytes
// that are written as zeros and never compared.
const int SignatureSize = 26;
const int SignatureCompared = 24;
inline constexpr char Signature[SignatureCompared] = {
    'V', 'e', 'l', 'q', 'u', 'a', 'n', 'd', 'r', 'i', 'x', ' ',
    'F', 'i', 'l', 'e', ' ', 'F', 'o', 'r', 'm', 'a', 't', 0};

const int CurrentVersion = 80;
// From this version on the header holds the play-all flag and the current sequence.
const int FirstPlayAllVersion = 79;
// Bytes of a picture's name in its image record.
const int NameSize = 260;
const int MaxPictureSide = 4000;

// A picture record's name ends inside its NameSize field and both sides lie within
// 1..MaxPictureSide, the pictures both programs open.
bool PictureHeaderValid(const char* name, int width, int height);
// Both sides within 1..MaxPictureSide: every picture that enters the image table, so
// that a saved project always opens again in both programs.
bool PictureSizeValid(int width, int height);
// An animation size both programs can render: at least one pixel each way.
bool AnimationSizeValid(int width, int height);

// One sequence record of the current layout into seq; false on a short read or a value
// outside the sequence's limits. Image indexes are left for ReferencesValid, once the
// image count is known. Selection and triangulation start afresh.
bool ReadSequenceRecord(RawFile& file, Sequence& seq);

// Every image index of the sequences in use and of the overlay is -1 (none) or names
// one of `images` table entries.
bool ReferencesValid(const MorphDocument& doc, int images);

// Bytes of a picture record before its PNG datastream: name, width, height.
const int RecordHeadSize = NameSize + 8;
// Address space one project may take in the shipped 32-bit programs: its pictures, what
// the renderers make from them at its animation size and the toolbox's copies of its
// largest picture (ProjectFormat.cpp gives the count behind it). A project needing more
// cannot open and play there, so it is refused before the first picture is made, in both
// word sizes.
extern const unsigned long long MaxProjectBytes;

// The address space a project of these pictures takes at that animation size.
unsigned long long ProjectBytes(const int (*pictureSizes)[2], int pictures, int animationWidth,
                                int animationHeight);

// Reads the image table's `images` entries (record start, record end) into doc.m_Images
// and checks them against the stream: each record starts behind the table, holds at least
// its head, ends inside the file and shares no byte with another. So every picture is
// read from bytes of its own, once. False on a short read or a table that breaks this.
bool ReadImageTable(RawFile& file, MorphDocument& doc, int images);

enum PicturesNeed
{
    PicturesFit,
    PicturesDamaged,    // a record head that is short or out of range
    PicturesTooLarge    // together beyond MaxProjectBytes
};
// Reads the head of every record of the table and adds up the memory the project will take
// with doc's animation size; nothing is allocated. The file's position is left anywhere.
PicturesNeed CheckPicturesNeed(RawFile& file, const MorphDocument& doc, int images);

// A change to a project's pictures and animation size, described before it is made, so that
// the editor can refuse one that would leave a project neither program opens again.
struct ProjectChange
{
    int addedWidth;        // a picture that joins the image table; 0 x 0 for none
    int addedHeight;
    int removedImage;      // an image-table entry that leaves it; -1 for none
    int animationWidth;    // the animation size afterwards
    int animationHeight;
};
// The change that leaves doc as it is; a caller fills in what its own change does.
ProjectChange NoChange(const MorphDocument& doc);
// The address space doc takes once change is made (ProjectBytes of its pictures then).
unsigned long long ProjectBytesAfter(const MorphDocument& doc, const ProjectChange& change);
// Whether doc with change made stays within limit. A change that does not make the project
// larger always does, so a project beyond the limit can still be made smaller.
bool ChangeFits(const MorphDocument& doc, const ProjectChange& change,
                unsigned long long limit = MaxProjectBytes);
} // namespace ProjectFormat
