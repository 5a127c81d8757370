// The help file the build compiled, read the way HTML Help reads it: every topic number the
// program opens must lead through the file's context map to a page inside the file.
#include "editor/app/HelpTopics.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <string.h>
#include <string>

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
