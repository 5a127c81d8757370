// A menu handle wrapper. Menus the program builds or loads are attached
// (permanent); handles met elsewhere get temporary wrappers freed at idle.
// Owner-drawn items of an attached menu reach its DrawItem/MeasureItem.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"

class CWnd;
class CString;

// The inline operations pass m_hMenu straight to the Win32 menu functions and hand back their
// results, so with no valid menu the failure value comes from the system.
class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    HMENU m_hMenu;

    CMenu();
    virtual ~CMenu();   // destroys an attached menu

    operator HMENU() const { return GetSafeHmenu(); }
    HMENU GetSafeHmenu() const { return this != NULL ? m_hMenu : NULL; }

    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(LPCSTR lpszResourceName);
    // MAKEINTRESOURCEA packs the number into a string pointer, so the other overload does the
    // loading; the ID must fit in 16 bits.
    BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }
    BOOL DestroyMenu();

    // With MF_POPUP, nIDNewItem carries a submenu handle, which is why it is pointer-sized; with
    // MF_OWNERDRAW, lpszNewItem is item data, not text. AppendMenu(MF_SEPARATOR) needs neither.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL)
        { return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL)
        { return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL)
        { return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    // A submenu taken out here stays alive and must be destroyed or reused by the caller, while
    // DeleteMenu destroys it with its item.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    // Gives the item's former state, or 0xFFFFFFFF (-1 cast to UINT) when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
        { return (UINT)::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
        { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
        { return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags); }
    // Failure is -1 and becomes 0xFFFFFFFF through the cast, so check for it before using the
    // count as a loop bound.
    UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    // For a submenu item the low byte holds the flags and the next byte the item count: MF_POPUP
    // with 5 items gives 0x0510.
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const
        { return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos = FALSE)
        { return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo); }
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos = FALSE)
        { return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo); }
    // The result may be a temporary wrapper, so do not keep the pointer past idle time; keep the
    // HMENU instead.
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE)
        { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

    // Shows the pop-up; while it is up, the thread's tracking window and
    // menu name pWnd and this menu, so owner-drawn items measure through it.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
    static HMENU GetTrackingMenu();
    static HWND GetTrackingWindow();

    // The attached menu holding command nID somewhere below pMenu.
    static CMenu* FindPopupMenuFromID(CMenu* pMenu, UINT nID);
    static CMenu* FindPopupMenuFromID(HMENU hMenu, UINT nID);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};
