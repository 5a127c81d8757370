// An MDI main frame whose children may dock as size bars and whose size
// bars may float as MDI windows. A docked child that holds the focus
// counts as the active child: commands, keys, help, menus, titles and New
// Window follow it as they follow the MDI client's active child. It also
// answers the toolkit's drag query (0x45C): off until the program turns
// the toolkit's own drag docking on.
#pragma once
#include "framework/CMDIFrameWnd.h"
#include "framework/CPoint.h"
#include "framework/CRect.h"

class COXSizeControlBar;
class COXMDIChildWndSizeDock;

class COXMDIFrameWndSizeDock : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(COXMDIFrameWndSizeDock)
public:
    COXMDIFrameWndSizeDock();
    virtual ~COXMDIFrameWndSizeDock();

    COXSizeControlBar* m_pActiveSizeBar;
    COXMDIChildWndSizeDock* m_pActiveDockChild;
    BOOL m_bClosing;
    // Set once the frame's window is going: its MDI client goes first, so
    // docked children leaving their bars then must not be activated.
    BOOL m_bDestroying;
    BOOL m_bDragDocking;

    void SetDragDocking(BOOL bDragDocking) { m_bDragDocking = bDragDocking; }
    BOOL GetDragDocking() const { return m_bDragDocking; }

    // Size dock bars on dwDockStyle's sides; bars float in sizable mini frames.
    void EnableDocking(DWORD dwDockStyle);

    virtual CMDIChildWnd* GetActiveChild();
    void ActivateChild(CMDIChildWnd* pChild);
    void UpdateChildActivation();
    // Floats pBar as an MDI child at ptScreen, shown when bShow.
    void FloatControlBarAsMDI(COXSizeControlBar* pBar, CPoint ptScreen, DWORD dwStyle, BOOL bShow = TRUE);
    // Takes pBar out of its MDI float window into a mini frame there.
    void FloatControlBarInMiniFrame(COXSizeControlBar* pBar, DWORD dwStyle);
    // Undocks every docked child (before the documents close).
    void UndockAllChildren();

    // The MDI system keys are translated whatever the active view: with a
    // docked child active the frame holds that child's view.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL DestroyWindow();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Where a float window of sizeBar goes for ptClient in a client area of
    // sizeClient: inside it where it fits.
    static CPoint ClampFloatPoint(CPoint ptClient, CSize sizeBar, CSize sizeClient);

protected:
    afx_msg void OnWindowNewDock();
    afx_msg BOOL OnBarCheckDock(UINT nID);
    // The MDI window a size bar stands for: the docked child a view bar
    // holds, else the frame the bar sits in.
    static CFrameWnd* GetBarFrame(COXSizeControlBar* pBar);
    void OnCloseFrame();

    DECLARE_MESSAGE_MAP()
};
