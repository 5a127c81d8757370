// On a real display with a button face that is not the strips' light grey: the main and
// pane toolbars show their background through every icon's grey, and a disabled icon is a
// one-colour silhouette of its shape, not a grey square. The capture goes to screens/ in
// the build folder for review.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "tests/editor/ui/FrameDisplay.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "tests/support/SysColorScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
const COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);

class ToolbarIconsDisplayTest : public uitest::MainFrameFixture
{
protected:
    void PrepareApp() override
    {
        UseRealScreen();
        face = std::make_unique<SysColorScope>(COLOR_BTNFACE, RGB(236, 233, 216));
    }

    void TearDown() override
    {
        MainFrameFixture::TearDown();
        face.reset();
    }

    std::unique_ptr<SysColorScope> face;
};

struct IconFindings
{
    std::string greyShown;      // "<bar> <button>" of the first icon whose grey shows
    std::string backgroundHidden;
    int disabled = 0;
    std::string squares;        // disabled icons drawn in one colour all over
};

// Looks at every icon of the toolbar in the capture.
void LookAtIcons(HWND bar, const char* name, const screencapture::ScreenCapture& shot, const RECT& window,
                 IconFindings* out)
{
    const int count = (int)::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        TBBUTTON button = {};
        ::SendMessageA(bar, TB_GETBUTTON, i, (LPARAM)&button);
        if ((button.fsStyle & TBSTYLE_SEP) || (button.fsState & TBSTATE_HIDDEN) || button.iBitmap < 0)
            continue;
        RECT item;
        ::SendMessageA(bar, TB_GETITEMRECT, i, (LPARAM)&item);
        ::MapWindowPoints(bar, nullptr, (POINT*)&item, 2);
        const int x0 = item.left - window.left + (item.right - item.left - 16) / 2;
        const int y0 = item.top - window.top + (item.bottom - item.top - 15) / 2;
        const std::string which = std::string(name) + " " + std::to_string(button.idCommand);
        std::set<COLORREF> colours;
        for (int y = y0; y < y0 + 15; ++y)
            for (int x = x0; x < x0 + 16; ++x)
            {
                colours.insert(shot.At(x, y));
                if (shot.At(x, y) == kGrey && out->greyShown.empty())
                    out->greyShown = which;
            }
        // Every strip leaves its top-left pixel grey: the bar's own background, as left of
        // the icon on the same row, shows there.
        if (shot.At(x0, y0) != shot.At(x0 - 1, y0) && out->backgroundHidden.empty())
            out->backgroundHidden = which;
        if (!(button.fsState & TBSTATE_ENABLED))
        {
            ++out->disabled;
            if (colours.size() < 2 && out->squares.empty())
                out->squares = which;
        }
    }
}

TEST_F(ToolbarIconsDisplayTest, IconsAreTransparentAndDisabledOnesAreSilhouettes)
{
    ASSERT_NE(::GetSysColor(COLOR_BTNFACE), kGrey);
    // No button under the mouse: each shows its own state.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    uitest::ShowFrame(frame, 20, 20, 900, 640);
    // The update rules set the buttons' states at idle, as the application's loop does.
    app->OnIdle(0);
    frame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    displayinput::Pump(300);
    RECT rc;
    const screencapture::ScreenCapture shot = uitest::CaptureFrame(frame, "editor_toolbar_icons", &rc);
    CControlWindow* control = frame->m_pControlWindow;
    const struct
    {
        HWND bar;
        const char* name;
    } bars[] = {{frame->m_wndToolBar.m_hWnd, "main"},
                {control->m_pSrcFrame->m_wndToolBar.m_hWnd, "start"},
                {control->m_pDstFrame->m_wndToolBar.m_hWnd, "end"},
                {control->m_pPlayFrame->m_wndToolBar.m_hWnd, "animation"}};
    IconFindings found;
    for (const auto& b : bars)
        LookAtIcons(b.bar, b.name, shot, rc, &found);
    EXPECT_EQ(found.greyShown, "");
    EXPECT_EQ(found.backgroundHidden, "");
    // A new project has no pictures: the toolbox and overlay buttons cannot be used.
    EXPECT_GT(found.disabled, 0);
    EXPECT_EQ(found.squares, "");
}
} // namespace
