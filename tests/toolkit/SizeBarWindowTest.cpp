/*
 * Drives the size control bars, their dock bars and the drag context against real windows in a
 * test frame, then checks sizes, tab sets, visibility and status texts. The base fixture swaps in
 * a recording frame with size dock bars; tests create bars through it, dock them, run a layout,
 * send or post messages and read the result from public members. A derived fixture covers the
 * modal drag loop, whose messages must be queued before the loop starts because it runs until one
 * of them ends it. Outlines drawn during a drag reach the tests through a static function pointer
 * and a shared list.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "ToolbarTestSupport.h"
#include "framework/CDockBar.h"
#include "framework/CEdit.h"
#include "toolkit/skins/COXMenuBar.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeDockContext.h"

// Size bars in a frame whose four dock bars are size dock bars, headless:
// the frame is the application's main window, as the lookups and the drag
// query need.

namespace {

using toolbartest::HostFrame;

// Records status texts and the idle-text restore it is sent.
class StatusFrame : public HostFrame
{
public:
    // One entry for each status text sent to the frame. A message with a null lParam is kept as an
    // empty string, so the count still shows that it came.
    std::vector<std::string> m_texts;
    // The wParam of each restore message, which the tests compare with the idle message's string
    // ID.
    std::vector<WPARAM> m_pops;
    // Both status messages end here with result 0 and never reach the base frame, so the lists are
    // the only trace of them. Other messages go on unchanged.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING)
        {
            m_texts.push_back(lParam != 0 ? (LPCSTR)lParam : "");
            return 0;
        }
        if (message == WM_POPMESSAGESTRING)
        {
            m_pops.push_back(wParam);
            return 0;
        }
        return HostFrame::WindowProc(message, wParam, lParam);
    }
};

// A size bar that counts what the tests cannot read from outside: the change mask of each size or
// dock notification, and the number of close button draws. The draw still goes to the base class,
// so painting is as usual, while the notification is recorded and goes no further.
class ProbeBar : public COXSizeControlBar
{
public:
    explicit ProbeBar(DWORD dwFlags = 0) : COXSizeControlBar(dwFlags) {}
    std::vector<UINT> m_masks;
    int m_nCloseDraws = 0;
    void OnSizeOrDockChanged(int, int, BOOL, UINT nMask) override { m_masks.push_back(nMask); }
    void DrawCloseButton(CDC* pDC) override
    {
        m_nCloseDraws++;
        COXSizeControlBar::DrawCloseButton(pDC);
    }
    using COXSizeControlBar::MouseHookProc;
};

// Base of most tests here. It owns the bars made by NewBar and replaces the inherited frame with a
// StatusFrame, kept under two pointers: m_pFrame for the framework calls and m_pStatusFrame for
// the recorded messages.
class SizeBarWindowTest : public toolbartest::ToolbarFixture
{
protected:
    StatusFrame* m_pStatusFrame = nullptr;
    // Owns its bars. A test may destroy a bar's window early but must not delete the object, since
    // TearDown does that.
    std::vector<ProbeBar*> m_bars;

    void SetUp() override
    {
        toolbartest::ToolbarFixture::SetUp();
        // A frame of our own in place of the fixture's.
        m_pApp->m_pMainWnd = nullptr;
        // The main window pointer is cleared first, so the old frame no longer counts as the main
        // window when it is destroyed. In MFC, destroying the main window posts a quit message,
        // which would upset the tests that read the queue.
        m_pFrame->DestroyWindow();
        m_pStatusFrame = new StatusFrame;
        m_pFrame = m_pStatusFrame;
        // The frame must have its window before the dock bars can be created in it. A failure here
        // also keeps the test body from running, as googletest skips it after a fatal failure in
        // SetUp.
        ASSERT_TRUE(m_pFrame->Create(NULL, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_pApp->m_pMainWnd = m_pFrame;
        COXSizeDockBar::EnableSizeDocking(m_pFrame, CBRS_ALIGN_ANY);
    }
    // Bars go before the frame they live in. Destroying a bar's window leaves its C++ object
    // alive, so each bar needs both steps, and the window step is skipped where the test has
    // already destroyed it.
    void TearDown() override
    {
        for (ProbeBar* pBar : m_bars)
        {
            if (pBar->m_hWnd != NULL)
                pBar->DestroyWindow();
            delete pBar;
        }
        m_bars.clear();
        toolbartest::ToolbarFixture::TearDown();
    }
    // Creates a dockable bar that the fixture owns. Without an ID it takes 1000 plus the number of
    // bars so far, itself included: 1001 for the first, 1002 for the second. The rectangle sets
    // the bar's initial sizes.
    ProbeBar* NewBar(const char* pszTitle, DWORD dwFlags = 0, CRect rect = CRect(0, 0, 150, 120), UINT nID = 0)
    {
        ProbeBar* pBar = new ProbeBar(dwFlags);
        // Stored before Create, so the object is released even if the window cannot be made, and
        // so the count used for the ID already includes it.
        m_bars.push_back(pBar);
        if (nID == 0)
            nID = 1000 + (UINT)m_bars.size();
        // A non-fatal check, because the fatal googletest macros return without a value and so
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(pBar->Create(m_pFrame, pszTitle, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT, rect));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        return pBar;
    }
    // The cast is unchecked. It holds for the four dock bar IDs because SetUp has enabled size
    // docking on all sides.
    COXSizeDockBar* DockBar(UINT nID) { return (COXSizeDockBar*)m_pFrame->GetControlBar(nID); }
    // Docks the bars one below the other in the left dock bar's first column.
    COXSizeDockBar* DockColumn(ProbeBar** arr, int n)
    {
        COXSizeDockBar* pLeft = DockBar(AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->DockControlBar(arr[0], AFX_IDW_DOCKBAR_LEFT);
        // The first bar needs its final window rectangle now, since the next drop position is
        // measured from it. The same holds for the layout after each later bar.
        m_pFrame->RecalcLayout();
        for (int i = 1; i < n; i++)
        {
            CRect rect;
            arr[i - 1]->GetWindowRect(&rect);
            // The drop starts one pixel below the previous bar and is as long as the bar's own
            // vertical size. With the previous bottom at 250 and a length of 150 it covers 251 to
            // 401, in screen coordinates.
            CRect rectDrop(rect.left, rect.bottom + 1, rect.right, rect.bottom + 1 + arr[i]->m_sizeVert.cy);
            pLeft->DockControlBar(arr[i], &rectDrop);
            m_pFrame->RecalcLayout();
        }
        return pLeft;
    }
    // Docks both bars in the left dock bar and makes them a tab set, the
    // second bar's tab second and selected. NULL when no set forms.
    COXSizeDockBar* TabPair(ProbeBar* pFirst, ProbeBar* pSecond)
    {
        COXSizeDockBar* pLeft = DockBar(AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->DockControlBar(pFirst, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->DockControlBar(pSecond, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
        // The second bar goes to index 1 and is selected, which leaves the first bar at index 0.
        // Callers must check for a null result before they use the dock bar.
        return pLeft->m_wndTabCtrl.InsertTab(pSecond, 1, TRUE) ? pLeft : nullptr;
    }
    // Has the bar fill an empty popup menu and returns each item's text with its state. Only the
    // checked and grayed bits are kept, so 0 means a plain, enabled item and other menu flags
    // cannot disturb a comparison.
    std::vector<std::pair<std::string, UINT>> MenuOf(COXSizeControlBar* pBar)
    {
        HMENU hMenu = ::CreatePopupMenu();
        // The bar must answer 1 to show that it handled the request; an unhandled message would
        // leave the menu empty and make the item list misleading.
        EXPECT_EQ(1, pBar->SendMessage(WM_OX_SIZEBAR_FILLMENU, 0, (LPARAM)hMenu));
        std::vector<std::pair<std::string, UINT>> items;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
        {
            char sz[64] = {};
            ::GetMenuStringA(hMenu, i, sz, sizeof(sz), MF_BYPOSITION);
            items.push_back({ sz, ::GetMenuState(hMenu, i, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED) });
        }
        ::DestroyMenu(hMenu);
        return items;
    }
};

TEST_F(SizeBarWindowTest, TheFramesDockBarsAreSizeDockBarsWithTabStrips)
{
    const UINT ids[] = { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM };
    for (UINT nID : ids)
    {
        CControlBar* pBar = m_pFrame->GetControlBar(nID);
        ASSERT_NE(nullptr, pBar) << nID;
        EXPECT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar))) << nID;
        EXPECT_NE(nullptr, ((COXSizeDockBar*)pBar)->m_wndTabCtrl.m_hWnd) << nID;
        // No bars are tabbed yet, so the strip exists as a window but takes no room from the dock
        // bar.
        EXPECT_EQ(0, ((COXSizeDockBar*)pBar)->GetTabStripHeight());
    }
}

// The rectangle from (10, 20) to (160, 320) is 150 wide and 300 high. The floating and horizontal
// sizes take that as it is, while the vertical size swaps the two to 300 by 150.
TEST_F(SizeBarWindowTest, CreationKeepsTheBarBitsAndSizesFromTheRectangle)
{
    ProbeBar* pBar = NewBar("one", 0, CRect(10, 20, 160, 320));
    EXPECT_EQ(CSize(150, 300), pBar->m_sizeFloat);
    EXPECT_EQ(CSize(150, 300), pBar->m_sizeHorz);
    EXPECT_EQ(CSize(300, 150), pBar->m_sizeVert);
    EXPECT_EQ((DWORD)CBRS_LEFT & CBRS_ALL, pBar->GetBarStyle() & CBRS_ALL);
    EXPECT_TRUE(pBar->GetStyle() & WS_CLIPCHILDREN);
    // The dock context is there because NewBar has already called EnableDocking.
    EXPECT_NE(nullptr, pBar->m_pDockContext);
    // The first position change reports both a size and a floating change.
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    ASSERT_FALSE(pBar->m_masks.empty());
    EXPECT_EQ(0x03u, pBar->m_masks[0]);
}

// The hook is shared by all size bars: a second bar must get the same handle, the handle must
// outlive the first bar, and it must be gone after the last. A bar created later has to install it
// again.
TEST_F(SizeBarWindowTest, OneMouseHookServesAllBarsAndGoesWithTheLast)
{
    ProbeBar* pFirst = NewBar("one");
    HHOOK hHook = COXSizeControlBar::GetMouseHook();
    EXPECT_NE(nullptr, hHook);
    ProbeBar* pSecond = NewBar("two");
    EXPECT_EQ(hHook, COXSizeControlBar::GetMouseHook());
    pFirst->DestroyWindow();
    // The other bar still redraws its buttons through it.
    EXPECT_NE(nullptr, COXSizeControlBar::GetMouseHook());
    pSecond->DestroyWindow();
    EXPECT_EQ(nullptr, COXSizeControlBar::GetMouseHook());
    NewBar("three");
    EXPECT_NE(nullptr, COXSizeControlBar::GetMouseHook());
}

TEST_F(SizeBarWindowTest, TheContextMenuFollowsFlagsAndDockStyle)
{
    typedef std::vector<std::pair<std::string, UINT>> Items;
    ProbeBar* pBar = NewBar("one", SZBARF_NOCAPTION);
    EXPECT_EQ((Items{ { "Allow docking", MF_CHECKED }, { "Hide", 0 } }), MenuOf(pBar));
    // A plain main frame cannot float bars as MDI windows.
    ProbeBar* pMdi = NewBar("two", SZBARF_MDIFLOAT);
    EXPECT_EQ((Items{ { "Float as MDI Window", MF_GRAYED }, { "Allow docking", MF_CHECKED }, { "Hide", 0 } }),
              MenuOf(pMdi));
    pMdi->SendMessage(WM_COMMAND, ID_OX_FLOATMDI, 0);
    // The command is sent directly, past the grayed menu item, so the handler itself must refuse
    // to float the bar.
    EXPECT_FALSE(pMdi->IsFloating());
    // No sides and nothing saved: only "Hide".
    pBar->EnableDocking(0);
    EXPECT_EQ((Items{ { "Hide", 0 } }), MenuOf(pBar));
}

// Turning docking off moves the allowed sides from m_dwDockStyle to m_dwSavedDockStyle and floats
// the bar; turning it on copies them back. Left and top are used rather than all sides, to show
// that the bar regains exactly the sides it had.
TEST_F(SizeBarWindowTest, AllowDockingOffFloatsTheBarAndOnRestoresItsSides)
{
    ProbeBar* pBar = NewBar("one");
    pBar->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    ASSERT_FALSE(pBar->IsFloating());
    pBar->SendMessage(WM_COMMAND, ID_OX_ALLOWDOCKING, 0);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_EQ(0u, pBar->m_dwDockStyle & CBRS_ALIGN_ANY);
    EXPECT_EQ((DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP), pBar->m_dwSavedDockStyle);
    typedef std::vector<std::pair<std::string, UINT>> Items;
    // The item stays in the menu, unchecked, because sides are saved. A bar with neither allowed
    // nor saved sides would offer only "Hide".
    EXPECT_EQ((Items{ { "Allow docking", 0 }, { "Hide", 0 } }), MenuOf(pBar));
    pBar->SendMessage(WM_COMMAND, ID_OX_ALLOWDOCKING, 0);
    EXPECT_EQ((DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP), pBar->m_dwDockStyle & CBRS_ALIGN_ANY);
}

TEST_F(SizeBarWindowTest, BarsDockedInOneRowShareItByTheirExtents)
{
    ProbeBar* arr[3] = { NewBar("a", 0, CRect(0, 0, 150, 100)), NewBar("b", 0, CRect(0, 0, 150, 100)),
                         NewBar("c", 0, CRect(0, 0, 150, 50)) };
    COXSizeDockBar* pLeft = DockColumn(arr, 3);
    // One row (a column here): three bars, one row end after them.
    int nBars = 0, nEnds = 0;
    // Counting starts at 1 because element 0 of a dock bar's array is a leading NULL that ends no
    // row. From there a NULL marks the end of a row, so one NULL after three bars means that they
    // share it.
    for (INT_PTR i = 1; i < pLeft->m_arrBars.GetSize(); i++)
        (pLeft->m_arrBars[i] == NULL ? nEnds : nBars)++;
    ASSERT_EQ(3, nBars);
    ASSERT_EQ(1, nEnds);
    // The bars get known lengths of 100, 100 and 50, whatever the docking above made of them.
    for (int i = 0; i < 3; i++)
        arr[i]->SetWindowPos(NULL, 0, 0, 150, i == 2 ? 50 : 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int nBorder = COXSizeDockBar::DoubledBorder(FALSE);
    // Free 500: length + border x 3 - the two 8-pixel gaps.
    ASSERT_TRUE(pLeft->DistributeDockRow(1, 500 - 3 * nBorder + 16, pLeft->m_arrBars));
    // The free 500 is shared in the ratio 100 : 100 : 50 out of 250, so the bars get 500 x 100 /
    // 250 = 200 twice and 500 x 50 / 250 = 100.
    EXPECT_EQ(200, arr[0]->m_sizeVert.cy);
    EXPECT_EQ(200, arr[1]->m_sizeVert.cy);
    EXPECT_EQ(100, arr[2]->m_sizeVert.cy);
    CRect rect;
    arr[2]->GetWindowRect(&rect);
    EXPECT_EQ(100, rect.Height());
}

// A bar joining a row of bars takes its length and its gap from them; they
// keep the ratio of their lengths.
TEST_F(SizeBarWindowTest, ABarJoiningARowTakesItsRoomFromTheBarsAlreadyThere)
{
    ProbeBar* arr[3] = { NewBar("a"), NewBar("b"), NewBar("c") };
    COXSizeDockBar* pLeft = DockColumn(arr, 3);
    int nEnds = 0;
    for (INT_PTR i = 1; i < pLeft->m_arrBars.GetSize(); i++)
        nEnds += pLeft->m_arrBars[i] == NULL;
    ASSERT_EQ(1, nEnds);
    int nBorder = COXSizeDockBar::DoubledBorder(FALSE);
    const int arrHeights[3] = { 200, 100, 60 };
    // One joining bar and the room then left to the other two. If the border were 0, bar 2 joining
    // would leave 300 - 60 - 8 = 232, and bar 1 joining would leave 260 - 100 - 8 = 152.
    struct Case
    {
        int nJoining;
        int nFree;   // shared among the other two: their lengths less the joining bar's and one gap
    };
    const Case cases[] = {
        { 2, 200 + 100 - 60 - 8 + 2 * nBorder },   // joins at the end
        { 1, 200 + 60 - 100 - 8 + 2 * nBorder },   // joins between them
    };
    for (const Case& c : cases)
    {
        for (int i = 0; i < 3; i++)
        {
            // Window and stored size are both reset, because the previous case changed them and
            // each case must start from 200, 100 and 60.
            arr[i]->SetWindowPos(NULL, 0, 0, 150, arrHeights[i], SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            arr[i]->m_sizeVert.cy = arrHeights[i];
        }
        pLeft->FitBarIntoRow(arr[c.nJoining]);
        int nOthers = 200 + 100 + 60 - arrHeights[c.nJoining];
        for (int i = 0; i < 3; i++)
        {
            // The joining bar keeps its length and the others shrink by ratio, with the division
            // rounding down. For 232 free pixels shared by 200 and 100 this gives 154 and 77, so a
            // pixel can be left over.
            int nExpected = i == c.nJoining ? arrHeights[i] : arrHeights[i] * c.nFree / nOthers;
            EXPECT_EQ(nExpected, arr[i]->m_sizeVert.cy) << c.nJoining << " " << i;
            CRect rect;
            arr[i]->GetWindowRect(&rect);
            EXPECT_EQ(nExpected, rect.Height()) << c.nJoining << " " << i;
        }
    }
}

// Hovering from one size bar to another window redraws the first bar's
// buttons (a hot button goes cold); staying on it does not.
TEST_F(SizeBarWindowTest, TheMouseHookRedrawsTheButtonsOfTheBarTheMouseLeft)
{
    ProbeBar* pA = NewBar("a");
    ProbeBar* pB = NewBar("b");
    MOUSEHOOKSTRUCT info = {};
    // Calls the hook procedure directly, with no real mouse involved. Only the window handle in
    // the structure varies, and the code defaults to HC_ACTION, which stands for a message really
    // taken from the queue.
    auto hook = [&info](HWND hWnd, WPARAM message, int nCode = HC_ACTION) {
        info.hwnd = hWnd;
        ProbeBar::MouseHookProc(nCode, message, (LPARAM)&info);
    };
    // Makes bar a the last window the mouse was over. The counts are read only after this call, so
    // earlier draws do not matter.
    hook(pA->m_hWnd, WM_MOUSEMOVE);
    int nA = pA->m_nCloseDraws, nB = pB->m_nCloseDraws;
    // None of these three calls may redraw bar a: the first stays on the same bar, the second is a
    // click and not a move, and the third is only a peek at a message that remains queued.
    hook(pA->m_hWnd, WM_MOUSEMOVE);
    hook(pB->m_hWnd, WM_LBUTTONDOWN);
    hook(pB->m_hWnd, WM_MOUSEMOVE, HC_NOREMOVE);
    EXPECT_EQ(nA, pA->m_nCloseDraws);
    // A move over the non-client area counts as hovering too. It also shows that the ignored calls
    // before it left bar a as the last window, since its redraw comes only now.
    hook(pB->m_hWnd, WM_NCMOUSEMOVE);
    EXPECT_EQ(nA + 1, pA->m_nCloseDraws);
    hook(m_pFrame->m_hWnd, WM_MOUSEMOVE);
    EXPECT_EQ(nB + 1, pB->m_nCloseDraws);
    // Leaving a window that is no size bar redraws nothing.
    hook(pA->m_hWnd, WM_MOUSEMOVE);
    EXPECT_EQ(nA + 1, pA->m_nCloseDraws);
    EXPECT_EQ(nB + 1, pB->m_nCloseDraws);
}

// A menu bar never shares a row, neither as the bar docked nor as the bar
// already there; two toolbars do.
TEST_F(SizeBarWindowTest, AMenuBarNeverSharesARow)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    COXSizeDockBar* pTop = DockBar(AFX_IDW_DOCKBAR_TOP);
    struct Case
    {
        const char* name;
        bool bMenuFirst, bMenuSecond, bShared;
    };
    const Case cases[] = {
        { "menu bar there", true, false, false },
        { "menu bar docked", false, true, false },
        { "two toolbars", false, false, true },
    };
    for (const Case& c : cases)
    {
        // All four objects exist in each case, but only the chosen two get windows.
        COXMenuBar menuFirst, menuSecond;
        toolbartest::ProbeToolBar toolFirst, toolSecond;
        // The cast gives both branches a common pointer type, which two unrelated derived classes
        // would not have by themselves.
        COXCoolToolBar* pFirst = c.bMenuFirst ? (COXCoolToolBar*)&menuFirst : &toolFirst;
        COXCoolToolBar* pSecond = c.bMenuSecond ? (COXCoolToolBar*)&menuSecond : &toolSecond;
        ASSERT_TRUE(toolbartest::CreateToolBar(*pFirst, m_pFrame, { toolbartest::ID_FIRST_BUTTON }, 0, 0xE810));
        ASSERT_TRUE(toolbartest::CreateToolBar(*pSecond, m_pFrame, { toolbartest::ID_FIRST_BUTTON }, 0, 0xE811));
        pFirst->EnableDocking(CBRS_ALIGN_ANY);
        pSecond->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pFirst, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        CRect rectFirst, rectSecond;
        pFirst->GetWindowRect(&rectFirst);
        // Dropped in the first bar's row, beside it.
        CRect rectDrop(CPoint(rectFirst.right + 20, rectFirst.top + 2), CSize(60, rectFirst.Height()));
        COXSizeDockBar::DockBarInto(m_pFrame, pSecond, pTop, &rectDrop);
        m_pFrame->RecalcLayout();
        int nFirst = pTop->FindBar(pFirst), nSecond = pTop->FindBar(pSecond);
        ASSERT_GT(nFirst, 0) << c.name;
        ASSERT_GT(nSecond, 0) << c.name;
        // Two bars share a row when no NULL lies between them in the array. The walk goes from the
        // lower index to the higher, since either bar may come first.
        bool bShared = true;
        for (int i = (nFirst < nSecond ? nFirst : nSecond); i < (nFirst < nSecond ? nSecond : nFirst); i++)
            bShared &= pTop->m_arrBars[i] != NULL;
        EXPECT_EQ(c.bShared, bShared) << c.name;
        pSecond->GetWindowRect(&rectSecond);
        // The same result read from the screen: a bar in a row of its own must start at or below
        // the first bar's bottom edge. That edge was measured before the drop.
        EXPECT_EQ(c.bShared, rectSecond.top < rectFirst.bottom) << c.name;
        // The windows belong to local objects and must go before those do. It also empties the top
        // dock bar for the next case.
        pSecond->DestroyWindow();
        pFirst->DestroyWindow();
    }
}

TEST_F(SizeBarWindowTest, TheCloseButtonHidesTheBarAndShowingBringsItBack)
{
    ProbeBar* pBar = NewBar("one");
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    // An empty rectangle would mean that no close button was laid out, and the click below would
    // land at a meaningless point.
    ASSERT_FALSE(pBar->m_rectCloseBtn.IsRectEmpty());
    CPoint pt = pBar->m_rectCloseBtn.CenterPoint();
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(SZBAR_PRESSED_CLOSE, pBar->m_nPressedButton);
    // The press takes the mouse capture, so the bar receives the release wherever it happens; the
    // release must give the capture back.
    EXPECT_EQ(pBar->m_hWnd, ::GetCapture());
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(SZBAR_PRESSED_NONE, pBar->m_nPressedButton);
    EXPECT_NE(pBar->m_hWnd, ::GetCapture());
    // A layout runs before the check, so that a delayed hide has taken effect.
    m_pFrame->RecalcLayout();
    EXPECT_FALSE(pBar->IsVisible());
    pBar->ShowBar(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(pBar->IsVisible());
}

TEST_F(SizeBarWindowTest, AReleaseOutsideThePressedButtonDoesNothing)
{
    ProbeBar* pBar = NewBar("one");
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    CPoint pt = pBar->m_rectCloseBtn.CenterPoint();
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // The release is 60 pixels off in both directions, well outside the button. The capture still
    // brings it to the bar, which has to compare the point with the button before acting.
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 60, pt.y + 60));
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(pBar->IsVisible());
}

TEST_F(SizeBarWindowTest, DestroyingAFramesBarsDeletesThoseWhoseWindowIsGone)
{
    ProbeBar* pKept = NewBar("kept");
    int nBefore = COXSizeControlBar::GetBarListCount();
    // These two are not in m_bars: the test hands them over to TidyUp and must not touch either
    // pointer afterwards.
    COXSizeControlBar* pA = new COXSizeControlBar(SZBARF_BARLIST);
    COXSizeControlBar* pB = new COXSizeControlBar(SZBARF_BARLIST);
    ASSERT_TRUE(pA->Create(m_pFrame, "a", 2001));
    ASSERT_TRUE(pB->Create(m_pFrame, "b", 2002));
    EXPECT_EQ(nBefore + 2, COXSizeControlBar::GetBarListCount());
    pA->DestroyWindow();   // the object stays, its window is gone
    COXSizeControlBar::TidyUp(m_pFrame);
    // Both bars have left the list, the one that had only its object left as well as the one that
    // still had a window.
    EXPECT_EQ(nBefore, COXSizeControlBar::GetBarListCount());
    EXPECT_NE(nullptr, pKept->m_hWnd);
}

TEST_F(SizeBarWindowTest, FocusFollowsActivation)
{
    ProbeBar* pBar = NewBar("one");
    ProbeBar* pOther = NewBar("two");
    m_pFrame->ShowWindow(SW_SHOW);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), pBar, 77));
    // Set by hand, without real activation, so the check below proves that activating one bar
    // clears the flag on another.
    pOther->m_bActive = TRUE;
    pBar->Activate(TRUE, TRUE);
    EXPECT_TRUE(pBar->m_bActive);
    EXPECT_FALSE(pOther->m_bActive);
    HWND hFocus = ::GetFocus();
    // Focus may settle on the bar or on a child such as the edit control; both count as the bar
    // having it.
    EXPECT_TRUE(hFocus == pBar->m_hWnd || ::IsChild(pBar->m_hWnd, hFocus));
    edit.DestroyWindow();
}

// The dock context's loop, driven by posted messages; outlines recorded.
std::vector<std::pair<CRect, SIZE>> g_outlines;
// Stored in a global list because a free function has no fixture to reach. The outline's thickness
// is kept too, since the tests use it to tell docked outlines from floating ones.
void RecordOutline(const CRect& rect, SIZE size, BOOL)
{
    g_outlines.push_back({ rect, size });
}

// Docks one bar on the left and records the outlines drawn. StartDrag runs its own message loop
// and returns only when the drag is over, so a test posts its messages first, ending with one that
// stops the loop: a button release, Escape, a right click or a quit.
class SizeDockContextTest : public SizeBarWindowTest
{
protected:
    ProbeBar* m_pBar = nullptr;
    void SetUp() override
    {
        SizeBarWindowTest::SetUp();
        g_outlines.clear();
        // The pointer is static and outlives the test, so TearDown clears it; otherwise later
        // drags would go on filling the list.
        COXSizeDockContext::s_pfnOutlineSeam = RecordOutline;
        m_pBar = NewBar("drag");
        m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        COXSizeDockContext::s_pfnOutlineSeam = nullptr;
        // The desktop is unlocked again after every drag.
        EXPECT_TRUE(::LockWindowUpdate(::GetDesktopWindow()));
        ::LockWindowUpdate(NULL);
        SizeBarWindowTest::TearDown();
    }
    CPoint StartPoint()
    {
        CRect rect;
        m_pBar->GetWindowRect(&rect);
        return CPoint(rect.left + 20, rect.top + 20);
    }
    // Mouse messages carry client coordinates, so the screen point is converted with the bar's
    // position at the time of posting. It addresses m_pBar only; tests that drag another bar post
    // for themselves.
    void Post(UINT message, WPARAM wParam, CPoint ptScreen)
    {
        CPoint pt = ptScreen;
        m_pBar->ScreenToClient(&pt);
        m_pBar->PostMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
    }
};

TEST_F(SizeDockContextTest, AClickWithoutAMoveChangesNothing)
{
    CPoint pt = StartPoint();
    CRect rectBefore;
    m_pBar->GetWindowRect(&rectBefore);
    // The release is the only message queued: the loop ends at once, without a move.
    Post(WM_LBUTTONUP, 0, pt);
    m_pBar->m_pDockContext->StartDrag(pt);
    CRect rectAfter;
    m_pBar->GetWindowRect(&rectAfter);
    EXPECT_EQ(rectBefore, rectAfter);
    EXPECT_FALSE(m_pBar->IsFloating());
    // The hint (all four sides allowed) and the idle text after it.
    ASSERT_EQ(1u, m_pStatusFrame->m_texts.size());
    EXPECT_EQ("Press Ctrl to prevent docking\n", m_pStatusFrame->m_texts[0]);
    ASSERT_EQ(1u, m_pStatusFrame->m_pops.size());
    EXPECT_EQ((WPARAM)AFX_IDS_IDLEMESSAGE, m_pStatusFrame->m_pops[0]);
    EXPECT_NE(m_pBar->m_hWnd, ::GetCapture());
}

TEST_F(SizeDockContextTest, EscapeAndTheRightButtonCancel)
{
    const UINT messages[2] = { WM_KEYDOWN, WM_RBUTTONDOWN };
    for (UINT message : messages)
    {
        // Both cancel messages run in the same frame, so the count starts afresh for each.
        m_pStatusFrame->m_pops.clear();
        CPoint pt = StartPoint();
        Post(WM_MOUSEMOVE, MK_LBUTTON, CPoint(pt.x + 300, pt.y + 200));
        if (message == WM_KEYDOWN)
            m_pBar->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else
            Post(WM_RBUTTONDOWN, 0, CPoint(pt.x + 300, pt.y + 200));
        // Queued behind the cancel message, this release would end the drag normally if the cancel
        // were ignored, so the test fails instead of hanging.
        Post(WM_LBUTTONUP, 0, CPoint(pt.x + 300, pt.y + 200));
        m_pBar->m_pDockContext->StartDrag(pt);
        EXPECT_FALSE(m_pBar->IsFloating()) << message;
        EXPECT_EQ(1u, m_pStatusFrame->m_pops.size()) << message;
        // The button-up left over is no longer the loop's.
        MSG msg;
        while (::PeekMessageA(&msg, m_pBar->m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        {
        }
    }
}

TEST_F(SizeDockContextTest, CtrlFloatsTheBarAndMarksItsNewFrame)
{
    CPoint pt = StartPoint();
    CPoint ptEnd(pt.x + 250, pt.y + 150);
    // Ctrl goes down before the move is handled, so by the time the button is released the drag is
    // set to float the bar.
    m_pBar->PostMessage(WM_KEYDOWN, VK_CONTROL, 0);
    Post(WM_MOUSEMOVE, MK_LBUTTON, ptEnd);
    Post(WM_LBUTTONUP, 0, ptEnd);
    m_pBar->m_pDockContext->StartDrag(pt);
    ASSERT_TRUE(m_pBar->IsFloating());
    CFrameWnd* pMini = m_pBar->GetParentFrame();
    ASSERT_NE(nullptr, pMini);
    EXPECT_NE(m_pFrame, pMini);
    // The mark is a bit in the low word of the window style, the part that Windows leaves to the
    // window's own class.
    EXPECT_TRUE(::GetWindowLongPtrA(pMini->m_hWnd, GWL_STYLE) & 0x0001);
    // The floating outline was drawn with a frame's thickness.
    ASSERT_FALSE(g_outlines.empty());
    bool bFloatOutline = false;
    // Floating outlines are one pixel thinner than the system's frame width, while docked ones are
    // 1 pixel thick. With a frame width of 4, the outline looked for here is 3 thick.
    for (auto& o : g_outlines)
        bFloatOutline |= o.second.cx == ::GetSystemMetrics(SM_CXFRAME) - 1;
    EXPECT_TRUE(bFloatOutline);
}

TEST_F(SizeDockContextTest, APostedQuitCancelsAndStaysQueued)
{
    CPoint pt = StartPoint();
    Post(WM_MOUSEMOVE, MK_LBUTTON, CPoint(pt.x + 300, pt.y + 200));
    ::PostQuitMessage(5);
    // Windows delivers the quit only after other posted messages, so the move is handled first and
    // the quit arrives in the middle of the drag. The loop has to cancel and put it back for the
    // application's own loop.
    m_pBar->m_pDockContext->StartDrag(pt);
    EXPECT_FALSE(m_pBar->IsFloating());
    EXPECT_NE(m_pBar->m_hWnd, ::GetCapture());
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code must survive the trip through the drag loop.
    EXPECT_EQ(5u, (UINT)msg.wParam);
    // Empties the queue, so nothing left from this drag reaches a later test.
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
    }
}

TEST_F(SizeDockContextTest, BarsAllowedOnSomeSidesGetNoHint)
{
    m_pBar->EnableDocking(CBRS_ALIGN_LEFT);
    CPoint pt = StartPoint();
    Post(WM_LBUTTONUP, 0, pt);
    m_pBar->m_pDockContext->StartDrag(pt);
    EXPECT_TRUE(m_pStatusFrame->m_texts.empty());
    // The idle text is restored even though no hint replaced it, as the end of a drag does not
    // depend on how it began.
    EXPECT_EQ(1u, m_pStatusFrame->m_pops.size());
}


TEST_F(SizeDockContextTest, ADragOntoTheLeftDockBarDocksWithTheOutlinesSize)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    ProbeBar* pBar = NewBar("floating", 0, CRect(0, 0, 120, 200));
    m_pFrame->FloatControlBar(pBar, CPoint(300, 250));
    ASSERT_TRUE(pBar->IsFloating());
    CRect rectBar, rectLeft;
    pBar->GetWindowRect(&rectBar);
    DockBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rectLeft);
    CPoint pt(rectBar.left + 20, rectBar.top + 20);
    // The bar's left edge 10 pixels before the left dock bar's.
    CPoint ptEnd(pt.x + (rectLeft.left - 10 - rectBar.left), pt.y);
    CPoint ptClient = ptEnd;
    pBar->ScreenToClient(&ptClient);
    pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    pBar->m_pDockContext->StartDrag(pt);
    ASSERT_FALSE(pBar->IsFloating());
    EXPECT_EQ((int)AFX_IDW_DOCKBAR_LEFT, pBar->m_pDockBar->GetDlgCtrlID());
    // The last docked outline (drawn 1 pixel inside) gave the size.
    CRect rectOutline(0, 0, 0, 0);
    for (auto& o : g_outlines)
        if (o.second.cx == 1)
            rectOutline = o.first;
    // Undoes the one pixel inset on each side. The loop before it has kept the last docked
    // outline, the one in force when the button was released.
    rectOutline.InflateRect(1, 1);
    EXPECT_EQ(rectOutline.Size(), pBar->m_sizeVert);
}

TEST_F(SizeBarWindowTest, TheMaximiseButtonCollapsesTheRowAndRestoresIt)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    ProbeBar* arr[3] = { NewBar("a"), NewBar("b"), NewBar("c") };
    COXSizeDockBar* pLeft = DockColumn(arr, 3);
    int arrBefore[3];
    for (int i = 0; i < 3; i++)
        arrBefore[i] = arr[i]->m_sizeVert.cy;
    // The row must hold other bars that can give up room, or there would be no button to click.
    ASSERT_TRUE(arr[1]->CanMaximizeInRow());
    CPoint pt = arr[1]->m_rectMaxBtn.CenterPoint();
    arr[1]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(SZBAR_PRESSED_MAX, arr[1]->m_nPressedButton);
    arr[1]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(arr[1]->m_bMaximized);
    EXPECT_EQ(21, arr[0]->m_sizeVert.cy);
    EXPECT_EQ(21, arr[2]->m_sizeVert.cy);
    // The maximised bar gains what the others lose. If all three were 150 long, the outer two
    // would drop to 21 and give 129 each, making the middle one 150 + 129 + 129 = 408.
    EXPECT_EQ(arrBefore[1] + arrBefore[0] - 21 + arrBefore[2] - 21, arr[1]->m_sizeVert.cy);
    // Restoring must bring back the exact former lengths, so they have to be remembered and cannot
    // be worked out again from the collapsed row.
    pLeft->MaximizeInRow(arr[1], FALSE);
    EXPECT_FALSE(arr[1]->m_bMaximized);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(arrBefore[i], arr[i]->m_sizeVert.cy) << i;
}

TEST_F(SizeBarWindowTest, BarsAtOnePlaceBecomeTabsAndATabSetOfTwoDissolves)
{
    ProbeBar* pA = NewBar("alpha");
    ProbeBar* pB = NewBar("beta");
    COXSizeDockBar* pLeft = TabPair(pA, pB);
    ASSERT_NE(nullptr, pLeft);
    EXPECT_EQ(2, pLeft->m_wndTabCtrl.GetItemCount());
    EXPECT_EQ(28, pLeft->GetTabStripHeight());
    EXPECT_EQ(0, pLeft->m_wndTabCtrl.FindTab(pA));
    EXPECT_EQ(1, pLeft->m_wndTabCtrl.FindTab(pB));
    CRect rectDock;
    pLeft->GetWindowRect(&rectDock);
    // The area that counts as a tab hit starts 48 pixels above the dock bar's bottom, which is 20
    // more than the strip's own 28, so 49 misses and 48 hits. A point below the dock bar misses as
    // well.
    EXPECT_EQ(-1, pLeft->m_wndTabCtrl.HitTestTab(rectDock.left + 2, rectDock.bottom - 49, pA));
    EXPECT_NE(-1, pLeft->m_wndTabCtrl.HitTestTab(rectDock.left + 2, rectDock.bottom - 48, pA));
    EXPECT_EQ(-1, pLeft->m_wndTabCtrl.HitTestTab(rectDock.left + 2, rectDock.bottom + 5, pA));
    // Beta's own close button hides it; the set of two dissolves and alpha
    // shows.
    ASSERT_TRUE(pB->IsVisible());
    ASSERT_FALSE(pB->m_rectCloseBtn.IsRectEmpty());
    CPoint pt = pB->m_rectCloseBtn.CenterPoint();
    pB->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(SZBAR_PRESSED_CLOSE, pB->m_nPressedButton);
    pB->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    m_pFrame->RecalcLayout();
    EXPECT_EQ(0, pLeft->m_wndTabCtrl.GetItemCount());
    EXPECT_EQ(0, pLeft->GetTabStripHeight());
    // The index is saved as the bar leaves, although the whole set dissolves with it. Showing the
    // bar again relies on this value.
    EXPECT_EQ(1, pB->m_nSavedTabIndex);
    EXPECT_TRUE(pA->IsVisible());
    EXPECT_FALSE(pB->IsVisible());
    // Shown again, beta takes its tab back at the saved index.
    pB->ShowBar(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(pB->IsVisible());
    EXPECT_EQ(1, pLeft->m_wndTabCtrl.FindTab(pB));
    EXPECT_EQ(0, pLeft->m_wndTabCtrl.FindTab(pA));
    // A destroyed bar leaves no tab behind.
    pA->DestroyWindow();
    // FindTab is asked about a bar whose window is gone. The object itself is still alive, since
    // the fixture owns it until TearDown.
    EXPECT_EQ(-1, pLeft->m_wndTabCtrl.FindTab(pA));
    EXPECT_EQ(nullptr, pLeft->m_wndTabCtrl.m_pLastSelectedBar);
}

// "Hide" from the context menu leaves the tab set at once (no delayed
// layout): a set of two dissolves and the other bar shows. Shown again, the
// bar docks where it was, back in its set at its own tab.
TEST_F(SizeBarWindowTest, HidingFromTheMenuLeavesTheTabSetAndShowingRestoresIt)
{
    ProbeBar* pA = NewBar("alpha");
    ProbeBar* pB = NewBar("beta");
    COXSizeDockBar* pLeft = TabPair(pA, pB);
    ASSERT_NE(nullptr, pLeft);
    m_pFrame->RecalcLayout();
    // The window's style bit is read directly here and after the command, because no layout runs
    // in between and the change must already be in the window itself.
    ASSERT_EQ(0, pA->GetStyle() & WS_VISIBLE);

    pB->SendMessage(WM_COMMAND, ID_OX_HIDEBAR, 0);
    EXPECT_EQ(0, pLeft->m_wndTabCtrl.GetItemCount());
    EXPECT_EQ(0, pLeft->GetTabStripHeight());
    EXPECT_EQ(1, pB->m_nSavedTabIndex);
    EXPECT_EQ((DWORD)WS_VISIBLE, pA->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(0, pB->GetStyle() & WS_VISIBLE);
    // Hidden, the bar still belongs to its dock bar, and that is how showing it finds the way back
    // without floating.
    EXPECT_EQ(pLeft, pB->m_pDockBar);

    pB->ShowBar(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(pLeft, pB->m_pDockBar);
    EXPECT_FALSE(pB->IsFloating());
    EXPECT_EQ(0, pLeft->m_wndTabCtrl.FindTab(pA));
    EXPECT_EQ(1, pLeft->m_wndTabCtrl.FindTab(pB));
    EXPECT_EQ(1, pLeft->m_wndTabCtrl.GetCurSel());
    EXPECT_TRUE(pB->IsVisible());
    EXPECT_FALSE(pA->IsVisible());

    // Out of three, the two left keep their set; the bar returns to its tab.
    ProbeBar* pC = NewBar("gamma");
    m_pFrame->DockControlBar(pC, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(pLeft->m_wndTabCtrl.InsertTab(pC, 2, TRUE));
    m_pFrame->RecalcLayout();
    ASSERT_EQ(3, pLeft->m_wndTabCtrl.GetItemCount());
    // Changing the selection alone does not swap the bars, so the selected one has to be shown in
    // a second step. The middle tab is chosen so that a wrong return, at either end, would be
    // noticed.
    pLeft->m_wndTabCtrl.SetCurSel(1);
    pLeft->m_wndTabCtrl.ShowSelectedTab();
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(pB->IsVisible());
    pB->SendMessage(WM_COMMAND, ID_OX_HIDEBAR, 0);
    EXPECT_EQ(2, pLeft->m_wndTabCtrl.GetItemCount());
    EXPECT_EQ(-1, pLeft->m_wndTabCtrl.FindTab(pB));
    EXPECT_EQ(0, pB->GetStyle() & WS_VISIBLE);
    pB->ShowBar(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(3, pLeft->m_wndTabCtrl.GetItemCount());
    EXPECT_EQ(1, pLeft->m_wndTabCtrl.FindTab(pB));
    EXPECT_TRUE(pB->IsVisible());
}

// Every way out of a tab set: the floated, hidden or destroyed bar leaves
// no tab and no pointer in the dock bar it leaves, and the set of two
// dissolves so that the other bar shows. The top dock bar also remembers the last
// selected bar.
TEST_F(SizeDockContextTest, ABarLeavingItsTabSetByAnyPathLeavesNothingBehind)
{
    // One way of leaving a tab set. The flag says whether the bar should be floating afterwards;
    // the paths that hide or destroy it set it to false.
    struct Path
    {
        const char* name;
        std::function<void(ProbeBar*)> leave;
        bool bFloats;
    };
    const Path paths[] = {
        { "drag with Ctrl",
          [this](ProbeBar* pBar) {
              // Queues Ctrl, a move and a release, and only then starts the loop that consumes
              // them. The target lies 200 pixels right and 250 below the start.
              CRect rect;
              pBar->GetWindowRect(&rect);
              CPoint pt(rect.left + 20, rect.top + 20), ptEnd(pt.x + 200, pt.y + 250);
              pBar->PostMessage(WM_KEYDOWN, VK_CONTROL, 0);
              CPoint ptClient = ptEnd;
              pBar->ScreenToClient(&ptClient);
              pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
              pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
              pBar->m_pDockContext->StartDrag(pt);
          },
          true },
        // The frame answers the drag query with 0 here.
        { "double click",
          [](ProbeBar* pBar) { pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30)); }, true },
        { "Allow docking off",
          [](ProbeBar* pBar) { pBar->SendMessage(WM_COMMAND, ID_OX_ALLOWDOCKING, 0); }, true },
        { "the frame floats it",
          [this](ProbeBar* pBar) { m_pFrame->FloatControlBar(pBar, CPoint(300, 300), CBRS_ALIGN_TOP); }, true },
        { "Hide", [](ProbeBar* pBar) { pBar->SendMessage(WM_COMMAND, ID_OX_HIDEBAR, 0); }, false },
        { "destruction", [](ProbeBar* pBar) { pBar->DestroyWindow(); }, false },
    };
    COXSizeDockBar* pTop = DockBar(AFX_IDW_DOCKBAR_TOP);
    for (const Path& path : paths)
    {
        // Each path gets a fresh pair, since the one before may have floated, hidden or destroyed
        // its bar.
        ProbeBar* pStay = NewBar("stays");
        ProbeBar* pGo = NewBar("goes");
        m_pFrame->DockControlBar(pStay, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->DockControlBar(pGo, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        ASSERT_TRUE(pTop->m_wndTabCtrl.InsertTab(pGo, 1, TRUE)) << path.name;
        m_pFrame->RecalcLayout();
        // These checks make sure that there is something to clean up: the leaving bar is the
        // remembered one and the other is hidden behind it.
        ASSERT_EQ(pGo, pTop->m_wndTabCtrl.m_pLastSelectedBar) << path.name;
        ASSERT_FALSE(pStay->IsVisible()) << path.name;

        path.leave(pGo);
        m_pFrame->RecalcLayout();
        // A destroyed bar has no window and cannot be floating, so the handle is tested first.
        EXPECT_EQ(path.bFloats, pGo->m_hWnd != NULL && pGo->IsFloating()) << path.name;
        EXPECT_EQ(-1, pTop->m_wndTabCtrl.FindTab(pGo)) << path.name;
        EXPECT_NE(pGo, pTop->m_wndTabCtrl.m_pLastSelectedBar) << path.name;
        EXPECT_EQ(0, pTop->m_wndTabCtrl.GetItemCount()) << path.name;
        EXPECT_EQ(0, pTop->GetTabStripHeight()) << path.name;
        EXPECT_TRUE(pStay->IsVisible()) << path.name;
        // Clears the top dock bar for the next path. Otherwise its bars would join the next tab
        // set and spoil the counts.
        pGo->DestroyWindow();
        pStay->DestroyWindow();
    }

    // Out of three, the two left keep their set and none names the bar.
    ProbeBar* arr[3] = { NewBar("a"), NewBar("b"), NewBar("c") };
    for (ProbeBar* pBar : arr)
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    // One call turns all three bars docked at the same place into tabs, and the bar named goes to
    // index 0, although it was docked last.
    ASSERT_TRUE(pTop->m_wndTabCtrl.InsertTab(arr[2], 0, TRUE));
    ASSERT_EQ(3, pTop->m_wndTabCtrl.GetItemCount());
    ASSERT_EQ(arr[2], pTop->m_wndTabCtrl.m_pLastSelectedBar);
    arr[2]->DestroyWindow();
    EXPECT_EQ(2, pTop->m_wndTabCtrl.GetItemCount());
    EXPECT_EQ(-1, pTop->m_wndTabCtrl.FindTab(arr[2]));
    EXPECT_NE(arr[2], pTop->m_wndTabCtrl.m_pLastSelectedBar);
}

TEST_F(SizeBarWindowTest, TheDockBarUnderAPointKeepsSizeBarsAndCoolToolBarsApart)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    ProbeBar* pBar = NewBar("size");
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    toolbartest::ProbeToolBar toolBar;
    ASSERT_TRUE(toolbartest::CreateToolBar(toolBar, m_pFrame, { 0, toolbartest::ID_FIRST_BUTTON }));
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    CRect rectLeft, rectTop;
    DockBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rectLeft);
    DockBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&rectTop);
    // A point inside the left dock bar, so the direct hit of the first pass decides and the wider
    // zones around it are not needed.
    CPoint ptLeft(rectLeft.left + 5, rectLeft.top + 40);
    // The size bar finds its dock bar; the toolbar does not share it.
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), COXSizeDockBar::FindDockBarAtPoint(ptLeft.x, ptLeft.y, pBar));
    EXPECT_EQ(nullptr, COXSizeDockBar::FindDockBarAtPoint(ptLeft.x, ptLeft.y, &toolBar));
    // Second pass: 20 pixels above the top dock bar still finds it.
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP),
              COXSizeDockBar::FindDockBarAtPoint(rectTop.left + 300, rectTop.top - 20, &toolBar));
    // A side the bar may not dock on is skipped.
    pBar->EnableDocking(CBRS_ALIGN_TOP);
    EXPECT_NE(DockBar(AFX_IDW_DOCKBAR_LEFT), COXSizeDockBar::FindDockBarAtPoint(ptLeft.x, ptLeft.y, pBar));
    // The side zones of the second pass end 8 pixels above the dock bar's bottom.
    pBar->EnableDocking(CBRS_ALIGN_LEFT);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT),
              COXSizeDockBar::FindDockBarAtPoint(rectLeft.left - 10, rectLeft.bottom - 9, pBar));
    EXPECT_EQ(nullptr, COXSizeDockBar::FindDockBarAtPoint(rectLeft.left - 10, rectLeft.bottom - 8, pBar));
    // The toolbar is a local object, so its window must be gone before the function ends.
    toolBar.DestroyWindow();
}

TEST_F(SizeBarWindowTest, AToolbarDroppedPastTheFarEndStaysInsideTheDockBar)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    m_pFrame->RecalcLayout();
    toolbartest::ProbeToolBar toolBar;
    ASSERT_TRUE(toolbartest::CreateToolBar(toolBar, m_pFrame, { 0, toolbartest::ID_FIRST_BUTTON }));
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    COXSizeDockBar* pTop = DockBar(AFX_IDW_DOCKBAR_TOP);
    CRect rectTop;
    pTop->GetClientRect(&rectTop);
    pTop->ClientToScreen(&rectTop);
    // Only 10 of the 60 pixels fit before the right edge. With that edge at 800, the drop covers
    // 790 to 850 and the bar must be moved back to 740 to 800, keeping its width.
    CRect rectDrop(CPoint(rectTop.right - 10, rectTop.top), CSize(60, 30));
    COXSizeDockBar::DockBarInto(m_pFrame, &toolBar, pTop, &rectDrop);
    CRect rectNow;
    toolBar.GetWindowRect(&rectNow);
    EXPECT_EQ(rectTop.right, rectNow.right);
    EXPECT_EQ(60, rectNow.Width());
    toolBar.DestroyWindow();
}


// The cool toolbar's own drag through the real lookup: a plain framework
// dock bar takes it through the frame; a size dock bar holding size bars
// never does.
class CoolToolBarOwnDragTest : public toolbartest::ToolbarFixture
{
};

TEST_F(CoolToolBarOwnDragTest, TheToolbarDocksIntoAPlainDockBarButNotBesideSizeBars)
{
    m_pFrame->MoveWindow(0, 0, 800, 600);
    m_pFrame->ShowWindow(SW_SHOWNA);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    // With this answer the bar runs its own drag from the mouse messages it is sent, so no message
    // loop has to be fed.
    m_pFrame->m_lDragAnswer = 1;
    toolbartest::ProbeToolBar bar;
    ASSERT_TRUE(toolbartest::CreateToolBar(bar, m_pFrame, { 0, toolbartest::ID_FIRST_BUTTON }));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    CRect rectBottom;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM)->GetWindowRect(&rectBottom);
    CRect rect;
    bar.GetClientRect(&rect);
    // One pixel from the left edge at half height, where a press starts a drag and does not hit a
    // button.
    CPoint pt(1, rect.Height() / 2);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(bar.IsToolbarDragging());
    CPoint ptTo(rectBottom.left + 100, rectBottom.top);
    bar.ScreenToClient(&ptTo);
    // Ctrl in the move's own key flags floats the bar over the dock bar.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(ptTo.x, ptTo.y));
    EXPECT_TRUE(bar.IsFloating());
    // Worked out again from the screen point, because the conversion overwrote it and the bar has
    // moved since, which changes its client coordinates.
    ptTo = CPoint(rectBottom.left + 100, rectBottom.top);
    bar.ScreenToClient(&ptTo);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    ASSERT_NE(nullptr, bar.m_pDockBar);
    EXPECT_EQ((int)AFX_IDW_DOCKBAR_BOTTOM, bar.m_pDockBar->GetDlgCtrlID());
    // The target really is a plain dock bar, so the lookup must accept dock bars of the
    // framework's own class as well.
    EXPECT_FALSE(bar.m_pDockBar->IsKindOf(RUNTIME_CLASS(COXSizeDockBar)));

    // A size bar in the plain left dock bar keeps the toolbar out of it.
    COXSizeControlBar sizeBar;
    ASSERT_TRUE(sizeBar.Create(m_pFrame, "size", 3100, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 120, 200)));
    sizeBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&sizeBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    CRect rectLeft;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rectLeft);
    EXPECT_EQ(nullptr, COXSizeDockBar::FindDockBarAtPoint(rectLeft.left + 3, rectLeft.top + 30, &bar));
    sizeBar.DestroyWindow();
    bar.DestroyWindow();
}


TEST_F(SizeBarWindowTest, TheOwnDragStartsPastThreePixelsAndFloatsTheBarAwayFromDockBars)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    ProbeBar* pBar = NewBar("own");
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    // With this answer the bar handles its own drag instead of going through the dock context's
    // loop.
    m_pStatusFrame->m_lDragAnswer = 1;
    CPoint pt(pBar->m_rectCaption.left + 10, pBar->m_rectCaption.CenterPoint().y);
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pBar->m_bDragPending);
    // Three pixels in both directions at once are still within the limit, so each axis is measured
    // by itself. The next move, 4 across and 0 down, is the first to start the drag.
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 3, pt.y - 3));
    EXPECT_FALSE(pBar->m_bDragging);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 4, pt.y));
    EXPECT_TRUE(pBar->m_bDragging);
    EXPECT_EQ(pBar->m_hWnd, ::GetCapture());
    // Far from every dock bar: the bar floats there, less the drag offset.
    CRect rectFrame;
    m_pFrame->GetWindowRect(&rectFrame);
    CPoint ptFar(rectFrame.CenterPoint());
    pBar->ScreenToClient(&ptFar);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFar.x, ptFar.y));
    EXPECT_TRUE(pBar->IsFloating());
    // Over the left dock bar: Ctrl is read from the move itself (the
    // thread's key state here says it is up), then the bar docks there.
    CRect rectLeft;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rectLeft);
    CPoint ptLeft(rectLeft.left + 3, rectLeft.top + 30);
    pBar->ScreenToClient(&ptLeft);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(ptLeft.x, ptLeft.y));
    EXPECT_TRUE(pBar->IsFloating());
    ptLeft = CPoint(rectLeft.left + 3, rectLeft.top + 30);
    pBar->ScreenToClient(&ptLeft);
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptLeft.x, ptLeft.y));
    // The bar docks during the move itself; the release that follows only ends the drag and gives
    // up the capture.
    ASSERT_FALSE(pBar->IsFloating());
    EXPECT_EQ((int)AFX_IDW_DOCKBAR_LEFT, pBar->m_pDockBar->GetDlgCtrlID());
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptLeft.x, ptLeft.y));
    EXPECT_FALSE(pBar->m_bDragging);
    EXPECT_NE(pBar->m_hWnd, ::GetCapture());
}

TEST_F(SizeDockContextTest, OutlinesFollowThePointTheRowOnlyDownAndTheColumnOnlyAcross)
{
    COXSizeDockContext* pContext = (COXSizeDockContext*)m_pBar->m_pDockContext;
    // The drag state is filled in by hand, with no dock bar to search, so Move is tested alone as
    // pure arithmetic on the rectangles.
    pContext->m_pDockSite = NULL;
    pContext->m_bForceFrame = TRUE;
    pContext->m_ptLast = CPoint(100, 100);
    pContext->m_rectRow = CRect(0, 100, 800, 130);
    pContext->m_rectColumn = CRect(90, 0, 230, 600);
    pContext->m_rectDragHorz = CRect(90, 100, 290, 130);
    pContext->m_rectFrameDragHorz = CRect(90, 100, 300, 200);
    pContext->Move(CPoint(130, 150));
    // The pointer went 30 right and 50 down. The row takes only the 50 and the column only the 30,
    // so each keeps spanning its dock area, while the two drag rectangles take both.
    EXPECT_EQ(CRect(0, 150, 800, 180), pContext->m_rectRow);
    EXPECT_EQ(CRect(120, 0, 260, 600), pContext->m_rectColumn);
    EXPECT_EQ(CRect(120, 150, 320, 180), pContext->m_rectDragHorz);
    EXPECT_EQ(CRect(120, 150, 330, 250), pContext->m_rectFrameDragHorz);
    EXPECT_EQ(0u, pContext->m_dwOverDockStyle);
}


TEST_F(SizeDockContextTest, OverARowOfTwoBarsTheOutlineIsAThirdOfTheRow)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    ProbeBar* arrColumn[2] = { m_pBar, NewBar("second") };
    DockColumn(arrColumn, 2);
    ProbeBar* pBar = NewBar("floating", 0, CRect(0, 0, 120, 200));
    m_pFrame->FloatControlBar(pBar, CPoint(300, 250));
    CRect rectBar, rectRow;
    pBar->GetWindowRect(&rectBar);
    m_pBar->GetWindowRect(&rectRow);
    CPoint pt(rectBar.left + 20, rectBar.top + 20);
    // The outline's left edge on the docked bars' column.
    CPoint ptEnd(pt.x + (rectRow.left + 5 - rectBar.left), pt.y);
    CPoint ptClient = ptEnd;
    pBar->ScreenToClient(&ptClient);
    pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    // Escape ends the loop after the outline has been drawn but before anything docks, so the row
    // still holds two bars and the context keeps its last rectangles for the check.
    pBar->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    pBar->m_pDockContext->StartDrag(pt);
    COXSizeDockContext* pContext = (COXSizeDockContext*)pBar->m_pDockContext;
    CRect rectOutline(0, 0, 0, 0);
    for (auto& o : g_outlines)
        if (o.second.cx == 1)
            rectOutline = o.first;
    rectOutline.InflateRect(1, 1);
    // Two bars are there and a third would join, so the preview takes an equal share: for a column
    // 600 high, 200.
    EXPECT_EQ(pContext->m_rectColumn.Height() / 3, rectOutline.Height());
    EXPECT_TRUE(pBar->IsFloating());
}

} // namespace
