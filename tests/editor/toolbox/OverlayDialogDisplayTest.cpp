// On a real display: the overlay dialog with the shipped English texts, opened on each of
// its pages in turn. The page stands whole inside the tab, the first one too, and every
// one-line text fits its control; the captures go to screens/ in the build folder.
#include "tests/editor/toolbox/OverlayDialogSupport.h"
#include "tests/support/DialogTextFit.h"

#include "framework/CTabCtrl.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class OverlayDialogDisplayTest : public overlaytest::OverlayFixture
{
protected:
    void PrepareApp() override
    {
        OverlayFixture::PrepareApp();
        UseRealScreen();
    }
};

// The controls of the page that reach past the tab's display area, by id.
std::vector<int> ControlsOutsideTheTab(CDlgOverlay& d)
{
    std::vector<int> outside;
    HWND tab = d.m_pSheet->GetTabControl()->m_hWnd;
    RECT area;
    ::GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    ::MapWindowPoints(tab, nullptr, (POINT*)&area, 2);
    HWND page = d.m_pSheet->GetActivePage()->m_hWnd;
    RECT pageRect;
    ::GetWindowRect(page, &pageRect);
    RECT shown;
    ::IntersectRect(&shown, &area, &pageRect);
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        RECT rc, inside;
        ::GetWindowRect(child, &rc);
        ::IntersectRect(&inside, &rc, &shown);
        if (!::EqualRect(&inside, &rc))
            outside.push_back(::GetDlgCtrlID(child));
    }
    return outside;
}

TEST_F(OverlayDialogDisplayTest, EachPageOpensWholeWithItsTextsInFull)
{
    BuildForegroundProject({0.25f, 0.25f, 0.25f, 0.25f});
    ASSERT_TRUE(LoadShippedTexts());
    const char* names[] = {"overlay_dialog_foreground", "overlay_dialog_background", "overlay_dialog_frame"};
    for (int page = 0; page < 3; ++page)
    {
        app->m_nLastOverlayPage = page;
        std::vector<std::string> clipped;
        std::vector<int> outside;
        bool saved = false;
        Run([&](CDlgOverlay& d) {
            clipped = dialogfit::ShowCheckAndKeep(d.m_hWnd, names[page], &saved);
            outside = ControlsOutsideTheTab(d);
            Click(&d, IDCANCEL);
        });
        EXPECT_TRUE(clipped.empty()) << names[page] << ": " << dialogfit::Joined(clipped);
        EXPECT_TRUE(outside.empty()) << names[page] << ": control " << (outside.empty() ? 0 : outside[0]);
        EXPECT_TRUE(saved) << names[page];
    }
}
} // namespace
