/*
 * Writes settings through CWinApp and reads them back two ways: through the application's own
 * getters, and raw from the registry to prove where and with what type they were stored.
 * SetRegistryKey has to come before the reads and writes, as it settles the company and
 * application parts of the path. The fixture removes the whole company key around each test, so
 * the tests do not see each other's values.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/Afx.h"
#include <shlwapi.h>

// Settings under HKCU\Software\<company>\<application>\<section>: the
// application part is the name the program gives, never its file name.

namespace {

// SetUp and TearDown spell this name out again in their paths; the copies must agree or the
// cleanup misses the key.
const char kCompany[] = "VqProfileTestCompany";

class ProfileTest : public ::testing::Test
{
protected:
    // Clears what an aborted run may have left. The result is ignored, since the key normally does
    // not exist yet.
    void SetUp() override { ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VqProfileTestCompany"); }
    void TearDown() override { ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VqProfileTestCompany"); }

    // Reads a value straight from the registry, bypassing the application.
    static bool ReadRaw(const char* subKey, const char* entry, DWORD* pType, std::string* pData)
    {
        HKEY hKey;
        // For "Velquandrix\\Options" this gives Software\VqProfileTestCompany\Velquandrix\Options.
        std::string path = std::string("Software\\") + kCompany + "\\" + subKey;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        char buffer[256];
        // Goes in as the buffer's capacity and comes back as the number of bytes stored. A value
        // over 256 bytes makes the query fail, and so returns false.
        DWORD nSize = sizeof(buffer);
        LONG lResult = ::RegQueryValueExA(hKey, entry, NULL, pType, (LPBYTE)buffer, &nSize);
        ::RegCloseKey(hKey);
        if (lResult != ERROR_SUCCESS)
            return false;
        // Copies by length, so zero bytes survive. A string value includes its stored terminator,
        // which is why the test compares it through c_str().
        pData->assign(buffer, nSize);
        return true;
    }
};

TEST_F(ProfileTest, ValuesLiveUnderTheNamedApplication)
{
    CWinApp app("Velquandrix");
    app.SetRegistryKey(kCompany);
    EXPECT_STREQ("Velquandrix", app.m_pszProfileName);

    EXPECT_TRUE(app.WriteProfileInt("Options", "LoadLast", 1));
    EXPECT_TRUE(app.WriteProfileInt("Options", "FrameLeft", -50));
    EXPECT_TRUE(app.WriteProfileString("Folders", "LastOpen", "C:\\Pictures"));
    // The zero in the middle shows that the data is handled by length and not as text.
    BYTE blob[] = { 1, 0, 2, 255 };
    EXPECT_TRUE(app.WriteProfileBinary("Toolbar", "State", blob, sizeof(blob)));

    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(ReadRaw("Velquandrix\\Options", "LoadLast", &dwType, &data));
    EXPECT_EQ((DWORD)REG_DWORD, dwType);
    // Must hold before the next line reads the bytes as an int.
    ASSERT_EQ(4u, data.size());
    EXPECT_EQ(1, *(const int*)data.data());
    ASSERT_TRUE(ReadRaw("Velquandrix\\Folders", "LastOpen", &dwType, &data));
    EXPECT_EQ((DWORD)REG_SZ, dwType);
    EXPECT_STREQ("C:\\Pictures", data.c_str());

    EXPECT_EQ(1u, app.GetProfileInt("Options", "LoadLast", 7));
    // The getter returns an unsigned value; the cast brings back -50.
    EXPECT_EQ(-50, (int)app.GetProfileInt("Options", "FrameLeft", 100));
    EXPECT_STREQ("C:\\Pictures", app.GetProfileString("Folders", "LastOpen"));
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("Toolbar", "State", &pData, &nBytes));
    ASSERT_EQ(sizeof(blob), nBytes);
    EXPECT_EQ(0, memcmp(blob, pData, nBytes));
    // The getter allocates the buffer with new[], and the caller owns it.
    delete[] pData;
}

TEST_F(ProfileTest, MissingOrMistypedValuesGiveTheDefault)
{
    CWinApp app("Velquandrix");
    app.SetRegistryKey(kCompany);
    EXPECT_EQ(100u, app.GetProfileInt("Options", "Missing", 100));
    EXPECT_STREQ("def", app.GetProfileString("Options", "Missing", "def"));
    EXPECT_STREQ("", app.GetProfileString("Options", "Missing"));
    // Deliberately wrong start values, so the checks below prove that a failed read resets both
    // outputs.
    LPBYTE pData = (LPBYTE)1;
    UINT nBytes = 9;
    EXPECT_FALSE(app.GetProfileBinary("Options", "Missing", &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);

    // A string where a number is asked for (and the reverse) is no value.
    app.WriteProfileString("Options", "Text", "12");
    app.WriteProfileInt("Options", "Number", 12);
    // The text "12" is not converted to a number: the stored type decides, so the default 5 comes
    // back.
    EXPECT_EQ(5u, app.GetProfileInt("Options", "Text", 5));
    EXPECT_STREQ("x", app.GetProfileString("Options", "Number", "x"));

    // A NULL value removes the entry.
    EXPECT_TRUE(app.WriteProfileString("Options", "Text", NULL));
    EXPECT_STREQ("gone", app.GetProfileString("Options", "Text", "gone"));
}

TEST_F(ProfileTest, ExplicitProfileNameWinsOverTheProgramName)
{
    CWinApp app;   // no application name: it would default to the file name
    app.SetRegistryKey(kCompany, "Velquandrix");
    app.WriteProfileInt("Options", "FirstV7", 0);
    DWORD dwType = 0;
    std::string data;
    EXPECT_TRUE(ReadRaw("Velquandrix\\Options", "FirstV7", &dwType, &data));

    CWinApp unnamed;
    unnamed.SetRegistryKey(kCompany);
    // The test program's own name stands in; it is not "Velquandrix".
    ASSERT_NE(nullptr, unnamed.m_pszProfileName);
    EXPECT_STRNE("Velquandrix", unnamed.m_pszProfileName);
    // With no name given anywhere, the profile name equals the application name.
    EXPECT_STREQ(unnamed.m_pszAppName, unnamed.m_pszProfileName);
}

} // namespace
