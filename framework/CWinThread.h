// The user-interface thread: its main window and its message loop with
// idle-time processing. The program has one, its application object.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CCmdTarget.h"
#include "framework/CPoint.h"

class CWnd;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWnd* m_pMainWnd;     // closing it ends the loop
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    MSG m_msgCur;         // the message the loop is handling

    CWinThread();
    virtual ~CWinThread();

    virtual BOOL InitInstance();
    // Runs the message loop until WM_QUIT, then ExitInstance.
    virtual int Run();
    // Offers the message to the windows from its target up to the main
    // window; TRUE when one of them used it up.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount counts the idle calls since the last real message: 0 updates
    // the command user interface, and every call frees temporary wrappers.
    // TRUE asks for another call.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd();

    // Sends WM_IDLEUPDATECMDUI to the main window and all its descendants.
    void UpdateCommandUI();

private:
    CPoint m_ptLastMouse;
    UINT m_nLastMouseMessage;
};

CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
// Temporary wrappers (windows, menus, device contexts, GDI objects) made
// since the last idle time are freed.
void AFXAPI AfxDeleteTempMaps();
