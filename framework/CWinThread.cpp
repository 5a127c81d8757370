/*
 * Runs the message loop and the idle work between messages. Run alternates between OnIdle, while
 * the queue is empty, and PumpMessage, which offers a fetched message to the windows through
 * PreTranslateMessage before dispatching it. The constructor registers the object in one static
 * pointer that AfxGetThread and AfxGetMainWnd read, so both give NULL until a thread object
 * exists. WM_QUIT ends the loop through ExitInstance.
 */
#include "framework/CWinThread.h"
#include "framework/CWnd.h"
#include "framework/CMenu.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

// The program has one user-interface thread.
static CWinThread* s_pThread;

CWinThread* AFXAPI AfxGetThread()
{
    return s_pThread;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    return s_pThread != NULL ? s_pThread->GetMainWnd() : NULL;
}

// Device-context and GDI wrappers keep temporary maps of their own.
void AFXAPI AfxDeleteGdiTempMaps();

void AFXAPI AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    AfxDeleteGdiTempMaps();
}

CWinThread::CWinThread()
    : m_pMainWnd(NULL), m_pActiveWnd(NULL), m_bAutoDelete(FALSE), m_nLastMouseMessage(0)
{
    ZeroMemory(&m_msgCur, sizeof(m_msgCur));
    // The zero in m_nLastMouseMessage matches neither mouse-move message, so the first move counts
    // as new whatever its position.
    m_ptLastMouse.x = m_ptLastMouse.y = -1;
    s_pThread = this;
}

CWinThread::~CWinThread()
{
    if (s_pThread == this)
        s_pThread = NULL;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != NULL)
        return m_pActiveWnd;
    return m_pMainWnd;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        // PM_NOREMOVE leaves the message queued for PumpMessage to fetch. The base OnIdle answers
        // FALSE for count 0, so without an override one idle call follows a burst of messages.
        while (bIdle && !::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    BOOL bResult = ::GetMessageA(&m_msgCur, NULL, 0, 0);
    if (bResult == 0)
        return FALSE;   // WM_QUIT
    // -1 is GetMessage's failure code; TRUE keeps the loop going, where FALSE would end the
    // program like WM_QUIT.
    if (bResult == -1)
        return TRUE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == NULL)
        return FALSE;
    CWnd* pMainWnd = GetMainWnd();
    HWND hMainWnd = pMainWnd != NULL ? pMainWnd->m_hWnd : NULL;
    if (CWnd::WalkPreTranslateTree(hMainWnd, pMsg))
        return TRUE;
    // A window outside the main window's tree (an owned pop-up) still
    // lets the main window see the message, for its accelerators.
    if (hMainWnd != NULL && AfxGetTopLevelWindow(pMsg->hwnd) != hMainWnd)
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        // Mouse moves that do not move report nothing new.
        CPoint pt(pMsg->lParam);
        if (pMsg->message == m_nLastMouseMessage && pt == m_ptLastMouse)
            return FALSE;
        m_ptLastMouse = pt;
        m_nLastMouseMessage = pMsg->message;
        return TRUE;
    }
    // Painting and the caret's blink timer do not change any command state.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

void CWinThread::UpdateCommandUI()
{
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd == NULL || pMainWnd->m_hWnd == NULL || !pMainWnd->IsWindowVisible())
        return;
    // SendMessageToDescendants leaves out the window it starts from, so the main window is called
    // separately.
    AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        UpdateCommandUI();
    if (lCount >= 0)
        AfxDeleteTempMaps();
    return lCount < 0;
}

int CWinThread::ExitInstance()
{
    // The loop stopped on WM_QUIT, whose wParam is the code given to PostQuitMessage.
    return (int)m_msgCur.wParam;
}
