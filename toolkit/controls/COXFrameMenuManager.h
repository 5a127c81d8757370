// Gives the menus of one frame window images and the skinned look. It
// subclasses the frame, turns every pop-up that opens there into a
// COXBitmapMenu (owner-drawn items with their images and texts, mnemonics
// collected for keyboard access), answers the frame's item-measure and
// menu-character requests, keeps the stack of open pop-ups, and holds the
// images of the commands: from bitmap resources, from the frame's toolbars
// and the check marks for commands without an image.
#pragma once
#include "framework/CArray.h"
#include "framework/CImageList.h"
#include "framework/CMap.h"
#include "framework/CMapStringToPtr.h"
#include "framework/CObject.h"
#include "framework/CPtrList.h"
#include "framework/CString.h"

class CArchive;
class CMenu;
class CWnd;
class COXBitmapMenu;
struct COXMenuImageEntry;

// Frame messages of the personalised menus: save (0x8073) and load (0x8074)
// the hidden submenus (wParam the root menu, lParam a section prefix), and
// the note posted to the frame when the sets changed (0x8075).
const UINT WM_OX_SAVERECENTLYUSED = 0x8073;
const UINT WM_OX_LOADRECENTLYUSED = 0x8074;
const UINT WM_OX_RECENTLYUSEDCHANGED = 0x8075;

// One item a personalised pop-up took out, kept until the menu is given back.
struct COXHiddenMenuItem
{
    int nPosition;   // position before anything was taken out; -1 when new
    MENUITEMINFOA info;   // the size field of the original (pre-bitmap) structure
    CString strText;

    COXHiddenMenuItem();
};

class COXFrameMenuManager : public CObject
{
public:
    // One pop-up opened in the current menu loop.
    struct OpenPopup
    {
        HMENU hMenu;
        int x;   // screen position of its window, known once an item is selected
        int y;
    };

    // Markers ending the image-list keys of bitmaps.
    enum
    {
        MenuBitmapMarker = 0x7F,   // images set with SetMenuBitmap
        CheckImageMarker = 0x80    // the check-mark fallback of a command
    };

    COXFrameMenuManager();
    virtual ~COXFrameMenuManager();

    BOOL AttachFrameWnd(CWnd* pFrame);
    CWnd* DetachFrameWnd();
    BOOL SetMenuBitmap(UINT nCommandID, LPCSTR lpszBitmap);
    BOOL AddMenuImages(UINT nCommandID, LPCSTR lpszBitmap, int nImageIndex, int cx);
    BOOL AutoSetMenuImages();
    void SetCheckImages(int cx, int cy, UINT nCheckBitmap, UINT nRadioBitmap);
    void RemoveAllImages(BOOL bRestoreTexts);
    static COXFrameMenuManager* FindManager(HWND hFrame);
    // The menu of a pop-up window any manager has seen open, or NULL.
    static HMENU FindMenuOfPopupWindow(HWND hWnd);

    virtual void OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu);
    virtual LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    virtual BOOL OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);
    virtual void PrepareMenu(COXBitmapMenu* pMenu, BOOL bNew);
    void FreeReplacedItemData(COXBitmapMenu* pMenu);
    virtual void RestoreMenu(COXBitmapMenu* pMenu, BOOL bRestoreTexts);
    virtual void SetShowOnlyRecentlyUsed(BOOL bShow);
    virtual BOOL AddHiddenCommand(UINT nID);
    virtual BOOL AddHiddenSubmenu(HMENU hMenu);
    virtual BOOL RemoveHiddenCommand(UINT nID);
    virtual BOOL RemoveHiddenSubmenu(HMENU hMenu);
    virtual BOOL SaveHiddenCommands(CArchive& ar);
    virtual BOOL LoadHiddenCommands(CArchive& ar);
    virtual BOOL SaveHiddenSubmenus(HMENU hRoot, CArchive& ar);
    virtual BOOL LoadHiddenSubmenus(HMENU hRoot, CArchive& ar);

    BOOL GetShowOnlyRecentlyUsed() const { return m_bShowOnlyRecentlyUsed; }
    BOOL IsRecentlyUsed(COXBitmapMenu* pMenu, int nPos);
    void HideItem(COXBitmapMenu* pMenu, int nPos);
    void ShowItem(COXBitmapMenu* pMenu, int nPos);
    BOOL IsHiddenCommand(UINT nID) const;
    BOOL IsHiddenSubmenu(HMENU hMenu) const;
    INT_PTR GetHiddenCommandCount() const { return m_setHiddenCommands.GetCount(); }
    INT_PTR GetHiddenSubmenuCount() const { return m_setHiddenSubmenus.GetCount(); }
    BOOL IsExpanded() const { return m_bExpanded; }
    // The items taken out of a bitmap menu, NULL when it has no record.
    const CArray<COXHiddenMenuItem, const COXHiddenMenuItem&>* GetHiddenItems(COXBitmapMenu* pMenu) const;

    // A deep copy of a pop-up menu, owned by the manager until a menu holds it.
    HMENU CloneMenu(HMENU hSource);
    // Positions from hRoot down to hSub, outermost first.
    static BOOL GetSubmenuPath(HMENU hSub, HMENU hRoot, CArray<int, int>& arrPath);
    BOOL SaveRecentlyUsedItems(HMENU hRoot, LPCSTR lpszSection);
    BOOL LoadRecentlyUsedItems(HMENU hRoot, LPCSTR lpszSection);

    // Menu-loop hooks: process-wide, installed at a loop's first selection.
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static HHOOK GetMouseHook();
    static HHOOK GetKeyboardHook();
    enum HookAction { hookPass, hookSwallow, hookSwallowAndPost };
    // What the mouse hook does with a message over the item nItemID (0
    // when no item lies under the point).
    static HookAction MouseHookAction(UINT nMessage, UINT nItemID);
    // What the keyboard hook does with a key while the expand item of the
    // topmost pop-up is highlighted (bExpandHilited) or not.
    static HookAction KeyboardHookAction(WPARAM nKey, LPARAM lKeyData, BOOL bExpandHilited);

    // The key of a bitmap resource's image list (a name, or a number n
    // given as MAKEINTRESOURCE: 0x7F, n in decimal) ending in nMarker.
    static CString BitmapKey(LPCSTR lpszBitmap, BYTE nMarker);
    CImageList* FindImageList(LPCSTR lpszKey) const;
    COXMenuImageEntry* FindImageEntry(UINT nCommandID) const;
    CImageList* GetCheckImages() { return &m_checkImages; }

    CWnd* GetFrame() const { return m_pFrame; }
    int GetOpenDepth() const { return m_nOpenDepth; }
    INT_PTR GetOpenPopupCount() const { return m_arrOpenPopups.GetSize(); }
    const OpenPopup& GetOpenPopup(INT_PTR nIndex) const { return m_arrOpenPopups[nIndex]; }
    HWND GetPopupWindow(HMENU hMenu) const;
    INT_PTR GetBitmapMenuCount() const { return m_listBitmapMenus.GetCount(); }
    // Menus the manager made itself; destroyed with it.
    void AddCreatedMenu(HMENU hMenu);
    void SetCustomizeSwitch(BOOL bOn) { m_bCustomize = bOn; }
    void SetNotificationOwner(HWND hOwner) { m_hNotifyOwner = hOwner; }

protected:
    static LRESULT CALLBACK FrameProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    LRESULT FrameWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT lResult);
    BOOL Subclass(CWnd* pFrame);
    void OnFrameInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu);
    void OnFrameMenuSelect(HMENU hMenu);
    // Cuts the open depth back to the leading pop-ups still on screen.
    void UpdateOpenDepth();
    void OnFrameCommand(UINT nID);
    void OnExpandCommand();
    void OnFrameExitMenuLoop(BOOL bTrackPopup);
    void InstallHooks();
    static void RemoveHooks();
    BOOL OnMouseHook(UINT nMessage);
    BOOL OnKeyboardHook(LPARAM lKeyData);
    // Takes the items of the personalised form out of a new menu.
    void TakeOutItems(COXBitmapMenu* pMenu, CArray<COXHiddenMenuItem, const COXHiddenMenuItem&>* pTaken);
    void PutBackItems(COXBitmapMenu* pMenu);
    void AppendExpandItem(COXBitmapMenu* pMenu);
    // A menu now held by another menu stops being the manager's to destroy.
    void ForgetCreatedMenuTree(HMENU hMenu);
    void RestoreAllMenus(BOOL bRestoreTexts);
    // The image entry of an item without one: the check-mark images.
    COXMenuImageEntry* CheckImageEntry(UINT nKey);
    void SetImageEntry(UINT nCommandID, CImageList* pList, int nImage, BOOL bCheckOnly, int nHot);
    // The bitmap menu directly holding item nID below hMenu, depth first.
    static COXBitmapMenu* FindBitmapMenuWithItem(HMENU hMenu, UINT nID);
    // A bitmap of cx x cy with a system menu glyph on white.
    HBITMAP CreateGlyphBitmap(int cx, int cy, UINT nGlyph);

    CMapStringToPtr m_mapImageLists;
    CMap<UINT, UINT, COXMenuImageEntry*, COXMenuImageEntry*> m_mapImageEntries;
    CWnd* m_pFrame;
    HWND m_hFrameWnd;
    WNDPROC m_pfnSavedProc;
    CImageList m_checkImages;
    BOOL m_bCustomize;
    HWND m_hNotifyOwner;
    CPtrList m_listBitmapMenus;
    BOOL m_bShowOnlyRecentlyUsed;
    CMap<UINT, UINT, BOOL, BOOL> m_setHiddenCommands;
    CMap<HMENU, HMENU, BOOL, BOOL> m_setHiddenSubmenus;
    CArray<OpenPopup, const OpenPopup&> m_arrOpenPopups;
    int m_nOpenDepth;
    CMap<HMENU, HMENU, HWND, HWND> m_mapPopupWindows;
    CArray<HMENU, HMENU> m_arrCreatedMenus;
    BOOL m_bExpanded;
    typedef CArray<COXHiddenMenuItem, const COXHiddenMenuItem&> HiddenItemArray;
    CMap<COXBitmapMenu*, COXBitmapMenu*, HiddenItemArray*, HiddenItemArray*> m_mapHiddenItems;
};
