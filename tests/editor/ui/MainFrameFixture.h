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

    // What a test changes in the application before the frame reads it at its creation
    // (the screen, the skins, seams, the language table); the defaults are set by then.
    virtual void PrepareApp() {}

    // For the tests on a display: the frame lays itself out for the real screen.
    void UseRealScreen()
    {
        app->m_nScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
        app->m_nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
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
        PrepareApp();
        if (HasFatalFailure())
            return;
        frame = new CMainFrame;
        app->m_pMainFrame = frame;
        app->m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(125, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, NULL));
        ::SetWindowPos(frame->m_hWnd, NULL, 0, 0, frameWidth, frameHeight, SWP_NOZORDER);
    }

    // Ends the frame when it is still up; tests that need the application without it
    // afterwards call it before their own tear-down.
    void CloseFrame()
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        frame = nullptr;
        DropQuitRequest();
        app->m_pMainWnd = nullptr;
    }

    void TearDown() override
    {
        CloseFrame();
        COXCoolToolBar::RemoveAllCustomButtonTemplates();
        AppFixture::TearDown();
    }

    CControlWindow* Control() { return frame->m_pControlWindow; }

    int frameWidth = 800;
    int frameHeight = 600;
    char commandLine[4] = "";
    CMainFrame* frame = nullptr;
};

// A main frame in the "Office 2003" skins, with the pane strips' thumbnail picture
// taken from the test program's resources.
class PaneStripFixture : public MainFrameFixture
{
protected:
    void PrepareApp() override
    {
        ASSERT_TRUE(app->SelectSkinSetByName("Office 2003"));
        thumb = (HBITMAP)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(263), IMAGE_BITMAP, 0, 0,
                                      LR_CREATEDIBSECTION);
        app->m_Bitmaps[4] = thumb;
    }

    void TearDown() override
    {
        // The frame's strips show the thumbnail up to their end.
        CloseFrame();
        app->m_Bitmaps[4] = nullptr;
        if (thumb)
            ::DeleteObject(thumb);
        MainFrameFixture::TearDown();
    }

    HBITMAP thumb = nullptr;
};
} // namespace uitest
