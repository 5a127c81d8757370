/*
 * Runs a frame's menu manager against real Win32 menus and checks which items a pop-up shows, what
 * the expand command does, and what the sets of hidden items look like when stored. The base
 * fixture gives each of its tests a new frame with the manager attached. Its Open method sends the
 * message that makes the manager rework a pop-up, and ItemIDs then reads the menu back as a list
 * to compare. Tests that need a live menu loop block in TrackPopupMenu, so a timer callback acts
 * from inside the loop and leaves its findings in g_loop or g_click. The test must reset that
 * global before tracking and read it afterwards.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string>
#include <vector>
#include "framework/Afx.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "MenuTestSupport.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"

// Personalised menus: rarely used items taken out of a pop-up and put back,
// the expand command inside real menu loops, the bookkeeping of used
// commands, the hooks' decisions, and the sets in archives and the profile.

namespace {

const UINT ID_A = 7401;
const UINT ID_B = 7402;
const UINT ID_C = 7403;
const UINT ID_X = 7404;
const UINT ID_Y = 7405;
const UINT kSeparator = 0;
const UINT kSubmenu = 0xFFFFFFFF;   // what GetMenuItemID answers for a submenu item
const UINT kSubmenu8 = 0xFFFFFFFE;  // built as a submenu of eight items
// The registry paths that the profile fixture deletes spell this name out again, so the two must
// be changed together or test values stay behind in the user's registry.
const char kCompany[] = "VqPersonalisedMenuTestCompany";

using PersonalFrame = menutest::ExpandCountingFrame;

// The IDs of a menu's items: 0 for a separator, kSubmenu for a submenu.
std::vector<UINT> ItemIDs(HMENU hMenu)
{
    std::vector<UINT> ids;
    int nCount = ::GetMenuItemCount(hMenu);
    // MF_SEPARATOR alone is not enough to recognise a separator. For a submenu item GetMenuState
    // puts the item count in the high byte, so eight items give 8 << 8 = 0x0800, the very value of
    // MF_SEPARATOR. The GetSubMenu test keeps such an item from being read as a separator.
    for (int i = 0; i < nCount; i++)
        ids.push_back((::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_SEPARATOR) && ::GetSubMenu(hMenu, i) == NULL
                          ? kSeparator
                          : ::GetMenuItemID(hMenu, i));
    return ids;
}

// Builds a pop-up from IDs; kSubmenu items get a submenu holding ID_X.
HMENU BuildPopup(const std::vector<UINT>& ids, HMENU* phSub = nullptr)
{
    // The caller owns the result. One DestroyMenu on it also destroys the submenus appended here,
    // as Windows destroys attached submenus with their parent.
    HMENU hMenu = ::CreatePopupMenu();
    for (UINT id : ids)
    {
        if (id == kSeparator)
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
        else if (id == kSubmenu || id == kSubmenu8)
        {
            HMENU hSub = ::CreatePopupMenu();
            // The eight-item form uses the IDs from ID_X to ID_X + 7, which take in ID_Y, so
            // hiding ID_Y would also affect such a submenu.
            for (int i = 0; i < (id == kSubmenu8 ? 8 : 1); i++)
                ::AppendMenuA(hSub, MF_STRING, ID_X + i, "X");
            ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hSub, "Sub");
            // With several submenus in the list the last one built is reported.
            if (phSub != nullptr)
                *phSub = hSub;
        }
        else
            ::AppendMenuA(hMenu, MF_STRING, id, "Item");
    }
    return hMenu;
}

int CountPosted(HWND hWnd, UINT nMessage)
{
    // Messages are removed without being dispatched, so the frame does not handle them. A call
    // therefore also empties the queue of that message, and a second call counts just what was
    // posted in between.
    int n = 0;
    MSG msg;
    while (::PeekMessageA(&msg, hWnd, nMessage, nMessage, PM_REMOVE))
        n++;
    return n;
}

class PersonalisedMenuTest : public ::testing::Test
{
protected:
    PersonalFrame* m_pFrame = nullptr;
    // Kept apart from the frame pointer so that TearDown can ask whether the window still exists
    // without touching the frame object; one test destroys the frame itself.
    HWND m_hFrame = NULL;
    CWnd* m_pOldMain = nullptr;

    void SetUp() override
    {
        m_pFrame = new PersonalFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "personal", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_hFrame = m_pFrame->m_hWnd;
        ASSERT_TRUE(m_pFrame->m_manager.AttachFrameWnd(m_pFrame));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        AfxDeleteTempMaps();
    }
    COXFrameMenuManager& Manager() { return m_pFrame->m_manager; }
    // Sends what Windows sends before showing a pop-up: the item's position in the low word and
    // FALSE in the high word, meaning it is not the window menu. The result is null when no
    // COXBitmapMenu is permanently attached to the handle afterwards.
    COXBitmapMenu* Open(HMENU hMenu, UINT nIndex = 0)
    {
        ::SendMessageA(m_hFrame, WM_INITMENUPOPUP, (WPARAM)hMenu, MAKELPARAM(nIndex, FALSE));
        return DYNAMIC_DOWNCAST(COXBitmapMenu, CMenu::FromHandlePermanent(hMenu));
    }
};

TEST_F(PersonalisedMenuTest, RarelyUsedItemsAreTakenOutAndPutBackInTheirOrder)
{
    // One menu before and after opening. A hidden command of 0 means that none is added to the
    // set, and the shown list includes the expand item where one is expected.
    struct Case
    {
        const char* name;
        std::vector<UINT> items;
        UINT nHiddenCommand;
        bool bHideSubmenu;
        std::vector<UINT> shown;
    };
    const UINT E = ID_OXBM_EXPAND;
    // In the first case, taking B out of A, separator, B, separator, C would leave two separators
    // side by side, so one goes as well and the expand item is appended. A leading separator is
    // taken out even with no command hidden, and that too brings the expand item. When nothing is
    // taken out, no expand item appears.
    const Case cases[] = {
        { "five items", { ID_A, kSeparator, ID_B, kSeparator, ID_C }, ID_B, false, { ID_A, kSeparator, ID_C, E } },
        { "leading separator", { kSeparator, ID_A, ID_B }, 0, false, { ID_A, ID_B, E } },
        { "nothing hidden", { ID_A, kSeparator, ID_B }, 0, false, { ID_A, kSeparator, ID_B } },
        { "hidden submenu", { ID_A, kSubmenu, ID_B }, 0, true, { ID_A, ID_B, E } },
        // The submenu's item count in GetMenuState's high byte reads as MF_SEPARATOR.
        { "after an eight-item submenu", { ID_A, kSubmenu8, ID_B, kSeparator, ID_C }, ID_B, false,
          { ID_A, kSubmenu, kSeparator, ID_C, E } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HMENU hSub = NULL;
        HMENU hMenu = BuildPopup(c.items, &hSub);
        if (c.nHiddenCommand != 0)
            ASSERT_TRUE(Manager().AddHiddenCommand(c.nHiddenCommand));
        if (c.bHideSubmenu)
            ASSERT_TRUE(Manager().AddHiddenSubmenu(hSub));

        COXBitmapMenu* pMenu = Open(hMenu);
        ASSERT_NE(nullptr, pMenu);
        EXPECT_EQ(c.shown, ItemIDs(hMenu));
        const CArray<COXHiddenMenuItem, const COXHiddenMenuItem&>* pHidden = Manager().GetHiddenItems(pMenu);
        ASSERT_NE(nullptr, pHidden);
        // The expand item was added and not there before, so it is left out of the count. For the
        // five items this is 5 - (4 - 1) = 2 records, namely B and one separator. With nothing
        // hidden it is 3 - 3 = 0, yet the array itself must still exist.
        EXPECT_EQ(c.items.size() - (c.shown.size() - (c.shown.back() == E ? 1 : 0)), (size_t)pHidden->GetSize());
        HMENU hCopy = NULL;
        if (c.bHideSubmenu)
        {
            ASSERT_EQ(1, pHidden->GetSize());
            // The record holds a copy of the submenu under a new handle, and the manager's set now
            // names the copy in place of the original. Anything that looks the submenu up after
            // opening must use the new handle. Position 1 is where the item stood in the full
            // menu.
            hCopy = (*pHidden)[0].info.hSubMenu;
            EXPECT_EQ(1, (*pHidden)[0].nPosition);
            EXPECT_NE(hSub, hCopy);
            ASSERT_TRUE(::IsMenu(hCopy));
            EXPECT_EQ(std::vector<UINT>{ ID_X }, ItemIDs(hCopy));
            EXPECT_TRUE(Manager().IsHiddenSubmenu(hCopy));
            EXPECT_FALSE(Manager().IsHiddenSubmenu(hSub));
        }
        // The recorded size stops short of hbmpItem, so the records use the shorter form of the
        // structure, without the item bitmap.
        for (INT_PTR i = 0; i < pHidden->GetSize(); i++)
            EXPECT_EQ((UINT)offsetof(MENUITEMINFOA, hbmpItem), (*pHidden)[i].info.cbSize);

        // Puts the recorded items back at their old places, removes the expand item and leaves no
        // permanent wrapper on the handle. The checks that follow therefore go through hMenu.
        Manager().RestoreMenu(pMenu, TRUE);
        std::vector<UINT> items = c.items;
        // The eight-item marker exists just for building; Windows answers the general submenu
        // value for it, so the expected list has to be translated.
        std::replace(items.begin(), items.end(), kSubmenu8, kSubmenu);
        EXPECT_EQ(items, ItemIDs(hMenu));
        EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hMenu));
        if (c.bHideSubmenu)
            EXPECT_EQ(hCopy, ::GetSubMenu(hMenu, 1));
        // Plain items again, with their texts.
        char szText[32] = {};
        int nFirstItem = c.items[0] == kSeparator ? 1 : 0;
        ::GetMenuStringA(hMenu, nFirstItem, szText, sizeof(szText), MF_BYPOSITION);
        EXPECT_STREQ("Item", szText);
        // The manager serves all the cases, so what one case put into the sets is taken out again
        // before the next. The submenu is removed under its copy's handle, because that is the one
        // the set holds by now.
        Manager().RemoveHiddenCommand(c.nHiddenCommand);
        if (hCopy != NULL)
            Manager().RemoveHiddenSubmenu(hCopy);
        ::DestroyMenu(hMenu);
    }
}

TEST_F(PersonalisedMenuTest, AGivenBackCopyStaysWithItsMenuWhenTheManagerGoes)
{
    HMENU hSub = NULL;
    HMENU hMenu = BuildPopup({ ID_A, kSubmenu, ID_B }, &hSub);
    ASSERT_TRUE(Manager().AddHiddenSubmenu(hSub));
    ASSERT_NE(nullptr, Open(hMenu));
    // Destroying the frame has to give the hidden items back to hMenu. From here on the test uses
    // plain menu handles, since Manager() would reach into the frame.
    m_pFrame->DestroyWindow();   // the manager goes with its frame
    ASSERT_TRUE(::IsMenu(hMenu));
    EXPECT_EQ((std::vector<UINT>{ ID_A, kSubmenu, ID_B }), ItemIDs(hMenu));
    // The submenu given back belongs to hMenu, so it must outlive the manager's records. Reading
    // its items shows that the handle still leads to an intact menu and was not destroyed along
    // with them.
    HMENU hBack = ::GetSubMenu(hMenu, 1);
    ASSERT_TRUE(::IsMenu(hBack));
    EXPECT_EQ(std::vector<UINT>{ ID_X }, ItemIDs(hBack));
    ::DestroyMenu(hMenu);
}

TEST_F(PersonalisedMenuTest, AHiddenCommandChosenLeavesTheSetAndTellsTheFrameOnce)
{
    HMENU hMenu = BuildPopup({ ID_A, ID_B });
    ASSERT_TRUE(Manager().AddHiddenCommand(ID_B));
    // The opened pop-up is the first record: its own entry in the hidden
    // submenus is left alone.
    ASSERT_TRUE(Manager().AddHiddenSubmenu(hMenu));
    Open(hMenu);
    ASSERT_EQ(1, Manager().GetOpenPopupCount());
    // Throws away notifications from the set-up, so that the counts below belong to the commands
    // sent there.
    CountPosted(m_hFrame, WM_OX_RECENTLYUSEDCHANGED);

    ::SendMessageA(m_hFrame, WM_COMMAND, ID_A, 0);
    EXPECT_EQ(0, CountPosted(m_hFrame, WM_OX_RECENTLYUSEDCHANGED));
    EXPECT_TRUE(Manager().IsHiddenSubmenu(hMenu));
    ::SendMessageA(m_hFrame, WM_COMMAND, ID_B, 0);
    // The first use of ID_B takes it out of the set and posts one notification. The same command
    // sent again finds nothing to remove and posts none.
    EXPECT_EQ(1, CountPosted(m_hFrame, WM_OX_RECENTLYUSEDCHANGED));
    EXPECT_FALSE(Manager().IsHiddenCommand(ID_B));
    ::SendMessageA(m_hFrame, WM_COMMAND, ID_B, 0);
    EXPECT_EQ(0, CountPosted(m_hFrame, WM_OX_RECENTLYUSEDCHANGED));
    ::DestroyMenu(hMenu);
}

TEST(PersonalisedMenuHookTest, TheHooksDecideByMessageItemAndKeyBits)
{
    typedef COXFrameMenuManager M;
    struct MouseCase
    {
        UINT nMessage;
        UINT nItem;
        M::HookAction action;
    };
    // A press on the expand item is only swallowed and the release posts the command, so a plain
    // click gives one command and not two. Other messages, and the same buttons on other items, go
    // through to the menu.
    const MouseCase mouse[] = {
        { WM_LBUTTONDOWN, ID_OXBM_EXPAND, M::hookSwallow },
        { WM_RBUTTONDOWN, ID_OXBM_EXPAND, M::hookSwallow },
        { WM_LBUTTONUP, ID_OXBM_EXPAND, M::hookSwallowAndPost },
        { WM_RBUTTONUP, ID_OXBM_EXPAND, M::hookSwallowAndPost },
        { WM_LBUTTONDBLCLK, ID_OXBM_EXPAND, M::hookSwallowAndPost },
        { WM_RBUTTONDBLCLK, ID_OXBM_EXPAND, M::hookSwallowAndPost },
        { WM_MOUSEMOVE, ID_OXBM_EXPAND, M::hookPass },
        { WM_MBUTTONDOWN, ID_OXBM_EXPAND, M::hookPass },
        { WM_LBUTTONDOWN, ID_A, M::hookPass },
        { WM_LBUTTONUP, 0, M::hookPass },
    };
    for (const MouseCase& c : mouse)
        EXPECT_EQ(c.action, M::MouseHookAction(c.nMessage, c.nItem)) << c.nMessage << " " << c.nItem;

    struct KeyCase
    {
        WPARAM nKey;
        LPARAM lData;
        BOOL bHilited;
        M::HookAction action;
    };
    // The low word of lData is the repeat count and 0x1C is the scan code of Enter. Bit 31 marks a
    // release, bit 30 a key that was already down and bit 29 a held ALT. 0xC01C0001 has bits 31
    // and 30 set, so it is a release. Just a first press without ALT posts; the other Enter
    // messages on the highlighted item are swallowed without posting.
    const KeyCase keys[] = {
        { VK_RETURN, 0x001C0001, TRUE, M::hookSwallowAndPost },
        { VK_RETURN, (LPARAM)0xC01C0001, TRUE, M::hookSwallow },   // released
        { VK_RETURN, 0x401C0001, TRUE, M::hookSwallow },           // repeated
        { VK_RETURN, 0x201C0001, TRUE, M::hookSwallow },           // with ALT
        { VK_RETURN, 0x001C0001, FALSE, M::hookPass },
        { VK_SPACE, 0x00390001, TRUE, M::hookPass },
    };
    for (const KeyCase& c : keys)
        EXPECT_EQ(c.action, M::KeyboardHookAction(c.nKey, c.lData, c.bHilited)) << std::hex << c.lData;
}

// Inside real tracked loops: what a timer saw.
struct LoopProbe
{
    // A timer callback has no parameter for user data, so the test and the callback share this
    // record as a global. The test fills in the handles, and the callback writes the rest while
    // the menu is open.
    HWND hFrame = NULL;
    HMENU hTracked = NULL;
    HMENU hSub = NULL;
    int nStep = 0;
    bool bHooksInLoop = false;
    bool bSubReopened = false;
    std::vector<UINT> subItems;
    bool bEndedByTimer = false;
    UINT_PTR nTimer = 0;
    int nTicks = 0;
} g_loop;

// Runs a tracked pop-up of the frame with a timer stepping through it.
void TrackWithTimer(HWND hFrame, TIMERPROC pfnStep)
{
    // A timer without a window gets its ID from the system, and that ID is needed to kill it. The
    // menu's own message loop dispatches the callback while TrackPopupMenu blocks. The final
    // KillTimer does no harm if the callback has already stopped the timer.
    g_loop.nTimer = ::SetTimer(NULL, 0, 50, pfnStep);
    ASSERT_NE((UINT_PTR)0, g_loop.nTimer);
    ::TrackPopupMenu(g_loop.hTracked, TPM_LEFTALIGN | TPM_TOPALIGN, 50, 50, 0, hFrame, NULL);
    ::KillTimer(NULL, g_loop.nTimer);
}

void CALLBACK TopLevelExpandStep(HWND, UINT, UINT_PTR nID, DWORD)
{
    COXFrameMenuManager* pManager = COXFrameMenuManager::FindManager(g_loop.hFrame);
    if (g_loop.nStep == 0)
    {
        if (menutest::FindShownPopup() == NULL)
            return;
        // Selecting an item tells the manager the pop-up's window.
        ::SendMessageA(g_loop.hFrame, WM_MENUSELECT, MAKEWPARAM(0, MF_HILITE), (LPARAM)g_loop.hTracked);
        // The hooks have to be looked at here, from inside the loop, because they are expected to
        // be gone once TrackPopupMenu has returned.
        g_loop.bHooksInLoop = COXFrameMenuManager::GetMouseHook() != NULL &&
                              COXFrameMenuManager::GetKeyboardHook() != NULL &&
                              pManager->GetPopupWindow(g_loop.hTracked) != NULL;
        ::PostMessageA(g_loop.hFrame, WM_COMMAND, ID_OXBM_EXPAND, 0);
        // If the posted command closes the menu, TrackPopupMenu returns and the timer is killed,
        // so the step stays at 1. A further tick means the menu is still open, and then the
        // callback ends the loop itself so the test cannot hang.
        g_loop.nStep = 1;
        return;
    }
    // Still open after the expand command.
    g_loop.bEndedByTimer = true;
    ::KillTimer(NULL, nID);
    ::EndMenu();
}

TEST_F(PersonalisedMenuTest, TheExpandItemOfATrackedPopupClosesIt)
{
    g_loop = LoopProbe();
    g_loop.hFrame = m_hFrame;
    g_loop.hTracked = BuildPopup({ ID_A, kSeparator, ID_B, kSeparator, ID_C });
    ASSERT_TRUE(Manager().AddHiddenCommand(ID_B));
    TrackWithTimer(m_hFrame, TopLevelExpandStep);

    EXPECT_TRUE(g_loop.bHooksInLoop);
    EXPECT_EQ(1, g_loop.nStep);
    EXPECT_FALSE(g_loop.bEndedByTimer);
    EXPECT_TRUE(Manager().IsExpanded());
    // Window updates are not left locked.
    EXPECT_TRUE(::LockWindowUpdate(m_hFrame));
    ::LockWindowUpdate(NULL);
    // The loop's end removed the hooks; the closed pop-up is whole again.
    EXPECT_EQ(NULL, COXFrameMenuManager::GetMouseHook());
    EXPECT_EQ(NULL, COXFrameMenuManager::GetKeyboardHook());
    // ID_B is back even though it is still in the hidden set: closing the pop-up returns the items
    // without changing which commands count as hidden.
    EXPECT_EQ((std::vector<UINT>{ ID_A, kSeparator, ID_B, kSeparator, ID_C }), ItemIDs(g_loop.hTracked));

    // A tracked loop's own end (wParam TRUE) gives nothing back; a menu-bar
    // loop's end clears the expansion and gives back every menu.
    Open(g_loop.hTracked);
    EXPECT_EQ(1, Manager().GetBitmapMenuCount());
    ::SendMessageA(m_hFrame, WM_EXITMENULOOP, TRUE, 0);
    EXPECT_TRUE(Manager().IsExpanded());
    EXPECT_EQ(1, Manager().GetBitmapMenuCount());
    ::SendMessageA(m_hFrame, WM_EXITMENULOOP, 0, 0);
    EXPECT_FALSE(Manager().IsExpanded());
    EXPECT_EQ(0, Manager().GetBitmapMenuCount());
    ::DestroyMenu(g_loop.hTracked);
}

void CALLBACK SubmenuExpandStep(HWND, UINT, UINT_PTR nID, DWORD)
{
    COXFrameMenuManager* pManager = COXFrameMenuManager::FindManager(g_loop.hFrame);
    HWND hShown = menutest::FindShownPopup();
    // After 40 ticks of 50 ms, about two seconds, the step is set to a value that no case handles.
    // Control then falls past the switch and ends the menu.
    if (++g_loop.nTicks > 40)
        g_loop.nStep = 5;   // give up
    switch (g_loop.nStep)
    {
    case 0:
        if (hShown == NULL)
            return;
        ::SendMessageA(g_loop.hFrame, WM_MENUSELECT, MAKEWPARAM(0, MF_HILITE | MF_POPUP), (LPARAM)g_loop.hTracked);
        // Open the submenu from the keyboard: down to it, then right.
        ::PostMessageA(hShown, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageA(hShown, WM_KEYDOWN, VK_RIGHT, 0);
        g_loop.nStep = 1;
        return;
    case 1:
        // A depth of 2 means that the manager has recorded both the tracked pop-up and its submenu
        // as open. Until then the posted keys are still being worked through.
        if (pManager->GetOpenDepth() < 2)
            return;
        // The submenu's window is the newest pop-up.
        ::SendMessageA(g_loop.hFrame, WM_MENUSELECT, MAKEWPARAM(0, MF_HILITE), (LPARAM)g_loop.hSub);
        ::PostMessageA(g_loop.hFrame, WM_COMMAND, ID_OXBM_EXPAND, 0);
        g_loop.nStep = 2;
        return;
    // These steps are three looks at the menu, one per tick. The step goes from 2 to 3 and from 3
    // to 4 with a return, and at 5 the break leads to the code that ends the loop. Finding the
    // submenu visible ends it sooner.
    case 2:
    case 3:
    case 4:
    {
        HWND hSubWnd = pManager->GetPopupWindow(g_loop.hSub);
        if (pManager->GetOpenDepth() >= 2 && hSubWnd != NULL && ::IsWindowVisible(hSubWnd))
        {
            g_loop.bSubReopened = true;
            // The items must be read while the submenu is open. Closing a pop-up also gives its
            // items back, so a later reading would look whole even if the expansion had failed.
            g_loop.subItems = ItemIDs(g_loop.hSub);
        }
        if (g_loop.bSubReopened || ++g_loop.nStep > 4)
            break;
        return;
    }
    }
    ::KillTimer(NULL, nID);
    ::EndMenu();
}

TEST_F(PersonalisedMenuTest, TheExpandItemOfASubmenuReopensItWhole)
{
    g_loop = LoopProbe();
    g_loop.hFrame = m_hFrame;
    g_loop.hTracked = ::CreatePopupMenu();
    g_loop.hSub = BuildPopup({ ID_X, kSeparator, ID_Y, ID_C });
    ::AppendMenuA(g_loop.hTracked, MF_POPUP, (UINT_PTR)g_loop.hSub, "Sub");
    ::AppendMenuA(g_loop.hTracked, MF_STRING, ID_A, "A");
    // With ID_Y hidden the submenu first opens without it and with the expand item at its end. The
    // four original items seen later can thus only come from the reopened, expanded menu.
    ASSERT_TRUE(Manager().AddHiddenCommand(ID_Y));
    TrackWithTimer(m_hFrame, SubmenuExpandStep);

    EXPECT_TRUE(g_loop.bSubReopened);
    EXPECT_EQ((std::vector<UINT>{ ID_X, kSeparator, ID_Y, ID_C }), g_loop.subItems);
    EXPECT_EQ(NULL, COXFrameMenuManager::GetMouseHook());
    EXPECT_EQ(NULL, COXFrameMenuManager::GetKeyboardHook());
    ::SendMessageA(m_hFrame, WM_EXITMENULOOP, 0, 0);
    EXPECT_EQ(0, Manager().GetBitmapMenuCount());
    ::DestroyMenu(g_loop.hTracked);
}

// A real click on the expand item, through the system's input.
struct ClickProbe
{
    HWND hFrame = NULL;
    HMENU hTracked = NULL;
    int nStep = 0;
    int nTicks = 0;
    // Stays false when Windows gives no usable rectangle for the item. The test is then skipped,
    // because a real click would have nothing to hit.
    bool bItemPlaced = false;
} g_click;

void SendButton(DWORD dwFlags)
{
    // No position is given, so the button event lands wherever the cursor is. The cursor must be
    // placed on the item beforehand.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

void CALLBACK ClickExpandStep(HWND, UINT, UINT_PTR nID, DWORD)
{
    HWND hShown = menutest::FindShownPopup();
    if (++g_click.nTicks > 40)
    {
        ::KillTimer(NULL, nID);
        ::EndMenu();
        return;
    }
    if (g_click.nStep == 0 && hShown != NULL)
    {
        ::SendMessageA(g_click.hFrame, WM_MENUSELECT, MAKEWPARAM(0, MF_HILITE), (LPARAM)g_click.hTracked);
        // The expand item is the last one. With B taken out the menu is A, C, expand, so the count
        // is 3 and the position is 2.
        int nLast = ::GetMenuItemCount(g_click.hTracked) - 1;
        RECT rc;
        if (::GetMenuItemRect(NULL, g_click.hTracked, nLast, &rc) && !::IsRectEmpty(&rc))
        {
            POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
            // Asks Windows which item lies under the centre of the rectangle, so a rectangle that
            // does not match the menu on screen is not taken for a hit.
            g_click.bItemPlaced = ::MenuItemFromPoint(NULL, g_click.hTracked, pt) == nLast;
            ::SetCursorPos(pt.x, pt.y);
        }
        g_click.nStep = 1;
        // Returning here leaves one timer interval between moving the cursor and pressing the
        // button, in which the menu loop can handle the move.
        return;
    }
    if (g_click.nStep == 1)
    {
        SendButton(MOUSEEVENTF_LEFTDOWN);
        SendButton(MOUSEEVENTF_LEFTUP);
        g_click.nStep = 2;
    }
}

TEST_F(PersonalisedMenuTest, AClickOnTheExpandItemIsTakenByTheHookOfTheMainWindowsManager)
{
    // Without a main window the hooks pass the click on and the menu
    // chooses the item itself; with the frame as main window the
    // button-down is swallowed and the button-up posted once.
    for (bool bMainWindow : { false, true })
    {
        SCOPED_TRACE(bMainWindow);
        CWinApp app("PersonalisedClickTest");
        app.m_pMainWnd = bMainWindow ? m_pFrame : nullptr;
        m_pFrame->m_nExpandCommands = 0;
        g_click = ClickProbe();
        g_click.hFrame = m_hFrame;
        g_click.hTracked = BuildPopup({ ID_A, ID_B, ID_C });
        Manager().AddHiddenCommand(ID_B);
        UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, ClickExpandStep);
        ASSERT_NE((UINT_PTR)0, nTimer);
        // TPM_RETURNCMD makes the menu return the chosen ID and not send it as a command. An
        // expand command counted by the frame must therefore have come from the hook, and exactly
        // one of the two results is expected in each round.
        UINT nChosen = (UINT)::TrackPopupMenu(g_click.hTracked, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 50,
                                              50, 0, m_hFrame, NULL);
        ::KillTimer(NULL, nTimer);
        app.m_pMainWnd = nullptr;
        if (!g_click.bItemPlaced)
            GTEST_SKIP() << "the system placed no pop-up items";
        MSG msg;
        // The command posted by the hook may still be in the queue when the loop ends. Dispatching
        // it lets the frame count it before the checks.
        while (::PeekMessageA(&msg, m_hFrame, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        EXPECT_EQ(bMainWindow ? 0u : ID_OXBM_EXPAND, nChosen);
        EXPECT_EQ(bMainWindow ? 1 : 0, m_pFrame->m_nExpandCommands);
        EXPECT_EQ(bMainWindow, (bool)Manager().IsExpanded());
        EXPECT_EQ(NULL, COXFrameMenuManager::GetMouseHook());
        EXPECT_EQ(NULL, COXFrameMenuManager::GetKeyboardHook());
        ::SendMessageA(m_hFrame, WM_EXITMENULOOP, 0, 0);
        ::DestroyMenu(g_click.hTracked);
    }
}

// The sets in archives.

std::vector<DWORD> Words(CMemFile& file)
{
    std::vector<DWORD> words((size_t)(file.GetLength() / 4));
    // The archive leaves the file position at the end of what it wrote, so reading has to start
    // over from the beginning.
    file.SeekToBegin();
    file.Read(words.data(), (UINT)(words.size() * 4));
    return words;
}

TEST_F(PersonalisedMenuTest, TheSetsAreArchivedAsCountsIDsAndPaths)
{
    // Root: A, Sub1 { X, Sub2 { Y } }.
    HMENU hRoot = ::CreatePopupMenu();
    HMENU hSub1 = ::CreatePopupMenu();
    HMENU hSub2 = ::CreatePopupMenu();
    ::AppendMenuA(hSub2, MF_STRING, ID_Y, "Y");
    ::AppendMenuA(hSub1, MF_STRING, ID_X, "X");
    ::AppendMenuA(hSub1, MF_POPUP, (UINT_PTR)hSub2, "Sub2");
    ::AppendMenuA(hRoot, MF_STRING, ID_A, "A");
    ::AppendMenuA(hRoot, MF_POPUP, (UINT_PTR)hSub1, "Sub1");

    ASSERT_TRUE(Manager().AddHiddenCommand(0x1234));
    ASSERT_TRUE(Manager().AddHiddenSubmenu(hSub2));
    CMemFile commands, submenus;
    {
        // The archive buffers its output and writes it to the file when it is destroyed. The inner
        // block makes that happen before Words reads the file.
        CArchive ar(&commands, CArchive::store);
        EXPECT_TRUE(Manager().SaveHiddenCommands(ar));
    }
    {
        CArchive ar(&submenus, CArchive::store);
        EXPECT_TRUE(Manager().SaveHiddenSubmenus(hRoot, ar));
    }
    EXPECT_EQ((std::vector<DWORD>{ 1, 0x1234 }), Words(commands));
    // One entry, then its path as item positions: Sub1 is at 1 in the root after A, Sub2 is at 1
    // in Sub1 after X, and 0xFFFFFFFF ends the path.
    EXPECT_EQ((std::vector<DWORD>{ 1, 1, 1, 0xFFFFFFFF }), Words(submenus));

    // A set entry whose menu is gone keeps its terminator.
    HMENU hGone = ::CreatePopupMenu();
    ::DestroyMenu(hGone);
    Manager().RemoveHiddenSubmenu(hSub2);
    Manager().AddHiddenSubmenu(hGone);
    CMemFile dead;
    {
        CArchive ar(&dead, CArchive::store);
        Manager().SaveHiddenSubmenus(hRoot, ar);
    }
    EXPECT_EQ((std::vector<DWORD>{ 1, 0xFFFFFFFF }), Words(dead));

    // Loading drops 0 and repeats; dead paths are skipped.
    DWORD ids[] = { 4, 0, 7, 7, 9 };
    CMemFile idFile((BYTE*)ids, sizeof(ids));
    {
        CArchive ar(&idFile, CArchive::load);
        EXPECT_TRUE(Manager().LoadHiddenCommands(ar));
    }
    // The four stored IDs 0, 7, 7, 9 come down to 7 and 9. The count of 2 also shows that loading
    // replaces the set, as 0x1234 from above is no longer in it.
    EXPECT_EQ(2, Manager().GetHiddenCommandCount());
    EXPECT_TRUE(Manager().IsHiddenCommand(7));
    EXPECT_TRUE(Manager().IsHiddenCommand(9));
    // Three paths. The first points to position 5, which the root does not have, the second leads
    // through 1 and 1 to Sub2, and the third is empty. Just the second one yields an entry.
    DWORD paths[] = { 3, 5, 0xFFFFFFFF, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF };
    CMemFile pathFile((BYTE*)paths, sizeof(paths));
    {
        CArchive ar(&pathFile, CArchive::load);
        EXPECT_TRUE(Manager().LoadHiddenSubmenus(hRoot, ar));
    }
    EXPECT_EQ(1, Manager().GetHiddenSubmenuCount());
    EXPECT_TRUE(Manager().IsHiddenSubmenu(hSub2));
    ::DestroyMenu(hRoot);
}

TEST_F(PersonalisedMenuTest, DamagedStoredPathsLoadOnlyTheirValidEntries)
{
    HMENU hRoot = ::CreatePopupMenu();
    HMENU hSub1 = ::CreatePopupMenu();
    HMENU hSub2 = ::CreatePopupMenu();
    ::AppendMenuA(hSub1, MF_STRING, ID_X, "X");
    ::AppendMenuA(hRoot, MF_POPUP, (UINT_PTR)hSub1, "Sub1");
    ::AppendMenuA(hRoot, MF_POPUP, (UINT_PTR)hSub2, "Sub2");
    // The first path is good and leads to Sub1. The second one is 40 levels deep, far beyond this
    // menu, and must be dropped without losing the first.
    std::vector<DWORD> deep = { 2, 0, 0xFFFFFFFF };
    deep.insert(deep.end(), 40, 0);
    deep.push_back(0xFFFFFFFF);
    struct Case
    {
        const char* name;
        std::vector<DWORD> words;
        std::vector<HMENU> loaded;
    };
    // A count larger than the data ends the loading at the end of the file and keeps what was
    // complete, while a count with the top bit set loads nothing. The path cut off before its
    // terminator is dropped, although its 1 would lead to Sub2.
    const Case cases[] = {
        { "short count", { 0x01 }, {} },
        { "huge count", { 0x7FFFFFFF, 1, 0xFFFFFFFF }, { hSub2 } },
        { "no terminator", { 2, 0, 0xFFFFFFFF, 1 }, { hSub1 } },
        { "deep path", deep, { hSub1 } },
        { "negative count", { 0x80000000, 0, 0xFFFFFFFF }, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes((const BYTE*)c.words.data(), (const BYTE*)c.words.data() + c.words.size() * 4);
        // Leaves two bytes, too few for even the count.
        if (std::string(c.name) == "short count")
            bytes.resize(2);
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(Manager().LoadHiddenSubmenus(hRoot, ar));
        // The same manager is used throughout, so a case that expects no entries also shows that
        // loading clears what the case before it left in the set.
        EXPECT_EQ((INT_PTR)c.loaded.size(), Manager().GetHiddenSubmenuCount());
        for (HMENU h : c.loaded)
            EXPECT_TRUE(Manager().IsHiddenSubmenu(h));
    }
    ::DestroyMenu(hRoot);
}

class PersonalisedMenuProfileTest : public PersonalisedMenuTest
{
protected:
    CWinApp m_app{ "PersonalisedMenuTest" };
    void SetUp() override
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VqPersonalisedMenuTestCompany");
        // Sends the profile calls to the registry under this name and not to an INI file. The key
        // is deleted before and after each test, so values from an interrupted run cannot
        // influence the next.
        m_app.SetRegistryKey(kCompany);
        PersonalisedMenuTest::SetUp();
    }
    void TearDown() override
    {
        // The frame is taken down before the key is deleted, so anything stored on the way would
        // be removed too.
        PersonalisedMenuTest::TearDown();
        ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\VqPersonalisedMenuTestCompany");
    }
};

TEST_F(PersonalisedMenuProfileTest, TheHiddenSubmenusGoThroughTheProfileAndTheFrameMessages)
{
    HMENU hRoot = ::CreatePopupMenu();
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuA(hRoot, MF_STRING, ID_A, "A");
    ::AppendMenuA(hRoot, MF_POPUP, (UINT_PTR)hSub, "Sub");
    ASSERT_TRUE(Manager().AddHiddenSubmenu(hSub));

    EXPECT_TRUE(Manager().SaveRecentlyUsedItems(hRoot, ""));
    // Twelve bytes are three DWORDs: the count 1, the position 1 of Sub in the root, and the
    // terminator. The default of -1 tells a missing value from a stored one.
    EXPECT_EQ(12, (int)m_app.GetProfileInt("RecentlyUsedSubmenuItems", "RUItemsDataSize", -1));
    BYTE* pBytes = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(m_app.GetProfileBinary("RecentlyUsedSubmenuItems", "RUContents", &pBytes, &nBytes));
    ASSERT_EQ(12u, nBytes);
    EXPECT_EQ(0, memcmp(pBytes, "\x01\0\0\0\x01\0\0\0\xFF\xFF\xFF\xFF", 12));
    // GetProfileBinary allocates the buffer and leaves it to the caller to free.
    delete[] pBytes;

    Manager().RemoveHiddenSubmenu(hSub);
    EXPECT_TRUE(Manager().LoadRecentlyUsedItems(hRoot, NULL));
    EXPECT_TRUE(Manager().IsHiddenSubmenu(hSub));

    // 0x8073 saves only, under prefix + "_RecentlyUsedSubmenuItems".
    ::SendMessageA(m_hFrame, WM_OX_SAVERECENTLYUSED, (WPARAM)hRoot, (LPARAM) "Main");
    EXPECT_TRUE(Manager().IsHiddenSubmenu(hSub));
    EXPECT_EQ(12, (int)m_app.GetProfileInt("Main_RecentlyUsedSubmenuItems", "RUItemsDataSize", -1));
    Manager().RemoveHiddenSubmenu(hSub);
    ::SendMessageA(m_hFrame, WM_OX_SAVERECENTLYUSED, (WPARAM)hRoot, 0);
    // The set is empty by now, so just the count of 0 is stored, which takes 4 bytes. A null
    // prefix in the message still yields the leading underscore, so this section differs from the
    // one the direct call wrote above.
    EXPECT_EQ(4, (int)m_app.GetProfileInt("_RecentlyUsedSubmenuItems", "RUItemsDataSize", -1));
    ::SendMessageA(m_hFrame, WM_OX_LOADRECENTLYUSED, (WPARAM)hRoot, (LPARAM) "Main");
    // The entry was removed before the save without a prefix, so it can only have come back from
    // the section stored under "Main".
    EXPECT_TRUE(Manager().IsHiddenSubmenu(hSub));
    // Nothing stored: nothing changes.
    ::SendMessageA(m_hFrame, WM_OX_LOADRECENTLYUSED, (WPARAM)hRoot, (LPARAM) "Absent");
    EXPECT_TRUE(Manager().IsHiddenSubmenu(hSub));
    ::DestroyMenu(hRoot);
}

} // namespace
