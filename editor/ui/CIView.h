#pragma once
// The view of the start and end image panes. Painting the picture, dots, zoom and
// scrolling come with the image view work; until then it hatches its client area.
#include "framework/CView.h"

class CIView : public CView
{
public:
    CIView();

    virtual void OnDraw(CDC* pDC);

    void ResetView();
    void FitZoom();
    void Unzoom();
    void ZoomStep(bool in);
    void ZoomToPortion();
    void BlinkSelectedDot(bool on);
    void EraseCross();

    BYTE m_bStartView;
    double m_fZoom;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
