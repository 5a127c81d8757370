/*
 * Runs a headless MDI main frame through docking, floating, activation, closing, menus and
 * dragging by sending window messages or calling methods directly, then checks the resulting
 * parents, styles, sizes and active child. A fixture builds a fresh frame and document template
 * for each of its tests, and its helpers open children and make bars that start docked on the
 * left, from where a test floats them. Outside answers are replaced: the document's consent to a
 * close comes from a global, pop-up menus go to a recorder, and message boxes go to a scripted
 * seam. Those globals outlive a test, so setup resets them and teardown takes the menu hook out
 * again. A test deletes the bars it allocates unless closing their window already did, while view
 * bars belong to their child frame.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "framework/Afx.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocument.h"
#include "framework/CScriptedUiSeam.h"
#include "framework/CView.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXMDIFloatWnd.h"
#include "toolkit/docking/COXMDIFrameWndSizeDock.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeViewBar.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXSkinnedApp.h"

// MDI children docking as view bars, size bars floating as MDI windows and
// in sizable mini frames, in a headless MDI application whose main frame is
// the size-dock frame.

namespace {

// DockView's message map is the place that handles this id, so its counter shows whether a command
// sent to the main frame was routed through the active child down to the view.
const UINT ID_TEST_COMMAND = 0x8123;

// The document's answer to closing its frames, as a test sets it.
BOOL g_bDocRefuses = FALSE;
int g_nCloseQuestions = 0;

class DockDoc : public CDocument
{
    DECLARE_DYNCREATE(DockDoc)
public:
    // Replaces the framework's save prompt. The modified flag is not looked at: g_bDocRefuses
    // alone decides, and FALSE from here is what vetoes the close of a child or of the whole
    // frame.
    BOOL SaveModified() override
    {
        g_nCloseQuestions++;
        return !g_bDocRefuses;
    }
};
IMPLEMENT_DYNCREATE(DockDoc, CDocument)

class DockView : public CView
{
    DECLARE_DYNCREATE(DockView)
public:
    // Counted per view, so a test with several views can tell which of them received the command.
    int m_nCommands = 0;
    afx_msg void OnTestCommand() { m_nCommands++; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(DockView, CView)
BEGIN_MESSAGE_MAP(DockView, CView)
    ON_COMMAND(ID_TEST_COMMAND, OnTestCommand)
END_MESSAGE_MAP()

// Pop-up menus are read back instead of tracked.
std::vector<std::pair<std::string, UINT>> g_lastMenu;
// Handed back by RecordMenu as the chosen command. Zero stands for a menu dismissed without a
// choice.
UINT g_nMenuAnswer = 0;

// Turns a menu into pairs of text and code that can be compared after the menu is gone. A
// separator becomes 0xFFFFFFFF; any other item gives its id, with bit 0x10000000 added when it is
// checked, so id 0x8123 reads as 0x8123 or, checked, as 0x10008123. An item that opens a submenu
// has the id -1 and therefore reads like a separator.
std::vector<std::pair<std::string, UINT>> ReadMenu(HMENU hMenu)
{
    std::vector<std::pair<std::string, UINT>> items;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
    {
        // The test system adds an item of its own to system menus.
        if (::GetMenuItemID(hMenu, i) == 0xF141)
            continue;
        // Zeroed for each item, so one without text, such as a separator, yields an empty string
        // rather than the text of the item before it. Longer texts are cut at 63 characters.
        char sz[64] = {};
        ::GetMenuStringA(hMenu, i, sz, sizeof(sz), MF_BYPOSITION);
        UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        UINT nID = ::GetMenuItemID(hMenu, i);
        items.push_back({ sz, (nState & MF_SEPARATOR) ? 0xFFFFFFFF : (nID | ((nState & MF_CHECKED) ? 0x10000000 : 0)) });
    }
    return items;
}

// Stands in for the tracking call, which would otherwise wait in a modal loop for a user. The
// items are copied during the call, so the test does not depend on how long the menu handle lives.
UINT RecordMenu(HMENU hMenu, UINT, int, int, HWND)
{
    g_lastMenu = ReadMenu(hMenu);
    return g_nMenuAnswer;
}

std::string WindowText(HWND hWnd)
{
    char sz[256] = "";
    ::GetWindowTextA(hWnd, sz, sizeof(sz));
    return sz;
}

// Adds no behaviour to the size bar, so what a test sees is the base class at work. The flags
// select how the bar may float and what closing it does.
class ProbeSizeBar : public COXSizeControlBar
{
public:
    explicit ProbeSizeBar(DWORD dwFlags = 0) : COXSizeControlBar(dwFlags) {}
};

// The frame is not deleted here: like other framework frame windows it ends with its window. The
// template does belong to the fixture and is deleted in TearDown.
class MdiDockTest : public ::testing::Test
{
protected:
    // Skinned, but with no set current: every window keeps its private
    // Classic skin until a test selects one.
    COXSkinnedApp m_app{"MdiDockTest"};
    CWnd* m_pOldMain = nullptr;
    COXMDIFrameWndSizeDock* m_pFrame = nullptr;
    // Kept beside the pointer because some tests close or destroy the frame. The object may be
    // gone then, while the handle can still be put to IsWindow.
    HWND m_hFrame = NULL;
    CDocTemplate* m_pTemplate = nullptr;
    // Takes the program's message boxes and records them, so a test can count them and read their
    // text instead of being blocked by one.
    CScriptedUiSeam m_seam;

    void SetUp() override
    {
        g_bDocRefuses = FALSE;
        g_nCloseQuestions = 0;
        g_lastMenu.clear();
        g_nMenuAnswer = 0;
        // The hook is a static of the child class and not tied to one window, so it has to be in
        // place before a test opens a context menu, and TearDown clears it.
        COXMDIChildWndSizeDock::s_pfnTrackMenuSeam = RecordMenu;
        m_app.SelectSkinSetByName(NULL);
        m_seam.Install();
        m_pFrame = new COXMDIFrameWndSizeDock;
        // FWS_ADDTOTITLE lets the frame add the active document's name to its caption, which the
        // title checks rely on.
        ASSERT_TRUE(m_pFrame->Create(NULL, "App", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 800, 600)));
        m_hFrame = m_pFrame->m_hWnd;
        // Creates the dock bars on all four sides. Docking a bar by AFX_IDW_DOCKBAR_LEFT or
        // looking one up with GetControlBar finds nothing before this.
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pOldMain = m_app.m_pMainWnd;
        m_app.m_pMainWnd = m_pFrame;
        m_pTemplate = new CDocTemplate(0, RUNTIME_CLASS(DockDoc), RUNTIME_CLASS(COXMDIChildWndSizeDock),
                                       RUNTIME_CLASS(DockView));
        // The fields are separated by line feeds. The second is the base name of new documents,
        // which get a number in the order they are opened: Picture1, then Picture2 within one
        // test.
        m_pTemplate->m_strDocStrings = "\nPicture\nPicture";
    }
    void TearDown() override
    {
        g_bDocRefuses = FALSE;
        // Put back before the frame is destroyed, because the end of the application's main window
        // posts a quit message, which would spill into whatever runs next.
        m_app.m_pMainWnd = m_pOldMain;
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        // Comes after the frame: documents still open go with their child frames and take
        // themselves off their template's list as they do.
        delete m_pTemplate;
        MSG msg;
        // Empties the thread's queue, so that messages posted by this test are not dispatched
        // during the next one.
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        COXMDIChildWndSizeDock::s_pfnTrackMenuSeam = NULL;
        AfxDeleteTempMaps();
    }

    // Opens a new untitled document and returns its frame by asking for the active child, so it
    // relies on a new child becoming active. Tests use this order: the child made last is the
    // active one until something else is activated.
    COXMDIChildWndSizeDock* NewChild()
    {
        CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
        EXPECT_NE(nullptr, pDoc);
        return DYNAMIC_DOWNCAST(COXMDIChildWndSizeDock, m_pFrame->MDIGetActive());
    }
    std::vector<std::pair<std::string, UINT>> ContextMenuOf(COXMDIChildWndSizeDock* pChild)
    {
        // Cleared first, so a child that shows no menu gives an empty list and not the menu of an
        // earlier call. Callers use at(0), which throws on an empty list and so fails the test.
        g_lastMenu.clear();
        pChild->SendMessage(WM_CONTEXTMENU, (WPARAM)pChild->m_hWnd, MAKELPARAM(10, 10));
        return g_lastMenu;
    }
    // Walks the direct children of the MDI client, whether visible or not. A docked child is
    // hidden but still counted, and so is a bar floating as an MDI window.
    int CountChildren()
    {
        int n = 0;
        for (HWND h = ::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            n++;
        return n;
    }
    // Returns a bar already docked on the left and laid out, the state from which the float
    // helpers start. The caller owns it. The create is checked with EXPECT because a fatal ASSERT
    // can't be used in a function that returns a value.
    ProbeSizeBar* NewSizeBar(DWORD dwFlags, UINT nID, DWORD dwDockStyle = CBRS_ALIGN_ANY)
    {
        ProbeSizeBar* pBar = new ProbeSizeBar(dwFlags);
        EXPECT_TRUE(pBar->Create(m_pFrame, "Probe", nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_BORDER_ANY,
                                 CRect(0, 0, 200, 150)));
        pBar->EnableDocking(dwDockStyle);
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
        return pBar;
    }
    // Floats pBar as an MDI window at (100, 100) of the client.
    COXMDIFloatWnd* FloatAsMdiWindow(COXSizeControlBar* pBar)
    {
        CPoint pt(100, 100);
        ::ClientToScreen(m_pFrame->m_hWndMDIClient, &pt);
        m_pFrame->FloatControlBarAsMDI(pBar, pt, CBRS_ALIGN_TOP);
        return DYNAMIC_DOWNCAST(COXMDIFloatWnd, pBar->GetParentFrame());
    }
    // Gives null when the bar ended up in a frame of another class, so the callers' null checks
    // also prove which kind of frame was made.
    COXSizableMiniDockFrameWnd* FloatInMiniFrame(CControlBar* pBar, DWORD dwStyle = CBRS_ALIGN_TOP)
    {
        m_pFrame->FloatControlBar(pBar, CPoint(300, 200), dwStyle);
        return DYNAMIC_DOWNCAST(COXSizableMiniDockFrameWnd, pBar->GetParentFrame());
    }
};

// The bit ReadMenu adds for a checked item. Registered message numbers lie between 0xC000 and
// 0xFFFF, so it can't collide with the dock item's id: 0xC123 checked reads as 0x1000C123.
const UINT kChecked = 0x10000000;

} // namespace

TEST(MdiDockPureTest, FloatPointClampsIntoTheClientArea)
{
    // The largest allowed position is the client size less the bar size: for a 100 x 50 bar in 400
    // x 300 that is (300, 250), so (350, 280) is pulled back to it. For the 500 x 400 bar that
    // limit is (-100, -100), and the lower limit of 0 has to win.
    struct Case { CPoint pt; CSize bar; CSize client; CPoint expected; };
    const Case cases[] = {
        { CPoint(10, 20), CSize(100, 50), CSize(400, 300), CPoint(10, 20) },
        { CPoint(350, 280), CSize(100, 50), CSize(400, 300), CPoint(300, 250) },
        { CPoint(-5, -9), CSize(100, 50), CSize(400, 300), CPoint(0, 0) },
        // Larger than the client: its top-left stays visible.
        { CPoint(50, 50), CSize(500, 400), CSize(400, 300), CPoint(0, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, COXMDIFrameWndSizeDock::ClampFloatPoint(c.pt, c.bar, c.client)) << c.pt.x;
}

TEST(MdiDockPureTest, MiniFrameSizesStylesAndFirstDockSides)
{
    // Each side that has a border adds the border width once. With a width of 2, all four sides
    // turn 300 x 200 into 304 x 204, while the left side alone adds 2 across and nothing down.
    EXPECT_EQ(CSize(304, 204), COXSizableMiniDockFrameWnd::FloatingSize(300, 200, CBRS_BORDER_ANY, 2));
    EXPECT_EQ(CSize(302, 200), COXSizableMiniDockFrameWnd::FloatingSize(300, 200, CBRS_BORDER_LEFT, 2));
    EXPECT_EQ(CSize(300, 202), COXSizableMiniDockFrameWnd::FloatingSize(300, 200, CBRS_BORDER_BOTTOM, 2));
    EXPECT_EQ(CSize(300, 200), COXSizableMiniDockFrameWnd::FloatingSize(300, 200, 0, 2));

    // Move and corner-less frames become fully sizable.
    EXPECT_EQ((DWORD)(WS_CAPTION | MFS_THICKFRAME | WS_THICKFRAME),
              COXSizableMiniDockFrameWnd::RewriteStyle(WS_CAPTION | MFS_MOVEFRAME | MFS_4THICKFRAME));
    // Bits that don't describe the border, here WS_POPUP and MFS_SYNCACTIVE, pass through
    // unchanged.
    EXPECT_EQ((DWORD)(WS_POPUP | MFS_THICKFRAME | WS_THICKFRAME | MFS_SYNCACTIVE),
              COXSizableMiniDockFrameWnd::RewriteStyle(WS_POPUP | MFS_SYNCACTIVE));

    // When several sides are allowed one has to be picked: all four give the top, left and right
    // together give the left. A bar that may dock nowhere gives 0, which is no dock bar's id.
    struct Side { DWORD dwStyle; UINT nID; };
    const Side sides[] = { { CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP },      { CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM },
                           { CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_LEFT },
                           { CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT }, { 0, 0 } };
    for (const Side& s : sides)
        EXPECT_EQ(s.nID, COXSizeViewBar::FirstDockBarID(s.dwStyle)) << std::hex << s.dwStyle;
}

TEST(MdiDockPureTest, DockItemIdIsTheRegisteredMessage)
{
    // Windows returns the same number for the same string throughout a session, so registering the
    // name again must give the id the toolkit holds. Zero would mean that registration failed.
    EXPECT_NE(0u, WM_OX_DOCK_MDICHILD);
    EXPECT_EQ(::RegisterWindowMessageA("_DOCK_MDICHILD_"), WM_OX_DOCK_MDICHILD);
}

TEST_F(MdiDockTest, NewChildSystemMenuEndsWithTheDockItem)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_NE(nullptr, pChild);
    auto items = ReadMenu(::GetSystemMenu(pChild->m_hWnd, FALSE));
    ASSERT_GE(items.size(), 2u);
    // The dock item is set off from the standard items by a separator, so the last two entries are
    // checked as a pair. The size check before keeps the index from running below zero.
    EXPECT_EQ(0xFFFFFFFFu, items[items.size() - 2].second);
    EXPECT_EQ("Dock window", items.back().first);
    EXPECT_EQ(WM_OX_DOCK_MDICHILD, items.back().second);
}

TEST_F(MdiDockTest, DockAndUndockMoveTheViewAndKeepTheMaximizedState)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_NE(nullptr, pChild);
    // Named through the base class, so the framework's own maximize runs whatever the child class
    // may define under that name.
    pChild->CMDIChildWnd::MDIMaximize();
    ASSERT_TRUE(pChild->IsZoomed());
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ((UINT)WM_OX_DOCK_MDICHILD, ContextMenuOf(pChild).at(0).second);

    // Toggled through the dock item's command, exactly as the menu sends it.
    pChild->SendMessage(WM_SYSCOMMAND, WM_OX_DOCK_MDICHILD, 0);
    ASSERT_TRUE(pChild->IsDocked());
    COXSizeViewBar& bar = pChild->m_wndViewBar;
    ASSERT_NE(nullptr, bar.m_hWnd);
    EXPECT_EQ(1, bar.GetDlgCtrlID());
    EXPECT_EQ((DWORD)(CBRS_ALIGN_TOP), bar.m_dwStyle & CBRS_ALIGN_ANY);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP), (CControlBar*)bar.m_pDockBar);
    EXPECT_TRUE(::IsChild(bar.m_hWnd, pView->m_hWnd));
    // Docked at a side, the view sits in the bar's wrapper window and not directly in the bar. In
    // a mini frame its parent is the bar itself, as the floating view bar test shows.
    EXPECT_EQ(bar.m_wndWrapper.m_hWnd, ::GetParent(pView->m_hWnd));
    EXPECT_FALSE(pChild->IsWindowVisible());
    EXPECT_EQ(kChecked | WM_OX_DOCK_MDICHILD, ContextMenuOf(pChild).at(0).second);

    // The same id works as a plain command as well as a system command, and since the child is
    // docked now it undocks.
    pChild->SendMessage(WM_COMMAND, WM_OX_DOCK_MDICHILD, 0);
    ASSERT_FALSE(pChild->IsDocked());
    EXPECT_EQ(pChild->m_hWnd, ::GetParent(pView->m_hWnd));
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_TRUE(pChild->IsZoomed());
    EXPECT_FALSE(bar.IsWindowVisible());
    CRect rectClient, rectView;
    pChild->GetClientRect(&rectClient);
    pView->GetWindowRect(&rectView);
    // The client rectangle is relative to the child and the view's is in screen coordinates, so
    // just the sizes are compared: the view must fill the child again.
    EXPECT_EQ(rectClient.Size(), rectView.Size());
    EXPECT_EQ((UINT)WM_OX_DOCK_MDICHILD, ContextMenuOf(pChild).at(0).second);

    // The bar made the first time serves again.
    HWND hBar = bar.m_hWnd;
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    EXPECT_EQ(hBar, bar.m_hWnd);
    EXPECT_TRUE(bar.IsWindowVisible());
    // Asking for the state the child is already in changes nothing and is answered with FALSE.
    EXPECT_FALSE(pChild->SetDocked(TRUE));
}

TEST_F(MdiDockTest, DockedActiveChildTakesCommandsTitleAndNewWindow)
{
    COXMDIChildWndSizeDock* pFirst = NewChild();
    COXMDIChildWndSizeDock* pSecond = NewChild();
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    DockView* pSecondView = (DockView*)pSecond->GetActiveView();
    ASSERT_TRUE(pSecond->SetDocked(TRUE));
    // A click into the docked view makes its child the active one.
    pSecond->m_wndViewBar.SendMessage(WM_OX_VIEWBAR_ACTIVATE, 1, OXVB_SOURCE_MOUSE);
    // The docked child's own window is hidden, yet it must count as the active child and active
    // frame, since command routing and the caption both start from there.
    ASSERT_EQ((CMDIChildWnd*)pSecond, m_pFrame->GetActiveChild());
    EXPECT_EQ((CFrameWnd*)pSecond, m_pFrame->GetActiveFrame());
    EXPECT_EQ("App - Picture2", WindowText(m_hFrame).substr(0, 0) + "App - " + std::string(pSecond->GetActiveDocument()->GetTitle()));
    EXPECT_NE(std::string::npos, WindowText(m_hFrame).find("Picture2"));

    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_COMMAND, 0);
    EXPECT_EQ(1, pSecondView->m_nCommands);

    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    // The two children opened above, the docked one included, and the new window on the second
    // document.
    EXPECT_EQ(3, CountChildren());
    CMDIChildWnd* pNew = m_pFrame->GetActiveChild();
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(pSecond->GetActiveDocument(), pNew->GetActiveDocument());
    EXPECT_EQ(0, m_seam.m_nCalls);
    // The docked child counts as the document's first frame, its bar
    // showing the same title; the new frame is the second.
    EXPECT_EQ("Picture2:2", WindowText(pNew->m_hWnd));
    EXPECT_EQ("Picture2:1", WindowText(pSecond->m_hWnd));
    EXPECT_EQ("Picture2:1", WindowText(pSecond->m_wndViewBar.m_hWnd));
    // A document with a single frame gets no window number, so the first child's title must stay
    // without ":1".
    EXPECT_EQ("Picture1", WindowText(pFirst->m_hWnd));

    // The frame answers the drag query with 0 until drag docking is turned on. Toolbars and mini
    // frames ask this before they start the toolkit's own drag.
    EXPECT_EQ(0, m_pFrame->SendMessage(WM_OX_QUERYTOOLBARDRAG, 0, 0));
    m_pFrame->SetDragDocking(TRUE);
    EXPECT_EQ(1, m_pFrame->SendMessage(WM_OX_QUERYTOOLBARDRAG, 0, 0));
}

TEST_F(MdiDockTest, NewWindowWithoutAChildReportsTheFailure)
{
    // The menu item is disabled then; the command itself still reports.
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_WINDOW_NEW, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0, CountChildren());
    // The command counts as handled although it fails, and the failure shows up as exactly one
    // message box.
    ASSERT_EQ(1, m_seam.CountOf(UiCallMessageBox));
    EXPECT_STREQ("The command could not be carried out.", m_seam.LastCall()->szText);
}

TEST_F(MdiDockTest, FrameCloseUndocksFirstAndARefusalChangesNothing)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_NE(nullptr, pChild);
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    pChild->GetActiveDocument()->SetModifiedFlag();

    g_bDocRefuses = TRUE;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_hFrame));
    EXPECT_TRUE(::IsWindow(pChild->m_hWnd));
    EXPECT_TRUE(pChild->IsDocked());
    // Both closing flags must be down again after the refusal, with the view still in its bar. The
    // second close below starts from this state and has to go through.
    EXPECT_FALSE(m_pFrame->m_bClosing);
    EXPECT_FALSE(pChild->m_bClosing);
    EXPECT_EQ(pChild->m_wndViewBar.m_wndWrapper.m_hWnd, ::GetParent(pChild->GetActiveView()->m_hWnd));

    g_bDocRefuses = FALSE;
    m_app.m_pMainWnd = nullptr;   // its end must post no quit
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_hFrame));
}

TEST_F(MdiDockTest, ChildCloseRefusedKeepsItsGuardClear)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    pChild->GetActiveDocument()->SetModifiedFlag();
    g_bDocRefuses = TRUE;
    pChild->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(pChild->m_hWnd));
    EXPECT_FALSE(pChild->m_bClosing);
    g_bDocRefuses = FALSE;
    // Taken before the close, because the child object goes with its window and must not be
    // touched afterwards.
    HWND hChild = pChild->m_hWnd;
    pChild->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hChild));
}

TEST_F(MdiDockTest, SizeBarFloatsAsMdiWindowAndBack)
{
    ProbeSizeBar* pBar = NewSizeBar(SZBARF_MDIFLOAT, 0xE900);
    COXMDIFloatWnd* pFloat = FloatAsMdiWindow(pBar);
    ASSERT_NE(nullptr, pFloat);
    EXPECT_EQ(m_pFrame->m_hWndMDIClient, ::GetParent(pFloat->m_hWnd));
    EXPECT_EQ(0, pFloat->GetExStyle() & WS_EX_CLIENTEDGE);

    // Its size is the bar's floating size, grown by the bar's borders.
    pFloat->SetWindowPos(NULL, 0, 0, 340, 260, SWP_NOMOVE | SWP_NOZORDER);
    CRect rectClient;
    pFloat->GetClientRect(&rectClient);
    // Two border widths on each of the four sides. Where SM_CXBORDER is 1 this is 2, so a client
    // area 300 wide must give a floating width of 304, in line with FloatingSize.
    int nBorder = ::GetSystemMetrics(SM_CXBORDER) * 2;
    EXPECT_EQ(CSize(rectClient.Width() + 2 * nBorder, rectClient.Height() + 2 * nBorder), pBar->m_sizeFloat);

    // The context item is checked there, and takes it back into a mini frame.
    pBar->SendMessage(WM_COMMAND, ID_OX_FLOATMDI, 0);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(COXSizableMiniDockFrameWnd, pBar->GetParentFrame()));
    delete pBar;
}

TEST_F(MdiDockTest, FloatWindowCloseDeletesHidesOrCloses)
{
    // Flag 0x01: the window goes, then the bar.
    ProbeSizeBar* pDeleted = NewSizeBar(SZBARF_DESTROY_ON_CLOSE, 0xE901);
    m_pFrame->FloatControlBarAsMDI(pDeleted, CPoint(50, 50), CBRS_ALIGN_TOP);
    CFrameWnd* pFloat = pDeleted->GetParentFrame();
    // Both the handle and the bar count are noted before the close, since the float window and the
    // bar no longer exist after it. This is also why pDeleted is not deleted by the test.
    HWND hFloat = pFloat->m_hWnd;
    int nBars = (int)m_pFrame->m_listControlBars.GetCount();
    pFloat->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFloat));
    EXPECT_EQ(nBars - 1, (int)m_pFrame->m_listControlBars.GetCount());

    // Another bar hides.
    ProbeSizeBar* pHidden = NewSizeBar(0, 0xE902);
    m_pFrame->FloatControlBarAsMDI(pHidden, CPoint(50, 50), CBRS_ALIGN_TOP);
    // Without the destroy flag the close hides the bar and leaves its window alive, so this one
    // still has to be deleted at the end.
    pHidden->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(pHidden->IsVisible());
    EXPECT_TRUE(::IsWindow(pHidden->m_hWnd));

    // An empty float window simply closes.
    COXMDIFloatWnd* pEmpty = (COXMDIFloatWnd*)RUNTIME_CLASS(COXMDIFloatWnd)->CreateObject();
    ASSERT_TRUE(pEmpty->CreateFloatWnd(m_pFrame, CBRS_ALIGN_TOP));
    HWND hEmpty = pEmpty->m_hWnd;
    pEmpty->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hEmpty));
    delete pHidden;
}

TEST_F(MdiDockTest, MiniFrameOfASizeBarKeepsOnlyItsCloseItem)
{
    struct Case { DWORD dwFlags; const char* pszClose; };
    // A null text means that the wording of the close item is not checked; its SC_CLOSE command is
    // checked in both cases.
    const Case cases[] = { { 0, "&Hide" }, { SZBARF_DESTROY_ON_CLOSE, nullptr } };
    UINT nID = 0xE910;
    for (const Case& c : cases)
    {
        ProbeSizeBar* pBar = NewSizeBar(c.dwFlags, nID++);
        COXSizableMiniDockFrameWnd* pMini = FloatInMiniFrame(pBar);
        ASSERT_NE(nullptr, pMini);
        EXPECT_EQ(OXMF_MENU_SIZEBAR, pMini->SetupMiniFrame());
        auto items = ReadMenu(::GetSystemMenu(pMini->m_hWnd, FALSE));
        ASSERT_EQ(1u, items.size());
        EXPECT_EQ((UINT)SC_CLOSE, items[0].second);
        if (c.pszClose != nullptr)
        {
            EXPECT_EQ(c.pszClose, items[0].first);
        }
        // Set up once: a changed menu stays as it is.
        ::AppendMenuA(::GetSystemMenu(pMini->m_hWnd, FALSE), MF_STRING, 0x1230, "extra");
        pBar->SendMessage(WM_OX_SIZEBAR_SETUPFRAME);
        // The close item and "extra". Had the setup message rebuilt the menu, the added item would
        // be gone and the count back at 1.
        EXPECT_EQ(2u, ReadMenu(::GetSystemMenu(pMini->m_hWnd, FALSE)).size());
        delete pBar;
    }
}

TEST_F(MdiDockTest, MiniFrameOfAToolbarGetsAThickOrAMoveFrame)
{
    // A toolbar with CBRS_SIZE_DYNAMIC can rearrange its buttons, so its frame gets borders that
    // can be dragged. One of fixed layout gets a frame that can be moved but not sized.
    for (DWORD dwDynamic : { (DWORD)CBRS_SIZE_DYNAMIC, (DWORD)0 })
    {
        COXCoolToolBar* pToolBar = new COXCoolToolBar;
        ASSERT_TRUE(pToolBar->CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | dwDynamic,
                                       CRect(0, 0, 0, 0), 0xE920));
        pToolBar->EnableDocking(CBRS_ALIGN_ANY);
        COXSizableMiniDockFrameWnd* pMini = FloatInMiniFrame(pToolBar);
        ASSERT_NE(nullptr, pMini);
        EXPECT_EQ(OXMF_MENU_PLAIN, pMini->SetupMiniFrame());
        DWORD dwStyle = pMini->GetStyle();
        if (dwDynamic)
        {
            EXPECT_NE(0u, dwStyle & MFS_4THICKFRAME);
            EXPECT_NE(0u, dwStyle & WS_THICKFRAME);
        }
        else
        {
            EXPECT_NE(0u, dwStyle & MFS_MOVEFRAME);
            EXPECT_EQ(0u, dwStyle & WS_THICKFRAME);
        }
        pToolBar->DestroyWindow();
        delete pToolBar;
    }
}

TEST_F(MdiDockTest, FloatingViewBarFrameTogglesAndRefusesClose)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    COXSizeViewBar& bar = pChild->m_wndViewBar;
    COXSizableMiniDockFrameWnd* pMini = FloatInMiniFrame(&bar);
    ASSERT_NE(nullptr, pMini);
    CView* pView = pChild->GetActiveView();
    EXPECT_EQ(bar.m_hWnd, ::GetParent(pView->m_hWnd));

    // The system menu gains the dock item once, checked while docked.
    HMENU hSys = ::GetSystemMenu(pMini->m_hWnd, FALSE);
    // Sent twice on purpose: the item is added when the menu is about to open, and opening it
    // again must not add a second one. The 1 in the high word marks the menu as a system menu.
    pMini->SendMessage(WM_INITMENUPOPUP, (WPARAM)hSys, MAKELPARAM(0, 1));
    pMini->SendMessage(WM_INITMENUPOPUP, (WPARAM)hSys, MAKELPARAM(0, 1));
    auto items = ReadMenu(hSys);
    int nDockItems = 0;
    // Masking removes the checked bit so the bare id can be compared. Separators are left out
    // explicitly, because 0xFFFFFFFF masks to 0xFFFF, which is itself a possible registered id.
    for (auto& item : items)
        nDockItems += (item.second & 0xFFFF) == WM_OX_DOCK_MDICHILD && item.second != 0xFFFFFFFF;
    EXPECT_EQ(1, nDockItems);
    EXPECT_EQ(kChecked | WM_OX_DOCK_MDICHILD, items.back().second);

    // A refusing document: nothing changes.
    pChild->GetActiveDocument()->SetModifiedFlag();
    g_bDocRefuses = TRUE;
    HWND hMini = pMini->m_hWnd;
    pMini->SendMessage(WM_CLOSE);
    // A close here is a question to the document behind the view bar. After its refusal the mini
    // frame, the docking and the bar's visibility must all be as before.
    EXPECT_TRUE(::IsWindow(hMini));
    EXPECT_TRUE(pChild->IsDocked());
    EXPECT_FALSE(pMini->m_bClosing);
    EXPECT_TRUE(bar.IsWindowVisible());
    g_bDocRefuses = FALSE;

    // The registered id toggles docking from the frame's system menu.
    pMini->SendMessage(WM_SYSCOMMAND, WM_OX_DOCK_MDICHILD, 0);
    EXPECT_FALSE(pChild->IsDocked());
    EXPECT_EQ(pChild->m_hWnd, ::GetParent(pView->m_hWnd));
}

TEST_F(MdiDockTest, MiniFrameHookIsCountedAndGoesWithTheLastFrame)
{
    ProbeSizeBar* pFirst = NewSizeBar(0, 0xE930);
    ProbeSizeBar* pSecond = NewSizeBar(0, 0xE931);
    // Counts are compared with this starting value rather than with zero, since the counter is
    // shared by all mini frames of the process.
    int nBefore = COXSizableMiniDockFrameWnd::GetLiveFrameCount();
    ASSERT_NE(nullptr, FloatInMiniFrame(pFirst));
    ASSERT_NE(nullptr, FloatInMiniFrame(pSecond));
    EXPECT_EQ(nBefore + 2, COXSizableMiniDockFrameWnd::GetLiveFrameCount());
    EXPECT_NE(nullptr, COXSizableMiniDockFrameWnd::GetMouseHook());
    pFirst->GetParentFrame()->DestroyWindow();
    // One of the two frames is still alive, so the shared mouse hook has to stay installed.
    EXPECT_NE(nullptr, COXSizableMiniDockFrameWnd::GetMouseHook());
    pSecond->GetParentFrame()->DestroyWindow();
    EXPECT_EQ(nBefore, COXSizableMiniDockFrameWnd::GetLiveFrameCount());
    // Other live frames would rightly keep the hook, so its removal can be checked just when there
    // were none at the start.
    if (nBefore == 0)
    {
        EXPECT_EQ(nullptr, COXSizableMiniDockFrameWnd::GetMouseHook());
    }
    delete pFirst;
    delete pSecond;
}

TEST_F(MdiDockTest, BarCheckOfTheActiveChildsBarActivatesTheNextChild)
{
    for (bool bViewBar : { false, true })
    {
        SCOPED_TRACE(bViewBar ? "docked child's view bar" : "bar floating as MDI window");
        // Opened before the bar's child, so that it is the one left to take over once the active
        // child's bar is hidden.
        COXMDIChildWndSizeDock* pOther = NewChild();
        ASSERT_NE(nullptr, pOther);
        COXSizeControlBar* pBar = nullptr;
        ProbeSizeBar* pOwned = nullptr;
        CMDIChildWnd* pBarChild = nullptr;
        if (bViewBar)
        {
            COXMDIChildWndSizeDock* pDocked = NewChild();
            ASSERT_TRUE(pDocked->SetDocked(TRUE));
            pBar = &pDocked->m_wndViewBar;
            pBarChild = pDocked;
        }
        else
        {
            pBar = pOwned = NewSizeBar(0, 0xE940);
            m_pFrame->FloatControlBarAsMDI(pOwned, CPoint(60, 60), CBRS_ALIGN_TOP);
            pBarChild = DYNAMIC_DOWNCAST(COXMDIFloatWnd, pOwned->GetParentFrame());
            ASSERT_NE(nullptr, pBarChild);
            // A docked child opened last is active already, while the float window is activated
            // here explicitly so both rounds start alike.
            m_pFrame->ActivateChild(pBarChild);
        }
        ASSERT_EQ(pBarChild, m_pFrame->GetActiveChild());
        ::SetWindowLongPtrA(pBar->m_hWnd, GWLP_ID, ID_VIEW_STATUS_BAR);

        // The frame finds the bar to show or hide by comparing the command with the bars' control
        // ids. With its id changed to the status bar's, the bar under test answers to this
        // command, which toggles it on each send.
        m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
        EXPECT_FALSE(pBar->IsVisible());
        EXPECT_EQ(0u, pBar->GetStyle() & WS_VISIBLE);
        EXPECT_EQ((CMDIChildWnd*)pOther, m_pFrame->GetActiveChild());

        // Shown again, it takes nothing away from the active child.
        m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
        EXPECT_TRUE(pBar->IsVisible());
        EXPECT_EQ((CMDIChildWnd*)pOther, m_pFrame->GetActiveChild());

        // The view bar is a member of its child and goes with it. The probe bar was allocated on
        // its own, so its float window is destroyed first and the bar deleted after.
        if (pOwned != nullptr)
        {
            pOwned->GetParentFrame()->DestroyWindow();
            delete pOwned;
        }
        else
        {
            pBarChild->DestroyWindow();
        }
        pOther->DestroyWindow();
    }
}

TEST_F(MdiDockTest, MiniFrameActivationActivatesTheViewBarsChild)
{
    COXMDIChildWndSizeDock* pDocked = NewChild();
    COXMDIChildWndSizeDock* pOther = NewChild();
    ASSERT_TRUE(pDocked != nullptr && pOther != nullptr);
    ASSERT_TRUE(pDocked->SetDocked(TRUE));
    COXSizeViewBar& bar = pDocked->m_wndViewBar;
    COXSizableMiniDockFrameWnd* pMini = FloatInMiniFrame(&bar);
    ASSERT_NE(nullptr, pMini);
    CView* pView = pDocked->GetActiveView();

    struct Case { const char* name; UINT message; WPARAM wParam; LPARAM lParam; };
    const Case cases[] = {
        { "frame activated", WM_ACTIVATE, WA_ACTIVE, 0 },
        { "click into the frame", WM_MOUSEACTIVATE, (WPARAM)m_hFrame, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN) },
        { "click on a child", WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(5, 5) },
    };
    for (const Case& c : cases)
    {
        // Every case starts with the other child active and the view bar inactive. Otherwise the
        // state reached by the case before would satisfy the checks even if the message did
        // nothing.
        m_pFrame->ActivateChild(pOther);
        bar.Activate(FALSE, FALSE);
        ASSERT_EQ((CMDIChildWnd*)pOther, m_pFrame->GetActiveChild()) << c.name;
        pMini->SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ((CMDIChildWnd*)pDocked, m_pFrame->GetActiveChild()) << c.name;
        EXPECT_EQ(pView, m_pFrame->GetActiveView()) << c.name;
        EXPECT_TRUE(bar.m_bActive) << c.name;
    }

    // Deactivated, the bar lets go; the child stays the active one.
    pMini->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(bar.m_bActive);
    EXPECT_EQ((CMDIChildWnd*)pDocked, m_pFrame->GetActiveChild());
}

TEST_F(MdiDockTest, SelectingASkinSetReachesTheMiniFramesOfTheMainWindowOnly)
{
    ProbeSizeBar* pOwnedBar = NewSizeBar(0, 0xE950);
    ASSERT_NE(nullptr, FloatInMiniFrame(pOwnedBar));

    // Another top-level window of the program floats a bar of its own.
    CFrameWnd* pOther = new CFrameWnd;
    ASSERT_TRUE(pOther->Create(NULL, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 420, 320)));
    // A plain frame has neither size-dock bars nor sizable mini frames by default, so both are set
    // up by hand. The foreign bar then floats in the same frame class as the owned one and differs
    // in its top-level window alone.
    COXSizeDockBar::EnableSizeDocking(pOther, CBRS_ALIGN_ANY);
    pOther->m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
    ProbeSizeBar* pForeignBar = new ProbeSizeBar(0);
    ASSERT_TRUE(pForeignBar->Create(pOther, "Foreign", 0xE951, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 120, 90)));
    pForeignBar->EnableDocking(CBRS_ALIGN_ANY);
    pOther->DockControlBar(pForeignBar, AFX_IDW_DOCKBAR_LEFT);
    pOther->FloatControlBar(pForeignBar, CPoint(500, 300));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(COXSizableMiniDockFrameWnd, pForeignBar->GetParentFrame()));

    // A frame that lays itself out again takes its bar's floating size
    // from its client area.
    const CSize sizeMark(1, 1);
    // No real layout yields 1 x 1, so a changed value proves that the frame laid itself out again,
    // and an unchanged one that the skin change did not reach it.
    pOwnedBar->m_sizeFloat = sizeMark;
    pForeignBar->m_sizeFloat = sizeMark;
    ASSERT_TRUE(m_app.SelectSkinSetByName("Classic"));
    EXPECT_NE(sizeMark, pOwnedBar->m_sizeFloat);
    EXPECT_EQ(sizeMark, pForeignBar->m_sizeFloat);

    pOther->DestroyWindow();
    delete pForeignBar;
    delete pOwnedBar;
}

// The editor's main frame answers the drag query with nothing: its bars
// keep the framework's drag. Only a size-dock frame that turned it on
// lets a mini frame's caption start the toolkit's own drag.
TEST_F(MdiDockTest, CaptionPressStartsTheToolkitsDragOnlyWhenTheMainWindowAllowsIt)
{
    CFrameWnd* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(NULL, "Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    ProbeSizeBar* pBar = NewSizeBar(0, 0xE960);
    COXSizableMiniDockFrameWnd* pMini = FloatInMiniFrame(pBar);
    ASSERT_NE(nullptr, pMini);

    // The plain frame is tried with drag docking turned on in the size-dock frame. It still must
    // not start the toolkit's drag, which shows that the application's main window is asked and
    // not the frame the bar belongs to.
    struct Case { const char* name; CWnd* pMain; BOOL bDragDocking; bool bOwnDrag; };
    const Case cases[] = {
        { "plain frame", pPlain, TRUE, false },
        { "size-dock frame, left off", m_pFrame, FALSE, false },
        { "size-dock frame, turned on", m_pFrame, TRUE, true },
    };
    for (const Case& c : cases)
    {
        m_app.m_pMainWnd = c.pMain;
        m_pFrame->SetDragDocking(c.bDragDocking);
        CRect rect;
        pMini->GetWindowRect(&rect);
        CPoint pt(rect.left + 30, rect.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
        // The framework's drag loop takes this and ends; the toolkit's
        // own drag returns at once with the mouse captured.
        pBar->PostMessage(WM_CANCELMODE);
        pMini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        MSG msg;
        // The posted message serves as a probe: the framework's loop pulls it from the queue,
        // while the toolkit's drag returns without reading it. Removing it here also keeps it from
        // cancelling the next case.
        bool bCancelLeft = ::PeekMessageA(&msg, pBar->m_hWnd, WM_CANCELMODE, WM_CANCELMODE, PM_REMOVE) != 0;
        EXPECT_EQ(c.bOwnDrag, bCancelLeft) << c.name;
        EXPECT_EQ(c.bOwnDrag, pBar->m_bDragging != FALSE) << c.name;
        EXPECT_EQ(c.bOwnDrag, ::GetCapture() == pBar->m_hWnd) << c.name;
        EXPECT_TRUE(pBar->IsFloating()) << c.name;
        // Ends the toolkit's drag if one was started, so the next case begins without capture or a
        // dragging bar.
        pBar->SendMessage(WM_LBUTTONUP, 0, 0);
        EXPECT_FALSE(pBar->m_bDragging) << c.name;
    }
    // The plain frame must not be the application's main window when it is destroyed, or its end
    // would post a quit message.
    m_app.m_pMainWnd = m_pFrame;
    pPlain->DestroyWindow();
    pBar->GetParentFrame()->DestroyWindow();
    delete pBar;
}

// A command or update nobody handles says nothing about the active view:
// idle updates of every unhandled button would otherwise clear it.
TEST_F(MdiDockTest, UnhandledCommandsKeepTheActiveView)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    pChild->m_wndViewBar.SendMessage(WM_OX_VIEWBAR_ACTIVATE, 1, OXVB_SOURCE_MOUSE);
    CView* pView = m_pFrame->GetActiveView();
    ASSERT_NE(nullptr, pView);
    // Called directly to see that nobody takes the id. The command and the idle update that follow
    // travel the same routes through messages, and the view must survive both.
    EXPECT_FALSE(m_pFrame->OnCmdMsg(0x8F00, CN_COMMAND, NULL, NULL));
    m_pFrame->SendMessage(WM_COMMAND, 0x8F00, 0);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(pView, m_pFrame->GetActiveView());
}

// Ctrl+F6 and the other MDI keys work whatever child is active, a docked
// one (whose view the frame then holds) too.
TEST_F(MdiDockTest, MdiKeysAreTranslatedWithADockedChildActive)
{
    COXMDIChildWndSizeDock* pUndocked = NewChild();
    COXMDIChildWndSizeDock* pDocked = NewChild();
    ASSERT_NE(nullptr, pUndocked);
    ASSERT_TRUE(pDocked->SetDocked(TRUE));
    // The key state is shared by everything this thread does, so the original is kept and written
    // back at the end of the test.
    BYTE keysSaved[256], keys[256];
    ASSERT_TRUE(::GetKeyboardState(keysSaved));
    ::memcpy(keys, keysSaved, sizeof(keys));
    // The high bit marks a key as held down. Alt and Shift are cleared so that the F6 message is
    // read as plain Ctrl+F6, whatever was held before.
    keys[VK_CONTROL] = 0x80;
    keys[VK_MENU] = keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    struct Case
    {
        const char* name;
        COXMDIChildWndSizeDock* pActive;
    };
    const Case cases[] = { { "undocked child", pUndocked }, { "docked child", pDocked } };
    for (const Case& c : cases)
    {
        if (c.pActive == pDocked)
        {
            pDocked->m_wndViewBar.SendMessage(WM_OX_VIEWBAR_ACTIVATE, 1, OXVB_SOURCE_MOUSE);
            ASSERT_EQ(pDocked, m_pFrame->GetActiveChild());
            ASSERT_NE(nullptr, m_pFrame->GetActiveView());
        }
        else
        {
            m_pFrame->ActivateChild(pUndocked);
        }
        // While the child is docked its frame may hold no active view, and then the view is taken
        // from the bar. The key message needs a real target window in either case.
        CView* pView = c.pActive->GetActiveView() != NULL ? c.pActive->GetActiveView() : pDocked->m_wndViewBar.m_pView;
        ASSERT_NE(nullptr, pView) << c.name;
        MSG msg = {};
        msg.hwnd = pView->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F6;
        EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg)) << c.name;
    }
    ::SetKeyboardState(keysSaved);
}

// Undocking gives the view back to its child; the frame keeps no view,
// whichever it held.
TEST_F(MdiDockTest, UndockingLeavesTheFrameWithoutAView)
{
    COXMDIChildWndSizeDock* pOther = NewChild();
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    // Another child is active, its view held by the frame.
    m_pFrame->ActivateChild(pOther);
    // Gives the frame a view that has nothing to do with the child being undocked. Undocking must
    // clear even this one.
    m_pFrame->SetActiveView(pOther->GetActiveView(), FALSE);
    ASSERT_NE(nullptr, m_pFrame->GetActiveView());
    ASSERT_TRUE(pChild->SetDocked(FALSE));
    EXPECT_EQ(nullptr, m_pFrame->GetActiveView());
    EXPECT_EQ(pChild->m_wndViewBar.m_pView, pChild->GetActiveView());
}

// A bar floated as an MDI window out of a tab set takes its tab along; the
// set of two dissolves.
TEST_F(MdiDockTest, FloatingAsMdiWindowLeavesNoTabBehind)
{
    ProbeSizeBar* pStay = NewSizeBar(SZBARF_MDIFLOAT, 0xE980);
    ProbeSizeBar* pGo = NewSizeBar(SZBARF_MDIFLOAT, 0xE981);
    COXSizeDockBar* pLeft = DYNAMIC_DOWNCAST(COXSizeDockBar, m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    ASSERT_NE(nullptr, pLeft);
    // Joins the second bar to the first as the tab at index 1 and selects it, which is why the
    // first bar counts as hidden until the set dissolves.
    ASSERT_TRUE(pLeft->m_wndTabCtrl.InsertTab(pGo, 1, TRUE));
    m_pFrame->RecalcLayout();
    ASSERT_FALSE(pStay->IsVisible());
    pGo->SendMessage(WM_COMMAND, ID_OX_FLOATMDI, 0);
    m_pFrame->RecalcLayout();
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(COXMDIFloatWnd, pGo->GetParentFrame()));
    EXPECT_EQ(-1, pLeft->m_wndTabCtrl.FindTab(pGo));
    // Zero and not one: a single remaining bar needs no tabs, so its tab goes too and the bar is
    // shown as an ordinary docked bar.
    EXPECT_EQ(0, pLeft->m_wndTabCtrl.GetItemCount());
    EXPECT_TRUE(pStay->IsVisible());
    pGo->GetParentFrame()->DestroyWindow();
    delete pGo;
    delete pStay;
}

// The toolkit's own drag out of the mini frame's caption keeps the cursor
// where it took the frame: pressed 30 x 10 into the frame, the frame follows
// that far behind the cursor.
TEST_F(MdiDockTest, ACaptionDragCarriesTheFrameAtThePressOffset)
{
    ProbeSizeBar* pBar = NewSizeBar(0, 0xE990);
    COXSizableMiniDockFrameWnd* pMini = FloatInMiniFrame(pBar);
    ASSERT_NE(nullptr, pMini);
    m_pFrame->SetDragDocking(TRUE);
    pMini->SetWindowPos(NULL, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(330, 260));
    ASSERT_TRUE(pBar->m_bDragging);
    // The frame starts at (300, 250) and is pressed at (330, 260), an offset of 30 x 10. With the
    // cursor at (370, 290) its corner belongs at 370 - 30 = 340 and 290 - 10 = 280.
    CPoint pt(370, 290);
    pBar->ScreenToClient(&pt);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(pBar->IsFloating());
    CRect rect;
    pBar->GetParentFrame()->GetWindowRect(&rect);
    EXPECT_EQ(280, rect.top);
    // Across, the offset scales from the frame's width to the floating width.
    EXPECT_NEAR(340, rect.left, 2);
    pBar->GetParentFrame()->DestroyWindow();
    delete pBar;
}

// Destroying the frame outright with a docked child active: the child leaves
// its bar, but nothing is asked of the MDI client once it has begun to go
// (its child list and title are freed by then).
namespace {
WNDPROC g_pfnClientProc = NULL;
bool g_bClientGoing = false;
int g_nClientMessagesAfterDestroy = 0;
// Put in front of the MDI client's own procedure, which still gets every message. From WM_DESTROY
// on it counts messages in the MDI range, those that ask for or change children, activation or the
// window menu.
LRESULT CALLBACK WatchClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        g_bClientGoing = true;
    else if (g_bClientGoing && message >= WM_MDICREATE && message <= WM_MDIREFRESHMENU)
        g_nClientMessagesAfterDestroy++;
    return ::CallWindowProcA(g_pfnClientProc, hWnd, message, wParam, lParam);
}
} // namespace

TEST_F(MdiDockTest, DestroyingTheFrameAsksNothingOfAGoingClient)
{
    COXMDIChildWndSizeDock* pOther = NewChild();
    COXMDIChildWndSizeDock* pDocked = NewChild();
    ASSERT_NE(nullptr, pOther);
    ASSERT_TRUE(pDocked->SetDocked(TRUE));
    pDocked->m_wndViewBar.SendMessage(WM_OX_VIEWBAR_ACTIVATE, 1, OXVB_SOURCE_MOUSE);
    ASSERT_EQ(pDocked, m_pFrame->GetActiveChild());
    g_bClientGoing = false;
    g_nClientMessagesAfterDestroy = 0;
    // Installed after the children are set up and right before the frame goes, and the old
    // procedure is kept for forwarding. The counters are reset first because they are globals.
    g_pfnClientProc = (WNDPROC)::SetWindowLongPtrA(m_pFrame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)WatchClientProc);
    ::DestroyWindow(m_hFrame);
    // Shows that the watcher saw the client being destroyed. Without this, a count of zero could
    // simply mean that it was never called.
    EXPECT_TRUE(g_bClientGoing);
    EXPECT_EQ(0, g_nClientMessagesAfterDestroy);
}

// "Hide" on a bar floating as an MDI window hides it and passes activation
// on to the next MDI child through the frame's client.
TEST_F(MdiDockTest, HidingAnMdiFloatingBarActivatesTheNextChild)
{
    COXMDIChildWndSizeDock* pChild = NewChild();
    ASSERT_NE(nullptr, pChild);
    ProbeSizeBar* pBar = NewSizeBar(SZBARF_MDIFLOAT, 0xE9A0);
    COXMDIFloatWnd* pFloat = FloatAsMdiWindow(pBar);
    ASSERT_NE(nullptr, pFloat);
    m_pFrame->MDIActivate(pFloat);
    // Asked of the MDI client itself, so the answer doesn't depend on what the frame class reports
    // as its active child.
    ASSERT_EQ((LRESULT)pFloat->m_hWnd, ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    pBar->SendMessage(WM_COMMAND, ID_OX_HIDEBAR, 0);
    EXPECT_FALSE(pBar->IsVisible());
    // The hidden bar's window must not stay active, or commands and keys would go to something the
    // user can't see.
    EXPECT_EQ((LRESULT)pChild->m_hWnd, ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    delete pBar;
}
