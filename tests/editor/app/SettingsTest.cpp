#include "AppTestSupport.h"

#include <shlwapi.h>

using namespace apptest;

namespace
{
const char kCompany[] = "VqTestHarnwickley";

// Settings of a private registry key, removed again after every test.
class SettingsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        profile = "Velquandrix_" + std::to_string(GetCurrentProcessId());
        app->SetRegistryKey(kCompany, profile.c_str());
        RemoveKey();
    }

    void TearDown() override
    {
        RemoveKey();
        AppFixture::TearDown();
    }

    void RemoveKey()
    {
        std::string key = std::string("Software\\") + kCompany + "\\" + profile;
        SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
        HKEY company;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str(), 0,
                          KEY_READ, &company) == ERROR_SUCCESS)
        {
            DWORD subkeys = 0;
            RegQueryInfoKeyA(company, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(company);
            if (subkeys == 0)
                SHDeleteKeyA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str());
        }
    }

    // Stored settings exist once FirstV7 reads as 0.
    void MarkStored() { app->WriteProfileInt("Options", "FirstV7", 0); }

    void Load()
    {
        app->SetSettingDefaults();
        app->LoadSaveSettings(false);
    }

    std::string profile;
};
} // namespace

TEST_F(SettingsTest, NothingIsReadUntilFirstV7IsStoredAsZero)
{
    app->WriteProfileInt("Output", "MWidth", 640);
    Load();
    EXPECT_EQ(Doc().m_nWidth, 160);
    app->WriteProfileInt("Options", "FirstV7", 1);
    Load();
    EXPECT_EQ(Doc().m_nWidth, 160);
    EXPECT_EQ(app->m_bFirstV7, 1);
    MarkStored();
    Load();
    EXPECT_EQ(Doc().m_nWidth, 640);
}

TEST_F(SettingsTest, ValuesOutsideTheirRangeAreClamped)
{
    MarkStored();
    struct Case
    {
        const char* section;
        const char* entry;
        int stored;
        int expected;
        std::function<int()> field;
    };
    CEditorApp* a = app;
    const Case cases[] = {
        {"Output", "nLastOverlayPage", 2, 2, [a] { return a->m_nLastOverlayPage; }},
        {"Output", "nLastOverlayPage", 3, 0, [a] { return a->m_nLastOverlayPage; }},
        {"Output", "nLastOverlayPage", -1, 0, [a] { return a->m_nLastOverlayPage; }},
        {"Output", "FramesPerSec", 60, 25, [a] { return a->m_Doc.m_nFramesPerSec; }},
        {"Output", "FramesPerSec", 50, 50, [a] { return a->m_Doc.m_nFramesPerSec; }},
        {"Output", "FramesPerSec", 0, 24, [a] { return a->m_Doc.m_nFramesPerSec; }},
        {"Output", "MHeight", 2000, 1280, [a] { return a->m_Doc.m_nHeight; }},
        {"Output", "MHeight", -5, 120, [a] { return a->m_Doc.m_nHeight; }},
        {"Output", "MWidth", 0, 160, [a] { return a->m_Doc.m_nWidth; }},
        {"Output", "CustomWidth", 1281, 1280, [a] { return a->m_nCustomWidth; }},
        {"Output", "CustomHeight", 1280, 1280, [a] { return a->m_nCustomHeight; }},
        {"Output", "SaveType", 7, 3, [a] { return a->m_nSaveType; }},
        {"Output", "SaveType", -2, 3, [a] { return a->m_nSaveType; }},
        {"Output", "SaveType", 6, 6, [a] { return a->m_nSaveType; }},
        {"Output", "LastToolBoxPage", 5, 0, [a] { return a->m_nLastToolBoxPage; }},
        {"Output", "LastToolBoxPage", 4, 4, [a] { return a->m_nLastToolBoxPage; }},
        {"Options", "DotSize", 3, 0, [a] { return a->m_nDotSize; }},
        {"Options", "UseOpenGL", 2, 0, [a] { return a->m_bUseOpenGL; }},
        {"Options", "UseOpenGL", 0, 0, [a] { return a->m_bUseOpenGL; }},
        {"Options", "GreenCross", -1, 0, [a] { return a->m_bGreenCross; }},
        {"Options", "RotateRisize", 0, 0, [a] { return a->m_bRotateRisize; }},
        {"General", "FrameWith", 5, 5, [a] { return a->m_nFrameWidth; }},
        {"Print", "ScaleType", 2, 2, [a] { return a->m_PrintSettings.nScaleType; }},
    };
    for (const Case& c : cases)
    {
        app->WriteProfileInt(c.section, c.entry, c.stored);
        Load();
        EXPECT_EQ(c.field(), c.expected) << c.entry << " stored as " << c.stored;
        app->WriteProfileString(c.section, c.entry, nullptr);
    }
}

TEST_F(SettingsTest, SavedSettingsReadBackAndClampAfterWriting)
{
    app->m_Doc.m_nFramesPerSec = 45;
    app->m_bLoadLast = 0;
    strcpy(app->m_Doc.m_sProjectPath, "C:\\Projects\\a.vqf");
    app->m_sLastTextureFolder = "C:\\Textures";
    app->m_crPointColor = 0x00ABCDEF;
    app->m_sDrawText = "stamp";
    app->m_nSaveType = 9;
    app->m_bFirstV7 = 0;
    app->LoadSaveSettings(true);
    EXPECT_EQ(app->m_nSaveType, 3);   // clamped after writing too
    EXPECT_EQ((int)app->GetProfileInt("Output", "SaveType", -1), 9);

    Load();
    EXPECT_EQ(app->m_Doc.m_nFramesPerSec, 45);
    EXPECT_EQ(app->m_bLoadLast, 0);
    EXPECT_STREQ(app->m_Doc.m_sProjectPath, "C:\\Projects\\a.vqf");
    EXPECT_STREQ(app->m_sLastTextureFolder, "C:\\Textures");
    EXPECT_EQ(app->m_crPointColor, 0x00ABCDEFu);
    EXPECT_STREQ(app->m_sDrawText, "stamp");
    EXPECT_EQ(app->m_nSaveType, 3);
    // Value names are the stored ones, odd spellings included.
    EXPECT_EQ((int)app->GetProfileInt("General", "FrameWith", -1), 800);
    EXPECT_EQ((int)app->GetProfileInt("General", "Frameheight", -1), 600);
    EXPECT_EQ((int)app->GetProfileInt("Options", "RotateRisize", -1), 1);
    EXPECT_EQ((int)app->GetProfileInt("Options", "FirstV7", -1), 0);
}

TEST_F(SettingsTest, RecentProjectCountIsClampedToTen)
{
    MarkStored();
    app->WriteProfileInt("LastProjects", "nLastProjects", 15);
    for (int i = 0; i < 12; ++i)
    {
        char entry[32];
        sprintf(entry, "LastProject%d", i);
        app->WriteProfileString("LastProjects", entry, ("p" + std::to_string(i)).c_str());
    }
    Load();
    ASSERT_EQ(app->m_nLastProjects, 10);
    EXPECT_STREQ(app->m_sLastProjects[0], "p0");
    EXPECT_STREQ(app->m_sLastProjects[9], "p9");
}

TEST_F(SettingsTest, FontRoundTripRestoresEveryByte)
{
    LOGFONTA font = {};
    font.lfHeight = -37;
    font.lfWidth = 11;
    font.lfEscapement = 0;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 0;
    font.lfStrikeOut = 1;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 4;
    font.lfPitchAndFamily = 0x31;
    strcpy(font.lfFaceName, "Courier New");
    app->LoadSaveFont(true, "Options", "TxtFnt", &font);
    EXPECT_EQ((int)app->GetProfileInt("Options", "TxtFnt_Height", 0), -37);
    EXPECT_STREQ(app->GetProfileString("Options", "TxtFnt_FaceName"), "Courier New");

    LOGFONTA read;
    MakeLabelFont(&read);
    app->LoadSaveFont(false, "Options", "TxtFnt", &read);
    EXPECT_EQ(memcmp(&read, &font, sizeof(font)), 0);
    EXPECT_EQ(read.lfItalic, 1);
    EXPECT_EQ(read.lfCharSet, 0);

    // The text font travels with the settings.
    app->m_TextFont = font;
    app->m_bFirstV7 = 0;
    app->LoadSaveSettings(true);
    Load();
    EXPECT_EQ(memcmp(&app->m_TextFont, &font, sizeof(font)), 0);
}

TEST_F(SettingsTest, RecentProjectListKeepsTheMostRecentFirst)
{
    auto open = [this](const char* path) {
        strcpy(Doc().m_szRecentProjectPath, path);
        app->AddRecentProject();
    };
    open("C:\\a.vqf");
    open("C:\\b.vqf");
    open("C:\\c.vqf");
    ASSERT_EQ(app->m_nLastProjects, 3);
    EXPECT_STREQ(app->m_sLastProjects[0], "C:\\c.vqf");
    EXPECT_STREQ(app->m_sLastProjects[2], "C:\\a.vqf");

    // The third moves to the front, ignoring case; the count stays.
    open("c:\\A.VQF");
    ASSERT_EQ(app->m_nLastProjects, 3);
    EXPECT_STREQ(app->m_sLastProjects[0], "c:\\A.VQF");
    EXPECT_STREQ(app->m_sLastProjects[1], "C:\\c.vqf");
    EXPECT_STREQ(app->m_sLastProjects[2], "C:\\b.vqf");

    // An eleventh project drops the oldest.
    for (int i = 0; i < 7; ++i)
        open(("C:\\n" + std::to_string(i) + ".vqf").c_str());
    ASSERT_EQ(app->m_nLastProjects, 10);
    EXPECT_STREQ(app->m_sLastProjects[9], "C:\\b.vqf");
    open("C:\\eleven.vqf");
    ASSERT_EQ(app->m_nLastProjects, 10);
    EXPECT_STREQ(app->m_sLastProjects[0], "C:\\eleven.vqf");
    EXPECT_STREQ(app->m_sLastProjects[9], "C:\\c.vqf");
}
