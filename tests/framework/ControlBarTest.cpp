/*
 * Drives pointer lists, toolbars, dock bars and a status bar, most of it with real windows, and
 * checks both their layout and what the owner frame hears from them. The ControlBarTest fixture
 * makes a new BarFrame with one pane for each test; its helpers put toolbars and combo boxes on
 * the frame, and the message map of BarFrame records what arrives. Positions are valid only after
 * RecalcLayout, so tests call it before measuring bars against the pane. Bars go away with their
 * windows through m_bAutoDelete, while combo boxes and the pane are deleted by hand.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "framework/CComboBox.h"
#include "tests/support/ImageListPixels.h"
#include "tests/support/SysColorScope.h"

// Lists, control bars on the sides of a frame, notifications forwarded to
// the owner, tooltip requests, idle updates, toolbar resources and the
// status bar.

namespace {

// The two toolbars and the text of ID_OPEN are looked up in the resources by these numbers, so a
// change here needs the same change there.
const UINT IDR_TESTBAR = 7001;
const UINT IDR_NOBITMAP = 7002;
const UINT ID_OPEN = 7101;
const UINT ID_SAVE = 7102;
const UINT ID_PRINT = 7103;
const UINT IDC_SIZES = 7104;

TEST(PtrListTest, KeepsOrderAcrossBlocksAndFindsByValueAndIndex)
{
    CPtrList list;
    // Only the addresses are stored and compared, so the values stay unset.
    int values[25];
    for (int i = 0; i < 25; i++)
        ASSERT_NE(nullptr, list.AddTail(&values[i]));
    EXPECT_EQ(25, list.GetCount());
    POSITION pos = list.GetHeadPosition();
    for (int i = 0; i < 25; i++)
        EXPECT_EQ(&values[i], list.GetNext(pos));
    // GetNext returns the current element and moves pos on; after the last one pos is NULL.
    EXPECT_EQ(nullptr, pos);

    EXPECT_EQ(list.FindIndex(7), list.Find(&values[7]));
    EXPECT_EQ(nullptr, list.FindIndex(25));
    EXPECT_EQ(nullptr, list.FindIndex(-1));
    EXPECT_EQ(nullptr, list.Find(&values[7], list.FindIndex(7)));   // searching after it

    list.RemoveAt(list.Find(&values[0]));
    // The list now starts 1, 2, 3, 4, 0, 5, which puts values[0] at index 4. The next line adds
    // values[1] a second time, so head and tail hold the same pointer.
    list.InsertBefore(list.Find(&values[5]), &values[0]);
    list.InsertAfter(NULL, &values[1]);   // NULL: at the tail
    EXPECT_EQ(&values[1], list.GetHead());
    EXPECT_EQ(&values[1], list.GetTail());
    EXPECT_EQ(&values[0], list.GetAt(list.FindIndex(4)));

    // Emptied node by node, the list is reusable.
    while (!list.IsEmpty())
        list.RemoveHead();
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    list.AddHead(&values[3]);
    EXPECT_EQ(&values[3], list.RemoveTail());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(PtrListTest, ObListIsTypedAndAppendsLists)
{
    class Item : public CObject {};
    Item a, b, c;
    CObList first, second;
    first.AddTail(&a);
    second.AddTail(&b);
    second.AddTail(&c);
    EXPECT_TRUE(first.AddTail(&second));
    // The added list keeps its own order at the head: b, c go in front of a, b, c and not as c, b.
    // The source list is left as it was.
    EXPECT_TRUE(first.AddHead(&second));
    ASSERT_EQ(5, first.GetCount());
    CObject* expected[] = { &b, &c, &a, &b, &c };
    POSITION pos = first.GetHeadPosition();
    for (CObject* p : expected)
        EXPECT_EQ(p, first.GetNext(pos));
    EXPECT_FALSE(first.AddTail(&first));   // not onto itself
}

// A frame that records what reaches it from its bars.
class BarFrame : public CFrameWnd
{
public:
    int m_nSelChanges = 0;
    std::vector<UINT> m_tipIds;
    int m_nSaves = 0;

    afx_msg void OnSizesChange() { m_nSelChanges++; }
    afx_msg void OnSave() { m_nSaves++; }
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateSizes(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg BOOL OnToolTip(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)pNMHDR;
        UINT_PTR nID = pNMHDR->idFrom;
        // With TTF_IDISHWND the id field holds a window handle instead of a command id, so the
        // control's own id has to be fetched from the window.
        if (pInfo->uFlags & TTF_IDISHWND)
            nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
        m_tipIds.push_back((UINT)nID);
        // 80 is the size of szText in the notification record, terminator included.
        lstrcpynA(pInfo->szText, "tip", 80);
        *pResult = 0;
        // TRUE ends the routing here, so the frame's default tooltip text does not replace this
        // one.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The idle test relies on this mix: ID_OPEN has an update rule, ID_SAVE only a command handler,
// and ID_PRINT neither.
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_CBN_SELCHANGE(IDC_SIZES, OnSizesChange)
    ON_COMMAND(ID_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_OPEN, OnUpdateOpen)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTip)
END_MESSAGE_MAP()

class ClickCombo : public CComboBox
{
public:
    int m_nClicks = 0;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        // Counted before the base class runs, as its default handling may open the list.
        m_nClicks++;
        CComboBox::OnLButtonDown(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClickCombo, CComboBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ControlBarTest : public ::testing::Test
{
protected:
    // Declared as a member so that the application object exists before SetUp creates the first
    // window and outlives TearDown.
    CWinApp m_app{ "ControlBarTest" };
    BarFrame* m_pFrame = nullptr;
    HWND m_hFrame = NULL;
    CWnd* m_pPane = nullptr;

    void SetUp() override
    {
        m_pFrame = new BarFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "Bars", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        // Kept apart from the object: a frame deletes itself when its window is destroyed, so
        // TearDown must not go through m_pFrame to find out whether the window still exists.
        m_hFrame = m_pFrame->m_hWnd;
        m_pPane = new CWnd;
        // AFX_IDW_PANE_FIRST marks the child that RecalcLayout stretches over the space the bars
        // leave, so the 1 by 1 size given here does not matter.
        ASSERT_TRUE(m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame,
                                    AFX_IDW_PANE_FIRST));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        // Unlike the frame, a plain CWnd does not delete itself. Its window has already gone with
        // the parent's by now.
        delete m_pPane;
        MSG msg;
        // Empties the thread's queue, so that messages left by one test are not dispatched in the
        // next.
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            ;
        AfxDeleteTempMaps();
    }
    // A toolbar of the test frame (or pParent) with the given buttons.
    CToolBar* MakeToolBar(std::vector<UINT> ids, CWnd* pParent = nullptr, UINT nID = AFX_IDW_TOOLBAR)
    {
        CToolBar* pBar = new CToolBar;
        // Set before the window exists; from then on the bar's window owns the object, and tests
        // must not delete it.
        pBar->m_bAutoDelete = TRUE;
        EXPECT_TRUE(pBar->CreateEx(pParent != nullptr ? pParent : m_pFrame, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                                   CRect(1, 1, 1, 1), nID));
        // An id of 0 makes a separator. An empty list gives a bar without buttons, ready for
        // LoadToolBar or SetBitmap tests to fill.
        EXPECT_TRUE(pBar->SetButtons(ids.data(), (int)ids.size()));
        return pBar;
    }
    // A combo box standing on the toolbar's separator at nIndex.
    CComboBox* AddCombo(CToolBar* pBar, int nIndex, CComboBox* pCombo = nullptr)
    {
        // For a separator the last argument is a width in pixels, not an image index, so this
        // opens a gap of 100 pixels and gives it the combo's id.
        pBar->SetButtonInfo(nIndex, IDC_SIZES, TBBS_SEPARATOR, 100);
        CRect rect;
        pBar->GetItemRect(nIndex, &rect);
        // The height of a drop-down combo includes its opened list, so the button's own height
        // would leave no room for the items.
        rect.bottom = rect.top + 100;
        if (pCombo == nullptr)
            pCombo = new CComboBox;
        EXPECT_TRUE(pCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, rect, pBar, IDC_SIZES));
        // The caller has to delete the combo, whether it was passed in or made here.
        return pCombo;
    }
    // Gives the window's place in client coordinates of the frame. Docked bars have a dock bar as
    // parent, so this is the one system in which they and the pane can be compared.
    CRect ChildRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    CPoint ItemCentre(CToolBar* pBar, int nIndex)
    {
        CRect rect;
        pBar->GetItemRect(nIndex, &rect);
        return rect.CenterPoint();
    }
};

TEST_F(ControlBarTest, BarsOnFourSidesLeaveThePaneTheRest)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    const UINT sides[] = { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT };
    CToolBar* bars[4];
    for (int i = 0; i < 4; i++)
    {
        // Each bar gets an id of its own, 10 to 13 above AFX_IDW_TOOLBAR, so that the frame can
        // tell them apart.
        bars[i] = MakeToolBar({ ID_OPEN, 0, ID_SAVE }, nullptr, AFX_IDW_TOOLBAR + 10 + i);
        bars[i]->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(bars[i], sides[i]);
        ASSERT_NE(nullptr, bars[i]->m_pDockBar);
        EXPECT_EQ((int)sides[i], bars[i]->m_pDockBar->GetDlgCtrlID());
    }
    m_pFrame->RecalcLayout();

    CRect client;
    m_pFrame->GetClientRect(&client);
    CRect pane = ChildRect(m_pPane);
    CRect top = ChildRect(bars[0]), bottom = ChildRect(bars[1]), left = ChildRect(bars[2]), right = ChildRect(bars[3]);
    EXPECT_EQ(0, top.top);
    EXPECT_EQ(client.bottom, bottom.bottom);
    EXPECT_EQ(0, left.left);
    EXPECT_EQ(client.right, right.right);
    // Docked vertically, a toolbar is taller than wide.
    EXPECT_GT(left.Height(), left.Width());
    EXPECT_GT(top.Width(), top.Height());
    // The pane has to touch each bar exactly: neither a gap nor an overlap is accepted.
    EXPECT_EQ(top.bottom, pane.top);
    EXPECT_EQ(bottom.top, pane.bottom);
    EXPECT_EQ(left.right, pane.left);
    EXPECT_EQ(right.left, pane.right);
    for (CToolBar* pBar : bars)
    {
        CRect overlap, rectBar = ChildRect(pBar);
        EXPECT_FALSE(overlap.IntersectRect(&pane, &rectBar));
    }
}

TEST_F(ControlBarTest, ComboSelectionReachesTheFrameThroughTheToolBar)
{
    CToolBar* pBar = MakeToolBar({ ID_OPEN, 0, ID_SAVE });
    CComboBox* pCombo = AddCombo(pBar, 1);
    // The low word names the control and the high word the event, just as a combo box reports to
    // its parent.
    WPARAM wParam = MAKEWPARAM(IDC_SIZES, CBN_SELCHANGE);
    pBar->SendMessage(WM_COMMAND, wParam, (LPARAM)pCombo->m_hWnd);
    EXPECT_EQ(1, m_pFrame->m_nSelChanges);

    // Docked, the bar's parent is a dock bar: the owner still hears it.
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar);
    // Makes sure docking really changed the parent; otherwise the second message would only repeat
    // the first case.
    ASSERT_NE(m_pFrame->m_hWnd, ::GetParent(pBar->m_hWnd));
    pBar->SendMessage(WM_COMMAND, wParam, (LPARAM)pCombo->m_hWnd);
    EXPECT_EQ(2, m_pFrame->m_nSelChanges);
    // Deleted while the bar still exists, as neither the bar nor TearDown frees the combo object.
    delete pCombo;
}

TEST_F(ControlBarTest, TooltipRequestsReachTheOwnerFrameByIdAndByHandle)
{
    CToolBar* pBar = MakeToolBar({ ID_OPEN, 0, ID_SAVE });
    CComboBox* pCombo = AddCombo(pBar, 1);
    m_pFrame->RecalcLayout();

    // What the tooltip control would ask for each tool the bar reports.
    struct Case { CPoint pt; UINT nExpected; };
    CRect rectCombo;
    pCombo->GetWindowRect(&rectCombo);
    pBar->ScreenToClient(&rectCombo);
    // The two ways to name a tool: the button by its command id, the combo by its window handle.
    // OnToolTip has to end up with the expected id for both.
    const Case cases[] = { { ItemCentre(pBar, 0), ID_OPEN }, { rectCombo.CenterPoint(), IDC_SIZES } };
    for (const Case& c : cases)
    {
        TOOLINFOA ti;
        ZeroMemory(&ti, sizeof(ti));
        ti.cbSize = sizeof(ti);
        ASSERT_EQ((INT_PTR)c.nExpected, pBar->OnToolHitTest(c.pt, &ti));
        NMTTDISPINFOA info;
        ZeroMemory(&info, sizeof(info));
        info.hdr.hwndFrom = m_hFrame;   // any window stands for the tooltip
        info.hdr.idFrom = ti.uId;
        info.hdr.code = TTN_NEEDTEXTA;
        // Passes on whether uId is a handle; without it OnToolTip would record the combo's handle
        // as if it were an id.
        info.uFlags = ti.uFlags;
        ::SendMessageA(ti.hwnd, WM_NOTIFY, (WPARAM)ti.uId, (LPARAM)&info);
        ASSERT_FALSE(m_pFrame->m_tipIds.empty());
        EXPECT_EQ(c.nExpected, m_pFrame->m_tipIds.back());
        EXPECT_STREQ("tip", info.szText);
    }
    // One entry for each case, so no request reached the frame twice.
    EXPECT_EQ(2u, m_pFrame->m_tipIds.size());
    delete pCombo;
}

TEST_F(ControlBarTest, PreTranslateWalkRegistersTheHitToolWithTheThreadTooltip)
{
    CToolBar* pBar = MakeToolBar({ ID_OPEN, 0, ID_SAVE });
    m_pFrame->RecalcLayout();
    CPoint pt = ItemCentre(pBar, 2);
    MSG msg = { pBar->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y) };
    // The mouse message is never dispatched. The walk from the bar up to the frame must by itself
    // create the tooltip and register the tool under the point.
    CWnd::WalkPreTranslateTree(m_hFrame, &msg);

    HWND hTip = NULL;
    // A tooltip is a popup, not a child of the frame, so it is searched for among the top-level
    // windows by owner and class.
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        char szClass[64];
        if (::GetWindow(h, GW_OWNER) == m_hFrame && ::GetClassNameA(h, szClass, 64) &&
            lstrcmpiA(szClass, TOOLTIPS_CLASSA) == 0)
            hTip = h;
    }
    ASSERT_NE((HWND)NULL, hTip);
    TOOLINFOA ti;
    ZeroMemory(&ti, sizeof(ti));
    // Older common controls refuse the full size of the structure, so the shorter one is given.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ASSERT_EQ(1, (int)::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0));
    ASSERT_TRUE(::SendMessageA(hTip, TTM_ENUMTOOLSA, 0, (LPARAM)&ti));
    EXPECT_EQ(pBar->m_hWnd, ti.hwnd);
    EXPECT_EQ((UINT_PTR)ID_SAVE, ti.uId);
}

TEST_F(ControlBarTest, DefaultTooltipTextIsTheStringsSecondLine)
{
    // A plain frame is used because BarFrame would answer the request itself with "tip" and the
    // default text would never be looked up.
    CFrameWnd* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(NULL, "Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    NMTTDISPINFOA info;
    ZeroMemory(&info, sizeof(info));
    info.hdr.hwndFrom = pPlain->m_hWnd;
    info.hdr.idFrom = ID_OPEN;
    info.hdr.code = TTN_NEEDTEXTA;
    pPlain->SendMessage(WM_NOTIFY, ID_OPEN, (LPARAM)&info);
    EXPECT_STREQ("Open", info.szText);
    // Also frees the frame object, so there is no delete to match the new above.
    pPlain->DestroyWindow();
}

TEST_F(ControlBarTest, IdleUpdateSetsButtonsAlsoInAHiddenPane)
{
    CToolBar* pBar = MakeToolBar({ ID_OPEN, ID_SAVE, ID_PRINT });
    // A hidden pane frame with a toolbar whose own visible bit is set.
    BarFrame* pPaneFrame = new BarFrame;
    // Created without WS_VISIBLE. The bar inside has the bit, but IsWindowVisible also looks at
    // the parents and so reports it as hidden.
    ASSERT_TRUE(pPaneFrame->Create(NULL, "Pane", WS_CHILD, CRect(0, 0, 200, 100), m_pFrame));
    CToolBar* pPaneBar = MakeToolBar({ ID_OPEN, ID_SAVE, ID_PRINT }, pPaneFrame);
    ASSERT_FALSE(pPaneBar->IsWindowVisible());

    // The idle pass as the thread runs it.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The first TRUE after the zero makes the walk go deep, so it gets through the pane frame to
    // the bar inside it; the second limits it to windows that have a permanent object.
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    for (CToolBar* p : { pBar, pPaneBar })
    {
        CToolBarCtrl& ctrl = p->GetToolBarCtrl();
        EXPECT_FALSE(ctrl.IsButtonEnabled(ID_OPEN));   // its rule disables it
        EXPECT_TRUE(ctrl.IsButtonEnabled(ID_SAVE));    // it has a handler
        EXPECT_FALSE(ctrl.IsButtonEnabled(ID_PRINT));  // neither rule nor handler
    }
}

TEST_F(ControlBarTest, ClicksOnButtonsAndControlsAreNotDrags)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar* pBar = MakeToolBar({ ID_OPEN, 0, ID_SAVE });
    ClickCombo* pCombo = new ClickCombo;
    AddCombo(pBar, 1, pCombo);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    m_pFrame->ShowWindow(SW_SHOWNA);

    // The control under the point is a tool: the bar passes the click on.
    CRect rectCombo;
    pCombo->GetWindowRect(&rectCombo);
    pBar->ScreenToClient(&rectCombo);
    EXPECT_EQ((INT_PTR)IDC_SIZES, pBar->OnToolHitTest(rectCombo.CenterPoint(), NULL));
    CPoint ptInCombo(5, 5);
    pCombo->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptInCombo.x, ptInCombo.y));
    pCombo->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptInCombo.x, ptInCombo.y));
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(1, pCombo->m_nClicks);
    // Closes the list that the click may have opened, as an open list holds the mouse capture and
    // would disturb the button click below.
    pCombo->SendMessage(CB_SHOWDROPDOWN, FALSE);

    // A button click runs no drag loop: the release stays queued.
    CPoint pt = ItemCentre(pBar, 2);
    // Posted before the press is sent: a drag loop entered by the press would take this message
    // from the queue, so finding it there afterwards shows that none ran.
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(::PeekMessageA(&msg, pBar->m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE));
    delete pCombo;
}

TEST_F(ControlBarTest, LoadToolBarTakesButtonsSizesAndBitmapFromTheResources)
{
    CToolBar* pBar = MakeToolBar({});
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TESTBAR));
    ASSERT_EQ(4, (int)pBar->SendMessage(TB_BUTTONCOUNT));
    const UINT ids[] = { ID_OPEN, 0, ID_SAVE, ID_PRINT };
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ids[i], pBar->GetItemID(i));
    // The low word holds the button's style and the high word its state, such as disabled or
    // hidden; only the style matters here.
    EXPECT_EQ(TBBS_SEPARATOR, pBar->GetButtonStyle(1) & 0xFFFF);
    // The image size plus 7 in each direction: 16 + 7 = 23 and 15 + 7 = 22.
    EXPECT_EQ(CSize(23, 22), pBar->GetButtonSize());
    EXPECT_EQ(CSize(16, 15), pBar->GetImageSize());
    // Separators count as positions, so ID_SAVE comes after ID_OPEN and the gap.
    EXPECT_EQ(2, pBar->CommandToIndex(ID_SAVE));

    // A toolbar resource without its bitmap, or none at all, fails.
    EXPECT_FALSE(MakeToolBar({})->LoadToolBar(IDR_NOBITMAP));
    EXPECT_FALSE(MakeToolBar({})->LoadToolBar(7999));
}

// Strips are drawn on light grey, which the control itself would not take as transparent
// on a system whose button face is another colour: the grey goes, the image stays.
TEST_F(ControlBarTest, TheStripsGreyIsTransparentWhateverTheButtonFace)
{
    // Makes the button face differ from the strip's grey; if the two were equal, the test could
    // not tell which of them was treated as transparent.
    SysColorScope face(COLOR_BTNFACE, RGB(245, 245, 245));
    const COLORREF square = RGB(200, 30, 40), grey = CToolBar::TRANSPARENT_COLOR, back = RGB(255, 0, 255);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 32;
    // A negative height stores the rows from the top down, so pBits[y * 32 + x] is the pixel in
    // row y as seen. The 32 by 15 strip holds two images of 16 by 15.
    bmi.bmiHeader.biHeight = -15;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* pBits = nullptr;
    HBITMAP hStrip = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    ASSERT_NE(hStrip, (HBITMAP)NULL);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 32; x++)
        {
            // Taking x modulo 16 draws the same square, columns 5 to 10 and rows 4 to 10, in both
            // images.
            const COLORREF c = (y >= 4 && y <= 10 && x % 16 >= 5 && x % 16 <= 10) ? square : grey;
            // A COLORREF keeps red in the lowest byte, a 32-bit DIB pixel keeps blue there, so the
            // parts are put together anew: RGB(200, 30, 40) becomes 0xC81E28.
            pBits[y * 32 + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    CToolBar* pBar = MakeToolBar({ID_OPEN, ID_SAVE});
    ASSERT_TRUE(pBar->SetBitmap(hStrip));
    HIMAGELIST hList = (HIMAGELIST)pBar->SendMessage(TB_GETIMAGELIST);
    ASSERT_NE(hList, (HIMAGELIST)NULL);
    ASSERT_EQ(2, ImageList_GetImageCount(hList));

    const std::vector<COLORREF> drawn = DrawnOver(hList, 1, back, 16, 15);
    // The back colour appears nowhere in the strip, so seeing it in the first and last pixel
    // proves the grey was left out. Index 7 * 16 + 7 is row 7, column 7, inside the square.
    EXPECT_EQ(back, drawn[0]);
    EXPECT_EQ(back, drawn[16 * 15 - 1]);
    EXPECT_EQ(square, drawn[7 * 16 + 7]);
}

TEST(ToolBarResourceTest, ReadsBothLayoutsAndRefusesMalformedOnes)
{
    UINT ids[8];
    SIZE size;
    // Sixteen-bit fields: a leading 1, the image width and height, a count of 3, then the ids with
    // 0 for a separator.
    const WORD words[] = { 1, 16, 15, 3, 100, 0, 101 };
    ASSERT_EQ(3, CToolBar::ParseToolBarResource(words, sizeof(words), &size, ids, 8));
    EXPECT_EQ(16, size.cx);
    EXPECT_EQ(15, size.cy);
    EXPECT_EQ(101u, ids[2]);
    // Here the fields are 32 bits wide and there is no leading 1: width 24, height 22, a count of
    // 2 and the ids.
    const DWORD dwords[] = { 24, 22, 2, 200, 201 };
    ASSERT_EQ(2, CToolBar::ParseToolBarResource(dwords, sizeof(dwords), &size, ids, 8));
    EXPECT_EQ(24, size.cx);
    EXPECT_EQ(201u, ids[1]);
    // A count the data does not hold, a zero image size, too many ids.
    const WORD shortWords[] = { 1, 16, 15, 9, 100 };
    // The count says 9, but only one id follows.
    EXPECT_EQ(-1, CToolBar::ParseToolBarResource(shortWords, sizeof(shortWords), &size, ids, 8));
    const WORD noWidth[] = { 1, 0, 15, 0 };
    EXPECT_EQ(-1, CToolBar::ParseToolBarResource(noWidth, sizeof(noWidth), &size, ids, 8));
    // Three ids do not fit into room for two; the parser refuses instead of cutting the list
    // short.
    EXPECT_EQ(-1, CToolBar::ParseToolBarResource(words, sizeof(words), &size, ids, 2));
    // Three bytes end in the middle of the second field, before the count can be read.
    EXPECT_EQ(-1, CToolBar::ParseToolBarResource(words, 3, &size, ids, 8));
}

TEST_F(ControlBarTest, ButtonInfoInvertsTheEnabledBit)
{
    CToolBar* pBar = MakeToolBar({ ID_OPEN, 0, ID_SAVE });
    UINT nID, nStyle;
    int iImage;
    pBar->GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(ID_SAVE, nID);
    EXPECT_EQ((UINT)TBBS_BUTTON, nStyle);   // enabled: no TBBS_DISABLED
    // Separators take no image, so the third button shows the second one, index 1.
    EXPECT_EQ(1, iImage);
    pBar->SetButtonInfo(2, ID_PRINT, TBBS_BUTTON | TBBS_DISABLED, 0);
    EXPECT_FALSE(pBar->GetToolBarCtrl().IsButtonEnabled(ID_PRINT));
    EXPECT_EQ((UINT)(TBBS_BUTTON | TBBS_DISABLED), pBar->GetButtonStyle(2));

    EXPECT_TRUE(pBar->SetButtonText(0, "Open"));
    EXPECT_STREQ("Open", pBar->GetButtonText(0));
    pBar->GetToolBarCtrl().HideButton(ID_OPEN);
    // A hidden button keeps its place, so index 0 still refers to it.
    EXPECT_EQ((UINT)TBBS_HIDDEN, pBar->GetButtonStyle(0) & TBBS_HIDDEN);
}

TEST_F(ControlBarTest, StatusBarShowsMessagesThatAFrameWithoutOneIgnores)
{
    // Without a status bar the frame takes and drops the message.
    EXPECT_EQ(0, (int)m_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)"lost"));
    EXPECT_EQ(0, (int)m_pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE));

    CStatusBar* pStatus = new CStatusBar;
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(m_pFrame));
    // Pane 0, the ID_SEPARATOR one, takes the messages; the indicators follow from index 1.
    const UINT indicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };
    pStatus->SetIndicators(indicators, 4);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(3, pStatus->CommandToIndex(ID_INDICATOR_SCRL));

    m_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)"Ready to go");
    EXPECT_STREQ("Ready to go", pStatus->GetPaneText(0));
    // With an id and no text the frame loads the string resource; with 0 it shows the text passed
    // in lParam, as above.
    m_pFrame->SendMessage(WM_SETMESSAGESTRING, ID_OPEN);
    EXPECT_STREQ("Open the thing", pStatus->GetPaneText(0));   // the prompt line only
    char szText[64];
    // The bar's window text follows pane 0, so both ways of reading must agree.
    pStatus->GetWindowText(szText, 64);
    EXPECT_STREQ("Open the thing", szText);

    CRect client, rect;
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(client.bottom, ChildRect(pStatus).bottom);
    // The layout gives the status bar the bottom edge and ends the pane where the bar begins.
    EXPECT_EQ(ChildRect(pStatus).top, ChildRect(m_pPane).bottom);
    pStatus->GetItemRect(0, &rect);
    EXPECT_FALSE(rect.IsRectEmpty());
}

}  // namespace
