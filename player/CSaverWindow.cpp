/*
 * Covers the whole desktop with a topmost black window and plays the project in it, over and over,
 * until SaverEndsOn accepts a message as the sign to stop. Open creates the window; during that
 * call OnCreate makes the renderer and starts the timer whose ticks advance playback. The object
 * must come from new, because it deletes itself when its window goes, and nobody may touch it
 * afterwards.
 */
#include "player/CSaverWindow.h"

#include "player/CPlayerApp.h"
#include "player/PlayerLayout.h"

BEGIN_MESSAGE_MAP(CSaverWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSaverWindow::CSaverWindow() : m_bFirstTickDone(0)
{
    m_Input.origin.x = 0;
    m_Input.origin.y = 0;
    m_Input.haveOrigin = false;
}

CSaverWindow::~CSaverWindow()
{
}

BOOL CSaverWindow::PreCreateWindow(CREATESTRUCT& cs)
{
    // The black brush paints whatever the picture does not cover.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, NULL, (HBRUSH)::GetStockObject(BLACK_BRUSH), NULL);
    return cs.lpszClass != NULL;
}

bool CSaverWindow::Open()
{
    // The whole desktop, so that no other screen keeps showing what the saver hides.
    const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    POINT cursor;
    // The starting position is noted before the window can receive messages. If it cannot be read,
    // haveOrigin is still false from the constructor.
    if (::GetCursorPos(&cursor))
        SaverStartAt(m_Input, cursor);
    // A local copy of the handle, because after a failed creation not even m_hWnd may be read.
    HWND hWnd = NULL;
    if (CreateEx(WS_EX_TOPMOST, NULL, "Scorvandle", WS_POPUP | WS_CLIPCHILDREN, x, y, cx, cy, NULL, NULL))
        hWnd = m_hWnd;
    // A failed creation has deleted this object already.
    if (!hWnd)
        return false;
    ::ShowWindow(hWnd, SW_SHOW);
    // Keys go to the foreground window only.
    ::SetForegroundWindow(hWnd);
    ::SetFocus(hWnd);
    ::UpdateWindow(hWnd);
    return true;
}

int CSaverWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    (void)lpCreateStruct;
    if ((int)Default() == -1)
        return -1;
    m_Player.CreateRenderer(this);
    // With neither renderer there is nothing to play; -1 makes the creation fail, and Open then
    // returns false.
    if (!m_Player.m_pOpenGL && !m_Player.m_pSoftware)
        return -1;
    MorphDocument& doc = GetPlayerApp()->m_Doc;
    // It plays at once and never stops by itself.
    doc.m_bLoop = 1;
    m_Player.m_bPlaying = 1;
    PlaceRenderer();
    ::ShowCursor(FALSE);
    SetTimer(PlayTimerId, PlaybackTimerPeriod(&doc.m_nFramesPerSec));
    return 0;
}

void CSaverWindow::PlaceRenderer()
{
    CPlayerApp* app = GetPlayerApp();
    MorphDocument& doc = app->m_Doc;
    // Centred on the main screen, whose corner is the desktop's origin.
    PicturePlacement p = FitInside(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                   app->m_nOriginalWidth, app->m_nOriginalHeight);
    if (!IsPictureShown(p))
        return;
    doc.m_nWidth = p.width;
    doc.m_nHeight = p.height;
    // The renderer is positioned relative to this window, whose corner is that of the virtual
    // desktop. With a second screen 1920 wide to the left, that corner is at x -1920, so a picture
    // at 100 on the main screen goes to 2020.
    m_Player.MoveRenderer(p.x - ::GetSystemMetrics(SM_XVIRTUALSCREEN), p.y - ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                          p.width, p.height);
    m_Player.ShowRenderer(SW_SHOW);
}

void CSaverWindow::OnDestroy()
{
    // The timer stops first, so that no tick steps the player once its renderers are gone.
    KillTimer(PlayTimerId);
    m_Player.DestroyRenderers();
    ::ShowCursor(TRUE);
    Default();
}

void CSaverWindow::PostNcDestroy()
{
    // No member may be used after this line.
    delete this;
}

void CSaverWindow::OnTimer(UINT_PTR nIDEvent)
{
    (void)nIDEvent;
    if (!m_bFirstTickDone)
    {
        m_bFirstTickDone = 1;
        DrawFirstFrame();
    }
    if (m_Player.StepPlayback())
    {
        // An animation that cannot replay (nothing left to play) shows its first frame again.
        m_Player.m_nFrame = 0;
        m_Player.m_bPlaying = 1;
    }
}

void CSaverWindow::DrawFirstFrame()
{
    m_Player.RenderCurrentFrame();
}

BOOL CSaverWindow::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    (void)pWnd;
    (void)nHitTest;
    (void)message;
    ::SetCursor(NULL);
    // TRUE ends the handling here, so that default processing does not bring a cursor back.
    return TRUE;
}

BOOL CSaverWindow::PreTranslateMessage(MSG* pMsg)
{
    if (!SaverEndsOn(m_Input, pMsg->message, pMsg->pt))
        return CWnd::PreTranslateMessage(pMsg);
    // Posted rather than sent, so the window, and this object with it, is destroyed only after
    // this method has returned. The message that ended the saver is not dispatched.
    PostMessage(WM_CLOSE);
    return TRUE;
}
