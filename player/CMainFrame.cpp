/*
 * Hosts the view and drives playback from a window timer: while the player is playing, a tick
 * steps it and then moves the position slider. Creation makes the view first, then the back buffer
 * kept on the application object, and starts the timer last, so that a tick finds both in place.
 * The single-frame steps move the same sequence and frame cursor that playback uses.
 */
#include "player/CMainFrame.h"

#include "engine/CDib24.h"
#include "framework/CWinApp.h"
#include "player/CPlayerApp.h"
#include "player/PlayerLayout.h"

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_MOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CMainFrame* GetPlayerFrame()
{
    CPlayerApp* app = GetPlayerApp();
    // The player's only main window is this frame.
    return app ? static_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

CMainFrame::CMainFrame() : m_bFirstTickDone(0), m_nPlayTimer(0)
{
}

CMainFrame::~CMainFrame()
{
    // The buffer was made by OnCreate but hangs on the application object, so the pointer is
    // cleared there as well as deleted.
    CPlayerApp* app = GetPlayerApp();
    if (app)
    {
        delete app->m_pScreenBackBuffer;
        app->m_pScreenBackBuffer = nullptr;
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    return cs.lpszClass != NULL;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view is offered a command first; the frame gets only what the view leaves.
    if (m_View.m_hWnd && m_View.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CPlayerApp* app = GetPlayerApp();
    SetWindowText("Pellinquart");
    SetTitle("Pellinquart");
    SetClassLongPtrA(m_hWnd, GCLP_HICON, (LONG_PTR)LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_PLAYER_FRAME)));

    if (!m_View.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return -1;
    ::SetMenu(m_hWnd, NULL);

    CDib24* buffer = new CDib24(app->m_nScreenWidth, app->m_nScreenHeight);
    // In this program new returns null on failure, and a CDib24 can exist without its pixels or
    // its device context, so all three are tested.
    if (!buffer || !buffer->m_pBits || !buffer->m_hDC)
    {
        delete buffer;
        return -1;
    }
    app->m_pScreenBackBuffer = buffer;

    UpdateWindow();
    StartTimer();
    return 0;
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd)
{
    (void)pOldWnd;
    if (m_View.m_hWnd)
        m_View.SetFocus();
}

void CMainFrame::OnMove(int x, int y)
{
    (void)x;
    (void)y;
    Default();
    if (m_View.m_hWnd)
        m_View.InvalidateRect(NULL, FALSE);
}

void CMainFrame::StartTimer()
{
    // A timer from an earlier call is ended first; the period is then worked out afresh from the
    // project's current frame rate.
    KillTimer(PlayTimerId);
    UINT period = PlaybackTimerPeriod(&GetPlayerApp()->m_Doc.m_nFramesPerSec);
    m_nPlayTimer = SetTimer(PlayTimerId, period);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    (void)nIDEvent;
    CAnimPlayer& player = m_View.m_Player;
    // The opening picture is drawn by the first tick, even when playback is stopped.
    if (!m_bFirstTickDone)
    {
        m_bFirstTickDone = 1;
        player.RenderCurrentFrame();
    }
    if (player.m_bPlaying)
    {
        // True means playback has ended. The slider is still updated below, so it shows where the
        // cursor came to rest.
        if (player.StepPlayback())
        {
            player.m_bPlaying = 0;
            // The play button shows its off face now rather than at some later paint.
            if (m_View.m_ToolBar.m_hWnd)
                m_View.m_ToolBar.InvalidateRect(NULL, FALSE);
        }
        m_View.UpdatePositionSlider();
    }
    Default();
}

void CMainFrame::ShowCursorFrame()
{
    m_View.m_Player.RenderCurrentFrame();
    m_View.UpdatePositionSlider();
}

bool CMainFrame::StepForward()
{
    CAnimPlayer& player = m_View.m_Player;
    // The cursor is changed in place through the two pointers; when it cannot move, picture and
    // slider are left as they are.
    if (!StepCursorForward(GetPlayerApp()->m_Doc, &player.m_nSequence, &player.m_nFrame))
        return false;
    ShowCursorFrame();
    return true;
}

bool CMainFrame::StepBackward()
{
    CAnimPlayer& player = m_View.m_Player;
    if (!StepCursorBackward(GetPlayerApp()->m_Doc, &player.m_nSequence, &player.m_nFrame))
        return false;
    ShowCursorFrame();
    return true;
}
