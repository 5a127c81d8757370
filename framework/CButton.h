// Push buttons, check boxes, radio buttons and group boxes. Owner-drawn
// buttons get their WM_DRAWITEM back from the parent as DrawItem.
#pragma once
#include "framework/CWnd.h"

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    CButton() {}
    virtual ~CButton();

    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID); }

    // Combines the check state with the pushed and focus bits, so use GetCheck to compare the
    // check state alone.
    UINT GetState() const { return (UINT)::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0); }
    // Changes only the pushed look; it neither clicks the button nor alters its check state.
    void SetState(BOOL bHighlight) { ::SendMessageA(m_hWnd, BM_SETSTATE, bHighlight, 0); }
    int GetCheck() const { return (int)::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0); }
    void SetCheck(int nCheck) { ::SendMessageA(m_hWnd, BM_SETCHECK, nCheck, 0); }
    // Button styles sit in the low word below the general window styles: 0x50010009 gives 0x0009,
    // BS_AUTORADIOBUTTON.
    UINT GetButtonStyle() const { return (UINT)::GetWindowLongA(m_hWnd, GWL_STYLE) & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE)
        { ::SendMessageA(m_hWnd, BM_SETSTYLE, nStyle, bRedraw); }
    // Returns the previous image's handle. The control does not free images, so the caller keeps
    // responsibility for both the old and the new one.
    HBITMAP SetBitmap(HBITMAP hBitmap)
        { return (HBITMAP)::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const
        { return (HBITMAP)::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0); }
    HICON SetIcon(HICON hIcon)
        { return (HICON)::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
    HICON GetIcon() const { return (HICON)::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0); }

    // Owner-drawn buttons paint here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
