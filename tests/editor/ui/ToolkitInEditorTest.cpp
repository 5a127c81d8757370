// The toolkit's personalised menus and toolbar customisation inside the editor: the editor
// fills no menu sets and makes no toolbar adjustable, so its menus and toolbars behave as
// plain ones while the machinery still runs on every loop and command.
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CSrcFrame.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"

#include <gtest/gtest.h>

namespace
{
// Exercises the toolkit's menu hooks, recently-used notification and toolbar customisation on a
// live main frame. The menu test blocks in TrackPopupMenu, so a timer callback looks at the state
// from inside the modal loop, leaves its findings in the global g_probe and ends the menu; the
// test checks them afterwards. The other two tests watch the message queue around a command and
// query the four toolbars directly.
struct LoopProbe
{
    HWND hFrame = NULL;
    HMENU hMenu = NULL;
    HHOOK hMouse = NULL;
    HHOOK hKeyboard = NULL;
    // Starts at values the checks reject, so a probe that never ran cannot pass for a good result.
    int nCount = -1;
    bool bExpandItem = true;
    bool bDone = false;
} g_probe;

// Runs once: the timer has no window, so the system picks its id, and killing that id here stops
// repeats.
void CALLBACK ProbeLoop(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    // The first highlighted item of a loop is what installs the hooks.
    UINT first = ::GetMenuItemID(g_probe.hMenu, 0);
    ::SendMessageA(g_probe.hFrame, WM_MENUSELECT, MAKEWPARAM(first, MF_HILITE), (LPARAM)g_probe.hMenu);
    // Read before EndMenu, because the hooks are expected to be gone once the loop is over.
    g_probe.hMouse = COXFrameMenuManager::GetMouseHook();
    g_probe.hKeyboard = COXFrameMenuManager::GetKeyboardHook();
    g_probe.nCount = ::GetMenuItemCount(g_probe.hMenu);
    // GetMenuState returns (UINT)-1 when the menu has no item with that id.
    g_probe.bExpandItem = ::GetMenuState(g_probe.hMenu, ID_OXBM_EXPAND, MF_BYCOMMAND) != (UINT)-1;
    g_probe.bDone = true;
    ::EndMenu();
}

class ToolkitInEditorTest : public uitest::MainFrameFixture
{
};

TEST_F(ToolkitInEditorTest, FileMenuLoopRunsTheHooksAndHidesNothing)
{
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    HMENU hFile = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    ASSERT_NE(hFile, (HMENU)NULL);
    const int nBefore = ::GetMenuItemCount(hFile);
    g_probe = LoopProbe();
    g_probe.hFrame = frame->m_hWnd;
    g_probe.hMenu = hFile;
    ::SetTimer(NULL, 0, 100, ProbeLoop);
    ::SetForegroundWindow(frame->m_hWnd);
    ::TrackPopupMenu(hFile, TPM_LEFTALIGN | TPM_RETURNCMD, 40, 40, 0, frame->m_hWnd, NULL);
    ASSERT_TRUE(g_probe.bDone);
    EXPECT_NE(g_probe.hMouse, (HHOOK)NULL);
    EXPECT_NE(g_probe.hKeyboard, (HHOOK)NULL);
    EXPECT_EQ(g_probe.nCount, nBefore);
    EXPECT_FALSE(g_probe.bExpandItem);
    EXPECT_EQ(COXFrameMenuManager::GetMouseHook(), (HHOOK)NULL);
    EXPECT_EQ(COXFrameMenuManager::GetKeyboardHook(), (HHOOK)NULL);
    EXPECT_EQ(::GetMenuItemCount(hFile), nBefore);
}

TEST_F(ToolkitInEditorTest, ACommandLeavesTheRecentlyUsedSetsAlone)
{
    MSG msg;
    // Drains notifications already queued, so the final peek can only find one posted after this
    // point.
    while (::PeekMessageA(&msg, frame->m_hWnd, WM_OX_RECENTLYUSEDCHANGED, WM_OX_RECENTLYUSEDCHANGED, PM_REMOVE))
    {
    }
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(33224, 0));  // show triangles
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(33224, 0));
    // SendMessage returns after the command is handled, so a notification posted by its handler
    // would already be queued.
    EXPECT_FALSE(::PeekMessageA(&msg, frame->m_hWnd, WM_OX_RECENTLYUSEDCHANGED, WM_OX_RECENTLYUSEDCHANGED, PM_REMOVE));
}

TEST_F(ToolkitInEditorTest, NoToolbarIsCustomizable)
{
    ASSERT_NE(Control(), nullptr);
    COXCoolToolBar* bars[] = {&frame->m_wndToolBar, &Control()->m_pSrcFrame->m_wndToolBar,
                              &Control()->m_pDstFrame->m_wndToolBar, &Control()->m_pPlayFrame->m_wndToolBar};
    for (COXCoolToolBar* bar : bars)
    {
        // Stops at a bar without a window, so the answers below come from created toolbars.
        ASSERT_NE(bar->m_hWnd, (HWND)NULL);
        EXPECT_FALSE(bar->IsCustomizable(TRUE));
        EXPECT_FALSE(bar->IsCustomizable(FALSE));
    }
}
} // namespace
