#pragma once
// The player's main window: one view, the playback timer and the single-frame steps.
#include "framework/CFrameWnd.h"
#include "player/CPlayerView.h"

class CMainFrame : public CFrameWnd
{
public:
    enum { PlayTimerId = 669 };

    CMainFrame();
    virtual ~CMainFrame();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void StartTimer();
    bool StepForward();
    bool StepBackward();

    CPlayerView m_View;
    BYTE m_bFirstTickDone;
    UINT_PTR m_nPlayTimer;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void ShowCursorFrame();
};

// The running player's main frame, null before it exists.
CMainFrame* GetPlayerFrame();
