#include "editor/ui/CIView.h"

#include "editor/app/CEditorApp.h"
#include "framework/CDC.h"

BEGIN_MESSAGE_MAP(CIView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CIView::CIView() : m_bStartView(0), m_fZoom(1.0)
{
}

void CIView::OnDraw(CDC* pDC)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    CEditorApp::DrawHatchedRect(pDC->m_hDC, client);
}

BOOL CIView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CIView::OnMouseMove(UINT nFlags, CPoint point)
{
    // Dropped pictures go to the image view the mouse was over last.
    if (CEditorApp* app = GetEditorApp())
        app->m_bImportToStart = m_bStartView;
    CView::OnMouseMove(nFlags, point);
}

void CIView::ResetView()
{
    m_fZoom = 1.0;
}

void CIView::FitZoom()
{
}

void CIView::Unzoom()
{
    m_fZoom = 1.0;
    Invalidate(FALSE);
}

void CIView::ZoomStep(bool in)
{
    (void)in;
}

void CIView::ZoomToPortion()
{
}

void CIView::BlinkSelectedDot(bool on)
{
    (void)on;
}

void CIView::EraseCross()
{
}
