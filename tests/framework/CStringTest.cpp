/*
 * Pins down how CString treats edge cases: null sources, operands inside its own buffer, arguments
 * out of range, embedded null characters and direct writing through GetBuffer. The tests share no
 * state, but within a test many steps work on the string left by the step before, so their order
 * matters. EXPECT_STREQ stops at the first null character, which is why the test of embedded nulls
 * relies on GetLength and memcmp.
 */
#include <gtest/gtest.h>
#include "framework/CString.h"

TEST(CStringTest, EmptyStringIsNeverNull)
{
    CString s;
    ASSERT_NE((LPCSTR)s, nullptr);
    EXPECT_STREQ("", (LPCSTR)s);
    EXPECT_TRUE(s.IsEmpty());
    CString fromNull((LPCSTR)NULL);
    EXPECT_TRUE(fromNull.IsEmpty());
    s = (LPCSTR)NULL;
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, AssignAndConcatenateIncludingSelfAliases)
{
    CString s("abc");
    // Source and target are one buffer, and growing it may move the text that is still to be
    // appended.
    s += s;
    EXPECT_STREQ("abcabc", s);
    s = (LPCSTR)s + 3;          // source inside own buffer
    EXPECT_STREQ("abc", s);
    CString t = "x" + s + 'y' + CString("z");
    EXPECT_STREQ("xabcyz", t);
    EXPECT_EQ(6, t.GetLength());
    CString r('-', 4);
    EXPECT_STREQ("----", r);
    CString part("hello", 3);
    EXPECT_STREQ("hel", part);
    // Many appends stay correct across reallocations.
    CString big;
    for (int i = 0; i < 1000; i++)
        big += (char)('a' + i % 26);
    EXPECT_EQ(1000, big.GetLength());
    // The round i = 25 appended 'a' + 25 = 'z', so text lost in a later reallocation would show
    // here.
    EXPECT_EQ('z', big[25]);
}

TEST(CStringTest, Comparisons)
{
    CString a("Apple"), b("apple");
    EXPECT_TRUE(a != b);
    EXPECT_EQ(0, a.CompareNoCase(b));
    EXPECT_EQ(0, a.CompareNoCase("APPLE"));
    EXPECT_LT(a.Compare("Banana"), 0);
    EXPECT_TRUE(a == "Apple");
    EXPECT_TRUE("Apple" == a);
    EXPECT_TRUE(a < b);
    // The dot counts, so a bare "VQF" is no match, while Right(4) of "x.VQF" keeps the dot and is
    // one.
    EXPECT_TRUE(CString("VQF").CompareNoCase(".vqf") != 0);
    EXPECT_EQ(0, CString("x.VQF").Right(4).CompareNoCase(".vqf"));
}

TEST(CStringTest, ExtractionClampsOutOfRangeArguments)
{
    CString s("abcdef");
    // A negative start becomes 0 and the count stays as it is: Mid(-5, 2) gives "ab". A count past
    // the end is cut; a start past the end or a negative count gives an empty string.
    struct { int first, count; const char* expect; } cases[] = {
        { 0, 3, "abc" }, { 2, 100, "cdef" }, { -5, 2, "ab" }, { 10, 2, "" }, { 3, -1, "" },
    };
    for (auto& c : cases)
        EXPECT_STREQ(c.expect, s.Mid(c.first, c.count)) << c.first << "," << c.count;
    EXPECT_STREQ("def", s.Mid(3));
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("abcdef", s.Left(99));
    EXPECT_STREQ("ef", s.Right(2));
    EXPECT_STREQ("abcdef", s.Right(99));
}

TEST(CStringTest, FindAndReverseFind)
{
    CString s("C:\\dir\\file.name.vqf");
    EXPECT_EQ(2, s.Find('\\'));
    // The result counts from the beginning of the string, not from the start position 3.
    EXPECT_EQ(6, s.Find('\\', 3));
    EXPECT_EQ(-1, s.Find('\\', 100));
    // A negative start finds nothing here, whereas Mid moves it to 0.
    EXPECT_EQ(-1, s.Find('\\', -1));
    EXPECT_EQ(6, s.ReverseFind('\\'));
    EXPECT_EQ(16, s.ReverseFind('.'));
    EXPECT_EQ(7, s.Find("file"));
    EXPECT_EQ(-1, s.Find("file", 8));
    EXPECT_EQ(-1, s.Find('#'));
    EXPECT_EQ(1, s.FindOneOf(":."));
}

TEST(CStringTest, TrimCaseReplaceRemoveInsertDelete)
{
    CString s("  \t padded \r\n");
    s.TrimLeft();
    EXPECT_STREQ("padded \r\n", s);
    s.TrimRight();
    EXPECT_STREQ("padded", s);
    CString q("\"quoted\"");
    q.Trim('"');
    EXPECT_STREQ("quoted", q);
    CString x("xxAxx");
    x.TrimRight("x");
    EXPECT_STREQ("xxA", x);
    CString allSpace("   ");
    allSpace.TrimRight();
    EXPECT_TRUE(allSpace.IsEmpty());

    CString m("MiXeD");
    m.MakeUpper();
    EXPECT_STREQ("MIXED", m);
    m.MakeLower();
    EXPECT_STREQ("mixed", m);

    CString r("a.b.c");
    // Replace and Remove return the number of places changed; Insert and Delete further down
    // return the new length.
    EXPECT_EQ(2, r.Replace('.', ','));
    EXPECT_STREQ("a,b,c", r);
    EXPECT_EQ(2, r.Replace(",", "--"));
    EXPECT_STREQ("a--b--c", r);
    // An empty search text matches nowhere and leaves the string alone.
    EXPECT_EQ(0, r.Replace("", "z"));
    EXPECT_EQ(2, r.Replace("--", ""));
    EXPECT_STREQ("abc", r);
    EXPECT_EQ(1, r.Remove('b'));
    EXPECT_STREQ("ac", r);
    EXPECT_EQ(3, r.Insert(1, 'b'));
    // Index 99 is cut to the end, so the text is appended: 3 + 3 = 6.
    EXPECT_EQ(6, r.Insert(99, "def"));
    EXPECT_STREQ("abcdef", r);
    EXPECT_EQ(4, r.Delete(0, 2));
    EXPECT_EQ(3, r.Delete(3, 100));
    EXPECT_STREQ("cde", r);
}

TEST(CStringTest, FormatIncludingItsOwnTextAsArgument)
{
    CString s;
    s.Format("%d|%s|%.2f|%04X", -12, "txt", 1.5, 0xBEEF);
    EXPECT_STREQ("-12|txt|1.50|BEEF", s);
    // The argument points into the buffer that receives the result, so the old text must stay
    // readable until the new one is complete.
    s.Format("<%s>", (LPCSTR)s);
    EXPECT_STREQ("<-12|txt|1.50|BEEF>", s);
    CString big;
    big.Format("%0600d", 7);
    EXPECT_EQ(600, big.GetLength());
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    s = "n=";
    s.AppendFormat("%u", 42u);
    EXPECT_STREQ("n=42", s);
}

TEST(CStringTest, EmbeddedNullCharactersSurviveFormatAndConcatenation)
{
    // Common dialog filter lists are built as "name\0pattern\0...\0".
    CString filter;
    // The %c with 0 adds a real null character: 7 + 1 + 5 + 1 = 14, where strlen would stop at 13.
    filter.Format("%s *.vqf%c", "Project", 0);
    EXPECT_EQ(14, filter.GetLength());
    CString pattern;
    pattern.Format("*.VQF%c", 0);
    filter += pattern;
    filter = filter + CString('\0');
    ASSERT_EQ(21, filter.GetLength());
    // 22 bytes are the 21 characters (14 + 6 + 1) and the terminator.
    EXPECT_EQ(0, memcmp((LPCSTR)filter, "Project *.vqf\0*.VQF\0\0", 22));
    CString copy(filter);
    EXPECT_EQ(21, copy.GetLength());
}

TEST(CStringTest, GetBufferAndReleaseBuffer)
{
    CString s("keep");
    char* p = s.GetBuffer(260);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ("keep", p);
    strcpy(p, "a longer text written through the buffer");
    // Without an argument the new length is found by looking for the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ((int)strlen("a longer text written through the buffer"), s.GetLength());
    p = s.GetBuffer(0);
    s.ReleaseBuffer(1);
    EXPECT_STREQ("a", s);
    CString e;
    p = e.GetBuffer(10);
    ASSERT_NE(p, nullptr);
    p[0] = 'z';
    // No terminator was written after the 'z', so the length has to be given.
    e.ReleaseBuffer(1);
    EXPECT_STREQ("z", e);
    CString f;
    f.GetBufferSetLength(3)[0] = 'q';
    EXPECT_EQ(3, f.GetLength());
}

TEST(CStringTest, TokenizeSkipsEmptyTokens)
{
    CString s(";a;;bc;");
    // Carries the position from call to call; it becomes -1 once no token is left.
    int pos = 0;
    EXPECT_STREQ("a", s.Tokenize(";", pos));
    EXPECT_STREQ("bc", s.Tokenize(";", pos));
    EXPECT_STREQ("", s.Tokenize(";", pos));
    EXPECT_EQ(-1, pos);
}

TEST(CStringTest, LoadStringOfMissingIdIsEmptyAndFalse)
{
    CString s("previous");
    EXPECT_FALSE(s.LoadString(0xFFF0));
    // A failed load clears the old text rather than keeping it.
    EXPECT_TRUE(s.IsEmpty());
}
