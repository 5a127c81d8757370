/*
 * Real windows are driven with sent and posted messages, and the results are read back from window
 * rectangles, the message queue and a few globals that the helper classes write. FrameTest resets
 * the path list and draw count before each test, then destroys the frame and empties the thread's
 * queue afterwards. ResourceModule builds a resource file on disk for LoadFrame. The AppRunTest
 * cases make their own application object and check the order of entries in g_runLog instead.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Afx.h"
#include <shlobj.h>

// Frames and views: the pane layout, dropped files, the main window's end,
// view activation and painting, and a whole program run through the loop.

namespace {

std::vector<std::string> g_opened;

// Records each path instead of opening it, so a test can check what reached the application
// without any file existing. NULL tells the caller that no document came of it.
class FrameApp : public CWinApp
{
public:
    FrameApp() : CWinApp("FrameTest") {}
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName)
    {
        g_opened.push_back(lpszFileName);
        return NULL;
    }
};

// A stand-in control bar: takes a strip off the top in the layout pass.
class TopBar : public CWnd
{
public:
    int m_nHeight = 24;
    // Handles one bar's turn in the layout pass. All bars share the AFX_SIZEPARENTPARAMS, whose
    // rect is the room still free, so each bar must shrink it by what it takes.
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        AFX_SIZEPARENTPARAMS* pLayout = (AFX_SIZEPARENTPARAMS*)lParam;
        // Computed before the shared top moves down: with a free top of 0 the bar gets 0 to 24 and
        // the next window starts at 24. The other order would place the bar inside the room left
        // for the pane.
        CRect rect(pLayout->rect.left, pLayout->rect.top, pLayout->rect.right, pLayout->rect.top + m_nHeight);
        pLayout->rect.top += m_nHeight;
        AfxRepositionWindow(pLayout, m_hWnd, &rect);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TopBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

int g_nDraws = 0;
CRect g_drawClip;

// Leaves its evidence in globals: how often OnDraw ran and the clip box of the last call.
class PaintView : public CView
{
public:
    virtual void OnDraw(CDC* pDC)
    {
        g_nDraws++;
        pDC->GetClipBox(&g_drawClip);
    }
};

class FrameTest : public ::testing::Test
{
protected:
    FrameApp m_app;
    CFrameWnd* m_pFrame = nullptr;
    // Kept apart from m_pFrame because the frame object deletes itself with its window. After a
    // test closes the frame, the handle can still be asked about while the pointer must not be
    // used.
    HWND m_hFrame = NULL;

    void SetUp() override
    {
        g_opened.clear();
        g_nDraws = 0;
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, "Frame", WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310)));
        m_hFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        MSG msg;
        // PeekMessage also removes a WM_QUIT, so a quit posted by one test cannot end the message
        // loop of a later one.
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        AfxDeleteTempMaps();
    }
    // Window rectangles come in screen coordinates; converting to the frame's client area makes
    // them comparable with GetClientRect.
    CRect ChildRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(FrameTest, RecalcLayoutGivesThePaneWhatBarsLeave)
{
    PaintView* pView = new PaintView;
    // Starts at 1 by 1 so that a match with the client area can come only from the layout.
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_PANE_FIRST));
    CRect client;
    m_pFrame->GetClientRect(&client);

    m_pFrame->RecalcLayout();
    EXPECT_EQ(client, ChildRect(pView));

    TopBar* pBar = new TopBar;
    ASSERT_TRUE(pBar->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_TOOLBAR));
    m_pFrame->RecalcLayout();
    EXPECT_EQ(CRect(0, 0, client.right, 24), ChildRect(pBar));
    EXPECT_EQ(CRect(0, 24, client.right, client.bottom), ChildRect(pView));

    // Resizing the frame lays it out again.
    m_pFrame->MoveWindow(10, 10, 300, 250);
    // No RecalcLayout here: MoveWindow sends the size message before it returns, and the frame's
    // answer to that is what is tested.
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(CRect(0, 24, client.right, client.bottom), ChildRect(pView));
    pBar->DestroyWindow();
    // Unlike the frames and views, a bar derived straight from CWnd does not delete itself with
    // its window, so the window goes first and then the object.
    delete pBar;
}

TEST_F(FrameTest, DroppedFilesGoToTheApplication)
{
    // The list ends with an empty string: the written \0 closes the second path and the literal's
    // own terminator closes the list. sizeof counts both, where strlen would stop after the first
    // path.
    const char files[] = "C:\\a.vqf\0C:\\dir\\b.jpg\0";
    HGLOBAL hDrop = ::GlobalAlloc(GHND, sizeof(DROPFILES) + sizeof(files));
    ASSERT_NE((HGLOBAL)NULL, hDrop);
    DROPFILES* pDrop = (DROPFILES*)::GlobalLock(hDrop);
    // pFiles is the offset from the start of the structure to the list, which is copied right
    // behind it; fWide FALSE marks the paths as single-byte text.
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = FALSE;
    memcpy(pDrop + 1, files, sizeof(files));
    ::GlobalUnlock(hDrop);

    m_pFrame->SendMessage(WM_DROPFILES, (WPARAM)hDrop);
    ASSERT_EQ(2u, g_opened.size());
    EXPECT_EQ("C:\\a.vqf", g_opened[0]);
    EXPECT_EQ("C:\\dir\\b.jpg", g_opened[1]);
}

TEST_F(FrameTest, MainWindowGoingEndsTheLoop)
{
    m_app.m_pMainWnd = m_pFrame;
    m_pFrame->SendMessage(WM_CLOSE);   // the frame's close destroys it
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
    MSG msg;
    // Removing the quit matters as well as finding it, since the last check of this test expects
    // none in the queue.
    ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ((UINT)WM_QUIT, msg.message);

    // Any other frame closing leaves the loop running.
    CFrameWnd* pOther = new CFrameWnd;
    ASSERT_TRUE(pOther->Create(NULL, "other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    pOther->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(FrameTest, ClickedViewBecomesActiveAndTakesTheFocus)
{
    m_pFrame->ShowWindow(SW_SHOW);
    PaintView* pFirst = new PaintView;
    PaintView* pSecond = new PaintView;
    ASSERT_TRUE(pFirst->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(pSecond->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 100), m_pFrame, AFX_IDW_PANE_FIRST + 1));
    m_pFrame->SetActiveView(pFirst);

    // Stands in for a real click: wParam is the top-level window, lParam carries the hit-test code
    // in its low word and the mouse message in its high word.
    pSecond->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_hFrame, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(pSecond, m_pFrame->GetActiveView());
    EXPECT_EQ(pSecond->m_hWnd, ::GetFocus());

    // A destroyed view no longer receives the frame's commands.
    pSecond->DestroyWindow();
    EXPECT_EQ(nullptr, m_pFrame->GetActiveView());
}

TEST_F(FrameTest, PaintingDrawsThroughOnDraw)
{
    m_pFrame->ShowWindow(SW_SHOW);
    PaintView* pView = new PaintView;
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pFrame->RecalcLayout();
    // Flushes the painting still due from creation and layout, so that the count reset next covers
    // just the invalidated part.
    pView->UpdateWindow();
    g_nDraws = 0;
    CRect part(5, 6, 25, 16);
    pView->InvalidateRect(&part);
    pView->UpdateWindow();
    EXPECT_EQ(1, g_nDraws);
    // Painting is clipped to the update region, so the clip box equals the 20 by 10 rectangle that
    // was invalidated, in client coordinates.
    EXPECT_EQ(part, g_drawClip);
}

// ---------------------------------------------------------------------------
// LoadFrame with real resources: a copy of this test program gets a menu,
// an accelerator table and a title string under one id, and serves as the
// resource module.

class ResourceModule
{
public:
    HMODULE m_hModule = NULL;
    char m_szPath[MAX_PATH] = "";

    // Copies the running program, writes three resources under nID and maps the result as data.
    // Returns false at the first failed step; the destructor cleans up either way, as m_szPath is
    // filled in before the copy.
    bool Build(WORD nID)
    {
        char szSelf[MAX_PATH], szDir[MAX_PATH];
        ::GetModuleFileNameA(NULL, szSelf, MAX_PATH);
        ::GetTempPathA(MAX_PATH, szDir);
        ::GetTempFileNameA(szDir, "vqr", 0, m_szPath);
        // GetTempFileName has already created an empty file of that name, so the copy must be
        // allowed to overwrite it.
        if (!::CopyFileA(szSelf, m_szPath, FALSE))
            return false;
        HANDLE hUpdate = ::BeginUpdateResourceA(m_szPath, FALSE);
        if (hUpdate == NULL)
            return false;
        WORD lang = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

        std::vector<WORD> menu = { 0, 0 };                         // header
        // MF_POPUP entries carry no id word, and their children follow directly. MF_END marks the
        // last item of its own level: here the only top-level menu, and below the last entry
        // inside it.
        Item(menu, MF_POPUP | MF_END, 0, "&File", false);
        Item(menu, 0, ID_APP_ABOUT, "&About", true);
        Item(menu, MF_END, ID_APP_EXIT, "E&xit", true);
        // The 0x80 flag marks the last entry of an accelerator table resource.
        WORD accel[] = { FVIRTKEY | FCONTROL | 0x80, 'Q', ID_APP_EXIT, 0 };
        // A block of 16 counted strings; the title sits at nID's place in it.
        std::vector<WORD> strings;
        const char* title = "Framed\nsecond part";
        for (int i = 0; i < 16; i++)
        {
            // String tables are stored in blocks of 16. Id 130 lies in block 130 / 16 + 1 = 9 at
            // place 130 % 16 = 2, so two empty strings come before the title and thirteen after
            // it.
            if (i != nID % 16)
            {
                // An empty string still takes its zero length word; without it the title would
                // slide to another id.
                strings.push_back(0);
                continue;
            }
            strings.push_back((WORD)strlen(title));
            for (const char* p = title; *p; p++)
                strings.push_back((WORD)(BYTE)*p);
        }

        bool ok = ::UpdateResourceA(hUpdate, (LPCSTR)RT_MENU, MAKEINTRESOURCEA(nID), lang, menu.data(),
                                    (DWORD)(menu.size() * 2)) &&
                  ::UpdateResourceA(hUpdate, (LPCSTR)RT_ACCELERATOR, MAKEINTRESOURCEA(nID), lang, accel,
                                    sizeof(accel)) &&
                  ::UpdateResourceA(hUpdate, (LPCSTR)RT_STRING, MAKEINTRESOURCEA(nID / 16 + 1), lang,
                                    strings.data(), (DWORD)(strings.size() * 2));
        // Called even after a failed update, because it closes the handle; the second argument
        // then discards the changes.
        if (!::EndUpdateResourceA(hUpdate, !ok) || !ok)
            return false;
        m_hModule = ::LoadLibraryExA(m_szPath, NULL, LOAD_LIBRARY_AS_DATAFILE);
        return m_hModule != NULL;
    }
    ~ResourceModule()
    {
        // The module must be released first, as Windows does not delete a file that is still
        // mapped.
        if (m_hModule != NULL)
            ::FreeLibrary(m_hModule);
        if (m_szPath[0])
            ::DeleteFileA(m_szPath);
    }

private:
    // Appends one menu item: flags, the id unless it is a popup, then the text as 16-bit
    // characters with a terminating zero. Widening byte by byte suits plain ASCII text.
    static void Item(std::vector<WORD>& out, WORD flags, WORD id, const char* text, bool hasId)
    {
        out.push_back(flags);
        if (hasId)
            out.push_back(id);
        for (const char* p = text; *p; p++)
            out.push_back((WORD)(BYTE)*p);
        out.push_back(0);
    }
};

TEST_F(FrameTest, LoadFrameTakesMenuAcceleratorsAndTitleOfItsId)
{
    ResourceModule resources;
    ASSERT_TRUE(resources.Build(130));
    AfxSetResourceHandle(resources.m_hModule);

    CFrameWnd* pLoaded = new CFrameWnd;
    BOOL bLoaded = pLoaded->LoadFrame(130, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
    // Reset before the assertion, which leaves the test on failure: the module is freed on the way
    // out, and the handle would otherwise outlive it.
    AfxSetResourceHandle(NULL);
    ASSERT_TRUE(bLoaded);

    char szTitle[64];
    pLoaded->GetWindowText(szTitle, sizeof(szTitle));
    EXPECT_STREQ("Framed", szTitle);        // the first line of the string
    EXPECT_STREQ("Framed", pLoaded->m_strTitle);
    EXPECT_EQ(130u, pLoaded->m_nIDHelp);
    EXPECT_TRUE(pLoaded->GetStyle() & FWS_ADDTOTITLE);
    HMENU hMenu = ::GetMenu(pLoaded->m_hWnd);
    ASSERT_NE((HMENU)NULL, hMenu);
    EXPECT_EQ((UINT)ID_APP_EXIT, ::GetMenuItemID(::GetSubMenu(hMenu, 0), 1));
    ASSERT_NE((HACCEL)NULL, pLoaded->m_hAccelTable);
    ACCEL accel = {};
    EXPECT_EQ(1, ::CopyAcceleratorTableA(pLoaded->m_hAccelTable, &accel, 1));
    EXPECT_EQ((WORD)ID_APP_EXIT, accel.cmd);

    // Without resources of that id the frame still comes up, bare.
    CFrameWnd* pBare = new CFrameWnd;
    ASSERT_TRUE(pBare->LoadFrame(131));
    EXPECT_EQ((HMENU)NULL, ::GetMenu(pBare->m_hWnd));
    EXPECT_EQ((HACCEL)NULL, pBare->m_hAccelTable);
    pBare->DestroyWindow();
    pLoaded->DestroyWindow();
}


int g_nFailingDeleted = 0;

class FailingFrame : public CFrameWnd
{
public:
    // Returning -1 from WM_CREATE makes Windows destroy the half-made window, so creation fails.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CountingFailingFrame : public FailingFrame
{
public:
    ~CountingFailingFrame() { g_nFailingDeleted++; }
};

TEST_F(FrameTest, FrameThatFailsCreationIsGoneAndForgotten)
{
    g_nFailingDeleted = 0;
    CountingFailingFrame* pFrame = new CountingFailingFrame;
    m_app.m_pMainWnd = pFrame;   // set too early, as a careless start-up might
    // The object deletes itself during this call, so pFrame must not be used or deleted
    // afterwards; the counter in the destructor shows it happened exactly once.
    EXPECT_FALSE(pFrame->LoadFrame(132));
    EXPECT_EQ(1, g_nFailingDeleted);
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
}

// ---------------------------------------------------------------------------
// A whole run: start-up, the loop with its idle pass, exit.

std::vector<std::string> g_runLog;

class IdleCloser : public CWnd
{
public:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        // Posting, not sending, lets this handler return before the close destroys the frame and
        // this child window with it.
        g_runLog.push_back("idle");
        // The first idle pass closes the program's main window.
        GetParentFrame()->PostMessage(WM_CLOSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleCloser, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class RunApp : public CWinApp
{
public:
    BOOL m_bInitSucceeds = TRUE;
    // A member, so the object outlives its window, which goes with the frame.
    IdleCloser m_closer;
    RunApp() : CWinApp("RunTest") {}
    virtual BOOL InitInstance()
    {
        g_runLog.push_back("init");
        CFrameWnd* pFrame = new CFrameWnd;
        if (!pFrame->Create(NULL, "run", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)))
            return FALSE;
        // Set before the failure branch, so that a failed start-up leaves a main window behind for
        // the framework to clear away.
        m_pMainWnd = pFrame;
        if (!m_bInitSucceeds)
            return FALSE;
        m_closer.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), pFrame, 3);
        pFrame->ShowWindow(SW_SHOW);
        return TRUE;
    }
    virtual int ExitInstance()
    {
        g_runLog.push_back(m_pMainWnd == NULL ? "exit:nowindow" : "exit:window");
        // The added 40 shows that the value returned here becomes the program's exit code.
        return CWinApp::ExitInstance() + 40;
    }
};

TEST(AppRunTest, StartLoopIdleAndExit)
{
    g_runLog.clear();
    // AfxWinMain is not handed the application, so the object has to exist before the call.
    RunApp app;
    int nCode = AfxWinMain(::GetModuleHandleA(NULL), NULL, (LPSTR)"-r", SW_SHOW);
    EXPECT_EQ(40, nCode);
    ASSERT_EQ(3u, g_runLog.size());
    EXPECT_EQ("init", g_runLog[0]);
    EXPECT_EQ("idle", g_runLog[1]);
    EXPECT_EQ("exit:nowindow", g_runLog[2]);
    EXPECT_STREQ("-r", app.m_lpCmdLine);
    EXPECT_STREQ("RunTest", AfxGetAppName());
}

TEST(AppRunTest, ExitRunsAlsoWhenStartUpFails)
{
    g_runLog.clear();
    RunApp app;
    app.m_bInitSucceeds = FALSE;
    AfxWinMain(::GetModuleHandleA(NULL), NULL, (LPSTR)"", SW_SHOW);
    ASSERT_EQ(2u, g_runLog.size());
    EXPECT_EQ("init", g_runLog[0]);
    // The half-made main window is gone before the exit hook runs.
    EXPECT_EQ("exit:nowindow", g_runLog[1]);
    MSG msg;
    // Empties the queue by hand, as these tests have no fixture to do it; a leftover quit could
    // end a later loop early.
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        ;
}

} // namespace
