/*
 * Paints the classic look in system colours: a title followed by two raised lines, or a filled
 * strip like a window's title bar when the bar's flag asks for it. DrawCaption has DrawTitle
 * report the rectangle it used and starts the lines beyond it. The button methods turn the bar's
 * state into frame-control flags and share DrawFrameButton. Strip and button rectangles are read
 * from the bar, so they must have been laid out before.
 */
#include "toolkit/skins/COXCaptionBarSkinClassic.h"
#include "framework/Afx.h"
#include "framework/CBitmap.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXCaptionBarSkinClassic::COXCaptionBarSkinClassic()
{
    // Sizes are in tenths of a point. If a font cannot be made, its handle is null and DrawTitle
    // uses the one in the DC.
    m_fontCaption.CreatePointFont(100, "Arial");
    m_fontSmall.CreatePointFont(80, "Arial");
}

COXCaptionBarSkinClassic::~COXCaptionBarSkinClassic()
{
}

COLORREF COXCaptionBarSkinClassic::GetActiveFrameColor()
{
    return OXSysColor(COLOR_WINDOWFRAME);
}

void COXCaptionBarSkinClassic::DrawCaption(CDC* pDC, COXSizeControlBar* pBar)
{
    if (!HasStrip(pBar->GetBarStyle(), pBar->m_dwFlags))
        return;
    BOOL bVertical = IsVerticalStrip(pBar->GetBarStyle());
    BOOL bWindowLook = (pBar->m_dwFlags & SZBARF_WINDOWCAPTION) != 0;
    CRect rectR = ToWindow(pBar, pBar->m_rectCaption);
    if (bWindowLook)
        pDC->FillSolidRect(&rectR, OXSysColor(pBar->m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    else
        rectR.DeflateRect(2, 2);
    // The 6 pixels taken off at the bottom match the start that DrawTitle uses for upward text.
    CRect rectText = rectR;
    if (bVertical)
        rectText.bottom -= 6;
    else
        rectText.left += 6;
    CRect rectTitle(0, 0, 0, 0);
    if (!(pBar->m_dwFlags & SZBARF_NOTITLE))
    {
        CString strTitle;
        pBar->GetWindowText(strTitle);
        int nColor = bWindowLook ? (pBar->m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)
                                 : (pBar->m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // Without the window look the mode is read but not changed, so the restore below puts back
        // the same value.
        int nOldMode = bWindowLook ? pDC->SetBkMode(TRANSPARENT) : pDC->GetBkMode();
        COLORREF crOld = pDC->SetTextColor(OXSysColor(nColor));
        CFont& font = bWindowLook ? m_fontSmall : m_fontCaption;
        DrawTitle(pDC, (HFONT)font.GetSafeHandle(), strTitle, rectR, rectText, bVertical, &rectTitle);
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
    }
    if (bWindowLook)
        return;
    COLORREF crLight = OXSysColor(COLOR_BTNHIGHLIGHT), crDark = OXSysColor(COLOR_BTNSHADOW);
    if (!bVertical)
    {
        // For a caption of (5,5,169,16) in window coordinates, rectR is (7,7,167,14). A title 40
        // wide spans 13 to 53, so the lines start at 56, on rows 7 to 9 and 11 to 13; without a
        // title they start at 7.
        int xFrom = rectTitle.IsRectEmpty() ? rectR.left : rectTitle.right + 3;
        if (rectR.right - xFrom < 6)
            return;
        pDC->Draw3dRect(xFrom, rectR.top, rectR.right - xFrom, 3, crLight, crDark);
        pDC->Draw3dRect(xFrom, rectR.top + 4, rectR.right - xFrom, 3, crLight, crDark);
    }
    else
    {
        int yTo = rectTitle.IsRectEmpty() ? rectR.bottom : rectTitle.top - 3;
        if (yTo - rectR.top < 6)
            return;
        pDC->Draw3dRect(rectR.left, rectR.top, 3, yTo - rectR.top, crLight, crDark);
        pDC->Draw3dRect(rectR.left + 4, rectR.top, 3, yTo - rectR.top, crLight, crDark);
    }
}

void COXCaptionBarSkinClassic::DrawFrameButton(CDC* pDC, const CRect& rect, UINT nState)
{
    // This also covers a bar with the no-caption flag, whose button rectangles the layout leaves
    // empty.
    if (rect.IsRectEmpty())
        return;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
        return;
    // The old bitmap must go back before the function ends: bitmap is destroyed before dcMem, and
    // GDI does not delete a bitmap that is still selected.
    CBitmap* pOld = dcMem.SelectObject(&bitmap);
    CRect rectImage(0, 0, rect.Width(), rect.Height());
    dcMem.DrawFrameControl(&rectImage, DFC_CAPTION, nState);
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
}

void COXCaptionBarSkinClassic::DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar)
{
    if ((pBar->m_dwFlags & SZBARF_NOCLOSEBTN) || pBar->IsBarFloating())
        return;
    UINT nState = DFCS_CAPTIONCLOSE | (pBar->m_nPressedButton == SZBAR_PRESSED_CLOSE ? DFCS_PUSHED : 0);
    DrawFrameButton(pDC, ToWindow(pBar, pBar->m_rectCloseBtn), nState);
}

void COXCaptionBarSkinClassic::DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar)
{
    if ((pBar->m_dwFlags & SZBARF_NOMAXBTN) || pBar->IsBarFloating())
        return;
    UINT nState = pBar->m_bMaximized ? DFCS_CAPTIONMIN : DFCS_CAPTIONMAX;
    if (pBar->m_nPressedButton == SZBAR_PRESSED_MAX)
        nState |= DFCS_PUSHED;
    if (!pBar->CanMaximizeInRow())
        nState |= DFCS_INACTIVE;
    DrawFrameButton(pDC, ToWindow(pBar, pBar->m_rectMaxBtn), nState);
}

void COXCaptionBarSkinClassic::DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar* pBar)
{
    CRect r = rect;
    // The borders go first, and the fill covers r as DrawBorders leaves it.
    pBar->DrawBorders(pDC, r);
    pDC->FillSolidRect(&r, OXSysColor(COLOR_BTNFACE));
}

void COXCaptionBarSkinClassic::DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CRect r = rect;
    // Cut before the middle is computed, so the centre lines follow the shortened height.
    if (r.bottom > 8000)
        r.bottom = 8000;
    pDC->FillSolidRect(&r, OXSysColor(COLOR_BTNFACE));
    // Three one-pixel lines sit side by side around the middle: a horizontal splitter 5 high has
    // them on rows 1, 2 and 3.
    static const int arrColors[3] = {COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME, COLOR_BTNSHADOW};
    for (int i = 0; i < 3; i++)
    {
        if (bHorz)
            pDC->FillSolidRect(r.left, r.top + r.Height() / 2 - 1 + i, r.Width(), 1, OXSysColor(arrColors[i]));
        else
            pDC->FillSolidRect(r.left + r.Width() / 2 - 1 + i, r.top, 1, r.Height(), OXSysColor(arrColors[i]));
    }
}

// Paints nothing, so the row keeps the background already there.
void COXCaptionBarSkinClassic::DrawDockRowBackground(CDC*, const CRect&, CWnd*)
{
}

void COXCaptionBarSkinClassic::DrawClientBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, OXSysColor(COLOR_BTNFACE));
}
