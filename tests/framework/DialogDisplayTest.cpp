// On a real display: a framework dialog run modally is painted while its
// modal loop runs (caption, face and the text of its controls), read back
// through the screen.
#include <gtest/gtest.h>
#include "framework/CDialog.h"
#include "framework/CFrameWnd.h"
#include "TestDialogTemplate.h"

namespace {

enum { IdLabel = 100, ReadTimer = 1 };

struct ScreenPixels
{
    COLORREF caption = CLR_INVALID;
    COLORREF face = CLR_INVALID;
    bool labelInk = false;
};

bool IsInk(COLORREF c)
{
    return c != CLR_INVALID && GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60;
}

class CProbeDialog : public CDialog
{
public:
    ScreenPixels m_seen;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // A timer comes only once the queue holds no paint: by then the loop has painted all.
        SetTimer(ReadTimer, 300, NULL);
        return TRUE;
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        KillTimer(ReadTimer);
        ReadScreen();
        EndDialog(IDOK);
    }
    void ReadScreen()
    {
        ::GdiFlush();
        CRect window, client, label;
        GetWindowRect(&window);
        GetClientRect(&client);
        ClientToScreen(&client);
        ::GetWindowRect(::GetDlgItem(m_hWnd, IdLabel), &label);
        HDC hScreen = ::GetDC(NULL);
        m_seen.caption = ::GetPixel(hScreen, window.CenterPoint().x, (window.top + client.top) / 2);
        m_seen.face = ::GetPixel(hScreen, client.right - 4, client.bottom - 4);
        for (int y = label.top; y < label.bottom && !m_seen.labelInk; y++)
            for (int x = label.left; x < label.right && !m_seen.labelInk; x++)
                m_seen.labelInk = IsInk(::GetPixel(hScreen, x, y));
        ::ReleaseDC(NULL, hScreen);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// The owner is a frame, as in the programs: the dialog sits over it, the frame disabled.
TEST(DialogDisplayTest, ModalDialogIsPaintedWhileItsLoopRuns)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, "Owner", WS_OVERLAPPEDWINDOW, CRect(40, 40, 540, 460)));
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();

    TestDialogTemplate tmpl(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 180, 80, "Probe");
    tmpl.Add(IdLabel, TestDialogTemplate::Static, "Label", SS_LEFT, 10, 10, 160, 20);
    tmpl.Add(IDOK, TestDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON, 120, 55, 50, 14);
    CProbeDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(tmpl.Get(), pFrame));
    EXPECT_EQ(IDOK, dlg.RunModal());

    EXPECT_EQ(::GetSysColor(COLOR_ACTIVECAPTION), dlg.m_seen.caption);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), dlg.m_seen.face);
    EXPECT_TRUE(dlg.m_seen.labelInk);
    pFrame->DestroyWindow();
}

} // namespace
