/*
 * Paints a mini frame in window coordinates. OnNcPaint runs PaintFrame, which ends with
 * PaintCaption, which ends with PaintCloseButton; DrawCaption and DrawCloseButton enter that chain
 * further down to redraw less. Nothing about the frame is remembered: its rectangles, title,
 * cursor position and mouse button are read again at each paint.
 */
#include "toolkit/skins/COXMiniFrameSkinXP.h"
#include "framework/Afx.h"
#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CMiniDockFrameWnd.h"
#include "framework/CPen.h"
#include "framework/CWindowDC.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXMiniFrameSkinXP::COXMiniFrameSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXMiniFrameSkin>(pSkinSet)
{
    // The size is in tenths of a point.
    m_fontCaption.CreatePointFont(85, "Tahoma BOLD");
}

COXMiniFrameSkinXP::~COXMiniFrameSkinXP()
{
}

CRect COXMiniFrameSkinXP::CaptionOf(CMiniDockFrameWnd* pFrame)
{
    CRect rectWindow, rectClient;
    pFrame->GetWindowRect(&rectWindow);
    pFrame->GetClientRect(&rectClient);
    pFrame->ClientToScreen(&rectClient);
    // The caption height follows from how far the client area starts below the window's top: tops
    // at 100 and 122 give 22.
    return CaptionRect(rectWindow.Width(), rectClient.top - rectWindow.top);
}

void COXMiniFrameSkinXP::PaintFrame(CDC* pDC, CMiniDockFrameWnd* pFrame)
{
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    COLORREF crBorder = m_pSkinSet->GetMiniFrameBorderColor();
    // The border colour goes over everything first; the inner fill then leaves a rim two pixels
    // wide.
    pDC->FillSolidRect(&rectWindow, crBorder);
    CRect rectInner = rectWindow;
    rectInner.DeflateRect(2, 2);
    pDC->FillSolidRect(&rectInner, m_pSkinSet->GetMiniFrameInnerColor());
    // Border-coloured corner pixels make the inner area look rounded. Right and bottom lie just
    // outside the rectangle, hence the - 1.
    pDC->SetPixel(rectInner.left, rectInner.top, crBorder);
    pDC->SetPixel(rectInner.right - 1, rectInner.top, crBorder);
    pDC->SetPixel(rectInner.left, rectInner.bottom - 1, crBorder);
    pDC->SetPixel(rectInner.right - 1, rectInner.bottom - 1, crBorder);
    PaintCaption(pDC, pFrame);
}

void COXMiniFrameSkinXP::PaintCaption(CDC* pDC, CMiniDockFrameWnd* pFrame)
{
    CRect rectK = CaptionOf(pFrame);
    pDC->FillSolidRect(&rectK, m_pSkinSet->GetMiniFrameCaptionColor());
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    CRect rectText = rectK;
    rectText.DeflateRect(3, 0);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF crOld = pDC->SetTextColor(m_pSkinSet->GetMiniFrameCaptionTextColor());
    // The old font must go back afterwards, since m_fontCaption is shared by every frame this skin
    // draws and must not stay selected in a passing DC.
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), m_fontCaption.GetSafeHandle());
    ::DrawTextA(pDC->GetSafeHdc(), strTitle, strTitle.GetLength(), &rectText, DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    // Comes last because the fill above wipes the button, and a long title can run underneath it.
    PaintCloseButton(pDC, pFrame);
}

void COXMiniFrameSkinXP::PaintCloseButton(CDC* pDC, CMiniDockFrameWnd* pFrame)
{
    // FALSE fetches the window's current system menu without resetting it. A frame with no menu,
    // or an empty one, gets no close button.
    HMENU hSysMenu = ::GetSystemMenu(pFrame->m_hWnd, FALSE);
    if (hSysMenu == NULL || ::GetMenuItemCount(hSysMenu) <= 0)
        return;
    CRect rectClose = CloseRect(CaptionOf(pFrame));
    if (rectClose.IsRectEmpty())
        return;
    // The cursor in window coordinates, through the frame's real origin.
    CPoint pt;
    COXToolkitSeam::Get()->GetCursorPos(&pt);
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    pt.Offset(-rectWindow.left, -rectWindow.top);
    // PtInRect already leaves out the right and bottom edges, so the button's last pixel column
    // and row are not hot: a button from 180 to 197 is hot for x from 180 to 195.
    CRect rectHot(rectClose.left, rectClose.top, rectClose.right - 1, rectClose.bottom - 1);
    BOOL bHot = rectHot.PtInRect(pt);
    // A negative key state means the button is down.
    BOOL bPressed = bHot && COXToolkitSeam::Get()->GetKeyState(VK_LBUTTON) < 0;

    int cx = rectClose.Width(), cy = rectClose.Height();
    CDC dcMem;
    CBitmap bitmap;
    // The button is composed off screen and copied in one step, which avoids flicker between
    // background and cross.
    if (!dcMem.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, cx, cy))
        return;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
    CRect rectImage(0, 0, cx, cy);
    if (bHot)
    {
        CPen pen(PS_SOLID, 1, m_pSkinSet->GetHighlightBorderColor());
        CBrush brush(bPressed ? m_pSkinSet->GetPressedItemColor() : m_pSkinSet->GetHotItemColor());
        CPen* pOldPen = dcMem.SelectObject(&pen);
        CBrush* pOldBrush = dcMem.SelectObject(&brush);
        dcMem.Rectangle(&rectImage);
        // Pen and brush are destroyed at the end of this block, so they must be out of the DC by
        // then.
        dcMem.SelectObject(pOldBrush);
        dcMem.SelectObject(pOldPen);
    }
    else
    {
        dcMem.FillSolidRect(&rectImage, m_pSkinSet->GetMiniFrameCaptionColor());
    }
    COLORREF crCross = bPressed ? OXSysColor(COLOR_HIGHLIGHTTEXT)
                                : bHot ? OXSysColor(COLOR_BTNTEXT) : m_pSkinSet->GetMiniFrameCaptionTextColor();
    CPen penCross(PS_SOLID, 1, crCross);
    CPen* pOldPen = dcMem.SelectObject(&penCross);
    // Two passes one pixel apart thicken the strokes. LineTo leaves out its end point: at 17 x 17
    // the first pass covers (4, 4) to (12, 12) and (12, 4) to (4, 12), the second the same shifted
    // right by one.
    for (int d = 0; d < 2; d++)
    {
        dcMem.MoveTo(4 + d, 4);
        dcMem.LineTo(cx - 4 + d, cy - 4);
        dcMem.MoveTo(cx - 5 + d, 4);
        dcMem.LineTo(3 + d, cy - 4);
    }
    dcMem.SelectObject(pOldPen);
    pDC->BitBlt(rectClose.left, rectClose.top, cx, cy, &dcMem, 0, 0, SRCCOPY);
    // The bitmap is destroyed before dcMem, being declared after it, so it has to be deselected
    // here.
    dcMem.SelectObject(pOldBitmap);
}

void COXMiniFrameSkinXP::OnNcPaint(CMiniDockFrameWnd* pFrame)
{
    CWindowDC dc(pFrame);
    CRect rectWindow, rectClient;
    pFrame->GetWindowRect(&rectWindow);
    pFrame->GetClientRect(&rectClient);
    pFrame->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // A window DC covers the client area too; without this PaintFrame's fills would erase the
    // docked bars.
    dc.ExcludeClipRect(&rectClient);
    PaintFrame(&dc, pFrame);
}

LRESULT COXMiniFrameSkinXP::OnNcActivate(BOOL, CMiniDockFrameWnd*)
{
    // TRUE lets the activation change go ahead. Without DefWindowProc the system draws no caption
    // of its own, and this one looks the same active or inactive.
    return TRUE;
}

void COXMiniFrameSkinXP::DrawCaption(CMiniDockFrameWnd* pFrame)
{
    CWindowDC dc(pFrame);
    PaintCaption(&dc, pFrame);
}

BOOL COXMiniFrameSkinXP::DrawCloseButton(CMiniDockFrameWnd* pFrame)
{
    CWindowDC dc(pFrame);
    PaintCloseButton(&dc, pFrame);
    return TRUE;
}
