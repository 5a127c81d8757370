/*
 * Drives a real MDI frame through window messages and checks window texts, menus, the active child
 * and command counters. For each test the fixture builds a frame and a document template; opening
 * a document with no path then yields a document, a child frame and a view together. Message boxes
 * go to a scripted seam that counts them and replies with queued answers, so an answer has to be
 * pushed before the close that asks. Deleted documents are counted in a global that the fixture
 * resets.
 */
#include <gtest/gtest.h>
#include <string>
#include "framework/Afx.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CDocument.h"
#include "framework/CDocTemplate.h"
#include "framework/CScriptedUiSeam.h"

// MDI frames with documents made by a template: children made, activated,
// numbered and closed; menus, titles, commands and keys following the
// active child; documents asked before their last frame closes.

namespace {

// The first command is handled by the view and the second by the main frame, so the counters show
// where a command ended up.
const UINT ID_TEST_COMMAND = 0x8123;
const UINT ID_FRAME_COMMAND = 0x8124;

// Globals outlive the fixture, so SetUp has to reset both of these.
int g_nDocsDeleted = 0;
BOOL g_bFailNewDocument = FALSE;

class TestDoc : public CDocument
{
    // The template makes its document, frame and view from runtime classes, so each needs dynamic
    // creation.
    DECLARE_DYNCREATE(TestDoc)
public:
    virtual ~TestDoc() { g_nDocsDeleted++; }
    // With the flag set the base is not called at all, and the template sees a document that
    // refused to start.
    virtual BOOL OnNewDocument() { return !g_bFailNewDocument && CDocument::OnNewDocument(); }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class TestView : public CView
{
    DECLARE_DYNCREATE(TestView)
public:
    int m_nCommands = 0;
    afx_msg void OnTestCommand() { m_nCommands++; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_COMMAND(ID_TEST_COMMAND, OnTestCommand)
END_MESSAGE_MAP()

// A child without an edge of its own, so that maximizing it takes the
// client's edge away.
class FlatChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(FlatChild)
public:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs)
    {
        if (!CMDIChildWnd::PreCreateWindow(cs))
            return FALSE;
        // Cleared after the base call, so that an edge set there goes too.
        cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(FlatChild, CMDIChildWnd)

HMENU MakeMenuBar(LPCSTR lpszFirst)
{
    // Both popups become part of the bar and are destroyed with it, so the caller has a single
    // handle to look after.
    HMENU hBar = ::CreateMenu();
    HMENU hFirst = ::CreatePopupMenu();
    ::AppendMenuA(hFirst, MF_STRING, ID_TEST_COMMAND, "&Test");
    ::AppendMenuA(hBar, MF_POPUP, (UINT_PTR)hFirst, lpszFirst);
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenuA(hWindow, MF_STRING, ID_WINDOW_NEW, "&New Window");
    ::AppendMenuA(hWindow, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
    ::AppendMenuA(hBar, MF_POPUP, (UINT_PTR)hWindow, "&Window");
    return hBar;
}

class TestMDIFrame : public CMDIFrameWnd
{
public:
    int m_nFrameCommands = 0;
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs)
    {
        // Set before the base sees the structure, so that the window is created with this bar; the
        // first test expects to find it in m_hMenuDefault.
        cs.hMenu = MakeMenuBar("&File");
        return CMDIFrameWnd::PreCreateWindow(cs);
    }
    afx_msg void OnFrameCommand() { m_nFrameCommands++; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestMDIFrame, CMDIFrameWnd)
    ON_COMMAND(ID_FRAME_COMMAND, OnFrameCommand)
END_MESSAGE_MAP()

std::string WindowText(HWND hWnd)
{
    // Starts empty, so a failed call gives an empty string. Text beyond 255 characters is cut.
    char szText[256] = "";
    ::GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}

class MdiTest : public ::testing::Test
{
protected:
    CWinApp m_app{"MdiTest"};
    TestMDIFrame* m_pFrame = nullptr;
    // A test may close the frame itself; TearDown can then still ask about the handle, but not
    // about m_pFrame.
    HWND m_hFrame = NULL;
    CDocTemplate* m_pTemplate = nullptr;
    CScriptedUiSeam m_seam;

    void SetUp() override
    {
        g_nDocsDeleted = 0;
        g_bFailNewDocument = FALSE;
        // Installed before any window exists, so that no real message box can stop the run.
        m_seam.Install();
        m_pFrame = new TestMDIFrame;
        // FWS_ADDTOTITLE lets the frame put the active document's name in its title, as in
        // "Picture1 - App".
        ASSERT_TRUE(m_pFrame->Create(NULL, "App", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 640, 480)));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        m_app.m_pMainWnd = m_pFrame;

        m_pTemplate = new CDocTemplate(0, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(TestView));
        // Fields are separated by line feeds. The first is empty, and the name in the others gives
        // new documents the titles Picture1, Picture2 and so on.
        m_pTemplate->m_strDocStrings = "\nPicture\nPicture";
        m_pTemplate->m_hMenuShared = MakeMenuBar("&Picture");
    }
    void TearDown() override
    {
        // Cleared first, so that the application holds no pointer to a frame about to be
        // destroyed.
        m_app.m_pMainWnd = NULL;
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        // The template goes after the windows, whose documents it made.
        delete m_pTemplate;
        // Messages left in the thread's queue would otherwise reach the next test.
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        AfxDeleteTempMaps();
    }

    CMDIChildWnd* Active() { return m_pFrame->MDIGetActive(); }
    // Needs an active child, since Active() gives null without one.
    TestView* ActiveView() { return (TestView*)Active()->GetActiveView(); }
    // Sent like a menu pick, with a zero notification code and no control handle. SendMessage
    // returns after the handler has run, so counters can be checked at once.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    int CountChildren()
    {
        int n = 0;
        // Walks only the direct children of the client window, so views inside the child frames
        // are not counted.
        for (HWND h = ::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            n++;
        return n;
    }
};

TEST_F(MdiTest, ChildIsCreatedActivatedAndClosedWithTitlesAndMenus)
{
    HMENU hDefault = ::GetMenu(m_hFrame);
    ASSERT_EQ(hDefault, m_pFrame->m_hMenuDefault);
    EXPECT_EQ(nullptr, Active());

    CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(nullptr, pDoc);
    CMDIChildWnd* pChild = Active();
    ASSERT_NE(nullptr, pChild);
    // Lets the test ask about the window after the child has closed.
    HWND hChild = pChild->m_hWnd;
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_EQ(m_pFrame, pChild->GetMDIFrame());
    EXPECT_EQ(pChild, m_pFrame->GetActiveFrame());
    EXPECT_EQ(pDoc, pChild->GetActiveDocument());
    EXPECT_EQ(pDoc, ActiveView()->GetDocument());

    // The document names both windows; the child's menu replaces the frame's.
    EXPECT_EQ("Picture1", std::string(pDoc->GetTitle()));
    EXPECT_EQ("Picture1", WindowText(hChild));
    EXPECT_EQ("Picture1 - App", WindowText(m_hFrame));
    EXPECT_EQ(m_pTemplate->m_hMenuShared, ::GetMenu(m_hFrame));

    // Unmodified, the last frame closes the document with it.
    pChild->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_EQ(1, g_nDocsDeleted);
    EXPECT_EQ(nullptr, Active());
    // With no child left, the main frame counts as its own active frame.
    EXPECT_EQ(m_pFrame, m_pFrame->GetActiveFrame());
    EXPECT_EQ(hDefault, ::GetMenu(m_hFrame));
    EXPECT_EQ("App", WindowText(m_hFrame));
    // An unmodified document closes without a question.
    EXPECT_EQ(0, m_seam.m_nCalls);
}

TEST_F(MdiTest, ActivationMovesMenuTitleAndCommandsToTheActiveChild)
{
    CDocument* pFirst = m_pTemplate->OpenDocumentFile(NULL);
    TestView* pFirstView = ActiveView();
    CMDIChildWnd* pFirstChild = Active();
    CDocument* pSecond = m_pTemplate->OpenDocumentFile(NULL);
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    TestView* pSecondView = ActiveView();
    ASSERT_NE(pFirstView, pSecondView);
    EXPECT_EQ("Picture2 - App", WindowText(m_hFrame));

    // The child opened last is the active one, so only the second view counts this command.
    Command(ID_TEST_COMMAND);
    EXPECT_EQ(0, pFirstView->m_nCommands);
    EXPECT_EQ(1, pSecondView->m_nCommands);

    m_pFrame->MDIActivate(pFirstChild);
    EXPECT_EQ(pFirstChild, Active());
    EXPECT_EQ("Picture1 - App", WindowText(m_hFrame));
    Command(ID_TEST_COMMAND);
    EXPECT_EQ(1, pFirstView->m_nCommands);
    EXPECT_EQ(1, pSecondView->m_nCommands);

    // What no child handles reaches the frame.
    Command(ID_FRAME_COMMAND);
    EXPECT_EQ(1, m_pFrame->m_nFrameCommands);
}

TEST_F(MdiTest, NewWindowNumbersTheFramesOfADocument)
{
    // Without a child the command is disabled and does nothing.
    Command(ID_WINDOW_NEW);
    EXPECT_EQ(0, CountChildren());
    EXPECT_EQ(0, m_seam.m_nCalls);

    CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(nullptr, pDoc);
    CMDIChildWnd* pFirst = Active();
    // Opens a second frame on the same document. Only then do titles carry a number: Picture1
    // turns into Picture1:1 beside the new Picture1:2.
    Command(ID_WINDOW_NEW);
    ASSERT_EQ(2, CountChildren());
    CMDIChildWnd* pSecond = Active();
    ASSERT_NE(pFirst, pSecond);
    EXPECT_EQ(pDoc, pSecond->GetActiveDocument());
    EXPECT_EQ("Picture1:1", WindowText(pFirst->m_hWnd));
    EXPECT_EQ("Picture1:2", WindowText(pSecond->m_hWnd));

    // Another frame shows the document: closing this one asks nothing even
    // when modified, and the number goes from the one left.
    pDoc->SetModifiedFlag();
    pSecond->SendMessage(WM_CLOSE);
    EXPECT_EQ(1, CountChildren());
    EXPECT_EQ(0, g_nDocsDeleted);
    EXPECT_EQ(0, m_seam.m_nCalls);
    EXPECT_EQ("Picture1", WindowText(pFirst->m_hWnd));
}

// A window of the main frame that holds a child's view for that child, as
// a docked child's bar does.
class ViewHolder : public CWnd
{
public:
    const CView* m_pHeld = nullptr;
    CFrameWnd* m_pFor = nullptr;
    // NULL says that the view is not held here.
    CFrameWnd* GetHeldViewFrame(const CView* pView) const override { return pView == m_pHeld ? m_pFor : NULL; }
};

TEST_F(MdiTest, HeldViewCountsForTheFrameItIsHeldFor)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(nullptr, pDoc);
    CMDIChildWnd* pFirst = Active();
    CView* pView = pFirst->GetActiveView();
    ViewHolder holder;
    ASSERT_TRUE(holder.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame, 0x7F00));
    EXPECT_EQ((CFrameWnd*)pFirst, pView->GetOwnerFrame());
    // Set before the view moves, so that the holder can answer for it as soon as it becomes the
    // parent.
    holder.m_pHeld = pView;
    holder.m_pFor = pFirst;
    pView->SetParent(&holder);
    // The parent chain now runs through the holder to the main frame, while the owner frame must
    // still be the child named by the holder.
    EXPECT_EQ((CFrameWnd*)m_pFrame, pView->GetParentFrame());
    EXPECT_EQ((CFrameWnd*)pFirst, pView->GetOwnerFrame());

    Command(ID_WINDOW_NEW);
    ASSERT_EQ(2, CountChildren());
    CMDIChildWnd* pSecond = Active();
    EXPECT_EQ((CFrameWnd*)pSecond, ((CView*)pSecond->GetActiveView())->GetOwnerFrame());
    EXPECT_EQ("Picture1:1", WindowText(pFirst->m_hWnd));
    EXPECT_EQ("Picture1:2", WindowText(pSecond->m_hWnd));
    // The holder is not a frame, so numbering the document's frames must leave its text alone.
    EXPECT_EQ("", WindowText(holder.m_hWnd));

    // The held view is the last one left: its frame's close asks first.
    pSecond->SendMessage(WM_CLOSE);
    EXPECT_EQ("Picture1", WindowText(pFirst->m_hWnd));
    pDoc->SetModifiedFlag();
    m_seam.PushAnswer(IDCANCEL);
    pFirst->SendMessage(WM_CLOSE);
    EXPECT_EQ(1, m_seam.CountOf(UiCallMessageBox));
    EXPECT_TRUE(::IsWindow(pFirst->m_hWnd));
    pDoc->SetModifiedFlag(FALSE);
    // Moved back before holder goes out of scope, because destroying a window destroys its child
    // windows too.
    pView->SetParent(pFirst);
}

TEST_F(MdiTest, ModifiedDocumentAsksBeforeItsLastFrameCloses)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(nullptr, pDoc);
    HWND hChild = Active()->m_hWnd;
    pDoc->SetModifiedFlag();

    // The close runs to its end inside SendMessage, so the answer must be waiting before the call.
    m_seam.PushAnswer(IDCANCEL);
    ::SendMessageA(hChild, WM_CLOSE, 0, 0);
    ASSERT_EQ(1, m_seam.CountOf(UiCallMessageBox));
    EXPECT_STREQ("Save changes to Picture1?", m_seam.LastCall()->szText);
    // The low four bits of the type hold the set of buttons; icon and other flags are not
    // compared.
    EXPECT_EQ((UINT)MB_YESNOCANCEL, m_seam.LastCall()->nType & 0x0F);
    EXPECT_TRUE(::IsWindow(hChild));
    EXPECT_EQ(0, g_nDocsDeleted);

    // Closing the main frame asks again; "No" lets everything go.
    m_seam.PushAnswer(IDNO);
    m_app.m_pMainWnd = NULL;
    m_pFrame->SendMessage(WM_CLOSE);
    // The seam counts over the whole test: one box for the child's close and one for the frame's.
    EXPECT_EQ(2, m_seam.CountOf(UiCallMessageBox));
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(1, g_nDocsDeleted);
}

TEST_F(MdiTest, ChildAcceleratorsWorkFromTheFrameAndReachTheView)
{
    ACCEL accel = { FVIRTKEY, VK_F5, (WORD)ID_TEST_COMMAND };
    // Given to the template before the document is opened, so that the child is made with the
    // table in place.
    m_pTemplate->m_hAccelTable = ::CreateAcceleratorTableA(&accel, 1);
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(NULL));
    TestView* pView = ActiveView();

    // This message never passes through the queue. It is built as if the view had the focus, with
    // a repeat count of 1, and handed straight to the application.
    MSG msg = {};
    msg.hwnd = pView->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    msg.lParam = 1;
    EXPECT_TRUE(m_app.PreTranslateMessage(&msg));
    EXPECT_EQ(1, pView->m_nCommands);

    msg.wParam = VK_F6;
    // F6 is not in the table, so the key is left for normal dispatch.
    EXPECT_FALSE(m_app.PreTranslateMessage(&msg));
    EXPECT_EQ(1, pView->m_nCommands);
    ::DestroyAcceleratorTable(m_pTemplate->m_hAccelTable);
}

TEST_F(MdiTest, MaximizedChildWithoutEdgeTakesTheClientEdge)
{
    // Swapped before opening, since the frame class is used when the child is made.
    m_pTemplate->m_pFrameClass = RUNTIME_CLASS(FlatChild);
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(NULL));
    CMDIChildWnd* pChild = Active();
    HWND hClient = m_pFrame->m_hWndMDIClient;
    EXPECT_TRUE(::GetWindowLongA(hClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    pChild->MDIMaximize();
    BOOL bMaximized = FALSE;
    EXPECT_EQ(pChild, m_pFrame->MDIGetActive(&bMaximized));
    EXPECT_TRUE(bMaximized);
    EXPECT_FALSE(::GetWindowLongA(hClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    pChild->MDIRestore();
    EXPECT_TRUE(::GetWindowLongA(hClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    // A new child follows a maximized one maximized.
    pChild->MDIMaximize();
    ASSERT_NE(nullptr, m_pTemplate->OpenDocumentFile(NULL));
    EXPECT_NE(pChild, Active());
    EXPECT_TRUE(Active()->GetStyle() & WS_MAXIMIZE);
}

TEST_F(MdiTest, TemplateFailuresLeaveNothingBehind)
{
    // A document that cannot start takes its frame and itself away.
    g_bFailNewDocument = TRUE;
    EXPECT_EQ(nullptr, m_pTemplate->OpenDocumentFile(NULL));
    EXPECT_EQ(0, CountChildren());
    EXPECT_EQ(1, g_nDocsDeleted);
    // A null position means the template's document list is empty, so the failed document was also
    // taken off it.
    EXPECT_EQ(nullptr, m_pTemplate->GetFirstDocPosition());

    // A frame class that is not a frame makes no frame.
    g_bFailNewDocument = FALSE;
    // TestView can be created dynamically, so it is the check of the kind of object that has to
    // fail here, not the creation.
    m_pTemplate->m_pFrameClass = RUNTIME_CLASS(TestView);
    EXPECT_EQ(nullptr, m_pTemplate->OpenDocumentFile(NULL));
    EXPECT_EQ(0, CountChildren());
    // Both counts run on from the first failure: two documents deleted, but one message box in
    // all.
    EXPECT_EQ(2, g_nDocsDeleted);
    EXPECT_EQ(1, m_seam.CountOf(UiCallMessageBox));
}

} // namespace
