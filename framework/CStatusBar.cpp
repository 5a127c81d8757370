/*
 * Runs a status bar whose real state is the m_pPanes array; the common control only displays it.
 * SetIndicators builds the array, the pane setters change it, and UpdateAllPanes or SetPaneText
 * pushes widths and texts to the window. During command updates a small CCmdUI subclass turns
 * handler calls into pane styles and texts. Window text messages are redirected to the first
 * ID_SEPARATOR pane, so the message line is set and read like a window title.
 */
#include "framework/CStatusBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CCmdUI.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DRAWITEM_REFLECT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

CStatusBar::CStatusBar() : m_pPanes(NULL)
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

CStatusBar::~CStatusBar()
{
    // The window goes before the panes, since messages sent while it is destroyed can still reach
    // handlers that read them. It is destroyed only if it is mapped to this object.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    delete[] m_pPanes;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The CBRS_ bits describe the bar to the framework and are kept in m_dwStyle; they are masked
    // out of the window style, where the same bits would mean something else. The CCS_ styles stop
    // the control from placing and sizing itself.
    m_dwStyle = dwStyle & CBRS_ALL;
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                       CCS_NODIVIDER | CCS_NORESIZE;
    // A grip only where the frame can be sized.
    if (pParentWnd != NULL && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwWndStyle |= SBARS_SIZEGRIP;
    // Starts empty; the size comes from later layout.
    CRect rect(0, 0, 0, 0);
    return CWnd::Create(STATUSCLASSNAMEA, NULL, dwWndStyle, rect, pParentWnd, nID);
}

// Replaces all panes. A string that fails to load makes the result FALSE, but the remaining panes
// are still set up.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The limit keeps the pane edges within the 256 entries of UpdateAllPanes and the index within
    // the low byte of SB_SETTEXT's parameter.
    if (nIDCount < 0 || nIDCount > 255)
        return FALSE;
    // The new array is allocated before the old one is deleted, so a shortage of memory leaves the
    // bar unchanged.
    Pane* pPanes = new (std::nothrow) Pane[nIDCount > 0 ? nIDCount : 1];
    if (pPanes == NULL)
        return FALSE;
    delete[] m_pPanes;
    m_pPanes = pPanes;
    m_nCount = nIDCount;

    HDC hDC = ::GetDC(m_hWnd);
    // Texts must be measured in the control's own font; a fresh DC has the system font selected.
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; i++)
    {
        Pane& pane = m_pPanes[i];
        pane.nID = lpIDArray != NULL ? lpIDArray[i] : 0;
        pane.nStyle = 0;
        pane.cxText = 0;
        if (pane.nID != ID_SEPARATOR)
        {
            if (!pane.strText.LoadString(pane.nID))
                bResult = FALSE;
            SIZE size = { 0, 0 };
            if (hDC != NULL && !pane.strText.IsEmpty())
                ::GetTextExtentPoint32A(hDC, pane.strText, pane.strText.GetLength(), &size);
            pane.cxText = size.cx;
        }
        else
        {
            // The message pane takes what the others leave.
            pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        }
    }
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
    if (hDC != NULL)
        ::ReleaseDC(m_hWnd, hDC);
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

// The two flags are independent: resizing needs only the edges, a style change only the texts.
// Does nothing before the window exists or without panes.
void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == NULL || m_nCount == 0)
        return;
    if (bUpdateRects)
    {
        CRect rect;
        GetClientRect(&rect);
        int cxBorder = 4;
        int cxFixed = 0;
        int nStretch = -1;
        for (int i = 0; i < m_nCount; i++)
        {
            // Only the first stretching pane stretches; a further one counts with its fixed width.
            if ((m_pPanes[i].nStyle & SBPS_STRETCH) && nStretch == -1)
                nStretch = i;
            else
                cxFixed += m_pPanes[i].cxText + cxBorder;
        }
        // In a client area 300 wide, a stretching pane followed by texts of 30 and 40 leaves 300 -
        // 34 - 44 = 222, so the right edges are 222, 256 and 300. If the fixed panes need more
        // than the width, the stretching pane shrinks to 0.
        int cxExtra = rect.Width() - cxFixed;
        int aRight[256];
        int x = 0;
        for (int i = 0; i < m_nCount; i++)
        {
            int cx = i == nStretch ? (cxExtra > 0 ? cxExtra : 0) : m_pPanes[i].cxText + cxBorder;
            x += cx;
            aRight[i] = x;
        }
        // Without a stretching pane the last one runs to the edge.
        if (nStretch == -1)
            aRight[m_nCount - 1] = -1;
        DefWindowProc(SB_SETPARTS, m_nCount, (LPARAM)aRight);
    }
    if (bUpdateText)
    {
        for (int i = 0; i < m_nCount; i++)
        {
            const Pane& pane = m_pPanes[i];
            UINT nFlags = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
            // A disabled pane shows blank but keeps its string, so enabling it brings the text
            // back.
            LPCSTR lpszText = (pane.nStyle & SBPS_DISABLED) ? "" : (LPCSTR)pane.strText;
            // For an owner-drawn pane the last parameter is the owner's data rather than a string;
            // the pane index is passed.
            if (pane.nStyle & SBPS_OWNERDRAW)
                DefWindowProc(SB_SETTEXTA, (WPARAM)(i | nFlags), (LPARAM)i);
            else
                DefWindowProc(SB_SETTEXTA, (WPARAM)(i | nFlags), (LPARAM)lpszText);
        }
    }
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++)
    {
        if (m_pPanes[i].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_pPanes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // An invalid index or a failed query gives an empty rectangle, so the caller never reads stale
    // values.
    if (!IsValidIndex(nIndex) || !::SendMessageA(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    if (IsValidIndex(nIndex))
        rString = m_pPanes[nIndex].strText;
    else
        rString.Empty();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString str;
    GetPaneText(nIndex, str);
    return str;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (!IsValidIndex(nIndex))
        return FALSE;
    Pane& pane = m_pPanes[nIndex];
    if (lpszNewText == NULL)
        lpszNewText = "";
    // Leaving early on equal text spares the control a needless repaint.
    if (pane.strText == lpszNewText)
        return TRUE;
    pane.strText = lpszNewText;
    // Without bUpdate, or before the window exists, only the stored text changes; UpdateAllPanes
    // can show it later.
    if (m_hWnd != NULL && bUpdate)
    {
        UINT nFlags = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
        if (pane.nStyle & SBPS_OWNERDRAW)
            DefWindowProc(SB_SETTEXTA, (WPARAM)(nIndex | nFlags), (LPARAM)nIndex);
        else
            DefWindowProc(SB_SETTEXTA, (WPARAM)(nIndex | nFlags),
                          (LPARAM)((pane.nStyle & SBPS_DISABLED) ? "" : (LPCSTR)pane.strText));
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (!IsValidIndex(nIndex))
    {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    nID = m_pPanes[nIndex].nID;
    nStyle = m_pPanes[nIndex].nStyle;
    cxWidth = m_pPanes[nIndex].cxText;
}

// The width is that of the text alone, as UpdateAllPanes adds 4 for the border. A negative width
// becomes 0.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!IsValidIndex(nIndex))
        return;
    m_pPanes[nIndex].nID = nID;
    m_pPanes[nIndex].nStyle = nStyle;
    m_pPanes[nIndex].cxText = cxWidth > 0 ? cxWidth : 0;
    UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_pPanes[nIndex].nStyle : 0;
}

// Refreshes texts only, since the drawing flags travel with the text. Leaving early on an equal
// style matters because command updates call this repeatedly.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (!IsValidIndex(nIndex) || m_pPanes[nIndex].nStyle == nStyle)
        return;
    m_pPanes[nIndex].nStyle = nStyle;
    UpdateAllPanes(FALSE, TRUE);
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Bars painted by someone else hand every pane here: a plain bar keeps
    // its texts. Derived bars draw their owner-drawn panes themselves.
    if (lpDrawItemStruct == NULL || lpDrawItemStruct->hDC == NULL || (int)lpDrawItemStruct->itemID >= m_nCount)
        return;
    CString strText;
    GetPaneText((int)lpDrawItemStruct->itemID, strText);
    HDC hDC = lpDrawItemStruct->hDC;
    HFONT hFont = m_hWnd != NULL ? (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0) : NULL;
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    // The DC belongs to the sender, so font, background mode and text colour are put back after
    // drawing.
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF crOld = ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNTEXT));
    RECT rect = lpDrawItemStruct->rcItem;
    ::DrawTextA(hDC, strText, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // As high as the text and the control's frame need.
    TEXTMETRICA tm;
    ZeroMemory(&tm, sizeof(tm));
    HDC hDC = ::GetDC(m_hWnd);
    // Measures in the control's font for the same reason as SetIndicators.
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    ::GetTextMetricsA(hDC, &tm);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);
    CRect rect(0, 0, 0, 0);
    // Run on an empty rectangle, this leaves the insets as a negative height, so the subtraction
    // below adds them to the bar.
    CalcInsideRect(rect, bHorz);
    // A font 13 high with 3 of internal leading needs 13 - 3 + 4 = 14, which is raised to the
    // minimum of 16.
    int cyText = tm.tmHeight - tm.tmInternalLeading + 4;
    if (cyText < 16)
        cyText = 16;
    size.cy = cyText - rect.Height();
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Indicator panes show their text only while their rule enables them.
    class CStatusCmdUI : public CCmdUI
    {
    public:
        virtual void Enable(BOOL bOn)
        {
            m_bEnableChanged = TRUE;
            CStatusBar* pBar = (CStatusBar*)m_pOther;
            // Clears the disabled bit first, then sets it again only for bOn FALSE, so the pane's
            // other style bits survive.
            UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
            pBar->SetPaneStyle((int)m_nIndex, bOn ? nStyle : nStyle | SBPS_DISABLED);
        }
        virtual void SetCheck(int nCheck)
        {
            CStatusBar* pBar = (CStatusBar*)m_pOther;
            // A checked pane is drawn raised, an unchecked one without that flag.
            UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
            pBar->SetPaneStyle((int)m_nIndex, nCheck ? nStyle | SBPS_POPOUT : nStyle);
        }
        virtual void SetText(LPCSTR lpszText) { ((CStatusBar*)m_pOther)->SetPaneText((int)m_nIndex, lpszText); }
    };
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_nCount;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = m_pPanes[state.m_nIndex].nID;
        // Message panes have no command to ask about; their text is set directly.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Child controls placed on the bar get their update too.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CStatusBar::OnPaint()
{
    Default();
}

BOOL CStatusBar::OnEraseBkgnd(CDC*)
{
    return (BOOL)Default();
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // Edges are client coordinates, so the stretching pane must be measured again; the texts have
    // not changed.
    UpdateAllPanes(TRUE, FALSE);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return FALSE;
    // SetPaneText stores the string as well, so it survives later calls to UpdateAllPanes.
    return SetPaneText(nIndex, (LPCSTR)lParam);
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    LPSTR lpszDest = (LPSTR)lParam;
    if (lpszDest == NULL || wParam == 0)
        return 0;
    lpszDest[0] = '\0';
    if (nIndex < 0)
        return 0;
    // wParam counts the terminator: with room for 6, "Ready to go" is cut to "Ready" and 5 is
    // returned.
    lstrcpynA(lpszDest, m_pPanes[nIndex].strText, (int)wParam);
    return lstrlenA(lpszDest);
}

// Gives the full stored length, even where OnGetText would cut the text to fit a buffer.
LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex < 0 ? 0 : m_pPanes[nIndex].strText.GetLength();
}
