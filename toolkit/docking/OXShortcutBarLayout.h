// The computations behind the shortcut bar and its group lists, kept apart
// from the windows so they can be checked on their own: header layout,
// expansion schedule, colours, orders, list geometry, hit testing,
// scrolling, drop positions, index fix-ups and the rename edit's rules.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"
#include "framework/CSize.h"
#include "toolkit/docking/OXShortcutBarDefs.h"

const int SHB_HEADERHEIGHT = 18;
const int SHB_HEADERGAP = 0;
const int SHB_CHILDMARGIN = 5;
const UINT SHB_HEADERFORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
const int SHB_DRAGTHRESHOLD = 8;
const int SHB_ANIMSTEP = 20;
const int SHB_MAXANIMFRAMES = 64;

// ---- the bar -------------------------------------------------------------

// Headers by order: each spans the client width with its height
// (pHeights[i]); the headers after the expanded one (nExpanded, -1 none)
// stick to the bottom and the child area fills the space between, inset
// by the margins. rcChild is empty when there is no room.
void SHBLayoutHeaders(const CRect& rcClient, const int* pHeights, int nCount, int nExpanded,
                      CRect* pHeaders, CRect& rcChild);

// Steps of the expansion animation for a child area nHeight high: frame
// i moves pSteps[i] pixels. The count of frames.
int SHBAnimationSchedule(int nHeight, int* pSteps, int nMaxSteps);

// Mean absolute channel difference at most 64.
BOOL SHBIsCloseColor(COLORREF c1, COLORREF c2);
// The frame colours of a header or item: each channel + 64 (at most 255)
// and - 128 (at least 0).
COLORREF SHBLightColor(COLORREF c);
COLORREF SHBDarkColor(COLORREF c);
// 255 minus each channel.
COLORREF SHBInvertColor(COLORREF c);
// The drop arrow: red, or blue on a header close to red.
COLORREF SHBArrowColor(COLORREF crHeader);
// The expanded header's bolder weight (0 counts as 400; at most 1000).
LONG SHBBoldWeight(LONG lWeight);

// The position an insertion takes among nCount groups: bHasOrder FALSE,
// SHBI_LAST and SHBI_SORT append, SHBI_FIRST is 0, n is n.
int SHBInsertPosition(BOOL bHasOrder, int nOrder, int nCount);
// An existing order after inserting at nAt, after deleting the one at nAt.
inline int SHBOrderAfterInsert(int nOrder, int nAt) { return nOrder >= nAt ? nOrder + 1 : nOrder; }
inline int SHBOrderAfterDelete(int nOrder, int nAt) { return nOrder > nAt ? nOrder - 1 : nOrder; }

// Checks the fields of pInfo that its mask names. nImages is the count of
// the header image list (-1 without one), nGroups the groups held; an
// insertion also takes SHBI_FIRST, SHBI_LAST and SHBI_SORT. A child window
// must be a WS_CHILD window of hWndBar.
BOOL SHBValidateGroupInfo(const OXSHBGroupInfo* pInfo, int nImages, int nGroups, BOOL bInserting,
                          HWND hWndBar);
// Copies the masked fields of pSrc into pDst and adds their bits to its mask.
void SHBCopyDescriptor(OXSHBDescriptor* pDst, const OXSHBDescriptor* pSrc);

// The tooltip text of a tip record: its pointer when set, else its buffer,
// cut to 79 characters and terminated.
void SHBCopyTipText(const OXSHBTipInfo& info, char* pszDest80);
void SHBCopyTipTextW(const OXSHBTipInfo& info, WCHAR* pszDest80);
// Answers a tooltip's request for text (TTN_NEEDTEXTA, else the wide one) with a tip
// record's text and module.
void SHBAnswerTipRequest(NMHDR* pNMHDR, const OXSHBTipInfo& tip);

// ---- the group list --------------------------------------------------------

// One item's place: the item rectangle in list coordinates, the icon and
// label relative to the item's top-left.
struct SHBItemGeometry
{
    CRect rcItem;
    CRect rcIcon;
    CRect rcLabel;
};

// Places one item at nTop of a client rcClient: the icon is the image size
// (cx 0: no image) inflated by 3, the label the measured text grown by 4.
// Large icons (any view but 2) put the icon above a centred label, small
// icons the label right of the icon. The next item's top.
int SHBPlaceItem(int nView, const CRect& rcClient, int nTop, CSize sizeImage, CSize sizeText,
                 SHBItemGeometry& geom);
// The width that large icons wrap their labels to.
inline int SHBLabelWrapWidth(const CRect& rcClient) { return rcClient.Width() - 4; }
// The first item's top.
inline int SHBFirstItemTop(const CRect& rcClient) { return rcClient.top + 2; }

// The view of all items: the client width, from the top + 2 to the lowest item.
CRect SHBViewRect(const SHBItemGeometry* pItems, int nCount, const CRect& rcClient);

// Hit codes of a point already moved by the origin (list coordinates):
// LVHT_TOLEFT/TORIGHT/ABOVE/BELOW outside the view, the item with
// LVHT_ONITEMICON or LVHT_ONITEMLABEL, or -1 with LVHT_NOWHERE. A point in
// an item but on neither icon nor label gives -1, or -2 between them.
int SHBHitTestItems(const SHBItemGeometry* pItems, int nCount, const CRect& rcView, CPoint pt, UINT& nFlags);

// The nearest item to pt (list coordinates) searching from after nStart,
// in the direction of VK_UP or VK_DOWN; -1 for none.
int SHBFindNearestItem(const SHBItemGeometry* pItems, int nCount, int nStart, CPoint pt, UINT nDirection,
                       BOOL bWrap);

// A scroll step limited so that origin + step stays within 0 and
// nExtent - nVisible (0 when everything fits).
int SHBLimitScroll(int nDelta, int nOrigin, int nExtent, int nVisible);

// Where a drop at pt (list coordinates) inserts: after the last item below
// the items (0 when empty), before the nearest item below the point
// between items, -1 on an item.
int SHBDropInsertPosition(const SHBItemGeometry* pItems, int nCount, CPoint pt);

// An item index after an insertion at nAt, after a deletion of nAt (-1 when
// it was the one deleted).
inline int SHBIndexAfterInsert(int nIndex, int nAt) { return nIndex >= 0 && nIndex >= nAt ? nIndex + 1 : nIndex; }
inline int SHBIndexAfterDelete(int nIndex, int nAt)
    { return nIndex == nAt ? -1 : (nIndex > nAt ? nIndex - 1 : nIndex); }

// A press and a move farther than 8 pixels (horizontal plus vertical).
BOOL SHBIsDragStart(CPoint ptPress, CPoint pt);

// The bar style of a list without a bar, from its window and list-view
// extended styles.
DWORD SHBStandaloneStyle(DWORD dwStyle, DWORD dwListExStyle);

// ---- the rename edit --------------------------------------------------------

// pInfo against the edit's current client rectangle (in its parent).
BOOL SHBValidateEditInfo(const OXSHBEditInfo* pInfo, const CRect& rcEditClient);
// The edit's new rectangle for a text of sizeText: grown to the left for
// ES_RIGHT, to both sides for ES_CENTER, else to the right; within rcMax
// and not smaller than rcMin.
CRect SHBAutoGrowRect(const CRect& rcCurrent, CSize sizeText, DWORD dwStyle, const CRect& rcMax,
                      const CRect& rcMin);
