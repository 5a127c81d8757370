// Animation common control: plays a silent AVI clip.
#pragma once
#include "framework/CWnd.h"

// Drives the control by sending ACM_ messages straight to m_hWnd, so Create must have succeeded
// before a clip is opened, played or stopped.
class CAnimateCtrl : public CWnd
{
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    CAnimateCtrl() {}
    virtual ~CAnimateCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create(ANIMATE_CLASSA, NULL, dwStyle, rect, pParentWnd, nID); }

    BOOL Open(LPCSTR lpszFileName) { return (BOOL)::SendMessageA(m_hWnd, ACM_OPENA, 0, (LPARAM)lpszFileName); }
    BOOL Open(UINT nID)
        { return (BOOL)::SendMessageA(m_hWnd, ACM_OPENA, (WPARAM)AfxGetResourceHandle(), (LPARAM)MAKEINTRESOURCEA(nID)); }
    // Opening with a null name unloads the current clip.
    BOOL Close() { return (BOOL)::SendMessageA(m_hWnd, ACM_OPENA, 0, 0); }
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep)
        { return (BOOL)::SendMessageA(m_hWnd, ACM_PLAY, nRep, MAKELPARAM(nFrom, nTo)); }
    BOOL Stop() { return (BOOL)::SendMessageA(m_hWnd, ACM_STOP, 0, 0); }
    // Playing once from nTo to nTo shows that one frame and stays there.
    BOOL Seek(UINT nTo) { return (BOOL)::SendMessageA(m_hWnd, ACM_PLAY, 1, MAKELPARAM(nTo, nTo)); }
};
