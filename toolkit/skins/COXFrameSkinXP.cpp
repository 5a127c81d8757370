/*
 * Draws a one-pixel frame around a whole window. DrawFrame prepares a window DC and a rectangle
 * and leaves the painting to DrawFrameOn, which also works on another device context. The skin set
 * must outlive the skin, which reads the frame colour from it at each drawing.
 */
#include "toolkit/skins/COXFrameSkinXP.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CRect.h"
#include "framework/CWindowDC.h"
#include "framework/CWnd.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXFrameSkinXP::COXFrameSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXFrameSkin>(pSkinSet)
{
}

COXFrameSkinXP::~COXFrameSkinXP()
{
}

void COXFrameSkinXP::DrawFrame(CWnd* pControl)
{
    if (pControl == NULL || pControl->m_hWnd == NULL)
        return;
    CWindowDC dc(pControl);
    CRect rect;
    pControl->GetWindowRect(&rect);
    // A window DC has its origin at the window's corner, so screen position is taken out: (100,
    // 50, 300, 80) becomes (0, 0, 200, 30).
    rect.OffsetRect(-rect.left, -rect.top);
    DrawFrameOn(&dc, rect);
}

void COXFrameSkinXP::DrawFrameOn(CDC* pDC, const CRect& rectWindow)
{
    CBrush brush(m_pSkinSet->GetFrameBorderColor());
    pDC->FrameRect(&rectWindow, &brush);
}

void COXFrameSkinXP::AdjustFrameRect(CRect& rect, int)
{
    // One pixel on each side, whatever amount is passed.
    rect.InflateRect(1, 1);
}

COLORREF COXFrameSkinXP::GetBkColor()
{
    return OXSysColor(COLOR_BTNFACE);
}

COLORREF COXFrameSkinXP::GetBorderColor()
{
    return OXSysColor(COLOR_BTNSHADOW);
}
