// On a real display: the about box, the preferences, custom size and OpenGL notice dialogs
// with the shipped English texts. Every one-line text fits its control; the captures go to
// screens/ in the build folder for review.
#include "editor/app/CAboutDlg.h"
#include "editor/ui/CDlgCustomSize.h"
#include "editor/ui/CPreferencesDlg.h"
#include "editor/ui/CRenderingSpeed.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/support/DialogTextFit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class EditorDialogsDisplayTest : public uitest::MainFrameFixture
{
protected:
    void PrepareApp() override { UseRealScreen(); }
};

TEST_F(EditorDialogsDisplayTest, SmallDialogsShowTheirEnglishTextsInFull)
{
    ASSERT_TRUE(LoadShippedTexts());
    // The longest sizes the custom size dialog shows.
    app->m_nCustomWidth = CDlgCustomSize::MaxSide;
    app->m_nCustomHeight = CDlgCustomSize::MaxSide;
    struct Entry
    {
        std::unique_ptr<CDialog> dialog;
        UINT id;
        const char* stem;
    };
    Entry dialogs[] = {{std::make_unique<CAboutDlg>(), CAboutDlg::IDD, "about_dialog"},
                       {std::make_unique<CPreferencesDlg>(), CPreferencesDlg::IDD, "preferences_dialog"},
                       {std::make_unique<CDlgCustomSize>(), CDlgCustomSize::IDD, "custom_size_dialog"},
                       {std::make_unique<CRenderingSpeed>(), CRenderingSpeed::IDD, "opengl_notice_dialog"}};
    for (Entry& e : dialogs)
    {
        ASSERT_TRUE(e.dialog->Create(e.id, frame)) << e.stem;
        bool saved = false;
        const std::vector<std::string> clipped = dialogfit::ShowCheckAndKeep(e.dialog->m_hWnd, e.stem, &saved);
        EXPECT_TRUE(clipped.empty()) << e.stem << ": " << dialogfit::Joined(clipped);
        EXPECT_TRUE(saved) << e.stem;
        e.dialog->DestroyWindow();
    }
}
} // namespace
