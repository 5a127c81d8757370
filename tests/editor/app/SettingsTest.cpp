/*
 * Exercises loading and saving of the editor's settings, font and recent-project list against real
 * registry values, and checks both the fields in memory and what is stored. The fixture points the
 * app at a profile of its own before a test runs, so the tests can write entries by name, load
 * them and look at the result, or fill fields, save and read back. Loading depends on FirstV7
 * being stored as 0, so a test either calls MarkStored first or saves with m_bFirstV7 set to 0.
 * The last test goes round the app's own reading calls and queries the registry directly.
 */
#include "AppTestSupport.h"

using namespace apptest;

namespace
{
// The same text must reach UseOwnProfile, RemoveProfileKey and the key path built in the last
// test, or they would work on different keys.
const char kCompany[] = "VqTestHarnwickley";

// Settings of a private registry key, removed again after every test.
class SettingsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the profile is switched before any test body runs,
        // so every settings call in a test goes to the private key.
        AppFixture::SetUp();
        profile = UseOwnProfile(app, kCompany, "Velquandrix");
    }

    void TearDown() override
    {
        // Needs the name that SetUp kept in profile, and runs while the base fixture is still up.
        RemoveProfileKey(kCompany, profile);
        AppFixture::TearDown();
    }

    // Stored settings exist once FirstV7 reads as 0.
    void MarkStored() { app->WriteProfileInt("Options", "FirstV7", 0); }

    void Load()
    {
        // Defaults go in first, so a field left over from an earlier case or from before a save
        // cannot pass for a loaded value. The argument false then makes LoadSaveSettings read,
        // where true makes it write.
        app->SetSettingDefaults();
        app->LoadSaveSettings(false);
    }

    // The name returned by UseOwnProfile. It forms the registry path
    // Software\company\profile\section, so it is needed both to remove the key and to open it
    // directly.
    std::string profile;
};
} // namespace

TEST_F(SettingsTest, NothingIsReadUntilFirstV7IsStoredAsZero)
{
    // The 640 is in the registry from here on. The first Load finds no FirstV7 and the second
    // finds 1, and both leave the width at its default of 160; only the stored 0 lets the 640
    // through.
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

// An out-of-range value does not always go to the nearest bound. A height of 2000 becomes 1280,
// but 60 frames per second becomes 25 and 0 becomes 24, while SaveType 7 and -2 both become 3.
// Bounds themselves are kept, as with 50 frames per second or a custom height of 1280. FrameWith
// shows a small value of 5 passing unchanged.
TEST_F(SettingsTest, ValuesOutsideTheirRangeAreClamped)
{
    MarkStored();
    struct Case
    {
        const char* section;
        const char* entry;
        int stored;
        int expected;
        // A getter and not a stored value, because the field has to be read after Load has run,
        // long after the table was built.
        std::function<int()> field;
    };
    // The getters capture this local pointer by value, so each one reads the live app object when
    // it is called.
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
        {"Print", "ScaleType", 3, 0, [a] { return a->m_PrintSettings.nScaleType; }},
        {"Print", "ScaleType", -1, 0, [a] { return a->m_PrintSettings.nScaleType; }},
    };
    for (const Case& c : cases)
    {
        // Each case stores one entry and loads everything again from the defaults, so the field
        // checked reflects that entry alone.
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
    // Out of range on purpose: the save writes the 9 as it is and only then corrects the field to
    // 3.
    app->m_nSaveType = 9;
    // Load further down would stop at the defaults without a stored 0, and this test does not call
    // MarkStored, so the save itself has to write it.
    app->m_bFirstV7 = 0;
    app->LoadSaveSettings(true);
    EXPECT_EQ(app->m_nSaveType, 3);   // clamped after writing too
    // The fallback of -1 tells a missing entry from a stored one. The registry still holds 9 here
    // although the field already holds 3.
    EXPECT_EQ((int)app->GetProfileInt("Output", "SaveType", -1), 9);

    Load();
    EXPECT_EQ(app->m_Doc.m_nFramesPerSec, 45);
    EXPECT_EQ(app->m_bLoadLast, 0);
    EXPECT_STREQ(app->m_Doc.m_sProjectPath, "C:\\Projects\\a.vqf");
    EXPECT_STREQ(app->m_sLastTextureFolder, "C:\\Textures");
    EXPECT_EQ(app->m_crPointColor, 0x00ABCDEFu);
    EXPECT_STREQ(app->m_sDrawText, "stamp");
    // The stored 9 is read and clamped again on loading, so the field is valid even though the
    // registry value is not.
    EXPECT_EQ(app->m_nSaveType, 3);
    // Value names are the stored ones, odd spellings included.
    EXPECT_EQ((int)app->GetProfileInt("General", "FrameWith", -1), 800);
    // This test never sets the frame size or RotateRisize, so 800, 600 and 1 are what the app held
    // before the save. None of them equals the -1 fallback, so a wrong name would show.
    EXPECT_EQ((int)app->GetProfileInt("General", "Frameheight", -1), 600);
    EXPECT_EQ((int)app->GetProfileInt("Options", "RotateRisize", -1), 1);
    EXPECT_EQ((int)app->GetProfileInt("Options", "FirstV7", -1), 0);
}

TEST_F(SettingsTest, RecentProjectCountIsClampedToTen)
{
    MarkStored();
    // Both the count of 15 and the twelve entries exceed the limit. The count comes down to 10 and
    // the entries from 0 up are kept, p0 to p9, leaving p10 and p11 unused.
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
    // Zeroed as a whole because the font is compared with memcmp later: the bytes of lfFaceName
    // after the terminator count too, and so does lfOrientation, which is not set below.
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
    // The cast brings back the sign: a height of -37 is held in the registry as the DWORD
    // 0xFFFFFFDB.
    EXPECT_EQ((int)app->GetProfileInt("Options", "TxtFnt_Height", 0), -37);
    EXPECT_STREQ(app->GetProfileString("Options", "TxtFnt_FaceName"), "Courier New");

    LOGFONTA read;
    // Without this the structure would start with indeterminate bytes, and any byte the load did
    // not write would make the comparison unpredictable.
    MakeLabelFont(&read);
    app->LoadSaveFont(false, "Options", "TxtFnt", &read);
    EXPECT_EQ(memcmp(&read, &font, sizeof(font)), 0);
    EXPECT_EQ(read.lfItalic, 1);
    EXPECT_EQ(read.lfCharSet, 0);

    // The text font travels with the settings.
    app->m_TextFont = font;
    // Marks the settings as stored, so that the Load after the save reads the font and does not
    // keep the default one.
    app->m_bFirstV7 = 0;
    app->LoadSaveSettings(true);
    Load();
    EXPECT_EQ(memcmp(&app->m_TextFont, &font, sizeof(font)), 0);
}

TEST_F(SettingsTest, RecentProjectListKeepsTheMostRecentFirst)
{
    // AddRecentProject takes no argument; it picks up the path from the document, so the path has
    // to be copied there before the call.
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
    // The entry takes the spelling of the latest opening. The list was c, b, a and is now A, c, b,
    // with nothing doubled.
    EXPECT_STREQ(app->m_sLastProjects[0], "c:\\A.VQF");
    EXPECT_STREQ(app->m_sLastProjects[1], "C:\\c.vqf");
    EXPECT_STREQ(app->m_sLastProjects[2], "C:\\b.vqf");

    // An eleventh project drops the oldest.
    for (int i = 0; i < 7; ++i)
        open(("C:\\n" + std::to_string(i) + ".vqf").c_str());
    // Three entries and seven new ones make exactly ten, so nothing has dropped out yet. The order
    // is n6 down to n0, then A, c and b, which puts b at index 9; the next new path pushes b out
    // and moves c there.
    ASSERT_EQ(app->m_nLastProjects, 10);
    EXPECT_STREQ(app->m_sLastProjects[9], "C:\\b.vqf");
    open("C:\\eleven.vqf");
    ASSERT_EQ(app->m_nLastProjects, 10);
    EXPECT_STREQ(app->m_sLastProjects[0], "C:\\eleven.vqf");
    EXPECT_STREQ(app->m_sLastProjects[9], "C:\\c.vqf");
}

namespace
{
struct StoredValue
{
    const char* section;
    const char* name;
    // Selects which of the two following fields is compared, and whether REG_SZ or REG_DWORD is
    // expected; the other field is just a filler.
    bool text;
    // Wider than a DWORD so that values with the top bit set, such as 0xEE010001, fit in the
    // braced table without narrowing.
    long long number;   // a DWORD value
    const char* string;
};
} // namespace

// Every value name the editor keeps, read back by name straight through the registry after
// one save: a misspelt name in the writer would leave its value missing here. Each field
// carries a value of its own, so two names swapped would show too.
TEST_F(SettingsTest, EveryValueIsStoredUnderItsOwnName)
{
    MorphDocument& d = Doc();
    d.m_nFramesPerSec = 41;
    d.m_bPlayAll = 0;
    d.m_bReturn = 1;
    d.m_bLoop = 0;
    d.m_nHeight = 321;
    d.m_nWidth = 432;
    app->m_nCustomWidth = 543;
    app->m_nCustomHeight = 234;
    app->m_nSaveType = 5;
    app->m_nLastToolBoxPage = 3;
    app->m_nLastOverlayPage = 2;
    app->m_bLoadLast = 0;
    strcpy(d.m_sProjectPath, "C:\\last.vqf");
    app->m_bUseOpenGL = 0;
    app->m_bShowOpenGLNotice = 1;
    app->m_bShowNoOpenGLMessage = 0;
    app->m_bAddMapped = 0;
    app->m_bAutoJump = 1;
    app->m_bGreenCross = 0;
    app->m_bZoomSources = 0;
    app->m_bCropBlend = 0;
    // Two entries are filled below, and the table expects LastProject0 and LastProject1 to match
    // them.
    app->m_nLastProjects = 2;
    app->m_sLastProjects[0] = "C:\\p0.vqf";
    app->m_sLastProjects[1] = "C:\\p1.vqf";
    app->m_bShowTriangles = 1;
    app->m_nDotSize = 2;
    app->m_bQualityOptimized = 0;
    app->m_bInputColorType = 1;
    app->m_crPointColor = 0x00123456;
    app->m_nLastUsedArtMedia = 11;
    app->m_nLastUsedArtisticEffect = 12;
    app->m_nLastUsedGeometricEffect = 13;
    app->m_nLastUsedEffect = 14;
    app->m_nLastUsedFilter = 15;
    app->m_nLastUsedBlur = 16;
    app->m_bRotateRisize = 0;
    app->m_nJpegQuality = 77;
    app->m_crTextCol = 0x00654321;
    LOGFONTA& f = app->m_TextFont;
    // Some font values are stored as four-byte words that reach into the neighbouring fields, so
    // every byte has to be known for the expected numbers to hold.
    memset(&f, 0, sizeof(f));
    f.lfHeight = -19;
    f.lfWidth = 7;
    f.lfWeight = 600;
    f.lfItalic = 1;
    f.lfUnderline = 0;
    f.lfStrikeOut = 1;
    f.lfCharSet = 0xEE;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 5;
    f.lfPitchAndFamily = 0x22;
    // The first letters are part of two expected numbers: "Ta" in TxtFnt_Quality and "Tah" in
    // TxtFnt_PitchAndFamily. Another face name means new numbers there.
    strcpy(f.lfFaceName, "Tahoma");
    app->m_sDrawText = "stamp";
    app->m_nFrameLeft = 101;
    app->m_nFrameTop = 102;
    app->m_nFrameWidth = 803;
    app->m_nFrameHeight = 604;
    app->m_bMaximized = 1;
    app->m_PrintSettings.nScaleType = 2;
    app->m_PrintSettings.bCenter = 1;
    app->m_sLastOpenFolder = "C:\\open";
    app->m_sLastProjectFolder = "C:\\projects";
    app->m_sLastSystemFolder = "C:\\system";
    app->m_sLastSaveFolder = "C:\\save";
    app->m_sLastTextureFolder = "C:\\textures";
    app->m_bFirstV7 = 0;
    app->LoadSaveSettings(true);

    // Each one-byte font field is stored as a DWORD made of that byte and the three after it in
    // LOGFONTA. For lfUnderline the bytes are 00, 01, EE and 03, which read low byte first give
    // 0x03EE0100. Changing one of these fields in the setup therefore changes up to four rows.
    const StoredValue values[] = {
        {"Options", "FirstV7", false, 0, nullptr},
        {"Output", "FramesPerSec", false, 41, nullptr},
        {"Output", "PlayAll", false, 0, nullptr},
        {"Output", "Return", false, 1, nullptr},
        {"Output", "bLoop", false, 0, nullptr},
        {"Output", "MHeight", false, 321, nullptr},
        {"Output", "MWidth", false, 432, nullptr},
        {"Output", "CustomWidth", false, 543, nullptr},
        {"Output", "CustomHeight", false, 234, nullptr},
        {"Output", "SaveType", false, 5, nullptr},
        {"Output", "LastToolBoxPage", false, 3, nullptr},
        {"Output", "nLastOverlayPage", false, 2, nullptr},
        {"Options", "LoadLast", false, 0, nullptr},
        {"Options", "LastProject", true, 0, "C:\\last.vqf"},
        {"Options", "UseOpenGL", false, 0, nullptr},
        {"Options", "ShowOpenGLNotice", false, 1, nullptr},
        {"Options", "ShowNoOpenGLMessage", false, 0, nullptr},
        {"Options", "bAddMapped", false, 0, nullptr},
        {"Options", "AutoJump", false, 1, nullptr},
        {"Options", "GreenCross", false, 0, nullptr},
        {"Options", "ZoomSources", false, 0, nullptr},
        {"Options", "CropBlend", false, 0, nullptr},
        {"LastProjects", "nLastProjects", false, 2, nullptr},
        {"LastProjects", "LastProject0", true, 0, "C:\\p0.vqf"},
        {"LastProjects", "LastProject1", true, 0, "C:\\p1.vqf"},
        {"Options", "bShowTriangles", false, 1, nullptr},
        {"Options", "DotSize", false, 2, nullptr},
        {"Options", "QualityOptimized", false, 0, nullptr},
        {"Options", "InputColorType", false, 1, nullptr},
        {"Options", "PointColor", false, 0x00123456, nullptr},
        {"Options", "LastUsedArtMedia", false, 11, nullptr},
        {"Options", "LastUsedArtisticEffect", false, 12, nullptr},
        {"Options", "LastUsedGeometricEffect", false, 13, nullptr},
        {"Options", "LastUsedEffect", false, 14, nullptr},
        {"Options", "LastUsedFilter", false, 15, nullptr},
        {"Options", "LastUsedBlur", false, 16, nullptr},
        {"Options", "RotateRisize", false, 0, nullptr},
        {"Options", "JpegQuality", false, 77, nullptr},
        {"Options", "TextCol", false, 0x00654321, nullptr},
        {"Options", "TxtFnt_Height", false, (DWORD)-19, nullptr},
        // lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality
        {"Options", "TxtFnt_CharSet", false, 0x050203EE, nullptr},
        // lfItalic, lfUnderline, lfStrikeOut, lfCharSet: the packed word, low byte first
        {"Options", "TxtFnt_Italic", false, 0xEE010001, nullptr},
        // lfQuality, lfPitchAndFamily and the first two face-name bytes ("Ta")
        {"Options", "TxtFnt_Quality", false, 0x61542205, nullptr},
        {"Options", "TxtFnt_StrikeOut", false, 0x0203EE01, nullptr},
        {"Options", "TxtFnt_Underline", false, 0x03EE0100, nullptr},
        {"Options", "TxtFnt_Weight", false, 600, nullptr},
        {"Options", "TxtFnt_Width", false, 7, nullptr},
        {"Options", "TxtFnt_PitchAndFamily", false, 0x68615422, nullptr},
        {"Options", "TxtFnt_FaceName", true, 0, "Tahoma"},
        {"Options", "DrawText", true, 0, "stamp"},
        {"General", "FrameLeft", false, 101, nullptr},
        {"General", "FrameTop", false, 102, nullptr},
        {"General", "FrameWith", false, 803, nullptr},
        {"General", "Frameheight", false, 604, nullptr},
        {"General", "Maximized", false, 1, nullptr},
        {"Print", "ScaleType", false, 2, nullptr},
        {"Print", "Center", false, 1, nullptr},
        {"General", "m_sLastOpenFolder", true, 0, "C:\\open"},
        {"General", "LastProjectFolder", true, 0, "C:\\projects"},
        {"General", "m_sLastSystemFolder", true, 0, "C:\\system"},
        {"General", "LastSaveFolder", true, 0, "C:\\save"},
        {"General", "LastTextureFolder", true, 0, "C:\\textures"},
    };
    for (const StoredValue& v : values)
    {
        const std::string key = std::string("Software\\") + kCompany + "\\" + profile + "\\" + v.section;
        // The buffer and the size are set anew for each value, since RegQueryValueExA overwrites
        // the size with the length it found. The zeros also end a string that was stored without
        // its terminator.
        BYTE data[512] = {};
        DWORD type = 0, size = sizeof(data);
        HKEY hkey;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hkey), ERROR_SUCCESS) << v.section;
        const LONG found = RegQueryValueExA(hkey, v.name, nullptr, &type, data, &size);
        // Closed before the result is checked, because a failing ASSERT leaves the test at once
        // and would leave the key open.
        RegCloseKey(hkey);
        ASSERT_EQ(found, ERROR_SUCCESS) << v.section << "\\" << v.name << " is not stored";
        if (v.text)
        {
            EXPECT_EQ(type, (DWORD)REG_SZ) << v.name;
            EXPECT_STREQ(reinterpret_cast<const char*>(data), v.string) << v.name;
        }
        else
        {
            EXPECT_EQ(type, (DWORD)REG_DWORD) << v.name;
            DWORD number;
            // Copied out because data is a plain byte buffer with no guarantee of DWORD alignment.
            memcpy(&number, data, 4);
            // Both sides are compared as 32-bit unsigned values, so the height of -19 matches as
            // 0xFFFFFFED.
            EXPECT_EQ(number, (DWORD)v.number) << v.name;
        }
    }
}
