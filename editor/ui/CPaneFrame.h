#pragma once
// What the three pane frames share: a captioned child frame with a toolbar on top and
// one view below it, kept in place by the control window's layout, passing the toolbar
// commands that belong to the main frame on to it.
#include "framework/CFrameWnd.h"

class CPaneFrame : public CFrameWnd
{
    DECLARE_DYNAMIC(CPaneFrame)

public:
    CPaneFrame(const UINT* forwarded, int forwardedCount);

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void PlaceView();
    // Puts child below bar over the rest of parent's client area, keeping the z-order.
    static void PlaceBelow(HWND parent, HWND bar, HWND child);

    BYTE m_bLayoutLock;

protected:
    // The toolbar and view of the pane, once created.
    CWnd* m_pBarWnd;
    CWnd* m_pViewWnd;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

private:
    const UINT* m_pForwarded;
    int m_nForwarded;
};
