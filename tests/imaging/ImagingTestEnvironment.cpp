// Removes the imaging tests' temp folder when the test program ends.
#include "ImagingTestSupport.h"
#include <gtest/gtest.h>

namespace
{
class TempFolderCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // TempDir() makes the folder on first use, so a run whose tests wrote no files creates it
        // here and removes it again below.
        const std::string& dir = imgtest::TempDir();
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir + "*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((dir + found.cFileName).c_str());
            } while (FindNextFileA(h, &found));
            FindClose(h);
        }
        // RemoveDirectoryA takes only an empty folder, so the files go first and the search handle
        // is closed before this call.
        RemoveDirectoryA(dir.c_str());
    }
};

::testing::Environment* const g_cleanup = ::testing::AddGlobalTestEnvironment(new TempFolderCleanup);
}
