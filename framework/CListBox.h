// List box. Owner-drawn list boxes get their draw, measure, compare and
// delete messages back from the parent as the virtuals below.
#pragma once
#include "framework/CWnd.h"

class CString;

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() {}
    virtual ~CListBox();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create("LISTBOX", NULL, dwStyle, rect, pParentWnd, nID); }

    int GetCount() const { return (int)::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0); }
    // LB_ERR (-1) when nothing is selected. In a multiple-selection list box this is the item with
    // the focus, selected or not.
    int GetCurSel() const { return (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0); }
    // Passing -1 clears the selection; the result is then LB_ERR although nothing failed.
    int SetCurSel(int nSelect) { return (int)::SendMessageA(m_hWnd, LB_SETCURSEL, nSelect, 0); }
    int GetSel(int nIndex) const { return (int)::SendMessageA(m_hWnd, LB_GETSEL, nIndex, 0); }
    // For multiple-selection list boxes only. The message takes the flag first and the index
    // second, the reverse of these parameters; index -1 applies the flag to the whole list.
    int SetSel(int nIndex, BOOL bSelect = TRUE)
        { return (int)::SendMessageA(m_hWnd, LB_SETSEL, bSelect, nIndex); }
    int GetSelCount() const { return (int)::SendMessageA(m_hWnd, LB_GETSELCOUNT, 0, 0); }
    // With LBS_SORT the item lands at its sorted place, so use the returned index and don't assume
    // it went to the end.
    int AddString(LPCSTR lpszItem) { return (int)::SendMessageA(m_hWnd, LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    // Never sorts, even with LBS_SORT; index -1 appends.
    int InsertString(int nIndex, LPCSTR lpszItem)
        { return (int)::SendMessageA(m_hWnd, LB_INSERTSTRING, nIndex, (LPARAM)lpszItem); }
    // Returns how many items remain. Later items move down by one, so a loop that deletes several
    // should run from the highest index.
    int DeleteString(UINT nIndex) { return (int)::SendMessageA(m_hWnd, LB_DELETESTRING, nIndex, 0); }
    void ResetContent() { ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0); }
    int GetTextLen(int nIndex) const { return (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, nIndex, 0); }
    // The buffer must hold GetTextLen(nIndex) characters plus the terminator, since the message
    // carries no buffer size.
    int GetText(int nIndex, LPSTR lpszBuffer) const
        { return (int)::SendMessageA(m_hWnd, LB_GETTEXT, nIndex, (LPARAM)lpszBuffer); }
    // The item's text; empty for an index out of range.
    void GetText(int nIndex, CString& rString) const;
    // A failure comes back as LB_ERR cast to DWORD_PTR, which looks the same as a stored value of
    // -1.
    DWORD_PTR GetItemData(int nIndex) const
        { return (DWORD_PTR)::SendMessageA(m_hWnd, LB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
        { return (int)::SendMessageA(m_hWnd, LB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int GetItemRect(int nIndex, LPRECT lpRect) const
        { return (int)::SendMessageA(m_hWnd, LB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    int GetItemHeight(int nIndex) const { return (int)::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, nIndex, 0); }
    // The height travels in the low word. Without LBS_OWNERDRAWVARIABLE the height is common to
    // the whole list and nIndex must be 0.
    int SetItemHeight(int nIndex, UINT cyItemHeight)
        { return (int)::SendMessageA(m_hWnd, LB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)); }
    int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)::SendMessageA(m_hWnd, LB_SETTOPINDEX, nIndex, 0); }
    int GetCaretIndex() const { return (int)::SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0); }
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE)
        { return (int)::SendMessageA(m_hWnd, LB_SETCARETINDEX, nIndex, MAKELONG(bScroll, 0)); }
    // Matches the start of an item, ignoring case. The search begins after nStartAfter and wraps
    // round to the top; -1 searches from the first item.
    int FindString(int nStartAfter, LPCSTR lpszItem) const
        { return (int)::SendMessageA(m_hWnd, LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem); }
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const
        { return (int)::SendMessageA(m_hWnd, LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind); }
    int SelectString(int nStartAfter, LPCSTR lpszItem)
        { return (int)::SendMessageA(m_hWnd, LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem); }
    // Index of the item nearest pt (client coordinates); bOutside is set when
    // pt lies outside every item.
    UINT ItemFromPoint(POINT pt, BOOL& bOutside) const
    {
        // One result carries both answers: 0x00010004 gives bOutside 1 and item 4, while
        // 0x00000004 is item 4 with the point inside the client area.
        DWORD dw = (DWORD)::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
        bOutside = (BOOL)HIWORD(dw);
        return (UINT)LOWORD(dw);
    }

    // Owner-drawn list boxes; the defaults draw and measure nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Called for sorted owner-drawn lists that keep no strings. An override returns -1, 0 or 1 as
    // the first item sorts before, with or after the second.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    // Picks out the four owner-draw messages and passes others to CWnd.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
