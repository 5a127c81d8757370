/*
 * Checks RawFile against real files in the temp folder, using its return values, its position and
 * its error flag. Data goes out through OpenWrite, Write and PutByte and comes back through Seek
 * and Read, on the same stream or after Close and OpenRead. Every failing open, read or seek here
 * must report through its return value, while a lost Write shows only in HasError, which outlives
 * Close.
 */
#include "engine/RawFile.h"
#include "tests/support/TempFiles.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace
{
std::string TempPath(const char* name)
{
    return testsupport::TempFilePath("rawfile", name);
}
}

TEST(RawFileTest, WritesReadsSeeksAndTells)
{
    const std::string path = TempPath("rw.bin");
    RawFile f;
    ASSERT_TRUE(f.OpenWrite(path.c_str()));
    const int values[3] = { 1, -2, 0x12345678 };
    f.Write(values, 4, 3);
    EXPECT_TRUE(f.PutByte(0xAB));
    // Three 4-byte items and one single byte: 3 * 4 + 1 = 13.
    EXPECT_EQ(f.Tell(), 13);
    EXPECT_TRUE(f.Flush());
    // C streams need a flush or a seek between writing and reading. Offset 4 skips values[0], so
    // the read below must give -2.
    EXPECT_TRUE(f.Seek(4, SEEK_SET));
    int v = 0;
    EXPECT_EQ(f.Read(&v, 4, 1), 1);  // "w+b" opens for reading too
    EXPECT_EQ(v, -2);
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.HasError());

    ASSERT_TRUE(f.OpenRead(path.c_str()));
    int back[4] = {};
    // 13 bytes hold three whole ints with one byte left over, so asking for four returns 3, a
    // count of items and not bytes.
    EXPECT_EQ(f.Read(back, 4, 4), 3);  // only three whole items are there
    EXPECT_EQ(back[2], 0x12345678);
    EXPECT_TRUE(f.Seek(-1, SEEK_END));
    unsigned char b = 0;
    EXPECT_EQ(f.Read(&b, 1, 1), 1);
    EXPECT_EQ(b, 0xAB);
    f.Close();
    DeleteFileA(path.c_str());
}

TEST(RawFileTest, ASecondOpenFailsAndKeepsTheFirstFile)
{
    const std::string a = TempPath("a.bin"), b = TempPath("b.bin");
    RawFile f;
    ASSERT_TRUE(f.OpenWrite(a.c_str()));
    FILE* first = f.m_pFile;
    EXPECT_FALSE(f.OpenWrite(b.c_str()));
    EXPECT_FALSE(f.OpenRead(a.c_str()));
    EXPECT_EQ(f.m_pFile, first);
    // Writing after the refused opens shows that the first stream still works.
    f.Write("x", 1, 1);
    f.Close();
    EXPECT_FALSE(f.HasError());
    // OpenWrite creates its file, so a missing b.bin proves the second call was refused before it
    // touched the disk.
    EXPECT_EQ(GetFileAttributesA(b.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(a.c_str());
}

TEST(RawFileTest, ClosedFileGivesZeroAndFalse)
{
    RawFile f;
    char buf[4];
    EXPECT_EQ(f.Tell(), 0);
    EXPECT_EQ(f.Read(buf, 1, 4), 0);
    EXPECT_FALSE(f.Seek(0, SEEK_SET));
    EXPECT_FALSE(f.Flush());
    f.Close();
    EXPECT_FALSE(f.OpenRead(TempPath("missing.bin").c_str()));
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.OpenRead(nullptr));
}

TEST(RawFileTest, WriteFailuresLeaveAStickyErrorUntilTheNextOpen)
{
    const std::string path = TempPath("sticky.bin");
    RawFile f;
    ASSERT_TRUE(f.OpenWrite(path.c_str()));
    f.Write("abc", 1, 3);
    f.Close();
    ASSERT_FALSE(f.HasError());

    // A stream opened for reading refuses writes: the stand-in for a full disk.
    ASSERT_TRUE(f.OpenRead(path.c_str()));
    f.Write("defg", 1, 4);
    EXPECT_TRUE(f.HasError());
    char c = 0;
    EXPECT_TRUE(f.Seek(0, SEEK_SET));
    EXPECT_EQ(f.Read(&c, 1, 1), 1);  // later successes do not clear it
    EXPECT_TRUE(f.HasError());
    f.Close();
    EXPECT_TRUE(f.HasError());        // still there for the caller after closing

    // A successful open starts with a clear error flag, so the PutByte failure below is seen on
    // its own.
    ASSERT_TRUE(f.OpenRead(path.c_str()));
    EXPECT_FALSE(f.HasError());
    EXPECT_FALSE(f.PutByte('z'));
    EXPECT_TRUE(f.HasError());
    f.Close();

    RawFile closed;
    closed.Write("a", 1, 1);          // data written to no file is lost: an error too
    EXPECT_TRUE(closed.HasError());
    DeleteFileA(path.c_str());
}
