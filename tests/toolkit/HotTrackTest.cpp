/*
 * Drives the hot-track controls with a made-up cursor and hand-sent messages, and checks when they
 * turn hot and cold. A test first places the cursor in the seam and then sends a mouse move or a
 * timer tick, since a control looks at the cursor when a message reaches it. The window under that
 * point is still asked of the real screen, and focus is real too, so tests skip, or leave out a
 * part, when the desktop does not play along. The remaining tests need no mouse and cover the
 * thumb and arrow arithmetic, subclassing, tooltips and font height.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "framework/CButton.h"
#include "framework/CEdit.h"
#include "framework/CSpinButtonCtrl.h"
#include "toolkit/controls/COXFlatLookComboBox.h"
#include "toolkit/controls/COXHotTrackCtrl.h"
#include "FakeToolkitSeam.h"

// Hot tracking: hover under synthesised mouse moves (the cursor comes from the toolkit seam),
// focus, the up-down buddy of an edit, the flat scroll-bar thumb and the flat combo box.

namespace {

// The hot-track template on a plain edit, to test it without a combo box around it.
typedef COXHotTrackCtrl<CEdit> HotEdit;

class HotTrackTest : public ::testing::Test
{
protected:
    // Declared first and so destroyed last: the seam outlives the fixture's windows.
    FakeToolkitSeam m_seam;
    CWnd m_host;
    CButton m_other;
    enum { HostX = 437, HostY = 391 };

    void SetUp() override
    {
        // Topmost, because WindowFromPoint must find the test's controls on the real desktop even
        // though the cursor is made up.
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, HostX, HostY,
                                    320, 200, NULL, NULL));
        ASSERT_TRUE(m_other.Create("other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 150, 300, 180), &m_host,
                                   99));
        // A point far off the desktop, so each test starts with the mouse over nothing.
        m_seam.ptCursor = CPoint(-30000, -30000);
    }
    void TearDown() override
    {
        m_other.DestroyWindow();
        m_host.DestroyWindow();
        AfxDeleteTempMaps();
    }
    // Just sets the cursor; the control learns of it from a later Move or Tick.
    void PointAt(CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        m_seam.ptCursor = rc.CenterPoint();
    }
    void MoveAway() { m_seam.ptCursor = CPoint(-30000, -30000); }
    // The point in the message is the same for every window. Where the mouse is comes from the
    // seam, so a Move can be sent to the edit while the cursor lies over its spin button.
    static void Move(CWnd& wnd) { wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); }
    // Stands in for the hover timer, whose ID is 210, so that a test need not wait for it.
    static void Tick(CWnd& wnd) { wnd.SendMessage(WM_TIMER, 210, 0); }
};

TEST_F(HotTrackTest, FlatThumbNeverDividesByZero)
{
    // With a page of 10 in a range of 0 to 99, the thumb takes 100 * 10 / 100 = 10 of 100 pixels.
    // At position 90 it covers pixels 90 to 99 and so ends with the track.
    struct Case
    {
        int nTrack, nMin, nMax;
        UINT nPage;
        int nPos;
        BOOL bDrawn;
        // Compared only when a thumb is drawn; in the FALSE rows the zeros are fillers.
        int nOffset, nLength;
    } cases[] = {
        {100, 0, 99, 10, 0, TRUE, 0, 10},
        {100, 0, 99, 10, 90, TRUE, 90, 10},
        {100, 0, 99, 10, 45, TRUE, 45, 10},
        {100, 0, 999, 1, 0, TRUE, 0, 8},     // a tiny page still gets 8 pixels
        {100, 0, 99, 0, 0, FALSE, 0, 0},      // no page
        {100, 0, 9, 20, 0, FALSE, 0, 0},      // page beyond the range
        {7, 0, 99, 10, 0, FALSE, 0, 0},       // track too short
        {100, 0, 0, 1, 0, FALSE, 0, 0},       // nothing to scroll: nMax 0
        {100, 0, -5, 1, 0, FALSE, 0, 0},      // a negative range
        {100, 0, 10, 10, 5, TRUE, 9, 91},     // nMax - nPage + 1 = 1: the thumb is moved back to the end
    };
    for (const Case& c : cases)
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL, c.nMin, c.nMax, c.nPage, c.nPos, 0};
        // Start at -1, which no row expects, so an output that was never written shows up as a
        // mismatch.
        int nOffset = -1, nLength = -1;
        BOOL bDrawn = COXHotTrackSupport::CalcFlatThumb(c.nTrack, si, &nOffset, &nLength);
        EXPECT_EQ(c.bDrawn, bDrawn) << c.nMax << "/" << c.nPage;
        if (c.bDrawn && bDrawn)
        {
            EXPECT_EQ(c.nOffset, nOffset) << c.nMax << "/" << c.nPage << "@" << c.nPos;
            EXPECT_EQ(c.nLength, nLength) << c.nMax << "/" << c.nPage;
        }
    }
}

TEST_F(HotTrackTest, ComboArrowIsACentredTriangle)
{
    // In a 17 pixel square the middle column is 8: the base runs from 5 to 11 at row 6, three
    // pixels to each side, and the tip lies three rows lower at (8, 9). Dropped, the tip becomes
    // (9, 10).
    POINT points[3];
    COXFlatLookComboBox::CalcArrow(CRect(0, 0, 17, 17), FALSE, points);
    EXPECT_EQ(CPoint(5, 6), CPoint(points[0]));
    EXPECT_EQ(CPoint(11, 6), CPoint(points[1]));
    EXPECT_EQ(CPoint(8, 9), CPoint(points[2]));
    COXFlatLookComboBox::CalcArrow(CRect(0, 0, 17, 17), TRUE, points);
    EXPECT_EQ(CPoint(9, 10), CPoint(points[2])) << "moved by (1, 1) while dropped";
}

TEST_F(HotTrackTest, ComboTurnsHotUnderTheMouseAndColdWhenItLeaves)
{
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 150, 200), &m_host, 1036));
    EXPECT_TRUE(combo.IsHotTrackInitialized());
    EXPECT_FALSE(combo.IsHot());
    // The window rectangle of a closed drop-down combo is just its selection field, not the list
    // height given to Create, so its centre lies on the visible box.
    PointAt(combo);
    if (::WindowFromPoint(m_seam.ptCursor) != combo.m_hWnd)
        GTEST_SKIP() << "another window lies over the test window";
    Move(combo);
    EXPECT_TRUE(combo.IsMouseOver());
    EXPECT_TRUE(combo.IsHot());
    MoveAway();
    // No mouse message reaches a window the mouse has left, so it is the tick that finds the
    // cursor gone.
    Tick(combo);
    EXPECT_FALSE(combo.IsMouseOver());
    EXPECT_FALSE(combo.IsHot());

    // Disabled hot tracking ignores the mouse.
    combo.EnableHotTrack(FALSE);
    EXPECT_FALSE(combo.IsHotTrackEnabled());
    PointAt(combo);
    Move(combo);
    EXPECT_FALSE(combo.IsMouseOver());
    // The cursor still lies over the combo from the PointAt above, so it turns hot again with no
    // new Move.
    combo.EnableHotTrack(TRUE);
    EXPECT_TRUE(combo.IsHot()) << "enabling runs the hover test";
    combo.DestroyWindow();
}

TEST_F(HotTrackTest, TheHoverTimerItselfNoticesTheMouseLeaving)
{
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 150, 200), &m_host, 1040));
    PointAt(combo);
    if (::WindowFromPoint(m_seam.ptCursor) != combo.m_hWnd)
        GTEST_SKIP() << "another window lies over the test window";
    Move(combo);
    ASSERT_TRUE(combo.IsHot());
    MoveAway();
    // No tick sent by hand: only the running timer can end the hot look.
    for (int i = 0; i < 200 && combo.IsHot(); i++)
    {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
        // WM_TIMER is delivered only when messages are fetched, so the loop has to pump. 200 waits
        // of at most 20 ms give the timer about four seconds, and the loop ends as soon as the
        // combo is cold.
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    EXPECT_FALSE(combo.IsHot());
    EXPECT_FALSE(combo.IsMouseOver());
    combo.DestroyWindow();
}

TEST_F(HotTrackTest, ComboWithEditStaysHotWhileTheEditHasTheFocus)
{
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, CRect(10, 10, 150, 200), &m_host, 1038));
    ASSERT_NE(nullptr, combo.GetEditChild().m_hWnd) << "the edit child is subclassed";
    EXPECT_EQ(&combo, combo.GetEditChild().m_pOwner);

    m_host.SetFocus();   // focus arriving from the parent window turns the edit hot as well
    combo.GetEditChild().SetFocus();
    if (::GetFocus() != combo.GetEditChild().m_hWnd)
        GTEST_SKIP() << "no focus for the test window";
    EXPECT_TRUE(combo.GetEditChild().IsHot());
    EXPECT_TRUE(combo.IsHot()) << "the combo follows its edit";
    MoveAway();
    // The mouse is away and the hover test has run, so focus alone keeps the combo hot here.
    Tick(combo);
    EXPECT_TRUE(combo.IsHot());
    // Focus goes to a button outside the combo, which must cool the edit and the combo together.
    m_other.SetFocus();
    EXPECT_FALSE(combo.GetEditChild().IsHot());
    EXPECT_FALSE(combo.IsHot());
    combo.DestroyWindow();
}

TEST_F(HotTrackTest, UpDownBuddyKeepsTheEditHot)
{
    HotEdit edit;
    CSpinButtonCtrl spin;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 34), &m_host, 201));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, CRect(0, 0, 16, 24), &m_host, 202));
    // This tells the up-down which edit it serves. FindUpDownBuddy answers the opposite question,
    // from the edit to its up-down.
    spin.SendMessage(UDM_SETBUDDY, (WPARAM)edit.m_hWnd);
    EXPECT_EQ(spin.m_hWnd, COXHotTrackSupport::FindUpDownBuddy(edit.m_hWnd));
    EXPECT_EQ(nullptr, COXHotTrackSupport::FindUpDownBuddy(m_other.m_hWnd)) << "only edits have buddies";

    PointAt(edit);
    if (::WindowFromPoint(m_seam.ptCursor) != edit.m_hWnd)
        GTEST_SKIP() << "another window lies over the test window";
    Move(edit);
    EXPECT_TRUE(edit.IsHot());
    MoveAway();
    Tick(edit);
    EXPECT_FALSE(edit.IsHot()) << "the hover timer notices the mouse has left";

    PointAt(spin);
    // An ASSERT rather than a skip: the edit next to it was found on the screen a moment ago, so
    // the spin button should be as well.
    ASSERT_EQ(spin.m_hWnd, ::WindowFromPoint(m_seam.ptCursor));
    Move(edit);
    EXPECT_TRUE(edit.IsMouseOver()) << "the mouse over the buddy is over the edit";
    EXPECT_TRUE(edit.IsHot());
    MoveAway();
    Tick(edit);
    EXPECT_FALSE(edit.IsHot());

    edit.SetFocus();
    // Without real focus just this last part is left out; the mouse checks above still count.
    if (::GetFocus() == edit.m_hWnd)
    {
        EXPECT_TRUE(edit.IsHot());
        m_other.SetFocus();
        EXPECT_FALSE(edit.IsHot());
        edit.SetFocus();
        // Focus passes from the edit to its up-down, which counts as staying inside, whereas the
        // move to the other button above cooled it.
        spin.SetFocus();
        EXPECT_TRUE(edit.IsHot()) << "focus on its own buddy";
    }
    spin.DestroyWindow();
    edit.DestroyWindow();
}

TEST_F(HotTrackTest, SubclassedComboInitialisesAtOnce)
{
    // The control is made by Windows alone and attached afterwards, so the set-up must come from
    // SubclassWindow and not from the object's own Create.
    HWND hControl = ::CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 140, 200,
                                    m_host.m_hWnd, (HMENU)1041, NULL, NULL);
    ASSERT_NE(nullptr, hControl);
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.SubclassWindow(hControl));
    EXPECT_TRUE(combo.IsHotTrackInitialized());
    EXPECT_NE(nullptr, combo.GetToolTipCtrl().m_hWnd);
    // 1001 is the ID Windows gives to the edit inside a combo box.
    EXPECT_EQ(::GetDlgItem(hControl, 1001), combo.GetEditChild().m_hWnd);
    EXPECT_GT(combo.GetFontHeight(), 0);
    combo.DestroyWindow();
    EXPECT_FALSE(combo.IsHotTrackInitialized()) << "cleared with the window";
}

TEST_F(HotTrackTest, FamilyTestsClimbOwnersAndParents)
{
    HotEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 70), &m_host, 203));
    // The first argument is the possible ancestor and the second the window to climb from.
    // Swapping them gives FALSE, as does a NULL window, while a window counts as its own family.
    EXPECT_TRUE(COXHotTrackSupport::IsChildOrSelf(m_host.m_hWnd, edit.m_hWnd));
    EXPECT_TRUE(COXHotTrackSupport::IsChildOrSelf(edit.m_hWnd, edit.m_hWnd));
    EXPECT_FALSE(COXHotTrackSupport::IsChildOrSelf(edit.m_hWnd, m_host.m_hWnd));
    EXPECT_FALSE(COXHotTrackSupport::IsChildOrSelf(edit.m_hWnd, NULL));
    EXPECT_TRUE(COXHotTrackSupport::IsEditWindow(edit.m_hWnd));
    EXPECT_FALSE(COXHotTrackSupport::IsUpDownWindow(edit.m_hWnd));
    edit.DestroyWindow();
}

TEST_F(HotTrackTest, ComboToolTipReachesItsChildren)
{
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 150, 200), &m_host, 1040));
    CString strText;
    EXPECT_FALSE(combo.GetToolTipText(strText));
    EXPECT_TRUE(combo.SetToolTipText("Frame size"));
    ASSERT_TRUE(combo.GetToolTipText(strText));
    EXPECT_STREQ("Frame size", strText);
    // The edit covers part of the combo and gets the mouse there itself, so it has to carry the
    // same text.
    ASSERT_TRUE(combo.GetEditChild().GetToolTipText(strText));
    EXPECT_STREQ("Frame size", strText);
    EXPECT_TRUE(combo.SetToolTipText("Frame size"));
    EXPECT_EQ(1, combo.GetToolTipCtrl().GetToolCount()) << "the same text changes nothing";
    // An empty text takes the tooltip away, from the edit child as well, yet the call itself still
    // returns TRUE.
    EXPECT_TRUE(combo.SetToolTipText(""));
    EXPECT_FALSE(combo.GetToolTipText(strText));
    EXPECT_FALSE(combo.GetEditChild().GetToolTipText(strText));

    HotEdit uncreated;
    EXPECT_FALSE(uncreated.SetToolTipText("x")) << "no tooltip before the control exists";
    combo.DestroyWindow();
}

TEST_F(HotTrackTest, DropDownListIsSubclassedWhenFirstColoured)
{
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 200), &m_host, 1037));
    // Set before the list is attached below, so the list has to pick up a text that the combo
    // already holds.
    combo.SetToolTipText("Shadow");
    COMBOBOXINFO info = {sizeof(info)};
    ASSERT_TRUE(::GetComboBoxInfo(combo.m_hWnd, &info));
    ASSERT_NE(nullptr, info.hwndList);
    // The list may have been attached already. If not, the colour request that a list sends before
    // it draws is sent by hand, which saves dropping the list; its lParam names the list window.
    if (combo.GetListChild().m_hWnd == NULL)
    {
        HDC hDC = ::GetDC(info.hwndList);
        combo.SendMessage(WM_CTLCOLORLISTBOX, (WPARAM)hDC, (LPARAM)info.hwndList);
        ::ReleaseDC(info.hwndList, hDC);
    }
    EXPECT_EQ(info.hwndList, combo.GetListChild().m_hWnd);
    CString strText;
    ASSERT_TRUE(combo.GetListChild().GetToolTipText(strText));
    EXPECT_STREQ("Shadow", strText);
    combo.DestroyWindow();
}

// Records the selection-field heights the combo asks for.
class HeightSpyCombo : public COXFlatLookComboBox
{
public:
    std::vector<LPARAM> heights;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // An index of -1 means the selection field, other values mean list items. The cast is
        // needed because WPARAM is unsigned. The message is passed on after it is recorded, so the
        // combo behaves as usual.
        if (message == CB_SETITEMHEIGHT && (int)wParam == -1)
            heights.push_back(lParam);
        return COXFlatLookComboBox::WindowProc(message, wParam, lParam);
    }
};

TEST_F(HotTrackTest, FontSetsTheSelectionFieldHeight)
{
    HeightSpyCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 200), &m_host, 1039));
    // A negative height asks for characters 30 pixels high without the internal leading. The
    // checks below use loose bounds, as the font mapper may choose another face.
    HFONT hFont = ::CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    combo.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    EXPECT_GT(combo.GetFontHeight(), 20);
    EXPECT_GE(combo.GetTextHeight(), combo.GetFontHeight() - 2);
    ASSERT_FALSE(combo.heights.empty());
    // The last request counts, as there may be several: one pixel more than the font height.
    EXPECT_EQ(combo.GetFontHeight() + 1, combo.heights.back());
    // The same font again changes nothing, whatever height the control reports.
    combo.heights.clear();
    combo.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    EXPECT_TRUE(combo.heights.empty());
    // A second window of the same object sets the height again.
    combo.DestroyWindow();
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 200), &m_host, 1039));
    // The same font handle as before, but on a new window with its default height. The combo must
    // have forgotten the old font with the old window, or it would take this for no change and ask
    // for nothing.
    combo.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    ASSERT_FALSE(combo.heights.empty());
    EXPECT_EQ(combo.GetFontHeight() + 1, combo.heights.back());
    // WM_SETFONT does not hand over the font, so the test deletes it itself, once no window uses
    // it.
    combo.DestroyWindow();
    ::DeleteObject(hFont);
}

}  // namespace
