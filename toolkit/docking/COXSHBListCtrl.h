// The icon list of a shortcut-bar group. The list-view underneath keeps
// the items (text, image, data); the list lays them out, paints, hit-tests
// and scrolls them itself and answers the list-view's geometry messages
// from its own layout. Attached to a bar it takes the bar's style and its
// group's view, colours and fonts; standalone it reads them from its own
// window styles. Items move between lists by OLE drag and drop.
#pragma once
#include "framework/CListCtrl.h"
#include "framework/CArray.h"
#include "framework/CImageList.h"
#include "toolkit/docking/COXSHBRenameEdit.h"
#include "toolkit/docking/OXShortcutBarDefs.h"
#include "toolkit/docking/OXShortcutBarLayout.h"
#include "toolkit/skins/COXMessageDropSource.h"
#include "toolkit/skins/COXMessageDropTarget.h"

class COXShortcutBar;
class COXShortcutBarSkin;
class COleDataSource;
class COleDataObject;
class CDC;

class COXSHBListCtrl : public CListCtrl
{
    DECLARE_DYNCREATE(COXSHBListCtrl)
public:
    COXSHBListCtrl();
    virtual ~COXSHBListCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COXShortcutBar* GetShortcutBar() const { return m_pShortcutBar; }
    HSHBGROUP GetShbGroup() const { return m_hGroup; }

    // Style, view, colours and font, from the bar when attached.
    DWORD GetBarStyle() const;
    int GetView() const;
    COLORREF GetBkColor() const;
    COLORREF GetTextColor() const;
    // The item font (a temporary object, or NULL for the system font).
    CFont* GetTextFont() const;

    int GetHotItem() const { return m_nHotItem; }
    int GetLastHotItem() const { return m_nLastHotItem; }
    int GetPressedItem() const { return m_nPressedItem; }
    int GetSelectedItem() const { return m_nSelectedItem; }
    int GetRenamedItem() const { return m_nEditItem; }
    int GetDraggedItem() const { return m_nDragItem; }
    int GetInsertMark() const { return m_nInsertMark; }
    CPoint GetOrigin() const { return m_ptOrigin; }
    CRect GetScrollUpRect() const { return m_rectScrollUp; }
    CRect GetScrollDownRect() const { return m_rectScrollDown; }
    COXSHBRenameEdit* GetEditControl() { return &m_edit; }

    // Geometry of an item in client coordinates.
    BOOL GetItemGeometry(int nItem, CRect& rcItem, CRect& rcIcon, CRect& rcLabel) const;
    // The hit test of the list, with the scroll buttons unless bSkipButtons.
    int HitTestEx(CPoint point, UINT* pFlags, BOOL bSkipButtons = FALSE) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL Scroll(int dx, int dy);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    // Renames an item in place.
    HWND EditLabel(int nItem);
    // The selected item (SHBN_SELECTEDITEMCHANGING may refuse).
    int SelectItem(int nItem);
    // The hot item (SHBN_HOTITEMCHANGING may refuse).
    int SetHotItem(int nItem);

    // The item data as offered to a drag: the block in the item format.
    HGLOBAL BuildItemDragData(int nItem, const void* pExtra, DWORD dwExtraSize);
    // The end of an own item drag with its effect: a move deletes the
    // dragged item; the mark and image are cleared, a button release at the
    // cursor ends the press, and then SHBN_DRAGITEMEND reports the effect.
    void EndItemDrag(DROPEFFECT dropEffect);
    // Marks nItem as the item of an own drag that is about to run.
    void BeginItemDrag(int nItem);

    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;
    virtual void PreSubclassWindow();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Virtual slots, in order.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual int SetPressedItem(int nItem);
    virtual void DrawScrollButtons(CDC* pDC);
    virtual void DrawInsertMark(CDC* pDC);
    virtual BOOL CreateEditControl();
    virtual void CalculateBoundRects();
    virtual void CalculateScrollRects();
    virtual COleDropSource* GetDropSource();
    virtual COleDropTarget* GetDropTarget();
    virtual DROPEFFECT RunItemDrag(int nItem, COleDataSource* pDataSource);
    virtual DROPEFFECT OnDragEnter(OXDROPTARGETINFO* pInfo);
    virtual DROPEFFECT OnDragOver(OXDROPTARGETINFO* pInfo);
    virtual void OnDragLeave(OXDROPTARGETINFO* pInfo);
    virtual BOOL OnDrop(OXDROPTARGETINFO* pInfo);

protected:
    COXShortcutBar* m_pShortcutBar;
    HSHBGROUP m_hGroup;
    int m_nPressedItem;
    int m_nHotItem;
    int m_nLastHotItem;
    int m_nSelectedItem;
    int m_nDragItem;
    int m_nEditItem;
    COXSHBRenameEdit m_edit;
    CArray<SHBItemGeometry, const SHBItemGeometry&> m_items;
    CRect m_rectScrollUp;
    CRect m_rectScrollDown;
    CPoint m_ptOrigin;
    COXMessageDropSource m_dropSource;
    COXMessageDropTarget m_dropTarget;
    CImageList m_ilNormal;
    CImageList m_ilSmall;
    BOOL m_bMouseInside;
    BOOL m_bScrollingUp;
    BOOL m_bScrollingDown;
    BOOL m_bDragScrolling;
    BOOL m_bDrawingDragImage;
    CImageList* m_pDragImage;
    CPoint m_ptDragOffset;
    CPoint m_ptPress;
    int m_nPressItem;
    BOOL m_bOwnDrag;
    BOOL m_bOleDragOver;
    UINT_PTR m_nScrollTimer;
    UINT_PTR m_nCheckTimer;
    int m_nInsertMark;
    BOOL m_bSetUp;
    BOOL m_bCreating;

    // Notifications: through the bar when attached, else to the owner or parent.
    LRESULT SendSHBNotify(UINT nCode, int nItem, LPARAM lParam = 0);
    void SetUp();
    COXShortcutBarSkin* GetSkin() const;
    int GetImageListKind() const;
    CSize GetImageSize() const;
    CSize MeasureLabel(CDC* pDC, int nItem, const CRect& rcClient) const;
    CRect GetVisibleView() const;
    CRect ItemClientRect(int nItem) const;
    CSize GetScrollButtonSize() const;
    UINT GetScrollDelay(BOOL bDragScroll) const;

    // The list-view messages answered from the layout.
    BOOL OnGetItemRect(int nItem, LPRECT pRect) const;
    LRESULT OnFindItem(int nStart, LVFINDINFOA* pInfo);
    void RedrawItem(int nItem);
    LRESULT OnInsertItem(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortItems(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnColorMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* pHandled);
    HIMAGELIST CreateItemDragImage(int nItem, LPPOINT lpPoint);
    void Relayout(BOOL bRedraw);
    void ClearIndices();

    // Window messages.
    void OnPaint();
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnMouseMove(CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void CheckMouse();
    void StartItemDragIfMoved(CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    LRESULT OnPopulateContextMenu(OXSHBContextMenuInfo* pInfo);
    LRESULT OnSetShbGroup(HSHBGROUP hGroup);
    LRESULT OnGroupInfoChanged(UINT nMask);
    LRESULT OnShbInfoChanged(UINT nFlags);
    LRESULT OnRunItemDrag(int nItem, COleDataSource* pDataSource);
    void OnEndEdit(BOOL bSave);
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
    template <class TOwner>
    friend BOOL SHBOnChildNotify(TOwner* pOwner, NMHDR* pNMHDR, LRESULT* pResult);

    void StartScrolling(BOOL bUp, BOOL bDragScroll);
    void StopScrolling();
    void ScrollOneItem(BOOL bUp);
    void SetInsertMark(int nMark);
    void DrawItemFrameAround(CDC* pDC, const CRect& rc, BOOL bPressed, COLORREF crBack);
    void StopDragImage();
    DROPEFFECT DropEffectFor(OXDROPTARGETINFO* pInfo);
    void DragScrollAt(CPoint point);
    BOOL InsertDroppedItem(COleDataObject* pDataObject, int nPosition);
};
