// A tooltip drawn by the toolkit itself: a top-most pop-up owned by one
// parent window that registers rectangular tools (a window and an id each)
// and relays its mouse and keyboard messages. The tip shows the tool's text
// by the cursor after a delay and hides after a time, when the mouse leaves
// or on a key or click. A text with a carriage return is expandable: the
// first part shows with a right-pointing triangle, a click on the tip shows
// the second part with a left-pointing one, and back.
#pragma once
#include "framework/CFont.h"
#include "framework/CObArray.h"
#include "framework/CString.h"
#include "framework/CWnd.h"
#include "toolkit/controls/COXToolTipRecord.h"

class COXToolTipWnd : public CWnd
{
public:
    // A tool as HitTest describes it. Pointer-sized fields follow the word
    // size; in the 32-bit program the record is 56 bytes.
    struct ToolInfo
    {
        UINT cbSize;
        UINT uFlags;
        HWND hwnd;
        UINT uId;
        RECT rect;
        HINSTANCE hinst;
        LPSTR lpszText;     // the record's text, or LPSTR_TEXTCALLBACKA
        LPARAM lParam;
        int nMaxWidth;
        COLORREF clrText;
        COLORREF clrBackground;
    };

    enum
    {
        ShowTimerID = 1,   // the initial delay is over
        PollTimerID = 2    // the shown tip checks the cursor
    };

    COXToolTipWnd();
    virtual ~COXToolTipWnd();

    BOOL Create(CWnd* pParent);
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRect = NULL, UINT nID = 0);
    void DelTool(CWnd* pWnd, UINT nID = 0);
    COXToolTipRecord* FindTool(CWnd* pWnd, UINT nID = 0);
    BOOL HitTest(HWND hWnd, POINT pt, ToolInfo* pInfo);
    void RelayEvent(MSG* pMsg);
    void ShowTip(POINT* pPoint, BOOL bExpanded);
    void HideTip();
    CString GetToolText(COXToolTipRecord* pRecord);
    BOOL SetTipFont(const LOGFONTA* pLogFont, BOOL bRedraw);
    static const LOGFONTA* GetStatusFont();

    virtual CRect CalcTipPosition(POINT* pPoint, COXToolTipRecord* pRecord, const RECT* pSize);
    virtual CRect CalcTipSize(CString strText, int nMaxWidth);

    // Part nIndex of a text split at chSeparator (empty past the last part).
    static CString GetTextPart(const CString& strText, int nIndex, char chSeparator);

    COXToolTipRecord* GetCurrentTool() const { return m_pCurrentTool; }
    INT_PTR GetToolCount() const { return m_arrTools.GetSize(); }
    BOOL IsExpandable() const { return m_bExpandable; }
    BOOL IsDefaultFont() const { return m_bDefaultFont; }
    void Activate(BOOL bActive) { m_bActive = bActive; }
    const LOGFONTA& GetTipLogFont() const { return m_lfTip; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The whole rectangle of the monitor nearest to lpRect; tests put
    // monitors of their own here.
    virtual BOOL GetNearestMonitorRect(LPCRECT lpRect, LPRECT lpMonitor);

    COXToolTipRecord* FindTool(HWND hWnd, UINT nID);
    COXToolTipRecord* ToolFromPoint(POINT pt);
    BOOL IsCursorInTip();
    BOOL IsCursorOverToolWindow(COXToolTipRecord* pRecord);
    void StartShowTimer(COXToolTipRecord* pRecord);
    POINT CursorInParent();
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnTipClicked();
    void DrawTriangle(HDC hDC, const RECT& rcText);

    CWnd* m_pParent;
    RECT m_rcMargins;
    int m_nDefaultMaxWidth;
    POINT m_ptCursorOffset;
    CFont m_font;
    LOGFONTA m_lfTip;
    UINT m_nTextFormat;
    BOOL m_bDefaultFont;
    COXToolTipRecord* m_pCurrentTool;
    UINT m_nPollInterval;
    UINT m_nAutoHideTime;
    UINT m_nElapsed;
    UINT m_nInitialDelay;
    BOOL m_bActive;
    BOOL m_bDismissed;
    BOOL m_bExpandable;
    BOOL m_bExpanded;
    COLORREF m_clrDefaultBackground;
    COLORREF m_clrDefaultText;
    HWND m_hFocusWnd;
    CObArray m_arrTools;
};
