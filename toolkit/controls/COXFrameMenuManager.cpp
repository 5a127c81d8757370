/*
 * Sits in the procedure chain of a frame window and turns the pop-ups opened under it into
 * owner-drawn COXBitmapMenu objects, with images and without rarely used items. FrameProc finds
 * the manager by window, lets the replaced procedure act and then passes most messages to
 * FrameWindowProc. WM_INITMENUPOPUP prepares a menu and records it, WM_MENUSELECT ties the record
 * to a window, and the hooks and the expand command rely on both. RestoreMenu undoes the
 * preparation and has to run before a wrapper goes, because the texts and taken-out items are
 * found through it.
 */
#include "toolkit/controls/COXFrameMenuManager.h"
#include "framework/CArchive.h"
#include "framework/CControlBar.h"
#include "framework/CMemFile.h"
#include "framework/CWinApp.h"
#include "toolkit/controls/ArchiveBytesLeft.h"
#include <stddef.h>
#include "framework/CFrameWnd.h"
#include "framework/CMenu.h"
#include "framework/CToolBar.h"
#include "framework/CWnd.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/controls/COXMenuItemData.h"

namespace
{
// Items that open a submenu share this one key in the image map, where commands use their ids.
const UINT kSubmenuKey = 0xFFFFFFFF;
const int kItemTextLength = 300;
const char kPopupMenuClass[] = "#32768";
const UINT kPathEnd = 0xFFFFFFFF;
// Deeper stored paths are damage: no menu nests this far.
const int kMaxPathDepth = 32;
const char kDefaultRecentlyUsedSection[] = "RecentlyUsedSubmenuItems";
const LPARAM kEscapeKeyData = 0x00010001;
const LPARAM kReturnKeyData = 0x001C0001;

// One pair of hooks serves all managers; the hook procedures find the right one through the main
// window.
HHOOK s_hMouseHook = NULL;
HHOOK s_hKeyboardHook = NULL;

typedef CMap<HWND, HWND, COXFrameMenuManager*, COXFrameMenuManager*> FrameMap;
typedef CMap<HWND, HWND, WNDPROC, WNDPROC> ProcMap;

// Frame window -> its manager, for the whole process.
FrameMap& Frames()
{
    static FrameMap s_frames;
    return s_frames;
}

// Frames whose managers went while another procedure sat on top of ours:
// our procedure stays in their chain and must still reach what it replaced.
ProcMap& OrphanedProcs()
{
    static ProcMap s_procs;
    return s_procs;
}

// Everything of the item at nPos of hMenu that a copy of it needs, its text cut to
// kItemTextLength characters in szText. FALSE when the menu has no such item.
BOOL GetWholeItem(HMENU hMenu, int nPos, MENUITEMINFOA& info, char (&szText)[kItemTextLength + 1])
{
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE | MIIM_CHECKMARKS | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = szText;
    // The buffer has one character more than this, so the terminator written after the call fits
    // behind the longest text.
    info.cch = kItemTextLength;
    // Items without text leave an empty string and not the text of the item read before.
    szText[0] = '\0';
    if (!::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info))
        return FALSE;
    szText[kItemTextLength] = '\0';
    return TRUE;
}

CString NumberKey(UINT nNumber, BYTE nMarker)
{
    CString strKey;
    // The leading 0x7F keeps number 120 apart from a bitmap named "120", and the marker keeps
    // different uses of the same number apart.
    strKey.Format("\x7F%u", nNumber);
    strKey += (char)nMarker;
    return strKey;
}

struct PopupSearch
{
    HMENU hMenu;
    HWND hFound;
};

BOOL CALLBACK FindPopupOfMenu(HWND hWnd, LPARAM lParam)
{
    PopupSearch* pSearch = (PopupSearch*)lParam;
    // A longer class name is cut to 15 characters, which still cannot equal the short one looked
    // for.
    char szClass[16];
    if (!::IsWindowVisible(hWnd) || ::GetClassNameA(hWnd, szClass, sizeof(szClass)) == 0 ||
        strcmp(szClass, kPopupMenuClass) != 0)
        return TRUE;
    // The system's own procedure is asked directly where it is known, so a replaced window
    // procedure does not have to answer this message.
    WNDPROC pfnSystem = COXBitmapMenu::GetSystemPopupProc();
    HMENU hMenu = pfnSystem != NULL ? (HMENU)::CallWindowProcA(pfnSystem, hWnd, MN_GETHMENU, 0, 0)
                                    : (HMENU)::SendMessageA(hWnd, MN_GETHMENU, 0, 0);
    if (hMenu != pSearch->hMenu)
        return TRUE;
    pSearch->hFound = hWnd;
    // FALSE ends the enumeration; TRUE above moves on to the next window.
    return FALSE;
}

BOOL IsPopupMenuWindow(HWND hWnd)
{
    char szClass[16];
    return hWnd != NULL && ::GetClassNameA(hWnd, szClass, sizeof(szClass)) != 0 &&
           strcmp(szClass, kPopupMenuClass) == 0;
}
}

COXFrameMenuManager::COXFrameMenuManager()
    : m_pFrame(NULL), m_hFrameWnd(NULL), m_pfnSavedProc(NULL), m_bCustomize(FALSE), m_hNotifyOwner(NULL),
      m_bShowOnlyRecentlyUsed(TRUE), m_nOpenDepth(0), m_bExpanded(FALSE)
{
    // The hash tables get their size while the maps are empty, as the map class requires.
    m_mapImageLists.InitHashTable(17);
    m_mapImageEntries.InitHashTable(17);
    m_setHiddenCommands.InitHashTable(17);
    m_setHiddenSubmenus.InitHashTable(17);
    m_mapPopupWindows.InitHashTable(17);
    m_mapHiddenItems.InitHashTable(17);
    // Zeros ask for the system's check mark size and for drawn glyphs instead of bitmaps.
    SetCheckImages(0, 0, 0, 0);
}

COXHiddenMenuItem::COXHiddenMenuItem() : nPosition(-1)
{
    memset(&info, 0, sizeof(info));
    // The size ends before hbmpItem, so a recorded item carries the shorter form of the structure.
    // PrepareMenu copies just that many bytes.
    info.cbSize = (UINT)offsetof(MENUITEMINFOA, hbmpItem);
}

COXFrameMenuManager::~COXFrameMenuManager()
{
    // Goes first so that the wrapped menus get their items back while the records in
    // m_mapHiddenItems still exist. The detach below then finds no wrapped menu left.
    RemoveAllImages(FALSE);
    DetachFrameWnd();
    // A frame destroyed inside a menu loop never sees the loop's end.
    RemoveHooks();
    POSITION pos = m_mapHiddenItems.GetStartPosition();
    while (pos != NULL)
    {
        COXBitmapMenu* pMenu;
        HiddenItemArray* pItems;
        m_mapHiddenItems.GetNextAssoc(pos, pMenu, pItems);
        delete pItems;
    }
    m_mapHiddenItems.RemoveAll();
    for (INT_PTR i = m_arrCreatedMenus.GetSize() - 1; i >= 0; i--)
    {
        // DestroyMenu also destroys submenus, so a handle further down the array may be gone by
        // the time its turn comes.
        if (::IsMenu(m_arrCreatedMenus[i]))
            ::DestroyMenu(m_arrCreatedMenus[i]);
    }
    m_arrCreatedMenus.RemoveAll();
}

COXFrameMenuManager* COXFrameMenuManager::FindManager(HWND hFrame)
{
    COXFrameMenuManager* pManager = NULL;
    if (hFrame == NULL || !Frames().Lookup(hFrame, pManager))
        return NULL;
    return pManager;
}

HMENU COXFrameMenuManager::FindMenuOfPopupWindow(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    // The managers of all frames are searched, because the caller knows only the pop-up's window.
    POSITION pos = Frames().GetStartPosition();
    while (pos != NULL)
    {
        HWND hFrame;
        COXFrameMenuManager* pManager;
        Frames().GetNextAssoc(pos, hFrame, pManager);
        POSITION posWindow = pManager->m_mapPopupWindows.GetStartPosition();
        while (posWindow != NULL)
        {
            HMENU hMenu;
            HWND hPopup;
            pManager->m_mapPopupWindows.GetNextAssoc(posWindow, hMenu, hPopup);
            if (hPopup == hWnd)
                return hMenu;
        }
    }
    return NULL;
}

// Attaching to the frame.

BOOL COXFrameMenuManager::AttachFrameWnd(CWnd* pFrame)
{
    // A manager serves one frame at a time; another one can follow after DetachFrameWnd.
    if (m_pFrame != NULL || pFrame == NULL)
        return FALSE;
    // The system makes a pop-up's window before the frame hears of the
    // pop-up: the class must be ours before the first menu opens.
    COXBitmapMenu::RegisterPopupMenuClass((HINSTANCE)::GetWindowLongPtrA(pFrame->GetSafeHwnd(), GWLP_HINSTANCE));
    m_pFrame = pFrame;
    if (Subclass(pFrame))
        return TRUE;
    // A frame object without its window stays free for a later attach.
    m_pFrame = NULL;
    return FALSE;
}

BOOL COXFrameMenuManager::Subclass(CWnd* pFrame)
{
    HWND hWnd = pFrame->GetSafeHwnd();
    // A second call succeeds only for the same window and only while our procedure is still the
    // topmost one.
    if (m_pfnSavedProc != NULL)
        return hWnd == m_hFrameWnd && (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == FrameProc;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return FALSE;
    m_hFrameWnd = hWnd;
    m_pfnSavedProc = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    OrphanedProcs().RemoveKey(hWnd);
    // Entered before the procedure is set: a message reaching FrameProc without this entry would
    // go to DefWindowProcA instead of the frame's procedure.
    Frames().SetAt(hWnd, this);
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)FrameProc);
    return TRUE;
}

CWnd* COXFrameMenuManager::DetachFrameWnd()
{
    CWnd* pOld = m_pFrame;
    if (m_hFrameWnd != NULL)
    {
        // Only a window that still runs our procedure gets the old one back;
        // when another one sits on top, ours stays in the chain and passes on.
        if (::IsWindow(m_hFrameWnd))
        {
            if ((WNDPROC)::GetWindowLongPtrA(m_hFrameWnd, GWLP_WNDPROC) == FrameProc)
                ::SetWindowLongPtrA(m_hFrameWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSavedProc);
            else
                OrphanedProcs().SetAt(m_hFrameWnd, m_pfnSavedProc);
        }
        COXFrameMenuManager* pMapped = NULL;
        // The entry is removed only if it is ours, so another manager's entry for the same window
        // survives.
        if (Frames().Lookup(m_hFrameWnd, pMapped) && pMapped == this)
            Frames().RemoveKey(m_hFrameWnd);
    }
    m_hFrameWnd = NULL;
    m_pfnSavedProc = NULL;
    m_pFrame = NULL;
    // The frame may live on, so its menus get their texts back and stop being owner-drawn.
    RemoveAllImages(TRUE);
    return pOld;
}

LRESULT CALLBACK COXFrameMenuManager::FrameProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    COXFrameMenuManager* pManager = FindManager(hWnd);
    if (pManager == NULL)
    {
        // A detached manager may have left this procedure in the chain; the message then goes on
        // to the procedure it had replaced.
        WNDPROC pfnOrphaned = NULL;
        if (!OrphanedProcs().Lookup(hWnd, pfnOrphaned) || pfnOrphaned == NULL)
            return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
        // WM_NCDESTROY is a window's last message. The record goes now, while the local copy still
        // serves the call below.
        if (nMessage == WM_NCDESTROY)
            OrphanedProcs().RemoveKey(hWnd);
        return ::CallWindowProcA(pfnOrphaned, hWnd, nMessage, wParam, lParam);
    }
    if (nMessage == WM_MEASUREITEM)
        return pManager->OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
    LRESULT lResult = ::CallWindowProcA(pManager->m_pfnSavedProc, hWnd, nMessage, wParam, lParam);
    // The frame, and the manager with it, may have gone inside that call.
    pManager = FindManager(hWnd);
    if (pManager == NULL || !::IsWindow(hWnd))
        return lResult;
    return pManager->FrameWindowProc(hWnd, nMessage, wParam, lParam, lResult);
}

LRESULT COXFrameMenuManager::FrameWindowProc(HWND, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT lResult)
{
    switch (nMessage)
    {
    case WM_MENUCHAR:
        // This is the one message whose answer replaces the frame's own; the others return what
        // the replaced procedure gave.
        return OnMenuChar(COXBitmapMenu::MnemonicKey((BYTE)LOWORD(wParam)), HIWORD(wParam),
                          CMenu::FromHandle((HMENU)lParam));
    case WM_INITMENUPOPUP:
        OnFrameInitMenuPopup((HMENU)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_MENUSELECT:
        OnFrameMenuSelect((HMENU)lParam);
        break;
    case WM_EXITMENULOOP:
        OnFrameExitMenuLoop((BOOL)wParam);
        break;
    case WM_COMMAND:
        // A zero high word marks a menu choice. Accelerators carry 1 there and most control
        // notifications their code, so they do not count as use of a menu.
        if (HIWORD(wParam) == 0)
            OnFrameCommand(LOWORD(wParam));
        break;
    case WM_OX_SAVERECENTLYUSED:
    case WM_OX_LOADRECENTLYUSED:
        if (wParam != 0)
        {
            // A name "Main" gives the section "Main_RecentlyUsedSubmenuItems"; without a name the
            // section starts with the underscore.
            CString strSection = lParam != 0 ? (LPCSTR)lParam : "";
            strSection += "_RecentlyUsedSubmenuItems";
            if (nMessage == WM_OX_SAVERECENTLYUSED)
                SaveRecentlyUsedItems((HMENU)wParam, strSection);
            else
                LoadRecentlyUsedItems((HMENU)wParam, strSection);
        }
        break;
    }
    return lResult;
}

// Open pop-ups.

HWND COXFrameMenuManager::GetPopupWindow(HMENU hMenu) const
{
    HWND hWnd = NULL;
    return m_mapPopupWindows.Lookup(hMenu, hWnd) ? hWnd : NULL;
}

void COXFrameMenuManager::UpdateOpenDepth()
{
    // Counts from the outermost pop-up to the first one without a visible window. With three
    // records and the third one closed, the depth drops from 3 to 2; it is never raised here.
    int nShown = 0;
    while (nShown < m_arrOpenPopups.GetSize())
    {
        HWND hWnd = GetPopupWindow(m_arrOpenPopups[nShown].hMenu);
        if (hWnd == NULL || !::IsWindow(hWnd) || !::IsWindowVisible(hWnd))
            break;
        nShown++;
    }
    if (m_nOpenDepth > nShown)
        m_nOpenDepth = nShown;
}

void COXFrameMenuManager::OnFrameInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu)
{
    UpdateOpenDepth();
    // Records deeper than the depth belong to closed pop-ups. With records A and B, B closed and C
    // opening, the depth is 1: B is dropped, its window is noted for C, and C becomes the second
    // record.
    if (m_arrOpenPopups.GetSize() > m_nOpenDepth)
    {
        HWND hReused = NULL;
        for (INT_PTR i = m_arrOpenPopups.GetSize() - 1; i >= m_nOpenDepth; i--)
        {
            HMENU hDropped = m_arrOpenPopups[i].hMenu;
            if (i == m_nOpenDepth)
                hReused = GetPopupWindow(hDropped);
            m_mapPopupWindows.RemoveKey(hDropped);
        }
        m_arrOpenPopups.SetSize(m_nOpenDepth);
        // The system shows the new pop-up in the window the dropped one had.
        if (hReused != NULL)
            m_mapPopupWindows.SetAt(hPopup, hReused);
    }
    // The window menu counts in the depth but is neither wrapped nor recorded. UpdateOpenDepth
    // later lowers the depth to the recorded pop-ups on screen.
    m_nOpenDepth++;
    if (bSysMenu)
        return;
    OnInitMenuPopup(CMenu::FromHandle(hPopup), nIndex, FALSE);
    // The position stays 0 until OnFrameMenuSelect finds the window.
    OpenPopup record = { hPopup, 0, 0 };
    m_arrOpenPopups.Add(record);
}

void COXFrameMenuManager::OnFrameMenuSelect(HMENU hMenu)
{
    INT_PTR nCount = m_arrOpenPopups.GetSize();
    // Only the newest recorded pop-up is of interest, since the ones above it were tied to their
    // windows when they were the newest.
    if (hMenu == NULL || nCount == 0 || m_arrOpenPopups[nCount - 1].hMenu != hMenu)
        return;
    // The pop-up window that shows this menu; the system's newest pop-up
    // (the top window of the desktop) when the menu cannot be asked.
    PopupSearch search = { hMenu, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPopupOfMenu, (LPARAM)&search);
    HWND hPopup = search.hFound;
    if (hPopup == NULL)
    {
        HWND hTop = ::GetWindow(::GetDesktopWindow(), GW_CHILD);
        if (IsPopupMenuWindow(hTop))
            hPopup = hTop;
    }
    if (hPopup == NULL)
        return;
    RECT rc;
    ::GetWindowRect(hPopup, &rc);
    m_arrOpenPopups[nCount - 1].x = rc.left;
    m_arrOpenPopups[nCount - 1].y = rc.top;
    m_mapPopupWindows.SetAt(hMenu, hPopup);
    // Hooks are needed just for the expand item, which exists only in menus with items taken out.
    if (m_bShowOnlyRecentlyUsed)
        InstallHooks();
}

// Pop-up menus.

void COXFrameMenuManager::OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu)
{
    if (pPopup == NULL || pPopup->m_hMenu == NULL)
        return;
    HMENU hPopup = pPopup->m_hMenu;
    COXBitmapMenu* pMenu = NULL;
    BOOL bNew = FALSE;
    // A menu wrapped at an earlier opening, or made as COXBitmapMenu by the program, is prepared
    // again without a new wrapper.
    if (pPopup->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
    {
        pMenu = (COXBitmapMenu*)pPopup;
    }
    else
    {
        pMenu = new (std::nothrow) COXBitmapMenu;
        if (pMenu == NULL)
            return;
        // A handle can have one permanent object, so an ordinary CMenu has to let go before the
        // wrapper attaches. That object no longer holds the menu afterwards.
        if (CMenu::FromHandlePermanent(hPopup) == pPopup)
            pPopup->Detach();
        if (!pMenu->Attach(hPopup) || m_listBitmapMenus.AddTail(pMenu) == NULL)
        {
            // Without the detach, deleting the wrapper would destroy the frame's menu.
            pMenu->Detach();
            delete pMenu;
            return;
        }
        bNew = TRUE;
    }
    // Command updates may change texts and states, so they come before PrepareMenu reads the
    // items.
    pMenu->UpdateCommandUI(m_pFrame, nIndex, bSysMenu);
    PrepareMenu(pMenu, bNew);
    if (m_bCustomize)
    {
        if (!pMenu->IsCustomizable())
        {
            pMenu->SetCustomizable(TRUE);
            pMenu->SetOwnerWindow(m_hNotifyOwner);
        }
    }
    else
    {
        // Leaving customize mode also drops the item marked in it.
        pMenu->SetCustomizedItem(-1);
    }
    pMenu->SetCustomizeMode(m_bCustomize);

    // The menu-bar item a top-level pop-up opens from, for the joint the
    // skins draw between them.
    RECT rcItem;
    // nIndex is a position in the parent menu, which for a nested pop-up is not the bar. Comparing
    // the handle at that position tells the two apart.
    HMENU hBar = m_hFrameWnd != NULL ? ::GetMenu(m_hFrameWnd) : NULL;
    if (hBar != NULL && ::GetSubMenu(hBar, (int)nIndex) == hPopup &&
        ::GetMenuItemRect(m_hFrameWnd, hBar, nIndex, &rcItem))
        pMenu->SetOpenedFromRect(&rcItem);
    else
        pMenu->SetOpenedFromRect(NULL);
}

COXMenuImageEntry* COXFrameMenuManager::FindImageEntry(UINT nCommandID) const
{
    COXMenuImageEntry* pEntry = NULL;
    return m_mapImageEntries.Lookup(nCommandID, pEntry) ? pEntry : NULL;
}

CImageList* COXFrameMenuManager::FindImageList(LPCSTR lpszKey) const
{
    void* pList = NULL;
    return m_mapImageLists.Lookup(lpszKey, pList) ? (CImageList*)pList : NULL;
}

// Gives a command without an image an entry marked as check-only, so that each prepared item can
// be given one. An entry that already exists, from a toolbar for instance, wins.
COXMenuImageEntry* COXFrameMenuManager::CheckImageEntry(UINT nKey)
{
    COXMenuImageEntry* pEntry = FindImageEntry(nKey);
    if (pEntry != NULL)
        return pEntry;
    CString strKey = NumberKey(nKey, CheckImageMarker);
    CImageList* pList = FindImageList(strKey);
    if (pList == NULL)
    {
        // The list under this key is the member itself and not a heap object, which
        // RemoveAllImages has to respect when it deletes lists.
        pList = &m_checkImages;
        m_mapImageLists.SetAt(strKey, pList);
    }
    pEntry = new (std::nothrow) COXMenuImageEntry(pList, 0, TRUE, -1);
    // An entry the map cannot hold would have no owner, so it is deleted and the caller gets NULL.
    if (pEntry != NULL && !m_mapImageEntries.SetAt(nKey, pEntry))
    {
        delete pEntry;
        pEntry = NULL;
    }
    return pEntry;
}

// Walks the items once. Each is either recorded for removal or given a data record and the
// owner-draw type. Nothing is deleted during the walk, so nPos stays the original position
// throughout; TakeOutItems deletes afterwards.
void COXFrameMenuManager::PrepareMenu(COXBitmapMenu* pMenu, BOOL bNew)
{
    HMENU hMenu = pMenu->m_hMenu;
    HiddenItemArray* pTaken = NULL;
    // Items are taken out only when a wrapper is new. A menu that has to change between short and
    // full is therefore restored first and wrapped again at its next opening.
    if (bNew && !m_bExpanded && !m_bCustomize && m_bShowOnlyRecentlyUsed)
        pTaken = new (std::nothrow) HiddenItemArray;
    int nCount = ::GetMenuItemCount(hMenu);
    pMenu->ClearMnemonics();
    char szText[kItemTextLength + 1];
    // Starts as TRUE so that a separator with nothing shown above it goes too. For A (hidden),
    // separator, B, separator, C (hidden), separator, D the result is B, separator, D.
    BOOL bSkipSeparator = TRUE;
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        MENUITEMINFOA info;
        if (!GetWholeItem(hMenu, nPos, info, szText))
            continue;
        BOOL bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        if (pTaken != NULL &&
            ((info.hSubMenu == NULL && !bSeparator && IsHiddenCommand(info.wID)) ||
             (info.hSubMenu != NULL && IsHiddenSubmenu(info.hSubMenu)) || (bSeparator && bSkipSeparator)))
        {
            COXHiddenMenuItem item;
            item.nPosition = nPos;
            UINT cbSize = item.info.cbSize;
            // The copy overwrites cbSize with the size of the full structure, so the shorter size
            // is kept aside and written back.
            memcpy(&item.info, &info, cbSize);
            item.info.cbSize = cbSize;
            // The pointer leads into szText, which the next item overwrites; the text lives on in
            // strText.
            item.info.dwTypeData = NULL;
            item.info.cch = 0;
            item.strText = szText;
            // Deleting the item later destroys its submenu, so a copy is what comes back.
            if (info.hSubMenu != NULL)
                item.info.hSubMenu = CloneMenu(info.hSubMenu);
            if (pTaken->Add(item) < 0)
            {
                // Without a record the item cannot come back: it stays.
                if (item.info.hSubMenu != NULL)
                {
                    ForgetCreatedMenuTree(item.info.hSubMenu);
                    ::DestroyMenu(item.info.hSubMenu);
                }
            }
            else
            {
                // Once an item right after a kept separator is taken out, the next separator would
                // stand beside that one, so it is marked to go as well.
                if (!bSeparator && !bSkipSeparator && nPos > 0 && COXBitmapMenu::IsSeparatorAt(hMenu, nPos - 1))
                    bSkipSeparator = TRUE;
                continue;
            }
        }
        bSkipSeparator = FALSE;

        UINT nKey = info.hSubMenu != NULL ? kSubmenuKey : info.wID;
        COXMenuImageEntry* pEntry = CheckImageEntry(nKey);

        COXMenuItemData* pData = NULL;
        // Item data found under a new wrapper is not one of its records and is replaced; after
        // that the value is taken for a COXMenuItemData.
        if (info.dwItemData != 0 && !bNew)
        {
            pData = (COXMenuItemData*)info.dwItemData;
            // A plain string type means the program has set the item anew, so the text in the
            // record is brought up to date.
            if ((info.fType & ~MFT_RIGHTJUSTIFY) == MFT_STRING && !(info.fType & MFT_OWNERDRAW))
                pData->strText = szText;
        }
        else
        {
            pData = new (std::nothrow) COXMenuItemData(pEntry, szText);
            if (pData == NULL)
                continue;
            // The wrapper keeps the record; FreeReplacedItemData below lets it drop those that no
            // item refers to any more.
            pMenu->AddItemData(pData);
        }

        MENUITEMINFOA set;
        memset(&set, 0, sizeof(set));
        set.cbSize = sizeof(set);
        set.fMask = MIIM_DATA;
        set.dwItemData = (ULONG_PTR)pData;
        if (!(info.fType & MFT_OWNERDRAW))
        {
            // The type is written only when it changes, with the existing flags kept beside the
            // owner-draw bit.
            set.fMask |= MIIM_FTYPE;
            set.fType = info.fType | MFT_OWNERDRAW;
        }
        ::SetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &set);

        // The position the item has once the taken-out ones are gone.
        int nShownPos = nPos - (pTaken != NULL ? (int)pTaken->GetSize() : 0);
        const CString& strText = pData->strText;
        // A doubled ampersand is a literal one and is stepped over as a pair. In "A && &B" the
        // search finds position 2, goes on from 4 and takes B at 6. The first real mnemonic ends
        // the search.
        for (int i = strText.Find('&'); i >= 0 && i + 1 < strText.GetLength(); i = strText.Find('&', i + 2))
        {
            if (strText[i + 1] != '&')
            {
                // In the example of seven items above, D stands at 6 with four items taken out
                // before it, so its key leads to position 2.
                pMenu->SetMnemonic(COXBitmapMenu::MnemonicKey((BYTE)strText[i + 1]), nShownPos);
                break;
            }
        }
    }
    if (pTaken != NULL)
        TakeOutItems(pMenu, pTaken);
    // Comes after the removal, because the records of the items just taken out must count as still
    // in use.
    FreeReplacedItemData(pMenu);
    // The sizes are worked out last, for the items that really remain.
    pMenu->CalcExtents();
}

// Items the program removed and inserted again (the recent projects of a
// File menu, at every opening) came back without their records.
void COXFrameMenuManager::FreeReplacedItemData(COXBitmapMenu* pMenu)
{
    HiddenItemArray* pHidden = NULL;
    INT_PTR nHidden = m_mapHiddenItems.Lookup(pMenu, pHidden) ? pHidden->GetSize() : 0;
    ULONG_PTR* pKeep = nHidden > 0 ? new (std::nothrow) ULONG_PTR[nHidden] : NULL;
    // Without memory for the list of records to keep nothing is freed, since a taken-out item
    // could still need its record.
    if (nHidden > 0 && pKeep == NULL)
        return;
    for (INT_PTR i = 0; i < nHidden; i++)
        pKeep[i] = (*pHidden)[i].info.dwItemData;
    pMenu->FreeUnusedItemData(pKeep, nHidden);
    delete[] pKeep;
}

void COXFrameMenuManager::AppendExpandItem(COXBitmapMenu* pMenu)
{
    // The record has no text, and the item goes to the very end, so the positions recorded for the
    // other items stay valid.
    COXMenuItemData* pData = new (std::nothrow) COXMenuItemData(CheckImageEntry(ID_OXBM_EXPAND), "");
    if (pData == NULL)
        return;
    pMenu->AddItemData(pData);
    ::AppendMenuA(pMenu->m_hMenu, MF_OWNERDRAW, ID_OXBM_EXPAND, (LPCSTR)pData);
}

// Takes ownership of pTaken. The expand item is added and the record stored before anything is
// deleted, so a failure up to that point leaves the menu whole.
void COXFrameMenuManager::TakeOutItems(COXBitmapMenu* pMenu, HiddenItemArray* pTaken)
{
    if (pTaken->GetSize() > 0)
        AppendExpandItem(pMenu);
    // SetAt overwrites the pointer of an earlier record, which would then be lost.
    HiddenItemArray* pOld = NULL;
    if (m_mapHiddenItems.Lookup(pMenu, pOld))
        delete pOld;
    if (!m_mapHiddenItems.SetAt(pMenu, pTaken))
    {
        // No record, nothing taken out: the expand item goes again.
        int nCount = ::GetMenuItemCount(pMenu->m_hMenu);
        // The last item is checked by id, because adding the expand item may itself have failed.
        if (pTaken->GetSize() > 0 && nCount > 0 && ::GetMenuItemID(pMenu->m_hMenu, nCount - 1) == ID_OXBM_EXPAND)
            ::DeleteMenu(pMenu->m_hMenu, (UINT)(nCount - 1), MF_BYPOSITION);
        for (INT_PTR i = 0; i < pTaken->GetSize(); i++)
        {
            HMENU hCopy = (*pTaken)[i].info.hSubMenu;
            if (hCopy != NULL)
            {
                ForgetCreatedMenuTree(hCopy);
                ::DestroyMenu(hCopy);
            }
        }
        delete pTaken;
        return;
    }
    // Deleting from the back keeps the lower positions right: for 0, 1 and 4 the order is 4, 1, 0.
    for (INT_PTR i = pTaken->GetSize() - 1; i >= 0; i--)
        ::DeleteMenu(pMenu->m_hMenu, (UINT)(*pTaken)[i].nPosition, MF_BYPOSITION);
}

const CArray<COXHiddenMenuItem, const COXHiddenMenuItem&>* COXFrameMenuManager::GetHiddenItems(
    COXBitmapMenu* pMenu) const
{
    HiddenItemArray* pItems = NULL;
    return m_mapHiddenItems.Lookup(pMenu, pItems) ? pItems : NULL;
}

// Inserts in ascending order, the reverse of the removal: when an item's turn comes, all the ones
// above it are back and its original position fits again. The expand item has to be gone already.
void COXFrameMenuManager::PutBackItems(COXBitmapMenu* pMenu)
{
    HiddenItemArray* pItems = NULL;
    if (!m_mapHiddenItems.Lookup(pMenu, pItems))
        return;
    m_mapHiddenItems.RemoveKey(pMenu);
    HMENU hMenu = pMenu->m_hMenu;
    for (INT_PTR i = 0; i < pItems->GetSize(); i++)
    {
        COXHiddenMenuItem& item = (*pItems)[i];
        // When the menu itself is gone, the submenu copies stay in m_arrCreatedMenus and are
        // destroyed with the manager.
        if (hMenu == NULL || !::IsMenu(hMenu))
            break;
        MENUITEMINFOA info = item.info;
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE | MIIM_CHECKMARKS | MIIM_DATA;
        // Separators and bitmap items have no text to set; for a bitmap item the string flag would
        // conflict with its type.
        if (!(info.fType & (MFT_SEPARATOR | MFT_BITMAP)))
        {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = (LPSTR)(LPCSTR)item.strText;
        }
        // An inserted submenu is destroyed with its parent menu, so it leaves the list of created
        // menus. A copy that could not be inserted stays there.
        if (::InsertMenuItemA(hMenu, (UINT)item.nPosition, TRUE, &info) && info.hSubMenu != NULL)
        {
            ForgetCreatedMenuTree(info.hSubMenu);
            item.info.hSubMenu = NULL;
        }
    }
    delete pItems;
}

// Gives the menu back to the program and deletes the wrapper. The steps depend on each other: the
// expand item goes first, then the texts are read from the records, then the items come back, and
// last the wrapper lets go.
void COXFrameMenuManager::RestoreMenu(COXBitmapMenu* pMenu, BOOL bRestoreTexts)
{
    if (pMenu == NULL)
        return;
    // Taking the wrapper off the list here is what lets the loop in RestoreAllMenus end.
    POSITION pos = m_listBitmapMenus.Find(pMenu);
    if (pos != NULL)
        m_listBitmapMenus.RemoveAt(pos);
    HMENU hMenu = pMenu->m_hMenu;
    if (hMenu != NULL && ::IsMenu(hMenu))
    {
        int nCount = ::GetMenuItemCount(hMenu);
        if (nCount > 0 && ::GetMenuItemID(hMenu, nCount - 1) == ID_OXBM_EXPAND)
            ::DeleteMenu(hMenu, (UINT)(nCount - 1), MF_BYPOSITION);
        nCount = ::GetMenuItemCount(hMenu);
        for (int nPos = 0; bRestoreTexts && nPos < nCount; nPos++)
        {
            MENUITEMINFOA info;
            memset(&info, 0, sizeof(info));
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            // Items that are not owner-drawn or have no record already carry their own text.
            if (!::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info) || !(info.fType & MFT_OWNERDRAW) ||
                info.dwItemData == 0)
                continue;
            COXMenuItemData* pData = (COXMenuItemData*)info.dwItemData;
            info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
            info.fType &= ~MFT_OWNERDRAW;
            info.dwTypeData = (LPSTR)(LPCSTR)pData->strText;
            // With the item data cleared no item points at a record once the wrapper is deleted.
            info.dwItemData = 0;
            ::SetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &info);
        }
    }
    // Needs the wrapper both as the key of the record and for its menu handle, so it precedes the
    // detach.
    PutBackItems(pMenu);
    // Without the detach, deleting the wrapper would destroy a menu that belongs to the frame.
    pMenu->Detach();
    delete pMenu;
}

// Keyboard and measuring.

LRESULT COXFrameMenuManager::OnMenuChar(UINT nChar, UINT, CMenu* pMenu)
{
    // A result of 0 tells the system to ignore the key.
    if (pMenu == NULL || !pMenu->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
        return 0;
    int nPos = 0;
    if (!((COXBitmapMenu*)pMenu)->LookupMnemonic(COXBitmapMenu::MnemonicKey((BYTE)(nChar & 0xFF)), nPos))
        return 0;
    // The high word asks the system to execute the item whose position is in the low word. That is
    // why PrepareMenu stores the position after the removal.
    return MAKELRESULT(nPos, MNC_EXECUTE);
}

COXBitmapMenu* COXFrameMenuManager::FindBitmapMenuWithItem(HMENU hMenu, UINT nID)
{
    if (hMenu == NULL)
        return NULL;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, nPos);
        // The system names an item with a submenu by the submenu's handle when it asks for a size,
        // so such items are compared by handle.
        UINT nItemID = hSub != NULL ? (UINT)(UINT_PTR)hSub : ::GetMenuItemID(hMenu, nPos);
        if (nItemID == nID)
        {
            // A match in a menu without a wrapper does not end the search, which goes on into the
            // submenus and the following items.
            CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
            if (pMenu != NULL && pMenu->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
                return (COXBitmapMenu*)pMenu;
        }
        if (hSub != NULL)
        {
            COXBitmapMenu* pFound = FindBitmapMenuWithItem(hSub, nID);
            if (pFound != NULL)
                return pFound;
        }
    }
    return NULL;
}

BOOL COXFrameMenuManager::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == NULL)
        return FALSE;
    if (lpMIS->CtlType != ODT_MENU)
    {
        // The frame's own procedure never sees it: the control gets it back here.
        CWnd* pChild = m_pFrame != NULL ? m_pFrame->GetDescendantWindow(nIDCtl, TRUE) : NULL;
        if (pChild != NULL)
        {
            LRESULT lResult = 0;
            pChild->OnChildNotify(WM_MEASUREITEM, (WPARAM)nIDCtl, (LPARAM)lpMIS, &lResult);
        }
        return TRUE;
    }
    // A pop-up tracked for this frame is searched in its own menu, anything else from the menu bar
    // down.
    HMENU hSearch = CMenu::GetTrackingWindow() == m_hFrameWnd && m_hFrameWnd != NULL ? CMenu::GetTrackingMenu()
                                                                                      : ::GetMenu(m_hFrameWnd);
    COXBitmapMenu* pMenu = FindBitmapMenuWithItem(hSearch, lpMIS->itemID);
    // An item not found in that tree is measured by the innermost recorded pop-up.
    if (pMenu == NULL && m_arrOpenPopups.GetSize() > 0)
    {
        CMenu* pInner = CMenu::FromHandlePermanent(m_arrOpenPopups[m_arrOpenPopups.GetSize() - 1].hMenu);
        if (pInner != NULL && pInner->IsKindOf(RUNTIME_CLASS(COXBitmapMenu)))
            pMenu = (COXBitmapMenu*)pInner;
    }
    if (pMenu == NULL)
        return FALSE;
    pMenu->MeasureItem(lpMIS);
    return TRUE;
}

// Images.

CString COXFrameMenuManager::BitmapKey(LPCSTR lpszBitmap, BYTE nMarker)
{
    // A resource number goes through NumberKey, since it is no pointer to a string and must not be
    // read as one.
    if (IS_INTRESOURCE(lpszBitmap))
        return NumberKey((UINT)(UINT_PTR)lpszBitmap, nMarker);
    CString strKey = lpszBitmap;
    strKey += (char)nMarker;
    return strKey;
}

void COXFrameMenuManager::SetImageEntry(UINT nCommandID, CImageList* pList, int nImage, BOOL bCheckOnly, int nHot)
{
    // An existing entry is changed in place because the item data records were given its address.
    COXMenuImageEntry* pEntry = FindImageEntry(nCommandID);
    if (pEntry != NULL)
    {
        pEntry->pImageList = pList;
        pEntry->nImageIndex = nImage;
        pEntry->bCheckOnly = bCheckOnly;
        pEntry->nHotIndex = nHot;
        return;
    }
    pEntry = new (std::nothrow) COXMenuImageEntry(pList, nImage, bCheckOnly, nHot);
    // The map is the owner of entries; one it does not take is deleted at once.
    if (pEntry != NULL && !m_mapImageEntries.SetAt(nCommandID, pEntry))
        delete pEntry;
}

BOOL COXFrameMenuManager::SetMenuBitmap(UINT nCommandID, LPCSTR lpszBitmap)
{
    if (m_pFrame == NULL)
        return FALSE;
    // Loaded just to learn the width: the whole bitmap becomes a single image, index 0.
    HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), lpszBitmap);
    if (hBitmap == NULL)
        return FALSE;
    BITMAP bm;
    int nWidth = ::GetObjectA(hBitmap, sizeof(bm), &bm) != 0 ? bm.bmWidth : 0;
    ::DeleteObject(hBitmap);
    if (nWidth <= 0)
        return FALSE;
    return AddMenuImages(nCommandID, lpszBitmap, 0, nWidth);
}

BOOL COXFrameMenuManager::AddMenuImages(UINT nCommandID, LPCSTR lpszBitmap, int nImageIndex, int cx)
{
    CString strKey = BitmapKey(lpszBitmap, MenuBitmapMarker);
    CImageList* pList = FindImageList(strKey);
    if (pList != NULL)
    {
        // The list object is kept and only its images are replaced, so entries of other commands
        // that use the same bitmap keep a valid pointer.
        pList->DeleteImageList();
    }
    else
    {
        pList = new (std::nothrow) CImageList;
        if (pList == NULL)
            return FALSE;
        if (!m_mapImageLists.SetAt(strKey, pList))
        {
            delete pList;
            return FALSE;
        }
    }
    // Light grey pixels become transparent.
    pList->Create(lpszBitmap, cx, 0, RGB(0xC0, 0xC0, 0xC0));
    // An entry the command had stands for an image of another list: it
    // takes the new one whole.
    COXMenuImageEntry* pEntry = FindImageEntry(nCommandID);
    if (pEntry != NULL)
    {
        pEntry->pImageList = pList;
        pEntry->nImageIndex = nImageIndex;
        pEntry->bCheckOnly = FALSE;
        pEntry->nHotIndex = -1;
    }
    else
        SetImageEntry(nCommandID, pList, nImageIndex, FALSE, -1);
    return TRUE;
}

BOOL COXFrameMenuManager::AutoSetMenuImages()
{
    if (m_pFrame == NULL)
        return FALSE;
    // Starts from nothing, so images set one by one before this call are lost as well.
    RemoveAllImages(TRUE);
    if (!m_pFrame->IsFrameWnd())
        return TRUE;
    CFrameWnd* pFrame = (CFrameWnd*)m_pFrame;
    int nCounter = 0;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        // Other control bars and toolbars without a window have no images to give.
        if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CToolBar)) || pBar->GetSafeHwnd() == NULL)
            continue;
        HWND hBar = pBar->GetSafeHwnd();
        HIMAGELIST hNormal = (HIMAGELIST)::SendMessageA(hBar, TB_GETIMAGELIST, 0, 0);
        if (hNormal == NULL)
            continue;
        int n = ImageList_GetImageCount(hNormal);
        HIMAGELIST hHot = (HIMAGELIST)::SendMessageA(hBar, TB_GETHOTIMAGELIST, 0, 0);
        int h = hHot != NULL ? ImageList_GetImageCount(hHot) : 0;
        CImageList* pList = new (std::nothrow) CImageList;
        if (pList == NULL)
            continue;
        // The list works on a duplicate, so adding the hot images below does not change the
        // toolbar's own list.
        if (!pList->Attach(ImageList_Duplicate(hNormal)))
        {
            delete pList;
            continue;
        }
        // Image n + k is the hot form of image k.
        for (int k = 0; k < h; k++)
        {
            HICON hIcon = ImageList_GetIcon(hHot, k, ILD_NORMAL);
            if (hIcon == NULL)
                continue;
            pList->Add(hIcon);
            ::DestroyIcon(hIcon);
        }
        CString strKey;
        // Plain digits cannot meet the other keys, which end in a marker byte.
        strKey.Format("%i", ++nCounter);
        if (!m_mapImageLists.SetAt(strKey, pList))
        {
            delete pList;
            continue;
        }
        int nButtons = (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < nButtons; i++)
        {
            TBBUTTON button;
            memset(&button, 0, sizeof(button));
            if (!::SendMessageA(hBar, TB_GETBUTTON, (WPARAM)i, (LPARAM)&button) || (button.fsStyle & TBSTYLE_SEP))
                continue;
            // With 10 normal images, button image 3 has its hot form at 13; without a hot list the
            // index is -1.
            SetImageEntry((UINT)button.idCommand, pList, button.iBitmap, FALSE, h > 0 ? n + button.iBitmap : -1);
        }
    }
    return TRUE;
}

// Draws a menu glyph on a white ground; SetCheckImages then makes the white transparent.
HBITMAP COXFrameMenuManager::CreateGlyphBitmap(int cx, int cy, UINT nGlyph)
{
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(NULL, hScreen);
    if (hBitmap == NULL || hDC == NULL)
    {
        if (hDC != NULL)
            ::DeleteDC(hDC);
        return hBitmap;
    }
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc = { 0, 0, cx, cy };
    ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::DrawFrameControl(hDC, &rc, DFC_MENU, nGlyph);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hBitmap;
}

void COXFrameMenuManager::SetCheckImages(int cx, int cy, UINT nCheckBitmap, UINT nRadioBitmap)
{
    // A size is taken from the system only if both values are 0.
    if (cx == 0 && cy == 0)
    {
        POINT pt = { ::GetSystemMetrics(SM_CXMENUCHECK), ::GetSystemMetrics(SM_CYMENUCHECK) };
        HDC hDC = ::CreateCompatibleDC(NULL);
        if (hDC != NULL)
        {
            ::DPtoLP(hDC, &pt, 1);
            ::DeleteDC(hDC);
        }
        cx = pt.x;
        cy = pt.y;
    }
    // The images are replaced inside the same member, so entries that point at it stay valid.
    m_checkImages.DeleteImageList();
    if (!m_checkImages.Create(cx, cy, ILC_MASK, 2, 0))
        return;
    // The check mark comes first and the radio mark second; CheckImageEntry refers to index 0.
    const UINT bitmaps[2] = { nCheckBitmap, nRadioBitmap };
    const UINT glyphs[2] = { DFCS_MENUCHECK, DFCS_MENUBULLET };
    for (int i = 0; i < 2; i++)
    {
        HBITMAP hBitmap = bitmaps[i] != 0 ? ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmaps[i]))
                                          : CreateGlyphBitmap(cx, cy, glyphs[i]);
        if (hBitmap == NULL)
            continue;
        // The image list copies the bitmap, which can therefore be deleted right away.
        m_checkImages.Add(hBitmap, RGB(0xFF, 0xFF, 0xFF));
        ::DeleteObject(hBitmap);
    }
}

void COXFrameMenuManager::RemoveAllImages(BOOL bRestoreTexts)
{
    POSITION pos = m_mapImageLists.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        void* pList = NULL;
        m_mapImageLists.GetNextAssoc(pos, strKey, pList);
        // The check images are a member that many keys may point at, so they are passed over here.
        if (pList != &m_checkImages)
            delete (CImageList*)pList;
    }
    m_mapImageLists.RemoveAll();
    pos = m_mapImageEntries.GetStartPosition();
    while (pos != NULL)
    {
        UINT nID;
        COXMenuImageEntry* pEntry = NULL;
        m_mapImageEntries.GetNextAssoc(pos, nID, pEntry);
        delete pEntry;
    }
    m_mapImageEntries.RemoveAll();
    // Records in the wrapped menus still point at the entries just deleted, so the menus are
    // restored before anything can draw. RestoreMenu itself reads only the texts.
    RestoreAllMenus(bRestoreTexts);
}

void COXFrameMenuManager::AddCreatedMenu(HMENU hMenu)
{
    if (hMenu != NULL)
        m_arrCreatedMenus.Add(hMenu);
}

// Personalised menus: the sets of rarely used items.

void COXFrameMenuManager::SetShowOnlyRecentlyUsed(BOOL bShow)
{
    if (m_bShowOnlyRecentlyUsed == bShow)
        return;
    m_bShowOnlyRecentlyUsed = bShow;
    for (POSITION pos = m_listBitmapMenus.GetHeadPosition(); pos != NULL;)
    {
        COXBitmapMenu* pMenu = (COXBitmapMenu*)m_listBitmapMenus.GetNext(pos);
        COXMenuPopupWnd* pPopup = pMenu->GetPopupWnd();
        // Only a menu with a live pop-up window has a layout to work out again.
        if (pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd()))
            pPopup->RecalcLayout();
    }
}

BOOL COXFrameMenuManager::AddHiddenCommand(UINT nID)
{
    BOOL bPresent;
    // Id 0, which separators have, is refused. TRUE means that the set has changed, so a repeated
    // call answers FALSE.
    if (nID == 0 || m_setHiddenCommands.Lookup(nID, bPresent))
        return FALSE;
    return m_setHiddenCommands.SetAt(nID, TRUE);
}

BOOL COXFrameMenuManager::AddHiddenSubmenu(HMENU hMenu)
{
    BOOL bPresent;
    if (m_setHiddenSubmenus.Lookup(hMenu, bPresent))
        return FALSE;
    return m_setHiddenSubmenus.SetAt(hMenu, TRUE);
}

BOOL COXFrameMenuManager::RemoveHiddenCommand(UINT nID)
{
    return m_setHiddenCommands.RemoveKey(nID);
}

BOOL COXFrameMenuManager::RemoveHiddenSubmenu(HMENU hMenu)
{
    return m_setHiddenSubmenus.RemoveKey(hMenu);
}

BOOL COXFrameMenuManager::IsRecentlyUsed(COXBitmapMenu* pMenu, int nPos)
{
    // No item or no menu counts as used, so callers do not treat it as rarely used.
    if (nPos == -1 || pMenu == NULL)
        return TRUE;
    HMENU hSub = ::GetSubMenu(pMenu->m_hMenu, nPos);
    // A submenu is judged by its handle, since GetMenuItemID gives no command id for it.
    if (hSub != NULL)
        return !IsHiddenSubmenu(hSub);
    return !IsHiddenCommand(::GetMenuItemID(pMenu->m_hMenu, nPos));
}

void COXFrameMenuManager::HideItem(COXBitmapMenu* pMenu, int nPos)
{
    HMENU hSub = ::GetSubMenu(pMenu->m_hMenu, nPos);
    if (hSub != NULL)
        AddHiddenSubmenu(hSub);
    else
        AddHiddenCommand(::GetMenuItemID(pMenu->m_hMenu, nPos));
}

void COXFrameMenuManager::ShowItem(COXBitmapMenu* pMenu, int nPos)
{
    HMENU hSub = ::GetSubMenu(pMenu->m_hMenu, nPos);
    if (hSub != NULL)
        RemoveHiddenSubmenu(hSub);
    else
        RemoveHiddenCommand(::GetMenuItemID(pMenu->m_hMenu, nPos));
}

BOOL COXFrameMenuManager::IsHiddenCommand(UINT nID) const
{
    BOOL bPresent;
    // Being present in the map is what counts; the stored value is not read.
    return m_setHiddenCommands.Lookup(nID, bPresent);
}

BOOL COXFrameMenuManager::IsHiddenSubmenu(HMENU hMenu) const
{
    BOOL bPresent;
    return m_setHiddenSubmenus.Lookup(hMenu, bPresent);
}

// Copies of submenus.

HMENU COXFrameMenuManager::CloneMenu(HMENU hSource)
{
    // Builds a deep copy of a submenu, because the original is destroyed together with the item
    // that is taken out.
    HMENU hCopy = ::CreatePopupMenu();
    if (hCopy == NULL)
        return NULL;
    // The copy belongs to no menu yet. From here the manager destroys it unless it is inserted
    // somewhere and forgotten.
    AddCreatedMenu(hCopy);
    // The mark of a rarely used submenu moves to the copy, since the old handle is about to become
    // invalid.
    if (RemoveHiddenSubmenu(hSource))
        AddHiddenSubmenu(hCopy);
    int nCount = ::GetMenuItemCount(hSource);
    char szText[kItemTextLength + 1];
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        MENUITEMINFOA info;
        if (!GetWholeItem(hSource, nPos, info, szText))
            continue;
        if (info.hSubMenu != NULL)
        {
            info.hSubMenu = CloneMenu(info.hSubMenu);
            // The nested copy becomes part of hCopy and is destroyed with it, so its own
            // registration is dropped.
            if (info.hSubMenu != NULL)
                ForgetCreatedMenuTree(info.hSubMenu);
        }
        info.dwTypeData = szText;
        if (info.fType & (MFT_SEPARATOR | MFT_BITMAP))
            info.fMask &= ~MIIM_STRING;
        ::InsertMenuItemA(hCopy, (UINT)nPos, TRUE, &info);
    }
    return hCopy;
}

void COXFrameMenuManager::ForgetCreatedMenuTree(HMENU hMenu)
{
    // Runs from the back because RemoveAt moves the later elements down.
    for (INT_PTR i = m_arrCreatedMenus.GetSize() - 1; i >= 0; i--)
    {
        if (m_arrCreatedMenus[i] == hMenu)
            m_arrCreatedMenus.RemoveAt(i);
    }
    // The submenus below are destroyed with their parent too, so they leave the list by recursion.
    int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, nPos);
        if (hSub != NULL)
            ForgetCreatedMenuTree(hSub);
    }
}

// Searches depth first and leaves the positions from the root in arrPath. The third item of the
// second bar menu gives 1, 2.
BOOL COXFrameMenuManager::GetSubmenuPath(HMENU hSub, HMENU hRoot, CArray<int, int>& arrPath)
{
    if (hSub == NULL || hRoot == NULL)
        return FALSE;
    int nCount = ::GetMenuItemCount(hRoot);
    for (int nPos = 0; nPos < nCount; nPos++)
    {
        HMENU hChild = ::GetSubMenu(hRoot, nPos);
        if (hChild == NULL)
            continue;
        INT_PTR nDepth = arrPath.GetSize();
        if (arrPath.Add(nPos) < 0)
            return FALSE;
        if (hChild == hSub || GetSubmenuPath(hSub, hChild, arrPath))
            return TRUE;
        // A branch without the submenu is undone, so the path holds just the positions that lead
        // to the goal.
        arrPath.SetSize(nDepth);
    }
    return FALSE;
}

// The sets in archives and in the profile.

BOOL COXFrameMenuManager::SaveHiddenCommands(CArchive& ar)
{
    ar << (int)m_setHiddenCommands.GetCount();
    POSITION pos = m_setHiddenCommands.GetStartPosition();
    while (pos != NULL)
    {
        UINT nID;
        BOOL bPresent;
        m_setHiddenCommands.GetNextAssoc(pos, nID, bPresent);
        ar << nID;
    }
    return TRUE;
}

BOOL COXFrameMenuManager::LoadHiddenCommands(CArchive& ar)
{
    m_setHiddenCommands.RemoveAll();
    int nCount = 0;
    ar >> nCount;
    // The stored count alone does not end the loop: with a count of 100 and data for 3 ids it
    // stops after 3. AddHiddenCommand drops zeros and repeats.
    for (int i = 0; i < nCount && ArchiveBytesLeft(ar) >= sizeof(UINT); i++)
    {
        UINT nID = 0;
        ar >> nID;
        AddHiddenCommand(nID);
    }
    return TRUE;
}

BOOL COXFrameMenuManager::SaveHiddenSubmenus(HMENU hRoot, CArchive& ar)
{
    // Menu handles mean nothing in a later session, so each submenu is written as its positions
    // from the root, closed by kPathEnd.
    ar << (int)m_setHiddenSubmenus.GetCount();
    POSITION pos = m_setHiddenSubmenus.GetStartPosition();
    while (pos != NULL)
    {
        HMENU hSub;
        BOOL bPresent;
        m_setHiddenSubmenus.GetNextAssoc(pos, hSub, bPresent);
        CArray<int, int> arrPath;
        // A submenu that is gone or not under this root is written as a bare terminator. The count
        // stays right, and the loader skips it.
        if (::IsMenu(hSub) && GetSubmenuPath(hSub, hRoot, arrPath))
        {
            for (INT_PTR i = 0; i < arrPath.GetSize(); i++)
                ar << (UINT)arrPath[i];
        }
        ar << kPathEnd;
    }
    return TRUE;
}

BOOL COXFrameMenuManager::LoadHiddenSubmenus(HMENU hRoot, CArchive& ar)
{
    m_setHiddenSubmenus.RemoveAll();
    int nCount = 0;
    ar >> nCount;
    // Every entry holds at least its terminator.
    for (int i = 0; i < nCount && ArchiveBytesLeft(ar) >= sizeof(UINT); i++)
    {
        UINT arrPath[kMaxPathDepth];
        int nDepth = 0;
        BOOL bTooDeep = FALSE;
        BOOL bEnded = FALSE;
        while (ArchiveBytesLeft(ar) >= sizeof(UINT))
        {
            UINT nPos = 0;
            ar >> nPos;
            if (nPos == kPathEnd)
            {
                bEnded = TRUE;
                break;
            }
            // A path that is too long is still read up to its terminator, so the next entry starts
            // at the right place.
            if (nDepth < kMaxPathDepth)
                arrPath[nDepth++] = nPos;
            else
                bTooDeep = TRUE;
        }
        if (!bEnded)
            break;   // cut short: dropped, and nothing follows it
        if (bTooDeep || nDepth == 0)
            continue;
        HMENU hMenu = hRoot;
        // The menu may have changed since the paths were saved. A position that no longer opens a
        // submenu gives NULL, and the entry is dropped.
        for (int k = 0; k < nDepth && hMenu != NULL; k++)
            hMenu = (int)arrPath[k] >= 0 ? ::GetSubMenu(hMenu, (int)arrPath[k]) : NULL;
        if (hMenu != NULL)
            AddHiddenSubmenu(hMenu);
    }
    return TRUE;
}

BOOL COXFrameMenuManager::SaveRecentlyUsedItems(HMENU hRoot, LPCSTR lpszSection)
{
    LPCSTR lpszUsed = lpszSection != NULL && *lpszSection != '\0' ? lpszSection : kDefaultRecentlyUsedSection;
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        SaveHiddenSubmenus(hRoot, ar);
        // Closing flushes the archive's buffer, without which the length read below would be too
        // small.
        ar.Close();
    }
    UINT nBytes = (UINT)file.GetLength();
    // Detach hands over the file's memory, which now has to be freed here.
    BYTE* pBytes = file.Detach();
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        pApp->WriteProfileBinary(lpszUsed, "RUContents", pBytes, nBytes);
        // LoadRecentlyUsedItems takes this value as the sign that something was saved.
        pApp->WriteProfileInt(lpszUsed, "RUItemsDataSize", (int)nBytes);
    }
    free(pBytes);
    return TRUE;
}

BOOL COXFrameMenuManager::LoadRecentlyUsedItems(HMENU hRoot, LPCSTR lpszSection)
{
    LPCSTR lpszUsed = lpszSection != NULL && *lpszSection != '\0' ? lpszSection : kDefaultRecentlyUsedSection;
    CWinApp* pApp = AfxGetApp();
    // Nothing saved leaves the current set as it is, whereas loading would empty it first.
    if (pApp == NULL || (int)pApp->GetProfileInt(lpszUsed, "RUItemsDataSize", -1) == -1)
        return TRUE;
    BYTE* pBytes = NULL;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(lpszUsed, "RUContents", &pBytes, &nBytes) || pBytes == NULL)
        return TRUE;
    {
        // A memory file over an existing buffer does not own it, so the buffer is deleted after
        // the file has gone.
        CMemFile file(pBytes, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        LoadHiddenSubmenus(hRoot, ar);
        ar.Close();
    }
    delete[] pBytes;
    return TRUE;
}

// Commands and the menu loop.

void COXFrameMenuManager::RestoreAllMenus(BOOL bRestoreTexts)
{
    // RestoreMenu removes the head from the list, so the next pass finds the next wrapper.
    while (!m_listBitmapMenus.IsEmpty())
        RestoreMenu((COXBitmapMenu*)m_listBitmapMenus.GetHead(), bRestoreTexts);
}

void COXFrameMenuManager::OnFrameExitMenuLoop(BOOL bTrackPopup)
{
    // The expanded state lasts for one stay in the menu bar. Restoring the menus then makes the
    // next opening build new wrappers and take the rare items out again.
    if (!bTrackPopup)
    {
        if (m_bExpanded)
        {
            m_bExpanded = FALSE;
            if (m_bShowOnlyRecentlyUsed)
                RestoreAllMenus(TRUE);
        }
        m_nOpenDepth = 0;
    }
    RemoveHooks();
}

void COXFrameMenuManager::OnFrameCommand(UINT nID)
{
    if (nID == ID_OXBM_EXPAND)
    {
        OnExpandCommand();
        return;
    }
    // The records are still there when a chosen command arrives, because the end of the menu loop
    // resets the depth but not m_arrOpenPopups.
    if (nID == 0 || !m_bShowOnlyRecentlyUsed || m_arrOpenPopups.GetSize() == 0)
        return;
    BOOL bChanged = RemoveHiddenCommand(nID);
    // Starts at 1 because record 0 is the outermost pop-up; the deeper ones are the submenus the
    // user went through to reach the command.
    for (INT_PTR i = 1; i < m_arrOpenPopups.GetSize(); i++)
    {
        if (RemoveHiddenSubmenu(m_arrOpenPopups[i].hMenu))
            bChanged = TRUE;
    }
    // Posted, so the notice is handled after the command message has returned.
    if (bChanged && m_hFrameWnd != NULL)
        ::PostMessageA(m_hFrameWnd, WM_OX_RECENTLYUSEDCHANGED, 0, 0);
}

// Closes the inner pop-up with Escape, restores its menu and opens it again with Return sent to
// the parent. m_bExpanded is set first, so PrepareMenu takes nothing out this time.
void COXFrameMenuManager::OnExpandCommand()
{
    m_bExpanded = TRUE;
    UpdateOpenDepth();
    if (m_nOpenDepth < 1 || m_nOpenDepth > m_arrOpenPopups.GetSize() || m_hFrameWnd == NULL)
        return;
    // The depth counts from 1, so the innermost open pop-up is at depth minus one and its parent
    // one before that.
    HMENU hInner = m_arrOpenPopups[m_nOpenDepth - 1].hMenu;
    BOOL bMenuBar = ::GetMenu(m_hFrameWnd) != NULL;
    // A tracked pop-up without a menu bar has no parent to open it again. It is just closed, with
    // the frame's drawing locked meanwhile.
    BOOL bTopLevel = !bMenuBar && m_nOpenDepth == 1;
    HWND hParent = NULL;
    if (bTopLevel)
        ::LockWindowUpdate(m_hFrameWnd);
    else
        hParent = m_nOpenDepth >= 2 ? GetPopupWindow(m_arrOpenPopups[m_nOpenDepth - 2].hMenu) : m_hFrameWnd;

    HWND hInnerWnd = GetPopupWindow(hInner);
    if (hInnerWnd != NULL)
    {
        // With a menu bar both keys are posted, so the Escape is handled before the Return that
        // follows it in the queue; without one both are sent and act at once.
        if (bMenuBar && !bTopLevel)
            ::PostMessageA(hInnerWnd, WM_KEYDOWN, VK_ESCAPE, kEscapeKeyData);
        else
            ::SendMessageA(hInnerWnd, WM_KEYDOWN, VK_ESCAPE, kEscapeKeyData);
    }
    if (bTopLevel)
        ::LockWindowUpdate(NULL);

    // The closed pop-up and every one no longer on screen open anew, in full.
    CPtrList listGone;
    // Collected first, because RestoreMenu takes wrappers out of the list this loop is walking.
    for (POSITION pos = m_listBitmapMenus.GetHeadPosition(); pos != NULL;)
    {
        COXBitmapMenu* pMenu = (COXBitmapMenu*)m_listBitmapMenus.GetNext(pos);
        HMENU hMenu = pMenu->m_hMenu;
        HWND hWnd = GetPopupWindow(hMenu);
        // Parent pop-ups still on screen keep their wrappers, as they are in use while the inner
        // one opens again.
        if (!::IsMenu(hMenu) || hWnd == NULL || !::IsWindow(hWnd) || hMenu == hInner)
            listGone.AddTail(pMenu);
    }
    while (!listGone.IsEmpty())
        RestoreMenu((COXBitmapMenu*)listGone.RemoveHead(), TRUE);

    if (!bTopLevel && hParent != NULL)
    {
        if (bMenuBar)
            ::PostMessageA(hParent, WM_KEYDOWN, VK_RETURN, kReturnKeyData);
        else
            ::SendMessageA(hParent, WM_KEYDOWN, VK_RETURN, kReturnKeyData);
    }
}

// Hooks.

HHOOK COXFrameMenuManager::GetMouseHook()
{
    return s_hMouseHook;
}

HHOOK COXFrameMenuManager::GetKeyboardHook()
{
    return s_hKeyboardHook;
}

void COXFrameMenuManager::InstallHooks()
{
    // The hooks watch this thread alone, and a second call installs nothing new.
    DWORD dwThread = ::GetCurrentThreadId();
    if (s_hMouseHook == NULL)
        s_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, MouseHookProc, NULL, dwThread);
    if (s_hKeyboardHook == NULL)
        s_hKeyboardHook = ::SetWindowsHookExA(WH_KEYBOARD, KeyboardHookProc, NULL, dwThread);
}

void COXFrameMenuManager::RemoveHooks()
{
    if (s_hMouseHook != NULL)
        ::UnhookWindowsHookEx(s_hMouseHook);
    if (s_hKeyboardHook != NULL)
        ::UnhookWindowsHookEx(s_hKeyboardHook);
    // Cleared so that the next InstallHooks sets them again.
    s_hMouseHook = NULL;
    s_hKeyboardHook = NULL;
}

COXFrameMenuManager::HookAction COXFrameMenuManager::MouseHookAction(UINT nMessage, UINT nItemID)
{
    switch (nMessage)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // The press on the expand item is swallowed and the release does the work, so the system
        // never treats the click as a command choice.
        return nItemID == ID_OXBM_EXPAND ? hookSwallow : hookPass;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return nItemID == ID_OXBM_EXPAND ? hookSwallowAndPost : hookPass;
    }
    return hookPass;
}

COXFrameMenuManager::HookAction COXFrameMenuManager::KeyboardHookAction(WPARAM nKey, LPARAM lKeyData,
                                                                        BOOL bExpandHilited)
{
    // A first press of Return, 0x001C0001, has none of the top three bits set and expands. The
    // same key held down has bit 30 set and is swallowed without expanding again.
    if (nKey != VK_RETURN || !bExpandHilited)
        return hookPass;
    // Released, repeated or with ALT: swallowed without a second expand.
    return (lKeyData & 0xE0000000) != 0 ? hookSwallow : hookSwallowAndPost;
}

LRESULT CALLBACK COXFrameMenuManager::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Asks as if the pointer were on the expand item. Mouse moves are thus passed on before any
    // window is looked up, and OnMouseHook finds the real item.
    if (nCode >= 0 && MouseHookAction((UINT)wParam, ID_OXBM_EXPAND) != hookPass)
    {
        COXFrameMenuManager* pManager = FindManager(AfxGetMainWnd()->GetSafeHwnd());
        // A result of 1 keeps the message from the menu loop.
        if (pManager != NULL && pManager->OnMouseHook((UINT)wParam))
            return 1;
    }
    return ::CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK COXFrameMenuManager::KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && wParam == VK_RETURN)
    {
        COXFrameMenuManager* pManager = FindManager(AfxGetMainWnd()->GetSafeHwnd());
        if (pManager != NULL && pManager->OnKeyboardHook(lParam))
            return 1;
    }
    return ::CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);
}

BOOL COXFrameMenuManager::OnMouseHook(UINT nMessage)
{
    DWORD dwPos = ::GetMessagePos();
    // The halves are signed: on a screen left of or above the main one the coordinates are
    // negative.
    POINT pt = { (short)LOWORD(dwPos), (short)HIWORD(dwPos) };
    HWND hUnder = ::WindowFromPoint(pt);
    if (hUnder == NULL)
        return FALSE;
    HMENU hUnderMenu = NULL;
    POSITION pos = m_mapPopupWindows.GetStartPosition();
    while (pos != NULL)
    {
        HMENU hMenu;
        HWND hPopup;
        m_mapPopupWindows.GetNextAssoc(pos, hMenu, hPopup);
        if (hPopup == hUnder)
            hUnderMenu = hMenu;
    }
    // Clicks outside the recorded pop-ups, on the menu bar for instance, are left to the system.
    if (hUnderMenu == NULL)
        return FALSE;

    // A click on a parent pop-up closes the deeper ones.
    INT_PTR k = 0;
    while (k < m_arrOpenPopups.GetSize() && m_arrOpenPopups[k].hMenu != hUnderMenu)
        k++;
    // With pop-ups A, B and C open, a click on A gives depth 1, so B and C receive an Escape and
    // the depth becomes 1.
    int nDepth = (int)k + 1;
    if (m_nOpenDepth > nDepth)
    {
        BOOL bFound = FALSE;
        for (INT_PTR i = nDepth; i < m_arrOpenPopups.GetSize(); i++)
        {
            HWND hDeeper = GetPopupWindow(m_arrOpenPopups[i].hMenu);
            if (hDeeper == NULL)
                continue;
            bFound = TRUE;
            if (::IsWindow(hDeeper))
                ::SendMessageA(hDeeper, WM_KEYDOWN, VK_ESCAPE, kEscapeKeyData);
        }
        if (bFound)
            m_nOpenDepth = nDepth;
    }

    int nItem = ::MenuItemFromPoint(NULL, hUnderMenu, pt);
    // A point on no item gives id 0, which MouseHookAction lets pass.
    UINT nItemID = nItem >= 0 ? ::GetMenuItemID(hUnderMenu, nItem) : 0;
    HookAction action = MouseHookAction(nMessage, nItemID);
    // Posted, so the menu is closed and rebuilt after the hook has returned. The message comes
    // back through OnFrameCommand.
    if (action == hookSwallowAndPost && m_hFrameWnd != NULL)
        ::PostMessageA(m_hFrameWnd, WM_COMMAND, ID_OXBM_EXPAND, 0);
    return action != hookPass;
}

BOOL COXFrameMenuManager::OnKeyboardHook(LPARAM lKeyData)
{
    // The innermost pop-up is expected as the top window of the desktop, and only a recorded one
    // is considered.
    HWND hTop = ::GetWindow(::GetDesktopWindow(), GW_CHILD);
    if (hTop == NULL)
        return FALSE;
    POSITION pos = m_mapPopupWindows.GetStartPosition();
    while (pos != NULL)
    {
        HMENU hMenu;
        HWND hPopup;
        m_mapPopupWindows.GetNextAssoc(pos, hMenu, hPopup);
        if (hPopup != hTop || !::IsMenu(hMenu))
            continue;
        // The expand item is looked for in the last place only, where AppendExpandItem puts it,
        // and it has to be highlighted for Return to mean it.
        int nLast = ::GetMenuItemCount(hMenu) - 1;
        BOOL bHilited = nLast >= 0 && ::GetMenuItemID(hMenu, nLast) == ID_OXBM_EXPAND &&
                        (::GetMenuState(hMenu, (UINT)nLast, MF_BYPOSITION) & MF_HILITE) != 0;
        HookAction action = KeyboardHookAction(VK_RETURN, lKeyData, bHilited);
        if (action == hookSwallowAndPost && m_hFrameWnd != NULL)
            ::PostMessageA(m_hFrameWnd, WM_COMMAND, ID_OXBM_EXPAND, 0);
        return action != hookPass;
    }
    return FALSE;
}
