/*
 * Drives the shortcut bar, its group lists and their rename edits by sending window messages
 * straight to them, then checks both the resulting state and the notifications the owner logged.
 * Timers are fired by hand with WM_TIMER, and the cursor and key states come from the fixture's
 * seam, so nothing waits for real input. Three fixtures build on the shared one: a plain one for
 * the bar, one that sends forwarded OLE drop messages to a list, and one whose list replaces the
 * drag loop. Many tests clear the owner's notes between steps, because their counts cover only
 * what follows.
 */
#include "ShortcutBarTestSupport.h"
#include "HeapCheck.h"
#include <algorithm>
#include <climits>
#include "tests/support/FileBytes.h"

// The shortcut bar and its group lists as windows, headless: what the owner
// hears and refuses, header dragging, renaming, the context menu, the
// list-view answers and the drop side.

namespace {

using shbtest::ItemDataSource;
using shbtest::ShortcutBarFixture;

class ShortcutBarWindowTest : public ShortcutBarFixture
{
};

// Runs each code on a fresh bar with the owner answering 1, and checks that the action fails, the
// state stays as it was and the owner was asked exactly once.
TEST_F(ShortcutBarWindowTest, EachVetoableNotificationRefuses)
{
    struct Case { const char* pszWhat; UINT nCode; };
    const Case cases[] = {
        {"insert", SHBN_INSERTGROUP},       {"delete", SHBN_DELETEGROUP},
        {"expand", SHBN_GROUPEXPANDING},    {"rename start", SHBN_BEGINGROUPEDIT},
        {"rename saved", SHBN_ENDGROUPEDIT}, {"header drop", SHBN_DROPGROUP},
        {"context menu", SHBN_CONTEXTMENU},
    };
    for (const Case& c : cases)
    {
        MakeBar(SHBS_EDITHEADERS);
        std::vector<HSHBGROUP> groups = AddGroups(3);
        // Set after AddGroups, since a veto on inserting or expanding would otherwise stop the
        // setup itself.
        m_owner.replies[c.nCode] = 1;
        switch (c.nCode)
        {
        case SHBN_INSERTGROUP:
            // 0 stands for no group; real handles start at 1, as the next test shows.
            EXPECT_EQ(0u, m_pBar->InsertGroup("New"));
            EXPECT_EQ(3, m_pBar->GetGroupCount());
            break;
        case SHBN_DELETEGROUP:
            EXPECT_FALSE(m_pBar->DeleteGroup(groups[1]));
            EXPECT_EQ(3, m_pBar->GetGroupCount());
            break;
        case SHBN_GROUPEXPANDING:
            // AddGroups expanded the first group. The refusal leaves it expanded, and the
            // follow-up SHBN_GROUPEXPANDED is not sent.
            EXPECT_FALSE(m_pBar->ExpandGroup(groups[2]));
            EXPECT_EQ(groups[0], m_pBar->GetExpandedGroup());
            EXPECT_EQ(0, m_owner.Count(SHBN_GROUPEXPANDED));
            break;
        case SHBN_BEGINGROUPEDIT:
            EXPECT_FALSE(m_pBar->EditGroupHeader(groups[1]));
            EXPECT_FALSE(m_pBar->GetEditControl()->IsEditing());
            break;
        case SHBN_ENDGROUPEDIT:
            // Starting the rename is allowed here, because only the end code is answered with 1.
            // The refusal comes when Enter tries to save, so the header keeps "G1".
            ASSERT_TRUE(m_pBar->EditGroupHeader(groups[1]));
            m_pBar->GetEditControl()->SetWindowText("Renamed");
            m_pBar->GetEditControl()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
            EXPECT_EQ(1, m_owner.Count(SHBN_ENDGROUPEDIT));
            EXPECT_STREQ("G1", m_pBar->GetGroupText(groups[1]));
            break;
        case SHBN_DROPGROUP:
        {
            // With the first of three groups expanded in a bar 400 high, header 0 is at the top
            // and the other two are stacked at the bottom.
            CRect rc0 = m_pBar->GetGroupHeaderRect(groups[0]);
            CRect rc2 = m_pBar->GetGroupHeaderRect(groups[2]);
            Mouse(m_pBar, WM_LBUTTONDOWN, rc0.CenterPoint(), MK_LBUTTON);
            // Stands in for the press delay running out; a header drag does not start before this
            // timer.
            m_pBar->SendMessage(WM_TIMER, SHB_IDT_HEADERPRESS);
            Mouse(m_pBar, WM_MOUSEMOVE, rc0.CenterPoint() + CPoint(0, 3), MK_LBUTTON);
            Mouse(m_pBar, WM_MOUSEMOVE, rc2.CenterPoint(), MK_LBUTTON);
            Mouse(m_pBar, WM_LBUTTONUP, rc2.CenterPoint());
            EXPECT_EQ(1, m_owner.Count(SHBN_DROPGROUP));
            // The drop was asked for and refused, so both groups keep their places, 0 and 2.
            EXPECT_EQ(0, m_pBar->GetGroupOrder(groups[0]));
            EXPECT_EQ(2, m_pBar->GetGroupOrder(groups[2]));
            break;
        }
        case SHBN_CONTEXTMENU:
        {
            CMenu menu;
            menu.CreatePopupMenu();
            // The point is given in screen coordinates. Client (50, 9) is the middle of the first
            // header, which is 18 high.
            EXPECT_FALSE(m_pBar->BuildContextMenu(&menu, Screen(m_pBar, CPoint(50, 9))));
            EXPECT_EQ(1, m_owner.Count(SHBN_CONTEXTMENU));
            break;
        }
        }
        EXPECT_EQ(1, m_owner.Count(c.nCode)) << c.pszWhat;
        // The next case needs a new bar and an empty log. The pointer is cleared because TearDown
        // deletes whatever m_pBar still holds.
        delete m_pBar;
        m_pBar = nullptr;
        m_owner.replies.clear();
        m_owner.notes.clear();
    }
}

// Follows the group order, the handles and the expanded group through insertions, sorting and
// deletions, down to a bar with no groups.
TEST_F(ShortcutBarWindowTest, InsertDeleteAndExpandKeepOrdersAndTheChild)
{
    MakeBar(0);
    std::vector<HSHBGROUP> groups = AddGroups(4);
    // Handles count up from 1 in order of insertion and stay with their group when its order
    // changes.
    EXPECT_EQ(1u, groups[0]);
    EXPECT_EQ(4u, groups[3]);
    // Inserted at 2: the old 2 and 3 move down.
    HSHBGROUP hNew = m_pBar->InsertGroup("New", 2);
    EXPECT_EQ(2, m_pBar->GetGroupOrder(hNew));
    EXPECT_EQ(3, m_pBar->GetGroupOrder(groups[2]));
    EXPECT_EQ(4, m_pBar->GetGroupOrder(groups[3]));
    // The order is now First, G0, G1, New, G2, G3, so groups[0] has moved from 0 to 1.
    HSHBGROUP hFirst = m_pBar->InsertGroup("First", SHBI_FIRST);
    EXPECT_EQ(0, m_pBar->GetGroupOrder(hFirst));
    EXPECT_EQ(1, m_pBar->GetGroupOrder(groups[0]));
    // Each group's list is a hidden child with the group as its id.
    COXSHBListCtrl* pList = m_pBar->GetGroupListCtrl(hNew);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ((int)hNew, pList->GetDlgCtrlID());
    // The mask keeps the control's own style bits. Window bits such as WS_VISIBLE lie in the high
    // word, and visibility is checked by itself.
    EXPECT_EQ(0x2044u, pList->GetStyle() & 0xFFFF);
    EXPECT_FALSE(pList->IsWindowVisible());
    EXPECT_TRUE(m_pBar->GetGroupListCtrl(groups[0])->IsWindowVisible());
    EXPECT_EQ(m_pBar, pList->GetShortcutBar());

    // Sorted insertion puts every group in text order.
    m_pBar->InsertGroup("Aardvark", SHBI_SORT);
    // Seven groups sort to Aardvark, First, G0, G1, G2, G3, New, which puts G3 at 5 and New at 6.
    EXPECT_STREQ("Aardvark", m_pBar->GetGroupText(m_pBar->FindGroupByOrder(0)));
    EXPECT_STREQ("G3", m_pBar->GetGroupText(m_pBar->FindGroupByOrder(5)));
    EXPECT_STREQ("New", m_pBar->GetGroupText(m_pBar->FindGroupByOrder(6)));

    // Deleting the expanded group that is last expands the first.
    m_pBar->DeleteAllGroups();
    groups = AddGroups(3);
    ASSERT_TRUE(m_pBar->ExpandGroup(groups[2]));
    // Drops the notes of the expansion just made, so the list compared below holds only what the
    // deletion sends.
    m_owner.notes.clear();
    EXPECT_TRUE(m_pBar->DeleteGroup(groups[2]));
    EXPECT_EQ(groups[0], m_pBar->GetExpandedGroup());
    // The owner is asked about the deletion first; only then does the bar expand a successor, with
    // its usual question and report.
    EXPECT_EQ((std::vector<UINT>{SHBN_DELETEGROUP, SHBN_GROUPEXPANDING, SHBN_GROUPEXPANDED}), m_owner.Codes());
    // The expanded middle group gives way to the one taking its place.
    HSHBGROUP h3 = m_pBar->InsertGroup("G3");
    m_pBar->ExpandGroup(groups[1]);
    m_pBar->DeleteGroup(groups[1]);
    // G0, G1, G3 had orders 0, 1, 2. With G1 gone, G3 slides to order 1 and takes over the
    // expansion.
    EXPECT_EQ(h3, m_pBar->GetExpandedGroup());
    m_pBar->DeleteGroup(groups[0]);
    m_pBar->DeleteGroup(h3);
    // With the last group deleted there is nothing to expand: the expanded handle is 0 and the
    // child area is empty.
    EXPECT_EQ(0u, m_pBar->GetExpandedGroup());
    EXPECT_TRUE(m_pBar->GetChildWndRect().IsRectEmpty());
}

// Checks that group settings are validated as a whole, that a foreign child window can take the
// list's place and give it back, and that descriptors merge field by field.
TEST_F(ShortcutBarWindowTest, SetInfoValidatesAndRemovedChildGetsAList)
{
    MakeBar(0);
    std::vector<HSHBGROUP> groups = AddGroups(2);
    OXSHBGroupInfo info = {};
    info.nMask = SHBIF_TEXT | SHBIF_VIEW;
    info.pszText = (LPSTR)"Changed";
    // View 7 is rejected, and the text sent in the same call is not applied either: a bad field
    // must leave the group untouched.
    info.nView = 7;
    EXPECT_FALSE(m_pBar->SetGroupInfo(groups[0], &info));
    EXPECT_STREQ("G0", m_pBar->GetGroupText(groups[0]));
    EXPECT_FALSE(m_pBar->SetGroupInfo(99, &info));
    info.nView = 2;
    EXPECT_TRUE(m_pBar->SetGroupInfo(groups[0], &info));
    EXPECT_STREQ("Changed", m_pBar->GetGroupText(groups[0]));
    EXPECT_EQ(2, m_pBar->GetGroupView(groups[0]));
    // The other group still has view 1, the value a group starts with.
    EXPECT_EQ(1, m_pBar->GetGroupView(groups[1]));

    // A child window of the owner's, then none again.
    CWnd child;
    // Created without WS_VISIBLE. When it later proves visible, the bar has shown it as the child
    // of the expanded group.
    ASSERT_TRUE(child.CreateEx(0, "STATIC", "child", WS_CHILD, CRect(0, 0, 10, 10), m_pBar, 500));
    info = {};
    info.nMask = SHBIF_CHILDWND;
    info.hwndChild = child.m_hWnd;
    ASSERT_TRUE(m_pBar->SetGroupInfo(groups[0], &info));
    EXPECT_EQ(child.m_hWnd, m_pBar->GetGroupChildWnd(groups[0])->m_hWnd);
    EXPECT_TRUE(child.IsWindowVisible());
    // A null child window asks for a list control again. The bar hides the former child but does
    // not destroy it, so the test does that itself below.
    info.hwndChild = NULL;
    ASSERT_TRUE(m_pBar->SetGroupInfo(groups[0], &info));
    COXSHBListCtrl* pList = m_pBar->GetGroupListCtrl(groups[0]);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(pList, m_pBar->GetGroupChildWnd(groups[0]));
    EXPECT_TRUE(pList->IsWindowVisible());
    EXPECT_FALSE(child.IsWindowVisible());
    child.DestroyWindow();

    // Descriptors: defaults, then masked fields only; 0 sets all groups.
    EXPECT_EQ(18, m_pBar->GetGroupHeaderHeight(groups[0]));
    EXPECT_EQ(0x8025u, m_pBar->GetGroupHeaderTextFormat(groups[0]));
    EXPECT_FALSE(m_pBar->HasGroupBkColor(groups[0]));
    OXSHBDescriptor descriptor = {};
    // Only the header height is masked, so the zeroes in the other fields of the descriptor must
    // not reach the groups.
    descriptor.nHeaderHeight = 30;
    descriptor.nMask = SHBDM_HEADERHEIGHT;
    ASSERT_TRUE(m_pBar->SetGroupDescriptor(0, &descriptor));
    EXPECT_EQ(30, m_pBar->GetGroupHeaderRect(groups[1]).Height());
    EXPECT_TRUE(m_pBar->SetGroupBkColor(groups[1], RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), m_pBar->GetGroupBkColor(groups[1]));
    // Setting the colour alone keeps the height of 30 set before, so the new descriptor field is
    // merged with the old ones.
    EXPECT_EQ(30, m_pBar->GetGroupHeaderHeight(groups[1]));
    // The group's colours and its list's colours are the same setting seen from two sides: the
    // background goes from group to list here, and the text colour goes from list to group next.
    EXPECT_EQ(RGB(1, 2, 3), (COLORREF)m_pBar->GetGroupListCtrl(groups[1])->SendMessage(LVM_GETBKCOLOR));
    m_pBar->GetGroupListCtrl(groups[1])->SendMessage(LVM_SETTEXTCOLOR, 0, RGB(9, 8, 7));
    EXPECT_EQ(RGB(9, 8, 7), m_pBar->GetGroupTextColor(groups[1]));

    OXSHBGroupInfo find = {};
    find.nMask = SHBIF_TEXT;
    find.pszText = (LPSTR)"G1";
    // The search compares just the masked field, here the text, and gives 0 when no group matches.
    EXPECT_EQ(groups[1], m_pBar->FindGroup(&find));
    find.pszText = (LPSTR)"nobody";
    EXPECT_EQ(0u, m_pBar->FindGroup(&find));
}

// Opens the context menu for several styles and points, reads its entries inside the notification,
// and then sends some of its commands to see which group or item they act on.
TEST_F(ShortcutBarWindowTest, ContextMenuPerStyle)
{
    struct Case { const char* pszWhat; DWORD dwStyle; bool bGroups; CPoint point; std::vector<UINT> ids; };
    // GetMenuItemID gives 0 for a separator, so the expected lists can show where the separators
    // stand.
    const UINT SEP = 0;
    const Case cases[] = {
        {"plain bar on a header", 0, true, CPoint(50, 9), {ID_SHB_LARGEICON, ID_SHB_SMALLICON}},
        {"editable on a header", SHBS_EDITHEADERS, true, CPoint(50, 9),
         {ID_SHB_ADDNEWGROUP, SEP, ID_SHB_LARGEICON, ID_SHB_SMALLICON, SEP, ID_SHB_REMOVEGROUP, ID_SHB_RENAMEGROUP}},
        {"editable without groups", SHBS_EDITHEADERS, false, CPoint(50, 9), {ID_SHB_ADDNEWGROUP}},
        {"items over an item", SHBS_EDITITEMS, true, CPoint(100, 35),
         {ID_SHB_LARGEICON, ID_SHB_SMALLICON, SEP, ID_SHB_RENAMEITEM, ID_SHB_REMOVEITEM}},
        {"items off the items", SHBS_EDITITEMS, true, CPoint(100, 300), {ID_SHB_LARGEICON, ID_SHB_SMALLICON}},
    };
    for (const Case& c : cases)
    {
        MakeBar(c.dwStyle);
        if (c.bGroups)
        {
            AddGroups(2);
            AddItems(m_pBar->GetGroupListCtrl(m_pBar->GetExpandedGroup()), {"One", "Two"});
        }
        std::vector<UINT> ids;
        std::vector<std::string> texts;
        UINT nLargeState = 0;
        // The answer 1 refuses the menu, so no menu loop waits for a choice. The callback runs
        // before the answer is given and can still read the finished menu.
        m_owner.replies[SHBN_CONTEXTMENU] = 1;
        // Holds references to locals of this pass, so the callback has to be removed before the
        // pass ends.
        m_owner.onNotify = [&](OXSHBNotify* pNotify) {
            if (pNotify->hdr.code != SHBN_CONTEXTMENU)
                return;
            CMenu* pMenu = ((OXSHBContextMenuInfo*)pNotify->lParam)->pMenu;
            for (UINT i = 0; i < pMenu->GetMenuItemCount(); i++)
            {
                ids.push_back(pMenu->GetMenuItemID((int)i));
                char sz[64] = "";
                pMenu->GetMenuString(i, sz, sizeof(sz), MF_BYPOSITION);
                texts.push_back(sz);
            }
            nLargeState = pMenu->GetMenuState(ID_SHB_LARGEICON, MF_BYCOMMAND);
        };
        // WM_CONTEXTMENU carries screen coordinates, unlike the client points in the table.
        CPoint ptScreen = Screen(m_pBar, c.point);
        m_pBar->SendMessage(WM_CONTEXTMENU, (WPARAM)m_pBar->m_hWnd, MAKELPARAM(ptScreen.x, ptScreen.y));
        EXPECT_EQ(c.ids, ids) << c.pszWhat;
        if (c.bGroups)
            EXPECT_TRUE(nLargeState & MF_CHECKED) << c.pszWhat << ": a group whose view was never set";
        // Client y 35 is 17 below the 18-high header, which falls on the first item; y 300 lies
        // under both short items. That is why only this case gets the item commands.
        if (c.dwStyle == SHBS_EDITITEMS && c.point.y == 35)
        {
            EXPECT_EQ("Rename Item", texts[3]);
            EXPECT_EQ("Remove Item", texts[4]);
            // The item commands act on the item under the menu point.
            m_pBar->SendMessage(WM_COMMAND, ID_SHB_REMOVEITEM);
            // "One" was under the menu point, so removing the item leaves "Two".
            EXPECT_EQ((std::vector<std::string>{"Two"}),
                      Texts(m_pBar->GetGroupListCtrl(m_pBar->GetExpandedGroup())));
        }
        if (c.dwStyle == SHBS_EDITHEADERS && c.bGroups)
        {
            // The indices count separators as well: entries 1 and 4 are separators, so the icon
            // views are 2 and 3 and the group commands 5 and 6.
            EXPECT_EQ("Add New Group", texts[0]);
            EXPECT_EQ("Large Icons", texts[2]);
            EXPECT_EQ("Small Icons", texts[3]);
            EXPECT_EQ("Remove Group", texts[5]);
            EXPECT_EQ("Rename Group", texts[6]);
            // Small icons for the expanded group, then the group under the menu goes.
            m_pBar->SendMessage(WM_COMMAND, ID_SHB_SMALLICON);
            // View 2 is small icons; the group had the default view 1 before the command.
            EXPECT_EQ(2, m_pBar->GetGroupView(m_pBar->GetExpandedGroup()));
            m_pBar->SendMessage(WM_COMMAND, ID_SHB_REMOVEGROUP);
            // The menu was opened on the first header, so that group is removed and one of the two
            // remains.
            EXPECT_EQ(1, m_pBar->GetGroupCount());
            // A new group starts its rename at once.
            m_pBar->SendMessage(WM_COMMAND, ID_SHB_ADDNEWGROUP);
            EXPECT_EQ(2, m_pBar->GetGroupCount());
            EXPECT_TRUE(m_pBar->GetEditControl()->IsEditing());
            EXPECT_NE(0u, m_pBar->GetEditGroup());
            // Ends the rename before the bar is deleted.
            m_pBar->GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        }
        // The callback refers to locals that end with this pass, and deleting the bar may send
        // further notifications.
        m_owner.onNotify = nullptr;
        m_owner.replies.clear();
        delete m_pBar;
        m_pBar = nullptr;
    }
}

// Walks through three header drags: one that drops on another header, one released where there is
// no header, and one that loses the mouse capture.
TEST_F(ShortcutBarWindowTest, HeaderDragWaitsForTimerTwoThenReorders)
{
    MakeBar(0);
    std::vector<HSHBGROUP> groups = AddGroups(4);
    CRect rc0 = m_pBar->GetGroupHeaderRect(groups[0]);
    CRect rc2 = m_pBar->GetGroupHeaderRect(groups[2]);
    // With group 0 expanded, the other three 18-high headers fill the bottom of the 400: 400 - 3 *
    // 18 = 346 for group 1, then 364 for group 2.
    ASSERT_EQ(346 + 18, rc2.top);
    Mouse(m_pBar, WM_LBUTTONDOWN, CPoint(50, 9), MK_LBUTTON);
    // Within the press delay nothing starts.
    Mouse(m_pBar, WM_MOUSEMOVE, CPoint(50, 12), MK_LBUTTON);
    EXPECT_EQ(0u, m_pBar->GetDragGroup());
    // Ends the press delay by hand; the next move with the button held starts the drag.
    m_pBar->SendMessage(WM_TIMER, SHB_IDT_HEADERPRESS);
    Mouse(m_pBar, WM_MOUSEMOVE, CPoint(50, 14), MK_LBUTTON);
    EXPECT_EQ(groups[0], m_pBar->GetDragGroup());
    // The capture keeps moves and the release coming to the bar even when the mouse leaves it.
    EXPECT_EQ(m_pBar->m_hWnd, ::GetCapture());
    Mouse(m_pBar, WM_MOUSEMOVE, rc2.CenterPoint(), MK_LBUTTON);
    EXPECT_EQ(groups[2], m_pBar->GetDropTargetGroup());
    Mouse(m_pBar, WM_LBUTTONUP, rc2.CenterPoint());
    EXPECT_EQ(0u, m_pBar->GetDragGroup());
    EXPECT_NE(m_pBar->m_hWnd, ::GetCapture());
    // The two groups trade places: G0, G1, G2, G3 becomes G2, G1, G0, G3. Had the others merely
    // shifted up, G2 would be at 1.
    EXPECT_EQ(2, m_pBar->GetGroupOrder(groups[0]));
    EXPECT_EQ(0, m_pBar->GetGroupOrder(groups[2]));
    // Painting the moving drop target asks the owner too; the rest in order.
    std::vector<shbtest::Note> drag;
    // How often headers are painted during the drag is not what is tested, so these requests are
    // left out before the sequence is compared.
    for (const shbtest::Note& note : m_owner.notes)
        if (note.nCode != SHBN_DRAWHEADER)
            drag.push_back(note);
    ASSERT_EQ(3u, drag.size());
    EXPECT_EQ(SHBN_BEGINDRAGHEADER, drag[0].nCode);
    EXPECT_EQ(groups[0], drag[0].hGroup);
    EXPECT_EQ(SHBN_BEGINDRAGHEADER, drag[1].nCode);
    // The second SHBN_BEGINDRAGHEADER carries group 0 and arrives before the drop. A handler must
    // check the group before taking the code for the start of a drag.
    EXPECT_EQ(0u, drag[1].hGroup);
    EXPECT_EQ(SHBN_DROPGROUP, drag[2].nCode);
    EXPECT_EQ(groups[0], drag[2].hGroup);
    // The drop names the dragged group in hGroup and the target group in the LPARAM.
    EXPECT_EQ((LPARAM)groups[2], drag[2].lValue);

    // Released over the child area: nothing moves. This drag shows the
    // header's image, which goes with the drag.
    m_pBar->SetBarStyle(SHBS_DRAWHEADERDRAGIMAGE);
    m_owner.notes.clear();
    // Taken by order, since the drop above put a different group at the top.
    CRect rcTop = m_pBar->GetGroupHeaderRect(m_pBar->FindGroupByOrder(0));
    Mouse(m_pBar, WM_LBUTTONDOWN, rcTop.CenterPoint(), MK_LBUTTON);
    m_pBar->SendMessage(WM_TIMER, SHB_IDT_HEADERPRESS);
    Mouse(m_pBar, WM_MOUSEMOVE, rcTop.CenterPoint() + CPoint(0, 2), MK_LBUTTON);
    ASSERT_NE(0u, m_pBar->GetDragGroup());
    CPoint ptChild = m_pBar->GetChildWndRect().CenterPoint();
    Mouse(m_pBar, WM_MOUSEMOVE, ptChild, MK_LBUTTON);
    // The child area holds no header, so the target is 0 and the release below asks nobody about a
    // drop.
    EXPECT_EQ(0u, m_pBar->GetDropTargetGroup());
    Mouse(m_pBar, WM_LBUTTONUP, ptChild);
    EXPECT_EQ(0, m_owner.Count(SHBN_DROPGROUP));
    EXPECT_EQ(0, m_pBar->GetGroupOrder(groups[2]));

    // A drag that loses the mouse ends without a drop.
    Mouse(m_pBar, WM_LBUTTONDOWN, rcTop.CenterPoint(), MK_LBUTTON);
    m_pBar->SendMessage(WM_TIMER, SHB_IDT_HEADERPRESS);
    Mouse(m_pBar, WM_MOUSEMOVE, rcTop.CenterPoint() + CPoint(0, 2), MK_LBUTTON);
    ASSERT_NE(0u, m_pBar->GetDragGroup());
    ::ReleaseCapture();
    // ReleaseCapture tells the window at once that it lost the capture, so the drag is already
    // over here.
    EXPECT_EQ(0u, m_pBar->GetDragGroup());
}

// Follows the rename edits of headers and items through saving, cancelling, refusal and the loss
// of what is being renamed.
TEST_F(ShortcutBarWindowTest, RenamingHeadersAndItemsThroughTheEdit)
{
    MakeBar(SHBS_EDITHEADERS | SHBS_EDITITEMS);
    std::vector<HSHBGROUP> groups = AddGroups(2);
    COXSHBRenameEdit* pEdit = m_pBar->GetEditControl();

    ASSERT_TRUE(m_pBar->EditGroupHeader(groups[0]));
    CRect rcEdit;
    pEdit->GetWindowRect(&rcEdit);
    // GetWindowRect gives screen coordinates, while the header rectangle is in the bar's client
    // coordinates.
    m_pBar->ScreenToClient(&rcEdit);
    CRect rcHeader = m_pBar->GetGroupHeaderRect(groups[0]);
    EXPECT_TRUE(rcEdit.EqualRect(&rcHeader));
    // The edit holds the capture while renaming, so a press anywhere outside it is sent to it and
    // can end the rename.
    EXPECT_EQ(pEdit->m_hWnd, ::GetCapture());
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    // The whole old text "G0" is selected, characters 0 to 2, so typing replaces it.
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(2, nEnd);
    pEdit->SetWindowText("Enter");
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_STREQ("Enter", m_pBar->GetGroupText(groups[0]));
    EXPECT_FALSE(pEdit->IsWindowVisible());
    EXPECT_NE(pEdit->m_hWnd, ::GetCapture());

    ASSERT_TRUE(m_pBar->EditGroupHeader(groups[0]));
    pEdit->SetWindowText("Escape");
    pEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_STREQ("Enter", m_pBar->GetGroupText(groups[0]));
    // The one note is from Enter. Cancelling with Escape does not ask the owner about a text.
    EXPECT_EQ(1, m_owner.Count(SHBN_ENDGROUPEDIT));

    // A press outside the edit (on the group's list) keeps the text.
    ASSERT_TRUE(m_pBar->EditGroupHeader(groups[0]));
    pEdit->SetWindowText("Outside");
    CPoint ptOutside = m_pBar->GetChildWndRect().CenterPoint();
    m_pBar->ClientToScreen(&ptOutside);
    // A captured mouse message has coordinates relative to the edit, so the point goes from the
    // bar to the screen and on to the edit, where it lies outside the client area.
    pEdit->ScreenToClient(&ptOutside);
    Mouse(pEdit, WM_LBUTTONDOWN, ptOutside, MK_LBUTTON);
    EXPECT_STREQ("Outside", m_pBar->GetGroupText(groups[0]));
    EXPECT_FALSE(pEdit->IsEditing());

    // Items of the expanded group's list.
    COXSHBListCtrl* pList = m_pBar->GetGroupListCtrl(groups[0]);
    AddItems(pList, {"Alpha", "Beta"});
    COXSHBRenameEdit* pItemEdit = pList->GetEditControl();
    ASSERT_TRUE(m_pBar->EditGroupItem(groups[0], 1));
    EXPECT_EQ(1, pList->GetRenamedItem());
    EXPECT_TRUE(pItemEdit->GetStyle() & ES_MULTILINE);
    pItemEdit->SetWindowText("Gamma");
    pItemEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Gamma"}), Texts(pList));
    // -1 means that no item is being renamed.
    EXPECT_EQ(-1, pList->GetRenamedItem());
    ASSERT_NE(nullptr, pList->EditLabel(0));
    pItemEdit->SetWindowText("Dropped");
    pItemEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ("Alpha", Texts(pList)[0]);
    // Refusals: before the start and of the saved text.
    m_owner.replies[SHBN_ENDITEMEDIT] = 1;
    // The start is not refused here. Only the save is, so the edit opens and closes again but the
    // label stays "Alpha".
    ASSERT_NE(nullptr, pList->EditLabel(0));
    pItemEdit->SetWindowText("Refused");
    pItemEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ("Alpha", Texts(pList)[0]);
    // A refused start gives null and opens no edit, so the caller has to check the result of
    // EditLabel.
    m_owner.replies[SHBN_BEGINITEMEDIT] = 1;
    EXPECT_EQ(nullptr, pList->EditLabel(0));
    // Both refusals have to go before the next EditLabel, which is expected to succeed.
    m_owner.replies.clear();
    // Deleting the item being renamed drops the rename unsaved.
    ASSERT_NE(nullptr, pList->EditLabel(1));
    pItemEdit->SetWindowText("Lost");
    pList->DeleteItem(1);
    EXPECT_FALSE(pItemEdit->IsEditing());
    EXPECT_EQ(-1, pList->GetRenamedItem());
    // "Lost" must not end up in the item that is left once the index being renamed is gone.
    EXPECT_EQ((std::vector<std::string>{"Alpha"}), Texts(pList));
    // Deleting the group being renamed drops that rename too.
    ASSERT_TRUE(m_pBar->EditGroupHeader(groups[1]));
    pEdit->SetWindowText("Gone");
    m_owner.notes.clear();
    m_pBar->DeleteGroup(groups[1]);
    EXPECT_FALSE(pEdit->IsEditing());
    // The deletion ends the rename without offering "Gone" to the owner.
    EXPECT_EQ(0, m_owner.Count(SHBN_ENDGROUPEDIT));
}

// Pressing and releasing inside the edit (to place the caret or select) is
// part of the rename: it goes on with the mouse held, and Enter saves it.
TEST_F(ShortcutBarWindowTest, AClickInsideTheRenameEditKeepsTheRenameGoing)
{
    MakeBar(SHBS_EDITHEADERS | SHBS_EDITITEMS);
    std::vector<HSHBGROUP> groups = AddGroups(1);
    COXSHBListCtrl* pList = m_pBar->GetGroupListCtrl(groups[0]);
    AddItems(pList, {"Alpha", "Beta"});
    COXSHBRenameEdit* pHeaderEdit = m_pBar->GetEditControl();
    COXSHBRenameEdit* pItemEdit = pList->GetEditControl();
    // The same steps run on both edits: the one over a group header and the one the list uses for
    // its items.
    struct Case
    {
        const char* name;
        COXSHBRenameEdit* pEdit;
    };
    const Case cases[] = { { "header", pHeaderEdit }, { "item", pItemEdit } };
    for (const Case& c : cases)
    {
        BOOL bStarted = c.pEdit == pHeaderEdit ? m_pBar->EditGroupHeader(groups[0])
                                               : m_pBar->EditGroupItem(groups[0], 1);
        ASSERT_TRUE(bStarted) << c.name;
        c.pEdit->SetWindowText("Renamed");
        CRect rc;
        c.pEdit->GetClientRect(&rc);
        // Three pixels in from the left and at half height, so the press and the move 10 pixels to
        // the right stay inside the edit.
        CPoint pt(rc.left + 3, rc.top + rc.Height() / 2);
        Mouse(c.pEdit, WM_LBUTTONDOWN, pt, MK_LBUTTON);
        Mouse(c.pEdit, WM_MOUSEMOVE, CPoint(pt.x + 10, pt.y), MK_LBUTTON);
        Mouse(c.pEdit, WM_LBUTTONUP, CPoint(pt.x + 10, pt.y));
        EXPECT_TRUE(c.pEdit->IsEditing()) << c.name;
        // The edit must still have the capture after the button is released, otherwise a later
        // press outside would no longer reach it.
        EXPECT_EQ(c.pEdit->m_hWnd, ::GetCapture()) << c.name;
        // The list reports an item under rename only when its own edit is in use; a header rename
        // leaves it at -1.
        EXPECT_EQ(c.pEdit == pItemEdit ? 1 : -1, pList->GetRenamedItem()) << c.name;
        c.pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_FALSE(c.pEdit->IsEditing()) << c.name;
    }
    EXPECT_STREQ("Renamed", m_pBar->GetGroupText(groups[0]));
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Renamed"}), Texts(pList));
}

// Checks that the standard list-view messages are answered from the list's own layout, covering
// rectangles, hit tests, scrolling, searching and the hot item.
TEST_F(ShortcutBarWindowTest, ListAnswersTheListViewFromItsLayout)
{
    MakeBar(SHBS_EDITITEMS);
    std::vector<HSHBGROUP> groups = AddGroups(4);
    COXSHBListCtrl* pList = m_pBar->GetGroupListCtrl(groups[0]);
    std::vector<std::string> texts;
    for (int i = 0; i < 30; i++)
        texts.push_back("Item " + std::to_string(i));
    AddItems(pList, texts);

    CRect rcItem, rcIcon, rcLabel;
    ASSERT_TRUE(pList->GetItemGeometry(0, rcItem, rcIcon, rcLabel));
    EXPECT_EQ(2, rcItem.top);
    // No image list has been set, so there is no icon to make room for.
    EXPECT_TRUE(rcIcon.IsRectEmpty());
    CRect rc;
    ASSERT_TRUE(pList->GetItemRect(0, &rc, LVIR_LABEL));
    EXPECT_TRUE(rc.EqualRect(&rcLabel));
    ASSERT_TRUE(pList->GetItemRect(0, &rc, LVIR_BOUNDS));
    // Label and bounds both give the label rectangle; the full item rectangle has to be asked for
    // with code -1, as below.
    EXPECT_TRUE(rc.EqualRect(&rcLabel));
    // LVM_GETITEMRECT takes its code in the left field of the rectangle that it then fills.
    rc.left = -1;
    ASSERT_TRUE(pList->SendMessage(LVM_GETITEMRECT, 0, (LPARAM)&rc));
    EXPECT_TRUE(rc.EqualRect(&rcItem));
    // An unknown code fills nothing and still answers.
    rc = CRect(7, 1, 2, 3);
    EXPECT_TRUE(pList->SendMessage(LVM_GETITEMRECT, 0, (LPARAM)&rc));
    EXPECT_TRUE(rc.EqualRect(CRect(7, 1, 2, 3)));
    // The valid indices are 0 to 29.
    EXPECT_FALSE(pList->GetItemRect(30, &rc, LVIR_BOUNDS));
    CRect rcNext, rcIgnore;
    pList->GetItemGeometry(1, rcNext, rcIgnore, rcIgnore);
    // Items stand 6 pixels apart; for example, one ending at 20 is followed by one starting at 26.
    EXPECT_EQ(rcItem.bottom + 6, rcNext.top);
    CPoint pos;
    ASSERT_TRUE(pList->GetItemPosition(1, &pos));
    EXPECT_EQ(rcNext.TopLeft(), pos);

    UINT nFlags = 0;
    EXPECT_EQ(1, pList->HitTest(rcNext.CenterPoint(), &nFlags));
    EXPECT_EQ((UINT)LVHT_ONITEMLABEL, nFlags);
    EXPECT_EQ(0, pList->GetTopIndex());
    CRect rcClient;
    pList->GetClientRect(&rcClient);
    int nPage = pList->GetCountPerPage();
    // The page has to be shorter than the 30 items, or the scroll checks below would have nothing
    // to scroll.
    EXPECT_GT(nPage, 5);
    EXPECT_LT(nPage, 30);
    // At the top of the list there is nothing to scroll up to, so only the down button has a
    // rectangle.
    EXPECT_TRUE(pList->GetScrollUpRect().IsRectEmpty());
    EXPECT_FALSE(pList->GetScrollDownRect().IsRectEmpty());
    EXPECT_EQ(rcClient.right - 2, pList->GetScrollDownRect().right);
    EXPECT_EQ(16, pList->GetScrollDownRect().Height());
    // A point on the down button is no item.
    EXPECT_EQ(-1, pList->HitTest(pList->GetScrollDownRect().CenterPoint(), &nFlags));
    EXPECT_EQ((UINT)-4, nFlags);

    // Scrolling stops at the top and at the last item.
    EXPECT_FALSE(pList->Scroll(0, -50));
    EXPECT_TRUE(pList->Scroll(0, 100000));
    CPoint origin;
    pList->SendMessage(LVM_GETORIGIN, 0, (LPARAM)&origin);
    CRect rcView;
    pList->SendMessage(LVM_GETVIEWRECT, 0, (LPARAM)&rcView);
    // The large request is cut so that the last item ends 2 pixels above the bottom edge. For
    // example, a view bottom of 1000 and a client height of 300 give 1000 + 2 - 300 = 702.
    EXPECT_EQ(rcView.bottom + 2 - rcClient.Height(), origin.y);
    EXPECT_TRUE(pList->GetScrollDownRect().IsRectEmpty());
    EXPECT_FALSE(pList->GetScrollUpRect().IsRectEmpty());
    EXPECT_GT(pList->GetTopIndex(), 0);
    ASSERT_TRUE(pList->EnsureVisible(0, FALSE));
    pList->SendMessage(LVM_GETORIGIN, 0, (LPARAM)&origin);
    EXPECT_EQ(0, origin.y);
    ASSERT_TRUE(pList->EnsureVisible(29, FALSE));
    pList->GetItemGeometry(29, rcItem, rcIcon, rcLabel);
    // The last item keeps the same margin of 2 at the bottom when it is brought into view.
    EXPECT_LE(rcItem.bottom, rcClient.bottom - 2);
    EXPECT_GE(rcItem.top, rcClient.top);

    // A label partly scrolled out does not start a rename.
    pList->EnsureVisible(0, FALSE);
    // Item 0 starts at 2, so a scroll of 5 puts its top at -3 while item 1 remains fully in view.
    pList->Scroll(0, 5);
    EXPECT_EQ(nullptr, pList->EditLabel(0));
    EXPECT_FALSE(pList->GetEditControl()->IsEditing());
    EXPECT_NE(nullptr, pList->EditLabel(1));
    pList->GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);

    // Nearest item searches.
    LVFINDINFOA find = {};
    find.flags = LVFI_NEARESTXY;
    find.vkDirection = VK_DOWN;
    pList->GetItemGeometry(3, rcItem, rcIcon, rcLabel);
    // The point lies in the middle of the 6-pixel gap above item 3, so looking down from there
    // finds item 3 first.
    find.pt = CPoint(0, rcItem.top - 3);
    EXPECT_EQ(3, pList->FindItem(&find));

    // The hot item asks first.
    m_owner.notes.clear();
    // Setting the hot item gives back the previous one, and there was none.
    EXPECT_EQ(-1, (int)pList->SendMessage(LVM_SETHOTITEM, 2));
    EXPECT_EQ(2, (int)pList->SendMessage(LVM_GETHOTITEM));
    EXPECT_EQ(1, m_owner.Count(SHBN_HOTITEMCHANGING));
    m_owner.replies[SHBN_HOTITEMCHANGING] = 1;
    pList->SendMessage(LVM_SETHOTITEM, 4);
    // The refused change leaves item 2 hot.
    EXPECT_EQ(2, (int)pList->SendMessage(LVM_GETHOTITEM));
    m_owner.replies.clear();
    EXPECT_EQ(pList->GetEditControl()->m_hWnd, (HWND)pList->SendMessage(LVM_GETEDITCONTROL));

    // Indices follow insertions and deletions.
    pList->InsertItem(0, "Front");
    // The item inserted at 0 pushes the hot item from 2 to 3, so it is still the same item.
    EXPECT_EQ(3, pList->GetHotItem());
    pList->DeleteItem(3);
    // Deleting the hot item itself leaves no hot item; the one that moves into its place does not
    // inherit the state.
    EXPECT_EQ(-1, pList->GetHotItem());
    pList->SendMessage(LVM_SETHOTITEM, 5);
    pList->DeleteItem(1);
    // Item 1 was above the hot item, so the hot index drops from 5 to 4.
    EXPECT_EQ(4, pList->GetHotItem());
    pList->DeleteAllItems();
    EXPECT_EQ(-1, pList->GetHotItem());
    pList->SendMessage(LVM_GETORIGIN, 0, (LPARAM)&origin);
    // Emptying the list also resets the scroll position, so items added later start at the top
    // again.
    EXPECT_EQ(CPoint(0, 0), origin);
    EXPECT_EQ(1, m_owner.Count(SHBN_INSERTITEM));
    EXPECT_EQ(2, m_owner.Count(SHBN_DELETEITEM));
    // Deleting everything sends a single notification and none per item; the two SHBN_DELETEITEM
    // come from the single deletions above.
    EXPECT_EQ(1, m_owner.Count(SHBN_DELETEALLITEMS));
}

// A bar attached to an existing window must end up with the same edit, tooltips and drop target as
// one made with Create. The test then checks the layout after an animated expansion and the header
// tooltips.
TEST_F(ShortcutBarWindowTest, SubclassedAndCreatedBarsSetThemselvesUp)
{
    LPCSTR lpszClass = AfxRegisterWndClass(0);
    HWND hWnd = ::CreateWindowExA(0, lpszClass, "plain", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, m_owner.m_hWnd,
                                  NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    COXShortcutBar bar;
    ASSERT_TRUE(bar.SubclassWindow(hWnd));
    // No style was passed when subclassing, so this is what a bar has by default.
    EXPECT_EQ(0x020Fu, bar.GetBarStyle());
    EXPECT_NE(nullptr, bar.GetEditControl()->m_hWnd);
    EXPECT_TRUE(bar.AreToolTipsEnabled());
    // The drop target is in place: a second registration is refused.
    COleDropTarget other;
    // Serves as a probe: OLE allows one drop target per window, so the error proves that the bar
    // has registered its own.
    EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, ::RegisterDragDrop(hWnd, other.GetIDropTarget()));
    // The bar is a local object, so its window is destroyed while the object still exists.
    bar.DestroyWindow();

    MakeBar(SHBS_INFOTIP | SHBS_ANIMATEEXPAND);
    EXPECT_EQ((DWORD)(SHBS_INFOTIP | SHBS_ANIMATEEXPAND), m_pBar->GetBarStyle());
    EXPECT_NE(nullptr, m_pBar->GetEditControl()->m_hWnd);
    EXPECT_TRUE(m_pBar->AreToolTipsEnabled());
    EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, ::RegisterDragDrop(m_pBar->m_hWnd, other.GetIDropTarget()));
    // An animated expansion ends in the same layout as a plain one.
    std::vector<HSHBGROUP> groups = AddGroups(3);
    ASSERT_TRUE(m_pBar->ExpandGroup(groups[2]));
    // With the last of three groups expanded, all the headers are stacked at the top: 0, 18 and
    // 36.
    EXPECT_EQ(36, m_pBar->GetGroupHeaderRect(groups[2]).top);
    EXPECT_EQ(18, m_pBar->GetGroupHeaderRect(groups[1]).top);
    EXPECT_TRUE(m_pBar->GetGroupListCtrl(groups[2])->IsWindowVisible());
    EXPECT_FALSE(m_pBar->GetGroupListCtrl(groups[0])->IsWindowVisible());

    // The tooltip text is asked from the owner and cut to fit.
    std::string longTip(120, 't');
    m_owner.onNotify = [&](OXSHBNotify* pNotify) {
        if (pNotify->hdr.code == SHBN_GETHEADERINFOTIP)
            ((OXSHBTipInfo*)pNotify->lParam)->lpszText = (LPSTR)longTip.c_str();
    };
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    CPoint ptHeader = m_pBar->GetGroupHeaderRect(groups[1]).CenterPoint();
    // The group handle serves as the tool's id, and the text request below passes it back in
    // idFrom.
    EXPECT_EQ((INT_PTR)groups[1], m_pBar->OnToolHitTest(ptHeader, &ti));
    NMTTDISPINFOA disp = {};
    disp.hdr.code = TTN_NEEDTEXTA;
    disp.hdr.idFrom = groups[1];
    m_pBar->SendMessage(WM_NOTIFY, 0, (LPARAM)&disp);
    // The text field of NMTTDISPINFO holds 80 characters, so 79 of the 120 fit in front of the
    // terminator.
    EXPECT_EQ(std::string(79, 't'), std::string(disp.lpszText));
    EXPECT_EQ(groups[1], m_owner.Last(SHBN_GETHEADERINFOTIP)->hGroup);
    // The callback refers to longTip, which goes away before TearDown deletes the bar.
    m_owner.onNotify = nullptr;
}

// ---------------------------------------------------------------------------
// The drop side, through the forwarded messages.

class ShortcutBarDropTest : public ShortcutBarFixture
{
protected:
    // The list of the first group, which is the expanded one; it exists as long as its bar does.
    COXSHBListCtrl* m_pList = nullptr;

    // Each item gets the data 100 plus its index, so a test can tell whether an item that moved
    // kept its data.
    void MakeList(const std::vector<std::string>& texts)
    {
        MakeBar(0);
        std::vector<HSHBGROUP> groups = AddGroups(2);
        m_pList = m_pBar->GetGroupListCtrl(groups[0]);
        AddItems(m_pList, texts);
        for (int i = 0; i < (int)texts.size(); i++)
            m_pList->SetItemData(i, 100 + i);
        m_owner.notes.clear();
    }
    // Sends a drag message as the drop target forwards it and gives back the effect or success
    // that the list wrote into dwResult. The message's own answer of 1 only says that it was
    // handled.
    DWORD Send(UINT message, COleDataObject* pData, CPoint point, DWORD dwKeys, DROPEFFECT effect = 0)
    {
        OXDROPTARGETINFO info = {};
        info.pWnd = m_pList;
        info.pDataObject = pData;
        info.dwKeyState = dwKeys;
        info.x = point.x;
        info.y = point.y;
        info.dropEffect = effect;
        LRESULT lResult = m_pList->SendMessage(message, 0, (LPARAM)&info);
        EXPECT_EQ(1, lResult);
        return info.dwResult;
    }
    // The point between two items (list client coordinates).
    CPoint Between(int nBefore)
    {
        CRect rcA, rcB, rcIgnore;
        m_pList->GetItemGeometry(nBefore - 1, rcA, rcIgnore, rcIgnore);
        m_pList->GetItemGeometry(nBefore, rcB, rcIgnore, rcIgnore);
        return CPoint(rcA.CenterPoint().x, (rcA.bottom + rcB.top) / 2);
    }
};

// A move happens in two steps: the drop inserts a copy at the mark, and EndItemDrag then removes
// the original. The test checks the list after each step.
TEST_F(ShortcutBarDropTest, MoveDownWithinTheListLeavesTheItemAtTheMark)
{
    MakeList({"A", "B", "C"});
    HGLOBAL hItem = m_pList->BuildItemDragData(0, NULL, 0);
    ItemDataSource data(hItem);
    // Makes this list the source of the drag, so the drop knows the item comes from the same list.
    m_pList->BeginItemDrag(0);
    CPoint point = Between(2);
    EXPECT_EQ(DROPEFFECT_MOVE, Send(WM_OX_DRAGENTER, &data.object, point, MK_LBUTTON));
    EXPECT_EQ(2, m_pList->GetInsertMark());
    EXPECT_EQ(DROPEFFECT_MOVE, Send(WM_OX_DRAGOVER, &data.object, point, MK_LBUTTON));
    EXPECT_EQ(TRUE, Send(WM_OX_DROP, &data.object, point, 0, DROPEFFECT_MOVE));
    // The original stays at 0 until the drag ends; the copy was put in at index 2.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A", "C"}), Texts(m_pList));
    m_pList->EndItemDrag(DROPEFFECT_MOVE);
    EXPECT_EQ((std::vector<std::string>{"B", "A", "C"}), Texts(m_pList));
    // From the same list the data comes along.
    EXPECT_EQ(100u, m_pList->GetItemData(1));
    EXPECT_EQ(-1, m_pList->GetInsertMark());
    const shbtest::Note* pEnd = m_owner.Last(SHBN_DRAGITEMEND);
    ASSERT_NE(nullptr, pEnd);
    EXPECT_EQ((LPARAM)DROPEFFECT_MOVE, pEnd->lValue);
    // For a drag within the list the end is reported once, by EndItemDrag and not by the drop as
    // well.
    EXPECT_EQ(1, m_owner.Count(SHBN_DRAGITEMEND));

    // Moving up: the drop before the dragged item shifts it first.
    hItem = m_pList->BuildItemDragData(2, NULL, 0);
    ItemDataSource up(hItem);
    m_pList->BeginItemDrag(2);
    CRect rcFirst, rcIgnore;
    m_pList->GetItemGeometry(0, rcFirst, rcIgnore, rcIgnore);
    // The first item starts at 2, so y 1 is above it and the mark goes to index 0.
    CPoint ptTop(rcFirst.CenterPoint().x, 1);
    EXPECT_EQ(DROPEFFECT_MOVE, Send(WM_OX_DRAGOVER, &up.object, ptTop, 0));
    EXPECT_EQ(TRUE, Send(WM_OX_DROP, &up.object, ptTop, 0, DROPEFFECT_MOVE));
    m_pList->EndItemDrag(DROPEFFECT_MOVE);
    // The drop turns B, A, C into C, B, A, C and pushes the dragged item from 2 to 3. Removing
    // index 2 instead would have lost A.
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), Texts(m_pList));
}

// No drag is begun in this list, so it treats the data as coming from elsewhere. The test tries a
// point on an item, a copy, data without the item format and a block it cannot parse.
TEST_F(ShortcutBarDropTest, DropsOnItemsAndForeignDataAreRefused)
{
    MakeList({"A", "B"});
    HGLOBAL hItem = COXSHBItemData::Build("Foreign", 55, NULL, NULL, "xyz", 3);
    ItemDataSource data(hItem);
    CRect rcItem, rcIgnore;
    m_pList->GetItemGeometry(1, rcItem, rcIgnore, rcIgnore);
    // Only the gaps between items take a drop; the middle of an item gives no effect and no mark.
    EXPECT_EQ(DROPEFFECT_NONE, Send(WM_OX_DRAGOVER, &data.object, rcItem.CenterPoint(), 0));
    EXPECT_EQ(-1, m_pList->GetInsertMark());
    EXPECT_EQ(FALSE, Send(WM_OX_DROP, &data.object, rcItem.CenterPoint(), 0, DROPEFFECT_MOVE));
    EXPECT_EQ(2, m_pList->GetItemCount());

    // Ctrl asks for a copy; a drop from elsewhere reports itself and its extra data.
    CPoint point = Between(1);
    EXPECT_EQ(DROPEFFECT_COPY, Send(WM_OX_DRAGOVER, &data.object, point, MK_CONTROL));
    EXPECT_EQ(TRUE, Send(WM_OX_DROP, &data.object, point, MK_CONTROL, DROPEFFECT_COPY));
    EXPECT_EQ((std::vector<std::string>{"A", "Foreign", "B"}), Texts(m_pList));
    EXPECT_EQ(0u, m_pList->GetItemData(1));   // data only comes from the same list
    EXPECT_EQ(-1, m_pList->GetInsertMark());
    ASSERT_NE(nullptr, m_owner.Last(SHBN_DROPDRAGDATA));
    // The note gives the index where the new item went in, between A and B.
    EXPECT_EQ(1, m_owner.Last(SHBN_DROPDRAGDATA)->nItem);
    ASSERT_NE(nullptr, m_owner.Last(SHBN_DRAGITEMEND));
    // Without a drag of its own, the list reports the end from the drop itself, with the effect
    // that was used.
    EXPECT_EQ((LPARAM)DROPEFFECT_COPY, m_owner.Last(SHBN_DRAGITEMEND)->lValue);

    // Data without the item format gets no effect.
    ItemDataSource text(NULL, false);
    EXPECT_EQ(DROPEFFECT_NONE, Send(WM_OX_DRAGOVER, &text.object, point, 0));

    // A malformed block is refused and inserts nothing.
    HGLOBAL hBad = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    memset(::GlobalLock(hBad), 'x', 4);
    ::GlobalUnlock(hBad);
    ItemDataSource bad(hBad);
    // While dragging, only the presence of the format is checked. The contents are parsed at the
    // drop, which is where the 4 bytes are refused.
    EXPECT_EQ(DROPEFFECT_MOVE, Send(WM_OX_DRAGOVER, &bad.object, point, 0));
    EXPECT_EQ(FALSE, Send(WM_OX_DROP, &bad.object, point, 0, DROPEFFECT_MOVE));
    EXPECT_EQ(3, m_pList->GetItemCount());
    // The mark has to disappear after a refused drop as well.
    EXPECT_EQ(-1, m_pList->GetInsertMark());
}

// Blocks whose image-list bytes fooled the system's reader: out of bounds
// and into address 0 (headers that break their record), and, for 32-bit
// lists whose bitmaps are not laid out as the system writes them, walking
// rows that are not there (a page fault) or writing past its buffer (a
// corrupt heap); and a header field a well-formed bitmap cannot hold (a
// colour count of 0xFFFFFFFF), which this system's reader forgives and
// another's need not. The drop is refused before the reader sees them, and
// the heaps stay whole.
class ShortcutBarDamagedDropTest : public ShortcutBarDropTest, public ::testing::WithParamInterface<const char*>
{
};

// Gives each block first to the parser and then to a list as a drop. Both must refuse it and leave
// the list, the mark and the process heaps as they were.
TEST_P(ShortcutBarDamagedDropTest, ImageListsNotLaidOutAsTheWriterDoesAreRefused)
{
    MakeList({"A", "B"});
    std::string bytes = testsupport::SourceFileBytes(std::string("tests/toolkit/fixtures/") + GetParam());
    // Makes sure the fixture was really read; an empty or cut-off file would be refused for
    // another reason and prove nothing.
    ASSERT_GT(bytes.size(), 200u);
    HGLOBAL hItem = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(hItem), bytes.data(), bytes.size());
    ::GlobalUnlock(hItem);
    COXSHBItemData parsed;
    // Parsed directly before the data source takes over the block, which shows that the refusal
    // comes from the parser and leaves no images behind.
    EXPECT_FALSE(parsed.Parse(hItem));
    EXPECT_EQ(0, parsed.GetImageCount());
    EXPECT_TRUE(heapcheck::ProcessHeapsValid());

    ItemDataSource data(hItem);
    CPoint point = Between(1);
    Send(WM_OX_DRAGOVER, &data.object, point, 0);
    EXPECT_EQ(FALSE, Send(WM_OX_DROP, &data.object, point, 0, DROPEFFECT_MOVE));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Texts(m_pList));
    EXPECT_EQ(-1, m_pList->GetInsertMark());
    // A refused block must not be reported to the owner as dropped data.
    EXPECT_EQ(nullptr, m_owner.Last(SHBN_DROPDRAGDATA));
    // Checked again because the drop parses the block a second time, and a write past a buffer
    // need not fail at the place where it happens.
    EXPECT_TRUE(heapcheck::ProcessHeapsValid());
}

// Runs the test once per file, each named relative to the fixtures folder.
INSTANTIATE_TEST_SUITE_P(Blocks, ShortcutBarDamagedDropTest,
                         ::testing::Values("08_shortcut_drag_imagelist_crash.bin",
                                           "08_shortcut_drag_imagelist_hang.bin",
                                           "10_shortcut_drag_32bit_imagelist_crash.bin",
                                           "11_shortcut_drag_32bit_masked_imagelist_heap.bin",
                                           "21_shortcut_drag_colour_count_ffffffff.bin"));

// Drops an item with an icon into a list that has neither items nor images, then checks how the
// bar's style and the owner's answer decide over a drag.
TEST_F(ShortcutBarDropTest, EmptyListShowsTheMarkAtTheTopAndTakesImages)
{
    MakeList({});
    HIMAGELIST hNormal = ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, 1, 1);
    HICON hIcon = ::LoadIconA(NULL, IDI_APPLICATION);
    ImageList_ReplaceIcon(hNormal, -1, hIcon);
    HGLOBAL hItem = COXSHBItemData::Build("Pictured", 0, hNormal, NULL, NULL, 0);
    // The image list is destroyed before the drop, so the block has to carry the image itself and
    // not a handle to it.
    ImageList_Destroy(hNormal);
    ItemDataSource data(hItem);
    EXPECT_EQ(DROPEFFECT_MOVE, Send(WM_OX_DRAGENTER, &data.object, CPoint(80, 100), 0));
    // With no items to drop between, a point well down the empty list still gives the mark at
    // index 0.
    EXPECT_EQ(0, m_pList->GetInsertMark());
    EXPECT_EQ(TRUE, Send(WM_OX_DROP, &data.object, CPoint(80, 100), 0, DROPEFFECT_MOVE));
    ASSERT_EQ(1, m_pList->GetItemCount());
    // The list had no image list: it takes one of its own for the icon.
    HIMAGELIST hList = m_pList->GetImageList(LVSIL_NORMAL);
    ASSERT_NE(nullptr, hList);
    EXPECT_EQ(1, ImageList_GetImageCount(hList));
    CRect rcItem, rcIcon, rcLabel;
    m_pList->GetItemGeometry(0, rcItem, rcIcon, rcLabel);
    // The icon area is 6 wider than the 32-pixel image.
    EXPECT_EQ(38, rcIcon.Width());

    // The bar refuses drops with its no-drop style.
    m_pBar->SetBarStyle(SHBS_DISABLEDROPITEM);
    // The same data was accepted above, so the refusal comes from the style alone.
    EXPECT_EQ(DROPEFFECT_NONE, Send(WM_OX_DRAGOVER, &data.object, CPoint(80, 200), 0));
    // An owner that answers the drag decides alone.
    m_owner.replies[SHBN_DRAGOVER] = 1;
    m_owner.onNotify = [](OXSHBNotify* pNotify) {
        if (pNotify->hdr.code == SHBN_DRAGOVER)
            ((OXDROPTARGETINFO*)pNotify->lParam)->dwResult = DROPEFFECT_LINK;
    };
    EXPECT_EQ(DROPEFFECT_LINK, Send(WM_OX_DRAGOVER, &data.object, CPoint(80, 200), 0));
    m_owner.onNotify = nullptr;
}

// ---------------------------------------------------------------------------
// The drag side: a list whose drag loop is the test's. It answers the effect
// at once and notes, among the owner's notifications, the button release
// the list is sent.

class ProbeDragList : public COXSHBListCtrl
{
public:
    // Has to be set before the list gets its first button release, which is logged through it.
    shbtest::NotifyOwner* m_pOwner = nullptr;
    int m_nRuns = 0;
    // Ends at once with a move instead of waiting for the mouse, and counts the calls so that
    // tests can tell a started drag from one that has run.
    DROPEFFECT RunItemDrag(int, COleDataSource*) override
    {
        m_nRuns++;
        return DROPEFFECT_MOVE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the list handles it, in the same vector as the notifications, so the order
        // of the two can be compared. The message number is outside the range the owner records,
        // so the entries cannot be confused.
        if (message == WM_LBUTTONUP)
            m_pOwner->notes.push_back({WM_LBUTTONUP, 0, -1, 0, m_hWnd, 0});
        return COXSHBListCtrl::WindowProc(message, wParam, lParam);
    }
};

class ProbeDragBar : public COXShortcutBar
{
public:
    shbtest::NotifyOwner* m_pOwner = nullptr;
    // Supplies the probe list where the bar would make its own kind, so that its groups get lists
    // with the test's drag loop.
    COXSHBListCtrl* NewListControl() override
    {
        ProbeDragList* pList = new ProbeDragList;
        pList->m_pOwner = m_pOwner;
        return pList;
    }
};

class ShortcutBarDragTest : public ShortcutBarFixture
{
protected:
    ProbeDragList* m_pList = nullptr;

    void SetUp() override
    {
        ShortcutBarFixture::SetUp();
        ProbeDragBar* pBar = new ProbeDragBar;
        // Set before any group is added, because NewListControl passes it on to the lists it
        // makes.
        pBar->m_pOwner = &m_owner;
        // Stored before Create, so TearDown deletes the bar even if creating it fails.
        m_pBar = pBar;
        ASSERT_TRUE(m_pBar->Create(&m_owner, CRect(0, 0, 200, 400), 0, 100));
        std::vector<HSHBGROUP> groups = AddGroups(2);
        // The cast holds because this bar makes its lists in NewListControl.
        m_pList = (ProbeDragList*)m_pBar->GetGroupListCtrl(groups[0]);
        AddItems(m_pList, {"A", "B", "C"});
    }
    // Runs the drags the list has posted to itself.
    void RunPostedDrags()
    {
        MSG msg;
        // Takes only this one message of this one window, so other queued messages stay where they
        // are.
        while (::PeekMessageA(&msg, m_pList->m_hWnd, SHBM_RUNITEMDRAG, SHBM_RUNITEMDRAG, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    CPoint PressPoint(int nItem)
    {
        CRect rcItem, rcIcon, rcLabel;
        EXPECT_TRUE(m_pList->GetItemGeometry(nItem, rcItem, rcIcon, rcLabel));
        return rcLabel.CenterPoint();
    }
    // Puts the pretended cursor at a point of the list and has the list do its mouse check, which
    // is over on return.
    void Check(CPoint ptClient)
    {
        m_seam.ptCursor = Screen(m_pList, ptClient);
        m_pList->SendMessage(SHBM_CHECKMOUSEIN);
    }
};

// A press followed by a quick move out of the list: no move reaches the
// list, and the mouse check starts the drag, past 8 pixels and only while
// the button is still down on the press item.
TEST_F(ShortcutBarDragTest, TheMouseCheckStartsTheDragWhileTheButtonIsDownOnThePressItem)
{
    CPoint ptPress = PressPoint(0);
    CRect rcClient;
    m_pList->GetClientRect(&rcClient);
    // 40 pixels beyond the right edge and 30 down, far past the 8 pixels that start a drag.
    CPoint ptOutside(rcClient.right + 40, ptPress.y + 30);
    // The high bit of a key state means that the key is down.
    m_seam.keyStates[VK_LBUTTON] = (SHORT)0x8000;
    Mouse(m_pList, WM_LBUTTONDOWN, ptPress, MK_LBUTTON);
    // 5 and 3 pixels are both within the limit of 8, so the press is still only a press.
    Check(ptPress + CPoint(5, -3));
    EXPECT_EQ(0, m_owner.Count(SHBN_BEGINDRAGITEM));
    // Released: the press is over, whatever the check finds.
    m_seam.keyStates.clear();
    Mouse(m_pList, WM_LBUTTONUP, ptPress);
    // The button is down again, but no press on an item came with it, so leaving the list starts
    // nothing.
    m_seam.keyStates[VK_LBUTTON] = (SHORT)0x8000;
    Check(ptOutside);
    EXPECT_EQ(0, m_owner.Count(SHBN_BEGINDRAGITEM));

    Mouse(m_pList, WM_LBUTTONDOWN, ptPress, MK_LBUTTON);
    Check(ptOutside);
    // The second check must not start another drag while the first is waiting to run, hence the
    // count of 1.
    Check(ptOutside);
    EXPECT_EQ(1, m_owner.Count(SHBN_BEGINDRAGITEM));
    ASSERT_NE(nullptr, m_owner.Last(SHBN_BEGINDRAGITEM));
    EXPECT_EQ(0, m_owner.Last(SHBN_BEGINDRAGITEM)->nItem);
    // The owner has been asked, but the drag is only posted; it runs when the message is
    // dispatched.
    EXPECT_EQ(0, m_pList->m_nRuns);
    m_seam.keyStates.clear();
    RunPostedDrags();
    EXPECT_EQ(1, m_pList->m_nRuns);
    // The probe answered with a move, so the dragged item "A" is removed from the list.
    EXPECT_EQ((std::vector<std::string>{"B", "C"}), Texts(m_pList));

    // A drag already running starts no other.
    Mouse(m_pList, WM_LBUTTONDOWN, ptPress, MK_LBUTTON);
    m_seam.keyStates[VK_LBUTTON] = (SHORT)0x8000;
    m_pList->BeginItemDrag(0);
    m_owner.notes.clear();
    Check(ptOutside);
    EXPECT_EQ(0, m_owner.Count(SHBN_BEGINDRAGITEM));
    // Ends the drag with no effect, which leaves the items alone.
    m_pList->EndItemDrag(DROPEFFECT_NONE);
}

// The list hears of the release the drag loop swallowed before the owner
// hears that the drag ended.
TEST_F(ShortcutBarDragTest, TheDragEndsWithTheReleaseBeforeTheOwnerHearsOfIt)
{
    CPoint ptPress = PressPoint(1);
    m_seam.keyStates[VK_LBUTTON] = (SHORT)0x8000;
    Mouse(m_pList, WM_LBUTTONDOWN, ptPress, MK_LBUTTON);
    // 9 pixels down is just past the limit of 8, so here an ordinary move starts the drag and no
    // mouse check is needed.
    Mouse(m_pList, WM_MOUSEMOVE, ptPress + CPoint(0, 9), MK_LBUTTON);
    ASSERT_EQ(1, m_owner.Count(SHBN_BEGINDRAGITEM));
    m_seam.keyStates.clear();
    // Leaves only what happens while the posted drag runs, so the positions compared below belong
    // to its end.
    m_owner.notes.clear();
    RunPostedDrags();
    ASSERT_EQ(1, m_pList->m_nRuns);
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Texts(m_pList));
    std::vector<UINT> codes = m_owner.Codes();
    auto itUp = std::find(codes.begin(), codes.end(), (UINT)WM_LBUTTONUP);
    auto itEnd = std::find(codes.begin(), codes.end(), (UINT)SHBN_DRAGITEMEND);
    ASSERT_NE(codes.end(), itUp);
    ASSERT_NE(codes.end(), itEnd);
    // Both codes are in the one log, so the smaller position is the earlier event.
    EXPECT_LT(itUp - codes.begin(), itEnd - codes.begin());
    EXPECT_EQ(1, m_owner.Count(SHBN_DRAGITEMEND));
    EXPECT_EQ((LPARAM)DROPEFFECT_MOVE, m_owner.Last(SHBN_DRAGITEMEND)->lValue);
    // Once the drag is over no item counts as dragged, so the next press can start a new one.
    EXPECT_EQ(-1, m_pList->GetDraggedItem());
}

// The hover timer is fired by hand, with the cursor first away from the header and then on it, and
// finally during an OLE drag over another header.
TEST_F(ShortcutBarWindowTest, RestingOnACollapsedHeaderExpandsIt)
{
    MakeBar(SHBS_AUTOEXPAND);
    std::vector<HSHBGROUP> groups = AddGroups(3);
    CPoint ptHeader = m_pBar->GetGroupHeaderRect(groups[2]).CenterPoint();
    Mouse(m_pBar, WM_MOUSEMOVE, ptHeader);
    // The cursor has gone elsewhere when the timer fires: nothing happens.
    m_seam.ptCursor = Screen(m_pBar, CPoint(100, 100));
    m_pBar->SendMessage(WM_TIMER, SHB_IDT_HOVER);
    EXPECT_EQ(groups[0], m_pBar->GetExpandedGroup());
    // Moving off the header and back starts the hover afresh after the timer that came to nothing.
    Mouse(m_pBar, WM_MOUSEMOVE, CPoint(100, 100));
    Mouse(m_pBar, WM_MOUSEMOVE, ptHeader);
    m_seam.ptCursor = Screen(m_pBar, ptHeader);
    m_pBar->SendMessage(WM_TIMER, SHB_IDT_HOVER);
    EXPECT_EQ(groups[2], m_pBar->GetExpandedGroup());

    // An OLE drag resting over a collapsed header expands it as well, and
    // the bar itself takes no drop.
    ItemDataSource data(COXSHBItemData::Build("x", 0, NULL, NULL, NULL, 0));
    // Read again because the expansion moved the headers: with the last group open, this one is
    // now near the top.
    ptHeader = m_pBar->GetGroupHeaderRect(groups[1]).CenterPoint();
    OXDROPTARGETINFO info = {};
    info.pWnd = m_pBar;
    info.pDataObject = &data.object;
    info.x = ptHeader.x;
    info.y = ptHeader.y;
    // Any value other than DROPEFFECT_NONE will do; it shows that the bar really writes the
    // result.
    info.dwResult = 77;
    EXPECT_EQ(1, m_pBar->SendMessage(WM_OX_DRAGOVER, 0, (LPARAM)&info));
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, info.dwResult);
    // The owner is asked about the drag even though the bar has no place for the item.
    EXPECT_EQ(1, m_owner.Count(SHBN_DRAGOVER));
    m_seam.ptCursor = Screen(m_pBar, ptHeader);
    m_pBar->SendMessage(WM_TIMER, SHB_IDT_HOVER);
    EXPECT_EQ(groups[1], m_pBar->GetExpandedGroup());
}

// Uses a list without a bar: its styles have to come from the list-view styles, and its
// notifications go straight to its parent.
TEST_F(ShortcutBarWindowTest, StandaloneListTakesItsOwnStylesAndColours)
{
    COXSHBListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_EDITLABELS | LVS_SMALLICON, CRect(0, 0, 150, 200), &m_owner, 77));
    // The list-view keeps its icon view; the list lays out by itself.
    EXPECT_EQ(0u, list.GetStyle() & LVS_TYPEMASK);
    EXPECT_EQ(nullptr, list.GetShortcutBar());
    // LVS_EDITLABELS is translated into the bar's style for editing items; the extended styles
    // below are translated in the same way.
    EXPECT_EQ(SHBS_EDITITEMS, list.GetBarStyle());
    list.SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_UNDERLINEHOT);
    EXPECT_EQ(SHBS_EDITITEMS | SHBS_INFOTIP | SHBS_UNDERLINEHOTITEM, list.GetBarStyle());
    EXPECT_NE(nullptr, list.GetEditControl()->m_hWnd);
    list.SetBkColor(RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), list.GetBkColor());
    EXPECT_EQ(RGB(10, 20, 30), (COLORREF)list.SendMessage(LVM_GETBKCOLOR));
    // Attaching needs a bar for a parent.
    EXPECT_EQ(FALSE, list.SendMessage(SHBM_SETSHBGROUP, 0, 5));
    // Notifications go to the parent with the list's id.
    AddItems(&list, {"One"});
    ASSERT_NE(nullptr, m_owner.Last(SHBN_INSERTITEM));
    EXPECT_EQ(77u, m_owner.Last(SHBN_INSERTITEM)->idFrom);
    EXPECT_EQ(list.m_hWnd, m_owner.Last(SHBN_INSERTITEM)->hwndFrom);
    ASSERT_NE(nullptr, list.EditLabel(0));
    list.GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);

    // A redraw of items never runs past the items there are.
    AddItems(&list, {"Two", "Three"});
    // Paints what is pending first, so an update region found below can only come from the two
    // redraw requests.
    list.UpdateWindow();
    EXPECT_TRUE(list.SendMessage(LVM_REDRAWITEMS, 0, INT_MAX));
    // A start below 0 must be tolerated just like an end far beyond the last item.
    EXPECT_TRUE(list.SendMessage(LVM_REDRAWITEMS, (WPARAM)-5, 1));
    EXPECT_TRUE(list.GetUpdateRect(NULL));
    // The list is a local object, so its window goes before the object does.
    list.DestroyWindow();
}

// A press in a list brings the window holding it in front of its siblings.
TEST_F(ShortcutBarWindowTest, APressInAListBringsItsBarToTheFront)
{
    MakeBar(0);
    std::vector<HSHBGROUP> groups = AddGroups(1);
    COXSHBListCtrl* pList = m_pBar->GetGroupListCtrl(groups[0]);
    AddItems(pList, {"Alpha"});
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 400), &m_owner, 101));
    // Puts the cover over the bar, which has the same rectangle, so that the bar has something to
    // come in front of.
    cover.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // GW_CHILD gives the child at the top of the Z order, so this confirms the starting position.
    ASSERT_EQ(cover.m_hWnd, ::GetWindow(m_owner.m_hWnd, GW_CHILD));
    // The press goes to the list, but the window to be raised is the bar, since it is the bar that
    // shares its parent with the cover.
    Mouse(pList, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    Mouse(pList, WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_EQ(m_pBar->m_hWnd, ::GetWindow(m_owner.m_hWnd, GW_CHILD));
    cover.DestroyWindow();
}

}  // namespace
