/*
 * Shows a tip window for rectangles registered against a parent window and its children, with an
 * optional second text that a click opens. The parent's messages have to be passed to RelayEvent,
 * where a mouse move finds the tool under the cursor and starts the show timer. When that fires,
 * ShowTip fetches the text, measures it and places the window, and a poll timer then decides when
 * to hide it. m_pCurrentTool and m_bDismissed carry the state between relayed messages, timers and
 * painting. Create comes before AddTool, because tool rectangles are stored in the parent's client
 * coordinates.
 */
#include "toolkit/controls/COXToolTipWnd.h"
#include "toolkit/controls/NonClientMetrics.h"

namespace
{
// Pads an expandable text where its triangle goes.
const char kTrianglePad[] = "  ";
// CalcTipSize and OnPaint both draw with these flags through m_nTextFormat; if they differed,
// lines would wrap at other places than measured. DT_NOPREFIX keeps an ampersand in the text
// visible.
const UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
// The tip must not take activation from the window being worked in, and SWP_NOCOPYBITS drops the
// old pixels, so that a moved or resized tip is painted afresh.
const UINT kShowFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS;
// String resources of callback replies.
const int kResourceTextLength = 512;

// Static, so that the pointer GetStatusFont returns outlives the call. All tip windows share it,
// and each successful call overwrites it.
LOGFONTA s_lfStatus;

// WM_LBUTTONDOWN is not in the list because RelayEvent handles it apart: a left click inside the
// tip must not hide it.
BOOL IsHidingMessage(UINT message)
{
    if (message >= WM_KEYDOWN && message <= 0x108)
        return TRUE;
    switch (message)
    {
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        return TRUE;
    }
    return FALSE;
}

// Compares the fields that decide whether a font still counts as the system's status font; the
// remaining LOGFONT fields are ignored.
BOOL SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfCharSet == b.lfCharSet && strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}
}

COXToolTipWnd::COXToolTipWnd()
    : m_pParent(NULL), m_nDefaultMaxWidth(0), m_nTextFormat(kTextFormat), m_bDefaultFont(TRUE),
      m_pCurrentTool(NULL), m_nPollInterval(500), m_nAutoHideTime(5000), m_nElapsed(0), m_nInitialDelay(500),
      m_bActive(TRUE), m_bDismissed(FALSE), m_bExpandable(FALSE), m_bExpanded(FALSE),
      m_clrDefaultBackground(CLR_DEFAULT), m_clrDefaultText(CLR_DEFAULT), m_hFocusWnd(NULL)
{
    ::SetRect(&m_rcMargins, 2, 2, 3, 3);
    // The tip's corner goes 20 pixels below the cursor position, so that the pointer does not
    // cover the text.
    m_ptCursorOffset.x = 0;
    m_ptCursorOffset.y = 20;
    memset(&m_lfTip, 0, sizeof(m_lfTip));
}

// The window is destroyed here, while this class's WindowProc still receives its messages, so
// WM_DESTROY can stop the timers. The current tool is cleared first because its record has just
// been deleted.
COXToolTipWnd::~COXToolTipWnd()
{
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); i++)
        delete m_arrTools[i];
    m_arrTools.RemoveAll();
    m_pCurrentTool = NULL;
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL COXToolTipWnd::Create(CWnd* pParent)
{
    m_pParent = pParent;
    LPCSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW));
    if (lpszClass == NULL)
        return FALSE;
    // A popup owned by the parent rather than a child, so it can reach beyond the parent's edges.
    // The 10 by 10 size is provisional; ShowTip sets the real one.
    if (!CreateEx(WS_EX_TOPMOST, lpszClass, "", WS_POPUP, 0, 0, 10, 10, pParent->GetSafeHwnd(), NULL))
        return FALSE;
    // Without a status font Create still succeeds: m_font stays empty, and measuring and painting
    // use the device context's own font.
    const LOGFONTA* pFont = GetStatusFont();
    if (pFont != NULL)
        SetTipFont(pFont, FALSE);
    return TRUE;
}

// Registers a rectangle in pWnd's client coordinates, or the whole window, borders included, when
// lpRect is NULL. The rectangle goes through screen coordinates into the parent's client area as
// things stand now, so a window that moves later does not take its tool along. Width and colours
// are copied from the current defaults; later changes to those do not reach this record.
BOOL COXToolTipWnd::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRect, UINT nID)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    COXToolTipRecord* pRecord = new (std::nothrow) COXToolTipRecord;
    if (pRecord == NULL)
        return FALSE;
    pRecord->hWnd = pWnd->m_hWnd;
    pRecord->nID = nID;
    if (lpszText == LPSTR_TEXTCALLBACKA)
        pRecord->nTextKind = -1;
    else
        pRecord->strText = lpszText;
    pRecord->nMaxWidth = m_nDefaultMaxWidth;
    pRecord->clrText = m_clrDefaultText;
    pRecord->clrBackground = m_clrDefaultBackground;
    RECT rc;
    if (lpRect != NULL)
    {
        rc = *lpRect;
        ::MapWindowPoints(pWnd->m_hWnd, NULL, (LPPOINT)&rc, 2);
    }
    else
    {
        ::GetWindowRect(pWnd->m_hWnd, &rc);
    }
    ::MapWindowPoints(NULL, m_pParent->GetSafeHwnd(), (LPPOINT)&rc, 2);
    pRecord->rect = rc;
    // From here on the array owns the record; if it could not be added, it is still ours to
    // delete.
    if (m_arrTools.Add(pRecord) < 0)
    {
        delete pRecord;
        return FALSE;
    }
    return TRUE;
}

void COXToolTipWnd::DelTool(CWnd* pWnd, UINT nID)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    // Runs backwards, so that removing an entry does not shift one not yet looked at. The loop
    // goes on after a match and thus removes duplicates of the same window and id too.
    for (INT_PTR i = m_arrTools.GetSize() - 1; i >= 0; i--)
    {
        COXToolTipRecord* pRecord = (COXToolTipRecord*)m_arrTools[i];
        if (pRecord->hWnd != hWnd || pRecord->nID != nID)
            continue;
        // Must happen before the delete: HideTip clears m_pCurrentTool, which the timers and
        // OnPaint would otherwise follow to a freed record.
        if (pRecord == m_pCurrentTool)
            HideTip();
        m_arrTools.RemoveAt(i);
        delete pRecord;
    }
}

COXToolTipRecord* COXToolTipWnd::FindTool(CWnd* pWnd, UINT nID)
{
    return FindTool(pWnd->GetSafeHwnd(), nID);
}

// If a window and id were added twice, the first one added is returned.
COXToolTipRecord* COXToolTipWnd::FindTool(HWND hWnd, UINT nID)
{
    for (INT_PTR i = 0; i < m_arrTools.GetSize(); i++)
    {
        COXToolTipRecord* pRecord = (COXToolTipRecord*)m_arrTools[i];
        if (pRecord->hWnd == hWnd && pRecord->nID == nID)
            return pRecord;
    }
    return NULL;
}

// Finds a tool at pt, given in the parent's client coordinates, that belongs to hWnd or one of its
// descendants. Earlier tools win where rectangles of the same window overlap. pInfo may be NULL
// for a plain yes or no; otherwise its lpszText points into the record's own string and is good
// only while that record and its text stay unchanged.
BOOL COXToolTipWnd::HitTest(HWND hWnd, POINT pt, ToolInfo* pInfo)
{
    HWND hSearch = hWnd;
    INT_PTR i = 0;
    while (i < m_arrTools.GetSize())
    {
        COXToolTipRecord* pRecord = (COXToolTipRecord*)m_arrTools[i];
        i++;
        if (!::PtInRect(&pRecord->rect, pt))
            continue;
        if (pRecord->hWnd == hSearch)
        {
            if (pInfo != NULL)
            {
                memset(pInfo, 0, sizeof(ToolInfo));
                pInfo->cbSize = sizeof(ToolInfo);
                pInfo->uFlags = pRecord->nFlags;
                pInfo->hwnd = pRecord->hWnd;
                pInfo->uId = pRecord->nID;
                pInfo->rect = pRecord->rect;
                pInfo->hinst = AfxGetResourceHandle();
                pInfo->lpszText = pRecord->nTextKind == -1 ? LPSTR_TEXTCALLBACKA
                                                           : (LPSTR)(LPCSTR)pRecord->strText;
                pInfo->lParam = pRecord->lParam;
                pInfo->nMaxWidth = pRecord->nMaxWidth;
                pInfo->clrText = pRecord->clrText;
                pInfo->clrBackground = pRecord->clrBackground;
            }
            return TRUE;
        }
        if (hSearch != NULL && ::IsChild(hSearch, pRecord->hWnd))
        {
            // A tool of a descendant: look again from the start on its behalf.
            hSearch = pRecord->hWnd;
            // The restart cannot loop forever, since hSearch moves strictly down the window tree
            // each time.
            i = 0;
        }
    }
    return FALSE;
}

// Returns the part with the zero-based nIndex. For "a\rb" and index 1 the separator is found at 1,
// the part runs from 2 to the end at 3, and the result is "b"; index 2 finds no further separator
// and gives an empty string.
CString COXToolTipWnd::GetTextPart(const CString& strText, int nIndex, char chSeparator)
{
    int nStart = 0;
    for (int nPart = 0; nPart < nIndex; nPart++)
    {
        int nSep = strText.Find(chSeparator, nStart);
        if (nSep < 0)
            return CString();
        nStart = nSep + 1;
    }
    int nEnd = strText.Find(chSeparator, nStart);
    if (nEnd < 0)
        nEnd = strText.GetLength();
    return strText.Mid(nStart, nEnd - nStart);
}

// Besides returning the text to draw, this sets m_bExpandable, and it reads m_bExpanded, which
// must therefore be set before the call. A callback tool sends WM_NOTIFY to the parent each time,
// so the parent is asked on showing and again on every paint.
CString COXToolTipWnd::GetToolText(COXToolTipRecord* pRecord)
{
    if (pRecord == NULL)
        return CString();
    CString strText;
    if (pRecord->nTextKind == -1)
    {
        NMTTDISPINFOA info;
        memset(&info, 0, sizeof(info));
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(pRecord->hWnd);
        info.hdr.code = TTN_NEEDTEXTA;
        ::SendMessageA(m_pParent->GetSafeHwnd(), WM_NOTIFY, (WPARAM)pRecord->nID, (LPARAM)&info);
        // A reply is taken in this order: a string resource if hinst is set, then the pointer,
        // then the built-in buffer. The structure was zeroed, so an unanswered request ends as an
        // empty text. A resource that fails to load also leaves it empty.
        if (info.hinst != NULL)
        {
            char szBuffer[kResourceTextLength];
            int nLength = ::LoadStringA(info.hinst, (UINT)(UINT_PTR)info.lpszText, szBuffer, kResourceTextLength);
            if (nLength > 0)
                strText = szBuffer;
        }
        else if (info.lpszText != NULL)
        {
            strText = info.lpszText;
        }
        else
        {
            // A reply may fill the whole buffer: its last character ends it.
            info.szText[sizeof(info.szText) - 1] = '\0';
            strText = info.szText;
        }
    }
    else
    {
        strText = pRecord->strText;
    }
    m_bExpandable = !strText.IsEmpty() && strText.Find('\r') >= 0;
    // "Save\rWrites the file" shows "Save" with the pad behind it when collapsed, and the pad
    // followed by "Writes the file" when expanded. Anything after a second '\r' is not shown.
    if (m_bExpandable)
    {
        if (m_bExpanded)
            strText = CString(kTrianglePad) + GetTextPart(strText, 1, '\r');
        else
            strText = GetTextPart(strText, 0, '\r') + kTrianglePad;
    }
    return strText;
}

BOOL COXToolTipWnd::SetTipFont(const LOGFONTA* pLogFont, BOOL bRedraw)
{
    if (pLogFont == NULL)
        return FALSE;
    // Copied before GetStatusFont is called, because pLogFont may be the very pointer that
    // function returned earlier, and the call rewrites that storage.
    LOGFONTA lf = *pLogFont;
    const LOGFONTA* pStatus = GetStatusFont();
    // Remembers whether the tip follows the system font; WM_SETTINGCHANGE replaces the font only
    // while this is set.
    m_bDefaultFont = pStatus != NULL && SameFont(lf, *pStatus);
    m_lfTip = lf;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lfTip);
    if (bRedraw && m_hWnd != NULL && ::IsWindow(m_hWnd))
        ::InvalidateRect(m_hWnd, NULL, TRUE);
    return TRUE;
}

const LOGFONTA* COXToolTipWnd::GetStatusFont()
{
    NONCLIENTMETRICSA metrics;
    if (!OXGetNonClientMetrics(&metrics))
        return NULL;
    s_lfStatus = metrics.lfStatusFont;
    return &s_lfStatus;
}

// Returns the window size for a text, margins included. A positive nMaxWidth is the width to wrap
// at; with 0 the widest line sets it, so lines break only at their own '\n'.
CRect COXToolTipWnd::CalcTipSize(CString strText, int nMaxWidth)
{
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOldFont = m_font.GetSafeHandle() != NULL ? ::SelectObject(hDC, m_font.GetSafeHandle()) : NULL;
    int nWidth = nMaxWidth;
    if (nMaxWidth == 0)
    {
        // Every line counts, empty ones included.
        int nLines = 1;
        // Lines are counted beforehand because GetTextPart gives an empty string both for an empty
        // line and past the end, so its result cannot end the loop.
        for (int i = 0; i < strText.GetLength(); i++)
        {
            if (strText[i] == '\n')
                nLines++;
        }
        for (int nLine = 0; nLine < nLines; nLine++)
        {
            // Each line is measured with the pad added, which leaves a little spare width against
            // unwanted wrapping.
            CString strLine = GetTextPart(strText, nLine, '\n') + kTrianglePad;
            SIZE size;
            if (::GetTextExtentPoint32A(hDC, strLine, strLine.GetLength(), &size) && size.cx > nWidth)
                nWidth = size.cx;
        }
    }
    if (nWidth < 0)
        nWidth = 0;
    RECT rc = { 0, 0, nWidth, 0 };
    ::DrawTextA(hDC, strText, strText.GetLength(), &rc, m_nTextFormat | DT_CALCRECT);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(NULL, hDC);
    // DT_CALCRECT has put the text's real extent into rc. With the initial margins of 2, 2, 3 and
    // 3, a text of 100 by 13 gives a window of 105 by 18.
    return CRect(0, 0, rc.right + m_rcMargins.left + m_rcMargins.right,
                 rc.bottom + m_rcMargins.top + m_rcMargins.bottom);
}

BOOL COXToolTipWnd::GetNearestMonitorRect(LPCRECT lpRect, LPRECT lpMonitor)
{
    HMONITOR hMonitor = ::MonitorFromRect(lpRect, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info;
    // GetMonitorInfo fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    if (hMonitor == NULL || !::GetMonitorInfoA(hMonitor, &info))
        return FALSE;
    *lpMonitor = info.rcMonitor;
    return TRUE;
}

// Places the tip's top left corner at a screen point and moves it into the nearest monitor. On a
// monitor from 0 to 1920, a tip 200 wide at x 1800 would end at 2000, so it shifts by -80 to 1720.
CRect COXToolTipWnd::CalcTipPosition(POINT* pPoint, COXToolTipRecord* pRecord, const RECT* pSize)
{
    CRect rc(pSize);
    rc.OffsetRect(pPoint->x - rc.left, pPoint->y - rc.top);
    RECT rcMonitor;
    if (!GetNearestMonitorRect(rc, &rcMonitor))
        return rc;
    if (rc.right > rcMonitor.right)
        rc.OffsetRect(rcMonitor.right - rc.right, 0);
    // Done after the right edge, so a tip wider than the monitor keeps its start visible.
    if (rc.left < rcMonitor.left)
        rc.OffsetRect(rcMonitor.left - rc.left, 0);
    RECT rcTool;
    // A tip that would run off the bottom goes above the tool's whole window instead of being
    // pushed up over the cursor. With a window top at 1050 and a tip 30 high, it spans 1020 to
    // 1050.
    if (rc.bottom > rcMonitor.bottom && pRecord != NULL && ::GetWindowRect(pRecord->hWnd, &rcTool))
    {
        int nHeight = rc.Height();
        rc.bottom = rcTool.top;
        rc.top = rc.bottom - nHeight;
    }
    return rc;
}

void COXToolTipWnd::ShowTip(POINT* pPoint, BOOL bExpanded)
{
    if (!m_bActive || m_pCurrentTool == NULL)
        return;
    // Has to be set before GetToolText, which picks the short or the long text by it.
    m_bExpanded = bExpanded;
    CString strText = GetToolText(m_pCurrentTool);
    // With no text the window is left as it is; nothing is shown.
    if (strText.IsEmpty())
        return;
    CRect rcSize = CalcTipSize(strText, m_pCurrentTool->nMaxWidth);
    CRect rc = CalcTipPosition(pPoint, m_pCurrentTool, rcSize);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::SetWindowPos(m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(), kShowFlags);
}

// Leaves the timers running: the next tick sees the cleared state and stops its own timer. As the
// current tool is forgotten, a later mouse move over the same tool starts the delay anew.
void COXToolTipWnd::HideTip()
{
    if (m_hWnd != NULL)
        ::ShowWindow(m_hWnd, SW_HIDE);
    m_bDismissed = TRUE;
    m_pCurrentTool = NULL;
}

void COXToolTipWnd::StartShowTimer(COXToolTipRecord* pRecord)
{
    // Both timers are stopped, so that a poll left from the previous tip cannot judge the new tool
    // before it is shown.
    KillTimer(ShowTimerID);
    KillTimer(PollTimerID);
    ::ShowWindow(m_hWnd, SW_HIDE);
    m_bDismissed = FALSE;
    m_pCurrentTool = pRecord;
    SetTimer(ShowTimerID, m_nInitialDelay);
}

POINT COXToolTipWnd::CursorInParent()
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_pParent->GetSafeHwnd(), &pt);
    return pt;
}

COXToolTipRecord* COXToolTipWnd::ToolFromPoint(POINT pt)
{
    HWND hParent = m_pParent->GetSafeHwnd();
    if (hParent == NULL)
        return NULL;
    POINT ptScreen = pt;
    ::ClientToScreen(hParent, &ptScreen);
    HWND hWnd = ::WindowFromPoint(ptScreen);
    // WindowFromPoint passes over disabled windows and reports the parent instead. CWP_ALL
    // includes them, so a disabled control can still show its tip.
    if (hWnd == hParent)
        hWnd = ::ChildWindowFromPointEx(hParent, pt, CWP_ALL);
    // The tip is a popup and not a child of the parent, so a cursor over the tip itself gives NULL
    // here; OnTimer allows for that.
    if (hWnd == NULL || (hWnd != hParent && !::IsChild(hParent, hWnd)))
        return NULL;
    ToolInfo info;
    if (!HitTest(hWnd, pt, &info))
        return NULL;
    return FindTool(info.hwnd, info.uId);
}

BOOL COXToolTipWnd::IsCursorInTip()
{
    if (m_bDismissed || m_hWnd == NULL || !::IsWindowVisible(m_hWnd))
        return FALSE;
    POINT pt;
    RECT rc;
    ::GetCursorPos(&pt);
    ::GetWindowRect(m_hWnd, &rc);
    return ::PtInRect(&rc, pt);
}

// True for whichever tool of the record's window, or of a window below it, lies under the cursor,
// not just for this record. The poll in OnTimer therefore also compares the tool from
// ToolFromPoint.
BOOL COXToolTipWnd::IsCursorOverToolWindow(COXToolTipRecord* pRecord)
{
    return pRecord != NULL && HitTest(pRecord->hWnd, CursorInParent(), NULL);
}

void COXToolTipWnd::RelayEvent(MSG* pMsg)
{
    if (pMsg == NULL || m_pParent == NULL || m_hWnd == NULL)
        return;
    if (pMsg->message == WM_MOUSEMOVE)
    {
        // The message's pt is in screen coordinates whichever window it was sent to, unlike
        // lParam.
        POINT pt = pMsg->pt;
        ::ScreenToClient(m_pParent->GetSafeHwnd(), &pt);
        COXToolTipRecord* pRecord = ToolFromPoint(pt);
        if (pRecord != NULL)
        {
            // Moving within the current tool must not restart the delay, and a tip lying over
            // another tool must not give way to it.
            if (pRecord == m_pCurrentTool || (m_pCurrentTool != NULL && IsCursorInTip()))
                return;
            StartShowTimer(pRecord);
        }
        else if (!(m_bExpandable && !m_bDismissed))
        {
            // Does not hide the tip at once: the next timer tick finds no current tool and does
            // so. An expandable tip keeps its tool here, so that the cursor can travel to the tip
            // and click it.
            m_pCurrentTool = NULL;
        }
        return;
    }
    if (pMsg->message == WM_LBUTTONDOWN)
    {
        if (!IsCursorInTip())
            HideTip();
        return;
    }
    if (IsHidingMessage(pMsg->message))
        HideTip();
}

void COXToolTipWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Ends the cycle after HideTip or after RelayEvent has dropped the tool. Whichever timer fired
    // is stopped here.
    if (m_pCurrentTool == NULL || m_bDismissed)
    {
        KillTimer(nIDEvent);
        HideTip();
        return;
    }
    if (nIDEvent == ShowTimerID)
    {
        // Windows timers repeat, so the show timer is stopped on its first tick.
        KillTimer(ShowTimerID);
        // The cursor may have left during the delay without a mouse move being relayed, so its
        // position is checked afresh.
        if (!IsCursorOverToolWindow(m_pCurrentTool))
        {
            m_pCurrentTool = NULL;
            return;
        }
        POINT pt;
        ::GetCursorPos(&pt);
        pt.x += m_ptCursorOffset.x;
        pt.y += m_ptCursorOffset.y;
        ShowTip(&pt, FALSE);
        m_nElapsed = 0;
        SetTimer(PollTimerID, m_nPollInterval);
    }
    else if (nIDEvent == PollTimerID)
    {
        // Counted in poll steps: with 500 and 5000, ticks one to nine reach 4500 and keep the tip,
        // and the tenth hides it.
        m_nElapsed += m_nPollInterval;
        COXToolTipRecord* pUnder = ToolFromPoint(CursorInParent());
        BOOL bKeep = FALSE;
        // Another tool under the cursor always ends the tip. With the same tool or none, it stays
        // while the cursor is over the tool and time remains, or for as long as the cursor is in
        // the tip, even past the time limit.
        if (pUnder == NULL || pUnder == m_pCurrentTool)
            bKeep = (IsCursorOverToolWindow(m_pCurrentTool) && m_nElapsed < m_nAutoHideTime) || IsCursorInTip();
        if (!bKeep)
        {
            KillTimer(PollTimerID);
            HideTip();
        }
    }
}

// Toggles between the short and long text, keeping the top left corner unless the new size has to
// be moved to fit the monitor. Focus then goes back to the window that lost it to the tip.
void COXToolTipWnd::OnTipClicked()
{
    if (m_pCurrentTool != NULL && !m_bDismissed && m_bExpandable)
    {
        RECT rc;
        ::GetWindowRect(m_hWnd, &rc);
        POINT pt = { rc.left, rc.top };
        ShowTip(&pt, !m_bExpanded);
    }
    if (m_hFocusWnd != NULL && ::IsWindow(m_hFocusWnd))
        ::SetFocus(m_hFocusWnd);
}

// Draws the mark in the space that kTrianglePad reserves on the first line: pointing right at the
// right edge when collapsed, pointing left at the left edge when expanded.
void COXToolTipWnd::DrawTriangle(HDC hDC, const RECT& rcText)
{
    TEXTMETRICA tm;
    SIZE size;
    // The 2 is the length of kTrianglePad and has to change with it.
    if (!::GetTextMetricsA(hDC, &tm) || !::GetTextExtentPoint32A(hDC, kTrianglePad, 2, &size))
        return;
    int nGap = tm.tmInternalLeading + tm.tmExternalLeading;
    if (tm.tmDescent > nGap)
        nGap = tm.tmDescent;
    int nHalf = tm.tmAveCharWidth / 2;
    // Rounded down to even so that the tip sits exactly midway: a height of 13 becomes 12, and
    // with a gap of 3 the flat side runs from 3 to 9 with the point at 6.
    int cy = size.cy & ~1;
    int nFlatX = m_bExpanded ? rcText.left + size.cx - nHalf : rcText.right - size.cx + nHalf;
    int nTipX = m_bExpanded ? rcText.left : rcText.right;
    POINT pts[4] = { { nFlatX, rcText.top + nGap }, { nTipX, rcText.top + cy / 2 },
                     { nFlatX, rcText.top + cy - nGap }, { nFlatX, rcText.top + nGap } };
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(BLACK_BRUSH));
    ::Polygon(hDC, pts, 4);
    ::SelectObject(hDC, hOldBrush);
}

void COXToolTipWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    // Fetching the text again also refreshes m_bExpandable, which decides about the triangle
    // below.
    CString strText = m_pCurrentTool != NULL ? GetToolText(m_pCurrentTool) : CString();
    // EndPaint is needed on this way out too; without it the area would stay invalid and WM_PAINT
    // would keep coming.
    if (hDC == NULL || strText.IsEmpty())
    {
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    COLORREF clrBack = m_pCurrentTool->clrBackground == CLR_DEFAULT ? ::GetSysColor(COLOR_INFOBK)
                                                                     : m_pCurrentTool->clrBackground;
    COLORREF clrText = m_pCurrentTool->clrText == CLR_DEFAULT ? ::GetSysColor(COLOR_INFOTEXT)
                                                               : m_pCurrentTool->clrText;
    HBRUSH hBrush = ::CreateSolidBrush(clrBack);
    ::FillRect(hDC, &rc, hBrush);
    // Selected to obtain the original brush, which is put back before hBrush is deleted. The frame
    // is then drawn with a null brush so that Rectangle does not fill over the background.
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
    ::SetTextColor(hDC, clrText);
    HGDIOBJ hOldFont = m_font.GetSafeHandle() != NULL ? ::SelectObject(hDC, m_font.GetSafeHandle()) : NULL;

    ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    ::SelectObject(hDC, hOldPen);

    ::SetBkMode(hDC, TRANSPARENT);
    RECT rcText = { rc.left + m_rcMargins.left, rc.top + m_rcMargins.top, rc.right - m_rcMargins.right,
                    rc.bottom - m_rcMargins.bottom };
    ::DrawTextA(hDC, strText, strText.GetLength(), &rcText, m_nTextFormat);
    if (m_bExpandable)
        DrawTriangle(hDC, rcText);

    ::SelectObject(hDC, hOldBrush);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
    ::DeleteObject(hBrush);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT COXToolTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        OnTimer((UINT_PTR)wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnTipClicked();
        return 0;
    case WM_SETFOCUS:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // wParam is the window that lost the focus, possibly NULL; OnTipClicked hands the focus
        // back to it.
        m_hFocusWnd = (HWND)wParam;
        return lResult;
    }
    case WM_DESTROY:
        KillTimer(ShowTimerID);
        KillTimer(PollTimerID);
        break;
    case WM_SETTINGCHANGE:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // A font set by the application is left alone. SetTipFont compares with the new status
        // font, so the tip goes on following later changes.
        if (m_bDefaultFont)
        {
            const LOGFONTA* pFont = GetStatusFont();
            if (pFont != NULL)
                SetTipFont(pFont, TRUE);
        }
        return lResult;
    }
    case WM_MOUSEACTIVATE:
        // A click on the tip is still delivered but does not activate it, so the user's window
        // stays active.
        return MA_NOACTIVATE;
    case WM_SETFONT:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        LOGFONTA lf;
        // GetObject returns the number of bytes copied, so the comparison rejects handles that are
        // not fonts. The tip builds its own font from the description, and the caller's handle is
        // not kept; a zero or unusable handle brings back the status font.
        if (wParam != 0 && ::GetObjectA((HGDIOBJ)wParam, sizeof(lf), &lf) == sizeof(lf))
        {
            SetTipFont(&lf, TRUE);
        }
        else
        {
            const LOGFONTA* pFont = GetStatusFont();
            if (pFont != NULL)
                SetTipFont(pFont, TRUE);
        }
        return lResult;
    }
    case WM_GETFONT:
        return (LRESULT)m_font.GetSafeHandle();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
