#pragma once
// The animation pane's toolbar. Right of its last button it shows the sequence and
// frame counter and a position track whose ticks are the frames; a click or a drag
// on the track stops playback and moves the preview.
#include "toolkit/skins/COXCoolToolBar.h"
#include "editor/ui/PaneStrip.h"

class CDib24;
class CMView;

class CPlayToolBar : public COXCoolToolBar
{
public:
    CPlayToolBar();
    virtual ~CPlayToolBar();

    // Stores the counter and the position and repaints the strip (null: a client
    // DC of the toolbar).
    void PaintPositionStrip(HDC dc, int counter, int position);
    void SetTickCount(int count);
    // The strip's counter text in the language of the application.
    static void PositionText(char* text, int size, int counter, int position);
    // The tick under x (toolbar client coordinates), -1 off the track.
    int HitTest(int x) const;
    // The track as last laid out.
    StripTrack Track() const;

    CDib24* m_pStripBuffer;
    BYTE m_bTrackShown;
    int m_nStripLeft;
    int m_nStripHeight;
    int m_nStripWidth;
    int m_nTrackLeft;
    int m_nTrackRight;
    int m_nTrackLength;
    int m_nTickCount;
    int m_nPosition;
    int m_nCounter;
    double m_fTickSpacing;
    BYTE m_bTrackDrag;

protected:
    afx_msg void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    void DrawTrack();
    // Moves the preview to the tick under x, kept inside the sequence it shows.
    void MovePreview(CMView* view, int x);
    // Lets the cursor go when a track drag holds it.
    void EndTrackDrag();
    static CMView* AnimationView();

    CPlayToolBar(const CPlayToolBar&) = delete;
    CPlayToolBar& operator=(const CPlayToolBar&) = delete;
};
