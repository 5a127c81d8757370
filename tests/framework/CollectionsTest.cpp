/*
 * Checks the array and map classes reached through Afx.h against results written out by hand or
 * kept in a std::map. Each test builds its own containers, so the tests can run in any order. The
 * state they could share is the live count in Tracked, which has to be back at zero once a test's
 * array is gone. Join flattens a string array into one line, so that order, size and empty slots
 * show in a single comparison.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "framework/Afx.h"

namespace {

// Counts live instances to check that the array constructs and destroys
// each element exactly once.
struct Tracked
{
    // Both constructors raise it and the destructor lowers it; assignment leaves it alone, as it
    // creates no object.
    static int s_live;
    int value;
    Tracked() : value(0) { s_live++; }
    Tracked(const Tracked& o) : value(o.value) { s_live++; }
    Tracked& operator=(const Tracked& o) { value = o.value; return *this; }
    ~Tracked() { s_live--; }
};
int Tracked::s_live = 0;

std::string Join(const CStringArray& a)
{
    // An empty element still gets its comma, so "d,,,z" means two empty slots between d and z.
    std::string s;
    for (INT_PTR i = 0; i < a.GetSize(); i++)
        s += std::string(i ? "," : "") + (LPCSTR)a[i];
    return s;
}

} // namespace

TEST(CollectionsTest, ArrayInsertRemoveKeepOrder)
{
    CStringArray a;
    EXPECT_EQ(0, a.Add("b"));
    EXPECT_EQ(1, a.Add("d"));
    EXPECT_TRUE(a.InsertAt(0, "a"));
    EXPECT_TRUE(a.InsertAt(2, "c"));
    // The size is 4 here, so slots 4 and 5 become empty strings, z lands at 6 and the size is 7.
    EXPECT_TRUE(a.InsertAt(6, "z"));      // beyond the end grows with empty elements
    EXPECT_EQ("a,b,c,d,,,z", Join(a));
    a.RemoveAt(4, 100);                   // count clipped at the end
    EXPECT_EQ("a,b,c,d", Join(a));
    a.RemoveAt(99);                       // out of range: no change
    EXPECT_EQ(3, a.GetUpperBound());
    CStringArray b;
    b.Add("x");
    EXPECT_TRUE(a.InsertAt(1, &b));
    EXPECT_EQ("a,x,b,c,d", Join(a));
    // The result is the index of the first element added, which is the old size.
    EXPECT_EQ(5, a.Append(b));
    EXPECT_TRUE(b.Copy(a));
    EXPECT_EQ("a,x,b,c,d,x", Join(b));
}

TEST(CollectionsTest, ArrayAddOfOwnElementSurvivesGrowth)
{
    CStringArray a;
    a.Add("first element, long enough to notice if freed");
    // The argument comes from the array's own storage, so Add must not lose it when it moves the
    // elements to a larger block.
    for (int i = 0; i < 100; i++)
        a.Add(a[0]);
    EXPECT_EQ(101, a.GetSize());
    EXPECT_STREQ("first element, long enough to notice if freed", a[100]);
    a.InsertAt(0, a[50], 3);
    EXPECT_STREQ("first element, long enough to notice if freed", a[0]);
}

TEST(CollectionsTest, ArrayConstructsAndDestroysEachElementOnce)
{
    {
        CArray<Tracked, const Tracked&> a;
        a.SetSize(10);
        EXPECT_EQ(10, Tracked::s_live);
        Tracked t;
        t.value = 7;
        // Ten elements, two inserted copies and t itself make 13; the copies sit at 3 and 4.
        a.InsertAt(3, t, 2);
        EXPECT_EQ(13, Tracked::s_live);
        EXPECT_EQ(7, a[4].value);
        a.RemoveAt(0, 5);
        EXPECT_EQ(8, Tracked::s_live);
        a.SetSize(2);
        // Freeing spare room may move the elements, yet the count must stay at two of them plus t.
        a.FreeExtra();
        EXPECT_EQ(3, Tracked::s_live);
    }
    EXPECT_EQ(0, Tracked::s_live);
}

TEST(CollectionsTest, PodArrays)
{
    CDWordArray d;
    EXPECT_TRUE(d.SetAtGrow(4, 9));
    EXPECT_EQ(5, d.GetSize());
    EXPECT_EQ(0u, d[0]);                  // new elements are zeroed
    EXPECT_EQ(9u, d.GetAt(4));
    EXPECT_FALSE(d.SetSize(-1));
    EXPECT_EQ(5, d.GetSize());
    CPtrArray p;
    int x;
    p.Add(&x);
    EXPECT_EQ(&x, p[0]);
    CObArray o;
    o.Add(nullptr);
    EXPECT_EQ(1, o.GetCount());
}

TEST(CollectionsTest, MapMatchesReferenceUnderChurn)
{
    CMap<UINT, UINT, int, int> m;
    std::map<UINT, int> ref;
    unsigned seed = 12345;
    for (int i = 0; i < 3000; i++)
    {
        seed = seed * 1103515245 + 12345;
        // Only 200 keys over 3000 steps, so keys are overwritten, removed and added again many
        // times.
        UINT key = (seed >> 16) % 200;
        if ((seed >> 8) % 3 == 0)
        {
            EXPECT_EQ(ref.erase(key) == 1, m.RemoveKey(key) != FALSE);
        }
        else
        {
            m[key] = i;
            ref[key] = i;
        }
    }
    EXPECT_EQ((INT_PTR)ref.size(), m.GetCount());
    std::map<UINT, int> seen;
    POSITION pos = m.GetStartPosition();
    while (pos != NULL)
    {
        UINT k = 0;
        int v = 0;
        // Moves pos on and sets it to NULL after the last entry; the order is not checked, hence
        // the collecting map.
        m.GetNextAssoc(pos, k, v);
        EXPECT_TRUE(seen.emplace(k, v).second) << "key visited twice: " << k;
    }
    EXPECT_EQ(ref, seen);
    m.RemoveAll();
    EXPECT_EQ(NULL, m.GetStartPosition());
    int v;
    EXPECT_FALSE(m.Lookup(1, v));
}

TEST(CollectionsTest, StringKeyedMaps)
{
    CMapStringToPtr names;
    int a, b;
    EXPECT_TRUE(names.SetAt("Office 2003", &a));
    names["Classic"] = &b;
    void* p = nullptr;
    EXPECT_TRUE(names.Lookup("Classic", p));
    EXPECT_EQ(&b, p);
    EXPECT_FALSE(names.Lookup("classic", p));     // keys are case-sensitive
    names.SetAt("Office 2003", &b);                // replaces
    EXPECT_EQ(2, names.GetCount());
    EXPECT_TRUE(names.Lookup("Office 2003", p));
    EXPECT_EQ(&b, p);

    CMap<DWORD, DWORD, CString, const CString&> texts;
    texts.InitHashTable(17);
    texts.SetAt(0x00FF00, CString("Green"));
    CString s;
    EXPECT_TRUE(texts.Lookup(0x00FF00, s));
    EXPECT_STREQ("Green", s);
}
