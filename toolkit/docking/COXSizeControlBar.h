// A resizable docking bar: docks on any side of a frame, floats in a
// sizable mini frame, shares its dock row with other size bars (or joins
// them as tabs) and carries a caption with a close and a maximise button
// that the current caption-bar skin lays out and draws. Derived classes put
// their content in its client area.
//
// Caption and button rectangles are kept in the bar's client coordinates:
// the bar answers HTCLIENT over its whole window while docked, so caption
// clicks arrive as client messages with negative coordinates and hit-test
// against them directly. Drawing moves them to window coordinates.
//
// Bars with the bar-list flag (0x02) must live on the heap: the frame's
// clean-up deletes the ones whose window is already gone.
#pragma once
#include "framework/CControlBar.h"
#include "framework/CRect.h"

class CFrameWnd;
class COXCaptionBarSkin;
class COXMDIFrameWndSizeDock;

// Bar flags.
const DWORD SZBARF_DESTROY_ON_CLOSE = 0x01;
const DWORD SZBARF_BARLIST = 0x02;
const DWORD SZBARF_CONTEXTMENU = 0x04;
const DWORD SZBARF_MDIFLOAT = 0x10;
const DWORD SZBARF_NOCAPTION = 0x20;
const DWORD SZBARF_NOCLOSEBTN = 0x40;
const DWORD SZBARF_NOMAXBTN = 0x80;
const DWORD SZBARF_NOTITLE = 0x100;
const DWORD SZBARF_WINDOWCAPTION = 0x200;

// The bar fills a pop-up menu with its context items (lParam: HMENU).
const UINT WM_OX_SIZEBAR_FILLMENU = 0x80CC;
// The bar's mini frame sets up its system menu and frame style.
const UINT WM_OX_SIZEBAR_SETUPFRAME = 0x80CD;

const UINT ID_OX_SHOWDOCKHINT = 26430;
const UINT ID_OX_ALLOWDOCKING = 26431;
const UINT ID_OX_HIDEBAR = 26432;
const UINT ID_OX_FLOATMDI = 26433;

// Caption buttons under a captured press.
const int SZBAR_PRESSED_NONE = -1;
const int SZBAR_PRESSED_MAX = -2;
const int SZBAR_PRESSED_CLOSE = -3;

class COXSizeControlBar : public CControlBar
{
    DECLARE_DYNAMIC(COXSizeControlBar)
public:
    explicit COXSizeControlBar(DWORD dwFlags = 0);
    virtual ~COXSizeControlBar();

    CSize m_sizeFloat;
    CSize m_sizeHorz;
    CSize m_sizeVert;
    CSize m_sizeRestore;
    DWORD m_dwSavedDockStyle;
    DWORD m_dwFlags;
    int m_nLastWidth, m_nLastHeight;
    int m_nLastFloating;        // 0 docked, 1 floating, 3 before the first change
    BOOL m_bDragging;
    BOOL m_bDragPending;
    int m_nSavedTabIndex;
    CRect m_rectCaption;        // client coordinates
    CRect m_rectCloseBtn;
    CRect m_rectMaxBtn;
    CPoint m_ptDragOffset;
    BOOL m_bLayoutPending;
    BOOL m_bActiveFrame;
    int m_nPressedButton;
    BOOL m_bMaximized;
    BOOL m_bActive;
    CPoint m_ptPress;

    BOOL Create(CWnd* pParentWnd, LPCSTR lpszTitle, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                const RECT& rect = CRect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0));
    void EnableDocking(DWORD dwDockStyle);
    void Activate(BOOL bActive, BOOL bDeactivateOthers);
    // The bar leaves its tab set (before it floats or goes): no tab or
    // pointer of it stays behind and a set of two dissolves.
    void LeaveTabSets();
    // Shows or hides the bar through its frame, keeping its tab set whole.
    void ShowBar(BOOL bShow);
    // Hides the bar through its frame; it leaves its tab set, remembering
    // its tab for ShowBar.
    void HideBar(BOOL bDelay);
    COXCaptionBarSkin* GetCaptionSkin();
    BOOL HasCaptionStrip() const;
    BOOL IsBarFloating() const;
    // The window rectangle in client coordinates.
    CRect GetWindowRectInClient() const;
    // Fills hMenu with the context items; the 0x80CC handler.
    void FillContextMenu(HMENU hMenu);

    virtual BOOL CanMaximizeInRow();
    virtual void DrawNonClient();
    virtual void OnSizeOrDockChanged(int cx, int cy, BOOL bFloating, UINT nMask);
    virtual void DrawCaption(CDC* pDC);
    virtual void DrawCloseButton(CDC* pDC);
    virtual void DrawMaximizeButton(CDC* pDC);

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Destroys the listed bars of pFrame; deletes listed bars whose window
    // is gone. The list is re-read after every step.
    static void TidyUp(CFrameWnd* pFrame);
    static int GetBarListCount();
    static HHOOK GetMouseHook() { return s_hMouseHook; }
    static int GetLiveBarCount() { return s_nLiveBars; }

    // Pure parts, called directly by tests.
    // The rectangle that replaces the default frame rectangle in a parent
    // client area of cx x cy.
    static CRect DefaultBarRect(int cx, int cy);
    // Where the cursor sits in the floating frame when a drag floats the bar.
    static CPoint ComputeDragOffset(const CRect& rectWindow, CPoint pt, int cxFloat, BOOL bDockedHorz, BOOL bDocked);
    // A move from ptPress to pt starts the bar's own drag.
    static BOOL PassesDragThreshold(CPoint ptPress, CPoint pt);

protected:
    COXCaptionBarSkin* m_pPrivateSkin;

    static void* s_pBarList;      // CPtrArray*, heap, NULL when empty
    static HHOOK s_hMouseHook;
    static HWND s_hLastMouseWnd;
    static int s_nLiveBars;       // created windows sharing the hook

    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static BOOL MainWindowAllowsDrag();

    void RedrawButtons();
    void OnWindowPosChanged();
    LRESULT OnLButtonDown(CPoint pt);
    LRESULT OnLButtonUp(CPoint pt);
    LRESULT OnMouseMove(UINT nFlags, CPoint pt);
    LRESULT OnLButtonDblClk(CPoint pt);
    void OnContextMenu(CPoint ptScreen);
    BOOL OnBarCommand(UINT nID);
    // Where the bar goes for a screen point; bCtrl (from the move's own
    // key flags, which say how the keys stood when the mouse moved) keeps
    // it from docking.
    void DragTo(CPoint ptScreen, BOOL bCtrl);
    void EndOwnDrag();
    // The size-dock MDI frame the bar docks in (through its mini frame
    // while floating), or NULL.
    COXMDIFrameWndSizeDock* GetMDIFrameOf() const;
    void RecordActiveBar(BOOL bActive);
    BOOL FloatsInMDIFloatWnd() const;
};
