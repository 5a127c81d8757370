/*
 * Checks how drag-and-drop callbacks turn into window messages and how the replies turn back into
 * effects and result codes. The tests call the drop target or drop source directly; ScriptedWnd
 * records a copy of what arrives and answers from a table, and the assertions then read both the
 * returned value and the recorded sequence. Scrolling tests also set the tick count through the
 * seam, so delays are exact and nothing sleeps. The last tests cover two process-wide values, the
 * arrow width and the common controls version, whose cached value must be reset between tests.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "framework/COleDataObject.h"
#include "framework/COleDataSource.h"
#include "toolkit/skins/ComctlVersion.h"
#include "toolkit/skins/COXMessageDropSource.h"
#include "toolkit/skins/COXMessageDropTarget.h"
#include "toolkit/skins/DropDownArrow.h"

// OLE callbacks arriving as window messages: the target's IDropTarget is
// driven directly, without a mouse, and a scripted window answers.

namespace {

// One recorded message. It starts zeroed and at most one of the two records is filled, depending
// on which group the message belongs to; scroll messages carry just wParam.
struct Received
{
    UINT nMessage;
    OXDROPTARGETINFO target;
    OXDROPSOURCEINFO source;
    WPARAM wParam;
};

// Answers the messages it has a scripted result for; the rest get reply 0.
class ScriptedWnd : public CWnd
{
public:
    // A message missing from this map counts as unanswered, which differs from one mapped to 0:
    // the latter still gets reply 1, as WM_OX_DRAGLEAVE does in one test.
    std::map<UINT, DWORD> answers;
    std::vector<Received> received;

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const Received& r : received)
            messages.push_back(r.nMessage);
        return messages;
    }

    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // lParam is cast according to these two ranges, so a message inside a range must carry
        // that group's record. WM_HSCROLL and WM_VSCROLL are recorded without touching lParam.
        bool bTarget = nMessage >= WM_OX_DRAGENTER && nMessage <= WM_OX_DROPEX;
        bool bSource = nMessage >= WM_OX_GIVEFEEDBACK && nMessage <= WM_OX_QUERYCONTINUEDRAG;
        if (bTarget || bSource || nMessage == WM_HSCROLL || nMessage == WM_VSCROLL)
        {
            Received r = {};
            r.nMessage = nMessage;
            r.wParam = wParam;
            if (bTarget)
                r.target = *(OXDROPTARGETINFO*)lParam;
            if (bSource)
                r.source = *(OXDROPSOURCEINFO*)lParam;
            // The copy is stored before the answer is written into the sender's record, so tests
            // can see what the sender had preset in dwResult.
            received.push_back(r);
            auto it = answers.find(nMessage);
            if (it == answers.end())
                return 0;
            if (bTarget)
                ((OXDROPTARGETINFO*)lParam)->dwResult = it->second;
            if (bSource)
                ((OXDROPSOURCEINFO*)lParam)->nResult = (LONG)it->second;
            return 1;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

POINTL Screen(int x, int y)
{
    POINTL pt = { x, y };
    return pt;
}

class MessageDropTest : public ::testing::Test
{
protected:
    // Declared first, so the application object is built before the window, source and target and
    // destroyed after them.
    CWinApp m_app{ "MessageDropTest" };
    ScriptedWnd m_wnd;
    COleDataSource m_source;
    COXMessageDropTarget m_target;
    IDropTarget* m_pTarget = nullptr;
    IDataObject* m_pData = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
        // Client area at (100, 100) on the screen, 200 x 150.
        ASSERT_TRUE(m_wnd.CreateEx(0, NULL, "target", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 250), NULL, 0));
        // What is dragged does not matter to the forwarding.
        m_source.CacheGlobalData(CF_TEXT, ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1));
        ASSERT_TRUE(m_target.Register(&m_wnd));
        m_pTarget = m_target.GetIDropTarget();
        m_pData = m_source.GetIDataObject(FALSE);
    }
    void TearDown() override
    {
        // The target is revoked while its window still exists and OLE is still initialized; the
        // window goes next, OLE last.
        m_target.Revoke();
        m_wnd.DestroyWindow();
        ::OleUninitialize();
        AfxDeleteTempMaps();
    }
};

// Reply 0 means the window did not answer, and the effects offered by the caller are then cut down
// to none. dwEffect is both input and output, so it is filled again before each call.
TEST_F(MessageDropTest, UnansweredMessagesRefuseTheDrag)
{
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    m_pTarget->DragEnter(m_pData, MK_LBUTTON, Screen(150, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
    dwEffect = DROPEFFECT_COPY;
    m_pTarget->DragOver(MK_LBUTTON, Screen(160, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
    dwEffect = DROPEFFECT_COPY;
    m_pTarget->Drop(m_pData, 0, Screen(160, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);

    // The drop fell through WM_OX_DROPEX to WM_OX_DROP.
    std::vector<UINT> expected = { WM_OX_DRAGSCROLL, WM_OX_DRAGENTER, WM_OX_DRAGSCROLL, WM_OX_DRAGOVER,
                                   WM_OX_DRAGOVER, WM_OX_DROPEX, WM_OX_DROP };
    // Entering and moving each ask about scrolling first. Drop sends one more WM_OX_DRAGOVER to
    // settle the effect, without a scroll question, before the two drop messages.
    EXPECT_EQ(expected, m_wnd.Messages());
}

TEST_F(MessageDropTest, EachCallbackArrivesWithItsRecord)
{
    // WM_OX_DROPEX is left out on purpose of this table, so the drop goes on to WM_OX_DROP. There
    // TRUE means accepted, and the effect stays the COPY that WM_OX_DRAGOVER gave.
    m_wnd.answers = { { WM_OX_DRAGENTER, DROPEFFECT_MOVE }, { WM_OX_DRAGOVER, DROPEFFECT_COPY },
                      { WM_OX_DRAGLEAVE, 0 }, { WM_OX_DROP, TRUE } };
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    m_pTarget->DragEnter(m_pData, MK_LBUTTON | MK_SHIFT, Screen(110, 120), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, dwEffect);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    m_pTarget->DragOver(MK_LBUTTON, Screen(150, 160), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);
    m_pTarget->DragLeave();
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    m_pTarget->DragEnter(m_pData, MK_LBUTTON, Screen(110, 120), &dwEffect);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    m_pTarget->Drop(m_pData, 0, Screen(140, 170), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);

    const std::vector<Received>& r = m_wnd.received;
    // Two entries make two messages each, the move two, the leave one, and the drop three (over,
    // drop-ex, drop): 4 + 2 + 1 + 3 = 10. The indexes below rely on this order.
    ASSERT_EQ(10u, r.size());
    const OXDROPTARGETINFO& enter = r[1].target;
    EXPECT_EQ(WM_OX_DRAGENTER, r[1].nMessage);
    EXPECT_EQ(0u, r[1].wParam);
    EXPECT_EQ(&m_wnd, enter.pWnd);
    EXPECT_NE(nullptr, enter.pDataObject);
    EXPECT_EQ((DWORD)(MK_LBUTTON | MK_SHIFT), enter.dwKeyState);
    // Points arrive in client coordinates: screen (110, 120) less the client origin (100, 100)
    // gives (10, 20). The drop at (140, 170) likewise gives (40, 70).
    EXPECT_EQ(10, enter.x);
    EXPECT_EQ(20, enter.y);
    EXPECT_EQ(0u, enter.dwResult);   // preset before the window answers
    EXPECT_EQ(WM_OX_DRAGLEAVE, r[4].nMessage);
    EXPECT_EQ(nullptr, r[4].target.pDataObject);
    const OXDROPTARGETINFO& dropEx = r[8].target;
    EXPECT_EQ(WM_OX_DROPEX, r[8].nMessage);
    // dropEffect is the window's reply to the WM_OX_DRAGOVER sent within the same Drop call, while
    // dropList is the full set the caller offered.
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, dropEx.dropEffect);
    EXPECT_EQ((DROPEFFECT)(DROPEFFECT_COPY | DROPEFFECT_MOVE), dropEx.dropList);
    EXPECT_EQ(0u, dropEx.dwResult);
    const OXDROPTARGETINFO& drop = r[9].target;
    EXPECT_EQ(WM_OX_DROP, r[9].nMessage);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, drop.dropEffect);
    EXPECT_EQ(40, drop.x);
    EXPECT_EQ(70, drop.y);
}

TEST_F(MessageDropTest, AnsweredDropExDecidesWithoutDrop)
{
    // The two answers differ so that the result shows which one counts: MOVE from the drag-over is
    // replaced by LINK from WM_OX_DROPEX, and no WM_OX_DROP follows.
    m_wnd.answers = { { WM_OX_DRAGOVER, DROPEFFECT_MOVE }, { WM_OX_DROPEX, DROPEFFECT_LINK } };
    DWORD dwEffect = DROPEFFECT_MOVE | DROPEFFECT_LINK;
    m_pTarget->DragEnter(m_pData, MK_LBUTTON, Screen(150, 150), &dwEffect);
    dwEffect = DROPEFFECT_MOVE | DROPEFFECT_LINK;
    m_pTarget->Drop(m_pData, 0, Screen(150, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_LINK, dwEffect);
    EXPECT_EQ(WM_OX_DROPEX, m_wnd.Messages().back());
}

// ---------------------------------------------------------------------------
// Scrolling while dragging over a window that is not a view.

class DragScrollTest : public MessageDropTest
{
protected:
    FakeToolkitSeam m_seam;
    UINT m_nDelay = 0;
    UINT m_nInterval = 0;

    void SetUp() override
    {
        MessageDropTest::SetUp();
        // The scroll timings are static members of COleDropTarget, shared by the whole process, so
        // they are saved here and put back in TearDown. The short values keep the ticks in the
        // tests small.
        m_nDelay = COleDropTarget::nScrollDelay;
        m_nInterval = COleDropTarget::nScrollInterval;
        COleDropTarget::nScrollDelay = 50;
        COleDropTarget::nScrollInterval = 20;
        m_wnd.ModifyStyle(0, WS_HSCROLL);
        // The style alone is not enough for scrolling: the bar needs a page size too, here 10 in a
        // range of 0 to 100.
        SCROLLINFO si = { sizeof(si), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0 };
        ::SetScrollInfo(m_wnd.m_hWnd, SB_HORZ, &si, FALSE);
        // SWP_FRAMECHANGED makes the window recalculate its frame, since a style change alone does
        // not make room for the scroll bar.
        m_wnd.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    void TearDown() override
    {
        COleDropTarget::nScrollDelay = m_nDelay;
        COleDropTarget::nScrollInterval = m_nInterval;
        MessageDropTest::TearDown();
    }
    POINTL ClientToScreenL(int x, int y)
    {
        POINT pt = { x, y };
        ::ClientToScreen(m_wnd.m_hWnd, &pt);
        return Screen(pt.x, pt.y);
    }
    // One DragOver at a chosen tick and client position. It offers copy, move and link afresh each
    // time, so a returned effect reflects this call and not the one before.
    DWORD OverAt(DWORD dwTick, int x, int y, DWORD dwKeys = MK_LBUTTON)
    {
        m_seam.dwTick = dwTick;
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        m_pTarget->DragOver(dwKeys, ClientToScreenL(x, y), &dwEffect);
        return dwEffect;
    }
    size_t Count(UINT nMessage) const
    {
        size_t n = 0;
        for (const Received& r : m_wnd.received)
            n += r.nMessage == nMessage;
        return n;
    }
};

// The point lies 2 pixels from the left edge and 4000 ticks pass, far beyond the delay of 50.
// Without a DROPEFFECT_SCROLL answer to WM_OX_DRAGSCROLL the drag is still treated as an ordinary
// one.
TEST_F(DragScrollTest, WindowThatDoesNotAskNeverScrolls)
{
    m_wnd.answers = { { WM_OX_DRAGOVER, DROPEFFECT_COPY } };
    DWORD dwEffect = DROPEFFECT_COPY;
    m_seam.dwTick = 1000;
    m_pTarget->DragEnter(m_pData, MK_LBUTTON, ClientToScreenL(2, 20), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, OverAt(5000, 2, 20));
    EXPECT_EQ(0u, Count(WM_HSCROLL));
}

// The wait is strict, meaning more than the set time must pass. Entry at 1000 with delay 50 gives
// nothing at 1050 and a scroll at 1051; from there the interval of 20 gives nothing at 1071 and a
// scroll at 1072.
TEST_F(DragScrollTest, DelayThenIntervalAndReentryOnLeavingTheBand)
{
    m_wnd.answers = { { WM_OX_DRAGSCROLL, DROPEFFECT_SCROLL }, { WM_OX_DRAGENTER, DROPEFFECT_MOVE },
                      { WM_OX_DRAGOVER, DROPEFFECT_MOVE } };
    int cyMiddle = 40;
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    m_seam.dwTick = 900;
    m_pTarget->DragEnter(m_pData, MK_LBUTTON, ClientToScreenL(100, cyMiddle), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, dwEffect);
    m_wnd.received.clear();

    // Into the left band: the window lets the drag go, the delay starts.
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE), OverAt(1000, 1, cyMiddle, MK_LBUTTON | MK_ALT));
    EXPECT_EQ(1u, Count(WM_OX_DRAGLEAVE));
    EXPECT_EQ(0u, Count(WM_HSCROLL));
    OverAt(1050, 1, cyMiddle);
    EXPECT_EQ(0u, Count(WM_HSCROLL));   // not more than the delay yet
    OverAt(1051, 1, cyMiddle);
    ASSERT_EQ(1u, Count(WM_HSCROLL));
    OverAt(1071, 1, cyMiddle);
    EXPECT_EQ(1u, Count(WM_HSCROLL));   // now the interval
    // Inside the band the effect follows the keys and not the window, which would have answered
    // MOVE: Ctrl gives copy, Ctrl+Shift link, and Alt gave move above.
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_COPY), OverAt(1072, 1, cyMiddle, MK_CONTROL));
    EXPECT_EQ(2u, Count(WM_HSCROLL));
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_LINK), OverAt(1073, 1, cyMiddle, MK_CONTROL | MK_SHIFT));
    // The window is told once that the drag left, however many calls arrive while the pointer
    // stays in the band.
    EXPECT_EQ(1u, Count(WM_OX_DRAGLEAVE));
    for (const Received& r : m_wnd.received)
    {
        if (r.nMessage == WM_HSCROLL)
        {
            EXPECT_EQ((WPARAM)SB_LINELEFT, r.wParam);
        }
    }

    // Back in the middle: the drag enters again and the window decides.
    m_wnd.received.clear();
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, OverAt(1100, 100, cyMiddle));
    std::vector<UINT> expected = { WM_OX_DRAGSCROLL, WM_OX_DRAGENTER, WM_OX_DRAGOVER };
    EXPECT_EQ(expected, m_wnd.Messages());
    // DragOver receives no data object from its caller, so the one for this second WM_OX_DRAGENTER
    // must have been kept since the real DragEnter.
    EXPECT_NE(nullptr, m_wnd.received[1].target.pDataObject);

    // A fresh entry into the band waits the full delay again.
    m_wnd.received.clear();
    OverAt(1200, 1, cyMiddle);
    // 30 ticks after entry is more than the interval of 20 but less than the delay of 50, so a
    // scroll here would mean the old timing state had survived.
    OverAt(1230, 1, cyMiddle);
    EXPECT_EQ(0u, Count(WM_HSCROLL));
    m_pTarget->DragLeave();
}

// The low byte of the code is the vertical direction and the high byte the horizontal one; 0xFF in
// a byte means no scrolling that way, so 0xFFFF means none at all. SB_LINEUP and SB_LINELEFT are
// 0, so the corner case yields 0, a valid code that carries both directions.
TEST(DragScrollCodeTest, BandsAndScrollBars)
{
    CWinApp app("DragScrollCodeTest");
    struct Case { const char* pszWhat; DWORD dwStyle; int x, y; UINT nCode; };
    // With a client area of 200 x 100 and an inset of 10, x = 195 falls in the right band (from
    // 190) and y = 95 in the bottom band (from 90).
    const int nInset = 10;
    const Case cases[] = {
        { "left band, horizontal bar", WS_HSCROLL, 3, 50, MAKEWORD(0xFF, SB_LINELEFT) },
        { "right band", WS_HSCROLL, 195, 50, MAKEWORD(0xFF, SB_LINERIGHT) },
        { "bottom band, horizontal bar only", WS_HSCROLL, 100, 95, 0xFFFF },
        { "bottom band, vertical bar", WS_VSCROLL, 100, 95, MAKEWORD(SB_LINEDOWN, 0xFF) },
        { "top band", WS_VSCROLL, 100, 2, MAKEWORD(SB_LINEUP, 0xFF) },
        { "corner: vertical wins", WS_HSCROLL | WS_VSCROLL, 2, 2, MAKEWORD(SB_LINEUP, SB_LINELEFT) },
        { "inside", WS_HSCROLL | WS_VSCROLL, 100, 50, 0xFFFF },
        { "outside the client area", WS_HSCROLL | WS_VSCROLL, -3, 50, 0xFFFF },
        { "no bars", 0, 3, 50, 0xFFFF },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        HWND hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | c.dwStyle, 0, 0, 300, 300, NULL, NULL, NULL, NULL);
        ASSERT_NE((HWND)NULL, hWnd);
        SCROLLINFO si = { sizeof(si), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0 };
        if (c.dwStyle & WS_HSCROLL)
            ::SetScrollInfo(hWnd, SB_HORZ, &si, FALSE);
        if (c.dwStyle & WS_VSCROLL)
            ::SetScrollInfo(hWnd, SB_VERT, &si, FALSE);
        // A client area of 200 x 100 whatever the bars take.
        RECT rcClient, rcWindow;
        ::GetClientRect(hWnd, &rcClient);
        ::GetWindowRect(hWnd, &rcWindow);
        ::SetWindowPos(hWnd, NULL, 0, 0, 200 + (rcWindow.right - rcWindow.left - rcClient.right),
                       100 + (rcWindow.bottom - rcWindow.top - rcClient.bottom), SWP_NOMOVE | SWP_NOZORDER);
        POINT pt = { c.x, c.y };
        EXPECT_EQ(c.nCode, COXMessageDropTarget::WindowScrollCode(hWnd, pt, nInset));
        ::DestroyWindow(hWnd);
    }
}

// The same point and style give two results. With page size 0 the bar is ignored; with 20 the left
// band answers.
TEST(DragScrollCodeTest, StyledBarWithoutPageDoesNotScroll)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_HSCROLL, 0, 0, 300, 300, NULL, NULL, NULL, NULL);
    SCROLLINFO si = { sizeof(si), SIF_RANGE | SIF_PAGE, 0, 100, 0, 0, 0 };
    ::SetScrollInfo(hWnd, SB_HORZ, &si, FALSE);
    POINT pt = { 2, 50 };
    EXPECT_EQ(0xFFFFu, COXMessageDropTarget::WindowScrollCode(hWnd, pt, 10));
    si.nPage = 20;
    ::SetScrollInfo(hWnd, SB_HORZ, &si, FALSE);
    EXPECT_EQ((UINT)MAKEWORD(0xFF, SB_LINELEFT), COXMessageDropTarget::WindowScrollCode(hWnd, pt, 10));
    ::DestroyWindow(hWnd);
}

// ---------------------------------------------------------------------------
// The drop source asks its owner.

TEST(MessageDropSourceTest, OwnerAnswersOrTheFrameworkDecides)
{
    CWinApp app("MessageDropSourceTest");
    ScriptedWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP, CRect(0, 0, 50, 50), NULL, 0));
    COXMessageDropSource source;
    EXPECT_EQ(nullptr, source.GetOwner());
    // Without an owner the framework's answers stand.
    EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(TRUE, 0));
    source.SetOwner(&owner);

    // The owner now gets the questions but has no scripted answers, so its reply 0 leads to the
    // same defaults as having no owner.
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_COPY));
    EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(TRUE, MK_LBUTTON));
    EXPECT_FALSE(source.OnBeginDrag(&owner));   // no button is down

    // S_OK is 0, so the result field alone could not show that the owner answered; the reply value
    // of 1 does. The other two answers contradict the defaults: a drop despite Escape, and a drag
    // begun with no button down.
    owner.answers = { { WM_OX_GIVEFEEDBACK, (DWORD)S_OK }, { WM_OX_QUERYCONTINUEDRAG, (DWORD)DRAGDROP_S_DROP },
                      { WM_OX_BEGINDRAG, TRUE } };
    owner.received.clear();
    EXPECT_EQ(S_OK, source.GiveFeedback(DROPEFFECT_MOVE));
    EXPECT_EQ(DRAGDROP_S_DROP, source.QueryContinueDrag(TRUE, MK_RBUTTON));
    EXPECT_TRUE(source.OnBeginDrag(&owner));
    const std::vector<Received>& r = owner.received;
    ASSERT_EQ(3u, r.size());
    EXPECT_EQ(WM_OX_GIVEFEEDBACK, r[0].nMessage);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, r[0].source.dropEffect);
    EXPECT_EQ(WM_OX_QUERYCONTINUEDRAG, r[1].nMessage);
    EXPECT_TRUE(r[1].source.bEscapePressed);
    EXPECT_EQ((DWORD)MK_RBUTTON, r[1].source.dwKeyState);
    EXPECT_EQ(WM_OX_BEGINDRAG, r[2].nMessage);
    EXPECT_EQ(&owner, r[2].source.pWnd);
    owner.DestroyWindow();
    AfxDeleteTempMaps();
}

// ---------------------------------------------------------------------------
// Process-wide metrics.

TEST(DropDownArrowTest, MarlettSixHasAWidth)
{
    // The width depends on the system's fonts and metrics, so it is checked against bounds rather
    // than one number.
    int nWidth = OXGetDropDownArrowWidth();
    EXPECT_GT(nWidth, 0);
    EXPECT_LE(nWidth, 2 * ::GetSystemMetrics(SM_CYMENUCHECK));
}

// The version is cached for the whole process and setting 0 makes the next query read it again.
// Clearing it on both sides keeps a faked version from reaching other tests, and an earlier one
// from reaching these.
class ComctlVersionTest : public ::testing::Test
{
protected:
    FakeToolkitSeam m_seam;
    void SetUp() override { OXSetComctlVersion(0); }
    void TearDown() override { OXSetComctlVersion(0); }
};

TEST_F(ComctlVersionTest, ReadOnceFromTheVersionExport)
{
    m_seam.comctl = FakeToolkitSeam::ComctlVersion;
    // The major version sits in the high word and the minor in the low word: 6 and 10 give
    // 0x6000A.
    EXPECT_EQ(0x6000Au, OXGetComctlVersion());
    // DLLVERSIONINFO holds five DWORDs, so its size field must be 20.
    EXPECT_EQ(20u, m_seam.dwLastVersionSize);
    m_seam.dwComctlMajor = 5;
    EXPECT_EQ(0x6000Au, OXGetComctlVersion());   // read once
    EXPECT_EQ(0, m_seam.nComctlLoads);           // it was loaded already
    OXSetComctlVersion(0x40047);
    EXPECT_EQ(0x40047u, OXGetComctlVersion());
}

// Each case is checked twice: through the probe, which reports the error code, and through the
// cached query, which turns a failure or a missing export into 4.0. A missing export is no error
// to the probe.
TEST_F(ComctlVersionTest, FallbacksAndTheLibraryItLoaded)
{
    struct Case { const char* pszWhat; FakeToolkitSeam::ComctlMode mode; HRESULT hr; DWORD dwVersion; bool bFreed; };
    const Case cases[] = {
        { "no export: 4.0", FakeToolkitSeam::ComctlNoExport, S_OK, 0x40000, false },
        { "failing call", FakeToolkitSeam::ComctlFailingCall, E_FAIL, 0x40000, false },
        { "cannot be loaded", FakeToolkitSeam::ComctlMissing, E_FAIL, 0x40000, false },
        { "loaded by the probe", FakeToolkitSeam::ComctlNotLoaded, S_OK, 0x6000A, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_seam.comctl = c.mode;
        m_seam.freed.clear();
        DWORD dwMajor = 0, dwMinor = 0;
        EXPECT_EQ(c.hr, ProbeComctlVersion(&dwMajor, &dwMinor));
        // Compared before OXGetComctlVersion is called, since that may probe again and add to the
        // list. The library is released just when the probe itself loaded it.
        EXPECT_EQ(c.bFreed, m_seam.freed == std::vector<std::string>{ "comctl32" });
        OXSetComctlVersion(0);
        EXPECT_EQ(c.dwVersion, OXGetComctlVersion());
    }
    DWORD dwMinor = 0;
    EXPECT_EQ(E_INVALIDARG, ProbeComctlVersion(NULL, &dwMinor));
}

TEST_F(ComctlVersionTest, TheSystemsLibraryHasTheNewCommonControls)
{
    // The installed version varies between machines, so a lower bound is checked.
    EXPECT_GE(OXGetComctlVersion(), OXComctlVersion471);
}

}  // namespace
