/*
 * Paints flat menu items and takes over the frames of the system's pop-up windows, which are made
 * 4 pixels larger on the right and bottom to hold a soft shadow. PopupMenuProc is the entry for
 * the windows: it enlarges them, remembers where they are about to go, and passes painting to
 * OnNcPaint or OnPrint. Both end in PaintPopupFrame, which lays down shadow, frame and the joint
 * with the menu-bar item, in that order. The shadow is made by darkening screen pixels, and the
 * menu keeps the result for each window so that a repaint can replay it. Derived skins change the
 * look through the virtual fill methods.
 */
#include "toolkit/skins/COXMenuSkinXP.h"
#include "framework/CDC.h"
#include "framework/CDWordArray.h"
#include "framework/CImageList.h"
#include "framework/CString.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/skins/COXMenuBar.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolbarSkinXP.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/SkinColors.h"

namespace
{
const int kXPMetrics[OXMM_COUNT] = { 3, 5, 15, 12, 6, 10, 4, 3, 16, 16 };
// Room the pop-up windows get on their right and bottom for the shadow.
const int kShadow = 4;

void FillSolid(HDC hDC, LPCRECT lpRect, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hDC, lpRect, hBrush);
    ::DeleteObject(hBrush);
}

void FrameSolid(HDC hDC, LPCRECT lpRect, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FrameRect(hDC, lpRect, hBrush);
    ::DeleteObject(hBrush);
}

// Rectangle with a 1-pixel pen of one colour over a fill of another.
void FramedBox(HDC hDC, LPCRECT lpRect, COLORREF crPen, COLORREF crFill)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, crPen);
    HBRUSH hBrush = ::CreateSolidBrush(crFill);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
    ::Rectangle(hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPen);
}

// Scales each channel by nFactor / 255, rounded to nearest: 255 leaves the colour alone, and a
// channel of 200 with factor 240 becomes 188.
COLORREF ScaleBy(COLORREF cr, int nFactor)
{
    return RGB(::MulDiv(GetRValue(cr), nFactor, 255), ::MulDiv(GetGValue(cr), nFactor, 255),
               ::MulDiv(GetBValue(cr), nFactor, 255));
}

// The menu-bar item that opened the menu, in the coordinates of a window
// at ptScreen; empty when none.
CRect OpenedFromInWindow(COXBitmapMenu* pMenu, POINT ptScreen)
{
    // Coordinates may turn out negative. An item at (100, 20)-(150, 40) on the screen, with the
    // window at (100, 40), becomes (0, -20)-(50, 0): it ends exactly where the window begins,
    // which PaintPopupFrame tests for.
    CRect rcItem(0, 0, 0, 0);
    if (pMenu != NULL && pMenu->GetOpenedFromRect(&rcItem))
        rcItem.OffsetRect(-ptScreen.x, -ptScreen.y);
    else
        rcItem.SetRectEmpty();
    return rcItem;
}
}

COXMenuSkinXP::COXMenuSkinXP(COXSkinSetXP* pSkinSet)
    : m_pSkinSet(pSkinSet)
{
    for (int i = 0; i < OXMM_COUNT; i++)
        m_metrics[i] = kXPMetrics[i];
    m_mapWindowPos.InitHashTable(17);
}

COXMenuSkinXP::~COXMenuSkinXP()
{
}

void COXMenuSkinXP::CalcItemRects(UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem, LPRECT lpImageFrame,
                                  LPRECT lpImage, LPRECT lpText, LPRECT lpShortcut, COXBitmapMenu* pMenu)
{
    // The base class must run first: it fills all the rectangles, and the lines below then replace
    // the image frame and may shift the image sideways. With the item at left 0 and a widest image
    // of 16, the frame runs from 1 to 21.
    COXMenuSkin::CalcItemRects(nState, pEntry, lpItem, lpImageFrame, lpImage, lpText, lpShortcut, pMenu);
    int w = pMenu->GetWidestImage();
    ::SetRect(lpImageFrame, lpItem->left + 1, lpItem->top + 1, lpItem->left + 1 + w + 4, lpItem->bottom - 1);
    if (pEntry != NULL && pEntry->bCheckOnly)
    {
        // A check mark is centred in the frame at its own width: in a frame from 1 to 21, a
        // 12-pixel mark goes from 5 to 17. Its vertical place stays as the base class set it.
        int cx = lpImage->right - lpImage->left;
        lpImage->left = lpImageFrame->left + (lpImageFrame->right - lpImageFrame->left - cx) / 2;
        lpImage->right = lpImage->left + cx;
    }
}

// Items and separators both come through this method, so an override changes the whole column
// without a break between them.
void COXMenuSkinXP::FillItemColumn(CDC* pDC, LPCRECT lpColumn, BOOL bRarelyUsed)
{
    FillSolid(pDC->GetSafeHdc(), lpColumn,
              bRarelyUsed ? OffsetColor(OXSysColor(COLOR_BTNFACE), -8) : m_pSkinSet->GetBarBackgroundColor());
}

void COXMenuSkinXP::DrawItemBackground(CDC* pDC, UINT nState, COXMenuImageEntry*, LPCRECT lpItem, LPCRECT,
                                       COXBitmapMenu* pMenu)
{
    // The hot box covers the full item, column included, so nothing else is filled. A disabled
    // item under the selection drops to the normal background below.
    if ((nState & ODS_SELECTED) && !IsDisabledState(nState))
    {
        FramedBox(pDC->GetSafeHdc(), lpItem, m_pSkinSet->GetHighlightBorderColor(), m_pSkinSet->GetHotItemColor());
        return;
    }
    FillSolid(pDC->GetSafeHdc(), lpItem, m_pSkinSet->GetMenuBackgroundColor());
    // The column's right edge is measured from the window's left side and not from lpItem->left,
    // so items are expected to start at 0. It is painted second because the fill above covers the
    // whole item.
    CRect rcColumn(lpItem->left, lpItem->top,
                   Metric(OXMM_LEFTMARGIN) + pMenu->GetWidestImage() + Metric(OXMM_IMAGEMARGIN), lpItem->bottom);
    FillItemColumn(pDC, rcColumn, (nState & OXODS_RARELYUSED) != 0);
}

void COXMenuSkinXP::DrawImageFrame(CDC* pDC, UINT nState, COXMenuImageEntry*, LPCRECT lpImageFrame, COXBitmapMenu*)
{
    if (!(nState & ODS_CHECKED))
        return;
    // Selection deepens the check box to the pressed colour, which keeps it visible on top of the
    // hot box.
    COLORREF crFill = (nState & ODS_SELECTED) ? m_pSkinSet->GetPressedItemColor() : m_pSkinSet->GetCheckedItemColor();
    FramedBox(pDC->GetSafeHdc(), lpImageFrame, m_pSkinSet->GetHighlightBorderColor(), crFill);
}

void COXMenuSkinXP::DrawItemImage(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImage, COXBitmapMenu*)
{
    if (pEntry == NULL || pEntry->pImageList == NULL)
        return;
    if (pEntry->bCheckOnly && !(nState & ODS_CHECKED))
        return;
    HIMAGELIST hList = pEntry->pImageList->GetSafeHandle();
    HDC hDC = pDC->GetSafeHdc();
    BOOL bSelected = (nState & ODS_SELECTED) != 0;
    int nImage = bSelected && pEntry->nHotIndex >= 0 ? pEntry->nHotIndex : pEntry->nImageIndex;
    int cx = lpImage->right - lpImage->left;
    int cy = lpImage->bottom - lpImage->top;
    if (IsDisabledState(nState))
    {
        HICON hIcon = ImageList_GetIcon(hList, nImage, ILD_NORMAL);
        if (hIcon != NULL)
        {
            // DSS_MONO draws the icon's shape in this brush, so a disabled image becomes a
            // one-colour silhouette. The icon is a copy owned here and is destroyed along with the
            // brush.
            HBRUSH hBrush = ::CreateSolidBrush(OXSysColor(COLOR_BTNSHADOW));
            ::DrawStateA(hDC, hBrush, NULL, (LPARAM)hIcon, 0, lpImage->left, lpImage->top, cx, cy,
                         DST_ICON | DSS_MONO);
            ::DeleteObject(hBrush);
            ::DestroyIcon(hIcon);
        }
        return;
    }
    // A checked image stays flat in its box; the lifted image with a shadow is for selected,
    // unchecked items, and a derived skin can turn it off through HasImageShadow.
    if (bSelected && !(nState & ODS_CHECKED) && HasImageShadow())
    {
        // The silhouette: the image's mask (black where the image is) laid
        // over the item so the brush shows through the black, then the
        // image itself a pixel up and left of its place.
        HDC hMaskDC = ::CreateCompatibleDC(hDC);
        HBITMAP hMask = ::CreateCompatibleBitmap(hDC, cx, cy);
        // If either object could not be made, the silhouette is lost but the image is still drawn
        // in its raised place.
        if (hMaskDC != NULL && hMask != NULL)
        {
            HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);
            RECT rcMask = { 0, 0, cx, cy };
            ::FillRect(hMaskDC, &rcMask, (HBRUSH)::GetStockObject(WHITE_BRUSH));
            ImageList_Draw(hList, nImage, hMaskDC, 0, 0, ILD_MASK);
            HBRUSH hBrush = ::CreateSolidBrush(OXSysColor(COLOR_BTNSHADOW));
            // The brush has to be selected into the target, because the blit takes the
            // silhouette's colour from there and not from the mask.
            HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
            ::BitBlt(hDC, lpImage->left + 1, lpImage->top + 1, cx, cy, hMaskDC, 0, 0, 0x00B8074A);
            ::SelectObject(hDC, hOldBrush);
            ::DeleteObject(hBrush);
            ::SelectObject(hMaskDC, hOldMask);
        }
        if (hMask != NULL)
            ::DeleteObject(hMask);
        if (hMaskDC != NULL)
            ::DeleteDC(hMaskDC);
        ImageList_Draw(hList, nImage, hDC, lpImage->left - 1, lpImage->top - 1, ILD_TRANSPARENT);
        return;
    }
    ImageList_Draw(hList, nImage, hDC, lpImage->left, lpImage->top, ILD_TRANSPARENT);
}

void COXMenuSkinXP::DrawItemText(CDC* pDC, UINT nState, const CString& strText, LPCRECT lpText,
                                 LPCRECT lpShortcut, COXBitmapMenu*)
{
    // Selection has no part in the text colour, unlike in the classic skin.
    COLORREF cr = IsDisabledState(nState) ? m_pSkinSet->GetDisabledMenuTextColor() : OXSysColor(COLOR_MENUTEXT);
    COLORREF crOld = pDC->SetTextColor(cr);
    DrawTextParts(pDC, strText, lpText, lpShortcut, 0);
    pDC->SetTextColor(crOld);
}

void COXMenuSkinXP::DrawMenuSeparator(CDC* pDC, LPCRECT lpItem, COXBitmapMenu* pMenu)
{
    HDC hDC = pDC->GetSafeHdc();
    FillSolid(hDC, lpItem, m_pSkinSet->GetMenuBackgroundColor());
    int w = pMenu->GetWidestImage();
    FillItemColumn(pDC, CRect(lpItem->left, lpItem->top, Metric(OXMM_LEFTMARGIN) + w + Metric(OXMM_IMAGEMARGIN),
                              lpItem->bottom), FALSE);
    // The line lies on the middle row and starts at the text, leaving the image column unbroken.
    // With top 10 and height 3 it is row 11.
    int y = lpItem->top + (lpItem->bottom - lpItem->top) / 2;
    FillSolid(hDC, CRect(Metric(OXMM_LEFTMARGIN) + w + Metric(OXMM_TEXTGAP), y, lpItem->right, y + 1),
              m_pSkinSet->GetSeparatorColor());
}

void COXMenuSkinXP::DrawMenuCustomizeFrame(CDC* pDC, LPCRECT lpItem)
{
    // The look of a toolbar button being customised: two frames.
    CRect rc(lpItem);
    COLORREF cr = OXSysColor(COLOR_BTNTEXT);
    FrameSolid(pDC->GetSafeHdc(), rc, cr);
    // The second frame lies directly inside the first, so together they read as a line two pixels
    // thick.
    rc.DeflateRect(1, 1);
    FrameSolid(pDC->GetSafeHdc(), rc, cr);
}

void COXMenuSkinXP::DrawSubmenuItem(CDC* pDC, UINT nState, const CString& strText, COXMenuImageEntry* pEntry,
                                    LPCRECT lpItem, LPCRECT lpImageFrame, LPCRECT, LPCRECT lpText,
                                    LPCRECT lpShortcut, COXBitmapMenu* pMenu)
{
    // The system draws the arrow.
    pMenu->DrawBackground(pDC, nState, pEntry, lpItem, lpImageFrame);
    pMenu->DrawText(pDC, nState, strText, lpText, lpShortcut);
}

void COXMenuSkinXP::DrawExpandItem(CDC* pDC, LPCRECT lpItem, UINT nState)
{
    COLORREF cr = (nState & ODS_DISABLED) ? m_pSkinSet->GetSeparatorColor() : OXSysColor(COLOR_MENUTEXT);
    COLORREF crOld = pDC->SetTextColor(cr);
    DrawGlyph(pDC, lpItem, '6');
    pDC->SetTextColor(crOld);
}

// The incoming height is halved and one is added, so 22 becomes 12 and even 0 leaves a row of 1.
void COXMenuSkinXP::MeasureExpandItem(UINT* pnHeight, COXBitmapMenu*)
{
    *pnHeight = *pnHeight / 2 + 1;
}

void COXMenuSkinXP::FillImageColumn(CDC* pDC, LPCRECT lpRect)
{
    FillSolid(pDC->GetSafeHdc(), lpRect, m_pSkinSet->GetBarBackgroundColor());
}

// The caller places lpRect so that one side of this frame falls on the pop-up's border line;
// painting that side in the bar colour opens the border towards the item.
void COXMenuSkinXP::DrawJoint(CDC* pDC, LPCRECT lpRect)
{
    FrameSolid(pDC->GetSafeHdc(), lpRect, m_pSkinSet->GetBarBackgroundColor());
}

void COXMenuSkinXP::FillOverlapArea(HDC hDC, LPCRECT lpRect)
{
    FillSolid(hDC, lpRect, m_pSkinSet->GetBarBackgroundColor());
}

void COXMenuSkinXP::DrawMenuWindowFrame(HWND hWnd)
{
    COXBitmapMenu* pMenu = COXBitmapMenu::FromPopupWindow(hWnd);
    HDC hDC = ::GetWindowDC(hWnd);
    if (hDC == NULL)
        return;
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0
    // before use.
    rc.OffsetRect(-rc.left, -rc.top);
    FillSolid(hDC, rc, m_pSkinSet->GetMenuBackgroundColor());
    // Without a bitmap menu the column is still drawn, just without room for images.
    int w = pMenu != NULL ? pMenu->GetWidestImage() : 0;
    FillSolid(hDC, CRect(rc.left, rc.top + 2, rc.left + Metric(OXMM_LEFTMARGIN) + w + 7, rc.bottom),
              m_pSkinSet->GetBarBackgroundColor());
    FrameSolid(hDC, rc, OXSysColor(COLOR_BTNSHADOW));
    ::ReleaseDC(hWnd, hDC);
}

void COXMenuSkinXP::FillOpenBarItem(CDC* pDC, LPCRECT lpRect)
{
    FillSolid(pDC->GetSafeHdc(), lpRect, m_pSkinSet->GetBarBackgroundColor());
}

// The open item reads as the top of its pop-up: no line along the bottom,
// where the pop-up's frame continues it, and the pop-up's shadow carried up
// its right side.
void COXMenuSkinXP::DrawMenuBarItem(HWND hWnd)
{
    // The lookup gives NULL for a handle that has no permanent window object, and the downcast
    // gives NULL for a window of another class; neither is painted.
    COXMenuBar* pBar = DYNAMIC_DOWNCAST(COXMenuBar, CWnd::FromHandlePermanent(hWnd));
    if (pBar == NULL || !::IsWindow(hWnd))
        return;
    HDC hDC = ::GetDC(hWnd);
    if (hDC == NULL)
        return;
    DrawMenuBarItemOn(CDC::FromHandle(hDC), pBar);
    ::ReleaseDC(hWnd, hDC);
}

void COXMenuSkinXP::DrawMenuBarItemOn(CDC* pDC, COXMenuBar* pBar)
{
    int nItem = (int)pBar->SendMessage(TB_GETHOTITEM);
    TBBUTTON button;
    CRect rcItem;
    // The order of the tests matters: the rectangle is filled by TB_GETITEMRECT before its width
    // is read. An item no wider than the shadow would leave no body, so it is left alone.
    if (nItem < 0 || !pBar->SendMessage(TB_GETBUTTON, (WPARAM)nItem, (LPARAM)&button) ||
        !pBar->SendMessage(TB_GETITEMRECT, (WPARAM)nItem, (LPARAM)&rcItem) || rcItem.Width() <= kShadow)
        return;
    HDC hDC = pDC->GetSafeHdc();
    // The shadow's four columns are taken from the item's own width: an item from 0 to 60 has its
    // body from 0 to 56 and its shadow in columns 56 to 59.
    CRect rcBody(rcItem.left, rcItem.top, rcItem.right - kShadow, rcItem.bottom);
    FillOpenBarItem(pDC, rcBody);
    // The toolbar skin draws only image and text over the fill laid here.
    COXToolbarSkin* pToolbarSkin = m_pSkinSet->GetToolbarSkin();
    // The cast is unchecked, so the skin set must supply a toolbar skin derived from
    // COXToolbarSkinXP.
    if (pToolbarSkin != NULL)
        static_cast<COXToolbarSkinXP*>(pToolbarSkin)->DrawButton(pDC, button, rcBody, pBar, FALSE);
    COLORREF crBorder = m_pSkinSet->GetMenuBorderColor();
    FillSolid(hDC, CRect(rcBody.left, rcBody.top, rcBody.right, rcBody.top + 1), crBorder);
    FillSolid(hDC, CRect(rcBody.left, rcBody.top, rcBody.left + 1, rcBody.bottom), crBorder);
    FillSolid(hDC, CRect(rcBody.right - 1, rcBody.top, rcBody.right, rcBody.bottom), crBorder);

    POINT ptOrigin = { 0, 0 };
    ::ClientToScreen(pBar->m_hWnd, &ptOrigin);
    HWND hDesktop = ::GetDesktopWindow();
    HDC hScreen = ::GetDC(hDesktop);
    if (hScreen == NULL)
        return;
    int nLength = rcItem.Height();
    for (int k = 0; k < kShadow; k++)
    {
        // k counts inwards from the outer edge, so k = 0 is the faintest column and k = 3, next to
        // the body, the darkest.
        int x = rcItem.right - 1 - k;
        for (int nPos = 0; nPos < nLength; nPos++)
        {
            int y = rcItem.top + nPos;
            COLORREF cr = ::GetPixel(hScreen, ptOrigin.x + x, ptOrigin.y + y);
            // GetPixel gives CLR_INVALID for a point it cannot read, such as one off the screen;
            // that pixel is left untouched.
            if (cr != CLR_INVALID)
                ::SetPixelV(hDC, x, y, ScaleBy(cr, ShadowFactor(k, nPos, nLength, FALSE)));
        }
    }
    ::ReleaseDC(hDesktop, hScreen);
}

// Shadow and pop-up frames.

int COXMenuSkinXP::ShadowFactor(int k, int nPos, int nLength, BOOL bBothEnds)
{
    // The first four positions keep their colour, so the shadow starts a little way in from the
    // corner and looks offset from the window.
    if (nPos < 4)
        return 255;
    int d;
    // The far end is tested before the near one, so a short strip fades out correctly: with
    // nLength 6, positions 4 and 5 get d = 1 and 0.
    if (bBothEnds && nPos >= nLength - 4)
        d = nLength - 1 - nPos;
    else if (nPos < 8)
        d = nPos - 4;
    else
        return 240 - 15 * k;
    // Fades in over four pixels to the flat value above. For k = 3 the factors are 243, 231, 219,
    // 207 and then 195; for k = 0 they are 252, 249, 246, 243 and then 240. At the far end the
    // same values run backwards.
    return 252 - 3 * k - 3 * (k + 1) * d;
}

void COXMenuSkinXP::DrawShadow(CDC* pDC, int W, int H, POINT ptScreen, LPCRECT lpItem, CDWordArray* pStore,
                               SIZE* pStoreSize)
{
    // One stored colour for each pixel of both strips: a window of 100 by 50 needs 4 * 50 + 4 * 96
    // = 584. pStoreSize must be given whenever pStore is.
    INT_PTR nExpected = (INT_PTR)kShadow * H + (INT_PTR)kShadow * (W > kShadow ? W - kShadow : 0);
    // Stored colours serve only a window of the size they were read for.
    BOOL bReplay = pStore != NULL && pStoreSize->cx == W && pStoreSize->cy == H && pStore->GetSize() == nExpected;
    // A store that does not fit is emptied and given the new size, and the loop below fills it
    // again.
    if (pStore != NULL && !bReplay)
    {
        pStore->RemoveAll();
        pStoreSize->cx = W;
        pStoreSize->cy = H;
    }
    HWND hDesktop = ::GetDesktopWindow();
    // A replay stays away from the screen, where the shadow may already be showing; reading it
    // again would darken it twice.
    HDC hScreen = bReplay ? NULL : ::GetDC(hDesktop);
    HDC hDC = pDC->GetSafeHdc();
    INT_PTR nNext = 0;
    // The right strip runs the full height and takes the corner; the bottom strip stops 4 pixels
    // short of it, so no pixel is darkened twice.
    for (int nStrip = 0; nStrip < 2; nStrip++)
    {
        BOOL bRight = nStrip == 0;
        int nLength = bRight ? H : W - kShadow;
        for (int k = 0; k < kShadow; k++)
        {
            for (int nPos = 0; nPos < nLength; nPos++)
            {
                int x = bRight ? W - 1 - k : nPos;
                int y = bRight ? nPos : H - 1 - k;
                COLORREF cr = CLR_INVALID;
                POINT pt = { x, y };
                BOOL bSkip = lpItem != NULL && ::PtInRect(lpItem, pt);
                // A replay depends on the loops visiting pixels in the order in which they were
                // stored. The index therefore moves on for skipped pixels too.
                if (bReplay)
                {
                    cr = nNext < pStore->GetSize() ? pStore->GetAt(nNext) : CLR_INVALID;
                    nNext++;
                }
                else if (!bSkip)
                {
                    cr = hScreen != NULL ? ::GetPixel(hScreen, ptScreen.x + x, ptScreen.y + y) : CLR_INVALID;
                    if (cr != CLR_INVALID)
                        cr = ScaleBy(cr, ShadowFactor(k, nPos, nLength, bRight));
                }
                // Skipped and unreadable pixels are stored as CLR_INVALID to hold their place.
                // Leaving them out would shift the later colours and make the count differ from
                // nExpected.
                if (pStore != NULL && !bReplay)
                    pStore->Add(bSkip ? CLR_INVALID : cr);
                if (!bSkip && cr != CLR_INVALID)
                    ::SetPixelV(hDC, x, y, cr);
            }
        }
    }
    if (hScreen != NULL)
        ::ReleaseDC(hDesktop, hScreen);

    if (lpItem == NULL)
        return;
    CRect rcOverlap;
    // An item that lies wholly outside the window, even if it touches its edge, has no overlap to
    // paint.
    if (!rcOverlap.IntersectRect(CRect(0, 0, W, H), lpItem))
        return;
    FillOverlapArea(hDC, rcOverlap);
    COLORREF crBorder = m_pSkinSet->GetMenuBorderColor();
    // A wide overlap comes from an item above or below, whose sides are its left and right edges.
    // A tall or square one is treated as an item beside the window and gets lines along its top
    // and bottom.
    if (rcOverlap.Width() > rcOverlap.Height())
    {
        FillSolid(hDC, CRect(rcOverlap.left, rcOverlap.top, rcOverlap.left + 1, rcOverlap.bottom), crBorder);
        FillSolid(hDC, CRect(rcOverlap.right - 1, rcOverlap.top, rcOverlap.right, rcOverlap.bottom), crBorder);
    }
    else
    {
        FillSolid(hDC, CRect(rcOverlap.left, rcOverlap.top, rcOverlap.right, rcOverlap.top + 1), crBorder);
        FillSolid(hDC, CRect(rcOverlap.left, rcOverlap.bottom - 1, rcOverlap.right, rcOverlap.bottom), crBorder);
    }
}

// Returns FALSE and leaves *pPoint unchanged when no move is pending for the window.
BOOL COXMenuSkinXP::GetPendingPosition(HWND hWnd, POINT* pPoint) const
{
    return m_mapWindowPos.Lookup(hWnd, *pPoint);
}

void COXMenuSkinXP::PaintPopupFrame(CDC* pDC, HWND hWnd, COXBitmapMenu* pMenu, int W, int H, POINT ptScreen,
                                    BOOL bPrint)
{
    // R is the visible menu without the shadow strips; the window itself is W by H.
    CRect R(0, 0, W - kShadow, H - kShadow);
    CRect rcClient(R);
    rcClient.DeflateRect(3, 3);
    // The items are painted separately and may already be there, so the client area is clipped out
    // before R is filled. The 3 pixels are the border that OnPrint also uses to place the client
    // image.
    pDC->ExcludeClipRect(rcClient);

    CRect rcItem = OpenedFromInWindow(pMenu, ptScreen);
    // The system may make the window before the menu became a bitmap menu:
    // the record then starts at the first paint.
    COXBitmapMenu::ShadowRecord* pRecord = bPrint ? NULL : pMenu->AddShadowRecord(hWnd);
    DrawShadow(pDC, W, H, ptScreen, rcItem.IsRectEmpty() ? NULL : (LPCRECT)rcItem,
               pRecord != NULL ? &pRecord->colors : NULL, pRecord != NULL ? &pRecord->size : NULL);

    HDC hDC = pDC->GetSafeHdc();
    FillSolid(hDC, R, m_pSkinSet->GetMenuBackgroundColor());
    FillImageColumn(pDC, CRect(0, R.top + 2, Metric(OXMM_LEFTMARGIN) + pMenu->GetWidestImage() + 8, R.bottom - 4));
    FrameSolid(hDC, R, bPrint ? OXSysColor(COLOR_BTNSHADOW) : m_pSkinSet->GetMenuBorderColor());

    if (rcItem.IsRectEmpty())
        return;
    // The item must share an edge exactly and overlap the window along it. If it merely touches a
    // corner or stands apart, it gets no joint.
    BOOL bAboveOrBelow = (rcItem.bottom == R.top || rcItem.top == R.bottom) && rcItem.right > R.left &&
                         rcItem.left < R.right;
    BOOL bBeside = (rcItem.right == R.left || rcItem.left == R.right) && rcItem.bottom > R.top &&
                   rcItem.top < R.bottom;
    // The rectangle grows one pixel over the shared border and shrinks by one at each end to spare
    // the item's side lines. An item at (0, -20)-(50, 0) becomes (1, -21)-(49, 1), so row 0, the
    // pop-up's top border, is opened from x = 1 to 48.
    if (bAboveOrBelow)
        rcItem.InflateRect(-1, 1);
    else if (bBeside)
        rcItem.InflateRect(1, -1);
    if (bAboveOrBelow || bBeside)
        DrawJoint(pDC, rcItem);
}

// The client rectangle starts at 0, 0, so its right and bottom are its size; equal sizes mean
// there is no non-client border. A failed call counts as having a frame.
BOOL COXMenuSkinXP::HasNoFrame(HWND hWnd)
{
    RECT rcWindow, rcClient;
    return ::GetWindowRect(hWnd, &rcWindow) && ::GetClientRect(hWnd, &rcClient) &&
           rcClient.right == rcWindow.right - rcWindow.left && rcClient.bottom == rcWindow.bottom - rcWindow.top;
}

void COXMenuSkinXP::OnNcPaint(HWND hWnd, WPARAM wParam, COXBitmapMenu* pMenu)
{
    // The window is now painted at its real place, so a remembered position would be out of date.
    m_mapWindowPos.RemoveKey(hWnd);
    // A wParam of 1 stands for the whole window; other values are the handle of the region to
    // repaint.
    HDC hDC = wParam == 1 ? ::GetWindowDC(hWnd) : ::GetDCEx(hWnd, (HRGN)wParam, DCX_WINDOW | DCX_INTERSECTRGN);
    if (hDC == NULL)
        return;
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    CDC dc;
    dc.Attach(hDC);
    PaintPopupFrame(&dc, hWnd, pMenu, rcWindow.Width(), rcWindow.Height(), rcWindow.TopLeft(), FALSE);
    // The DC must be detached before it is released, or the destructor of the CDC would delete a
    // DC it does not own.
    dc.Detach();
    ::ReleaseDC(hWnd, hDC);
}

void COXMenuSkinXP::OnPrint(HWND hWnd, HDC hDC)
{
    // The system's menu animation asks for the image before the window is
    // shown: whatever is pending is handled first, so what lies behind the
    // menu is painted when the shadow reads it.
    MSG msg;
    BOOL bQuit = FALSE;
    WPARAM nExitCode = 0;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        // WM_QUIT is held back and posted again after the loop, so the application's own message
        // loop still sees it. Posting it inside the loop would make PeekMessage return it over and
        // over.
        if (msg.message == WM_QUIT)
        {
            bQuit = TRUE;
            nExitCode = msg.wParam;
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (bQuit)
        ::PostQuitMessage((int)nExitCode);
    // Anything dispatched may have closed the menu.
    COXBitmapMenu* pMenu = ::IsWindow(hWnd) ? COXBitmapMenu::FromPopupWindow(hWnd) : NULL;
    if (pMenu == NULL)
        return;

    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    POINT ptScreen = rcWindow.TopLeft();
    // The print request can come before the window has moved, so a pending position takes the
    // place of the current one and is used once. When there is none, Lookup leaves the window's
    // own corner in ptScreen.
    if (m_mapWindowPos.Lookup(hWnd, ptScreen))
        m_mapWindowPos.RemoveKey(hWnd);
    int W = rcWindow.Width();
    int H = rcWindow.Height();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, W, H);
    if (hMemDC == NULL || hBitmap == NULL)
    {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        if (hMemDC != NULL)
            ::DeleteDC(hMemDC);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    // The client image is shifted by the 3-pixel border and drawn before the frame. The origin
    // must be put back afterwards, because PaintPopupFrame counts from the window's corner.
    POINT ptOldOrg;
    ::SetViewportOrgEx(hMemDC, 3, 3, &ptOldOrg);
    ::SendMessageA(hWnd, WM_PRINTCLIENT, (WPARAM)hMemDC, PRF_CLIENT);
    ::SetViewportOrgEx(hMemDC, ptOldOrg.x, ptOldOrg.y, NULL);
    CDC dc;
    dc.Attach(hMemDC);
    PaintPopupFrame(&dc, hWnd, pMenu, W, H, ptScreen, TRUE);
    // Detaching keeps the memory DC alive for the copy below and leaves its deletion to the end of
    // this method.
    dc.Detach();
    ::SelectClipRgn(hMemDC, NULL);
    ::BitBlt(hDC, 0, 0, W, H, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

LRESULT COXMenuSkinXP::PopupMenuProc(WNDPROC pfnSystem, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_CREATE)
    {
        // The system ties the window to its menu while it creates it.
        LRESULT lResult = CallSystemProc(pfnSystem, hWnd, nMessage, wParam, lParam);
        COXBitmapMenu* pMenu = COXBitmapMenu::FromPopupWindow(hWnd);
        if (pMenu != NULL)
            pMenu->AddShadowRecord(hWnd);
        return lResult;
    }
    // The menu is looked up afresh for each message, since the tie between window and menu can
    // come and go during the window's life.
    COXBitmapMenu* pMenu = COXBitmapMenu::FromPopupWindow(hWnd);
    if (pMenu == NULL)
    {
        // A position stored while the window still had its menu must not outlive the window, as
        // the system can give the same handle to a later one.
        if (nMessage == WM_DESTROY || nMessage == WM_NCDESTROY)
            m_mapWindowPos.RemoveKey(hWnd);
        return CallSystemProc(pfnSystem, hWnd, nMessage, wParam, lParam);
    }
    switch (nMessage)
    {
    case WM_DESTROY:
    {
        pMenu->RemoveShadowRecord(hWnd);
        m_mapWindowPos.RemoveKey(hWnd);
        // Windows 9x leaves the shadow of the pop-up below unpainted.
        if (COXToolkitSeam::Get()->GetVersion() & 0x80000000)
        {
            // This comes after the window's own record is removed, so index 0 cannot be the window
            // now being destroyed.
            HWND hFirst = pMenu->GetShadowWindow(0);
            if (hFirst != NULL)
                ::SendMessageA(hFirst, WM_NCPAINT, 1, 0);
        }
        break;
    }
    case WM_ERASEBKGND:
        // The system's erase is skipped, so the background comes from the item and frame painting
        // alone.
        return 0;
    case WM_WINDOWPOSCHANGING:
    {
        WINDOWPOS* pPos = (WINDOWPOS*)lParam;
        // The size is changed in the structure before the system acts on it, so a menu of 200 by
        // 100 gets a window of 204 by 104. Moves without a new size are left alone, or the window
        // would grow each time.
        if (!(pPos->flags & SWP_NOSIZE))
        {
            pPos->cx += kShadow;
            pPos->cy += kShadow;
        }
        // The target is noted before the move happens, for OnPrint to find what will lie behind
        // the menu. OnPrint, OnNcPaint or the window's destruction removes it again.
        if (!(pPos->flags & SWP_NOMOVE))
        {
            POINT pt = { pPos->x, pPos->y };
            m_mapWindowPos.SetAt(hWnd, pt);
        }
        break;
    }
    case WM_NCPAINT:
        // The system's own frame is not drawn for these menus; returning here keeps it from
        // covering the shadow.
        OnNcPaint(hWnd, wParam, pMenu);
        return 0;
    case WM_PAINT:
    {
        // A system whose pop-ups have no frame of their own paints over the
        // whole window: the frame and the shadow go on top again.
        LRESULT lResult = CallSystemProc(pfnSystem, hWnd, nMessage, wParam, lParam);
        if (HasNoFrame(hWnd))
            OnNcPaint(hWnd, 1, pMenu);
        return lResult;
    }
    case WM_PRINT:
        // The system procedure is not called for the whole image; OnPrint asks the window for the
        // client part itself through WM_PRINTCLIENT.
        OnPrint(hWnd, (HDC)wParam);
        return 0;
    }
    return CallSystemProc(pfnSystem, hWnd, nMessage, wParam, lParam);
}
