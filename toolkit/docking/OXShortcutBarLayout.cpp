/*
 * Works out positions, colours, indices and input checks from the arguments alone, keeping no
 * state between calls; arrays and output records belong to the caller. For a list, SHBPlaceItem is
 * called item by item, each result being the top for the next call, and the geometry it fills is
 * what the view, hit-test, nearest-item and drop functions read. List points must already include
 * the scroll origin. Validation stands apart from use: SHBInsertPosition, for one, returns a plain
 * order untested, so SHBValidateGroupInfo belongs before it.
 */
#include "toolkit/docking/OXShortcutBarLayout.h"
#include "toolkit/skins/SkinColors.h"

#include <string.h>

// ---- the bar -------------------------------------------------------------

void SHBLayoutHeaders(const CRect& rcClient, const int* pHeights, int nCount, int nExpanded, CRect* pHeaders,
                      CRect& rcChild)
{
    // Emptied first, so that the early returns below leave a defined result: no child area,
    // headers stacked from the top.
    rcChild.SetRectEmpty();
    int nTop = rcClient.top;
    for (int i = 0; i < nCount; i++)
    {
        pHeaders[i].SetRect(rcClient.left, nTop, rcClient.right, nTop + pHeights[i]);
        nTop = pHeaders[i].bottom + SHB_HEADERGAP;
    }
    if (nCount == 0 || nExpanded < 0 || nExpanded >= nCount)
        return;
    int nLastBottom = pHeaders[nCount - 1].bottom;
    // The headers already reach or overrun the client's bottom, so nothing is left to share out
    // and they stay stacked.
    if (nLastBottom >= rcClient.bottom)
        return;
    // With a client 100 wide and 200 high, three headers of 18 and the first expanded, the stack
    // ends at 54 and 146 is free. The child becomes 5,23 to 95,159, and the other two headers move
    // to 164 and 182, ending at 200.
    int nFree = rcClient.bottom - nLastBottom;
    const CRect& rcExpanded = pHeaders[nExpanded];
    rcChild.SetRect(rcExpanded.left + SHB_CHILDMARGIN, rcExpanded.bottom + SHB_CHILDMARGIN,
                    rcExpanded.right - SHB_CHILDMARGIN, rcExpanded.bottom + nFree - SHB_CHILDMARGIN);
    // Free space no larger than the two margins would give an inverted rectangle. The headers
    // below still move to the bottom in that case.
    if (rcChild.left >= rcChild.right || rcChild.top >= rcChild.bottom)
        rcChild.SetRectEmpty();
    int nBelow = rcExpanded.bottom + SHB_HEADERGAP;
    for (int i = 0; i < nCount; i++)
    {
        // Selected by position, not index. The expanded header, having a height above 0, starts
        // above nBelow and stays put, as do those before it.
        if (pHeaders[i].top >= nBelow)
            pHeaders[i].OffsetRect(0, nFree);
    }
}

// For a height of 200, k is 10: six frames of 20, then two of 40, together 200. The sum never
// passes nHeight but can fall short: 80 gives three frames of 20, so the caller must set the final
// position itself. Heights under 40 give no frames.
int SHBAnimationSchedule(int nHeight, int* pSteps, int nMaxSteps)
{
    int k = nHeight / SHB_ANIMSTEP;
    int nFrames = 0;
    // Past half way each frame takes two counts at twice the step.
    for (int i = 0; i < k - 1 && nFrames < nMaxSteps; i++)
    {
        int nStep = SHB_ANIMSTEP;
        if (i > k / 2)
        {
            // Uses up the second count of this frame, on top of the loop's own increment.
            i++;
            nStep = 2 * SHB_ANIMSTEP;
        }
        pSteps[nFrames++] = nStep;
    }
    return nFrames;
}

// A COLORREF keeps red in the lowest byte, then green, then blue, so shifts of 0, 8 and 16 pick
// them in that order.
static int Channel(COLORREF c, int nShift)
{
    return (int)((c >> nShift) & 0xFF);
}

BOOL SHBIsCloseColor(COLORREF c1, COLORREF c2)
{
    int nSum = 0;
    for (int nShift = 0; nShift < 24; nShift += 8)
    {
        int d = Channel(c1, nShift) - Channel(c2, nShift);
        nSum += d < 0 ? -d : d;
    }
    // A mean of at most 64, without rounding the mean down.
    return nSum <= 3 * 64;
}

COLORREF SHBLightColor(COLORREF c)
{
    return OffsetColor(c, 64);
}

COLORREF SHBDarkColor(COLORREF c)
{
    return OffsetColor(c, -128);
}

// Applying it twice gives the colour back; the top byte of the result is 0.
COLORREF SHBInvertColor(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

COLORREF SHBArrowColor(COLORREF crHeader)
{
    const COLORREF crRed = RGB(255, 0, 0);
    // RGB(255, 96, 96) differs from red by 192 in sum, the limit, and so gets the blue arrow;
    // RGB(255, 97, 96) still gets the red one.
    return SHBIsCloseColor(crHeader, crRed) ? RGB(0, 0, 255) : crRed;
}

LONG SHBBoldWeight(LONG lWeight)
{
    // 0 in a LOGFONT means "don't care", so it is taken as normal before adding: 0 becomes 700,
    // while 800 would reach 1100 and is held at 1000.
    if (lWeight == 0)
        lWeight = FW_NORMAL;
    lWeight += 300;
    return lWeight > 1000 ? 1000 : lWeight;
}

int SHBInsertPosition(BOOL bHasOrder, int nOrder, int nCount)
{
    if (!bHasOrder || nOrder == SHBI_LAST || nOrder == SHBI_SORT)
        return nCount;
    if (nOrder == SHBI_FIRST)
        return 0;
    // Returned as it stands, without a range check against nCount.
    return nOrder;
}

// Looks only at fields named in the mask, so an empty mask passes. One bad field refuses the whole
// record, and nothing is changed here.
BOOL SHBValidateGroupInfo(const OXSHBGroupInfo* pInfo, int nImages, int nGroups, BOOL bInserting, HWND hWndBar)
{
    if (pInfo == NULL || (pInfo->nMask & ~SHBIF_ALL) != 0)
        return FALSE;
    UINT nMask = pInfo->nMask;
    // nImages is -1 without an image list, which refuses even the "no image" index -1.
    if ((nMask & SHBIF_IMAGE) && (nImages < 0 || pInfo->nImage < -1 || pInfo->nImage >= nImages))
        return FALSE;
    if ((nMask & SHBIF_IMAGEEXPANDED) &&
        (nImages < 0 || pInfo->nImageExpanded < -1 || pInfo->nImageExpanded >= nImages))
        return FALSE;
    if (nMask & SHBIF_ORDER)
    {
        int nOrder = pInfo->nOrder;
        // With three groups, an insertion may name 0 to 3 or a special order; a change to an
        // existing group may name 0 to 2.
        BOOL bSpecial = bInserting && (nOrder == SHBI_FIRST || nOrder == SHBI_LAST || nOrder == SHBI_SORT);
        // An insertion may also take the place just past the last group.
        int nLimit = bInserting ? nGroups : nGroups - 1;
        if (!bSpecial && (nOrder < 0 || nOrder > nLimit))
            return FALSE;
    }
    if ((nMask & SHBIF_VIEW) && (pInfo->nView < 0 || pInfo->nView > 3))
        return FALSE;
    if ((nMask & SHBIF_CHILDWND) && pInfo->hwndChild != NULL)
    {
        // The order matters: the handle must be a live window before its style is read. WS_CHILD
        // is tested before the parent because GetParent returns the owner for a popup window.
        if (!::IsWindow(pInfo->hwndChild) || (::GetWindowLongA(pInfo->hwndChild, GWL_STYLE) & WS_CHILD) == 0 ||
            ::GetParent(pInfo->hwndChild) != hWndBar)
            return FALSE;
    }
    return TRUE;
}

// Fields outside the source's mask keep their values in pDst, so descriptors can be applied one
// after another. pDst's own mask must be initialised beforehand, since bits are added to it.
void SHBCopyDescriptor(OXSHBDescriptor* pDst, const OXSHBDescriptor* pSrc)
{
    UINT nMask = pSrc->nMask;
    if (nMask & SHBDM_CLRBACKGROUND)
        pDst->clrBackground = pSrc->clrBackground;
    if (nMask & SHBDM_CLRTEXT)
        pDst->clrText = pSrc->clrText;
    if (nMask & SHBDM_CLRHEADERBACKGROUND)
        pDst->clrHeaderBackground = pSrc->clrHeaderBackground;
    if (nMask & SHBDM_CLRHEADERTEXT)
        pDst->clrHeaderText = pSrc->clrHeaderText;
    if (nMask & SHBDM_HEADERTEXTFORMAT)
        pDst->nHeaderTextFormat = pSrc->nHeaderTextFormat;
    if (nMask & SHBDM_TEXTFONT)
        pDst->lfText = pSrc->lfText;
    if (nMask & SHBDM_HEADERTEXTFONT)
        pDst->lfHeader = pSrc->lfHeader;
    if (nMask & SHBDM_HEADERHEIGHT)
        pDst->nHeaderHeight = pSrc->nHeaderHeight;
    pDst->nMask |= nMask & SHBDM_ALL;
}

// Returns either the foreign pointer or the address of the record's own buffer; SHBCopyTipText
// compares addresses to learn which it got.
static LPCSTR TipSource(const OXSHBTipInfo& info)
{
    if (info.lpszText != NULL)
        return info.lpszText;
    // The owner may have filled the whole buffer without a terminator.
    return info.szText;
}

void SHBCopyTipText(const OXSHBTipInfo& info, char* pszDest80)
{
    LPCSTR pszSource = TipSource(info);
    size_t nMax = pszSource == info.szText ? sizeof(info.szText) : 79;
    size_t n = 0;
    // The count is tested before the character is read, so an unterminated buffer is not read past
    // its end. n ends at 79 at most, leaving room for the terminator.
    while (n < 79 && n < nMax && pszSource[n] != '\0')
        n++;
    memcpy(pszDest80, pszSource, n);
    pszDest80[n] = '\0';
}

// Goes through the narrow copy so that both forms are cut by the same rule.
void SHBCopyTipTextW(const OXSHBTipInfo& info, WCHAR* pszDest80)
{
    char szText[80];
    SHBCopyTipText(info, szText);
    int n = ::MultiByteToWideChar(CP_ACP, 0, szText, -1, pszDest80, 80);
    // A failed conversion yields an empty tip rather than whatever the buffer held.
    if (n <= 0)
        pszDest80[0] = L'\0';
    pszDest80[79] = L'\0';
}

// Any code other than TTN_NEEDTEXTA is handled as the wide request, so callers must filter first,
// as SHBOnChildNotify does.
void SHBAnswerTipRequest(NMHDR* pNMHDR, const OXSHBTipInfo& tip)
{
    if (pNMHDR->code == TTN_NEEDTEXTA)
    {
        NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)pNMHDR;
        SHBCopyTipText(tip, pInfo->szText);
        // Points at the tooltip record's own buffer, so the answer does not depend on the tip
        // record living on.
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = tip.hinst;
    }
    else
    {
        NMTTDISPINFOW* pInfo = (NMTTDISPINFOW*)pNMHDR;
        SHBCopyTipTextW(tip, pInfo->szText);
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = tip.hinst;
    }
}

// ---- the group list --------------------------------------------------------

int SHBPlaceItem(int nView, const CRect& rcClient, int nTop, CSize sizeImage, CSize sizeText, SHBItemGeometry& geom)
{
    int nWidth = rcClient.Width();
    CRect rcIcon(0, 0, 0, 0);
    // A 32 by 32 image gets a 38 by 38 rectangle, 3 pixels on each side. Without an image the
    // rectangle stays empty, which later code tests for.
    if (sizeImage.cx > 0 && sizeImage.cy > 0)
        rcIcon.SetRect(0, 0, sizeImage.cx + 6, sizeImage.cy + 6);
    CRect rcLabel(0, 0, sizeText.cx + 4, sizeText.cy + 4);
    if (nView != SHB_SMALLICON)
    {
        // In a client 100 wide at nTop 2, that icon spans 31 to 69 and 2 to 40. A text of 60 by 13
        // gives a 64 by 17 label spanning 18 to 82 and 40 to 57, so the next item starts at 63.
        rcIcon.OffsetRect(rcClient.left + (nWidth - rcIcon.Width()) / 2, nTop);
        int nLabelTop = rcIcon.IsRectEmpty() ? nTop : rcIcon.bottom;
        int nLeft = rcClient.left;
        // A label wider than the client starts at the left edge and is cut at the right one,
        // keeping the start of its text visible.
        if (rcLabel.Width() < nWidth)
            nLeft += (nWidth - rcLabel.Width()) / 2;
        rcLabel.OffsetRect(nLeft, nLabelTop);
        if (rcLabel.right > rcClient.right)
            rcLabel.right = rcClient.right;
    }
    else
    {
        // The row is as high as the taller part, and both parts are centred in it vertically.
        int nHeight = rcIcon.Height() > rcLabel.Height() ? rcIcon.Height() : rcLabel.Height();
        rcIcon.OffsetRect(rcClient.left, nTop + (nHeight - rcIcon.Height()) / 2);
        int nLeft = rcIcon.IsRectEmpty() ? rcClient.left + 2 : rcIcon.right;
        rcLabel.OffsetRect(nLeft, nTop + (nHeight - rcLabel.Height()) / 2);
        if (rcLabel.right > rcClient.right)
            rcLabel.right = rcClient.right;
    }
    CRect rcItem;
    if (rcIcon.IsRectEmpty())
        rcItem = rcLabel;
    else
        rcItem.UnionRect(&rcIcon, &rcLabel);
    geom.rcItem = rcItem;
    geom.rcIcon = rcIcon;
    geom.rcLabel = rcLabel;
    // An empty icon rectangle is left unshifted; it has no usable position, and readers must test
    // for empty first.
    if (!rcIcon.IsRectEmpty())
        geom.rcIcon.OffsetRect(-rcItem.left, -rcItem.top);
    geom.rcLabel.OffsetRect(-rcItem.left, -rcItem.top);
    return rcItem.bottom + 6;
}

// Starts at the same offset as SHBFirstItemTop. Without items the result has no height.
CRect SHBViewRect(const SHBItemGeometry* pItems, int nCount, const CRect& rcClient)
{
    int nBottom = rcClient.top + 2;
    for (int i = 0; i < nCount; i++)
    {
        if (pItems[i].rcItem.bottom > nBottom)
            nBottom = pItems[i].rcItem.bottom;
    }
    return CRect(rcClient.left, rcClient.top + 2, rcClient.right, nBottom);
}

// Undoes the storage relative to the item, giving a part's rectangle in list coordinates.
static CRect AbsoluteRect(const SHBItemGeometry& item, const CRect& rcPart)
{
    CRect rc = rcPart;
    rc.OffsetRect(item.rcItem.left, item.rcItem.top);
    return rc;
}

int SHBHitTestItems(const SHBItemGeometry* pItems, int nCount, const CRect& rcView, CPoint pt, UINT& nFlags)
{
    nFlags = 0;
    // Outside the view the flags combine, so a point beyond a corner reports both sides.
    if (!rcView.PtInRect(pt))
    {
        if (pt.x < rcView.left)
            nFlags |= LVHT_TOLEFT;
        if (pt.x >= rcView.right)
            nFlags |= LVHT_TORIGHT;
        if (pt.y < rcView.top)
            nFlags |= LVHT_ABOVE;
        if (pt.y >= rcView.bottom)
            nFlags |= LVHT_BELOW;
        if (nFlags != 0)
            return -1;
    }
    for (int i = 0; i < nCount; i++)
    {
        if (!pItems[i].rcItem.PtInRect(pt))
            continue;
        CRect rcIcon = AbsoluteRect(pItems[i], pItems[i].rcIcon);
        CRect rcLabel = AbsoluteRect(pItems[i], pItems[i].rcLabel);
        // The icon is asked before the label, so it wins should the two overlap.
        if (!pItems[i].rcIcon.IsRectEmpty() && rcIcon.PtInRect(pt))
        {
            nFlags = LVHT_ONITEMICON;
            return i;
        }
        if (rcLabel.PtInRect(pt))
        {
            nFlags = LVHT_ONITEMLABEL;
            return i;
        }
        CRect rcBoth;
        rcBoth.UnionRect(&rcIcon, &rcLabel);
        nFlags = LVHT_NOWHERE;
        // Both results carry LVHT_NOWHERE, so only the return value separates them. With geometry
        // from SHBPlaceItem the item rectangle is this union, hence -2; -1 needs an item rectangle
        // made larger.
        return rcBoth.PtInRect(pt) ? -2 : -1;
    }
    nFlags = LVHT_NOWHERE;
    return -1;
}

int SHBFindNearestItem(const SHBItemGeometry* pItems, int nCount, int nStart, CPoint pt, UINT nDirection, BOOL bWrap)
{
    if (nCount <= 0)
        return -1;
    int nFirst = nStart < 0 ? 0 : nStart + 1;
    int nBest = -1;
    int nBestDistance = 0;
    // Wrapping visits every item, with nStart itself last. Without it only the items after nStart
    // are visited, so starting from the last one gives -1.
    int nVisit = bWrap ? nCount : nCount - nFirst;
    for (int n = 0; n < nVisit; n++)
    {
        int i = (nFirst + n) % nCount;
        const CRect& rc = pItems[i].rcItem;
        // An item on the same row as the point ends the search at once, whatever its horizontal
        // place.
        if (rc.PtInRect(pt) || (pt.y >= rc.top && pt.y < rc.bottom))
            return i;
        // Positive only for items on the searched side; any direction but VK_UP counts as down. On
        // equal distances the item visited first is kept.
        int nDistance = nDirection == VK_UP ? pt.y - rc.bottom : rc.top - pt.y;
        if (nDistance > 0 && (nBest < 0 || nDistance < nBestDistance))
        {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

int SHBLimitScroll(int nDelta, int nOrigin, int nExtent, int nVisible)
{
    int nMax = nExtent - nVisible;
    if (nMax < 0)
        nMax = 0;
    int nNew = nOrigin + nDelta;
    if (nNew > nMax)
        nNew = nMax;
    if (nNew < 0)
        nNew = 0;
    // The step allowed, not the new origin. With extent 300, visible 100 and origin 180, a step of
    // 50 comes back as 20. An origin already past the end, say 250, gives -50 even for a step of
    // 0.
    return nNew - nOrigin;
}

// Only the vertical place counts. With items at 2 to 40 and 46 to 84, a point at 43 gives 1, at 90
// gives 2 and at 20 gives -1.
int SHBDropInsertPosition(const SHBItemGeometry* pItems, int nCount, CPoint pt)
{
    if (nCount == 0)
        return 0;
    int nNearest = -1;
    for (int i = 0; i < nCount; i++)
    {
        const CRect& rc = pItems[i].rcItem;
        if (pt.y >= rc.top && pt.y < rc.bottom)
            return -1;
        if (rc.top >= pt.y && (nNearest < 0 || rc.top < pItems[nNearest].rcItem.top))
            nNearest = i;
    }
    return nNearest < 0 ? nCount : nNearest;
}

BOOL SHBIsDragStart(CPoint ptPress, CPoint pt)
{
    int dx = pt.x - ptPress.x, dy = pt.y - ptPress.y;
    // Moves of 5 and 3 add up to 8 and are not yet a drag; 5 and 4 are.
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) > SHB_DRAGTHRESHOLD;
}

// Translates the three window styles and two extended styles tested here; the remaining bar bits
// stay clear.
DWORD SHBStandaloneStyle(DWORD dwStyle, DWORD dwListExStyle)
{
    DWORD dwBarStyle = 0;
    if (dwStyle & LVS_EDITLABELS)
        dwBarStyle |= SHBS_EDITITEMS;
    if (dwStyle & LVS_SHOWSELALWAYS)
        dwBarStyle |= SHBS_SHOWACTIVEALWAYS;
    if (dwStyle & LVS_NOSCROLL)
        dwBarStyle |= SHBS_NOSCROLL;
    if (dwListExStyle & LVS_EX_UNDERLINEHOT)
        dwBarStyle |= SHBS_UNDERLINEHOTITEM;
    if (dwListExStyle & LVS_EX_INFOTIP)
        dwBarStyle |= SHBS_INFOTIP;
    return dwBarStyle;
}

// ---- the rename edit --------------------------------------------------------

static BOOL RectInside(const RECT& rcInner, const RECT& rcOuter)
{
    // Edges may coincide, so a rectangle lies inside itself.
    return rcInner.left >= rcOuter.left && rcInner.top >= rcOuter.top && rcInner.right <= rcOuter.right &&
           rcInner.bottom <= rcOuter.bottom;
}

BOOL SHBValidateEditInfo(const OXSHBEditInfo* pInfo, const CRect& rcEditClient)
{
    if (pInfo == NULL || pInfo->nMask >= 0x400)
        return FALSE;
    UINT nMask = pInfo->nMask;
    // Growth while typing needs an outer bound, so it is refused without a maximum rectangle.
    if ((nMask & SHBEIF_ENLARGE) && pInfo->bEnlargeAsTyping && (nMask & SHBEIF_RECTMAX) == 0)
        return FALSE;
    if ((nMask & SHBEIF_SELRANGE) && !(pInfo->nSelStart == 0 && pInfo->nSelEnd == -1))
    {
        // Measured on the text in this record, not on what the edit holds: "abc" allows ends up to
        // 3, and without a text only the range 0 to 0 passes.
        int nLength = (nMask & SHBEIF_TEXT) && pInfo->lpszText != NULL ? lstrlenA(pInfo->lpszText) : 0;
        if (pInfo->nSelStart < 0 || pInfo->nSelEnd < pInfo->nSelStart || pInfo->nSelEnd > nLength)
            return FALSE;
    }
    CRect rcEdit = rcEditClient;
    // A display rectangle in the record replaces the current one for the checks that follow.
    if (nMask & SHBEIF_RECTDISPLAY)
        rcEdit = pInfo->rectDisplay;
    if (rcEdit.IsRectEmpty())
        return FALSE;
    if (nMask & SHBEIF_RECTMAX)
    {
        if (!RectInside(rcEdit, pInfo->rectMax))
            return FALSE;
        if ((nMask & SHBEIF_RECTMIN) && !RectInside(pInfo->rectMin, pInfo->rectMax))
            return FALSE;
    }
    if ((nMask & SHBEIF_RECTMIN) && ::IsRectEmpty(&pInfo->rectMin))
        return FALSE;
    return TRUE;
}

CRect SHBAutoGrowRect(const CRect& rcCurrent, CSize sizeText, DWORD dwStyle, const CRect& rcMax, const CRect& rcMin)
{
    CRect rc = rcCurrent;
    int nWidth = sizeText.cx;
    int nHeight = sizeText.cy;
    if (nWidth < rcMin.Width())
        nWidth = rcMin.Width();
    if (nHeight < rcMin.Height())
        nHeight = rcMin.Height();
    // Applied after the minimum, so the maximum wins where the two conflict.
    if (nWidth > rcMax.Width())
        nWidth = rcMax.Width();
    if (nHeight > rcMax.Height())
        nHeight = rcMax.Height();
    if (dwStyle & ES_RIGHT)
        rc.left = rc.right - nWidth;
    else if (dwStyle & ES_CENTER)
    {
        // The centre of the current rectangle is kept: 100 to 140 with a width of 61 becomes 90 to
        // 151.
        int nCentre = (rcCurrent.left + rcCurrent.right) / 2;
        rc.left = nCentre - nWidth / 2;
        rc.right = rc.left + nWidth;
    }
    else
        rc.right = rc.left + nWidth;
    // The top edge is the fixed one, so height is gained or lost at the bottom.
    rc.bottom = rc.top + nHeight;
    // Pushed back inside the bound where it grew past it.
    if (rc.left < rcMax.left)
        rc.OffsetRect(rcMax.left - rc.left, 0);
    // The size was already held to rcMax, so a push from one side cannot make the rectangle stick
    // out at the other. Within a bound of 0 to 200, 150 to 230 moves to 120 to 200.
    if (rc.right > rcMax.right)
        rc.OffsetRect(rcMax.right - rc.right, 0);
    if (rc.bottom > rcMax.bottom)
        rc.OffsetRect(0, rcMax.bottom - rc.bottom);
    if (rc.top < rcMax.top)
        rc.OffsetRect(0, rcMax.top - rc.top);
    return rc;
}
