// The floating frame of control bars: a mini frame whose client is a
// floating dock bar. It sizes itself to its bars, hides them when closed,
// and starts the bars' drags and resizes from its caption and border.
#pragma once
#include "framework/CMiniFrameWnd.h"
#include "framework/CDockBar.h"

class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    CDockBar m_wndDockBar;

    // The dock bar is made with pParent as parent, so that the dock site's
    // bar list holds it, and then moved into this frame.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);

protected:
    // The one bar a single-bar frame holds, or NULL.
    CControlBar* GetSingleBar() const;

    afx_msg void OnClose();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
