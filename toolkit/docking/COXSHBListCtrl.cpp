/*
 * Lays out, paints, hit-tests and scrolls the items of a list-view by itself, inside a shortcut
 * bar or standalone; the list-view underneath keeps the items and their texts. WindowProc is the
 * hub: changes to the items go to the list-view first, then Relayout rebuilds m_items, from which
 * drawing and hit tests are answered. Item rectangles are in view coordinates, and m_ptOrigin
 * turns them into client ones. SendSHBNotify asks the bar or the owner before most changes of
 * state, and a nonzero answer stops the default action. A press that moves far enough posts
 * SHBM_RUNITEMDRAG, which runs the drag and cleans up after it.
 */
#include "toolkit/docking/COXSHBListCtrl.h"
#include "framework/Afx.h"
#include "framework/CBitmap.h"
#include "framework/CClientDC.h"
#include "framework/CMenu.h"
#include "framework/COleDataObject.h"
#include "framework/COleDataSource.h"
#include "framework/CPaintDC.h"
#include "framework/CPen.h"
#include "toolkit/docking/COXSHBItemData.h"
#include "toolkit/docking/OXShortcutBarHelpers.h"
#include "toolkit/docking/COXShortcutBar.h"
#include "toolkit/skins/COXShortcutBarSkin.h"
#include "toolkit/skins/COXShortcutBarSkinClassic.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/ComctlVersion.h"

#include <string.h>

IMPLEMENT_DYNCREATE(COXSHBListCtrl, CListCtrl)

namespace {

// Pixels at the top and bottom of the client area where a hovering drag scrolls. With a client
// height of 100, y from 0 to 7 scrolls up and y from 92 to 99 scrolls down.
const int kEdgeScrollBand = 8;
// Timer periods in milliseconds. The two scroll delays hold for a list without a bar; a bar gives
// its own through GetScrollDelay.
const UINT kDefaultScrollDelay = 200;
const UINT kDefaultDragScrollDelay = 400;
const UINT kCheckMouseDelay = 200;

// The Classic skin lists use when no skin set is current; one for all.
COXShortcutBarSkinClassic* FallbackSkin()
{
    // Built on the first call and kept until the process ends. Callers share the one object and
    // must not delete it.
    static COXShortcutBarSkinClassic s_skin;
    return &s_skin;
}

}  // namespace

// No window exists yet. In the index fields -1 means no item, which RedrawItem and the index
// checks accept as it is.
COXSHBListCtrl::COXSHBListCtrl()
    : m_pShortcutBar(NULL), m_hGroup(0), m_nPressedItem(-1), m_nHotItem(-1), m_nLastHotItem(-1),
      m_nSelectedItem(-1), m_nDragItem(-1), m_nEditItem(-1), m_rectScrollUp(0, 0, 0, 0),
      m_rectScrollDown(0, 0, 0, 0), m_ptOrigin(0, 0), m_bMouseInside(FALSE), m_bScrollingUp(FALSE),
      m_bScrollingDown(FALSE), m_bDragScrolling(FALSE), m_bDrawingDragImage(FALSE), m_pDragImage(NULL),
      m_ptDragOffset(0, 0), m_ptPress(0, 0), m_nPressItem(-1), m_bOwnDrag(FALSE), m_bOleDragOver(FALSE),
      m_nScrollTimer(0), m_nCheckTimer(0), m_nInsertMark(-1), m_bSetUp(FALSE), m_bCreating(FALSE)
{
    m_dropSource.SetOwner(this);
    // The process-wide value, read by the first list or toolbar.
    OXGetComctlVersion();
}

// The window is destroyed while the object is still of this class, so WM_DESTROY reaches this
// WindowProc and its clean-up runs. In a base destructor the virtual call would no longer get
// here. The handle must map to this very object, or the window is left alone.
COXSHBListCtrl::~COXSHBListCtrl()
{
    StopDragImage();
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
}

BOOL COXSHBListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list lays its items out itself: the list-view keeps the icon view.
    dwStyle &= ~LVS_TYPEMASK;
    // While the flag is set, PreSubclassWindow leaves SetUp out, so the edit control and the drop
    // target are not made for a window still being created.
    m_bCreating = TRUE;   // the set-up runs once the window exists
    BOOL bOk = CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    if (bOk)
        SetUp();
    return bOk;
}

void COXSHBListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // A window made elsewhere gets the set-up of a created list.
    if (!m_bCreating)
        SetUp();
}

// Reached from Create and from PreSubclassWindow; m_bSetUp lets the body run once per object. It
// needs a live window, since it changes the style, creates a child and registers a drop target.
void COXSHBListCtrl::SetUp()
{
    if (m_bSetUp)
        return;
    m_bSetUp = TRUE;
    // LVS_ICON is 0, so clearing the type bits gives the icon view, the same one Create forces for
    // its own windows.
    if (GetStyle() & LVS_TYPEMASK)
        ModifyStyle(LVS_TYPEMASK, 0);
    CreateEditControl();
    EnableToolTips(TRUE);
    // The owner is asked first and can put its own target in place of the list's.
    COleDropTarget* pTarget = GetDropTarget();
    if (pTarget != NULL)
        pTarget->Register(this);
}

// ---------------------------------------------------------------------------
// Attached or standalone.

LRESULT COXSHBListCtrl::SendSHBNotify(UINT nCode, int nItem, LPARAM lParam)
{
    // The one way out to the owner. Callers read 0 as "go on" and nonzero as "refused" or "done by
    // the owner", so a list with nobody to ask also answers 0 and behaves by default.
    OXSHBNotify notify;
    ::ZeroMemory(&notify, sizeof(notify));
    notify.hdr.code = nCode;
    notify.hGroup = m_hGroup;
    notify.nItem = nItem;
    notify.lParam = lParam;
    // A bar gets the structure directly, with hwndFrom and idFrom still 0. Without a live bar
    // window it travels as WM_NOTIFY and both are filled in first.
    if (m_pShortcutBar != NULL && ::IsWindow(m_pShortcutBar->m_hWnd))
        return m_pShortcutBar->SendSHBNotification(&notify);
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL)
        pTarget = GetParent();
    if (pTarget == NULL)
        return 0;
    return pTarget->SendMessage(WM_NOTIFY, notify.hdr.idFrom, (LPARAM)&notify);
}

DWORD COXSHBListCtrl::GetBarStyle() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetBarStyle();
    // A standalone list has no bar style, so one is made up from its window style and the
    // list-view's extended style. Code below can then test the SHBS_ flags in the same way for
    // both cases.
    return SHBStandaloneStyle(GetStyle(), (DWORD)::SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

int COXSHBListCtrl::GetView() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetGroupView(m_hGroup);
    // SetUp clears the type bits, so a standalone list shows large icons until its style is
    // changed to LVS_SMALLICON.
    return (GetStyle() & LVS_TYPEMASK) == LVS_SMALLICON ? SHB_SMALLICON : SHB_LARGEICON;
}

COLORREF COXSHBListCtrl::GetBkColor() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetGroupBkColor(m_hGroup);
    // Our own LVM_GETBKCOLOR handler comes back here: ask the list-view.
    return (COLORREF)const_cast<COXSHBListCtrl*>(this)->DefWindowProc(LVM_GETBKCOLOR, 0, 0);
}

COLORREF COXSHBListCtrl::GetTextColor() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetGroupTextColor(m_hGroup);
    // DefWindowProc asks the list-view itself and goes past this class's WindowProc. It is not
    // const, hence the cast.
    return (COLORREF)const_cast<COXSHBListCtrl*>(this)->DefWindowProc(LVM_GETTEXTCOLOR, 0, 0);
}

CFont* COXSHBListCtrl::GetTextFont() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetGroupTextFontObject(m_hGroup);
    return GetFont();
}

// The bar's skin comes first, then the current skin set's, then the shared fallback. A standalone
// list therefore gets a skin in every case; OnPaint uses the pointer without a test.
COXShortcutBarSkin* COXSHBListCtrl::GetSkin() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetShortcutBarSkin();
    COXSkinSet* pSet = OXGetCurrentSkinSet();
    if (pSet != NULL && pSet->GetShortcutBarSkin() != NULL)
        return pSet->GetShortcutBarSkin();
    return FallbackSkin();
}

CSize COXSHBListCtrl::GetScrollButtonSize() const
{
    if (m_pShortcutBar != NULL)
        return m_pShortcutBar->GetScrollButtonSize();
    return CSize(16, 16);
}

UINT COXSHBListCtrl::GetScrollDelay(BOOL bDragScroll) const
{
    UINT nDelay = bDragScroll ? kDefaultDragScrollDelay : kDefaultScrollDelay;
    if (m_pShortcutBar != NULL)
        nDelay = bDragScroll ? m_pShortcutBar->GetAutoScrollingDelay() : m_pShortcutBar->GetScrollingDelay();
    // A drag over the list scrolls four times as fast: the default drag delay of 400 ms becomes
    // 100 ms. StartScrolling reads the delay once, when it sets the timer.
    if (m_bOleDragOver)
        nDelay /= 4;
    return nDelay;
}

int COXSHBListCtrl::GetImageListKind() const
{
    return GetView() == SHB_SMALLICON ? LVSIL_SMALL : LVSIL_NORMAL;
}

// Without an image list the size is (0, 0), the same value CalculateBoundRects passes for an item
// that has no image.
CSize COXSHBListCtrl::GetImageSize() const
{
    HIMAGELIST hList = GetImageList(GetImageListKind());
    int cx = 0, cy = 0;
    if (hList == NULL || !ImageList_GetIconSize(hList, &cx, &cy))
        return CSize(0, 0);
    return CSize(cx, cy);
}

// ---------------------------------------------------------------------------
// Layout.

CSize COXSHBListCtrl::MeasureLabel(CDC* pDC, int nItem, const CRect& rcClient) const
{
    // The caller must have selected the label font into pDC, since the size depends on it. Small
    // icons have a one-line label as wide as its text; large icons have a label wrapped at a given
    // width, whose height grows with the lines.
    CString strText = GetItemText(nItem, 0);
    CRect rcText(0, 0, 0, 0);
    if (GetView() == SHB_SMALLICON)
        pDC->DrawText(strText, &rcText, DT_CALCRECT | DT_VCENTER | DT_SINGLELINE);
    else
    {
        // With DT_CALCRECT and DT_WORDBREAK, DrawText takes the right edge as the width to wrap at
        // and moves the bottom edge to fit the lines.
        rcText.right = SHBLabelWrapWidth(rcClient);
        pDC->DrawText(strText, &rcText, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL);
    }
    return rcText.Size();
}

// Rebuilds m_items from the list-view's current items, one entry per item and in the same order,
// because the other methods use an item's index directly in m_items. Each icon and label is stored
// relative to the top left corner of its item.
void COXSHBListCtrl::CalculateBoundRects()
{
    m_items.RemoveAll();
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDown.SetRectEmpty();
    int nCount = GetItemCount();
    if (nCount <= 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!m_items.SetSize(nCount))
        return;
    // With no client area there is nothing to lay out, but each item still gets an entry, so index
    // checks against m_items.GetSize() keep working until a WM_SIZE brings a real layout.
    if (rcClient.IsRectEmpty())
    {
        for (int i = 0; i < nCount; i++)
        {
            m_items[i].rcItem = rcClient;
            m_items[i].rcIcon = rcClient;
            m_items[i].rcLabel = rcClient;
        }
        return;
    }
    CClientDC dc(this);
    // Selected before the loop, because MeasureLabel measures with whatever font the device
    // context holds.
    CFont* pOldFont = dc.SelectObject(GetTextFont());
    CSize sizeImage = GetImageSize();
    int nView = GetView();
    int nTop = SHBFirstItemTop(rcClient);
    for (int i = 0; i < nCount; i++)
    {
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        GetItem(&item);
        CSize sizeItemImage = item.iImage >= 0 ? sizeImage : CSize(0, 0);
        // SHBPlaceItem fills the entry and gives the top for the next item, so the items must be
        // placed in order.
        nTop = SHBPlaceItem(nView, rcClient, nTop, sizeItemImage, MeasureLabel(&dc, i, rcClient), m_items[i]);
    }
    dc.SelectObject(pOldFont);
    // An origin past the end after items went away comes back in range.
    CRect rcView = SHBViewRect(m_items.GetData(), nCount, rcClient);
    int dy = SHBLimitScroll(0, m_ptOrigin.y, rcView.bottom + 2, rcClient.Height());
    m_ptOrigin.y += dy;
    // Comes last, since the buttons depend on both the item rectangles and the corrected origin.
    CalculateScrollRects();
}

// An empty rectangle means "no button" to the painting, hit testing and timer code. Example with a
// client area of 120 x 100 and buttons of 16 x 16: up is (102, 2)-(118, 18) and down is (102,
// 82)-(118, 98).
void COXSHBListCtrl::CalculateScrollRects()
{
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDown.SetRectEmpty();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.Height() <= 4 || m_items.GetSize() == 0)
        return;
    CSize size = GetScrollButtonSize();
    if (m_ptOrigin.y != 0)
        m_rectScrollUp.SetRect(rcClient.right - 2 - size.cx, rcClient.top + 2, rcClient.right - 2,
                               rcClient.top + 2 + size.cy);
    CRect rcView = SHBViewRect(m_items.GetData(), (int)m_items.GetSize(), rcClient);
    // The last two pixels of the client area are margin. With a client height of 100 and items
    // ending at 150, the down button shows at origin 0, as 150 is more than 98, and goes at origin
    // 52, where 150 - 52 is just 98.
    if (rcView.bottom - m_ptOrigin.y > rcClient.bottom - 2)
        m_rectScrollDown.SetRect(rcClient.right - 2 - size.cx, rcClient.bottom - 2 - size.cy, rcClient.right - 2,
                                 rcClient.bottom - 2);
}

// To be called after whatever changes item sizes, count, font or view. No background erase is
// asked for, since OnPaint fills the whole area itself. While a drag hovers over the list the
// layout is renewed but no repaint is requested here.
void COXSHBListCtrl::Relayout(BOOL bRedraw)
{
    CalculateBoundRects();
    if (bRedraw && !m_bOleDragOver)
        Invalidate(FALSE);
}

// The part of the items now on screen, in view coordinates, to be compared with rcItem directly.
// The bottom margin of two pixels is left out, so an item reaching only into it does not count as
// visible.
CRect COXSHBListCtrl::GetVisibleView() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcView = SHBViewRect(m_items.GetData(), (int)m_items.GetSize(), rcClient);
    CRect rcVisible(m_ptOrigin.x + rcClient.left, m_ptOrigin.y + rcClient.top, m_ptOrigin.x + rcClient.right,
                    m_ptOrigin.y + rcClient.bottom - 2);
    CRect rc;
    rc.IntersectRect(&rcView, &rcVisible);
    return rc;
}

// An item at view top 150 with the origin at 100 is at client top 50. The index is not checked
// here; callers must have done so.
CRect COXSHBListCtrl::ItemClientRect(int nItem) const
{
    CRect rc = m_items[nItem].rcItem;
    rc.OffsetRect(-m_ptOrigin.x, -m_ptOrigin.y);
    return rc;
}

// Gives client rectangles. With an item at client (0, 50), a stored icon of (20, 2)-(52, 34)
// becomes (20, 52)-(52, 84). An empty icon rectangle stays empty, which callers take as "no icon".
// For an index out of range the three results are left untouched.
BOOL COXSHBListCtrl::GetItemGeometry(int nItem, CRect& rcItem, CRect& rcIcon, CRect& rcLabel) const
{
    if (nItem < 0 || nItem >= m_items.GetSize())
        return FALSE;
    rcItem = ItemClientRect(nItem);
    rcIcon = m_items[nItem].rcIcon;
    if (!rcIcon.IsRectEmpty())
        rcIcon.OffsetRect(rcItem.left, rcItem.top);
    rcLabel = m_items[nItem].rcLabel;
    rcLabel.OffsetRect(rcItem.left, rcItem.top);
    return TRUE;
}

// The scroll buttons lie over the items, so they are tested first, unless the caller skips them or
// the style has no scrolling. They are reported as item -1 with the flags -3 for up and -4 for
// down.
int COXSHBListCtrl::HitTestEx(CPoint point, UINT* pFlags, BOOL bSkipButtons) const
{
    UINT nFlags = 0;
    if (!bSkipButtons && (GetBarStyle() & SHBS_NOSCROLL) == 0)
    {
        if (m_rectScrollUp.PtInRect(point))
            nFlags = (UINT)-3;
        else if (m_rectScrollDown.PtInRect(point))
            nFlags = (UINT)-4;
        // As unsigned numbers -3 and -4 have nearly all bits set, so a test against
        // LVHT_ONITEMICON or LVHT_ONITEMLABEL succeeds for them too. Callers must look at the item
        // index before they test those bits.
        if (nFlags != 0)
        {
            if (pFlags != NULL)
                *pFlags = nFlags;
            return -1;
        }
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcView = SHBViewRect(m_items.GetData(), (int)m_items.GetSize(), rcClient);
    int nItem = SHBHitTestItems(m_items.GetData(), (int)m_items.GetSize(), rcView, point + m_ptOrigin, nFlags);
    if (pFlags != NULL)
        *pFlags = nFlags;
    return nItem;
}

// ---------------------------------------------------------------------------
// The list-view messages answered from the layout.

BOOL COXSHBListCtrl::OnGetItemRect(int nItem, LPRECT pRect) const
{
    if (pRect == NULL || nItem < 0 || nItem >= m_items.GetSize())
        return FALSE;
    CRect rcItem, rcIcon, rcLabel;
    GetItemGeometry(nItem, rcItem, rcIcon, rcLabel);
    // As with the list-view's own message, the caller passes the wanted part in pRect->left. It
    // has to be read before the answer overwrites it.
    switch (pRect->left)
    {
    // The bounds are the icon joined with the label, without the space around them. The code -1
    // gives the whole item rectangle instead.
    case LVIR_BOUNDS:
        if (rcIcon.IsRectEmpty())
            *pRect = rcLabel;
        else
            ::UnionRect(pRect, &rcIcon, &rcLabel);
        return TRUE;
    case LVIR_ICON:
        *pRect = rcIcon;
        return TRUE;
    case LVIR_LABEL:
        *pRect = rcLabel;
        return TRUE;
    case -1:
        *pRect = rcItem;
        return TRUE;
    default:
        // Callers of the list-view test the answer, not the code.
        return TRUE;
    }
}

LRESULT COXSHBListCtrl::OnFindItem(int nStart, LVFINDINFOA* pInfo)
{
    // Searches by text or by item data do not depend on the layout and go on to the list-view.
    // Only the search by position needs the rectangles kept here.
    if (pInfo == NULL || (pInfo->flags & LVFI_NEARESTXY) == 0)
        return Default();
    return SHBFindNearestItem(m_items.GetData(), (int)m_items.GetSize(), nStart, CPoint(pInfo->pt) + m_ptOrigin,
                              pInfo->vkDirection, (pInfo->flags & LVFI_WRAP) != 0);
}

// The first item found downward from two pixels below the visible top. The answer is negative when
// there is none, which OnDeleteItem uses to notice that the view has run empty.
int COXSHBListCtrl::GetTopIndex() const
{
    return SHBFindNearestItem(m_items.GetData(), (int)m_items.GetSize(), -1, CPoint(0, 2) + m_ptOrigin, VK_DOWN,
                              FALSE);
}

// Counts items that are partly visible as well, so the number can be larger than the count of
// items that fit whole.
int COXSHBListCtrl::GetCountPerPage() const
{
    CRect rcVisible = GetVisibleView();
    int nCount = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); i++)
    {
        CRect rc;
        if (rc.IntersectRect(&m_items[i].rcItem, &rcVisible))
            nCount++;
    }
    return nCount;
}

// Positive values move towards the end of the list. Both distances are limited to what the view
// allows before the origin moves. FALSE means nothing moved, which is also the answer at either
// end.
BOOL COXSHBListCtrl::Scroll(int dx, int dy)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcView = SHBViewRect(m_items.GetData(), (int)m_items.GetSize(), rcClient);
    dy = SHBLimitScroll(dy, m_ptOrigin.y, rcView.bottom + 2, rcClient.Height());
    dx = SHBLimitScroll(dx, m_ptOrigin.x, rcView.right, rcClient.Width());
    if (dx == 0 && dy == 0)
        return FALSE;
    m_ptOrigin.Offset(dx, dy);
    // The up button depends on the origin being 0 and the down button on what is left below, so
    // both are worked out again after each move.
    CalculateScrollRects();
    Invalidate(FALSE);
    return TRUE;
}

// TRUE means the item exists, not that anything scrolled. With bPartialOK any overlap is enough;
// otherwise top and bottom must both lie in the visible part.
BOOL COXSHBListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    if (nItem < 0 || nItem >= m_items.GetSize())
        return FALSE;
    CRect rcItem = m_items[nItem].rcItem;
    CRect rcVisible(m_ptOrigin.x, m_ptOrigin.y, m_ptOrigin.x, m_ptOrigin.y);
    CRect rcClient;
    GetClientRect(&rcClient);
    rcVisible.SetRect(m_ptOrigin.x + rcClient.left, m_ptOrigin.y + rcClient.top, m_ptOrigin.x + rcClient.right,
                      m_ptOrigin.y + rcClient.bottom - 2);
    CRect rcMeet;
    BOOL bVisible = bPartialOK ? rcMeet.IntersectRect(&rcItem, &rcVisible)
                               : (rcItem.top >= rcVisible.top && rcItem.bottom <= rcVisible.bottom);
    if (bVisible)
        return TRUE;
    // With 100 to 198 visible, an item at 210 to 240 scrolls by 42, so its bottom lands on 198. An
    // item at 60 to 90 scrolls by -42, which leaves a gap of two pixels above it.
    int dy = rcItem.top < rcVisible.top ? rcItem.top - rcVisible.top - 2 : rcItem.bottom - rcVisible.bottom;
    Scroll(0, dy);
    return TRUE;
}

// Invalidates only the icon and the label; the hot and selected frames are drawn inside the icon
// area. An index of -1 does nothing, so the setters below pass old and new indexes without a
// check.
void COXSHBListCtrl::RedrawItem(int nItem)
{
    CRect rcItem, rcIcon, rcLabel;
    if (!GetItemGeometry(nItem, rcItem, rcIcon, rcLabel))
        return;
    InvalidateRect(&rcIcon, FALSE);
    InvalidateRect(&rcLabel, FALSE);
}

// Leaves m_nEditItem alone: its callers end the rename first and reset that index themselves.
void COXSHBListCtrl::ClearIndices()
{
    m_nPressedItem = m_nSelectedItem = m_nHotItem = m_nLastHotItem = m_nPressItem = -1;
    m_nDragItem = -1;
}

LRESULT COXSHBListCtrl::OnInsertItem(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list-view inserts first, because its answer is the index the item really got; a sorted
    // list may choose another place than the one asked for.
    LRESULT lResult = DefWindowProc(message, wParam, lParam);
    int nNew = (int)lResult;
    if (nNew < 0)
        return lResult;
    // The owner hears of the item before the held indexes and the layout are brought up to date.
    SendSHBNotify(SHBN_INSERTITEM, nNew, lParam);
    // Each index held across messages has to go through the same correction, or it would name a
    // neighbour from now on. A new index field needs a line here and one in OnDeleteItem.
    m_nPressedItem = SHBIndexAfterInsert(m_nPressedItem, nNew);
    m_nSelectedItem = SHBIndexAfterInsert(m_nSelectedItem, nNew);
    m_nHotItem = SHBIndexAfterInsert(m_nHotItem, nNew);
    m_nLastHotItem = SHBIndexAfterInsert(m_nLastHotItem, nNew);
    m_nEditItem = SHBIndexAfterInsert(m_nEditItem, nNew);
    m_nDragItem = SHBIndexAfterInsert(m_nDragItem, nNew);
    m_nPressItem = SHBIndexAfterInsert(m_nPressItem, nNew);
    Relayout(TRUE);
    return lResult;
}

LRESULT COXSHBListCtrl::OnDeleteItem(WPARAM wParam, LPARAM lParam)
{
    int nItem = (int)wParam;
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    // Sent while the item is still there, so the owner can read its text and data a last time.
    SendSHBNotify(SHBN_DELETEITEM, nItem, 0);
    // The rename is dropped without saving before the item goes, while m_nEditItem still names it.
    if (nItem == m_nEditItem && m_edit.IsEditing())
        m_edit.FinishEdit(FALSE);
    LRESULT lResult = DefWindowProc(LVM_DELETEITEM, wParam, lParam);
    if (!lResult)
        return lResult;
    m_nPressedItem = SHBIndexAfterDelete(m_nPressedItem, nItem);
    m_nSelectedItem = SHBIndexAfterDelete(m_nSelectedItem, nItem);
    m_nHotItem = SHBIndexAfterDelete(m_nHotItem, nItem);
    m_nLastHotItem = SHBIndexAfterDelete(m_nLastHotItem, nItem);
    m_nEditItem = SHBIndexAfterDelete(m_nEditItem, nItem);
    m_nDragItem = SHBIndexAfterDelete(m_nDragItem, nItem);
    m_nPressItem = SHBIndexAfterDelete(m_nPressItem, nItem);
    Relayout(FALSE);
    // If the deletion leaves nothing at or below the visible top, the view goes back to the start
    // instead of showing an empty area.
    if (GetTopIndex() < 0)
    {
        m_ptOrigin = CPoint(0, 0);
        CalculateScrollRects();
    }
    if (!m_bOleDragOver)
        Invalidate(FALSE);
    return lResult;
}

LRESULT COXSHBListCtrl::OnDeleteAllItems(WPARAM wParam, LPARAM lParam)
{
    SendSHBNotify(SHBN_DELETEALLITEMS, -1, 0);
    if (m_edit.IsEditing() && m_nEditItem >= 0)
        m_edit.FinishEdit(FALSE);
    LRESULT lResult = DefWindowProc(LVM_DELETEALLITEMS, wParam, lParam);
    // Has to be reset here: with no items CalculateBoundRects returns before it corrects the
    // origin, and items added later would appear scrolled away.
    m_ptOrigin = CPoint(0, 0);
    ClearIndices();
    m_nEditItem = -1;
    Relayout(TRUE);
    return lResult;
}

// A sort gives no relation between old and new places, so the hot, pressed and selected items are
// forgotten rather than followed.
LRESULT COXSHBListCtrl::OnSortItems(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The items move under every index we hold.
    if (m_edit.IsEditing() && m_nEditItem >= 0)
        m_edit.FinishEdit(FALSE);
    LRESULT lResult = DefWindowProc(message, wParam, lParam);
    ClearIndices();
    m_nEditItem = -1;
    Relayout(TRUE);
    return lResult;
}

LRESULT COXSHBListCtrl::OnColorMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* pHandled)
{
    (void)wParam;
    *pHandled = m_pShortcutBar != NULL;
    // A standalone list keeps its colours in the list-view, so the message goes on to it. In a bar
    // the colours belong to the group, and the list-view's own are not touched.
    if (m_pShortcutBar == NULL)
        return 0;
    switch (message)
    {
    case LVM_SETBKCOLOR:
        m_pShortcutBar->SetGroupBkColor(m_hGroup, (COLORREF)lParam);
        return TRUE;
    case LVM_SETTEXTCOLOR:
        m_pShortcutBar->SetGroupTextColor(m_hGroup, (COLORREF)lParam);
        return TRUE;
    // Accepted without effect, as labels are drawn with a transparent background. Asking for the
    // text background gives the group's background colour.
    case LVM_SETTEXTBKCOLOR:
        return TRUE;
    case LVM_GETBKCOLOR:
    case LVM_GETTEXTBKCOLOR:
        return (LRESULT)GetBkColor();
    case LVM_GETTEXTCOLOR:
        return (LRESULT)GetTextColor();
    default:
        *pHandled = FALSE;
        return 0;
    }
}

// Draws the whole item into a bitmap, cuts out the icon part and puts it in a one-image list with
// the background colour masked away. The caller owns the list. lpPoint receives the client
// position of the cut-out part, which OnRunItemDrag needs for the hot spot.
HIMAGELIST COXSHBListCtrl::CreateItemDragImage(int nItem, LPPOINT lpPoint)
{
    CRect rcItem, rcIcon, rcLabel;
    if (!GetItemGeometry(nItem, rcItem, rcIcon, rcLabel))
        return NULL;
    // The icon area, or the whole item without an icon.
    CRect rcImage = rcIcon.IsRectEmpty() ? rcItem : rcIcon;
    if (rcImage.IsRectEmpty())
        return NULL;
    COLORREF crBack = GetBkColor();
    CClientDC dcClient(this);
    CDC dcMem;
    CBitmap bitmap;
    // Made compatible with the client device context, because a new memory one holds a monochrome
    // bitmap and would give a monochrome copy.
    if (!dcMem.CreateCompatibleDC(&dcClient) ||
        !bitmap.CreateCompatibleBitmap(&dcClient, rcItem.Width(), rcItem.Height()))
        return NULL;
    CBitmap* pOld = dcMem.SelectObject(&bitmap);
    // The fill colour must be the very one given to ImageList_AddMasked below, since pixels of
    // that colour become transparent.
    dcMem.FillSolidRect(0, 0, rcItem.Width(), rcItem.Height(), crBack);
    DRAWITEMSTRUCT dis;
    ::ZeroMemory(&dis, sizeof(dis));
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = (UINT)GetDlgCtrlID();
    dis.itemID = (UINT)nItem;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_DEFAULT;
    dis.hwndItem = m_hWnd;
    dis.hDC = dcMem.GetSafeHdc();
    dis.rcItem = CRect(0, 0, rcItem.Width(), rcItem.Height());
    // Makes DrawItem leave out the owner's drawing, the frames and the underline, so the image
    // shows the plain item.
    m_bDrawingDragImage = TRUE;
    DrawItem(&dis);
    m_bDrawingDragImage = FALSE;
    dcMem.SelectObject(pOld);

    CBitmap bmImage;
    CDC dcImage;
    HIMAGELIST hList = NULL;
    if (dcImage.CreateCompatibleDC(&dcClient) &&
        bmImage.CreateCompatibleBitmap(&dcClient, rcImage.Width(), rcImage.Height()))
    {
        CBitmap* pOldImage = dcImage.SelectObject(&bmImage);
        CBitmap* pOldMem = dcMem.SelectObject(&bitmap);
        // The source corner is the image's place inside the item: an icon at client x 20 in an
        // item starting at client x 0 is copied from x 20 of the bitmap.
        dcImage.BitBlt(0, 0, rcImage.Width(), rcImage.Height(), &dcMem, rcImage.left - rcItem.left,
                       rcImage.top - rcItem.top, SRCCOPY);
        dcMem.SelectObject(pOldMem);
        // The bitmap must be out of its device context before the image list uses it, as a bitmap
        // can be selected into only one at a time.
        dcImage.SelectObject(pOldImage);
        hList = ImageList_Create(rcImage.Width(), rcImage.Height(), ILC_COLOR24 | ILC_MASK, 1, 1);
        if (hList != NULL && ImageList_AddMasked(hList, (HBITMAP)bmImage.GetSafeHandle(), crBack) < 0)
        {
            ImageList_Destroy(hList);
            hList = NULL;
        }
    }
    if (lpPoint != NULL)
        *lpPoint = rcImage.TopLeft();
    return hList;
}

// ---------------------------------------------------------------------------
// Hot, pressed and selected items.

int COXSHBListCtrl::SetPressedItem(int nItem)
{
    int nOld = m_nPressedItem;
    if (nItem == nOld)
        return nOld;
    // Nothing has changed yet at this point, so a refusal needs no undoing. The old index is
    // returned in either case; a caller who must know whether the change took place has to read
    // the field.
    if (SendSHBNotify(SHBN_PRESSEDITEMCHANGING, nItem, 0) != 0)
        return nOld;
    m_nPressedItem = nItem;
    RedrawItem(nOld);
    RedrawItem(nItem);
    return nOld;
}

// Follows the same steps as SetPressedItem: ask, store, then redraw both the item that loses the
// state and the one that gains it.
int COXSHBListCtrl::SelectItem(int nItem)
{
    int nOld = m_nSelectedItem;
    if (nItem == nOld)
        return nOld;
    if (SendSHBNotify(SHBN_SELECTEDITEMCHANGING, nItem, 0) != 0)
        return nOld;
    m_nSelectedItem = nItem;
    RedrawItem(nOld);
    RedrawItem(nItem);
    return nOld;
}

int COXSHBListCtrl::SetHotItem(int nItem)
{
    int nOld = m_nHotItem;
    if (nItem == nOld)
        return nOld;
    if (SendSHBNotify(SHBN_HOTITEMCHANGING, nItem, 0) != 0)
        return nOld;
    // Keeps the last real item. When the mouse leaves item 3 the hot item becomes -1, but
    // m_nLastHotItem stays 3.
    if (nOld >= 0)
        m_nLastHotItem = nOld;
    m_nHotItem = nItem;
    RedrawItem(nOld);
    RedrawItem(nItem);
    return nOld;
}

// ---------------------------------------------------------------------------
// Painting.

void COXSHBListCtrl::DrawItemFrameAround(CDC* pDC, const CRect& rc, BOOL bPressed, COLORREF crBack)
{
    // Light above and dark below makes the frame look raised; swapping the two makes it look
    // pressed in.
    COLORREF crLight = SHBLightColor(crBack), crDark = SHBDarkColor(crBack);
    if (bPressed)
        pDC->Draw3dRect(&rc, crDark, crLight);
    else
        pDC->Draw3dRect(&rc, crLight, crDark);
}

// Draws at the corner given in rcItem, not at the item's place in the window, so the same code
// serves the bitmaps of OnPaint and the drag image. The background must be filled already.
void COXSHBListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    int nItem = (int)lpDrawItemStruct->itemID;
    if (nItem < 0 || nItem >= m_items.GetSize())
        return;
    // A nonzero answer means the owner has drawn the item. A drag image does not ask.
    if (!m_bDrawingDragImage && SendSHBNotify(SHBN_DRAWITEM, nItem, (LPARAM)lpDrawItemStruct) != 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CPoint ptItem(lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top);
    CRect rcIcon = m_items[nItem].rcIcon;
    CRect rcLabel = m_items[nItem].rcLabel;
    rcLabel.OffsetRect(ptItem);
    COLORREF crBack = GetBkColor();
    DWORD dwStyle = GetBarStyle();
    if (!rcIcon.IsRectEmpty())
    {
        rcIcon.OffsetRect(ptItem);
        if (!m_bDrawingDragImage)
        {
            CRect rcFrame = rcIcon;
            rcFrame.DeflateRect(1, 1);
            // m_nPressedItem keeps its value after the release, so the button itself must also be
            // down for the pressed look.
            BOOL bPressed = nItem == m_nPressedItem && SHBIsKeyDown(VK_LBUTTON);
            // The hot state wins over the selected one, so a selected item under the mouse gets
            // the hot frame.
            if (nItem == m_nHotItem)
            {
                if (m_pShortcutBar != NULL)
                    GetSkin()->DrawItemFrame(pDC, rcFrame, TRUE, bPressed, this);
                else
                    DrawItemFrameAround(pDC, rcFrame, bPressed, crBack);
            }
            else if (nItem == m_nSelectedItem && (dwStyle & SHBS_SHOWACTIVEALWAYS))
            {
                if (m_pShortcutBar != NULL)
                    GetSkin()->DrawItemFrame(pDC, rcFrame, FALSE, TRUE, this);
                else
                    DrawItemFrameAround(pDC, rcFrame, TRUE, crBack);
            }
        }
        LVITEMA item;
        ::ZeroMemory(&item, sizeof(item));
        item.mask = LVIF_IMAGE;
        item.iItem = nItem;
        HIMAGELIST hList = GetImageList(GetImageListKind());
        if (GetItem(&item) && item.iImage >= 0 && hList != NULL)
        {
            CRect rcImage = rcIcon;
            rcImage.DeflateRect(2, 2);
            // The image starts three pixels inside the icon area, two from the deflation and one
            // more here: an icon area at x 20 has its image at x 23. That leaves room for the
            // frame.
            ImageList_Draw(hList, item.iImage, pDC->GetSafeHdc(), rcImage.left + 1, rcImage.top + 1, ILD_TRANSPARENT);
        }
    }
    CString strText = GetItemText(nItem, 0);
    if (strText.IsEmpty() || rcLabel.IsRectEmpty())
        return;
    CFont* pFont = GetTextFont();
    // Declared at this level because it must live for as long as it is selected. The old font goes
    // back into the device context before this one is destroyed at the end of the method.
    CFont fontUnderline;
    if (nItem == m_nHotItem && (dwStyle & SHBS_UNDERLINEHOTITEM) && pFont != NULL && !m_bDrawingDragImage)
    {
        LOGFONTA lf;
        if (pFont->GetLogFont(&lf))
        {
            lf.lfUnderline = TRUE;
            if (fontUnderline.CreateFontIndirect(&lf))
                pFont = &fontUnderline;
        }
    }
    CFont* pOldFont = pDC->SelectObject(pFont);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF crOldText = pDC->SetTextColor(GetTextColor());
    CRect rcText = rcLabel;
    rcText.DeflateRect(2, 2);
    // Apart from DT_CALCRECT and the ellipsis these are the flags MeasureLabel uses. A change in
    // one place needs the same change in the other, or the text no longer fits the measured label.
    if (GetView() == SHB_SMALLICON)
        pDC->DrawText(strText, &rcText, DT_VCENTER | DT_SINGLELINE);
    else
        pDC->DrawText(strText, &rcText, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void COXSHBListCtrl::DrawScrollButtons(CDC* pDC)
{
    // When the mouse merely rests on a button with SHBS_AUTOSCROLL set, the list scrolls but the
    // button is not drawn pushed.
    BOOL bPushable = SHBIsKeyDown(VK_LBUTTON) || m_bDragScrolling;
    if (!m_rectScrollUp.IsRectEmpty())
    {
        CRect rc = m_rectScrollUp;
        pDC->DrawFrameControl(&rc, DFC_SCROLL,
                              DFCS_SCROLLUP | (m_bScrollingUp && bPushable ? DFCS_PUSHED : 0));
    }
    if (!m_rectScrollDown.IsRectEmpty())
    {
        CRect rc = m_rectScrollDown;
        pDC->DrawFrameControl(&rc, DFC_SCROLL,
                              DFCS_SCROLLDOWN | (m_bScrollingDown && bPushable ? DFCS_PUSHED : 0));
    }
}

void COXSHBListCtrl::DrawInsertMark(CDC* pDC)
{
    // The mark is the index before which a drop would insert, -1 for none; an index equal to the
    // count means after the last item.
    if (m_nInsertMark < 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    int nCount = (int)m_items.GetSize();
    int y = rcClient.top + 2;
    int nTriangle = 10;
    if (nCount > 0 && m_nInsertMark > 0 && m_nInsertMark < nCount)
    {
        // Between two items the line lies halfway: with one ending at 40 and the next starting at
        // 44 it is drawn at 42. The triangles are smaller here than at either end of the list.
        y = (ItemClientRect(m_nInsertMark - 1).bottom + ItemClientRect(m_nInsertMark).top) / 2;
        nTriangle = 7;
    }
    else if (nCount > 0 && m_nInsertMark >= nCount)
        y = ItemClientRect(nCount - 1).bottom - 1;
    else if (nCount > 0)
        y = ItemClientRect(0).top;
    COLORREF crMark = SHBIsCloseColor(GetBkColor(), RGB(0, 0, 0)) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, crMark);
    CPen* pOldPen = pDC->SelectObject(&pen);
    int nLeft = rcClient.left + 2, nRight = rcClient.right - 3;
    pDC->MoveTo(nLeft, y);
    // LineTo leaves out its end point, hence the extra pixel here and in the triangle lines below.
    pDC->LineTo(nRight + 1, y);
    for (int i = 0; i < nTriangle; i++)
    {
        // Each triangle is built from upright lines that shrink towards the middle. For a size of
        // 7 the half heights are 3, 2, 2, 1, 1, 0, 0.
        int nHalf = (nTriangle - 1 - i) / 2;
        pDC->MoveTo(nLeft + i, y - nHalf);
        pDC->LineTo(nLeft + i, y + nHalf + 1);
        pDC->MoveTo(nRight - i, y - nHalf);
        pDC->LineTo(nRight - i, y + nHalf + 1);
    }
    pDC->SelectObject(pOldPen);
}

// Paints in the order buttons, background, items, insert mark. What is finished is cut out of the
// clip region, so later steps do not paint over it and it does not flicker.
void COXSHBListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if ((GetBarStyle() & SHBS_NOSCROLL) == 0)
    {
        DrawScrollButtons(&dc);
        if (!m_rectScrollUp.IsRectEmpty())
            dc.ExcludeClipRect(&m_rectScrollUp);
        if (!m_rectScrollDown.IsRectEmpty())
            dc.ExcludeClipRect(&m_rectScrollDown);
    }
    COXShortcutBarSkin* pSkin = GetSkin();
    // Tells the skin whether crBack was chosen for this list: true for a standalone list and for a
    // group with a colour of its own.
    BOOL bOwnColor = m_pShortcutBar == NULL || m_pShortcutBar->HasGroupBkColor(m_hGroup);
    COLORREF crBack = GetBkColor();
    // The background outside the items first, then each item through a
    // bitmap of its own so nothing flickers.
    int nSaved = dc.SaveDC();
    CRect rcVisible = GetVisibleView();
    for (INT_PTR i = 0; i < m_items.GetSize(); i++)
    {
        CRect rcMeet;
        if (rcMeet.IntersectRect(&m_items[i].rcItem, &rcVisible))
        {
            CRect rc = ItemClientRect((int)i);
            dc.ExcludeClipRect(&rc);
        }
    }
    pSkin->FillBackground(&dc, rcClient, this, bOwnColor, crBack);
    // Opens the item areas for drawing again; they were cut out for the background fill alone.
    dc.RestoreDC(nSaved);
    if ((GetBarStyle() & SHBS_NOSCROLL) == 0)
    {
        if (!m_rectScrollUp.IsRectEmpty())
            dc.ExcludeClipRect(&m_rectScrollUp);
        if (!m_rectScrollDown.IsRectEmpty())
            dc.ExcludeClipRect(&m_rectScrollDown);
    }
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    for (INT_PTR i = 0; i < m_items.GetSize(); i++)
    {
        CRect rcMeet;
        if (!rcMeet.IntersectRect(&m_items[i].rcItem, &rcVisible))
            continue;
        CRect rc = ItemClientRect((int)i);
        CBitmap bitmap;
        // Without a bitmap this item is left out and the others are still painted.
        if (!bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
            continue;
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        CRect rcMem(0, 0, rc.Width(), rc.Height());
        pSkin->FillBackground(&dcMem, rcMem, this, bOwnColor, crBack);
        DRAWITEMSTRUCT dis;
        ::ZeroMemory(&dis, sizeof(dis));
        dis.CtlType = ODT_LISTVIEW;
        dis.CtlID = (UINT)GetDlgCtrlID();
        dis.itemID = (UINT)i;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_DEFAULT;
        dis.hwndItem = m_hWnd;
        dis.hDC = dcMem.GetSafeHdc();
        dis.rcItem = rcMem;
        DrawItem(&dis);
        dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap is destroyed at the end of each round and must be out of the memory device
        // context by then.
        dcMem.SelectObject(pOld);
    }
    // Drawn last, since the line and triangles lie over the items.
    DrawInsertMark(&dc);
}

// ---------------------------------------------------------------------------
// Mouse and scrolling.

void COXSHBListCtrl::OnLButtonDown(CPoint point)
{
    // A press here brings the parent (the bar holding the list) to the
    // front of its siblings.
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UINT nFlags = 0;
    int nItem = HitTestEx(point, &nFlags);
    // A press in the empty part of an item, beside its icon and label, does not press the item.
    if (nItem >= 0 && (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0)
    {
        SetPressedItem(nItem);
        if ((GetBarStyle() & SHBS_DISABLEDRAGITEM) == 0)
        {
            // A press only prepares a drag. The item and the point are kept here, and
            // StartItemDragIfMoved decides once the mouse has moved. The offset is the press point
            // inside the item, used later for the drag image.
            m_ptPress = point;
            m_nPressItem = nItem;
            if (GetBarStyle() & SHBS_DRAWITEMDRAGIMAGE)
            {
                CRect rcItem = ItemClientRect(nItem);
                m_ptDragOffset = CPoint(point.x - rcItem.left, point.y - rcItem.top);
            }
        }
        return;
    }
    if (nFlags == (UINT)-3 || nFlags == (UINT)-4)
    {
        StartScrolling(nFlags == (UINT)-3, FALSE);
        return;
    }
    if (m_bDragScrolling)
        StopScrolling();
}

void COXSHBListCtrl::OnLButtonUp(CPoint point)
{
    // Cleared first, so a later mouse move cannot start a drag from a press that is over.
    m_nPressItem = -1;
    UINT nFlags = 0;
    int nItem = HitTestEx(point, &nFlags);
    // The item is selected when the release falls on the same item as the press, so moving off
    // before the release takes the click back. EndItemDrag also sends this message after a drag.
    if (nItem >= 0 && nItem == m_nPressedItem && (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0)
        SelectItem(nItem);
    RedrawItem(m_nPressedItem);
    StopScrolling();
}

void COXSHBListCtrl::OnMouseMove(CPoint point)
{
    // While an item or a group header is being renamed, the mouse changes no hot item and starts
    // no scrolling or drag.
    if (m_nEditItem >= 0 || (m_pShortcutBar != NULL && m_pShortcutBar->IsRenamingHeader()))
        return;
    // The first move inside starts a timer that keeps asking where the mouse is. CheckMouse stops
    // it once the mouse has left, and the next move starts it again.
    if (!m_bMouseInside)
    {
        m_bMouseInside = TRUE;
        m_nCheckTimer = SetTimer(SHBL_IDT_CHECKMOUSE, kCheckMouseDelay);
    }
    UINT nFlags = 0;
    int nItem = HitTestEx(point, &nFlags);
    BOOL bOnButton = nFlags == (UINT)-3 || nFlags == (UINT)-4;
    if (nItem >= 0 && (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) == 0)
        nItem = -1;
    SetHotItem(nItem);
    if (bOnButton && (GetBarStyle() & SHBS_AUTOSCROLL) && !m_bScrollingUp && !m_bScrollingDown)
        StartScrolling(nFlags == (UINT)-3, FALSE);
    StartItemDragIfMoved(point);
}

// Both the list's own moves and the check that runs while the mouse may
// already be outside start the drag, so a press followed by a quick move
// out of the list still drags the item.
void COXSHBListCtrl::StartItemDragIfMoved(CPoint point)
{
    // Needs a remembered press, the button still down and a move beyond the drag distance.
    // m_bOwnDrag keeps a second drag from starting inside the first.
    if (m_bOwnDrag || (GetBarStyle() & SHBS_DISABLEDRAGITEM) != 0 || m_nPressItem < 0 ||
        !SHBIsKeyDown(VK_LBUTTON) || !SHBIsDragStart(m_ptPress, point))
        return;
    int nDragItem = m_nPressItem;
    // One press starts at most one drag, even if further moves arrive before the posted message
    // does.
    m_nPressItem = -1;
    // The drag itself runs from a posted message, outside this handler.
    SendSHBNotify(SHBN_BEGINDRAGITEM, nDragItem, (LPARAM)&m_ptDragOffset);
    // The owner may attach bytes of its own. BuildItemDragData copies them just below, so they
    // need to stay valid only until then.
    OXSHBDragData extra = {0, NULL};
    SendSHBNotify(SHBN_COLLECTDRAGDATA, nDragItem, (LPARAM)&extra);
    COleDataSource* pSource = new COleDataSource;
    CString strText = GetItemText(nDragItem, 0);
    // One byte more than the length, for the closing 0 that CF_TEXT requires.
    HGLOBAL hText = SHBGlobalCopy((LPCSTR)strText, (SIZE_T)strText.GetLength() + 1);
    if (hText != NULL)
        pSource->CacheGlobalData(CF_TEXT, hText);
    HGLOBAL hItem = BuildItemDragData(nDragItem, extra.pData, extra.dwSize);
    if (hItem != NULL)
        pSource->CacheGlobalData(g_cfShortcutBarItem, hItem);
    // The reference to the data source travels with the message; OnRunItemDrag releases it.
    PostMessage(SHBM_RUNITEMDRAG, (WPARAM)nDragItem, (LPARAM)pSource);
}

void COXSHBListCtrl::CheckMouse()
{
    CPoint ptScreen = SHBCursorPos();
    // A held left button counts as inside, so the timer keeps running while the mouse is dragged
    // out of the list and the drag can still begin.
    BOOL bInside = (::WindowFromPoint(ptScreen) == m_hWnd && IsWindowEnabled()) || SHBIsKeyDown(VK_LBUTTON);
    if (!bInside)
    {
        if (m_nCheckTimer != 0)
            KillTimer(SHBL_IDT_CHECKMOUSE);
        m_nCheckTimer = 0;
        m_bMouseInside = FALSE;
        SetHotItem(-1);
        return;
    }
    CPoint point = ptScreen;
    ScreenToClient(&point);
    UINT nFlags = 0;
    int nItem = HitTestEx(point, &nFlags);
    if (nItem >= 0 && (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) == 0)
        nItem = -1;
    // With the button held the mouse may be over another window; the hot item then stays as it is.
    if (::WindowFromPoint(ptScreen) == m_hWnd)
        SetHotItem(nItem);
    StartItemDragIfMoved(point);
}

void COXSHBListCtrl::StartScrolling(BOOL bUp, BOOL bDragScroll)
{
    if ((bUp ? m_rectScrollUp : m_rectScrollDown).IsRectEmpty())
        return;
    // DragScrollAt comes here on each move of a drag. Going on in the same direction must not
    // restart the timer, or steady movement would keep putting off the next step.
    if ((bUp && m_bScrollingUp) || (!bUp && m_bScrollingDown))
        return;
    StopScrolling();
    m_bScrollingUp = bUp;
    m_bScrollingDown = !bUp;
    m_bDragScrolling = bDragScroll;
    InvalidateRect(bUp ? &m_rectScrollUp : &m_rectScrollDown, FALSE);
    // A click scrolls one step at once. During a drag over the list the first step waits for the
    // timer, so merely crossing the edge does not scroll.
    if (!m_bOleDragOver)
        ScrollOneItem(bUp);
    m_nScrollTimer = SetTimer(SHBL_IDT_SCROLL, GetScrollDelay(bDragScroll));
}

// May be called when nothing scrolls. The buttons are redrawn only if one was in use, to take back
// the pushed look.
void COXSHBListCtrl::StopScrolling()
{
    if (m_nScrollTimer != 0)
        KillTimer(SHBL_IDT_SCROLL);
    m_nScrollTimer = 0;
    if (m_bScrollingUp || m_bScrollingDown)
    {
        if (!m_rectScrollUp.IsRectEmpty())
            InvalidateRect(&m_rectScrollUp, FALSE);
        if (!m_rectScrollDown.IsRectEmpty())
            InvalidateRect(&m_rectScrollDown, FALSE);
    }
    m_bScrollingUp = m_bScrollingDown = m_bDragScrolling = FALSE;
}

// Scrolls just far enough to bring the next item that is cut off fully into view, rather than by a
// fixed distance.
void COXSHBListCtrl::ScrollOneItem(BOOL bUp)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    int dy = 0;
    if (bUp)
    {
        // Runs from the end to find the nearest item above the visible top. With the origin at
        // 100, the client top at 0 and items at 2, 52 and 102, the one at 52 is taken and dy is
        // -50, which puts it two pixels below the top.
        for (INT_PTR i = m_items.GetSize() - 1; i >= 0; i--)
        {
            if (m_items[i].rcItem.top < m_ptOrigin.y + rcClient.top + 2)
            {
                dy = m_items[i].rcItem.top - 2 - rcClient.top - m_ptOrigin.y;
                break;
            }
        }
    }
    else
    {
        // With the origin at 0 and a client height of 100 the limit is 98. The first item that
        // ends beyond it, say at 130, gives dy 32 and then ends exactly at the limit.
        int nBottom = m_ptOrigin.y + rcClient.bottom - 2;
        for (INT_PTR i = 0; i < m_items.GetSize(); i++)
        {
            if (m_items[i].rcItem.bottom > nBottom)
            {
                dy = m_items[i].rcItem.bottom - nBottom;
                break;
            }
        }
    }
    if (dy != 0)
        Scroll(0, dy);
}

void COXSHBListCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == SHBL_IDT_CHECKMOUSE)
    {
        // The check is posted instead of made here, and it rests while a drag hovers, since
        // DropEffectFor and the drag handlers follow the mouse then.
        if (!m_bOleDragOver)
            PostMessage(SHBM_CHECKMOUSEIN);
        return;
    }
    if (nIDEvent != SHBL_IDT_SCROLL)
    {
        Default();
        return;
    }
    BOOL bUp = m_bScrollingUp;
    CRect rcButton = bUp ? m_rectScrollUp : m_rectScrollDown;
    if (rcButton.IsRectEmpty() || (!m_bScrollingUp && !m_bScrollingDown))
    {
        StopScrolling();
        return;
    }
    // Scrolling by the mouse goes on only while the cursor is on the button and the left button is
    // held, or SHBS_AUTOSCROLL makes holding unnecessary. A drag scroll is ended by DragScrollAt
    // instead.
    if (!m_bDragScrolling)
    {
        CPoint point = SHBCursorPos();
        ScreenToClient(&point);
        BOOL bHeld = SHBIsKeyDown(VK_LBUTTON) || (GetBarStyle() & SHBS_AUTOSCROLL);
        if (!bHeld || !rcButton.PtInRect(point))
        {
            StopScrolling();
            return;
        }
    }
    ScrollOneItem(bUp);
    // The button vanishes when its end of the list is reached, and the timer has no more work.
    if ((bUp ? m_rectScrollUp : m_rectScrollDown).IsRectEmpty())
        StopScrolling();
}

void COXSHBListCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    Default();
    // With common controls older than 4.71 the list posts the context menu message itself, in the
    // screen coordinates that message carries.
    if (OXGetComctlVersion() < OXComctlVersion471)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        PostMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    (void)nFlags;
}

// ---------------------------------------------------------------------------
// Renaming.

BOOL COXSHBListCtrl::CreateEditControl()
{
    // One edit control is made without WS_VISIBLE and with no size, and is used again for each
    // rename.
    if (m_edit.m_hWnd != NULL)
        return TRUE;
    return m_edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, 0xFFFE);
}

// Gives the edit window, or NULL when renaming is switched off, refused by the owner, or the label
// is not wholly in view. Nothing is scrolled here, so a caller may have to make the item visible
// first.
HWND COXSHBListCtrl::EditLabel(int nItem)
{
    if ((GetBarStyle() & SHBS_EDITITEMS) == 0 || nItem < 0 || nItem >= m_items.GetSize())
        return NULL;
    if (m_edit.IsEditing())
        m_edit.FinishEdit(TRUE);
    CString strText = GetItemText(nItem, 0);
    if (SendSHBNotify(SHBN_BEGINITEMEDIT, nItem, (LPARAM)(LPCSTR)strText) != 0)
        return NULL;
    CRect rcItem, rcIcon, rcLabel;
    GetItemGeometry(nItem, rcItem, rcIcon, rcLabel);
    BOOL bLarge = GetView() != SHB_SMALLICON;
    if (strText.IsEmpty())
    {
        // The place of an empty label is that of " ".
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetTextFont());
        CRect rcSpace(0, 0, 0, 0);
        dc.DrawText(" ", 1, &rcSpace, DT_CALCRECT | DT_SINGLELINE);
        dc.SelectObject(pOld);
        // A centred example: in an item 100 wide at x 0, with a space 4 wide, the box starts at
        // (100 - 4 - 4) / 2 = 46 and is 8 wide.
        int nLeft = bLarge ? rcItem.left + (rcItem.Width() - rcSpace.Width() - 4) / 2 : rcLabel.left;
        rcLabel.SetRect(nLeft, rcLabel.top, nLeft + rcSpace.Width() + 4, rcLabel.top + rcSpace.Height() + 4);
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcLabel.left < rcClient.left || rcLabel.top < rcClient.top || rcLabel.right > rcClient.right ||
        rcLabel.bottom > rcClient.bottom)
        return NULL;
    CRect rcMin = rcLabel;
    // The edit box is at least 10 pixels wide. A large-icon label 6 wide at x 50 grows on both
    // sides to 48 to 58; a small-icon one grows to the right. Afterwards the box is moved back
    // inside the client area if needed.
    if (rcMin.Width() < 10)
    {
        int nGrow = 10 - rcMin.Width();
        if (bLarge)
        {
            rcMin.left -= nGrow / 2;
            rcMin.right = rcMin.left + 10;
        }
        else
            rcMin.right = rcMin.left + 10;
        if (rcMin.left < rcClient.left)
            rcMin.OffsetRect(rcClient.left - rcMin.left, 0);
        if (rcMin.right > rcClient.right)
            rcMin.OffsetRect(rcClient.right - rcMin.right, 0);
    }
    OXSHBEditInfo info;
    ::ZeroMemory(&info, sizeof(info));
    info.nMask = SHBEIF_TEXT | SHBEIF_RECTDISPLAY | SHBEIF_RECTMAX | SHBEIF_STYLE | SHBEIF_ENLARGE | SHBEIF_SELRANGE |
                 SHBEIF_FONT | SHBEIF_RECTMIN;
    info.lpszText = strText;
    info.rectDisplay = rcMin;
    info.rectMax = rcClient;
    info.rectMin = rcMin;
    // Matches the label's own look: wrapped and centred under a large icon, one line beside a
    // small one.
    info.dwStyle = bLarge ? (WS_BORDER | ES_MULTILINE | ES_CENTER | ES_AUTOVSCROLL) : (WS_BORDER | ES_AUTOHSCROLL);
    info.bEnlargeAsTyping = TRUE;
    info.nSelStart = 0;
    info.nSelEnd = -1;
    info.pFont = GetTextFont();
    // Set before the edit starts, because OnMouseMove and OnEndEdit go by it, and taken back if
    // the start fails.
    m_nEditItem = nItem;
    if (!m_edit.StartEdit(&info))
    {
        m_nEditItem = -1;
        return NULL;
    }
    return m_edit.m_hWnd;
}

void COXSHBListCtrl::OnEndEdit(BOOL bSave)
{
    int nItem = m_nEditItem;
    // Cleared before the owner is asked, so the list no longer counts as renaming while the
    // owner's handler runs.
    m_nEditItem = -1;
    if (!bSave || nItem < 0 || nItem >= GetItemCount())
        return;
    CString strText;
    m_edit.GetWindowText(strText);
    // The owner can refuse the new text, and the item then keeps its old one.
    if (SendSHBNotify(SHBN_ENDITEMEDIT, nItem, (LPARAM)(LPCSTR)strText) != 0)
        return;
    SetItemText(nItem, 0, strText);
    // The new text may need another label size, which moves the items below it.
    Relayout(TRUE);
}

// ---------------------------------------------------------------------------
// The bar's messages.

LRESULT COXSHBListCtrl::OnPopulateContextMenu(OXSHBContextMenuInfo* pInfo)
{
    // The bar's request names a bar and a group; a list that belongs to another of either adds
    // nothing.
    if (pInfo == NULL || pInfo->pMenu == NULL || pInfo->pShortcutBar != m_pShortcutBar ||
        pInfo->hGroup != m_hGroup || (GetBarStyle() & SHBS_EDITITEMS) == 0)
        return 0;
    CPoint point(pInfo->x, pInfo->y);
    ScreenToClient(&point);
    UINT nFlags = 0;
    // The buttons are skipped, so an item lying under a scroll button still gets its commands.
    int nItem = HitTestEx(point, &nFlags, TRUE);
    if (nItem < 0)
        return 0;
    // The commands act on the hot item: the one under the menu point.
    if (m_nHotItem != nItem)
        SetHotItem(nItem);
    if (pInfo->pMenu->GetMenuItemCount() > 0)
        pInfo->pMenu->AppendMenu(MF_SEPARATOR);
    pInfo->pMenu->AppendMenu(MF_STRING, ID_SHB_RENAMEITEM, SHBString(IDS_OX_SHB_RENAMEITEM, "Rename Item"));
    pInfo->pMenu->AppendMenu(MF_STRING, ID_SHB_REMOVEITEM, SHBString(IDS_OX_SHB_REMOVEITEM, "Remove Item"));
    return 1;
}

LRESULT COXSHBListCtrl::OnSetShbGroup(HSHBGROUP hGroup)
{
    CWnd* pParent = GetParent();
    // The class is checked before the cast, as the pointer is used as a bar from here on.
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(COXShortcutBar)))
        return FALSE;
    m_pShortcutBar = (COXShortcutBar*)pParent;
    m_hGroup = hGroup;
    // View, font, colours and button size now come from the bar, so the earlier layout no longer
    // holds.
    Relayout(TRUE);
    return TRUE;
}

LRESULT COXSHBListCtrl::OnGroupInfoChanged(UINT nMask)
{
    // A change of view gives the items new places, so an old scroll position would point at
    // something else.
    if (nMask & SHBIF_VIEW)
    {
        m_ptOrigin = CPoint(0, 0);
        Relayout(TRUE);
    }
    else if (nMask & SHBIF_DESCRIPTOR)
        Relayout(TRUE);
    return TRUE;
}

LRESULT COXSHBListCtrl::OnShbInfoChanged(UINT nFlags)
{
    // The button size belongs to the bar, and its rectangles can change without any item moving.
    if (nFlags & (SHBIC_SCROLLBUTTONS | SHBIC_REDRAW))
        CalculateScrollRects();
    if (nFlags & SHBIC_REDRAW)
        Invalidate(FALSE);
    return TRUE;
}

BOOL COXSHBListCtrl::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Tool ids are the item index plus 1, because 0 stands for no tool. OnToolHitTest gives out id
    // 4 for item 3, and the index is restored below.
    UINT_PTR nID = pNMHDR->idFrom;
    if (nID == 0 || (GetBarStyle() & SHBS_INFOTIP) == 0)
        return FALSE;
    OXSHBTipInfo tip;
    ::ZeroMemory(&tip, sizeof(tip));
    SendSHBNotify(SHBN_GETITEMINFOTIP, (int)nID - 1, (LPARAM)&tip);
    SHBAnswerTipRequest(pNMHDR, tip);
    *pResult = 0;
    return TRUE;
}

INT_PTR COXSHBListCtrl::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const
{
    if ((GetBarStyle() & SHBS_INFOTIP) == 0)
        return -1;
    UINT nFlags = 0;
    int nItem = HitTestEx(point, &nFlags);
    if (nItem < 0 || (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) == 0)
        return -1;
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)nItem + 1;
        pTI->rect = ItemClientRect(nItem);
        // The text is asked for when the tip is about to show, which leads to OnToolTipText. The
        // hit test itself sends no notification.
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return nItem + 1;
}

// ---------------------------------------------------------------------------
// Dragging items out.

HGLOBAL COXSHBListCtrl::BuildItemDragData(int nItem, const void* pExtra, DWORD dwExtraSize)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return NULL;
    CString strText = GetItemText(nItem, 0);
    LVITEMA item;
    ::ZeroMemory(&item, sizeof(item));
    // Both lists use the same image index, so one item read serves the normal and the small icon.
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    HIMAGELIST hOne[2] = {NULL, NULL};
    int nKinds[2] = {LVSIL_NORMAL, LVSIL_SMALL};
    for (int i = 0; i < 2 && item.iImage >= 0; i++)
    {
        HIMAGELIST hList = GetImageList(nKinds[i]);
        int cx = 0, cy = 0;
        if (hList == NULL || item.iImage >= ImageList_GetImageCount(hList) || !ImageList_GetIconSize(hList, &cx, &cy))
            continue;
        // The travelling list holds just this item's icon and has to be of the kind
        // SHBITEM_IMAGEFLAGS, or Build refuses it. An index beyond the end of the source list is
        // passed over, and that size travels without an icon.
        hOne[i] = ImageList_Create(cx, cy, SHBITEM_IMAGEFLAGS, 1, 1);
        HICON hIcon = ImageList_GetIcon(hList, item.iImage, ILD_NORMAL);
        if (hOne[i] != NULL && hIcon != NULL)
            ImageList_ReplaceIcon(hOne[i], -1, hIcon);
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
    }
    // Build copies everything into the block, so the temporary lists can go right after it. The
    // item data travels as 32 bits.
    HGLOBAL hData = COXSHBItemData::Build(strText, (DWORD)item.lParam, hOne[0], hOne[1], pExtra, dwExtraSize);
    for (int i = 0; i < 2; i++)
    {
        if (hOne[i] != NULL)
            ImageList_Destroy(hOne[i]);
    }
    return hData;
}

// m_bOwnDrag lets the drop handlers tell an item of this list from one dragged in from elsewhere.
void COXSHBListCtrl::BeginItemDrag(int nItem)
{
    m_nDragItem = nItem;
    m_bOwnDrag = TRUE;
}

COleDropSource* COXSHBListCtrl::GetDropSource()
{
    COleDropSource* pSource = NULL;
    // The owner's source is used only if it both answers nonzero and fills in a pointer; otherwise
    // the list's own member serves.
    if (SendSHBNotify(SHBN_GETDROPSOURCE, -1, (LPARAM)&pSource) != 0 && pSource != NULL)
        return pSource;
    return &m_dropSource;
}

COleDropTarget* COXSHBListCtrl::GetDropTarget()
{
    COleDropTarget* pTarget = NULL;
    if (SendSHBNotify(SHBN_GETDROPTARGET, -1, (LPARAM)&pTarget) != 0 && pTarget != NULL)
        return pTarget;
    return &m_dropTarget;
}

// Returns when the drag has ended, by a drop or a cancel. Until then the mouse and drop messages
// are handled from inside this call.
DROPEFFECT COXSHBListCtrl::RunItemDrag(int nItem, COleDataSource* pDataSource)
{
    (void)nItem;
    return pDataSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, GetDropSource());
}

LRESULT COXSHBListCtrl::OnRunItemDrag(int nItem, COleDataSource* pDataSource)
{
    if (pDataSource == NULL)
        return 0;
    // The message was posted, so the item may have gone in the meantime. A nonzero answer from the
    // owner leaves out the list's own drag.
    if (nItem < 0 || nItem >= GetItemCount() || SendSHBNotify(SHBN_ITEMDRAGRUN, nItem, (LPARAM)pDataSource) != 0)
    {
        // Balances the new in StartItemDragIfMoved. Each way out with a data source must release
        // it exactly once.
        pDataSource->InternalRelease();
        return 0;
    }
    SetHotItem(-1);
    BeginItemDrag(nItem);
    if (GetBarStyle() & SHBS_DRAWITEMDRAGIMAGE)
    {
        CPoint ptImage;
        HIMAGELIST hImage = CreateItemDragImage(nItem, &ptImage);
        if (hImage != NULL)
        {
            m_pDragImage = new CImageList;
            m_pDragImage->Attach(hImage);
            CRect rcItem = ItemClientRect(nItem);
            // The hot spot is the press point measured from the image instead of the item. A press
            // at (30, 20) in an item whose icon starts at (20, 2) gives (10, 18), so the image
            // stays under the cursor as it was grabbed.
            CPoint ptHot(m_ptDragOffset.x - (ptImage.x - rcItem.left), m_ptDragOffset.y - (ptImage.y - rcItem.top));
            m_pDragImage->BeginDrag(0, ptHot);
        }
    }
    DROPEFFECT dropEffect = RunItemDrag(nItem, pDataSource);
    EndItemDrag(dropEffect);
    pDataSource->InternalRelease();
    return 0;
}

void COXSHBListCtrl::EndItemDrag(DROPEFFECT dropEffect)
{
    // Read only now, since a drop into this list may have changed it. If item 1 is dropped at
    // place 0 it has become item 2, and that is the one a move must delete.
    int nItem = m_nDragItem;
    m_bOwnDrag = FALSE;
    m_nDragItem = -1;
    // A drop into this list moved the dragged item's index already.
    if ((dropEffect & DROPEFFECT_MOVE) && nItem >= 0 && nItem < GetItemCount())
        DeleteItem(nItem);
    // OnDrop leaves the mark standing for a drag of this list's own, so it is removed here.
    SetInsertMark(-1);
    StopDragImage();
    // The press ended inside the drag loop; the list still thinks the
    // button is down, and hears of the release before the owner hears of
    // the end.
    CPoint point = SHBCursorPos();
    ScreenToClient(&point);
    WPARAM wKeys = (SHBIsKeyDown(VK_CONTROL) ? MK_CONTROL : 0) | (SHBIsKeyDown(VK_SHIFT) ? MK_SHIFT : 0);
    SendMessage(WM_LBUTTONUP, wKeys, MAKELPARAM(point.x, point.y));
    // After a move the dragged item has been deleted, so the index then tells only where it was.
    SendSHBNotify(SHBN_DRAGITEMEND, nItem, (LPARAM)dropEffect);
}

// Runs at the end of a drag, when the window is destroyed and from the destructor, also when no
// image was made.
void COXSHBListCtrl::StopDragImage()
{
    SHBFreeDragImage(m_pDragImage);
}

// ---------------------------------------------------------------------------
// Taking drops.

void COXSHBListCtrl::SetInsertMark(int nMark)
{
    // Called on each move of a drag, so only a real change costs a repaint.
    if (nMark == m_nInsertMark)
        return;
    m_nInsertMark = nMark;
    Invalidate(FALSE);
}

void COXSHBListCtrl::DragScrollAt(CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (point.y < rcClient.top + kEdgeScrollBand)
        StartScrolling(TRUE, TRUE);
    else if (point.y >= rcClient.bottom - kEdgeScrollBand)
        StartScrolling(FALSE, TRUE);
    else if (m_bDragScrolling)
        StopScrolling();
}

// Shared by enter, over and drop. Besides choosing the effect it moves the insert mark and
// controls the edge scrolling; OnDrop relies on the mark it leaves.
DROPEFFECT COXSHBListCtrl::DropEffectFor(OXDROPTARGETINFO* pInfo)
{
    if ((GetBarStyle() & SHBS_DISABLEDROPITEM) || pInfo->pDataObject == NULL ||
        !pInfo->pDataObject->IsDataAvailable(g_cfShortcutBarItem))
    {
        SetInsertMark(-1);
        return DROPEFFECT_NONE;
    }
    CPoint point(pInfo->x, pInfo->y);
    DragScrollAt(point);
    int nPosition = SHBDropInsertPosition(m_items.GetData(), (int)m_items.GetSize(), point + m_ptOrigin);
    SetInsertMark(nPosition);
    if (nPosition < 0)
        return DROPEFFECT_NONE;
    // The effect matters to the source: after a move EndItemDrag deletes the original, after a
    // copy it stays.
    return (pInfo->dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT COXSHBListCtrl::OnDragEnter(OXDROPTARGETINFO* pInfo)
{
    // With a nonzero answer the owner has taken over, and its effect is expected in dwResult.
    if (SendSHBNotify(SHBN_DRAGENTER, -1, (LPARAM)pInfo) != 0)
        return (DROPEFFECT)pInfo->dwResult;
    m_bOleDragOver = TRUE;
    SetHotItem(-1);
    if (m_bOwnDrag && m_pDragImage != NULL)
    {
        CPoint ptScreen(pInfo->x, pInfo->y);
        ClientToScreen(&ptScreen);
        // A NULL window makes the image list work in screen coordinates, hence the conversion
        // above.
        CImageList::DragEnter(NULL, ptScreen);
    }
    return DropEffectFor(pInfo);
}

DROPEFFECT COXSHBListCtrl::OnDragOver(OXDROPTARGETINFO* pInfo)
{
    if (SendSHBNotify(SHBN_DRAGOVER, -1, (LPARAM)pInfo) != 0)
        return (DROPEFFECT)pInfo->dwResult;
    // Set again here, because an owner that answered the enter itself kept OnDragEnter from doing
    // so.
    m_bOleDragOver = TRUE;
    if (m_pDragImage != NULL)
    {
        CPoint ptScreen(pInfo->x, pInfo->y);
        ClientToScreen(&ptScreen);
        CImageList::DragMove(ptScreen);
    }
    return DropEffectFor(pInfo);
}

void COXSHBListCtrl::OnDragLeave(OXDROPTARGETINFO* pInfo)
{
    if (SendSHBNotify(SHBN_DRAGLEAVE, -1, (LPARAM)pInfo) != 0)
        return;
    // From here on layout changes repaint again and the scroll delay is back to normal.
    m_bOleDragOver = FALSE;
    SetInsertMark(-1);
    if (m_bDragScrolling)
        StopScrolling();
    if (m_pDragImage != NULL)
        CImageList::DragLeave(NULL);
}

BOOL COXSHBListCtrl::InsertDroppedItem(COleDataObject* pDataObject, int nPosition)
{
    HGLOBAL hData = pDataObject->GetGlobalData(g_cfShortcutBarItem);
    if (hData == NULL)
        return FALSE;
    COXSHBItemData data;
    // Parse makes its own copies, so the block can be freed whether or not it was well formed.
    BOOL bParsed = data.Parse(hData);
    ::GlobalFree(hData);
    if (!bParsed)
        return FALSE;
    LVITEMA item;
    ::ZeroMemory(&item, sizeof(item));
    item.mask = LVIF_TEXT;
    item.iItem = nPosition;
    // Points into data, which must therefore outlive the insert message below.
    item.pszText = (LPSTR)data.GetText();
    item.iImage = -1;
    for (int i = 0; i < data.GetImageCount(); i++)
    {
        int nKind = data.GetImageKind(i) == 0 ? LVSIL_NORMAL : LVSIL_SMALL;
        HIMAGELIST hTarget = GetImageList(nKind);
        // A list without images of this kind gets one of its own, in the size of the arriving
        // icon. If it cannot be made, the item comes in without that icon.
        if (hTarget == NULL)
        {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(data.GetImageList(i), &cx, &cy);
            CImageList& own = nKind == LVSIL_NORMAL ? m_ilNormal : m_ilSmall;
            if (own.m_hImageList == NULL && !own.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 1, 1))
                continue;
            SetImageList(own.m_hImageList, nKind);
            hTarget = own.m_hImageList;
        }
        HICON hIcon = ImageList_GetIcon(data.GetImageList(i), 0, ILD_NORMAL);
        if (hIcon == NULL)
            continue;
        int nImage = ImageList_ReplaceIcon(hTarget, -1, hIcon);
        ::DestroyIcon(hIcon);
        // An item has a single image index for both sizes, and the normal list decides it. If the
        // icon becomes number 5 there and number 3 in the small list, the item gets 5, in
        // whichever order the two arrive.
        if (nImage >= 0 && (item.iImage < 0 || nKind == LVSIL_NORMAL))
        {
            item.iImage = nImage;
            item.mask |= LVIF_IMAGE;
        }
    }
    // The item data is taken over only for a drag that began in this list. A value from elsewhere,
    // such as a pointer, may have no meaning here.
    if (m_bOwnDrag)
    {
        item.mask |= LVIF_PARAM;
        item.lParam = (LPARAM)data.GetData();
    }
    // Goes through WindowProc and OnInsertItem, which corrects the held indexes, including that of
    // the item being dragged, and renews the layout.
    int nNew = (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
    if (nNew < 0)
        return FALSE;
    if (data.GetExtraSize() > 0)
    {
        // Sent after the insert, so the owner can attach the bytes to a real index. They belong to
        // data and are gone when this method returns.
        OXSHBDragData extra = {data.GetExtraSize(), data.GetExtra()};
        SendSHBNotify(SHBN_DROPDRAGDATA, nNew, (LPARAM)&extra);
    }
    return TRUE;
}

BOOL COXSHBListCtrl::OnDrop(OXDROPTARGETINFO* pInfo)
{
    if (SendSHBNotify(SHBN_DROP, -1, (LPARAM)pInfo) != 0)
        return (BOOL)pInfo->dwResult;
    m_bOleDragOver = FALSE;
    if (m_bDragScrolling)
        StopScrolling();
    DROPEFFECT dropEffect = DropEffectFor(pInfo);
    // DropEffectFor has just set the mark for this very point, so it is the place to insert at.
    int nPosition = m_nInsertMark;
    if (dropEffect == DROPEFFECT_NONE || (pInfo->dropEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == 0 ||
        nPosition < 0 || !InsertDroppedItem(pInfo->pDataObject, nPosition))
    {
        SetInsertMark(-1);
        return FALSE;
    }
    // For a drag of this list's own, EndItemDrag removes the mark and reports the end once the
    // source side is finished.
    if (!m_bOwnDrag)
    {
        SetInsertMark(-1);
        SendSHBNotify(SHBN_DRAGITEMEND, nPosition, (LPARAM)pInfo->dropEffect);
    }
    Invalidate(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------

LRESULT COXSHBListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // The messages about positions are answered from m_items, since the list-view's own
    // arrangement is not the one on screen.
    case LVM_GETITEMRECT:
        return OnGetItemRect((int)wParam, (LPRECT)lParam);
    case LVM_GETITEMPOSITION:
        if (lParam == 0 || (int)wParam < 0 || (int)wParam >= m_items.GetSize())
            return FALSE;
        *(LPPOINT)lParam = ItemClientRect((int)wParam).TopLeft();
        return TRUE;
    case LVM_HITTEST:
    {
        LVHITTESTINFO* pInfo = (LVHITTESTINFO*)lParam;
        if (pInfo == NULL)
            return -1;
        // The flags can come back as -3 or -4 here too, when the point is on a scroll button.
        pInfo->iItem = HitTestEx(pInfo->pt, &pInfo->flags);
        return pInfo->iItem;
    }
    case LVM_FINDITEMA:
        return OnFindItem((int)wParam, (LVFINDINFOA*)lParam);
    case LVM_GETTOPINDEX:
        return GetTopIndex();
    case LVM_GETCOUNTPERPAGE:
        return GetCountPerPage();
    case LVM_GETVIEWRECT:
    {
        if (lParam == 0)
            return FALSE;
        CRect rcClient;
        GetClientRect(&rcClient);
        *(LPRECT)lParam = SHBViewRect(m_items.GetData(), (int)m_items.GetSize(), rcClient);
        return TRUE;
    }
    case LVM_GETORIGIN:
        if (lParam == 0)
            return FALSE;
        *(LPPOINT)lParam = m_ptOrigin;
        return TRUE;
    case LVM_SCROLL:
        return Scroll((int)wParam, (int)lParam);
    case LVM_ENSUREVISIBLE:
        return EnsureVisible((int)wParam, (BOOL)LOWORD(lParam));
    case LVM_REDRAWITEMS:
    {
        // Only items that exist: the range comes from the caller.
        int nFirst = (int)wParam < 0 ? 0 : (int)wParam;
        int nLast = (int)lParam;
        int nCount = GetItemCount();
        if (nLast > nCount - 1)
            nLast = nCount - 1;
        for (int i = nFirst; i <= nLast; i++)
            RedrawItem(i);
        return TRUE;
    }
    case LVM_UPDATE:
        RedrawItem((int)wParam);
        return TRUE;
    case LVM_GETHOTITEM:
        return m_nHotItem;
    case LVM_SETHOTITEM:
        return SetHotItem((int)wParam);
    case LVM_GETEDITCONTROL:
        return (LRESULT)m_edit.m_hWnd;
    case LVM_EDITLABELA:
        return (LRESULT)EditLabel((int)wParam);
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
        return OnInsertItem(message, wParam, lParam);
    case LVM_DELETEITEM:
        return OnDeleteItem(wParam, lParam);
    case LVM_DELETEALLITEMS:
        return OnDeleteAllItems(wParam, lParam);
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
        return OnSortItems(message, wParam, lParam);
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR:
    case LVM_GETBKCOLOR:
    case LVM_GETTEXTBKCOLOR:
    case LVM_GETTEXTCOLOR:
    {
        BOOL bHandled = FALSE;
        LRESULT lResult = OnColorMessage(message, wParam, lParam, &bHandled);
        if (bHandled)
            return lResult;
        break;
    }
    case LVM_CREATEDRAGIMAGE:
        return (LRESULT)CreateItemDragImage((int)wParam, (LPPOINT)lParam);
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the erase as done; OnPaint fills the background, and erasing first would flicker.
        return TRUE;
    case WM_SIZE:
        // The list-view takes the new size first, then the items are wrapped and placed for the
        // new width.
        CListCtrl::WindowProc(message, wParam, lParam);
        Relayout(TRUE);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(CPoint(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click is an ordinary press, so fast clicking on a scroll button
    // is not lost.
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(CPoint(lParam));
        return 0;
    // Kept from the list-view, so it starts no handling of its own for these buttons.
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp((UINT)wParam, CPoint(lParam));
        return 0;
    case WM_TIMER:
        OnTimer((UINT_PTR)wParam);
        return 0;
    // Timers and the drop registration belong to the window and are ended while its handle is
    // still valid. The target is revoked only if it is registered for this window, as the owner
    // may have supplied another one.
    case WM_DESTROY:
        StopScrolling();
        if (m_nCheckTimer != 0)
            KillTimer(SHBL_IDT_CHECKMOUSE);
        m_nCheckTimer = 0;
        StopDragImage();
        if (m_dropTarget.GetRegisteredWindow() == m_hWnd)
            m_dropTarget.Revoke();
        break;
    case WM_NOTIFY:
    {
        LRESULT lResult = 0;
        if (SHBOnChildNotify(this, (NMHDR*)lParam, &lResult))
            return lResult;
        break;
    }
    case SHBM_POPULATECONTEXTMENU:
        return OnPopulateContextMenu((OXSHBContextMenuInfo*)lParam);
    case SHBM_SETSHBGROUP:
        return OnSetShbGroup((HSHBGROUP)lParam);
    case SHBM_GROUPINFOCHANGED:
        return OnGroupInfoChanged((UINT)lParam);
    case SHBM_SHBINFOCHANGED:
        return OnShbInfoChanged((UINT)lParam);
    case SHBM_CHECKMOUSEIN:
        CheckMouse();
        return 0;
    case SHBM_RUNITEMDRAG:
        return OnRunItemDrag((int)wParam, (COleDataSource*)lParam);
    case WM_OX_BEGINDRAG:
        // The list has seen the mouse travel past its threshold already.
        ((OXDROPSOURCEINFO*)lParam)->nResult = TRUE;
        return 1;
    case WM_OX_QUERYCONTINUEDRAG:
    {
        // A drag of the left button: its release drops, Escape or the
        // right button cancels.
        OXDROPSOURCEINFO* pInfo = (OXDROPSOURCEINFO*)lParam;
        // Cancelling is tested first, so Escape wins even when the left button is released at the
        // same moment.
        if (pInfo->bEscapePressed || (pInfo->dwKeyState & MK_RBUTTON))
            pInfo->nResult = DRAGDROP_S_CANCEL;
        else if ((pInfo->dwKeyState & MK_LBUTTON) == 0)
            pInfo->nResult = DRAGDROP_S_DROP;
        else
            pInfo->nResult = S_OK;
        return 1;
    }
    case WM_OX_DRAGENTER:
    {
        OXDROPTARGETINFO* pInfo = (OXDROPTARGETINFO*)lParam;
        // The effect goes back in dwResult; the returned 1 says only that the message was handled.
        pInfo->dwResult = OnDragEnter(pInfo);
        return 1;
    }
    case WM_OX_DRAGOVER:
    {
        OXDROPTARGETINFO* pInfo = (OXDROPTARGETINFO*)lParam;
        pInfo->dwResult = OnDragOver(pInfo);
        return 1;
    }
    case WM_OX_DRAGLEAVE:
        OnDragLeave((OXDROPTARGETINFO*)lParam);
        return 1;
    case WM_OX_DROP:
    {
        OXDROPTARGETINFO* pInfo = (OXDROPTARGETINFO*)lParam;
        pInfo->dwResult = (DWORD)OnDrop(pInfo);
        return 1;
    }
    default:
        break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}
