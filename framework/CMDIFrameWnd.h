// The main frame of a multiple-document program: its pane is the system's
// MDI client window, which holds the child frames (CMDIChildWnd). Commands,
// keys, menus and the title follow the active child: the child gets every
// command first, its accelerators and the system's MDI keys work from the
// frame, its shared menu replaces the frame's own while it is active.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CFrameWnd.h"

class CMenu;
class CCmdUI;
class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    HWND m_hWndMDIClient;   // the MDI client window (pane AFX_IDW_PANE_FIRST)
    HMENU m_hMenuDefault;   // the frame's own menu, shown while no child is active

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Makes the MDI client; its Window menu lists the children.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The pop-up of hMenuBar holding the Window commands, or NULL.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CFrameWnd* GetActiveFrame();
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // Shows the active child's menu (through the child), else hMenuAlt or
    // the default menu.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

    // The active child when it is a framework child, else NULL.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
    // The child that commands, keys, menus, titles and New Window follow:
    // the MDI client's active child here; frames that keep children
    // outside the client answer their own.
    virtual CMDIChildWnd* GetActiveChild() { return MDIGetActive(); }
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDIIconArrange();
    void MDICascade(int nType = 0);
    void MDITile(int nType = MDITILE_HORIZONTAL);
    // The previous frame menu.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    // The system's MDI keys (Ctrl+F4, Ctrl+F6, the child's system menu).
    BOOL TranslateMDISysAccel(MSG* pMsg);

protected:
    // Closing the frame: every document shown in a child may refuse; then
    // the documents close and the frame goes.
    BOOL SaveAllModified();
    void CloseAllDocuments();

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowNew();
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// Closes the drop-down list of a combo box holding the focus when a click
// goes to another window.
void AFXAPI AfxCancelModes(HWND hWndRcvr);
