/*
 * Drives a live toolbar window through saving, loading and customising, and compares the profile
 * values and the resulting buttons with expectations built by hand. The fixture gives every test
 * the same five items: a text button at 0, an image button at 1, a plain separator at 2, a combo
 * box at 3 and a last button at 4; the indexes in the tests rest on that order. Bytes builds the
 * records, WriteBinary and ReadBinary carry them to and from the profile, and the bar's own load
 * and save stand on the other side. A replaced frame procedure records the bar's notifications and
 * can answer them. The template flags belong to the class and not to one bar, so they are reset
 * before a further load that has to act like the first of a run.
 */
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string>
#include <vector>
#include "ToolbarTestSupport.h"
#include "tests/support/FileBytes.h"
#include "framework/CWinApp.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"

// A cool toolbar's customisation: the customise menu and its commands, the
// text types, and its buttons, control positions, templates and appearance
// through the profile, byte for byte and round trip, damaged records refused.

using namespace toolbartest;

namespace {

const UINT ID_TEXT = 41001;    // shown with a text
const UINT ID_IMAGE = 41002;   // image only
const UINT ID_LAST = 41003;
const UINT ID_COMBO = 41100;
const char kCompany[] = "VqToolbarStateTestCompany";
const char kCompanyKey[] = "Software\\VqToolbarStateTestCompany";
const DWORD COMBO_STYLE = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN;

// Little-endian record bytes, built by hand.
struct Bytes
{
    // Every append returns the object itself, so one record is written as a single chain in field
    // order. The bytes lie without padding, which is why sizes can be added up by hand.
    std::string s;
    Bytes& i32(int v)
    {
        // Copies the int as it lies in memory, which on Windows is low byte first: 5 becomes 05 00
        // 00 00.
        s.append((const char*)&v, 4);
        return *this;
    }
    Bytes& u8(BYTE v)
    {
        s.push_back((char)v);
        return *this;
    }
    Bytes& str(const std::string& t)
    {
        // The length takes a single byte and no terminator follows the text. A text of more than
        // 255 characters would therefore be given a wrong length here.
        s.push_back((char)t.size());
        s += t;
        return *this;
    }
};

// The parent's answer to the customise notifications, and what it saw.
LRESULT g_lCustomizeAnswer = 0;
// Event ids in order of arrival. They pile up over a whole test, so one that compares the full
// list either does so before other events or clears it first.
std::vector<int> g_customizeEvents;
int g_nRestoreNotes = 0;   // one for each button the control restores, and one more
// The frame's procedure as it was before SetUp replaced it. Messages not answered here are passed
// to it, and TearDown puts it back.
WNDPROC g_pfnFrameProc = nullptr;

// Stands in front of the frame's own procedure. Customise notifications end here with the answer a
// test has chosen, so the frame's code never sees them; restore notes are counted and still passed
// on, since the frame's handling has to go on as usual.
LRESULT CALLBACK AnsweringFrameProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY; the order
    // of the two conditions keeps other messages from being read as one.
    if (nMessage == WM_NOTIFY && ((NMHDR*)lParam)->code == OXTBN_CUSTOMIZE)
    {
        g_customizeEvents.push_back(((OXTBCUSTOMIZENOTIFY*)lParam)->nCustomizeEventID);
        return g_lCustomizeAnswer;
    }
    if (nMessage == WM_NOTIFY && ((NMHDR*)lParam)->code == TBN_RESTORE)
        g_nRestoreNotes++;
    // The saved value goes through CallWindowProc because Windows may hand out a handle in place
    // of a plain function address, and such a handle cannot be called directly.
    return ::CallWindowProcA(g_pfnFrameProc, hWnd, nMessage, wParam, lParam);
}

class ToolbarStateTest : public ToolbarFixture
{
protected:
    ProbeToolBar m_bar;
    COXCustomButtonComboBox m_combo;

    // The registry key is deleted before the start as well as in TearDown, so values left by a run
    // that broke off cannot reach the first load.
    void SetUp() override
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
        // Runs before the lines below because they use m_pApp and m_pFrame.
        ToolbarFixture::SetUp();
        m_pApp->SetRegistryKey(kCompany);
        COXCoolToolBar::ResetTemplateFlags();
        g_lCustomizeAnswer = 0;
        g_customizeEvents.clear();
        g_nRestoreNotes = 0;
        // The frame is hooked before the bar is created, so notifications sent while the bar is
        // being filled already pass through AnsweringFrameProc.
        g_pfnFrameProc = (WNDPROC)::SetWindowLongPtrA(m_pFrame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)AnsweringFrameProc);
        // A text button, an image-only button, a plain separator, a combo
        // box on a separator, a last button.
        ASSERT_TRUE(CreateToolBar(m_bar, m_pFrame, { ID_TEXT, ID_IMAGE, 0, ID_LAST }));
        ASSERT_TRUE(m_bar.SetButtonText(0, "Text One"));
        // The expected 0 is the index of the first registered template; GetTemplate(0, ...) in the
        // tests relies on it. The width of 100 comes back later both in the template record and as
        // the width of the combo's separator.
        ASSERT_EQ(0, COXCoolToolBar::AddCustomButtonTemplate(&m_combo, ID_COMBO, 100, 200, OXCBS_SHOWALWAYS, -1));
        // Inserting at 3 pushes the last button to 4. The combo's window text can be set only
        // after this, and it is the text that the template record stores.
        ASSERT_TRUE(m_bar.InsertComboBox(3, 0, COMBO_STYLE));
        m_combo.SetWindowText("Hello");
        m_pFrame->ShowWindow(SW_SHOWNA);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        // The frame may already be destroyed at this point, and only a live window can be given
        // its procedure back. This comes before the base TearDown, which may do away with the
        // frame.
        if (::IsWindow(m_pFrame->m_hWnd))
            ::SetWindowLongPtrA(m_pFrame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_pfnFrameProc);
        ToolbarFixture::TearDown();
        COXCoolToolBar::ResetTemplateFlags();
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
    }

    // Customisable in the advanced sense, as a loaded appearance makes it.
    void MakeCustomizable(COXCoolToolBar& bar, const char* name)
    {
        // The combo's command is left out of the list. Counts of what the control restores by
        // itself depend on this, since a command outside the list is not brought back.
        const UINT ids[] = { ID_TEXT, ID_IMAGE, ID_LAST };
        ASSERT_TRUE(bar.SetCustomizableButtons(ids, 3));
        bar.ModifyStyle(0, CCS_ADJUSTABLE);
        m_pApp->WriteProfileInt((std::string("Bars_") + name).c_str(), "Customizable", 1);
        // The last argument asks for the appearance too, and that is where the Customizable value
        // just written under "Bars_" plus the name is read. Without it the bar would stay as it
        // was.
        ASSERT_TRUE(bar.LoadToolbarState("Bars", name, TRUE));
        ASSERT_TRUE(bar.IsCustomizable(TRUE));
        // The two senses exclude each other here: a bar customisable in the advanced sense answers
        // FALSE for the ordinary one, although CCS_ADJUSTABLE has been set.
        ASSERT_FALSE(bar.IsCustomizable(FALSE));
        // The load above counts as a load of this run, so the flags are cleared again and the
        // test's own save or load starts afresh.
        COXCoolToolBar::ResetTemplateFlags();
    }
    std::string ReadBinary(const char* section, const char* entry)
    {
        BYTE* pBytes = nullptr;
        UINT nBytes = 0;
        // The marker keeps a missing value apart from one that is present with no bytes.
        if (!m_pApp->GetProfileBinary(section, entry, &pBytes, &nBytes))
            return std::string("<absent>");
        std::string s((const char*)pBytes, nBytes);
        // GetProfileBinary allocates the buffer and leaves it to the caller to free, so the bytes
        // are copied into the string first.
        delete[] pBytes;
        return s;
    }
    void WriteBinary(const char* section, const char* entry, const std::string& bytes)
    {
        // A record consists of two values, the bytes and an int named with "_Size" added. Both are
        // written, as the bar's own save does, so a refused record is refused for its contents and
        // not for a missing size.
        m_pApp->WriteProfileBinary(section, entry, (LPBYTE)bytes.data(), (UINT)bytes.size());
        m_pApp->WriteProfileInt(section, (std::string(entry) + "_Size").c_str(), (int)bytes.size());
    }
    int Count() { return (int)m_bar.SendMessage(TB_BUTTONCOUNT); }
    TBBUTTON ButtonAt(int nIndex)
    {
        // Zeroed first, so the fields have a known value even if the control does not fill them.
        TBBUTTON button = {};
        m_bar.SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&button);
        return button;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Count(); i++)
            texts.push_back((LPCSTR)m_bar.GetButtonText(i));
        return texts;
    }
    std::vector<int> Commands()
    {
        // Separators appear in this list too, a plain one as 0 and the combo's as ID_COMBO, so
        // comparing two lists also compares the order and the places of the separators.
        std::vector<int> ids;
        for (int i = 0; i < Count(); i++)
            ids.push_back(ButtonAt(i).idCommand);
        return ids;
    }
};

TEST_F(ToolbarStateTest, TheRecordsHoldTheButtonsTheControlPlacesAndTheTemplates)
{
    MakeCustomizable(m_bar, "Main");
    ASSERT_TRUE(m_bar.SaveToolbarState("Bars", "Main", FALSE));

    // Each entry holds the command, the image, one style byte, the has-text flag and the text.
    // With 14 bytes for an entry without text, the record comes to 4 + 5 * 14 + 8 = 82 bytes, the
    // 8 being "Text One". For separators the image field is the width in pixels: 6 for the plain
    // one, 100 for the combo's. Button styles are read from the live bar, as the control may add
    // bits of its own.
    Bytes buttons;
    buttons.i32(5);
    buttons.i32(ID_TEXT).i32(0).u8(ButtonAt(0).fsStyle).i32(1).str("Text One");
    buttons.i32(ID_IMAGE).i32(1).u8(ButtonAt(1).fsStyle).i32(0).str("");
    buttons.i32(0).i32(6).u8(TBSTYLE_SEP).i32(0).str("");
    buttons.i32(ID_COMBO).i32(100).u8(TBSTYLE_SEP).i32(0).str("");
    buttons.i32(ID_LAST).i32(2).u8(ButtonAt(4).fsStyle).i32(0).str("");
    EXPECT_EQ(0, ButtonAt(0).fsStyle & TBSTYLE_SEP);
    EXPECT_EQ(buttons.s, ReadBinary("Bars", "Main_ButtonsSettings"));
    EXPECT_EQ((int)buttons.s.size(), (int)m_pApp->GetProfileInt("Bars", "Main_ButtonsSettings_Size", -1));

    Bytes positions;
    // A count and then pairs of index and command: one control, at index 3, being ID_COMBO. That
    // makes the 12 bytes expected for the size.
    positions.i32(1).i32(3).i32(ID_COMBO);
    EXPECT_EQ(positions.s, ReadBinary("Bars", "Main_CustomButtonsPositions"));
    EXPECT_EQ(12, (int)m_pApp->GetProfileInt("Bars", "Main_CustomButtonsPositions_Size", -1));

    Bytes templates;
    // The fields follow the order of the AddCustomButtonTemplate arguments, with the window's
    // current text at the end. The value is named "Toolbars_" and not "Main_" because the
    // templates are shared by all bars of the section.
    templates.i32(1).i32(ID_COMBO).i32(100).i32(200).i32(OXCBS_SHOWALWAYS).i32(-1).str("Hello");
    EXPECT_EQ(templates.s, ReadBinary("Bars", "Toolbars_CustomButtonsSettings"));
    EXPECT_EQ((int)templates.s.size(), (int)m_pApp->GetProfileInt("Bars", "Toolbars_CustomButtonsSettings_Size", -1));
    // No appearance without properties.
    EXPECT_EQ(1, (int)m_pApp->GetProfileInt("Bars_Main", "Customizable", -1));
    // Customizable is there only because MakeCustomizable wrote it. The save was asked to leave
    // the appearance out, so Cool must be missing and the default of -1 comes back.
    EXPECT_EQ(-1, (int)m_pApp->GetProfileInt("Bars_Main", "Cool", -1));
}

TEST_F(ToolbarStateTest, ANotCustomizableBarWritesOnlyTheTemplatesAndItsAppearance)
{
    ASSERT_TRUE(m_bar.SaveToolbarState("Bars", "Plain", TRUE));
    EXPECT_EQ("<absent>", ReadBinary("Bars", "Plain_ButtonsSettings"));
    EXPECT_NE("<absent>", ReadBinary("Bars", "Toolbars_CustomButtonsSettings"));
    EXPECT_EQ(0, (int)m_pApp->GetProfileInt("Bars_Plain", "Customizable", -1));
    // Type 3 is what a bar reports before any SetTextType call. The load below finds the bar at 3
    // already, and the text of the first button stays.
    EXPECT_EQ(3, (int)m_pApp->GetProfileInt("Bars_Plain", "TextType", -1));
    // Loading it changes nothing of the buttons.
    EXPECT_TRUE(m_bar.LoadToolbarState("Bars", "Plain", TRUE));
    EXPECT_EQ(5, Count());
    EXPECT_EQ("Text One", Texts()[0]);
}

TEST_F(ToolbarStateTest, SavedStateComesBackAfterChanges)
{
    MakeCustomizable(m_bar, "Main");
    m_bar.SetStateColor(OXTB_HOTTEXT, RGB(1, 2, 3));
    ASSERT_TRUE(m_bar.SaveToolbarState("Bars", "Main", TRUE));
    EXPECT_EQ((int)RGB(1, 2, 3), (int)m_pApp->GetProfileInt("Bars_Main", "HotTextColor", -1));

    // Each change undoes something that was saved: a button, a colour, the texts and the text
    // type. What is right after the load must therefore have come from the profile.
    m_bar.SendMessage(TB_DELETEBUTTON, 1);   // the image-only button
    m_bar.SetStateColor(OXTB_HOTTEXT, RGB(9, 9, 9));
    m_bar.SetTextType(0, 0xFFFF, 4);         // every text gone
    EXPECT_EQ(4, m_bar.GetTextType());
    EXPECT_EQ("", Texts()[0]);
    ASSERT_EQ(4, Count());

    COXCoolToolBar::ResetTemplateFlags();
    ASSERT_TRUE(m_bar.LoadToolbarState("Bars", "Main", TRUE));
    EXPECT_EQ(RGB(1, 2, 3), m_bar.GetStateColor(OXTB_HOTTEXT));
    EXPECT_EQ(3, m_bar.GetTextType());
    // The text comes back although type 3 by itself sets no texts: the saved button entry carries
    // the has-text flag and "Text One".
    EXPECT_EQ("Text One", Texts()[0]);
    EXPECT_TRUE(m_bar.IsCustomizable(TRUE));
    // The control's own state brings the deleted button back where the
    // system implements it; the combo box stands at its stored index.
    if (Count() == 5)
    {
        EXPECT_EQ((std::vector<int>{ (int)ID_TEXT, (int)ID_IMAGE, 0, (int)ID_COMBO, (int)ID_LAST }), Commands());
        EXPECT_EQ(3, m_bar.FindCustomControlIndex(ID_COMBO));
    }
    else
    {
        ADD_FAILURE() << "the control's own state did not restore the buttons: " << Count();
    }
    // The combo's window still exists, so the load puts the same object back in place of making a
    // new one. The template test with the destroyed window covers the other case.
    EXPECT_EQ(&m_combo, (COXCustomButtonComboBox*)m_bar.GetCustomControl(m_bar.FindCustomControlIndex(ID_COMBO)));
    EXPECT_TRUE(m_combo.IsWindowVisible());
}

TEST_F(ToolbarStateTest, TheAppearanceGoesUnderItsTwentyFourNamesAndComesBack)
{
    // The position in this table is the state colour's index: four text colours, four background
    // colours, four border colours. Index 5, for example, is "HotBkColor" and is stored as RGB(15,
    // 20, 30). Reordering the names would pair them with wrong colours.
    const char* const colors[OXTB_STATECOLORCOUNT] = {
        "DefaultTextColor",   "HotTextColor",   "SelectedTextColor",   "CheckedTextColor",
        "DefaultBkColor",     "HotBkColor",     "SelectedBkColor",     "CheckedBkColor",
        "DefaultBorderColor", "HotBorderColor", "SelectedBorderColor", "CheckedBorderColor",
    };
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        m_bar.SetStateColor(i, RGB(10 + i, 20, 30));
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_GRIPPER);
    m_bar.ModifyStyle(0, TBSTYLE_FLAT | TBSTYLE_LIST);
    m_bar.SetDropDownArrow(TRUE);
    m_bar.SetIndent(9);
    // The first flag is the cool look and the second the separator, as IsCool and GetSeparatorFlag
    // show after the load. The later call with both reversed makes sure that the load has to
    // change them.
    m_bar.SetLookFlags(TRUE, FALSE);
    ASSERT_TRUE(m_bar.SetButtonsMinMaxWidth(30, 70));
    m_bar.SendMessage(TB_SETMAXTEXTROWS, 2);
    // The message before sets only an upper limit. The rows really shown depend on the control, so
    // the count is read back and used as the expectation.
    const int nTextRows = (int)m_bar.SendMessage(TB_GETTEXTROWS);
    ASSERT_TRUE(m_bar.SaveToolbarState("Bars", "Look", TRUE));

    // Serves twice: as the default handed to GetProfileInt, so a missing value reads as -7, and as
    // the mark for entries that only have to be present. This works because none of the expected
    // values is -7.
    const int kAbsent = -7;
    struct Entry
    {
        const char* name;
        int nValue;   // kAbsent: only present
    };
    std::vector<Entry> entries = {
        { "Cool", kAbsent },         { "Gripper", 1 },       { "Separator", kAbsent },
        { "Flat", 1 },               { "List", 1 },          { "DropDownArrow", 1 },
        { "Indent", 9 },             { "TextType", 3 },      { "TextRows", kAbsent },
        { "MinButtonsWidth", kAbsent }, { "MaxButtonsWidth", kAbsent }, { "Customizable", 0 },
    };
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        entries.push_back({ colors[i], (int)RGB(10 + i, 20, 30) });
    // Twelve named settings and twelve colours. The check also fails if the number of state
    // colours changes without this table.
    ASSERT_EQ(24u, entries.size());
    for (const Entry& e : entries)
    {
        int nStored = (int)m_pApp->GetProfileInt("Bars_Look", e.name, kAbsent);
        if (e.nValue == kAbsent)
            EXPECT_NE(kAbsent, nStored) << e.name;
        else
            EXPECT_EQ(e.nValue, nStored) << e.name;
    }

    // Everything saved above is now set to something else, so a setting the load forgets shows up
    // as a failed comparison.
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        m_bar.SetStateColor(i, RGB(0, 0, 0));
    m_bar.SetBarStyle(m_bar.GetBarStyle() & ~CBRS_GRIPPER);
    m_bar.ModifyStyle(TBSTYLE_FLAT | TBSTYLE_LIST, 0);
    m_bar.SetDropDownArrow(FALSE);
    m_bar.SetIndent(0);
    m_bar.SetLookFlags(FALSE, TRUE);
    ASSERT_TRUE(m_bar.SetButtonsMinMaxWidth(0, 0));
    // Picks a limit that differs from the saved row count: 2 if one row was shown, otherwise 1.
    m_bar.SendMessage(TB_SETMAXTEXTROWS, nTextRows == 1 ? 2 : 1);
    ASSERT_TRUE(m_bar.LoadToolbarState("Bars", "Look", TRUE));
    EXPECT_TRUE(m_bar.IsCool());
    EXPECT_FALSE(m_bar.GetSeparatorFlag());
    EXPECT_EQ(CSize(30, 70), m_bar.ButtonWidths());
    EXPECT_EQ(nTextRows, (int)m_bar.SendMessage(TB_GETTEXTROWS));
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        EXPECT_EQ(RGB(10 + i, 20, 30), m_bar.GetStateColor(i)) << colors[i];
    EXPECT_TRUE(m_bar.GetBarStyle() & CBRS_GRIPPER);
    EXPECT_EQ((DWORD)(TBSTYLE_FLAT | TBSTYLE_LIST), m_bar.GetStyle() & (TBSTYLE_FLAT | TBSTYLE_LIST));
    EXPECT_TRUE(m_bar.GetDropDownArrow());
    EXPECT_EQ(9, m_bar.GetIndent());
}

TEST_F(ToolbarStateTest, ATemplateWhoseWindowWentIsMadeAgainAsAComboBox)
{
    MakeCustomizable(m_bar, "Main");
    ASSERT_TRUE(m_bar.SaveToolbarState("Bars", "Main", FALSE));
    // Only the window goes; the template stays registered. The load then finds a template without
    // a window and has to create one at the stored index 3.
    m_combo.DestroyWindow();
    COXCoolToolBar::ResetTemplateFlags();
    ASSERT_TRUE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
    int nIndex = m_bar.FindCustomControlIndex(ID_COMBO);
    ASSERT_EQ(3, nIndex);
    CWnd* pWnd = m_bar.GetCustomControl(nIndex);
    ASSERT_NE(nullptr, pWnd);
    ASSERT_TRUE(::IsWindow(pWnd->m_hWnd));
    char szClass[32] = {};
    ::GetClassNameA(pWnd->m_hWnd, szClass, sizeof(szClass));
    EXPECT_STREQ("ComboBox", szClass);
}

TEST_F(ToolbarStateTest, TheTemplatesAreWrittenOnceARun)
{
    ProbeToolBar second;
    // The second bar needs a control id of its own, because both are children of the same frame.
    ASSERT_TRUE(CreateToolBar(second, m_pFrame, { ID_TEXT }, 0, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(m_bar.SaveToolbarState("Bars", "Main", FALSE));
    EXPECT_TRUE(COXCoolToolBar::GetTemplatesSaved());
    // A mark that no save would produce. If the second bar wrote the templates again it would be
    // replaced, so finding it afterwards shows that the flag set by the first save holds for other
    // bars as well.
    WriteBinary("Bars", "Toolbars_CustomButtonsSettings", "X");
    ASSERT_TRUE(second.SaveToolbarState("Bars", "Second", FALSE));
    EXPECT_EQ("X", ReadBinary("Bars", "Toolbars_CustomButtonsSettings"));
}

TEST_F(ToolbarStateTest, DamagedRecordsAreRefusedAndChangeNothing)
{
    MakeCustomizable(m_bar, "Main");
    // A second template in use, so that two positions are not too many.
    COXCustomButtonComboBox second;
    ASSERT_EQ(1, COXCoolToolBar::AddCustomButtonTemplate(&second, ID_COMBO + 1, 80, 200, OXCBS_SHOWALWAYS, -1));
    // A thousand controls at index 0 took 21 s to place.
    const std::string thousand =
        testsupport::SourceFileBytes("tests/toolkit/fixtures/06_toolbar_positions_1000_entries.bin");
    // 4 bytes of count and 1000 pairs of 8 bytes. The check makes sure the fixture file is whole,
    // so the refusal is not due to a record that was cut short.
    ASSERT_EQ(8004u, thousand.size());
    Bytes goodButtons;
    // Well formed in itself. Its text would show up in Texts() if any part of a damaged copy were
    // applied.
    goodButtons.i32(1).i32(ID_TEXT).i32(0).u8(0).i32(1).str("Changed");
    // The bytes are held by value because the Bytes temporaries in the table are gone once the
    // table has been built.
    struct Case
    {
        const char* name;
        const char* entry;
        std::string bytes;
    };
    // Each record breaks one rule. "short buttons" loses its last two bytes, so the length says 7
    // while only "Chang" is left. "short positions" announces two pairs and holds one. "more
    // positions than templates" names 3 where 2 are registered. Position indexes must not be
    // negative and must rise strictly, so 3 then 3 and 3 then 1 are both refused. The template
    // cases stop in the middle of the fields, or give a text length of 9 with no text behind it.
    const Case cases[] = {
        { "short buttons", "Main_ButtonsSettings", goodButtons.s.substr(0, goodButtons.s.size() - 2) },
        { "buttons with bytes after", "Main_ButtonsSettings", goodButtons.s + "x" },
        { "huge button count", "Main_ButtonsSettings", Bytes().i32(0x7FFFFFF).i32(ID_TEXT).s },
        { "negative button count", "Main_ButtonsSettings", Bytes().i32(-1).s },
        { "bad has-text", "Main_ButtonsSettings", Bytes().i32(1).i32(ID_TEXT).i32(0).u8(0).i32(7).str("").s },
        { "string past the end", "Main_ButtonsSettings", Bytes().i32(1).i32(ID_TEXT).i32(0).u8(0).i32(1).u8(40).s },
        { "short positions", "Main_CustomButtonsPositions", Bytes().i32(2).i32(3).i32(ID_COMBO).s },
        { "a thousand positions", "Main_CustomButtonsPositions", thousand },
        { "more positions than templates", "Main_CustomButtonsPositions",
          Bytes().i32(3).i32(0).i32(ID_COMBO).i32(1).i32(ID_COMBO + 1).i32(2).i32(ID_COMBO).s },
        { "one index twice", "Main_CustomButtonsPositions",
          Bytes().i32(2).i32(3).i32(ID_COMBO).i32(3).i32(ID_COMBO + 1).s },
        { "indexes going down", "Main_CustomButtonsPositions",
          Bytes().i32(2).i32(3).i32(ID_COMBO).i32(1).i32(ID_COMBO + 1).s },
        { "negative index", "Main_CustomButtonsPositions", Bytes().i32(1).i32(-1).i32(ID_COMBO).s },
        { "templates cut", "Toolbars_CustomButtonsSettings", Bytes().i32(1).i32(ID_COMBO).i32(100).s },
        { "template string cut", "Toolbars_CustomButtonsSettings",
          Bytes().i32(1).i32(ID_COMBO).i32(100).i32(200).i32(7).i32(-1).u8(9).s },
    };
    // Taken after the bar has been made customisable and before any damaged record is loaded. Each
    // case starts from the same bar only because the one before it changed nothing.
    std::vector<int> commands = Commands();
    std::vector<std::string> texts = Texts();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
        // The key has just been deleted, so this record is the only one in the profile and the
        // refusal can be put down to it alone.
        WriteBinary("Bars", c.entry, c.bytes);
        COXCoolToolBar::ResetTemplateFlags();
        EXPECT_FALSE(m_bar.LoadToolbarState("Bars", "Main", TRUE));
        EXPECT_EQ(commands, Commands());
        EXPECT_EQ(texts, Texts());
        EXPECT_EQ(1, m_bar.GetCustomControlCount());
        EXPECT_EQ(3, m_bar.FindCustomControlIndex(ID_COMBO));
        EXPECT_TRUE(::IsWindow(m_combo.m_hWnd));
    }
    // Positions past the end of the bar as it will be restored: with no
    // saved buttons of the control's own it keeps its four, with them it
    // has what they hold (three here, each listed command once). Either way
    // the combo box is not taken off.
    struct PastTheEnd
    {
        const char* name;
        std::vector<DWORD> controlState;   // empty: none saved
        std::string positions;
    };
    // Without the combo the bar has four buttons, so index 3 fits and 99 does not. In the second
    // case ID_IMAGE is listed twice and counts once, which leaves three buttons and puts index 4
    // past the end. The good first pair in the first case shows that the whole record is checked
    // before anything is moved.
    const PastTheEnd pastTheEnd[] = {
        { "no saved buttons", {}, Bytes().i32(2).i32(3).i32(ID_COMBO).i32(99).i32(ID_COMBO + 1).s },
        { "three saved buttons", { ID_TEXT, ID_IMAGE, ID_LAST, ID_IMAGE }, Bytes().i32(1).i32(4).i32(ID_COMBO).s },
    };
    for (const PastTheEnd& c : pastTheEnd)
    {
        SCOPED_TRACE(c.name);
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
        WriteBinary("Bars", "Main_CustomButtonsPositions", c.positions);
        // The value named "Main" with nothing added is the toolbar control's own: a plain array of
        // DWORD command ids, separate from the records the bar writes beside it.
        if (!c.controlState.empty())
            m_pApp->WriteProfileBinary("Bars", "Main", (LPBYTE)c.controlState.data(),
                                       (UINT)(c.controlState.size() * sizeof(DWORD)));
        COXCoolToolBar::ResetTemplateFlags();
        EXPECT_FALSE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
        EXPECT_EQ(commands, Commands());
        EXPECT_EQ(1, m_bar.GetCustomControlCount());
        EXPECT_EQ(3, m_bar.FindCustomControlIndex(ID_COMBO));
        EXPECT_TRUE(m_combo.IsWindowVisible());
    }
    // A position naming an unknown control is skipped; a template nobody
    // registered is read past.
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
    WriteBinary("Bars", "Main_CustomButtonsPositions", Bytes().i32(1).i32(1).i32(4242).s);
    // The unknown template comes first, so its fields and its text "Gone" must be consumed exactly
    // for the second entry to be read at the right offset. Width 120 and "Back" arriving below
    // show that it was.
    WriteBinary("Bars", "Toolbars_CustomButtonsSettings",
                Bytes().i32(2).i32(4242).i32(1).i32(2).i32(7).i32(0).str("Gone")
                    .i32(ID_COMBO).i32(120).i32(200).i32(7).i32(-1).str("Back").s);
    COXCoolToolBar::ResetTemplateFlags();
    EXPECT_TRUE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
    // The position record was valid and placed no known control, so the combo is taken off the
    // bar. Its window still exists and its template is still updated, as the text and the width
    // below show.
    EXPECT_EQ(0, m_bar.GetCustomControlCount());
    OXCustomButtonDescriptor stored;
    ASSERT_TRUE(COXCoolToolBar::GetTemplate(0, stored));
    EXPECT_EQ(120, stored.m_nWidth);
    CString strText;
    m_combo.GetWindowText(strText);
    EXPECT_STREQ("Back", strText);
}

// Records far larger than the bar once took seconds each at start-up: the
// buttons and templates are refused by their counts before any entry is read,
// the control's own value is skipped before the control sees it.
TEST_F(ToolbarStateTest, RecordsLargerThanTheBarAreRefusedOrSkippedUnread)
{
    MakeCustomizable(m_bar, "Main");
    std::vector<int> commands = Commands();
    std::vector<std::string> texts = Texts();
    // The text "Hello" and the width of 100 are the ones from SetUp. They would become "x" in the
    // window if even the first entry of the template record were applied.
    auto expectUnchanged = [&] {
        EXPECT_EQ(commands, Commands());
        EXPECT_EQ(texts, Texts());
        EXPECT_EQ(3, m_bar.FindCustomControlIndex(ID_COMBO));
        CString strText;
        m_combo.GetWindowText(strText);
        EXPECT_STREQ("Hello", strText);
        OXCustomButtonDescriptor stored;
        ASSERT_TRUE(COXCoolToolBar::GetTemplate(0, stored));
        EXPECT_EQ(100, stored.m_nWidth);
    };
    // 50,000 buttons for the bar's five, alternately the last and the first.
    Bytes buttons;
    buttons.i32(50000);
    for (int i = 0; i < 50000; i++)
        buttons.i32(i % 2 == 0 ? ID_LAST : ID_TEXT).i32(0).u8(0).i32(1).str(i % 2 == 0 ? "Last" : "Text");
    // 4 bytes of count and 50,000 entries of 18 bytes, that is 14 and a text of four characters.
    // The exact size shows that the record is complete, so only its count is left as a reason to
    // refuse it.
    ASSERT_EQ(900004u, buttons.s.size());
    // 100,000 templates for the one registered, each the combo box's.
    Bytes templates;
    templates.i32(100000);
    for (int i = 0; i < 100000; i++)
        templates.i32(ID_COMBO).i32(100).i32(200).i32(0).i32(-1).str("x");
    // 4 bytes of count and 100,000 entries of 22 bytes: five ints, a length byte and one
    // character.
    ASSERT_EQ(2200004u, templates.s.size());
    struct Case
    {
        const char* name;
        const char* entry;
        // A reference suffices here and spares a copy of the large records; the strings belong to
        // the two local builders, which outlive the loop.
        const std::string& bytes;
    };
    for (const Case& c : { Case{ "50,000 buttons", "Main_ButtonsSettings", buttons.s },
                           Case{ "100,000 templates", "Toolbars_CustomButtonsSettings", templates.s } })
    {
        SCOPED_TRACE(c.name);
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
        WriteBinary("Bars", c.entry, c.bytes);
        COXCoolToolBar::ResetTemplateFlags();
        EXPECT_FALSE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
        expectUnchanged();
    }

    // The control's own value of 8,000 entries: two listed commands and a
    // separator, over and over.
    std::vector<DWORD> entries;
    // Every third entry is -1, which has the high bit set and so stands for a separator. The value
    // comes to 32,000 bytes.
    for (int i = 0; i < 8000; i++)
        entries.push_back(i % 3 == 0 ? ID_IMAGE : i % 3 == 1 ? ID_TEXT : (DWORD)-1);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
    m_pApp->WriteProfileBinary("Bars", "Main", (LPBYTE)entries.data(), (UINT)(entries.size() * sizeof(DWORD)));
    COXCoolToolBar::ResetTemplateFlags();
    // Earlier loads may have raised the counter, so it is cleared right before the one being
    // measured.
    g_nRestoreNotes = 0;
    // An oversized value of the control's own is passed over and the load still succeeds, unlike
    // the oversized records above, which make it fail.
    EXPECT_TRUE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
    EXPECT_EQ(0, g_nRestoreNotes);
    expectUnchanged();

    // More buttons than the bar has, within what it can hold, still count:
    // ten entries, a separator between each two of the bar's buttons.
    Bytes ten;
    ten.i32(10);
    // Even entries are ID_IMAGE and odd ones separators. Only entry 8, the last of five for
    // ID_IMAGE, carries "Kept", so finding that text shows the record was read that far and that
    // later entries for a command replace earlier ones. With the has-text flag at 0 it is looked
    // up as the saved text.
    for (int i = 0; i < 10; i++)
        ten.i32(i % 2 == 0 ? ID_IMAGE : 0).i32(1).u8(i % 2 == 0 ? 0 : TBSTYLE_SEP).i32(0).str(i == 8 ? "Kept" : "");
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
    WriteBinary("Bars", "Main_ButtonsSettings", ten.s);
    COXCoolToolBar::ResetTemplateFlags();
    EXPECT_TRUE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
    EXPECT_STREQ("Kept", m_bar.GetSavedButtonText(ID_IMAGE));
}

// A positions record is checked against the bar the control's own restore
// will leave, so that count must be the control's: separators (the high bit
// or 0) and each listed command once.
TEST_F(ToolbarStateTest, TheControlsOwnRestoreLeavesTheButtonsTheBarCounts)
{
    MakeCustomizable(m_bar, "Main");
    const UINT listed[] = { ID_TEXT, ID_IMAGE, ID_LAST };
    const DWORD kSep = (DWORD)-1;
    struct Case
    {
        const char* name;
        std::vector<DWORD> entries;
        int nExpected;
    };
    // In the second case the repeated ID_TEXT is dropped, leaving three commands and two
    // separators, 5 in all. In the third, ID_COMBO and 555 are not listed and go, while 0 and
    // 0xFFFFFFFE both count as separators, giving 4. In the last, the combo's entry goes and its
    // neighbours stay.
    const Case cases[] = {
        { "all listed", { ID_TEXT, ID_IMAGE, kSep, ID_LAST }, 4 },
        { "a command twice", { ID_TEXT, ID_TEXT, ID_IMAGE, kSep, kSep, ID_LAST }, 5 },
        { "unlisted and hidden", { ID_TEXT, ID_COMBO, 555, 0, 0xFFFFFFFE, ID_LAST }, 4 },
        { "the bar's own, the combo's separator not listed", { ID_TEXT, ID_IMAGE, 0, ID_COMBO, ID_LAST }, 4 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same entries are counted twice: here by the bar's calculation and further down by
        // the real control after its restore. The two must agree, or good position records would
        // be refused and bad ones let through.
        EXPECT_EQ(c.nExpected,
                  COXToolbarStateRecords::RestoredButtonCount(c.entries.data(), (int)c.entries.size(), listed, 3));
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kCompanyKey);
        m_pApp->WriteProfileBinary("Bars", "Main", (LPBYTE)c.entries.data(), (UINT)(c.entries.size() * sizeof(DWORD)));
        // No control placed: the combo box is taken off and stays off.
        WriteBinary("Bars", "Main_CustomButtonsPositions", Bytes().i32(0).s);
        COXCoolToolBar::ResetTemplateFlags();
        EXPECT_TRUE(m_bar.LoadToolbarState("Bars", "Main", FALSE));
        // With the combo off the bar, Count() is the number of restored buttons alone and can be
        // compared directly.
        EXPECT_EQ(0, m_bar.GetCustomControlCount());
        EXPECT_EQ(c.nExpected, Count());
    }
}

TEST_F(ToolbarStateTest, TheCustomizeMenuGraysAndChecksByPosition)
{
    struct Case
    {
        int nIndex;
        bool bBeforeGrayed;
        bool bAfterGrayed;
        int nImageOnly;      // -1: no such item, else checked
        int nImageAndText;
    };
    // A separator is refused at the ends of the bar and next to a plain separator. Item 1 has a
    // button before it and the plain separator after it, so only "after" is grayed. Item 4 follows
    // the combo's separator, which does not count as a plain one, so "before" stays available,
    // while "after" is grayed because the item is last. Separators have no text items in their
    // menu at all.
    const Case cases[] = {
        { 0, true, false, 0, 1 },    // first, with a text
        { 1, false, true, 1, 0 },    // no text, a plain separator after
        { 2, false, false, -1, -1 }, // the plain separator itself
        { 3, true, false, -1, -1 },  // the combo box, after a plain separator
        { 4, false, true, 1, 0 },    // after the combo's separator, last
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        HMENU hMenu = m_bar.BuildCustomizeMenu(c.nIndex);
        ASSERT_NE((HMENU)NULL, hMenu);
        EXPECT_EQ(ID_OXTB_DELETE, ::GetMenuItemID(hMenu, 0));
        EXPECT_EQ(ID_OXTB_APPEARANCE, ::GetMenuItemID(hMenu, 2));
        EXPECT_EQ(c.bBeforeGrayed, (::GetMenuState(hMenu, ID_OXTB_SEPARATORBEFORE, MF_BYCOMMAND) & MF_GRAYED) != 0);
        EXPECT_EQ(c.bAfterGrayed, (::GetMenuState(hMenu, ID_OXTB_SEPARATORAFTER, MF_BYCOMMAND) & MF_GRAYED) != 0);
        UINT nOnly = ::GetMenuState(hMenu, ID_OXTB_IMAGEONLY, MF_BYCOMMAND);
        UINT nBoth = ::GetMenuState(hMenu, ID_OXTB_IMAGEANDTEXT, MF_BYCOMMAND);
        // GetMenuState answers (UINT)-1 for a missing item. That value has every bit set, so it
        // must be ruled out before MF_CHECKED is tested, or a missing item would pass as checked.
        EXPECT_EQ(c.nImageOnly, nOnly == (UINT)-1 ? -1 : (nOnly & MF_CHECKED) ? 1 : 0);
        EXPECT_EQ(c.nImageAndText, nBoth == (UINT)-1 ? -1 : (nBoth & MF_CHECKED) ? 1 : 0);
        char szText[64] = {};
        ::GetMenuStringA(hMenu, ID_OXTB_APPEARANCE, szText, sizeof(szText), MF_BYCOMMAND);
        EXPECT_STREQ("Button Appearance...", szText);
        ::DestroyMenu(hMenu);
    }
    // The bar has items 0 to 4, so 5 is the first index without a menu.
    EXPECT_EQ((HMENU)NULL, m_bar.BuildCustomizeMenu(5));
}

TEST_F(ToolbarStateTest, CustomizeCommandsAskTheOwnerFirst)
{
    m_bar.SelectButton(0);
    EXPECT_EQ(std::vector<int>{ OXTBCN_SELECTIONCHANGED }, g_customizeEvents);
    m_bar.OnCustomizeCommand(ID_OXTB_IMAGEONLY);
    EXPECT_EQ("", Texts()[0]);
    // Hiding the text does not lose it: the bar keeps it under the command id, and the next
    // command puts it back from there.
    EXPECT_STREQ("Text One", m_bar.GetSavedButtonText(ID_TEXT));
    m_bar.OnCustomizeCommand(ID_OXTB_IMAGEANDTEXT);
    EXPECT_EQ("Text One", Texts()[0]);
    // A button that never had a text takes its tooltip text.
    m_bar.SelectButton(1);
    m_bar.OnCustomizeCommand(ID_OXTB_IMAGEANDTEXT);
    EXPECT_EQ("Tip Two", Texts()[1]);
    // Separators before and after.
    m_bar.SelectButton(1);
    m_bar.OnCustomizeCommand(ID_OXTB_SEPARATORBEFORE);
    ASSERT_EQ(6, Count());
    EXPECT_EQ(TBSTYLE_SEP, ButtonAt(1).fsStyle & TBSTYLE_SEP);
    // The new separator at 1 moves everything behind it up by one, and the combo's entry has to
    // follow from 3 to 4.
    EXPECT_EQ(4, m_bar.FindCustomControlIndex(ID_COMBO));
    // An owner answering nonzero stops the action.
    g_lCustomizeAnswer = 1;
    m_bar.SelectButton(0);
    m_bar.OnCustomizeCommand(ID_OXTB_DELETE);
    EXPECT_EQ(6, Count());
    // The owner was asked with the command's own id before the action was dropped, and the same
    // command goes through once the answer is 0 again.
    EXPECT_EQ((int)ID_OXTB_DELETE, g_customizeEvents.back());
    g_lCustomizeAnswer = 0;
    m_bar.OnCustomizeCommand(ID_OXTB_DELETE);
    // The separator then at the bar's start goes with it.
    EXPECT_EQ((std::vector<int>{ (int)ID_IMAGE, 0, (int)ID_COMBO, (int)ID_LAST }), Commands());
    // The selected button no longer exists, so the selection is cleared and does not pass to the
    // button that took its index.
    EXPECT_EQ(-1, m_bar.GetSelectedButton());
}

TEST_F(ToolbarStateTest, TextTypesSetTheTextsOfTheCommands)
{
    struct Case
    {
        int nType;
        int nKept;
        std::vector<std::string> texts;
    };
    // Texts are listed by index, so the third and fourth are the plain separator and the combo and
    // stay empty. Type 0 takes the commands' own texts and type 1 their tips, where the last
    // button has none. A type of 9 is out of range and is kept as 4, with the same result as 4.
    const Case cases[] = {
        { 0, 0, { "Text One", "Second", "", "", "NoBreak" } },
        { 1, 1, { "Tip One", "Tip Two", "", "", "" } },
        { 4, 4, { "", "", "", "", "" } },
        { 9, 4, { "", "", "", "", "" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        m_bar.SetTextType(0, 0xFFFF, c.nType);
        EXPECT_EQ(c.nKept, m_bar.GetTextType());
        EXPECT_EQ(c.texts, Texts());
    }
    m_bar.SetTextType(0, 0xFFFF, 0);
    // A text is set first, so that type 3 leaving it alone can be told apart from type 3 finding
    // nothing to clear.
    m_bar.SetTextType(0, 0xFFFF, 3);   // nothing changes
    EXPECT_EQ("Text One", Texts()[0]);
    m_bar.SetTextType(0, 0xFFFF, 0);
    // A stored text type of 3 clears every text.
    m_pApp->WriteProfileInt("Bars_Main", "TextType", 3);
    // The bar was put back to type 0 above, so loading 3 is a change. No button record is stored
    // in this test, so nothing brings the texts back after they are cleared.
    ASSERT_TRUE(m_bar.LoadToolbarState("Bars", "Main", TRUE));
    EXPECT_EQ(3, m_bar.GetTextType());
    EXPECT_EQ((std::vector<std::string>{ "", "", "", "", "" }), Texts());
}

TEST_F(ToolbarStateTest, TheCustomizeDialogAsksForTheListedButtons)
{
    const UINT ids[] = { ID_IMAGE, ID_LAST };
    ASSERT_TRUE(m_bar.SetCustomizableButtons(ids, 2));
    struct Case
    {
        int nItem;
        int cchText;
        BOOL bResult;
        const char* text;
    };
    const Case cases[] = {
        { 0, 64, TRUE, "Tip Two" }, { 0, 4, TRUE, "Tip" }, { 1, 64, TRUE, "???" }, { 2, 64, FALSE, "" },
    };
    for (const Case& c : cases)
    {
        char szText[64] = {};
        NMTOOLBARA info = {};
        info.hdr.hwndFrom = m_bar.m_hWnd;
        info.hdr.idFrom = (UINT_PTR)m_bar.GetDlgCtrlID();
        info.hdr.code = TBN_GETBUTTONINFOA;
        info.iItem = c.nItem;
        info.pszText = szText;
        info.cchText = c.cchText;
        // Sent to the frame, as the control itself would do. AnsweringFrameProc passes it on
        // because its code is not the customise one.
        LRESULT lResult = m_pFrame->SendMessage(WM_NOTIFY, info.hdr.idFrom, (LPARAM)&info);
        EXPECT_EQ(c.bResult, (BOOL)lResult) << c.nItem;
        EXPECT_STREQ(c.text, szText);
        // The button data means something only if the item was accepted. The command must come
        // from the list given above and not from the button standing at that index in the bar.
        if (c.bResult)
        {
            EXPECT_EQ((int)ids[c.nItem], info.tbButton.idCommand);
        }
    }
}

} // namespace

namespace {

TEST_F(ToolbarStateTest, ClicksInCustomizeModeSelectAndLeavingClearsTheSelection)
{
    // Without the advanced sense the mode changes nothing.
    m_bar.SetCustomizeMode(TRUE);
    // Item rectangles are in client coordinates, which is also what the mouse messages carry, so
    // the centre can be sent as it is.
    CRect rc1;
    m_bar.GetItemRect(1, &rc1);
    m_bar.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rc1.CenterPoint().x, rc1.CenterPoint().y));
    EXPECT_EQ(-1, m_bar.GetSelectedButton());

    // SetCustomizeMode is not called again. From here on the clicks select, with the bar now
    // customisable in the advanced sense.
    MakeCustomizable(m_bar, "Main");
    g_customizeEvents.clear();
    CRect rcCombo;
    m_bar.GetItemRect(3, &rcCombo);
    m_bar.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rc1.CenterPoint().x, rc1.CenterPoint().y));
    EXPECT_EQ(1, m_bar.GetSelectedButton());
    m_bar.SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(rcCombo.CenterPoint().x, rcCombo.CenterPoint().y));
    EXPECT_EQ(3, m_bar.GetSelectedButton());
    // Far to the right of the last button, so the click meets empty space and clears the
    // selection.
    m_bar.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rcCombo.right + 200, rcCombo.CenterPoint().y));
    EXPECT_EQ(-1, m_bar.GetSelectedButton());
    m_bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc1.CenterPoint().x, rc1.CenterPoint().y));
    EXPECT_EQ(1, m_bar.GetSelectedButton());
    // In this mode the left button selects as well, and the click must not reach the control as a
    // press.
    EXPECT_EQ(0, ButtonAt(1).fsState & TBSTATE_PRESSED);
    // One event for each change of the selection: to 1, to 3, to none and back to 1. It is counted
    // before the mode is left, since leaving clears the selection once more.
    EXPECT_EQ(4u, g_customizeEvents.size());
    m_bar.SetCustomizeMode(FALSE);
    EXPECT_EQ(-1, m_bar.GetSelectedButton());
    EXPECT_FALSE(m_bar.GetCustomizeMode());
}

TEST_F(ToolbarStateTest, EmptySpaceSelectsNoControlAndADeletedSelectionIsNotified)
{
    MakeCustomizable(m_bar, "Main");
    m_bar.SetCustomizeMode(TRUE);
    // The combo's separator moved to index 1, where the control answers a
    // hit on empty space as it answers one on that separator.
    ASSERT_TRUE(m_bar.SendMessage(TB_MOVEBUTTON, 3, 1));
    // The bar finds its controls by index, so the move has to carry the combo's entry from 3 to 1.
    ASSERT_TRUE(m_bar.HasCustomControl(1));
    m_pFrame->RecalcLayout();
    CRect rcCombo, rcLast;
    m_bar.GetItemRect(1, &rcCombo);
    m_bar.GetItemRect(Count() - 1, &rcLast);
    // The control reports a separator hit by its negated index, so -1 stands for the combo's
    // separator at 1 as well as for no button. The bar must tell the two apart by the position of
    // the click.
    m_bar.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rcLast.right + 40, rcLast.CenterPoint().y));
    EXPECT_EQ(-1, m_bar.GetSelectedButton());
    m_bar.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rcCombo.CenterPoint().x, rcCombo.CenterPoint().y));
    EXPECT_EQ(1, m_bar.GetSelectedButton());

    g_customizeEvents.clear();
    // Deleted through the control's message and not through the customise command. The bar still
    // has to notice that the selected item has gone, and it tells the owner exactly once.
    m_bar.SendMessage(TB_DELETEBUTTON, 1);
    EXPECT_EQ(-1, m_bar.GetSelectedButton());
    EXPECT_EQ(std::vector<int>{ OXTBCN_SELECTIONCHANGED }, g_customizeEvents);
    m_bar.SetCustomizeMode(FALSE);
}

TEST_F(ToolbarStateTest, AMovePastTheEndKeysTheControlByWhereItLanded)
{
    // Index 100 lies outside the bar and the control puts the item at the end, index 4. An entry
    // kept under 100 would never be found again, which is what the checks below look for.
    ASSERT_TRUE(m_bar.SendMessage(TB_MOVEBUTTON, 3, 100));
    int nLast = Count() - 1;
    EXPECT_EQ(0, ButtonAt(3).fsStyle & TBSTYLE_SEP) << "the last button moved up";
    EXPECT_TRUE(m_bar.HasCustomControl(nLast));
    EXPECT_EQ(&m_combo, m_bar.GetCustomControl(nLast));
    EXPECT_EQ(1, m_bar.GetCustomControlCount());
    CRect rcItem, rcCombo;
    m_bar.GetItemRect(nLast, &rcItem);
    m_combo.GetWindowRect(&rcCombo);
    // The window rectangle is in screen coordinates and the item's in those of the bar, so one is
    // converted before they are compared. The combo starts 2 pixels inside its separator.
    m_bar.ScreenToClient(&rcCombo);
    EXPECT_EQ(rcItem.left + 2, rcCombo.left) << "the combo stands on its separator";
}

TEST_F(ToolbarStateTest, TheDropTargetAnswersOnlyForACustomizableBar)
{
    COXMessageDropTarget* pTarget = m_bar.GetDropTarget();
    OXDROPTARGETINFO info = {};
    info.pWnd = &m_bar;
    // A result of 0 means that the message was not handled. The bar has not been made customisable
    // yet at this point.
    for (UINT nMessage : { WM_OX_DRAGENTER, WM_OX_DRAGOVER, WM_OX_DRAGLEAVE, WM_OX_DROP })
        EXPECT_EQ(0, m_bar.SendMessage(nMessage, 0, (LPARAM)&info)) << std::hex << nMessage;

    MakeCustomizable(m_bar, "Main");
    // One drag over the bar: refused, and the mark it left goes with it.
    TBINSERTMARK mark = { 1, 0 };
    // A mark before button 1 is set by hand, so that the -1 read back after the drag shows it was
    // removed.
    m_bar.SendMessage(TB_SETINSERTMARK, 0, (LPARAM)&mark);
    CPoint pt(5, 5);
    EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragEnter(&m_bar, nullptr, MK_LBUTTON, pt));
    EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragOver(&m_bar, nullptr, MK_LBUTTON, pt));
    pTarget->OnDragLeave(&m_bar);
    m_bar.SendMessage(TB_GETINSERTMARK, 0, (LPARAM)&mark);
    EXPECT_EQ(-1, mark.iButton);
    EXPECT_FALSE(pTarget->OnDrop(&m_bar, nullptr, DROPEFFECT_COPY, pt));
    for (UINT nMessage : { WM_OX_DRAGENTER, WM_OX_DRAGOVER, WM_OX_DRAGLEAVE, WM_OX_DROP })
    {
        // Filled with a value that is no refusal, so the 0 below can only have been written by the
        // handler.
        info.dwResult = 0xFFFF;
        EXPECT_EQ(TRUE, m_bar.SendMessage(nMessage, 0, (LPARAM)&info)) << std::hex << nMessage;
        // Leaving has no drop effect to report, so the result field is not checked for that
        // message.
        if (nMessage != WM_OX_DRAGLEAVE)
            EXPECT_EQ(0u, info.dwResult) << std::hex << nMessage;
    }
}

} // namespace
