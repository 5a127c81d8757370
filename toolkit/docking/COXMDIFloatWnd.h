// An MDI child that holds floating size bars in a floating dock bar of
// its own, so a bar can float as an MDI window beside the documents.
#pragma once
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "framework/CDockBar.h"

class COXMDIFloatWnd : public COXMDIChildWndSizeDock
{
    DECLARE_DYNCREATE(COXMDIFloatWnd)
public:
    COXMDIFloatWnd();
    virtual ~COXMDIFloatWnd();

    CDockBar m_wndDockBar;

    virtual void AddDockItem(HMENU) {}
    virtual void AddDockItemToSystemMenu(HMENU) {}
    BOOL CreateFloatWnd(CMDIFrameWnd* pParent, DWORD dwStyle);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The first bar the float window holds, or NULL.
    CControlBar* GetFirstBar() const;

protected:
    BOOL m_bInCreate;
    void OnCloseFloat();
};
