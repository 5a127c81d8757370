/*
 * Feeds small language files to LanguageText and checks which table, index and getter each text
 * ends up at, then relabels a real Win32 menu through CEditorApp. Most tests build a ParsedFile,
 * which writes a body behind a valid header, loads it and removes the temp folder when it goes.
 * The number of marker lines before a text picks its table, and its order within that section
 * picks its index. Getters answer a missing text with an empty string, so the tests can probe past
 * the end of a table.
 */
#include "editor/app/LanguageText.h"

#include "editor/app/CEditorApp.h"
#include "tests/editor/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
using apptest::MakeTempFolder;
using apptest::RemoveFolder;
using apptest::WriteFileBytes;

// Two lines, because a file that ends after its first header line is refused even when that line
// is right.
const std::string kHeader = "Velquandrix Text File - Version 7.0 - test\n; second line\n";
// The byte 0xA7 opens a section. The words behind it do not count: a line of the bare byte works
// as well in the Load test below.
const std::string kMarker = "\xA7 section\n";

// A fresh table parsed from the given body (behind a valid header).
struct ParsedFile
{
    // The result of the load is kept, not asserted, since a fatal gtest assertion cannot return
    // from a constructor. A test must therefore check loaded itself before it trusts the table.
    explicit ParsedFile(const std::string& body)
    {
        folder = MakeTempFolder("parse");
        path = folder + "\\one.txt";
        WriteFileBytes(path, kHeader + body);
        loaded = table.LoadFile(path.c_str());
    }
    // The file stays on disk as long as this object lives, and the menu test relies on that when
    // it loads f.path into a second table.
    ~ParsedFile() { RemoveFolder(folder); }
    std::string folder;
    std::string path;
    LanguageText table;
    bool loaded;
};
} // namespace

// Six markers: menu texts, tooltips, messages, captions, dialog 0, dialog 1. Asking for a menu
// text also stores the given command id at that position and counts the call, and '#' in the file
// comes back as a tab.
TEST(LanguageTextTest, SectionsFillTheirTablesInMarkerOrder)
{
    ParsedFile f("\"before any marker\"\n" + kMarker + "\"File\"\n\"&Open#Ctrl+O\"\n" + kMarker
                 + "\"Open Project\"\n" + kMarker + "\"msg0\"\n\"msg1\"\n" + kMarker + "\"cap0\"\n"
                 + kMarker + "\"d0i0\"\n" + kMarker + "\"d1i0\"\n\"d1i1\"\n");
    ASSERT_TRUE(f.loaded);
    LanguageText& t = f.table;
    EXPECT_STREQ(t.GetMenuText(57600, 0), "File");
    EXPECT_STREQ(t.GetMenuText(32773, 1), "&Open\tCtrl+O");
    EXPECT_EQ(t.m_MenuIds[1], 32773u);
    EXPECT_EQ(t.m_nMenuCalls, 2);
    ASSERT_TRUE(t.GetTooltip(32773));
    EXPECT_STREQ(t.TooltipText(), "Open Project");
    EXPECT_STREQ(t.GetMessageText(1), "msg1");
    EXPECT_STREQ(t.GetMessageTitle(0), "msg0");
    EXPECT_STREQ(t.GetMessageText(1), "msg1");   // buffers 1 and 2 are independent
    EXPECT_STREQ(t.GetMessageTitle(0), "msg0");
    EXPECT_STREQ(t.GetCaption(0), "cap0");
    // The dialog 0 section overwrites what stood before the first marker.
    EXPECT_STREQ(t.GetDialogText(0, 0), "d0i0");
    // The 6th marker makes the following texts dialog 1's, from item 0.
    EXPECT_STREQ(t.GetDialogText(1, 0), "d1i0");
    EXPECT_STREQ(t.GetDialogText(1, 1), "d1i1");
    EXPECT_STREQ(t.GetDialogText(2, 0), "");
}

TEST(LanguageTextTest, LinesBreakingTheGrammarAreIgnoredOneByOne)
{
    // Three texts survive the body below: "one" at 0, the cut x's at 1 and "two" at 2. The
    // 262-character line takes no index, neither whole nor as a remainder, and the last text is
    // lost because no line feed ends it.
    std::string longText(130, 'x');
    std::string tooLongLine = "\"" + std::string(260, 'y') + "\"\n";
    ParsedFile f(kMarker + "; a comment \"not a text\"\n" + "\"one\"\n" + "only \" one quote\n"
                 + "no quotes\n" + "\n\n" + "\"" + longText + "\"\n" + tooLongLine
                 + "\"two\" trailing words\r\n" + "\"not parsed: no line feed\"");
    ASSERT_TRUE(f.loaded);
    LanguageText& t = f.table;
    EXPECT_STREQ(t.GetMenuText(0, 0), "one");
    // A text of 130 characters keeps its first 119.
    EXPECT_EQ(std::string(t.GetMenuText(0, 1)), std::string(119, 'x'));
    EXPECT_STREQ(t.GetMenuText(0, 2), "two");
    EXPECT_STREQ(t.GetMenuText(0, 3), "");
}

TEST(LanguageTextTest, SurplusTextsAreDroppedNotWrittenPastTheTable)
{
    std::string body = kMarker;
    for (int i = 0; i < 130; ++i)
        body += "\"m" + std::to_string(i) + "\"\n";
    // These three sections stay empty, so the next marker, the fifth, opens dialog 0 in the loop.
    body += kMarker + kMarker + kMarker;   // tooltips, messages, captions
    for (int d = 0; d < 25; ++d)
    {
        body += kMarker;
        for (int i = 0; i < 60; ++i)
            body += "\"d" + std::to_string(d) + "_" + std::to_string(i) + "\"\n";
    }
    ParsedFile f(body);
    ASSERT_TRUE(f.loaded);
    LanguageText& t = f.table;
    // The menu table ends at index 99, dialogs at number 20 and their items at 49. The empty
    // caption 0 and the intact d0_0 show that the 30 surplus menu texts did not run on into other
    // tables.
    EXPECT_STREQ(t.GetMenuText(0, 99), "m99");
    EXPECT_STREQ(t.GetMenuText(0, 100), "");
    EXPECT_STREQ(t.GetCaption(0), "");
    EXPECT_STREQ(t.GetDialogText(20, 49), "d20_49");
    EXPECT_STREQ(t.GetDialogText(0, 0), "d0_0");
    EXPECT_STREQ(t.GetDialogText(21, 0), "");
    EXPECT_STREQ(t.GetMessageText(60), "");
    EXPECT_STREQ(t.GetMessageText(-1), "");
}

TEST(LanguageTextTest, UnknownTooltipLeavesBufferTwoUnchanged)
{
    ParsedFile f(kMarker + kMarker + "\"Open Project\"\n");
    ASSERT_TRUE(f.loaded);
    LanguageText& t = f.table;
    ASSERT_TRUE(t.GetTooltip(32773));
    EXPECT_FALSE(t.GetTooltip(12345));
    EXPECT_STREQ(t.TooltipText(), "Open Project");
    // The last id of the list is the animation pane's combo box.
    EXPECT_TRUE(t.GetTooltip(253));
}

TEST(LanguageTextTest, LoadTakesTheFirstFileWithTheRightHeader)
{
    // Just one of the three files qualifies, so the order in which the folder is searched does not
    // matter. The accepted header has words before, between and after the parts that count.
    std::string folder = MakeTempFolder("load");
    WriteFileBytes(folder + "\\a_wrong.txt", "Velquandrix Text Version 6.0\nx\n\xA7\n\"wrong\"\n");
    WriteFileBytes(folder + "\\b_right.txt", "Our Velquandrix Text, Version 7.0 english\nx\n\xA7\n\"right\"\n");
    WriteFileBytes(folder + "\\c_empty.txt", "");
    LanguageText t;
    EXPECT_TRUE(t.Load(folder.c_str()));
    EXPECT_STREQ(t.GetMenuText(0, 0), "right");
    RemoveFolder(folder);

    std::string empty = MakeTempFolder("none");
    LanguageText none;
    EXPECT_FALSE(none.Load(empty.c_str()));
    RemoveFolder(empty);
}

TEST(LanguageTextTest, HeaderWithoutSecondLineIsRefused)
{
    std::string folder = MakeTempFolder("short");
    WriteFileBytes(folder + "\\x.txt", "Velquandrix Text Version 7.0\n");
    LanguageText t;
    EXPECT_FALSE(t.LoadFile((folder + "\\x.txt").c_str()));
    RemoveFolder(folder);
}

// The English file that ships in the program folder.
TEST(LanguageTextTest, ShippedEnglishFileLoads)
{
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    *strrchr(module, '\\') = 0;
    // The path is built from the running test's own module, so VQENG.txt has to lie beside the
    // test program.
    std::string path = std::string(module) + "\\VQENG.txt";
    LanguageText t;
    ASSERT_TRUE(t.LoadFile(path.c_str())) << path;
    EXPECT_STREQ(t.GetMenuText(0, 0), "&File");
    EXPECT_STREQ(t.GetMenuText(57600, 1), "&New Project\tCtrl+N");
    EXPECT_STREQ(t.GetMenuText(57664, 80), "&About Velquandrix...");
    EXPECT_STREQ(t.GetMenuText(0, 81), "");
    // The pane boxes: start hold, end hold, frames per second.
    ASSERT_TRUE(t.GetTooltip(253));
    EXPECT_STREQ(t.TooltipText(), "Frames per Second");
    ASSERT_TRUE(t.GetTooltip(251));
    EXPECT_STREQ(t.TooltipText(), "Start Hold");
    const int used[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                        20, 21, 22, 26, 27, 34, 35, 36, 37, 38, 39, 49, 57};
    for (int n : used)
        EXPECT_STRNE(t.GetMessageText(n), "") << "message " << n;
    EXPECT_STREQ(t.GetCaption(0), "OK");
    EXPECT_STRNE(t.GetDialogText(0, 11), "");
    EXPECT_STRNE(t.GetDialogText(1, 11), "");
}

// ---------------------------------------------------------------------------
// Menu relabelling

namespace
{
// Looks items up by position because a pop-up has no command id to find it by.
std::string ItemText(HMENU menu, int pos)
{
    char text[128] = {0};
    GetMenuStringA(menu, (UINT)pos, text, sizeof(text), MF_BYPOSITION);
    return text;
}
} // namespace

TEST(LanguageTextTest, LocalizeMenuWalksItemsByRunningPosition)
{
    // The texts stand in the order of the walk: an item comes first, then the contents of its
    // submenu, then the item's next neighbour. "&1" therefore stands between "Zuletzt" and
    // "&Ende". The separator uses up no text, though it does count as a position in the menu,
    // which is why "Zuletzt" is item 2 below.
    ParsedFile f(kMarker + "\"&Datei\"\n\"&Neu#Strg+N\"\n\"Zuletzt\"\n\"&1\"\n\"&Ende\"\n"
                 + "\"&Ansicht\"\n\"&Voll\"\n");
    ASSERT_TRUE(f.loaded);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
    HMENU view = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 57600, "&New");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(recent, MF_STRING, 33191, "&1");
    AppendMenuA(file, MF_POPUP, (UINT_PTR)recent, "Recent");
    AppendMenuA(file, MF_STRING, 57665, "E&xit");
    AppendMenuA(view, MF_STRING, 33089, "&Full");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)view, "&View");

    CEditorApp app;
    LanguageText* table = new LanguageText;
    table->LoadFile(f.path.c_str());
    app.m_pLanguage = table;
    // The walk counts on from this member, so it must be 0 before the menu bar is passed in. Seven
    // texts later it stands at 7.
    app.m_nMenuTextPosition = 0;
    app.LocalizeMenu(bar, 0);

    EXPECT_EQ(ItemText(bar, 0), "&Datei");
    EXPECT_EQ(ItemText(file, 0), "&Neu\tStrg+N");
    EXPECT_EQ(ItemText(file, 2), "Zuletzt");
    EXPECT_EQ(ItemText(recent, 0), "&1");
    EXPECT_EQ(ItemText(file, 3), "&Ende");
    EXPECT_EQ(ItemText(bar, 1), "&Ansicht");
    EXPECT_EQ(ItemText(view, 0), "&Voll");
    EXPECT_EQ(app.m_nMenuTextPosition, 7);
    // The command ids are recorded with their menu text positions; pop-ups give 0.
    EXPECT_EQ(table->m_MenuIds[1], 57600u);
    EXPECT_EQ(table->m_MenuIds[2], 0u);
    EXPECT_EQ(table->m_MenuIds[4], 57665u);
    // The File menu's first item is kept, not the last pop-up's.
    EXPECT_STREQ(app.m_szFileMenuFirstItem, "&Neu\tStrg+N");
    // The submenu items keep their command ids.
    EXPECT_EQ(GetMenuItemID(file, 0), 57600u);
    EXPECT_EQ(GetSubMenu(file, 2), recent);
    // Destroying the bar destroys its submenus with it, so the other three handles need no call of
    // their own.
    DestroyMenu(bar);
}
