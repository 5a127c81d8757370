// A frame with a tool-window caption: the floating home of control bars
// and of torn-off pop-ups. With MFS_SYNCACTIVE its caption shows its
// top-level owner's activation (told by WM_FLOATSTATUS), not its own; the
// static handlers give any window that behaviour.
#pragma once
#include "framework/CFrameWnd.h"

// Mini-frame styles (low word of the window style).
#define MFS_SYNCACTIVE     0x00000100L   // caption follows the owner's activation
#define MFS_4THICKFRAME    0x00000200L   // sizing border without corners
#define MFS_THICKFRAME     0x00000400L   // sizing border
#define MFS_MOVEFRAME      0x00000800L   // the border moves the frame instead of sizing it
#define MFS_BLOCKSYSMENU   0x00010000L   // the caption opens no system menu

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();

    BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = NULL, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd = NULL, UINT nID = 0);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Grows a client rectangle to the window of a mini frame of that style.
    static void AFXAPI CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_THICKFRAME | WS_CAPTION,
                                   DWORD dwExStyle = 0);

    // For any window with MFS_SYNCACTIVE: after the default WM_NCCREATE, the
    // answer to WM_NCACTIVATE, and the handling of WM_FLOATSTATUS.
    static void AFXAPI SyncActiveOnNcCreate(CWnd* pWnd);
    static BOOL AFXAPI SyncActiveOnNcActivate(CWnd* pWnd, BOOL bActive);
    static LRESULT AFXAPI SyncActiveOnFloatStatus(CWnd* pWnd, WPARAM wParam);

protected:
    BOOL m_bActive;   // the caption shows active

    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
