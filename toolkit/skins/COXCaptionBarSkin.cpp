/*
 * Lays out a control bar's caption strip and buttons and draws the strip's title. ApplyLayout
 * fills a plain OXCaptionLayout from the bar, runs one of the two layouts on it and copies the
 * three rectangles back. AdjustClientRect takes the strip's room off the client area and marks the
 * layout pending; LayoutCaption must follow, since it computes the rectangles that drawing reads
 * and clears the mark. The rectangles stay in client coordinates until ToWindow shifts them for
 * painting.
 */
#include "toolkit/skins/COXCaptionBarSkin.h"
#include "framework/Afx.h"
#include "toolkit/docking/COXSizeControlBar.h"

COXCaptionBarSkin::COXCaptionBarSkin()
{
}

COXCaptionBarSkin::~COXCaptionBarSkin()
{
}

// Layout, client adjustment and caption drawing test this same condition, so a change here moves
// them together.
BOOL COXCaptionBarSkin::HasStrip(DWORD dwBarStyle, DWORD dwFlags)
{
    return !(dwFlags & SZBARF_NOCAPTION) && !(dwBarStyle & CBRS_FLOATING);
}

BOOL COXCaptionBarSkin::IsVerticalStrip(DWORD dwBarStyle)
{
    return (dwBarStyle & CBRS_ORIENT_HORZ) != 0;
}

// The 5-pixel border comes off even when FALSE is returned. A rectangle of (0,0,200,100) with a
// 16-pixel strip on top becomes (5,21,195,95). If the strip does not fit, the moved edge stops at
// the opposite one.
BOOL COXCaptionBarSkin::AdjustClientRectFor(CRect& rect, DWORD dwBarStyle, DWORD dwFlags, int nStrip)
{
    rect.DeflateRect(5, 5);
    if (!HasStrip(dwBarStyle, dwFlags))
        return FALSE;
    if (IsVerticalStrip(dwBarStyle))
        rect.left = rect.left + nStrip < rect.right ? rect.left + nStrip : rect.right;
    else
        rect.top = rect.top + nStrip < rect.bottom ? rect.top + nStrip : rect.bottom;
    return TRUE;
}

// Both button rectangles are emptied first, so a hidden button or a bar without a strip leaves an
// empty one behind.
BOOL COXCaptionBarSkin::StartLayout(OXCaptionLayout& layout, const CRect& rect)
{
    layout.rectClose.SetRectEmpty();
    layout.rectMax.SetRectEmpty();
    layout.rectCaption = rect;
    return HasStrip(layout.dwBarStyle, layout.dwFlags);
}

// Buttons are cut from the strip's right end, or its top end when vertical, close first. With a
// window of (0,0,200,100), a strip on top and spacing 2, close is (184,5,195,16), maximise
// (171,5,182,16) and the caption (5,5,169,16).
void COXCaptionBarSkin::LayoutClassic(OXCaptionLayout& layout, int nSpacing)
{
    const int kStrip = 11;
    CRect rect = layout.rectWindow;
    rect.DeflateRect(5, 5);
    if (!StartLayout(layout, rect))
        return;
    BOOL bVertical = IsVerticalStrip(layout.dwBarStyle);
    if (bVertical)
        rect.right = rect.left + kStrip;
    else
        rect.bottom = rect.top + kStrip;
    CRect* arrButtons[2] = {&layout.rectClose, &layout.rectMax};
    BOOL arrShown[2] = {!(layout.dwFlags & SZBARF_NOCLOSEBTN), !(layout.dwFlags & SZBARF_NOMAXBTN)};
    for (int i = 0; i < 2; i++)
    {
        if (!arrShown[i])
            continue;
        if (bVertical)
        {
            arrButtons[i]->SetRect(rect.left, rect.top, rect.left + kStrip, rect.top + kStrip);
            rect.top += kStrip + nSpacing;
        }
        else
        {
            arrButtons[i]->SetRect(rect.right - kStrip, rect.top, rect.right, rect.top + kStrip);
            rect.right -= kStrip + nSpacing;
        }
    }
    layout.rectCaption = rect;
}

// The strip starts at the window's edge and keeps its length, with the buttons lying over it. For
// a window of (0,0,200,100) and a strip on top, the caption is (2,0,198,24), close (181,7,192,18)
// and maximise (167,7,178,18).
void COXCaptionBarSkin::Layout2003(OXCaptionLayout& layout)
{
    const int kStrip = 24;
    CRect rect = layout.rectWindow;
    if (!StartLayout(layout, rect))
        return;
    BOOL bVertical = IsVerticalStrip(layout.dwBarStyle);
    if (bVertical)
    {
        rect.top += 2;
        rect.bottom -= 2;
        rect.right = rect.left + kStrip;
    }
    else
    {
        rect.left += 2;
        rect.right -= 2;
        rect.bottom = rect.top + kStrip;
    }
    // The strip's first cell: its top end, or its right end.
    CRect rectCell = bVertical ? CRect(rect.left, rect.top, rect.left + kStrip, rect.top + kStrip)
                               : CRect(rect.right - kStrip, rect.top, rect.right, rect.top + kStrip);
    CRect rectButton(rectCell.left + 7, rectCell.top + 7, rectCell.right - 6, rectCell.bottom - 6);
    BOOL bClose = !(layout.dwFlags & SZBARF_NOCLOSEBTN);
    if (bClose)
        layout.rectClose = rectButton;
    if (!(layout.dwFlags & SZBARF_NOMAXBTN))
    {
        layout.rectMax = rectButton;
        // Without a close button, maximise stays in the first cell; otherwise it moves 14 pixels
        // on, leaving 3 between the 11-pixel buttons.
        if (bClose)
            layout.rectMax.OffsetRect(bVertical ? 0 : -14, bVertical ? 14 : 0);
    }
    layout.rectCaption = rect;
}

void COXCaptionBarSkin::AdjustClientRect(CRect& rect, COXSizeControlBar* pBar)
{
    if (AdjustClientRectFor(rect, pBar->GetBarStyle(), pBar->m_dwFlags, 16))
        pBar->m_bLayoutPending = TRUE;
}

void COXCaptionBarSkin::LayoutCaption(COXSizeControlBar* pBar)
{
    ApplyLayout(pBar, FALSE, GetButtonSpacing());
}

void COXCaptionBarSkin::ApplyLayout(COXSizeControlBar* pBar, BOOL b2003, int nSpacing)
{
    OXCaptionLayout layout;
    layout.rectWindow = pBar->GetWindowRectInClient();
    layout.dwBarStyle = pBar->GetBarStyle();
    layout.dwFlags = pBar->m_dwFlags;
    if (b2003)
        Layout2003(layout);
    else
        LayoutClassic(layout, nSpacing);
    pBar->m_rectCaption = layout.rectCaption;
    pBar->m_rectCloseBtn = layout.rectClose;
    pBar->m_rectMaxBtn = layout.rectMax;
    pBar->m_bLayoutPending = FALSE;
}

// With a window origin of (-5,-21) in client coordinates, a caption at (0,-16) comes out at (5,5).
CRect COXCaptionBarSkin::ToWindow(COXSizeControlBar* pBar, const CRect& rect)
{
    CRect rectWindow = pBar->GetWindowRectInClient();
    CRect r = rect;
    r.OffsetRect(-rectWindow.left, -rectWindow.top);
    return r;
}

HFONT COXCaptionBarSkin::CreateUpwardFont(HFONT hFont)
{
    LOGFONTA lf;
    if (hFont == NULL || ::GetObjectA(hFont, sizeof(lf), &lf) == 0)
        return NULL;
    lf.lfEscapement = lf.lfOrientation = 900;
    return ::CreateFontIndirectA(&lf);
}

HFONT COXCaptionBarSkin::FontOrCurrent(HDC hDC, HFONT hFont)
{
    return hFont != NULL ? hFont : (HFONT)::GetCurrentObject(hDC, OBJ_FONT);
}

CString COXCaptionBarSkin::FitWithEllipsis(HDC hDC, const CString& strTitle, int nWidth)
{
    SIZE size;
    int nLength = strTitle.GetLength();
    if (::GetTextExtentPoint32A(hDC, strTitle, nLength, &size) && size.cx <= nWidth)
        return strTitle;
    // Drops one character at a time from the end, down to the bare dots; if those do not fit
    // either, the result is empty.
    for (int n = nLength - 1; n >= 0; n--)
    {
        CString strCut = strTitle.Left(n) + "...";
        if (::GetTextExtentPoint32A(hDC, strCut, strCut.GetLength(), &size) && size.cx <= nWidth)
            return strCut;
    }
    return CString();
}

void COXCaptionBarSkin::DrawTitle(CDC* pDC, HFONT hFont, const CString& strTitle, const CRect& rectR,
                                  const CRect& rectText, BOOL bVertical, CRect* pRectDrawn)
{
    // Emptied first so that the early returns tell the caller that no title was drawn.
    pRectDrawn->SetRectEmpty();
    HDC hDC = pDC->GetSafeHdc();
    hFont = FontOrCurrent(hDC, hFont);
    if (strTitle.IsEmpty() || hFont == NULL)
        return;
    HFONT hOld = (HFONT)::SelectObject(hDC, hFont);
    CRect rectCalc(0, 0, 0, 0);
    ::DrawTextA(hDC, strTitle, strTitle.GetLength(), &rectCalc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    int cxText = rectCalc.Width(), cyText = rectCalc.Height();
    if (!bVertical)
    {
        int nFree = rectR.Height() - cyText;
        // Centres the text, an odd spare pixel going above: with 5 free, it starts 3 down. Text
        // taller than the strip makes nFree negative and starts above it.
        int y = rectR.top + nFree - nFree / 2;
        int cx = cxText < rectText.Width() ? cxText : rectText.Width();
        CRect rect(rectText.left, y, rectText.left + (cx > 0 ? cx : 0), y + cyText);
        hOld = (HFONT)::SelectObject(hDC, hFont);
        ::DrawTextA(hDC, strTitle, strTitle.GetLength(), &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
        ::SelectObject(hDC, hOld);
        *pRectDrawn = rect;
        return;
    }
    // Upwards text: a copy of the font turned by 90 degrees, its baseline
    // start 6 pixels above the strip's bottom.
    HFONT hVert = CreateUpwardFont(hFont);
    if (hVert == NULL)
        return;
    int nFree = rectR.Width() - cyText;
    int x = rectR.left + nFree - nFree / 2;
    int cy = cxText < rectText.Height() ? cxText : rectText.Height();
    if (cy < 0)
        cy = 0;
    CRect rect(x, rectR.bottom - 6 - cy, x + cyText, rectR.bottom - 6);
    // The cut is measured with the upright font, as cxText was. The turned font is selected for
    // the output alone and leaves the DC before it is deleted.
    hOld = (HFONT)::SelectObject(hDC, hFont);
    CString strShown = cxText > cy ? FitWithEllipsis(hDC, strTitle, cy) : strTitle;
    ::SelectObject(hDC, hVert);
    ::ExtTextOutA(hDC, x, rectR.bottom - 6, ETO_CLIPPED, &rect, strShown, (UINT)strShown.GetLength(), NULL);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hVert);
    *pRectDrawn = rect;
}
