/*
 * Drives a menu manager through a real frame window that has a File menu, a toolbar and two
 * commands with bitmaps of their own. Most tests open no menu: they send the frame the messages
 * Windows would send, such as WM_INITMENUPOPUP, and then look at the item records the manager hung
 * on the menu. OpenFile has to come first in such a test, as the records do not exist before it.
 * One test tracks a real pop-up; a timer callback examines it from inside the menu's own loop,
 * leaves its findings in g_probe and closes it.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "../support/DibCanvas.h"
#include "framework/Afx.h"
#include "MenuTestSupport.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/controls/COXMenuItemData.h"
#include "toolkit/skins/COXSkinnedApp.h"

// A frame's menus turned into bitmap menus by its menu manager: images by
// command, pop-ups opened again, menu characters, a real tracked pop-up and
// the frame going away under the manager.

namespace {

const UINT ID_NEW = 7101;     // toolbar image 0
const UINT ID_OPEN = 7102;    // toolbar image 1
const UINT ID_PRINT = 33141;  // bitmap 276
const UINT ID_PREVIEW = 33144;
const UINT ID_PLAIN = 7999;   // no image
const UINT ID_UMLAUT = 7998;
const UINT ID_INNER = 7200;
const UINT IDR_MENUTESTBAR = 7301;
const int IDB_MENUTESTIMAGE = 276;
// Counted in the drawings as the colour of the normal toolbar image; kHot is the one colour of the
// hot images.
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kHot = RGB(255, 0, 255);

// The manager is a member, so it is destroyed together with the frame object, which deletes itself
// once its window is destroyed.
class MenuFrame : public CFrameWnd
{
public:
    COXFrameMenuManager m_manager;
    CToolBar m_toolBar;
};

class FrameMenuManagerTest : public ::testing::Test
{
protected:
    MenuFrame* m_pFrame = nullptr;
    // Kept apart from m_pFrame so that TearDown can ask whether the window still exists without
    // touching an object that may be gone.
    HWND m_hFrame = NULL;
    HMENU m_hFile = NULL;
    // The toolbar is given only the handle of this list. The fixture keeps the list alive until
    // TearDown has destroyed the frame.
    CImageList m_hotImages;

    void SetUp() override
    {
        m_pFrame = new MenuFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_hFrame = m_pFrame->m_hWnd;
        HMENU hBar = ::CreateMenu();
        // The tests address the items by position: 0 New, 1 Open, 2 separator, 3 Print, 4 Preview,
        // 5 Plain, 6 the umlaut item, 7 the Recent submenu. The umlaut text is split after \xDC
        // because the hex escape would otherwise take the following b and e as digits.
        m_hFile = ::CreatePopupMenu();
        ::AppendMenuA(m_hFile, MF_STRING, ID_NEW, "&New\tCtrl+N");
        ::AppendMenuA(m_hFile, MF_STRING, ID_OPEN, "&Open");
        ::AppendMenuA(m_hFile, MF_SEPARATOR, 0, NULL);
        ::AppendMenuA(m_hFile, MF_STRING, ID_PRINT, "&Print");
        ::AppendMenuA(m_hFile, MF_STRING, ID_PREVIEW, "Pre&view");
        ::AppendMenuA(m_hFile, MF_STRING, ID_PLAIN, "P&lain");
        ::AppendMenuA(m_hFile, MF_STRING, ID_UMLAUT, "\xDC" "ber &\xD6l");
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuA(hSub, MF_STRING, ID_INNER, "Inner");
        ::AppendMenuA(m_hFile, MF_POPUP, (UINT_PTR)hSub, "&Recent");
        ::AppendMenuA(hBar, MF_POPUP, (UINT_PTR)m_hFile, "&File");
        ::SetMenu(m_hFrame, hBar);

        // The toolbar and its hot images have to be in place before AutoSetMenuImages below, which
        // takes the menu images from them.
        ASSERT_TRUE(m_pFrame->m_toolBar.Create(m_pFrame));
        ASSERT_TRUE(m_pFrame->m_toolBar.LoadToolBar(IDR_MENUTESTBAR));
        // Hot images: two of one colour.
        ASSERT_TRUE(m_hotImages.Create(16, 15, ILC_COLOR24 | ILC_MASK, 2, 0));
        for (int i = 0; i < 2; i++)
        {
            HDC hScreen = ::GetDC(NULL);
            // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap
            // compatible with it would have no colours.
            HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 15);
            ::ReleaseDC(NULL, hScreen);
            CDC dc;
            dc.CreateCompatibleDC(NULL);
            HGDIOBJ hOld = dc.SelectObject(hBitmap);
            dc.FillSolidRect(0, 0, 16, 15, kHot);
            // A bitmap can be selected into only one DC at a time, so it is taken out before the
            // image list reads it. The list keeps a copy, which is why the bitmap can then be
            // deleted.
            dc.SelectObject(hOld);
            m_hotImages.Add(hBitmap, (HBITMAP)NULL);
            ::DeleteObject(hBitmap);
        }
        m_pFrame->m_toolBar.SendMessage(TB_SETHOTIMAGELIST, 0, (LPARAM)m_hotImages.m_hImageList);

        COXFrameMenuManager& manager = m_pFrame->m_manager;
        ASSERT_TRUE(manager.AttachFrameWnd(m_pFrame));
        ASSERT_TRUE(manager.AutoSetMenuImages());
        // Print and Preview get the same bitmap on purpose; the first test checks that they share
        // one image list.
        ASSERT_TRUE(manager.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));
        ASSERT_TRUE(manager.SetMenuBitmap(ID_PREVIEW, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));
    }
    void TearDown() override
    {
        // A test may have destroyed the frame already. Destroying the window also deletes the
        // frame object, so there is no delete here.
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        // Temporary wrapper objects are normally cleared when a message loop goes idle, and no
        // such loop runs here.
        AfxDeleteTempMaps();
    }

    COXFrameMenuManager& Manager() { return m_pFrame->m_manager; }
    // Opens the File menu as far as the manager is concerned, without showing it.
    // FromHandlePermanent finds only an object attached to the handle, so the result is null if
    // the manager did not take the menu over.
    COXBitmapMenu* OpenFile()
    {
        ::SendMessageA(m_hFrame, WM_INITMENUPOPUP, (WPARAM)m_hFile, MAKELPARAM(0, FALSE));
        return DYNAMIC_DOWNCAST(COXBitmapMenu, CMenu::FromHandlePermanent(m_hFile));
    }
    static COXMenuItemData* Data(HMENU hMenu, int nPos)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        ::GetMenuItemInfoA(hMenu, nPos, TRUE, &info);
        // The item data is a record only while the item is owner-drawn; for a plain string item it
        // must not be read as one, so null is returned.
        return (info.fType & MFT_OWNERDRAW) ? (COXMenuItemData*)info.dwItemData : nullptr;
    }
    // The item drawn alone into a canvas of its measured size.
    void DrawAlone(testsupport::DibCanvas& canvas, COXBitmapMenu* pMenu, int nPos, UINT nState)
    {
        // The ground colour marks pixels that DrawItem left alone.
        canvas.m_dc.FillSolidRect(0, 0, canvas.m_w, canvas.m_h, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = ::GetMenuItemID(m_hFile, nPos);
        dis.itemState = nState;
        // For a menu, hwndItem carries the menu handle and not a window.
        dis.hwndItem = (HWND)m_hFile;
        dis.hDC = canvas.m_dc.GetSafeHdc();
        dis.rcItem = CRect(0, 0, canvas.m_w, canvas.m_h);
        dis.itemData = (ULONG_PTR)Data(m_hFile, nPos);
        pMenu->DrawItem(&dis);
    }
    MEASUREITEMSTRUCT MeasureThroughFrame(UINT nID, ULONG_PTR data)
    {
        // Zeroed, so a command that nobody measures comes back with a height of 0.
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_MENU;
        mis.itemID = nID;
        mis.itemData = data;
        ::SendMessageA(m_hFrame, WM_MEASUREITEM, 0, (LPARAM)&mis);
        return mis;
    }
    // Takes a plain function pointer, so the lambdas passed to it must not capture anything.
    static int CountColor(const testsupport::DibCanvas& canvas, bool (*match)(COLORREF))
    {
        int n = 0;
        for (int y = 0; y < canvas.m_h; y++)
            for (int x = 0; x < canvas.m_w; x++)
                n += match(canvas.At(x, y)) ? 1 : 0;
        return n;
    }
};

// Follows the images from the manager's lists to the records, and from there to the drawn pixels.
TEST_F(FrameMenuManagerTest, ImagesComeFromTheToolbarAndTheBitmapsByCommand)
{
    COXFrameMenuManager& manager = Manager();
    // The toolbar's images with its hot images after them: n = 2.
    CImageList* pToolbarList = manager.FindImageList("1");
    ASSERT_NE(nullptr, pToolbarList);
    // The normal images lie at 0 and 1 and the hot ones at 2 and 3, so a hot index is the normal
    // index plus 2.
    EXPECT_EQ(4, pToolbarList->GetImageCount());
    COXMenuImageEntry* pNew = manager.FindImageEntry(ID_NEW);
    COXMenuImageEntry* pOpen = manager.FindImageEntry(ID_OPEN);
    ASSERT_NE(nullptr, pNew);
    ASSERT_NE(nullptr, pOpen);
    EXPECT_EQ(pToolbarList, pNew->pImageList);
    EXPECT_EQ(0, pNew->nImageIndex);
    EXPECT_EQ(2, pNew->nHotIndex);
    EXPECT_EQ(1, pOpen->nImageIndex);
    EXPECT_EQ(3, pOpen->nHotIndex);
    EXPECT_FALSE(pNew->bCheckOnly);

    // Two commands on one bitmap share its list, keyed 0x7F, the number, 0x7F.
    CString strKey = COXFrameMenuManager::BitmapKey(MAKEINTRESOURCEA(IDB_MENUTESTIMAGE), 0x7F);
    // The literal is in pieces because a hex escape would otherwise read the digits of 276 as its
    // own.
    EXPECT_STREQ("\x7F" "276" "\x7F", strKey);
    CImageList* pBitmapList = manager.FindImageList(strKey);
    ASSERT_NE(nullptr, pBitmapList);
    EXPECT_EQ(1, pBitmapList->GetImageCount());
    EXPECT_EQ(pBitmapList, manager.FindImageEntry(ID_PRINT)->pImageList);
    EXPECT_EQ(pBitmapList, manager.FindImageEntry(ID_PREVIEW)->pImageList);
    // Setting the same bitmap again finds the list by its key and makes no second one. A resource
    // that does not exist is refused.
    ASSERT_TRUE(manager.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));
    EXPECT_EQ(pBitmapList, manager.FindImageList(strKey));
    EXPECT_FALSE(manager.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(4242)));

    // Opening the pop-up makes every item owner-drawn with its record.
    COXBitmapMenu* pMenu = OpenFile();
    ASSERT_NE(nullptr, pMenu);
    for (int i = 0; i < ::GetMenuItemCount(m_hFile); i++)
        EXPECT_NE(nullptr, Data(m_hFile, i)) << i;
    EXPECT_STREQ("&New\tCtrl+N", Data(m_hFile, 0)->strText);
    EXPECT_EQ(pNew, Data(m_hFile, 0)->pImageEntry);
    // Opening the pop-up gave this command an entry of its own that points to the check images,
    // under a key ending in 0x80 instead of 0x7F.
    COXMenuImageEntry* pPlain = Data(m_hFile, 5)->pImageEntry;
    ASSERT_NE(nullptr, pPlain);
    EXPECT_TRUE(pPlain->bCheckOnly);
    EXPECT_EQ(manager.GetCheckImages(), pPlain->pImageList);
    EXPECT_EQ(manager.GetCheckImages(), manager.FindImageList("\x7F" "7999" "\x80"));
    // An item that opens a submenu has no command; its ID reads as 0xFFFFFFFF, and its record
    // points to the entry kept under that number.
    EXPECT_EQ(manager.FindImageEntry(0xFFFFFFFF), Data(m_hFile, 7)->pImageEntry);

    // The frame measures through the manager alone.
    MEASUREITEMSTRUCT mis = MeasureThroughFrame(ID_PRINT, (ULONG_PTR)Data(m_hFile, 3));
    // At least 21 pixels in all.
    EXPECT_GE(mis.itemHeight, 16u + 2u + 3u);
    EXPECT_GT(mis.itemWidth, 0u);
    // The manager does not know this command and leaves the zeroed structure as it was.
    MEASUREITEMSTRUCT unknown = MeasureThroughFrame(12345, 0);
    EXPECT_EQ(0u, unknown.itemHeight);

    // A command without an image shows the check mark only while checked.
    testsupport::DibCanvas canvas((int)mis.itemWidth, (int)mis.itemHeight);
    // The canvas ground RGB(1, 2, 3) is itself dark and has to be left out, or the empty area
    // would be counted.
    auto dark = [](COLORREF cr) { return GetRValue(cr) < 64 && GetGValue(cr) < 64 && GetBValue(cr) < 64 && cr != RGB(1, 2, 3); };
    int nTextDark = 0;
    DrawAlone(canvas, pMenu, 5, 0);
    // The text alone gives the base count. The same item drawn checked has the same text, so any
    // more dark pixels come from the check mark.
    nTextDark = CountColor(canvas, dark);
    DrawAlone(canvas, pMenu, 5, ODS_CHECKED);
    EXPECT_GT(CountColor(canvas, dark), nTextDark);

    // A selected command shows its hot image.
    auto hot = [](COLORREF cr) { return cr == kHot; };
    auto blue = [](COLORREF cr) { return cr == kBlue; };
    DrawAlone(canvas, pMenu, 0, 0);
    EXPECT_EQ(0, CountColor(canvas, hot));
    EXPECT_GT(CountColor(canvas, blue), 100);
    DrawAlone(canvas, pMenu, 0, ODS_SELECTED);
    // One image covers 16 x 15 = 240 pixels; asking for more than 100 leaves room for parts that
    // are masked or drawn over.
    EXPECT_GT(CountColor(canvas, hot), 100);
}

// The items point straight at their records, so a second opening has to keep the same record
// objects and not just equal ones.
TEST_F(FrameMenuManagerTest, APopupOpenedAgainKeepsItsMenuAndRecords)
{
    COXBitmapMenu* pFirst = OpenFile();
    ASSERT_NE(nullptr, pFirst);
    std::vector<COXMenuItemData*> records;
    for (int i = 0; i < ::GetMenuItemCount(m_hFile); i++)
        records.push_back(Data(m_hFile, i));
    INT_PTR nRecords = pFirst->GetItemDataCount();
    EXPECT_EQ(1, Manager().GetOpenPopupCount());
    EXPECT_EQ(1, Manager().GetOpenDepth());

    COXBitmapMenu* pSecond = OpenFile();
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(1, Manager().GetBitmapMenuCount());
    EXPECT_EQ(nRecords, pSecond->GetItemDataCount());
    for (int i = 0; i < ::GetMenuItemCount(m_hFile); i++)
        EXPECT_EQ(records[i], Data(m_hFile, i)) << i;
    // No pop-up window is on screen: the old record was cut back first.
    EXPECT_EQ(1, Manager().GetOpenPopupCount());
    EXPECT_EQ(m_hFile, Manager().GetOpenPopup(0).hMenu);

    // Given back, the items are plain strings with their texts again.
    Manager().RemoveAllImages(TRUE);
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(m_hFile));
    EXPECT_TRUE(::IsMenu(m_hFile));
    EXPECT_EQ(nullptr, Data(m_hFile, 0));
    char szText[64] = {};
    ::GetMenuStringA(m_hFile, 0, szText, sizeof(szText), MF_BYPOSITION);
    EXPECT_STREQ("&New\tCtrl+N", szText);
}

// The result has MNC_EXECUTE (2) in its high word and the item's position in its low word: v gives
// 0x20004, the Preview item at position 4. 0 means that no item was found. 0xD6 and 0xF6 are the
// capital and small form of one umlaut, so the case rule has to hold beyond plain ASCII.
TEST_F(FrameMenuManagerTest, MenuCharactersFindTheirItemsInBothCases)
{
    ASSERT_NE(nullptr, OpenFile());
    struct Case
    {
        UINT nChar;
        LRESULT lExpected;
    } cases[] = {
        { 'N', 0x20000 + 0 }, { 'n', 0x20000 + 0 }, { 'v', 0x20000 + 4 }, { 'V', 0x20000 + 4 },
        { 'r', 0x20000 + 7 }, { 0xD6, 0x20000 + 6 }, { 0xF6, 0x20000 + 6 }, { 'z', 0 },
        { 0xDC, 0 },   // the first letter, not marked
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lExpected, ::SendMessageA(m_hFrame, WM_MENUCHAR, MAKEWPARAM(c.nChar, MF_POPUP), (LPARAM)m_hFile))
            << c.nChar;
    // A menu that is not a bitmap menu has no mnemonics here.
    HMENU hOther = ::CreatePopupMenu();
    ::AppendMenuA(hOther, MF_STRING, 1, "&New");
    // This menu was never opened through the frame, so it has no records to search, although its
    // text marks an N.
    EXPECT_EQ(0, ::SendMessageA(m_hFrame, WM_MENUCHAR, MAKEWPARAM('n', MF_POPUP), (LPARAM)hOther));
    ::DestroyMenu(hOther);
}

TEST_F(FrameMenuManagerTest, TheManagerGoesWithItsFrame)
{
    ASSERT_NE(nullptr, OpenFile());
    EXPECT_EQ(&Manager(), COXFrameMenuManager::FindManager(m_hFrame));
    // The frame deletes itself, its manager with it, inside the manager's
    // own call of the frame's procedure.
    ::DestroyWindow(m_hFrame);
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(nullptr, COXFrameMenuManager::FindManager(m_hFrame));
    // The object is gone with its window; TearDown goes by m_hFrame and does not need it.
    m_pFrame = nullptr;
}

// A manager without a frame refuses to take images, and one that has a frame refuses to attach
// again.
TEST_F(FrameMenuManagerTest, ASecondFrameOrNoFrameIsRefused)
{
    COXFrameMenuManager other;
    EXPECT_FALSE(other.AttachFrameWnd(NULL));
    EXPECT_FALSE(other.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));
    EXPECT_FALSE(other.AutoSetMenuImages());
    EXPECT_FALSE(Manager().AttachFrameWnd(m_pFrame));
    // Passes only if DetachFrameWnd returns NULL: in that case m_pFrame is compared with itself,
    // otherwise with nullptr.
    EXPECT_EQ(m_pFrame, other.DetachFrameWnd() == NULL ? m_pFrame : nullptr);
}

TEST_F(FrameMenuManagerTest, ItemsInsertedAgainAtEveryOpeningKeepTheRecordsBounded)
{
    // As the editor's File menu does with its recent projects.
    COXBitmapMenu* pMenu = OpenFile();
    ASSERT_NE(nullptr, pMenu);
    // Taken after the first opening as the count that later openings must not exceed.
    INT_PTR nRecords = pMenu->GetItemDataCount();
    // Removing Plain moves the umlaut item to position 5, and inserting in front of it puts Plain
    // back at 5. The new item is a plain string without a record, so the next opening has to make
    // one and drop the old one; otherwise the count would grow by one each round.
    for (int i = 0; i < 6; i++)
    {
        ::RemoveMenu(m_hFile, ID_PLAIN, MF_BYCOMMAND);
        ::InsertMenuA(m_hFile, ID_UMLAUT, MF_BYCOMMAND | MF_STRING, ID_PLAIN, "P&lain");
        ASSERT_EQ(pMenu, OpenFile());
        // The first opening came before the loop, so round 0 is opening 2.
        EXPECT_EQ(nRecords, pMenu->GetItemDataCount()) << "opening " << i + 2;
    }
    ASSERT_NE(nullptr, Data(m_hFile, 5));
    EXPECT_STREQ("P&lain", Data(m_hFile, 5)->strText);
}

TEST_F(FrameMenuManagerTest, ImagesAddedAgainReplaceTheWholeEntry)
{
    COXFrameMenuManager& manager = Manager();
    COXMenuImageEntry* pNew = manager.FindImageEntry(ID_NEW);
    ASSERT_NE(nullptr, pNew);
    ASSERT_EQ(2, pNew->nHotIndex);
    // Values that the new images do not have, planted so that any field left over from the old
    // entry shows up below.
    pNew->nImageIndex = 3;
    pNew->bCheckOnly = TRUE;
    ASSERT_TRUE(manager.AddMenuImages(ID_NEW, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE), 0, 16));
    // Looked up again, so that the test does not count on the old entry object having survived the
    // replacement.
    COXMenuImageEntry* pEntry = manager.FindImageEntry(ID_NEW);
    ASSERT_NE(nullptr, pEntry);
    CString strKey = COXFrameMenuManager::BitmapKey(MAKEINTRESOURCEA(IDB_MENUTESTIMAGE), 0x7F);
    EXPECT_EQ(manager.FindImageList(strKey), pEntry->pImageList);
    EXPECT_EQ(0, pEntry->nImageIndex);
    // The bitmap brings no hot images, and -1 says so; the old index 2 must not remain.
    EXPECT_EQ(-1, pEntry->nHotIndex);
    EXPECT_FALSE(pEntry->bCheckOnly);
}

// A refused frame must not leave the manager half attached: it still takes no images, and a later
// attachment to a real frame has to succeed.
TEST_F(FrameMenuManagerTest, AFrameObjectWithoutItsWindowLeavesTheManagerFree)
{
    COXFrameMenuManager other;
    CFrameWnd unmade;
    EXPECT_FALSE(other.AttachFrameWnd(&unmade));
    EXPECT_FALSE(other.SetMenuBitmap(ID_PRINT, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE)));
    MenuFrame* pSecond = new MenuFrame;
    ASSERT_TRUE(pSecond->Create(NULL, "second", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    EXPECT_TRUE(other.AttachFrameWnd(pSecond));
    // The manager lives on the stack and outlasts the second frame, so it lets go before that
    // frame's window is destroyed.
    other.DetachFrameWnd();
    pSecond->DestroyWindow();
}

// The menu the timer found open, and what it saw.
struct TrackProbe
{
    bool bFired = false;
    HWND hPopup = NULL;
    bool bBitmapMenu = false;
    // Starts at -1, so a probe that never looked differs from a pop-up without shadow records.
    INT_PTR nShadowRecords = -1;
    int nWindowWidth = 0;
    bool bOurProc = false;
    HWND hMappedPopup = NULL;
    CPoint ptRecorded;
    CPoint ptWindow;
    bool bQuitKept = false;
    COLORREF crPrintedCorner = CLR_INVALID;
} g_probe;
// A timer callback gets no argument of the caller's choice, so the menu and the frame reach it
// through globals.
HMENU g_hTracked = NULL;
HWND g_hTrackFrame = NULL;

// Runs while TrackPopupMenu is still waiting, called from the menu's own message loop. It only
// notes what it finds and leaves the checks to the test, and it reaches EndMenu whatever it finds,
// as that is what lets TrackPopupMenu return.
void CALLBACK EndTrackedMenu(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    g_probe.bFired = true;
    g_probe.hPopup = menutest::FindShownPopup();
    // Gives null if the handle still belongs to the plain CMenu the test attached and the manager
    // has not replaced it.
    COXBitmapMenu* pMenu = DYNAMIC_DOWNCAST(COXBitmapMenu, CMenu::FromHandlePermanent(g_hTracked));
    g_probe.bBitmapMenu = pMenu != nullptr;
    g_probe.bOurProc = g_probe.hPopup != NULL &&
                       ::GetClassLongPtrA(g_probe.hPopup, GCLP_WNDPROC) == (LONG_PTR)COXBitmapMenu::PopupMenuWndProc;
    if (pMenu != nullptr && g_probe.hPopup != NULL)
    {
        g_probe.nShadowRecords = pMenu->GetShadowRecordCount();
        CRect rc;
        ::GetWindowRect(g_probe.hPopup, &rc);
        g_probe.nWindowWidth = rc.Width();
        g_probe.ptWindow = rc.TopLeft();

        // Selecting an item tells the manager which window shows the pop-up.
        ::SendMessageA(g_hTrackFrame, WM_MENUSELECT, MAKEWPARAM(0, MF_HILITE), (LPARAM)g_hTracked);
        COXFrameMenuManager* pManager = COXFrameMenuManager::FindManager(g_hTrackFrame);
        g_probe.hMappedPopup = pManager->GetPopupWindow(g_hTracked);
        // The last record is the pop-up opened most recently.
        const COXFrameMenuManager::OpenPopup& record = pManager->GetOpenPopup(pManager->GetOpenPopupCount() - 1);
        g_probe.ptRecorded = CPoint(record.x, record.y);

        // The menu animation's image: drawn after the queue is emptied, a
        // quit met there staying for the program's own loop.
        ::PostQuitMessage(7);
        HDC hScreen = ::GetDC(NULL);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
        ::ReleaseDC(NULL, hScreen);
        // The bitmap is as large as the window, so with the non-client area printed too, pixel (0,
        // 0) is the corner of the pop-up's border.
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::SendMessageA(g_probe.hPopup, WM_PRINT, (WPARAM)hMem, PRF_CLIENT | PRF_NONCLIENT);
        g_probe.crPrintedCorner = ::GetPixel(hMem, 0, 0);
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
        MSG msg;
        // The quit is taken out of the queue again, as it would otherwise end the next message
        // loop that met it. The code 7 shows that it is the one posted above.
        g_probe.bQuitKept = ::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 7;
    }
    ::EndMenu();
}

TEST_F(FrameMenuManagerTest, ATrackedPopupIsSkinnedAndEndsFromATimer)
{
    COXSkinnedApp app("MenuTrackTest");   // "Office XP": pop-ups with a shadow
    // The probe is global, so findings of an earlier run are cleared first.
    g_probe = TrackProbe();
    g_hTracked = ::CreatePopupMenu();
    g_hTrackFrame = m_hFrame;
    ::AppendMenuA(g_hTracked, MF_STRING, ID_NEW, "&New");
    ::AppendMenuA(g_hTracked, MF_STRING, ID_PRINT, "&Print");
    CMenu tracked;
    tracked.Attach(g_hTracked);
    // Asserted, because without the timer nothing would close the menu and the next call would not
    // return.
    ASSERT_NE((UINT_PTR)0, ::SetTimer(NULL, 0, 100, EndTrackedMenu));
    // Blocks until the callback ends the menu; the findings in g_probe are complete after this
    // line.
    tracked.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, 50, 50, m_pFrame);

    EXPECT_TRUE(g_probe.bFired);
    EXPECT_TRUE(g_probe.bBitmapMenu);
    EXPECT_NE(nullptr, g_probe.hPopup);
    EXPECT_TRUE(g_probe.bOurProc);
    // One shadow record while the pop-up was shown; the check further down expects none once its
    // window is gone.
    EXPECT_EQ(1, g_probe.nShadowRecords);
    EXPECT_EQ(g_probe.hPopup, g_probe.hMappedPopup);
    EXPECT_EQ(g_probe.ptWindow, g_probe.ptRecorded);
    EXPECT_TRUE(g_probe.bQuitKept);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), g_probe.crPrintedCorner);
    // Destroyed with its window, its shadow record went.
    COXBitmapMenu* pMenu = DYNAMIC_DOWNCAST(COXBitmapMenu, CMenu::FromHandlePermanent(g_hTracked));
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(0, pMenu->GetShadowRecordCount());
    EXPECT_FALSE(::IsWindow(g_probe.hPopup));
    Manager().RemoveAllImages(TRUE);
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(g_hTracked));
}

} // namespace
