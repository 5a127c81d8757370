/*
 * Gives shortcut-bar tests an owner window that logs what the bar sends it, a fixture that builds
 * a bar inside that window, and a ready-made OLE data object for drops. A notification reaches the
 * owner's WindowProc, is copied into notes, goes to the test's callback and is then answered from
 * replies, with 0 when the code has no entry. The fixture needs its calls in order: SetUp creates
 * the owner, MakeBar puts a bar in it, and AddGroups fills that bar and empties the log.
 */
#pragma once
// A shortcut bar in an owner window that records every shortcut-bar
// notification and answers each code as the test asks.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "framework/CMenu.h"
#include "framework/COleDataObject.h"
#include "framework/COleDataSource.h"
#include "framework/CWinApp.h"
#include "toolkit/docking/COXSHBItemData.h"
#include "toolkit/docking/COXSHBListCtrl.h"
#include "toolkit/docking/COXShortcutBar.h"

namespace shbtest
{

// Holds copies of the fields, so a note outlives the notification. When lValue carries a pointer,
// what it points to may be gone by the time the test reads the note.
struct Note
{
    UINT nCode;
    HSHBGROUP hGroup;
    int nItem;
    LPARAM lValue;
    HWND hwndFrom;
    UINT_PTR idFrom;
};

class NotifyOwner : public CWnd
{
public:
    std::vector<Note> notes;
    std::map<UINT, LRESULT> replies;
    std::function<void(OXSHBNotify*)> onNotify;

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Note& n : notes)
            codes.push_back(n.nCode);
        return codes;
    }
    int Count(UINT nCode) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.nCode == nCode ? 1 : 0;
        return n;
    }
    // Searches from the newest note back and gives null when the code was never heard. The pointer
    // goes into the vector, so the next notification or a clear can invalidate it.
    const Note* Last(UINT nCode) const
    {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->nCode == nCode)
                return &*it;
        return nullptr;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
        {
            OXSHBNotify* pNotify = (OXSHBNotify*)lParam;
            if (pNotify->hdr.code >= 0x80A4 && pNotify->hdr.code <= 0x80F4)
            {
                // Logged before the callback runs, so the note keeps the values as sent even if
                // the callback changes the structure.
                notes.push_back({pNotify->hdr.code, pNotify->hGroup, pNotify->nItem, pNotify->lParam,
                                 pNotify->hdr.hwndFrom, pNotify->hdr.idFrom});
                if (onNotify)
                    onNotify(pNotify);
                // Looked up after the callback, which may therefore still set the reply to the
                // very notification it is handling.
                auto it = replies.find(pNotify->hdr.code);
                return it != replies.end() ? it->second : 0;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A data object offering the item format with the given block (and text).
class ItemDataSource
{
public:
    COleDataSource source;
    COleDataObject object;

    // Takes over hItem either way: the block is cached in the source, or freed here when the item
    // format is left out.
    explicit ItemDataSource(HGLOBAL hItem, bool bWithFormat = true)
    {
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2);
        source.CacheGlobalData(CF_TEXT, hText);
        if (bWithFormat)
            source.CacheGlobalData(g_cfShortcutBarItem, hItem);
        else if (hItem != NULL)
            ::GlobalFree(hItem);
        object.Attach(source.GetIDataObject(TRUE), TRUE);
    }
};

class ShortcutBarFixture : public ::testing::Test
{
protected:
    CWinApp m_app{"ShortcutBarTest"};
    FakeToolkitSeam m_seam;
    NotifyOwner m_owner;
    COXShortcutBar* m_pBar = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
        // The owner is visible because IsWindowVisible on a child is true only if its parents are
        // visible too.
        ASSERT_TRUE(m_owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 600), NULL, 0));
    }
    void TearDown() override
    {
        // The bar goes before its owner window and before OLE is shut down. A test that deletes
        // the bar itself must set m_pBar to null, or it is deleted twice here.
        delete m_pBar;
        m_pBar = nullptr;
        m_owner.DestroyWindow();
        ::OleUninitialize();
        AfxDeleteTempMaps();
    }

    // A bar of 200 x 400 at the owner's top left.
    COXShortcutBar* MakeBar(DWORD dwStyle, UINT nID = 100)
    {
        // Replaces m_pBar, so a test that makes several bars deletes the previous one first.
        m_pBar = new COXShortcutBar;
        EXPECT_TRUE(m_pBar->Create(&m_owner, CRect(0, 0, 200, 400), dwStyle, nID));
        return m_pBar;
    }
    // nGroups groups "G0".."Gn" with the first expanded.
    std::vector<HSHBGROUP> AddGroups(int nGroups)
    {
        std::vector<HSHBGROUP> groups;
        for (int i = 0; i < nGroups; i++)
            groups.push_back(m_pBar->InsertGroup(("G" + std::to_string(i)).c_str()));
        if (!groups.empty())
            m_pBar->ExpandGroup(groups[0]);
        // Setup notifications are dropped so that tests count from zero. Replies stay in force, so
        // a veto on inserting or expanding has to be set after this call.
        m_owner.notes.clear();
        return groups;
    }
    static void AddItems(COXSHBListCtrl* pList, const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            pList->InsertItem(pList->GetItemCount(), text.c_str());
    }
    static std::vector<std::string> Texts(COXSHBListCtrl* pList)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < pList->GetItemCount(); i++)
            texts.push_back((LPCSTR)pList->GetItemText(i, 0));
        return texts;
    }
    // Screen point of a client point of a window.
    static CPoint Screen(CWnd* pWnd, CPoint point)
    {
        pWnd->ClientToScreen(&point);
        return point;
    }
    // Takes client coordinates of pWnd. The message is sent, not posted, so its handling is over
    // when this returns.
    static void Mouse(CWnd* pWnd, UINT message, CPoint point, WPARAM wKeys = 0)
    {
        pWnd->SendMessage(message, wKeys, MAKELPARAM(point.x, point.y));
    }
};

}  // namespace shbtest
