// A pop-up grid of cells, each standing for a 32-bit value, with an optional
// "Default" button above, a "Custom" button below and a tear-off bar on top.
// Pick places it by an anchor, runs a modal loop until the user picks a cell,
// a button or nothing, and leaves the picked value in m_dwValue. Dragging the
// tear-off bar turns it into a floating tool window that stays open and
// reports each pick to its owner with WM_OX_VALUEPICKED.
#pragma once
#include "framework/CArray.h"
#include "framework/CFont.h"
#include "framework/CMap.h"
#include "framework/CPalette.h"
#include "framework/CString.h"
#include "framework/CToolTipCtrl.h"
#include "framework/CWnd.h"

// Posted to the owner of a torn-off bar after a pick: wParam 0, lParam the bar's window.
#define WM_OX_VALUEPICKED 0x8096

// Bar styles.
#define POPUP_NOTOOLTIPS     0x0001
#define POPUP_NODEFAULT      0x0002
#define POPUP_NOCUSTOM       0x0004
#define POPUP_NOTEAROFF      0x0010

// The messages that end the modal loop, registered at start-up.
extern UINT WM_POPUPBAR_OK;
extern UINT WM_POPUPBAR_CANCEL;
extern UINT WM_POPUPBAR_CUSTOMBUTTONPICKED;
extern UINT WM_POPUPBAR_TEAROFF;

// The alignments of Pick: where the bar stands next to its anchor.
enum PopupBarAlignment
{
    PopupLeftTop = 0,       // left of the anchor, tops aligned
    PopupRightTop = 1,      // right of the anchor, tops aligned
    PopupAboveLeft = 2,     // above, left edges aligned
    PopupBelowLeft = 3,     // below, left edges aligned
    PopupLeftBottom = 4,
    PopupRightBottom = 5,
    PopupAboveRight = 6,
    PopupBelowRight = 7
};

class COXPopupBar : public CWnd
{
public:
    enum
    {
        TimerID = 243,
        TimerPeriod = 200,
        TearOffHeight = 6
    };
    // Results of the modal loop.
    enum PickResult { ResultNone = 0, ResultOK, ResultCancel, ResultCustom, ResultTearOff };

    COXPopupBar(UINT nCells, UINT nRows, DWORD dwDefault, int nCellWidth, int nCellHeight, UINT nDefaultTextID,
                UINT nCustomTextID);
    virtual ~COXPopupBar();

    virtual BOOL Pick(UINT nAlignment, LPCRECT lpAnchor, int dx, int dy);
    virtual void DrawBackground(CDC* pDC);
    virtual void DrawButton(CDC* pDC, UINT nCell);
    virtual void DrawTearOffBar(CDC* pDC);
    virtual void DrawDefaultButton(CDC* pDC);
    virtual void DrawCustomButton(CDC* pDC);
    virtual void DrawItemFrame(CDC* pDC, CRect& rect, int nItem);
    virtual void OnButtonDown(int x, int y);
    virtual void OnButtonUp(int x, int y);
    virtual BOOL OnCustomButton();
    virtual void SetHotItem(int nItem);
    virtual void SetSelectedItem(int nItem);

    BOOL Create(CWnd* pOwner, DWORD dwStyle, HBRUSH hBrush = NULL);
    BOOL SetButtons(const DWORD* pValues, UINT nCount);
    // Pairs of (value, string id).
    BOOL SetToolTipTexts(const DWORD* pPairs, UINT nCount);
    int HitTest(POINT point) const;
    int IndexFromValue(DWORD dwValue) const;
    void CalcLayout();
    BOOL PositionWindow(UINT nAlignment, LPCRECT lpAnchor, int dx, int dy);
    BOOL TearOff();

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Where a bar of that size goes by an alignment inside the work area;
    // *pPos holds the current place on entry (kept for unknown alignments).
    // FALSE when the bar is larger than the work area or neither side has
    // room. Pure geometry.
    static BOOL CalcPosition(UINT nAlignment, const RECT& rcAnchor, int dx, int dy, SIZE size, const RECT& rcWork,
                             POINT* pPos);
    // The next hot item for a navigation key (VK_DOWN ... VK_TAB).
    int NavigateItem(UINT nKey, BOOL bShift) const;

    // Read and set by the owner.
    DWORD m_dwValue;

    UINT GetCellCount() const { return m_nCells; }
    UINT GetRowCount() const { return m_nRows; }
    UINT GetColumnCount() const;
    DWORD GetDefaultValue() const { return m_dwDefault; }
    const CString& GetDefaultText() const { return m_strDefault; }
    const CString& GetCustomText() const { return m_strCustom; }
    void SetDefaultText(LPCSTR lpszText) { m_strDefault = lpszText; }
    void SetCustomText(LPCSTR lpszText) { m_strCustom = lpszText; }
    int GetHotItem() const { return m_nHotItem; }
    int GetSelectedItem() const { return m_nSelectedItem; }
    BOOL IsTornOff() const { return m_bTornOff; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    CRect GetCellRect(UINT nCell) const { return nCell < (UINT)m_arrCellRects.GetSize() ? CRect(m_arrCellRects[nCell]) : CRect(0, 0, 0, 0); }
    CRect GetItemRect(int nItem) const;
    const CRect& GetWindowSizeRect() const { return m_rcWindow; }
    const CRect& GetDefaultRect() const { return m_rcDefault; }
    const CRect& GetCustomRect() const { return m_rcCustom; }
    const CRect& GetTearOffRect() const { return m_rcTearOff; }
    CToolTipCtrl& GetToolTipCtrl() { return m_tooltip; }
    CWnd* GetOwnerWnd() const { return m_pOwner; }

protected:
    CArray<DWORD, DWORD> m_arrValues;
    UINT m_nCells;
    UINT m_nRows;
    DWORD m_dwStyle;
    CMap<DWORD, DWORD, CString, LPCSTR> m_mapToolTips;
    CToolTipCtrl m_tooltip;
    DWORD m_dwDefault;
    int m_nCellWidth;
    int m_nCellHeight;
    CString m_strDefault;
    CString m_strCustom;
    CString m_strTearOffTip;
    CString m_strFloatingTitle;
    CFont m_font;
    CWnd* m_pOwner;
    CPalette m_palette;
    UINT_PTR m_nTimerID;
    BOOL m_bMouseTracking;
    CPoint m_ptLastMouse;
    CRect m_rcMargins;
    CRect m_rcCellInsets;
    CRect m_rcDefaultSpacing;
    CRect m_rcCustomSpacing;
    CRect m_rcTearOffSpacing;
    int m_nSelectedItem;
    int m_nHotItem;
    CRect m_rcWindow;
    CRect m_rcDefault;
    CRect m_rcCustom;
    CRect m_rcTearOff;
    CArray<RECT, const RECT&> m_arrCellRects;
    BOOL m_bPressed;
    BOOL m_bTearOffArmed;
    BOOL m_bTornOff;
    HBRUSH m_hClassBrush;

    BOOL HasDefault() const { return (m_dwStyle & POPUP_NODEFAULT) == 0; }
    BOOL HasCustom() const { return (m_dwStyle & POPUP_NOCUSTOM) == 0; }
    BOOL HasTearOff() const { return (m_dwStyle & POPUP_NOTEAROFF) == 0 && !m_bTornOff; }
    int FirstItem() const { return HasDefault() ? 0 : 1; }
    int LastItem() const { return HasCustom() ? (int)m_nCells + 1 : (int)m_nCells; }
    void InvalidateItem(int nItem);
    void ChangeItem(int& nField, int nItem);
    // The default button's item frame and inner frame; the rectangle left inside.
    CRect DrawDefaultButtonFrame(CDC* pDC);
    void PostResult(UINT nMessage);
    void PickItem(int nItem);
    void SetupToolTips();
    BOOL TrackTearOff(CRect& rcDrag);
    void OnPaint();
    void OnKeyDown(UINT nKey);
    void OnKeyUp(UINT nKey);
    void OnMouseMove(CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void DrawButtonText(CDC* pDC, const CString& strText, CRect rect);
    void CreateBarFont();
    CRect GetWorkArea() const;
};
