#pragma once
// Files and folders of a test run under the Windows temporary folder, named after the test
// program's process so parallel programs never meet.
#include <windows.h>

#include <string>

namespace testsupport
{
// %TEMP%\vq_<tag>_<process>_<name>: a file path of this run.
inline std::string TempFilePath(const char* tag, const std::string& name)
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    return std::string(base) + "vq_" + tag + "_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

// A fresh, empty folder of this run: %TEMP%\vq_<tag>_<process>_<n>.
inline std::string MakeTempFolder(const char* tag)
{
    static int counter = 0;
    const std::string folder = TempFilePath(tag, std::to_string(++counter));
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Deletes a folder with everything in it, read-only files too.
inline void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(path);
            else
            {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}
} // namespace testsupport
