/*
 * Checks the byte format that CArchive writes into a CMemFile and how both classes answer damaged
 * input or requests they cannot meet. The storing tests put the writing archive into an inner
 * block, so that it is destroyed, and its buffer written out, before the file is measured or
 * rewound for loading. Failures are read from IsError or from return values. The last test drives
 * CMemFile alone, first on memory of its own and then on blocks supplied by the caller.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include "framework/CArchive.h"
#include "framework/CMemFile.h"

namespace {

// Leaves the position at the end of the file, so a caller that wants to load afterwards has to
// rewind first.
std::vector<BYTE> Bytes(CMemFile& file)
{
    UINT n = (UINT)file.GetLength();
    std::vector<BYTE> v(n);
    file.SeekToBegin();
    file.Read(v.data(), n);
    return v;
}

} // namespace

TEST(CArchiveTest, ValuesAreLittleEndianOfTheirNaturalSize)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The casts choose the overload and with it the width: 4 + 1 + 2 + 4 + 4 = 15 bytes, with
        // no padding between them.
        ar << (int)-2 << (BYTE)0x7F << (WORD)0x1234 << (DWORD)0xAABBCCDD << 1.0f;
    }
    std::vector<BYTE> expect = { 0xFE, 0xFF, 0xFF, 0xFF, 0x7F, 0x34, 0x12, 0xDD, 0xCC, 0xBB, 0xAA,
                                 0x00, 0x00, 0x80, 0x3F };
    EXPECT_EQ(expect, Bytes(file));
}

TEST(CArchiveTest, StringLengthPrefixesAtEachThreshold)
{
    // Up to 254 the length takes one byte. From 255 on, FF announces a 16-bit length, and from
    // 0xFFFE on, FF FF FF announces a 32-bit one. 70000 is 0x00011170, stored low byte first as 70
    // 11 01 00.
    struct { int len; std::vector<BYTE> prefix; } cases[] = {
        { 0, { 0x00 } },
        { 254, { 0xFE } },
        { 255, { 0xFF, 0xFF, 0x00 } },
        { 0xFFFD, { 0xFF, 0xFD, 0xFF } },
        { 0xFFFE, { 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00 } },
        { 70000, { 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00 } },
    };
    for (auto& c : cases)
    {
        CString s('q', c.len);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << s;
        }
        std::vector<BYTE> bytes = Bytes(file);
        // Fatal on a mismatch, because the iterator range below would run past the end of a vector
        // that came out too short.
        ASSERT_EQ(c.prefix.size() + c.len, bytes.size()) << c.len;
        EXPECT_EQ(c.prefix, std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size())) << c.len;

        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        CString back;
        in >> back;
        EXPECT_FALSE(in.IsError());
        EXPECT_EQ(c.len, back.GetLength());
        EXPECT_TRUE(back == s);
    }
}

TEST(CArchiveTest, RoundTripOfARecord)
{
    CMemFile file(64);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar << (int)2;
        ar << (int)100 << (int)3 << (BYTE)0x10 << (int)1 << CString("Open");
        ar << (int)101 << (int)-1 << (BYTE)0x00 << (int)0 << CString();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    int count = 0, id = 0, image = 0, hasText = 0;
    BYTE style = 0;
    CString text;
    ar >> count;
    EXPECT_EQ(2, count);
    // The stream holds no tags or types, so the order and the types of the variables must mirror
    // the insertions.
    ar >> id >> image >> style >> hasText >> text;
    EXPECT_EQ(100, id);
    EXPECT_EQ(3, image);
    EXPECT_EQ(0x10, style);
    EXPECT_EQ(1, hasText);
    EXPECT_STREQ("Open", text);
    ar >> id >> image >> style >> hasText >> text;
    EXPECT_EQ(-1, image);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(ar.IsError());
    // Nothing is left over: the count takes 4 bytes, the records 18 and 14.
    EXPECT_TRUE(ar.IsBufferEmpty());
}

TEST(CArchiveTest, DamagedRecordsSetTheErrorInsteadOfCrashing)
{
    // A truncated integer.
    BYTE shortInt[] = { 0x01, 0x02 };
    CMemFile f1(shortInt, sizeof shortInt);
    CArchive a1(&f1, CArchive::load);
    // A start value other than 0 shows that the failed read cleared the variable.
    int v = 77;
    a1 >> v;
    EXPECT_TRUE(a1.IsError());
    EXPECT_EQ(0, v);

    // A string claiming 4 GB.
    BYTE hugeString[] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a' };
    // FF and then FF FF lead to the 32-bit length 0xFFFFFFFF, with a single character behind it.
    // The old text must not survive the failed read.
    CMemFile f2(hugeString, sizeof hugeString);
    CArchive a2(&f2, CArchive::load);
    CString s("old");
    a2 >> s;
    EXPECT_TRUE(a2.IsError());
    EXPECT_TRUE(s.IsEmpty());

    // A string longer than what is left.
    BYTE shortString[] = { 0x05, 'a', 'b' };
    CMemFile f3(shortString, sizeof shortString);
    CArchive a3(&f3, CArchive::load);
    a3 >> s;
    EXPECT_TRUE(a3.IsError());

    // Writing to a loading archive.
    CArchive a4(&f3, CArchive::load);
    a4 << 5;
    EXPECT_TRUE(a4.IsError());
}

TEST(CMemFileTest, GrowSeekDetachAndFixedBuffers)
{
    CMemFile file(16);
    BYTE data[40];
    for (int i = 0; i < 40; i++)
        data[i] = (BYTE)i;
    EXPECT_TRUE(file.Write(data, 40));
    EXPECT_EQ(40u, file.GetLength());
    EXPECT_EQ(10, file.Seek(10, CFile::begin));
    BYTE back[5] = {};
    EXPECT_EQ(5u, file.Read(back, 5));
    EXPECT_EQ(10, back[0]);
    // From position 15 this would land at -85, so the seek fails and the position stays.
    EXPECT_EQ(-1, file.Seek(-100, CFile::current));
    EXPECT_EQ(15u, file.GetPosition());
    EXPECT_EQ(50, file.Seek(10, CFile::end));
    EXPECT_TRUE(file.Write(data, 1));          // gap up to the write is zeroed
    EXPECT_EQ(51u, file.GetLength());
    // Bytes 45 to 49 lie between the old end at 40 and the write at 50.
    file.Seek(45, CFile::begin);
    EXPECT_EQ(5u, file.Read(back, 5));
    EXPECT_EQ(0, back[0]);
    // The block now belongs to the caller, who releases it with free.
    BYTE* p = file.Detach();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(39, p[39]);
    free(p);
    EXPECT_EQ(0u, file.GetLength());

    // A caller's block without growth: reads its bytes, refuses to grow.
    CMemFile fixed(data, 8);
    EXPECT_EQ(8u, fixed.GetLength());
    fixed.Seek(0, CFile::end);
    EXPECT_FALSE(fixed.Write(data, 1));
    // A caller's block with growth: starts empty, moves to its own block.
    BYTE small[4] = { 9, 9, 9, 9 };
    CMemFile growing(small, 4, 8);
    EXPECT_EQ(0u, growing.GetLength());
    EXPECT_TRUE(growing.Write(data, 20));
    EXPECT_EQ(9, small[0]);                    // too small: the bytes went to the file's own block
    EXPECT_EQ(20u, growing.GetLength());
}
