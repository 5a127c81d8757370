/*
 * Paints a combo box flat in place of the system's look as long as hot tracking is on, and
 * subclasses its edit and list so that they follow. The children are picked up at initialisation,
 * when WM_PARENTNOTIFY reports them, or when a list asks for its colours. MeasureFont supplies the
 * heights that MatchItemHeight and MeasureItem use, so it has to run before them after a font
 * change. OnPaint draws everything in one go and calls DrawItem itself for a combo without an
 * edit.
 */
#include "toolkit/controls/COXFlatLookComboBox.h"
#include "framework/CDC.h"
#include "framework/CPaintDC.h"
#include "framework/CWindowDC.h"

COXFlatLookComboBox::COXFlatLookComboBox() : m_nFontHeight(0), m_nTextHeight(0), m_nItemHeightSet(-1)
{
}

COXFlatLookComboBox::~COXFlatLookComboBox()
{
}

OXFlatPens& COXFlatLookComboBox::PaintPens()
{
    // One set of pens serves all flat combos, so OnPaint selects them but never deletes them.
    static OXFlatPens s_pens;
    return s_pens;
}

void COXFlatLookComboBox::MeasureFont()
{
    CWindowDC dc(this);
    HDC hDC = dc.GetSafeHdc();
    if (hDC == NULL)
        return;
    // No font means the system font, which a fresh device context already has selected.
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ hOld = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    TEXTMETRICA tm;
    if (::GetTextMetricsA(hDC, &tm))
        m_nFontHeight = tm.tmHeight;
    SIZE size;
    // The sample mixes capitals and descenders; its height goes to MeasureItem, while the font's
    // own height goes to the selection field.
    if (::GetTextExtentPoint32A(hDC, "ygaQ!|", 6, &size))
        m_nTextHeight = size.cy;
    if (hOld != NULL)
        ::SelectObject(hDC, hOld);
}

// Some controls answer CB_GETITEMHEIGHT with more than was set, so the
// height last set decides whether it needs setting again.
void COXFlatLookComboBox::MatchItemHeight()
{
    // A font 16 high asks for a selection field of 17.
    int nWanted = m_nFontHeight + 1;
    if (nWanted == m_nItemHeightSet)
        return;
    // Index -1 addresses the selection field and not a list item.
    if (GetItemHeight(-1) != nWanted)
        SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, nWanted);
    // Recorded even when nothing was sent, so the next call with the same font returns early.
    m_nItemHeightSet = nWanted;
}

BOOL COXFlatLookComboBox::SubclassEdit(HWND hEdit)
{
    // A missing child or one already subclassed counts as success, so the several callers need not
    // know which of them came first.
    if (hEdit == NULL || m_edit.m_hWnd != NULL)
        return TRUE;
    if (!m_edit.SubclassWindow(hEdit))
        return FALSE;
    // Through this pointer the edit reports focus changes to the combo.
    m_edit.m_pOwner = this;
    m_edit.SetOwner(this);
    CString strText;
    if (GetToolTipText(strText))
        m_edit.SetToolTipText(strText);
    return TRUE;
}

BOOL COXFlatLookComboBox::SubclassList(HWND hList)
{
    // The list of an owner-drawn combo is left alone on purpose and still counts as success.
    if (hList == NULL || m_list.m_hWnd != NULL || IsOwnerDrawn())
        return TRUE;
    if (!m_list.SubclassWindow(hList))
        return FALSE;
    CString strText;
    if (GetToolTipText(strText))
        m_list.SetToolTipText(strText);
    return TRUE;
}

BOOL COXFlatLookComboBox::InitializeHotTrack()
{
    BOOL bResult = COXHotTrackCtrl<CComboBox>::InitializeHotTrack();
    MeasureFont();
    // A child that does not exist yet is no failure: WindowProc picks it up later.
    if (!SubclassEdit(::GetDlgItem(m_hWnd, EditChildID)))
        bResult = FALSE;
    if (!SubclassList(::GetDlgItem(m_hWnd, ListChildID)))
        bResult = FALSE;
    return bResult;
}

void COXFlatLookComboBox::PreSubclassWindow()
{
    COXHotTrackCtrl<CComboBox>::PreSubclassWindow();
    if (!m_bCreating && IsOwnerDrawn())
        MatchItemHeight();
}

void COXFlatLookComboBox::SetHotState(BOOL bHot)
{
    // While the edit has the focus the combo stays hot, even when the pointer leaves it.
    if (!bHot && m_edit.m_hWnd != NULL && ::GetFocus() == m_edit.m_hWnd)
        return;
    COXHotTrackCtrl<CComboBox>::SetHotState(bHot);
    // With the list open the redraw waits for CBN_CLOSEUP, which repaints in any case.
    if (!GetDroppedState())
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL COXFlatLookComboBox::OnChangeToolTipText(CString& strText)
{
    BOOL bResult = TRUE;
    // The call stands before && so that a failure of one child does not keep the text from the
    // other.
    if (m_edit.m_hWnd != NULL)
        bResult = m_edit.SetToolTipText(strText) && bResult;
    if (m_list.m_hWnd != NULL)
        bResult = m_list.SetToolTipText(strText) && bResult;
    return bResult;
}

BOOL COXFlatLookComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The button was drawn pressed while the list was open; closing it needs a fresh hover state
    // and a full repaint. TRUE marks the notification as handled.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP)
    {
        UpdateHoverState(TRUE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (pResult != NULL)
            *pResult = 0;
        return TRUE;
    }
    return COXHotTrackCtrl<CComboBox>::OnChildNotify(message, wParam, lParam, pResult);
}

CRect COXFlatLookComboBox::GetDropButtonRect() const
{
    if (IsSimple())
        return CRect(0, 0, 0, 0);
    CRect rc;
    GetClientRect(&rc);
    int nScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rcButton;
    // In a client area 120 wide with a 17 pixel scroll bar the button spans 101 to 118, two pixels
    // short of the right edge.
    rcButton.left = rc.right - nScroll - 2;
    rcButton.right = rcButton.left + nScroll;
    // The right edge was taken from the unclamped left: at a width of 10 the button spans 0 to 8.
    if (rcButton.left < 0)
        rcButton.left = 0;
    rcButton.top = rc.top + 2;
    rcButton.bottom = rc.bottom - 2;
    return rcButton;
}

void COXFlatLookComboBox::CalcArrow(const RECT& rcButton, BOOL bDropped, POINT points[3])
{
    // For a button (101, 2, 118, 22): x1 is 106 and x2 is 113, whose odd distance makes x2 112.
    // The tip stays at 109, exactly between them, and the points are (106, 11), (112, 11) and
    // (109, 14).
    int l = rcButton.left, t = rcButton.top, r = rcButton.right, b = rcButton.bottom;
    int x1 = l + (r - l) / 3;
    int x2 = l + 2 * (r - l) / 3 + 1;
    int nMid = (x1 + x2) / 2;
    // An even width gives both halves of the triangle the same number of pixels.
    if ((x2 - x1) % 2 != 0)
        x2--;
    int w = x2 - x1;
    int y1 = t + b / 2 - w / 4 - 1;
    points[0].x = x1;
    points[0].y = y1;
    points[1].x = x2;
    points[1].y = y1;
    points[2].x = nMid;
    points[2].y = y1 + w / 2;
    // One pixel right and down makes the arrow move with the pressed button.
    if (bDropped)
        for (int i = 0; i < 3; i++)
        {
            points[i].x++;
            points[i].y++;
        }
}

void COXFlatLookComboBox::OnPaint()
{
    CPaintDC dc(this);
    HDC hDC = dc.GetSafeHdc();
    OXFlatPens& pens = PaintPens();
    pens.CreateOnce();
    BOOL bSimple = IsSimple();
    BOOL bEnabled = IsWindowEnabled();
    BOOL bHot = m_bHot && bEnabled;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcArea = rcClient;
    if (bSimple && m_edit.m_hWnd != NULL)
    {
        // In a simple combo the list lies below the edit, so the framed area ends 5 pixels after
        // the edit's height.
        CRect rcEdit;
        m_edit.GetWindowRect(&rcEdit);
        rcArea.bottom = rcArea.top + rcEdit.Height() + 5;
    }
    CRect rcInner = rcArea;
    rcInner.DeflateRect(2, 2);
    CRect rcButton = GetDropButtonRect();
    CRect rcText = rcInner;
    // An empty button rectangle means a simple combo, whose text area keeps the full width.
    if (!rcButton.IsRectEmpty())
        rcText.right = rcButton.left;
    dc.FillSolidRect(&rcText, OXSysColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));

    // Without an edit nobody else paints the selected item, so a draw request is built by hand for
    // DrawItem.
    if (m_edit.m_hWnd == NULL && ::GetDlgItem(m_hWnd, EditChildID) == NULL)
    {
        DRAWITEMSTRUCT dis;
        memset(&dis, 0, sizeof(dis));
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = (UINT)::GetWindowLongPtrA(m_hWnd, GWLP_ID);
        dis.itemID = (UINT)GetCurSel();
        dis.itemAction = ODA_DRAWENTIRE;
        // The focus mark is left out while the list is open, because the highlight is then in the
        // list.
        dis.itemState = (::GetFocus() == m_hWnd && !GetDroppedState()) ? ODS_FOCUS : 0;
        dis.hwndItem = m_hWnd;
        dis.hDC = hDC;
        ::SetRect(&dis.rcItem, 3, 3, rcButton.left - 1, rcClient.bottom - 3);
        int nSel = GetCurSel();
        // With no selection the index is -1, and item data is not asked for.
        dis.itemData = nSel >= 0 ? GetItemData(nSel) : 0;
        DrawItem(&dis);
    }

    ::ExcludeClipRect(hDC, rcInner.left, rcInner.top, rcInner.right, rcInner.bottom);
    // The inner area is now clipped out, so the fills below reach only the edge and, in a simple
    // combo, the part under the edit.
    if (!bHot)
    {
        dc.FillSolidRect(&rcClient, OXSysColor(bSimple ? COLOR_WINDOW : COLOR_BTNFACE));
        dc.FillSolidRect(rcClient.left + 1, rcClient.top + 2, 1, rcClient.Height() - 4,
                         OXSysColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    else
    {
        // The hot frame is a dark line at the top and left and a light one at the bottom and
        // right, with a ring of face colour inside it.
        CRect rcRing = rcClient;
        rcRing.DeflateRect(1, 1);
        dc.FillSolidRect(&rcRing, OXSysColor(COLOR_BTNFACE));
        HGDIOBJ hOldPen = ::SelectObject(hDC, pens.hShadow);
        ::MoveToEx(hDC, 0, 0, NULL);
        ::LineTo(hDC, rcClient.right, 0);
        ::MoveToEx(hDC, 0, 0, NULL);
        ::LineTo(hDC, 0, rcClient.bottom - 1);
        ::SelectObject(hDC, pens.hHighlight);
        ::LineTo(hDC, rcClient.right - 1, rcClient.bottom - 1);
        ::LineTo(hDC, rcClient.right - 1, rcClient.top);
        ::SelectObject(hDC, hOldPen);
    }
    ::SelectClipRgn(hDC, NULL);
    // The clip region is gone by now, so this outline can lie directly around the inner area; the
    // null brush keeps the text from being painted over.
    if (!bEnabled)
    {
        HGDIOBJ hOldPen = ::SelectObject(hDC, pens.hHighlight);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, rcInner.left - 1, rcInner.top - 1, rcInner.right + 1, rcInner.bottom + 1);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
    }
    // A simple combo has no button and is finished.
    if (rcButton.IsRectEmpty())
        return;

    BOOL bDropped = GetDroppedState();
    if (bHot)
        dc.FillSolidRect(rcButton.left, rcButton.top, rcButton.Width() + 1, rcButton.Height() - 1,
                         OXSysColor(COLOR_BTNFACE));
    else if (bEnabled && !bDropped)
    {
        // Rectangle draws its border with the pen and its inside with the brush, which can be
        // deleted once it is selected out.
        HBRUSH hFace = ::CreateSolidBrush(OXSysColor(COLOR_BTNFACE));
        HGDIOBJ hOldPen = ::SelectObject(hDC, pens.hHighlight);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, hFace);
        ::Rectangle(hDC, rcButton.left, rcButton.top, rcButton.right, rcButton.bottom);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        ::DeleteObject(hFace);
    }
    else
        dc.FillSolidRect(&rcButton, OXSysColor(COLOR_BTNFACE));

    HGDIOBJ hOldPen = ::SelectObject(hDC, pens.hShadow);
    int l = rcButton.left, t = rcButton.top, r = rcButton.right, b = rcButton.bottom;
    // Open, the button looks sunken with dark lines at the top and left; hot, it looks raised with
    // light lines there and dark ones opposite.
    if (bDropped)
    {
        ::MoveToEx(hDC, l, t, NULL);
        ::LineTo(hDC, r, t);
        ::MoveToEx(hDC, l, t, NULL);
        ::LineTo(hDC, l, b);
    }
    else if (bHot)
    {
        ::SelectObject(hDC, pens.hHighlight);
        ::MoveToEx(hDC, r, t, NULL);
        ::LineTo(hDC, l + 1, t);
        ::LineTo(hDC, l + 1, b);
        ::SelectObject(hDC, pens.hFace);
        ::MoveToEx(hDC, l, t, NULL);
        ::LineTo(hDC, l, b);
        ::SelectObject(hDC, pens.hShadow);
        ::MoveToEx(hDC, l, b - 1, NULL);
        ::LineTo(hDC, r - 1, b - 1);
        ::LineTo(hDC, r - 1, t);
    }
    POINT points[3];
    CalcArrow(rcButton, bDropped, points);
    // Pen and brush share the dark colour, so outline and inside of the triangle merge.
    HBRUSH hArrow = ::CreateSolidBrush(OXSysColor(COLOR_3DDKSHADOW));
    ::SelectObject(hDC, pens.hDarkShadow);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hArrow);
    ::Polygon(hDC, points, 3);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hArrow);
}

void COXFlatLookComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC hDC = lpDrawItemStruct->hDC;
    int nItem = (int)lpDrawItemStruct->itemID;
    // An index of -1 stands for the current selection, which may itself be -1 and then yields an
    // empty text.
    if (nItem == -1)
        nItem = GetCurSel();
    CString strText;
    if (nItem != -1)
        GetLBText(nItem, strText);
    BOOL bEnabled = IsWindowEnabled();
    UINT nState = lpDrawItemStruct->itemState;
    // Focus counts as selected because OnPaint passes nothing else for a closed combo, which is
    // how its item gets the highlight.
    BOOL bSelected = (nState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    CRect rc = lpDrawItemStruct->rcItem;
    COLORREF clrFill = !bEnabled ? OXSysColor(COLOR_BTNFACE)
                                 : bSelected ? OXSysColor(COLOR_HIGHLIGHT) : OXSysColor(COLOR_WINDOW);
    CDC::FromHandle(hDC)->FillSolidRect(&rc, clrFill);
    // An item without text is just filled, without a focus rectangle.
    if (strText.IsEmpty())
        return;
    if (nState & ODS_FOCUS)
        ::DrawFocusRect(hDC, &rc);
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrText = bSelected  ? OXSysColor(COLOR_HIGHLIGHTTEXT)
                       : bEnabled ? OXSysColor(COLOR_WINDOWTEXT)
                                  : OXSysColor(COLOR_BTNSHADOW);
    COLORREF clrOld = ::SetTextColor(hDC, clrText);
    rc.DeflateRect(1, 1);
    ::DrawTextA(hDC, strText, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
}

void COXFlatLookComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = (UINT)(m_nTextHeight + 1);
}

int COXFlatLookComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // An item index of -1 compares as the empty string.
    CString strFirst, strSecond;
    if ((int)lpCompareItemStruct->itemID1 != -1)
        GetLBText((int)lpCompareItemStruct->itemID1, strFirst);
    if ((int)lpCompareItemStruct->itemID2 != -1)
        GetLBText((int)lpCompareItemStruct->itemID2, strSecond);
    int nResult = ::CompareStringA(::GetThreadLocale(), NORM_IGNORECASE, strFirst, -1, strSecond, -1);
    // CompareStringA answers 1, 2 or 3, which become -1, 0 and 1. Its failure value 0 is passed on
    // as equal.
    return nResult == 0 ? 0 : nResult - 2;
}

LRESULT COXFlatLookComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCPAINT:
        // The frame is painted with the client area.
        return DefWindowProc(message, wParam, lParam);
    case WM_PAINT:
        // Without hot tracking the base class and the system paint the combo.
        if (!m_bHotTrack)
            break;
        OnPaint();
        return 0;
    case WM_PARENTNOTIFY:
    {
        LRESULT lResult = COXHotTrackCtrl<CComboBox>::WindowProc(message, wParam, lParam);
        if (LOWORD(wParam) == WM_CREATE)
        {
            HWND hChild = (HWND)lParam;
            int nID = ::GetDlgCtrlID(hChild);
            if (nID == ListChildID)
                SubclassList(hChild);
            else if (nID == EditChildID)
                SubclassEdit(hChild);
        }
        return lResult;
    }
    case WM_CTLCOLORLISTBOX:
    {
        LRESULT lResult = COXHotTrackCtrl<CComboBox>::WindowProc(message, wParam, lParam);
        // A drop-down list is no child window of the combo, so its first colour request is the
        // chance to subclass it. The redraw replaces the frame it already painted.
        if (!IsOwnerDrawn() && m_list.m_hWnd == NULL && lParam != 0)
        {
            SubclassList((HWND)lParam);
            if (m_list.m_hWnd != NULL)
                m_list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME);
        }
        return lResult;
    }
    case WM_SETFONT:
        // The base goes first because MeasureFont reads the new font back with WM_GETFONT, and the
        // height follows from that measurement.
        COXHotTrackCtrl<CComboBox>::WindowProc(message, wParam, lParam);
        MeasureFont();
        MatchItemHeight();
        return 0;
    case WM_NCDESTROY:
        // A window made again by the same object starts at the control's own height.
        m_nItemHeightSet = -1;
        break;
    }
    return COXHotTrackCtrl<CComboBox>::WindowProc(message, wParam, lParam);
}
