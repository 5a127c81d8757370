// F1 in the editor's dialogs, pressed as a user presses it (a key through the system's
// input, inside the dialog's own modal loop), opens the page the dialog's Help button opens.
#include "tests/editor/export/DialogTestSupport.h"
#include "tests/toolkit/DisplayInput.h"

#include <gtest/gtest.h>
#include <htmlhelp.h>

#include <string.h>
#include <string>

using namespace dialogtest;

namespace
{
// Where the focus is when F1 goes down: on a button of the dialog itself, or on a control of
// the page its tabbed sheet shows (F1 then reaches the dialog through the page and the sheet).
enum FocusPlace
{
    OnDialog,
    OnPage
};

struct KeyScript
{
    CDialog* dialog = nullptr;
    FocusPlace place = OnDialog;
    bool sent = false;
    int waited = 0;
    CScriptedUiSeam* seam = nullptr;
} g_key;

bool IsDialogClass(HWND hWnd)
{
    char name[16] = "";
    return ::GetClassNameA(hWnd, name, sizeof(name)) > 0 && strcmp(name, "#32770") == 0;
}

BOOL CALLBACK FindFocusTarget(HWND hWnd, LPARAM lParam)
{
    HWND dialog = g_key.dialog->m_hWnd;
    HWND parent = ::GetParent(hWnd);
    const bool wanted = g_key.place == OnDialog ? parent == dialog : parent != dialog && IsDialogClass(parent);
    const LONG style = ::GetWindowLongA(hWnd, GWL_STYLE);
    if (!wanted || !(style & WS_TABSTOP) || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
        return TRUE;
    *(HWND*)lParam = hWnd;
    return FALSE;
}

// From a thread timer inside the dialog's loop: focus the control, press F1, wait until the
// help was asked for (or long enough to know it will not be), then cancel the dialog.
void CALLBACK KeyStep(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = g_key.dialog ? g_key.dialog->m_hWnd : NULL;
    if (!dialog)
    {
        ::KillTimer(NULL, id);
        return;
    }
    if (!::IsWindowVisible(dialog))
        return;
    if (!g_key.sent)
    {
        HWND target = NULL;
        ::EnumChildWindows(dialog, FindFocusTarget, (LPARAM)&target);
        if (target == NULL)
        {
            ::KillTimer(NULL, id);
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ::SetForegroundWindow(dialog);
        ::SetFocus(target);
        displayinput::SendKey(VK_F1, false);
        displayinput::SendKey(VK_F1, true);
        g_key.sent = true;
        return;
    }
    if (g_key.seam->CountOf(UiCallHelp) == 0 && ++g_key.waited < 50)
        return;
    ::KillTimer(NULL, id);
    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

INT_PTR PressF1(CDialog* dialog, UiModalRunner run, void*)
{
    g_key.dialog = dialog;
    ::SetTimer(NULL, 0, 10, KeyStep);
    const INT_PTR result = run(dialog);
    g_key.dialog = nullptr;
    return result;
}

class DialogHelpKeyTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        seam.m_pfnModal = PressF1;
        TheScript().printDialog = [](PRINTDLGA* pd) {
            // The display stands in for the default printer.
            pd->hDevNames = MakeDevNames("DISPLAY", "DISPLAY", "");
            return TRUE;
        };
        BuildProject({4});
    }

    void TearDown() override
    {
        g_key = KeyScript();
        EditorFixture::TearDown();
    }
};

TEST_F(DialogHelpKeyTest, F1OpensTheTopicOfTheDialogsHelpButton)
{
    struct Case
    {
        const char* name;
        UINT command;
        FocusPlace place;
        int topic;  // 0: the dialog has no Help button and F1 opens nothing
    } cases[] = {
        {"preferences", 32807, OnDialog, 11},
        {"start image toolbox, on its page", 33221, OnPage, 7},
        {"end image toolbox", 33222, OnDialog, 7},
        {"overlay, on its page", 32990, OnPage, 6},
        {"overlay", 32990, OnDialog, 6},
        {"print", 57607, OnDialog, 4},
        {"custom size", 32801, OnDialog, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        seam.Reset();
        g_key = KeyScript();
        g_key.seam = &seam;
        g_key.place = c.place;
        frame->SendMessage(WM_COMMAND, c.command, 0);
        ASSERT_EQ(seam.CountOf(UiCallDoModal), 1);
        ASSERT_TRUE(g_key.sent) << "no control to focus; the dialog ended with " << seam.m_calls[0].nAnswer;
        if (c.topic == 0)
        {
            EXPECT_EQ(seam.CountOf(UiCallHelp), 0);
            continue;
        }
        EXPECT_EQ(seam.CountOf(UiCallHelp), 1);
        if (seam.CountOf(UiCallHelp) != 1)
            continue;
        const UiSeamCall* help = seam.m_calls;
        while (help->nKind != UiCallHelp)
            ++help;
        EXPECT_EQ(help->dwData, (DWORD_PTR)c.topic);
        EXPECT_EQ(help->nType, (UINT)HH_HELP_CONTEXT);
    }
}
} // namespace
