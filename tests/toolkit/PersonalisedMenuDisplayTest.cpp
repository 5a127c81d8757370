#include <gtest/gtest.h>
#include "DisplayInput.h"
#include "framework/Afx.h"
#include "MenuTestSupport.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"

// On a real display: Enter pressed on a personalised pop-up's expand item
// inside a real menu loop. Keys reach only the foreground thread, so the
// null driver cannot carry them.

namespace {

using displayinput::SendKey;

const UINT ID_A = 7411;
const UINT ID_B = 7412;
const UINT ID_C = 7413;

using KeyFrame = menutest::ExpandCountingFrame;

// What the timer inside the loop did and saw.
struct KeyProbe
{
    KeyFrame* pFrame = nullptr;
    HMENU hTracked = NULL;
    WORD wSelectKey = VK_UP;   // Up from nothing selects the last item, Down the first
    int nStep = 0;
    int nTicks = 0;
    bool bSelected = false;
    bool bHooksInLoop = false;
    int nExpandAfterKeyUp = -1;   // commands seen after a lone key-up
    bool bOpenAfterKeyUp = false;
} g_key;

bool ItemHilited(HMENU hMenu, int nPos)
{
    return (::GetMenuState(hMenu, (UINT)nPos, MF_BYPOSITION) & MF_HILITE) != 0;
}


void CALLBACK KeyStep(HWND, UINT, UINT_PTR nID, DWORD)
{
    if (++g_key.nTicks > 60)
    {
        ::KillTimer(NULL, nID);
        ::EndMenu();
        return;
    }
    HWND hShown = menutest::FindShownPopup();
    int nLast = ::GetMenuItemCount(g_key.hTracked) - 1;
    int nWanted = g_key.wSelectKey == VK_UP ? nLast : 0;
    switch (g_key.nStep)
    {
    case 0:
        if (hShown == NULL)
            return;
        SendKey(g_key.wSelectKey, false);
        SendKey(g_key.wSelectKey, true);
        g_key.nStep = 1;
        return;
    case 1:
        // The selection's WM_MENUSELECT tells the manager the pop-up's window.
        if (!ItemHilited(g_key.hTracked, nWanted) ||
            g_key.pFrame->m_manager.GetPopupWindow(g_key.hTracked) != hShown)
            return;
        g_key.bSelected = true;
        g_key.bHooksInLoop =
            COXFrameMenuManager::GetMouseHook() != NULL && COXFrameMenuManager::GetKeyboardHook() != NULL;
        // A lone key-up first: taken or passed, it must not expand.
        SendKey(VK_RETURN, true);
        g_key.nStep = 2;
        return;
    case 2:
        g_key.nExpandAfterKeyUp = g_key.pFrame->m_nExpandCommands;
        g_key.bOpenAfterKeyUp = hShown != NULL;
        SendKey(VK_RETURN, false);
        SendKey(VK_RETURN, true);
        g_key.nStep = 3;
        return;
    }
    // Enter ends the loop one way or the other; the timer only waits.
}

class PersonalisedMenuDisplayTest : public ::testing::Test
{
protected:
    KeyFrame* m_pFrame = nullptr;
    HWND m_hFrame = NULL;

    void SetUp() override
    {
        // Nothing of the pointer may move the selection: it goes to a corner,
        // and the pop-up opens away from where earlier tests left it (a
        // late move of theirs can still arrive).
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        displayinput::Pump(200);
        m_pFrame = new KeyFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "keys", WS_OVERLAPPEDWINDOW, CRect(300, 300, 700, 600)));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
        ASSERT_TRUE(m_pFrame->m_manager.AttachFrameWnd(m_pFrame));
        ASSERT_TRUE(displayinput::BringToForeground(m_hFrame));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        AfxDeleteTempMaps();
        // Input still on its way belongs to this test, not the next one.
        displayinput::Pump(200);
    }
};

TEST_F(PersonalisedMenuDisplayTest, EnterOnTheExpandItemIsTakenByTheKeyboardHookAndExpandsOnce)
{
    // With the frame as main window Enter on the highlighted expand item is
    // swallowed and posts the expand command once (a lone key-up posts
    // nothing); without a main window, or on another item, the menu itself
    // chooses the item.
    struct Case
    {
        const char* name;
        bool bMainWindow;
        WORD wSelectKey;
        UINT nChosen;
        int nExpandCommands;
    };
    const Case cases[] = {
        { "expand item, managed main window", true, VK_UP, 0, 1 },
        { "expand item, no main window", false, VK_UP, ID_OXBM_EXPAND, 0 },
        { "plain item, managed main window", true, VK_DOWN, ID_A, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWinApp app("PersonalisedKeyTest");
        app.m_pMainWnd = c.bMainWindow ? m_pFrame : nullptr;
        m_pFrame->m_nExpandCommands = 0;
        g_key = KeyProbe();
        g_key.pFrame = m_pFrame;
        g_key.wSelectKey = c.wSelectKey;
        g_key.hTracked = ::CreatePopupMenu();
        ::AppendMenuA(g_key.hTracked, MF_STRING, ID_A, "A");
        ::AppendMenuA(g_key.hTracked, MF_STRING, ID_B, "B");
        ::AppendMenuA(g_key.hTracked, MF_STRING, ID_C, "C");
        m_pFrame->m_manager.AddHiddenCommand(ID_B);
        ASSERT_TRUE(displayinput::BringToForeground(m_hFrame));

        UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, KeyStep);
        ASSERT_NE((UINT_PTR)0, nTimer);
        UINT nChosen = (UINT)::TrackPopupMenu(g_key.hTracked, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 400, 400,
                                              0, m_hFrame, NULL);
        ::KillTimer(NULL, nTimer);
        displayinput::Pump(100);   // the posted command, and any second one
        app.m_pMainWnd = nullptr;

        ASSERT_TRUE(g_key.bSelected) << "the key never selected the item";
        EXPECT_TRUE(g_key.bHooksInLoop);
        EXPECT_EQ(0, g_key.nExpandAfterKeyUp);
        EXPECT_TRUE(g_key.bOpenAfterKeyUp);
        EXPECT_EQ(3, g_key.nStep) << "the loop ended before Enter";
        EXPECT_EQ(c.nChosen, nChosen);
        EXPECT_EQ(c.nExpandCommands, m_pFrame->m_nExpandCommands);
        EXPECT_EQ(c.nExpandCommands == 1, (bool)m_pFrame->m_manager.IsExpanded());
        EXPECT_EQ(NULL, COXFrameMenuManager::GetMouseHook());
        EXPECT_EQ(NULL, COXFrameMenuManager::GetKeyboardHook());
        ::SendMessageA(m_hFrame, WM_EXITMENULOOP, 0, 0);
        m_pFrame->m_manager.RemoveHiddenCommand(ID_B);
        ::DestroyMenu(g_key.hTracked);
    }
}

} // namespace
