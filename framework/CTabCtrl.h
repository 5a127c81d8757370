// Tab common control.
#pragma once
#include "framework/CWnd.h"
#include "framework/CSize.h"

class CImageList;

// A thin wrapper that keeps no copy of the tabs: its methods send messages to m_hWnd, so the
// window must exist before they are called.
class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    // Creates no window; that is left to Create.
    CTabCtrl() {}
    virtual ~CTabCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create(WC_TABCONTROLA, NULL, dwStyle, rect, pParentWnd, nID); }

    int GetItemCount() const { return (int)::SendMessageA(m_hWnd, TCM_GETITEMCOUNT, 0, 0); }
    // The caller sets the mask to choose the fields wanted, and for text also supplies a buffer
    // and its size.
    BOOL GetItem(int nItem, TCITEMA* pTabCtrlItem) const
        { return (BOOL)::SendMessageA(m_hWnd, TCM_GETITEMA, nItem, (LPARAM)pTabCtrlItem); }
    BOOL SetItem(int nItem, TCITEMA* pTabCtrlItem)
        { return (BOOL)::SendMessageA(m_hWnd, TCM_SETITEMA, nItem, (LPARAM)pTabCtrlItem); }
    int InsertItem(int nItem, TCITEMA* pTabCtrlItem)
        { return (int)::SendMessageA(m_hWnd, TCM_INSERTITEMA, nItem, (LPARAM)pTabCtrlItem); }
    int InsertItem(int nItem, LPCSTR lpszItem)
    {
        TCITEMA item;
        // The control reads only the fields named in the mask, so the rest of the structure can
        // stay unset.
        item.mask = TCIF_TEXT;
        // The cast only drops const for the structure's field; inserting reads the text and does
        // not change it.
        item.pszText = (LPSTR)lpszItem;
        return InsertItem(nItem, &item);
    }
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage)
    {
        TCITEMA item;
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = (LPSTR)lpszItem;
        item.iImage = nImage;
        return InsertItem(nItem, &item);
    }
    // Later tabs move down by one index, so stored indexes must be adjusted.
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessageA(m_hWnd, TCM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessageA(m_hWnd, TCM_DELETEALLITEMS, 0, 0); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
        { return (BOOL)::SendMessageA(m_hWnd, TCM_GETITEMRECT, nItem, (LPARAM)lpRect); }
    int GetCurSel() const { return (int)::SendMessageA(m_hWnd, TCM_GETCURSEL, 0, 0); }
    // Returns the previously selected index, or -1. The control sends no selection-change
    // notification for this message, so the caller must switch pages itself.
    int SetCurSel(int nItem) { return (int)::SendMessageA(m_hWnd, TCM_SETCURSEL, nItem, 0); }
    int GetCurFocus() const { return (int)::SendMessageA(m_hWnd, TCM_GETCURFOCUS, 0, 0); }
    void SetCurFocus(int nItem) { ::SendMessageA(m_hWnd, TCM_SETCURFOCUS, nItem, 0); }
    // The caller fills in the point in client coordinates. The result is the tab's index, or -1 if
    // none is hit.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const
        { return (int)::SendMessageA(m_hWnd, TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    // bLarger: the window rectangle for a display rectangle, else the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { ::SendMessageA(m_hWnd, TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
    int GetRowCount() const { return (int)::SendMessageA(m_hWnd, TCM_GETROWCOUNT, 0, 0); }
    HIMAGELIST GetImageList() const { return (HIMAGELIST)::SendMessageA(m_hWnd, TCM_GETIMAGELIST, 0, 0); }
    // Returns the previous list. The control does not destroy its image list, so the caller
    // remains responsible for both.
    HIMAGELIST SetImageList(HIMAGELIST hImageList)
        { return (HIMAGELIST)::SendMessageA(m_hWnd, TCM_SETIMAGELIST, 0, (LPARAM)hImageList); }
    CSize SetItemSize(CSize size)
    {
        // Both sizes travel as 16-bit halves of one value: 80 by 24 is sent as 24 * 65536 + 80 =
        // 1572944. The old size comes back packed the same way.
        DWORD dw = (DWORD)::SendMessageA(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
        return CSize(LOWORD(dw), HIWORD(dw));
    }
    void SetPadding(CSize size) { ::SendMessageA(m_hWnd, TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    HWND GetToolTipsHwnd() const { return (HWND)::SendMessageA(m_hWnd, TCM_GETTOOLTIPS, 0, 0); }

    // Owner-drawn tab controls (TCS_OWNERDRAWFIXED).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Receives the messages the parent reflects to this control, and is the path by which DrawItem
    // gets called.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
