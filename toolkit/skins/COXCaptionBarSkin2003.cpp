/*
 * Paints the 2003 caption strip, its buttons, the row splitters and the backgrounds in the skin
 * set's colours. DrawCaption works from the rectangles that LayoutCaption stored in the bar, so
 * the layout has to run first. The backgrounds use a band that is a gradient followed by plain
 * colour. Dock rows leave it to the toolbar skin, and FillBand stands in when there is no bar
 * window or toolbar skin.
 */
#include "toolkit/skins/COXCaptionBarSkin2003.h"
#include "framework/Afx.h"
#include "framework/CDockBar.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXToolbarSkin2003.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXCaptionBarSkin2003::COXCaptionBarSkin2003(COXSkinSet2003* pSkinSet)
    : COXCaptionBarSkinXP(pSkinSet)
{
}

COXCaptionBarSkin2003::~COXCaptionBarSkin2003()
{
}

// The downcast relies on m_pSkinSet still being the 2003 set handed to the constructor.
COXSkinSet2003* COXCaptionBarSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

// The 24 must stay in step with the strip in Layout2003: the strip ends 24 pixels in, and the
// client starts at 29, after the 5-pixel border is added.
void COXCaptionBarSkin2003::AdjustClientRect(CRect& rect, COXSizeControlBar* pBar)
{
    if (AdjustClientRectFor(rect, pBar->GetBarStyle(), pBar->m_dwFlags, 24))
        pBar->m_bLayoutPending = TRUE;
}

void COXCaptionBarSkin2003::LayoutCaption(COXSizeControlBar* pBar)
{
    // TRUE selects Layout2003, which ignores the spacing argument.
    ApplyLayout(pBar, TRUE, GetButtonSpacing());
}

void COXCaptionBarSkin2003::DrawCaption(CDC* pDC, COXSizeControlBar* pBar)
{
    if (!HasStrip(pBar->GetBarStyle(), pBar->m_dwFlags))
        return;
    COXSkinSet2003* pSet = GetSkinSet2003();
    BOOL bVertical = IsVerticalStrip(pBar->GetBarStyle());
    CRect rectR = ToWindow(pBar, pBar->m_rectCaption);
    if (COXSkinSet2003::IsWindows9x())
        COXSkinSet2003::DrawGradientByLines(pDC, &rectR, pSet->CaptionLight2003(), pSet->CaptionDark2003(), !bVertical);
    else
        pSet->GradientFill(pDC, &rectR, pSet->CaptionLight2003(), pSet->CaptionDark2003(), !bVertical);

    // A bar away from its dock bar's leading edge shows a band there.
    if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->m_hWnd != NULL)
    {
        // The window rectangle comes in screen coordinates and is brought into the dock bar's
        // client ones, where an edge at 0 means that the bar touches the leading edge and gets no
        // band.
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        pBar->m_pDockBar->ScreenToClient(&rectBar);
        COLORREF crBand = pSet->GetCaptionBackgroundColor();
        if (bVertical && rectBar.left != 0)
            pDC->FillSolidRect(rectR.left, rectR.top, 2, rectR.Height(), crBand);
        else if (!bVertical && rectBar.top != 0)
            pDC->FillSolidRect(rectR.left, rectR.top, rectR.Width(), 2, crBand);
    }

    // The gripper: dots, dark with a light shadow.
    CRect rectGrip = bVertical ? CRect(rectR.left + 5, rectR.bottom - 7, rectR.right - 5, rectR.bottom - 5)
                               : CRect(rectR.left + 3, rectR.top + 6, rectR.left + 5, rectR.bottom - 6);
    // On a 24-pixel strip both loops give four dots: at offsets 5, 9, 13 and 17 across a vertical
    // strip, and at 6, 10, 14 and 18 down the other. The light square goes first, one pixel off,
    // so that the dark one leaves just its lower right edge showing.
    COLORREF crDark = pSet->GetGripperColor(), crLight = OXSysColor(COLOR_WINDOW);
    if (bVertical)
    {
        for (int x = rectGrip.left; x + 2 <= rectGrip.right; x += 4)
        {
            pDC->FillSolidRect(x + 1, rectGrip.top + 1, 2, 2, crLight);
            pDC->FillSolidRect(x, rectGrip.top, 2, 2, crDark);
        }
    }
    else
    {
        for (int y = rectGrip.top; y <= rectGrip.bottom; y += 4)
        {
            pDC->FillSolidRect(rectGrip.left + 1, y + 1, 2, 2, crLight);
            pDC->FillSolidRect(rectGrip.left, y, 2, 2, crDark);
        }
    }

    CString strTitle;
    pBar->GetWindowText(strTitle);
    if (strTitle.IsEmpty())
        return;
    // The maximise button lies further from the strip's end than the close button, so it bounds
    // the title when present.
    CRect rectLeftmost = !pBar->m_rectMaxBtn.IsRectEmpty() ? pBar->m_rectMaxBtn : pBar->m_rectCloseBtn;
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    HFONT hFont = FontOrCurrent(pDC->GetSafeHdc(), (HFONT)m_fontCaption.GetSafeHandle());
    if (!bVertical)
    {
        CRect rectText = rectR;
        // Moves the text past the gripper, whose dots end 6 pixels in. With the strip's left at 2
        // and a button at 167, the title runs from 15 to 166.
        rectText.OffsetRect(13, 2);
        if (!rectLeftmost.IsRectEmpty())
            rectText.right = ToWindow(pBar, rectLeftmost).left - 1;
        HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hFont);
        ::DrawTextA(pDC->GetSafeHdc(), strTitle, strTitle.GetLength(), &rectText,
                    DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        ::SelectObject(pDC->GetSafeHdc(), hOld);
    }
    else
    {
        // The text rectangle is laid out as if the text ran across: its
        // width (up to R's height) bounds the title's length, and the
        // upward line starts from its bottom.
        int yTop = rectLeftmost.IsRectEmpty() ? 0 : ToWindow(pBar, rectLeftmost).bottom + 1;
        CRect rectText(6, yTop, rectR.Height(), rectR.bottom + 2);
        HFONT hVert = CreateUpwardFont(hFont);
        // If the turned font cannot be made, the title is left out and the rest of the strip stays
        // as drawn.
        if (hVert != NULL)
        {
            HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hVert);
            ::DrawTextA(pDC->GetSafeHdc(), strTitle, strTitle.GetLength(), &rectText,
                        DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
            ::SelectObject(pDC->GetSafeHdc(), hOld);
            ::DeleteObject(hVert);
        }
    }
    pDC->SetBkMode(nOldMode);
}

void COXCaptionBarSkin2003::DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar)
{
    if ((pBar->m_dwFlags & SZBARF_NOCLOSEBTN) || pBar->IsBarFloating())
        return;
    DrawPaletteButton(pDC, pBar, pBar->m_rectCloseBtn, 0, FALSE, FALSE, COLOR_BTNFACE);
}

void COXCaptionBarSkin2003::DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar)
{
    if ((pBar->m_dwFlags & SZBARF_NOMAXBTN) || pBar->IsBarFloating())
        return;
    // The fourth argument is 1 for a maximised bar and 2 otherwise, against 0 for the close
    // button; the fifth is set when the bar cannot be maximised in its row.
    DrawPaletteButton(pDC, pBar, pBar->m_rectMaxBtn, pBar->m_bMaximized ? 1 : 2, !pBar->CanMaximizeInRow(), FALSE,
                      COLOR_BTNFACE);
}

void COXCaptionBarSkin2003::DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar*)
{
    pDC->FillSolidRect(&rect, m_pSkinSet->GetCaptionBackgroundColor());
}

void COXCaptionBarSkin2003::DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    COLORREF crLine = pSet->IsVisualStyleActive() ? pSet->ShortcutBand2003() : pSet->GetSeparatorColor();
    FillSplitter(pDC, rect, bHorz, pSet->GetCaptionBackgroundColor(), crLine);
}

// The split between gradient and plain colour depends on xLeft and nWidth, not on rectClip, so
// pieces painted separately match. From 10 with a width of 1001, the gradient covers 10 to 510 and
// the plain part 510 to 1011.
void COXCaptionBarSkin2003::FillBand(CDC* pDC, const CRect& rectClip, int xLeft, int nWidth)
{
    COXSkinSet2003* pSet = GetSkinSet2003();
    CRect rectLeft(xLeft, rectClip.top, xLeft + nWidth / 2, rectClip.bottom);
    CRect rectRight(rectLeft.right, rectClip.top, xLeft + nWidth, rectClip.bottom);
    int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rectClip);
    pSet->GradientFill(pDC, &rectLeft, pSet->DockLight2003(), pSet->Bar2003Mid(), FALSE);
    pDC->FillSolidRect(&rectRight, pSet->Bar2003Mid());
    pDC->RestoreDC(nSaved);
}

void COXCaptionBarSkin2003::DrawDockRowBackground(CDC* pDC, const CRect& rect, CWnd* pBar)
{
    // The toolbars' own band, placed from the bar's parent frame as theirs
    // is, so the two line up; rect is in pBar's client coordinates.
    COXToolbarSkin2003* pToolbarSkin = static_cast<COXToolbarSkin2003*>(GetSkinSet2003()->GetToolbarSkin());
    // A null toolbar skin stays null through the cast, so this test catches it too.
    if (pBar == NULL || pBar->m_hWnd == NULL || pToolbarSkin == NULL)
    {
        FillBand(pDC, rect, rect.left, ::GetSystemMetrics(SM_CXSCREEN));
        return;
    }
    CRect rectWindow;
    pBar->GetWindowRect(&rectWindow);
    pBar->ScreenToClient(&rectWindow);
    int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    // The band starts at the window's left edge, which is zero or negative in client coordinates,
    // and the clip set above keeps the painting inside rect.
    pToolbarSkin->PaintDockRow(pDC, pBar, CPoint(rectWindow.left, rect.top), rect.Height(),
                               COXSkinSet2003::IsWindows9x());
    pDC->RestoreDC(nSaved);
}

void COXCaptionBarSkin2003::DrawClientBackground(CDC* pDC, const CRect& rect)
{
    // Taking at least the screen width keeps the gradient from shrinking with the rectangle: on a
    // 1920-pixel screen, a 300-pixel rectangle shows the first 300 pixels of a 960-pixel gradient.
    int nWidth = ::GetSystemMetrics(SM_CXSCREEN);
    if (rect.Width() > nWidth)
        nWidth = rect.Width();
    FillBand(pDC, rect, rect.left, nWidth);
}
