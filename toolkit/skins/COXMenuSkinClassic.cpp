/*
 * Draws the parts of a menu item in system colours, picking fill, edge, image and text colour from
 * the owner-draw state bits and the item's image entry. Each part has its own method, and a
 * submenu item is put together by going back through the menu for background and text with the
 * arrow drawn in between. The spacing values are copied once into m_metrics and read through
 * Metric. Brushes and icons live for one call: whoever creates them deletes them before returning.
 */
#include "toolkit/skins/COXMenuSkinClassic.h"
#include "framework/CDC.h"
#include "framework/CImageList.h"
#include "framework/CString.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXMenuImageEntry.h"
#include "toolkit/skins/COXToolkitSeam.h"

namespace
{
const int kClassicMetrics[OXMM_COUNT] = { 2, 0, 8, 2, 3, 4, 3, 8, 0, 12 };

// A null brush is skipped, so a failed checker brush leaves the area as it was.
void FillWith(CDC* pDC, LPCRECT lpRect, HBRUSH hBrush)
{
    if (hBrush != NULL)
        ::FillRect(pDC->GetSafeHdc(), lpRect, hBrush);
}

void FillSolid(CDC* pDC, LPCRECT lpRect, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    FillWith(pDC, lpRect, hBrush);
    ::DeleteObject(hBrush);
}

// A negative nHotIndex means the entry has no hot image, and the normal one then serves for the
// selected state too.
int ImageToDraw(UINT nState, const COXMenuImageEntry* pEntry)
{
    if ((nState & ODS_SELECTED) && pEntry->nHotIndex >= 0)
        return pEntry->nHotIndex;
    return pEntry->nImageIndex;
}
}

COXMenuSkinClassic::COXMenuSkinClassic()
{
    for (int i = 0; i < OXMM_COUNT; i++)
        m_metrics[i] = kClassicMetrics[i];
}

COXMenuSkinClassic::~COXMenuSkinClassic()
{
}

// The caller owns the returned brush and must delete it.
HBRUSH COXMenuSkinClassic::CreateCheckerBrush(COLORREF crFirst, COLORREF crSecond)
{
    struct
    {
        BITMAPINFOHEADER header;
        DWORD pixels[64];
    } dib = {};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 8;
    // The negative height makes the bitmap top-down, so pixels[0] is the top left pixel.
    dib.header.biHeight = -8;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 32;
    // A COLORREF keeps red in its low byte while a 32-bit DIB keeps blue there, so the channels
    // are swapped: RGB(255, 0, 0) is 0x000000FF and becomes 0x00FF0000.
    DWORD first = (GetRValue(crFirst) << 16) | (GetGValue(crFirst) << 8) | GetBValue(crFirst);
    DWORD second = (GetRValue(crSecond) << 16) | (GetGValue(crSecond) << 8) | GetBValue(crSecond);
    for (int y = 0; y < 8; y++)
    {
        // The parity of x + y picks the colour: (0, 0) gives first, (3, 2) sums to 5 and gives
        // second.
        for (int x = 0; x < 8; x++)
            dib.pixels[y * 8 + x] = ((x + y) & 1) == 0 ? first : second;
    }
    return ::CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
}

void COXMenuSkinClassic::DrawItemBackground(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpItem,
                                            LPCRECT lpImageFrame, COXBitmapMenu* pMenu)
{
    BOOL bCheckOnly = pEntry != NULL && pEntry->bCheckOnly;
    BOOL bRare = (nState & OXODS_RARELYUSED) != 0;
    BOOL bSelected = (nState & ODS_SELECTED) != 0;
    BOOL bChecked = (nState & ODS_CHECKED) != 0;

    HBRUSH hChecker = CreateCheckerBrush(OXSysColor(COLOR_MENU), OXSysColor(COLOR_BTNHIGHLIGHT));
    // The order of the tests matters. A rarely used item with a real image keeps the checker even
    // when selected, while a selected, unchecked check-only item gets the highlight, so its empty
    // check area joins the selection bar. A checked and selected item falls through to the plain
    // menu colour unless it is rare.
    if ((bRare && !bCheckOnly) || (bChecked && !bSelected))
        FillWith(pDC, lpImageFrame, hChecker);
    else if (bSelected && !bChecked && bCheckOnly)
        FillSolid(pDC, lpImageFrame, OXSysColor(COLOR_HIGHLIGHT));
    else
        FillSolid(pDC, lpImageFrame, OXSysColor(COLOR_MENU));

    // An unselected rare item is covered from edge to edge, its image frame included, so the
    // frame's own fill matters in the other branch.
    if (bRare && !bSelected)
    {
        FillWith(pDC, lpItem, hChecker);
        if (nState & OXODS_ABOVEUSED)
            FillSolid(pDC, CRect(lpItem->left, lpItem->top, lpItem->right, lpItem->top + 1),
                      OXSysColor(COLOR_BTNSHADOW));
        if (nState & OXODS_BELOWUSED)
            FillSolid(pDC, CRect(lpItem->left, lpItem->bottom - 1, lpItem->right, lpItem->bottom),
                      OXSysColor(COLOR_BTNHIGHLIGHT));
    }
    else
    {
        // The offset sets where the text fill starts after the widest image: 2 past it when
        // checked, 1 for an ordinary item, and 1 short of it for an unchecked check-only item. The
        // image frame's right edge is the lower limit, so the fill does not run over the frame
        // painted above.
        int d = bChecked ? 2 : (bCheckOnly ? -1 : 1);
        int x = Metric(OXMM_LEFTMARGIN) + pMenu->GetWidestImage() + d;
        if (lpImageFrame->right > x)
            x = lpImageFrame->right;
        FillSolid(pDC, CRect(x, lpItem->top, lpItem->right, lpItem->bottom - 1),
                  OXSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
    }
    ::DeleteObject(hChecker);
}

void COXMenuSkinClassic::DrawImageFrame(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImageFrame,
                                        COXBitmapMenu*)
{
    BOOL bCheckOnly = pEntry != NULL && pEntry->bCheckOnly;
    RECT rc = *lpImageFrame;
    // Checked is tested first, so a checked item looks sunken even while selected or disabled. The
    // raised edge needs an enabled item with an image of its own.
    if (nState & ODS_CHECKED)
        pDC->DrawEdge(&rc, BDR_SUNKENOUTER, BF_RECT);
    else if ((nState & ODS_SELECTED) && !IsDisabledState(nState) && !bCheckOnly)
        pDC->DrawEdge(&rc, BDR_RAISEDINNER, BF_RECT);
}

void COXMenuSkinClassic::DrawItemImage(CDC* pDC, UINT nState, COXMenuImageEntry* pEntry, LPCRECT lpImage,
                                       COXBitmapMenu*)
{
    if (pEntry == NULL || pEntry->pImageList == NULL)
        return;
    // The image of a check-only entry is the check mark itself, so it shows just while the item is
    // checked.
    if (pEntry->bCheckOnly && !(nState & ODS_CHECKED))
        return;
    HIMAGELIST hList = pEntry->pImageList->GetSafeHandle();
    int nImage = ImageToDraw(nState, pEntry);
    if (IsDisabledState(nState))
    {
        // ImageList_GetIcon makes a new icon that belongs to this method, hence the DestroyIcon
        // after drawing.
        HICON hIcon = ImageList_GetIcon(hList, nImage, ILD_NORMAL);
        if (hIcon != NULL)
        {
            ::DrawStateA(pDC->GetSafeHdc(), NULL, NULL, (LPARAM)hIcon, 0, lpImage->left, lpImage->top,
                         lpImage->right - lpImage->left, lpImage->bottom - lpImage->top, DST_ICON | DSS_DISABLED);
            ::DestroyIcon(hIcon);
        }
        return;
    }
    ImageList_Draw(hList, nImage, pDC->GetSafeHdc(), lpImage->left, lpImage->top, ILD_TRANSPARENT);
}

void COXMenuSkinClassic::DrawItemText(CDC* pDC, UINT nState, const CString& strText, LPCRECT lpText,
                                      LPCRECT lpShortcut, COXBitmapMenu*)
{
    BOOL bDisabled = IsDisabledState(nState);
    BOOL bSelected = (nState & ODS_SELECTED) != 0;
    int nColor = bDisabled ? COLOR_GRAYTEXT : (bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    COLORREF crOld = pDC->SetTextColor(OXSysColor(nColor));
    // The embossed disabled style is left out on a selected item, which gets plain grey text on
    // the highlight.
    DrawTextParts(pDC, strText, lpText, lpShortcut, bDisabled && !bSelected ? DSS_DISABLED : 0);
    pDC->SetTextColor(crOld);
}

void COXMenuSkinClassic::DrawMenuSeparator(CDC* pDC, LPCRECT lpItem, COXBitmapMenu*)
{
    CRect rc(lpItem);
    rc.DeflateRect(2, 0);
    // The dark row sits just above the middle and the light row below it: with top 10 and height
    // 8, y is 13 and the rows are 13 and 14.
    int y = rc.top + rc.Height() / 2 - 1;
    FillSolid(pDC, CRect(rc.left, y, rc.right, y + 1), OXSysColor(COLOR_BTNSHADOW));
    FillSolid(pDC, CRect(rc.left, y + 1, rc.right, y + 2), OXSysColor(COLOR_BTNHIGHLIGHT));
}

void COXMenuSkinClassic::DrawMenuCustomizeFrame(CDC* pDC, LPCRECT lpItem)
{
    // The look of a toolbar button being customised.
    pDC->DrawDragRect(lpItem, CSize(2, 2), NULL, CSize(0, 0));
}

void COXMenuSkinClassic::DrawSubmenuItem(CDC* pDC, UINT nState, const CString& strText, COXMenuImageEntry* pEntry,
                                         LPCRECT lpItem, LPCRECT lpImageFrame, LPCRECT, LPCRECT lpText,
                                         LPCRECT lpShortcut, COXBitmapMenu* pMenu)
{
    pMenu->DrawBackground(pDC, nState, pEntry, lpItem, lpImageFrame);
    BOOL bSelected = (nState & ODS_SELECTED) != 0;
    // The same choice of colour as in DrawItemText, so the glyph matches the label. The old colour
    // goes back before DrawText, which sets its own.
    int nColor = IsDisabledState(nState) ? COLOR_GRAYTEXT : (bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    COLORREF crOld = pDC->SetTextColor(OXSysColor(nColor));
    DrawGlyph(pDC, lpShortcut, '8');
    pDC->SetTextColor(crOld);
    pMenu->DrawText(pDC, nState, strText, lpText, lpShortcut);
}

void COXMenuSkinClassic::DrawExpandItem(CDC* pDC, LPCRECT lpItem, UINT)
{
    DrawGlyph(pDC, lpItem, '6');
}
