/*
 * Exercises the window framework against real windows, most of them hidden. The test classes log
 * each handler they enter into g_events or g_notes, and the tests compare that log with the exact
 * order expected. WndTest clears the log and counter before each test and drains the message queue
 * and temporary maps after it. ReflectionTest builds on it with one parent and two controls, and
 * sends the parent the messages a control would. Tests clear the log between steps, so each
 * comparison covers one action.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Afx.h"

// Window objects: creation hook, ownership on destruction, handle maps,
// subclassing, reflection of notifications to controls, owner-drawn menus.

namespace {

// Shared by the TraceWnd objects, so two of them alive in one test write into the same log.
std::vector<std::string> g_events;

// Logs its creation, sizing and destruction in arrival order and answers two custom messages with
// values computed from their parameters. A test can thus tell from the result alone that its
// handler ran.
class TraceWnd : public CWnd
{
public:
    BOOL m_bFailCreate = FALSE;
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        // A handle already present here shows that the object was attached before its first
        // message was dispatched, not after CreateEx returned.
        g_events.push_back(std::string("nccreate:") + (m_hWnd != NULL ? "attached" : "detached"));
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        g_events.push_back(std::string("create:") + (FromHandlePermanent(m_hWnd) == this ? "mapped" : "unmapped"));
        // Returning -1 from WM_CREATE makes Windows destroy the half-made window and
        // CreateWindowExA return NULL.
        if (m_bFailCreate)
            return -1;
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT, int cx, int cy) { g_events.push_back("size:" + std::to_string(cx) + "x" + std::to_string(cy)); }
    afx_msg LRESULT OnCustom(WPARAM wParam, LPARAM lParam) { return (LRESULT)(wParam + lParam); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return (LRESULT)(wParam * 2); }
    // Logs and does not delete the object, which the tests rely on because they keep TraceWnd on
    // the stack.
    virtual void PostNcDestroy() { g_events.push_back("postncdestroy"); }
    DECLARE_MESSAGE_MAP()
};

// Windows hands out this number at run time, so the message map entry names the variable instead
// of a constant.
UINT g_nRegistered = ::RegisterWindowMessageA("VqWndTestRegistered");

BEGIN_MESSAGE_MAP(TraceWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 7, OnCustom)
    ON_REGISTERED_MESSAGE(g_nRegistered, OnRegistered)
END_MESSAGE_MAP()

int g_nFramesDeleted = 0;

// Counts destructor runs, the only way a test can see that a frame deleted itself once its pointer
// is no longer usable.
class CountedFrame : public CFrameWnd
{
public:
    ~CountedFrame() { g_nFramesDeleted++; }
};

class WndTest : public ::testing::Test
{
protected:
    void SetUp() override { g_events.clear(); g_nFramesDeleted = 0; }
    // Messages still queued, a quit message included, would otherwise reach the next test's loop.
    // The temporary wrappers go last, since dispatching could create more of them.
    void TearDown() override
    {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        AfxDeleteTempMaps();
    }
};

TEST_F(WndTest, ObjectSeesItsFirstMessagesAndMappedHandlers)
{
    TraceWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "trace", WS_POPUP, 0, 0, 40, 30, NULL, NULL));
    // Stops the test before the indexing below. At least two is enough, as creation may log a size
    // event as well.
    ASSERT_GE(g_events.size(), 2u);
    EXPECT_EQ("nccreate:attached", g_events[0]);
    EXPECT_EQ("create:mapped", g_events[1]);
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.m_hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));

    g_events.clear();
    wnd.MoveWindow(0, 0, 70, 50);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ("size:70x50", g_events.back());   // popup without frame: client = window
    // OnCustom adds its parameters, 5 + 7 = 12, and OnRegistered doubles the first, 21 * 2 = 42,
    // so both kinds of map entry reached their handler and returned its result.
    EXPECT_EQ(12, wnd.SendMessage(WM_USER + 7, 5, 7));
    EXPECT_EQ(42, wnd.SendMessage(g_nRegistered, 21, 0));

    // With the log emptied, the size check below proves that destruction notifies the object
    // exactly once.
    g_events.clear();
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(NULL, wnd.m_hWnd);
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ("postncdestroy", g_events[0]);
}

TEST_F(WndTest, FailedCreationCleansUpAndReportsFailure)
{
    TraceWnd wnd;
    wnd.m_bFailCreate = TRUE;
    EXPECT_FALSE(wnd.CreateEx(0, NULL, "fails", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(NULL, wnd.m_hWnd);
    // The last entry is tested because the creation events come before it: the window existed for
    // a while and was then torn down.
    EXPECT_EQ("postncdestroy", g_events.back());

    // A window class that does not exist: the hook never runs.
    g_events.clear();
    TraceWnd wnd2;
    EXPECT_FALSE(wnd2.CreateEx(0, "NoSuchClassVq", "x", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(NULL, wnd2.m_hWnd);
    // No window ever existed, so no message could have led to this call. The failure path itself
    // makes it, and only once.
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ("postncdestroy", g_events[0]);
}

// Destroys a frame through the plain Windows call and checks which objects go with it. The frame
// must come from the heap because it deletes itself.
TEST_F(WndTest, FramesAndViewsDeleteThemselvesPlainWindowsDoNot)
{
    CountedFrame* pFrame = new CountedFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    CWnd* pPlain = new CWnd;
    ASSERT_TRUE(pPlain->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), pFrame, 1));
    // Both handles are copied first: after the destroy pFrame points to freed memory and pPlain
    // has lost its handle, yet the map lookups still need the old values.
    HWND hPlain = pPlain->m_hWnd;
    HWND hFrame = pFrame->m_hWnd;

    ::DestroyWindow(hFrame);
    EXPECT_EQ(1, g_nFramesDeleted);
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hFrame));
    // The plain child lost its window but the object is still ours.
    EXPECT_EQ(NULL, pPlain->m_hWnd);
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hPlain));
    delete pPlain;
}

// The reverse direction: the destructor takes down a window that is still attached and removes its
// map entry.
TEST_F(WndTest, DeletingAnObjectDestroysItsWindow)
{
    CWnd* pWnd = new CWnd;
    ASSERT_TRUE(pWnd->CreateEx(0, NULL, "w", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    HWND hWnd = pWnd->m_hWnd;
    delete pWnd;
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(WndTest, TemporaryWrappersLiveUntilIdle)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE((HWND)NULL, hWnd);
    // The window was made by a direct Windows call, so no object is registered for it and only
    // FromHandle can supply a wrapper.
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hWnd));
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWnd, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));   // one wrapper per handle
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
    // pTemp dangles from here on and must not be used again.
    AfxDeleteTempMaps();
    // The handle is untouched; a new wrapper comes on demand.
    EXPECT_TRUE(::IsWindow(hWnd));
    CWnd* pAgain = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pAgain);
    // Compares the handle and not the wrapper's address, since the new wrapper may well land in
    // the memory the old one left.
    EXPECT_EQ(hWnd, pAgain->m_hWnd);
    ::DestroyWindow(hWnd);
}

// Puts a TraceWnd in front of an existing edit control, checks that both get their messages, then
// takes it away again.
TEST_F(WndTest, SubclassedWindowKeepsItsOwnBehaviour)
{
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "abc", WS_POPUP, 0, 0, 50, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE((HWND)NULL, hEdit);
    TraceWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hEdit));
    EXPECT_EQ(42, wnd.SendMessage(g_nRegistered, 21, 0));
    // Messages without an entry reach the edit control's own procedure.
    wnd.SetWindowText("hello");
    CString strText;
    wnd.GetWindowText(strText);
    EXPECT_STREQ("hello", strText);
    EXPECT_EQ(hEdit, wnd.UnsubclassWindow());
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hEdit));
    // The same message gave 42 while subclassed. Now the edit control gets it directly and returns
    // 0 for a message it does not know.
    EXPECT_EQ(0, ::SendMessageA(hEdit, g_nRegistered, 21, 0));
    ::DestroyWindow(hEdit);
}

TEST_F(WndTest, ParentFrameAndOwner)
{
    // Allocated with new and never deleted here, because the frame deletes itself when
    // DestroyWindow runs at the end.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, "f", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    CWnd outer, inner;
    ASSERT_TRUE(outer.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 50, 50), pFrame, 10));
    ASSERT_TRUE(inner.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &outer, 11));
    // The search climbs from inner past outer, which is no frame, to pFrame.
    EXPECT_EQ(pFrame, (CWnd*)inner.GetParentFrame());
    EXPECT_EQ(pFrame, (CWnd*)inner.GetTopLevelFrame());
    EXPECT_EQ(pFrame->m_hWnd, inner.GetTopLevelParent()->m_hWnd);
    // No owner has been set yet, so the parent window is returned. After SetOwner the frame takes
    // its place.
    EXPECT_EQ(outer.m_hWnd, inner.GetOwner()->m_hWnd);
    inner.SetOwner(pFrame);
    EXPECT_EQ(pFrame, inner.GetOwner());
    // Window 11 is a grandchild of the frame, so the search has to go below the direct children.
    EXPECT_EQ(&inner, pFrame->GetDescendantWindow(11, TRUE));
    CWnd* pNull = NULL;
    EXPECT_EQ(NULL, pNull->GetSafeHwnd());
    pFrame->DestroyWindow();
}

// ---------------------------------------------------------------------------
// Reflection.

std::string g_notes;

// A control that handles its own notifications when the parent hands them back. Each handler
// appends a distinct note, so g_notes shows who handled a message and in what order.
class ReflectingButton : public CWnd
{
public:
    // When TRUE the two Ex handlers return FALSE, which lets the parent's entry run after the
    // child's.
    BOOL m_bPassOn = FALSE;
    afx_msg void OnClickedPlain() { g_notes += "child;"; }
    afx_msg BOOL OnClickedEx() { g_notes += "childEx;"; return !m_bPassOn; }
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        g_notes += "ctlcolor" + std::to_string(nCtlColor) + (pDC != NULL ? ";" : "(nodc);");
        // A stock brush belongs to the system, so nobody has to delete it, and the test can fetch
        // the same handle to compare.
        return (HBRUSH)::GetStockObject(BLACK_BRUSH);
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT) { g_notes += "drawitem;"; }
    // The handlers write different results, 77 and 9 here and 5 in the parent, so the value that
    // comes back tells whose answer stood.
    afx_msg void OnNotifyReflect(NMHDR*, LRESULT* pResult) { g_notes += "childNotify;"; *pResult = 77; }
    afx_msg BOOL OnNotifyReflectEx(NMHDR*, LRESULT* pResult) { g_notes += "childNotifyEx;"; *pResult = 9; return !m_bPassOn; }
    afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { g_notes += "measure;"; lpMIS->itemHeight = 19; }
    afx_msg int CompareItem(LPCOMPAREITEMSTRUCT) { g_notes += "compare;"; return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
    ON_CONTROL_REFLECT(BN_DOUBLECLICKED, OnClickedPlain)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
    ON_NOTIFY_REFLECT(NM_CLICK, OnNotifyReflect)
    ON_NOTIFY_REFLECT_EX(NM_RCLICK, OnNotifyReflectEx)
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
END_MESSAGE_MAP()

class ParentWnd : public CWnd
{
public:
    afx_msg void OnChildClicked() { g_notes += "parent;"; }
    afx_msg void OnChildDoubleClicked() { g_notes += "parentDbl;"; }
    afx_msg void OnRangeClicked(UINT nID) { g_notes += "range" + std::to_string(nID) + ";"; }
    afx_msg void OnChildNotify(NMHDR*, LRESULT* pResult) { g_notes += "parentNotify;"; *pResult = 5; }
    afx_msg BOOL OnNotifyRange(UINT nID, NMHDR*, LRESULT*) { g_notes += "notifyRange" + std::to_string(nID) + ";"; return FALSE; }
    DECLARE_MESSAGE_MAP()
};

// Control 100 has exact entries and 200 to 210 have range entries, so the two controls of the
// fixture, 100 and 205, take different routes.
BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
    ON_BN_CLICKED(100, OnChildClicked)
    ON_BN_DOUBLECLICKED(100, OnChildDoubleClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 200, 210, OnRangeClicked)
    ON_NOTIFY(NM_CLICK, 100, OnChildNotify)
    ON_NOTIFY(NM_DBLCLK, 100, OnChildNotify)
    ON_NOTIFY(NM_RCLICK, 100, OnChildNotify)
    ON_NOTIFY_EX_RANGE(NM_RCLICK, 200, 210, OnNotifyRange)
END_MESSAGE_MAP()

class ReflectionTest : public WndTest
{
protected:
    ParentWnd m_parent;
    ReflectingButton m_child;
    CWnd m_other;   // a control without reflection entries

    // A failed assertion here keeps the test body from running. None of the windows is visible, so
    // no real painting adds notes to those a test provokes.
    void SetUp() override
    {
        WndTest::SetUp();
        g_notes.clear();
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
        ASSERT_TRUE(m_child.CreateEx(0, "BUTTON", "b", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 20, 20), &m_parent, 100));
        ASSERT_TRUE(m_other.CreateEx(0, "BUTTON", "o", WS_CHILD, CRect(0, 30, 20, 50), &m_parent, 205));
    }
    void TearDown() override
    {
        // Destroying the parent destroys both controls too. It comes before the base clean-up so
        // that messages left over from it are drained as well.
        m_parent.DestroyWindow();
        WndTest::TearDown();
    }
    // Builds the message a control sends its parent: the control's ID in the low word, the code in
    // the high word and its window handle in lParam. A click on m_child is thus ID 100 with code
    // 0.
    LRESULT Command(CWnd& from, UINT nCode)
    {
        return m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(from.GetDlgCtrlID(), nCode), (LPARAM)from.m_hWnd);
    }
    LRESULT Notify(CWnd& from, int nCode)
    {
        // The NM_ codes are negative when read as int, and the cast to UINT restores the form the
        // header holds. The record may live on the stack because SendMessage returns only after it
        // has been handled.
        NMHDR hdr = { from.m_hWnd, (UINT_PTR)from.GetDlgCtrlID(), (UINT)nCode };
        return m_parent.SendMessage(WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr);
    }
};

TEST_F(ReflectionTest, ReflectedCommandsAndExFallThrough)
{
    Command(m_child, BN_CLICKED);        // _EX returning TRUE: the parent never sees it
    EXPECT_EQ("childEx;", g_notes);

    g_notes.clear();
    m_child.m_bPassOn = TRUE;            // _EX returning FALSE: the parent handles it too
    Command(m_child, BN_CLICKED);
    EXPECT_EQ("childEx;parent;", g_notes);

    g_notes.clear();
    Command(m_child, BN_DOUBLECLICKED);  // plain reflection always takes it
    EXPECT_EQ("child;", g_notes);

    g_notes.clear();
    Command(m_other, BN_CLICKED);        // no reflection: the parent's range entry
    EXPECT_EQ("range205;", g_notes);
}

TEST_F(ReflectionTest, ReflectedNotificationsKeepTheirResult)
{
    // The value the child stores through pResult becomes the return value of the parent's
    // SendMessage.
    EXPECT_EQ(77, Notify(m_child, NM_CLICK));
    EXPECT_EQ("childNotify;", g_notes);

    g_notes.clear();
    EXPECT_EQ(5, Notify(m_child, NM_DBLCLK));   // not reflected: the parent's
    EXPECT_EQ("parentNotify;", g_notes);

    g_notes.clear();
    // The result is not compared because OnNotifyRange leaves pResult alone.
    Notify(m_other, NM_RCLICK);
    EXPECT_EQ("notifyRange205;", g_notes);
}

TEST_F(ReflectionTest, ColourAndDrawingReachTheControl)
{
    HDC hDC = ::GetDC(m_parent.m_hWnd);
    // The control is named by lParam. The 3 in the expected note is the message's distance from
    // the first of its group, 0x0135 - 0x0132.
    LRESULT hBrush = m_parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)m_child.m_hWnd);
    EXPECT_EQ((LRESULT)::GetStockObject(BLACK_BRUSH), hBrush);
    EXPECT_EQ("ctlcolor3;", g_notes);   // CTLCOLOR_BTN
    ::ReleaseDC(m_parent.m_hWnd, hDC);

    g_notes.clear();
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 100;
    dis.hwndItem = m_child.m_hWnd;
    m_parent.SendMessage(WM_DRAWITEM, 100, (LPARAM)&dis);
    EXPECT_EQ("drawitem;", g_notes);
}

TEST_F(ReflectionTest, ReflectedNotifyExFallsThroughAndItemMessagesReachTheControl)
{
    EXPECT_EQ(9, Notify(m_child, NM_RCLICK));   // _EX returning TRUE keeps the child's result
    EXPECT_EQ("childNotifyEx;", g_notes);

    g_notes.clear();
    m_child.m_bPassOn = TRUE;                    // FALSE: the parent handles it too
    // The child stores 9 first and the parent then overwrites it with 5, so the last handler's
    // result is returned.
    EXPECT_EQ(5, Notify(m_child, NM_RCLICK));
    EXPECT_EQ("childNotifyEx;parentNotify;", g_notes);

    g_notes.clear();
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = 100;
    // This structure carries no window handle, so the control has to be found through its ID, 100.
    // The compare message below does carry one in hwndItem.
    m_parent.SendMessage(WM_MEASUREITEM, 100, (LPARAM)&mis);
    EXPECT_EQ(19u, mis.itemHeight);
    COMPAREITEMSTRUCT cis = {};
    cis.CtlType = ODT_LISTBOX;
    cis.CtlID = 100;
    cis.hwndItem = m_child.m_hWnd;
    EXPECT_EQ(-1, (int)m_parent.SendMessage(WM_COMPAREITEM, 100, (LPARAM)&cis));
    EXPECT_EQ("measure;compare;", g_notes);
}

// ---------------------------------------------------------------------------
// Owner-drawn menu items.

class OwnerDrawMenu : public CMenu
{
public:
    int m_nMeasured = 0;
    int m_nDrawn = 0;
    // The odd sizes, 33 by 11, let a test recognise that this override filled the structure.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { m_nMeasured++; lpMIS->itemWidth = 33; lpMIS->itemHeight = 11; }
    virtual void DrawItem(LPDRAWITEMSTRUCT) { m_nDrawn++; }
};

TEST_F(WndTest, OwnerDrawnMenuItemsReachTheirMenu)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, "menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    OwnerDrawMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    // For an owner-drawn item the last argument is item data handed back to the owner, not a
    // string.
    popup.AppendMenu(MF_OWNERDRAW, 501, (LPCSTR)1);
    bar.AppendMenu(MF_POPUP, (UINT_PTR)popup.m_hMenu, "&File");
    // The bar owns the pop-up now; only the bar is destroyed at the end.
    ASSERT_TRUE(pFrame->SetMenu(&bar));

    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemID = 501;
    // Again no handle in the structure: the frame has to look for item 501 through its menu bar,
    // into the pop-up.
    pFrame->SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis);
    EXPECT_EQ(1, popup.m_nMeasured);
    EXPECT_EQ(33u, mis.itemWidth);

    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = 501;
    // A menu draw message does name its menu, with the HMENU passed in the window field.
    dis.hwndItem = (HWND)popup.m_hMenu;
    pFrame->SendMessage(WM_DRAWITEM, 0, (LPARAM)&dis);
    EXPECT_EQ(1, popup.m_nDrawn);

    EXPECT_EQ(&popup, CMenu::FromHandlePermanent(popup.m_hMenu));
    EXPECT_EQ(&popup, CMenu::FindPopupMenuFromID(&bar, 501));
    EXPECT_EQ(nullptr, CMenu::FindPopupMenuFromID(&bar, 502));
    // A menu still attached would be destroyed along with the window, leaving bar with a dead
    // handle, so it is taken off first.
    pFrame->SetMenu(NULL);
    popup.Detach();     // destroyed with the bar
    pFrame->DestroyWindow();
}


// While a pop-up is tracked, its owner measures owner-drawn items through
// the thread's tracking menu (the item is in no menu bar).
class TrackingOwner : public CWnd
{
public:
    // Must be set before the menu is tracked, since OnInitMenuPopup dereferences it.
    OwnerDrawMenu* m_pExpected = nullptr;
    bool m_bSawTracking = false;
    afx_msg void OnInitMenuPopup(CMenu*, UINT, BOOL)
    {
        // This handler runs inside TrackPopupMenu, while the tracking menu and window are still
        // set. The test reads the stored answer after the call has returned.
        m_bSawTracking = CMenu::GetTrackingMenu() == m_pExpected->m_hMenu &&
                         CMenu::GetTrackingWindow() == m_hWnd;
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_MENU;
        mis.itemID = 601;
        SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis);
        ::EndMenu();
    }
    afx_msg void OnTimer(UINT_PTR) { ::EndMenu(); }   // never leave a menu hanging
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TrackingOwner, CWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(WndTest, TrackedPopupMeasuresThroughTheTrackingMenu)
{
    TrackingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, NULL, "track", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL));
    OwnerDrawMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_OWNERDRAW, 601, (LPCSTR)1);
    owner.m_pExpected = &popup;
    // Started before tracking because TrackPopupMenu does not return until the menu closes. Its
    // own message loop delivers the timer, so the test ends after about two seconds at worst.
    owner.SetTimer(1, 2000);
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 10, 10, &owner);
    owner.KillTimer(1);
    EXPECT_TRUE(owner.m_bSawTracking);
    // At least one, since Windows may send its own measure message besides the one sent by the
    // handler.
    EXPECT_GE(popup.m_nMeasured, 1);
    EXPECT_EQ((HMENU)NULL, CMenu::GetTrackingMenu());   // restored afterwards
    owner.DestroyWindow();
}


// Counts two system-wide messages. Both handlers still call the base class, so the framework's own
// handling runs as well.
class SettingsListener : public CWnd
{
public:
    int m_nSettings = 0;
    int m_nColours = 0;
    afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection)
    {
        m_nSettings++;
        CWnd::OnSettingChange(uFlags, lpszSection);
    }
    afx_msg void OnSysColorChange() { m_nColours++; CWnd::OnSysColorChange(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SettingsListener, CWnd)
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

TEST_F(WndTest, TopLevelWindowPassesSystemChangesToItsChildren)
{
    // Three levels are needed to tell one pass from two: if child passed the message on as well,
    // grandchild would count 2, once from top and once from child.
    SettingsListener top, child, grandchild;
    ASSERT_TRUE(top.CreateEx(0, NULL, "top", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    ASSERT_TRUE(child.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 20, 20), &top, 1));
    ASSERT_TRUE(grandchild.Create(NULL, NULL, WS_CHILD, CRect(0, 0, 5, 5), &child, 2));
    top.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    top.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(1, top.m_nSettings);
    EXPECT_EQ(1, child.m_nSettings);        // once: children do not pass it on again
    EXPECT_EQ(1, grandchild.m_nSettings);
    EXPECT_EQ(1, grandchild.m_nColours);
    top.DestroyWindow();
}

} // namespace
