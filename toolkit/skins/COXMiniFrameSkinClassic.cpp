/*
 * Leaves the drawing to the default window procedure and decides only whether the frame may show
 * as active.
 */
#include "toolkit/skins/COXMiniFrameSkinClassic.h"
#include "framework/Afx.h"
#include "framework/CMiniDockFrameWnd.h"
#include "toolkit/docking/COXMDIChildWndSizeDock.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include "toolkit/docking/COXSizeViewBar.h"

COXMiniFrameSkinClassic::COXMiniFrameSkinClassic()
{
}

COXMiniFrameSkinClassic::~COXMiniFrameSkinClassic()
{
}

void COXMiniFrameSkinClassic::OnNcPaint(CMiniDockFrameWnd* pFrame)
{
    // A region value of 1 stands for the whole non-client area.
    pFrame->DefWindowProc(WM_NCPAINT, 1, 0);
}

LRESULT COXMiniFrameSkinClassic::OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame)
{
    // Frames whose first bar is not a view bar with a live child window follow the framework's
    // usual activation.
    COXSizeViewBar* pViewBar =
        DYNAMIC_DOWNCAST(COXSizeViewBar, COXSizeDockBar::GetFirstControlBar(&pFrame->m_wndDockBar));
    if (pViewBar == NULL || pViewBar->m_pChildWnd == NULL || pViewBar->m_pChildWnd->m_hWnd == NULL)
        return CMiniFrameWnd::SyncActiveOnNcActivate(pFrame, bActive);
    // A frame holding an MDI child's view bar shows active only while its
    // child is the MDI frame's active one.
    if (bActive && pViewBar->m_pChildWnd->GetActiveChild() != pViewBar->m_pChildWnd)
        return 0;
    // Deactivation gets here whichever child is active, so the caption can still turn inactive.
    return pFrame->DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0);
}
