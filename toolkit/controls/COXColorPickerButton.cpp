/*
 * Holds one colour, paints it as a bar under the button's content and lets the user replace it
 * from a grid that drops down. Colours come in through SetColor or the data exchange, where the
 * default marker is swapped for the grid's default. A pick returns either as the result of Pick in
 * OnDropDown or as WM_OX_VALUEPICKED naming the pop-up's window. Both the button and the pop-up
 * need live windows for this, so the pop-up's window is made along with the button's and destroyed
 * with it.
 */
#include "toolkit/controls/COXColorPickerButton.h"
#include "framework/CDC.h"
#include "framework/CDataExchange.h"

IMPLEMENT_DYNAMIC(COXColorPickerButton, COXBitmapButton)

COXColorPickerButton::COXColorPickerButton(UINT nColors, UINT nRows, COLORREF clrDefault, int nCellWidth,
                                           int nCellHeight, UINT nDefaultTextID, UINT nCustomTextID)
    : m_nColorBarHeight(5),
      m_clr((COLORREF)-1),
      m_popup(nColors, nRows, clrDefault, nCellWidth, nCellHeight, nDefaultTextID, nCustomTextID),
      m_bCreating(FALSE)
{
    SetStyle(OXBB_DROPDOWN, TRUE);
}

COXColorPickerButton::~COXColorPickerButton()
{
    if (m_popup.m_hWnd != NULL)
        m_popup.DestroyWindow();
}

void COXColorPickerButton::SetColor(COLORREF clr, BOOL bRedraw)
{
    // When the grid has no default colour of its own, the marker resolves to -1 and the picker
    // shows an empty bar.
    m_clr = ResolveDefault(clr);
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
}

BOOL COXColorPickerButton::CreatePopup()
{
    // An existing window is reused, so OnDropDown can call this before every opening.
    if (m_popup.m_hWnd != NULL)
        return TRUE;
    return m_popup.Create(this, POPUP_NOTEAROFF);
}

BOOL COXColorPickerButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the window exists, so that PreSubclassWindow leaves the pop-up to WM_CREATE.
    m_bCreating = TRUE;
    return COXBitmapButton::PreCreateWindow(cs);
}

void COXColorPickerButton::PreSubclassWindow()
{
    COXBitmapButton::PreSubclassWindow();
    // A created window makes its pop-up at WM_CREATE; a dialog control here.
    if (!m_bCreating)
        CreatePopup();
}

void COXColorPickerButton::GetDropDownArrowSize(SIZE* pSize)
{
    COXBitmapButton::GetDropDownArrowSize(pSize);
    // A bar height of 5 adds 7 to the height, two of them as spacing; height 0 adds nothing.
    if (m_nColorBarHeight != 0)
        pSize->cy += m_nColorBarHeight + 2;
}

CRect COXColorPickerButton::GetColorBarRect(const RECT& rcItem)
{
    CSize sizeExtra;
    GetDropDownArrowSize(&sizeExtra);
    // In a 100 by 30 item with an extra size of 12 by 7 the content ends at (88, 23), so a bar of
    // height 5 runs from (5, 21) to (83, 26).
    CRect rcContent(rcItem.left, rcItem.top, rcItem.right - sizeExtra.cx, rcItem.bottom - sizeExtra.cy);
    // Just below the content, clear of the button's lower edge.
    return CRect(rcContent.left + 5, rcContent.bottom - 2, rcContent.right - 5,
                 rcContent.bottom - 2 + m_nColorBarHeight);
}

void COXColorPickerButton::DrawAfterContent(CDC* pDC, UINT nState, const RECT& rcItem)
{
    if (m_nColorBarHeight > 0)
        DrawColorBar(pDC, nState, GetColorBarRect(rcItem));
}

void COXColorPickerButton::DrawColorBar(CDC* pDC, UINT nItemState, CRect rect)
{
    if ((m_dwState & OXBB_STATE_DOWN) || (nItemState & ODS_SELECTED))
        rect.OffsetRect(m_ptPressedOffset);
    ::FrameRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_BTNSHADOW));
    rect.DeflateRect(1, 1);
    // With -1 or a disabled button only the frame shows.
    if (m_clr != (COLORREF)-1 && !(nItemState & ODS_DISABLED) && !rect.IsRectEmpty())
        pDC->FillSolidRect(&rect, m_clr);
}

void COXColorPickerButton::OnDropDown()
{
    if (!CreatePopup())
        return;
    m_popup.m_dwValue = ResolveDefault(m_clr);
    CRect rcAnchor;
    GetWindowRect(&rcAnchor);
    UINT nAlignment = (m_dwStyle & OXBB_DROPDOWNRIGHT) ? PopupRightTop : PopupBelowLeft;
    if (m_popup.Pick(nAlignment, &rcAnchor, 0, 0))
    {
        m_clr = m_popup.m_dwValue;
        Invalidate();
    }
}

LRESULT COXColorPickerButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        LRESULT lResult = COXBitmapButton::WindowProc(message, wParam, lParam);
        // Cleared before the result is checked, so a failed creation does not leave the flag set.
        m_bCreating = FALSE;
        if (lResult == -1)
            return -1;
        return CreatePopup() ? lResult : -1;
    }
    case WM_DESTROY:
        // The pop-up lives as long as the button's window.
        if (m_popup.m_hWnd != NULL)
            m_popup.DestroyWindow();
        break;
    case WM_OX_VALUEPICKED:
        // The NULL test matters because an lParam of 0 would otherwise match a pop-up without a
        // window.
        if ((HWND)lParam == m_popup.m_hWnd && m_popup.m_hWnd != NULL)
        {
            // Stored before the parent is told, so a handler that calls GetColor reads the new
            // colour.
            m_clr = ResolveDefault(m_popup.m_dwValue);
            Invalidate();
            CWnd* pParent = GetParent();
            if (pParent != NULL)
                pParent->SendMessage(WM_OX_VALUEPICKED, wParam, (LPARAM)m_hWnd);
        }
        return 0;
    }
    return COXBitmapButton::WindowProc(message, wParam, lParam);
}

void AFXAPI DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& clr)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // A control of another class gives NULL here, and the dialog's member stays as it was.
    COXColorPickerButton* pPicker = DYNAMIC_DOWNCAST(COXColorPickerButton, CWnd::FromHandlePermanent(hWnd));
    if (pPicker == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        // "Default" without a default colour names no colour: the host keeps its own.
        if (pPicker->GetColor() != (COLORREF)-1)
            clr = pPicker->GetColor();
    }
    else
        pPicker->SetColor(clr, TRUE);
}
