// Toolbar common control; every member maps onto one TB_ message.
#pragma once
#include "framework/CWnd.h"

class CImageList;

// Calls go straight to m_hWnd, so Create has to succeed before the other members are of use.
// Buttons are named in two ways: nIndex, nOldPos and nNewPos are zero-based positions, which shift
// when buttons are inserted, deleted or moved, while nID is a button's command ID, which does not
// shift.
class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl() {}

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetButtonCount() const { return (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0); }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const
        { return (BOOL)::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)lpButton); }
    // Appends after the last button; lpButtons must point at nNumButtons consecutive records.
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons)
        { return (BOOL)::SendMessageA(m_hWnd, TB_ADDBUTTONSA, nNumButtons, (LPARAM)lpButtons); }
    BOOL InsertButton(int nIndex, LPTBBUTTON lpButton)
        { return (BOOL)::SendMessageA(m_hWnd, TB_INSERTBUTTONA, nIndex, (LPARAM)lpButton); }
    BOOL DeleteButton(int nIndex) { return (BOOL)::SendMessageA(m_hWnd, TB_DELETEBUTTON, nIndex, 0); }
    BOOL MoveButton(UINT nOldPos, UINT nNewPos)
        { return (BOOL)::SendMessageA(m_hWnd, TB_MOVEBUTTON, nOldPos, nNewPos); }
    // Turns a command ID into a position for the index-based calls; -1 when no button has that ID.
    int CommandToIndex(UINT nID) const { return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nID, 0); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
        { return (BOOL)::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    BOOL GetRect(int nID, LPRECT lpRect) const
        { return (BOOL)::SendMessageA(m_hWnd, TB_GETRECT, nID, (LPARAM)lpRect); }
    // Zero or more is the index of the button under the point. A negative result means the point
    // is on no button, so test the sign before using it as an index.
    int HitTest(LPPOINT ppt) const { return (int)::SendMessageA(m_hWnd, TB_HITTEST, 0, (LPARAM)ppt); }

    // The flag travels in the low word of lParam with the high word zero; the next four setters
    // pack theirs the same way.
    BOOL EnableButton(int nID, BOOL bEnable = TRUE)
        { return (BOOL)::SendMessageA(m_hWnd, TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable, 0)); }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE)
        { return (BOOL)::SendMessageA(m_hWnd, TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0)); }
    BOOL PressButton(int nID, BOOL bPress = TRUE)
        { return (BOOL)::SendMessageA(m_hWnd, TB_PRESSBUTTON, nID, MAKELPARAM(bPress, 0)); }
    BOOL HideButton(int nID, BOOL bHide = TRUE)
        { return (BOOL)::SendMessageA(m_hWnd, TB_HIDEBUTTON, nID, MAKELPARAM(bHide, 0)); }
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE)
        { return (BOOL)::SendMessageA(m_hWnd, TB_INDETERMINATE, nID, MAKELPARAM(bIndeterminate, 0)); }
    BOOL IsButtonEnabled(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONENABLED, nID, 0); }
    BOOL IsButtonChecked(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONCHECKED, nID, 0); }
    BOOL IsButtonPressed(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONPRESSED, nID, 0); }
    BOOL IsButtonHidden(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONHIDDEN, nID, 0); }
    // Replaces the whole set of TBSTATE_ bits instead of changing one. Leaving out TBSTATE_ENABLED
    // disables the button, so start from GetState to change a single bit.
    BOOL SetState(int nID, UINT nState)
        { return (BOOL)::SendMessageA(m_hWnd, TB_SETSTATE, nID, MAKELPARAM(nState, 0)); }
    int GetState(int nID) const { return (int)::SendMessageA(m_hWnd, TB_GETSTATE, nID, 0); }
    // The caller fills in cbSize and dwMask first; the mask selects which fields the control reads
    // or writes, here and in SetButtonInfo.
    BOOL GetButtonInfo(int nID, TBBUTTONINFOA* ptbbi) const
        { return (BOOL)::SendMessageA(m_hWnd, TB_GETBUTTONINFOA, nID, (LPARAM)ptbbi); }
    BOOL SetButtonInfo(int nID, TBBUTTONINFOA* ptbbi)
        { return (BOOL)::SendMessageA(m_hWnd, TB_SETBUTTONINFOA, nID, (LPARAM)ptbbi); }

    // Width goes in the low word, height in the high word: 24 by 22 is sent as 0x00160018.
    BOOL SetButtonSize(CSize size) { return (BOOL)::SendMessageA(m_hWnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    // Has to come before the first AddBitmap, because the control fixes its image size from then
    // on.
    BOOL SetBitmapSize(CSize size) { return (BOOL)::SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    CSize GetButtonSize() const
    {
        DWORD dw = (DWORD)::SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0);
        // Undoes the packing of SetButtonSize: 0x00160018 gives a width of 24 and a height of 22.
        return CSize(LOWORD(dw), HIWORD(dw));
    }
    BOOL SetButtonWidth(int cxMin, int cxMax)
        { return (BOOL)::SendMessageA(m_hWnd, TB_SETBUTTONWIDTH, 0, MAKELPARAM(cxMin, cxMax)); }
    BOOL SetIndent(int iIndent) { return (BOOL)::SendMessageA(m_hWnd, TB_SETINDENT, iIndent, 0); }
    // Call after changing button or bitmap sizes or adding the first strings, so that the bar's
    // own window follows.
    void AutoSize() { ::SendMessageA(m_hWnd, TB_AUTOSIZE, 0, 0); }
    int GetRows() const { return (int)::SendMessageA(m_hWnd, TB_GETROWS, 0, 0); }
    BOOL GetMaxSize(LPSIZE pSize) const { return (BOOL)::SendMessageA(m_hWnd, TB_GETMAXSIZE, 0, (LPARAM)pSize); }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessageA(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0); }
    // Sets the complete extended style and returns the previous one; merge with GetExtendedStyle
    // to keep bits already set.
    DWORD SetExtendedStyle(DWORD dwExStyle)
        { return (DWORD)::SendMessageA(m_hWnd, TB_SETEXTENDEDSTYLE, 0, dwExStyle); }
    DWORD GetStyle() const { return (DWORD)::SendMessageA(m_hWnd, TB_GETSTYLE, 0, 0); }
    void SetStyle(DWORD dwStyle) { ::SendMessageA(m_hWnd, TB_SETSTYLE, 0, dwStyle); }

    int AddBitmap(int nNumButtons, HBITMAP hBitmap)
    {
        // A NULL instance tells the control that the second field is a bitmap handle and not a
        // resource ID. The result is the index of the first new image, or -1 on failure.
        TBADDBITMAP tbab = { NULL, (UINT_PTR)hBitmap };
        return (int)::SendMessageA(m_hWnd, TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
    }
    // lpszStrings: strings each ended by a NUL, the list by one more.
    int AddStrings(LPCSTR lpszStrings) { return (int)::SendMessageA(m_hWnd, TB_ADDSTRINGA, 0, (LPARAM)lpszStrings); }
    // Returns the list used before. The toolbar does not destroy its image lists, so freeing them
    // stays with the caller.
    HIMAGELIST SetImageList(HIMAGELIST hImageList)
        { return (HIMAGELIST)::SendMessageA(m_hWnd, TB_SETIMAGELIST, 0, (LPARAM)hImageList); }
    HIMAGELIST GetImageList() const { return (HIMAGELIST)::SendMessageA(m_hWnd, TB_GETIMAGELIST, 0, 0); }
    HIMAGELIST SetDisabledImageList(HIMAGELIST hImageList)
        { return (HIMAGELIST)::SendMessageA(m_hWnd, TB_SETDISABLEDIMAGELIST, 0, (LPARAM)hImageList); }
    HIMAGELIST SetHotImageList(HIMAGELIST hImageList)
        { return (HIMAGELIST)::SendMessageA(m_hWnd, TB_SETHOTIMAGELIST, 0, (LPARAM)hImageList); }
    HWND GetToolTips() const { return (HWND)::SendMessageA(m_hWnd, TB_GETTOOLTIPS, 0, 0); }
    void SetToolTips(HWND hWndTip) { ::SendMessageA(m_hWnd, TB_SETTOOLTIPS, (WPARAM)hWndTip, 0); }
    // Changes which window receives the toolbar's notifications; the window hierarchy stays as it
    // is. pWnd is dereferenced, so it must not be NULL.
    void SetOwner(CWnd* pWnd) { ::SendMessageA(m_hWnd, TB_SETPARENT, (WPARAM)pWnd->GetSafeHwnd(), 0); }
    int GetHotItem() const { return (int)::SendMessageA(m_hWnd, TB_GETHOTITEM, 0, 0); }
    // Passing -1 leaves no item hot; the result is the previous hot item, or -1.
    int SetHotItem(int nHot) { return (int)::SendMessageA(m_hWnd, TB_SETHOTITEM, nHot, 0); }
};
