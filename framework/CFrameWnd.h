// A frame: a window with a menu, accelerators, an icon and a title loaded
// under one resource id, that lays out its pane (child AFX_IDW_PANE_FIRST)
// in what its control bars leave and routes commands to its active view
// first, then itself, then the application. Frames delete themselves when
// their window is destroyed.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CWnd.h"
#include "framework/CString.h"

class CView;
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
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    void DelayUpdateFrameTitle() { m_bTitleDirty = TRUE; }
    // Runs the update rules of every item of pMenu (an opening pop-up).
    void UpdateMenuCommandUI(CMenu* pMenu);

protected:
    CView* m_pViewActive;
    BOOL m_bInRecalcLayout;
    BOOL m_bTitleDirty;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
