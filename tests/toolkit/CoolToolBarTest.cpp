/*
 * Exercises a toolbar control in three groups: row wrapping and sizing over button tables, the
 * state writes made by command updates, and mouse dragging. The layout tests hand TBBUTTON arrays
 * to a probe bar; the wrapping and sizing calls mark row ends in the array with TBSTATE_WRAP, and
 * CalcSize then measures the marked array. The command tests count TB_SETSTATE messages or route
 * updates through a frame. The drag tests send mouse messages to a docked bar and let the main
 * window's answer decide who runs the drag.
 */
#include <gtest/gtest.h>
#include <vector>
#include "ToolbarTestSupport.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "toolkit/skins/CMFCToolBar.h"
#include "toolkit/skins/COXCoolToolCmdUI.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"
#include "toolkit/skins/DropDownArrow.h"

// The cool toolbar's layout over button tables, its command updates and
// its own drag docking.

using namespace toolbartest;

namespace {

class CoolToolBarTest : public ToolbarFixture
{
protected:
    ProbeToolBar m_bar;

    void SetUp() override
    {
        ToolbarFixture::SetUp();
        // Id 0 makes a separator, so the items are button, button, separator, button. EmptyPoint
        // depends on the separator being at index 2.
        ASSERT_TRUE(CreateToolBar(m_bar, m_pFrame, { ID_FIRST_BUTTON, ID_FIRST_BUTTON + 1, 0, ID_FIRST_BUTTON + 2 }));
        m_pFrame->RecalcLayout();
    }

    // Lists the indexes that carry TBSTATE_WRAP. The flag sits on the last item of a row, so { 3 }
    // means items 0 to 3 form the first row and item 4 starts the second.
    static std::vector<int> WrappedAt(const std::vector<TBBUTTON>& buttons)
    {
        std::vector<int> wraps;
        for (size_t i = 0; i < buttons.size(); i++)
        {
            if (buttons[i].fsState & TBSTATE_WRAP)
                wraps.push_back((int)i);
        }
        return wraps;
    }
};

TEST(CMFCToolBarStyle, CreationAlwaysAlignsAtTheTop)
{
    // The alignment bits are replaced while the other style bits pass through: left with tooltips
    // becomes top with tooltips.
    EXPECT_EQ((DWORD)(CBRS_ALIGN_TOP | CBRS_TOOLTIPS), CMFCToolBar::ForceAlignTop(CBRS_ALIGN_LEFT | CBRS_TOOLTIPS));
    EXPECT_EQ((DWORD)(CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC), CMFCToolBar::ForceAlignTop(CBRS_ALIGN_ANY | CBRS_SIZE_DYNAMIC));
    EXPECT_EQ((DWORD)CBRS_ALIGN_TOP, CMFCToolBar::ForceAlignTop(CBRS_ALIGN_BOTTOM));
}

TEST_F(CoolToolBarTest, StartsWithItsDocumentedState)
{
    // No window is created for this bar, so the values checked are those the object has from
    // construction alone.
    ProbeToolBar bar;
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        EXPECT_EQ(OXTB_COLOR_DEFAULT, bar.GetStateColor(i));
    EXPECT_FALSE(bar.IsCool());
    EXPECT_TRUE(bar.GetSeparatorFlag());
    EXPECT_EQ(-1, bar.GetSelectedButton());
    EXPECT_EQ(-1, bar.GetLastDropDownItem());
    EXPECT_EQ(0u, bar.GetPendingWork());
    EXPECT_EQ(OXGetDropDownArrowWidth(), bar.GetDropDownArrowWidth());
    EXPECT_EQ(&bar, bar.GetDropSource()->GetOwner());
    EXPECT_FALSE(bar.IsCustomizable(TRUE));
}

TEST_F(CoolToolBarTest, DropDownButtonsCountTheArrowWhereTheControlDrawsIt)
{
    ASSERT_GT(m_bar.GetDropDownArrowWidth(), 0);
    int cxButton = m_bar.ButtonSize().cx;
    int cxArrow = m_bar.GetDropDownArrowWidth();
    struct Case
    {
        DWORD dwComctl;
        BOOL bFlat;
        BOOL bArrows;
        int nExpected;
    };
    // The arrow's width counts when arrows are switched on and the bar is either on 0x60000 or not
    // flat. Rows one and two differ in the version alone, rows two and three in flatness, rows one
    // and four in the arrow switch.
    const Case cases[] = {
        { 0x60000, TRUE, TRUE, cxButton + cxArrow },   // flat on new controls: with the arrow
        { 0x40000, TRUE, TRUE, cxButton },             // flat on old controls: the control draws none
        { 0x40000, FALSE, TRUE, cxButton + cxArrow },  // not flat on old controls: with the arrow
        { 0x60000, TRUE, FALSE, cxButton },            // no arrows drawn
    };
    for (const Case& c : cases)
    {
        OXSetComctlVersion(c.dwComctl);
        // ModifyStyle takes the bits to remove first and the bits to add second, so exactly one of
        // the two arguments is TBSTYLE_FLAT.
        m_bar.ModifyStyle(c.bFlat ? 0 : TBSTYLE_FLAT, c.bFlat ? TBSTYLE_FLAT : 0);
        m_bar.SetDropDownArrow(c.bArrows);
        std::vector<TBBUTTON> buttons = { Button(1, TBSTYLE_DROPDOWN), Button(2) };
        EXPECT_EQ(c.nExpected, m_bar.Width(buttons, 0)) << std::hex << c.dwComctl << " flat " << c.bFlat;
        EXPECT_EQ(cxButton, m_bar.Width(buttons, 1));
        EXPECT_EQ(c.nExpected + cxButton, m_bar.CalcSize(buttons.data(), 2).cx);
    }
}

TEST_F(CoolToolBarTest, RowsBreakAtPlainSeparatorsButNeverAtAControlsSeparator)
{
    struct Case
    {
        std::vector<TBBUTTON> buttons;
        int nWidth;
        int nRows;
        std::vector<int> wraps;
    };
    // First case: 23 + 23 + 6 + 23 = 75 exceeds 50, and the separator at index 2 takes the flag.
    // Second: 46 fits, a third button would make 69, so index 1 ends the row. Third: 23 + 100
    // exceeds 60, so index 0 ends the row and the next one is left 123 wide. Last: without the
    // hidden button the row is 46 wide.
    const Case cases[] = {
        // Three buttons of 23 in 50: the plain separator takes the break.
        { { Button(1), Button(2), Separator(6), Button(3) }, 50, 2, { 2 } },
        // No separator: the break goes before the button that does not fit.
        { { Button(1), Button(2), Button(3) }, 50, 2, { 1 } },
        // A control's separator (id 255) is passed over for the button
        // before it; the row after it cannot break and stays too wide.
        { { Button(1), Separator(100, 255), Button(3) }, 60, 2, { 0 } },
        // A row holding only a control's separator stays too wide.
        { { Separator(125, 255) }, 50, 1, {} },
        // Hidden buttons take no room.
        { { Button(1), Button(2, TBSTYLE_BUTTON, TBSTATE_HIDDEN), Button(3) }, 50, 1, {} },
    };
    for (const Case& c : cases)
    {
        // WrapToolBar writes the flags into the table it is given, so it gets a copy of the
        // constant case.
        std::vector<TBBUTTON> buttons = c.buttons;
        EXPECT_EQ(c.nRows, m_bar.WrapToolBar(buttons.data(), (int)buttons.size(), c.nWidth));
        EXPECT_EQ(c.wraps, WrappedAt(buttons));
        for (const TBBUTTON& button : buttons)
        {
            // A separator with a command id belongs to a control; a plain one has id 0. A break at
            // a control's separator is the failure this loop looks for.
            if ((button.fsStyle & TBSTYLE_SEP) && button.idCommand != 0)
            {
                EXPECT_FALSE(button.fsState & TBSTATE_WRAP);
            }
        }
    }
}

TEST_F(CoolToolBarTest, AWrappingSeparatorAddsItsRoomBetweenTheRows)
{
    std::vector<TBBUTTON> buttons = { Button(1), Separator(9), Button(2) };
    // Setting the flag by hand tests CalcSize without depending on where WrapToolBar would break.
    buttons[1].fsState |= TBSTATE_WRAP;
    int cy = m_bar.ButtonSize().cy;
    OXSetComctlVersion(0x60000);
    EXPECT_EQ(CSize(23, 2 * cy + 9), m_bar.CalcSize(buttons.data(), 3));
    // Old controls (or a bar that is not flat) leave two thirds of it.
    OXSetComctlVersion(0x40000);
    // Of the separator's 9 pixels, 9 * 2 / 3 = 6 remain between the rows.
    EXPECT_EQ(CSize(23, 2 * cy + 6), m_bar.CalcSize(buttons.data(), 3));
    m_bar.SetIndent(7);
    // The indent is added to the row's width: 23 + 7 = 30.
    EXPECT_EQ(30, m_bar.CalcSize(buttons.data(), 3).cx);
}

TEST_F(CoolToolBarTest, HorizontalSizingFindsTheNarrowestWidthWithTheSameRows)
{
    std::vector<TBBUTTON> buttons;
    for (int i = 0; i < 8; i++)
        buttons.push_back(Button(i + 1));
    // 100 pixels hold four buttons of 23: two rows, each 92 wide.
    m_bar.SizeToolBar(buttons.data(), 8, 100);
    // 4 * 23 = 92 fits in 100 and a fifth button would need 115, so index 3 ends the first row. At
    // 91 just three buttons fit, giving rows of 3, 3 and 2.
    EXPECT_EQ(std::vector<int>({ 3 }), WrappedAt(buttons));
    EXPECT_EQ(92, m_bar.CalcSize(buttons.data(), 8).cx);
    // Any narrower width needs more rows.
    EXPECT_EQ(3, m_bar.WrapToolBar(buttons.data(), 8, 91));
}

TEST_F(CoolToolBarTest, VerticalSizingEndsWhenItsMiddleWidthRepeats)
{
    // With an indent the measured widths never meet the wrapping widths:
    // the middle width gives the widest layout again and again.
    m_bar.SetIndent(20);
    std::vector<TBBUTTON> buttons = { Button(1), Button(2) };
    // The last argument selects vertical sizing, where 1000 is a height. Both buttons still end up
    // in one row: 20 of indent + 2 * 23 = 66 wide. The search has to stop on a repeated middle
    // width, or this call would not return.
    m_bar.SizeToolBar(buttons.data(), 2, 1000, TRUE);
    EXPECT_EQ(CSize(66, m_bar.ButtonSize().cy), m_bar.CalcSize(buttons.data(), 2));
    // A length between one and two rows still settles.
    m_bar.SizeToolBar(buttons.data(), 2, m_bar.ButtonSize().cy + 5, TRUE);
    EXPECT_LE(m_bar.CalcSize(buttons.data(), 2).cy, 2 * m_bar.ButtonSize().cy);
}

TEST_F(CoolToolBarTest, AnEmptyDockedBarIsHalfAButtonLong)
{
    ProbeToolBar empty;
    ASSERT_TRUE(CreateToolBar(empty, m_pFrame, {}, 0, AFX_IDW_TOOLBAR + 1));
    // InsideRect starts from an empty rectangle, so the result holds just the change it makes for
    // the bar's borders. Taking that off half a button gives the expected length, and off a whole
    // button the expected thickness.
    CRect inside(0, 0, 0, 0);
    empty.InsideRect(inside, TRUE);
    CSize sizeButton = empty.ButtonSize();
    CSize size = empty.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    EXPECT_EQ(sizeButton.cx / 2 - inside.Width(), size.cx);
    EXPECT_EQ(sizeButton.cy - inside.Height(), size.cy);
    CRect insideVert(0, 0, 0, 0);
    empty.InsideRect(insideVert, FALSE);
    size = empty.CalcDynamicLayout(-1, LM_VERTDOCK);
    // Docked vertically, the bar's length runs along its height, so half of cy is expected instead
    // of half of cx.
    EXPECT_EQ(sizeButton.cy / 2 - insideVert.Height(), size.cy);
}

// ---------------------------------------------------------------------------
// Command updates.

class CountingToolBar : public ProbeToolBar
{
public:
    int m_nSetState = 0;
    // Counts state writes by watching the messages that reach the bar, then passes them on so that
    // the control still changes. A write made without TB_SETSTATE would go unnoticed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TB_SETSTATE)
            m_nSetState++;
        return ProbeToolBar::WindowProc(message, wParam, lParam);
    }
};

// Reads the state by position, not by command id. The struct starts zeroed, so a failed read
// returns 0, which looks the same as a disabled button.
BYTE StateOf(CWnd& bar, int nIndex)
{
    TBBUTTON button = {};
    bar.SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&button);
    return button.fsState;
}

TEST(CoolToolCmdUIState, EnableAndCheckChangeOnlyTheirBits)
{
    // The wrap bit has to survive an update, or enabling a button would undo the row layout.
    EXPECT_EQ(TBSTATE_ENABLED | TBSTATE_WRAP, COXCoolToolCmdUI::EnabledState(TBSTATE_WRAP, TRUE));
    EXPECT_EQ(TBSTATE_CHECKED, COXCoolToolCmdUI::EnabledState(TBSTATE_ENABLED | TBSTATE_CHECKED, FALSE));
    // The check value picks between two exclusive bits: 1 sets checked, 2 sets indeterminate and 0
    // clears both. The enabled bit stays as it was.
    EXPECT_EQ(TBSTATE_ENABLED | TBSTATE_CHECKED,
              COXCoolToolCmdUI::CheckedState(TBSTATE_ENABLED | TBSTATE_INDETERMINATE, 1));
    EXPECT_EQ(TBSTATE_INDETERMINATE, COXCoolToolCmdUI::CheckedState(TBSTATE_CHECKED, 2));
    EXPECT_EQ(TBSTATE_ENABLED, COXCoolToolCmdUI::CheckedState(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
}

TEST_F(CoolToolBarTest, CommandUpdatesWriteTheStateOnlyWhenItChanges)
{
    CountingToolBar bar;
    ASSERT_TRUE(CreateToolBar(bar, m_pFrame, { ID_FIRST_BUTTON, 0 }, 0, AFX_IDW_TOOLBAR + 1));
    // Filled in by hand with the bar, the item's position and its command, in place of a framework
    // update pass.
    COXCoolToolCmdUI state;
    state.m_pOther = &bar;
    state.m_nIndex = 0;
    state.m_nID = ID_FIRST_BUTTON;

    state.Enable(TRUE);
    state.SetCheck(0);
    // The button starts enabled and unchecked, so neither call has anything to change.
    EXPECT_EQ(0, bar.m_nSetState);
    state.Enable(FALSE);
    EXPECT_EQ(1, bar.m_nSetState);
    EXPECT_FALSE(StateOf(bar, 0) & TBSTATE_ENABLED);
    state.Enable(FALSE);
    state.SetCheck(1);
    // The repeated Enable(FALSE) adds nothing; SetCheck(1) is the second write.
    EXPECT_EQ(2, bar.m_nSetState);
    EXPECT_TRUE(StateOf(bar, 0) & TBSTATE_CHECKED);
    state.SetCheck(2);
    EXPECT_EQ(TBSTATE_INDETERMINATE, StateOf(bar, 0) & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE));
    state.SetCheck(2);
    // The first SetCheck(2) wrote and its repeat did not, which makes three writes for seven
    // calls.
    EXPECT_EQ(3, bar.m_nSetState);
}

// Disables command 255 and leaves the plain separator's command 0 alone.
class UpdateFrame : public HostFrame
{
public:
    int m_nUpdates255 = 0;
    void OnUpdate255(CCmdUI* pCmdUI)
    {
        m_nUpdates255++;
        pCmdUI->Enable(FALSE);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(UpdateFrame, HostFrame)
    ON_UPDATE_COMMAND_UI(255, OnUpdate255)
END_MESSAGE_MAP()

TEST_F(CoolToolBarTest, AControlsSeparatorIsUpdatedLikeAButton)
{
    // An MFC frame window normally deletes itself after its window is destroyed, hence new without
    // a matching delete.
    UpdateFrame* pFrame = new UpdateFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "update", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    ProbeToolBar bar;
    ASSERT_TRUE(CreateToolBar(bar, pFrame, { ID_FIRST_BUTTON, 0 }));
    COXCustomButtonComboBox combo;
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, OXCBS_SHOWALWAYS, -1);
    ASSERT_TRUE(bar.InsertComboBox(2, nTemplate, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN));
    bar.OnUpdateCmdUI(pFrame, FALSE);
    // Once for the separator, once for the combo box's window.
    EXPECT_EQ(2, pFrame->m_nUpdates255);
    // Index 2 is the control's separator, disabled by the handler for 255. Index 1 is the plain
    // separator, whose command 0 has no handler.
    EXPECT_FALSE(StateOf(bar, 2) & TBSTATE_ENABLED);
    EXPECT_TRUE(StateOf(bar, 1) & TBSTATE_ENABLED);
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

// ---------------------------------------------------------------------------
// Drag docking.

class SpyDockContext : public CDockContext
{
public:
    explicit SpyDockContext(CControlBar* pBar) : CDockContext(pBar) {}
    int m_nStarts = 0;
    // The framework's StartDrag runs its own message loop until the drag ends, which would block
    // the test. This one counts the call and returns.
    void StartDrag(CPoint) override { m_nStarts++; }
};

class DragTest : public CoolToolBarTest
{
protected:
    SpyDockContext* m_pSpy = nullptr;

    // Docking has to be enabled on the frame and the bar before DockControlBar is called.
    // EnableDocking also gives the bar the dock context that is swapped below.
    void SetUp() override
    {
        CoolToolBarTest::SetUp();
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&m_bar);
        m_pFrame->RecalcLayout();
        // The bar owns its dock context, so the old one is deleted here and the bar later deletes
        // the spy. m_pSpy just gives the tests access to the counter.
        delete m_bar.m_pDockContext;
        m_pSpy = new SpyDockContext(&m_bar);
        m_bar.m_pDockContext = m_pSpy;
    }

    // A point of the bar on no button: its separator.
    CPoint EmptyPoint()
    {
        CRect rect;
        m_bar.GetItemRect(2, &rect);
        return rect.CenterPoint();
    }
};

TEST_F(DragTest, AMainWindowAnsweringZeroKeepsTheFrameworksDrag)
{
    m_pFrame->m_lDragAnswer = 0;
    CPoint pt = EmptyPoint();
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // The bar asks the main window once; the answer 0 hands the drag to the dock context, and the
    // bar takes neither the drag state nor the mouse capture.
    EXPECT_EQ(1, m_pFrame->m_nDragQueries);
    EXPECT_EQ(1, m_pSpy->m_nStarts);
    EXPECT_FALSE(m_bar.IsToolbarDragging());
    EXPECT_NE(m_bar.m_hWnd, ::GetCapture());
}

TEST_F(DragTest, AMainWindowAllowingItLetsTheBarDragItselfUntilReleased)
{
    m_pFrame->m_lDragAnswer = 1;
    CPoint pt = EmptyPoint();
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(0, m_pSpy->m_nStarts);
    EXPECT_TRUE(m_bar.IsToolbarDragging());
    EXPECT_EQ(m_bar.m_hWnd, ::GetCapture());
    CRect rectWindow;
    m_bar.GetWindowRect(&rectWindow);
    m_bar.ScreenToClient(&rectWindow);
    // The offset is measured from the window's corner, not the client area's. The corner in client
    // coordinates can be negative: with a left edge at -2, a press at x = 50 gives an offset of
    // 52.
    EXPECT_EQ(CPoint(pt.x - rectWindow.left, pt.y - rectWindow.top), m_bar.GetDragOffset());

    // No toolkit dock bar under the point: the bar floats there.
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 40, pt.y + 60));
    EXPECT_TRUE(m_bar.IsFloating());
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 40, pt.y + 60));
    EXPECT_FALSE(m_bar.IsToolbarDragging());
    EXPECT_NE(m_bar.m_hWnd, ::GetCapture());
}

TEST_F(DragTest, AQuitMetWhileDraggingEndsTheDragAndStaysQueued)
{
    m_pFrame->m_lDragAnswer = 1;
    CPoint pt = EmptyPoint();
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(m_bar.IsToolbarDragging());
    ::PostQuitMessage(7);
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 40, pt.y + 60));
    EXPECT_FALSE(m_bar.IsToolbarDragging());
    // The move that met the quit message was not carried out: the bar is still docked.
    EXPECT_FALSE(m_bar.IsFloating());
    MSG msg;
    // Taking WM_QUIT out of the queue also keeps it from ending a later message loop. Exit code 7
    // shows that the drag left the message's value intact.
    ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, (UINT)msg.wParam);
}

// A dock bar under the point that is the framework's own is docked into
// through the frame.
class FindsTopDockBar : public ProbeToolBar
{
protected:
    // Ignores the point and answers with the frame's bottom dock bar, so the test does not depend
    // on real screen positions.
    CDockBar* FindDockBarAtPoint(CPoint) override
    {
        return (CDockBar*)GetParentFrame()->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM);
    }
};

TEST_F(DragTest, AFrameworkDockBarFoundUnderThePointTakesTheBar)
{
    FindsTopDockBar bar;
    ASSERT_TRUE(CreateToolBar(bar, m_pFrame, { 0, ID_FIRST_BUTTON }, 0, AFX_IDW_TOOLBAR + 2));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    // Starts at the top, so that ending in the bottom dock bar can come from nothing but the drag.
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    m_pFrame->m_lDragAnswer = 1;
    CRect rect;
    bar.GetClientRect(&rect);
    CPoint pt(1, rect.Height() / 2);
    // The press must hit no button, otherwise it would be a click and not the start of a drag.
    ASSERT_EQ(-1, bar.OnToolHitTest(pt, NULL));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(bar.IsToolbarDragging());
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y + 150));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y + 150));
    ASSERT_NE(nullptr, bar.m_pDockBar);
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_BOTTOM, (UINT)bar.m_pDockBar->GetDlgCtrlID());
    bar.DestroyWindow();
}

} // namespace
