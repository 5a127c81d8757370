#pragma once
// The view of the animation pane: places the preview's renderer window at the
// animation size, runs the preview timer and steps the playback.
#include "engine/CAnimPlayer.h"
#include "framework/CView.h"

class CMView : public CView
{
    DECLARE_DYNCREATE(CMView)

public:
    enum { TimerId = 671, MinTimerFps = 5, PlayFpsFloor = 15 };

    CMView();
    virtual ~CMView();

    virtual void OnDraw(CDC* pDC);

    // Raises a rate below the floor in place and answers the timer period in ms.
    static UINT TimerPeriod(int* framesPerSec);

    void StartTimer();
    void Play();
    void Stop();
    void RenderPreview();
    void FirstFrame();
    void LastFrame();
    void NextFrame();
    void PrevFrame();
    void SetPosition(int position);
    void ResetScroll();
    void UpdateScrollBars();

    CAnimPlayer m_Player;
    int m_nScrollX;
    int m_nScrollY;
    int m_nRendererX;
    int m_nRendererY;
    BYTE m_bHScroll;
    BYTE m_bVScroll;
    int m_nClientWidth;
    int m_nClientHeight;
    UINT_PTR m_nTimerId;
    UINT m_bTimerRunning;
    int m_nTimerFps;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMove(int x, int y);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollTo(int bar, int* scroll, int animationSize, int clientSize);
    void HatchMargins(HDC dc, int width, int height);
};
