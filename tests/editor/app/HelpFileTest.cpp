// The help file the build compiled, read the way HTML Help reads it: every topic number the
// program opens must lead through the file's context map to a page inside the file, and every
// menu command a page names must be one the program's menus offer.
#include "editor/app/HelpTopics.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <ctype.h>
#include <iterator>
#include <map>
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

// The shipped program's menu bar: each menu's name with the names of its commands.
std::map<std::string, std::vector<std::string>> ProgramMenus(const std::string& program)
{
    std::map<std::string, std::vector<std::string>> menus;
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HMENU bar = module ? LoadMenuA(module, MAKEINTRESOURCEA(125)) : nullptr;
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i)
    {
        char text[256] = "";
        GetMenuStringA(bar, i, text, sizeof(text), MF_BYPOSITION);
        std::vector<std::string>& items = menus[PlainMenuText(text)];
        HMENU menu = GetSubMenu(bar, i);
        for (int j = 0; menu && j < GetMenuItemCount(menu); ++j)
            if (GetMenuStringA(menu, j, text, sizeof(text), MF_BYPOSITION) > 0)
                items.push_back(PlainMenuText(text));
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

// Every "Menu > Command" of a page text that the menus do not offer, with what follows it.
std::vector<std::string> UnknownMenuCommands(const std::string& text,
                                             const std::map<std::string, std::vector<std::string>>& menus)
{
    std::vector<std::string> unknown;
    for (size_t at = text.find(" > "); at != std::string::npos; at = text.find(" > ", at + 3))
    {
        const size_t wordStart = text.rfind(' ', at - 1);
        const size_t from = wordStart == std::string::npos ? 0 : wordStart + 1;
        const std::string menu = text.substr(from, at - from);
        const std::string rest = text.substr(at + 3);
        bool offered = false;
        auto found = menus.find(menu);
        for (size_t i = 0; found != menus.end() && i < found->second.size() && !offered; ++i)
        {
            const std::string& item = found->second[i];
            offered = rest.compare(0, item.size(), item) == 0 &&
                      (rest.size() == item.size() || !isalnum((unsigned char)rest[item.size()]));
        }
        if (!offered)
            unknown.push_back(menu + " > " + rest.substr(0, 40));
    }
    return unknown;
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
    const auto menus = ProgramMenus(std::string(VQ_BIN_DIR) + "/Velquandrix.exe");
    ASSERT_EQ(menus.count("Tools"), 1u) << "the program's menu bar is read";
    const std::map<std::string, std::vector<std::string>> sample = {{"Tools", {"Preferences", "Edit Overlay"}}};
    EXPECT_EQ(UnknownMenuCommands(PageText("Choose Tools &gt;\n<b>Preferences</b>. Tools &gt; Edit Overlays"), sample),
              std::vector<std::string>{"Tools > Edit Overlays"})
        << "a name must match whole";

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
