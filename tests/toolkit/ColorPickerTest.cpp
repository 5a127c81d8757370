/*
 * Drives the colour picker through real windows and messages. Keys are posted to the pop-up before
 * the click is sent; the click does not return until the pick has ended, so the waiting keys are
 * what the pop-up acts on. The host window records the picker's colour at each click notification,
 * and DDX_ColorPicker carries colours between the picker and a variable. For the custom colour a
 * scripted seam answers in place of the system's colour dialog.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "ControlsTestSupport.h"
#include "framework/CDataExchange.h"
#include "framework/CScriptedUiSeam.h"
#include "toolkit/controls/COXColorPickerButton.h"

// The colour picker: its table, the pick through its pop-up, the default colour, the custom
// colour dialog and the data exchange with its host.

namespace {

using controlstest::PumpMessages;

// The buffer starts empty, so a string missing from the resources comes back as an empty one,
// which is what the check over the whole table relies on.
CString LoadText(UINT nID)
{
    char szText[128] = "";
    ::LoadStringA(::GetModuleHandleA(NULL), nID, szText, sizeof(szText));
    return CString(szText);
}

// The host of a picker, as a dialog page would be: it reads the colour when the click arrives.
class PickerHost : public CWnd
{
public:
    // Null until the picker exists, and WindowProc records nothing while it is.
    COXColorPickerButton* pPicker = nullptr;
    std::vector<COLORREF> clicked;
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // The base class handles the message first and its result is passed on unchanged; the host
        // only observes.
        LRESULT lResult = CWnd::WindowProc(nMessage, wParam, lParam);
        if (nMessage == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && pPicker != nullptr)
            clicked.push_back(pPicker->GetColor());
        return lResult;
    }
};

class ColorPickerTest : public ::testing::Test
{
protected:
    PickerHost m_host;
    // -1 is the default colour here. In the pop-up, item 0 is "Default", items 1 to 40 are the
    // table's colours and item 41 is "Custom...".
    COXColorPickerButton m_picker{40, 4, (COLORREF)-1, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM};
    enum { PickerID = 1018 };

    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 50, 50, 320, 200, NULL,
                                    NULL));
        ASSERT_TRUE(m_picker.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 36), &m_host,
                                    PickerID));
        m_host.pPicker = &m_picker;
    }
    // The picker goes before its parent. Pumping afterwards clears messages still queued, so that
    // they do not reach the next test.
    void TearDown() override
    {
        m_picker.DestroyWindow();
        m_host.DestroyWindow();
        PumpMessages();
        AfxDeleteTempMaps();
    }
    // Must be called before Click, since Click only returns once the pop-up has closed. It needs
    // the pop-up's window, which exists as soon as the picker is created.
    void PostKeys(std::initializer_list<UINT> keys)
    {
        for (UINT nKey : keys)
        {
            m_picker.GetPopupBar().PostMessage(WM_KEYDOWN, nKey, 0);
            // The two high bits mark a key that was down and is now being released, as in a real
            // key-up.
            m_picker.GetPopupBar().PostMessage(WM_KEYUP, nKey, 0xC0000000);
        }
    }
    // A mouse click: the button-up shows the button down, BN_CLICKED runs the pick.
    void Click()
    {
        // Sent rather than posted, so the state can be checked as soon as Click returns.
        m_picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        m_picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // TRUE reads the picker into clr and FALSE sets the picker from clr.
    void Exchange(BOOL bSave, COLORREF& clr)
    {
        CDataExchange dx(&m_host, bSave);
        DDX_ColorPicker(&dx, PickerID, clr);
    }
};

TEST_F(ColorPickerTest, DialogControlGetsItsPopupWhenSubclassed)
{
    // Dialog templates declare pickers as owner-drawn push buttons; DDX_Control subclasses them.
    HWND hControl = ::CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 100, 10, 60, 24, m_host.m_hWnd,
                                    (HMENU)1020, NULL, NULL);
    ASSERT_NE(nullptr, hControl);
    COXColorPickerButton picker;
    CDataExchange dx(&m_host, FALSE);
    DDX_Control(&dx, 1020, picker);
    EXPECT_EQ(hControl, picker.m_hWnd);
    // Subclassing bypasses Create, so the pop-up has to be made on this path too.
    EXPECT_NE(nullptr, picker.GetPopupBar().m_hWnd);
    COLORREF clr = 0x445566;
    DDX_ColorPicker(&dx, 1020, clr);
    EXPECT_EQ(0x445566u, picker.GetColor());
    picker.DestroyWindow();
}

TEST_F(ColorPickerTest, DefaultTableHasFortyNamedColours)
{
    EXPECT_EQ(0x000000u, OX_DEFAULT_COLORS[0].clr);
    EXPECT_STREQ("Black", LoadText(OX_DEFAULT_COLORS[0].nNameID));
    EXPECT_EQ(0x666666u, OX_DEFAULT_COLORS[15].clr);
    EXPECT_STREQ("Grey - 60", LoadText(OX_DEFAULT_COLORS[15].nNameID));
    EXPECT_EQ(0x7F7F7Fu, OX_DEFAULT_COLORS[23].clr);
    EXPECT_STREQ("Grey - 50", LoadText(OX_DEFAULT_COLORS[23].nNameID));
    EXPECT_STREQ("Pale green ", LoadText(OX_DEFAULT_COLORS[35].nNameID));
    EXPECT_EQ(0xFFFFFFu, OX_DEFAULT_COLORS[39].clr);
    // Goes through every entry, while the checks above sample only a few positions.
    for (UINT i = 0; i < OX_DEFAULT_COLOR_COUNT; i++)
        EXPECT_FALSE(LoadText(OX_DEFAULT_COLORS[i].nNameID).IsEmpty()) << i;
    EXPECT_STREQ("Default", LoadText(IDS_OXCP_DEFAULT));
    EXPECT_STREQ("Custom...", LoadText(IDS_OXCP_CUSTOM));
}

TEST_F(ColorPickerTest, PickerIsADropDownWithItsPopupMadeAtCreation)
{
    EXPECT_EQ((DWORD)OXBB_DROPDOWN, m_picker.GetStyle());
    // GetStyle of the picker returns its own style, so the window style is asked of CWnd. The low
    // four bits are the button type: it is owner-drawn although SetUp asked for a push button.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, m_picker.CWnd::GetStyle() & 0xF);
    ASSERT_NE(nullptr, m_picker.GetPopupBar().m_hWnd);
    EXPECT_EQ((DWORD)POPUP_NOTEAROFF, m_picker.GetPopupBar().GetBarStyle());
    SIZE size;
    m_picker.GetDropDownArrowSize(&size);
    EXPECT_EQ(COXBitmapButton::GetDropDownArrowWidth() + 2, size.cx);
    EXPECT_EQ(5 + 2, size.cy) << "the colour bar below the content";
}

TEST_F(ColorPickerTest, PickReachesTheHostAsAClickWithTheNewColour)
{
    PostKeys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});   // default, Black, Brown
    Click();
    // COLORREF keeps red in the low byte, so this is red A5, green 2A and blue 2A.
    EXPECT_EQ(0x2A2AA5u, m_picker.GetColor());
    ASSERT_EQ(1u, m_host.clicked.size());
    EXPECT_EQ(0x2A2AA5u, m_host.clicked[0]);
    EXPECT_EQ(0u, m_picker.GetState()) << "up again";
    COLORREF clr = 0;
    Exchange(TRUE, clr);
    EXPECT_EQ(0x2A2AA5u, clr);

    // The grid opens with the picked colour's cell selected; a colour not in it selects Custom.
    PostKeys({VK_ESCAPE});
    Click();
    // Brown is entry 1 of the table, and the "Default" item ahead of it makes it item 2.
    EXPECT_EQ(2, m_picker.GetPopupBar().GetSelectedItem());
    EXPECT_EQ(0x2A2AA5u, m_picker.GetColor()) << "a cancelled pick keeps the colour";
    // Not in the table, so the next opening has no cell to select.
    m_picker.SetColor(0x123456);
    PostKeys({VK_ESCAPE});
    Click();
    EXPECT_EQ(41, m_picker.GetPopupBar().GetSelectedItem());
}

TEST_F(ColorPickerTest, DefaultKeepsTheHostsColour)
{
    COLORREF clrHost = 0x0000FF;
    Exchange(FALSE, clrHost);
    EXPECT_EQ(0x0000FFu, m_picker.GetColor());
    // With nothing selected at first, a single step down lands on item 0.
    PostKeys({VK_DOWN, VK_RETURN});   // the "Default" button
    Click();
    EXPECT_EQ((COLORREF)-1, m_picker.GetColor());
    // The variable keeps the red it had before, because the exchange leaves it alone when the
    // picker holds the default.
    Exchange(TRUE, clrHost);
    EXPECT_EQ(0x0000FFu, clrHost) << "-1 never reaches the host";

    // 0xFF000000 stands for the default colour.
    COLORREF clrDefault = OX_DEFAULT_COLOR_VALUE;
    Exchange(FALSE, clrDefault);
    EXPECT_EQ((COLORREF)-1, m_picker.GetColor());
}

TEST_F(ColorPickerTest, DefaultValueStandsForTheDefaultColour)
{
    // With a real colour as the default, the special value turns into that colour instead of -1.
    // No window is created, so SetColor works without one.
    COXColorPickerButton picker(40, 4, 0x00FF00, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
    picker.SetColor(OX_DEFAULT_COLOR_VALUE, FALSE);
    EXPECT_EQ(0x00FF00u, picker.GetColor());
}

// Carries the test's answer into the dialog callback and brings back what the picker asked for.
struct ColourDialogScript
{
    int nCalls = 0;
    DWORD dwFlags = 0;
    COLORREF clrInitial = 0;
    BOOL bAnswer = TRUE;
    COLORREF clrChosen = 0x345678;
};

// Stands in for the colour dialog. A request of another kind is answered FALSE, as if cancelled.
BOOL ScriptedColourDialog(UiCommonDialogKind nKind, void* pRecord, void* pContext)
{
    ColourDialogScript* pScript = (ColourDialogScript*)pContext;
    if (nKind != UiChooseColor)
        return FALSE;
    CHOOSECOLORA* pcc = (CHOOSECOLORA*)pRecord;
    pScript->nCalls++;
    pScript->dwFlags = pcc->Flags;
    // Taken before the answer overwrites the same field, so it holds the colour the picker offered
    // as the starting point.
    pScript->clrInitial = pcc->rgbResult;
    if (pScript->bAnswer)
        pcc->rgbResult = pScript->clrChosen;
    return pScript->bAnswer;
}

TEST_F(ColorPickerTest, CustomColourComesFromTheColourDialog)
{
    CScriptedUiSeam seam;
    ColourDialogScript script;
    seam.m_pfnCommonDialog = ScriptedColourDialog;
    seam.m_pContext = &script;
    // Must be in place before the click, which opens the dialog on its way.
    seam.Install();
    m_picker.SetColor(0x111111);

    PostKeys({VK_UP, VK_RETURN});   // from nothing up to the last item: Custom
    Click();
    EXPECT_EQ(1, script.nCalls);
    EXPECT_EQ((DWORD)(CC_FULLOPEN | CC_ANYCOLOR), script.dwFlags & (CC_FULLOPEN | CC_ANYCOLOR));
    EXPECT_EQ(0x111111u, script.clrInitial);
    EXPECT_EQ(0x345678u, m_picker.GetColor());
    ASSERT_EQ(1u, m_host.clicked.size());
    EXPECT_EQ(0x345678u, m_host.clicked[0]);
    EXPECT_EQ(41, m_picker.GetPopupBar().GetSelectedItem());

    // On a cancelled dialog the callback leaves the record untouched, and the picker must keep the
    // colour from the first round.
    script.bAnswer = FALSE;
    PostKeys({VK_UP, VK_RETURN});
    Click();
    EXPECT_EQ(2, script.nCalls);
    EXPECT_EQ(0x345678u, m_picker.GetColor()) << "a cancelled dialog keeps the colour";
}

TEST_F(ColorPickerTest, FewerCellsStillGetAllFortyColours)
{
    // Asks for 20 cells where the table has 40 colours; the pop-up must still hold them all, so
    // the last index is 39.
    COXColorPickerButton picker(20, 2, (COLORREF)-1, 18, 18, IDS_OXCP_DEFAULT, IDS_OXCP_CUSTOM);
    ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 50, 90, 76), &m_host, 1019));
    picker.GetPopupBar().PostMessage(WM_KEYUP, VK_ESCAPE, 0);
    // Sends the click notification through the host instead of using mouse messages. The escape
    // key-up posted before it closes the pop-up, which lets this call return.
    m_host.SendMessage(WM_COMMAND, MAKEWPARAM(1019, BN_CLICKED), (LPARAM)picker.m_hWnd);
    EXPECT_EQ(40, picker.GetPopupBar().GetValueCount());
    EXPECT_EQ(0xFFFFFFu, picker.GetPopupBar().GetValue(39));
    CString strName;
    EXPECT_TRUE(picker.GetPopupBar().HasToolTipText(0xFFFFFF, &strName));
    EXPECT_STREQ("White", strName);
    picker.DestroyWindow();
}

TEST_F(ColorPickerTest, TornOffPickIsRelayedToTheHost)
{
    // The pop-up reports with WM_OX_VALUEPICKED; the picker takes the value and tells its parent.
    m_picker.GetPopupBar().m_dwValue = 0x00D7FF;
    m_picker.SendMessage(WM_OX_VALUEPICKED, 0, (LPARAM)m_picker.GetPopupBar().m_hWnd);
    EXPECT_EQ(0x00D7FFu, m_picker.GetColor());
    m_picker.GetPopupBar().m_dwValue = 0x1;
    // lParam names the sender. A handle other than the pop-up's own must leave the colour as it
    // was, even though the pop-up now holds a different value.
    m_picker.SendMessage(WM_OX_VALUEPICKED, 0, (LPARAM)m_host.m_hWnd);
    EXPECT_EQ(0x00D7FFu, m_picker.GetColor()) << "from another window: ignored";
}

}  // namespace
