// Start-up and exit of the editor in process, on a private registry key: the stored
// placement clamped, "-r" ignoring the stored settings, the settings written at exit
// and none written by a start that was refused.
#include "editor/ui/CIView.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CRenderingSpeed.h"
#include "engine/EngineHost.h"
#include "tests/editor/app/AppTestSupport.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/support/PixelAllocationFailure.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXSHBItemData.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXSkinSet.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
const char kCompany[] = "VqTestHarnwickleyUi";

class StartupFlowTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        profile = "Velquandrix_" + std::to_string(GetCurrentProcessId());
        app->m_sRegistryCompany = kCompany;
        app->m_sRegistryProfile = profile.c_str();
        RemoveKey();
    }

    void TearDown() override
    {
        if (app->m_pMainFrame && ::IsWindow(app->m_pMainFrame->m_hWnd))
            app->m_pMainFrame->DestroyWindow();
        app->m_pMainWnd = nullptr;
        COXCoolToolBar::RemoveAllCustomButtonTemplates();
        RemoveKey();
        AppFixture::TearDown();
    }

    std::string Key(const char* section) const
    {
        return std::string("Software\\") + kCompany + "\\" + profile + "\\" + section;
    }

    void RemoveKey() { SHDeleteKeyA(HKEY_CURRENT_USER, (std::string("Software\\") + kCompany).c_str()); }

    void Store(const char* section, const char* name, DWORD value)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Key(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        RegCloseKey(key);
    }

    void StoreText(const char* section, const char* name, const std::string& text)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Key(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), (DWORD)text.size() + 1);
        RegCloseKey(key);
    }

    bool Stored(const char* section, const char* name, DWORD* value)
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Key(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = sizeof(*value);
        bool found = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
                     ERROR_SUCCESS;
        RegCloseKey(key);
        return found;
    }

    // The stored settings of an earlier run: a window far off the screen, no OpenGL.
    void StoreEarlierRun()
    {
        Store("Options", "FirstV7", 0);
        Store("Options", "UseOpenGL", 0);
        Store("General", "FrameLeft", 5000);
        Store("General", "FrameWith", 5);
    }

    RECT FrameRect()
    {
        RECT r = {0, 0, 0, 0};
        ::GetWindowRect(app->m_pMainFrame->m_hWnd, &r);
        return r;
    }

    char commandLine[8] = "";
    std::string profile;
};

TEST_F(StartupFlowTest, StartsWithStoredSettingsKeptOnTheScreen)
{
    StoreEarlierRun();
    app->m_lpCmdLine = commandLine;
    // Start-up chooses the look itself, whatever was current.
    ASSERT_TRUE(app->SelectSkinSetByName("Classic"));
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(app->m_pMainFrame, nullptr);
    ASSERT_NE(app->GetCurrentSkinSet(), nullptr);
    EXPECT_STREQ("Office 2003", app->GetCurrentSkinSet()->GetName());
    EXPECT_EQ(app->m_bUseOpenGL, 0);
    EXPECT_EQ(app->m_bFirstV7, 0);
    RECT r = FrameRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right - r.left, 800);
    char title[300];
    ::GetWindowTextA(app->m_pMainFrame->m_hWnd, title, sizeof(title));
    EXPECT_EQ(std::string(title).rfind("Velquandrix - ", 0), 0u) << title;
    // The menus were relabelled from the language file, which also names the File menu.
    EXPECT_TRUE(app->m_bFileMenuItemKept);
    EXPECT_GT(app->m_nMenuTextPosition, 80);
}

TEST_F(StartupFlowTest, DashRIgnoresStoredSettingsAndExitStoresThemAll)
{
    StoreEarlierRun();
    strcpy(commandLine, "-r");
    app->m_lpCmdLine = commandLine;
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(app->m_bUseOpenGL, 1);
    EXPECT_EQ(FrameRect().right - FrameRect().left, 800);
    ::SetWindowPos(app->m_pMainFrame->m_hWnd, NULL, 150, 160, 700, 500, SWP_NOZORDER);
    app->m_pMainFrame->SendMessage(WM_CLOSE);
    ASSERT_EQ(app->m_pMainFrame, nullptr);
    app->m_pMainWnd = nullptr;
    HBITMAP bitmaps[CEditorApp::BitmapCount];
    memcpy(bitmaps, app->m_Bitmaps, sizeof(bitmaps));
    app->ExitInstance();
    // The application's bitmaps go with it.
    for (int i = 0; i < CEditorApp::BitmapCount; ++i)
    {
        EXPECT_NE(bitmaps[i], nullptr) << i;
        EXPECT_EQ(::GetObjectType(bitmaps[i]), 0u) << i;
        EXPECT_EQ(app->m_Bitmaps[i], nullptr) << i;
    }
    DWORD value = 0;
    ASSERT_TRUE(Stored("General", "FrameLeft", &value));
    EXPECT_EQ(value, 150u);
    ASSERT_TRUE(Stored("General", "FrameWith", &value));
    EXPECT_EQ(value, 700u);
    ASSERT_TRUE(Stored("Options", "UseOpenGL", &value));
    EXPECT_EQ(value, 1u);
}

// A project opened at start-up, from the command line or as the last project, in a window
// placed normally or maximized, shows its pictures fitted to the panes the window opens with:
// as the same project opened from the File menu there shows them, without scroll bars.
TEST_F(StartupFlowTest, AProjectOpenedAtStartUpIsFittedAsTheFileMenuFitsIt)
{
    const std::string sample = uitest::SamplePath();
    struct Case
    {
        const char* how;
        bool commandLine;
        DWORD maximized;
    };
    const Case cases[] = {{"command line", true, 0}, {"last project", false, 0}, {"last project, maximized", false, 1}};
    for (const Case& c : cases)
    {
        RemoveKey();
        StoreEarlierRun();
        Store("General", "Maximized", c.maximized);
        Store("Options", "LoadLast", c.commandLine ? 0 : 1);
        if (!c.commandLine)
            StoreText("Options", "LastProject", sample);
        std::string text = c.commandLine ? "\"" + sample + "\"" : "";
        std::vector<char> line(text.begin(), text.end());
        line.push_back(0);
        app->m_lpCmdLine = line.data();
        ASSERT_TRUE(app->InitInstance()) << c.how;
        CMainFrame* frame = app->m_pMainFrame;
        ASSERT_GT(app->m_Doc.m_nImages, 0) << c.how;
        CIView* views[2] = {frame->StartView(), frame->EndView()};
        float atStartUp[2];
        for (int i = 0; i < 2; ++i)
        {
            atStartUp[i] = views[i]->m_fZoom;
            views[i]->PaintView(NULL);
            EXPECT_FALSE(views[i]->m_bHScroll || views[i]->m_bVScroll) << c.how << " view " << i;
        }
        frame->OpenProject(sample.c_str());
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NE(views[i]->m_fZoom, 1.0f) << c.how << " view " << i;
            EXPECT_EQ(atStartUp[i], views[i]->m_fZoom) << c.how << " view " << i;
        }
        frame->DestroyWindow();
        app->m_pMainWnd = nullptr;
        MSG quit;
        while (::PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        app->ExitInstance();
    }
    app->m_lpCmdLine = commandLine;
}

// Whether any value or key below the given one is named name.
bool HoldsName(HKEY parent, const char* subkey, const char* name)
{
    HKEY key;
    if (RegOpenKeyExA(parent, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool found = false;
    char entry[256];
    for (DWORD i = 0; !found; ++i)
    {
        DWORD length = sizeof(entry);
        if (RegEnumValueA(key, i, entry, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        found = strstr(entry, name) != nullptr;
    }
    for (DWORD i = 0; !found; ++i)
    {
        DWORD length = sizeof(entry);
        if (RegEnumKeyExA(key, i, entry, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        found = strstr(entry, name) != nullptr || HoldsName(key, entry, name);
    }
    RegCloseKey(key);
    return found;
}

TEST_F(StartupFlowTest, ExitWritesNoToolbarOrMenuState)
{
    strcpy(commandLine, "-r");
    app->m_lpCmdLine = commandLine;
    ASSERT_TRUE(app->InitInstance());
    app->m_pMainFrame->SendMessage(WM_CLOSE);
    ASSERT_EQ(app->m_pMainFrame, nullptr);
    app->m_pMainWnd = nullptr;
    app->ExitInstance();
    const std::string root = std::string("Software\\") + kCompany;
    DWORD value = 0;
    ASSERT_TRUE(Stored("General", "FrameLeft", &value));  // the exit did write its settings
    for (const char* name : {"_ButtonsSettings", "Toolbars_CustomButtonsSettings", "RecentlyUsedSubmenuItems"})
        EXPECT_FALSE(HoldsName(HKEY_CURRENT_USER, root.c_str(), name)) << name;
}

TEST_F(StartupFlowTest, TheToolkitsRegisteredNamesAreMadeAtStartUp)
{
    strcpy(commandLine, "-r");
    app->m_lpCmdLine = commandLine;
    ASSERT_TRUE(app->InitInstance());
    EXPECT_NE(WM_OX_DOCK_MDICHILD, 0u);
    EXPECT_EQ(WM_OX_DOCK_MDICHILD, ::RegisterWindowMessageA("_DOCK_MDICHILD_"));
    EXPECT_NE(g_cfShortcutBarItem, 0u);
    EXPECT_EQ(g_cfShortcutBarItem, (CLIPFORMAT)::RegisterClipboardFormatA("Shortcut bar child window item"));
}

// The editor as if installed in another folder: there the language file may be missing.
class ElsewhereApp : public CEditorApp
{
public:
    std::string folder;

protected:
    void SetProgramFolders() override
    {
        CEditorApp::SetProgramFolders();
        if (!folder.empty())
            lstrcpynA(m_szProgramFolder, folder.c_str(), MAX_PATH);
    }
};

// Refused starts, for real: the reason is told, no frame is left and exit stores nothing,
// not even after "-r" (which would put the defaults over the stored settings).
TEST_F(StartupFlowTest, RefusedStartsTellWhyAndStoreNothingAtExit)
{
    // Without a language file in the program folder.
    delete app;
    ElsewhereApp* elsewhere = new ElsewhereApp;
    elsewhere->folder = folder;  // an empty folder
    app = elsewhere;
    app->m_sRegistryCompany = kCompany;
    app->m_sRegistryProfile = profile.c_str();
    app->m_lpCmdLine = commandLine;
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(LastMessage(), "Missing language text file. (VQ???.txt)/Can not run.");
    EXPECT_EQ(app->m_pMainFrame, nullptr);
    EXPECT_EQ(app->m_pLanguage, nullptr);
    app->ExitInstance();
    HKEY key;
    const std::string root = std::string("Software\\") + kCompany;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);

    // A main frame that cannot be made (its screen buffer is refused): the failed creation
    // deleted it, so start-up only lets go of it.
    elsewhere->folder.clear();  // the test program's own folder, language file and all
    strcpy(commandLine, "-r");
    const int before = MessageCount();
    {
        testsupport::RefusePixelAllocation refuse(PixelAllocationSection, 1);
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(testsupport::RefusePixelAllocation::Seen(), 1);
    }
    EXPECT_EQ(MessageCount(), before);
    EXPECT_EQ(app->m_pMainFrame, nullptr);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    MSG quit;
    while (::PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
    app->ExitInstance();
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(app->m_pWorkBitmap, nullptr);
}

TEST_F(StartupFlowTest, OpenGLNoticeRunsOnceAfterThePaintAndItsBoxTurnsItOff)
{
    strcpy(commandLine, "-r");
    app->m_lpCmdLine = commandLine;
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(g_engineHost.pfnShowNoOpenGLNotice, nullptr);
    g_engineHost.pfnShowNoOpenGLNotice();
    g_engineHost.pfnShowNoOpenGLNotice();
    EXPECT_EQ(seam.CountOf(UiCallDoModal), 0);  // not inside the paint that asked
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(seam.CountOf(UiCallDoModal), 1);

    CRenderingSpeed notice;
    ASSERT_TRUE(notice.Create(CRenderingSpeed::IDD, app->m_pMainFrame));
    app->m_bShowNoOpenGLMessage = 1;
    ::CheckDlgButton(notice.m_hWnd, 1126, BST_CHECKED);
    notice.SendMessage(WM_COMMAND, MAKEWPARAM(1126, BN_CLICKED), (LPARAM)::GetDlgItem(notice.m_hWnd, 1126));
    EXPECT_EQ(app->m_bShowNoOpenGLMessage, 0);
    ::CheckDlgButton(notice.m_hWnd, 1126, BST_UNCHECKED);
    notice.SendMessage(WM_COMMAND, MAKEWPARAM(1126, BN_CLICKED), (LPARAM)::GetDlgItem(notice.m_hWnd, 1126));
    EXPECT_EQ(app->m_bShowNoOpenGLMessage, 1);
    notice.DestroyWindow();
}
} // namespace
