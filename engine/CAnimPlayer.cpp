/*
 * Plays the document's sequences through either an OpenGL or a software renderer window. On a
 * timer tick StepPlayback checks the cursor, lets a hold run down, then advances a play-and-return
 * pass or calls StepForward or StepBackward; unless the frame is held, RenderCurrentFrame passes
 * the cursor to the active renderer. The renderers work from their own picture copies, so a change
 * is only flagged through RequestRefresh and takes effect with a later frame. In the player build
 * CreateRenderer must run before anything can be drawn, while the other build makes a renderer on
 * demand through EnsureRenderer.
 */
#include "engine/CAnimPlayer.h"
#include "engine/CHardWorkWnd.h"
#include "engine/COpenGLwnd.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#ifndef VQ_PLAYER
#include "framework/CWinApp.h"
#endif

namespace
{
// m_pOpenGL only ever holds the OpenGL renderer window.
COpenGLwnd* AsOpenGL(CWnd* wnd)
{
    return static_cast<COpenGLwnd*>(wnd);
}

// Frame numbers of a sequence run 0..count-1; a sequence of one frame or fewer has one.
int FrameCount(const Sequence* seq)
{
    // A null sequence counts as one frame too, so the count minus one is a valid frame number in
    // all cases.
    return seq != nullptr && seq->m_nFrames > 1 ? seq->m_nFrames : 1;
}
}

CAnimPlayer::CAnimPlayer()
    : m_pParent(nullptr), m_pOpenGL(nullptr), m_pSoftware(nullptr), m_nSequence(0), m_nShownSequence(-1),
      m_nFrame(-1), m_nHold(0), m_bPlaying(0), m_bReverse(0), m_bReturning(0), m_bPlayAndReturn(0)
{
    m_rcWindow.x = -1;
    m_rcWindow.y = 0;
    m_rcWindow.cx = 0;
    m_rcWindow.cy = 0;
#ifdef VQ_PLAYER
    // The player shows frame 0 before it plays, never the hidden state.
    m_nFrame = 0;
    MorphDocument* doc = HostDocument();
    // Playing all starts from sequence 0; otherwise playback starts at the document's current one.
    if (doc != nullptr && !doc->m_bPlayAll)
        m_nSequence = doc->m_nCurrentSequence;
#else
    m_nShowCmd = 0;
#endif
}

CAnimPlayer::~CAnimPlayer()
{
    DestroyRenderers();
}

CWnd* CAnimPlayer::Renderer() const
{
    if (m_pOpenGL != nullptr)
        return m_pOpenGL;
    return m_pSoftware;
}

CHardWorkWnd* CAnimPlayer::NewSoftwareRenderer()
{
    CHardWorkWnd* wnd = new CHardWorkWnd;
    if (wnd != nullptr)
    {
        // A token size: the window has no WS_VISIBLE and stays hidden until it is shown, and
        // MoveRenderer gives it its real place.
        const RECT rect = { 0, 0, 10, 10 };
        wnd->Create(nullptr, "Morph Control", WS_CHILD, rect, m_pParent, RendererId);
    }
    return wnd;
}

// Null when the window gets no working context, pixel format or textures.
CWnd* CAnimPlayer::NewOpenGLRenderer()
{
    return COpenGLwnd::CreateUsable(m_pParent, RendererId);
}

// A renderer window object goes with its window; the pointer is left null.
template <class Window>
static void DestroyRendererWindow(Window*& wnd)
{
    if (wnd == nullptr)
        return;
    wnd->DestroyWindow();
    delete wnd;
    wnd = nullptr;
}

void CAnimPlayer::DeleteOpenGL()
{
    DestroyRendererWindow(m_pOpenGL);
}

void CAnimPlayer::DeleteSoftware()
{
    DestroyRendererWindow(m_pSoftware);
}

void CAnimPlayer::DestroyRenderers()
{
    DeleteOpenGL();
    DeleteSoftware();
}

// Both renderers keep their own copies of the pictures and the overlay; whichever exist
// redo the asked-for parts before their next frame.
void CAnimPlayer::RequestRefresh(int parts)
{
    // Flags are only set here, never cleared, so a request adds to whatever is still pending.
    if (m_pSoftware != nullptr)
    {
        if (parts & RefreshStart)
            m_pSoftware->m_bReloadStart = 1;
        if (parts & RefreshEnd)
            m_pSoftware->m_bReloadEnd = 1;
        if (parts & RefreshOverlay)
            m_pSoftware->m_bRebuildOverlay = 1;
    }
    if (COpenGLwnd* gl = AsOpenGL(m_pOpenGL))
    {
        if (parts & RefreshStart)
            gl->m_bReloadStart = 1;
        if (parts & RefreshEnd)
            gl->m_bReloadEnd = 1;
        if (parts & RefreshOverlay)
            gl->m_bRebuildOverlay = 1;
    }
}

#ifdef VQ_PLAYER

void CAnimPlayer::CreateRenderer(CWnd* parent)
{
    DestroyRenderers();
    m_pParent = parent;
    // OpenGL is tried even when the setting is off, because pOpenGLOK reports whether it works,
    // not whether it is used. With a working OpenGL and the setting off, the new window is deleted
    // again and the software renderer takes its place.
    m_pOpenGL = NewOpenGLRenderer();
    const int ok = m_pOpenGL != nullptr;
    if (g_engineHost.pOpenGLOK != nullptr)
        *g_engineHost.pOpenGLOK = ok;
    const int allowed = g_engineHost.pUseOpenGL != nullptr && *g_engineHost.pUseOpenGL;
    if (!ok || !allowed)
    {
        DeleteOpenGL();
        m_pSoftware = NewSoftwareRenderer();
    }
    if (!ok && g_engineHost.pUseOpenGL != nullptr)
        *g_engineHost.pUseOpenGL = 0;
}

void CAnimPlayer::ShowRenderer(int nCmdShow)
{
    if (CWnd* wnd = Renderer())
        wnd->ShowWindow(nCmdShow);
}

void CAnimPlayer::MoveRenderer(int x, int y, int cx, int cy)
{
    m_rcWindow.x = x;
    m_rcWindow.y = y;
    m_rcWindow.cx = cx;
    m_rcWindow.cy = cy;
    if (CWnd* wnd = Renderer())
        wnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
}

void CAnimPlayer::InvalidateOverlay()
{
    RequestRefresh(RefreshOverlay);
}

void CAnimPlayer::InvalidateRenderer()
{
    if (CWnd* wnd = Renderer())
        wnd->InvalidateRect(nullptr, FALSE);
}

void CAnimPlayer::RenderCurrentFrame()
{
    MorphDocument* doc = HostDocument();
    if (doc == nullptr || doc->GetStartImage(doc->m_nCurrentSequence) == nullptr || m_nFrame == -1
        || !KeepCursorInDocument(doc))
    {
        ShowRenderer(SW_HIDE);
        return;
    }
    RenderCursor();
}

#else

void CAnimPlayer::SetParentWnd(CWnd* parent)
{
    m_pParent = parent;
}

// Stored before OpenGL is tried, so a crash inside the display driver leaves OpenGL
// off at the next start; the exit stores the real value again.
void CAnimPlayer::StoreUseOpenGLOff()
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Options", "UseOpenGL", 0);
}

void CAnimPlayer::CreateRenderer()
{
    int* useOpenGL = g_engineHost.pUseOpenGL;
    if (useOpenGL != nullptr && *useOpenGL)
    {
        StoreUseOpenGLOff();
        DeleteSoftware();
        if (m_pOpenGL == nullptr)
            m_pOpenGL = NewOpenGLRenderer();
        if (m_pOpenGL == nullptr)
        {
            m_pSoftware = NewSoftwareRenderer();
            const int* showNotice = g_engineHost.pShowNoOpenGLMessage;
            if (showNotice != nullptr && *showNotice && g_engineHost.pfnShowNoOpenGLNotice != nullptr)
                g_engineHost.pfnShowNoOpenGLNotice();
            // Off until the user turns it on again, also when stored at exit.
            *useOpenGL = 0;
        }
    }
    else
    {
        DeleteOpenGL();
        if (m_pSoftware == nullptr)
            m_pSoftware = NewSoftwareRenderer();
    }
    // An x of -1 makes the next MoveRenderer position the window, even if the wanted rectangle has
    // not changed since the previous renderer.
    m_rcWindow.x = -1;
    m_nShowCmd = SW_SHOW;
    if (CWnd* wnd = Renderer())
        wnd->ShowWindow(SW_SHOW);
}

void CAnimPlayer::EnsureRenderer()
{
    // Either kind of window is enough here, so a changed OpenGL setting takes effect only through
    // CreateRenderer.
    if (Renderer() == nullptr)
        CreateRenderer();
}

void CAnimPlayer::ShowRenderer(int nCmdShow)
{
    if (nCmdShow == m_nShowCmd)
        return;
    m_nShowCmd = nCmdShow;
    if (CWnd* wnd = Renderer())
        wnd->ShowWindow(nCmdShow);
}

void CAnimPlayer::MoveRenderer(int x, int y, int cx, int cy)
{
    // Must come before the comparison: creating a renderer resets m_rcWindow.x, and the new window
    // would otherwise stay at its initial size.
    EnsureRenderer();
    if (x == m_rcWindow.x && y == m_rcWindow.y && cx == m_rcWindow.cx && cy == m_rcWindow.cy)
        return;
    m_rcWindow.x = x;
    m_rcWindow.y = y;
    m_rcWindow.cx = cx;
    m_rcWindow.cy = cy;
    if (CWnd* wnd = Renderer())
        wnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
}

// The software renderer always renders into its back buffer; only an OpenGL renderer
// switches to an off-screen image.
void CAnimPlayer::BeginOffscreenRendering()
{
    EnsureRenderer();
    if (m_pOpenGL != nullptr)
        AsOpenGL(m_pOpenGL)->BeginOffscreenRendering();
}

void CAnimPlayer::EndOffscreenRendering()
{
    EnsureRenderer();
    if (m_pOpenGL != nullptr)
        AsOpenGL(m_pOpenGL)->EndOffscreenRendering();
}

void CAnimPlayer::InvalidateStartImage()
{
    EnsureRenderer();
    RequestRefresh(RefreshStart);
}

void CAnimPlayer::InvalidateEndImage()
{
    EnsureRenderer();
    RequestRefresh(RefreshEnd);
}

void CAnimPlayer::InvalidateOverlay()
{
    EnsureRenderer();
    RequestRefresh(RefreshOverlay);
}

CDib24* CAnimPlayer::GetFrameImage()
{
    EnsureRenderer();
    if (m_pOpenGL != nullptr)
        return AsOpenGL(m_pOpenGL)->m_pOffscreen;
    return m_pSoftware != nullptr ? m_pSoftware->m_pBackBuffer : nullptr;
}

void CAnimPlayer::RenderCurrentFrame()
{
    MorphDocument* doc = HostDocument();
    if (doc != nullptr && doc->GetStartImage(doc->m_nCurrentSequence) != nullptr && m_nFrame != -1
        && KeepCursorInDocument(doc))
    {
        EnsureRenderer();
        RenderCursor();
        return;
    }
    if (m_nShowCmd != 0)
    {
        // Recording the hide lets a later ShowRenderer(SW_SHOW) differ from the last command and
        // reach the window.
        m_nShowCmd = 0;
        if (CWnd* wnd = Renderer())
            wnd->ShowWindow(SW_HIDE);
    }
}

#endif

// The cursor's frame through the active renderer; the renderer reloads its pictures
// whenever the cursor has moved to another sequence.
void CAnimPlayer::RenderCursor()
{
    // m_nShownSequence starts at -1, so the first frame asks for both pictures as well.
    if (m_nSequence != m_nShownSequence)
    {
        RequestRefresh(RefreshStart | RefreshEnd);
        m_nShownSequence = m_nSequence;
    }
    if (m_pOpenGL != nullptr)
        AsOpenGL(m_pOpenGL)->RenderFrame(m_nSequence, m_nFrame);
    else if (m_pSoftware != nullptr)
        m_pSoftware->RenderFrame(nullptr, m_nSequence, m_nFrame);
}

bool CAnimPlayer::KeepCursorInDocument(MorphDocument* doc)
{
    if (doc->GetSequence(m_nSequence) != nullptr)
        return true;
    // The document's own current number may be out of range too; sequence 0 is then the last
    // resort, and the final test fails only when that is missing as well.
    m_nSequence = doc->GetSequence(doc->m_nCurrentSequence) != nullptr ? doc->m_nCurrentSequence : 0;
    m_nFrame = 0;
    m_nHold = 0;
    m_bReverse = 0;
    ClearPasses();
    return doc->GetSequence(m_nSequence) != nullptr;
}

void CAnimPlayer::ClearPasses()
{
    m_bPlayAndReturn = 0;
    m_bReturning = 0;
}

void CAnimPlayer::Rewind(int sequence)
{
    m_nSequence = sequence;
    m_nFrame = 0;
    m_nHold = 0;
    m_bReverse = 0;
    ClearPasses();
}

// True while the frame is held for this tick.
bool CAnimPlayer::StepHold(const Sequence& seq, int frames)
{
    // A hold of 3 keeps the frame for three ticks: the first stores 3 and returns true, the next
    // two count down to 2 and 1, and the fourth reaches 0 and lets the cursor move on. A new hold
    // is looked up only when no countdown is running, so the tick that ends one cannot start it
    // again.
    if (m_nHold > 0)
    {
        --m_nHold;
        return m_nHold > 0;
    }
    int hold = 0;
    // Tested in the order start, end, middle, and a place without a hold falls through to the
    // next. With 2 frames, frame 1 is both last and middle (2 / 2), so the middle hold applies
    // only if there is no end hold.
    if (m_nFrame == 0 && seq.m_nHoldStart > 0)
        hold = seq.m_nHoldStart;
    else if (m_nFrame == frames - 1 && seq.m_nHoldEnd > 0)
        hold = seq.m_nHoldEnd;
    else if (m_nFrame == frames / 2 && seq.m_nHoldMiddle > 0)
        hold = seq.m_nHoldMiddle;
    m_nHold = hold;
    return hold > 0;
}

// The cursor to another sequence: a play-and-return sequence always starts out from
// frame 0; any other starts at frame 0, or at its last frame when entered backwards.
void CAnimPlayer::EnterSequence(MorphDocument* doc, int sequence, bool atEnd)
{
    const Sequence* seq = doc->GetSequence(sequence);
    m_nSequence = sequence;
    // m_bReverse is left as it is: a sequence entered backwards still runs out and back from frame
    // 0, and StepBackward then goes on to the one before it.
    if (seq != nullptr && seq->m_bPlayAndReturn)
    {
        m_nFrame = 0;
        m_bPlayAndReturn = 1;
        m_bReturning = 0;
        return;
    }
    // The pass flag is already clear here, since StepPlayback calls the step methods only when no
    // pass is running.
    m_nFrame = atEnd ? FrameCount(seq) - 1 : 0;
}

bool CAnimPlayer::StepBackward(MorphDocument* doc, bool passEnded)
{
    if (!passEnded && m_nFrame > 0)
        --m_nFrame;
    else if (doc->m_bPlayAll && doc->m_nSequences >= 2 && m_nSequence > 0)
        EnterSequence(doc, m_nSequence - 1, true);
    else
    {
        // The backward pass is over. Clearing the flag before either exit makes a following loop
        // or play run forward.
        m_bReverse = 0;
        if (!doc->m_bLoop)
        {
            RenderCurrentFrame();
            return true;
        }
        // Frame 0 has just been shown.
        m_nFrame = FrameCount(doc->GetSequence(m_nSequence)) > 1 ? 1 : 0;
    }
    RenderCurrentFrame();
    return false;
}

bool CAnimPlayer::StepForward(MorphDocument* doc, bool passEnded, int frames)
{
    const int count = doc->m_nSequences;
    if (!passEnded && m_nFrame < frames - 1)
        ++m_nFrame;
    else if (!doc->m_bPlayAll || count < 2)
    {
        // Return is tested before loop: with both set the cursor turns round here, and
        // StepBackward does the looping. A sequence of 10 frames has just shown frame 9, so the
        // way back starts at 8.
        if (doc->m_bReturn)
        {
            m_nFrame = frames >= 2 ? frames - 2 : 0;
            m_bReverse = 1;
        }
        else if (doc->m_bLoop)
            m_nFrame = 0;
        else
        {
            RenderCurrentFrame();
            return true;
        }
    }
    else if (m_nSequence < count - 1)
        EnterSequence(doc, m_nSequence + 1, false);
    else if (doc->m_bReturn)
    {
        // After a play-and-return pass the cursor is at frame 0 already and stays there.
        m_nFrame = m_nFrame > 0 ? m_nFrame - 1 : 0;
        m_bReverse = 1;
    }
    else if (doc->m_bLoop)
    {
        m_nSequence = 0;
        m_nFrame = 0;
    }
    else
    {
        RenderCurrentFrame();
        return true;
    }
    RenderCurrentFrame();
    return false;
}

bool CAnimPlayer::StepPlayback()
{
    if (!m_bPlaying)
    {
        // Stopped: a pass cut short must not carry over into the next play.
        ClearPasses();
        return false;
    }
    MorphDocument* doc = HostDocument();
    if (doc == nullptr)
        return false;
    if (!KeepCursorInDocument(doc))
    {
        RenderCurrentFrame();
        return true;
    }
    const Sequence* seq = doc->GetSequence(m_nSequence);
    const int frames = FrameCount(seq);
    // The sequence may have become shorter since the last tick; the cursor then moves back to its
    // last frame.
    if (m_nFrame > frames - 1)
        m_nFrame = frames - 1;
    if (StepHold(*seq, frames))
        return false;

    bool passEnded = false;
    // The pass turns at the last frame without showing it twice: 4 frames give 0 1 2 3 2 1 0. The
    // tick after the closing 0 ends the pass and goes straight on to the ordinary step.
    if (m_bPlayAndReturn)
    {
        if (m_bReturning)
        {
            if (m_nFrame <= 0)
            {
                ClearPasses();
                passEnded = true;
            }
            else
                --m_nFrame;
        }
        else if (m_nFrame >= frames - 1)
        {
            m_nFrame = frames >= 2 ? frames - 2 : 0;
            m_bReturning = 1;
        }
        else
            ++m_nFrame;
        // Still set means the pass goes on; a pass that has just ended falls through with
        // passEnded set, which stops StepForward from running through the frames again.
        if (m_bPlayAndReturn)
        {
            RenderCurrentFrame();
            return false;
        }
    }
    if (m_bReverse)
        return StepBackward(doc, passEnded);
    return StepForward(doc, passEnded, frames);
}
