/*
 * Checks that message boxes, shell opens, help calls and common dialogs are routed to whichever
 * CUiSeam is current. The first two tests install a scripted seam on the stack, make framework
 * calls, then read the recorded calls back by index, in the order they were made. The seam has to
 * be installed before the first call, and leaving its scope puts the earlier one back.
 */
#include <gtest/gtest.h>
#include "framework/Afx.h"
#include "framework/CScriptedUiSeam.h"
#include <commdlg.h>

// Every modal element passes the replaceable seam: a scripted seam records
// what was asked and answers without showing anything.

namespace {

TEST(UiSeamTest, MessageBoxesAreRecordedAndAnsweredFromTheScript)
{
    CWinApp app("SeamApp");
    CScriptedUiSeam seam;
    seam.Install();
    seam.PushAnswer(IDNO);

    EXPECT_EQ(IDNO, AfxMessageBox("Save changes?", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(IDOK, AfxMessageBox("Done."));   // script used up: the default
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    wnd.MessageBox("Own text", "Own caption", MB_ICONEXCLAMATION);

    ASSERT_EQ(3, seam.m_nCalls);
    EXPECT_EQ(UiCallMessageBox, seam.m_calls[0].nKind);
    EXPECT_STREQ("Save changes?", seam.m_calls[0].szText);
    // The call gave no caption, so the application's name was recorded instead.
    EXPECT_STREQ("SeamApp", seam.m_calls[0].szCaption);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), seam.m_calls[0].nType);
    EXPECT_EQ(IDNO, seam.m_calls[0].nAnswer);
    // This has to be compared before DestroyWindow, which clears m_hWnd.
    EXPECT_EQ(wnd.m_hWnd, seam.m_calls[2].hOwner);
    EXPECT_STREQ("Own caption", seam.m_calls[2].szCaption);
    wnd.DestroyWindow();
}

TEST(UiSeamTest, ShellHelpAndCommonDialogsGoThroughTheSeam)
{
    CScriptedUiSeam seam;
    seam.Install();
    EXPECT_TRUE(UiShellOpen(NULL, "https://example.invalid/"));
    EXPECT_EQ(NULL, UiHelp(NULL, "C:\\Help\\x.chm", 0x0F, 42, TRUE));

    // Stands in for the dialog by filling the caller's record and returning TRUE, as if the user
    // had chosen a file.
    seam.m_pfnCommonDialog = [](UiCommonDialogKind nKind, void* pRecord, void*) -> BOOL {
        if (nKind != UiFileOpen)
            return FALSE;
        OPENFILENAMEA* pOfn = (OPENFILENAMEA*)pRecord;
        lstrcpynA(pOfn->lpstrFile, "C:\\chosen.vqf", pOfn->nMaxFile);
        return TRUE;
    };
    char szFile[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = szFile;
    // The hook copies at most this many characters, so it must match szFile.
    ofn.nMaxFile = MAX_PATH;
    EXPECT_TRUE(UiCommonDialog(UiFileOpen, &ofn));
    EXPECT_STREQ("C:\\chosen.vqf", szFile);

    ASSERT_EQ(3, seam.m_nCalls);
    EXPECT_EQ(UiCallShellOpen, seam.m_calls[0].nKind);
    EXPECT_STREQ("https://example.invalid/", seam.m_calls[0].szText);
    EXPECT_STREQ("open", seam.m_calls[0].szCaption);
    EXPECT_EQ(UiCallHelp, seam.m_calls[1].nKind);
    EXPECT_EQ(42u, seam.m_calls[1].dwData);
    EXPECT_EQ(1, seam.CountOf(UiCallCommonDialog));
}

TEST(UiSeamTest, UninstallingRestoresTheDefault)
{
    CUiSeam* pDefault = CUiSeam::Get();
    {
        CScriptedUiSeam seam;
        seam.Install();
        EXPECT_EQ(&seam, CUiSeam::Get());
    }
    EXPECT_EQ(pDefault, CUiSeam::Get());
}

} // namespace
