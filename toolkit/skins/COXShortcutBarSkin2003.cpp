/*
 * Paints the shortcut bar's background as a gradient in the 2003 set's colours, or in one flat
 * colour on request. A group list is given the whole gradient of its bar, shifted into list
 * coordinates, so its window shows the slice at its own position.
 */
#include "toolkit/skins/COXShortcutBarSkin2003.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "framework/Afx.h"

COXShortcutBarSkin2003::COXShortcutBarSkin2003(COXSkinSet2003* pSkinSet)
    : COXShortcutBarSkinXP(pSkinSet)
{
}

COXShortcutBarSkin2003::~COXShortcutBarSkin2003()
{
}

COXSkinSet2003* COXShortcutBarSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

void COXShortcutBarSkin2003::FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor,
                                            COLORREF crColor)
{
    CRect r = rect;
    CWnd* pBar = IsGroupList(pWnd) ? pWnd->GetParent() : NULL;
    if (pBar != NULL && pBar->m_hWnd != NULL)
    {
        pBar->GetClientRect(&r);
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        // With the list 10 right of and 40 below this corner, ScreenToClient gives (-10, -40),
        // where the fill then starts.
        CPoint ptOrigin = rectBar.TopLeft();
        pWnd->ScreenToClient(&ptOrigin);
        r.OffsetRect(ptOrigin);
    }
    if (bUseColor)
    {
        pDC->FillSolidRect(&r, crColor);
        return;
    }
    COXSkinSet2003* pSet = GetSkinSet2003();
    pSet->FillCornerGradient(pDC, &r, pSet->MenuBand2003(), pSet->ShortcutBand2003(), pSet->ShortcutBand2003(),
                             pSet->ShortcutBand2003());
}
