/*
 * Checks the order of a drop target's callbacks, the drop effects it reports and who owns the
 * transferred memory. The handlers in TextTarget and DropView append to g_events, and the tests
 * compare that list with the sequence they expect. The fixture's window has its client origin at
 * screen 100,100, so expected client points are the screen points less 100. Tests on the fixture
 * run between OleInitialize and OleUninitialize, while the plain TEST cases do without. Reference
 * counts are compared with 1 at the end of several tests, to show that nothing still holds the
 * source.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Afx.h"
#include "framework/COleDataSource.h"
#include "framework/COleDataObject.h"
#include "framework/COleDropSource.h"
#include "framework/COleDropTarget.h"

// OLE drag and drop without a mouse: the target's IDropTarget is driven
// directly with a data source's IDataObject, and data goes through the
// source's cache to a reader.

namespace {

// The tests pass the returned block straight to CacheGlobalData and never free it themselves, so
// the source owns it from then on.
HGLOBAL GlobalText(const char* psz)
{
    // CF_TEXT data ends with a zero byte, so the terminator is counted in: "dragged" asks for 8
    // bytes.
    size_t n = strlen(psz) + 1;
    // A movable block is a handle and not an address, hence the lock around the copy.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(::GlobalLock(h), psz, n);
    ::GlobalUnlock(h);
    return h;
}

// Leaves the block allocated; the caller still has to free it.
std::string TextOf(HGLOBAL h)
{
    if (h == NULL)
        return "<none>";
    // GlobalSize may report more than was asked for, so this string can carry the terminator and
    // padding bytes after the text.
    std::string s((const char*)::GlobalLock(h), ::GlobalSize(h));
    ::GlobalUnlock(h);
    // Going through c_str() cuts the result at the first zero byte, which makes it comparable with
    // a literal.
    return s.c_str();
}

std::vector<std::string> g_events;

void Record(const char* pszEvent, CPoint point)
{
    // wsprintfA is not told the size of sz, so event names must stay short enough to fit with both
    // numbers. The longest used is "view dropex".
    char sz[64];
    wsprintfA(sz, "%s %d,%d", pszEvent, point.x, point.y);
    g_events.push_back(sz);
}

// A target that takes text, copying with Ctrl held and moving otherwise.
class TextTarget : public COleDropTarget
{
public:
    std::string m_strDropped;
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point)
    {
        Record("enter", point);
        // Entering uses the same rule as moving, so both give one answer for the same keys and
        // data.
        return OnDragOver(pWnd, pData, dwKeyState, point);
    }
    virtual DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint)
    {
        if (!pData->IsDataAvailable(CF_TEXT))
            return DROPEFFECT_NONE;
        // This is the target's wish, not the final effect: if the source allows just a move, the
        // caller of DragOver sees a move even with Ctrl held.
        return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    virtual void OnDragLeave(CWnd*) { g_events.push_back("leave"); }
    virtual BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point)
    {
        Record(dropEffect == DROPEFFECT_COPY ? "drop copy" : "drop move", point);
        // GetGlobalData hands out a block that belongs to the caller, so it is freed once the text
        // has been taken.
        HGLOBAL h = pData->GetGlobalData(CF_TEXT);
        m_strDropped = TextOf(h);
        ::GlobalFree(h);
        return TRUE;
    }
};

// A view that takes drops through the view operations and scrolls.
class DropView : public CView
{
public:
    std::vector<UINT> m_scrolls;
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint point)
    {
        Record("view enter", point);
        return DROPEFFECT_COPY;
    }
    // Records nothing, so moves over the view do not show up in the expected event lists.
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }
    virtual void OnDragLeave() { g_events.push_back("view leave"); }
    virtual DROPEFFECT OnDropEx(COleDataObject*, DROPEFFECT dropDefault, DROPEFFECT, CPoint point)
    {
        Record("view dropex", point);
        // Accepts the proposed effect unchanged, so the effect the test reads after Drop is the
        // one the framework worked out.
        return dropDefault;
    }
    virtual BOOL OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll)
    {
        // A call with bDoScroll FALSE moves nothing and is left out, so m_scrolls counts real
        // scroll requests.
        if (bDoScroll)
            m_scrolls.push_back(nScrollCode);
        return TRUE;
    }
};

class OleDropTest : public ::testing::Test
{
protected:
    // Declared first, so the application object is constructed before the window and the source
    // and destroyed after them.
    CWinApp m_app{"OleDropTest"};
    CWnd m_wnd;
    COleDataSource m_source;

    void SetUp() override
    {
        // The list is a global and would otherwise carry events over from the previous test.
        g_events.clear();
        // Registering a window for drops needs OLE initialised on this thread, so this comes
        // before any Register call.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
        // A popup without border or caption has its client area at the window's own corner. That
        // is what makes screen 110,120 become client 10,20.
        ASSERT_TRUE(m_wnd.CreateEx(0, NULL, "target", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 250), NULL, 0));
        m_source.CacheGlobalData(CF_TEXT, GlobalText("dragged"));
    }
    void TearDown() override
    {
        // The window goes while OLE is still initialised.
        m_wnd.DestroyWindow();
        ::OleUninitialize();
        AfxDeleteTempMaps();
    }
    // IDropTarget methods take their point in screen coordinates, by value.
    static POINTL Screen(int x, int y) { POINTL pt = { x, y }; return pt; }
};

TEST_F(OleDropTest, TargetGetsEnterOverLeaveAndDropInClientCoordinates)
{
    TextTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    // A second registration must be refused while the first still stands.
    EXPECT_FALSE(target.Register(&m_wnd));   // once per target
    IDropTarget* pTarget = target.GetIDropTarget();
    // FALSE takes no extra reference, so there is nothing to release and the count can be expected
    // to be 1 at the end.
    IDataObject* pData = m_source.GetIDataObject(FALSE);

    // The effect goes both ways: in, what the source allows; out, what the target chose. It is
    // therefore set again before a call whose answer matters.
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, pTarget->DragEnter(pData, MK_LBUTTON, Screen(110, 120), &dwEffect));
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, dwEffect);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON | MK_CONTROL, Screen(150, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);
    // A copy the source does not allow is offered as its move.
    dwEffect = DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON | MK_CONTROL, Screen(150, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, dwEffect);
    pTarget->DragLeave();

    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragEnter(pData, MK_LBUTTON, Screen(120, 130), &dwEffect);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Without the reset above, only the move answered by DragEnter would be allowed here. The drop
    // goes by its own key state: the enter had no Ctrl and gave a move, the drop has Ctrl and
    // gives a copy.
    EXPECT_EQ(S_OK, pTarget->Drop(pData, MK_CONTROL, Screen(140, 160), &dwEffect));
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);
    EXPECT_EQ("dragged", target.m_strDropped);

    // The two DragOver calls leave no entry, because TextTarget records nothing there.
    std::vector<std::string> expected = { "enter 10,20", "leave", "enter 20,30", "drop copy 40,60" };
    EXPECT_EQ(expected, g_events);
    // The target keeps no reference to the data after the drop.
    EXPECT_EQ(1u, m_source.GetRefCount());
    // Done before TearDown destroys the window and before the local target goes out of scope.
    target.Revoke();
}

TEST_F(OleDropTest, PlainWindowRefusesEveryDrop)
{
    // The base class is used as it is, over a plain CWnd, so no handler here accepts anything.
    COleDropTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    IDropTarget* pTarget = target.GetIDropTarget();
    IDataObject* pData = m_source.GetIDataObject(FALSE);
    DWORD dwEffect = DROPEFFECT_COPY;
    pTarget->DragEnter(pData, MK_LBUTTON, Screen(150, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
    // Set back to copy, so that the "none" read afterwards is the answer of Drop and not a
    // leftover of DragEnter.
    dwEffect = DROPEFFECT_COPY;
    pTarget->Drop(pData, 0, Screen(150, 150), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
}

TEST_F(OleDropTest, ViewTakesTheDragAndScrollsNearItsEdges)
{
    // These settings are static and shared by all targets, so the old values are kept and put back
    // at the end.
    UINT nDelay = COleDropTarget::nScrollDelay;
    UINT nInterval = COleDropTarget::nScrollInterval;
    COleDropTarget::nScrollDelay = 0;
    COleDropTarget::nScrollInterval = 0;

    DropView* pView = new DropView;
    // The view starts at the parent's client origin, so its client points are also the screen
    // points less 100.
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_wnd, 1));
    COleDropTarget target;
    ASSERT_TRUE(target.Register(pView));
    IDropTarget* pTarget = target.GetIDropTarget();
    IDataObject* pData = m_source.GetIDataObject(FALSE);
    int nInset = COleDropTarget::nScrollInset;

    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragEnter(pData, MK_LBUTTON, Screen(200, 170), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);

    // Into the left band: the view lets the drag go and scrolls left once
    // the delay has passed.
    POINTL ptLeft = Screen(100 + nInset / 2, 170);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // The point lies half an inset inside the left edge. Entering the band takes the drag from the
    // view, which gives the "view leave" in the expected list.
    pTarget->DragOver(MK_LBUTTON, ptLeft, &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_SCROLL, dwEffect & DROPEFFECT_SCROLL);
    ::Sleep(30);
    pTarget->DragOver(MK_LBUTTON, ptLeft, &dwEffect);
    // Two calls in the band but one scroll: the first call merely starts the wait, the second
    // scrolls.
    ASSERT_EQ(1u, pView->m_scrolls.size());
    // The low byte is the horizontal scroll code, the high byte the vertical one; 0xFF means no
    // scrolling on that axis.
    EXPECT_EQ((UINT)MAKEWORD(SB_LINEUP, 0xFF), pView->m_scrolls[0]);

    // Back in the middle the view takes the drag again and gets the drop.
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Leaving the band counts as a fresh entry, hence the second "view enter 100,70".
    pTarget->DragOver(MK_LBUTTON, Screen(200, 170), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);
    pTarget->Drop(pData, 0, Screen(210, 180), &dwEffect);
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);

    // DragLeave is never called in this test; the leave comes from the scroll band alone.
    std::vector<std::string> expected = { "view enter 100,70", "view leave", "view enter 100,70",
                                          "view dropex 110,80" };
    EXPECT_EQ(expected, g_events);
    // Revoked while the view's window still exists, since the next line destroys it.
    target.Revoke();
    pView->DestroyWindow();
    COleDropTarget::nScrollDelay = nDelay;
    COleDropTarget::nScrollInterval = nInterval;
}

TEST(OleDropRulesTest, ScrollCodesAndEffects)
{
    CRect client(0, 0, 100, 80);
    const BYTE none = 0xFF;
    // With an inset of 10 in a 100 by 80 client, the bands are x below 10, x from 90, y below 10
    // and y from 70. The corner 0,79 lies in two bands and sets both bytes; 0xFFFF means neither
    // axis scrolls.
    struct Case { int x, y; UINT nCode; } cases[] = {
        { 50, 40, 0xFFFF },                                  // inside: no scrolling
        { 120, 40, 0xFFFF },                                 // outside the window
        { 3, 40, MAKEWORD(SB_LINEUP, none) },
        { 95, 40, MAKEWORD(SB_LINEDOWN, none) },
        { 50, 0, MAKEWORD(none, SB_LINEUP) },
        { 50, 79, MAKEWORD(none, SB_LINEDOWN) },
        { 0, 79, MAKEWORD(SB_LINEUP, SB_LINEDOWN) },
        { 90, 40, MAKEWORD(SB_LINEDOWN, none) },             // the inner edge belongs to the band
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nCode, COleDropTarget::DragScrollCode(client, CPoint(c.x, c.y), 10)) << c.x << "," << c.y;

    // Ctrl with Shift also contains Ctrl, so the link rule has to win over the copy rule.
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_LINK), COleDropTarget::DragScrollEffect(MK_CONTROL | MK_SHIFT));
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_COPY), COleDropTarget::DragScrollEffect(MK_CONTROL));
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE), COleDropTarget::DragScrollEffect(MK_ALT));
    EXPECT_EQ((DWORD)DROPEFFECT_SCROLL, COleDropTarget::DragScrollEffect(MK_LBUTTON));

    // A refused copy falls back to a link when that is allowed, but a refused link does not turn
    // into a copy.
    EXPECT_EQ((DWORD)DROPEFFECT_LINK, COleDropTarget::FilterDropEffect(DROPEFFECT_COPY, DROPEFFECT_LINK));
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, COleDropTarget::FilterDropEffect(DROPEFFECT_LINK, DROPEFFECT_COPY));
    // The scroll bit passes through although the allowed set lacks it; the move beside it is
    // replaced by the allowed copy.
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_COPY),
              COleDropTarget::FilterDropEffect(DROPEFFECT_SCROLL | DROPEFFECT_MOVE, DROPEFFECT_COPY));
}

// Data transfer needs no OLE initialisation: the objects are made and the
// data read back without it.
TEST(OleDataTest, GlobalDataRoundTripWithoutOle)
{
    COleDropSource dropSource;
    COleDropTarget dropTarget;
    EXPECT_EQ(nullptr, dropTarget.GetRegisteredWindow());

    // The number of a registered format is assigned at run time, so later checks compare with this
    // variable.
    CLIPFORMAT cfOwn = (CLIPFORMAT)::RegisterClipboardFormatA("VqTest item");
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, GlobalText("first"));
    source.CacheGlobalData(cfOwn, GlobalText("own"));
    source.CacheGlobalData(CF_TEXT, GlobalText("second"));   // replaces the first
    EXPECT_EQ(2, source.GetCacheCount());

    COleDataObject data;
    // Before Attach, the reader answers queries with FALSE or NULL.
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(nullptr, data.GetGlobalData(CF_TEXT));
    // No reference is taken here, and the second FALSE tells the reader not to give one back on
    // Release. The two must match, or the final count would not be 1.
    data.Attach(source.GetIDataObject(FALSE), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(data.IsDataAvailable(cfOwn));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    EXPECT_EQ(nullptr, data.GetGlobalData(CF_BITMAP));

    // Each reader gets a block of its own.
    HGLOBAL hText = data.GetGlobalData(CF_TEXT);
    EXPECT_EQ("second", TextOf(hText));
    // Overwrites the reader's copy, to prove that the next read still yields "second" from the
    // cache.
    memcpy(::GlobalLock(hText), "XX", 2);
    ::GlobalUnlock(hText);
    ::GlobalFree(hText);
    HGLOBAL hAgain = data.GetGlobalData(CF_TEXT);
    EXPECT_EQ("second", TextOf(hAgain));
    ::GlobalFree(hAgain);

    // The formats offered, in the order cached.
    std::vector<CLIPFORMAT> formats;
    FORMATETC formatEtc;
    data.BeginEnumFormats();
    while (data.GetNextFormat(&formatEtc))
    {
        formats.push_back(formatEtc.cfFormat);
        EXPECT_EQ((DWORD)TYMED_HGLOBAL, formatEtc.tymed);
    }
    // CF_TEXT comes first although it was cached again last: replacing data keeps the entry's
    // place.
    EXPECT_EQ((std::vector<CLIPFORMAT>{ CF_TEXT, cfOwn }), formats);

    data.Release();
    EXPECT_EQ(1u, source.GetRefCount());
}

// A source made with new lives while anyone holds its data object.
class CountedSource : public COleDataSource
{
public:
    static int s_nDeleted;
    // The counter is static because it has to be read after the object has gone.
    virtual ~CountedSource() { s_nDeleted++; }
};
int CountedSource::s_nDeleted = 0;

TEST(OleDataTest, HeapSourceGoesWithItsLastReference)
{
    CountedSource* pSource = new CountedSource;
    COleDataObject data;
    // The count goes from 1 to 2 here, back to 1 when the owner lets go, and to 0 in data.Release,
    // which deletes the source.
    data.Attach(pSource->GetIDataObject(TRUE));   // the reader's reference
    pSource->InternalRelease();                     // the owner lets go
    EXPECT_EQ(0, CountedSource::s_nDeleted);
    data.Release();
    EXPECT_EQ(1, CountedSource::s_nDeleted);
}

// The drag loop asks the source whether to go on; a source that cancels
// ends it with no effect.
class CancellingSource : public COleDropSource
{
public:
    int m_nQueries = 0;
    // Marks the drag as started without waiting for a mouse button; the default version returns
    // FALSE when none is down, as the end of the next test shows.
    virtual BOOL OnBeginDrag(CWnd*) { m_bDragStarted = TRUE; return TRUE; }
    virtual SCODE QueryContinueDrag(BOOL, DWORD)
    {
        m_nQueries++;
        return DRAGDROP_S_CANCEL;
    }
};

TEST_F(OleDropTest, CancelledDragDropsNothing)
{
    CancellingSource dropSource;
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, m_source.DoDragDrop(DROPEFFECT_COPY, NULL, &dropSource));
    // How often the loop asks is up to OLE, so the test asks for at least one query.
    EXPECT_GE(dropSource.m_nQueries, 1);
    // Neither object was made with new here, so a reference left behind by the loop would outlive
    // them.
    EXPECT_EQ(1u, m_source.GetRefCount());
    EXPECT_EQ(1u, dropSource.GetRefCount());

    // The default rules start no drag without a mouse button down.
    COleDropSource plain;
    EXPECT_FALSE(plain.OnBeginDrag(&m_wnd));
}

} // namespace
