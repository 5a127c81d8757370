#pragma once
#include "engine/ProjectFormat.h"

// Reads and writes the project stream: a project file of its own, or the tail of
// a standalone player that the export appends it to. It keeps no state; every
// operation works on the editor's document.
class RawFile;
class CPicture;
class Sequence;
struct MorphDocument;

class ProjectFile
{
public:
    enum
    {
        SignatureSize = ProjectFormat::SignatureSize,
        SignatureCompared = ProjectFormat::SignatureCompared,
        CurrentVersion = ProjectFormat::CurrentVersion,
        OldestVersion = 53,
        FirstCurrentLayout = 77,
        MaxPictureSide = ProjectFormat::MaxPictureSide,
        NameSize = ProjectFormat::NameSize,
        SequenceRecordBase = 68
    };

    // Write to a temporary file beside path and put it in place only when every
    // byte was written, so a failed save never destroys the previous project.
    bool SaveProject(const char* path);
    // Writes the stream at the file's position and closes the file; false when
    // any write, PNG transfer, flush or close failed.
    bool WriteProject(RawFile& file);
    bool WriteImageRecord(int index, RawFile& file);

    // On any failure the open project stays exactly as it was.
    bool ReadProject(const char* path);
    bool ReadImageRecord(int index, RawFile& file);
    bool ReadProjectOld(RawFile& file, int version);
    bool ReadInlineImageOld(CPicture** slot, RawFile& file);

private:
    // Everything behind the signature; false when the stream was refused.
    bool ReadStream(RawFile& file);
    bool ReadCurrentLayout(RawFile& file, int version);
};
