#include <gtest/gtest.h>
#include <string>
#include "framework/Afx.h"
#include "toolkit/controls/COXToolTipWnd.h"
#include "toolkit/controls/OXToolkitStrings.h"

// The toolkit's own tooltip: its window, tools, texts, size and position.

namespace {

static_assert(sizeof(COXToolTipWnd::ToolInfo) == (sizeof(void*) == 4 ? 56 : 80),
              "56 bytes of 32-bit fields; pointer-sized fields grow in the 64-bit build");

// A parent that answers TTN_NEEDTEXTA in one of the three ways.
class TextParent : public CWnd
{
public:
    enum Reply { Resource, Pointer, Buffer, Nothing } reply = Pointer;
    std::string text;
    UINT nLastToolID = 0;
    UINT nLastCode = 0;
    HWND hLastFrom = NULL;

    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_NOTIFY)
        {
            NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)lParam;
            nLastToolID = (UINT)wParam;
            nLastCode = pInfo->hdr.code;
            hLastFrom = pInfo->hdr.hwndFrom;
            if (reply == Resource)
            {
                pInfo->hinst = ::GetModuleHandleA(NULL);
                pInfo->lpszText = MAKEINTRESOURCEA(IDS_OXBM_SEPARATORBEFORE);
            }
            else if (reply == Pointer)
            {
                pInfo->lpszText = (LPSTR)text.c_str();
            }
            else if (reply == Buffer)
            {
                memset(pInfo->szText, 'x', sizeof(pInfo->szText));   // no room left for an end
            }
            return 0;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

// A tooltip whose monitors the test chooses.
class MonitorToolTip : public COXToolTipWnd
{
public:
    RECT rcMonitor = { 0, 0, 800, 600 };
    BOOL GetNearestMonitorRect(LPCRECT, LPRECT lpMonitor) override
    {
        *lpMonitor = rcMonitor;
        return TRUE;
    }
};

class ToolTipWndTest : public ::testing::Test
{
protected:
    TextParent m_parent;
    CWnd m_child;

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 100, 100, 400, 300, NULL, NULL));
        ASSERT_TRUE(m_child.CreateEx(0, AfxRegisterWndClass(0), "child", WS_CHILD, 50, 40, 100, 60, m_parent.m_hWnd,
                                     (HMENU)12));
    }
    void TearDown() override
    {
        m_child.DestroyWindow();
        m_parent.DestroyWindow();
        AfxDeleteTempMaps();
    }

    // Width and height of text in the tip's font, as DrawText and the extent see it.
    static SIZE Extent(COXToolTipWnd& tip, const char* pszText)
    {
        HDC hDC = ::GetDC(NULL);
        HFONT hFont = ::CreateFontIndirectA(&tip.GetTipLogFont());
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        SIZE size;
        ::GetTextExtentPoint32A(hDC, pszText, (int)strlen(pszText), &size);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
        ::ReleaseDC(NULL, hDC);
        return size;
    }
};

TEST_F(ToolTipWndTest, CreatesATopMostUnactivatedPopupOwnedByItsParent)
{
    COXToolTipWnd tip;
    ASSERT_TRUE(tip.Create(&m_parent));
    EXPECT_EQ((UINT)(CS_SAVEBITS | CS_CLASSDC), (UINT)::GetClassLongPtrA(tip.m_hWnd, GCL_STYLE));
    EXPECT_TRUE(::GetWindowLongA(tip.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(::GetWindowLongA(tip.m_hWnd, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(m_parent.m_hWnd, ::GetWindow(tip.m_hWnd, GW_OWNER));
    CRect rc;
    tip.GetWindowRect(&rc);
    EXPECT_EQ(CSize(10, 10), rc.Size());
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(MA_NOACTIVATE, tip.SendMessage(WM_MOUSEACTIVATE));
    EXPECT_TRUE(tip.IsDefaultFont());

    // A font of the caller's stays through setting changes; the status font follows them.
    LOGFONTA lf = tip.GetTipLogFont();
    lf.lfHeight = lf.lfHeight - 7;
    HFONT hFont = ::CreateFontIndirectA(&lf);
    tip.SendMessage(WM_SETFONT, (WPARAM)hFont);
    EXPECT_FALSE(tip.IsDefaultFont());
    tip.SendMessage(WM_SETTINGCHANGE);
    EXPECT_EQ(lf.lfHeight, tip.GetTipLogFont().lfHeight);
    EXPECT_NE((LRESULT)0, tip.SendMessage(WM_GETFONT));
    ::DeleteObject(hFont);
}

TEST_F(ToolTipWndTest, ToolsAreKeptInParentCoordinatesAndDeletedTogether)
{
    COXToolTipWnd tip;
    ASSERT_TRUE(tip.Create(&m_parent));
    EXPECT_FALSE(tip.AddTool(NULL, "x"));
    CRect rcTool(5, 6, 25, 26);   // child client coordinates
    ASSERT_TRUE(tip.AddTool(&m_child, "Child tool", rcTool, 7));
    ASSERT_TRUE(tip.AddTool(&m_child, "Same again", rcTool, 7));
    ASSERT_TRUE(tip.AddTool(&m_parent, LPSTR_TEXTCALLBACKA, NULL, 8));
    EXPECT_EQ(3, tip.GetToolCount());

    COXToolTipRecord* pChildTool = tip.FindTool(&m_child, 7);
    ASSERT_NE(nullptr, pChildTool);
    EXPECT_EQ(CRect(55, 46, 75, 66), CRect(pChildTool->rect));
    EXPECT_STREQ("Child tool", pChildTool->strText);
    COXToolTipRecord* pParentTool = tip.FindTool(&m_parent, 8);
    ASSERT_NE(nullptr, pParentTool);
    EXPECT_EQ(-1, pParentTool->nTextKind);
    EXPECT_EQ(CRect(0, 0, 400, 300), CRect(pParentTool->rect));   // window rectangle, parent client

    // Searching from the parent descends into the child's tool.
    COXToolTipWnd::ToolInfo info;
    ASSERT_TRUE(tip.HitTest(m_parent.m_hWnd, CPoint(60, 50), &info));
    EXPECT_EQ(sizeof(COXToolTipWnd::ToolInfo), info.cbSize);
    EXPECT_EQ(m_child.m_hWnd, info.hwnd);
    EXPECT_EQ(7u, info.uId);
    EXPECT_STREQ("Child tool", info.lpszText);
    ASSERT_TRUE(tip.HitTest(m_parent.m_hWnd, CPoint(10, 10), &info));
    EXPECT_EQ(m_parent.m_hWnd, info.hwnd);
    EXPECT_EQ(LPSTR_TEXTCALLBACKA, info.lpszText);
    EXPECT_FALSE(tip.HitTest(m_child.m_hWnd, CPoint(10, 10), NULL));

    tip.DelTool(&m_child, 7);
    EXPECT_EQ(1, tip.GetToolCount());
    EXPECT_EQ(nullptr, tip.FindTool(&m_child, 7));
}

TEST_F(ToolTipWndTest, TextsSplitAtCarriageReturns)
{
    struct Case
    {
        const char* pszText;
        int nIndex;
        const char* pszPart;
    } cases[] = {
        { "First\rSecond", 0, "First" }, { "First\rSecond", 1, "Second" }, { "Ends\r", 0, "Ends" },
        { "Ends\r", 1, "" },             { "\rLead", 0, "" },               { "One", 1, "" },
        { "a\rb\rc", 2, "c" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszPart, COXToolTipWnd::GetTextPart(c.pszText, c.nIndex, '\r')) << c.pszText << c.nIndex;
}

TEST_F(ToolTipWndTest, CallbackTextsComeFromTheParentInThreeWays)
{
    COXToolTipWnd tip;
    ASSERT_TRUE(tip.Create(&m_parent));
    ASSERT_TRUE(tip.AddTool(&m_child, LPSTR_TEXTCALLBACKA, NULL, 33));
    COXToolTipRecord* pTool = tip.FindTool(&m_child, 33);

    m_parent.reply = TextParent::Resource;
    EXPECT_STREQ("Put Separator Before", tip.GetToolText(pTool));
    EXPECT_EQ(33u, m_parent.nLastToolID);
    EXPECT_EQ((UINT)TTN_NEEDTEXTA, m_parent.nLastCode);
    EXPECT_EQ(tip.m_hWnd, m_parent.hLastFrom);

    m_parent.reply = TextParent::Pointer;
    m_parent.text = "Two parts\rThe second";
    EXPECT_STREQ("Two parts  ", tip.GetToolText(pTool));
    EXPECT_TRUE(tip.IsExpandable());

    // A full buffer keeps its last character as the end.
    m_parent.reply = TextParent::Buffer;
    EXPECT_EQ(std::string(79, 'x'), std::string(tip.GetToolText(pTool)));
    EXPECT_FALSE(tip.IsExpandable());

    m_parent.reply = TextParent::Nothing;
    EXPECT_STREQ("", tip.GetToolText(pTool));
    EXPECT_STREQ("", tip.GetToolText(NULL));
}

TEST_F(ToolTipWndTest, SizeIsTheWidestLineWithRoomForTheTriangleAndMargins)
{
    COXToolTipWnd tip;
    ASSERT_TRUE(tip.Create(&m_parent));
    // The wrapping width is the line with room for the triangle; the text
    // measured there gives the size, margins added.
    SIZE padded = Extent(tip, "Short  ");
    SIZE one = Extent(tip, "Short");
    CRect rc = tip.CalcTipSize("Short", 0);
    EXPECT_EQ(0, rc.left);
    EXPECT_GE(rc.Width(), one.cx + 5);
    EXPECT_LE(rc.Width(), padded.cx + 5);
    EXPECT_EQ(one.cy + 5, rc.Height());

    // An empty line does not end the measuring of the lines after it: the
    // long line fits on one line.
    SIZE longer = Extent(tip, "a much longer third line");
    rc = tip.CalcTipSize("a\n\na much longer third line", 0);
    EXPECT_GE(rc.Width(), longer.cx + 5);
    EXPECT_EQ(3 * one.cy + 5, rc.Height());

    // A maximum width wraps the text.
    rc = tip.CalcTipSize("word word word word word word", one.cx);
    EXPECT_LE(rc.Width(), one.cx + 5);
    EXPECT_GT(rc.Height(), one.cy + 5);
}

TEST_F(ToolTipWndTest, PositionStaysOnTheNearestMonitor)
{
    MonitorToolTip tip;
    ASSERT_TRUE(tip.Create(&m_parent));
    ASSERT_TRUE(tip.AddTool(&m_child, "tool", NULL, 1));
    COXToolTipRecord* pTool = tip.FindTool(&m_child, 1);
    CRect rcChild;
    m_child.GetWindowRect(&rcChild);
    RECT size = { 0, 0, 120, 30 };

    struct Case
    {
        RECT rcMonitor;
        POINT pt;
        RECT rcExpected;
    } cases[] = {
        { { 0, 0, 800, 600 }, { 100, 120 }, { 100, 120, 220, 150 } },         // fits
        { { 0, 0, 800, 600 }, { 750, 120 }, { 680, 120, 800, 150 } },         // past the right edge
        { { -1024, 0, 0, 768 }, { -1100, 200 }, { -1024, 200, -904, 230 } },  // left of a left monitor
        { { 800, 0, 1600, 600 }, { 760, 300 }, { 800, 300, 920, 330 } },      // left of a right monitor
        // Below the bottom: directly above the tool's window.
        { { 0, 0, 800, 600 }, { 100, 590 }, { 100, rcChild.top - 30, 220, rcChild.top } },
    };
    for (const Case& c : cases)
    {
        tip.rcMonitor = c.rcMonitor;
        POINT pt = c.pt;
        EXPECT_EQ(CRect(c.rcExpected), tip.CalcTipPosition(&pt, pTool, &size)) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(ToolTipWndTest, ATipShowsAfterItsDelayAndHidesByTimeKeyAndLeaving)
{
    MonitorToolTip tip;
    tip.rcMonitor = { -4000, -4000, 4000, 4000 };
    ASSERT_TRUE(tip.Create(&m_parent));
    ASSERT_TRUE(tip.AddTool(&m_parent, "Open a file\rChooses a file and opens it", CRect(10, 10, 110, 60), 1));
    ASSERT_TRUE(tip.AddTool(&m_parent, "Plain", CRect(200, 10, 300, 60), 2));
    CPoint ptOver(100 + 60, 100 + 35);   // the parent's client starts at its window's corner
    ASSERT_TRUE(::SetCursorPos(ptOver.x, ptOver.y));
    POINT ptCursor;
    ::GetCursorPos(&ptCursor);
    if (CPoint(ptCursor) != ptOver)
        GTEST_SKIP() << "the cursor cannot be placed here";
    // Tools are found under the cursor: the parent must be on the screen.
    m_parent.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (::WindowFromPoint(ptOver) != m_parent.m_hWnd)
        GTEST_SKIP() << "another window lies over the test window";
    auto relay = [&](UINT nMessage, CPoint ptClient, WPARAM wParam = 0) {
        MSG msg = { m_parent.m_hWnd, nMessage, wParam, MAKELPARAM(ptClient.x, ptClient.y) };
        msg.pt = ptClient + CSize(100, 100);
        tip.RelayEvent(&msg);
    };
    auto tick = [&](UINT_PTR nTimer) { tip.SendMessage(WM_TIMER, nTimer); };
    auto windowRect = [&] {
        CRect rc;
        tip.GetWindowRect(&rc);
        return rc;
    };

    // Entering the tool starts the delay (timer 1); its end shows the tip
    // collapsed below the cursor and starts the polling (timer 2).
    relay(WM_MOUSEMOVE, CPoint(60, 35));
    EXPECT_EQ(tip.FindTool(&m_parent, 1), tip.GetCurrentTool());
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_TRUE(::KillTimer(tip.m_hWnd, COXToolTipWnd::ShowTimerID)) << "the delay runs";
    tick(COXToolTipWnd::ShowTimerID);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(ptOver + CSize(0, 20), windowRect().TopLeft());
    EXPECT_TRUE(tip.IsExpandable());
    EXPECT_TRUE(::KillTimer(tip.m_hWnd, COXToolTipWnd::PollTimerID)) << "the polling runs";

    // A click on the tip switches to the second part and back.
    int nCollapsed = windowRect().Width();
    tip.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_GT(windowRect().Width(), nCollapsed);
    EXPECT_EQ(ptOver + CSize(0, 20), windowRect().TopLeft());
    tip.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(nCollapsed, windowRect().Width());

    // Nine polls keep it, the tenth reaches the auto-hide time.
    for (int i = 1; i <= 9; i++)
    {
        tick(COXToolTipWnd::PollTimerID);
        ASSERT_TRUE(tip.IsWindowVisible()) << "poll " << i;
    }
    tick(COXToolTipWnd::PollTimerID);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(nullptr, tip.GetCurrentTool());

    // A key hides a shown tip at once.
    relay(WM_MOUSEMOVE, CPoint(60, 35));
    tick(COXToolTipWnd::ShowTimerID);
    ASSERT_TRUE(tip.IsWindowVisible());
    relay(WM_KEYDOWN, CPoint(0, 0), 'A');
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(nullptr, tip.GetCurrentTool());

    // Leaving a plain tool ends its tip at the next tick.
    CPoint ptPlain(100 + 250, 100 + 35);
    ::SetCursorPos(ptPlain.x, ptPlain.y);
    relay(WM_MOUSEMOVE, CPoint(250, 35));
    tick(COXToolTipWnd::ShowTimerID);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_FALSE(tip.IsExpandable());
    ::SetCursorPos(100 + 350, 100 + 250);
    relay(WM_MOUSEMOVE, CPoint(350, 250));
    EXPECT_EQ(nullptr, tip.GetCurrentTool());
    tick(COXToolTipWnd::PollTimerID);
    EXPECT_FALSE(tip.IsWindowVisible());
    ::KillTimer(tip.m_hWnd, COXToolTipWnd::ShowTimerID);
    ::KillTimer(tip.m_hWnd, COXToolTipWnd::PollTimerID);
}

} // namespace
