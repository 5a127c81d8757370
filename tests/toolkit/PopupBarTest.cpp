/*
 * Drives real COXPopupBar windows and checks their cell layout, key navigation, value lookup,
 * placement, modal picks, tear-off and tooltips. A fixture gives each windowed test a visible
 * owner that records the clicks and pick reports reaching it. Pick runs its own message loop and
 * returns only when the pick ends, so tests post their input first, or set a timer, and then call
 * it. The layout and placement tests compute without picking. PickingBar replaces the custom
 * button's action so that a test decides whether it yields a value.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "ControlsTestSupport.h"
#include "toolkit/controls/COXPopupBar.h"
#include "toolkit/controls/OXToolkitStrings.h"
#include "FakeToolkitSeam.h"

// The pop-up bar: its grid, its navigation, its values, its placement and its modal pick.

namespace {

// A window that records the left clicks it gets.
class ClickTarget : public CWnd
{
public:
    // Client coordinates, in order of arrival; tests clear the list before the step they judge.
    std::vector<CPoint> clicks;
    std::vector<LPARAM> picks;   // lParam of each WM_OX_VALUEPICKED
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // The casts to short keep the sign, since a point left of or above the client area has
        // negative coordinates packed into 16-bit halves. Both messages are only noted here and
        // still go on to CWnd.
        if (nMessage == WM_LBUTTONDOWN)
            clicks.push_back(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        if (nMessage == WM_OX_VALUEPICKED)
            picks.push_back(lParam);
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

using controlstest::PumpMessages;

class PopupBarTest : public ::testing::Test
{
protected:
    ClickTarget m_owner;

    void SetUp() override
    {
        // A pop-up style without border or caption puts the client origin at the window's corner,
        // screen (60, 60). The outside-click test relies on this when it turns screen (70, 70)
        // into client (10, 10).
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 60, 60, 300, 200, NULL,
                                     NULL));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        // Messages still queued are dispatched before the temporary MFC wrappers go, so none of
        // them is left for the next test.
        PumpMessages();
        AfxDeleteTempMaps();
    }
    // Only queues the two messages; nothing handles them until a loop runs, whether that of Pick
    // or of PumpMessages. Keys posted in a row are therefore played in that order.
    void PostKey(COXPopupBar& bar, UINT nKey)
    {
        bar.PostMessage(WM_KEYDOWN, nKey, 0);
        // The two top bits of lParam are the previous-state and transition flags, both set in a
        // genuine key release.
        bar.PostMessage(WM_KEYUP, nKey, 0xC0000000);
    }
    CRect Anchor() const { return CRect(100, 100, 160, 124); }
};

TEST(PopupBarMessages, TheFourAreRegisteredUnderTheirNames)
{
    struct Case
    {
        UINT nMessage;
        const char* pszName;
    };
    for (const Case& c : { Case{ WM_POPUPBAR_OK, "_POPUPBAR_OK_" }, Case{ WM_POPUPBAR_CANCEL, "_POPUPBAR_CANCEL_" },
                           Case{ WM_POPUPBAR_CUSTOMBUTTONPICKED, "_POPUPBAR_CUSTOMBUTTONPICKED_" },
                           Case{ WM_POPUPBAR_TEAROFF, "_POPUPBAR_TEAROFF_" } })
    {
        // Registered window messages lie in the range 0xC000 to 0xFFFF, so a smaller number would
        // mean a failed registration or a plain constant. Registering the same name again returns
        // the same number, which lets the next check tie each constant to its name.
        EXPECT_GE(c.nMessage, 0xC000u) << c.pszName;
        EXPECT_EQ(::RegisterWindowMessageA(c.pszName), c.nMessage) << c.pszName;
    }
}

TEST_F(PopupBarTest, GridHasCeilOfCellsByRowsColumns)
{
    struct Case
    {
        // The last row and column are zero-based. With 7 cells in 2 rows the column count is 7 / 2
        // rounded up, 4, so the cell at index 6 falls in row 1, column 2, and the fourth place of
        // that row stays blank.
        UINT nCells, nRows, nCols, nLastRow, nLastCol;
    } cases[] = {{40, 4, 10, 3, 9}, {7, 2, 4, 1, 2}, {1, 1, 1, 0, 0}};
    for (const Case& c : cases)
    {
        COXPopupBar bar(c.nCells, c.nRows, (DWORD)-1, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
        ASSERT_TRUE(bar.Create(&m_owner, POPUP_NOTEAROFF));
        // The rectangles are read straight after this call; the bar is never shown in this test.
        bar.CalcLayout();
        EXPECT_EQ(c.nCols, bar.GetColumnCount());
        CRect rcFirst = bar.GetCellRect(0);
        CRect rcLast = bar.GetCellRect(c.nCells - 1);
        EXPECT_EQ(CSize(18, 18), rcFirst.Size());
        EXPECT_EQ(4, rcFirst.left);
        EXPECT_EQ(bar.GetDefaultRect().bottom + 2, rcFirst.top) << "grid below the default button";
        // Cells touch without a gap, so each step is exactly one cell size. For 7 cells the last
        // one starts at x = 4 + 18 * 2 = 40, one row of 18 below the first.
        EXPECT_EQ(CPoint(4 + 18 * (int)c.nLastCol, rcFirst.top + 18 * (int)c.nLastRow), rcLast.TopLeft());
        EXPECT_TRUE(bar.GetCellRect(c.nCells).IsRectEmpty()) << "only N cells";
        EXPECT_EQ(rcFirst.top + 18 * (int)c.nRows + 2, bar.GetCustomRect().top) << "custom 2 below the grid";
        int fx = ::GetSystemMetrics(SM_CXDLGFRAME);
        // The window width is the columns plus a margin of 4 on each side and a dialog frame on
        // each side. Four columns give 72 + 8 = 80 before the frames.
        EXPECT_EQ((int)c.nCols * 18 + 2 * fx + 8, bar.GetWindowSizeRect().Width());
        EXPECT_EQ(4, bar.GetDefaultRect().left);
        // Button rectangles are in client coordinates, so both frames come off the window width
        // before the right margin. With four columns the button ends at 76, level with the grid's
        // right edge.
        EXPECT_EQ(bar.GetWindowSizeRect().Width() - 2 * fx - 4, bar.GetDefaultRect().right);
    }
}

TEST_F(PopupBarTest, TearOffBarPushesTheButtonsDown)
{
    COXPopupBar bar(7, 2, (DWORD)-1, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
    ASSERT_TRUE(bar.Create(&m_owner, 0));
    bar.CalcLayout();
    // The strip is inset by 6 at each side and runs from y = 1 to y = 7. The default button then
    // starts at 9, leaving 2 between them.
    EXPECT_EQ(CRect(6, 1, bar.GetWindowSizeRect().Width() - 2 * ::GetSystemMetrics(SM_CXDLGFRAME) - 6, 7),
              bar.GetTearOffRect());
    EXPECT_EQ(2 + 7, bar.GetDefaultRect().top);
}

TEST_F(PopupBarTest, KeysNavigateAsTheTableSays)
{
    // Items are numbered 0 for the default button, 1 to 40 for the cells and 41 for the custom
    // button; -1 means nothing is hot. The numbers stay the same when a button is left out by
    // style, so the first cell is 1 even with POPUP_NODEFAULT. Down adds the column count: 5 goes
    // to 15, while 35 would reach 45, past the last cell, and so goes to the custom button. Tab
    // moves between default, grid and custom as three stops and enters the grid at cell 1 from
    // either side.
    struct Case
    {
        DWORD dwStyle;
        int nHot;
        UINT nKey;
        BOOL bShift;
        int nExpected;
    } cases[] = {
        // 40 cells, 10 columns, default (0) and custom (41).
        {0, -1, VK_DOWN, FALSE, 0},
        {0, 0, VK_DOWN, FALSE, 1},
        {0, 5, VK_DOWN, FALSE, 15},
        {0, 35, VK_DOWN, FALSE, 41},
        {0, 31, VK_DOWN, FALSE, 41},
        {0, 41, VK_DOWN, FALSE, 0},
        {0, 0, VK_UP, FALSE, 41},
        {0, 41, VK_UP, FALSE, 40},
        {0, 15, VK_UP, FALSE, 5},
        {0, 5, VK_UP, FALSE, 0},
        {0, 41, VK_RIGHT, FALSE, 0},
        {0, 3, VK_RIGHT, FALSE, 4},
        {0, 0, VK_LEFT, FALSE, 41},
        {0, 7, VK_LEFT, FALSE, 6},
        {0, 0, VK_TAB, FALSE, 1},
        {0, 7, VK_TAB, FALSE, 41},
        {0, 41, VK_TAB, FALSE, 0},
        {0, 7, VK_TAB, TRUE, 0},
        {0, 0, VK_TAB, TRUE, 41},
        {0, 41, VK_TAB, TRUE, 1},
        // Without a custom button the last row wraps to the first item.
        {POPUP_NOCUSTOM, 35, VK_DOWN, FALSE, 0},
        {POPUP_NOCUSTOM, 30, VK_DOWN, FALSE, 40},
        {POPUP_NOCUSTOM, 7, VK_TAB, FALSE, 0},
        // Without a default button the first row goes up to the last item.
        {POPUP_NODEFAULT, 5, VK_UP, FALSE, 41},
        {POPUP_NODEFAULT, -1, VK_DOWN, FALSE, 1},
        {POPUP_NODEFAULT | POPUP_NOCUSTOM, 1, VK_LEFT, FALSE, 40},
        {POPUP_NODEFAULT, 7, VK_TAB, TRUE, 41},
    };
    for (const Case& c : cases)
    {
        COXPopupBar bar(40, 4, (DWORD)-1, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
        ASSERT_TRUE(bar.Create(&m_owner, c.dwStyle | POPUP_NOTEAROFF));
        bar.CalcLayout();
        // Each case starts from a new bar with its hot item set directly, so no row of the table
        // depends on the one before it.
        bar.SetHotItem(c.nHot);
        EXPECT_EQ(c.nExpected, bar.NavigateItem(c.nKey, c.bShift))
            << "style " << c.dwStyle << " hot " << c.nHot << " key " << c.nKey << " shift " << c.bShift;
    }
}

TEST_F(PopupBarTest, IndexFromValueLooksOnlyAtTheShownCells)
{
    // Three cells but four values: the results are item numbers, so 0 is the default button, 1 to
    // 3 are cells and 4 is the custom button, which stands for any value found nowhere else.
    COXPopupBar bar(3, 1, 0x99, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
    ASSERT_TRUE(bar.Create(&m_owner, POPUP_NOTEAROFF));
    const DWORD values[] = {0x10, 0x20, 0x30, 0x40};
    bar.SetButtons(values, 4);
    // The value -1 means no value at all and gives no item, even though this bar has a custom
    // button to fall back on.
    EXPECT_EQ(-1, bar.IndexFromValue((DWORD)-1));
    EXPECT_EQ(0, bar.IndexFromValue(0x99));
    EXPECT_EQ(2, bar.IndexFromValue(0x20));
    EXPECT_EQ(4, bar.IndexFromValue(0x40)) << "a spare value beyond the cells is no cell";
    EXPECT_EQ(4, bar.IndexFromValue(0x55));

    COXPopupBar plain(3, 1, 0x99, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
    ASSERT_TRUE(plain.Create(&m_owner, POPUP_NOTEAROFF | POPUP_NOCUSTOM | POPUP_NODEFAULT));
    plain.SetButtons(values, 3);
    // With no custom button to stand for unknown values, the lookup ends with no item.
    EXPECT_EQ(-1, plain.IndexFromValue(0x55));
    EXPECT_EQ(-1, plain.IndexFromValue(0x99)) << "no default button";
}

TEST_F(PopupBarTest, PlacementUsesTheAlternativeSideAndTheWorkArea)
{
    // The preferred side is tried first, then the opposite one. In the second case the bar would
    // end at 590 + 40 = 630, below 600, so it goes above the anchor at 570 - 40 = 530. In the
    // third, 790 + 50 = 840 passes 800, so it goes left to 760 - 50 = 710. Touching an edge still
    // fits: the case ending at (120, 100) lies exactly on the top of its work area.
    const CSize size(50, 40);
    const CRect rcWork(0, 0, 800, 600);
    struct Case
    {
        UINT nAlignment;
        CRect rcAnchor;
        CRect rcWork;
        BOOL bResult;
        CPoint pos;
    } cases[] = {
        {PopupBelowLeft, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(100, 130)},
        {PopupBelowLeft, CRect(100, 570, 200, 590), rcWork, TRUE, CPoint(100, 530)},
        {PopupRightTop, CRect(760, 100, 790, 130), rcWork, TRUE, CPoint(710, 100)},
        {PopupLeftTop, CRect(20, 100, 60, 130), rcWork, TRUE, CPoint(60, 100)},
        {PopupAboveLeft, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(100, 60)},
        {PopupAboveRight, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(150, 60)},
        {PopupBelowRight, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(150, 130)},
        {PopupLeftBottom, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(50, 90)},
        {PopupRightBottom, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(200, 90)},
        // Below runs off the right edge: the bar is shifted back inside.
        {PopupBelowLeft, CRect(780, 100, 800, 130), rcWork, TRUE, CPoint(750, 130)},
        // Neither above nor below has room.
        {PopupBelowLeft, CRect(100, 20, 200, 590), rcWork, FALSE, CPoint(0, 0)},
        // A work area that does not start at 0: its own edges count.
        {PopupAboveLeft, CRect(200, 110, 260, 130), CRect(100, 100, 900, 700), TRUE, CPoint(200, 130)},
        {PopupBelowLeft, CRect(120, 140, 200, 680), CRect(100, 100, 900, 700), TRUE, CPoint(120, 100)},
        // An unknown alignment keeps the place.
        {9, CRect(100, 100, 200, 130), rcWork, TRUE, CPoint(7, 8)},
    };
    for (const Case& c : cases)
    {
        // A start value that no other case expects shows whether the function wrote a position;
        // the unknown alignment must return TRUE and leave it alone.
        POINT pos = {7, 8};
        BOOL bResult = COXPopupBar::CalcPosition(c.nAlignment, c.rcAnchor, 0, 0, size, c.rcWork, &pos);
        EXPECT_EQ(c.bResult, bResult) << c.nAlignment;
        // The position is compared only on success; a failed placement promises nothing about it
        // here.
        if (c.bResult)
        {
            EXPECT_EQ(c.pos, CPoint(pos)) << c.nAlignment;
        }
    }
    POINT pos = {0, 0};
    EXPECT_FALSE(COXPopupBar::CalcPosition(PopupBelowLeft, CRect(0, 0, 10, 10), 0, 0, CSize(900, 40), rcWork, &pos))
        << "wider than the work area";
    // The two numbers after the anchor are offsets added to the result: (100, 130) becomes (103,
    // 134).
    EXPECT_TRUE(COXPopupBar::CalcPosition(PopupBelowLeft, CRect(100, 100, 200, 130), 3, 4, size, rcWork, &pos));
    EXPECT_EQ(CPoint(103, 134), CPoint(pos));
}

// Counts custom-button activations and answers as the test asks. FALSE makes the pick end as
// cancelled; TRUE makes it succeed with the value set here, so the override must store m_dwValue
// before returning.
class PickingBar : public COXPopupBar
{
public:
    PickingBar() : COXPopupBar(7, 2, 0x99, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM) {}
    int nCustom = 0;
    BOOL bCustomAnswer = FALSE;
    BOOL OnCustomButton() override
    {
        nCustom++;
        if (bCustomAnswer)
            m_dwValue = 0x77;
        return bCustomAnswer;
    }
};

TEST_F(PopupBarTest, PickByKeysDeliversTheValue)
{
    PickingBar bar;
    ASSERT_TRUE(bar.Create(&m_owner, POPUP_NOTEAROFF));
    const DWORD values[] = {10, 11, 12, 13, 14, 15, 16};
    bar.SetButtons(values, 7);
    struct Case
    {
        // Navigation starts with nothing hot, so the first Right or Down lands on the default
        // button and the first Up on the custom button. With 7 cells in 2 rows a Down inside the
        // grid adds 4: three of them give 0, 1, 5, and cell 5 holds 14.
        std::vector<UINT> keys;
        BOOL bResult;
        DWORD dwValue;
        int nCustom;
    } cases[] = {
        {{VK_RIGHT, VK_RIGHT, VK_RETURN}, TRUE, 10, 0},      // default, then cell 1
        {{VK_RIGHT, VK_RETURN}, TRUE, 0x99, 0},              // the default button
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_SPACE}, TRUE, 14, 0},  // 0, 1, 5: space releases a pick
        {{VK_RIGHT, VK_ESCAPE}, FALSE, 0x99, 0},
        {{VK_SPACE}, FALSE, 0x99, 0},                        // space with nothing hot cancels
        {{VK_UP, VK_RETURN}, FALSE, 0x99, 1},                // the custom button, refused
    };
    for (const Case& c : cases)
    {
        // The bar is reused for all cases and a successful pick overwrites the value, so it is put
        // back first. Cancelled cases then prove that the value was left untouched.
        bar.m_dwValue = 0x99;
        for (UINT nKey : c.keys)
            PostKey(bar, nKey);
        CRect rcAnchor = Anchor();
        bar.nCustom = 0;
        EXPECT_EQ(c.bResult, bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0)) << c.keys.size();
        EXPECT_EQ(c.dwValue, bar.m_dwValue);
        EXPECT_EQ(c.nCustom, bar.nCustom);
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_NE(bar.m_hWnd, ::GetCapture());
        // Drains what the finished pick left in the queue, so that a late key message can't end
        // the next case's pick.
        PumpMessages();
    }
    // The same two keys as in the last case, now with the custom button accepting: the pick
    // succeeds and returns the value the override stored.
    bar.bCustomAnswer = TRUE;
    PostKey(bar, VK_UP);
    PostKey(bar, VK_RETURN);
    CRect rcAnchor = Anchor();
    EXPECT_TRUE(bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0));
    EXPECT_EQ(0x77u, bar.m_dwValue);
}

TEST_F(PopupBarTest, PickByMouseAndOutsideClickReachesTheClickedWindow)
{
    PickingBar bar;
    ASSERT_TRUE(bar.Create(&m_owner, POPUP_NOTEAROFF));
    const DWORD values[] = {10, 11, 12, 13, 14, 15, 16};
    bar.SetButtons(values, 7);
    bar.CalcLayout();
    // GetCellRect counts cells from 0 while item numbers start at 1, so index 5 is item 6 and
    // holds values[5], which is 15.
    CPoint ptCell = bar.GetCellRect(5).CenterPoint();   // cell 6
    bar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCell.x, ptCell.y));
    bar.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCell.x, ptCell.y));
    bar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCell.x, ptCell.y));
    CRect rcAnchor = Anchor();
    EXPECT_TRUE(bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0));
    EXPECT_EQ(15u, bar.m_dwValue);
    EXPECT_EQ(6, bar.GetSelectedItem());

    // A click on the owner, away from the bar (below the anchor), cancels and is passed on.
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    CPoint ptOwner(70, 70);                 // screen point inside the owner, left of the bar
    // Mouse messages carry coordinates relative to the window that receives them, so the owner's
    // screen point has to be expressed in the bar's client area. It is negative there, as the
    // point lies left of the bar.
    CPoint ptInBar = ptOwner;
    ::ScreenToClient(bar.m_hWnd, &ptInBar);
    m_owner.clicks.clear();
    // Other test programs share the desktop, and their input too: judge the hand-on only when
    // nothing of theirs lay over the point, and look for our click among any others.
    HWND hUnderBefore = ::WindowFromPoint(ptOwner);
    bar.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptInBar.x, ptInBar.y));
    EXPECT_FALSE(bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0));
    // The value from the first pick survives the cancelled one.
    EXPECT_EQ(15u, bar.m_dwValue);
    // Gives the click passed on by the bar a chance to be dispatched to the owner before the list
    // is examined.
    PumpMessages();
    HWND hUnder = ::WindowFromPoint(ptOwner);
    if (hUnder == m_owner.m_hWnd && hUnderBefore == m_owner.m_hWnd)
    {
        bool handedOn = false;
        for (const CPoint& pt : m_owner.clicks)
            handedOn = handedOn || pt == CPoint(10, 10);
        EXPECT_TRUE(handedOn) << m_owner.clicks.size() << " clicks, none at (10, 10)";
    }
}

// A timer callback has no argument for user data, so the bar is handed over here; it must be set
// before the timer starts.
COXPopupBar* s_pBarToCancel = nullptr;

// Fires from within the message loop of Pick. It stops its own timer first, so it acts once, and
// it reads the window handle only now, when the bar already has its new window. A release of Esc
// alone is enough to cancel.
void CALLBACK CancelBarFromTimer(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    ::PostMessageA(s_pBarToCancel->m_hWnd, WM_KEYUP, VK_ESCAPE, 0);
}

TEST_F(PopupBarTest, TornOffBarFloatsAndReportsPicksToItsOwner)
{
    // Supplies the cursor position that TearOff looks at, so the real mouse has no influence on
    // the result.
    FakeToolkitSeam seam;
    PickingBar bar;
    ASSERT_TRUE(bar.Create(&m_owner, 0));
    const DWORD values[] = {10, 11, 12, 13, 14, 15, 16};
    bar.SetButtons(values, 7);
    // Ends the first pick at once. That pick is needed only to give the bar its size and place on
    // the screen.
    bar.PostMessage(WM_KEYUP, VK_ESCAPE, 0);
    CRect rcAnchor = Anchor();
    bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0);
    CRect rcBar;
    bar.GetWindowRect(&rcBar);

    // Outside the bar nothing tears off.
    seam.ptCursor = CPoint(rcBar.right + 40, rcBar.bottom + 40);
    EXPECT_FALSE(bar.TearOff());
    EXPECT_FALSE(bar.IsTornOff());

    // The drag ends where the button goes up; the cursor did not move, so the frame stays put.
    seam.ptCursor = rcBar.TopLeft() + CPoint(5, 3);
    // TearOff follows the drag in a loop of its own, so the move and the button release that ends
    // it must be queued before the call.
    bar.PostMessage(WM_MOUSEMOVE, 0, 0);
    bar.PostMessage(WM_LBUTTONUP, 0, 0);
    ASSERT_TRUE(bar.TearOff());
    EXPECT_TRUE(bar.IsTornOff());
    EXPECT_TRUE(bar.IsWindowVisible());
    // The CWnd qualifier asks for the style bits of the window itself, where a caption marks the
    // floating form.
    EXPECT_TRUE(bar.CWnd::GetStyle() & WS_CAPTION);
    EXPECT_TRUE(bar.GetTearOffRect().IsRectEmpty()) << "no tear-off bar on a floating bar";
    CRect rcFloating;
    bar.GetWindowRect(&rcFloating);
    EXPECT_EQ(rcBar.TopLeft(), rcFloating.TopLeft());

    // Each pick goes to the owner; the bar stays open.
    PostKey(bar, VK_RIGHT);
    PostKey(bar, VK_RIGHT);
    PostKey(bar, VK_RETURN);
    PumpMessages();
    ASSERT_EQ(1u, m_owner.picks.size());
    // The report carries the bar's window handle, not the value; the owner learns the value from
    // the bar's m_dwValue.
    EXPECT_EQ((LPARAM)bar.m_hWnd, m_owner.picks[0]);
    EXPECT_EQ(10u, bar.m_dwValue);
    EXPECT_TRUE(bar.IsWindowVisible());

    // Esc hides it; the next pick makes it a pop-up again.
    PostKey(bar, VK_ESCAPE);
    PumpMessages();
    EXPECT_FALSE(bar.IsWindowVisible());
    // Esc hides a floating bar but must not destroy its window.
    ASSERT_NE(nullptr, bar.m_hWnd);
    // The pick makes a new window; Esc has to reach that one, from inside the pick.
    s_pBarToCancel = &bar;
    ::SetTimer(NULL, 0, 10, CancelBarFromTimer);
    EXPECT_FALSE(bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0));
    EXPECT_FALSE(bar.IsTornOff());
    EXPECT_FALSE(bar.CWnd::GetStyle() & WS_CAPTION);
}

TEST_F(PopupBarTest, QuitMessageEndsThePickAndStaysQueued)
{
    PickingBar bar;
    ASSERT_TRUE(bar.Create(&m_owner, POPUP_NOTEAROFF));
    bar.m_dwValue = 0x99;
    ::PostQuitMessage(5);
    CRect rcAnchor = Anchor();
    // The loop of Pick takes WM_QUIT from the queue, so it has to end the pick as cancelled and
    // post the message again, or the program's outer loop would never learn that it should stop.
    EXPECT_FALSE(bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0));
    MSG msg;
    // Besides proving that the message is there, removing it keeps the quit request from ending
    // the message loops of later tests.
    ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code given to PostQuitMessage has to survive the trip through the pick.
    EXPECT_EQ(5u, msg.wParam);
}

TEST_F(PopupBarTest, TooltipsCoverNamedCellsAndButtons)
{
    COXPopupBar bar(3, 1, (DWORD)-1, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
    ASSERT_TRUE(bar.Create(&m_owner, POPUP_NOTEAROFF));
    EXPECT_STREQ("Default", bar.GetDefaultText());
    EXPECT_STREQ("Custom...", bar.GetCustomText());
    const DWORD values[] = {1, 2, 3};
    bar.SetButtons(values, 3);
    // Pairs of a cell value and a string ID; the count passed with them is 3 pairs, not 6 numbers.
    // Value 9 belongs to no cell and must add no tooltip, and cell 2 gets none because its value
    // has no pair.
    const DWORD pairs[] = {1, IDS_OXCP_FIRSTCOLOR, 3, IDS_OXCP_LASTCOLOR, 9, IDS_OXCP_FIRSTCOLOR};
    bar.SetToolTipTexts(pairs, 3);
    // Cancels the pick right away; the tools are counted after it, once the bar has been shown.
    bar.PostMessage(WM_KEYUP, VK_ESCAPE, 0);
    CRect rcAnchor = Anchor();
    bar.Pick(PopupBelowLeft, &rcAnchor, 0, 0);
    EXPECT_EQ(2 + 2, bar.GetToolTipCtrl().GetToolCount()) << "cells 1 and 3, default and custom";
}

TEST_F(PopupBarTest, SecondBarReusesTheWindowClass)
{
    COXPopupBar first(3, 1, (DWORD)-1, 18, 18, 0, 0);
    COXPopupBar second(3, 1, (DWORD)-1, 18, 18, 0, 0);
    EXPECT_TRUE(first.Create(&m_owner, 0));
    // The first bar is still alive, so its window class is already registered under this name; the
    // second Create has to accept that instead of failing.
    EXPECT_TRUE(second.Create(&m_owner, 0));
    EXPECT_TRUE(first.GetDefaultText().IsEmpty()) << "a missing string leaves the text empty";
    char szClass[64];
    ::GetClassNameA(second.m_hWnd, szClass, sizeof(szClass));
    EXPECT_STREQ("PopupBarControl", szClass);
}

}  // namespace
