#pragma once
// Reads the project stream that the standalone export appended to the player's own
// program file into the player's application object.
class RawFile;

// The file is open on the program file and positioned at EmbeddedProjectOffset. Closes
// the file on every path. A stream whose values break the project's limits is refused
// with the format error, so a partly read project is never played.
bool LoadEmbeddedProject(RawFile& file);

// Image-table entry index's record into a new picture.
bool ReadEmbeddedImageRecord(int index, RawFile& file);

// The reader's one message.
void ShowProjectFormatError();
