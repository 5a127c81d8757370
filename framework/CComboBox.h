// Combo box: drop-down lists and drop-downs with an edit field. Owner-drawn
// combo boxes get their draw, measure, compare and delete messages back from
// the parent as the virtuals below.
#pragma once
#include "framework/CWnd.h"

class CString;

// The inline members send the matching control message to m_hWnd, so the window must exist first.
// Index and count calls report failure as CB_ERR (-1).
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() {}
    virtual ~CComboBox();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create("COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID); }

    int GetCount() const { return (int)::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0); }
    // Passing -1 clears the selection and returns CB_ERR even though it worked. The parent gets no
    // CBN_SELCHANGE for a change made here.
    int SetCurSel(int nSelect) { return (int)::SendMessageA(m_hWnd, CB_SETCURSEL, nSelect, 0); }
    // Returns the new item's index, which in a CBS_SORT list depends on the sort order rather than
    // being the last one.
    int AddString(LPCSTR lpszString) { return (int)::SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)lpszString); }
    // Ignores CBS_SORT; index -1 appends at the end.
    int InsertString(int nIndex, LPCSTR lpszString)
        { return (int)::SendMessageA(m_hWnd, CB_INSERTSTRING, nIndex, (LPARAM)lpszString); }
    // Returns the number of items left; later items move down by one index.
    int DeleteString(UINT nIndex) { return (int)::SendMessageA(m_hWnd, CB_DELETESTRING, nIndex, 0); }
    void ResetContent() { ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0); }
    int GetLBTextLen(int nIndex) const { return (int)::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, nIndex, 0); }
    // The buffer must hold GetLBTextLen(nIndex) + 1 characters, since that length leaves out the
    // terminating null.
    int GetLBText(int nIndex, LPSTR lpszText) const
        { return (int)::SendMessageA(m_hWnd, CB_GETLBTEXT, nIndex, (LPARAM)lpszText); }
    // The item's text; empty for an index out of range.
    void GetLBText(int nIndex, CString& rString) const;
    // A stored value of -1 looks the same as the CB_ERR failure result.
    DWORD_PTR GetItemData(int nIndex) const
        { return (DWORD_PTR)::SendMessageA(m_hWnd, CB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
        { return (int)::SendMessageA(m_hWnd, CB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    // Matches a prefix without regard to case, starting after nStartAfter and wrapping round; -1
    // searches from the top.
    int FindString(int nStartAfter, LPCSTR lpszString) const
        { return (int)::SendMessageA(m_hWnd, CB_FINDSTRING, nStartAfter, (LPARAM)lpszString); }
    // Like FindString, but the whole text must match.
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const
        { return (int)::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind); }
    // Selects the first prefix match; without one the current selection stays.
    int SelectString(int nStartAfter, LPCSTR lpszString)
        { return (int)::SendMessageA(m_hWnd, CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString); }
    void ShowDropDown(BOOL bShowIt = TRUE) { ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, bShowIt, 0); }
    BOOL GetDroppedState() const { return (BOOL)::SendMessageA(m_hWnd, CB_GETDROPPEDSTATE, 0, 0); }
    // The rectangle is in screen coordinates.
    void GetDroppedControlRect(LPRECT lprect) const
        { ::SendMessageA(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }
    int GetDroppedWidth() const { return (int)::SendMessageA(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0); }
    int SetDroppedWidth(UINT nWidth) { return (int)::SendMessageA(m_hWnd, CB_SETDROPPEDWIDTH, nWidth, 0); }
    // Index -1 asks for the height of the selection field instead of a list item.
    int GetItemHeight(int nIndex) const { return (int)::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, nIndex, 0); }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
        { return (int)::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)); }
    int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, CB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)::SendMessageA(m_hWnd, CB_SETTOPINDEX, nIndex, 0); }
    BOOL GetExtendedUI() const { return (BOOL)::SendMessageA(m_hWnd, CB_GETEXTENDEDUI, 0, 0); }
    // Returns CB_OKAY, which is 0, on success, so the result must not be tested as a BOOL.
    int SetExtendedUI(BOOL bExtended = TRUE)
        { return (int)::SendMessageA(m_hWnd, CB_SETEXTENDEDUI, bExtended, 0); }
    // Limits later typing only; text already present or set by the program is not cut.
    BOOL LimitText(int nMaxChars) { return (BOOL)::SendMessageA(m_hWnd, CB_LIMITTEXT, nMaxChars, 0); }
    // Start is in the low word, end in the high word: characters 2 to 4 selected give 0x00050002,
    // the end being one past the last.
    DWORD GetEditSel() const { return (DWORD)::SendMessageA(m_hWnd, CB_GETEDITSEL, 0, 0); }
    // Packed the same way: (0, -1) becomes 0xFFFF0000 and selects all the text, while a start of
    // -1 removes the selection.
    BOOL SetEditSel(int nStartChar, int nEndChar)
        { return (BOOL)::SendMessageA(m_hWnd, CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)); }
    void Clear() { ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0); }
    void Copy() { ::SendMessageA(m_hWnd, WM_COPY, 0, 0); }
    void Cut() { ::SendMessageA(m_hWnd, WM_CUT, 0, 0); }
    void Paste() { ::SendMessageA(m_hWnd, WM_PASTE, 0, 0); }

    // Owner-drawn combo boxes; the defaults draw and measure nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Returns negative, zero or positive for the sort order; the default 0 treats all items as
    // equal.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
