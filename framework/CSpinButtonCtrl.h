// Up-down (spin button) common control.
#pragma once
#include "framework/CWnd.h"

// Drives an up-down control through UDM_ messages, with range, position and buddy held by the
// control itself. The plain range and position calls carry 16-bit values; the ones ending in 32
// carry full integers and are needed beyond -32768 to 32767.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() {}
    virtual ~CSpinButtonCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create(UPDOWN_CLASSA, NULL, dwStyle, rect, pParentWnd, nID); }

    // The message wants the upper limit in the low word, hence the swapped order.
    void SetRange(short nLower, short nUpper) { ::SendMessageA(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { ::SendMessageA(m_hWnd, UDM_SETRANGE32, nLower, nUpper); }
    void GetRange32(int& nLower, int& nUpper) const
        { ::SendMessageA(m_hWnd, UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper); }
    // The position; a text in the buddy that is no number gives the last good one.
    int GetPos() const { return (int)(short)LOWORD(::SendMessageA(m_hWnd, UDM_GETPOS, 0, 0)); }
    // Returns the previous position. The cast to short restores the sign: a low word of 65531
    // comes back as -5.
    int SetPos(int nPos) { return (int)(short)LOWORD(::SendMessageA(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
    // When lpbError is given, the control sets it to TRUE if the position could not be read.
    int GetPos32(LPBOOL lpbError = NULL) const
        { return (int)::SendMessageA(m_hWnd, UDM_GETPOS32, 0, (LPARAM)lpbError); }
    int SetPos32(int nPos) { return (int)::SendMessageA(m_hWnd, UDM_SETPOS32, 0, nPos); }
    HWND SetBuddy(HWND hWndBuddy) { return (HWND)::SendMessageA(m_hWnd, UDM_SETBUDDY, (WPARAM)hWndBuddy, 0); }
    HWND GetBuddyHwnd() const { return (HWND)::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0); }
    CWnd* SetBuddy(CWnd* pWndBuddy)
        { return CWnd::FromHandle(SetBuddy(pWndBuddy != NULL ? pWndBuddy->m_hWnd : NULL)); }
    CWnd* GetBuddy() const { return CWnd::FromHandle(GetBuddyHwnd()); }
    int SetBase(int nBase) { return (int)::SendMessageA(m_hWnd, UDM_SETBASE, nBase, 0); }
    int GetBase() const { return (int)::SendMessageA(m_hWnd, UDM_GETBASE, 0, 0); }
    BOOL SetAccel(int nAccel, UDACCEL* pAccel)
        { return (BOOL)::SendMessageA(m_hWnd, UDM_SETACCEL, nAccel, (LPARAM)pAccel); }
};
