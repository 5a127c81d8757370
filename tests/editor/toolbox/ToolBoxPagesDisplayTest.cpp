// On a real display: the toolbox's resize, tuning, filtering and effects pages with the
// shipped English texts. Every one-line text fits its control; the captures go to screens/
// in the build folder for review.
#include "tests/editor/toolbox/ToolBoxDialogSupport.h"
#include "tests/toolkit/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Texts of the page's check boxes, radio buttons and one-line labels that are wider than
// their control (a check box or radio button loses about 16 pixels to its mark).
std::vector<std::string> TextsThatDoNotFit(HWND page)
{
    std::vector<std::string> clipped;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        char cls[32] = "", text[256] = "";
        ::GetClassNameA(child, cls, sizeof(cls));
        ::GetWindowTextA(child, text, sizeof(text));
        const bool button = lstrcmpiA(cls, "Button") == 0, label = lstrcmpiA(cls, "Static") == 0;
        if ((!button && !label) || !text[0])
            continue;
        RECT rc;
        ::GetClientRect(child, &rc);
        HDC dc = ::GetDC(child);
        HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(child, WM_GETFONT, 0, 0));
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(child, dc);
        // Labels of two lines or more wrap by design.
        if (label && rc.bottom >= 2 * size.cy)
            continue;
        if (size.cx + (button ? 16 : 0) > rc.right)
            clipped.push_back(std::string(text) + " " + std::to_string(size.cx) + "/" + std::to_string(rc.right));
    }
    return clipped;
}

class ToolBoxPagesDisplayTest : public toolboxtest::ToolBoxFixture
{
};

TEST_F(ToolBoxPagesDisplayTest, PagesShowTheirEnglishTextsInFull)
{
    char module[MAX_PATH];
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    *strrchr(module, '\\') = 0;
    ASSERT_TRUE(app->m_pLanguage->LoadFile((std::string(module) + "\\VQENG.txt").c_str()));
    const int index = AddQuadrants(320, 240);
    const int other = AddQuadrants(320, 240);
    const struct
    {
        int page;
        const char* name;
    } pages[] = {{0, "toolbox_resize_page"}, {2, "toolbox_tuning_page"}, {3, "toolbox_filtering_page"},
                 {4, "toolbox_effects_page"}};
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
            clipped = TextsThatDoNotFit(d.m_pSheet->GetActivePage()->m_hWnd);
            RECT rc;
            ::GetWindowRect(d.m_hWnd, &rc);
            screencapture::ScreenCapture shot(rc);
            saved = shot.Save(screencapture::ScreenshotPath(p.name));
            d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(clipped.empty()) << p.name << ": " << (clipped.empty() ? "" : clipped[0]);
        EXPECT_TRUE(saved) << p.name;
    }
}
} // namespace
