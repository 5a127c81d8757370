/*
 * Runs an in-place text edit from its settings to one end message. StartEdit checks and copies the
 * settings, rebuilds the window with the wanted styles, shows it and takes focus and mouse
 * capture; from then on WindowProc watches keys, presses, focus and capture for a reason to stop.
 * Those paths meet in FinishEdit, which sends SHBN_ENDEDIT to the parent while the text can still
 * be read from the window. m_bIsEditing gates all this: with it off, messages go straight to
 * CEdit.
 */
#include "toolkit/docking/COXSHBRenameEdit.h"
#include "framework/Afx.h"
#include "framework/CClientDC.h"
#include "toolkit/docking/OXShortcutBarLayout.h"

#include <stdlib.h>
#include <string.h>

COXSHBRenameEdit::COXSHBRenameEdit() : m_pszText(NULL), m_bIsEditing(FALSE), m_bOwnRelease(FALSE)
{
    ::ZeroMemory(&m_editInfo, sizeof(m_editInfo));
    m_brushBack.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
}

COXSHBRenameEdit::~COXSHBRenameEdit()
{
    free(m_pszText);
}

// Text and font are copied because the caller's may be gone while the edit still runs:
// COXShortcutBar::EditGroupHeader passes a font that is local to it. The pointers in m_editInfo
// are then turned to the copies, or to NULL.
void COXSHBRenameEdit::CopyEditInfo(const OXSHBEditInfo* pInfo)
{
    free(m_pszText);
    m_pszText = NULL;
    m_editInfo = *pInfo;
    if ((pInfo->nMask & SHBEIF_TEXT) && pInfo->lpszText != NULL)
        m_pszText = _strdup(pInfo->lpszText);
    m_editInfo.lpszText = m_pszText;
    m_font.DeleteObject();
    if ((pInfo->nMask & SHBEIF_FONT) && pInfo->pFont != NULL && pInfo->pFont->GetSafeHandle() != NULL)
    {
        LOGFONTA lf;
        if (pInfo->pFont->GetLogFont(&lf))
            m_font.CreateFontIndirect(&lf);
    }
    m_editInfo.pFont = m_font.GetSafeHandle() != NULL ? &m_font : NULL;
    m_brushBack.DeleteObject();
    m_brushBack.CreateSolidBrush((m_editInfo.nMask & SHBEIF_CLRBACK) ? m_editInfo.clrBack
                                                                    : ::GetSysColor(COLOR_WINDOW));
}

BOOL COXSHBRenameEdit::Recreate()
{
    // Parent, id and rectangle are read first because they cannot be asked for once DestroyWindow
    // has run. The window is built anew since an edit control takes styles such as ES_MULTILINE at
    // creation only.
    CWnd* pParent = GetParent();
    UINT nID = (UINT)GetDlgCtrlID();
    CRect rect;
    if (m_editInfo.nMask & SHBEIF_RECTDISPLAY)
        rect = m_editInfo.rectDisplay;
    else
    {
        GetWindowRect(&rect);
        pParent->ScreenToClient(&rect);
    }
    DWORD dwStyle = WS_CHILD | ((m_editInfo.nMask & SHBEIF_STYLE) ? m_editInfo.dwStyle : (DWORD)(WS_BORDER | ES_AUTOHSCROLL));
    // Hidden until StartEdit has set font, text and size, so no half-prepared edit shows.
    dwStyle &= ~WS_VISIBLE;
    HWND hParent = pParent->GetSafeHwnd();
    DestroyWindow();
    return Create(dwStyle, rect, CWnd::FromHandle(hParent), nID);
}

BOOL COXSHBRenameEdit::StartEdit(const OXSHBEditInfo* pInfo)
{
    if (m_hWnd == NULL || pInfo == NULL || m_bIsEditing)
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    MapWindowPoints(GetParent(), &rcClient);
    if (!SHBValidateEditInfo(pInfo, rcClient))
        return FALSE;
    CopyEditInfo(pInfo);
    if (!Recreate())
        return FALSE;
    if (m_editInfo.pFont != NULL)
        SetFont(m_editInfo.pFont, FALSE);
    SetWindowText(m_editInfo.lpszText != NULL ? m_editInfo.lpszText : "");
    if (m_editInfo.nMask & SHBEIF_SELRANGE)
        SetSel(m_editInfo.nSelStart, m_editInfo.nSelEnd);
    CRect rcFormat;
    GetClientRect(&rcFormat);
    // Gives the text the whole client area; a single-line edit ignores this.
    SetRect(&rcFormat);
    // GrowToText and WindowProc act only with the flag on, so it is set before the first fit and
    // before SetFocus and SetCapture bring in the messages that depend on it.
    m_bIsEditing = TRUE;
    GrowToText();
    ShowWindow(SW_SHOW);
    SetFocus();
    SetCapture();
    return TRUE;
}

void COXSHBRenameEdit::FinishEdit(BOOL bSave)
{
    if (!m_bIsEditing)
        return;
    // Cleared before the capture goes: ReleaseCapture sends WM_CAPTURECHANGED back here, and with
    // the flag still on that would end the edit a second time and save a text that Escape had
    // dropped.
    m_bIsEditing = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CWnd* pParent = GetParent();
    if (pParent != NULL)
    {
        OXSHBNotify notify;
        ::ZeroMemory(&notify, sizeof(notify));
        notify.hdr.hwndFrom = m_hWnd;
        notify.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
        notify.hdr.code = SHBN_ENDEDIT;
        notify.lParam = (LPARAM)bSave;
        pParent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, (LPARAM)&notify);
    }
    if (m_hWnd != NULL)
        ShowWindow(SW_HIDE);
}

void COXSHBRenameEdit::GrowToText()
{
    if (!m_bIsEditing || !(m_editInfo.nMask & SHBEIF_ENLARGE) || !m_editInfo.bEnlargeAsTyping)
        return;
    CString strText;
    GetWindowText(strText);
    DWORD dwStyle = GetStyle();
    UINT nFormat = DT_CALCRECT | DT_CENTER | DT_VCENTER;
    if (dwStyle & ES_MULTILINE)
        nFormat |= DT_WORDBREAK | DT_EDITCONTROL;
    else
        nFormat |= DT_SINGLELINE;
    CRect rcText(0, 0, 0, 0);
    CRect rcMax = m_editInfo.rectMax;
    // Wraps at the largest width less the 8 added below: with a maximum of 200 the text breaks at
    // 192, and 192 + 8 fits again.
    if (dwStyle & ES_MULTILINE)
        rcText.right = rcMax.Width() - 8;
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetFont());
        // A space stands in for empty text so that the height is still that of one line.
        LPCSTR psz = strText.IsEmpty() ? " " : (LPCSTR)strText;
        dc.DrawText(psz, -1, &rcText, nFormat);
        dc.SelectObject(pOld);
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    GetParent()->ScreenToClient(&rcWindow);
    CRect rcMin = (m_editInfo.nMask & SHBEIF_RECTMIN) ? CRect(m_editInfo.rectMin) : CRect(0, 0, 0, 0);
    // Room for the border and the caret.
    CSize sizeText(rcText.Width() + 8, rcText.Height() + 4);
    CRect rcNew = SHBAutoGrowRect(rcWindow, sizeText, dwStyle, rcMax, rcMin);
    if (!rcNew.EqualRect(&rcWindow))
        MoveWindow(&rcNew);
}

void COXSHBRenameEdit::ShowCursorFor(CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    ::SetCursor(::LoadCursorA(NULL, rcClient.PtInRect(point) ? IDC_IBEAM : IDC_ARROW));
}

void COXSHBRenameEdit::ForwardPress(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPoint ptScreen(lParam);
    ClientToScreen(&ptScreen);
    // Ending first hides the edit, so WindowFromPoint finds the window beneath it.
    FinishEdit(TRUE);
    HWND hTarget = ::WindowFromPoint(ptScreen);
    if (hTarget == NULL || hTarget == m_hWnd)
        return;
    LRESULT nHit = ::SendMessageA(hTarget, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    ::SendMessageA(hTarget, WM_SETCURSOR, (WPARAM)hTarget, MAKELPARAM(nHit, message));
    // Outside the client area the target gets the matching non-client message by offset:
    // WM_RBUTTONDOWN is 0x0204, and less 0x0201 plus 0x00A1 that gives 0x00A4, WM_NCRBUTTONDOWN.
    if (nHit == HTCLIENT)
    {
        CPoint pt = ptScreen;
        ::ScreenToClient(hTarget, &pt);
        ::SendMessageA(hTarget, message, wParam, MAKELPARAM(pt.x, pt.y));
    }
    else
    {
        // The non-client form of the press.
        ::SendMessageA(hTarget, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, (WPARAM)nHit,
                       MAKELPARAM(ptScreen.x, ptScreen.y));
    }
}

BOOL COXSHBRenameEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
    {
        GrowToText();
        // FALSE lets the parent still see the change.
        return FALSE;
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC)
    {
        HDC hDC = (HDC)wParam;
        ::SetTextColor(hDC, (m_editInfo.nMask & SHBEIF_CLRTEXT) ? m_editInfo.clrText : ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(hDC, (m_editInfo.nMask & SHBEIF_CLRBACK) ? m_editInfo.clrBack : ::GetSysColor(COLOR_WINDOW));
        // The brush is a member because the system paints with it after this call has returned.
        if (pResult != NULL)
            *pResult = (LRESULT)m_brushBack.GetSafeHandle();
        return TRUE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT COXSHBRenameEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bIsEditing)
        return CEdit::WindowProc(message, wParam, lParam);
    switch (message)
    {
    case WM_GETDLGCODE:
        // Asks a dialog to leave Enter and Escape to the edit instead of its default buttons.
        return DLGC_WANTALLKEYS | CEdit::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
        {
            FinishEdit(TRUE);
            return 0;
        }
        if (wParam == VK_ESCAPE)
        {
            FinishEdit(FALSE);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        CPoint point(lParam);
        if (!rcClient.PtInRect(point))
        {
            ForwardPress(message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : message, wParam, lParam);
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
    {
        LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        // Windows sends no WM_SETCURSOR while the mouse is captured, so the shape is set on each
        // move.
        ShowCursorFor(CPoint(lParam));
        return lResult;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    {
        // The edit lets the mouse go when a press inside it (caret,
        // selection) is released; the rename goes on and takes it back.
        m_bOwnRelease = TRUE;
        LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        m_bOwnRelease = FALSE;
        if (m_bIsEditing && ::GetCapture() != m_hWnd)
            SetCapture();
        return lResult;
    }
    case WM_SETCURSOR:
        return TRUE;
    case WM_KILLFOCUS:
    {
        LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        // Losing the focus keeps the text, as a press outside does.
        if (::GetCapture() == m_hWnd)
            FinishEdit(TRUE);
        return lResult;
    }
    case WM_SETFOCUS:
    {
        LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        SetCapture();
        return lResult;
    }
    case WM_CAPTURECHANGED:
        // The edit lost the mouse to another window: the edit ends as if
        // clicked away.
        if ((HWND)lParam != m_hWnd && !m_bOwnRelease)
        {
            LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
            FinishEdit(TRUE);
            return lResult;
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
