/*
 * Runs a complete application through AfxWinMain with no user, each stage starting the next by a
 * posted message. InitInstance posts step 0, which checks the menu and posts the About command;
 * the dialog closes itself and the handler posts step 1, which checks the painting and posts Exit.
 * Each stage adds a line to g_steps, and the test compares the whole list at the end.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Afx.h"
#include "framework/CDialog.h"
#include "framework/CScriptedUiSeam.h"
#include "TestDialogTemplate.h"

// A whole small program on the framework: an application whose frame has a
// menu bar and a view; the About command runs a modal dialog; Exit ends the
// program through the message loop.

namespace {

// No message map here handles ID_FILE_UNHANDLED, so the menu's update pass has to grey it.
enum { ID_FILE_UNHANDLED = 41000, WM_STEP = WM_APP + 20 };

std::vector<std::string> g_steps;

class AboutDlg : public CDialog
{
public:
    virtual BOOL OnInitDialog()
    {
        CDialog::OnInitDialog();
        g_steps.push_back("about:init");
        // Posted and not sent, so that OnInitDialog returns and the modal loop is running before
        // OK arrives.
        PostMessage(WM_COMMAND, IDOK);   // the "user" presses OK
        return TRUE;
    }
};

class ProgramView : public CView
{
public:
    virtual void OnDraw(CDC*) { m_nDraws++; }
    int m_nDraws = 0;
};

class ProgramFrame : public CFrameWnd
{
public:
    CMenu m_menuBar;
    HMENU m_hFile = NULL;
    ProgramView* m_pView = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Returning -1 from here makes the window's creation fail, and with it InitInstance.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_menuBar.CreateMenu())
            return -1;
        CMenu file;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_APP_ABOUT, "&About...");
        file.AppendMenu(MF_STRING, ID_FILE_UNHANDLED, "&Nothing");
        file.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
        // Detached so that the local CMenu's destructor does not destroy the popup; after the
        // append below it belongs to the menu bar.
        m_hFile = file.Detach();
        m_menuBar.AppendMenu(MF_POPUP, (UINT_PTR)m_hFile, "&File");
        SetMenu(&m_menuBar);
        m_pView = new ProgramView;
        // The empty rectangle is enough, because the frame lays out the pane with this ID to fill
        // its client area.
        if (!m_pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
            return -1;
        SetActiveView(m_pView, FALSE);
        return 0;
    }
    afx_msg void OnDestroy()
    {
        // Windows destroys a menu still attached to a window being destroyed. Taking it off first
        // leaves m_menuBar as its one owner.
        SetMenu(NULL);
        CFrameWnd::OnDestroy();
    }
    afx_msg LRESULT OnStep(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProgramFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_STEP, OnStep)
END_MESSAGE_MAP()

class ProgramApp : public CWinApp
{
public:
    ProgramApp() : CWinApp("Program") {}
    ProgramFrame* m_pFrame = nullptr;
    // A member, so that the memory behind Get() outlives each dialog made from it.
    TestDialogTemplate m_template{ WS_POPUP | WS_CAPTION | DS_MODALFRAME, 120, 50, "About" };

    virtual BOOL InitInstance()
    {
        m_template.Add(IDOK, TestDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON, 5, 30, 40, 14);
        m_pFrame = new ProgramFrame;
        if (!m_pFrame->Create(NULL, "Program", WS_OVERLAPPEDWINDOW, CRect(20, 20, 320, 220)))
            return FALSE;
        m_pMainWnd = m_pFrame;
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
        // Waits in the queue until InitInstance has returned and the message loop runs.
        m_pFrame->PostMessage(WM_STEP, 0);
        return TRUE;
    }
    virtual int ExitInstance()
    {
        g_steps.push_back("exit");
        return CWinApp::ExitInstance();
    }
    afx_msg void OnAppAbout()
    {
        AboutDlg dlg;
        dlg.InitModalIndirect(m_template.Get(), m_pMainWnd);
        g_steps.push_back(dlg.DoModal() == IDOK ? "about:ok" : "about:other");
        // Sent on its way only after DoModal has returned, so step 1 always follows the dialog's
        // result.
        m_pMainWnd->PostMessage(WM_STEP, 1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProgramApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

LRESULT ProgramFrame::OnStep(WPARAM wParam, LPARAM)
{
    switch (wParam)
    {
    case 0:
    {
        // The File menu opens: its update pass.
        SendMessage(WM_INITMENUPOPUP, (WPARAM)m_hFile, 0);
        // Reads the flags which the update pass just sent has left on the item.
        UINT nAbout = ::GetMenuState(m_hFile, ID_APP_ABOUT, MF_BYCOMMAND);
        UINT nNothing = ::GetMenuState(m_hFile, ID_FILE_UNHANDLED, MF_BYCOMMAND);
        g_steps.push_back(std::string("menu:") + ((nAbout & MF_GRAYED) ? "about-grayed" : "about-enabled") +
                          ((nNothing & MF_GRAYED) ? ",nothing-grayed" : ",nothing-enabled"));
        // The user picks About, then Exit.
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0));
        break;
    }
    case 1:
        g_steps.push_back(m_pView->m_nDraws > 0 ? "view:painted" : "view:unpainted");
        // By now the message loop has run through the whole dialog, so the view must have been
        // painted at least once.
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0));
        break;
    }
    return 0;
}

TEST(ProgramTest, FrameWithMenuViewAndDialogRunsToTheEnd)
{
    g_steps.clear();
    CScriptedUiSeam seam;
    seam.Install();
    // Passes the dialog on to the real modal loop; the seam still counts the call, which is
    // checked below.
    seam.m_pfnModal = [](CDialog* pDialog, UiModalRunner pfnRun, void*) { return pfnRun(pDialog); };

    // Has to exist before AfxWinMain, which works on the application object already constructed.
    ProgramApp app;
    int nCode = AfxWinMain(::GetModuleHandleA(NULL), NULL, (LPSTR)"", SW_SHOW);
    EXPECT_EQ(0, nCode);
    std::vector<std::string> expected = { "menu:about-enabled,nothing-grayed", "about:init", "about:ok",
                                          "view:painted", "exit" };
    EXPECT_EQ(expected, g_steps);
    EXPECT_EQ(1, seam.CountOf(UiCallDoModal));
    // Destroying the frame must clear the application's pointer to it.
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

} // namespace
