/*
 * Replaces the flat fills of the XP skin with the colours and gradients of the 2003 set, while the
 * inherited painting code decides where and when each fill happens.
 */
#include "toolkit/skins/COXTabSkin2003.h"
#include "framework/CDC.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXTabSkin2003::COXTabSkin2003(COXSkinSet2003* pSkinSet)
    : COXTabSkinXP(pSkinSet)
{
}

COXTabSkin2003::~COXTabSkin2003()
{
}

COXSkinSet2003* COXTabSkin2003::GetSkinSet2003() const
{
    // The cast holds because the constructor accepts nothing but a COXSkinSet2003.
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

void COXTabSkin2003::FillBackground(CDC* pDC, const CRect& rect, CTabCtrl*)
{
    pDC->FillSolidRect(&rect, m_pSkinSet->GetCaptionBackgroundColor());
}

// Gradients run from the page side (ToolbarTop2003) to the far side.
void COXTabSkin2003::FillBand(CDC* pDC, const CRect& rect, BOOL bBottom)
{
    if (rect.IsRectEmpty())
        return;
    COXSkinSet2003* pSet = GetSkinSet2003();
    COLORREF crPage = pSet->ToolbarTop2003();
    COLORREF crFar = pSet->ToolbarBottom2003();
    // The first colour belongs to the upper edge. Tabs at the bottom have the page above them, so
    // the page colour goes first there and last for tabs at the top.
    pSet->GradientFill(pDC, &rect, bBottom ? crPage : crFar, bBottom ? crFar : crPage, TRUE);
}

void COXTabSkin2003::FillItem(CDC* pDC, const CRect& rect, BOOL bSelected, BOOL bBottom)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    COLORREF crPage, crOuter;
    if (bSelected)
    {
        crOuter = pSet->CaptionLight2003();
        crPage = pSet->IsVisualStyleActive() ? pSet->Bar2003Mid() : OXSysColor(COLOR_BTNFACE);
    }
    else
    {
        crPage = pSet->ToolbarTop2003();
        crOuter = pSet->ToolbarBottom2003();
    }
    pSet->GradientFill(pDC, &rect, bBottom ? crPage : crOuter, bBottom ? crOuter : crPage, TRUE);
}

void COXTabSkin2003::DrawItemSeparator(CDC* pDC, int x, int yTop, int yBottom)
{
    // An item six pixels high or less leaves no room once the caller takes three pixels off each
    // end, and gets no separator.
    if (yBottom > yTop)
        pDC->FillSolidRect(x, yTop, 1, yBottom - yTop, m_pSkinSet->GetFrameBorderColor());
}
