// On a real display: the toolbox with each of its pages and the shipped English texts.
// Every one-line text of the dialog and the page fits its control; the captures go to
// screens/ in the build folder for review.
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"
#include "tests/support/DialogTextFit.h"
#include "tests/toolkit/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ToolBoxPagesDisplayTest : public toolboxtest::ToolBoxFixture
{
};

TEST_F(ToolBoxPagesDisplayTest, PagesShowTheirEnglishTextsInFull)
{
    ASSERT_TRUE(LoadShippedTexts());
    const int index = AddQuadrants(320, 240);
    const int other = AddQuadrants(320, 240);
    const struct
    {
        int page;
        const char* name;
    } pages[] = {{0, "toolbox_resize_page"}, {1, "toolbox_edit_page"}, {2, "toolbox_tuning_page"},
                 {3, "toolbox_filtering_page"}, {4, "toolbox_effects_page"}};
    for (const auto& p : pages)
    {
        app->m_nLastToolBoxPage = p.page;
        std::vector<std::string> clipped;
        bool saved = false;
        CDlgToolBox dialog;
        dialog.m_pOtherImage = Doc().GetImage(other);
        Run(dialog, index, [&](CDlgToolBox& d) {
            d.ShowWindow(SW_SHOW);
            d.UpdateWindow();
            for (int i = 0; i < 20; ++i)
            {
                Pump(d);
                ::Sleep(10);
            }
            clipped = dialogfit::TextsThatDoNotFit(d.m_hWnd);
            RECT rc;
            ::GetWindowRect(d.m_hWnd, &rc);
            screencapture::ScreenCapture shot(rc);
            saved = shot.Save(screencapture::ScreenshotPath(p.name));
            d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(clipped.empty()) << p.name << ": " << dialogfit::Joined(clipped);
        EXPECT_TRUE(saved) << p.name;
    }
}
} // namespace
