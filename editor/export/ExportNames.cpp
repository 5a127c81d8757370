/*
 * Builds export file names by splitting a path where its extension starts; a name that does not
 * fit comes back as an empty string and false, never cut short.
 */
#include "editor/export/ExportNames.h"

#include <stdio.h>
#include <string.h>

int ExportNames::ExtensionStart(const char* path)
{
    const int length = (int)strlen(path);
    for (int i = length - 1; i >= 0; --i)
    {
        if (path[i] == '.')
            return i;
        // Stopping at the separator keeps "a.b\run" from being split inside the folder name.
        if (path[i] == '\\' || path[i] == '/')
            break;
    }
    return length;
}

bool ExportNames::NumberedName(const char* path, int number, char* out, int size)
{
    if (size <= 0)
        return false;
    const int stem = ExtensionStart(path);
    // "run.bmp" with 5 gives "run_05.bmp", with 12 "run_12.bmp"; without an extension, path + stem
    // is the empty end of the path.
    const int n = snprintf(out, (size_t)size, "%.*s_%s%d%s", stem, path, number < 10 ? "0" : "", number,
                           path + stem);
    // snprintf returns the length it needed, so n equal to size already means the terminator cut
    // off a character.
    if (n < 0 || n >= size)
    {
        out[0] = 0;
        return false;
    }
    return true;
}

bool ExportNames::ReplaceExtension(const char* path, const char* extension, char* out, int size)
{
    if (size <= 0)
        return false;
    const int stem = ExtensionStart(path);
    const int n = snprintf(out, (size_t)size, "%.*s%s", stem, path, extension);
    if (n < 0 || n >= size)
    {
        out[0] = 0;
        return false;
    }
    return true;
}

const char* ExportNames::FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    return name;
}
