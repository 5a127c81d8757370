// The real open dialog with the preview panel (needs a display): the panel template is
// accepted, its labels arrive, the file name has the focus, and the dialog ends with Cancel
// rather than failing.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include "framework/CUiSeam.h"
#include "imaging/LDialogFile.h"

namespace
{
HHOOK s_hook = nullptr;
HWND s_dialog = nullptr;
char s_widthLabel[64];
char s_cancelButton[64];
bool s_panelSeen = false;
int s_focusId = -1;
int s_focusParentId = -1;

BOOL CALLBACK FindPanelLabel(HWND child, LPARAM)
{
    if (GetDlgCtrlID(child) == LDialogFile::LABEL_WIDTH)
    {
        GetWindowTextA(child, s_widthLabel, sizeof(s_widthLabel));
        s_panelSeen = true;
    }
    return TRUE;
}

void CALLBACK CloseDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (s_dialog == nullptr)
        return;
    EnumChildWindows(s_dialog, &FindPanelLabel, 0);
    // The file name box may be an edit or a combo box whose edit is its child.
    if (HWND focus = GetFocus())
    {
        s_focusId = GetDlgCtrlID(focus);
        s_focusParentId = GetParent(focus) != nullptr ? GetDlgCtrlID(GetParent(focus)) : -1;
    }
    GetDlgItemTextA(s_dialog, IDCANCEL, s_cancelButton, sizeof(s_cancelButton));
    PostMessageA(s_dialog, WM_COMMAND, IDCANCEL, 0);
}

LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && s_dialog == nullptr)
    {
        s_dialog = (HWND)wParam;
        SetTimer(nullptr, 0, 500, &CloseDialog);
    }
    return CallNextHookEx(s_hook, code, wParam, lParam);
}
}

TEST(LDialogFileDisplayTest, PanelTemplateIsAcceptedAndLabelled)
{
    CUiSeam::Install(nullptr);
    s_hook = SetWindowsHookExA(WH_CBT, &WatchActivation, nullptr, GetCurrentThreadId());
    ASSERT_NE(s_hook, nullptr);
    LDialogFile dialog;
    dialog.Initialize(0);
    dialog.SetString(LDialogFile::LABEL_WIDTH, "Breite:");
    dialog.SetString(LDialogFile::LABEL_CANCEL_BUTTON, "Abbrechen");
    LOpenDialogParams params = {};
    params.pszFilter = "All Files (*.*)\0*.*\0\0";
    params.nFilterIndex = 1;
    params.pszTitle = "Select File";
    params.uFlags = DLG_OPEN_SHOW_PREVIEW | DLG_OPEN_ALLOW_RESIZE;
    const int result = dialog.DoModalOpen(nullptr, &params);
    UnhookWindowsHookEx(s_hook);
    EXPECT_EQ(result, DLG_CANCEL);
    EXPECT_TRUE(s_panelSeen);
    EXPECT_STREQ(s_widthLabel, "Breite:");
    EXPECT_STREQ(s_cancelButton, "Abbrechen");
    EXPECT_TRUE(s_focusId == edt1 || s_focusId == cmb13 || s_focusParentId == cmb13)
        << "a typed name goes into the file name box, not control " << s_focusId << " (in " << s_focusParentId
        << ")";
}
