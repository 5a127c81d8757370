/*
 * Exercises the bitmap menu on real menu handles and in-memory pixels, without showing a menu. The
 * parameterised fixture selects a skin set, registers an image for one command and lets the
 * manager prepare a four-item menu. Measure and Draw then fill in the owner-draw structures
 * Windows would send and call the menu directly, so expected sizes and pixel positions can be
 * built from the current skin's metrics and palette. The plain tests after it build their own
 * menus, colour stores, owner windows or byte blocks, and check return values and resulting state.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>
#include "../support/DibCanvas.h"
#include "FakeToolkitSeam.h"
#include "framework/Afx.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXFrameMenuManager.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/controls/COXMenuItemData.h"
#include "toolkit/skins/COXMenuSkinXP.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinnedApp.h"

// Bitmap menus measured and drawn in each look, the pop-up menu class they
// replace, the pop-up shadow and serialised item blocks.

namespace {

const UINT ID_OPEN = 7201;
const UINT ID_CHECKED = 7202;
const UINT ID_GRAYED = 7203;
const int IDB_MENUTESTIMAGE = 276;
// The colour FindColor looks for to locate the image in the drawn row; the match is exact.
const COLORREF kRed = RGB(255, 0, 0);

// One parameter row: the name the skin set is selected by, and the separator height in pixels
// expected of it.
struct Look
{
    const char* pszSet;
    int nSeparatorHeight;
};

// Members are declared in the order they depend on each other, with the seam first so that it
// outlives the application, the manager and the menu.
class BitmapMenuLookTest : public ::testing::TestWithParam<Look>
{
protected:
    FakeToolkitSeam m_seam;
    std::unique_ptr<COXSkinnedApp> m_pApp;
    std::unique_ptr<COXFrameMenuManager> m_pManager;
    std::unique_ptr<COXBitmapMenu> m_pMenu;

    // The skin set is selected before the manager and the menu exist, so both work under the look
    // being tested. The image is registered before PrepareMenu runs, and PrepareMenu comes last
    // because it has to see all four items; the tests read the widest image and text straight
    // after it.
    void SetUp() override
    {
        m_seam.bMsimg32 = false;   // gradients line by line, into the pixels read here
        m_seam.bUxTheme = false;
        m_pApp.reset(new COXSkinnedApp("MenuTest"));
        ASSERT_TRUE(m_pApp->SelectSkinSetByName(GetParam().pszSet));
        m_pManager.reset(new COXFrameMenuManager);
        ASSERT_TRUE(m_pManager->AddMenuImages(ID_OPEN, MAKEINTRESOURCEA(IDB_MENUTESTIMAGE), 0, 16));
        m_pMenu.reset(new COXBitmapMenu);
        ASSERT_TRUE(m_pMenu->CreatePopupMenu());
        m_pMenu->AppendMenu(MF_STRING, ID_OPEN, "&Open\tCtrl+O");
        m_pMenu->AppendMenu(MF_SEPARATOR);
        m_pMenu->AppendMenu(MF_STRING | MF_CHECKED, ID_CHECKED, "Checked");
        m_pMenu->AppendMenu(MF_STRING | MF_GRAYED, ID_GRAYED, "Grayed");
        m_pManager->PrepareMenu(m_pMenu.get(), TRUE);
    }
    // Releases in the reverse order of SetUp, so the menu goes while the manager and the skin set
    // are still there. The temporary handle wrappers are dropped last.
    void TearDown() override
    {
        m_pMenu.reset();
        m_pManager.reset();
        m_pApp.reset();
        AfxDeleteTempMaps();
    }

    COXMenuSkin* Skin() { return COXBitmapMenu::GetMenuSkin(); }
    // Null for a set that does not derive from COXSkinSetXP. The drawing test asks for it only
    // after the Classic look has returned, and asserts the result before using it.
    COXSkinSetXP* Palette() { return dynamic_cast<COXSkinSetXP*>(m_pApp->GetCurrentSkinSet()); }
    int M(int nIndex) { return Skin()->GetMetrics()[nIndex]; }

    // The structure starts zeroed, so the width and height returned come from MeasureItem alone. A
    // separator's ID is 0, which is why the item data is passed along with the ID.
    MEASUREITEMSTRUCT Measure(int nPos)
    {
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_MENU;
        mis.itemID = m_pMenu->GetMenuItemID(nPos);
        mis.itemData = ItemData(nPos);
        m_pMenu->MeasureItem(&mis);
        return mis;
    }
    // cbSize has to be set before the call, and TRUE makes nPos a position rather than a command
    // ID. If the query fails the result is 0, because the structure was zeroed.
    ULONG_PTR ItemData(int nPos)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        m_pMenu->GetMenuItemInfo(nPos, &info, TRUE);
        return info.dwItemData;
    }
    // The drawn state is only what the caller passes: the menu's own checked or grayed flag is not
    // copied in, so a test must give the matching ODS_ value.
    void Draw(CDC* pDC, int nPos, const CRect& rc, UINT nState)
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = m_pMenu->GetMenuItemID(nPos);
        dis.itemState = nState;
        // For ODT_MENU items Windows passes the menu handle in the window field, hence the cast.
        dis.hwndItem = (HWND)m_pMenu->m_hMenu;
        dis.hDC = pDC->GetSafeHdc();
        dis.rcItem = rc;
        dis.itemData = ItemData(nPos);
        m_pMenu->DrawItem(&dis);
    }
};

// The box around the pixels of one colour within rows [top, bottom).
CRect FindColor(const testsupport::DibCanvas& canvas, COLORREF cr, int top, int bottom)
{
    // Starts inside out, so the first match sets all four sides. Right and bottom are kept one
    // past the pixel: a single match at (6, 5) gives (6, 5, 7, 6). Without a match the box stays
    // inverted and cannot equal a real rectangle.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = top; y < bottom; y++)
    {
        for (int x = 0; x < canvas.m_w; x++)
        {
            if (canvas.At(x, y) != cr)
                continue;
            box.left = std::min<int>(box.left, x);
            box.top = std::min<int>(box.top, y);
            box.right = std::max<int>(box.right, x + 1);
            box.bottom = std::max<int>(box.bottom, y + 1);
        }
    }
    return box;
}

TEST_P(BitmapMenuLookTest, ItemsMeasureFromTheSkinMetrics)
{
    EXPECT_EQ(16, m_pMenu->GetWidestImage());   // the image; the check marks are narrower
    EXPECT_GT(m_pMenu->GetWidestText(), 0);
    EXPECT_GT(m_pMenu->GetWidestShortcut(), 0);
    ASSERT_GT(m_pMenu->GetTextHeight(), 0);

    MEASUREITEMSTRUCT open = Measure(0);
    // The width is a plain sum: widest text, right margin, text gap, the 16 pixels of the image,
    // left margin, widest shortcut and shortcut gap. The widest values are the whole menu's, so
    // they need not be this item's own.
    int nWidth = m_pMenu->GetWidestText() + M(OXMM_RIGHTMARGIN) + M(OXMM_TEXTGAP) + 16 + M(OXMM_LEFTMARGIN) +
                 m_pMenu->GetWidestShortcut() + M(OXMM_SHORTCUTGAP);
    EXPECT_EQ((UINT)nWidth, open.itemWidth);
    // The taller of two needs wins: the text height plus its extra, or the 16-pixel image plus 2
    // and the image extra.
    EXPECT_EQ((UINT)std::max(M(OXMM_TEXTEXTRA) + m_pMenu->GetTextHeight(), 16 + 2 + M(OXMM_IMAGEEXTRA)),
              open.itemHeight);
    EXPECT_EQ((UINT)GetParam().nSeparatorHeight, Measure(1).itemHeight);

    // The default item is measured bold.
    int nPlain = m_pMenu->GetWidestText();
    // Position 2 is "Checked". The extents are kept from the last calculation, so CalcExtents must
    // run again before the bold width shows.
    m_pMenu->SetDefaultItem(2, TRUE);
    m_pMenu->CalcExtents();
    EXPECT_GT(m_pMenu->GetWidestText(), nPlain);

    // Hit test by the measured heights.
    int h0 = (int)open.itemHeight;
    BOOL bUpper = FALSE;
    EXPECT_EQ(0, m_pMenu->HitTest(CPoint(5, 1), &bUpper));
    EXPECT_TRUE(bUpper);
    EXPECT_EQ(1, m_pMenu->HitTest(CPoint(5, h0), &bUpper));
    EXPECT_EQ(-1, m_pMenu->HitTest(CPoint(5, 1000)));
}

TEST_P(BitmapMenuLookTest, ItemsDrawAtTheirPlaces)
{
    int nWidth = (int)Measure(0).itemWidth;
    int h[4];
    int top[4];
    // Stacks the rows as a menu would: each top is the sum of the heights above it, and the final
    // y is the canvas height.
    int y = 0;
    for (int i = 0; i < 4; i++)
    {
        h[i] = (int)Measure(i).itemHeight;
        top[i] = y;
        y += h[i];
    }
    testsupport::DibCanvas canvas(nWidth, y);
    // Fills the canvas with a marker colour first, so that an area DrawItem leaves unpainted does
    // not pass for a painted one.
    canvas.m_dc.FillSolidRect(0, 0, nWidth, y, RGB(1, 2, 3));
    Draw(&canvas.m_dc, 0, CRect(0, top[0], nWidth, top[0] + h[0]), ODS_SELECTED);
    Draw(&canvas.m_dc, 1, CRect(0, top[1], nWidth, top[1] + h[1]), 0);
    Draw(&canvas.m_dc, 2, CRect(0, top[2], nWidth, top[2] + h[2]), ODS_CHECKED);
    Draw(&canvas.m_dc, 3, CRect(0, top[3], nWidth, top[3] + h[3]), ODS_GRAYED);

    // The red square of the image (the grey around it is its mask): at the
    // left margin, centred in the row; the XP look lifts a selected image by
    // a pixel over its shadow.
    std::string set = GetParam().pszSet;
    int nLift = set == "Office XP" ? 1 : 0;
    CRect rcRed = FindColor(canvas, kRed, top[0], top[0] + h[0]);
    // Integer division puts an odd spare pixel below the image: a row of 22 gives 3 above, and a
    // row of 23 also gives 3.
    int nImageTop = top[0] + (h[0] - 16) / 2;
    // The red square covers offsets 2 to 13 of the 16-pixel image, so its exclusive far side is
    // 14. With the lift of 1 the expected offsets become 1 and 13.
    EXPECT_EQ(CRect(M(OXMM_LEFTMARGIN) + 2 - nLift, nImageTop + 2 - nLift, M(OXMM_LEFTMARGIN) + 14 - nLift,
                    nImageTop + 14 - nLift),
              rcRed);

    // Classic is checked against system colours. Its 8-pixel separator is an etched pair, with the
    // dark line in row 3 and the light one in row 4. The palette checks below do not apply to it,
    // hence the early return.
    if (set == "Classic")
    {
        EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), canvas.At(nWidth - 2, top[0] + 1));
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas.At(5, top[1] + 3));
        EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.At(5, top[1] + 4));
        return;
    }
    COXSkinSetXP* pPalette = Palette();
    ASSERT_NE(nullptr, pPalette);
    int w = m_pMenu->GetWidestImage();
    // The selected item: a frame of the highlight border over the hot colour.
    EXPECT_EQ(pPalette->GetHighlightBorderColor(), canvas.At(0, top[0]));
    // Sampled two pixels in from the top and right edges, clear of the frame, the text and the
    // image.
    EXPECT_EQ(pPalette->GetHotItemColor(), canvas.At(nWidth - 3, top[0] + 2));
    // The shadow of the selected image is the XP look's only.
    COLORREF crShadowCorner = canvas.At(M(OXMM_LEFTMARGIN) + 14, nImageTop + 14);
    // Offset 14 is just past the red square at its unlifted place. Only a displaced shadow reaches
    // that pixel; otherwise the hot colour behind the image shows.
    EXPECT_EQ(set == "Office XP" ? ::GetSysColor(COLOR_BTNSHADOW) : pPalette->GetHotItemColor(), crShadowCorner);
    // The separator: menu background, the column, and a line after the text gap.
    int nLineY = top[1] + 1;
    EXPECT_EQ(pPalette->GetSeparatorColor(), canvas.At(M(OXMM_LEFTMARGIN) + w + M(OXMM_TEXTGAP), nLineY));
    EXPECT_EQ(pPalette->GetSeparatorColor(), canvas.At(nWidth - 1, nLineY));
    EXPECT_EQ(pPalette->GetMenuBackgroundColor(), canvas.At(M(OXMM_LEFTMARGIN) + w + M(OXMM_TEXTGAP) - 1, nLineY));
    EXPECT_EQ(pPalette->GetMenuBackgroundColor(), canvas.At(nWidth - 1, top[1]));
    // The cast holds because Classic has returned and Office XP takes the other branch, which
    // leaves only Office 2003 among the instantiated looks.
    COLORREF crColumn = set == "Office XP" ? pPalette->GetBarBackgroundColor()
                                           : static_cast<COXSkinSet2003*>(pPalette)->MenuBand2003();
    EXPECT_EQ(crColumn, canvas.At(0, top[1]));
    // The checked item: its image column framed in the highlight border over the checked colour.
    EXPECT_EQ(pPalette->GetHighlightBorderColor(), canvas.At(1, top[2] + 1));
    EXPECT_EQ(pPalette->GetCheckedItemColor(), canvas.At(2, top[2] + 2));
    EXPECT_EQ(crColumn, canvas.At(0, top[3]));
}

INSTANTIATE_TEST_SUITE_P(Looks, BitmapMenuLookTest,
                         ::testing::Values(Look{ "Classic", 8 }, Look{ "Office XP", 3 }, Look{ "Office 2003", 3 }),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             std::string name = info.param.pszSet;
                             // Test names may not contain spaces, so "Office XP" becomes
                             // "OfficeXP".
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

TEST(BitmapMenuTest, PopupMenuClassIsReplacedOnceForTheProcess)
{
    COXBitmapMenu first;
    // Constructing a menu is enough to have the system's procedure saved. A second menu must leave
    // that value alone: saving the procedure found in the class by then would store
    // PopupMenuWndProc itself and lose the system's.
    WNDPROC pfnSystem = COXBitmapMenu::GetSystemPopupProc();
    ASSERT_NE(nullptr, pfnSystem);
    EXPECT_NE((WNDPROC)COXBitmapMenu::PopupMenuWndProc, pfnSystem);
    COXBitmapMenu second;
    EXPECT_EQ(pfnSystem, COXBitmapMenu::GetSystemPopupProc());

    WNDCLASSA wc = {};
    // "#32768" is the system's class name for pop-up menus. Asking with this module's handle finds
    // the class registered by the process ahead of the system's.
    ASSERT_TRUE(::GetClassInfoA(::GetModuleHandleA(NULL), "#32768", &wc));
    EXPECT_EQ((WNDPROC)COXBitmapMenu::PopupMenuWndProc, wc.lpfnWndProc);
    EXPECT_TRUE(wc.style & CS_SAVEBITS);
    EXPECT_FALSE(wc.style & CS_DROPSHADOW);
    // Registering again reports success, so callers need not know whether it was done before.
    EXPECT_TRUE(COXBitmapMenu::RegisterPopupMenuClass(::GetModuleHandleA(NULL)));
}

TEST(BitmapMenuTest, ShadowFactorsFadeInAtTheEnds)
{
    // Every row fits 255 - 3 * (k + 1) * s. The step s is 0 for positions 0 to 3, nPos - 3 for 4
    // to 7, and 5 beyond that; with bBothEnds the last four positions use nLength - nPos instead.
    // For k = 3, nPos = 7: s = 4 and 255 - 48 = 207. For k = 2, nPos = 36 of 40: s = 4 gives 219
    // with both ends, s = 5 gives 210 without.
    struct Case
    {
        int k, nPos, nLength;
        BOOL bBothEnds;
        int nFactor;
    } cases[] = {
        { 0, 0, 40, TRUE, 255 },  { 3, 3, 40, TRUE, 255 },  { 0, 4, 40, TRUE, 252 },  { 0, 7, 40, TRUE, 243 },
        { 3, 7, 40, TRUE, 207 },  { 1, 20, 40, TRUE, 225 }, { 3, 20, 40, TRUE, 195 }, { 0, 39, 40, TRUE, 252 },
        { 2, 36, 40, TRUE, 219 }, { 2, 36, 40, FALSE, 210 }, { 2, 39, 40, FALSE, 210 }, { 1, 5, 40, FALSE, 243 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nFactor, COXMenuSkinXP::ShadowFactor(c.k, c.nPos, c.nLength, c.bBothEnds))
            << c.k << " " << c.nPos << " " << c.bBothEnds;
}

TEST(BitmapMenuTest, StoredShadowColoursServeOnlyTheirWindowSize)
{
    FakeToolkitSeam seam;
    COXSkinnedApp app("ShadowTest");
    ASSERT_TRUE(app.SelectSkinSetByName("Office XP"));
    // The cast relies on Office XP having been selected just above; the skin returned belongs to
    // the current set.
    COXMenuSkinXP* pSkin = static_cast<COXMenuSkinXP*>(COXBitmapMenu::GetMenuSkin());
    const int W = 20, H = 16;
    // The right strip is 4 columns of full height and the bottom strip 4 rows without the shared
    // corner: 4 * 16 + 4 * 16 = 128 colours.
    INT_PTR nCount = 4 * H + 4 * (W - 4);

    // Colours kept for this size are written back in drawing order: the
    // right strip from its outermost column down, then the bottom strip.
    CDWordArray store;
    // The red part carries the index, so a pixel tells which entry it was painted from. The
    // remainder keeps it within a byte; with 128 entries it never wraps.
    for (INT_PTR i = 0; i < nCount; i++)
        store.Add(RGB(i % 251, 7, 9));
    store[1] = CLR_INVALID;   // read as nothing: left alone
    // Equal to the window size passed to DrawShadow, which is what makes the stored colours count
    // as valid.
    SIZE size = { W, H };
    testsupport::DibCanvas canvas(W, H);
    canvas.m_dc.FillSolidRect(0, 0, W, H, RGB(50, 60, 70));
    RECT rcItem = { W - 1, H - 3, W, H };   // the opening item: skipped
    pSkin->DrawShadow(&canvas.m_dc, W, H, CPoint(0, 0), &rcItem, &store, &size);
    EXPECT_EQ(RGB(0, 7, 9), canvas.At(W - 1, 0));
    EXPECT_EQ(RGB(50, 60, 70), canvas.At(W - 1, 1));
    EXPECT_EQ(RGB(2, 7, 9), canvas.At(W - 1, 2));
    // Where the opening item overlaps the window: filled and closed by border lines.
    COXSkinSetXP* pPalette = dynamic_cast<COXSkinSetXP*>(app.GetCurrentSkinSet());
    // The item covers rows 13 to 15 of the last column: the first and last of them are border and
    // row 14 between them is filled.
    EXPECT_EQ(pPalette->GetMenuBorderColor(), canvas.At(W - 1, H - 1));
    EXPECT_EQ(pPalette->GetMenuBorderColor(), canvas.At(W - 1, H - 3));
    EXPECT_EQ(pPalette->GetBarBackgroundColor(), canvas.At(W - 1, H - 2));
    // Entry 16 starts the second column from the right, and entry 64, after four columns of 16,
    // starts the bottom strip at the left end of the lowest row.
    EXPECT_EQ(RGB(H % 251, 7, 9), canvas.At(W - 2, 0));
    EXPECT_EQ(RGB((4 * H) % 251, 7, 9), canvas.At(0, H - 1));
    EXPECT_EQ(nCount, store.GetSize());

    // Another size reads again and keeps exactly one colour per pixel.
    store.SetSize(3);
    pSkin->DrawShadow(&canvas.m_dc, W + 6, H + 2, CPoint(0, 0), NULL, &store, &size);
    EXPECT_EQ(W + 6, size.cx);
    EXPECT_EQ(H + 2, size.cy);
    // For 26 by 18 this is 4 * 18 + 4 * 22 = 160. The area is larger than the canvas, yet pixels
    // outside the bitmap still take their entry, which keeps index and position in step.
    EXPECT_EQ(4 * (H + 2) + 4 * (W + 2), store.GetSize());
}

// An owner that records the bitmap menu's requests and answers them as told.
class RequestOwner : public CWnd
{
public:
    // Zero lets the menu carry out the command itself; any other value tells it that the owner has
    // dealt with it.
    LRESULT lAnswer = 0;
    std::vector<DWORD> subCodes;
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // The message is tested first because lParam points to a notification header only for
        // WM_NOTIFY. Everything else goes to the base class, so the window is created and
        // destroyed normally.
        if (nMessage == WM_NOTIFY && ((NMHDR*)lParam)->code == OXBMN_NOTIFY)
        {
            subCodes.push_back(((OXBMNOTIFY*)lParam)->nSubCode);
            return lAnswer;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

TEST(BitmapMenuTest, CustomisationCommandsAskTheOwnerFirst)
{
    RequestOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    COXBitmapMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "One");
    menu.AppendMenu(MF_STRING, 2, "Two");
    menu.AppendMenu(MF_STRING, 3, "Three");
    menu.SetOwnerWindow(owner.m_hWnd);

    // The return value is the previous mark: -1 for none at first, then the 3 just set.
    EXPECT_EQ(-1, menu.SetInsertMark(3));
    EXPECT_EQ(3, menu.SetInsertMark(3));   // unchanged: no second request
    EXPECT_EQ(std::vector<DWORD>{ OXBMN_INSERTMARKCHANGED }, owner.subCodes);

    // The owner's nonzero answer takes the command over.
    menu.SetCustomizedItem(1);
    owner.lAnswer = 1;
    // The owner is asked but answers 1, so all three items stay. The request is recorded all the
    // same, which is why the delete code appears twice in the expected list.
    menu.OnDeleteItem();
    EXPECT_EQ(3u, menu.GetMenuItemCount());
    owner.lAnswer = 0;
    menu.OnDeleteItem();
    EXPECT_EQ(2u, menu.GetMenuItemCount());
    // "Two" is gone and "Three" has moved up to position 1. The customised index is cleared with
    // the deleted item.
    EXPECT_EQ(3u, menu.GetMenuItemID(1));
    EXPECT_EQ(-1, menu.GetCustomizedItem());
    menu.SetCustomizedItem(0);
    menu.OnSeparatorBefore();
    EXPECT_EQ(0u, menu.GetMenuItemID(0));
    // The separator went in at 0 and pushed "One" to 1, and the customised index follows the item.
    // The next separator therefore lands at 2.
    EXPECT_EQ(1, menu.GetCustomizedItem());
    menu.OnSeparatorAfter();
    EXPECT_EQ(0u, menu.GetMenuItemID(2));
    std::vector<DWORD> expected = { OXBMN_INSERTMARKCHANGED, ID_OXBM_DELETEITEM, ID_OXBM_DELETEITEM,
                                    ID_OXBM_SEPARATORBEFORE, ID_OXBM_SEPARATORAFTER };
    EXPECT_EQ(expected, owner.subCodes);

    // Dragging: only a customisable menu answers, and it takes no drop.
    OXDROPTARGETINFO info = {};
    // Starts as a copy, so that the change to no drop can be seen.
    info.dwResult = DROPEFFECT_COPY;
    EXPECT_EQ(0, menu.OnDragEnter(0, &info));
    menu.SetCustomizable(TRUE);
    EXPECT_EQ(TRUE, menu.OnDragEnter(0, &info));
    EXPECT_TRUE(menu.IsDragOver());
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, info.dwResult);
    EXPECT_EQ(TRUE, menu.OnDragLeave(0, &info));
    EXPECT_FALSE(menu.IsDragOver());
    owner.DestroyWindow();
}

// A pop-up item's state carries its item count in the high byte, which for
// eight items reads as the separator flag: the neighbour's type decides.
TEST(BitmapMenuTest, SeparatorCommandsAreGrayedOnlyBesideASeparatorOrAtAnEnd)
{
    COXBitmapMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Once attached with MF_POPUP the submenu belongs to the parent menu and is destroyed with it,
    // so it is not destroyed here.
    HMENU hEight = ::CreatePopupMenu();
    for (UINT i = 0; i < 8; i++)
        ::AppendMenuA(hEight, MF_STRING, 100 + i, "Item");
    menu.AppendMenu(MF_STRING, 1, "One");
    menu.AppendMenu(MF_POPUP, (UINT_PTR)hEight, "Eight");
    menu.AppendMenu(MF_STRING, 2, "Two");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 3, "Three");
    // Eight items give 8 << 8 = 0x800, the same bit as MF_SEPARATOR. The assertion makes sure that
    // the case under test really arises.
    ASSERT_EQ(0x800u, ::GetMenuState(menu.m_hMenu, 1, MF_BYPOSITION) & MF_SEPARATOR) << "the trap is laid";
    struct Case
    {
        int nIndex;
        bool bBeforeGrayed;
        bool bAfterGrayed;
    };
    const Case cases[] = {
        { 0, true, false },    // first, the eight-item pop-up after it
        { 1, false, false },   // the pop-up itself
        { 2, false, true },    // after the pop-up, before a separator
        { 4, true, true },     // after a separator, last
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        // The caller owns the returned menu and destroys it after each case.
        HMENU hCustomize = menu.BuildCustomizeMenu(c.nIndex);
        ASSERT_NE((HMENU)NULL, hCustomize);
        // GetMenuState gives -1 for an absent command, which has the grayed bit set, so the rows
        // expecting false also show that the command is in the menu.
        EXPECT_EQ(c.bBeforeGrayed, (::GetMenuState(hCustomize, ID_OXBM_SEPARATORBEFORE, MF_BYCOMMAND) & MF_GRAYED) != 0);
        EXPECT_EQ(c.bAfterGrayed, (::GetMenuState(hCustomize, ID_OXBM_SEPARATORAFTER, MF_BYCOMMAND) & MF_GRAYED) != 0);
        ::DestroyMenu(hCustomize);
    }
    // A separator offers only its deletion.
    HMENU hCustomize = menu.BuildCustomizeMenu(3);
    ASSERT_NE((HMENU)NULL, hCustomize);
    EXPECT_EQ(1, ::GetMenuItemCount(hCustomize));
    ::DestroyMenu(hCustomize);
}

TEST(BitmapMenuTest, ItemBlocksStopAtTheirEndAndDepth)
{
    // Writes the low byte first: 501, or 0x1F5, becomes F5 01 00 00.
    auto dword = [](std::vector<BYTE>& b, DWORD v) {
        for (int i = 0; i < 4; i++)
            b.push_back((BYTE)(v >> (8 * i)));
    };
    // A record is a four-byte ID, the text with its terminator, five zero bytes and a four-byte
    // flag that is nonzero when another record follows in the same list. "First" takes 4 + 6 + 5 +
    // 4 = 19 bytes.
    auto record = [&](std::vector<BYTE>& b, DWORD nID, const char* pszText, DWORD nContinue) {
        dword(b, nID);
        b.insert(b.end(), pszText, pszText + strlen(pszText) + 1);
        b.insert(b.end(), 5, 0);
        dword(b, nContinue);
    };
    std::vector<BYTE> block;
    record(block, 501, "First", 1);
    record(block, 0, "", 1);
    // The ID 0xFFFFFFFF opens a submenu. The flag of "Inner" ends only the nested list; the flag
    // of 1 given here then lets the outer list go on with "Last".
    record(block, 0xFFFFFFFF, "Sub", 1);   // its items follow at once
    record(block, 502, "Inner", 0);
    record(block, 503, "Last", 0);

    COXBitmapMenu menu;
    CMenu target;
    ASSERT_TRUE(target.CreatePopupMenu());
    const BYTE* pCursor = block.data();
    EXPECT_TRUE(menu.InsertItemsFromBlock(pCursor, block.data() + block.size(), target.m_hMenu, 0));
    // The cursor is advanced by the call and must stop exactly at the end, which shows that the
    // nested records were consumed as well.
    EXPECT_EQ(block.data() + block.size(), pCursor);
    ASSERT_EQ(4u, target.GetMenuItemCount());
    EXPECT_EQ(501u, target.GetMenuItemID(0));
    EXPECT_EQ(0u, target.GetMenuItemID(1));
    EXPECT_EQ(503u, target.GetMenuItemID(3));
    HMENU hSub = ::GetSubMenu(target.m_hMenu, 2);
    ASSERT_NE(nullptr, hSub);
    EXPECT_EQ(502u, ::GetMenuItemID(hSub, 0));

    // A block cut inside a record ends there without reading past it.
    CMenu cut;
    ASSERT_TRUE(cut.CreatePopupMenu());
    // 3 cuts inside the first ID, 9 falls after the five letters of "First" but before its
    // terminator, and size - 2 cuts inside the last flag.
    for (size_t nLength : { (size_t)3, (size_t)9, block.size() - 2 })
    {
        // Each part is copied into a buffer of just that length, so the bytes past the cut are not
        // there to be read by chance.
        std::vector<BYTE> part(block.begin(), block.begin() + nLength);
        pCursor = part.data();
        EXPECT_FALSE(menu.InsertItemsFromBlock(pCursor, part.data() + part.size(), cut.m_hMenu, 0)) << nLength;
        EXPECT_LE(pCursor, part.data() + part.size());
    }
    // Submenus nest no deeper than asked.
    CMenu shallow;
    ASSERT_TRUE(shallow.CreatePopupMenu());
    pCursor = block.data();
    // The last argument of 0 allows no submenu level, so the "Sub" record makes the call fail
    // although the block is complete.
    EXPECT_FALSE(menu.InsertItemsFromBlock(pCursor, block.data() + block.size(), shallow.m_hMenu, 0, 0));
}

} // namespace
