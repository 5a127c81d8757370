/*
 * Paints the status bar background as a flat middle with a gradient along the top and bottom
 * edges, and adds two-tone lines at the panes' right ends and a dotted grip. The inherited paint
 * calls these overrides in the order panes, frames, grip, so the lines and dots land on a
 * background already laid down. Colours are asked from the skin set at each call.
 */
#include "toolkit/skins/COXStatusBarSkin2003.h"
#include "framework/CDC.h"
#include "framework/CStatusBar.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXStatusBarSkin2003::COXStatusBarSkin2003(COXSkinSet2003* pSkinSet)
    : COXStatusBarSkinXP(pSkinSet)
{
}

COXStatusBarSkin2003::~COXStatusBarSkin2003()
{
}

COXSkinSet2003* COXStatusBarSkin2003::GetSkinSet2003() const
{
    // The constructor takes nothing but a 2003 set, which is what makes this downcast valid.
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

void COXStatusBarSkin2003::FillStatusBackground(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    COXSkinSet2003* pSet = GetSkinSet2003();
    COLORREF crMid = pSet->StatusMid2003();
    pDC->FillSolidRect(&rect, crMid);
    CRect rectTop(rect.left, rect.top, rect.right, rect.top + 3);
    // Both bands are clamped to rect. At height 20 the top one covers rows 0 to 2 and the bottom
    // one rows 15 to 19; at height 4 the bottom one covers everything and wins, being drawn last.
    rectTop.bottom = rectTop.bottom < rect.bottom ? rectTop.bottom : rect.bottom;
    pSet->GradientFill(pDC, &rectTop, pSet->StatusLight2003(), crMid, TRUE);
    CRect rectBottom(rect.left, rect.bottom - 5, rect.right, rect.bottom);
    rectBottom.top = rectBottom.top > rect.top ? rectBottom.top : rect.top;
    pSet->GradientFill(pDC, &rectBottom, crMid, pSet->StatusDark2003(), TRUE);
}

void COXStatusBarSkin2003::DrawPaneFrames(CDC* pDC, CStatusBar* pBar)
{
    COLORREF crLine = m_pSkinSet->GetSeparatorColor();
    int nCount = pBar->GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CRect rect = PaneRect(pBar, i);
        int nHeight = rect.Height() - 4;
        if (nHeight <= 0)
            continue;
        pDC->FillSolidRect(rect.right, rect.top + 2, 1, nHeight, crLine);
        pDC->FillSolidRect(rect.right + 1, rect.top + 3, 1, nHeight, RGB(255, 255, 255));
    }
}

void COXStatusBarSkin2003::DrawSizeGrip(CDC* pDC, CStatusBar* pBar)
{
    if (!HasSizeGrip(pBar))
        return;
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    int s = rectClient.Height() & ~1;
    int left = rectClient.right - s;
    FillStatusBackground(pDC, CRect(left + 3, rectClient.top, rectClient.right, rectClient.bottom));
    COLORREF crWindow = OXSysColor(COLOR_WINDOW);
    COLORREF crDot = m_pSkinSet->GetGripperColor();
    for (int j = 0; j < 3; j++)
    {
        for (int i = 0; i < 3; i++)
        {
            // Leaves six of the nine dots, in a triangle towards the bottom-right corner: one in
            // the first row, two in the second, three in the third.
            if (i + j < 2)
                continue;
            int x = left + 4 * i + 7;
            int y = rectClient.top + 4 * j + 7;
            pDC->FillSolidRect(x, y, 2, 2, crWindow);
            pDC->FillSolidRect(x - 1, y - 1, 2, 2, crDot);
        }
    }
}
