#pragma once
// The file names an export derives from the path the user chose: numbered image files,
// the movie beside a web page and the movie's name as the page refers to it.

class ExportNames
{
public:
    // Offset of the extension's point: the last '.' after the last '\' or '/'; the
    // path's length when the file name has none (a point in a folder name never counts).
    static int ExtensionStart(const char* path);

    // stem + "_" + ("0" below 10) + number + extension; false when it does not fit size.
    static bool NumberedName(const char* path, int number, char* out, int size);

    // The path with its extension replaced by (or, without one, extended by) extension;
    // false when it does not fit size.
    static bool ReplaceExtension(const char* path, const char* extension, char* out, int size);

    // The file name and extension, without the folder.
    static const char* FileNameOf(const char* path);
};
