// Modal and modeless dialogs. Every modal run goes through the seam, which
// either answers without showing anything or runs the real loop; here the
// real loop is driven by a script that the dialog runs from inside it.
#include <gtest/gtest.h>
#include "framework/CDialog.h"
#include "framework/CDataExchange.h"
#include "framework/CScriptedUiSeam.h"
#include "framework/CString.h"
#include "TestDialogTemplate.h"

namespace {

// Takes one small dialog through modal and modeless runs. DoModal asks the seam, which either
// returns a prepared answer or, through RunReal, starts the real loop. OnInitDialog then posts
// WM_SCRIPT, so a test's script runs only once that loop dispatches messages; it changes controls
// and posts the command that should end the dialog. A second posted message, WM_FALLBACK, ends the
// dialog if the script's commands fail to. Both numbers lie above WM_APP, away from the messages
// of Windows and its controls.
enum { IdName = 100, IdApply = 200, WM_SCRIPT = WM_APP + 1, WM_FALLBACK = WM_APP + 2 };

// Records what happens to it (calls, owner, steps) so that a test can check it after DoModal has
// returned and the window is gone.
class CNameDialog : public CDialog
{
public:
    CString m_strName;
    int m_nInitCalls = 0;
    int m_nApplyCalls = 0;
    int m_nEndInInit = 0;          // nonzero: OnInitDialog ends the dialog with it
    HWND m_hWndOwnerSeen = NULL;
    // Starts as TRUE, so it turns FALSE only if OnInitDialog really found a disabled owner.
    BOOL m_bOwnerEnabledSeen = TRUE;
    // Runs inside the modal loop, once per posted WM_SCRIPT, with the step number.
    void (*m_pfnScript)(CNameDialog* pDlg, int nStep) = NULL;
    // Number of steps started so far; it is already one higher than nStep while a step runs.
    int m_nStep = 0;
    // Set to false by a script whose expected end comes later than the fallback would.
    bool m_bFallback = true;

    BOOL OnInitDialog() override
    {
        m_nInitCalls++;
        CDialog::OnInitDialog();
        // The owner is looked at here because it is disabled only while the dialog is up; after
        // DoModal this can no longer be seen.
        m_hWndOwnerSeen = ::GetWindow(m_hWnd, GW_OWNER);
        if (m_hWndOwnerSeen != NULL)
            m_bOwnerEnabledSeen = ::IsWindowEnabled(m_hWndOwnerSeen);
        // Ending takes precedence over the script, so no message is posted to a dialog that is
        // about to go.
        if (m_nEndInInit != 0)
            EndDialog(m_nEndInInit);
        else if (m_pfnScript != NULL)
            PostMessage(WM_SCRIPT);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IdName, m_strName);
        // Sets the limit the refusal test relies on: "too long" has 8 characters and is refused,
        // "fine" has 4 and passes.
        DDV_MaxChars(pDX, m_strName, 5);
    }
    afx_msg void OnApply() { m_nApplyCalls++; }
    afx_msg LRESULT OnScript(WPARAM, LPARAM)
    {
        m_pfnScript(this, m_nStep++);
        // Ends the dialog when what this step posted did not (and no later
        // step ran), so that a fault fails the test instead of hanging it.
        // It goes round the queue a few times first, for messages that the
        // step's own messages post in turn.
        PostMessage(WM_FALLBACK, (WPARAM)m_nStep, 4);
        return 0;
    }
    // Arrivals with lParam 4, 3, 2 and 1 only post the message again; the fifth, with 0, acts.
    // wParam holds the step count from when it was first posted: if another step has run since,
    // the two differ and this one does nothing, as that step posted a fallback of its own. No test
    // expects -3, so such an end shows up as a failure.
    afx_msg LRESULT OnFallback(WPARAM wParam, LPARAM lParam)
    {
        if (lParam > 0)
            PostMessage(WM_FALLBACK, wParam, lParam - 1);
        else if (m_bFallback && (int)wParam == m_nStep)
            EndDialog(-3);
        return 0;
    }
    // Posted, not sent, so the command is handled by the loop after the script has returned. The
    // notification code in the high word is 0, the same as BN_CLICKED.
    void Post(UINT nCommand) { PostMessage(WM_COMMAND, nCommand); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNameDialog, CDialog)
    ON_BN_CLICKED(IdApply, OnApply)
    ON_MESSAGE(WM_SCRIPT, OnScript)
    ON_MESSAGE(WM_FALLBACK, OnFallback)
END_MESSAGE_MAP()

static INT_PTR RunReal(CDialog* pDialog, UiModalRunner pfnRun, void*)
{
    // Handing back the runner's result makes DoModal return what the real loop ended with.
    return pfnRun(pDialog);
}

class DialogTest : public ::testing::Test
{
protected:
    TestDialogTemplate m_template{ WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 80, "Name" };
    CScriptedUiSeam m_seam;
    CNameDialog m_dlg;

    void SetUp() override
    {
        m_template.Add(IdName, TestDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 5, 5, 100, 12);
        m_template.Add(IDOK, TestDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 30, 40, 14);
        m_template.Add(IDCANCEL, TestDialogTemplate::Button, "Cancel", WS_TABSTOP, 50, 30, 40, 14);
        m_template.Add(IdApply, TestDialogTemplate::Button, "Apply", WS_TABSTOP, 95, 30, 40, 14);
        m_seam.Install();
        m_seam.m_pfnModal = RunReal;
        // Only prepares the dialog; no window exists until DoModal or CreateIndirect is called.
        m_dlg.InitModalIndirect(m_template.Get());
        m_dlg.m_strName = "old";
    }
};

TEST_F(DialogTest, ScriptedAnswerShowsNoWindow)
{
    // Without a runner the seam answers from its list, so the pushed IDOK comes back and
    // OnInitDialog is never reached.
    m_seam.m_pfnModal = NULL;
    m_seam.PushAnswer(IDOK);
    EXPECT_EQ(IDOK, m_dlg.DoModal());
    EXPECT_EQ(0, m_dlg.m_nInitCalls);
    EXPECT_EQ(NULL, m_dlg.m_hWnd);
    ASSERT_EQ(1, m_seam.CountOf(UiCallDoModal));
    EXPECT_EQ(&m_dlg, m_seam.LastCall()->pDialog);
}

TEST_F(DialogTest, LoopDispatchesUntilOkAndReadsTheControls)
{
    // A lambda without captures converts to the plain function pointer; anything the script needs
    // has to come through pDlg.
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int) {
        EXPECT_EQ("old", std::string(pDlg->m_strName));
        char sz[16];
        ::GetDlgItemTextA(pDlg->m_hWnd, IdName, sz, sizeof(sz));
        EXPECT_STREQ("old", sz);   // OnInitDialog put the member into the control
        // The click below is sent and thus handled before the script goes on, while the IDOK at
        // the end waits in the queue.
        HWND hApply = ::GetDlgItem(pDlg->m_hWnd, IdApply);
        ::SendMessageA(pDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IdApply, BN_CLICKED), (LPARAM)hApply);
        ::SetDlgItemTextA(pDlg->m_hWnd, IdName, "new");
        pDlg->Post(IDOK);
    };
    EXPECT_EQ(IDOK, m_dlg.DoModal());
    EXPECT_EQ(1, m_dlg.m_nInitCalls);
    EXPECT_EQ(1, m_dlg.m_nApplyCalls);
    EXPECT_STREQ("new", (LPCSTR)m_dlg.m_strName);
    EXPECT_EQ(NULL, m_dlg.m_hWnd);
}

TEST_F(DialogTest, CancelLeavesTheMembers)
{
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int) {
        ::SetDlgItemTextA(pDlg->m_hWnd, IdName, "new");
        pDlg->Post(IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, m_dlg.DoModal());
    // The control held "new" when the dialog closed, so "old" shows that cancelling reads nothing
    // back.
    EXPECT_STREQ("old", (LPCSTR)m_dlg.m_strName);
}

TEST_F(DialogTest, CloseBoxCancels)
{
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int) {
        ::SetDlgItemTextA(pDlg->m_hWnd, IdName, "new");
        // The close box sends no command of its own; the dialog has to turn WM_CLOSE into
        // IDCANCEL.
        pDlg->PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(IDCANCEL, m_dlg.DoModal());
    EXPECT_STREQ("old", (LPCSTR)m_dlg.m_strName);
}

TEST_F(DialogTest, EnterReachesTheDefaultButton)
{
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int) {
        // The key goes to the edit and not to the button. It has to be posted, since only messages
        // taken from the queue get the loop's dialog key handling, which turns Enter into the
        // default button's command.
        HWND hEdit = ::GetDlgItem(pDlg->m_hWnd, IdName);
        ::SetFocus(hEdit);
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    };
    EXPECT_EQ(IDOK, m_dlg.DoModal());
}

TEST_F(DialogTest, RefusedValueKeepsTheDialogOpen)
{
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int nStep) {
        // Step 0 queues IDOK and then the next step. The refused IDOK is handled first, so step 1
        // runs only if the dialog survived it. The fallback of step 0 comes after both, finds
        // m_nStep at 2 instead of 1 and does nothing.
        if (nStep == 0)
        {
            ::SetDlgItemTextA(pDlg->m_hWnd, IdName, "too long");
            pDlg->Post(IDOK);
            pDlg->PostMessage(WM_SCRIPT);
        }
        else
        {
            EXPECT_TRUE(pDlg->IsModalLoopRunning());
            ::SetDlgItemTextA(pDlg->m_hWnd, IdName, "fine");
            pDlg->Post(IDOK);
        }
    };
    EXPECT_EQ(IDOK, m_dlg.DoModal());
    EXPECT_EQ(2, m_dlg.m_nStep);
    EXPECT_STREQ("fine", (LPCSTR)m_dlg.m_strName);
    // One message for "too long" and none for "fine".
    EXPECT_EQ(1, m_seam.CountOf(UiCallMessageBox));
}

TEST_F(DialogTest, EndDialogInOnInitDialogRunsNoLoop)
{
    m_dlg.m_nEndInInit = 7;
    // The result given before any loop started must still become the return value, and the window
    // must be gone.
    EXPECT_EQ(7, m_dlg.DoModal());
    EXPECT_EQ(1, m_dlg.m_nInitCalls);
    EXPECT_EQ(NULL, m_dlg.m_hWnd);
}

TEST_F(DialogTest, OwnerIsTopLevelAndDisabledOnlyWhileModal)
{
    HWND hOwner = ::CreateWindowA("STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                  NULL, NULL, NULL, NULL);
    HWND hChild = ::CreateWindowA("STATIC", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                  hOwner, NULL, NULL, NULL);
    ASSERT_TRUE(hOwner != NULL && hChild != NULL);
    // The parent is deliberately a child window. The dialog has to climb to the top-level window
    // above it, since only such a window can be an owner.
    m_dlg.m_pParentWnd = CWnd::FromHandle(hChild);
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int) { pDlg->Post(IDCANCEL); };
    EXPECT_EQ(IDCANCEL, m_dlg.DoModal());
    EXPECT_EQ(hOwner, m_dlg.m_hWndOwnerSeen);
    EXPECT_FALSE(m_dlg.m_bOwnerEnabledSeen);
    // Enabled again once the dialog has ended; otherwise the program's window would stay dead to
    // input.
    EXPECT_TRUE(::IsWindowEnabled(hOwner));
    ::DestroyWindow(hOwner);
}

TEST_F(DialogTest, QuitEndsTheLoopAndStaysQueued)
{
    m_dlg.m_pfnScript = [](CNameDialog* pDlg, int) {
        // The quit message comes after every posted one.
        pDlg->m_bFallback = false;
        ::PostQuitMessage(3);
    };
    // -1 stands for a loop that ended without EndDialog.
    EXPECT_EQ(-1, m_dlg.DoModal());
    EXPECT_EQ(NULL, m_dlg.m_hWnd);
    MSG msg;
    // Finding the message shows that the loop put it back for the outer loop, with exit code 3
    // intact. Removing it keeps it away from the tests that follow.
    ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

TEST_F(DialogTest, MissingTemplateFails)
{
    CDialog dlg(9999);
    // No template has this id, so both ways of opening the dialog must fail and leave it without a
    // window.
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_FALSE(dlg.Create(9999));
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

TEST_F(DialogTest, HelpFromAControlClicksTheHelpButtonWhileItCanBeClicked)
{
    struct Case
    {
        // 0 means the dialog names no help button, so F1 clicks nothing even though the button is
        // there and usable.
        UINT helpButton;
        bool enabled, shown;
        int clicks;
    } cases[] = {{IdApply, true, true, 1}, {IdApply, false, true, 0}, {IdApply, true, false, 0}, {0, true, true, 0}};
    for (const Case& c : cases)
    {
        // A new dialog for each case, so its click count starts at 0.
        CNameDialog dlg;
        dlg.m_nIDHelpButton = c.helpButton;
        ASSERT_TRUE(dlg.CreateIndirect(m_template.Get()));
        ::EnableWindow(::GetDlgItem(dlg.m_hWnd, IdApply), c.enabled);
        ::ShowWindow(::GetDlgItem(dlg.m_hWnd, IdApply), c.shown ? SW_SHOW : SW_HIDE);
        // What the system sends for F1: WM_HELP to the focused control, which passes it up.
        HWND hEdit = ::GetDlgItem(dlg.m_hWnd, IdName);
        HELPINFO info = {sizeof(HELPINFO), HELPINFO_WINDOW, IdName, hEdit, 0, {0, 0}};
        ::SendMessageA(hEdit, WM_HELP, 0, (LPARAM)&info);
        EXPECT_EQ(c.clicks, dlg.m_nApplyCalls) << c.helpButton << " " << c.enabled << " " << c.shown;
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed)
{
    ASSERT_TRUE(m_dlg.CreateIndirect(m_template.Get()));
    EXPECT_EQ(1, m_dlg.m_nInitCalls);
    // Kept in a local because the member is NULL after DestroyWindow, while the handle is still
    // needed to check that the window is gone.
    HWND hWnd = m_dlg.m_hWnd;
    EXPECT_EQ(&m_dlg, CWnd::FromHandlePermanent(hWnd));
    m_dlg.EndDialog(IDOK);   // hides, does not destroy
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    m_dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(NULL, m_dlg.m_hWnd);
}

}  // namespace
