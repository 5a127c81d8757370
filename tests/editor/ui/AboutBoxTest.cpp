// The about box's texts from the language table and its web button through the seam.
#include "editor/app/CAboutDlg.h"
#include "tests/editor/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fills the language table with short marker strings before the dialog is created, so each checked
// caption or control text shows which entries it was joined from. The dialog is created modeless
// and its controls are read back by id; the button's click is then sent as a WM_COMMAND and looked
// up in the seam's record of calls.
class AboutBoxTest : public apptest::AppFixture
{
};

std::string ItemText(HWND dialog, int id)
{
    char text[512] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

TEST_F(AboutBoxTest, TextsComeFromTheTableAndTheButtonOpensThePage)
{
    for (int i = 0; i < 12; ++i)
        sprintf(app->m_pLanguage->m_DialogTexts[i], "d%d", i);
    sprintf(app->m_pLanguage->m_Captions[0], "c0");
    CAboutDlg dialog;
    ASSERT_TRUE(dialog.Create(CAboutDlg::IDD, nullptr));
    char caption[128];
    ::GetWindowTextA(dialog.m_hWnd, caption, sizeof(caption));
    EXPECT_STREQ(caption, "d0 Velquandrix");
    EXPECT_EQ(ItemText(dialog.m_hWnd, 294), "d10 Velquandrix d11");
    EXPECT_EQ(ItemText(dialog.m_hWnd, IDOK), "c0");
    std::string about = ItemText(dialog.m_hWnd, 1221);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(about.rfind("d5 Velquandrix d6\nd7 ", 0), 0u) << about;
    EXPECT_EQ(about.substr(about.size() - 4), "d8d9");
    // The style bit is read because IsWindowVisible also reports false while a parent is hidden.
    EXPECT_FALSE(::GetWindowLongPtrA(::GetDlgItem(dialog.m_hWnd, 1224), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(::GetWindowLongPtrA(::GetDlgItem(dialog.m_hWnd, 1049), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(ItemText(dialog.m_hWnd, 1220).rfind("Velquandrix d1 ", 0), 0u);

    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(294, BN_CLICKED), (LPARAM)::GetDlgItem(dialog.m_hWnd, 294));
    ASSERT_EQ(seam.CountOf(UiCallShellOpen), 1);
    EXPECT_STREQ(seam.LastCall()->szCaption, "open");
    dialog.DestroyWindow();
}
} // namespace
