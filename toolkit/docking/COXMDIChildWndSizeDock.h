// An MDI child that can leave the MDI client: docking moves its view into
// a view bar of the main frame, undocking moves it back. Its system menu
// and context menu carry the dock item, whose command id is the number
// registered for "_DOCK_MDICHILD_".
#pragma once
#include "framework/CMDIChildWnd.h"
#include "framework/CString.h"
#include "toolkit/docking/COXSizeViewBar.h"

class COXMDIFrameWndSizeDock;

// The dock item's command id, registered at start-up. Compared exactly:
// it may lie at 0xF000 or above, where system commands live.
extern UINT WM_OX_DOCK_MDICHILD;

// Tests read pop-up menus instead of tracking them: called with the menu,
// the flags, the point and the owner; answers the command chosen.
typedef UINT (*OXTrackMenuSeam)(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner);

class COXMDIChildWndSizeDock : public CMDIChildWnd
{
    DECLARE_DYNCREATE(COXMDIChildWndSizeDock)
public:
    COXMDIChildWndSizeDock();
    virtual ~COXMDIChildWndSizeDock();

    COXSizeViewBar m_wndViewBar;
    BOOL m_bDocked;
    CString m_strDockItem;
    DWORD m_dwDockStyle;
    BOOL m_bClosing;

    virtual void AddDockItem(HMENU hMenu);
    virtual void AddDockItemToSystemMenu(HMENU hSysMenu);

    BOOL SetDocked(BOOL bDocked);
    BOOL ToggleDocking() { return SetDocked(!m_bDocked); }
    BOOL IsDocked() const { return m_bDocked; }
    // The frame's active child (a docked one counts), or NULL.
    CMDIChildWnd* GetActiveChild();
    COXMDIFrameWndSizeDock* GetSizeDockFrame() const;

    // The owner of the view bar's and the mini frame's dock items too.
    CMDIFrameWnd* GetMDIFrameOf() const { return GetMDIFrame(); }

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = NULL,
                        CCreateContext* pContext = NULL);
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext);
    virtual BOOL DestroyWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // MDI client operations; maximize and restore only while undocked.
    void MDIActivate();
    void MDINextChild();
    void MDIMaximize();
    void MDIRestore();

    // A pop-up menu with the dock item, tracked at ptScreen.
    void ShowDockMenu(CPoint ptScreen);
    // Tracks a pop-up menu through the seam when one is set.
    static UINT TrackMenu(HMENU hMenu, UINT nFlags, CPoint ptScreen, CWnd* pOwner);
    static OXTrackMenuSeam s_pfnTrackMenuSeam;

protected:
    afx_msg void OnToggleDocking();
    void OnCloseGuarded();

    DECLARE_MESSAGE_MAP()
};
