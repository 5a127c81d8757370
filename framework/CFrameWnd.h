// A frame: a window with a menu, accelerators, an icon and a title loaded
// under one resource id, that lays out its pane (child AFX_IDW_PANE_FIRST)
// in what its control bars leave and routes commands to its active view
// first, then itself, then the application. Frames delete themselves when
// their window is destroyed.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CWnd.h"
#include "framework/CString.h"
#include "framework/CPtrList.h"

class CView;
class CCmdUI;
class CControlBar;
class CDockBar;
class CMiniDockFrameWnd;
class CDocument;
struct CCreateContext;

// Frame styles (low word of the window style, free in top-level windows).
#define FWS_ADDTOTITLE   0x00008000L
#define FWS_PREFIXTITLE  0x00004000L
#define FWS_SNAPTOBARS   0x00002000L

// Style of views made by CreateView.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    virtual ~CFrameWnd();

    BOOL m_bAutoMenuEnable;  // menu items without a handler are disabled
    HACCEL m_hAccelTable;
    CString m_strTitle;
    UINT m_nIDHelp;          // the resource id the frame was loaded from
    CRect m_rectBorder;      // insets of the pane (reposExtra)
    int m_nWindow;           // number among its document's frames (":2"), 0 when alone, -1 unknown

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL, DWORD dwExStyle = 0,
                        CCreateContext* pContext = NULL);
    // Creates the frame with the menu, accelerators, icon and title (first
    // line of the string) that share nIDResource. FALSE when the window
    // could not be made; the object has then deleted itself.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL IsFrameWnd() const { return TRUE; }
    virtual void PostNcDestroy();

    // Control bars (WM_SIZEPARENT) first, then the pane fills the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    void InitialUpdateFrame(BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    // The document of the active view, or NULL.
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: an MDI frame answers its active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Sets the title from the frame title and lpszDocName (NULL: none) and
    // the window number: "Doc:2 - App" with FWS_PREFIXTITLE, else "App - Doc:2".
    void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    void DelayUpdateFrameTitle() { m_bTitleDirty = TRUE; }
    // Runs the update rules of every item of pMenu (an opening pop-up).
    void UpdateMenuCommandUI(CMenu* pMenu);
    // The same pass with the caller's update object against pTarget; items
    // without a handler are disabled when bAutoMenuEnable is set.
    static void UpdateMenuCommandUI(CMenu* pMenu, CCmdUI& state, CCmdTarget* pTarget, BOOL bAutoMenuEnable);

    // Control bars and docking. Every bar made as a child of the frame is
    // in m_listControlBars, docked, floating or neither.
    CPtrList m_listControlBars;
    CRuntimeClass* m_pFloatingFrameClass;  // floating frames; a CMiniDockFrameWnd class
    BOOL m_bHelpMode;                      // context help mode (never entered here)
    // Dock bars on the sides of dwDockStyle (CBRS_ALIGN_ bits), of
    // pDockBarClass (a CDockBar class with dynamic creation) when given.
    void EnableDocking(DWORD dwDockStyle, CRuntimeClass* pDockBarClass = NULL);
    // nDockBarID 0: the first dock bar the bar may dock on. lpRect (screen)
    // places it in a row; NULL puts it back where it was or in a new row.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL);
    // Floats pBar in a floating frame at point (screen).
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L /* CBRS_ALIGN_TOP */);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The side (CBRS_ALIGN_ bits) of a docked dock bar that rect (screen)
    // touches among dwDockStyle's sides, 0 for none.
    DWORD CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar = NULL);
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // The status bar (AFX_IDW_STATUS_BAR), or NULL.
    CWnd* GetMessageBar();
    // Sends WM_FLOATSTATUS to the frames floating this frame's bars.
    void NotifyFloatingWindows(DWORD dwFlags);

protected:
    CView* m_pViewActive;
    BOOL m_bInRecalcLayout;
    BOOL m_bTitleDirty;

    // A window class like the frame's own with the icon of nIDResource,
    // or NULL (the frame's own class) when there is no such icon.
    LPCSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
    // LoadFrame's first steps: the help id, the title (first line of the
    // string nIDResource) and the window class with the icon.
    LPCSTR LoadFrameTitleAndClass(UINT nIDResource, DWORD dwDefaultStyle);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The active document may refuse; the last frame of an auto-deleting
    // document closes the document instead of only itself.
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    enum IdleFlags { idleLayout = 1, idleNotify = 2 };
    UINT m_nIdleFlags;
    UINT m_nIDLastMessage;   // string shown in the status bar
    // The idle update of the floating frames (popups, not descendants).
    void UpdateFloatingFrames(WPARAM wParam, LPARAM lParam);

    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
