// On a real display, in the "Office 2003" skin with the English language file: the File
// and Tools menus of the main frame open with their pictures and texts, and the
// preferences dialog shows. The captures go to screens/ in the build folder for review.
#include "editor/ui/CMView.h"
#include "framework/CDialog.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/toolkit/MenuTestSupport.h"
#include "tests/toolkit/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct MenuCapture
{
    std::string path;
    RECT rcPopup = {};
    RECT rcSeen = {};
    HMENU hMenu = NULL;
    int ticks = 0;
    bool done = false;
} g_menu;

void CALLBACK CaptureMenuAndEnd(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    // The pop-up is taken once it has shown and kept its place and size for a tick: a
    // busy machine can meet it before it has its final size.
    HWND shown = menutest::FindShownPopup(g_menu.hMenu);
    RECT now = {0, 0, 0, 0};
    if (shown)
        ::GetWindowRect(shown, &now);
    if (++g_menu.ticks < 20 && (!shown || !::EqualRect(&now, &g_menu.rcSeen)))
    {
        g_menu.rcSeen = now;
        ::SetTimer(NULL, 0, 100, CaptureMenuAndEnd);
        return;
    }
    if (HWND popup = shown)
    {
        ::UpdateWindow(popup);
        ::GdiFlush();
        ::GetWindowRect(popup, &g_menu.rcPopup);
        RECT shot = g_menu.rcPopup;
        ::InflateRect(&shot, 8, 8);
        screencapture::ScreenCapture(shot).Save(g_menu.path);
        g_menu.done = true;
    }
    ::EndMenu();
}

struct DialogCapture
{
    CDialog* dialog = nullptr;
    std::string path;
    int visibleTicks = 0;
    bool done = false;
} g_dialog;

void CALLBACK CaptureDialogAndCancel(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    HWND dialog = g_dialog.dialog ? g_dialog.dialog->m_hWnd : NULL;
    if (!dialog)
        return;
    // A moment after it shows, so the display has every control on screen.
    if (!::IsWindowVisible(dialog) || ++g_dialog.visibleTicks < 3)
    {
        ::SetTimer(NULL, 0, 150, CaptureDialogAndCancel);
        return;
    }
    ::RedrawWindow(dialog, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::GdiFlush();
    RECT rc;
    ::GetWindowRect(dialog, &rc);
    g_dialog.done = screencapture::ScreenCapture(rc).Save(g_dialog.path);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, IDCANCEL));
}

class MenusDisplayTest : public uitest::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        delete app->m_pLanguage;
        app->m_pLanguage = new LanguageText;
        ASSERT_TRUE(app->m_pLanguage->Load(VQ_BIN_DIR));
        ASSERT_TRUE(app->SelectSkinSetByName("Office 2003"));
        frame->LocalizeMenuBar();
        frame->OpenFile(uitest::SamplePath().c_str());
        ::SetWindowPos(frame->m_hWnd, HWND_TOP, 20, 20, 800, 600, 0);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
    }

    // Opens the menu bar's pop-up at index the way the frame opens it, and keeps a capture.
    void CaptureMenu(int index, const char* stem)
    {
        g_menu = MenuCapture();
        g_menu.path = screencapture::ScreenshotPath(stem);
        HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), index);
        ASSERT_NE(popup, (HMENU)NULL);
        g_menu.hMenu = popup;
        ASSERT_NE((UINT_PTR)0, ::SetTimer(NULL, 0, 500, CaptureMenuAndEnd));
        ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, 40, 80, 0, frame->m_hWnd, NULL);
        ASSERT_TRUE(g_menu.done);
        EXPECT_GT(g_menu.rcPopup.right - g_menu.rcPopup.left, 100);
    }
};

TEST_F(MenusDisplayTest, FileAndToolsMenusOpenWithPicturesAndTexts)
{
    app->m_nLastProjects = 2;
    app->m_sLastProjects[0] = "C:\\Projects\\Newest.vqf";
    app->m_sLastProjects[1] = "C:\\Projects\\Older.vqf";
    CaptureMenu(0, "editor_menu_file");
    HMENU bar = ::GetMenu(frame->m_hWnd);
    HMENU recent = ::GetSubMenu(::GetSubMenu(bar, 0), 2);
    EXPECT_EQ(::GetMenuItemCount(recent), 2);
    // Seven commands and four separators, as the resource has them; the pop-up is as high.
    EXPECT_GT(g_menu.rcPopup.bottom - g_menu.rcPopup.top, 11 * 8);

    CaptureMenu(5, "editor_menu_tools");
    char text[64] = "";
    ::GetMenuStringA(bar, 5, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "&Tools");
}

TEST_F(MenusDisplayTest, PreferencesDialogShows)
{
    g_dialog = DialogCapture();
    g_dialog.path = screencapture::ScreenshotPath("editor_preferences");
    seam.m_pfnModal = [](CDialog* dialog, UiModalRunner run, void*) -> INT_PTR {
        g_dialog.dialog = dialog;
        ::SetTimer(NULL, 0, 300, CaptureDialogAndCancel);
        return run(dialog);
    };
    frame->SendMessage(WM_COMMAND, 32807);
    EXPECT_TRUE(g_dialog.done);
    EXPECT_EQ(seam.CountOf(UiCallDoModal), 1);
}
} // namespace
