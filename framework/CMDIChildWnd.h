// A document frame inside an MDI frame's client window. It is created
// through the client (WM_MDICREATE) with the framework's creation hook
// around it, is destroyed through it (WM_MDIDESTROY), and while active
// puts its shared menu into the MDI frame and its document into both
// titles ("Doc:2" when several children show the document).
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();

    HMENU m_hMenuShared;   // menu of the frame while active (the template's, not owned)

    // pParentWnd NULL: the MDI frame of the context's current frame, else
    // the main window. A window created visible is shown by its style
    // (minimized, maximized or normal) and activated. FALSE on failure;
    // the object has then deleted itself.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = NULL,
                        CCreateContext* pContext = NULL);
    // The frame's own creation, for callers holding a CFrameWnd.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext);
    // Title and icon from nIDResource; menu and accelerators come from the
    // context's template.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The MDI frame's menu for this child: activating puts the document's
    // or the shared menu (or hMenuAlt) in; the last child going puts the
    // frame's own back.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    // The MDI client loses its sunken edge while a maximized child without
    // an edge of its own is active. TRUE when it changed (lpRect: the new
    // client area).
    virtual BOOL UpdateClientEdge(LPRECT lpRect = NULL);
    virtual HACCEL GetDefaultAccelerator();
    // WM_MDIACTIVATE: this child is activated or deactivated.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

// A derived child's map entry for WM_MDIACTIVATE (OnMDIActivate is virtual).
#define ON_WM_MDIACTIVATE() ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
