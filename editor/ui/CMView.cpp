/*
 * Shows the animation preview in a renderer that the player owns, centred when the view is larger
 * than the animation and scrolled when it is smaller. A paint measures the client area, sets the
 * scroll bars, limits the scroll position, places the renderer, renders the frame and hatches the
 * margins, and later steps use what earlier ones stored. The frame commands only change the
 * player's position and invalidate, so the paint does the showing. A timer at twice the frame rate
 * steps the player, and rendering restarts it when the document's rate has changed.
 */
#include "editor/ui/CMView.h"

#include "editor/app/CEditorApp.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CMainFrame.h"
#include "editor/ui/CPlayFrame.h"
#include "engine/Sequence.h"
#include "framework/CDC.h"

namespace
{
const int kPlayCursor = 5;  // cursor 161 of the cursor table

CPlayFrame* PlayFrame()
{
    CEditorApp* app = GetEditorApp();
    CMainFrame* frame = app ? app->m_pMainFrame : nullptr;
    return frame && frame->m_pControlWindow ? frame->m_pControlWindow->m_pPlayFrame : nullptr;
}

// Gives 0 while the windows are not all there. RenderPreview hides the renderer only for mode 1,
// so 0 lets it render.
int ViewMode()
{
    CEditorApp* app = GetEditorApp();
    CMainFrame* frame = app ? app->m_pMainFrame : nullptr;
    return frame && frame->m_pControlWindow ? frame->m_pControlWindow->m_nViewMode : 0;
}

bool FirstTickDone()
{
    CEditorApp* app = GetEditorApp();
    return app && app->m_pMainFrame && app->m_pMainFrame->m_bFirstTickDone;
}
} // namespace

IMPLEMENT_DYNCREATE(CMView, CView)

BEGIN_MESSAGE_MAP(CMView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CMView::CMView()
    : m_nScrollX(0), m_nScrollY(0), m_nRendererX(0), m_nRendererY(0), m_bHScroll(0), m_bVScroll(0),
      m_nClientWidth(0), m_nClientHeight(0), m_nTimerId(0), m_bTimerRunning(0), m_nTimerFps(0)
{
}

CMView::~CMView()
{
}

int CMView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The player gets its parent only now, when the base class has finished creating the window.
    m_Player.SetParentWnd(this);
    return 0;
}

void CMView::OnDestroy()
{
    // The timer and the renderers go first, while this window's handle is still valid.
    if (m_bTimerRunning)
        KillTimer(m_nTimerId);
    m_bTimerRunning = 0;
    m_Player.DestroyRenderers();
    CView::OnDestroy();
}

void CMView::OnMove(int x, int y)
{
    CView::OnMove(x, y);
    Invalidate();
}

void CMView::OnMouseMove(UINT nFlags, CPoint point)
{
    CEditorApp* app = GetEditorApp();
    // Changing the class cursor lets the default cursor handling keep showing it between mouse
    // moves. It applies to every window of the same class.
    if (app && app->m_Cursors[kPlayCursor])
        SetClassLongPtrA(m_hWnd, GCLP_HCURSOR, (LONG_PTR)app->m_Cursors[kPlayCursor]);
    if (app && app->m_pMainFrame && app->m_pMainFrame->m_pControlWindow)
        app->m_pMainFrame->m_pControlWindow->EraseCrosses();
    CView::OnMouseMove(nFlags, point);
}

BOOL CMView::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, which avoids flicker. OnDraw therefore has to cover the
    // client area itself, with the renderer and the hatching.
    return TRUE;
}

// A rate below the minimum is raised in the caller's variable too, here the document's own rate.
// The period is half a frame: 25 frames per second give 1000 / 50 = 20 ms, and 30 give 16 ms
// because the division drops the fraction.
UINT CMView::TimerPeriod(int* framesPerSec)
{
    if (*framesPerSec < MinTimerFps)
        *framesPerSec = MinTimerFps;
    return (UINT)(1000 / (2 * *framesPerSec));
}

void CMView::StartTimer()
{
    CEditorApp* app = GetEditorApp();
    if (!app || !m_hWnd)
        return;
    if (m_bTimerRunning)
        KillTimer(m_nTimerId);
    UINT period = TimerPeriod(&app->m_Doc.m_nFramesPerSec);
    m_nTimerId = SetTimer(TimerId, period, NULL);
    m_bTimerRunning = 1;
    // Read after TimerPeriod, which may have raised the rate. An earlier copy would differ from
    // the document, and RenderPreview would restart the timer needlessly.
    m_nTimerFps = app->m_Doc.m_nFramesPerSec;
}

void CMView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TimerId)
    {
        CView::OnTimer(nIDEvent);
        return;
    }
    // The player is stepped on each tick, whether playing or not. Stop clears the playing flag, so
    // the position display below is skipped once playback has ended.
    if (m_Player.StepPlayback())
        Stop();
    if (m_Player.m_bPlaying)
    {
        if (CPlayFrame* frame = PlayFrame())
            frame->UpdatePosition();
    }
}

// Only sets the flag; the timer's next tick finds it and carries the playback on.
void CMView::Play()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    if (app->m_Doc.m_nFramesPerSec < 1)
        app->m_Doc.m_nFramesPerSec = PlayFpsFloor;
    m_Player.m_bPlaying = 1;
}

// Clears the playing flag first, so playback ends even when there is no document or sequence for
// the remaining steps.
void CMView::Stop()
{
    m_Player.m_bPlaying = 0;
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    MorphDocument& doc = app->m_Doc;
    Sequence* current = doc.GetCurrentSequence();
    if (!current)
        return;
    // A stop also ends a play-and-return pass, so the next play starts forwards.
    m_Player.ClearPasses();
    // This test needs the play-all flag, so the flag is cleared only afterwards. If playback ended
    // in another sequence, the player returns to the middle of the current one, frame 20 of 40.
    if (doc.m_bPlayAll && m_Player.m_nSequence != doc.m_nCurrentSequence)
    {
        m_Player.m_nSequence = doc.m_nCurrentSequence;
        m_Player.m_nFrame = current->m_nFrames / 2;
        Invalidate(FALSE);
    }
    doc.m_bPlayAll = 0;
    if (CPlayFrame* frame = PlayFrame())
        frame->SetTickCount();
}

void CMView::RenderPreview()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    if (ViewMode() == 1)
    {
        m_Player.ShowRenderer(SW_HIDE);
        return;
    }
    // The stored rate starts at 0, so the first render of a document with a non-zero rate also
    // starts the timer.
    if (m_nTimerFps != app->m_Doc.m_nFramesPerSec)
        StartTimer();
    m_Player.RenderCurrentFrame();
    if (CPlayFrame* frame = PlayFrame())
        frame->UpdatePosition();
}

// The top and bottom bands take the full width, the side bands only the renderer's height. In a
// 400 by 300 view a 320 by 240 animation sits at 40, 30: the bands end at y 31 and x 41 or start
// at y 270 and x 360. A scrolled axis has a negative or zero offset and needs no band before the
// renderer.
void CMView::HatchMargins(HDC dc, int width, int height)
{
    RECT r;
    if (m_nRendererY > 0)
    {
        SetRect(&r, 0, 0, m_nClientWidth + 1, m_nRendererY + 1);
        CEditorApp::DrawHatchedRect(dc, r);
    }
    if (m_nRendererY + height < m_nClientHeight)
    {
        SetRect(&r, 0, m_nRendererY + height, m_nClientWidth + 1, m_nClientHeight + 1);
        CEditorApp::DrawHatchedRect(dc, r);
    }
    if (m_nRendererX > 0)
    {
        SetRect(&r, 0, m_nRendererY, m_nRendererX + 1, m_nRendererY + height + 1);
        CEditorApp::DrawHatchedRect(dc, r);
    }
    if (m_nRendererX + width < m_nClientWidth)
    {
        SetRect(&r, m_nRendererX + width, m_nRendererY, m_nClientWidth + 1, m_nRendererY + height + 1);
        CEditorApp::DrawHatchedRect(dc, r);
    }
}

void CMView::OnDraw(CDC* pDC)
{
    if (!FirstTickDone())
        return;
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Stored before UpdateScrollBars, which compares the animation with these sizes.
    m_nClientWidth = client.right;
    m_nClientHeight = client.bottom;
    MorphDocument& doc = app->m_Doc;
    if (!doc.GetStartImage(doc.m_nCurrentSequence))
    {
        m_Player.ShowRenderer(SW_HIDE);
        // Nothing of a closed project stays: its scroll bars, and the frame the counter named.
        UpdateScrollBars();
        ::GetClientRect(m_hWnd, &client);
        // The rectangle was measured again because hiding the scroll bars enlarges the client
        // area.
        CEditorApp::DrawHatchedRect(pDC->m_hDC, client);
        if (CPlayFrame* frame = PlayFrame())
            frame->UpdatePosition();
        return;
    }
    UpdateScrollBars();
    int width = doc.m_nWidth;
    int height = doc.m_nHeight;
    // The upper limit comes before the test for zero. With a height of 240 in a client height of
    // 300, the first step gives -60 and the second brings it back to 0.
    if (m_nScrollY + m_nClientHeight > height)
        m_nScrollY = height - m_nClientHeight;
    if (m_nScrollY < 0)
        m_nScrollY = 0;
    ::SetScrollPos(m_hWnd, SB_VERT, m_nScrollY, TRUE);
    if (m_nScrollX + m_nClientWidth > width)
        m_nScrollX = width - m_nClientWidth;
    if (m_nScrollX < 0)
        m_nScrollX = 0;
    ::SetScrollPos(m_hWnd, SB_HORZ, m_nScrollX, TRUE);
    // A client width of 200 with a scroll of 50 puts a 320 wide animation at -50; a client width
    // of 400 centres it at 40.
    m_nRendererX = m_nClientWidth < width ? -m_nScrollX : (m_nClientWidth - width) / 2;
    m_nRendererY = m_nClientHeight < height ? -m_nScrollY : (m_nClientHeight - height) / 2;
    m_Player.MoveRenderer(m_nRendererX, m_nRendererY, width, height);
    m_Player.ShowRenderer(SW_SHOW);
    // Comes after the renderer is placed and shown, and in view mode 1 hides it again.
    RenderPreview();
    HatchMargins(pDC->m_hDC, width, height);
}

void CMView::UpdateScrollBars()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    MorphDocument& doc = app->m_Doc;
    bool picture = doc.GetStartImage(doc.m_nCurrentSequence) != nullptr;
    SCROLLINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    m_bHScroll = picture && doc.m_nWidth > m_nClientWidth;
    if (m_bHScroll)
    {
        // Windows limits the position to the maximum less the page plus one: 320 and 200 allow
        // 121. The view's own limit is 120, the difference of the two sizes.
        info.nMax = doc.m_nWidth;
        info.nPage = (UINT)m_nClientWidth;
        info.nPos = m_nScrollX;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
    }
    ::ShowScrollBar(m_hWnd, SB_HORZ, m_bHScroll);
    m_bVScroll = picture && doc.m_nHeight > m_nClientHeight;
    if (m_bVScroll)
    {
        info.nMax = doc.m_nHeight;
        info.nPage = (UINT)m_nClientHeight;
        info.nPos = m_nScrollY;
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    }
    ::ShowScrollBar(m_hWnd, SB_VERT, m_bVScroll);
}

void CMView::FirstFrame()
{
    m_Player.m_nFrame = 0;
    Invalidate(FALSE);
}

void CMView::LastFrame()
{
    CEditorApp* app = GetEditorApp();
    Sequence* current = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    if (!current)
        return;
    // A sequence is never shorter than one frame on screen.
    m_Player.m_nFrame = current->m_nFrames > 0 ? current->m_nFrames - 1 : 0;
    Invalidate(FALSE);
}

void CMView::NextFrame()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = app ? app->m_Doc.GetSequence(m_Player.m_nSequence) : nullptr;
    // The last frame is the count less one, so with 40 frames the step stops at 39 and nothing is
    // repainted.
    if (seq && m_Player.m_nFrame < seq->m_nFrames - 1)
    {
        ++m_Player.m_nFrame;
        Invalidate(FALSE);
    }
}

void CMView::PrevFrame()
{
    if (m_Player.m_nFrame >= 1)
    {
        --m_Player.m_nFrame;
        Invalidate(FALSE);
    }
}

// While all sequences play, the position counts through them in order. With lengths 40 and 30,
// position 50 passes the first sequence and lands on frame 10 of the second. Otherwise it is a
// frame of the player's own sequence. A position past the end leaves the player where it is.
void CMView::SetPosition(int position)
{
    CEditorApp* app = GetEditorApp();
    if (!app || position < 0)
        return;
    MorphDocument& doc = app->m_Doc;
    if (m_Player.m_bPlaying && doc.m_bPlayAll)
    {
        int before = 0;
        for (int i = 0; i < doc.m_nSequences; ++i)
        {
            Sequence* seq = doc.GetSequence(i);
            if (!seq)
                break;
            if (before + seq->m_nFrames > position)
            {
                m_Player.m_nSequence = i;
                m_Player.m_nFrame = position - before;
                break;
            }
            before += seq->m_nFrames;
        }
    }
    else
    {
        Sequence* seq = doc.GetSequence(m_Player.m_nSequence);
        // Only frames the sequence has.
        if (seq && position < seq->m_nFrames)
            m_Player.m_nFrame = position;
    }
    Invalidate(FALSE);
}

// Resets only the stored values; the window's scroll bars follow at the next UpdateScrollBars.
void CMView::ResetScroll()
{
    m_nScrollX = m_nScrollY = 0;
    m_bHScroll = m_bVScroll = 0;
}

// The pointer refers to one of the two scroll members, so limiting it here also corrects the value
// used for the renderer offset below. A limit below zero, when the animation fits, ends at 0.
void CMView::ScrollTo(int bar, int* scroll, int animationSize, int clientSize)
{
    int limit = animationSize - clientSize;
    if (*scroll > limit)
        *scroll = limit;
    if (*scroll < 0)
        *scroll = 0;
    ::SetScrollPos(m_hWnd, bar, *scroll, TRUE);
    // An axis without a scroll bar keeps its offset, so scrolling one way does not disturb the
    // centring of the other.
    m_nRendererX = m_bHScroll ? -m_nScrollX : m_nRendererX;
    m_nRendererY = m_bVScroll ? -m_nScrollY : m_nRendererY;
    CEditorApp* app = GetEditorApp();
    if (app)
        m_Player.MoveRenderer(m_nRendererX, m_nRendererY, app->m_Doc.m_nWidth, app->m_Doc.m_nHeight);
}

// Steps are taken from the animation width and limited by ScrollTo. With a width of 320 and a
// client width of 200, a line moves 32 and a page, being the full width, goes straight to 0 or
// 120.
void CMView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    int width = app->m_Doc.m_nWidth;
    switch (nSBCode)
    {
    case SB_LINELEFT: m_nScrollX -= width / 10; break;
    case SB_LINERIGHT: m_nScrollX += width / 10; break;
    case SB_PAGELEFT: m_nScrollX -= width; break;
    case SB_PAGERIGHT: m_nScrollX += width; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_nScrollX = (int)nPos; break;
    case SB_LEFT: m_nScrollX = 0; break;
    case SB_RIGHT: m_nScrollX = width - m_nClientWidth; break;
    default: break;
    }
    ScrollTo(SB_HORZ, &m_nScrollX, width, m_nClientWidth);
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Here the steps come from the client height: 150 visible rows give 15 for a line and 150 for a
// page. ScrollTo limits the result before the renderer moves.
void CMView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    int height = app->m_Doc.m_nHeight;
    switch (nSBCode)
    {
    case SB_LINEUP: m_nScrollY -= m_nClientHeight / 10; Invalidate(TRUE); break;
    case SB_LINEDOWN: m_nScrollY += m_nClientHeight / 10; break;
    case SB_PAGEUP: m_nScrollY -= m_nClientHeight; break;
    case SB_PAGEDOWN: m_nScrollY += m_nClientHeight; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_nScrollY = (int)nPos; break;
    case SB_TOP: m_nScrollY = 0; Invalidate(TRUE); break;
    case SB_BOTTOM: m_nScrollY = height - m_nClientHeight; break;
    default: break;
    }
    ScrollTo(SB_VERT, &m_nScrollY, height, m_nClientHeight);
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
}
