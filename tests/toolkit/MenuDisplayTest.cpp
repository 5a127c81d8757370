/*
 * Opens a real pop-up menu over a green window once per skin, then checks the menu's width and the
 * colours at its right edge. TrackPopupMenu runs its own message loop and does not return until
 * the menu closes, so a timer set beforehand fires inside that loop, takes the picture and ends
 * the menu. The callback has no object to report to and hands its results back through g_capture,
 * which the test resets before tracking and reads afterwards.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "MenuTestSupport.h"
#include "ScreenCapture.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"
#include "toolkit/skins/COXSkinnedApp.h"

// On a real display: a tracked menu with images, a separator, a checked and
// a disabled item in each skin, captured while it is open. The captures go
// to screens/ in the build folder for review.

namespace {

const UINT ID_PRINT = 33141;
const UINT ID_CHECKED = 7402;
const UINT ID_GRAYED = 7403;
const int IDB_MENUTESTIMAGE = 276;
const COLORREF kBelow = RGB(0, 160, 0);

// What lies below the menu: one plain colour.
class Backdrop : public CWnd
{
public:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_ERASEBKGND)
        {
            CRect rc;
            GetClientRect(&rc);
            CDC::FromHandle((HDC)wParam)->FillSolidRect(&rc, kBelow);
            return TRUE;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

class MenuHost : public CFrameWnd
{
public:
    COXFrameMenuManager m_manager;
};

struct Capture
{
    std::string path;
    CRect rcPopup;
    COLORREF crShadow = CLR_INVALID;
    COLORREF crBeside = CLR_INVALID;
    bool bDone = false;
} g_capture;

// EndMenu runs even when no pop-up was found, because the menu loop would otherwise go on waiting
// for a user. In that case bDone stays false and the test fails on it.
void CALLBACK CaptureAndEnd(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    HWND hPopup = menutest::FindShownPopup();
    if (hPopup != NULL)
    {
        ::UpdateWindow(hPopup);
        ::GdiFlush();
        ::GetWindowRect(hPopup, &g_capture.rcPopup);
        HDC hScreen = ::GetDC(NULL);
        CRect rcShot(g_capture.rcPopup);
        rcShot.InflateRect(12, 12);
        screencapture::ScreenCapture(rcShot).Save(g_capture.path);
        int y = g_capture.rcPopup.CenterPoint().y;
        // Both samples lie at half the menu's height. The right edge of a window rectangle is
        // exclusive: with right = 250 the last column is 249, the shadow is read at 248 and the
        // backdrop at 256.
        g_capture.crShadow = ::GetPixel(hScreen, g_capture.rcPopup.right - 2, y);
        g_capture.crBeside = ::GetPixel(hScreen, g_capture.rcPopup.right + 6, y);
        ::ReleaseDC(NULL, hScreen);
        g_capture.bDone = true;
    }
    ::EndMenu();
}

int Brightness(COLORREF cr)
{
    return GetRValue(cr) + GetGValue(cr) + GetBValue(cr);
}

class MenuDisplayTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(MenuDisplayTest, AMenuInEachSkinIsCapturedWhileOpen)
{
    COXSkinnedApp app("MenuDisplayTest");
    ASSERT_TRUE(app.SelectSkinSetByName(GetParam()));
    Backdrop backdrop;
    // The backdrop spans 640 x 480 from the screen origin, so a menu opened at (100, 100) has a
    // known colour beside it. The frame starts at (500, 400), away from that corner.
    ASSERT_TRUE(backdrop.CreateEx(0, AfxRegisterWndClass(0), "below", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL,
                                  NULL));
    backdrop.UpdateWindow();
    MenuHost* pFrame = new MenuHost;
    ASSERT_TRUE(pFrame->Create(NULL, "menus", WS_OVERLAPPEDWINDOW, CRect(500, 400, 620, 470)));
    pFrame->m_bAutoMenuEnable = FALSE;   // no handlers here: keep the items as they are
    pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(pFrame->m_manager.AttachFrameWnd(pFrame));
    ASSERT_TRUE(pFrame->m_manager.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_PRINT, "&Print\tCtrl+P");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_CHECKED, "&Checked");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_GRAYED, "&Disabled");
    std::string name = GetParam();
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    // g_capture outlives a single run, so bDone from the previous skin must be cleared or a missed
    // capture would pass.
    g_capture = Capture();
    g_capture.path = screencapture::ScreenshotPath("menu_" + name);
    ASSERT_NE((UINT_PTR)0, ::SetTimer(NULL, 0, 400, CaptureAndEnd));
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, 100, 100, pFrame);

    ASSERT_TRUE(g_capture.bDone);
    EXPECT_GT(g_capture.rcPopup.Width(), 40);
    if (name != "Classic")
    {
        // The shadow strip is darker than what lies beside it.
        EXPECT_EQ(kBelow, g_capture.crBeside);
        EXPECT_LT(Brightness(g_capture.crShadow), Brightness(g_capture.crBeside));
    }
    pFrame->DestroyWindow();
    backdrop.DestroyWindow();
    AfxDeleteTempMaps();
}

INSTANTIATE_TEST_SUITE_P(Skins, MenuDisplayTest, ::testing::Values("Classic", "Office XP", "Office 2003"));

} // namespace
