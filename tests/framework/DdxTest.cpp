// Data exchange between dialog members and controls: round trips, refused
// texts, equal texts left alone and notifications held back while the
// exchange itself writes the controls.
#include <gtest/gtest.h>
#include "framework/CDialog.h"
#include "framework/CDataExchange.h"
#include "framework/CEdit.h"
#include "framework/CScriptedUiSeam.h"
#include "framework/CString.h"
#include "TestDialogTemplate.h"
#include <commctrl.h>
#include <string>

namespace {

// Moves values between a dialog's members and real controls with UpdateData: FALSE writes the
// members out, TRUE reads the controls back, and both run through the one DoDataExchange. The
// fixture installs the scripted seam first, so that refused values are recorded as message box
// calls and can be counted. It then builds the template and creates the dialog modeless, and the
// tests change members or controls directly between exchanges. The ids of the edits and of the
// radio buttons must stay consecutive, because loops run over them.
enum { IdInt = 100, IdUint, IdLong, IdDword, IdFloat, IdDouble, IdString, IdCheck = 110,
       IdRadio0 = 120, IdRadio1, IdRadio2, IdAfterRadios = 130, IdCombo = 140, IdSlider = 150 };

class CDdxDialog : public CDialog
{
public:
    int m_nInt = 0;
    UINT m_nUint = 0;
    long m_nLong = 0;
    DWORD m_dwDword = 0;
    float m_fFloat = 0;
    double m_dDouble = 0;
    CString m_strText;
    int m_nCheck = 0;
    int m_nRadio = 0;
    int m_nCombo = 0;
    int m_nSlider = 0;
    CEdit m_edit;
    int m_nChangeCalls = 0;

    // The order is part of the tests. Each DDV check directly follows the DDX call for its value,
    // so a refusal concerns the control just handled. The slider comes after every text, which
    // lets a test see from its member whether the exchange stopped early.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IdInt, m_nInt);
        DDV_MinMaxInt(pDX, m_nInt, -1000, 1000);
        DDX_Text(pDX, IdUint, m_nUint);
        DDX_Text(pDX, IdLong, m_nLong);
        DDX_Text(pDX, IdDword, m_dwDword);
        DDX_Text(pDX, IdFloat, m_fFloat);
        DDX_Text(pDX, IdDouble, m_dDouble);
        DDX_Text(pDX, IdString, m_strText);
        DDV_MaxChars(pDX, m_strText, 12);
        DDX_Check(pDX, IdCheck, m_nCheck);
        DDX_Radio(pDX, IdRadio0, m_nRadio);
        DDX_CBIndex(pDX, IdCombo, m_nCombo);
        DDX_Slider(pDX, IdSlider, m_nSlider);
        // Same edit as the text exchange above: one control can feed a value member and also be
        // attached to a control object.
        DDX_Control(pDX, IdString, m_edit);
    }
    BOOL OnInitDialog() override
    {
        // Items and slider range must exist before the base class runs, because its OnInitDialog
        // does the first load and an index can only be selected in a filled list.
        for (const char* item : { "zero", "one", "two" })
            ::SendDlgItemMessageA(m_hWnd, IdCombo, CB_ADDSTRING, 0, (LPARAM)item);
        ::SendDlgItemMessageA(m_hWnd, IdSlider, TBM_SETRANGEMAX, TRUE, 100);
        return CDialog::OnInitDialog();
    }
    // Counts the EN_CHANGE notifications that get through to the dialog's message map.
    afx_msg void OnIntChange() { m_nChangeCalls++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDdxDialog, CDialog)
    ON_EN_CHANGE(IdInt, OnIntChange)
END_MESSAGE_MAP()

class DdxTest : public ::testing::Test
{
protected:
    TestDialogTemplate m_template{ WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, "Exchange" };
    CDdxDialog m_dlg;
    CScriptedUiSeam m_seam;

    void SetUp() override
    {
        InitCommonControls();
        m_seam.Install();
        int y = 0;
        // Seven edits, one for each id from IdInt to IdString, 12 units apart from y = 0 to y =
        // 72. An id added between them gets its edit here without further work.
        for (WORD id = IdInt; id <= IdString; id++, y += 12)
            m_template.Add(id, TestDialogTemplate::Edit, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 5, y, 80, 10);
        m_template.Add(IdCheck, TestDialogTemplate::Button, "check", BS_AUTO3STATE | WS_TABSTOP, 100, 0, 60, 10);
        // WS_GROUP opens the radio group, which runs on until the next control with that style,
        // here IdAfterRadios.
        m_template.Add(IdRadio0, TestDialogTemplate::Button, "a", BS_AUTORADIOBUTTON | WS_GROUP, 100, 12, 60, 10);
        m_template.Add(IdRadio1, TestDialogTemplate::Button, "b", BS_AUTORADIOBUTTON, 100, 24, 60, 10);
        m_template.Add(IdRadio2, TestDialogTemplate::Button, "c", BS_AUTORADIOBUTTON, 100, 36, 60, 10);
        // A check box of the next group must not count as a fourth choice.
        m_template.Add(IdAfterRadios, TestDialogTemplate::Button, "d", BS_AUTOCHECKBOX | WS_GROUP, 100, 48, 60, 10);
        m_template.Add(IdCombo, TestDialogTemplate::ComboBox, "", CBS_DROPDOWNLIST | WS_VSCROLL, 100, 60, 60, 60);
        m_template.Add(IdSlider, TRACKBAR_CLASSA, "", TBS_HORZ, 100, 80, 80, 15);
        ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get()));
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    // Returns an empty string for a missing control, since the buffer starts out empty, and cuts
    // texts after 255 characters.
    std::string Text(int nID)
    {
        char sz[256] = "";
        ::GetDlgItemTextA(m_dlg.m_hWnd, nID, sz, sizeof(sz));
        return sz;
    }
    void SetText(int nID, const char* psz) { ::SetDlgItemTextA(m_dlg.m_hWnd, nID, psz); }
};

TEST_F(DdxTest, MembersGoToControlsAndComeBack)
{
    m_dlg.m_nInt = -42;
    // Above 2147483647, so a conversion that went through a signed int would fail here. The DWORD
    // below is the largest 32-bit value.
    m_dlg.m_nUint = 4000000000u;
    m_dlg.m_nLong = -2000000000L;
    m_dlg.m_dwDword = 4294967295u;
    m_dlg.m_fFloat = 1.5f;
    // Has no exact binary form. The text must be the short "0.1" and still read back as the very
    // same double.
    m_dlg.m_dDouble = 0.1;
    m_dlg.m_strText = "hello";
    // 2 is BST_INDETERMINATE, which the control can show because it was made with BS_AUTO3STATE.
    m_dlg.m_nCheck = 2;
    // Counted from 0 within the group, so 1 means IdRadio1.
    m_dlg.m_nRadio = 1;
    m_dlg.m_nCombo = 2;
    m_dlg.m_nSlider = 37;
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));

    EXPECT_EQ("-42", Text(IdInt));
    EXPECT_EQ("4000000000", Text(IdUint));
    EXPECT_EQ("-2000000000", Text(IdLong));
    EXPECT_EQ("4294967295", Text(IdDword));
    EXPECT_EQ("1.5", Text(IdFloat));
    EXPECT_EQ("0.1", Text(IdDouble));
    EXPECT_EQ("hello", Text(IdString));
    EXPECT_EQ(BST_INDETERMINATE, (int)::IsDlgButtonChecked(m_dlg.m_hWnd, IdCheck));
    EXPECT_EQ(BST_CHECKED, (int)::IsDlgButtonChecked(m_dlg.m_hWnd, IdRadio1));
    EXPECT_EQ(BST_UNCHECKED, (int)::IsDlgButtonChecked(m_dlg.m_hWnd, IdRadio0));
    EXPECT_EQ(37, (int)::SendDlgItemMessageA(m_dlg.m_hWnd, IdSlider, TBM_GETPOS, 0, 0));

    // Cleared so that the values found after the next call can only have come from the controls.
    m_dlg.m_nInt = 0; m_dlg.m_nUint = 0; m_dlg.m_nLong = 0; m_dlg.m_dwDword = 0;
    m_dlg.m_fFloat = 0; m_dlg.m_dDouble = 0; m_dlg.m_strText.Empty();
    m_dlg.m_nCheck = 0; m_dlg.m_nRadio = 0; m_dlg.m_nCombo = 0; m_dlg.m_nSlider = 0;
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(-42, m_dlg.m_nInt);
    EXPECT_EQ(4000000000u, m_dlg.m_nUint);
    EXPECT_EQ(-2000000000L, m_dlg.m_nLong);
    EXPECT_EQ(4294967295u, m_dlg.m_dwDword);
    EXPECT_EQ(1.5f, m_dlg.m_fFloat);
    EXPECT_EQ(0.1, m_dlg.m_dDouble);
    EXPECT_STREQ("hello", (LPCSTR)m_dlg.m_strText);
    EXPECT_EQ(2, m_dlg.m_nCheck);
    EXPECT_EQ(1, m_dlg.m_nRadio);
    EXPECT_EQ(2, m_dlg.m_nCombo);
    EXPECT_EQ(37, m_dlg.m_nSlider);
    // A round trip of valid values must not bring up a single message.
    EXPECT_EQ(0, m_seam.CountOf(UiCallMessageBox));
}

TEST_F(DdxTest, TextsWithBlanksAndSignsAreRead)
{
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    // Blanks on both sides and a leading plus are accepted; a blank between sign and digits is
    // not, as "- 5" in the refused texts shows.
    SetText(IdInt, "  +17 ");
    SetText(IdFloat, " -2.25 ");
    SetText(IdDouble, "1e3");
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(17, m_dlg.m_nInt);
    EXPECT_EQ(-2.25f, m_dlg.m_fFloat);
    EXPECT_EQ(1000.0, m_dlg.m_dDouble);
}

TEST_F(DdxTest, RadioGroupWithNothingCheckedGivesMinusOne)
{
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    for (int id = IdRadio0; id <= IdRadio2; id++)
        ::CheckDlgButton(m_dlg.m_hWnd, id, BST_UNCHECKED);
    ::CheckDlgButton(m_dlg.m_hWnd, IdAfterRadios, BST_CHECKED);
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    // The checked box after the group would have index 3 if the search ran past the group's end.
    EXPECT_EQ(-1, m_dlg.m_nRadio);
}

// One refused input: the control it goes into, the text, and the exact message that must appear.
struct BadText
{
    int nID;
    const char* pszText;
    const char* pszMessage;
};

TEST_F(DdxTest, RefusedTextsAreReportedAndStopTheExchange)
{
    // Several rows sit just past a limit: 2147483648 is one above the largest int, 4294967296 one
    // above the largest UINT, and 1e39 fits a double but not a float. 1001 is a valid integer and
    // fails only the range check, hence its different message. "thirteen char" has 13 characters;
    // the edit's limit of 12 does not stop it, because that limit applies to typing and not to
    // setting the text.
    const BadText cases[] = {
        { IdInt, "12a", "Please enter an integer." },
        { IdInt, "", "Please enter an integer." },
        { IdInt, "2147483648", "Please enter an integer." },
        { IdInt, "- 5", "Please enter an integer." },
        { IdInt, "1001", "Please enter an integer between -1000 and 1000." },
        { IdUint, "-1", "Please enter a positive integer." },
        { IdUint, "4294967296", "Please enter a positive integer." },
        { IdLong, "99999999999", "Please enter an integer." },
        { IdFloat, "abc", "Please enter a number." },
        { IdFloat, "1e39", "Please enter a number." },
        { IdDouble, "nan", "Please enter a number." },
        { IdDouble, "1.5x", "Please enter a number." },
        { IdString, "thirteen char", "Please enter no more than 12 characters." },
    };
    for (const BadText& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszText) + " in " + std::to_string(c.nID));
        // Every case reloads valid values, because the bad text of the case before is still in its
        // control.
        m_dlg.m_nInt = 5; m_dlg.m_nUint = 6; m_dlg.m_nLong = 7; m_dlg.m_fFloat = 8;
        m_dlg.m_dDouble = 9; m_dlg.m_strText = "ok"; m_dlg.m_nSlider = 10;
        ASSERT_TRUE(m_dlg.UpdateData(FALSE));
        SetText(c.nID, c.pszText);
        // A value after the refused one must stay as it was.
        ::SendDlgItemMessageA(m_dlg.m_hWnd, IdSlider, TBM_SETPOS, TRUE, 90);
        // Drops the calls recorded so far, so that the count below belongs to this case alone.
        m_seam.Reset();

        EXPECT_FALSE(m_dlg.UpdateData(TRUE));
        ASSERT_EQ(1, m_seam.CountOf(UiCallMessageBox));
        EXPECT_STREQ(c.pszMessage, m_seam.LastCall()->szText);
        // The focus has to land on the control with the refused text, ready for correction.
        EXPECT_EQ(::GetDlgItem(m_dlg.m_hWnd, c.nID), ::GetFocus());
        // The control stands at 90, so 10 shows that the slider was never read.
        EXPECT_EQ(10, m_dlg.m_nSlider);
        // Where the text cannot be converted at all, the member keeps its old value instead of a
        // partial result.
        if (c.nID == IdUint)
        {
            EXPECT_EQ(6u, m_dlg.m_nUint);
        }
        if (c.nID == IdFloat)
        {
            EXPECT_EQ(8.0f, m_dlg.m_fFloat);
        }
    }
}

// Counts WM_SETTEXT reaching an edit control.
static WNDPROC s_pfnEditProc;
// Static like the saved procedure, because a window procedure gets no object to keep them in.
static int s_nSetTextCount;
static LRESULT CALLBACK CountingEditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETTEXT)
        s_nSetTextCount++;
    // Everything is passed on, so the edit behaves as usual and is merely watched.
    return ::CallWindowProcA(s_pfnEditProc, hWnd, msg, wParam, lParam);
}

TEST_F(DdxTest, EqualTextIsNotWrittenAgain)
{
    HWND hEdit = ::GetDlgItem(m_dlg.m_hWnd, IdInt);
    // Hooked in after the dialog was created, so the first load in OnInitDialog is not counted.
    // The old procedure is put back at the end of the test.
    s_pfnEditProc = (WNDPROC)::SetWindowLongPtrA(hEdit, GWLP_WNDPROC, (LONG_PTR)CountingEditProc);
    s_nSetTextCount = 0;
    ::SendMessageA(hEdit, EM_SETSEL, 1, 2);

    m_dlg.m_nInt = 123;
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    // The edit showed "0" from the first load, so 123 is a real change and is written once.
    EXPECT_EQ(1, s_nSetTextCount);
    ::SendMessageA(hEdit, EM_SETSEL, 1, 2);
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(1, s_nSetTextCount);
    // Nothing rewritten, so the user's selection survives.
    DWORD dwSel = (DWORD)::SendMessageA(hEdit, EM_GETSEL, 0, 0);
    // EM_GETSEL packs the start of the selection into the low word and the end into the high word.
    EXPECT_EQ(1, LOWORD(dwSel));
    EXPECT_EQ(2, HIWORD(dwSel));

    m_dlg.m_nInt = 124;
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(2, s_nSetTextCount);
    ::SetWindowLongPtrA(hEdit, GWLP_WNDPROC, (LONG_PTR)s_pfnEditProc);
}

TEST_F(DdxTest, ChangesMadeByTheExchangeDoNotReachHandlers)
{
    m_dlg.m_nChangeCalls = 0;
    // Must differ from the text already shown: an equal text is not written at all, and the test
    // would then prove nothing.
    m_dlg.m_nInt = 55;
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ("55", Text(IdInt));
    EXPECT_EQ(0, m_dlg.m_nChangeCalls);
    // A change from anywhere else is handled as usual.
    SetText(IdInt, "56");
    EXPECT_EQ(1, m_dlg.m_nChangeCalls);
}

TEST_F(DdxTest, ControlIsAttachedOnce)
{
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    HWND hEdit = ::GetDlgItem(m_dlg.m_hWnd, IdString);
    EXPECT_EQ(hEdit, m_dlg.m_edit.m_hWnd);
    EXPECT_EQ(&m_dlg.m_edit, CWnd::FromHandlePermanent(hEdit));
    // The second exchange meets a control object that already has its window and must leave it
    // attached.
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(hEdit, m_dlg.m_edit.m_hWnd);
    // The load also limited the text to what DDV_MaxChars allows.
    EXPECT_EQ(12u, m_dlg.m_edit.GetLimitText());
}

TEST_F(DdxTest, MissingControlFailsTheExchange)
{
    // Built by hand instead of by UpdateData, so that the failure flag can be looked at after the
    // call.
    CDataExchange dx(&m_dlg, FALSE);
    int n = 3;
    DDX_Text(&dx, 999, n);
    // A missing control is reported through this flag and a NULL handle; the call returns
    // normally.
    EXPECT_TRUE(dx.m_bFail);
    EXPECT_EQ(NULL, dx.PrepareCtrl(999));
}

}  // namespace
