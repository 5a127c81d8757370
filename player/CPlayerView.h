#pragma once
// The player's one view: the renderer window centred at the project's aspect ratio over
// a margin colour, and the toolbar strip along the bottom edge.
#include "framework/CWnd.h"
#include "engine/CAnimPlayer.h"
#include "player/CVQToolBar.h"

class CPlayerView : public CWnd
{
public:
    CPlayerView();
    virtual ~CPlayerView();

    // Puts the cursor's place into the position slider and redraws it.
    void UpdatePositionSlider();

    CAnimPlayer m_Player;
    int m_nDisplayX;
    int m_nDisplayY;
    BYTE m_bHidden;
    CVQToolBar m_ToolBar;

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceRenderer(int cw, int ch);
};
