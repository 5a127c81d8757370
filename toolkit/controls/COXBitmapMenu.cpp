/*
 * Owner-drawn pop-up menu whose measuring and painting go through a skin looked up anew on every
 * call, including each message of the pop-up window. CalcExtents scans the items for the widest
 * image, text and shortcut; MeasureItem turns those extents into item sizes, and HitTest adds up
 * the resulting heights, so the extents have to be current first. DrawItem combines the system's
 * item state with the recently-used state kept by the main window's menu manager. Customising
 * edits the real menu and then calls Rebuild, while setters of the marked item and insert mark
 * repaint the items affected and notify the owner.
 */
#include "toolkit/controls/COXBitmapMenu.h"
#include "framework/CDC.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinThread.h"
#include "toolkit/controls/COXBitmapMenuCmdUI.h"
#include "toolkit/controls/COXFrameMenuManager.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/controls/COXMenuItemData.h"
#include "toolkit/controls/NonClientMetrics.h"
#include "toolkit/controls/OXToolkitStrings.h"
#include "toolkit/skins/COXMenuSkinClassic.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"

IMPLEMENT_DYNAMIC(COXBitmapMenu, CMenu)

namespace
{
const char kPopupMenuClass[] = "#32768";
// Longest item text read, without the terminator; a buffer handed to ReadItem must hold one
// character more, because ReadItem writes a zero at this very index.
const int kItemTextLength = 300;
// The framework's recent-file commands.
const UINT kFirstRecentFile = 0xE110;
const UINT kLastRecentFile = 0xE11F;

// Shared by all menus. The saved procedure doubles as the flag that the system class has been
// looked up, and it stays NULL while that lookup fails.
WNDPROC s_pfnSystemPopupProc = NULL;
COXMenuSkin* s_pFallbackSkin = NULL;

// An id of zero or 0xFFFF counts as a separator here; IsSeparatorAt asks the menu for the item
// type instead.
BOOL IsSeparatorID(UINT nID)
{
    return nID == 0 || nID == 0xFFFF;
}

HINSTANCE CurrentModule()
{
    // Falls back to the module of the running program when the framework has no instance handle
    // yet.
    HINSTANCE hInstance = AfxGetInstanceHandle();
    return hInstance != NULL ? hInstance : ::GetModuleHandleA(NULL);
}

COXFrameMenuManager* MainWindowManager()
{
    // May be NULL, for instance without a main window, so callers test the result before they use
    // recently-used data.
    return COXFrameMenuManager::FindManager(AfxGetMainWnd()->GetSafeHwnd());
}

// Reads a little-endian 32-bit value; FALSE past the end.
BOOL ReadDword(const BYTE*& rp, const BYTE* pEnd, DWORD& rValue)
{
    if (pEnd - rp < 4)
        return FALSE;
    // The lowest byte comes first: 10 E1 00 00 gives 0x0000E110. The cursor moves on just when all
    // four bytes were there, so a failed read leaves it in place.
    rValue = (DWORD)rp[0] | ((DWORD)rp[1] << 8) | ((DWORD)rp[2] << 16) | ((DWORD)rp[3] << 24);
    rp += 4;
    return TRUE;
}
}

// An index of -1 means none, for the customised item as well as for the insert mark; zero would
// name the first item.
COXBitmapMenu::COXBitmapMenu()
    : m_nWidestImage(0), m_nTextHeight(0), m_nWidestShortcut(0), m_nWidestText(0), m_bCustomizable(FALSE),
      m_nCustomizedItem(-1), m_bCustomizeMode(FALSE), m_hOwnerWnd(NULL), m_dwDropState(0), m_bDragOver(FALSE),
      m_pPopupWnd(NULL), m_nInsertMark(-1), m_bOpenedFrom(FALSE)
{
    m_mapMnemonics.InitHashTable(17);
    ::SetRectEmpty(&m_rcOpenedFrom);
    // Each menu asks for the registration, but once the system procedure is saved the call returns
    // at once.
    RegisterPopupMenuClass(CurrentModule());
}

COXBitmapMenu::~COXBitmapMenu()
{
    m_mapMnemonics.RemoveAll();
    // The list owns the item records. The menu items hold plain pointers to them, so nothing may
    // draw or measure through these items afterwards.
    while (!m_listItemData.IsEmpty())
        delete (COXMenuItemData*)m_listItemData.RemoveHead();
    for (INT_PTR i = 0; i < m_arrShadows.GetSize(); i++)
        delete (ShadowRecord*)m_arrShadows[i];
    m_arrShadows.RemoveAll();
    // Pop-up windows may outlive the menu: they find their skin per message.
    delete s_pFallbackSkin;
    // The fallback skin is shared, so other menus may still be using it. Resetting the pointer
    // makes the next GetMenuSkin build a new one; for the same reason no caller should keep the
    // skin pointer beyond its call.
    s_pFallbackSkin = NULL;
    m_dropTarget.Revoke();
    if (m_toolTip.GetSafeHwnd() != NULL && ::IsWindow(m_toolTip.GetSafeHwnd()))
        m_toolTip.DestroyWindow();
}

// The skin and the pop-up window class.

COXMenuSkin* COXBitmapMenu::GetMenuSkin()
{
    // The skin set's menu skin wins. Otherwise a classic skin is created on first need and then
    // reused; the result is NULL if that allocation fails, which is why every caller checks it.
    COXSkinSet* pSet = OXGetCurrentSkinSet();
    if (pSet != NULL && pSet->GetMenuSkin() != NULL)
        return pSet->GetMenuSkin();
    if (s_pFallbackSkin == NULL)
        s_pFallbackSkin = new (std::nothrow) COXMenuSkinClassic;
    return s_pFallbackSkin;
}

// Registers a class under the system's own pop-up class name for the given module, with
// PopupMenuWndProc as its procedure. The system's procedure is saved first, since the skin has to
// pass messages on to it.
BOOL COXBitmapMenu::RegisterPopupMenuClass(HINSTANCE hInstance)
{
    if (s_pfnSystemPopupProc != NULL)
        return TRUE;
    WNDCLASSA wc;
    // A NULL instance asks for the system's own class. When that fails, the structure is zeroed so
    // that no undefined field reaches RegisterClassA.
    if (::GetClassInfoA(NULL, kPopupMenuClass, &wc))
        s_pfnSystemPopupProc = wc.lpfnWndProc;
    else
        memset(&wc, 0, sizeof(wc));
    // The system's drop shadow is turned off for this class, and the window keeps the bits it
    // covers so that closing a pop-up needs less repainting below it.
    wc.style = (wc.style & ~CS_DROPSHADOW) | CS_SAVEBITS;
    wc.lpfnWndProc = PopupMenuWndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = kPopupMenuClass;
    ::RegisterClassA(&wc);
    // The answer comes from looking the class up again and not from RegisterClassA, so a class
    // that was registered earlier also counts as success.
    return ::GetClassInfoA(hInstance, kPopupMenuClass, &wc);
}

WNDPROC COXBitmapMenu::GetSystemPopupProc()
{
    return s_pfnSystemPopupProc;
}

LRESULT CALLBACK COXBitmapMenu::PopupMenuWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The menu loop takes a pop-up's keys from the queue and never hands
    // them to its window; a key sent to the window (how the personalised
    // menus close and reopen pop-ups) is queued so that the loop acts on it.
    // The loop opens the focused item on Return's character, which it
    // cannot always translate from the key itself.
    if (nMessage == WM_KEYDOWN && wParam == VK_ESCAPE)
    {
        ::PostMessageA(hWnd, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (nMessage == WM_KEYDOWN && wParam == VK_RETURN)
    {
        ::PostMessageA(hWnd, WM_CHAR, '\r', lParam);
        return 0;
    }
    // Looked up per message, so a change of skin takes effect on pop-ups already open. Without a
    // skin the message goes to the system's procedure.
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin == NULL)
        return COXMenuSkin::CallSystemProc(s_pfnSystemPopupProc, hWnd, nMessage, wParam, lParam);
    return pSkin->PopupMenuProc(s_pfnSystemPopupProc, hWnd, nMessage, wParam, lParam);
}

COXBitmapMenu* COXBitmapMenu::FromPopupWindow(HWND hWnd)
{
    // Asked of the system procedure itself, so the question never comes back here.
    HMENU hMenu = NULL;
    if (s_pfnSystemPopupProc != NULL && hWnd != NULL)
        hMenu = (HMENU)::CallWindowProcA(s_pfnSystemPopupProc, hWnd, MN_GETHMENU, 0, 0);
    // Three sources are tried in turn: the window itself, the manager's record of pop-up windows,
    // and last the menu being tracked now.
    if (hMenu == NULL)
        hMenu = COXFrameMenuManager::FindMenuOfPopupWindow(hWnd);
    if (hMenu == NULL)
        hMenu = CMenu::GetTrackingMenu();
    // The permanent map holds just handles that have a lasting object, so no temporary wrapper is
    // created here. The class check must come before the cast, as the menu may be a plain CMenu.
    CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
    if (pMenu == NULL || !pMenu->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
        return NULL;
    return (COXBitmapMenu*)pMenu;
}

// Forwarders to the skin.

void COXBitmapMenu::CalcItemRects(UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem, LPRECT lpImageFrame,
                                  LPRECT lpImage, LPRECT lpText, LPRECT lpShortcut)
{
    // Without a skin the rectangles are left untouched, so the caller must set them beforehand;
    // DrawItem starts them all empty.
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->CalcItemRects(nState, pEntry, lpItem, lpImageFrame, lpImage, lpText, lpShortcut, this);
}

void COXBitmapMenu::DrawBackground(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem,
                                   LPCRECT lpImageFrame)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawItemBackground(pDC, nState, pEntry, lpItem, lpImageFrame, this);
}

void COXBitmapMenu::DrawImageFrame(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImageFrame)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawImageFrame(pDC, nState, pEntry, lpImageFrame, this);
}

void COXBitmapMenu::DrawImage(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImage)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawItemImage(pDC, nState, pEntry, lpImage, this);
}

void COXBitmapMenu::DrawText(CDC* pDC, UINT nState, const CString& strText, LPCRECT lpText, LPCRECT lpShortcut)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawItemText(pDC, nState, strText, lpText, lpShortcut, this);
}

void COXBitmapMenu::DrawSeparator(CDC* pDC, LPCRECT lpItem)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawMenuSeparator(pDC, lpItem, this);
}

void COXBitmapMenu::DrawCustomizeFrame(CDC* pDC, LPCRECT lpItem)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawMenuCustomizeFrame(pDC, lpItem);
}

void COXBitmapMenu::DrawInsertMark(CDC* pDC, LPCRECT lpItem, BOOL bBefore)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawInsertMark(pDC, lpItem, bBefore);
}

void COXBitmapMenu::DrawSubmenuItem(CDC* pDC, UINT nState, const CString& strText, COXMenuImageEntry* pEntry,
                                    LPCRECT lpItem, LPCRECT lpImageFrame, LPCRECT lpImage, LPCRECT lpText,
                                    LPCRECT lpShortcut)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawSubmenuItem(pDC, nState, strText, pEntry, lpItem, lpImageFrame, lpImage, lpText, lpShortcut, this);
}

void COXBitmapMenu::DrawExpandItem(CDC* pDC, LPCRECT lpItem, UINT nState)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin != NULL)
        pSkin->DrawExpandItem(pDC, lpItem, nState);
}

// Measuring and drawing.

BOOL COXBitmapMenu::ReadItem(int nPos, MENUITEMINFOA* pInfo, char* pszText)
{
    // Reads an item by position, not by command. Passing NULL for the text skips the string and is
    // enough for ids, state, type and item data.
    memset(pInfo, 0, sizeof(MENUITEMINFOA));
    pInfo->cbSize = sizeof(MENUITEMINFOA);
    pInfo->fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    if (pszText != NULL)
    {
        pszText[0] = '\0';
        pInfo->fMask |= MIIM_STRING;
        // Without a buffer dwTypeData stays NULL and MIIM_STRING is left out of the mask, so no
        // text is copied.
        pInfo->dwTypeData = pszText;
        pInfo->cch = kItemTextLength;
    }
    BOOL bRead = ::GetMenuItemInfoA(m_hMenu, (UINT)nPos, TRUE, pInfo);
    if (pszText != NULL)
        pszText[kItemTextLength] = '\0';
    return bRead;
}

void COXBitmapMenu::CalcExtents()
{
    // The extents start from zero on every run, so a menu that lost its widest item becomes
    // narrower again.
    m_nWidestImage = 0;
    m_nWidestShortcut = 0;
    m_nWidestText = 0;
    COXMenuSkin* pSkin = GetMenuSkin();
    int nMinImageWidth = pSkin != NULL ? pSkin->Metric(OXMM_MINIMAGEWIDTH) : 0;

    NONCLIENTMETRICSA metrics;
    LOGFONTA lf;
    if (OXGetNonClientMetrics(&metrics))
        lf = metrics.lfMenuFont;
    else
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    HFONT hFont = ::CreateFontIndirectA(&lf);
    // The default item is measured in bold, which is wider; measuring it in the normal font could
    // leave its column too narrow.
    lf.lfWeight = FW_BOLD;
    HFONT hBoldFont = ::CreateFontIndirectA(&lf);

    // Without a main window the screen measures.
    HWND hMain = AfxGetMainWnd()->GetSafeHwnd();
    HDC hDC = ::GetDC(hMain);
    // Gives -1 when there is no default item, which matches no position in the loop below.
    // Disabled default items count too.
    int nDefault = (int)::GetMenuDefaultItem(m_hMenu, TRUE, GMDI_USEDISABLED);
    int nCount = ::GetMenuItemCount(m_hMenu);
    char szText[kItemTextLength + 1];
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        HGDIOBJ hOld = ::SelectObject(hDC, nPos == nDefault ? hBoldFont : hFont);
        MENUITEMINFOA info;
        if (ReadItem(nPos, &info, szText) && !(info.fType & MFT_SEPARATOR))
        {
            CString strText = szText;
            COXMenuItemData* pData = (COXMenuItemData*)info.dwItemData;
            if (pData != NULL)
            {
                if (pData->pImageEntry != NULL)
                {
                    // A narrow image still takes the skin's minimum: with a minimum of 16, an
                    // image 12 wide counts as 16. Items without an image entry add nothing, so a
                    // menu without images keeps a width of zero.
                    int nWidth = pData->pImageEntry->GetImageSize().cx;
                    if (nWidth < nMinImageWidth)
                        nWidth = nMinImageWidth;
                    if (nWidth > m_nWidestImage)
                        m_nWidestImage = nWidth;
                }
                // The record's own text replaces the menu's string, because DrawItem draws the
                // record's text as well.
                strText = pData->strText;
            }
            CString strItem, strShortcut;
            if (!strText.IsEmpty() && strText.Find('\t') >= 0)
            {
                COXMenuSkin::SplitItemText(strText, strItem, strShortcut);
            }
            else
            {
                strItem = strText;
                if (info.hSubMenu != NULL)
                    strShortcut = "W";   // room for the submenu arrow
            }
            RECT rc = { 0, 0, 0, 0 };
            ::DrawTextA(hDC, strItem, strItem.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE);
            // Text and shortcut widths are kept apart, since they form two columns: the widest
            // text and the widest shortcut may come from different items.
            if (rc.right - rc.left > m_nWidestText)
                m_nWidestText = rc.right - rc.left;
            ::SetRect(&rc, 0, 0, 0, 0);
            ::DrawTextA(hDC, strShortcut, strShortcut.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE);
            if (rc.right - rc.left > m_nWidestShortcut)
                m_nWidestShortcut = rc.right - rc.left;
        }
        ::SelectObject(hDC, hOld);
    }
    SIZE size = { 0, 0 };
    ::GetTextExtentPoint32A(hDC, "A", 1, &size);
    m_nTextHeight = size.cy;
    ::ReleaseDC(hMain, hDC);
    ::DeleteObject(hFont);
    ::DeleteObject(hBoldFont);
}

// Depends on the extents left by CalcExtents. The same function serves the system's measuring and
// MeasuredHeight, so hit testing agrees with the sizes given to the system.
void COXBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    COXMenuSkin* pSkin = GetMenuSkin();
    if (pSkin == NULL)
        return;
    const int* m = pSkin->GetMetrics();
    COXMenuItemData* pData = (COXMenuItemData*)lpMIS->itemData;
    // An item without a record gets a height just when it opens a submenu; otherwise the structure
    // stays as it came. MeasuredHeight relies on that to detect an item that was not measured.
    if (pData == NULL)
    {
        if (HasSubmenu(lpMIS->itemID))
            lpMIS->itemHeight = (UINT)(m[OXMM_TEXTEXTRA] + m_nTextHeight);
        return;
    }
    int nImageHeight = pData->pImageEntry != NULL ? pData->pImageEntry->GetImageSize().cy + 2 : 0;
    // Every item with a record gets the same width, the sum of all columns and margins. The gap
    // before the shortcut column is added just when some item needs that column.
    lpMIS->itemWidth = (UINT)(m_nWidestText + m[OXMM_RIGHTMARGIN] + m[OXMM_TEXTGAP] + m_nWidestImage +
                              m[OXMM_LEFTMARGIN] + m_nWidestShortcut +
                              (m_nWidestShortcut != 0 ? m[OXMM_SHORTCUTGAP] : 0));
    if (IsSeparatorID(lpMIS->itemID))
    {
        lpMIS->itemHeight = (UINT)m[OXMM_SEPARATORHEIGHT];
        return;
    }
    // The taller of text and image decides. With a text height of 13 and extra of 6, the text asks
    // for 19; an image 16 high counts as 18, and with an image extra of 4 it asks for 22, so the
    // item is 22 high.
    int nTextBased = m[OXMM_TEXTEXTRA] + m_nTextHeight;
    int nImageBased = nImageHeight + m[OXMM_IMAGEEXTRA];
    lpMIS->itemHeight = (UINT)(nTextBased > nImageBased ? nTextBased : nImageBased);
    if (LOWORD(lpMIS->itemID) == ID_OXBM_EXPAND)
        pSkin->MeasureExpandItem(&lpMIS->itemHeight, this);
}

// Works out an item's height without a window, by filling in the structure the system would send
// and calling MeasureItem directly.
int COXBitmapMenu::MeasuredHeight(int nPos)
{
    MENUITEMINFOA info;
    if (!ReadItem(nPos, &info, NULL))
        return 0;
    MEASUREITEMSTRUCT mis;
    memset(&mis, 0, sizeof(mis));
    mis.CtlType = ODT_MENU;
    // A submenu item is identified by its submenu's handle here, other items by their command.
    mis.itemID = info.hSubMenu != NULL ? (UINT)(UINT_PTR)info.hSubMenu : info.wID;
    mis.itemData = info.dwItemData;
    mis.itemWidth = (UINT)-1;
    // The value -1 marks the height as not set. If MeasureItem leaves it alone the height is
    // reported as zero, so such an item takes no room in HitTest.
    mis.itemHeight = (UINT)-1;
    MeasureItem(&mis);
    return mis.itemHeight == (UINT)-1 ? 0 : (int)mis.itemHeight;
}

// Finds the item at a point from the measured heights, with the top of the first item at zero;
// just the vertical coordinate matters. The result is -1 below the last item, while a negative y
// gives the first one.
int COXBitmapMenu::HitTest(POINT pt, BOOL* pbUpperHalf)
{
    int nCount = ::GetMenuItemCount(m_hMenu);
    int nBottom = 0;
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        int nHeight = MeasuredHeight(nPos);
        nBottom += nHeight;
        if (pt.y < nBottom)
        {
            // With two items 20 high, y = 25 lies in the second: the bottom is 40 and the middle
            // 30, so this is the upper half. The middle line itself still counts as upper.
            if (pbUpperHalf != NULL)
                *pbUpperHalf = pt.y <= nBottom - nHeight / 2;
            return nPos;
        }
    }
    return -1;
}

BOOL COXBitmapMenu::HasSubmenu(UINT nID)
{
    // GetMenuItemID reports this value for an item that opens a submenu, so there is no command to
    // look up.
    if (nID == 0xFFFFFFFF)
        return TRUE;
    MENUITEMINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    return ::GetMenuItemInfoA(m_hMenu, nID, FALSE, &info) && info.hSubMenu != NULL;
}

// Gives zero when the manager shows all items, or when this one is recently used. Otherwise the
// state also tells which neighbours are in use, so the skin can draw the edges between the two
// kinds.
UINT COXBitmapMenu::RarelyUsedState(int nPos)
{
    COXFrameMenuManager* pManager = MainWindowManager();
    if (nPos < 0 || pManager == NULL || !pManager->GetShowOnlyRecentlyUsed() || pManager->IsRecentlyUsed(this, nPos))
        return 0;
    UINT nState = OXODS_RARELYUSED;
    // If items 2 and 3 are rarely used and item 4 is in use, item 3 gets the rarely-used and
    // below-used bits but not the above-used one.
    if (nPos > 0 && pManager->IsRecentlyUsed(this, nPos - 1))
        nState |= OXODS_ABOVEUSED;
    if (nPos + 1 < ::GetMenuItemCount(m_hMenu) && pManager->IsRecentlyUsed(this, nPos + 1))
        nState |= OXODS_BELOWUSED;
    return nState;
}

// Finds the item's position, then paints in layers: the item itself, the customise frame, and the
// insert mark on top. Later layers would be painted over if they came sooner.
void COXBitmapMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    COXMenuItemData* pData = (COXMenuItemData*)lpDIS->itemData;
    COXMenuImageEntry* pEntry = pData != NULL ? pData->pImageEntry : NULL;
    CString strText = pData != NULL ? pData->strText : CString();
    CRect rcItem(lpDIS->rcItem);
    CRect rcImageFrame(0, 0, 0, 0), rcImage(0, 0, 0, 0), rcText(0, 0, 0, 0), rcShortcut(0, 0, 0, 0);
    BOOL bSeparator = IsSeparatorID(lpDIS->itemID);
    // A separator has no image, text or shortcut parts, so its rectangles stay empty and unused.
    if (!bSeparator)
        CalcItemRects(lpDIS->itemState, pEntry, rcItem, rcImageFrame, rcImage, rcText, rcShortcut);

    // The item's place: its own data record names it exactly; the measured
    // layout only when no record does.
    int nPos = -1;
    int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; pData != NULL && i < nCount && nPos < 0; i++)
    {
        MENUITEMINFOA info;
        if (ReadItem(i, &info, NULL) && info.dwItemData == lpDIS->itemData)
            nPos = i;
    }
    if (nPos < 0)
        nPos = HitTest(rcItem.CenterPoint());
    // The position is needed here because the recently-used state is kept by position, while the
    // system passes just an id and the item data.
    UINT nState = lpDIS->itemState | RarelyUsedState(nPos);

    // The device context belongs to the system and is borrowed for this call; it is detached at
    // the end so that the wrapper does not dispose of it.
    CDC dc;
    dc.Attach(lpDIS->hDC);
    if (bSeparator)
    {
        DrawSeparator(&dc, rcItem);
    }
    else if (HasSubmenu(lpDIS->itemID))
    {
        DrawSubmenuItem(&dc, nState, strText, pEntry, rcItem, rcImageFrame, rcImage, rcText, rcShortcut);
    }
    else
    {
        DrawBackground(&dc, nState, pEntry, rcItem, rcImageFrame);
        DrawImageFrame(&dc, nState, pEntry, rcImageFrame);
        DrawImage(&dc, nState, pEntry, rcImage);
        if (LOWORD(lpDIS->itemID) == ID_OXBM_EXPAND)
            DrawExpandItem(&dc, rcItem, nState);
        else
            DrawText(&dc, nState, strText, rcText, rcShortcut);
    }
    if (m_nCustomizedItem != -1 && m_nCustomizedItem == nPos &&
        ::GetMenuItemID(m_hMenu, m_nCustomizedItem) == lpDIS->itemID)
        DrawCustomizeFrame(&dc, rcItem);
    if (m_nInsertMark != -1)
    {
        // The mark lies before the item it names; a mark equal to the item count lies after the
        // last. With five items, mark 2 is drawn before item 2, and mark 5 after item 4.
        BOOL bBefore = m_nInsertMark < nCount;
        int nMarked = bBefore ? m_nInsertMark : nCount - 1;
        if (nMarked == nPos)
            DrawInsertMark(&dc, rcItem, bBefore);
    }
    dc.Detach();
}

// Command update and notifications.

void COXBitmapMenu::UpdateCommandUI(CWnd* pFrame, UINT, BOOL bSysMenu)
{
    // The system menu is left alone: its commands are not the program's to enable or disable.
    if (bSysMenu || pFrame == NULL)
        return;
    COXBitmapMenuCmdUI state;
    // While this menu is itself the one being tracked, it acts as its own parent. Otherwise the
    // parent is the menu bar of the top-level window, searched for the entry that opens this menu;
    // if none does, the parent stays as constructed.
    if (CMenu::GetTrackingMenu() == m_hMenu)
    {
        state.m_pParentMenu = this;
    }
    else
    {
        HMENU hParent = ::GetMenu(pFrame->GetTopLevelParent()->GetSafeHwnd());
        int nCount = hParent != NULL ? ::GetMenuItemCount(hParent) : 0;
        for (int i = 0; i < nCount; i++)
        {
            if (::GetSubMenu(hParent, i) == m_hMenu)
            {
                state.m_pParentMenu = CMenu::FromHandle(hParent);
                break;
            }
        }
    }
    // Just a frame window has the auto-enable setting, so the cast must follow the IsFrameWnd
    // test. For other windows automatic disabling is off.
    BOOL bAutoEnable = pFrame->IsFrameWnd() && ((CFrameWnd*)pFrame)->m_bAutoMenuEnable;
    CFrameWnd::UpdateMenuCommandUI(this, state, pFrame, bAutoEnable);
}

// Sends the notification to the set owner, or to the main window if there is none, and returns the
// answer. It is a synchronous send, so the receiver may change the menu before this returns;
// without a receiver the answer is zero.
LRESULT COXBitmapMenu::NotifyOwner(UINT nSubCode)
{
    HWND hReceiver = m_hOwnerWnd != NULL ? m_hOwnerWnd : AfxGetMainWnd()->GetSafeHwnd();
    if (hReceiver == NULL)
        return 0;
    OXBMNOTIFY notify;
    memset(&notify, 0, sizeof(notify));
    notify.hdr.hwndFrom = m_pPopupWnd != NULL ? m_pPopupWnd->GetSafeHwnd() : NULL;
    notify.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(hReceiver);
    notify.hdr.code = OXBMN_NOTIFY;
    notify.nSubCode = nSubCode;
    return ::SendMessageA(hReceiver, WM_NOTIFY, (WPARAM)notify.hdr.idFrom, (LPARAM)&notify);
}

// Repaints at once instead of waiting for the next paint message, so the index members that
// DrawItem reads must already hold their new values. Does nothing while no pop-up window is open.
void COXBitmapMenu::RedrawItem(int nIndex)
{
    RECT rc;
    if (m_pPopupWnd == NULL || !::IsWindow(m_pPopupWnd->GetSafeHwnd()) || !m_pPopupWnd->GetItemRect(nIndex, &rc))
        return;
    ::RedrawWindow(m_pPopupWnd->GetSafeHwnd(), &rc, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Returns the previous index. With an open pop-up the owner is notified even if the index stays
// the same; without one the index changes silently.
int COXBitmapMenu::SetCustomizedItem(int nIndex)
{
    int nOld = m_nCustomizedItem;
    m_nCustomizedItem = nIndex;
    if (m_pPopupWnd != NULL && ::IsWindow(m_pPopupWnd->GetSafeHwnd()))
    {
        if (nOld != nIndex)
        {
            if (nOld != -1)
                RedrawItem(nOld);
            if (nIndex != -1)
                RedrawItem(nIndex);
        }
        NotifyOwner(OXBMN_CUSTOMIZEDITEMCHANGED);
    }
    return nOld;
}

// A mark sits on the border of two items, so both are repainted: the one it names and the one
// above. At the very top or past the last item there is just one neighbour.
void COXBitmapMenu::RedrawMark(int nMark, int nSkipAbove)
{
    int nCount = ::GetMenuItemCount(m_hMenu);
    RedrawItem(nMark == nCount ? nCount - 1 : nMark);
    if (nMark != 0 && nMark != nCount && nMark != nSkipAbove)
        RedrawItem(nMark - 1);
}

// Unlike SetCustomizedItem, an unchanged index returns early without a notification, and a changed
// one is reported even when no pop-up is open.
int COXBitmapMenu::SetInsertMark(int nIndex)
{
    int nOld = m_nInsertMark;
    if (nOld == nIndex)
        return nOld;
    m_nInsertMark = nIndex;
    if (m_pPopupWnd != NULL && ::IsWindow(m_pPopupWnd->GetSafeHwnd()))
    {
        // The second argument avoids painting a shared item twice. Moving from 3 to 4 repaints
        // items 3 and 2 for the old mark, then item 4 for the new one; item 3 is skipped, because
        // 4 equals the old mark plus one.
        if (nOld != -1)
            RedrawMark(nOld, nIndex + 1);
        if (nIndex != -1)
            RedrawMark(nIndex, nOld + 1);
    }
    NotifyOwner(OXBMN_INSERTMARKCHANGED);
    return nOld;
}

// To be called after each direct edit of the menu: the manager prepares the items first, and then
// an open pop-up lays itself out from the result.
void COXBitmapMenu::Rebuild()
{
    COXFrameMenuManager* pManager = MainWindowManager();
    if (pManager != NULL)
        pManager->PrepareMenu(this, FALSE);
    if (m_pPopupWnd != NULL && ::IsWindow(m_pPopupWnd->GetSafeHwnd()))
        m_pPopupWnd->RecalcLayout();
}

// Customisation.

void COXBitmapMenu::OnDeleteItem()
{
    // The owner is asked before anything changes. If it handles the command, the menu and the
    // marked index are left to it.
    if (m_nCustomizedItem < 0 || OwnerHandles(ID_OXBM_DELETEITEM))
        return;
    ::DeleteMenu(m_hMenu, (UINT)m_nCustomizedItem, MF_BYPOSITION);
    // Cleared before the rebuild, as the old index would now name the following item, or none at
    // all. It is set directly, so the owner gets no notification of the change.
    m_nCustomizedItem = -1;
    Rebuild();
}

void COXBitmapMenu::OnAppearance()
{
    // There is no default action here; the owner alone decides what happens, and its answer is not
    // used.
    NotifyOwner(ID_OXBM_APPEARANCE);
}

void COXBitmapMenu::OnSeparatorBefore()
{
    if (m_nCustomizedItem < 0 || OwnerHandles(ID_OXBM_SEPARATORBEFORE))
        return;
    int nPos = m_nCustomizedItem;
    ::InsertMenuA(m_hMenu, (UINT)nPos, MF_BYPOSITION | MF_SEPARATOR, 0, NULL);
    Rebuild();
    // The new separator takes the item's place and pushes it down by one, so the mark follows: an
    // item at 3 is afterwards marked at 4. This comes after the rebuild, so that the repaint finds
    // the new layout.
    SetCustomizedItem(nPos + 1);
}

void COXBitmapMenu::OnSeparatorAfter()
{
    // The separator goes in below the item, whose own index does not change, so the mark needs no
    // update.
    if (m_nCustomizedItem < 0 || OwnerHandles(ID_OXBM_SEPARATORAFTER))
        return;
    ::InsertMenuA(m_hMenu, (UINT)(m_nCustomizedItem + 1), MF_BYPOSITION | MF_SEPARATOR, 0, NULL);
    Rebuild();
}

void COXBitmapMenu::OnToggleRecentlyUsed()
{
    if (m_nCustomizedItem < 0 || OwnerHandles(ID_OXBM_TOGGLERECENTLYUSED))
        return;
    COXFrameMenuManager* pManager = MainWindowManager();
    if (pManager != NULL)
    {
        // Reverses the state the manager holds for the item; without a manager just the rebuild
        // remains.
        if (pManager->IsRecentlyUsed(this, m_nCustomizedItem))
            pManager->HideItem(this, m_nCustomizedItem);
        else
            pManager->ShowItem(this, m_nCustomizedItem);
    }
    Rebuild();
}

// Builds the context menu for one item. The caller owns the returned handle and must destroy it;
// NULL means that the item cannot be customised or that the menu could not be created.
HMENU COXBitmapMenu::BuildCustomizeMenu(int nIndex)
{
    MENUITEMINFOA info;
    char szText[kItemTextLength + 1];
    if (!ReadItem(nIndex, &info, szText))
        return NULL;
    UINT nID = info.wID;
    // Recent-file entries and ids from 0xFF00 up cannot be customised. A submenu is exempt from
    // this test, as its id is not a command to be compared with these ranges.
    if (info.hSubMenu == NULL && ((nID >= kFirstRecentFile && nID <= kLastRecentFile) || nID >= 0xFF00))
        return NULL;
    HMENU hPopup = ::CreatePopupMenu();
    if (hPopup == NULL)
        return NULL;
    CString str;
    str.LoadString(IDS_OXBM_DELETE);
    ::AppendMenuA(hPopup, MF_STRING, ID_OXBM_DELETEITEM, str);
    // A separator can just be deleted; appearance, recent use and neighbouring separators apply to
    // real items.
    if (!(info.fType & MFT_SEPARATOR))
    {
        int nCount = ::GetMenuItemCount(m_hMenu);
        ::AppendMenuA(hPopup, MF_SEPARATOR, 0, NULL);
        str.LoadString(IDS_OXBM_APPEARANCE);
        ::AppendMenuA(hPopup, MF_STRING, ID_OXBM_APPEARANCE, str);
        ::AppendMenuA(hPopup, MF_SEPARATOR, 0, NULL);
        COXFrameMenuManager* pManager = MainWindowManager();
        if (pManager != NULL && pManager->GetShowOnlyRecentlyUsed())
        {
            str.LoadString(IDS_OXBM_RECENTLYUSED);
            UINT nChecked = pManager->IsRecentlyUsed(this, nIndex) ? MF_CHECKED : 0;
            ::AppendMenuA(hPopup, MF_STRING | nChecked, ID_OXBM_TOGGLERECENTLYUSED, str);
            ::AppendMenuA(hPopup, MF_SEPARATOR, 0, NULL);
        }
        // Greys the commands that would put two separators side by side or one at the edge of the
        // menu. The index test comes first, so no position outside the menu is asked for.
        BOOL bFirstOrAfterSeparator = nIndex == 0 || IsSeparatorAt(m_hMenu, nIndex - 1);
        BOOL bLastOrBeforeSeparator = nIndex == nCount - 1 || IsSeparatorAt(m_hMenu, nIndex + 1);
        str.LoadString(IDS_OXBM_SEPARATORBEFORE);
        ::AppendMenuA(hPopup, MF_STRING | (bFirstOrAfterSeparator ? MF_GRAYED : 0), ID_OXBM_SEPARATORBEFORE, str);
        str.LoadString(IDS_OXBM_SEPARATORAFTER);
        ::AppendMenuA(hPopup, MF_STRING | (bLastOrBeforeSeparator ? MF_GRAYED : 0), ID_OXBM_SEPARATORAFTER, str);
    }
    return hPopup;
}

// Coordinates are screen positions, as TrackPopupMenu expects. TRUE means that the menu was built
// and offered, not that a command was chosen.
BOOL COXBitmapMenu::ShowCustomizeMenu(int nIndex, int x, int y)
{
    HMENU hPopup = BuildCustomizeMenu(nIndex);
    if (hPopup == NULL)
        return FALSE;
    HWND hOwner = m_pPopupWnd != NULL ? m_pPopupWnd->GetSafeHwnd() : NULL;
    ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, x, y, 0, hOwner, NULL);
    ::DestroyMenu(hPopup);
    return TRUE;
}

// Drag and drop.

COXMessageDropSource* COXBitmapMenu::GetDropSource(CWnd* pOwner)
{
    // The drop source is a member of this menu: the caller must not delete it, and the pointer is
    // good just as long as the menu lives. Each call replaces the owner.
    m_dropSource.SetOwner(pOwner);
    return &m_dropSource;
}

void COXBitmapMenu::ClearDropFlag(LPARAM)
{
    m_dwDropState = 0;
}

LRESULT COXBitmapMenu::OnDragEnter(WPARAM wParam, OXDROPTARGETINFO* pInfo)
{
    // In all four drag handlers zero means that this menu takes no part, which holds unless it is
    // customisable.
    if (!m_bCustomizable)
        return 0;
    m_bDragOver = TRUE;
    return OnDragOver(wParam, pInfo);
}

LRESULT COXBitmapMenu::OnDragOver(WPARAM, OXDROPTARGETINFO* pInfo)
{
    if (!m_bCustomizable)
        return 0;
    // Reports that nothing can be dropped here, yet answers TRUE to mark the message as handled.
    if (pInfo != NULL)
        pInfo->dwResult = DROPEFFECT_NONE;
    return TRUE;
}

LRESULT COXBitmapMenu::OnDragLeave(WPARAM, OXDROPTARGETINFO*)
{
    if (!m_bCustomizable)
        return 0;
    // Taking the mark away repaints its items, so none is left behind when the drag moves out of
    // the pop-up.
    SetInsertMark(-1);
    m_bDragOver = FALSE;
    return TRUE;
}

LRESULT COXBitmapMenu::OnDrop(WPARAM, OXDROPTARGETINFO* pInfo)
{
    if (!m_bCustomizable)
        return 0;
    if (pInfo != NULL)
        pInfo->dwResult = DROPEFFECT_NONE;
    m_bDragOver = FALSE;
    return TRUE;
}

// Serialised item blocks.

BOOL COXBitmapMenu::InsertItemsFromBlock(const BYTE*& rpCursor, const BYTE* pEnd, HMENU hMenu, UINT nPos,
                                         int nMaxDepth)
{
    // Inserts one level of items from a packed block and calls itself for submenus. The cursor is
    // shared with the caller and advances past all that was read. On FALSE, items inserted so far
    // stay in the menu.
    if (hMenu == NULL || rpCursor == NULL || pEnd == NULL || nMaxDepth < 0)
        return FALSE;
    COXFrameMenuManager* pManager = MainWindowManager();
    BOOL bOK = TRUE;
    // A record is a four-byte id, a zero-terminated text, five bytes that are skipped, and a
    // four-byte continue value. An empty text makes 14 bytes, "Cut" makes 17. A continue value of
    // 1 means another record on this level; anything else ends the level.
    for (DWORD nContinue = 1; nContinue == 1; nPos++)
    {
        DWORD nID = 0;
        if (!ReadDword(rpCursor, pEnd, nID))
            return FALSE;
        const BYTE* pText = rpCursor;
        while (rpCursor < pEnd && *rpCursor != 0)
            rpCursor++;
        // The text must end inside the block. Without this test a missing terminator would let the
        // reads below run past the end.
        if (rpCursor >= pEnd)
            return FALSE;
        CString strText((LPCSTR)pText, (int)(rpCursor - pText));
        rpCursor++;
        // Compares the bytes left before moving the cursor, so it never points beyond the end.
        if (pEnd - rpCursor < 5)
            return FALSE;
        rpCursor += 5;
        if (!ReadDword(rpCursor, pEnd, nContinue))
            return FALSE;
        // An empty text is taken from the string resource with the command's id. Of such a string
        // the part after the first line feed is used: "Copy the selection\nCopy" becomes "Copy".
        // Without a line feed the whole string stays.
        if (strText.IsEmpty() && nID != 0 && nID != 0xFFFFFFFF)
        {
            strText.LoadString(nID);
            int nFeed = strText.Find('\n');
            if (nFeed >= 0)
                strText = strText.Mid(nFeed + 1);
        }
        if (nID == 0)
        {
            ::InsertMenuA(hMenu, nPos, MF_BYPOSITION | MF_SEPARATOR, 0, NULL);
        }
        else if (nID == 0xFFFFFFFF)
        {
            HMENU hSub = ::CreatePopupMenu();
            if (hSub == NULL)
                return FALSE;
            // The manager is told of the new submenu before it is filled, so it also knows about
            // one whose records turn out to be incomplete.
            if (pManager != NULL)
                pManager->AddCreatedMenu(hSub);
            ::InsertMenuA(hMenu, nPos, MF_BYPOSITION | MF_POPUP, (UINT_PTR)hSub, strText);
            // For a submenu a nonzero value also says that its own records follow directly. They
            // are read before the next record of this level, since both share the cursor.
            if (nContinue != 0)
            {
                // The depth limit bounds the recursion, whatever the block contains. At zero,
                // submenus without records are still accepted, but nested ones end the reading.
                if (nMaxDepth == 0)
                    return FALSE;
                if (!InsertItemsFromBlock(rpCursor, pEnd, hSub, 0, nMaxDepth - 1))
                    bOK = FALSE;
            }
            if (!bOK)
                return FALSE;
        }
        else
        {
            ::InsertMenuA(hMenu, nPos, MF_BYPOSITION | MF_STRING, nID, strText);
        }
    }
    if (pManager != NULL)
    {
        // A menu without a COXBitmapMenu object is first passed to the manager's pop-up handling.
        // The lookup is then repeated, since that call may have attached one, and just such an
        // object can be rebuilt.
        CMenu* pTarget = CMenu::FromHandlePermanent(hMenu);
        if (pTarget == NULL || !pTarget->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
            pManager->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, FALSE);
        pTarget = CMenu::FromHandlePermanent(hMenu);
        if (pTarget != NULL && pTarget->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
            ((COXBitmapMenu*)pTarget)->Rebuild();
    }
    return bOK;
}

// Item data, mnemonics, shadows.

void COXBitmapMenu::AddItemData(COXMenuItemData* pData)
{
    // The menu takes over the record in every case: if the list cannot hold it, it is deleted
    // here, so the caller must not assume that the pointer is still good.
    if (m_listItemData.AddTail(pData) == NULL)
        delete pData;
}

// Deletes records that no menu item refers to. The caller lists in pKeep those it still needs
// though no item holds them yet.
void COXBitmapMenu::FreeUnusedItemData(const ULONG_PTR* pKeep, INT_PTR nKeep)
{
    int nCount = m_hMenu != NULL ? ::GetMenuItemCount(m_hMenu) : -1;
    // With no valid menu no item could be found to use a record, and all but the kept ones would
    // be deleted; so nothing is freed.
    if (nCount < 0)
        return;
    POSITION pos = m_listItemData.GetHeadPosition();
    while (pos != NULL)
    {
        // GetNext has already moved on when the record is removed, so the loop never continues
        // from a deleted position.
        POSITION posThis = pos;
        ULONG_PTR nData = (ULONG_PTR)m_listItemData.GetNext(pos);
        BOOL bUsed = FALSE;
        for (INT_PTR i = 0; i < nKeep && !bUsed; i++)
            bUsed = pKeep[i] == nData;
        for (int nPos = 0; nPos < nCount && !bUsed; nPos++)
        {
            MENUITEMINFOA info;
            memset(&info, 0, sizeof(info));
            info.cbSize = sizeof(info);
            info.fMask = MIIM_DATA;
            bUsed = ::GetMenuItemInfoA(m_hMenu, (UINT)nPos, TRUE, &info) && info.dwItemData == nData;
        }
        if (!bUsed)
        {
            m_listItemData.RemoveAt(posThis);
            delete (COXMenuItemData*)nData;
        }
    }
}

// A position outside the menu makes the query fail and gives FALSE.
BOOL COXBitmapMenu::IsSeparatorAt(HMENU hMenu, int nPos)
{
    MENUITEMINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info) && (info.fType & MFT_SEPARATOR) != 0;
}

// Folds a character to lower case by the system's rules, so that F and f give the same key.
BYTE COXBitmapMenu::MnemonicKey(BYTE ch)
{
    char sz[2] = { (char)ch, 0 };
    ::CharLowerBuffA(sz, 1);
    return (BYTE)sz[0];
}

void COXBitmapMenu::SetOpenedFromRect(LPCRECT lpRect)
{
    // NULL or an empty rectangle both mean that the origin is unknown, and clear whatever was
    // stored.
    m_bOpenedFrom = lpRect != NULL && !::IsRectEmpty(lpRect);
    if (m_bOpenedFrom)
        m_rcOpenedFrom = *lpRect;
    else
        ::SetRectEmpty(&m_rcOpenedFrom);
}

BOOL COXBitmapMenu::GetOpenedFromRect(LPRECT lpRect) const
{
    *lpRect = m_rcOpenedFrom;
    // The rectangle is written in either case; when the result is FALSE it is empty.
    return m_bOpenedFrom;
}

// Keeps one record per window: asking again for the same window returns the existing one. The menu
// owns the record, and NULL means that memory ran out.
COXBitmapMenu::ShadowRecord* COXBitmapMenu::AddShadowRecord(HWND hWnd)
{
    ShadowRecord* pRecord = FindShadowRecord(hWnd);
    if (pRecord != NULL)
        return pRecord;
    pRecord = new (std::nothrow) ShadowRecord;
    if (pRecord == NULL)
        return NULL;
    pRecord->hWnd = hWnd;
    pRecord->size.cx = 0;
    pRecord->size.cy = 0;
    // Starts without colours but grows in steps of 1024, so that adding them one by one does not
    // reallocate each time.
    pRecord->colors.SetSize(0, 1024);
    if (m_arrShadows.Add(pRecord) < 0)
    {
        delete pRecord;
        return NULL;
    }
    return pRecord;
}

void COXBitmapMenu::RemoveShadowRecord(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrShadows.GetSize(); i++)
    {
        ShadowRecord* pRecord = (ShadowRecord*)m_arrShadows[i];
        if (pRecord->hWnd == hWnd)
        {
            m_arrShadows.RemoveAt(i);
            delete pRecord;
            // Leaves at once, as there is at most one record per window and the removal has
            // shifted the indexes.
            return;
        }
    }
}

COXBitmapMenu::ShadowRecord* COXBitmapMenu::FindShadowRecord(HWND hWnd) const
{
    for (INT_PTR i = 0; i < m_arrShadows.GetSize(); i++)
    {
        ShadowRecord* pRecord = (ShadowRecord*)m_arrShadows[i];
        if (pRecord->hWnd == hWnd)
            return pRecord;
    }
    return NULL;
}

// Lets a caller walk the shadowed windows by counting up until NULL. Removing a record moves the
// later ones down by one, so an index does not stay valid across removals.
HWND COXBitmapMenu::GetShadowWindow(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrShadows.GetSize())
        return NULL;
    return ((ShadowRecord*)m_arrShadows[nIndex])->hWnd;
}
