/*
 * Tests combo boxes that stand on toolbar separators. A combo box is registered in a static
 * template table under a command id, and InsertComboBox takes the table index and places the
 * control on a bar. The first bar uses the registered object itself, while a further bar gets a
 * copy called a twin. The tests then change buttons, placement or visibility and compare the
 * separators with the child windows. The last group feeds the combo boxes' mouse hook by hand and
 * records redraws in g_drawn, a global that has to be cleared before each step being measured.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "ToolbarTestSupport.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"
#include "toolkit/skins/COXToolbarSkinClassic.h"

// Controls on toolbar separators: the template table, placing combo boxes,
// twins, the selection reaching the frame, and the skinned combo boxes'
// shared mouse hook.

using namespace toolbartest;

namespace {

const DWORD COMBO_STYLE = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN;

class CustomButtonTest : public ToolbarFixture
{
protected:
    ProbeToolBar m_bar;

    void SetUp() override
    {
        ToolbarFixture::SetUp();
        // Items 0 and 1 are buttons and item 2 is a plain separator, so a control inserted at 3
        // goes to the end.
        ASSERT_TRUE(CreateToolBar(m_bar, m_pFrame, { ID_FIRST_BUTTON, ID_FIRST_BUTTON + 1, 0 }));
        // IsWindowVisible is true just when the parents are visible too, so the frame has to be
        // shown for the visibility checks. SW_SHOWNA does this without activating it.
        m_pFrame->ShowWindow(SW_SHOWNA);
        m_pFrame->RecalcLayout();
    }

    // Converts the child's rectangle to its parent's client coordinates, the same system
    // GetItemRect uses, so the two can be compared directly.
    static CRect ChildRect(CWnd* pChild)
    {
        CRect rect;
        pChild->GetWindowRect(&rect);
        pChild->GetParent()->ScreenToClient(&rect);
        return rect;
    }
    int Count() { return (int)m_bar.SendMessage(TB_BUTTONCOUNT); }
    // Reads an item by position. For a separator, iBitmap holds its width in pixels; for a button
    // it holds the image index. The tests use both meanings.
    TBBUTTON ButtonAt(int nIndex)
    {
        TBBUTTON button = {};
        m_bar.SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&button);
        return button;
    }
};

TEST_F(CustomButtonTest, ANewDescriptorIsUnsetAndShownEverywhere)
{
    OXCustomButtonDescriptor descriptor;
    EXPECT_EQ(nullptr, descriptor.m_pCBTemplate);
    EXPECT_EQ(0u, descriptor.m_nID);
    EXPECT_EQ(-1, descriptor.m_nWidth);
    EXPECT_EQ(-1, descriptor.m_nHeight);
    EXPECT_EQ(7u, descriptor.m_dwStyleFlags);
    EXPECT_EQ(-1, descriptor.m_nImageIndex);
}

TEST_F(CustomButtonTest, ARegisteredAgainTemplateKeepsItsIndexAndTakesTheNewSizes)
{
    COXCustomButtonComboBox first, second;
    // The expected indexes 0 and 1 hold just when the static template table is empty at the start
    // of the test.
    EXPECT_EQ(0, COXCoolToolBar::AddCustomButtonTemplate(&first, 255, 125, 200, 7, -1));
    EXPECT_EQ(1, COXCoolToolBar::AddCustomButtonTemplate(&second, 254, 165, 200, 7, -1));
    ASSERT_TRUE(m_bar.InsertComboBox(3, 0, COMBO_STYLE));
    EXPECT_EQ(125, ButtonAt(3).iBitmap);

    // Same object and same id: the existing entry is overwritten and index 0 comes back, with no
    // third entry added.
    EXPECT_EQ(0, COXCoolToolBar::AddCustomButtonTemplate(&first, 255, 140, 180, 2, 5));
    OXCustomButtonDescriptor stored;
    ASSERT_TRUE(COXCoolToolBar::GetTemplate(0, stored));
    EXPECT_EQ(&first, stored.m_pCBTemplate);
    EXPECT_EQ(140, stored.m_nWidth);
    EXPECT_EQ(180, stored.m_nHeight);
    EXPECT_EQ(2u, stored.m_dwStyleFlags);
    EXPECT_EQ(5, stored.m_nImageIndex);
    // The toolbar showing it follows.
    OXCustomButtonDescriptor onBar;
    ASSERT_TRUE(m_bar.GetCustomControlDescriptor(3, onBar));
    EXPECT_EQ(140, onBar.m_nWidth);
    // The separator itself was resized from 125 to 140, not just the descriptor kept for it.
    EXPECT_EQ(140, ButtonAt(3).iBitmap);
    EXPECT_EQ(2, COXCoolToolBar::GetTemplateCount());
    // Two templates occupy indexes 0 and 1, so 2 is out of range and the update is refused.
    EXPECT_FALSE(COXCoolToolBar::UpdateCustomButtonTemplate(2, stored));
    EXPECT_EQ(-1, COXCoolToolBar::FindTemplateIndex(999));
}

TEST_F(CustomButtonTest, ADestroyedTemplateLeavesNoPointerBehind)
{
    std::unique_ptr<COXCustomButtonComboBox> pCombo(new COXCustomButtonComboBox);
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(pCombo.get(), 255, 125, 200, 7, -1);
    // Destroying the object clears the pointer in its table entry. The entry stays, so indexes
    // handed out earlier remain valid.
    pCombo.reset();
    OXCustomButtonDescriptor stored;
    ASSERT_TRUE(COXCoolToolBar::GetTemplate(nTemplate, stored));
    EXPECT_EQ(nullptr, stored.m_pCBTemplate);
    // Inserting it fails and takes only its own separator away again.
    int nCount = Count();
    EXPECT_FALSE(m_bar.InsertComboBox(nCount, nTemplate, COMBO_STYLE));
    EXPECT_EQ(nCount, Count());
    // The bar already ended in a plain separator before the failed insert. It has to be still
    // there, which shows that the clean-up removed no more than it had added.
    EXPECT_TRUE(ButtonAt(nCount - 1).fsStyle & TBSTYLE_SEP);
    // A new object registered under the id replaces it.
    COXCustomButtonComboBox replacement;
    // The id finds the entry even though the object is a different one, so the old index is
    // returned and now leads to the replacement.
    EXPECT_EQ(nTemplate, COXCoolToolBar::AddCustomButtonTemplate(&replacement, 255, 125, 200, 7, -1));
    EXPECT_TRUE(m_bar.InsertComboBox(nCount, nTemplate, COMBO_STYLE));
    EXPECT_EQ(&replacement, m_bar.GetCustomControl(nCount));
}

TEST(CustomControlRect, AComboBoxLinesUpWithTheFirstButton)
{
    struct Case
    {
        CRect rectItem;
        int nHeight;
        BOOL bCombo;
        int nFirstBottom;
        CRect expected;
    };
    // The sides are inset by 2 pixels: 100 to 102 and 225 to 223. A combo box too tall to be
    // centred gets top (nFirstBottom - 22) / 2 + 1, so 22 gives 1 and 24 gives 2; the bottom is
    // the top plus 200. A control 10 high fits and is centred at (22 - 10) / 2 = 6, with a combo
    // box one pixel lower at 7.
    const Case cases[] = {
        { CRect(100, 0, 225, 22), 200, TRUE, 22, CRect(102, 1, 223, 201) },   // 22 high: 1 down
        { CRect(100, 0, 225, 24), 200, TRUE, 24, CRect(102, 2, 223, 202) },   // 24 high: 2 down
        { CRect(100, 0, 225, 22), 10, FALSE, 22, CRect(102, 6, 223, 16) },    // centred when it fits
        { CRect(100, 0, 225, 22), 10, TRUE, 22, CRect(102, 7, 223, 17) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, COXCoolToolBar::CustomControlRect(c.rectItem, c.nHeight, c.bCombo, c.nFirstBottom));
}

TEST_F(CustomButtonTest, AComboStandsOnItsSeparatorAndMovesWithTheButtonsBeforeIt)
{
    COXCustomButtonComboBox combo;
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, 7, -1);
    ASSERT_TRUE(m_bar.InsertComboBox(3, nTemplate, COMBO_STYLE));
    // FromHandlePermanent returns an object just for a handle MFC already maps, so this proves
    // that the parent is m_bar itself and not a temporary wrapper.
    EXPECT_EQ(&m_bar, CWnd::FromHandlePermanent(::GetParent(combo.m_hWnd)));
    EXPECT_TRUE(m_bar.HasCustomControl(3));
    EXPECT_EQ(3, m_bar.FindCustomControlIndex(255));
    EXPECT_TRUE(m_bar.IsCustomControlID(255));
    TBBUTTON separator = ButtonAt(3);
    EXPECT_TRUE(separator.fsStyle & TBSTYLE_SEP);
    EXPECT_EQ(255, separator.idCommand);

    CRect rectItem, rectFirst;
    m_bar.GetItemRect(3, &rectItem);
    m_bar.GetItemRect(0, &rectFirst);
    CRect rectCombo = ChildRect(&combo);
    EXPECT_EQ(rectItem.left + 2, rectCombo.left);
    EXPECT_EQ(rectItem.right - 2, rectCombo.right);
    // The same rule as in CustomControlRect, worked out from the first button's real height
    // instead of fixed numbers.
    EXPECT_EQ(rectItem.top + (rectFirst.bottom - 22) / 2 + 1, rectCombo.top);
    EXPECT_TRUE(combo.IsWindowVisible());

    // Hiding the first button moves the combo box left by its width.
    m_bar.SendMessage(TB_HIDEBUTTON, ID_FIRST_BUTTON, MAKELPARAM(TRUE, 0));
    // The button was hidden by a message straight to the control, so the combo boxes are placed
    // again explicitly before the position is checked.
    m_bar.RecalcCustomControls(FALSE, FALSE);
    EXPECT_EQ(rectCombo.left - rectFirst.Width(), ChildRect(&combo).left);

    // A button inserted before it moves its entry along.
    TBBUTTON button = Button(ID_FIRST_BUTTON + 5, TBSTYLE_BUTTON, TBSTATE_ENABLED, 0);
    m_bar.SendMessage(TB_INSERTBUTTONA, 0, (LPARAM)&button);
    // The insertion at 0 shifted the items: index 3 is now the plain separator and the combo box's
    // entry moved to 4.
    EXPECT_FALSE(m_bar.HasCustomControl(3));
    EXPECT_EQ(&combo, m_bar.GetCustomControl(4));
    // Moves the item from index 4 to 0. The entry has to follow its separator, or the bar would
    // look up the combo box at the wrong position.
    m_bar.SendMessage(TB_MOVEBUTTON, 4, 0);
    EXPECT_EQ(&combo, m_bar.GetCustomControl(0));
    EXPECT_EQ(255, ButtonAt(0).idCommand);
}

TEST_F(CustomButtonTest, AControlNotAllowedInThePlacementShowsAsItsImageButton)
{
    COXCustomButtonComboBox combo;
    // Shown only while docked horizontally: the bar is docked at the top.
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, OXCBS_SHOWHORZ, 1);
    ASSERT_TRUE(m_bar.InsertComboBox(3, nTemplate, COMBO_STYLE));
    EXPECT_TRUE(combo.IsWindowVisible());
    // Changes just the alignment bits without really docking the bar, which is why
    // UpdateCustomControl has to be called by hand.
    m_bar.SetBarStyle((m_bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_LEFT);
    m_bar.UpdateCustomControl(3);
    TBBUTTON button = ButtonAt(3);
    // The item keeps its place and command 255 but turns into a button showing image 1, the last
    // argument of the registration.
    EXPECT_FALSE(button.fsStyle & TBSTYLE_SEP);
    EXPECT_TRUE(button.fsStyle & TBSTYLE_AUTOSIZE);
    EXPECT_EQ(255, button.idCommand);
    EXPECT_EQ(1, button.iBitmap);
    EXPECT_FALSE(combo.IsWindowVisible());
    // Back to the top: the separator and the control again.
    m_bar.SetBarStyle((m_bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP);
    m_bar.UpdateCustomControl(3);
    EXPECT_TRUE(ButtonAt(3).fsStyle & TBSTYLE_SEP);
    EXPECT_TRUE(combo.IsWindowVisible());
}

TEST_F(CustomButtonTest, CreateGivesTheLookOfTheCommonControlsVersion)
{
    struct Case
    {
        DWORD dwComctl;
        DWORD dwStyle;     // of TBSTYLE_FLAT, TBSTYLE_TRANSPARENT, WS_CLIPCHILDREN
        bool bArrows;
    };
    // 0x60000 gives a flat, transparent bar that clips its children and has drop-down arrows;
    // 0x40046 gives a flat bar without the rest.
    const Case cases[] = {
        { 0x60000, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | WS_CLIPCHILDREN, true },
        { 0x40046, TBSTYLE_FLAT, false },
    };
    for (const Case& c : cases)
    {
        OXSetComctlVersion(c.dwComctl);
        ProbeToolBar bar;
        ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 5000));
        EXPECT_EQ(c.dwStyle, bar.GetStyle() & (TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | WS_CLIPCHILDREN))
            << std::hex << c.dwComctl;
        EXPECT_EQ(c.bArrows, (bar.SendMessage(TB_GETEXTENDEDSTYLE) & TBSTYLE_EX_DRAWDDARROWS) != 0);
        // The extended style in the control and the bar's own arrow flag have to agree, because
        // the layout code adds room for the arrow by that flag.
        EXPECT_EQ(c.bArrows, bar.GetDropDownArrow() != FALSE);
        bar.DestroyWindow();
    }
}

TEST_F(CustomButtonTest, PositionChangesLeaveWorkForTheIdleUpdate)
{
    COXCustomButtonComboBox combo;
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, 7, -1);
    ASSERT_TRUE(m_bar.InsertComboBox(2, nTemplate, COMBO_STYLE));
    m_pFrame->RecalcLayout();
    CRect rectCombo = ChildRect(&combo);
    // Setting up the bar may leave work pending. An idle update clears it, so the flags seen
    // afterwards come from the moves below.
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ASSERT_EQ(0u, m_bar.GetPendingWork());

    // Any move asks for an update; a new dock side for a reposition too.
    m_bar.SetWindowPos(NULL, 0, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ((UINT)ProbeToolBar::pendingUpdate, m_bar.GetPendingWork());
    // Changing the style stands in for docking at another side; the SetWindowPos that follows
    // makes the bar notice it.
    m_bar.SetBarStyle((m_bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_BOTTOM);
    m_bar.SetWindowPos(NULL, 0, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ((UINT)(ProbeToolBar::pendingUpdate | ProbeToolBar::pendingReposition), m_bar.GetPendingWork());

    // The idle update puts the combo back on its separator and clears the work.
    combo.MoveWindow(0, 0, 10, 10);
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(0u, m_bar.GetPendingWork());
    // The combo box was shrunk to 10 by 10 at the corner, so getting back the left edge and width
    // noted earlier shows a real repositioning.
    EXPECT_EQ(rectCombo.left, ChildRect(&combo).left);
    EXPECT_EQ(rectCombo.Width(), ChildRect(&combo).Width());

    // A hidden bar keeps its work for later.
    m_bar.SetWindowPos(NULL, 0, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.ShowWindow(SW_HIDE);
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_NE(0u, m_bar.GetPendingWork());
}

TEST_F(CustomButtonTest, ASecondToolbarGetsATwinThatCopiesTheItemsAndGoesWithItsButton)
{
    COXCustomButtonComboBox combo;
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, 7, -1);
    ASSERT_TRUE(m_bar.InsertComboBox(3, nTemplate, COMBO_STYLE));
    // AddString returns the new item's index, which SetItemData uses to attach the number, so the
    // twin has both texts and data to copy.
    combo.SetItemData(combo.AddString(" 3 "), 3);
    combo.SetItemData(combo.AddString(" 25 "), 25);
    combo.SetCurSel(1);

    ProbeToolBar second;
    ASSERT_TRUE(CreateToolBar(second, m_pFrame, { ID_FIRST_BUTTON }, 0, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(second.InsertComboBox(1, nTemplate, COMBO_STYLE));
    COXCustomButtonComboBox* pTwin = (COXCustomButtonComboBox*)second.GetCustomControl(1);
    ASSERT_NE(nullptr, pTwin);
    EXPECT_NE(&combo, pTwin);
    // The twin deletes itself along with its window, while the template object belongs to the
    // test.
    EXPECT_TRUE(pTwin->GetAutoDelete());
    ASSERT_EQ(2, pTwin->GetCount());
    EXPECT_EQ(25u, pTwin->GetItemData(1));
    EXPECT_EQ(1, pTwin->GetCurSel());
    // The handle is kept because pTwin must not be used once the button is deleted; IsWindow can
    // still be asked about the handle.
    HWND hTwin = pTwin->m_hWnd;

    // Deleting the button destroys the twin; the template itself is hidden.
    second.SendMessage(TB_DELETEBUTTON, 1);
    EXPECT_FALSE(::IsWindow(hTwin));
    EXPECT_EQ(0, second.GetCustomControlCount());
    m_bar.SendMessage(TB_DELETEBUTTON, 3);
    // Here the control is the registered template, which other bars may still need, so it is
    // hidden and its window lives on.
    EXPECT_TRUE(::IsWindow(combo.m_hWnd));
    EXPECT_FALSE(combo.IsWindowVisible());
    second.DestroyWindow();
}

TEST_F(CustomButtonTest, DeletingTheLastButtonLeavesNoSeparatorAtTheEnd)
{
    TBBUTTON button = Button(ID_FIRST_BUTTON + 5);
    m_bar.SendMessage(TB_INSERTBUTTONA, 3, (LPARAM)&button);
    ASSERT_EQ(4, Count());
    m_bar.SendMessage(TB_DELETEBUTTON, 3);
    // [button, button, separator]: the separator left at the end goes too.
    EXPECT_EQ(2, Count());
    EXPECT_FALSE(ButtonAt(1).fsStyle & TBSTYLE_SEP);
    // The first button likewise takes a separator after it along.
    TBBUTTON separator = Separator(6);
    // The bar is now button, separator, button. Deleting index 0 would leave a separator at the
    // front, so it goes as well and one button remains.
    m_bar.SendMessage(TB_INSERTBUTTONA, 1, (LPARAM)&separator);
    m_bar.SendMessage(TB_DELETEBUTTON, 0);
    EXPECT_EQ(1, Count());
}

TEST_F(CustomButtonTest, TheEditorsFiveCombosStandOnTheirToolbars)
{
    struct Box
    {
        UINT nID;
        int nWidth;
    };
    const Box boxes[] = { { 249, 175 }, { 251, 170 }, { 253, 110 }, { 254, 165 }, { 255, 125 } };
    std::vector<std::unique_ptr<COXCustomButtonComboBox>> combos;
    for (const Box& box : boxes)
    {
        // The objects are held by pointer, so they stay at the same address while the vector
        // grows; the template table keeps those addresses.
        combos.emplace_back(new COXCustomButtonComboBox);
        int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(combos.back().get(), box.nID, box.nWidth, 200, 7, -1);
        ASSERT_TRUE(m_bar.InsertComboBox(Count(), nTemplate, COMBO_STYLE));
        int nIndex = Count() - 1;
        EXPECT_EQ(box.nWidth, ButtonAt(nIndex).iBitmap);
        COXCustomButtonComboBox* pCombo = combos.back().get();
        EXPECT_EQ(box.nID, (UINT)pCombo->GetDlgCtrlID());
        // 2 pixels are left free on both sides, so a separator of 175 holds a combo box 171 wide.
        EXPECT_EQ(box.nWidth - 4, ChildRect(pCombo).Width());
        // The drop-down style has an edit field.
        EXPECT_NE((HWND)NULL, ::GetWindow(pCombo->m_hWnd, GW_CHILD));
    }
    // combos goes out of scope before m_bar does. Destroying the bar first takes the child windows
    // down while their objects still exist.
    m_bar.DestroyWindow();
}

TEST_F(CustomButtonTest, AToolbarCombosSelectionReachesTheFrame)
{
    COXCustomButtonComboBox combo;
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, 7, -1);
    ASSERT_TRUE(m_bar.InsertComboBox(3, nTemplate, COMBO_STYLE));
    combo.AddString("a");
    combo.SetCurSel(0);
    // What the control sends its parent when the user picks an item.
    m_bar.SendMessage(WM_COMMAND, MAKEWPARAM(255, CBN_SELCHANGE), (LPARAM)combo.m_hWnd);
    // The notification is sent to the bar, not the frame, so the recorded id shows that the bar
    // passed it on, exactly once.
    EXPECT_EQ(std::vector<UINT>({ 255 }), m_pFrame->m_selChanges);
}

// ---------------------------------------------------------------------------
// The skinned combo boxes' mouse hook.

std::vector<HWND> g_drawn;

class SpySkin : public COXToolbarSkinClassic
{
public:
    // Records the window instead of drawing, so g_drawn lists the redraws in the order they were
    // asked for.
    void DrawComboBoxState(COXSkinnedComboBox* pComboBox) override { g_drawn.push_back(pComboBox->m_hWnd); }
};

class SpyCombo : public COXSkinnedComboBox
{
public:
    SpyCombo() { m_pPrivateSkin = new SpySkin; }
    // x serves as both the left edge and part of the control id. Callers pass 0 and 150, so the
    // 100 pixel wide boxes do not overlap and get ids 300 and 450.
    BOOL Make(CWnd* pParent, int x)
    {
        return CWnd::CreateEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(x, 0, x + 100, 200),
                              pParent, 300 + x);
    }
};

class ComboHookTest : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        // No skin set: every combo box draws through its own skin.
        m_pApp->SelectSkinSetByName("none");
        g_drawn.clear();
    }
    // Calls the hook procedure directly with a made-up mouse move, so the real cursor plays no
    // part. Of the structure, hwnd alone is filled in.
    static void Move(HWND hWnd)
    {
        MOUSEHOOKSTRUCT info = {};
        info.hwnd = hWnd;
        COXSkinnedComboBox::ComboMouseHookProc(HC_ACTION, WM_MOUSEMOVE, (LPARAM)&info);
    }
};

TEST_F(ComboHookTest, EnteringAndLeavingRedrawOnlyTheComboBoxLeftOrEntered)
{
    SpyCombo a, b;
    ASSERT_TRUE(a.Make(m_pFrame, 0));
    ASSERT_TRUE(b.Make(m_pFrame, 150));
    HWND hEditA = ::GetWindow(a.m_hWnd, GW_CHILD);
    ASSERT_NE((HWND)NULL, hEditA);

    // A first move over the frame puts the hook in a known state, with the mouse outside both
    // boxes. Whatever that move or the creation drew is then dropped.
    Move(m_pFrame->m_hWnd);
    g_drawn.clear();
    Move(a.m_hWnd);   // in from outside
    EXPECT_EQ(std::vector<HWND>({ a.m_hWnd }), g_drawn);
    g_drawn.clear();
    // The edit field is a child window of the combo box, so moving between the two counts as
    // staying inside and must not redraw.
    Move(hEditA);     // into its own edit field
    Move(a.m_hWnd);
    EXPECT_TRUE(g_drawn.empty());
    Move(b.m_hWnd);   // straight from A into B: only A
    EXPECT_EQ(std::vector<HWND>({ a.m_hWnd }), g_drawn);
    g_drawn.clear();
    // B was not redrawn when the mouse came straight from A, but the hook did note it as entered:
    // leaving B now redraws it.
    Move(m_pFrame->m_hWnd);   // out of B
    EXPECT_EQ(std::vector<HWND>({ b.m_hWnd }), g_drawn);
}

TEST_F(ComboHookTest, TheHookLastsAsLongAsAnyComboBox)
{
    // The hook is shared by the combo boxes, so the test needs a start with none of them alive.
    ASSERT_EQ((HHOOK)NULL, COXSkinnedComboBox::GetMouseHook());
    SpyCombo a, b;
    ASSERT_TRUE(a.Make(m_pFrame, 0));
    ASSERT_TRUE(b.Make(m_pFrame, 150));
    EXPECT_NE((HHOOK)NULL, COXSkinnedComboBox::GetMouseHook());
    // Destroying the window is what counts, not the end of the object: a and b are both still in
    // scope when the hook goes away.
    a.DestroyWindow();
    EXPECT_NE((HHOOK)NULL, COXSkinnedComboBox::GetMouseHook());
    b.DestroyWindow();
    EXPECT_EQ((HHOOK)NULL, COXSkinnedComboBox::GetMouseHook());
}

class SpyToolbarCombo : public COXCustomButtonComboBox
{
public:
    SpyToolbarCombo() { m_pPrivateSkin = new SpySkin; }
};

TEST_F(ComboHookTest, StateNotificationsRedrawAndStillReachTheParent)
{
    ProbeToolBar bar;
    ASSERT_TRUE(CreateToolBar(bar, m_pFrame, { ID_FIRST_BUTTON }));
    SpyToolbarCombo combo;
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 125, 200, 7, -1);
    ASSERT_TRUE(bar.InsertComboBox(1, nTemplate, COMBO_STYLE));
    combo.AddString("a");
    g_drawn.clear();
    const UINT codes[] = { CBN_SETFOCUS, CBN_KILLFOCUS, CBN_SELCHANGE, CBN_CLOSEUP };
    for (UINT nCode : codes)
    {
        // Clearing for each code ties the redraw to that one notification, so an earlier redraw
        // cannot make a later code pass.
        g_drawn.clear();
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(255, nCode), (LPARAM)combo.m_hWnd);
        ASSERT_FALSE(g_drawn.empty()) << nCode;
        // Just the first entry is compared, since one notification may cause more than one redraw.
        EXPECT_EQ(combo.m_hWnd, g_drawn[0]);
    }
    g_drawn.clear();
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(255, CBN_DROPDOWN), (LPARAM)combo.m_hWnd);
    // CBN_DROPDOWN is the counterexample: it is passed through the same route but causes no
    // redraw.
    EXPECT_TRUE(g_drawn.empty());
    // Five notifications were sent and one of them was CBN_SELCHANGE, so the frame recorded a
    // single 255.
    EXPECT_EQ(std::vector<UINT>({ 255 }), m_pFrame->m_selChanges);
    bar.DestroyWindow();
}

} // namespace
