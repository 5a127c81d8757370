#pragma once
// A main frame loaded from its resources over an application object with numbered
// language texts ("m<n>") and a recording seam, as the main frame tests use it.
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMainFrame.h"
#include "tests/editor/app/AppTestSupport.h"
#include "toolkit/skins/COXCoolToolBar.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest
{
inline std::string WindowText(CWnd* wnd)
{
    char text[512] = "";
    if (wnd && wnd->m_hWnd)
        ::GetWindowTextA(wnd->m_hWnd, text, sizeof(text));
    return text;
}

inline std::string SamplePath()
{
    return std::string(VQ_BIN_DIR) + "/Samples/Friends.VQF";
}

class MainFrameFixture : public apptest::AppFixture
{
protected:
    // A main window's end asks the program to quit; a modal loop that meets the request
    // ends at once, so no test leaves it for the next one.
    static void DropQuitRequest()
    {
        MSG quit;
        while (::PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
    }

    void SetUp() override
    {
        AppFixture::SetUp();
        DropQuitRequest();
        app->m_nScreenWidth = 1024;
        app->m_nScreenHeight = 768;
        app->m_lpCmdLine = commandLine;
        app->m_bLoadLast = 0;
        app->m_bUseOpenGL = 0;
        frame = new CMainFrame;
        app->m_pMainFrame = frame;
        app->m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(125, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, NULL));
        ::SetWindowPos(frame->m_hWnd, NULL, 0, 0, 800, 600, SWP_NOZORDER);
    }

    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        DropQuitRequest();
        app->m_pMainWnd = nullptr;
        COXCoolToolBar::RemoveAllCustomButtonTemplates();
        AppFixture::TearDown();
    }

    CControlWindow* Control() { return frame->m_pControlWindow; }

    char commandLine[4] = "";
    CMainFrame* frame = nullptr;
};
} // namespace uitest
