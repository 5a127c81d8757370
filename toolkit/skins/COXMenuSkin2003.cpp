/*
 * Replaces the flat fills of the XP menu skin with gradients built from the 2003 skin set's
 * colours, leaving the order of painting to the base class. The hooks end in the set's
 * GradientFill, and colours are read from the set at each call, so none are kept here.
 */
#include "toolkit/skins/COXMenuSkin2003.h"
#include "framework/CDC.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/SkinColors.h"

COXMenuSkin2003::COXMenuSkin2003(COXSkinSet2003* pSkinSet)
    : COXMenuSkinXP(pSkinSet)
{
}

COXMenuSkin2003::~COXMenuSkin2003()
{
}

COXSkinSet2003* COXMenuSkin2003::GetSkinSet2003() const
{
    // The cast is unchecked and relies on the constructor accepting nothing but a COXSkinSet2003.
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

void COXMenuSkin2003::FillItemColumn(CDC* pDC, LPCRECT lpColumn, BOOL bRarelyUsed)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    COLORREF crLight = pSet->MenuBand2003();
    COLORREF crDark = pSet->MenuBandDark2003();
    if (bRarelyUsed)
    {
        crLight = ScaleColor(crLight, 0.93f, 0.93f, 0.93f);
        crDark = ScaleColor(crDark, 0.93f, 0.93f, 0.93f);
    }
    pSet->GradientFill(pDC, lpColumn, crLight, crDark, FALSE);
}

void COXMenuSkin2003::FillImageColumn(CDC* pDC, LPCRECT lpRect)
{
    FillItemColumn(pDC, lpRect, FALSE);
}

void COXMenuSkin2003::DrawJoint(CDC* pDC, LPCRECT lpRect)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    pSet->GradientFill(pDC, lpRect, pSet->MenuBarItemTop2003(), pSet->MenuBand2003(), TRUE);
}

// DrawShadow still draws its two border lines over the overlap; just the fill beneath them is
// dropped.
void COXMenuSkin2003::FillOverlapArea(HDC, LPCRECT)
{
}

void COXMenuSkin2003::FillOpenBarItem(CDC* pDC, LPCRECT lpRect)
{
    DrawJoint(pDC, lpRect);
}
