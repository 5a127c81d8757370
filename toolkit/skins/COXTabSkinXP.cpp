/*
 * Paints the tab control and its scroll arrows off screen and copies the finished image to the
 * window, which avoids flicker. PaintTabs lays down the background, page frame and band, then
 * draws the items with DrawTabItem followed by DrawTabItemBorder, through a DRAWITEMSTRUCT it
 * fills itself. Both painters take the band from BandRect, so the part under the arrows lines up
 * with the part behind the tabs. The fills go through virtual methods that a derived skin can
 * replace. The pens, brush and font belong to the skin, not to a window, and PaintTabs rebuilds
 * them.
 */
#include "toolkit/skins/COXTabSkinXP.h"
#include "framework/CDC.h"
#include "framework/CTabCtrl.h"
#include "framework/CWindowDC.h"
#include "toolkit/controls/NonClientMetrics.h"
#include "toolkit/skins/COX3DTabViewContainer.h"
#include "toolkit/skins/COXOffscreenImage.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXSkinnedTabCtrl.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/SkinColors.h"

namespace
{
const int kItemTextLength = 256;
const char kUpDownClass[] = "msctls_updown32";

// LineTo leaves out its end point, so the pixel at (x2, y2) is not painted, but the current
// position ends there and a following LineTo can go on from it.
void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void FrameWithColor(CDC* pDC, const CRect& rect, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FrameRect(&rect, &brush);
}

COLORREF LightFace()
{
    return ScaleColor(OXSysColor(COLOR_BTNFACE), 1.2f, 1.2f, 1.2f);
}
}

COXTabSkinXP::COXTabSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXTabSkin>(pSkinSet)
{
    // The arrows or a single item can be painted before the first PaintTabs call, so the tools
    // have to exist from the start.
    MakeTools();
}

COXTabSkinXP::~COXTabSkinXP()
{
}

void COXTabSkinXP::MakeTools()
{
    // The old handles must go before new ones are attached to the same objects. None of the four
    // may be selected into a device context at this point, because GDI objects must not be deleted
    // while selected.
    m_penBorder.DeleteObject();
    m_fontItem.DeleteObject();
    m_brushArrow.DeleteObject();
    m_penArrow.DeleteObject();
    m_penBorder.CreatePen(PS_SOLID, 1, OXSysColor(COLOR_BTNSHADOW));
    NONCLIENTMETRICSA metrics;
    OXGetNonClientMetrics(&metrics);
    m_fontItem.CreateFontIndirect(&metrics.lfMenuFont);
    COLORREF crArrow = m_pSkinSet->GetTabBorderColor();
    m_brushArrow.CreateSolidBrush(crArrow);
    m_penArrow.CreatePen(PS_SOLID, 1, crArrow);
}

CRect COXTabSkinXP::DisplayRect(CTabCtrl* pTab)
{
    CRect rect;
    pTab->GetClientRect(&rect);
    pTab->AdjustRect(FALSE, &rect);
    return rect;
}

CWnd* COXTabSkinXP::FindUpDown(CTabCtrl* pTab)
{
    COXSkinnedTabCtrl* pSkinned = DYNAMIC_DOWNCAST(COXSkinnedTabCtrl, pTab);
    // The attached scroll buttons win once they have a window; otherwise the direct children are
    // searched by class name. FromHandle can return a temporary object, so use the result at once
    // and do not store it.
    if (pSkinned != NULL && pSkinned->GetScrollButtons()->m_hWnd != NULL)
        return pSkinned->GetScrollButtons();
    for (HWND hChild = ::GetWindow(pTab->m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        char szClass[32];
        if (::GetClassNameA(hChild, szClass, (int)sizeof(szClass)) != 0 && lstrcmpiA(szClass, kUpDownClass) == 0)
            return CWnd::FromHandle(hChild);
    }
    return NULL;
}

CRect COXTabSkinXP::BandRect(CTabCtrl* pTab)
{
    CRect rectClient;
    pTab->GetClientRect(&rectClient);
    CRect rectDisplay = DisplayRect(pTab);
    // The band stops three pixels short of the page. With a client height of 200, a page top of 25
    // gives a band from 0 to 22, and for bottom tabs a page bottom of 175 gives one from 178 to
    // 200. A page close to the edge makes the rectangle empty or inverted, which FillBand has to
    // accept.
    if (pTab->GetStyle() & TCS_BOTTOM)
        return CRect(rectClient.left, rectDisplay.bottom + 3, rectClient.right, rectClient.bottom);
    return CRect(rectClient.left, rectClient.top, rectClient.right, rectDisplay.top - 3);
}

void COXTabSkinXP::OnPaintTabs(CTabCtrl* pTab)
{
    PAINTSTRUCT ps;
    // BeginPaint validates the update region even when PaintTabs returns early; without it Windows
    // would keep sending WM_PAINT.
    HDC hDC = ::BeginPaint(pTab->m_hWnd, &ps);
    if (hDC != NULL)
        PaintTabs(CDC::FromHandle(hDC), pTab);
    ::EndPaint(pTab->m_hWnd, &ps);
}

void COXTabSkinXP::PaintTabs(CDC* pDC, CTabCtrl* pTab)
{
    CRect rectClient;
    pTab->GetClientRect(&rectClient);
    if (rectClient.IsRectEmpty())
        return;
    // Rebuilding at each paint picks up changed system colours and menu font. It has to come
    // before the drawing below selects any of the tools.
    MakeTools();
    // The first image collects the whole control. The second receives the items one by one, so
    // that an item can be cut off at the scroll arrows by copying only part of it.
    COXOffscreenImage imageA(pDC, rectClient.Width(), rectClient.Height());
    COXOffscreenImage imageB(pDC, rectClient.Width(), rectClient.Height());
    if (!imageA.IsValid() || !imageB.IsValid())
        return;
    CDC* pA = imageA.DC();
    COXSkinnedTabCtrl* pSkinned = DYNAMIC_DOWNCAST(COXSkinnedTabCtrl, pTab);
    // Done ahead of the FindUpDown call below, which looks at the window of these scroll buttons
    // first.
    if (pSkinned != NULL)
        pSkinned->AttachScrollButtons();

    FillBackground(pA, rectClient, pTab);
    DWORD dwStyle = pTab->GetStyle();
    BOOL bBottom = (dwStyle & TCS_BOTTOM) != 0;
    CRect rectDisplay = DisplayRect(pTab);
    CRect rectPage = rectDisplay;
    COX3DTabViewContainer* pContainer = DYNAMIC_DOWNCAST(COX3DTabViewContainer, pTab);
    if (pContainer != NULL)
    {
        // FrameRect draws just inside its rectangle, so growing it by one puts the frame around
        // the page and not on it: a page of 10..210 is framed at pixels 9 and 210.
        rectPage = pContainer->GetPageRect();
        rectPage.InflateRect(1, 1);
    }
    else
    {
        rectPage.bottom -= 1;
    }
    FrameWithColor(pA, rectPage, OXSysColor(COLOR_BTNSHADOW));

    // Only a single row of tabs gets the band and its edge line; with several rows the plain
    // background stays behind the items.
    if (pTab->GetRowCount() <= 1)
    {
        CRect rectBand = BandRect(pTab);
        FillBand(pA, rectBand, bBottom);
        // This is the row next to the band on the page side. With a page top of 25 the band fills
        // rows 0 to 21 and the line is row 22; with a page bottom of 175 the line is row 177 and
        // the band starts at 178.
        int y = bBottom ? rectDisplay.bottom + 2 : rectDisplay.top - 3;
        HGDIOBJ hOldPen = pA->SelectObject(::GetStockObject(bBottom ? BLACK_PEN : WHITE_PEN));
        Line(pA, rectClient.left, y, rectClient.right, y);
        pA->SelectObject(hOldPen);
    }

    int nCount = pTab->GetItemCount();
    if (nCount <= 0)
        return;
    int nSelected = pTab->GetCurSel();
    CWnd* pUpDown = FindUpDown(pTab);
    // INT_MAX stands for no visible scroll arrows, so nothing is cut. Otherwise the arrows are
    // taken to sit at the right end: a client width of 300 and arrows 40 wide give a limit of 260.
    int xScroll = INT_MAX;
    if (pUpDown != NULL && pUpDown->IsWindowVisible())
    {
        CRect rectUpDown;
        pUpDown->GetWindowRect(&rectUpDown);
        xScroll = rectClient.Width() - rectUpDown.Width();
    }
    // One pass more than there are items: the selected item is skipped in its turn and drawn in
    // the last pass, so that it lies over its neighbours. Three items with item 1 selected come
    // out as 0, 2, 1. Without a selection nSelected is -1 and the extra pass draws nothing.
    for (int n = 0; n <= nCount; n++)
    {
        int nItem = n < nCount ? n : nSelected;
        if ((n < nCount && nItem == nSelected) || nItem < 0 || nItem >= nCount)
            continue;
        CRect rectItem;
        if (!pTab->GetItemRect(nItem, &rectItem))
            continue;
        DRAWITEMSTRUCT dis;
        ZeroMemory(&dis, sizeof(dis));
        dis.CtlType = ODT_TAB;
        dis.CtlID = (UINT)pTab->GetDlgCtrlID();
        dis.itemID = (UINT)nItem;
        dis.itemAction = ODA_DRAWENTIRE;
        // The value 1 is ODS_SELECTED, the bit that DrawTabItem and DrawTabItemBorder test.
        dis.itemState = nItem == nSelected ? 1 : 0;
        dis.hwndItem = pTab->m_hWnd;
        dis.hDC = imageB.DC()->GetSafeHdc();
        dis.rcItem = rectItem;
        DrawTabItem(&dis, pTab);
        DrawTabItemBorder(&dis, pTab);
        if (xScroll != INT_MAX)
        {
            // With the arrows showing, items wholly behind them or scrolled off to the left are
            // not copied, and one that crosses the limit is cut. At a limit of 260 an item of
            // 230..290 is copied as 230..260.
            if (rectItem.left > xScroll || rectItem.right <= rectClient.left + 3)
                continue;
            if (rectItem.right > xScroll)
                rectItem.right = xScroll;
        }
        pA->BitBlt(rectItem.left, rectItem.top, rectItem.Width(), rectItem.Height(), imageB.DC(), rectItem.left,
                   rectItem.top, SRCCOPY);
    }
    pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pA, 0, 0, SRCCOPY);
    // The copy spans the place of the arrows too, so they are asked to paint again on top, without
    // an erase that would flicker.
    if (pUpDown != NULL && pUpDown->IsWindowVisible())
        pUpDown->Invalidate(FALSE);
}

void COXTabSkinXP::FillBackground(CDC* pDC, const CRect& rect, CTabCtrl*)
{
    pDC->FillSolidRect(&rect, OXSysColor(COLOR_BTNFACE));
}

void COXTabSkinXP::FillBand(CDC* pDC, const CRect& rect, BOOL)
{
    if (!rect.IsRectEmpty())
        pDC->FillSolidRect(&rect, LightFace());
}

void COXTabSkinXP::FillItem(CDC* pDC, const CRect& rect, BOOL bSelected, BOOL)
{
    pDC->FillSolidRect(&rect, bSelected ? OXSysColor(COLOR_BTNFACE) : LightFace());
}

void COXTabSkinXP::DrawItemSeparator(CDC* pDC, int x, int yTop, int yBottom)
{
    CPen* pOld = pDC->SelectObject(&m_penBorder);
    Line(pDC, x, yTop, x, yBottom);
    pDC->SelectObject(pOld);
}

void COXTabSkinXP::DrawTabItem(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    BOOL bSelected = (lpDIS->itemState & 1) != 0;
    CRect rect = lpDIS->rcItem;
    FillItem(pDC, rect, bSelected, (pTab->GetStyle() & TCS_BOTTOM) != 0);

    char szText[kItemTextLength];
    szText[0] = '\0';
    TCITEMA item;
    ZeroMemory(&item, sizeof(item));
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = szText;
    // The length passed is one less than the buffer, and the last byte is set to zero below, so
    // the text is terminated even when it fills the buffer. An iImage of -1 means no image if the
    // control supplies none.
    item.cchTextMax = kItemTextLength - 1;
    item.iImage = -1;
    if (!pTab->GetItem((int)lpDIS->itemID, &item))
        szText[0] = '\0';
    szText[kItemTextLength - 1] = '\0';
    // The control may point pszText at its own text instead of filling the buffer, so the pointer
    // it returns is the one to read.
    LPCSTR lpszText = item.pszText != NULL ? item.pszText : szText;

    rect.top += 3;
    HIMAGELIST hImages = pTab->GetImageList();
    int cxImage = 0, cyImage = 0;
    if (hImages != NULL && item.iImage >= 0 && ImageList_GetIconSize(hImages, &cxImage, &cyImage))
    {
        // For an item at left 10, top 2 with an image 16 wide, the image is drawn at 13, 4 and the
        // label is centred in what is left from 29 on.
        ImageList_Draw(hImages, item.iImage, lpDIS->hDC, rect.left + 3, rect.top - 1, ILD_TRANSPARENT);
        rect.left += cxImage + 3;
    }
    COLORREF crOldText = pDC->SetTextColor(bSelected ? OXSysColor(COLOR_BTNTEXT) : m_pSkinSet->GetTabBorderColor());
    // Transparent in both looks: the memory image's own colour must not
    // show behind the label.
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontItem);
    pDC->DrawText(lpszText, -1, &rect, DT_CENTER);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    if (bSelected && !(pTab->GetStyle() & TCS_FOCUSNEVER))
    {
        // The whole item's height: only the text moved down.
        CRect rectFocus = lpDIS->rcItem;
        // rect.left has moved past the image, so the focus rectangle leaves the image out.
        // DrawFocusRect inverts pixels; FillItem has just repainted the item, so an earlier
        // rectangle cannot cancel this one.
        rectFocus.left = rect.left;
        rectFocus.DeflateRect(2, 2);
        pDC->DrawFocusRect(&rectFocus);
    }
}

void COXTabSkinXP::DrawTabItemBorder(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect r = lpDIS->rcItem;
    BOOL bSelected = (lpDIS->itemState & 1) != 0;
    BOOL bBottom = (pTab->GetStyle() & TCS_BOTTOM) != 0;
    CRect rectDisplay = DisplayRect(pTab);
    CPen* pOldPen = pDC->SelectObject(&m_penBorder);
    if (!bSelected)
    {
        int nNext = (int)lpDIS->itemID + 1;
        TCITEMA next;
        ZeroMemory(&next, sizeof(next));
        next.mask = TCIF_STATE;
        next.dwStateMask = TCIS_BUTTONPRESSED;
        // No separator is drawn against a pressed neighbour. The last item has no neighbour and
        // keeps its separator.
        BOOL bNextPressed = nNext < pTab->GetItemCount() && pTab->GetItem(nNext, &next) &&
                            (next.dwState & TCIS_BUTTONPRESSED) != 0;
        if (!bNextPressed)
            DrawItemSeparator(pDC, r.right - 1, r.top + 3, r.bottom - 3);
        pDC->SelectObject(&m_penBorder);
        if (!bBottom)
        {
            // The distance from item top to page top tells the row. For an item 20 high, 1 to 23
            // is the row at the page, which gets a white line like the band's edge. More is a row
            // farther out and less than 1 is a row beyond the page's top edge; both get the border
            // pen, the latter along the item's top.
            int g = rectDisplay.top - r.top;
            if (g > r.Height() + 3)
                Line(pDC, r.left, r.bottom - 1, r.right, r.bottom - 1);
            else if (g < 1)
                Line(pDC, r.left, r.top, r.right, r.top);
            else
            {
                pDC->SelectObject(::GetStockObject(WHITE_PEN));
                Line(pDC, r.left, r.bottom - 1, r.right, r.bottom - 1);
            }
        }
        else
        {
            // The same test mirrored for bottom tabs: 0 to 3 is the row at the page, more is a row
            // farther out, and a negative distance is a row above the page's bottom edge.
            int g = r.top - rectDisplay.bottom;
            if (g > 3)
                Line(pDC, r.left, r.top, r.right, r.top);
            else if (g < 0)
                Line(pDC, r.left, r.bottom - 1, r.right, r.bottom - 1);
            else
            {
                pDC->SelectObject(::GetStockObject(BLACK_PEN));
                Line(pDC, r.left, r.top, r.right, r.top);
            }
        }
    }
    else if (!bBottom)
    {
        // A selected tab has white left and top edges and a black right one. Its page side gets no
        // line, so the tab looks joined to the page.
        pDC->SelectObject(::GetStockObject(WHITE_PEN));
        pDC->MoveTo(r.left, r.bottom - 1);
        pDC->LineTo(r.left, r.top);
        pDC->LineTo(r.right, r.top);
        pDC->SelectObject(::GetStockObject(BLACK_PEN));
        Line(pDC, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    else
    {
        pDC->SelectObject(::GetStockObject(WHITE_PEN));
        Line(pDC, r.left, r.top, r.left, r.bottom - 1);
        pDC->SelectObject(::GetStockObject(BLACK_PEN));
        // Continues from the end of the white left edge, as changing the pen keeps the current
        // position. Drawing anything between the two would move the start of this line.
        pDC->LineTo(r.right, r.bottom - 1);
        Line(pDC, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    }
    pDC->SelectObject(pOldPen);
}

void COXTabSkinXP::OnPaintScrollButtons(CWnd* pUpDown)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(pUpDown->m_hWnd, &ps);
    if (hDC != NULL)
        PaintScrollButtons(CDC::FromHandle(hDC), pUpDown);
    ::EndPaint(pUpDown->m_hWnd, &ps);
}

void COXTabSkinXP::PaintScrollButtons(CDC* pDC, CWnd* pUpDown)
{
    CRect rectClient;
    pUpDown->GetClientRect(&rectClient);
    if (rectClient.IsRectEmpty())
        return;
    CTabCtrl* pTab = (CTabCtrl*)CWnd::FromHandle(::GetParent(pUpDown->m_hWnd));
    BOOL bBottom = pTab != NULL && pTab->m_hWnd != NULL && (pTab->GetStyle() & TCS_BOTTOM) != 0;
    COXOffscreenImage image(pDC, rectClient.Width(), rectClient.Height());
    if (!image.IsValid())
        return;
    CDC* pImage = image.DC();
    if (pTab != NULL && pTab->m_hWnd != NULL)
    {
        // The band of the tab control, continued under the arrows across
        // their whole width.
        CRect rectBand = BandRect(pTab);
        ::MapWindowPoints(pTab->m_hWnd, pUpDown->m_hWnd, (LPPOINT)&rectBand, 2);
        rectBand.left = rectClient.left;
        rectBand.right = rectClient.right;
        // Covers the whole image first, because the band can be empty or lie outside the control.
        pImage->FillSolidRect(&rectClient, LightFace());
        FillBand(pImage, rectBand, bBottom);
        // Rows past the band's ends keep the colour of its end row.
        if (rectBand.top > rectClient.top && rectBand.top < rectClient.bottom)
        {
            // With a band of 2..17 in a client height of 20, rows 0 and 1 repeat row 2, and rows
            // 17 to 19 below repeat row 16.
            for (int y = rectClient.top; y < rectBand.top; y++)
                pImage->BitBlt(0, y, rectClient.Width(), 1, pImage, 0, rectBand.top, SRCCOPY);
        }
        if (rectBand.bottom > rectClient.top && rectBand.bottom < rectClient.bottom)
        {
            for (int y = rectBand.bottom; y < rectClient.bottom; y++)
                pImage->BitBlt(0, y, rectClient.Width(), 1, pImage, 0, rectBand.bottom - 1, SRCCOPY);
        }
    }
    else
    {
        pImage->FillSolidRect(&rectClient, LightFace());
    }

    CRect rectArea = rectClient;
    rectArea.DeflateRect(2, 0);
    if (bBottom)
        rectArea.bottom -= 2;
    else
        rectArea.top += 2;
    CRect halves[2] = { rectArea, rectArea };
    // A 40 by 20 control with tabs at the top gives an area of 2..38 by 2..20 and halves of 2..20
    // and 20..38. An odd width leaves the extra pixel to the right half.
    halves[0].right = rectArea.left + rectArea.Width() / 2;
    halves[1].left = halves[0].right;

    // UDM_GETPOS returns the position in the low word and an error flag in the high word.
    int nPos = LOWORD(pUpDown->SendMessage(UDM_GETPOS, 0, 0));
    int nLower = 0, nUpper = 0;
    pUpDown->SendMessage(UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper);
    // The left arrow is live away from position 0, the right one until the upper limit is reached.
    BOOL bEnabled[2] = { nPos != 0, nPos != nUpper };

    POINT ptCursor = { -1, -1 };
    COXToolkitSeam::Get()->GetCursorPos(&ptCursor);
    ::ScreenToClient(pUpDown->m_hWnd, &ptCursor);
    BOOL bButtonDown = (COXToolkitSeam::Get()->GetKeyState(VK_LBUTTON) & 0x8000) != 0;

    CPen* pOldPen = pImage->SelectObject(&m_penArrow);
    for (int i = 0; i < 2; i++)
    {
        const CRect& half = halves[i];
        // Centres an arrow 4 wide and 8 high. In a half of 2..20 by 2..20, x is 9 and y is 7, so
        // the left arrow has its tip at (9, 10) and its base from (13, 6) to (13, 14).
        int x = half.left + (half.Width() - 4) / 2;
        int y = half.top + (half.Height() - 8) / 2;
        POINT points[3];
        if (i == 0)
        {
            points[0].x = x; points[0].y = y + 3;
            points[1].x = x + 4; points[1].y = y - 1;
            points[2].x = x + 4; points[2].y = y + 7;
        }
        else
        {
            points[0].x = x + 4; points[0].y = y + 3;
            points[1].x = x; points[1].y = y - 1;
            points[2].x = x; points[2].y = y + 7;
        }
        // A disabled arrow keeps its outline but is not filled.
        HGDIOBJ hOldBrush = pImage->SelectObject(bEnabled[i] ? m_brushArrow.GetSafeHandle()
                                                             : ::GetStockObject(NULL_BRUSH));
        pImage->Polygon(points, 3);
        pImage->SelectObject(hOldBrush);
        if (bEnabled[i] && half.PtInRect(ptCursor))
        {
            CRect rectHot = half;
            rectHot.DeflateRect(1, 1);
            COLORREF crWhite = RGB(255, 255, 255), crBlack = RGB(0, 0, 0);
            // White above and black below looks raised; swapping them while the left button is
            // down looks pressed.
            pImage->Draw3dRect(&rectHot, bButtonDown ? crBlack : crWhite, bButtonDown ? crWhite : crBlack);
        }
    }
    pImage->SelectObject(pOldPen);
    pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pImage, 0, 0, SRCCOPY);
}

void COXTabSkinXP::DrawTabFrame(CDC* pDC, const CRect& rect, CTabCtrl*)
{
    COLORREF cr = m_pSkinSet->GetFrameBorderColor();
    pDC->Draw3dRect(&rect, cr, cr);
}

void COXTabSkinXP::OnNcPaintFrame(CTabCtrl* pTab)
{
    // The default painting runs first, so that the frame drawn afterwards stays on top of it.
    pTab->Default();
    CWindowDC dc(pTab);
    CRect rectWindow, rectClient;
    pTab->GetWindowRect(&rectWindow);
    pTab->GetClientRect(&rectClient);
    pTab->ClientToScreen(&rectClient);
    // The client rectangle must be shifted first, since the next line sets the window's origin to
    // zero. A window DC counts from the window's corner, not the client's.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the frame out of the client area when the border is thinner than the two pixels drawn.
    dc.ExcludeClipRect(&rectClient);
    DrawNcFrame(&dc, rectWindow);
}

void COXTabSkinXP::DrawNcFrame(CDC* pDC, const CRect& rectWindow)
{
    FrameWithColor(pDC, rectWindow, OXSysColor(COLOR_BTNFACE));
    CRect rectInner = rectWindow;
    rectInner.DeflateRect(1, 1);
    FrameWithColor(pDC, rectInner, OXSysColor(COLOR_3DDKSHADOW));
}

void COXTabSkinXP::AdjustTabRect(CRect& rect, int nAmount, CTabCtrl* pTab)
{
    CRect k;
    pTab->GetClientRect(&k);
    if (k.IsRectEmpty())
        return;
    CRect d = DisplayRect(pTab);
    // A margin of less than 8 pixels between client edge and page marks a side without tabs, and
    // only those sides move. With a client of 200 by 100, a page of 4, 25, 196, 96 and an amount
    // of 2, the left, right and bottom move out by 2 and the top stays. A negative amount shrinks
    // the rectangle.
    if (d.left - k.left < 8)
        rect.left -= nAmount;
    if (d.top - k.top < 8)
        rect.top -= nAmount;
    if (k.right - d.right < 8)
        rect.right += nAmount;
    if (k.bottom - d.bottom < 8)
        rect.bottom += nAmount;
}
