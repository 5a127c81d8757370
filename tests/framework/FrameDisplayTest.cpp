#include <gtest/gtest.h>
#include "framework/Afx.h"

// On a real display: a frame with a menu bar lays out its view, and the
// view's OnDraw output reaches the screen where the layout put it.

namespace {

class RedView : public CView
{
public:
    virtual void OnDraw(CDC* pDC)
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, RGB(255, 0, 0));
    }
};

TEST(FrameDisplayTest, ViewPaintsTheFramesClientArea)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, "Display", WS_OVERLAPPEDWINDOW, CRect(40, 40, 340, 260)));
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    bar.AppendMenu(MF_STRING, ID_APP_ABOUT, "&About");
    pFrame->SetMenu(&bar);
    RedView* pView = new RedView;
    ASSERT_TRUE(pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST));
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    pFrame->SetForegroundWindow();
    pFrame->UpdateWindow();
    MSG msg;
    for (int i = 0; i < 50 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE); i++)
        ::DispatchMessageA(&msg);
    ::GdiFlush();

    // The middle of the frame's client area, read back from the screen.
    CRect client;
    pFrame->GetClientRect(&client);
    CPoint centre = client.CenterPoint();
    pFrame->ClientToScreen(&centre);
    HDC hScreen = ::GetDC(NULL);
    COLORREF pixel = ::GetPixel(hScreen, centre.x, centre.y);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_EQ(RGB(255, 0, 0), pixel);

    pFrame->SetMenu(NULL);
    pFrame->DestroyWindow();
}

} // namespace
