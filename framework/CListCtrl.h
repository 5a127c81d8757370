// List-view common control.
#pragma once
#include "framework/CWnd.h"
#include "framework/CSize.h"

class CString;

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() {}
    virtual ~CListCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create(WC_LISTVIEWA, NULL, dwStyle, rect, pParentWnd, nID); }

    int GetItemCount() const { return (int)::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    // For an ordinary list this only reserves room for items to come; with LVS_OWNERDATA it sets
    // the number of items the list shows.
    BOOL SetItemCount(int nItems) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMCOUNT, nItems, 0); }
    BOOL GetItem(LVITEMA* pItem) const { return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMA, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMA* pItem) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMA, 0, (LPARAM)pItem); }
    // Returns the new item's index, or -1 on failure. In a sorted list the index can differ from
    // the one asked for.
    int InsertItem(const LVITEMA* pItem) { return (int)::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, (LPARAM)pItem); }
    int InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(nItem, lpszItem, 0); }
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage)
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        // The control reads only the fields named in the mask. The zeroed iSubItem matters too: an
        // insertion must be for the item itself, with subitem texts set afterwards.
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = nItem;
        item.pszText = (LPSTR)lpszItem;
        item.iImage = nImage;
        return InsertItem(&item);
    }
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessageA(m_hWnd, LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0); }
    // No mask is needed because this message deals with text alone; the item index goes in wParam,
    // not in the structure.
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        item.iSubItem = nSubItem;
        item.pszText = (LPSTR)lpszText;
        return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
    }
    // The count returned leaves out the terminator, so a text too long for nLen 128 gives 127. The
    // CString overload takes 127 as possibly cut short and tries again with 256.
    int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        item.iSubItem = nSubItem;
        item.pszText = lpszText;
        item.cchTextMax = nLen;
        return (int)::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
    }
    // The item's text, however long.
    CString GetItemText(int nItem, int nSubItem) const;
    DWORD_PTR GetItemData(int nItem) const
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        item.mask = LVIF_PARAM;
        item.iItem = nItem;
        // 0 stands both for a failed lookup and for a stored 0, so callers that must tell them
        // apart should use GetItem.
        return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
    }
    BOOL SetItemData(int nItem, DWORD_PTR dwData)
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        // LVIF_PARAM alone keeps the zeroed text, image and state fields from overwriting the
        // item's own.
        item.mask = LVIF_PARAM;
        item.iItem = nItem;
        item.lParam = (LPARAM)dwData;
        return SetItem(&item);
    }
    UINT GetItemState(int nItem, UINT nMask) const
        { return (UINT)::SendMessageA(m_hWnd, LVM_GETITEMSTATE, nItem, nMask); }
    // Only bits in nMask change. With nState LVIS_SELECTED and nMask LVIS_SELECTED | LVIS_FOCUSED
    // the item is selected and loses the focus mark. Index -1 applies the change to the whole
    // list.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask)
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        item.state = nState;
        item.stateMask = nMask;
        return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)&item);
    }
    // The search starts after nItem, so -1 includes the first item. Feeding each result back in
    // walks through the matches until -1 comes back.
    int GetNextItem(int nItem, int nFlags) const
        { return (int)::SendMessageA(m_hWnd, LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
    int GetSelectedCount() const { return (int)::SendMessageA(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
    {
        if (lpRect == NULL)
            return FALSE;
        // The message reads which part of the item is wanted (an LVIR_ code) from left before it
        // overwrites the rectangle, so the caller's old contents are lost. It is also why NULL is
        // refused above.
        lpRect->left = (LONG)nCode;
        return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
    }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const
        { return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMPOSITION, nItem, (LPARAM)lpPoint); }
    // The 32-bit form passes a pointer to the point; LVM_SETITEMPOSITION would squeeze both
    // coordinates into 16 bits each.
    BOOL SetItemPosition(int nItem, POINT pt)
        { return (BOOL)::SendMessageA(m_hWnd, LVM_SETITEMPOSITION32, nItem, (LPARAM)&pt); }
    int HitTest(LVHITTESTINFO* pHitTestInfo) const
        { return (int)::SendMessageA(m_hWnd, LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    // Returns -1 when no item is hit. The flags are stored in that case as well, and say where the
    // point lies instead.
    int HitTest(POINT pt, UINT* pFlags = NULL) const
    {
        LVHITTESTINFO info;
        ::ZeroMemory(&info, sizeof(info));
        info.pt = pt;
        int nItem = HitTest(&info);
        if (pFlags != NULL)
            *pFlags = info.flags;
        return nItem;
    }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
        { return (BOOL)::SendMessageA(m_hWnd, LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0)); }
    // Only marks the items for repainting; they are drawn with the next WM_PAINT unless the window
    // is updated at once.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)::SendMessageA(m_hWnd, LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Update(int nItem) { return (BOOL)::SendMessageA(m_hWnd, LVM_UPDATE, nItem, 0); }
    int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, LVM_GETTOPINDEX, 0, 0); }
    int GetCountPerPage() const { return (int)::SendMessageA(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0); }
    // The two values are distances to move from the present position, not a target position.
    BOOL Scroll(CSize size) { return (BOOL)::SendMessageA(m_hWnd, LVM_SCROLL, size.cx, size.cy); }
    BOOL Arrange(UINT nCode) { return (BOOL)::SendMessageA(m_hWnd, LVM_ARRANGE, nCode, 0); }
    int InsertColumn(int nCol, const LVCOLUMNA* pColumn)
        { return (int)::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, nCol, (LPARAM)pColumn); }
    // For width and subitem, -1 means not given, and the matching mask bit stays off so that the
    // control uses its own default. A call with only a heading sets text and format; adding nWidth
    // 80 sets LVCF_WIDTH and cx 80 too.
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1)
    {
        LVCOLUMNA column;
        ::ZeroMemory(&column, sizeof(column));
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = (LPSTR)lpszColumnHeading;
        column.fmt = nFormat;
        if (nWidth != -1)
        {
            column.mask |= LVCF_WIDTH;
            column.cx = nWidth;
        }
        if (nSubItem != -1)
        {
            column.mask |= LVCF_SUBITEM;
            column.iSubItem = nSubItem;
        }
        return InsertColumn(nCol, &column);
    }
    BOOL DeleteColumn(int nCol) { return (BOOL)::SendMessageA(m_hWnd, LVM_DELETECOLUMN, nCol, 0); }
    int GetColumnWidth(int nCol) const { return (int)::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, nCol, 0); }
    BOOL SetColumnWidth(int nCol, int cx)
        { return (BOOL)::SendMessageA(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    HIMAGELIST GetImageList(int nImageList) const
        { return (HIMAGELIST)::SendMessageA(m_hWnd, LVM_GETIMAGELIST, nImageList, 0); }
    // Returns the list that was set before. Unless the control has LVS_SHAREIMAGELISTS it destroys
    // its image lists along with itself, so one list must not be given to two controls without
    // that style.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageList)
        { return (HIMAGELIST)::SendMessageA(m_hWnd, LVM_SETIMAGELIST, nImageList, (LPARAM)hImageList); }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // The mask in wParam is 0, which replaces the whole extended style. To add one bit, combine it
    // with GetExtendedStyle() first, or the other bits are cleared.
    DWORD SetExtendedStyle(DWORD dwNewStyle)
        { return (DWORD)::SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    COLORREF GetBkColor() const { return (COLORREF)::SendMessageA(m_hWnd, LVM_GETBKCOLOR, 0, 0); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETBKCOLOR, 0, cr); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETTEXTCOLOR, 0, cr); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)::SendMessageA(m_hWnd, LVM_SETTEXTBKCOLOR, 0, cr); }
    HWND GetEditControlHwnd() const { return (HWND)::SendMessageA(m_hWnd, LVM_GETEDITCONTROL, 0, 0); }
    HWND EditLabelHwnd(int nItem) { return (HWND)::SendMessageA(m_hWnd, LVM_EDITLABELA, nItem, 0); }
    // The callback receives the two items' lParam values, as set by SetItemData, and not their
    // indexes; dwData reaches it as the third argument.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
        { return (BOOL)::SendMessageA(m_hWnd, LVM_SORTITEMS, dwData, (LPARAM)pfnCompare); }
    int FindItem(LVFINDINFOA* pFindInfo, int nStart = -1) const
        { return (int)::SendMessageA(m_hWnd, LVM_FINDITEMA, nStart, (LPARAM)pFindInfo); }
    // The caller owns the returned image list and must destroy it; lpPoint receives the image's
    // starting position.
    HIMAGELIST CreateDragImageList(int nItem, LPPOINT lpPoint)
        { return (HIMAGELIST)::SendMessageA(m_hWnd, LVM_CREATEDRAGIMAGE, nItem, (LPARAM)lpPoint); }

    // Owner-drawn report views (LVS_OWNERDRAWFIXED).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
