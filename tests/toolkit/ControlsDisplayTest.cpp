#include <gtest/gtest.h>
#include "framework/Afx.h"
#include "ControlsTestSupport.h"
#include "ScreenCapture.h"
#include "toolkit/controls/COXColorPickerButton.h"
#include "toolkit/controls/COXFlatLookComboBox.h"

// On a real display: a page with a colour picker, its colour pop-up open, and a flat combo box,
// captured while the pop-up's modal pick runs. The capture goes to screens/ for review.

namespace {

using controlstest::PumpMessages;

struct Capture
{
    HWND hHost = NULL;
    HWND hPopup = NULL;
    COXColorPopupBar* pPopup = nullptr;
    COLORREF crCell = CLR_INVALID;
    CRect rcPopup;
    bool bDone = false;
} g_capture;

void CALLBACK CaptureAndEnd(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    CRect rcHost;
    ::GetWindowRect(g_capture.hHost, &rcHost);
    ::GetWindowRect(g_capture.hPopup, &g_capture.rcPopup);
    CRect rcAll;
    rcAll.UnionRect(&rcHost, &g_capture.rcPopup);
    screencapture::ScreenCapture shot(rcAll);
    shot.Save(screencapture::ScreenshotPath("color_picker_popup"));
    // The red cell is the 17th of the table.
    CPoint pt = g_capture.pPopup->GetCellRect(16).CenterPoint();
    ::ClientToScreen(g_capture.hPopup, &pt);
    g_capture.crCell = shot.At(pt.x - rcAll.left, pt.y - rcAll.top);
    g_capture.bDone = true;
    ::PostMessageA(g_capture.hPopup, WM_KEYUP, VK_ESCAPE, 0);
}

TEST(ControlsDisplayTest, PickerPopupAndFlatComboOnScreen)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "Preferences",
                              WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 360, 300, NULL, NULL));
    COXColorPickerButton picker;
    ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(16, 16, 96, 42), &host, 1018));
    picker.SetColor(0x0000FF);
    COXFlatLookComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(120, 16, 260, 160), &host,
                             1038));
    combo.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
    combo.AddString("Rectangle");
    combo.AddString("Ellipse");
    combo.SetCurSel(0);
    host.UpdateWindow();
    PumpMessages();

    COXColorPopupBar& popup = picker.GetPopupBar();
    g_capture.hHost = host.m_hWnd;
    g_capture.hPopup = popup.m_hWnd;
    g_capture.pPopup = &popup;
    // The timer fires inside the pop-up's modal pick, captures and ends it with Esc.
    ::SetTimer(NULL, 0, 400, CaptureAndEnd);
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(g_capture.bDone);
    EXPECT_FALSE(g_capture.rcPopup.IsRectEmpty());
    EXPECT_EQ(RGB(255, 0, 0), g_capture.crCell) << "the red cell shows its colour";
    EXPECT_EQ(0x0000FFu, picker.GetColor()) << "Esc keeps the colour";
    host.DestroyWindow();
}

}  // namespace
