// The size bar an MDI child lives in while docked: the child's active view
// moves into it (held by a wrapper window while docked, directly while
// floating) and comes back when the child undocks. Activating the bar
// activates the child; closing the bar closes the child.
#pragma once
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/docking/COXMDIChildDockWrapper.h"

class COXMDIChildWndSizeDock;
class COXMDIFrameWndSizeDock;
class CView;

// Activation of a view bar (wParam: the active flag, lParam: the source).
const UINT WM_OX_VIEWBAR_ACTIVATE = 0x80B6;
const LPARAM OXVB_SOURCE_NCACTIVATE = 1;
const LPARAM OXVB_SOURCE_MOUSE = 2;
const LPARAM OXVB_SOURCE_FRAME = 3;

class COXSizeViewBar : public COXSizeControlBar
{
    DECLARE_DYNAMIC(COXSizeViewBar)
public:
    explicit COXSizeViewBar(DWORD dwFlags = SZBARF_CONTEXTMENU | SZBARF_WINDOWCAPTION);
    virtual ~COXSizeViewBar();

    COXMDIChildWndSizeDock* m_pChildWnd;
    CView* m_pView;
    COXMDIChildDockWrapper m_wndWrapper;
    BOOL m_bWasMaximized;
    BOOL m_bDestroying;
    // The bar's window went while it held the docked child: the child closes.
    BOOL m_bChildWasDocked;

    BOOL DockMDIChild(COXMDIChildWndSizeDock* pChild);
    BOOL UndockMDIChild(BOOL bShow);
    // The document lets the child's frame close; TRUE when anything is missing.
    BOOL CanCloseChild();
    // The frame of the bar's child when it is a size-dock frame.
    COXMDIFrameWndSizeDock* GetSizeDockFrame() const;

    // The held view belongs to the child it stands for, docked or floating.
    virtual CFrameWnd* GetHeldViewFrame(const CView* pView) const;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;
    virtual void OnSizeOrDockChanged(int cx, int cy, BOOL bFloating, UINT nMask);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The first dock bar a new bar docks into for a dock style: 0 any side.
    static UINT FirstDockBarID(DWORD dwDockStyle);

protected:
    BOOL IsChildActive() const;
    LRESULT OnViewBarActivate(BOOL bActive, LPARAM nSource);
    void SizeViewToHolder();
};
