/*
 * Puts each toolkit window through a whole life twice and compares the tallies of live GDI objects
 * taken before and after the second one. The fixture starts the counting and shows the frame; a
 * test then passes its cycle as a lambda to one shared checker, which runs it, counts, runs it
 * again and counts again. So a cycle must destroy what it makes and be able to start afresh, while
 * anything built outside the lambda sits in both counts and drops out. One test runs no cycle and
 * checks the counter itself, on which the others rest.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "ControlsTestSupport.h"
#include "ToolbarTestSupport.h"
#include "../support/DibCanvas.h"
#include "../support/GdiObjectCount.h"
#include "framework/CFrameWnd.h"
#include "toolkit/controls/COXBitmapButton.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"
#include "toolkit/controls/COXPopupBar.h"
#include "toolkit/controls/COXToolTipWnd.h"
#include "toolkit/controls/OXToolkitStrings.h"
#include "toolkit/docking/COXShortcutBar.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"

// Every GDI object the toolkit's windows make is given back: one create,
// paint and destroy cycle of each, in the "Office 2003" look, leaves the
// program's count of live objects as it found it. A first cycle fills the
// caches that live for the whole run.

using namespace toolbartest;

namespace {

const UINT ID_PRINT = 33141;
const int IDB_MENUTESTIMAGE = 276;

class MenuFrame : public CFrameWnd
{
public:
    COXFrameMenuManager m_manager;
};

// Fixes the constructor arguments, so that a cycle can declare a bar as a plain local.
class CyclingBar : public COXPopupBar
{
public:
    CyclingBar() : COXPopupBar(7, 2, 0x99, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM) {}
};

class GdiObjectCycleTest : public ToolbarFixture
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so no cycle runs without a working
    // counter or with another skin.
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        ASSERT_TRUE(StartGdiObjectCount()) << "the program's gdi32 imports could not be counted";
        ASSERT_TRUE(m_pApp->SelectSkinSetByName("Office 2003"));
        m_pFrame->MoveWindow(0, 0, 640, 480);
        // SW_SHOWNA shows the frame without activating it.
        m_pFrame->ShowWindow(SW_SHOWNA);
    }
    // RDW_UPDATENOW has the paint messages handled before RedrawWindow returns, RDW_FRAME adds the
    // non-client area and RDW_ALLCHILDREN the child windows. The pump then clears what was posted
    // meanwhile.
    void Paint(CWnd* pWnd)
    {
        pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        controlstest::PumpMessages();
    }
    // An ASSERT that fails inside a cycle leaves just the lambda, not this method: the test is
    // marked as failed, but the counts are still taken and compared.
    void ExpectNothingLeft(const std::function<void()>& cycle)
    {
        cycle();
        // Temporary wrappers normally go in idle time, which a test never reaches. Clearing them
        // before both counts keeps them out of the comparison.
        AfxDeleteTempMaps();
        GdiCounts before = LiveGdiObjects();
        cycle();
        AfxDeleteTempMaps();
        EXPECT_EQ(before, LiveGdiObjects());
    }
};

TEST_F(GdiObjectCycleTest, TheCountSeesTheProgramsOwnObjects)
{
    GdiCounts before = LiveGdiObjects();
    // A brush and a memory DC are freed by different calls, DeleteObject and DeleteDC, so both
    // ways down are checked as well as both ways up.
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    HDC hDC = ::CreateCompatibleDC(NULL);
    GdiCounts made = LiveGdiObjects();
    EXPECT_EQ(before.n[gdiBrush] + 1, made.n[gdiBrush]);
    EXPECT_EQ(before.n[gdiDC] + 1, made.n[gdiDC]);
    ::DeleteObject(hBrush);
    ::DeleteDC(hDC);
    EXPECT_EQ(before, LiveGdiObjects());
}

TEST_F(GdiObjectCycleTest, ASkinnedToolbarWithACombo)
{
    ExpectNothingLeft([this] {
        COXCustomButtonComboBox combo;
        ProbeToolBar bar;
        ASSERT_TRUE(CreateToolBar(bar, m_pFrame, { ID_FIRST_BUTTON, ID_FIRST_BUTTON + 1, 0, ID_FIRST_BUTTON + 2 }));
        int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, 255, 100, 200, 7, -1);
        ASSERT_TRUE(bar.InsertComboBox(2, nTemplate, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN));
        // TB_CHECKBUTTON takes a command ID but TB_SETHOTITEM a zero-based index: the first button
        // is checked and the second is hot, so one paint covers several button looks.
        bar.SendMessage(TB_CHECKBUTTON, ID_FIRST_BUTTON, MAKELPARAM(TRUE, 0));
        bar.SendMessage(TB_SETHOTITEM, 1);
        m_pFrame->RecalcLayout();
        Paint(m_pFrame);
        bar.DestroyWindow();
        // The templates are held by the class, not by the bar, so they are removed by hand before
        // the combo they were given goes out of scope.
        COXCoolToolBar::RemoveAllCustomButtonTemplates();
    });
}

TEST_F(GdiObjectCycleTest, ASkinnedMenuDrawnItemByItem)
{
    ExpectNothingLeft([this] {
        // Not deleted here: as in MFC, a frame window deletes itself once its window is destroyed,
        // so pFrame must not be used after DestroyWindow.
        MenuFrame* pFrame = new MenuFrame;
        ASSERT_TRUE(pFrame->Create(NULL, "menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(pFrame->m_manager.AttachFrameWnd(pFrame));
        ASSERT_TRUE(pFrame->m_manager.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuA(hMenu, MF_STRING, ID_PRINT, "&Print\tCtrl+P");
        ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
        ::AppendMenuA(hMenu, MF_STRING | MF_CHECKED, 7001, "&Checked");
        ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 7002, "&Disabled");
        // Sent by hand with the items already in place, as Windows does before a popup opens. The
        // permanent wrapper looked up next must exist by then.
        pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hMenu, MAKELPARAM(0, FALSE));
        COXBitmapMenu* pMenu = DYNAMIC_DOWNCAST(COXBitmapMenu, CMenu::FromHandlePermanent(hMenu));
        ASSERT_NE(nullptr, pMenu);
        // Drawing goes to an off-screen canvas as large as the item rectangle, so no menu has to
        // be opened, which would wait for the user.
        testsupport::DibCanvas canvas(200, 30);
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
        {
            // Items are read by position, as the separator has ID 0. The item data fetched here
            // goes into both structures, as it would for an owner-drawn item.
            MENUITEMINFOA info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA | MIIM_ID;
            ::GetMenuItemInfoA(hMenu, i, TRUE, &info);
            MEASUREITEMSTRUCT mis = {};
            mis.CtlType = ODT_MENU;
            mis.itemID = info.wID;
            mis.itemData = info.dwItemData;
            pMenu->MeasureItem(&mis);
            // Four items in two states make eight drawings per cycle.
            for (UINT nState : { 0u, (UINT)ODS_SELECTED })
            {
                DRAWITEMSTRUCT dis = {};
                dis.CtlType = ODT_MENU;
                dis.itemID = info.wID;
                dis.itemState = nState;
                dis.hwndItem = (HWND)hMenu;
                dis.hDC = canvas.m_dc.GetSafeHdc();
                dis.rcItem = CRect(0, 0, 200, 30);
                dis.itemData = info.dwItemData;
                pMenu->DrawItem(&dis);
            }
        }
        // The popup was never set as the frame's menu, so destroying the frame does not free it
        // and it needs its own DestroyMenu.
        pFrame->DestroyWindow();
        ::DestroyMenu(hMenu);
    });
}

TEST_F(GdiObjectCycleTest, ABitmapButtonWithItsTooltip)
{
    ExpectNothingLeft([this] {
        COXBitmapButton button;
        ASSERT_TRUE(button.Create("Colour\nPick a colour", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  CRect(10, 40, 130, 80), m_pFrame, 77));
        button.SetStyle(OXBB_DROPDOWN, FALSE);
        button.EnableTooltip(TRUE);
        Paint(&button);
        button.SetFocus();
        button.SetEnabledOverride(TRUE, FALSE);
        // The second paint follows the change of focus and of the enabled override, so objects
        // made for the changed state are counted too.
        Paint(&button);
        button.DestroyWindow();
    });
}

TEST_F(GdiObjectCycleTest, APopupBarShownAndEnded)
{
    // Made once, outside the cycle: its own objects are in both counts and just the bar is
    // measured.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 60, 60, 300, 200, NULL,
                               NULL));
    ExpectNothingLeft([&owner, this] {
        CyclingBar bar;
        ASSERT_TRUE(bar.Create(&owner, POPUP_NOTEAROFF));
        const DWORD values[] = { 10, 11, 12, 13, 14, 15, 16 };
        bar.SetButtons(values, 7);
        bar.SetWindowPos(NULL, 100, 124, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        Paint(&bar);
        bar.DestroyWindow();
        controlstest::PumpMessages();
    });
    owner.DestroyWindow();
}

TEST_F(GdiObjectCycleTest, ATooltipShownAndHidden)
{
    ExpectNothingLeft([this] {
        COXToolTipWnd tip;
        ASSERT_TRUE(tip.Create(m_pFrame));
        ASSERT_TRUE(tip.AddTool(m_pFrame, "First part\rSecond part", CRect(0, 0, 100, 100), 1));
        ::SendMessageA(tip.m_hWnd, WM_SETTINGCHANGE, 0, 0);
        // The tool is found under the mouse: the frame must be what the screen shows there.
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        POINT pt = { 20, 20 };
        m_pFrame->ClientToScreen(&pt);
        // The message is built here and never queued. lParam holds the client point (20, 20),
        // inside the tool's 100 by 100 rectangle, and pt the same point on the screen.
        MSG msg = { m_pFrame->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20) };
        msg.pt = pt;
        tip.RelayEvent(&msg);
        ASSERT_EQ(tip.FindTool(m_pFrame, 1), tip.GetCurrentTool());
        for (BOOL bExpanded : { FALSE, TRUE })
        {
            tip.ShowTip(&pt, bExpanded);
            ASSERT_TRUE(tip.IsWindowVisible());
            // A pending update region shows that ShowTip has left the drawing to the Paint call
            // below, so the tip's drawing code really runs.
            ASSERT_TRUE(tip.GetUpdateRect(NULL)) << "the tip waits to be painted";
            Paint(&tip);
            EXPECT_FALSE(tip.GetUpdateRect(NULL));
        }
        tip.HideTip();
        m_pFrame->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        tip.DestroyWindow();
    });
}

TEST_F(GdiObjectCycleTest, ASizableBarDockedAndPainted)
{
    // Called once before the cycles, so whatever it adds to the frame stands in both counts.
    COXSizeDockBar::EnableSizeDocking(m_pFrame, CBRS_ALIGN_ANY);
    ExpectNothingLeft([this] {
        COXSizeControlBar* pBar = new COXSizeControlBar(0);
        ASSERT_TRUE(pBar->Create(m_pFrame, "Sizable", 3001, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 160, 200)));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
        Paint(m_pFrame);
        pBar->DestroyWindow();
        // Unlike the menu frame, the bar is deleted by hand after its window is gone. The layout
        // is then redone without it, ready for the next cycle.
        delete pBar;
        m_pFrame->RecalcLayout();
    });
}

TEST_F(GdiObjectCycleTest, AShortcutBarWithItsGroups)
{
    // SUCCEEDED also accepts S_FALSE, the answer when OLE is already up on this thread; that call
    // needs its OleUninitialize as well.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    ExpectNothingLeft([this] {
        COXShortcutBar* pBar = new COXShortcutBar;
        ASSERT_TRUE(pBar->Create(m_pFrame, CRect(0, 0, 200, 400)));
        HSHBGROUP hFirst = pBar->InsertGroup("First");
        pBar->InsertGroup("Second");
        pBar->ExpandGroup(hFirst);
        Paint(pBar);
        pBar->DestroyWindow();
        delete pBar;
    });
    ::OleUninitialize();
}

} // namespace
