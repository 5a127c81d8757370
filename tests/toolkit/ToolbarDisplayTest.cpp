#include <gtest/gtest.h>
#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include "ScreenCapture.h"
#include "ToolbarTestSupport.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"
#include "toolkit/skins/COXMenuBar.h"
#include "toolkit/skins/COXMenuSkinXP.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolbarSkinXP.h"

// On a real display: the editor's main toolbar, with its two combo boxes,
// in a frame in each skin. The captures go to screens/ in the build folder
// for review; pinned pixels tell the skins apart.

using namespace toolbartest;
using screencapture::ScreenCapture;

namespace {

const UINT ID_SAVE_PROJECT = 32774;
const UINT ID_SHOW_TRIANGLES = 33224;
const UINT ID_PRINT = 57607;
const UINT ID_FULL_VIEW = 33089;
const UINT ID_ANIMATION_VIEW = 33091;
const UINT ID_FRAMES = 255;
const UINT ID_MIDDLE_HOLD = 254;

// The main toolbar's buttons in the editor's order (0: a separator).
const UINT kMainButtons[] = { 32773, ID_SAVE_PROJECT, 32873, ID_PRINT, 0, 32807, ID_SHOW_TRIANGLES, 32990, 0,
                              33228, 33227, 0, ID_FULL_VIEW, 33090, ID_ANIMATION_VIEW, 0, 32918, 33235, 32917 };

const int kFrameCounts[] = { 3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 75, 100, 150, 200, 250, 300, 350, 400, 450,
                             500, 750, 1000 };
const int kHolds[] = { 0, 1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50 };

// The editor's main frame as far as its toolbar goes.
class MainToolbarFrame : public CFrameWnd
{
public:
    COXCoolToolBar m_wndToolBar;
    COXCustomButtonComboBox m_cbFrames;
    COXCustomButtonComboBox m_cbMiddleHold;
    CFont m_font;

    BOOL BuildToolBar()
    {
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                                       CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                                   CRect(1, 1, 1, 1), 125))
            return FALSE;
        int nButtons = (int)(sizeof(kMainButtons) / sizeof(kMainButtons[0]));
        int nImages = (int)std::count_if(kMainButtons, kMainButtons + nButtons, [](UINT id) { return id != 0; });
        m_wndToolBar.SetSizes(CSize(23, 22), CSize(16, 15));
        if (!m_wndToolBar.SetBitmap(MakeImageWell(nImages)) || !m_wndToolBar.SetButtons(kMainButtons, nButtons))
            return FALSE;
        TBBUTTON separator = Separator(6);
        m_wndToolBar.GetToolBarCtrl().AddButtons(1, &separator);
        if (!m_font.CreatePointFont(80, "MS Sans Serif"))
            return FALSE;
        if (!InsertCombo(m_cbFrames, ID_FRAMES, 125))
            return FALSE;
        for (int nCount : kFrameCounts)
            AddItem(m_cbFrames, "  %d ", nCount);
        m_cbFrames.SetCurSel(6);
        if (!InsertCombo(m_cbMiddleHold, ID_MIDDLE_HOLD, 165))
            return FALSE;
        for (int nHold : kHolds)
            AddItem(m_cbMiddleHold, "  %d ", nHold);
        m_cbMiddleHold.SetCurSel(4);
        m_wndToolBar.GetToolBarCtrl().HideButton(ID_SHOW_TRIANGLES);
        return TRUE;
    }

    // An editor without a picture: saving disabled, the full view on.
    void OnUpdateButton(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(pCmdUI->m_nID != ID_SAVE_PROJECT);
        if (pCmdUI->m_nID >= ID_FULL_VIEW && pCmdUI->m_nID <= ID_ANIMATION_VIEW)
            pCmdUI->SetCheck(pCmdUI->m_nID == ID_FULL_VIEW);
    }

    DECLARE_MESSAGE_MAP()

private:
    BOOL InsertCombo(COXCustomButtonComboBox& combo, UINT nID, int nWidth)
    {
        int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, nID, nWidth, 200, 7, -1);
        int nEnd = (int)m_wndToolBar.SendMessage(TB_BUTTONCOUNT);
        if (!m_wndToolBar.InsertComboBox(nEnd, nTemplate, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN))
            return FALSE;
        combo.SetFont(&m_font);
        return TRUE;
    }
    static void AddItem(CComboBox& combo, const char* pszFormat, int nValue)
    {
        char szText[32];
        snprintf(szText, sizeof(szText), pszFormat, nValue);
        combo.SetItemData(combo.AddString(szText), (DWORD_PTR)nValue);
    }
};

BEGIN_MESSAGE_MAP(MainToolbarFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MIDDLE_HOLD, ID_PRINT, OnUpdateButton)
END_MESSAGE_MAP()

// The application's message loop for a while, idle updates included.
void PumpFor(CWinApp& app, DWORD dwMilliseconds)
{
    DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    while ((int)(dwEnd - ::GetTickCount()) > 0)
    {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        app.OnIdle(0);
        ::Sleep(10);
    }
}

int Distance(COLORREF crA, COLORREF crB)
{
    return abs(GetRValue(crA) - GetRValue(crB)) + abs(GetGValue(crA) - GetGValue(crB)) +
           abs(GetBValue(crA) - GetBValue(crB));
}

std::string Hex(COLORREF cr)
{
    char sz[16];
    snprintf(sz, sizeof(sz), "0x%06lX", (unsigned long)cr);
    return sz;
}

// A rectangle of the toolbar's client area in the capture's coordinates.
CRect InCapture(CWnd& bar, const CRect& rectWindow, CRect rect)
{
    bar.ClientToScreen(&rect);
    rect.OffsetRect(-rectWindow.TopLeft());
    return rect;
}

CRect ItemInCapture(COXCoolToolBar& bar, const CRect& rectWindow, int nIndex)
{
    CRect rect;
    bar.GetItemRect(nIndex, &rect);
    return InCapture(bar, rectWindow, rect);
}

class ToolbarDisplayTest : public ::testing::TestWithParam<const char*>
{
protected:
    RecordingApp m_app;
    MainToolbarFrame* m_pFrame = nullptr;

    void TearDown() override
    {
        // Not the main window any more, so its end posts no quit.
        m_app.m_pMainWnd = nullptr;
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        AfxDeleteTempMaps();
        COXCoolToolBar::RemoveAllCustomButtonTemplates();
    }
};

TEST_P(ToolbarDisplayTest, TheMainToolbarInEachSkinIsCapturedOnScreen)
{
    ASSERT_TRUE(m_app.SelectSkinSetByName(GetParam()));
    std::string name = GetParam();
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    // No button under the mouse: every button shows its own state.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);

    m_pFrame = new MainToolbarFrame;
    ASSERT_TRUE(m_pFrame->Create(NULL, "toolbar", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 220)));
    m_app.m_pMainWnd = m_pFrame;
    ASSERT_TRUE(m_pFrame->BuildToolBar());
    m_pFrame->RecalcLayout();
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    PumpFor(m_app, 500);
    m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(m_app, 300);

    COXCoolToolBar& bar = m_pFrame->m_wndToolBar;
    CRect rectWindow, rectClient;
    bar.GetWindowRect(&rectWindow);
    bar.GetClientRect(&rectClient);
    ScreenCapture shot(rectWindow);
    EXPECT_TRUE(shot.Save(screencapture::ScreenshotPath("toolbar_" + name)));
    ASSERT_GT(shot.Width(), 500);
    ASSERT_GE(shot.Height(), 22);
    CRect client = InCapture(bar, rectWindow, rectClient);

    // Both combo boxes stand on their separators (moved there after the
    // hidden button), one after the other, each with a white field for its
    // text.
    CWnd* pCombos[] = { &m_pFrame->m_cbFrames, &m_pFrame->m_cbMiddleHold };
    int nLastRight = 0;
    for (CWnd* pCombo : pCombos)
    {
        ASSERT_TRUE(pCombo->IsWindowVisible());
        CRect rectCombo;
        pCombo->GetWindowRect(&rectCombo);
        rectCombo.OffsetRect(-rectWindow.TopLeft());
        CRect rectItem = ItemInCapture(bar, rectWindow, bar.FindCustomControlIndex(pCombo->GetDlgCtrlID()));
        EXPECT_GE(rectCombo.left, rectItem.left);
        EXPECT_LE(rectCombo.right, rectItem.right);
        EXPECT_GE(rectCombo.left, nLastRight);
        EXPECT_GE(rectCombo.top, client.top);
        EXPECT_LE(rectCombo.bottom, client.bottom);
        nLastRight = rectCombo.right;
        // Right of the text, left of the drop button.
        int x = rectCombo.right - rectCombo.Height() - 4, y = rectCombo.CenterPoint().y;
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), shot.At(x, y)) << "field at " << x << "," << y;
    }
    EXPECT_GT(nLastRight, 400);

    // The background past the last combo box.
    int xBack = (nLastRight + client.right) / 2;
    ASSERT_LT(nLastRight + 4, client.right);
    COLORREF crTop = shot.At(xBack, client.top);
    COLORREF crBottom = shot.At(xBack, client.bottom - 1);
    COLORREF crMiddle = shot.At(xBack, client.CenterPoint().y);

    // The checked full-view button, the disabled save button and the
    // separator after the print button.
    int nFullView = bar.CommandToIndex(ID_FULL_VIEW);
    CRect rectChecked = ItemInCapture(bar, rectWindow, nFullView);
    COLORREF crCheckedEdge = shot.At(rectChecked.left, rectChecked.CenterPoint().y);
    COLORREF crCheckedInside = shot.At(rectChecked.left + 2, rectChecked.top + 2);
    TBBUTTON fullView = {};
    bar.SendMessage(TB_GETBUTTON, nFullView, (LPARAM)&fullView);
    CPoint ptImage = rectChecked.CenterPoint();
    EXPECT_EQ(ImageColor(fullView.iBitmap), shot.At(ptImage.x, ptImage.y)) << Hex(shot.At(ptImage.x, ptImage.y));
    CPoint ptDisabled = ItemInCapture(bar, rectWindow, bar.CommandToIndex(ID_SAVE_PROJECT)).CenterPoint();
    COLORREF crDisabled = shot.At(ptDisabled.x, ptDisabled.y);
    EXPECT_NE(ImageColor(1), crDisabled);
    CRect rectSeparator = ItemInCapture(bar, rectWindow, bar.CommandToIndex(ID_PRINT) + 1);
    int xLine = (rectSeparator.left + rectSeparator.right) / 2 - 1, yLine = rectSeparator.CenterPoint().y;

    if (name == "Classic")
    {
        // The button face from top to bottom and the dark line of the
        // bottom border below it; the control marks the checked button.
        COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(crFace, crTop) << Hex(crTop);
        EXPECT_EQ(crFace, crMiddle) << Hex(crMiddle);
        EXPECT_EQ(crFace, crBottom) << Hex(crBottom);
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), shot.At(xBack, shot.Height() - 1));
        EXPECT_NE(crFace, crCheckedEdge);
        EXPECT_EQ(0, m_app.m_nGradientCalls);
    }
    else
    {
        COXToolbarSkinXP* pSkin = static_cast<COXToolbarSkinXP*>(m_app.GetCurrentSkinSet()->GetToolbarSkin());
        COXSkinSetXP* pSet = pSkin->GetSkinSet();
        // The skin's own buttons and separators, not the control's.
        EXPECT_EQ(pSet->GetHighlightBorderColor(), crCheckedEdge) << Hex(crCheckedEdge);
        EXPECT_EQ(pSet->GetDisabledColor(), crDisabled) << Hex(crDisabled);
        EXPECT_EQ(pSet->GetSeparatorColor(), shot.At(xLine, yLine)) << Hex(shot.At(xLine, yLine));
        if (name == "OfficeXP")
        {
            // One flat colour from top to bottom.
            COLORREF crBar = pSet->GetBarBackgroundColor();
            EXPECT_EQ(crBar, crTop) << Hex(crTop);
            EXPECT_EQ(crBar, crMiddle) << Hex(crMiddle);
            EXPECT_EQ(crBar, crBottom) << Hex(crBottom);
            EXPECT_EQ(pSet->GetCheckedItemColor(), crCheckedInside) << Hex(crCheckedInside);
            EXPECT_EQ(0, m_app.m_nGradientCalls);
        }
        else
        {
            // A gradient from the toolbar's top colour down to its bottom
            // colour, which the skin also left with the application.
            COXSkinSet2003* pSet2003 = static_cast<COXSkinSet2003*>(pSet);
            COLORREF crFirst = pSet2003->ToolbarTop2003(), crLast = pSet2003->ToolbarBottom2003();
            EXPECT_GT(m_app.m_nGradientCalls, 0);
            EXPECT_EQ(crFirst, m_app.m_crTop);
            EXPECT_EQ(crLast, m_app.m_crBottom);
            EXPECT_LT(Distance(crTop, crFirst), Distance(crTop, crLast)) << Hex(crTop);
            EXPECT_LT(Distance(crMiddle, crFirst), Distance(crTop, crLast)) << Hex(crMiddle);
            EXPECT_LT(Distance(crMiddle, crLast), Distance(crTop, crLast)) << Hex(crMiddle);
            EXPECT_LT(Distance(crBottom, crLast), Distance(crBottom, crFirst)) << Hex(crBottom);
            EXPECT_LT(Distance(crCheckedInside, pSet2003->CheckedTop2003()),
                      Distance(crCheckedInside, pSet2003->CheckedBottom2003()))
                << Hex(crCheckedInside);
            EXPECT_EQ(RGB(255, 255, 255), shot.At(xLine + 1, yLine + 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, ToolbarDisplayTest, ::testing::Values("Classic", "Office XP", "Office 2003"));

} // namespace

namespace {

// The open menu-bar item as the XP and 2003 skins draw it onto the bar on
// the screen: framed on three sides, open at the bottom, and darkened down
// its last four columns from the screen's own colours, as the pop-up's
// shadow is.
class MenuBarItemDisplayTest : public ToolbarFixture, public ::testing::WithParamInterface<const char*>
{
};

COLORREF Darkened(COLORREF cr, int nFactor)
{
    return RGB(::MulDiv(GetRValue(cr), nFactor, 255), ::MulDiv(GetGValue(cr), nFactor, 255),
               ::MulDiv(GetBValue(cr), nFactor, 255));
}

TEST_P(MenuBarItemDisplayTest, TheOpenItemIsFramedAndShadowedOnScreen)
{
    ASSERT_TRUE(m_pApp->SelectSkinSetByName(GetParam()));
    COXMenuBar menuBar;
    ASSERT_TRUE(CreateToolBar(menuBar, m_pFrame, { ID_FIRST_BUTTON, ID_FIRST_BUTTON + 1 }, 0, AFX_IDW_TOOLBAR + 1));
    m_pFrame->SetWindowPos(&CWnd::wndTopMost, 40, 40, 400, 300, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_pFrame->RecalcLayout();
    menuBar.SendMessage(TB_SETHOTITEM, 1);
    m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(*m_pApp, 300);
    CRect rcItem;
    menuBar.GetItemRect(1, &rcItem);
    ASSERT_GT(rcItem.Width(), 10);
    ASSERT_GT(rcItem.Height(), 8);
    CRect rcScreen(rcItem);
    menuBar.ClientToScreen(&rcScreen);
    ASSERT_EQ(menuBar.m_hWnd, ::WindowFromPoint(rcScreen.CenterPoint())) << "the bar is not what the screen shows";
    ScreenCapture before(rcScreen);
    ASSERT_EQ(1, (int)menuBar.SendMessage(TB_GETHOTITEM)) << "the open item";

    COXMenuSkinXP* pSkin = static_cast<COXMenuSkinXP*>(m_pApp->GetCurrentSkinSet()->GetMenuSkin());
    pSkin->DrawMenuBarItem(menuBar.m_hWnd);
    // What was drawn on the window reaches the screen with the next messages.
    PumpFor(*m_pApp, 200);
    ScreenCapture after(rcScreen);
    std::string name = GetParam();
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    EXPECT_TRUE(after.Save(screencapture::ScreenshotPath("menubar_item_" + name)));

    const int W = rcScreen.Width(), H = rcScreen.Height(), xBodyRight = W - 4 - 1;
    COLORREF crBorder = pSkin->GetSkinSet()->GetMenuBorderColor();
    EXPECT_EQ(crBorder, after.At(0, H / 2)) << Hex(after.At(0, H / 2));
    EXPECT_EQ(crBorder, after.At(W / 2, 0)) << Hex(after.At(W / 2, 0));
    EXPECT_EQ(crBorder, after.At(xBodyRight, H / 2)) << Hex(after.At(xBodyRight, H / 2));
    EXPECT_NE(crBorder, after.At(W / 2, H - 1)) << "open towards its pop-up";
    int nDarkened = 0;
    for (int k = 0; k < 4; k++)
    {
        for (int y = 0; y < H; y++)
        {
            COLORREF crWas = before.At(W - 1 - k, y), crNow = after.At(W - 1 - k, y);
            EXPECT_EQ(Darkened(crWas, COXMenuSkinXP::ShadowFactor(k, y, H, FALSE)), crNow)
                << "column " << k << ", row " << y << ": " << Hex(crWas) << " -> " << Hex(crNow);
            nDarkened += crNow != crWas;
        }
    }
    EXPECT_GT(nDarkened, 4 * (H - 8) / 2);
    menuBar.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Skins, MenuBarItemDisplayTest, ::testing::Values("Office XP", "Office 2003"));

} // namespace
