/*
 * Paints the caption strip, caption buttons, splitters and backgrounds of a size bar with colours
 * from the skin set and the system. SZBARF_WINDOWCAPTION picks one of two looks: a filled band
 * behind title and buttons, or a plain title with gripper lines beside it. The bar keeps its
 * rectangles in client coordinates, and ToWindow converts them before anything is painted from
 * them. Title drawing comes before the gripper, because the gripper takes its start or end from
 * the room the title used.
 */
#include "toolkit/skins/COXCaptionBarSkinXP.h"
#include "framework/Afx.h"
#include "framework/CPen.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXCaptionBarSkinXP::COXCaptionBarSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXCaptionBarSkin>(pSkinSet)
{
    m_fontCaption.CreatePointFont(85, "Tahoma BOLD");
}

COXCaptionBarSkinXP::~COXCaptionBarSkinXP()
{
}

COLORREF COXCaptionBarSkinXP::GetActiveFrameColor()
{
    return m_pSkinSet->GetFrameBorderColor();
}

void COXCaptionBarSkinXP::DrawCaption(CDC* pDC, COXSizeControlBar* pBar)
{
    if (!HasStrip(pBar->GetBarStyle(), pBar->m_dwFlags))
        return;
    BOOL bVertical = IsVerticalStrip(pBar->GetBarStyle());
    BOOL bWindowLook = (pBar->m_dwFlags & SZBARF_WINDOWCAPTION) != 0;
    CRect rectR = pBar->m_rectCaption;
    if (bWindowLook)
    {
        // The band has to run on behind the buttons. UnionRect ignores an empty rectangle, so a
        // bar without one of the buttons keeps its band as it was.
        rectR.UnionRect(&rectR, &pBar->m_rectCloseBtn);
        rectR.UnionRect(&rectR, &pBar->m_rectMaxBtn);
    }
    rectR = ToWindow(pBar, rectR);
    rectR.InflateRect(3, 3);
    if (bWindowLook)
    {
        // The fill stays inside the inflated strip: a horizontal strip of (0, 0, 100, 20) is
        // filled from (1, 2) to (99, 19).
        CRect rectFill(rectR.left + (bVertical ? 2 : 1), rectR.top + 2, rectR.right - 1, rectR.bottom - 1);
        pDC->FillSolidRect(&rectFill, OXSysColor(COLOR_INACTIVECAPTION));
    }
    else if (bVertical)
        rectR.DeflateRect(2, 0);
    else
        rectR.DeflateRect(4, 2);
    CRect rectText = rectR;
    if (bWindowLook)
    {
        if (bVertical)
            rectText.bottom -= 4;
        else
            rectText.left += 4;
    }
    // Stays empty under SZBARF_NOTITLE; the gripper code below takes an empty rectangle to mean
    // that the whole strip is free.
    CRect rectTitle(0, 0, 0, 0);
    if (!(pBar->m_dwFlags & SZBARF_NOTITLE))
    {
        CString strTitle;
        pBar->GetWindowText(strTitle);
        int nOldMode = bWindowLook ? pDC->SetBkMode(TRANSPARENT) : pDC->GetBkMode();
        COLORREF crOld = pDC->SetTextColor(OXSysColor(bWindowLook ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
        DrawTitle(pDC, (HFONT)m_fontCaption.GetSafeHandle(), strTitle, rectR, rectText, bVertical, &rectTitle);
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
    }
    if (bWindowLook)
        return;
    COLORREF crGrip = m_pSkinSet->GetGripperColor();
    if (!bVertical)
    {
        // With a title ending at 60 and a strip ending at 100, the lines run from 63 to 99. Less
        // than 6 pixels of room gets no gripper.
        int xFrom = rectTitle.IsRectEmpty() ? rectR.left : rectTitle.right + 3;
        int xTo = rectR.right - 1;
        if (xTo - xFrom < 6)
            return;
        for (int d = 3; d <= 9; d += 2)
            pDC->FillSolidRect(xFrom, rectR.top + d, xTo - xFrom, 1, crGrip);
    }
    else
    {
        // On a vertical strip the gripper lies above the title, so here the title's top edge
        // limits the lines.
        int yTo = rectTitle.IsRectEmpty() ? rectR.bottom - 1 : rectTitle.top - 4;
        if (yTo - rectR.top < 6)
            return;
        for (int d = 3; d <= 9; d += 2)
            pDC->FillSolidRect(rectR.left + d, rectR.top, 1, yTo - rectR.top, crGrip);
    }
}

void COXCaptionBarSkinXP::DrawPaletteButton(CDC* pDC, COXSizeControlBar* pBar, const CRect& rectClient, UINT nKind,
                                            BOOL bRecolor, BOOL bLight, int nBackColor)
{
    if (rectClient.IsRectEmpty())
        return;
    CRect rect = ToWindow(pBar, rectClient);
    // The palette's button is larger than the hit rectangle: 12 by 12 becomes 15 by 15.
    rect.left -= 1;
    rect.top -= 1;
    rect.right += 2;
    rect.bottom += 2;
    m_pSkinSet->DrawCaptionButton(pDC, &rect, nKind, bRecolor, bLight, nBackColor, pBar);
}

void COXCaptionBarSkinXP::DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar)
{
    if ((pBar->m_dwFlags & SZBARF_NOCLOSEBTN) || pBar->IsBarFloating())
        return;
    BOOL bWindowLook = (pBar->m_dwFlags & SZBARF_WINDOWCAPTION) != 0;
    DrawPaletteButton(pDC, pBar, pBar->m_rectCloseBtn, 0, FALSE, bWindowLook,
                      bWindowLook ? COLOR_INACTIVECAPTION : COLOR_BTNFACE);
}

void COXCaptionBarSkinXP::DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar)
{
    if ((pBar->m_dwFlags & SZBARF_NOMAXBTN) || pBar->IsBarFloating())
        return;
    BOOL bWindowLook = (pBar->m_dwFlags & SZBARF_WINDOWCAPTION) != 0;
    // Kind 1 is passed while the bar is maximised and 2 otherwise; a bar that cannot be maximised
    // in its row asks for the recoloured image.
    DrawPaletteButton(pDC, pBar, pBar->m_rectMaxBtn, pBar->m_bMaximized ? 1 : 2, !pBar->CanMaximizeInRow(),
                      bWindowLook, bWindowLook ? COLOR_INACTIVECAPTION : COLOR_BTNFACE);
}

void COXCaptionBarSkinXP::DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar*)
{
    pDC->FillSolidRect(&rect, OXSysColor(COLOR_BTNFACE));
}

void COXCaptionBarSkinXP::FillSplitter(CDC* pDC, const CRect& rect, BOOL bHorz, COLORREF crFill, COLORREF crLine)
{
    CRect r = rect;
    // The cut comes before the fill, so the middle line below is also worked out from the
    // shortened height.
    if (r.bottom > 8000)
        r.bottom = 8000;
    pDC->FillSolidRect(&r, crFill);
    if (bHorz)
        pDC->FillSolidRect(r.left, r.top + r.Height() / 2, r.Width(), 1, crLine);
    else
        pDC->FillSolidRect(r.left + r.Width() / 2, r.top, 1, r.Height(), crLine);
}

void COXCaptionBarSkinXP::DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    FillSplitter(pDC, rect, bHorz, OXSysColor(COLOR_BTNFACE), m_pSkinSet->GetSeparatorColor());
}

void COXCaptionBarSkinXP::DrawDockRowBackground(CDC* pDC, const CRect& rect, CWnd*)
{
    pDC->FillSolidRect(&rect, m_pSkinSet->GetCaptionBackgroundColor());
}

void COXCaptionBarSkinXP::DrawClientBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, OXSysColor(COLOR_BTNFACE));
}
