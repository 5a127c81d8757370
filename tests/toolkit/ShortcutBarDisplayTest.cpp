#include "ScreenCapture.h"
#include "ShortcutBarTestSupport.h"

// On a real display: one real OLE drag of an item from the list of one
// bar's group to the list of another's, the mouse driven through SendInput
// from a timer that keeps running inside the system's drag loop.

namespace {

using shbtest::ShortcutBarFixture;

struct DragScript
{
    int nStep = 0;
    CPoint ptPress;
    CPoint ptTarget;
    bool bDone = false;
};
DragScript* g_pScript = nullptr;

void SendMouse(DWORD dwFlags, CPoint pt)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (pt.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (pt.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
}

void CALLBACK DragTimer(HWND, UINT, UINT_PTR, DWORD)
{
    DragScript* s = g_pScript;
    if (s == nullptr)
        return;
    int nStep = s->nStep++;
    if (nStep < 3)
    {
        // Past the drag threshold in small steps.
        SendMouse(MOUSEEVENTF_MOVE, s->ptPress + CPoint(0, 6 * (nStep + 1)));
        return;
    }
    if (nStep < 9)
    {
        // Across to the other bar's list, the last moves onto the target.
        CPoint pt = s->ptPress + CPoint((s->ptTarget.x - s->ptPress.x) * (nStep - 2) / 6,
                                        (s->ptTarget.y - s->ptPress.y) * (nStep - 2) / 6);
        SendMouse(MOUSEEVENTF_MOVE, pt);
        return;
    }
    if (nStep == 10)
    {
        SendMouse(MOUSEEVENTF_LEFTUP, s->ptTarget);
        return;
    }
    if (nStep > 14)
        s->bDone = true;
}

class ShortcutBarDisplayTest : public ShortcutBarFixture
{
protected:
    COXShortcutBar* m_pOther = nullptr;

    void TearDown() override
    {
        g_pScript = nullptr;
        delete m_pOther;
        m_pOther = nullptr;
        ShortcutBarFixture::TearDown();
    }
    static void Pump(DWORD dwMilliseconds)
    {
        DWORD dwStart = ::GetTickCount();
        while (::GetTickCount() - dwStart < dwMilliseconds)
        {
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(10);
        }
    }
};

TEST_F(ShortcutBarDisplayTest, AnItemDraggedToAnotherGroupsListMovesThere)
{
    // The fake seam stands for the real one here: the drag needs the real
    // mouse state.
    COXToolkitSeam::Install(NULL);
    m_owner.MoveWindow(50, 50, 420, 420);
    // With the item's drag image following the cursor.
    MakeBar(SHBS_DRAWITEMDRAGIMAGE, 100);
    m_pBar->MoveWindow(0, 0, 200, 400);
    m_pOther = new COXShortcutBar;
    ASSERT_TRUE(m_pOther->Create(&m_owner, CRect(210, 0, 410, 400), SHBS_DRAWITEMDRAGIMAGE, 101));
    HSHBGROUP hSource = m_pBar->InsertGroup("Source");
    m_pBar->ExpandGroup(hSource);
    HSHBGROUP hTarget = m_pOther->InsertGroup("Target");
    m_pOther->ExpandGroup(hTarget);
    COXSHBListCtrl* pSource = m_pBar->GetGroupListCtrl(hSource);
    COXSHBListCtrl* pTarget = m_pOther->GetGroupListCtrl(hTarget);
    AddItems(pSource, {"Alpha", "Beta"});
    AddItems(pTarget, {"Gamma"});
    m_owner.ShowWindow(SW_SHOW);
    m_owner.UpdateWindow();
    ::SetForegroundWindow(m_owner.m_hWnd);
    Pump(::GetDoubleClickTime() + 100);
    m_owner.notes.clear();

    CRect rcItem, rcIcon, rcLabel;
    ASSERT_TRUE(pSource->GetItemGeometry(0, rcItem, rcIcon, rcLabel));
    DragScript script;
    script.ptPress = Screen(pSource, rcLabel.CenterPoint());
    CRect rcClient;
    pTarget->GetClientRect(&rcClient);
    script.ptTarget = Screen(pTarget, CPoint(rcClient.CenterPoint().x, rcClient.bottom - 40));
    g_pScript = &script;
    SendMouse(MOUSEEVENTF_MOVE, script.ptPress);
    Pump(150);
    ASSERT_EQ(pSource->m_hWnd, ::WindowFromPoint(script.ptPress));
    SendMouse(MOUSEEVENTF_LEFTDOWN, script.ptPress);
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 80, DragTimer);
    DWORD dwStart = ::GetTickCount();
    while (!script.bDone && ::GetTickCount() - dwStart < 8000)
        Pump(20);
    ::KillTimer(NULL, nTimer);
    Pump(300);
    ASSERT_TRUE(script.bDone);
    CRect rcOwner;
    m_owner.GetWindowRect(&rcOwner);
    screencapture::ScreenCapture after(rcOwner);
    after.Save(screencapture::ScreenshotPath("shortcut_bar_after_drag"));
    // The header is painted in the button face, the dropped item's label
    // in the group's text colour on the group's background.
    CRect rcHeader = m_pOther->GetGroupHeaderRect(hTarget);
    CPoint ptHeader = Screen(m_pOther, CPoint(rcHeader.left + 6, rcHeader.top + 4)) - rcOwner.TopLeft();
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), after.At(ptHeader.x, ptHeader.y));
    CRect rcBack = m_pOther->GetChildWndRect();
    CPoint ptBack = Screen(m_pOther, CPoint(rcBack.left + 3, rcBack.bottom - 3)) - rcOwner.TopLeft();
    EXPECT_EQ(m_pOther->GetGroupBkColor(hTarget), after.At(ptBack.x, ptBack.y));
    CRect rcDropped, rcIcon2, rcLabel2;
    ASSERT_TRUE(pTarget->GetItemGeometry(1, rcDropped, rcIcon2, rcLabel2));
    int nText = 0;
    COLORREF crText = m_pOther->GetGroupTextColor(hTarget);
    for (int y = rcLabel2.top; y < rcLabel2.bottom; y++)
        for (int x = rcLabel2.left; x < rcLabel2.right; x++)
        {
            CPoint pt = Screen(pTarget, CPoint(x, y)) - rcOwner.TopLeft();
            nText += after.At(pt.x, pt.y) == crText ? 1 : 0;
        }
    EXPECT_GT(nText, 10) << std::hex << crText;

    EXPECT_EQ((std::vector<std::string>{"Gamma", "Alpha"}), Texts(pTarget));
    EXPECT_EQ((std::vector<std::string>{"Beta"}), Texts(pSource));
    // The source's report carries the effect; the target reports the drop it took.
    const shbtest::Note* pSourceEnd = nullptr;
    for (const shbtest::Note& note : m_owner.notes)
        if (note.nCode == SHBN_DRAGITEMEND && note.idFrom == 100)
            pSourceEnd = &note;
    std::string trace;
    for (const shbtest::Note& note : m_owner.notes)
        if (note.nCode != SHBN_DRAWITEM && note.nCode != SHBN_DRAWHEADER)
            trace += std::to_string(note.idFrom) + ":" + std::to_string(note.nCode - 0x8000) + " ";
    ASSERT_NE(nullptr, pSourceEnd) << trace;
    SCOPED_TRACE(trace);
    EXPECT_EQ((LPARAM)DROPEFFECT_MOVE, pSourceEnd->lValue);
    EXPECT_EQ(1, m_owner.Count(SHBN_BEGINDRAGITEM));
    EXPECT_EQ(-1, pSource->GetDraggedItem());
    EXPECT_EQ(-1, pTarget->GetInsertMark());
    EXPECT_EQ(nullptr, ::GetCapture());
}

}  // namespace
