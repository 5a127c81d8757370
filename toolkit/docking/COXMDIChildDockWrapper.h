// Holds an MDI child's view while the child is docked as a view bar: the
// bar's caption clicks, activation and closing reach the bar through it.
#pragma once
#include "framework/CWnd.h"

class COXSizeViewBar;
class CView;

class COXMDIChildDockWrapper : public CWnd
{
    DECLARE_DYNAMIC(COXMDIChildDockWrapper)
public:
    COXMDIChildDockWrapper();
    virtual ~COXMDIChildDockWrapper();

    COXSizeViewBar* m_pViewBar;
    CView* m_pView;
    BOOL m_bDestroying;

    // A visible child of pBar of its client size, titled like the bar.
    BOOL Create(COXSizeViewBar* pBar);
    // Puts pView in the wrapper, sized to the bar's client area.
    BOOL Wrap(COXSizeViewBar* pBar, CView* pView);
    // Gives the view back to pParent and hides the wrapper.
    void Unwrap(CWnd* pParent);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    static LPCSTR GetClassName() { return "MDIChildWndDockWrapper"; }
};
