/*
 * Draws the Classic shortcut bar with flat fills and two-tone edges, taking its colours from the
 * system and from the list control itself.
 */
#include "toolkit/skins/COXShortcutBarSkinClassic.h"
#include "framework/Afx.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/SkinColors.h"

COXShortcutBarSkinClassic::COXShortcutBarSkinClassic()
{
}

COXShortcutBarSkinClassic::~COXShortcutBarSkinClassic()
{
}

COLORREF COXShortcutBarSkinClassic::GetGroupBkColor(CWnd*)
{
    return OXSysColor(COLOR_BTNSHADOW);
}

COLORREF COXShortcutBarSkinClassic::GetGroupTextColor(CWnd*)
{
    return OXSysColor(COLOR_CAPTIONTEXT);
}

void COXShortcutBarSkinClassic::DrawItemFrame(CDC* pDC, const CRect& rect, BOOL bHot, BOOL bPressed, CWnd* pWnd)
{
    if (!bHot && !bPressed)
        return;
    // Light and dark from the list's own background.
    COLORREF crBack = IsGroupList(pWnd) ? (COLORREF)::SendMessageA(pWnd->m_hWnd, LVM_GETBKCOLOR, 0, 0)
                                        : GetGroupBkColor(pWnd);
    COLORREF crLight = OffsetColor(crBack, 64), crDark = OffsetColor(crBack, -64);
    // Swapping the two colours makes a pressed item look sunken and a hot one raised. Pressed wins
    // when both are set.
    if (bPressed)
        pDC->Draw3dRect(&rect, crDark, crLight);
    else
        pDC->Draw3dRect(&rect, crLight, crDark);
}

void COXShortcutBarSkinClassic::FillBackground(CDC* pDC, const CRect& rect, CWnd* pWnd, BOOL bUseColor,
                                               COLORREF crColor)
{
    CRect r = rect;
    // A list is filled from its own origin whatever position was passed: (5, 20, 105, 220) becomes
    // (0, 0, 100, 200).
    if (IsGroupList(pWnd))
        r.OffsetRect(-r.left, -r.top);
    pDC->FillSolidRect(&r, bUseColor ? crColor : GetGroupBkColor(pWnd));
}
