/*
 * Draws the XP shortcut bar with colours asked from the owning set at each call. The set's getters
 * are virtual, so a derived set recolours this drawing without a new skin.
 */
#include "toolkit/skins/COXShortcutBarSkinXP.h"
#include "framework/Afx.h"
#include "framework/CBrush.h"
#include "framework/CPen.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXShortcutBarSkinXP::COXShortcutBarSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXShortcutBarSkin>(pSkinSet)
{
}

COXShortcutBarSkinXP::~COXShortcutBarSkinXP()
{
}

COLORREF COXShortcutBarSkinXP::GetGroupBkColor(CWnd*)
{
    return m_pSkinSet->GetBarBackgroundColor();
}

COLORREF COXShortcutBarSkinXP::GetGroupTextColor(CWnd*)
{
    return OXSysColor(COLOR_WINDOWTEXT);
}

void COXShortcutBarSkinXP::DrawItemFrame(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd*)
{
    // Neither hot nor pressed: the frame alone, over what lies beneath.
    CPen pen(PS_SOLID, 1, m_pSkinSet->GetHighlightBorderColor());
    CPen* pOldPen = pDC->SelectObject(&pen);
    // For an idle item no handle is created, and the stock null brush selected below leaves the
    // interior untouched.
    CBrush brush;
    // Hot and pressed together take the pressed colour, hot alone the hot colour, pressed alone
    // the checked colour.
    if (bHot || bPressed)
        brush.CreateSolidBrush(bHot && bPressed ? m_pSkinSet->GetPressedItemColor()
                               : bHot           ? m_pSkinSet->GetHotItemColor()
                                                : m_pSkinSet->GetCheckedItemColor());
    HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), brush.GetSafeHandle() != NULL ? brush.GetSafeHandle()
                                                                                         : ::GetStockObject(NULL_BRUSH));
    pDC->Rectangle(&rect);
    ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
    // Pen and brush must both be out of the DC before they are destroyed at the end of the method.
    pDC->SelectObject(pOldPen);
}

void COXShortcutBarSkinXP::FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor, COLORREF crColor)
{
    CRect r = rect;
    if (IsGroupList(pWnd))
        r.OffsetRect(-r.left, -r.top);
    pDC->FillSolidRect(&r, bUseColor ? crColor : GetGroupBkColor(pWnd));
}
