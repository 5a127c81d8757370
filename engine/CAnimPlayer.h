#pragma once
// The playback controller: owns the one renderer window, keeps the playback cursor
// (sequence, frame, hold countdown, direction) and moves it one step per timer tick
// with holds, play-and-return sequences, auto return, auto replay and chaining of all
// sequences. Views, export and printing reach the renderer through it.
#include <windows.h>

class CWnd;
class CDib24;
class CHardWorkWnd;
class Sequence;
struct MorphDocument;

// x, y, cx, cy of the renderer window; x = -1 means not placed yet.
struct RendererRect
{
    int x;
    int y;
    int cx;
    int cy;
};

class CAnimPlayer
{
public:
    enum { RendererId = 122 };

    CAnimPlayer();
    ~CAnimPlayer();

#ifdef VQ_PLAYER
    // Called once, when the view is created; nothing is stored and no notice shown.
    void CreateRenderer(CWnd* parent);
    void InvalidateRenderer();
#else
    void SetParentWnd(CWnd* parent);
    // (Re)creates the renderer window for the current OpenGL setting.
    void CreateRenderer();
    void BeginOffscreenRendering();
    void EndOffscreenRendering();
    void InvalidateStartImage();
    void InvalidateEndImage();
    // The image the last frame was rendered into (null when there is none).
    CDib24* GetFrameImage();
#endif
    void DestroyRenderers();
    void ShowRenderer(int nCmdShow);
    void MoveRenderer(int x, int y, int cx, int cy);
    void InvalidateOverlay();
    void RenderCurrentFrame();
    // One timer tick; true when the animation has ended.
    bool StepPlayback();
    // The cursor to frame 0 of the sequence with no hold and no pass running, so the
    // next play starts clean.
    void Rewind(int sequence);
    // Ends any play-and-return pass, so playing again after a stop starts clean.
    void ClearPasses();

    CWnd* m_pParent;
    CWnd* m_pOpenGL;              // the OpenGL renderer window, when one works
    CHardWorkWnd* m_pSoftware;
    int m_nSequence;
    int m_nShownSequence;
    int m_nFrame;                 // -1: no frame
    int m_nHold;
#ifdef VQ_PLAYER
    int m_bPlaying;               // the toolbar's play button points here
#else
    BYTE m_bPlaying;
#endif
    BYTE m_bReverse;              // the auto-return pass runs backwards
    BYTE m_bReturning;            // a play-and-return sequence is on its way back
    BYTE m_bPlayAndReturn;        // the current sequence plays forward and back
    RendererRect m_rcWindow;
#ifndef VQ_PLAYER
    int m_nShowCmd;               // the last show command given to the renderer
#endif

private:
    CWnd* Renderer() const;
    CHardWorkWnd* NewSoftwareRenderer();
    CWnd* NewOpenGLRenderer();
    void DeleteOpenGL();
    void DeleteSoftware();
    enum { RefreshStart = 1, RefreshEnd = 2, RefreshOverlay = 4 };
    void RequestRefresh(int parts);
    // A cursor outside the document's sequences goes to frame 0 of the current one;
    // false when the document has no sequence at all.
    bool KeepCursorInDocument(MorphDocument* doc);
    void RenderCursor();
    bool StepHold(const Sequence& seq, int frames);
    bool StepBackward(MorphDocument* doc, bool passEnded);
    bool StepForward(MorphDocument* doc, bool passEnded, int frames);
    void EnterSequence(MorphDocument* doc, int sequence, bool atEnd);
#ifndef VQ_PLAYER
    void EnsureRenderer();
    static void StoreUseOpenGLOff();
#endif

    CAnimPlayer(const CAnimPlayer&) = delete;
    CAnimPlayer& operator=(const CAnimPlayer&) = delete;
};
