// A property sheet embedded as a child of a dialog, as the toolbox and
// overlay dialogs hold theirs: child style with the template's font kept,
// its own buttons hidden, the first page chosen before creation, pages made
// when first shown and told when they become active or inactive.
#include <gtest/gtest.h>
#include "framework/CDialog.h"
#include "framework/CDataExchange.h"
#include "framework/CPropertyPage.h"
#include "framework/CPropertySheet.h"
#include "framework/CTabCtrl.h"
#include "framework/CScriptedUiSeam.h"
#include "TestDialogTemplate.h"
#include <commctrl.h>
#include <memory>

namespace {

enum { IdValue = 100, IdApplyButton = 0x3021 };

class CTestPage : public CPropertyPage
{
public:
    int m_nValue = 0;
    int m_nInitCalls = 0;
    int m_nSetActiveCalls = 0;
    int m_nKillActiveCalls = 0;
    // Set to FALSE, it makes the page refuse to be left.
    BOOL m_bAllowLeave = TRUE;

    explicit CTestPage(LPCDLGTEMPLATE pTemplate, const char* pszTitle)
    {
        // PSP_DLGINDIRECT makes pResource a template in memory instead of a resource, and
        // PSP_USETITLE takes the tab's text from pszTitle. Both pointers are stored as they are,
        // so template and title must outlive the page.
        m_psp.dwFlags |= PSP_DLGINDIRECT | PSP_USETITLE;
        m_psp.pResource = pTemplate;
        m_psp.pszTitle = pszTitle;
    }
    BOOL OnInitDialog() override
    {
        m_nInitCalls++;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        m_nSetActiveCalls++;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        m_nKillActiveCalls++;
        // The count goes up even on a refusal. When leaving is not allowed, the base call is
        // skipped, so the page's controls are not read.
        return m_bAllowLeave && CPropertyPage::OnKillActive();
    }
    // One line serves both directions; pDX decides whether the edit is filled from m_nValue or
    // read into it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IdValue, m_nValue); }
};

class PropertySheetTest : public ::testing::Test
{
protected:
    TestDialogTemplate m_dialogTemplate{ WS_POPUP | WS_CAPTION | WS_VISIBLE, 260, 180, "Host" };
    TestDialogTemplate m_pageTemplate{ WS_CHILD | WS_CAPTION | DS_CONTROL, 200, 120, "" };
    CDialog m_dlg;
    // The fixture owns the pages and the sheet just points to them. Declared before m_sheet, they
    // are destroyed after it.
    std::unique_ptr<CTestPage> m_pPages[3];
    CPropertySheet m_sheet{ "" };
    CScriptedUiSeam m_seam;

    void SetUp() override
    {
        InitCommonControls();
        // Installed before any window exists, so message boxes are counted by the seam instead of
        // waiting for a user.
        m_seam.Install();
        // Must come before the Get() calls below: adding a control can move the template's memory
        // and would leave the pages with a stale pointer.
        m_pageTemplate.Add(IdValue, TestDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 5, 5, 60, 12);
        ASSERT_TRUE(m_dlg.CreateIndirect(m_dialogTemplate.Get()));
        const char* titles[] = { "One", "Two", "Three" };
        for (int i = 0; i < 3; i++)
        {
            m_pPages[i].reset(new CTestPage(m_pageTemplate.Get(), titles[i]));
            // Gives the pages 10, 20 and 30, so a value found in an edit tells which page it came
            // from.
            m_pPages[i]->m_nValue = 10 * (i + 1);
            m_sheet.AddPage(m_pPages[i].get());
        }
    }
    void TearDown() override
    {
        // Takes the sheet and page windows along, while their C++ objects are still alive.
        m_dlg.DestroyWindow();
    }
    BOOL CreateEmbedded()
    {
        return m_sheet.Create(&m_dlg, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    }
};

TEST_F(PropertySheetTest, EmbeddedSheetIsAChildWithItsButtonsHidden)
{
    ASSERT_TRUE(CreateEmbedded());
    ASSERT_TRUE(m_sheet.m_hWnd != NULL);
    EXPECT_EQ(&m_sheet, CWnd::FromHandlePermanent(m_sheet.m_hWnd));
    EXPECT_EQ(m_dlg.m_hWnd, ::GetParent(m_sheet.m_hWnd));
    DWORD dwStyle = (DWORD)::GetWindowLongA(m_sheet.m_hWnd, GWL_STYLE);
    EXPECT_TRUE(dwStyle & WS_CHILD);
    EXPECT_FALSE(dwStyle & WS_POPUP);
    // WS_CAPTION is made of two style bits, so comparing with 0 checks that neither is set.
    EXPECT_EQ(0u, dwStyle & WS_CAPTION);
    // This style lets the dialog's Tab key handling go down into the sheet's children.
    EXPECT_TRUE(::GetWindowLongA(m_sheet.m_hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    for (int nID : { IDOK, IDCANCEL, IDHELP, (int)IdApplyButton })
    {
        HWND hButton = ::GetDlgItem(m_sheet.m_hWnd, nID);
        // A button may be missing altogether. One that exists must be disabled as well as hidden,
        // since hiding alone does not keep the keyboard from triggering it.
        if (hButton != NULL)
        {
            SCOPED_TRACE(nID);
            EXPECT_FALSE(::IsWindowVisible(hButton));
            EXPECT_FALSE(::IsWindowEnabled(hButton));
        }
    }
    // The tabs show every page.
    CTabCtrl* pTab = m_sheet.GetTabControl();
    ASSERT_TRUE(pTab != NULL);
    EXPECT_EQ(3, pTab->GetItemCount());
}

TEST_F(PropertySheetTest, KeepsTheTemplateFont)
{
    ASSERT_TRUE(CreateEmbedded());
    // A sheet without DS_SETFONT would fall back to the system font, whose
    // height differs from the dialog font the pages are laid out in.
    HFONT hSheetFont = (HFONT)::SendMessageA(m_sheet.m_hWnd, WM_GETFONT, 0, 0);
    EXPECT_TRUE(hSheetFont != NULL);
    EXPECT_TRUE(::GetWindowLongA(m_sheet.m_hWnd, GWL_STYLE) & DS_SETFONT);
}

TEST_F(PropertySheetTest, PageChosenBeforeCreationIsShownFirstAndOthersWait)
{
    // There is no window yet, so the sheet can do no more than remember the index for its
    // creation.
    ASSERT_TRUE(m_sheet.SetActivePage(2));
    EXPECT_EQ(2, m_sheet.GetActiveIndex());
    ASSERT_TRUE(CreateEmbedded());
    EXPECT_EQ(2, m_sheet.GetActiveIndex());
    EXPECT_EQ(m_pPages[2].get(), m_sheet.GetActivePage());

    // Pages not yet shown have no window.
    EXPECT_EQ(NULL, m_pPages[0]->m_hWnd);
    EXPECT_EQ(NULL, m_pPages[1]->m_hWnd);
    ASSERT_TRUE(m_pPages[2]->m_hWnd != NULL);
    EXPECT_EQ(m_sheet.m_hWnd, ::GetParent(m_pPages[2]->m_hWnd));
    EXPECT_EQ(1, m_pPages[2]->m_nInitCalls);
    // Creation activates the page exactly once, not once for being made and again for being
    // chosen.
    EXPECT_EQ(1, m_pPages[2]->m_nSetActiveCalls);
    char sz[16];
    ::GetDlgItemTextA(m_pPages[2]->m_hWnd, IdValue, sz, sizeof(sz));
    // The third page's value is 10 * (2 + 1) = 30, put into the edit by the data exchange.
    EXPECT_STREQ("30", sz);
}

TEST_F(PropertySheetTest, SwitchingPagesReadsTheOldAndCreatesTheNew)
{
    ASSERT_TRUE(CreateEmbedded());
    CTestPage& first = *m_pPages[0];
    CTestPage& second = *m_pPages[1];
    ::SetDlgItemTextA(first.m_hWnd, IdValue, "77");

    // Leaving the first page runs its OnKillActive, which reads the 77 typed above into m_nValue.
    ASSERT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_EQ(1, m_sheet.GetActiveIndex());
    EXPECT_EQ(1, first.m_nKillActiveCalls);
    EXPECT_EQ(77, first.m_nValue);
    ASSERT_TRUE(second.m_hWnd != NULL);
    EXPECT_EQ(1, second.m_nInitCalls);
    EXPECT_EQ(1, second.m_nSetActiveCalls);

    // Coming back shows the page again without making it anew; its
    // activation puts the members into the controls.
    first.m_nValue = 78;
    // The member was changed behind the edit's back; 78 showing up below proves that activation
    // refills the controls. Init stays at 1 while the activations go to 2.
    ASSERT_TRUE(m_sheet.SetActivePage(&first));
    EXPECT_EQ(1, first.m_nInitCalls);
    EXPECT_EQ(2, first.m_nSetActiveCalls);
    char sz[16];
    ::GetDlgItemTextA(first.m_hWnd, IdValue, sz, sizeof(sz));
    EXPECT_STREQ("78", sz);
}

TEST_F(PropertySheetTest, PageThatRefusesToBeLeftStays)
{
    ASSERT_TRUE(CreateEmbedded());
    m_pPages[0]->m_bAllowLeave = FALSE;
    m_sheet.SetActivePage(1);
    EXPECT_EQ(0, m_sheet.GetActiveIndex());
    // The old page is asked first, so after a refusal the new page's window is not even created.
    EXPECT_EQ(NULL, m_pPages[1]->m_hWnd);

    // A text the page cannot read keeps it too, after telling the user.
    m_pPages[0]->m_bAllowLeave = TRUE;
    ::SetDlgItemTextA(m_pPages[0]->m_hWnd, IdValue, "x");
    // "x" is no number, so the exchange fails inside OnKillActive and reports it with a message
    // box, which the seam counts.
    m_sheet.SetActivePage(1);
    EXPECT_EQ(0, m_sheet.GetActiveIndex());
    EXPECT_EQ(1, m_seam.CountOf(UiCallMessageBox));
}

TEST_F(PropertySheetTest, WindowsGoWithTheDialog)
{
    ASSERT_TRUE(CreateEmbedded());
    // Kept in a local, because the sheet's own m_hWnd is cleared when the window goes.
    HWND hSheet = m_sheet.m_hWnd;
    m_dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hSheet));
    EXPECT_EQ(NULL, m_sheet.m_hWnd);
    EXPECT_EQ(NULL, m_pPages[0]->m_hWnd);
    // The objects stay usable for another sheet.
    EXPECT_EQ(3, m_sheet.GetPageCount());
    EXPECT_EQ(m_pPages[1].get(), m_sheet.GetPage(1));
    // Three pages have the indexes 0 to 2, so 3 is past the end and gives NULL.
    EXPECT_EQ(NULL, m_sheet.GetPage(3));
}

TEST_F(PropertySheetTest, PageAddedToALiveSheetAppears)
{
    ASSERT_TRUE(CreateEmbedded());
    CTestPage extra(m_pageTemplate.Get(), "Four");
    m_sheet.AddPage(&extra);
    EXPECT_EQ(4, m_sheet.GetPageCount());
    EXPECT_EQ(4, m_sheet.GetTabControl()->GetItemCount());
    ASSERT_TRUE(m_sheet.SetActivePage(3));
    EXPECT_TRUE(extra.m_hWnd != NULL);
    // The extra page is local and dies before TearDown runs, so its window has to go here, while
    // the object still exists.
    m_dlg.DestroyWindow();
}

// A modal dialog holding an embedded sheet, as the image toolbox does.
class CSheetHostDialog : public CDialog
{
public:
    CPropertySheet m_sheet{ "" };
    // Borrowed from the fixture. This and m_pfnScript must be set before DoModal, as neither is
    // checked for NULL before use.
    CTestPage* m_pPage = NULL;
    void (*m_pfnScript)(CSheetHostDialog* pDlg) = NULL;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_sheet.AddPage(m_pPage);
        // The end codes tell the outcomes apart: -2 for a sheet that could not be made, -3 for the
        // fallback, IDOK for success.
        if (!m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT))
            EndDialog(-2);
        // Posted, so the script runs from the modal loop after initialisation has finished.
        PostMessage(WM_APP);
        return TRUE;
    }
    afx_msg LRESULT OnScript(WPARAM, LPARAM)
    {
        // Posted messages are handled in order, so a key posted by the script comes before the
        // fallback. If the key closes the dialog, the fallback no longer changes the result; if
        // not, the test fails with -3 instead of hanging.
        m_pfnScript(this);
        // Ends the dialog when what the script posted did not.
        PostMessage(WM_APP + 1);
        return 0;
    }
    afx_msg LRESULT OnFallback(WPARAM, LPARAM)
    {
        EndDialog(-3);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSheetHostDialog, CDialog)
    ON_MESSAGE(WM_APP, OnScript)
    ON_MESSAGE(WM_APP + 1, OnFallback)
END_MESSAGE_MAP()

static INT_PTR RunReal(CDialog* pDialog, UiModalRunner pfnRun, void*)
{
    return pfnRun(pDialog);
}

TEST_F(PropertySheetTest, KeysInsideAPageReachTheDialogAroundTheSheet)
{
    TestDialogTemplate hostTemplate(WS_POPUP | WS_CAPTION, 260, 180, "Host");
    // The default button has the ID IDOK, which is the result DoModal must return when Enter
    // reaches it.
    hostTemplate.Add(IDOK, TestDialogTemplate::Button, "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 200, 160, 50, 14);
    CSheetHostDialog host;
    host.InitModalIndirect(hostTemplate.Get());
    host.m_pPage = m_pPages[0].get();
    // The key is posted and not sent, because dialog keys are translated in the message loop; a
    // sent WM_KEYDOWN would go directly to the edit. The lambda captures nothing, so it converts
    // to the plain function pointer.
    host.m_pfnScript = [](CSheetHostDialog* pDlg) {
        // Enter in the page's edit presses the dialog's default button,
        // not a button of the page or of the sheet.
        HWND hEdit = ::GetDlgItem(pDlg->m_pPage->m_hWnd, IdValue);
        ::SetFocus(hEdit);
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    };
    // The dialog really has to run its modal loop here, since the posted key is handled there.
    m_seam.m_pfnModal = RunReal;
    EXPECT_EQ(IDOK, host.DoModal());
    EXPECT_EQ(NULL, host.m_sheet.m_hWnd);
}

}  // namespace
