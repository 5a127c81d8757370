// The help file the build compiled, read the way HTML Help reads it: every topic number the
// program opens must lead through the file's context map to a page inside the file, every
// menu command a page names must be one the program's menus offer as the program shows them,
// and a page that lists the print presets must list the print dialog's own.
#include "editor/app/CEditorApp.h"
#include "editor/app/HelpTopics.h"
#include "editor/app/LanguageText.h"
#include "editor/export/CDlgPrint.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <ctype.h>
#include <iterator>
#include <map>
#include <regex>
#include <string.h>
#include <string>
#include <vector>

namespace
{
// The system's reader of compiled help files (itss.dll); only the methods up to the one used.
struct IITStorage : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) = 0;
};

const CLSID kClsidITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const IID kIidITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

typedef HRESULT(WINAPI* GetClassObjectProc)(REFCLSID, REFIID, void**);

class CompiledHelp
{
public:
    ~CompiledHelp()
    {
        if (m_pRoot)
            m_pRoot->Release();
        if (m_pReader)
            m_pReader->Release();
        if (m_hLibrary)
            FreeLibrary(m_hLibrary);
    }

    bool Open(const std::wstring& path)
    {
        m_hLibrary = LoadLibraryA("itss.dll");
        GetClassObjectProc getClassObject =
            m_hLibrary ? (GetClassObjectProc)(void*)GetProcAddress(m_hLibrary, "DllGetClassObject") : nullptr;
        IClassFactory* factory = nullptr;
        if (!getClassObject || FAILED(getClassObject(kClsidITStorage, IID_IClassFactory, (void**)&factory)))
            return false;
        HRESULT hr = factory->CreateInstance(nullptr, kIidITStorage, (void**)&m_pReader);
        factory->Release();
        return SUCCEEDED(hr)
            && SUCCEEDED(m_pReader->StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                                                   0, &m_pRoot));
    }

    // The whole stream of that name; false when the file holds none.
    bool Read(const std::wstring& name, std::string* bytes)
    {
        IStream* stream = nullptr;
        if (FAILED(m_pRoot->OpenStream(name.c_str(), nullptr, STGM_READ, 0, &stream)))
            return false;
        bytes->clear();
        char buffer[4096];
        ULONG got = 0;
        while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &got)) && got > 0)
            bytes->append(buffer, got);
        stream->Release();
        return true;
    }

    // The names of the pages the file holds.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        IEnumSTATSTG* items = nullptr;
        if (FAILED(m_pRoot->EnumElements(0, nullptr, 0, &items)))
            return pages;
        STATSTG item;
        ULONG fetched = 0;
        while (items->Next(1, &item, &fetched) == S_OK && fetched == 1)
        {
            std::string name;
            for (const WCHAR* c = item.pwcsName; c && *c; ++c)
                name += (char)*c;
            CoTaskMemFree(item.pwcsName);
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".htm") == 0)
                pages.push_back(name);
        }
        items->Release();
        return pages;
    }

private:
    HMODULE m_hLibrary = nullptr;
    IITStorage* m_pReader = nullptr;
    IStorage* m_pRoot = nullptr;
};

std::wstring WindowsPath(const std::string& unixOrWindows)
{
    std::string p = unixOrWindows;
    if (!p.empty() && p[0] == '/')
        p = "Z:" + p;
    std::wstring w;
    for (char c : p)
        w += (wchar_t)(c == '/' ? '\\' : (unsigned char)c);
    return w;
}

unsigned DwordAt(const std::string& bytes, size_t at)
{
    unsigned v = 0;
    memcpy(&v, bytes.data() + at, 4);
    return v;
}

// A menu text as the user reads it: no mnemonic mark, no key after the tab, no trailing "...".
std::string PlainMenuText(const char* text)
{
    std::string plain;
    for (const char* c = text; *c && *c != '\t'; ++c)
        if (*c != '&')
            plain += *c;
    if (plain.size() >= 3 && plain.compare(plain.size() - 3, 3, "...") == 0)
        plain.resize(plain.size() - 3);
    return plain;
}

// The editor's application object with the language file that ships beside the program, as
// the program's menus and dialogs take their texts from it.
struct ShippedTexts
{
    ShippedTexts()
    {
        app.m_pLanguage = new LanguageText;
        loaded = app.m_pLanguage->LoadFile(AnsiPath(std::string(VQ_BIN_DIR) + "/VQENG.txt").c_str());
    }
    static std::string AnsiPath(const std::string& path)
    {
        const std::wstring w = WindowsPath(path);
        return std::string(w.begin(), w.end());
    }
    CEditorApp app;
    bool loaded = false;
};

void AddMenu(HMENU menu, const std::string& name, std::map<std::string, std::vector<std::string>>* menus)
{
    std::vector<std::string>& items = (*menus)[name];
    for (int j = 0; menu && j < GetMenuItemCount(menu); ++j)
    {
        char text[256] = "";
        if (GetMenuStringA(menu, j, text, sizeof(text), MF_BYPOSITION) <= 0)
            continue;
        items.push_back(PlainMenuText(text));
        if (HMENU sub = GetSubMenu(menu, j))
            AddMenu(sub, PlainMenuText(text), menus);
    }
}

// The shipped program's menu bar with the texts the program gives it at start-up: each menu's
// name, and each submenu's, with the names of its commands.
std::map<std::string, std::vector<std::string>> ProgramMenus(const std::string& program, ShippedTexts& texts)
{
    std::map<std::string, std::vector<std::string>> menus;
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HMENU bar = module ? LoadMenuA(module, MAKEINTRESOURCEA(125)) : nullptr;
    if (bar && texts.loaded)
    {
        texts.app.m_nMenuTextPosition = 0;
        texts.app.LocalizeMenu(bar, 0);
    }
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i)
    {
        char text[256] = "";
        GetMenuStringA(bar, i, text, sizeof(text), MF_BYPOSITION);
        AddMenu(GetSubMenu(bar, i), PlainMenuText(text), &menus);
    }
    if (bar)
        DestroyMenu(bar);
    if (module)
        FreeLibrary(module);
    return menus;
}

// The text a reader sees: tags dropped, "&gt;" read as '>', runs of white space as one space.
std::string PageText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i)
    {
        const char c = html[i];
        if (c == '<' || c == '>')
        {
            inTag = c == '<';
            continue;
        }
        if (inTag)
            continue;
        if (html.compare(i, 4, "&gt;") == 0)
        {
            text += '>';
            i += 3;
        }
        else if (isspace((unsigned char)c))
        {
            if (text.empty() || text.back() != ' ')
                text += ' ';
        }
        else
            text += c;
    }
    return text;
}

// Whether phrase stands at text[at] as whole words.
bool WholeAt(const std::string& text, size_t at, const std::string& phrase)
{
    if (phrase.empty() || text.compare(at, phrase.size(), phrase) != 0)
        return false;
    const size_t end = at + phrase.size();
    return (at == 0 || !isalnum((unsigned char)text[at - 1])) &&
           (end == text.size() || !isalnum((unsigned char)text[end]));
}

// Every "Menu > Command" of a page text that the menus do not offer, with what follows it. The
// menu is the longest menu or submenu name that ends just before the " > ", so a path
// "Menu > Submenu > Command" is followed step by step.
std::vector<std::string> UnknownMenuCommands(const std::string& text,
                                             const std::map<std::string, std::vector<std::string>>& menus)
{
    std::vector<std::string> unknown;
    for (size_t at = text.find(" > "); at != std::string::npos; at = text.find(" > ", at + 3))
    {
        const std::vector<std::string>* items = nullptr;
        size_t named = 0;
        for (const auto& menu : menus)
            if (menu.first.size() > named && menu.first.size() <= at && WholeAt(text, at - menu.first.size(), menu.first))
            {
                items = &menu.second;
                named = menu.first.size();
            }
        const std::string rest = text.substr(at + 3);
        bool offered = false;
        for (size_t i = 0; items && i < items->size() && !offered; ++i)
            offered = WholeAt(rest, 0, (*items)[i]);
        if (!offered)
        {
            const size_t wordStart = named ? at - named : text.rfind(' ', at - 1);
            const size_t from = named ? wordStart : wordStart == std::string::npos ? 0 : wordStart + 1;
            unknown.push_back(text.substr(from, at - from) + " > " + rest.substr(0, 40));
        }
    }
    return unknown;
}

// The sizes in inches a text names ("2.4 x 3.36 inches"), in order.
std::vector<std::string> SizesInInches(const std::string& text, const std::string& inches)
{
    std::vector<std::string> sizes;
    const std::regex size("[0-9]+(\\.[0-9]+)? x [0-9]+(\\.[0-9]+)? " + inches + "\\b");
    for (std::sregex_iterator it(text.begin(), text.end(), size), end; it != end; ++it)
        if (it->position() == 0 || !isalnum((unsigned char)text[it->position() - 1]))
            sizes.push_back(it->str());
    return sizes;
}

bool NamesWhole(const std::string& text, const std::string& phrase)
{
    for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1))
        if (WholeAt(text, at, phrase))
            return true;
    return false;
}

// What a page text gets wrong about the print presets: when it names the preset option, every
// preset missing from it; and every size in inches it names that no preset has.
std::vector<std::string> PresetListFaults(const std::string& text, const std::string& option,
                                          const std::vector<std::string>& presets, const std::string& inches)
{
    std::vector<std::string> faults;
    if (NamesWhole(text, option))
        for (const std::string& preset : presets)
            if (!NamesWhole(text, preset))
                faults.push_back("lacks " + preset);
    for (const std::string& size : SizesInInches(text, inches))
    {
        bool known = false;
        for (const std::string& preset : presets)
            known = known || SizesInInches(preset, inches) == std::vector<std::string>{size};
        if (!known)
            faults.push_back("names " + size);
    }
    return faults;
}

// The print dialog's preset list as it shows it, each entry with its runs of blanks as one.
std::vector<std::string> PrintPresets()
{
    std::vector<std::string> presets;
    for (int i = 0; i < CDlgPrint::PresetCount; ++i)
    {
        char label[512] = "";
        CDlgPrint::PresetLabel(i, label, sizeof(label));
        std::string plain;
        for (const char* c = label; *c; ++c)
            if (!isspace((unsigned char)*c) || (!plain.empty() && plain.back() != ' '))
                plain += isspace((unsigned char)*c) ? ' ' : *c;
        while (!plain.empty() && plain.back() == ' ')
            plain.pop_back();
        presets.push_back(plain);
    }
    return presets;
}

// The page a context number leads to, as HTML Help finds it: the context map holds pairs of
// number and place in the string table, after the length of the pairs.
std::string PageOfTopic(const std::string& map, const std::string& strings, unsigned topic)
{
    if (map.size() < 4)
        return "";
    const size_t end = 4 + std::min<size_t>(DwordAt(map, 0), map.size() - 4);
    for (size_t at = 4; at + 8 <= end; at += 8)
    {
        if (DwordAt(map, at) != topic)
            continue;
        const size_t place = DwordAt(map, at + 4);
        return place < strings.size() ? std::string(strings.c_str() + place) : "";
    }
    return "";
}
} // namespace

TEST(HelpFileTest, EveryTopicTheProgramOpensLeadsToAPageOfTheBuiltFile)
{
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CompiledHelp help;
        const std::wstring path = WindowsPath(std::string(VQ_BIN_DIR) + "/Help/Velquandrix.chm");
        ASSERT_TRUE(help.Open(path)) << "the build puts the help file into the program's Help folder";
        std::string map, strings;
        ASSERT_TRUE(help.Read(L"#IVB", &map)) << "the file carries a context map";
        ASSERT_TRUE(help.Read(L"#STRINGS", &strings));
        for (HelpTopic topic : kHelpTopicsAsked)
        {
            const std::string page = PageOfTopic(map, strings, topic);
            ASSERT_FALSE(page.empty()) << "topic " << topic << " is in the context map";
            std::string html;
            ASSERT_TRUE(help.Read(std::wstring(page.begin(), page.end()), &html)) << page << " is in the file";
            const size_t title = html.find("<title>");
            ASSERT_NE(title, std::string::npos) << page;
            EXPECT_NE(html.compare(title, 15, "<title></title>"), 0) << page << " has a title";
        }
        std::string missing;
        EXPECT_TRUE(PageOfTopic(map, strings, 12345).empty());
        EXPECT_FALSE(help.Read(L"nothing.htm", &missing));
    }
    if (SUCCEEDED(com))
        CoUninitialize();
}

TEST(HelpFileTest, EveryMenuCommandAPageNamesIsInTheProgramsMenus)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.loaded) << "the language file ships beside the program";
    const auto menus = ProgramMenus(std::string(VQ_BIN_DIR) + "/Velquandrix.exe", texts);
    ASSERT_EQ(menus.count("Tools"), 1u) << "the program's menu bar is read";
    ASSERT_EQ(menus.count("Open Sample Project"), 1u) << "and its submenus";
    const std::map<std::string, std::vector<std::string>> sample = {
        {"Tools", {"Preferences", "Edit Overlay"}}, {"File", {"Open Sample Project"}},
        {"Open Sample Project", {"Friends"}}};
    EXPECT_EQ(UnknownMenuCommands(PageText("Choose Tools &gt;\n<b>Preferences</b>. Tools &gt; Edit Overlays"), sample),
              std::vector<std::string>{"Tools > Edit Overlays"})
        << "a name must match whole";
    EXPECT_EQ(UnknownMenuCommands("File > Open Sample Project > Friends, File > Open Sample Project > Deform", sample),
              std::vector<std::string>{"Open Sample Project > Deform"})
        << "a path is followed through its submenu";

    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CompiledHelp help;
        ASSERT_TRUE(help.Open(WindowsPath(std::string(VQ_BIN_DIR) + "/Help/Velquandrix.chm")));
        const std::vector<std::string> pages = help.Pages();
        EXPECT_GE(pages.size(), std::size(kHelpTopicsAsked));
        int named = 0;
        for (const std::string& page : pages)
        {
            std::string html;
            ASSERT_TRUE(help.Read(std::wstring(page.begin(), page.end()), &html)) << page;
            const std::string text = PageText(html);
            for (size_t at = text.find(" > "); at != std::string::npos; at = text.find(" > ", at + 3))
                ++named;
            for (const std::string& wrong : UnknownMenuCommands(text, menus))
                ADD_FAILURE() << page << " names a command the menus lack: " << wrong;
        }
        EXPECT_GT(named, 10) << "the pages lead through the menus";
    }
    if (SUCCEEDED(com))
        CoUninitialize();
}

TEST(HelpFileTest, APageThatListsThePrintPresetsListsEveryOneThePrintDialogOffers)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.loaded);
    LanguageText& table = *texts.app.m_pLanguage;
    const std::string option = PlainMenuText(table.GetDialogText(3, 4));
    const std::string inches = table.GetCaption(10);
    const std::vector<std::string> presets = PrintPresets();
    ASSERT_EQ(presets.size(), (size_t)CDlgPrint::PresetCount);
    for (const std::string& preset : presets)
        ASSERT_EQ(SizesInInches(preset, inches).size(), 1u) << preset << ": each preset shows its size";

    const std::vector<std::string> samplePresets = {"3.5 x 5 inches", "Square 4.8 x 4.8 inches"};
    EXPECT_EQ(PresetListFaults("Preset Size: Square 4.8 x 4.8 inches or 13.5 x 5 inches.", "Preset Size",
                               samplePresets, "inches"),
              (std::vector<std::string>{"lacks 3.5 x 5 inches", "names 13.5 x 5 inches"}))
        << "a preset must be named whole, and a size no preset has is wrong";
    EXPECT_TRUE(PresetListFaults("Prints at 3.5 x 5 inches.", "Preset Size", samplePresets, "inches").empty())
        << "a page that does not list the presets may name one";

    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CompiledHelp help;
        ASSERT_TRUE(help.Open(WindowsPath(std::string(VQ_BIN_DIR) + "/Help/Velquandrix.chm")));
        int lists = 0;
        for (const std::string& page : help.Pages())
        {
            std::string html;
            ASSERT_TRUE(help.Read(std::wstring(page.begin(), page.end()), &html)) << page;
            const std::string text = PageText(html);
            lists += NamesWhole(text, option) ? 1 : 0;
            for (const std::string& fault : PresetListFaults(text, option, presets, inches))
                ADD_FAILURE() << page << " " << fault;
        }
        EXPECT_GE(lists, 1) << "the print page lists the presets";
    }
    if (SUCCEEDED(com))
        CoUninitialize();
}
