// A control bar: a child window that takes a strip along one side of its
// frame in the layout pass (WM_SIZEPARENT), may dock into the frame's dock
// bars or float in a mini frame, updates its items at idle against its
// owner, and passes the notifications it does not handle to its owner.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CWnd.h"

class CFrameWnd;
class CDockBar;
class CDockContext;
class CDC;

// Bar styles: the CBRS_ALL bits of a bar's style are the bar's own and
// never reach the window.
#define CBRS_ALIGN_LEFT     0x1000L
#define CBRS_ALIGN_TOP      0x2000L
#define CBRS_ALIGN_RIGHT    0x4000L
#define CBRS_ALIGN_BOTTOM   0x8000L
#define CBRS_ALIGN_ANY      0xF000L
#define CBRS_BORDER_LEFT    0x0100L
#define CBRS_BORDER_TOP     0x0200L
#define CBRS_BORDER_RIGHT   0x0400L
#define CBRS_BORDER_BOTTOM  0x0800L
#define CBRS_BORDER_ANY     0x0F00L
// Inside CBRS_ALL so that code keeping only the bar bits keeps it too.
#define CBRS_BORDER_3D      0x0080L
#define CBRS_FLOAT_MULTI    0x0040L
#define CBRS_FLYBY          0x0020L
#define CBRS_TOOLTIPS       0x0010L
#define CBRS_HIDE_INPLACE   0x0008L
#define CBRS_SIZE_DYNAMIC   0x0004L
#define CBRS_SIZE_FIXED     0x0002L
#define CBRS_FLOATING       0x0001L
#define CBRS_GRIPPER        0x00400000L
#define CBRS_ALL            0x0040FFFFL
#define CBRS_NOALIGN        0x00000000L
#define CBRS_LEFT           (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP            (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT          (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ORIENT_HORZ    (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT    (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY     (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)

// Modes of CalcDynamicLayout.
#define LM_STRETCH   0x01   // stretch to the frame's length
#define LM_HORZ      0x02   // horizontal, else vertical
#define LM_MRUWIDTH  0x04   // the most recently used floating width
#define LM_HORZDOCK  0x08   // docked horizontally
#define LM_VERTDOCK  0x10   // docked vertically
#define LM_LENGTHY   0x20   // the length given is a height, not a width
#define LM_COMMIT    0x40   // the size found is the one to keep

// WM_FLOATSTATUS flags.
#define FS_SHOW         0x01
#define FS_HIDE         0x02
#define FS_ACTIVATE     0x04
#define FS_DEACTIVATE   0x08
#define FS_ENABLE       0x10
#define FS_DISABLE      0x20
#define FS_SYNCACTIVE   0x40

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    virtual ~CControlBar();

    // Insets of the items from the window edges (never negative).
    int m_cxLeftBorder, m_cxRightBorder;
    int m_cyTopBorder, m_cyBottomBorder;
    int m_cxDefaultGap;     // gap between bars docked in one row
    UINT m_nMRUWidth;       // most recently used floating width
    BOOL m_bAutoDelete;     // the object deletes itself with its window

    DWORD m_dwStyle;        // CBRS_ bits
    DWORD m_dwDockStyle;    // sides the bar may dock on (CBRS_ALIGN_) and CBRS_FLOAT_MULTI
    CFrameWnd* m_pDockSite; // the frame whose bar list holds the bar
    CDockBar* m_pDockBar;   // the dock bar holding the bar, or NULL
    CDockContext* m_pDockContext;  // drags the bar; made by EnableDocking

    int GetCount() const { return m_nCount; }
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    // The frame the bar docks in (the dock site even while floating).
    CFrameWnd* GetDockingFrame() const;
    // Visible now or after the pending delayed show.
    virtual BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Runs the update rules of the bar's items against pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Takes the borders, the gripper and the insets off rect.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void DoPaint(CDC* pDC);
    // Draws the CBRS_BORDER_ lines and shrinks rect by what they took.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    // Fly-by help: the status text of the item hit (-1: the idle text).
    virtual BOOL SetStatusText(INT_PTR nHit);
    // Shows or hides the bar at the next layout.
    virtual void DelayShow(BOOL bShow);
    // Applies a pending delayed show; the style the layout must use.
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    // Borders on the window DC, then the background through WM_ERASEBKGND.
    virtual void EraseNonClient();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PostNcDestroy();

protected:
    enum StateFlags { delayHide = 1, delayShow = 2 };
    UINT m_nStateFlags;
    INT_PTR m_nFlybyHit;   // item whose fly-by text shows, -1 none
    int m_nCount;          // items held by a derived bar

    // Takes the bar out of its dock bar and its frame's bar list.
    void DetachFromDocking();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
