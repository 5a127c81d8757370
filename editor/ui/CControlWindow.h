#pragma once
// The main frame's client child: lays out the start image, end image and animation
// panes in the three view modes and writes their captions.
#include "framework/CWnd.h"

class CSrcFrame;
class CDstFrame;
class CPlayFrame;

struct PaneRect
{
    int x;
    int y;
    int cx;
    int cy;
};

class CControlWindow : public CWnd
{
public:
    enum { CaptionLength = 512 };

    CControlWindow();

    void RecalcLayout();
    void SetViewMode(int mode);
    void UpdatePaneCaptions();
    // The pane places of view mode 0 and the whole area for a client of w x h.
    void ComputeRects(int w, int h);
    // Both image views drop their guide cross.
    void EraseCrosses();

    int m_nViewMode;
    CSrcFrame* m_pSrcFrame;
    CDstFrame* m_pDstFrame;
    CPlayFrame* m_pPlayFrame;
    PaneRect m_rcSrc;
    PaneRect m_rcDst;
    PaneRect m_rcPlay;
    PaneRect m_rcFull;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void SetLocks(BYTE lock);
    static void Place(CWnd* pane, int x, int y, int cx, int cy);
};
