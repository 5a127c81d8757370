/*
 * Runs a grid of value cells with an optional default button, custom button and tear-off strip, as
 * a modal popup or a floating window. After Create, Pick lays the bar out, shows it and pumps
 * messages; WindowProc feeds the input handlers, and PostResult reports to Pick's loop or, once
 * torn off, to the owner. Dragging the strip makes TearOff recreate the window with a caption.
 * Items share one numbering: 0 is the default button, 1 to m_nCells the cells, m_nCells + 1 the
 * custom button and -1 none.
 */
#include "toolkit/controls/COXPopupBar.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CMenu.h"
#include "framework/CMiniFrameWnd.h"
#include "framework/CPaintDC.h"
#include "framework/CWinThread.h"
#include "framework/CWindowDC.h"
#include "toolkit/controls/NonClientMetrics.h"
#include "toolkit/skins/COXToolkitSeam.h"

UINT WM_POPUPBAR_OK = ::RegisterWindowMessageA("_POPUPBAR_OK_");
UINT WM_POPUPBAR_CANCEL = ::RegisterWindowMessageA("_POPUPBAR_CANCEL_");
UINT WM_POPUPBAR_CUSTOMBUTTONPICKED = ::RegisterWindowMessageA("_POPUPBAR_CUSTOMBUTTONPICKED_");
UINT WM_POPUPBAR_TEAROFF = ::RegisterWindowMessageA("_POPUPBAR_TEAROFF_");

namespace {

const char s_szClassName[] = "PopupBarControl";

CString LoadText(UINT nID)
{
    char szText[256];
    int nLength = ::LoadStringA(AfxGetResourceHandle(), nID, szText, sizeof(szText));
    return nLength > 0 ? CString(szText, nLength) : CString();
}

}  // namespace

// A value of -1 means that nothing is chosen yet. Zero rows become one, since GetColumnCount
// divides by m_nRows. No window exists until Create.
COXPopupBar::COXPopupBar(UINT nCells, UINT nRows, DWORD dwDefault, int nCellWidth, int nCellHeight,
                         UINT nDefaultTextID, UINT nCustomTextID)
    : m_dwValue((DWORD)-1),
      m_nCells(nCells),
      m_nRows(nRows == 0 ? 1 : nRows),
      m_dwStyle(0),
      m_mapToolTips(10),
      m_dwDefault(dwDefault),
      m_nCellWidth(nCellWidth),
      m_nCellHeight(nCellHeight),
      m_strDefault(LoadText(nDefaultTextID)),
      m_strCustom(LoadText(nCustomTextID)),
      m_pOwner(NULL),
      m_nTimerID(0),
      m_bMouseTracking(TRUE),
      m_ptLastMouse(-1, -1),
      m_rcMargins(4, 2, 4, 2),
      m_rcCellInsets(0, 0, 0, 0),
      m_rcDefaultSpacing(0, 0, 0, 2),
      m_rcCustomSpacing(0, 2, 0, 0),
      m_rcTearOffSpacing(2, -1, 2, 2),
      m_nSelectedItem(-1),
      m_nHotItem(-1),
      m_rcWindow(0, 0, 0, 0),
      m_rcDefault(0, 0, 0, 0),
      m_rcCustom(0, 0, 0, 0),
      m_rcTearOff(0, 0, 0, 0),
      m_bPressed(FALSE),
      m_bTearOffArmed(FALSE),
      m_bTornOff(FALSE),
      m_hClassBrush(NULL)
{
}

// The window is destroyed here, while the object is still a COXPopupBar, so its own WindowProc
// receives WM_DESTROY and stops the timer.
COXPopupBar::~COXPopupBar()
{
    m_arrValues.RemoveAll();
    m_arrCellRects.RemoveAll();
    m_mapToolTips.RemoveAll();
    if (m_hWnd != NULL)
        DestroyWindow();
}

// Rounds up: 20 cells in 3 rows give 22 / 3 = 7 columns, the last row holding 6. Zero cells give 0
// columns.
UINT COXPopupBar::GetColumnCount() const
{
    return (m_nCells + m_nRows - 1) / m_nRows;
}

// Keeps its arguments because Pick and TearOff call it again with them when the bar changes
// between popup and floating window. m_bTornOff must be set before the call, as it selects the
// styles. On FALSE no window is left behind.
BOOL COXPopupBar::Create(CWnd* pOwner, DWORD dwStyle, HBRUSH hBrush)
{
    m_pOwner = pOwner;
    m_dwStyle = dwStyle;
    m_hClassBrush = hBrush;
    WNDCLASSA wc;
    memset(&wc, 0, sizeof(wc));
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = hBrush != NULL ? hBrush : (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = s_szClassName;
    // A class left by an earlier bar serves as well.
    if (!AfxRegisterClass(&wc))
        return FALSE;
    DWORD dwWndStyle = WS_POPUP;
    DWORD dwExStyle = WS_EX_DLGMODALFRAME;
    if (m_bTornOff)
    {
        dwWndStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE;
        dwExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;
    }
    if (!CreateEx(dwExStyle, s_szClassName, m_strFloatingTitle, dwWndStyle, 0, 0, 0, 0,
                  pOwner != NULL ? pOwner->GetSafeHwnd() : NULL, NULL))
        return FALSE;
    if (m_bTornOff)
    {
        HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE);
        if (hMenu != NULL)
        {
            ::DeleteMenu(hMenu, SC_RESTORE, MF_BYCOMMAND);
            ::DeleteMenu(hMenu, SC_MINIMIZE, MF_BYCOMMAND);
            ::DeleteMenu(hMenu, SC_MAXIMIZE, MF_BYCOMMAND);
            ::DeleteMenu(hMenu, SC_SIZE, MF_BYCOMMAND);
        }
    }
    m_nTimerID = SetTimer(TimerID, TimerPeriod);
    if (m_nTimerID == 0 || !m_tooltip.Create(this))
    {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// Copies the values. nCount may differ from m_nCells: Pick fills missing values with 0, and
// surplus ones belong to no cell. A floating bar is hidden first, since it was set up for the old
// values.
BOOL COXPopupBar::SetButtons(const DWORD* pValues, UINT nCount)
{
    if (m_bTornOff && m_hWnd != NULL)
        PostResult(WM_POPUPBAR_CANCEL);
    m_arrValues.SetSize(nCount);
    for (UINT i = 0; i < nCount; i++)
        m_arrValues[i] = pValues[i];
    return TRUE;
}

// pPairs holds nCount pairs of value and string id, so 2 * nCount entries: pair 1 is read from
// indexes 2 and 3. The texts reach the tooltip at the next SetupToolTips.
BOOL COXPopupBar::SetToolTipTexts(const DWORD* pPairs, UINT nCount)
{
    m_mapToolTips.RemoveAll();
    for (UINT i = 0; i < nCount; i++)
        m_mapToolTips[pPairs[2 * i]] = LoadText((UINT)pPairs[2 * i + 1]);
    return TRUE;
}

CRect COXPopupBar::GetItemRect(int nItem) const
{
    if (nItem == 0)
        return m_rcDefault;
    if (nItem == (int)m_nCells + 1)
        return m_rcCustom;
    if (nItem >= 1 && nItem <= (int)m_arrCellRects.GetSize())
        return CRect(m_arrCellRects[nItem - 1]);
    return CRect(0, 0, 0, 0);
}

// Margins, gaps and the tear-off strip give -1, as the strip is not an item.
int COXPopupBar::HitTest(POINT point) const
{
    if (HasDefault() && m_rcDefault.PtInRect(point))
        return 0;
    for (INT_PTR i = 0; i < m_arrCellRects.GetSize(); i++)
        if (::PtInRect(&m_arrCellRects[i], point))
            return (int)i + 1;
    if (HasCustom() && m_rcCustom.PtInRect(point))
        return (int)m_nCells + 1;
    return -1;
}

// The default wins over a cell with the same value. A value found nowhere is taken as a custom
// one: with 8 cells it gives item 9, or -1 without a custom button.
int COXPopupBar::IndexFromValue(DWORD dwValue) const
{
    if (dwValue == (DWORD)-1)
        return -1;
    if (HasDefault() && dwValue == m_dwDefault)
        return 0;
    // Only the cells shown count; values beyond them are spares.
    INT_PTR nCells = (INT_PTR)m_nCells < m_arrValues.GetSize() ? (INT_PTR)m_nCells : m_arrValues.GetSize();
    for (INT_PTR i = 0; i < nCells; i++)
        if (m_arrValues[i] == dwValue)
            return (int)i + 1;
    return HasCustom() ? (int)m_nCells + 1 : -1;
}

void COXPopupBar::CreateBarFont()
{
    if (m_font.GetSafeHandle() != NULL)
        return;
    NONCLIENTMETRICSA ncm;
    if (OXGetNonClientMetrics(&ncm))
        m_font.CreateFontIndirect(&ncm.lfMessageFont);
    if (m_font.GetSafeHandle() == NULL)
        m_font.Attach(::GetStockObject(DEFAULT_GUI_FONT));
}

// Stacks the tear-off strip, default button, cells and custom button from top to bottom in client
// coordinates, adding each optional block to nHeight. m_rcWindow gets only the outer size at
// origin 0, 0; PositionWindow moves it to its place on the screen. It must run again whenever
// m_bTornOff changes, as the caption adds to the height.
void COXPopupBar::CalcLayout()
{
    m_rcWindow.SetRectEmpty();
    m_rcDefault.SetRectEmpty();
    m_rcCustom.SetRectEmpty();
    m_rcTearOff.SetRectEmpty();
    m_arrCellRects.RemoveAll();
    int nCols = (int)GetColumnCount();
    int fx = ::GetSystemMetrics(SM_CXDLGFRAME), fy = ::GetSystemMetrics(SM_CYDLGFRAME);
    int nCellW = m_nCellWidth + m_rcCellInsets.left + m_rcCellInsets.right;
    int nCellH = m_nCellHeight + m_rcCellInsets.top + m_rcCellInsets.bottom;
    int nCaption = m_bTornOff ? ::GetSystemMetrics(SM_CYSMCAPTION) : 0;
    int nWidth = nCols * nCellW + 2 * fx + m_rcMargins.left + m_rcMargins.right;
    int nHeight = (int)m_nRows * nCellH + 2 * fy + m_rcMargins.top + m_rcMargins.bottom + nCaption;
    int nClientWidth = nWidth - 2 * fx;
    CreateBarFont();

    CWindowDC dc(m_hWnd != NULL ? this : NULL);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), m_font.GetSafeHandle());
    int nTearOffBlock = 0;
    if (HasTearOff())
    {
        m_rcTearOff.SetRect(m_rcMargins.left + m_rcTearOffSpacing.left,
                            m_rcMargins.top + m_rcTearOffSpacing.top,
                            nClientWidth - m_rcMargins.right - m_rcTearOffSpacing.right, 0);
        m_rcTearOff.bottom = m_rcTearOff.top + TearOffHeight;
        nTearOffBlock = TearOffHeight + m_rcTearOffSpacing.bottom + m_rcTearOffSpacing.top;
        nHeight += nTearOffBlock;
    }
    int nDefaultBlock = 0;
    if (HasDefault())
    {
        CRect rcText(0, 0, nClientWidth, 0);
        ::DrawTextA(dc.GetSafeHdc(), m_strDefault, -1, &rcText, DT_CALCRECT | DT_SINGLELINE);
        // The extra 8 pixels are the 4 on each side that the frame drawing takes off before the
        // text.
        int nButton = rcText.Height() + 8;
        m_rcDefault.SetRect(m_rcMargins.left + m_rcDefaultSpacing.left, m_rcMargins.top,
                            nClientWidth - m_rcMargins.right - m_rcDefaultSpacing.right, m_rcMargins.top + nButton);
        m_rcDefault.OffsetRect(0, nTearOffBlock);
        nDefaultBlock = nButton + m_rcDefaultSpacing.bottom;
        nHeight += nDefaultBlock;
    }
    if (HasCustom())
    {
        CRect rcText(0, 0, nClientWidth, 0);
        ::DrawTextA(dc.GetSafeHdc(), m_strCustom, -1, &rcText, DT_CALCRECT | DT_SINGLELINE);
        int nButton = rcText.Height() + 8;
        // nHeight covers everything above by now, so this block must come after the others. With
        // margins of 2 and two rows of 16, the client height is 36 and the cells end at 34; a top
        // spacing of 2 puts the button at 36 - 2 + 2 = 36.
        int nTop = nHeight - 2 * fy - nCaption - m_rcMargins.top + m_rcCustomSpacing.top;
        m_rcCustom.SetRect(m_rcMargins.left + m_rcCustomSpacing.left, nTop,
                           nClientWidth - m_rcMargins.right - m_rcCustomSpacing.right, nTop + nButton);
        nHeight += nButton + m_rcCustomSpacing.top;
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    int x0 = m_rcMargins.left + m_rcCellInsets.left;
    int y0 = m_rcMargins.top + m_rcCellInsets.top + nDefaultBlock + nTearOffBlock;
    m_arrCellRects.SetSize(m_nCells);
    for (UINT k = 0; k < m_nCells; k++)
    {
        // Cells fill row by row: with 4 columns, cell 9 lands in row 2, column 1. The step
        // includes the insets, the rectangle does not.
        int nRow = (int)k / nCols, nCol = (int)k % nCols;
        RECT rc = {x0 + nCol * nCellW, y0 + nRow * nCellH, 0, 0};
        rc.right = rc.left + m_nCellWidth;
        rc.bottom = rc.top + m_nCellHeight;
        m_arrCellRects[k] = rc;
    }
    m_rcWindow.SetRect(0, 0, nWidth, nHeight);
}

// Places a bar of the given size next to the anchor and inside rcWork. Alignments 0 to 7 use the
// table; other values start from *pPos. FALSE means that it does not fit, and *pPos is then
// unchanged.
BOOL COXPopupBar::CalcPosition(UINT nAlignment, const RECT& rcAnchor, int dx, int dy, SIZE size,
                               const RECT& rcWork, POINT* pPos)
{
    if (size.cx > rcWork.right - rcWork.left || size.cy > rcWork.bottom - rcWork.top)
        return FALSE;
    int w = size.cx, h = size.cy;
    // The places beside the anchor: left of it, right of it, on its left edge, on its right
    // edge; above it, below it, on its top edge, on its bottom edge.
    enum { Left, Right, LeftEdge, RightEdge };
    enum { Above, Below, TopEdge, BottomEdge };
    const int xs[4] = {rcAnchor.left - w - dx, rcAnchor.right + dx, rcAnchor.left + dx, rcAnchor.right - w - dx};
    const int ys[4] = {rcAnchor.top - h - dy, rcAnchor.bottom + dy, rcAnchor.top + dy, rcAnchor.bottom - h - dy};
    // Per alignment: the first place and, on the axis that has one, the alternative.
    struct Placement
    {
        int x, y;
        BOOL bAltX;
        int nAlt;
    };
    static const Placement placements[8] = {
        {Left, TopEdge, TRUE, Right},      {Right, TopEdge, TRUE, Left},
        {LeftEdge, Above, FALSE, Below},   {LeftEdge, Below, FALSE, Above},
        {Left, BottomEdge, TRUE, Right},   {Right, BottomEdge, TRUE, Left},
        {RightEdge, Above, FALSE, Below},  {RightEdge, Below, FALSE, Above},
    };
    POINT pos = *pPos;
    if (nAlignment < 8)
    {
        const Placement& place = placements[nAlignment];
        pos.x = xs[place.x];
        pos.y = ys[place.y];
        // Only the axis with an alternative decides; the other is shifted back inside below.
        BOOL bFits = place.bAltX ? pos.x >= rcWork.left && pos.x + w <= rcWork.right
                                 : pos.y >= rcWork.top && pos.y + h <= rcWork.bottom;
        // With a work area starting at 0, an anchor from 10 to 30, a width of 86 and dx 0, Left
        // gives -76, so Right is tried and gives 30.
        if (!bFits)
        {
            int nAlt = place.bAltX ? xs[place.nAlt] : ys[place.nAlt];
            BOOL bAltFits = place.bAltX ? nAlt >= rcWork.left && nAlt + w <= rcWork.right
                                        : nAlt >= rcWork.top && nAlt + h <= rcWork.bottom;
            if (!bAltFits)
                return FALSE;
            (place.bAltX ? pos.x : pos.y) = nAlt;
        }
    }
    if (pos.x < rcWork.left)
        pos.x = rcWork.left;
    if (pos.y < rcWork.top)
        pos.y = rcWork.top;
    if (pos.x + w > rcWork.right)
        pos.x = rcWork.right - w;
    if (pos.y + h > rcWork.bottom)
        pos.y = rcWork.bottom - h;
    *pPos = pos;
    return TRUE;
}

// A topmost main window may cover the task bar, so the bar then gets the whole desktop; the
// desktop also serves if the work area cannot be read.
CRect COXPopupBar::GetWorkArea() const
{
    CRect rcWork;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->GetSafeHwnd() != NULL && (pMain->GetExStyle() & WS_EX_TOPMOST))
        ::GetWindowRect(::GetDesktopWindow(), &rcWork);
    else if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0))
        ::GetWindowRect(::GetDesktopWindow(), &rcWork);
    return rcWork;
}

// Needs the size from CalcLayout. Without lpAnchor the owner's window is the anchor, and without
// an owner window an empty rectangle at 0, 0. The present window position is the start for
// alignments outside the table.
BOOL COXPopupBar::PositionWindow(UINT nAlignment, LPCRECT lpAnchor, int dx, int dy)
{
    CRect rcAnchor;
    if (lpAnchor != NULL)
        rcAnchor = *lpAnchor;
    else if (m_pOwner != NULL && m_pOwner->GetSafeHwnd() != NULL)
        m_pOwner->GetWindowRect(&rcAnchor);
    else
        rcAnchor.SetRectEmpty();
    CRect rcNow(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetWindowRect(&rcNow);
    POINT pos = rcNow.TopLeft();
    if (!CalcPosition(nAlignment, rcAnchor, dx, dy, m_rcWindow.Size(), GetWorkArea(), &pos))
        return FALSE;
    m_rcWindow.OffsetRect(pos.x - m_rcWindow.left, pos.y - m_rcWindow.top);
    return TRUE;
}

// Replaces the whole set of tools and must follow CalcLayout, whose rectangles it registers. Tool
// ids are not item numbers: the cell at index i has i + 1, the default button m_nCells + 1, the
// custom button m_nCells + 2 and the strip m_nCells + 3.
void COXPopupBar::SetupToolTips()
{
    if (m_tooltip.m_hWnd == NULL)
        return;
    while (m_tooltip.GetToolCount() > 0)
    {
        TOOLINFOA ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        // Index 0 is asked each time because a deletion moves the rest up; a failed query ends the
        // loop, which could otherwise spin without deleting anything.
        if (!m_tooltip.SendMessage(TTM_ENUMTOOLSA, 0, (LPARAM)&ti))
            break;
        m_tooltip.SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    INT_PTR nCells = (INT_PTR)m_nCells < m_arrValues.GetSize() ? (INT_PTR)m_nCells : m_arrValues.GetSize();
    for (INT_PTR i = 0; i < nCells && i < m_arrCellRects.GetSize(); i++)
    {
        CString strText;
        if (m_mapToolTips.Lookup(m_arrValues[i], strText) && !strText.IsEmpty())
            m_tooltip.AddTool(this, strText, &m_arrCellRects[i], (UINT_PTR)i + 1);
    }
    if (HasDefault() && !m_strDefault.IsEmpty())
        m_tooltip.AddTool(this, m_strDefault, &m_rcDefault, m_nCells + 1);
    if (HasCustom() && !m_strCustom.IsEmpty())
        m_tooltip.AddTool(this, m_strCustom, &m_rcCustom, m_nCells + 2);
    if (HasTearOff() && !m_strTearOffTip.IsEmpty())
        m_tooltip.AddTool(this, m_strTearOffTip, &m_rcTearOff, m_nCells + 3);
}

// Shows the bar and runs its own message loop until a result arrives or the capture is lost. TRUE
// means that a value was picked, directly or through OnCustomButton; a cancel, a tear-off or a
// failure to show the bar gives FALSE. The window from Create must exist.
BOOL COXPopupBar::Pick(UINT nAlignment, LPCRECT lpAnchor, int dx, int dy)
{
    if (m_bTornOff)
    {
        // A floating bar returns to a popup by being created anew; the flag is cleared first
        // because Create reads it.
        DestroyWindow();
        m_bTornOff = FALSE;
        if (!Create(m_pOwner, m_dwStyle, m_hClassBrush))
            return FALSE;
    }
    if (m_hWnd == NULL)
        return FALSE;
    INT_PTR nOld = m_arrValues.GetSize();
    if (nOld < (INT_PTR)m_nCells)
    {
        m_arrValues.SetSize(m_nCells);
        for (INT_PTR i = nOld; i < (INT_PTR)m_nCells; i++)
            m_arrValues[i] = 0;
    }
    CalcLayout();
    if (!PositionWindow(nAlignment, lpAnchor, dx, dy))
        return FALSE;
    m_nHotItem = -1;
    // The first mouse move of this pick finds its item even where the last pick ended.
    m_ptLastMouse = CPoint(-1, -1);
    m_nSelectedItem = IndexFromValue(m_dwValue);
    SetupToolTips();
    if (m_tooltip.m_hWnd != NULL)
        m_tooltip.Activate((m_dwStyle & POPUP_NOTOOLTIPS) == 0);
    SetWindowPos(NULL, m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);

    // With no focus window, Windows sends plain keys as WM_SYSKEYDOWN and WM_SYSKEYUP to the
    // active window. The loop below therefore handles these itself instead of dispatching them.
    HWND hOldFocus = ::SetFocus(NULL);
    // The capture brings clicks outside the bar here, which OnButtonDown turns into a cancel.
    SetCapture();
    m_bPressed = FALSE;
    PickResult nResult = ResultNone;
    BOOL bClick = FALSE;
    POINT ptClick = {0, 0};
    WPARAM nClickFlags = 0;
    MSG msg;
    for (;;)
    {
        BOOL bGot = ::GetMessageA(&msg, NULL, 0, 0);
        if (bGot == 0)
        {
            // Leave the quit message for the loop that owns it.
            ::PostQuitMessage((int)msg.wParam);
            nResult = ResultCancel;
            break;
        }
        if (bGot == -1)
        {
            nResult = ResultCancel;
            break;
        }
        if (m_tooltip.m_hWnd != NULL)
            m_tooltip.RelayEvent(&msg);
        // Losing the capture leaves nResult at ResultNone: the bar closes, Pick returns FALSE and
        // no click is passed on.
        if (::GetCapture() != m_hWnd)
            break;
        if (msg.message == WM_SYSKEYUP)
            OnKeyUp((UINT)msg.wParam);
        else if (msg.message == WM_SYSKEYDOWN)
            OnKeyDown((UINT)msg.wParam);
        else if (msg.message == WM_POPUPBAR_OK)
            nResult = ResultOK;
        else if (msg.message == WM_POPUPBAR_CANCEL)
            nResult = ResultCancel;
        else if (msg.message == WM_POPUPBAR_CUSTOMBUTTONPICKED)
        {
            nResult = ResultCustom;
            break;
        }
        else if (msg.message == WM_POPUPBAR_TEAROFF)
        {
            nResult = ResultTearOff;
            break;
        }
        else
        {
            if (msg.message == WM_LBUTTONDOWN)
            {
                // Remembered before the dispatch, because OnButtonDown only posts the cancel,
                // which the loop reads in a later round. The coordinates are signed: under capture
                // they can lie left of or above the window.
                bClick = TRUE;
                ptClick.x = (short)LOWORD(msg.lParam);
                ptClick.y = (short)HIWORD(msg.lParam);
                ::ClientToScreen(msg.hwnd, &ptClick);
                nClickFlags = msg.wParam;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (nResult != ResultNone)
            break;
    }
    // TearOff still needs the bar in place as the start of the drag; with any other result it is
    // hidden before OnCustomButton can run.
    if (nResult != ResultTearOff)
        ShowWindow(SW_HIDE);
    BOOL bReturn = FALSE;
    if (nResult == ResultOK)
        bReturn = TRUE;
    else if (nResult == ResultCustom)
        bReturn = OnCustomButton();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (hOldFocus != NULL && ::IsWindow(hOldFocus))
        ::SetFocus(hOldFocus);
    m_bPressed = FALSE;

    CRect rcBar;
    GetWindowRect(&rcBar);
    if (nResult == ResultCancel && bClick && !rcBar.PtInRect(ptClick))
    {
        // The click that cancelled the bar belongs to the window under it.
        HWND hTarget = ::WindowFromPoint(ptClick);
        if (hTarget != NULL && hTarget != m_hWnd)
        {
            // A client hit is passed on with client coordinates, another hit as a non-client click
            // with the hit code and screen coordinates. Both are posted, so a target on this
            // thread handles them only when messages are pumped again.
            LRESULT nHit = ::SendMessageA(hTarget, WM_NCHITTEST, 0, MAKELPARAM(ptClick.x, ptClick.y));
            if (nHit == HTCLIENT)
            {
                POINT pt = ptClick;
                ::ScreenToClient(hTarget, &pt);
                ::PostMessageA(hTarget, WM_LBUTTONDOWN, nClickFlags, MAKELPARAM(pt.x, pt.y));
            }
            else
                ::PostMessageA(hTarget, WM_NCLBUTTONDOWN, (WPARAM)nHit, MAKELPARAM(ptClick.x, ptClick.y));
        }
    }
    // Comes last because it runs a loop of its own and recreates the window; focus and capture are
    // settled by then.
    if (nResult == ResultTearOff)
        TearOff();
    return bReturn;
}

// Reports a result in the way the current mode needs: a popup posts it to itself for Pick's loop,
// while a floating bar acts on it at once, as no such loop runs.
void COXPopupBar::PostResult(UINT nMessage)
{
    if (!m_bTornOff)
    {
        PostMessage(nMessage);
        return;
    }
    if (nMessage == WM_POPUPBAR_CUSTOMBUTTONPICKED)
    {
        if (!OnCustomButton())
            return;
    }
    else if (nMessage == WM_POPUPBAR_CANCEL)
    {
        m_bMouseTracking = FALSE;
        ShowWindow(SW_HIDE);
        return;
    }
    if (m_pOwner != NULL && m_pOwner->GetSafeHwnd() != NULL)
        m_pOwner->PostMessage(WM_OX_VALUEPICKED, 0, (LPARAM)m_hWnd);
}

// The value is stored before the result is posted, so the receiver finds it in place. The custom
// item leaves value and selection alone; -1 and other numbers outside the items are ignored.
void COXPopupBar::PickItem(int nItem)
{
    if (nItem == (int)m_nCells + 1)
    {
        PostResult(WM_POPUPBAR_CUSTOMBUTTONPICKED);
        return;
    }
    if (nItem < 0 || nItem > (int)m_nCells)
        return;
    SetSelectedItem(nItem);
    if (nItem == 0)
        m_dwValue = m_dwDefault;
    else if (nItem - 1 < m_arrValues.GetSize())
        m_dwValue = m_arrValues[nItem - 1];
    PostResult(WM_POPUPBAR_OK);
}

// Tells whether the custom button produced a value; FALSE makes Pick return FALSE and keeps a
// floating bar from notifying its owner.
BOOL COXPopupBar::OnCustomButton()
{
    return FALSE;
}

void COXPopupBar::InvalidateItem(int nItem)
{
    if (nItem < 0 || m_hWnd == NULL)
        return;
    CRect rc = GetItemRect(nItem);
    if (!rc.IsRectEmpty())
        InvalidateRect(&rc, FALSE);
}

void COXPopupBar::ChangeItem(int& nField, int nItem)
{
    if (nField == nItem)
        return;
    int nOld = nField;
    nField = nItem;
    InvalidateItem(nOld);
    InvalidateItem(nItem);
}

void COXPopupBar::SetHotItem(int nItem)
{
    ChangeItem(m_nHotItem, nItem);
}

void COXPopupBar::SetSelectedItem(int nItem)
{
    ChangeItem(m_nSelectedItem, nItem);
}

// Finds the next hot item without setting it. With 8 cells in 4 columns, a default button and a
// custom one, Down from 2 gives 6 and from 6 the custom item 9; Up from 9 gives 8, from 6 gives 2,
// and from 2 the default item 0. Without a custom button, Down from 6 wraps to the first item.
int COXPopupBar::NavigateItem(UINT nKey, BOOL bShift) const
{
    int nHot = m_nHotItem, nFirst = FirstItem(), nLast = LastItem();
    int nCols = (int)GetColumnCount();
    int nCustom = (int)m_nCells + 1;
    switch (nKey)
    {
    case VK_DOWN:
    {
        if (nHot == -1 || nHot == nLast)
            return nFirst;
        if (nHot == 0)
            return 1;
        int nNext = nHot + nCols;
        if (!HasCustom() && nNext > nLast)
            return nFirst;
        if (HasCustom() && nNext >= nLast)
            return nCustom;
        return nNext;
    }
    case VK_UP:
        if (nHot == -1 || nHot == nFirst || (!HasDefault() && nHot <= nCols))
            return nLast;
        if (HasCustom() && nHot == nCustom)
            return (int)m_nCells;
        if (nHot > nCols || !HasDefault())
            return nHot - nCols;
        return 0;
    case VK_RIGHT:
        return nHot == -1 || nHot == nLast ? nFirst : nHot + 1;
    case VK_LEFT:
        return nHot == -1 || nHot == nFirst ? nLast : nHot - 1;
    case VK_TAB:
        // Tab moves between the groups, not the cells: default button, grid, custom button.
        // Leaving the grid skips its remaining cells.
        if (!bShift)
        {
            if (nHot == 0)
                return 1;
            if (nHot >= 1 && nHot <= (int)m_nCells)
                return HasCustom() ? nCustom : nFirst;
            return nFirst;
        }
        if (nHot >= 1 && nHot <= (int)m_nCells)
            return HasDefault() ? 0 : HasCustom() ? nCustom : 1;
        if (nHot == 0)
            return HasCustom() ? nCustom : 1;
        if (nHot == nCustom)
            return 1;
        return nFirst;
    }
    return nHot;
}

void COXPopupBar::OnKeyDown(UINT nKey)
{
    // The pointer may rest outside a floating bar; without this, OnTimer would clear the item just
    // chosen by one of these keys.
    if (m_bTornOff && (nKey == VK_DOWN || nKey == VK_UP || nKey == VK_RIGHT || nKey == VK_TAB ||
                       nKey == VK_RETURN || nKey == VK_SPACE))
        m_bMouseTracking = FALSE;
    switch (nKey)
    {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
        SetHotItem(NavigateItem(nKey, FALSE));
        break;
    case VK_TAB:
        SetHotItem(NavigateItem(nKey, ::GetKeyState(VK_SHIFT) < 0));
        break;
    case VK_RETURN:
        // Return picks on the press, Space on the release in OnKeyUp. Only a popup is cancelled
        // when no item is hot.
        if (m_nHotItem != -1)
            PickItem(m_nHotItem);
        else if (!m_bTornOff)
            PostResult(WM_POPUPBAR_CANCEL);
        break;
    case VK_SPACE:
        if (m_nHotItem != -1 && !m_bPressed)
        {
            m_bPressed = TRUE;
            InvalidateItem(m_nHotItem);
        }
        break;
    }
}

void COXPopupBar::OnKeyUp(UINT nKey)
{
    if (nKey == VK_ESCAPE)
        PostResult(WM_POPUPBAR_CANCEL);
    else if (nKey == VK_SPACE)
    {
        m_bPressed = FALSE;
        if (m_nHotItem != -1)
            PickItem(m_nHotItem);
        else if (!m_bTornOff)
            PostResult(WM_POPUPBAR_CANCEL);
    }
}

// Coordinates are relative to the client area and, under capture, may lie outside the window.
// Inside, the press takes effect on release; outside, a popup is cancelled.
void COXPopupBar::OnButtonDown(int x, int y)
{
    CPoint pt(x, y);
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    CRect rcBar;
    GetWindowRect(&rcBar);
    if (rcBar.PtInRect(ptScreen))
    {
        m_bPressed = TRUE;
        InvalidateItem(HitTest(pt));
    }
    else if (!m_bTornOff)
        PostResult(WM_POPUPBAR_CANCEL);
    // Arms only; OnMouseMove requests the tear-off when the pointer leaves the strip.
    if (HasTearOff() && m_rcTearOff.PtInRect(pt))
        m_bTearOffArmed = TRUE;
}

void COXPopupBar::OnButtonUp(int, int)
{
    m_bTearOffArmed = FALSE;
    // Without a press seen by the bar a release does nothing, so letting go of the button that
    // opened the bar picks nothing.
    if (m_bPressed)
    {
        if (m_nHotItem != -1)
            PickItem(m_nHotItem);
        else if (!m_bTornOff)
            PostResult(WM_POPUPBAR_CANCEL);
    }
    m_bPressed = FALSE;
}

void COXPopupBar::OnMouseMove(CPoint point)
{
    if (m_bTornOff)
        m_bMouseTracking = TRUE;
    if (m_bTearOffArmed && !m_rcTearOff.PtInRect(point))
    {
        m_bTearOffArmed = FALSE;
        PostMessage(WM_POPUPBAR_TEAROFF);
    }
    // Windows can send WM_MOUSEMOVE without movement; ignoring it keeps a hot item chosen by key.
    if (point != m_ptLastMouse)
    {
        m_ptLastMouse = point;
        SetHotItem(HitTest(point));
    }
}

// A floating bar has no capture and gets no move message once the pointer is outside, so the timer
// clears the hot item. It never sets one; OnMouseMove does.
void COXPopupBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TimerID || !m_bTornOff || !m_bMouseTracking)
        return;
    POINT pt;
    COXToolkitSeam::Get()->GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (HitTest(pt) == -1)
        SetHotItem(-1);
}

// Fills the whole client area, because WindowProc answers WM_ERASEBKGND without painting. A class
// brush of up to COLOR_MENUBAR + 1 is a colour index plus one: 16 means index 15, COLOR_BTNFACE.
void COXPopupBar::DrawBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    HBRUSH hBrush = (HBRUSH)::GetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND);
    if (hBrush == NULL)
        hBrush = ::GetSysColorBrush(COLOR_BTNFACE);
    else if ((UINT_PTR)hBrush <= COLOR_MENUBAR + 1)
        hBrush = ::GetSysColorBrush((int)(UINT_PTR)hBrush - 1);
    ::FillRect(pDC->GetSafeHdc(), &rc, hBrush);
}

// Selected items look sunken, hot ones raised or, while pressed, sunken; others get no edge. rect
// comes back 1 pixel smaller on each side, which the button drawing counts on for its text.
void COXPopupBar::DrawItemFrame(CDC* pDC, CRect& rect, int nItem)
{
    COLORREF clrShadow = OXSysColor(COLOR_BTNSHADOW), clrLight = OXSysColor(COLOR_BTNHIGHLIGHT);
    if (nItem == m_nSelectedItem)
        pDC->Draw3dRect(&rect, clrShadow, clrLight);
    else if (nItem == m_nHotItem)
    {
        if (m_bPressed)
            pDC->Draw3dRect(&rect, clrShadow, clrLight);
        else
            pDC->Draw3dRect(&rect, clrLight, clrShadow);
    }
    rect.DeflateRect(1, 1);
    if (nItem == m_nSelectedItem && nItem != m_nHotItem)
        pDC->FillSolidRect(&rect, OXSysColor(COLOR_3DLIGHT));
}

void COXPopupBar::DrawButton(CDC* pDC, UINT nCell)
{
    CRect rc = GetItemRect((int)nCell + 1);
    DrawItemFrame(pDC, rc, (int)nCell + 1);
}

void COXPopupBar::DrawTearOffBar(CDC* pDC)
{
    pDC->FillSolidRect(&m_rcTearOff, OXSysColor(COLOR_HIGHLIGHT));
}

void COXPopupBar::DrawButtonText(CDC* pDC, const CString& strText, CRect rect)
{
    HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ hOldFont = ::SelectObject(hDC, m_font.GetSafeHandle());
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrOld = ::SetTextColor(hDC, OXSysColor(COLOR_BTNTEXT));
    ::DrawTextA(hDC, strText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOldFont);
}

// Takes 1 + 2 + 1 = 4 pixels off each side, so a button height of 21 leaves 13 for the text, the
// height measured by CalcLayout.
CRect COXPopupBar::DrawDefaultButtonFrame(CDC* pDC)
{
    CRect rc = m_rcDefault;
    DrawItemFrame(pDC, rc, 0);
    rc.DeflateRect(2, 2);
    ::FrameRect(pDC->GetSafeHdc(), &rc, ::GetSysColorBrush(COLOR_BTNSHADOW));
    rc.DeflateRect(1, 1);
    return rc;
}

void COXPopupBar::DrawDefaultButton(CDC* pDC)
{
    DrawButtonText(pDC, m_strDefault, DrawDefaultButtonFrame(pDC));
}

void COXPopupBar::DrawCustomButton(CDC* pDC)
{
    CRect rc = m_rcCustom;
    DrawItemFrame(pDC, rc, (int)m_nCells + 1);
    rc.DeflateRect(3, 3);
    DrawButtonText(pDC, m_strCustom, rc);
}

// The palette must be realized before the first drawing, and the old one goes back before the DC
// is released. Before CalcLayout there are no cell rectangles, so no cell is drawn.
void COXPopupBar::OnPaint()
{
    CPaintDC dc(this);
    HPALETTE hOldPalette = NULL;
    if (m_palette.GetSafeHandle() != NULL)
    {
        hOldPalette = ::SelectPalette(dc.GetSafeHdc(), (HPALETTE)m_palette.GetSafeHandle(), FALSE);
        ::RealizePalette(dc.GetSafeHdc());
    }
    DrawBackground(&dc);
    for (UINT i = 0; i < m_nCells && i < (UINT)m_arrCellRects.GetSize(); i++)
        DrawButton(&dc, i);
    if (HasTearOff())
        DrawTearOffBar(&dc);
    if (HasDefault())
        DrawDefaultButton(&dc);
    if (HasCustom())
        DrawCustomButton(&dc);
    if (hOldPalette != NULL)
        ::SelectPalette(dc.GetSafeHdc(), hOldPalette, FALSE);
}

// Drags an outline of the bar and moves rcDrag with it. TRUE comes only from releasing the left
// button, and rcDrag is then the drop position; on FALSE it may have moved too.
BOOL COXPopupBar::TrackTearOff(CRect& rcDrag)
{
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    // The lock stops other windows from painting under the outline, which is drawn by inversion
    // and would leave traces. The DC needs DCX_LOCKWINDOWUPDATE to draw despite the lock.
    BOOL bLocked = pDesktop->LockWindowUpdate();
    DWORD dwFlags = DCX_WINDOW | DCX_CACHE | (bLocked ? DCX_LOCKWINDOWUPDATE : 0);
    HDC hDC = ::GetDCEx(pDesktop->GetSafeHwnd(), NULL, dwFlags);
    if (hDC == NULL)
    {
        if (bLocked)
            pDesktop->UnlockWindowUpdate();
        return FALSE;
    }
    CDC* pDC = CDC::FromHandle(hDC);
    CSize sizeFrame(3, 3);
    CRect rcLast(0, 0, 0, 0);
    POINT ptLast;
    COXToolkitSeam::Get()->GetCursorPos(&ptLast);
    pDC->DrawDragRect(&rcDrag, sizeFrame, NULL, CSize(0, 0));
    rcLast = rcDrag;
    SetCapture();
    BOOL bSuccess = FALSE;
    MSG msg;
    for (;;)
    {
        BOOL bGot = ::GetMessageA(&msg, NULL, 0, 0);
        if (bGot == 0)
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (bGot == -1 || ::GetCapture() != m_hWnd)
            break;
        if (msg.message == WM_MOUSEMOVE)
        {
            POINT pt;
            COXToolkitSeam::Get()->GetCursorPos(&pt);
            rcDrag.OffsetRect(pt.x - ptLast.x, pt.y - ptLast.y);
            ptLast = pt;
            pDC->DrawDragRect(&rcDrag, sizeFrame, &rcLast, sizeFrame);
            rcLast = rcDrag;
        }
        else if (msg.message == WM_LBUTTONUP)
        {
            bSuccess = TRUE;
            break;
        }
        else if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        else if (msg.message != WM_KEYDOWN)
            ::DispatchMessageA(&msg);
    }
    // A zero frame size draws no new outline and erases the last one.
    pDC->DrawDragRect(&rcLast, CSize(0, 0), &rcLast, sizeFrame);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bLocked)
        pDesktop->UnlockWindowUpdate();
    ::ReleaseDC(pDesktop->GetSafeHwnd(), hDC);
    return bSuccess;
}

// Turns the popup into a floating window at the place where the drag ends. The pointer must still
// be inside the bar at the start; if it is not, or the drag is abandoned, the bar is hidden and
// the result is FALSE.
BOOL COXPopupBar::TearOff()
{
    POINT pt;
    COXToolkitSeam::Get()->GetCursorPos(&pt);
    CRect rcBar;
    GetWindowRect(&rcBar);
    if (!rcBar.PtInRect(pt))
    {
        ShowWindow(SW_HIDE);
        return FALSE;
    }
    CRect rcDrag = rcBar;
    if (!TrackTearOff(rcDrag))
    {
        ShowWindow(SW_HIDE);
        return FALSE;
    }
    if (m_tooltip.m_hWnd != NULL)
        m_tooltip.DestroyWindow();
    DestroyWindow();
    // Set between destroying and creating: Create takes the styles from it and CalcLayout the
    // caption height.
    m_bTornOff = TRUE;
    if (!Create(m_pOwner, m_dwStyle, m_hClassBrush))
        return FALSE;
    CalcLayout();
    SetupToolTips();
    SetWindowPos(NULL, rcDrag.left, rcDrag.top, m_rcWindow.Width(), m_rcWindow.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow();
    return TRUE;
}

// Serves the floating bar, whose messages come through the application's loop; Pick relays events
// to the tooltip itself.
BOOL COXPopupBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.m_hWnd != NULL)
    {
        m_tooltip.Activate((m_dwStyle & POPUP_NOTOOLTIPS) == 0);
        m_tooltip.RelayEvent(pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT COXPopupBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL bSync = m_hWnd != NULL && (CWnd::GetStyle() & MFS_SYNCACTIVE) != 0;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown((short)LOWORD(lParam), (short)HIWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp((short)LOWORD(lParam), (short)HIWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown((UINT)wParam);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        OnKeyUp((UINT)wParam);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_ACTIVATE:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus();
        return lResult;
    }
    case WM_CLOSE:
        // Closing only hides the floating bar, so the object and its window can be used again.
        if (m_bTornOff)
        {
            ShowWindow(SW_HIDE);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (m_nTimerID != 0)
        {
            KillTimer(m_nTimerID);
            m_nTimerID = 0;
        }
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_QUERYNEWPALETTE:
        Invalidate();
        break;
    case WM_PALETTECHANGED:
        // Reacting to its own change would repaint, realize the palette and so could raise the
        // message again.
        if ((HWND)wParam != m_hWnd)
            Invalidate();
        break;
    case WM_NCCREATE:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (((LPCREATESTRUCTA)lParam)->style & MFS_SYNCACTIVE)
            CMiniFrameWnd::SyncActiveOnNcCreate(this);
        return lResult;
    }
    case WM_NCACTIVATE:
        if (bSync)
            return CMiniFrameWnd::SyncActiveOnNcActivate(this, (BOOL)wParam);
        break;
    case WM_FLOATSTATUS:
        if (bSync)
            return CMiniFrameWnd::SyncActiveOnFloatStatus(this, wParam);
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
