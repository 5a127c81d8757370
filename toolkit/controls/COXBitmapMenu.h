// A pop-up menu whose items are owner-drawn through the current menu skin,
// so each command can show an image beside its text. The frame menu manager
// makes one for every pop-up of its frame, fills its item data and mnemonic
// map, and gives it back (detached, so the system menu survives) when done.
//
// Building the first one replaces the window procedure of the system's
// pop-up menu class for the whole process; every pop-up menu window then
// hands its messages to the current menu skin.
#pragma once
#include "framework/CDWordArray.h"
#include "framework/CMap.h"
#include "framework/CMenu.h"
#include "framework/CPtrList.h"
#include "framework/CPtrArray.h"
#include "toolkit/controls/COXToolTipWnd.h"
#include "toolkit/skins/COXMessageDropSource.h"
#include "toolkit/skins/COXMessageDropTarget.h"

class CDC;
class CFrameWnd;
class COXMenuSkin;
struct COXMenuImageEntry;
struct COXMenuItemData;

// WM_NOTIFY code of the bitmap menu's requests to its owner, and its sub-codes.
const UINT OXBMN_NOTIFY = 0x8072;
const UINT OXBMN_CUSTOMIZEDITEMCHANGED = 0x8069;
const UINT OXBMN_INSERTMARKCHANGED = 0x806C;
// Customisation commands (also the sub-codes of their notifications).
const UINT ID_OXBM_DELETEITEM = 0x806D;
const UINT ID_OXBM_APPEARANCE = 0x806E;
const UINT ID_OXBM_SEPARATORBEFORE = 0x806F;
const UINT ID_OXBM_SEPARATORAFTER = 0x8070;
const UINT ID_OXBM_TOGGLERECENTLYUSED = 0x8071;
// The expand item of personalised menus.
const UINT ID_OXBM_EXPAND = 0xFF56;

// The record of WM_NOTIFY 0x8072; it lives on the sender's stack.
struct OXBMNOTIFY
{
    NMHDR hdr;
    DWORD nSubCode;
};

// The pop-up window object a customisable menu may have: the window that
// shows the items, the rectangle of each, and a new layout.
class COXMenuPopupWnd
{
public:
    virtual ~COXMenuPopupWnd() {}
    virtual HWND GetSafeHwnd() const = 0;
    virtual BOOL GetItemRect(int nIndex, LPRECT lpRect) const = 0;
    virtual void RecalcLayout() = 0;
};

class COXBitmapMenu : public CMenu
{
    DECLARE_DYNAMIC(COXBitmapMenu)
public:
    // Colours found under the shadow of one shown pop-up window, kept from
    // its first paint to its destruction.
    struct ShadowRecord
    {
        HWND hWnd;
        SIZE size;            // the window size the colours were read for
        CDWordArray colors;
    };

    COXBitmapMenu();
    virtual ~COXBitmapMenu();

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual BOOL IsCustomizable() const { return m_bCustomizable; }
    virtual BOOL ShowCustomizeMenu(int nIndex, int x, int y);
    // The customise menu of item nIndex, NULL for an item that has none (the
    // caller destroys it).
    HMENU BuildCustomizeMenu(int nIndex);
    virtual COXMessageDropSource* GetDropSource(CWnd* pOwner);
    virtual COXMessageDropTarget* GetDropTarget() { return &m_dropTarget; }
    virtual COXMenuPopupWnd* GetPopupWnd() const { return m_pPopupWnd; }
    virtual void ClearDropFlag(LPARAM lParam);
    // Forwarders to the current menu skin.
    virtual void CalcItemRects(UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem, LPRECT lpImageFrame,
                               LPRECT lpImage, LPRECT lpText, LPRECT lpShortcut);
    virtual void DrawBackground(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem,
                                LPCRECT lpImageFrame);
    virtual void DrawImageFrame(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImageFrame);
    virtual void DrawImage(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImage);
    virtual void DrawText(CDC* pDC, UINT nState, const CString& strText, LPCRECT lpText, LPCRECT lpShortcut);
    virtual void DrawSeparator(CDC* pDC, LPCRECT lpItem);
    virtual void DrawCustomizeFrame(CDC* pDC, LPCRECT lpItem);
    virtual void DrawInsertMark(CDC* pDC, LPCRECT lpItem, BOOL bBefore);
    virtual void DrawSubmenuItem(CDC* pDC, UINT nState, const CString& strText, COXMenuImageEntry* pEntry,
                                 LPCRECT lpItem, LPCRECT lpImageFrame, LPCRECT lpImage, LPCRECT lpText,
                                 LPCRECT lpShortcut);
    virtual void DrawExpandItem(CDC* pDC, LPCRECT lpItem, UINT nState);
    // Drag and drop of items (customisable menus only; no drop is taken).
    virtual LRESULT OnDragEnter(WPARAM wParam, OXDROPTARGETINFO* pInfo);
    virtual LRESULT OnDragOver(WPARAM wParam, OXDROPTARGETINFO* pInfo);
    virtual LRESULT OnDragLeave(WPARAM wParam, OXDROPTARGETINFO* pInfo);
    virtual LRESULT OnDrop(WPARAM wParam, OXDROPTARGETINFO* pInfo);
    // Inserts the item records between rpCursor and pEnd at nPos of hMenu
    // (submenus at most nMaxDepth levels deep) and leaves rpCursor after
    // what was read. FALSE when the block ends inside a record or nests too
    // deep; the items read up to there stay.
    virtual BOOL InsertItemsFromBlock(const BYTE*& rpCursor, const BYTE* pEnd, HMENU hMenu, UINT nPos,
                                      int nMaxDepth = 16);
    virtual void OnDeleteItem();
    virtual void OnAppearance();
    virtual void OnSeparatorBefore();
    virtual void OnSeparatorAfter();
    virtual void OnToggleRecentlyUsed();

    // The current skin set's menu skin, else one private Classic skin.
    static COXMenuSkin* GetMenuSkin();
    // Re-registers the system pop-up menu class once per process; TRUE
    // when the class can be read afterwards.
    static BOOL RegisterPopupMenuClass(HINSTANCE hInstance);
    static LRESULT CALLBACK PopupMenuWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The system procedure of the pop-up menu class (NULL until replaced).
    static WNDPROC GetSystemPopupProc();
    // The bitmap menu a pop-up menu window shows, or NULL.
    static COXBitmapMenu* FromPopupWindow(HWND hWnd);

    int HitTest(POINT pt, BOOL* pbUpperHalf = NULL);
    BOOL HasSubmenu(UINT nID);
    void CalcExtents();
    void UpdateCommandUI(CWnd* pFrame, UINT nIndex, BOOL bSysMenu);
    int SetCustomizedItem(int nIndex);
    int GetCustomizedItem() const { return m_nCustomizedItem; }
    int SetInsertMark(int nIndex);
    int GetInsertMark() const { return m_nInsertMark; }
    LRESULT NotifyOwner(UINT nSubCode);
    void Rebuild();
    void RedrawItem(int nIndex);

    int GetWidestImage() const { return m_nWidestImage; }
    int GetTextHeight() const { return m_nTextHeight; }
    int GetWidestShortcut() const { return m_nWidestShortcut; }
    int GetWidestText() const { return m_nWidestText; }

    // The mnemonic map: lowered character -> item position.
    void ClearMnemonics() { m_mapMnemonics.RemoveAll(); }
    void SetMnemonic(BYTE chKey, int nPos) { m_mapMnemonics.SetAt(chKey, nPos); }
    BOOL LookupMnemonic(BYTE chKey, int& rnPos) const { return m_mapMnemonics.Lookup(chKey, rnPos); }
    // The key a mnemonic character is stored and looked up by: the byte
    // lowered in the program's code page, so "&Ö" matches "ö" and "Ö".
    static BYTE MnemonicKey(BYTE ch);
    // Read from the item's type: GetMenuState's high byte carries a
    // submenu's item count, which can look like MF_SEPARATOR.
    static BOOL IsSeparatorAt(HMENU hMenu, int nPos);

    // Takes the record; it lives as long as the menu, or until an item
    // no longer carries it (FreeUnusedItemData).
    void AddItemData(COXMenuItemData* pData);
    // Frees the records that no item of the menu carries any more, except
    // the nKeep ones in pKeep (items taken out for a while).
    void FreeUnusedItemData(const ULONG_PTR* pKeep, INT_PTR nKeep);
    INT_PTR GetItemDataCount() const { return m_listItemData.GetCount(); }

    void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
    void SetCustomizeMode(BOOL bMode) { m_bCustomizeMode = bMode; }
    BOOL GetCustomizeMode() const { return m_bCustomizeMode; }
    void SetOwnerWindow(HWND hOwner) { m_hOwnerWnd = hOwner; }
    HWND GetOwnerWindow() const { return m_hOwnerWnd; }
    void SetPopupWnd(COXMenuPopupWnd* pPopupWnd) { m_pPopupWnd = pPopupWnd; }
    BOOL IsDragOver() const { return m_bDragOver; }

    // The menu-bar item this pop-up was opened from (screen coordinates);
    // FALSE when it was not opened from a menu bar.
    void SetOpenedFromRect(LPCRECT lpRect);
    BOOL GetOpenedFromRect(LPRECT lpRect) const;

    ShadowRecord* AddShadowRecord(HWND hWnd);
    void RemoveShadowRecord(HWND hWnd);
    ShadowRecord* FindShadowRecord(HWND hWnd) const;
    // The window of the nIndex-th shadow record still kept, or NULL.
    HWND GetShadowWindow(int nIndex) const;
    INT_PTR GetShadowRecordCount() const { return m_arrShadows.GetSize(); }

    COXToolTipWnd& GetToolTip() { return m_toolTip; }

protected:
    CMap<BYTE, BYTE, int, int> m_mapMnemonics;
    int m_nWidestImage;
    int m_nTextHeight;
    int m_nWidestShortcut;
    int m_nWidestText;
    CPtrList m_listItemData;
    BOOL m_bCustomizable;
    int m_nCustomizedItem;
    BOOL m_bCustomizeMode;
    HWND m_hOwnerWnd;
    COXMessageDropSource m_dropSource;
    COXMessageDropTarget m_dropTarget;
    DWORD m_dwDropState;
    BOOL m_bDragOver;
    COXMenuPopupWnd* m_pPopupWnd;
    int m_nInsertMark;
    COXToolTipWnd m_toolTip;
    CPtrArray m_arrShadows;
    RECT m_rcOpenedFrom;
    BOOL m_bOpenedFrom;

    // The measured item height of position nPos, 0 when nothing measures it.
    int MeasuredHeight(int nPos);
    // The item's ID, submenu, type and data by position; text into a
    // 300-character buffer when given.
    BOOL ReadItem(int nPos, MENUITEMINFOA* pInfo, char* pszText);
    // The state bits of a rarely used item at nPos of a personalised menu.
    UINT RarelyUsedState(int nPos);
    // Redraws the item at a mark and the one above it (unless nSkipAbove).
    void RedrawMark(int nMark, int nSkipAbove);
    // Runs a customisation command's default action unless the owner takes it.
    BOOL OwnerHandles(UINT nSubCode) { return NotifyOwner(nSubCode) != 0; }
};
