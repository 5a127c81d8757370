/*
 * Keeps a window of group headers in which at most one group is expanded and shows its child,
 * either a list of the bar's own or a window given by the caller. Records lie in m_groups as they
 * were added; the place on screen comes from info.nOrder, and the layout expects those numbers to
 * run from 0 without gaps. Setters meet in SetGroupInfo, and CalculateBoundRects turns orders and
 * heights into the rectangles that painting, hit tests and mouse code read. Before a group is
 * inserted, expanded or deleted the owner is asked, and a nonzero answer stops it.
 */
#include "toolkit/docking/COXShortcutBar.h"
#include "framework/Afx.h"
#include "framework/CBitmap.h"
#include "framework/CClientDC.h"
#include "framework/CCmdUI.h"
#include "framework/CMenu.h"
#include "framework/CPaintDC.h"
#include "framework/CPen.h"
#include "framework/CWinApp.h"
#include "toolkit/docking/COXSHBListCtrl.h"
#include "toolkit/docking/OXShortcutBarHelpers.h"
#include "toolkit/skins/COXShortcutBarSkin.h"
#include "toolkit/skins/COXShortcutBarSkinClassic.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXToolkitSeam.h"

#include <new>
#include <stdlib.h>
#include <string.h>

IMPLEMENT_DYNCREATE(COXShortcutBar, CWnd)

namespace {

// Milliseconds a header must be held before a move can start dragging it, so that a quick click
// with a shaky hand stays a click.
const UINT kHeaderPressDelay = 100;
const UINT kHotPollDelay = 500;
// Control id of the rename edit. The group lists use their group handle as id, and handles count
// up from 1, so this one lies far above them.
const UINT kEditID = 0xFFFE;

// OnCmdMsg uses this to skip a parent or child that is itself a bar: each bar asks its parent and
// its child, so two nested bars would otherwise pass a command back and forth without end.
BOOL IsShortcutBar(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(COXShortcutBar));
}

}  // namespace

COXShortcutBar::COXShortcutBar()
    : m_dwBarStyle(0), m_nLastHandle(0), m_rectChildWnd(0, 0, 0, 0), m_pImageList(NULL),
      m_nGroupMargin(SHB_HEADERGAP),
      m_rectChildMargins(SHB_CHILDMARGIN, SHB_CHILDMARGIN, SHB_CHILDMARGIN, SHB_CHILDMARGIN),
      m_sizeScrollButton(16, 16), m_nScrollingDelay(200), m_nAutoScrollingDelay(400), m_nAutoExpandDelay(800),
      m_hExpandedGroup(0), m_hHotGroup(0), m_hPressedGroup(0), m_hDragGroup(0), m_hDropTargetGroup(0),
      m_hEditGroup(0), m_hContextMenuGroup(0), m_hSuspectDragGroup(0), m_ptDragOffset(0, 0), m_hHoverGroup(0),
      m_bHeaderPressTimer(FALSE), m_bHoverTimer(FALSE), m_bHotTimer(FALSE), m_pDragImage(NULL),
      m_pPrivateSkin(NULL), m_bCreating(FALSE), m_bSetUp(FALSE)
{
    // The header font, and the item font of groups that bring none. The negative height asks for a
    // character height of 11 without the internal leading.
    if (!m_font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif"))
    {
        // No exceptions here: the bar draws with the GUI font instead.
        LOGFONTA lf;
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        m_font.CreateFontIndirect(&lf);
    }
}

// Descriptors are deleted apart from the groups because FreeGroup leaves them alone; m_descriptors
// is what owns them. The lists go through FreeGroup while the bar's window, their parent, still
// exists.
COXShortcutBar::~COXShortcutBar()
{
    SHBFreeDragImage(m_pDragImage);
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
        FreeGroup((Group*)m_groups[i]);
    m_groups.RemoveAll();
    for (INT_PTR i = 0; i < m_descriptors.GetSize(); i++)
        delete (OXSHBDescriptor*)m_descriptors[i];
    m_descriptors.RemoveAll();
    delete m_pPrivateSkin;
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
}

BOOL COXShortcutBar::Create(CWnd* pParentWnd, const RECT& rect, DWORD dwBarStyle, UINT nID, DWORD dwStyle)
{
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
    m_dwBarStyle = dwBarStyle;
    // The flag tells PreSubclassWindow that the window comes from here, so it neither overwrites
    // the style just stored with SHBS_DEFAULT nor sets up early. WM_CREATE calls SetUp instead.
    m_bCreating = TRUE;
    BOOL bOk = CWnd::Create(lpszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    return bOk;
}

void COXShortcutBar::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Reached with the flag off when an existing window is attached to the object. No WM_CREATE
    // will come for it then, so the setup happens here with the default style.
    if (!m_bCreating)
    {
        m_dwBarStyle = SHBS_DEFAULT;
        SetUp();
    }
}

// Needs a live window, since the edit, the timer and the drop target are all tied to it. It can be
// reached from PreSubclassWindow and from WM_CREATE, and the flag makes a second call do nothing.
void COXShortcutBar::SetUp()
{
    if (m_bSetUp)
        return;
    m_bSetUp = TRUE;
    CreateEditControl();
    EnableToolTips(TRUE);
    SetTimer(SHB_IDT_HOTPOLL, kHotPollDelay);
    m_bHotTimer = TRUE;
    // The owner is asked for a target here, once, so one that wants to supply its own must be
    // ready to answer SHBN_GETDROPTARGET while the bar is being created.
    COleDropTarget* pTarget = GetDropTarget();
    if (pTarget != NULL)
        pTarget->Register(this);
}

// The lists read their style from the bar, so each has to be told to refresh. Header positions do
// not depend on the style and are not computed again.
void COXShortcutBar::SetBarStyle(DWORD dwBarStyle)
{
    m_dwBarStyle = dwBarStyle;
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        if (pGroup->pList != NULL && pGroup->pList->m_hWnd != NULL)
            pGroup->pList->SendMessage(SHBM_SHBINFOCHANGED, 0, SHBIC_REDRAW);
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Keeps the pointer without taking ownership: the caller must keep the image list alive while the
// bar uses it, and gets the former one back to dispose of.
CImageList* COXShortcutBar::SetImageList(CImageList* pImageList)
{
    CImageList* pOld = m_pImageList;
    m_pImageList = pImageList;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    return pOld;
}

// The current skin set is asked on each call, so a change of skin shows at the next paint. Without
// one, a classic skin is made on first need and kept until the bar is destroyed.
COXShortcutBarSkin* COXShortcutBar::GetShortcutBarSkin()
{
    COXSkinSet* pSet = OXGetCurrentSkinSet();
    if (pSet != NULL && pSet->GetShortcutBarSkin() != NULL)
        return pSet->GetShortcutBarSkin();
    if (m_pPrivateSkin == NULL)
        m_pPrivateSkin = new (std::nothrow) COXShortcutBarSkinClassic;
    return m_pPrivateSkin;
}

// ---------------------------------------------------------------------------
// Notifications.

CWnd* COXShortcutBar::GetNotifyTarget() const
{
    // The owner is the parent window unless another owner has been set.
    return GetOwner();
}

// Stamps the bar's window and id into the header and sends synchronously, so pNotify may live on
// the caller's stack. With no target the answer is 0, which callers read as no objection; a bar
// without a listener thus works by its defaults.
LRESULT COXShortcutBar::SendSHBNotification(OXSHBNotify* pNotify)
{
    pNotify->hdr.hwndFrom = m_hWnd;
    pNotify->hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    CWnd* pTarget = GetNotifyTarget();
    if (pTarget == NULL || pTarget->m_hWnd == NULL)
        return 0;
    return pTarget->SendMessage(WM_NOTIFY, pNotify->hdr.idFrom, (LPARAM)pNotify);
}

LRESULT COXShortcutBar::SendSHBNotify(UINT nCode, HSHBGROUP hGroup, int nItem, LPARAM lParam)
{
    OXSHBNotify notify;
    ::ZeroMemory(&notify, sizeof(notify));
    notify.hdr.code = nCode;
    notify.hGroup = hGroup;
    notify.nItem = nItem;
    notify.lParam = lParam;
    return SendSHBNotification(&notify);
}

// ---------------------------------------------------------------------------
// Group records.

COXShortcutBar::Group* COXShortcutBar::FindGroupRecord(HSHBGROUP hGroup) const
{
    // Handle 0 is not given out, so a state that holds "no group" finds NULL here. The same goes
    // for the handle of a group deleted in the meantime, which is why the code keeps handles
    // rather than record pointers.
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        if (pGroup->hGroup == hGroup)
            return pGroup;
    }
    return NULL;
}

// Finds a group by its place on screen, which is not its index in m_groups: SortGroups and
// SetGroupOrder change the numbers and leave the array as it is.
COXShortcutBar::Group* COXShortcutBar::GroupByOrder(int nOrder) const
{
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        if (pGroup->info.nOrder == nOrder)
            return pGroup;
    }
    return NULL;
}

// Releases what the record itself owns: its text if copied, its list and its cached font. The
// descriptor must be freed by the caller, and a window supplied as hwndChild stays untouched
// because it belongs to whoever made it. The list's window is destroyed before its object is
// deleted.
void COXShortcutBar::FreeGroup(Group* pGroup)
{
    if (pGroup->info.bOwnText)
        free(pGroup->info.pszText);
    if (pGroup->pList != NULL)
    {
        if (pGroup->pList->m_hWnd != NULL)
            pGroup->pList->DestroyWindow();
        delete pGroup->pList;
    }
    delete pGroup->pTextFont;
    delete pGroup;
}

// Makes a copy the bar owns, listed in m_descriptors. The block starts zeroed, so a NULL source
// gives a descriptor whose empty mask sets nothing.
OXSHBDescriptor* COXShortcutBar::OwnDescriptor(const OXSHBDescriptor* pSource)
{
    OXSHBDescriptor* pDescriptor = new (std::nothrow) OXSHBDescriptor;
    if (pDescriptor == NULL)
        return NULL;
    ::ZeroMemory(pDescriptor, sizeof(*pDescriptor));
    if (pSource != NULL)
        SHBCopyDescriptor(pDescriptor, pSource);
    m_descriptors.Add(pDescriptor);
    return pDescriptor;
}

// Deletes a descriptor only if it is found in m_descriptors. NULL or a pointer the bar does not
// own is ignored, so SetGroupInfo can pass the old descriptor without checking that there was one.
void COXShortcutBar::FreeDescriptor(OXSHBDescriptor* pDescriptor)
{
    for (INT_PTR i = 0; i < m_descriptors.GetSize(); i++)
    {
        if (m_descriptors[i] == pDescriptor)
        {
            m_descriptors.RemoveAt(i);
            delete pDescriptor;
            return;
        }
    }
}

// Returns the group's descriptor only if its mask carries nField. NULL covers an unknown group, a
// group without descriptor and an unset field alike, and tells the getters below to use their
// default.
const OXSHBDescriptor* COXShortcutBar::Descriptor(HSHBGROUP hGroup, UINT nField) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || (pGroup->info.nMask & SHBIF_DESCRIPTOR) == 0 || pGroup->info.pDescriptor == NULL ||
        (pGroup->info.pDescriptor->nMask & nField) == 0)
        return NULL;
    return pGroup->info.pDescriptor;
}

// Rebuilds the cached item font from the descriptor; it must run after each descriptor change. The
// descriptor is looked up by handle, so the record has to be in m_groups already, which is why
// InsertGroup calls this after adding it.
void COXShortcutBar::RefreshTextFont(Group* pGroup)
{
    delete pGroup->pTextFont;
    pGroup->pTextFont = NULL;
    const OXSHBDescriptor* pDescriptor = Descriptor(pGroup->hGroup, SHBDM_TEXTFONT);
    if (pDescriptor == NULL)
        return;
    pGroup->pTextFont = new (std::nothrow) CFont;
    if (pGroup->pTextFont != NULL && !pGroup->pTextFont->CreateFontIndirect(&pDescriptor->lfText))
    {
        delete pGroup->pTextFont;
        pGroup->pTextFont = NULL;
    }
}

BOOL COXShortcutBar::CopyGroupText(Group* pGroup, LPCSTR lpszText)
{
    // The copy is made before the old text is freed. That keeps the old text if memory runs out,
    // and lets lpszText point into the current text, as when the result of GetGroupText is passed
    // back.
    char* pszCopy = _strdup(lpszText != NULL ? lpszText : "");
    if (pszCopy == NULL)
        return FALSE;
    if (pGroup->info.bOwnText)
        free(pGroup->info.pszText);
    pGroup->info.pszText = pszCopy;
    // The length without the terminating zero.
    pGroup->info.nTextMax = (int)strlen(pszCopy);
    pGroup->info.bOwnText = TRUE;
    pGroup->info.nMask |= SHBIF_TEXT;
    return TRUE;
}

// Sends to whichever window stands for the group, its own list or a supplied one. A supplied
// window may have been destroyed by its owner, hence the IsWindow test.
void COXShortcutBar::NotifyChild(Group* pGroup, UINT message, LPARAM lParam)
{
    CWnd* pChild = GetGroupChildWnd(pGroup->hGroup);
    if (pChild != NULL && ::IsWindow(pChild->m_hWnd))
        pChild->SendMessage(message, 0, lParam);
}

COXSHBListCtrl* COXShortcutBar::NewListControl()
{
    return new (std::nothrow) COXSHBListCtrl;
}

BOOL COXShortcutBar::CreateListControl(HSHBGROUP hGroup, COXSHBListCtrl* pList)
{
    if (pList == NULL || m_hWnd == NULL)
        return FALSE;
    // The list starts hidden and empty in size; ShowExpandedChild places and shows it. With
    // LVS_SHAREIMAGELISTS the list-view does not destroy its image lists when it goes, and the
    // group handle serves as control id.
    return pList->Create(WS_CHILD | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | LVS_NOSCROLL, CRect(0, 0, 0, 0), this,
                         (UINT)hGroup);
}

// Creates the group's list unless it has one. On failure pList stays NULL, which InsertGroup
// checks to take the group back.
void COXShortcutBar::EnsureGroupList(Group* pGroup)
{
    if (pGroup->pList != NULL)
        return;
    COXSHBListCtrl* pList = NewListControl();
    if (!CreateListControl(pGroup->hGroup, pList))
    {
        delete pList;
        return;
    }
    // Stored before the message, so that GetGroupListCtrl already answers with this list while the
    // list handles it.
    pGroup->pList = pList;
    pList->SendMessage(SHBM_SETSHBGROUP, 0, (LPARAM)pGroup->hGroup);
}

HSHBGROUP COXShortcutBar::GetUniqueGroupHandle()
{
    // Counts up before returning, so the first handle is 1 and 0 stays free to mean "no group". A
    // deleted group's number is not given out again.
    return ++m_nLastHandle;
}

// ---------------------------------------------------------------------------
// Inserting and deleting.

HSHBGROUP COXShortcutBar::InsertGroup(LPCSTR lpszText, int nOrder, int nImage, int nImageExpanded, LPARAM lParam,
                                      int nView, HWND hwndChild)
{
    // Packs the arguments for the other InsertGroup. An image of -1, a view of 0 and a NULL window
    // count as not given and leave their mask bit off, so the getters fall back to defaults for
    // them.
    OXSHBGroupInfo info;
    ::ZeroMemory(&info, sizeof(info));
    info.nMask = SHBIF_TEXT | SHBIF_ORDER | SHBIF_PARAM;
    info.pszText = (LPSTR)lpszText;
    info.nTextMax = lpszText != NULL ? lstrlenA(lpszText) : 0;
    info.nOrder = nOrder;
    info.lParam = lParam;
    if (nImage != -1)
    {
        info.nMask |= SHBIF_IMAGE;
        info.nImage = nImage;
    }
    if (nImageExpanded != -1)
    {
        info.nMask |= SHBIF_IMAGEEXPANDED;
        info.nImageExpanded = nImageExpanded;
    }
    if (nView != 0)
    {
        info.nMask |= SHBIF_VIEW;
        info.nView = nView;
    }
    if (hwndChild != NULL)
    {
        info.nMask |= SHBIF_CHILDWND;
        info.hwndChild = hwndChild;
    }
    return InsertGroup(&info);
}

// Asks the owner, checks the settings, then builds the record, numbers it, and gives it a child.
// The new group is not expanded; a caller that wants it open calls ExpandGroup. Returns 0 if
// refused, invalid or out of memory.
HSHBGROUP COXShortcutBar::InsertGroup(const OXSHBGroupInfo* pInfo)
{
    if (pInfo == NULL || m_hWnd == NULL)
        return 0;
    if (SendSHBNotify(SHBN_INSERTGROUP, 0, -1, (LPARAM)pInfo) != 0)
        return 0;
    // -1 stands for having no image list, as distinct from a list with 0 images.
    int nImages = m_pImageList != NULL ? m_pImageList->GetImageCount() : -1;
    if (!SHBValidateGroupInfo(pInfo, nImages, GetGroupCount(), TRUE, m_hWnd))
        return 0;
    Group* pGroup = new (std::nothrow) Group;
    if (pGroup == NULL)
        return 0;
    ::ZeroMemory(&pGroup->info, sizeof(pGroup->info));
    pGroup->pList = NULL;
    pGroup->pTextFont = NULL;
    pGroup->info = *pInfo;
    // The struct copy brought over the caller's pointers. They are cleared before the bar makes
    // copies of its own, so that freeing the record cannot free the caller's memory.
    pGroup->info.pszText = NULL;
    pGroup->info.bOwnText = FALSE;
    pGroup->info.pDescriptor = NULL;
    pGroup->info.nMask &= ~SHBIF_DESCRIPTOR;
    // Without the mask bit the caller's hwndChild may hold anything, and later code tests the
    // handle alone.
    if (!(pInfo->nMask & SHBIF_CHILDWND))
        pGroup->info.hwndChild = NULL;
    if ((pInfo->nMask & SHBIF_TEXT) && !CopyGroupText(pGroup, pInfo->pszText))
    {
        delete pGroup;
        return 0;
    }
    if ((pInfo->nMask & SHBIF_DESCRIPTOR) && pInfo->pDescriptor != NULL)
    {
        pGroup->info.pDescriptor = OwnDescriptor(pInfo->pDescriptor);
        // If the copy fails the group is still inserted, just without a descriptor.
        if (pGroup->info.pDescriptor != NULL)
            pGroup->info.nMask |= SHBIF_DESCRIPTOR;
    }
    pGroup->hGroup = GetUniqueGroupHandle();
    int nAt = SHBInsertPosition((pInfo->nMask & SHBIF_ORDER) != 0, pInfo->nOrder, GetGroupCount());
    // The others are renumbered before the new record joins the array, so the loop cannot shift
    // the new group's own order.
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pOther = (Group*)m_groups[i];
        pOther->info.nOrder = SHBOrderAfterInsert(pOther->info.nOrder, nAt);
    }
    pGroup->info.nOrder = nAt;
    pGroup->info.nMask |= SHBIF_ORDER;
    m_groups.Add(pGroup);
    RefreshTextFont(pGroup);
    // SHBI_SORT orders all groups by text, not just the new one, so the new group's order may
    // differ from nAt afterwards.
    if ((pInfo->nMask & SHBIF_ORDER) && pInfo->nOrder == SHBI_SORT)
        SortGroups(CompareGroupText, (LPARAM)this, 1);

    if (pGroup->info.hwndChild != NULL)
    {
        ::ShowWindow(pGroup->info.hwndChild, SW_HIDE);
        ::SendMessageA(pGroup->info.hwndChild, SHBM_SETSHBGROUP, 0, (LPARAM)pGroup->hGroup);
    }
    else
    {
        EnsureGroupList(pGroup);
        if (pGroup->pList == NULL)
        {
            // Without a list the group cannot show anything: it goes again.
            for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
            {
                if (m_groups[i] == pGroup)
                {
                    m_groups.RemoveAt(i);
                    break;
                }
            }
            for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
            {
                Group* pOther = (Group*)m_groups[i];
                // Uses the record's present order rather than nAt, because the sort above may have
                // moved it.
                pOther->info.nOrder = SHBOrderAfterDelete(pOther->info.nOrder, pGroup->info.nOrder);
            }
            FreeDescriptor(pGroup->info.pDescriptor);
            FreeGroup(pGroup);
            return 0;
        }
    }
    CalculateBoundRects();
    Invalidate(FALSE);
    return pGroup->hGroup;
}

// Takes a group out in a fixed order: the owner may refuse, edits and drags on it end, the orders
// close up, the child is hidden and told, and only then is the record freed and any state naming
// it cleared. If it was the expanded group, a neighbour takes over.
BOOL COXShortcutBar::DeleteGroup(HSHBGROUP hGroup)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL)
        return FALSE;
    if (SendSHBNotify(SHBN_DELETEGROUP, hGroup) != 0)
        return FALSE;
    // A rename of the group or of one of its items ends unsaved.
    if (m_hEditGroup == hGroup && m_edit.IsEditing())
        m_edit.FinishEdit(FALSE);
    if (pGroup->pList != NULL && pGroup->pList->GetEditControl()->IsEditing())
        pGroup->pList->GetEditControl()->FinishEdit(FALSE);
    if (m_hDragGroup == hGroup || m_hDropTargetGroup == hGroup)
        EndHeaderDrag(CPoint(0, 0), FALSE);
    // Both are needed after the record has been freed.
    int nOrder = pGroup->info.nOrder;
    BOOL bExpanded = m_hExpandedGroup == hGroup;
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pOther = (Group*)m_groups[i];
        if (pOther != pGroup)
            pOther->info.nOrder = SHBOrderAfterDelete(pOther->info.nOrder, nOrder);
    }
    // Done while the record is still in m_groups, because GetGroupChildWnd finds the window
    // through it. A supplied window gets the message too, and stays alive but hidden.
    CWnd* pChild = GetGroupChildWnd(hGroup);
    if (pChild != NULL && ::IsWindow(pChild->m_hWnd))
    {
        pChild->ShowWindow(SW_HIDE);
        pChild->SendMessage(SHBM_DELETESHBGROUP, 0, (LPARAM)hGroup);
    }
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        if (m_groups[i] == pGroup)
        {
            m_groups.RemoveAt(i);
            break;
        }
    }
    if (pGroup->info.nMask & SHBIF_DESCRIPTOR)
        FreeDescriptor(pGroup->info.pDescriptor);
    FreeGroup(pGroup);
    // States that could still name the group are set to 0. The two drag states are missing here
    // because EndHeaderDrag above has already cleared them.
    HSHBGROUP* pStates[] = {&m_hHotGroup, &m_hPressedGroup, &m_hContextMenuGroup, &m_hSuspectDragGroup,
                            &m_hHoverGroup, &m_hEditGroup};
    for (size_t i = 0; i < sizeof(pStates) / sizeof(pStates[0]); i++)
    {
        if (*pStates[i] == hGroup)
            *pStates[i] = 0;
    }
    if (bExpanded)
    {
        // Zeroed first so that ExpandGroup finds no old group and does not try to animate from the
        // deleted one. The group that came next now has the freed order; if the last one was
        // deleted there is none, and the group at order 0 opens. The owner may refuse that too,
        // leaving no group expanded.
        m_hExpandedGroup = 0;
        Group* pNext = GroupByOrder(nOrder);
        if (pNext == NULL)
            pNext = GroupByOrder(0);
        if (pNext != NULL)
            ExpandGroup(pNext->hGroup);
    }
    CalculateBoundRects();
    Invalidate(FALSE);
    return TRUE;
}

BOOL COXShortcutBar::DeleteAllGroups()
{
    BOOL bAll = TRUE;
    // Each round deletes the first group whose deletion is not refused and starts over, since the
    // array has shifted. With A, B, C and B refused, the rounds remove A, then C after asking
    // about B, and the third finds only B and ends with FALSE. The owner can thus be asked about B
    // more than once.
    while (GetGroupCount() > 0)
    {
        // By order, so a refused group does not stop the others.
        BOOL bDeleted = FALSE;
        for (INT_PTR i = 0; i < m_groups.GetSize() && !bDeleted; i++)
            bDeleted = DeleteGroup(((Group*)m_groups[i])->hGroup);
        if (!bDeleted)
        {
            bAll = FALSE;
            break;
        }
    }
    return bAll;
}

// ---------------------------------------------------------------------------
// Group information.

BOOL COXShortcutBar::GetGroupInfo(HSHBGROUP hGroup, OXSHBGroupInfo* pInfo, BOOL bSubstitute)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || pInfo == NULL)
        return FALSE;
    // The mask says which fields are wanted. Unless bSubstitute is set it is cut down at the end
    // to the fields the group really has, so the caller can tell a set value from an empty one.
    UINT nMask = pInfo->nMask;
    const OXSHBGroupInfo& own = pGroup->info;
    if (nMask & SHBIF_TEXT)
    {
        if (pInfo->pszText != NULL && pInfo->nTextMax > 0)
            lstrcpynA(pInfo->pszText, GetGroupText(hGroup), pInfo->nTextMax);
        else
        {
            // Without a buffer the caller gets the record's own text. It must not free or change
            // it, and the pointer holds until the text is set again or the group is deleted.
            pInfo->pszText = own.pszText;
            pInfo->nTextMax = own.nTextMax;
        }
    }
    // With bSubstitute an unset field is filled as the bar would use it: -1 for no image, the
    // normal image for the expanded one, SHB_LARGEICON for the view.
    if (nMask & SHBIF_IMAGE)
        pInfo->nImage = bSubstitute ? GetGroupImage(hGroup) : own.nImage;
    if (nMask & SHBIF_IMAGEEXPANDED)
        pInfo->nImageExpanded = bSubstitute ? GetGroupImageExpanded(hGroup) : own.nImageExpanded;
    if (nMask & SHBIF_PARAM)
        pInfo->lParam = own.lParam;
    if (nMask & SHBIF_ORDER)
        pInfo->nOrder = own.nOrder;
    if (nMask & SHBIF_VIEW)
        pInfo->nView = bSubstitute ? GetGroupView(hGroup) : own.nView;
    if (nMask & SHBIF_DESCRIPTOR)
        pInfo->pDescriptor = (own.nMask & SHBIF_DESCRIPTOR) ? own.pDescriptor : NULL;
    if (nMask & SHBIF_CHILDWND)
        pInfo->hwndChild = own.hwndChild;
    // Only what the group has set, unless defaults are asked for.
    if (!bSubstitute)
        pInfo->nMask = nMask & (own.nMask | SHBIF_ORDER);
    return TRUE;
}

// The one place where group settings change; the other setters fill a struct and come here.
// bReplace matters for the descriptor alone: TRUE swaps the whole descriptor, FALSE merges the
// given fields into the existing one.
BOOL COXShortcutBar::SetGroupInfo(HSHBGROUP hGroup, const OXSHBGroupInfo* pInfo, BOOL bReplace)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || pInfo == NULL)
        return FALSE;
    int nImages = m_pImageList != NULL ? m_pImageList->GetImageCount() : -1;
    if (!SHBValidateGroupInfo(pInfo, nImages, GetGroupCount(), FALSE, m_hWnd))
        return FALSE;
    UINT nMask = pInfo->nMask;
    // Text comes first because it can fail for lack of memory, and a failure here leaves the group
    // unchanged.
    if ((nMask & SHBIF_TEXT) && !CopyGroupText(pGroup, pInfo->pszText))
        return FALSE;
    if (nMask & SHBIF_IMAGE)
        pGroup->info.nImage = pInfo->nImage;
    if (nMask & SHBIF_IMAGEEXPANDED)
        pGroup->info.nImageExpanded = pInfo->nImageExpanded;
    if (nMask & SHBIF_PARAM)
        pGroup->info.lParam = pInfo->lParam;
    if (nMask & SHBIF_VIEW)
        pGroup->info.nView = pInfo->nView;
    // Marks only the plain values as set. Text, order, descriptor and child window look after
    // their own bits.
    pGroup->info.nMask |= nMask & (SHBIF_IMAGE | SHBIF_IMAGEEXPANDED | SHBIF_PARAM | SHBIF_VIEW);
    if (nMask & SHBIF_ORDER)
        SetGroupOrder(hGroup, pInfo->nOrder);
    if (nMask & SHBIF_DESCRIPTOR)
    {
        // NULL removes the descriptor. With an old one and no bReplace the fields are merged, so
        // SetGroupBkColor keeps a text colour set earlier. Otherwise a new copy is made before the
        // old one is freed, so that running out of memory leaves the old one in use.
        OXSHBDescriptor* pOld = (pGroup->info.nMask & SHBIF_DESCRIPTOR) ? pGroup->info.pDescriptor : NULL;
        if (pInfo->pDescriptor == NULL)
        {
            FreeDescriptor(pOld);
            pGroup->info.pDescriptor = NULL;
            pGroup->info.nMask &= ~SHBIF_DESCRIPTOR;
        }
        else if (pOld != NULL && !bReplace)
            SHBCopyDescriptor(pOld, pInfo->pDescriptor);
        else
        {
            OXSHBDescriptor* pNew = OwnDescriptor(pInfo->pDescriptor);
            if (pNew != NULL)
            {
                FreeDescriptor(pOld);
                pGroup->info.pDescriptor = pNew;
                pGroup->info.nMask |= SHBIF_DESCRIPTOR;
            }
        }
        RefreshTextFont(pGroup);
    }
    if ((nMask & SHBIF_CHILDWND) && pInfo->hwndChild != pGroup->info.hwndChild)
    {
        // The old window is hidden before hwndChild is overwritten, as GetGroupChildWnd would
        // afterwards return the new one and the old would stay on screen.
        CWnd* pOldChild = GetGroupChildWnd(hGroup);
        if (pOldChild != NULL)
            pOldChild->ShowWindow(SW_HIDE);
        pGroup->info.hwndChild = pInfo->hwndChild;
        if (pInfo->hwndChild != NULL)
        {
            pGroup->info.nMask |= SHBIF_CHILDWND;
            ::SendMessageA(pInfo->hwndChild, SHBM_SETSHBGROUP, 0, (LPARAM)hGroup);
        }
        else
        {
            // Back to a list of its own.
            pGroup->info.nMask &= ~SHBIF_CHILDWND;
            // The bar's own list is kept while a supplied window takes its place, so coming back
            // finds it with its items; one is created only if the group never had any.
            EnsureGroupList(pGroup);
        }
        ShowExpandedChild();
    }
    if (nMask & (SHBIF_ORDER | SHBIF_DESCRIPTOR))
        CalculateBoundRects();
    // Sent after everything is stored, so a child that reads its settings back from the bar sees
    // the new values.
    NotifyChild(pGroup, SHBM_GROUPINFOCHANGED, (LPARAM)nMask);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    return TRUE;
}

LPCSTR COXShortcutBar::GetGroupText(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    // An unknown group or one without text gives an empty string, not NULL, so results can go to
    // strcmp and DrawText unchecked.
    if (pGroup == NULL || (pGroup->info.nMask & SHBIF_TEXT) == 0 || pGroup->info.pszText == NULL)
        return "";
    return pGroup->info.pszText;
}

int COXShortcutBar::GetGroupImage(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != NULL && (pGroup->info.nMask & SHBIF_IMAGE) ? pGroup->info.nImage : -1;
}

int COXShortcutBar::GetGroupImageExpanded(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    // An expanded image of -1 counts as none, and the normal image is used in its place, or -1 if
    // that is missing too.
    if (pGroup != NULL && (pGroup->info.nMask & SHBIF_IMAGEEXPANDED) && pGroup->info.nImageExpanded >= 0)
        return pGroup->info.nImageExpanded;
    return GetGroupImage(hGroup);
}

int COXShortcutBar::GetGroupOrder(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != NULL ? pGroup->info.nOrder : -1;
}

int COXShortcutBar::GetGroupView(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    // A stored view of 0 is treated as unset and reads as SHB_LARGEICON.
    if (pGroup == NULL || (pGroup->info.nMask & SHBIF_VIEW) == 0 || pGroup->info.nView == 0)
        return SHB_LARGEICON;
    return pGroup->info.nView;
}

LPARAM COXShortcutBar::GetGroupData(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != NULL && (pGroup->info.nMask & SHBIF_PARAM) ? pGroup->info.lParam : 0;
}

// A supplied window wins over the bar's own list, even if both exist. The CWnd for it may be a
// temporary object, so use the pointer at once and do not store it.
CWnd* COXShortcutBar::GetGroupChildWnd(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL)
        return NULL;
    if (pGroup->info.hwndChild != NULL)
        return CWnd::FromHandle(pGroup->info.hwndChild);
    return pGroup->pList;
}

COXSHBListCtrl* COXShortcutBar::GetGroupListCtrl(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != NULL ? pGroup->pList : NULL;
}

COLORREF COXShortcutBar::GetGroupBkColor(HSHBGROUP hGroup) const
{
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_CLRBACKGROUND);
    if (p != NULL)
        return p->clrBackground;
    // The cast is needed because asking for the skin may create the private one.
    COXShortcutBar* pThis = const_cast<COXShortcutBar*>(this);
    return pThis->GetShortcutBarSkin()->GetGroupBkColor(pThis);
}

COLORREF COXShortcutBar::GetGroupTextColor(HSHBGROUP hGroup) const
{
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_CLRTEXT);
    if (p != NULL)
        return p->clrText;
    COXShortcutBar* pThis = const_cast<COXShortcutBar*>(this);
    return pThis->GetShortcutBarSkin()->GetGroupTextColor(pThis);
}

COLORREF COXShortcutBar::GetGroupHeaderBkColor(HSHBGROUP hGroup) const
{
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_CLRHEADERBACKGROUND);
    // Header colours fall back to the system's button colours, unlike the group colours above,
    // which fall back to the skin.
    return p != NULL ? p->clrHeaderBackground : COXToolkitSeam::Get()->GetSysColor(COLOR_BTNFACE);
}

COLORREF COXShortcutBar::GetGroupHeaderTextColor(HSHBGROUP hGroup) const
{
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_CLRHEADERTEXT);
    return p != NULL ? p->clrHeaderText : COXToolkitSeam::Get()->GetSysColor(COLOR_BTNTEXT);
}

UINT COXShortcutBar::GetGroupHeaderTextFormat(HSHBGROUP hGroup) const
{
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_HEADERTEXTFORMAT);
    return p != NULL ? p->nHeaderTextFormat : SHB_HEADERFORMAT;
}

int COXShortcutBar::GetGroupHeaderHeight(HSHBGROUP hGroup) const
{
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_HEADERHEIGHT);
    return p != NULL ? p->nHeaderHeight : SHB_HEADERHEIGHT;
}

BOOL COXShortcutBar::GetGroupTextFont(HSHBGROUP hGroup, LOGFONTA* pLF) const
{
    CFont* pFont = GetGroupTextFontObject(hGroup);
    return pFont != NULL && pLF != NULL && pFont->GetLogFont(pLF) != 0;
}

// Fills pLF from the descriptor or else from the bar's font. DrawHeader and EditGroupHeader both
// use it, so the rename edit gets the group's header font.
BOOL COXShortcutBar::GetGroupHeaderTextFont(HSHBGROUP hGroup, LOGFONTA* pLF) const
{
    if (pLF == NULL)
        return FALSE;
    const OXSHBDescriptor* p = Descriptor(hGroup, SHBDM_HEADERTEXTFONT);
    if (p != NULL)
    {
        *pLF = p->lfHeader;
        return TRUE;
    }
    return const_cast<CFont&>(m_font).GetLogFont(pLF) != 0;
}

// Looks for the item font in the descriptor, then in a supplied child window, then in the bar. The
// bar's own list is not asked, since it takes its font from here. The result stays the property of
// its holder and must not be deleted.
CFont* COXShortcutBar::GetGroupTextFontObject(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup != NULL && pGroup->pTextFont != NULL)
        return pGroup->pTextFont;
    // The group's own child window may carry a font of its own.
    if (pGroup != NULL && pGroup->info.hwndChild != NULL)
    {
        HFONT hFont = (HFONT)::SendMessageA(pGroup->info.hwndChild, WM_GETFONT, 0, 0);
        if (hFont != NULL)
            return CFont::FromHandle(hFont);
    }
    return const_cast<CFont*>(&m_font);
}

BOOL COXShortcutBar::HasGroupBkColor(HSHBGROUP hGroup) const
{
    return Descriptor(hGroup, SHBDM_CLRBACKGROUND) != NULL;
}

// The rectangle of the last layout, or of the current step during an animation; empty for an
// unknown group.
CRect COXShortcutBar::GetGroupHeaderRect(HSHBGROUP hGroup) const
{
    Group* pGroup = FindGroupRecord(hGroup);
    return pGroup != NULL ? pGroup->rectHeader : CRect(0, 0, 0, 0);
}

BOOL COXShortcutBar::SetGroupText(HSHBGROUP hGroup, LPCSTR lpszText)
{
    OXSHBGroupInfo info;
    ::ZeroMemory(&info, sizeof(info));
    info.nMask = SHBIF_TEXT;
    info.pszText = (LPSTR)lpszText;
    return SetGroupInfo(hGroup, &info);
}

// Moves one group and shifts those it passes. From 1 to 3, the groups at 2 and 3 become 1 and 2;
// from 3 to 1, those at 1 and 2 become 2 and 3. The numbers thus stay without gaps, which
// CalculateBoundRects relies on. nOrder must lie from 0 to count - 1.
BOOL COXShortcutBar::SetGroupOrder(HSHBGROUP hGroup, int nOrder)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || nOrder < 0 || nOrder >= GetGroupCount())
        return FALSE;
    int nOld = pGroup->info.nOrder;
    if (nOld == nOrder)
        return TRUE;
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pOther = (Group*)m_groups[i];
        if (pOther == pGroup)
            continue;
        int n = pOther->info.nOrder;
        if (nOld < nOrder && n > nOld && n <= nOrder)
            pOther->info.nOrder--;
        else if (nOld > nOrder && n >= nOrder && n < nOld)
            pOther->info.nOrder++;
    }
    pGroup->info.nOrder = nOrder;
    CalculateBoundRects();
    Invalidate(FALSE);
    return TRUE;
}

BOOL COXShortcutBar::SetGroupView(HSHBGROUP hGroup, int nView)
{
    if (nView < 0 || nView >= 4)
        return FALSE;
    // Handle 0 means all groups. The call stands before "&& bAll" so that a failure for one group
    // does not skip the rest.
    if (hGroup == 0)
    {
        BOOL bAll = TRUE;
        for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
            bAll = SetGroupView(((Group*)m_groups[i])->hGroup, nView) && bAll;
        return bAll;
    }
    OXSHBGroupInfo info;
    ::ZeroMemory(&info, sizeof(info));
    info.nMask = SHBIF_VIEW;
    info.nView = nView;
    return SetGroupInfo(hGroup, &info);
}

BOOL COXShortcutBar::SetGroupDescriptor(HSHBGROUP hGroup, const OXSHBDescriptor* pDescriptor)
{
    if (hGroup == 0)
    {
        BOOL bAll = TRUE;
        for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
            bAll = SetGroupDescriptor(((Group*)m_groups[i])->hGroup, pDescriptor) && bAll;
        return bAll;
    }
    // Replaces the whole descriptor, so fields missing from the new one go back to their defaults,
    // and NULL takes the descriptor away. The two colour setters below pass FALSE instead and
    // leave the other fields alone.
    return SetGroupDescriptorInfo(hGroup, pDescriptor, TRUE);
}

BOOL COXShortcutBar::SetGroupDescriptorInfo(HSHBGROUP hGroup, const OXSHBDescriptor* pDescriptor, BOOL bReplace)
{
    OXSHBGroupInfo info;
    ::ZeroMemory(&info, sizeof(info));
    info.nMask = SHBIF_DESCRIPTOR;
    info.pDescriptor = (OXSHBDescriptor*)pDescriptor;
    return SetGroupInfo(hGroup, &info, bReplace);
}

BOOL COXShortcutBar::SetGroupBkColor(HSHBGROUP hGroup, COLORREF clr)
{
    OXSHBDescriptor descriptor;
    ::ZeroMemory(&descriptor, sizeof(descriptor));
    descriptor.clrBackground = clr;
    descriptor.nMask = SHBDM_CLRBACKGROUND;
    return SetGroupDescriptorInfo(hGroup, &descriptor, FALSE);
}

BOOL COXShortcutBar::SetGroupTextColor(HSHBGROUP hGroup, COLORREF clr)
{
    OXSHBDescriptor descriptor;
    ::ZeroMemory(&descriptor, sizeof(descriptor));
    descriptor.clrText = clr;
    descriptor.nMask = SHBDM_CLRTEXT;
    return SetGroupDescriptorInfo(hGroup, &descriptor, FALSE);
}

// ---------------------------------------------------------------------------
// Finding and sorting.

BOOL COXShortcutBar::CompareGroups(HSHBGROUP hGroup, const OXSHBGroupInfo* pInfo) const
{
    // Compares only the fields named in the mask, so an empty mask matches any group. An unset
    // image compares as -1 and unset data as 0.
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || pInfo == NULL)
        return FALSE;
    UINT nMask = pInfo->nMask;
    if ((nMask & SHBIF_TEXT) && strcmp(GetGroupText(hGroup), pInfo->pszText != NULL ? pInfo->pszText : "") != 0)
        return FALSE;
    if ((nMask & SHBIF_IMAGE) && GetGroupImage(hGroup) != pInfo->nImage)
        return FALSE;
    if ((nMask & SHBIF_IMAGEEXPANDED) && pGroup->info.nImageExpanded != pInfo->nImageExpanded)
        return FALSE;
    if ((nMask & SHBIF_PARAM) && GetGroupData(hGroup) != pInfo->lParam)
        return FALSE;
    if ((nMask & SHBIF_ORDER) && pGroup->info.nOrder != pInfo->nOrder)
        return FALSE;
    if ((nMask & SHBIF_VIEW) && pGroup->info.nView != pInfo->nView)
        return FALSE;
    // Descriptors are compared by address, not by content: only the pointer obtained from
    // GetGroupInfo matches, not an equal copy.
    if ((nMask & SHBIF_DESCRIPTOR) && pGroup->info.pDescriptor != pInfo->pDescriptor)
        return FALSE;
    if ((nMask & SHBIF_CHILDWND) && pGroup->info.hwndChild != pInfo->hwndChild)
        return FALSE;
    return TRUE;
}

// With several matches the group inserted earliest wins, whatever its place on screen.
HSHBGROUP COXShortcutBar::FindGroup(const OXSHBGroupInfo* pInfo) const
{
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        if (CompareGroups(pGroup->hGroup, pInfo))
            return pGroup->hGroup;
    }
    return 0;
}

HSHBGROUP COXShortcutBar::FindGroupByOrder(int nOrder) const
{
    Group* pGroup = GroupByOrder(nOrder);
    return pGroup != NULL ? pGroup->hGroup : 0;
}

// Passed to SortGroups with the bar as lParamSort, because the comparison gets handles and needs
// the bar to find the texts. strcmp compares bytes, so "Zoo" sorts before "apple".
int CALLBACK COXShortcutBar::CompareGroupText(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    COXShortcutBar* pBar = (COXShortcutBar*)lParamSort;
    return strcmp(pBar->GetGroupText((HSHBGROUP)lParam1), pBar->GetGroupText((HSHBGROUP)lParam2));
}

// A bubble sort over the order numbers; the array itself does not move. C, A, B becomes A, C, B
// and then A, B, C in the first pass, and the second pass finds nothing to swap and ends. A
// negative nDirection reverses the result.
BOOL COXShortcutBar::SortGroups(PFNSHBCOMPARE pfnCompare, LPARAM lParamSort, int nDirection)
{
    int nCount = GetGroupCount();
    if (pfnCompare == NULL || nCount < 2 || nDirection == 0)
        return FALSE;
    BOOL bSwapped = TRUE;
    while (bSwapped)
    {
        bSwapped = FALSE;
        for (int nOrder = 0; nOrder < nCount - 1; nOrder++)
        {
            Group* pA = GroupByOrder(nOrder);
            Group* pB = GroupByOrder(nOrder + 1);
            if (pA == NULL || pB == NULL)
                continue;
            // Only a strict difference swaps, so equal groups keep their order and the loop ends.
            // pfnCompare must be consistent: one that puts A after B and also B after A would keep
            // it running.
            if (pfnCompare((LPARAM)pA->hGroup, (LPARAM)pB->hGroup, lParamSort) * nDirection > 0)
            {
                pA->info.nOrder = nOrder + 1;
                pB->info.nOrder = nOrder;
                bSwapped = TRUE;
            }
        }
    }
    if (m_hWnd != NULL)
    {
        CalculateBoundRects();
        Invalidate(FALSE);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout and expansion.

void COXShortcutBar::CalculateBoundRects()
{
    // Emptied first, so that an early return leaves no child area behind for hit tests and
    // painting.
    m_rectChildWnd.SetRectEmpty();
    int nCount = GetGroupCount();
    if (nCount == 0 || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    int* pHeights = new (std::nothrow) int[nCount];
    CRect* pRects = new (std::nothrow) CRect[nCount];
    if (pHeights == NULL || pRects == NULL)
    {
        delete[] pHeights;
        delete[] pRects;
        return;
    }
    // Both arrays are indexed by order, as the headers are laid out from top to bottom, so each
    // group is fetched by order and not by its index in m_groups.
    for (int nOrder = 0; nOrder < nCount; nOrder++)
    {
        Group* pGroup = GroupByOrder(nOrder);
        pHeights[nOrder] = pGroup != NULL ? GetGroupHeaderHeight(pGroup->hGroup) : SHB_HEADERHEIGHT;
    }
    // With no group expanded, GetGroupOrder returns -1 for handle 0, and that is what the layout
    // receives. It fills the header rectangles and the area left for the child.
    SHBLayoutHeaders(rcClient, pHeights, nCount, GetGroupOrder(m_hExpandedGroup), pRects, m_rectChildWnd);
    for (int nOrder = 0; nOrder < nCount; nOrder++)
    {
        Group* pGroup = GroupByOrder(nOrder);
        if (pGroup != NULL)
            pGroup->rectHeader = pRects[nOrder];
    }
    delete[] pHeights;
    delete[] pRects;
    // The child window follows at once, so callers need not move it themselves.
    ShowExpandedChild();
}

// Shows the expanded group's child in the child area and hides the others. If there is no room for
// it the expanded one is hidden as well.
void COXShortcutBar::ShowExpandedChild()
{
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        CWnd* pChild = GetGroupChildWnd(pGroup->hGroup);
        if (pChild == NULL || !::IsWindow(pChild->m_hWnd))
            continue;
        if (pGroup->hGroup == m_hExpandedGroup && !m_rectChildWnd.IsRectEmpty())
        {
            // Moved without redraw and then invalidated, so the child paints once in its new
            // place. Neither this nor SW_SHOWNA activates it, so expanding a group does not take
            // the focus away.
            pChild->SetWindowPos(NULL, m_rectChildWnd.left, m_rectChildWnd.top, m_rectChildWnd.Width(),
                                 m_rectChildWnd.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            pChild->ShowWindow(SW_SHOWNA);
            pChild->Invalidate(FALSE);
        }
        else if (pChild->IsWindowVisible())
            pChild->ShowWindow(SW_HIDE);
    }
}

// Slides the headers between the old and the new group while the old child shrinks. From order 1
// to 3, headers 2 and 3 move up and the child loses height at the bottom; from 3 to 1, headers 2
// and 3 move down and it loses height at the top. The rectangles are provisional: ExpandGroup
// computes the final ones afterwards.
void COXShortcutBar::AnimateExpand(Group* pOld, Group* pNew)
{
    int o = pOld->info.nOrder, n = pNew->info.nOrder;
    int nHeight = m_rectChildWnd.Height();
    int k = nHeight / SHB_ANIMSTEP;
    int steps[SHB_MAXANIMFRAMES];
    int nFrames = SHBAnimationSchedule(nHeight, steps, SHB_MAXANIMFRAMES);
    // A child area lower than one SHB_ANIMSTEP is not animated; this also keeps k from being 0 in
    // the division for the pause below.
    if (o < 0 || k <= 0 || nFrames == 0)
        return;
    int nLow = o < n ? o : n, nHigh = o < n ? n : o;
    CRect rcOldChild = m_rectChildWnd;
    CWnd* pOldChild = GetGroupChildWnd(pOld->hGroup);
    for (int f = 0; f < nFrames; f++)
    {
        int nStep = steps[f];
        // Collects where the moving headers were and where they are now, so that one repaint
        // removes the old picture and draws the new.
        CRect rcRedraw(0, 0, 0, 0);
        for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
        {
            Group* pGroup = (Group*)m_groups[i];
            if (pGroup->info.nOrder <= nLow || pGroup->info.nOrder > nHigh)
                continue;
            rcRedraw.UnionRect(&rcRedraw, &pGroup->rectHeader);
            pGroup->rectHeader.OffsetRect(0, o < n ? -nStep : nStep);
            rcRedraw.UnionRect(&rcRedraw, &pGroup->rectHeader);
        }
        if (o < n)
            rcOldChild.bottom -= nStep;
        else
            rcOldChild.top += nStep;
        // Keeps the height from turning negative if the steps add up to more than the child had.
        if (rcOldChild.bottom < rcOldChild.top)
            rcOldChild.bottom = rcOldChild.top;
        if (pOldChild != NULL && ::IsWindow(pOldChild->m_hWnd))
            pOldChild->SetWindowPos(NULL, rcOldChild.left, rcOldChild.top, rcOldChild.Width(), rcOldChild.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // Painted at once, because no messages are handled inside this loop and an ordinary
        // invalidate would show nothing until it ends. The pause is 100 / k milliseconds, 10 for k
        // = 10, so a taller area gets shorter pauses.
        RedrawWindow(&rcRedraw, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ::Sleep((DWORD)(100 / k));
    }
}

// Closes the old group and opens hGroup. The owner can refuse with SHBN_GROUPEXPANDING, and hears
// SHBN_GROUPEXPANDED once the layout is done. A group that is already open counts as success and
// sends nothing.
BOOL COXShortcutBar::ExpandGroup(HSHBGROUP hGroup)
{
    StopHoverTimer();
    Group* pNew = FindGroupRecord(hGroup);
    if (pNew == NULL)
        return FALSE;
    if (hGroup == m_hExpandedGroup)
        return TRUE;
    if (SendSHBNotify(SHBN_GROUPEXPANDING, hGroup) != 0)
        return FALSE;
    Group* pOld = FindGroupRecord(m_hExpandedGroup);
    if ((m_dwBarStyle & SHBS_ANIMATEEXPAND) && pOld != NULL && !m_rectChildWnd.IsRectEmpty())
        AnimateExpand(pOld, pNew);
    // Switched after the animation, which still moves the old group's child, and before the
    // layout, which gives the child area to the group named here.
    m_hExpandedGroup = hGroup;
    CalculateBoundRects();
    if (pOld != NULL)
    {
        CWnd* pOldChild = GetGroupChildWnd(pOld->hGroup);
        if (pOldChild != NULL && ::IsWindow(pOldChild->m_hWnd))
            pOldChild->ShowWindow(SW_HIDE);
    }
    Invalidate(FALSE);
    ShowExpandedChild();
    SendSHBNotify(SHBN_GROUPEXPANDED, hGroup);
    return TRUE;
}

HSHBGROUP COXShortcutBar::HeaderAt(CPoint point) const
{
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        if (pGroup->rectHeader.PtInRect(point))
            return pGroup->hGroup;
    }
    return 0;
}

// Headers are tested before the child area. A point on the child returns the expanded group, so
// the flag is needed to tell it from a hit on that group's header. pnFlags may be NULL.
HSHBGROUP COXShortcutBar::HitTest(CPoint point, int* pnFlags) const
{
    HSHBGROUP hGroup = HeaderAt(point);
    int nFlags = SHB_NOWHERE;
    if (hGroup != 0)
        nFlags = SHB_ONHEADER;
    else if (m_rectChildWnd.PtInRect(point))
    {
        nFlags = SHB_ONCHILD;
        hGroup = m_hExpandedGroup;
    }
    if (pnFlags != NULL)
        *pnFlags = nFlags;
    return hGroup;
}

// ---------------------------------------------------------------------------
// Painting.

void COXShortcutBar::RedrawHeader(HSHBGROUP hGroup)
{
    // Does nothing for 0 or an unknown group, so callers can pass a former state without testing
    // it.
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup != NULL && m_hWnd != NULL)
        InvalidateRect(&pGroup->rectHeader, FALSE);
}

void COXShortcutBar::FillBackground(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    GetShortcutBarSkin()->FillBackground(pDC, rcClient, this, HasGroupBkColor(m_hExpandedGroup),
                                         GetGroupBkColor(m_hExpandedGroup));
}

// Fills the background around headers and child, then draws each header in a bitmap of its own and
// copies it over in one go, which keeps it from flickering.
void COXShortcutBar::OnPaint()
{
    CPaintDC dc(this);
    int nSaved = dc.SaveDC();
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
        dc.ExcludeClipRect(&((Group*)m_groups[i])->rectHeader);
    if (!m_rectChildWnd.IsRectEmpty())
        dc.ExcludeClipRect(&m_rectChildWnd);
    FillBackground(&dc);
    // Undoes the exclusions; with them in place the headers could not be drawn at all.
    dc.RestoreDC(nSaved);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    {
        Group* pGroup = (Group*)m_groups[i];
        CRect rc = pGroup->rectHeader;
        CRect rcMeet;
        if (rc.IsRectEmpty() || !rcMeet.IntersectRect(&rc, &dc.m_ps.rcPaint))
            continue;
        CBitmap bitmap;
        if (!bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
            continue;
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        DrawHeaderAtOrigin(&dcMem, pGroup->hGroup, rc.Size());
        dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before it goes out of scope, since GDI does not
        // delete a bitmap that is still selected.
        dcMem.SelectObject(pOld);
    }
}

// Draws one header into rcItem, unless the owner answers SHBN_DRAWHEADER with nonzero, having
// drawn it itself. itemID carries the group handle. The dragged header gets inverted colours.
void COXShortcutBar::DrawHeader(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HSHBGROUP hGroup = (HSHBGROUP)lpDrawItemStruct->itemID;
    if (SendSHBNotify(SHBN_DRAWHEADER, hGroup, -1, (LPARAM)lpDrawItemStruct) != 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rc = lpDrawItemStruct->rcItem;
    BOOL bDragged = hGroup == m_hDragGroup;
    COLORREF crBack = GetGroupHeaderBkColor(hGroup);
    COLORREF crFill = bDragged ? SHBInvertColor(crBack) : crBack;
    pDC->FillSolidRect(&rc, crFill);

    // Without the flat style a header is raised at all times. With it, the frame appears while the
    // header is hot or pressed, and is sunken only when both hold, so dragging the cursor off a
    // pressed header raises it again.
    BOOL bFrame = TRUE, bSunken = FALSE;
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON)
    {
        BOOL bHot = hGroup == m_hHotGroup, bPressed = hGroup == m_hPressedGroup;
        bFrame = bHot || bPressed;
        bSunken = bHot && bPressed;
    }
    if (bFrame)
    {
        COLORREF crLight = SHBLightColor(crFill), crDark = SHBDarkColor(crFill);
        CRect rcFrame = rc;
        // Two nested one-pixel frames make a border two pixels thick.
        for (int i = 0; i < 2; i++)
        {
            if (bSunken)
                pDC->Draw3dRect(&rcFrame, crDark, crLight);
            else
                pDC->Draw3dRect(&rcFrame, crLight, crDark);
            rcFrame.DeflateRect(1, 1);
        }
    }
    CRect rcText = rc;
    rcText.DeflateRect(4, 2);
    int nImage = hGroup == m_hExpandedGroup ? GetGroupImageExpanded(hGroup) : GetGroupImage(hGroup);
    if (m_pImageList != NULL && nImage >= 0 && nImage < m_pImageList->GetImageCount())
    {
        int cx = 0, cy = 0;
        m_pImageList->GetIconSize(cx, cy);
        // Centred vertically in the header: 16 high in a header of 20 starts 2 below the top. The
        // text then begins 2 to the right of the image.
        ImageList_Draw(m_pImageList->m_hImageList, nImage, pDC->GetSafeHdc(), rcText.left,
                       rc.top + (rc.Height() - cy) / 2, ILD_TRANSPARENT);
        rcText.left += cx + 2;
    }
    LOGFONTA lf;
    GetGroupHeaderTextFont(hGroup, &lf);
    if ((m_dwBarStyle & SHBS_BOLDEXPANDEDGROUP) && hGroup == m_hExpandedGroup)
        lf.lfWeight = SHBBoldWeight(lf.lfWeight);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF crText = GetGroupHeaderTextColor(hGroup);
    COLORREF crOldText = pDC->SetTextColor(bDragged ? SHBInvertColor(crText) : crText);
    pDC->DrawText(GetGroupText(hGroup), -1, &rcText, GetGroupHeaderTextFormat(hGroup));
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);

    // The drop target of a header drag gets a frame and a small arrow; the dragged header itself
    // does not.
    if (hGroup == m_hDropTargetGroup && m_hDragGroup != 0 && hGroup != m_hDragGroup)
    {
        COLORREF crArrow = SHBArrowColor(crBack);
        CRect rcMark = rc;
        rcMark.DeflateRect(4, 4);
        pDC->Draw3dRect(&rcMark, crArrow, crArrow);
        CPen pen(PS_SOLID, 1, crArrow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The arrow points the way the dragged header would move: down if it comes from above the
        // target.
        BOOL bDown = GetGroupOrder(m_hDragGroup) < GetGroupOrder(hGroup);
        int x = rcMark.left + 4, yMid = (rcMark.top + rcMark.bottom) / 2;
        // LineTo leaves out its end point, so the lines are 7, 5, 3 and 1 pixels long. Going down
        // the rows they form a tip at the bottom; going up, a tip at the top.
        for (int i = 0; i < 4; i++)
        {
            int y = bDown ? yMid - 2 + i : yMid + 1 - i;
            pDC->MoveTo(x + i, y);
            pDC->LineTo(x + 7 - i, y);
        }
        pDC->SelectObject(pOldPen);
    }
}

void COXShortcutBar::DrawHeaderAtOrigin(CDC* pDC, HSHBGROUP hGroup, CSize size)
{
    // A DRAWITEMSTRUCT is used so that the owner can draw the header through SHBN_DRAWHEADER the
    // same way for the screen and for the drag image. The rectangle starts at 0, 0 because the
    // target is a bitmap of the header's size.
    DRAWITEMSTRUCT dis;
    ::ZeroMemory(&dis, sizeof(dis));
    dis.CtlID = (UINT)GetDlgCtrlID();
    dis.itemID = (UINT)hGroup;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_DEFAULT;
    dis.hwndItem = m_hWnd;
    dis.hDC = pDC->GetSafeHdc();
    dis.rcItem = CRect(0, 0, size.cx, size.cy);
    DrawHeader(&dis);
}

// Pictures the header for dragging; the caller owns the result. StartHeaderDrag sets m_hDragGroup
// first, so the picture comes out in the inverted colours. NULL means a drag without image, which
// the drag code allows for.
CImageList* COXShortcutBar::CreateGroupDragImage(HSHBGROUP hGroup)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || pGroup->rectHeader.IsRectEmpty())
        return NULL;
    CRect rc = pGroup->rectHeader;
    CClientDC dcClient(this);
    CDC dcMem;
    CBitmap bitmap;
    if (!dcMem.CreateCompatibleDC(&dcClient) || !bitmap.CreateCompatibleBitmap(&dcClient, rc.Width(), rc.Height()))
        return NULL;
    CBitmap* pOld = dcMem.SelectObject(&bitmap);
    DrawHeaderAtOrigin(&dcMem, hGroup, rc.Size());
    // An image list cannot take a bitmap that is still selected into a DC.
    dcMem.SelectObject(pOld);
    CImageList* pList = new (std::nothrow) CImageList;
    if (pList == NULL)
        return NULL;
    if (!pList->Create(rc.Width(), rc.Height(), ILC_COLOR24 | ILC_MASK, 1, 1) ||
        pList->Add((HBITMAP)bitmap.GetSafeHandle(), (HBITMAP)NULL) < 0)
    {
        delete pList;
        return NULL;
    }
    return pList;
}

// ---------------------------------------------------------------------------
// Mouse.

void COXShortcutBar::SetHotGroup(HSHBGROUP hGroup)
{
    if (hGroup == m_hHotGroup)
        return;
    HSHBGROUP hOld = m_hHotGroup;
    m_hHotGroup = hGroup;
    // Only the flat style draws the hot state, so the other styles need no repaint.
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON)
    {
        RedrawHeader(hOld);
        RedrawHeader(hGroup);
    }
}

void COXShortcutBar::ReleasePressedHeader()
{
    // The mouse is not captured by a plain press, so a release outside the window sends no message
    // here. Asking for the real button state on moves and timer ticks lets the header come up
    // again.
    if (m_hPressedGroup == 0 || SHBIsKeyDown(VK_LBUTTON))
        return;
    HSHBGROUP hOld = m_hPressedGroup;
    m_hPressedGroup = 0;
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON)
        RedrawHeader(hOld);
}

void COXShortcutBar::StopHoverTimer()
{
    if (m_bHoverTimer && m_hWnd != NULL)
        KillTimer(SHB_IDT_HOVER);
    m_bHoverTimer = FALSE;
    m_hHoverGroup = 0;
}

// Starts the wait after which a group under the cursor opens. Staying on the same header leaves
// the timer running, so the delay counts from the arrival and not from the last move; no header,
// or the expanded one, cancels it.
void COXShortcutBar::HoverOver(HSHBGROUP hGroup, UINT nDelay)
{
    if (hGroup == 0 || hGroup == m_hExpandedGroup)
        StopHoverTimer();
    else if (hGroup != m_hHoverGroup)
    {
        StopHoverTimer();
        // Set after StopHoverTimer, which clears it.
        m_hHoverGroup = hGroup;
        SetTimer(SHB_IDT_HOVER, nDelay);
        m_bHoverTimer = TRUE;
    }
}

void COXShortcutBar::StartHeaderDrag(HSHBGROUP hGroup, CPoint point)
{
    m_hDragGroup = hGroup;
    m_hDropTargetGroup = 0;
    if (m_dwBarStyle & SHBS_DRAWHEADERDRAGIMAGE)
    {
        m_pDragImage = CreateGroupDragImage(hGroup);
        if (m_pDragImage != NULL)
        {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            m_pDragImage->BeginDrag(0, m_ptDragOffset);
            // With NULL for the window the image is dragged over the whole screen, so this and
            // DragMove take screen coordinates.
            CImageList::DragEnter(NULL, ptScreen);
        }
    }
    // Keeps moves and the release coming while the cursor is outside the bar.
    SetCapture();
    SendSHBNotify(SHBN_BEGINDRAGHEADER, hGroup, -1, (LPARAM)&m_ptDragOffset);
    RedrawHeader(hGroup);
}

void COXShortcutBar::TrackHeaderDrag(CPoint point)
{
    if (m_pDragImage != NULL)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CImageList::DragMove(ptScreen);
    }
    HSHBGROUP hTarget = 0;
    // The expanded child's area is no drop target, so the overlap search is left out there.
    if (!m_rectChildWnd.PtInRect(point))
    {
        hTarget = HeaderAt(point);
        if (hTarget == 0)
        {
            // Off every header: the header the dragged one overlaps most.
            CRect rcDrag = GetGroupHeaderRect(m_hDragGroup);
            // Moves the rectangle to where the dragged header appears, with the grabbed point
            // under the cursor: grabbed at 10, 5 and now at 60, 105 it starts at 50, 100. Of equal
            // overlaps the first one found wins.
            rcDrag.OffsetRect(point.x - m_ptDragOffset.x - rcDrag.left, point.y - m_ptDragOffset.y - rcDrag.top);
            CRect rcClient;
            GetClientRect(&rcClient);
            CRect rcMeet;
            if (rcMeet.IntersectRect(&rcDrag, &rcClient))
            {
                long nBest = 0;
                for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
                {
                    Group* pGroup = (Group*)m_groups[i];
                    CRect rcOverlap;
                    if (!rcOverlap.IntersectRect(&rcDrag, &pGroup->rectHeader))
                        continue;
                    long nArea = (long)rcOverlap.Width() * rcOverlap.Height();
                    if (nArea > nBest)
                    {
                        nBest = nArea;
                        hTarget = pGroup->hGroup;
                    }
                }
            }
        }
    }
    if (hTarget != m_hDropTargetGroup)
    {
        HSHBGROUP hOld = m_hDropTargetGroup;
        m_hDropTargetGroup = hTarget;
        // The drag image is hidden while the headers repaint and UpdateWindow forces that paint
        // now; otherwise the image would restore an outdated background when it moves on.
        if (m_pDragImage != NULL)
            CImageList::DragShowNolock(FALSE);
        RedrawHeader(hOld);
        RedrawHeader(hTarget);
        UpdateWindow();
        if (m_pDragImage != NULL)
            CImageList::DragShowNolock(TRUE);
    }
    ::SetCursor(::LoadCursorA(NULL, hTarget == 0 || hTarget == m_hDragGroup ? IDC_NO : IDC_ARROW));
}

// Ends a drag by drop or by cancel. It returns at once if no drag runs, so capture loss, Escape,
// destruction and DeleteGroup can all call it unconditionally.
void COXShortcutBar::EndHeaderDrag(CPoint point, BOOL bDrop)
{
    (void)point;
    HSHBGROUP hDragged = m_hDragGroup, hTarget = m_hDropTargetGroup;
    if (hDragged == 0)
        return;
    // Cleared first: releasing the capture comes back here.
    m_hDragGroup = 0;
    m_hDropTargetGroup = 0;
    SHBFreeDragImage(m_pDragImage);
    SendSHBNotify(SHBN_BEGINDRAGHEADER, 0, -1, (LPARAM)&m_ptDragOffset);
    if (bDrop && hTarget != 0 && hTarget != hDragged &&
        SendSHBNotify(SHBN_DROPGROUP, hDragged, -1, (LPARAM)hTarget) == 0)
    {
        // Looked up again because the owner may have deleted either group while handling the
        // notification.
        Group* pDragged = FindGroupRecord(hDragged);
        Group* pTarget = FindGroupRecord(hTarget);
        if (pDragged != NULL && pTarget != NULL)
        {
            // A drop exchanges the two groups and leaves the rest in place: with three groups,
            // dragging 0 onto 2 gives the dragged one 2 and the target 0, and 1 stays.
            // SetGroupOrder shifts instead.
            int nOrder = pDragged->info.nOrder;
            pDragged->info.nOrder = pTarget->info.nOrder;
            pTarget->info.nOrder = nOrder;
            CalculateBoundRects();
        }
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate(FALSE);
}

// A running drag takes the move for itself. Otherwise the hot and pressed states are brought up to
// date before testing whether a drag begins, and last whether a group should open by hovering.
void COXShortcutBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_hDragGroup != 0)
    {
        TrackHeaderDrag(point);
        return;
    }
    HSHBGROUP hGroup = HeaderAt(point);
    SetHotGroup(hGroup);
    BOOL bLeftDown = (nFlags & MK_LBUTTON) != 0;
    if (!bLeftDown)
        ReleasePressedHeader();
    // A drag begins once the press timer has run out with the button still down on the header that
    // was pressed. Leaving that header during the press does not start one.
    if (hGroup != 0 && !m_bHeaderPressTimer && bLeftDown && hGroup == m_hSuspectDragGroup &&
        (m_dwBarStyle & SHBS_DISABLEDRAGDROPHEADER) == 0)
    {
        StartHeaderDrag(hGroup, point);
        return;
    }
    // While a header or an item is being renamed no group opens by itself, since that would move
    // the headers or hide the list under the edit.
    BOOL bRenaming = m_hEditGroup != 0;
    COXSHBListCtrl* pList = GetGroupListCtrl(m_hExpandedGroup);
    if (pList != NULL && pList->GetRenamedItem() >= 0)
        bRenaming = TRUE;
    if ((m_dwBarStyle & SHBS_AUTOEXPAND) && !bLeftDown && !bRenaming)
    {
        HoverOver(hGroup, m_nAutoExpandDelay);
    }
}

void COXShortcutBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    HSHBGROUP hGroup = HeaderAt(point);
    if (hGroup == 0)
        return;
    // Also reached by a double-click, so the second of two quick clicks acts as a press as well.
    m_hPressedGroup = hGroup;
    CRect rcHeader = GetGroupHeaderRect(hGroup);
    // Measured before ExpandGroup below may move the header away from the cursor.
    m_ptDragOffset = CPoint(point.x - rcHeader.left, point.y - rcHeader.top);
    // The flat style only shows the press here and expands on release, so the user can still move
    // off the header; the other style expands right away.
    if (m_dwBarStyle & SHBS_FLATGROUPBUTTON)
        RedrawHeader(hGroup);
    else
        ExpandGroup(hGroup);
    if ((m_dwBarStyle & SHBS_DISABLEDRAGDROPHEADER) == 0)
    {
        m_hSuspectDragGroup = hGroup;
        SetTimer(SHB_IDT_HEADERPRESS, kHeaderPressDelay);
        m_bHeaderPressTimer = TRUE;
    }
}

void COXShortcutBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_hSuspectDragGroup = 0;
    if (m_hDragGroup != 0)
    {
        EndHeaderDrag(point, TRUE);
        return;
    }
    // Cleared before the redraw, so that the header is painted released.
    HSHBGROUP hPressed = m_hPressedGroup;
    m_hPressedGroup = 0;
    // Counts as a click only if the button comes up on the header it went down on.
    if ((m_dwBarStyle & SHBS_FLATGROUPBUTTON) && hPressed != 0 && HeaderAt(point) == hPressed)
    {
        if (hPressed != m_hExpandedGroup)
            ExpandGroup(hPressed);
        else
            RedrawHeader(hPressed);
    }
    else if (hPressed != 0)
        RedrawHeader(hPressed);
}

void COXShortcutBar::OnTimer(UINT_PTR nIDEvent)
{
    // The poll timer ticks every half second, so a release missed outside the window is noticed
    // even without a mouse move.
    ReleasePressedHeader();
    switch (nIDEvent)
    {
    case SHB_IDT_HEADERPRESS:
        KillTimer(SHB_IDT_HEADERPRESS);
        m_bHeaderPressTimer = FALSE;
        break;
    case SHB_IDT_HOVER:
    {
        HSHBGROUP hHover = m_hHoverGroup;
        KillTimer(SHB_IDT_HOVER);
        m_bHoverTimer = FALSE;
        // The cursor may have left since the timer started, so its place is checked again before
        // the group opens.
        CPoint point = SHBCursorPos();
        ScreenToClient(&point);
        if (hHover != 0 && HeaderAt(point) == hHover)
            ExpandGroup(hHover);
        m_hHoverGroup = 0;
        break;
    }
    case SHB_IDT_HOTPOLL:
    {
        // During a header drag the hot state stays as it is.
        if (m_hDragGroup != 0)
            break;
        CPoint ptScreen = SHBCursorPos();
        CPoint point = ptScreen;
        ScreenToClient(&point);
        // Nothing tells the bar that the mouse has left it, so the poll does. The window under the
        // cursor is compared too, because another window may cover the header at that point.
        SetHotGroup(::WindowFromPoint(ptScreen) == m_hWnd ? HeaderAt(point) : 0);
        break;
    }
    default:
        Default();
        break;
    }
}

void COXShortcutBar::OnSize()
{
    CalculateBoundRects();
    ShowExpandedChild();
    Invalidate(FALSE);
}

// Runs while the window still exists, as the timers and the drag need it. The bar's own drop
// target is revoked only if it was registered for this window; one supplied by the owner is left
// to the owner.
void COXShortcutBar::OnDestroy()
{
    KillTimer(SHB_IDT_HEADERPRESS);
    KillTimer(SHB_IDT_HOVER);
    KillTimer(SHB_IDT_HOTPOLL);
    m_bHeaderPressTimer = m_bHoverTimer = m_bHotTimer = FALSE;
    EndHeaderDrag(CPoint(0, 0), FALSE);
    if (m_dropTarget.GetRegisteredWindow() == m_hWnd)
        m_dropTarget.Revoke();
}

// ---------------------------------------------------------------------------
// Renaming.

BOOL COXShortcutBar::CreateEditControl()
{
    // Creates the hidden edit once. StartEdit needs an existing window because it takes parent and
    // id from it.
    if (m_edit.m_hWnd != NULL)
        return TRUE;
    return m_edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kEditID);
}

// Starts renaming a header in place. A rename already running is saved first. It fails if the
// style does not allow it, the owner refuses, or the header is not wholly inside the window.
BOOL COXShortcutBar::EditGroupHeader(HSHBGROUP hGroup)
{
    Group* pGroup = FindGroupRecord(hGroup);
    if (pGroup == NULL || (m_dwBarStyle & SHBS_EDITHEADERS) == 0)
        return FALSE;
    if (m_edit.IsEditing())
        m_edit.FinishEdit(TRUE);
    if (SendSHBNotify(SHBN_BEGINGROUPEDIT, hGroup, -1, (LPARAM)GetGroupText(hGroup)) != 0)
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcHeader = pGroup->rectHeader;
    if (rcHeader.IsRectEmpty() || rcHeader.left < rcClient.left || rcHeader.top < rcClient.top ||
        rcHeader.right > rcClient.right || rcHeader.bottom > rcClient.bottom)
        return FALSE;
    LOGFONTA lf;
    GetGroupHeaderTextFont(hGroup, &lf);
    CFont font;
    font.CreateFontIndirect(&lf);
    OXSHBEditInfo info;
    ::ZeroMemory(&info, sizeof(info));
    info.nMask = SHBEIF_TEXT | SHBEIF_RECTDISPLAY | SHBEIF_STYLE | SHBEIF_SELRANGE | SHBEIF_FONT;
    info.lpszText = GetGroupText(hGroup);
    info.rectDisplay = rcHeader;
    info.dwStyle = WS_BORDER | ES_AUTOHSCROLL;
    // 0 to -1 selects the whole text, so typing replaces it.
    info.nSelStart = 0;
    info.nSelEnd = -1;
    info.pFont = &font;
    // Set before the start so that an end message always finds its group; taken back if the edit
    // does not start.
    m_hEditGroup = hGroup;
    if (!m_edit.StartEdit(&info))
    {
        m_hEditGroup = 0;
        return FALSE;
    }
    return TRUE;
}

void COXShortcutBar::OnEndEdit(BOOL bSave)
{
    HSHBGROUP hGroup = m_hEditGroup;
    // Cleared whatever the outcome, because OnMouseMove takes a nonzero value for a running rename
    // and holds back auto-expansion. The text can still be read below, since the edit hides only
    // after this notification.
    m_hEditGroup = 0;
    if (!bSave || FindGroupRecord(hGroup) == NULL)
        return;
    CString strText;
    m_edit.GetWindowText(strText);
    // The owner sees the new text before it is stored, and a nonzero answer discards it.
    if (SendSHBNotify(SHBN_ENDGROUPEDIT, hGroup, -1, (LPARAM)(LPCSTR)strText) != 0)
        return;
    SetGroupText(hGroup, strText);
    RedrawHeader(hGroup);
}

BOOL COXShortcutBar::EditGroupItem(HSHBGROUP hGroup, int nItem)
{
    COXSHBListCtrl* pList = GetGroupListCtrl(hGroup);
    Group* pGroup = FindGroupRecord(hGroup);
    // Refused while a supplied window covers the group, even if the bar's own list still exists
    // behind it.
    if (pList == NULL || pGroup == NULL || pGroup->info.hwndChild != NULL)
        return FALSE;
    return pList->EditLabel(nItem) != NULL;
}

// ---------------------------------------------------------------------------
// Context menu and commands.

BOOL COXShortcutBar::BuildContextMenu(CMenu* pMenu, CPoint ptScreen)
{
    // An expansion by hover timer while the menu is open would change the group the menu is about.
    StopHoverTimer();
    CPoint point = ptScreen;
    ScreenToClient(&point);
    int nFlags = SHB_NOWHERE;
    HSHBGROUP hGroup = HitTest(point, &nFlags);
    // On a header the menu is about that group, elsewhere about the expanded one. The handle is
    // kept because the remove and rename commands arrive after the menu has closed.
    if (nFlags != SHB_ONHEADER)
        hGroup = m_hExpandedGroup;
    m_hContextMenuGroup = hGroup;
    BOOL bEdit = (m_dwBarStyle & SHBS_EDITHEADERS) != 0;
    if (bEdit)
        pMenu->AppendMenu(MF_STRING, ID_SHB_ADDNEWGROUP, SHBString(IDS_OX_SHB_ADDNEWGROUP, "Add New Group"));
    if (hGroup != 0)
    {
        if (bEdit)
            pMenu->AppendMenu(MF_SEPARATOR);
        // The check mark follows the expanded group and not the clicked one, as the two view
        // commands change the expanded group.
        BOOL bLarge = GetGroupView(m_hExpandedGroup) == SHB_LARGEICON;
        pMenu->AppendMenu(MF_STRING | (bLarge ? MF_CHECKED : 0), ID_SHB_LARGEICON,
                          SHBString(IDS_OX_SHB_LARGEICON, "Large Icons"));
        pMenu->AppendMenu(MF_STRING | (bLarge ? 0 : MF_CHECKED), ID_SHB_SMALLICON,
                          SHBString(IDS_OX_SHB_SMALLICON, "Small Icons"));
        if (bEdit)
        {
            pMenu->AppendMenu(MF_SEPARATOR);
            pMenu->AppendMenu(MF_STRING, ID_SHB_REMOVEGROUP, SHBString(IDS_OX_SHB_REMOVEGROUP, "Remove Group"));
            pMenu->AppendMenu(MF_STRING, ID_SHB_RENAMEGROUP, SHBString(IDS_OX_SHB_RENAMEGROUP, "Rename Group"));
        }
    }
    OXSHBContextMenuInfo info;
    info.pMenu = pMenu;
    info.pShortcutBar = this;
    info.hGroup = hGroup;
    info.x = ptScreen.x;
    info.y = ptScreen.y;
    // A click on the child lets it add its own entries; after that the owner gets the finished
    // menu and can suppress it with a nonzero answer.
    if (nFlags == SHB_ONCHILD)
    {
        CWnd* pChild = GetGroupChildWnd(m_hExpandedGroup);
        if (pChild != NULL && ::IsWindow(pChild->m_hWnd))
            pChild->SendMessage(SHBM_POPULATECONTEXTMENU, 0, (LPARAM)&info);
    }
    if (SendSHBNotify(SHBN_CONTEXTMENU, hGroup, -1, (LPARAM)&info) != 0)
        return FALSE;
    return pMenu->GetMenuItemCount() > 0;
}

void COXShortcutBar::TrackContextMenu(CMenu* pMenu, CPoint ptScreen)
{
    pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void COXShortcutBar::OnContextMenu(CPoint ptScreen)
{
    // Windows sends -1, -1 when the menu was asked for from the keyboard; it then opens at the
    // cursor.
    if (ptScreen.x == -1 && ptScreen.y == -1)
        ptScreen = SHBCursorPos();
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    if (BuildContextMenu(&menu, ptScreen))
        TrackContextMenu(&menu, ptScreen);
}

// TRUE means the id belongs to the bar, even if there was nothing to do, so that the command is
// not passed on to others.
BOOL COXShortcutBar::RunCommand(UINT nID)
{
    switch (nID)
    {
    case ID_SHB_LARGEICON:
    case ID_SHB_SMALLICON:
    {
        int nView = nID == ID_SHB_LARGEICON ? SHB_LARGEICON : SHB_SMALLICON;
        if (m_hExpandedGroup != 0 && GetGroupView(m_hExpandedGroup) != nView)
        {
            SetGroupView(m_hExpandedGroup, nView);
            ShowExpandedChild();
        }
        return TRUE;
    }
    case ID_SHB_ADDNEWGROUP:
    {
        HSHBGROUP hGroup = InsertGroup("");
        if (hGroup == 0)
            return TRUE;
        // The first group of an empty bar is opened at once. The layout must be current before
        // EditGroupHeader, which puts the edit on the header's rectangle.
        if (GetGroupCount() == 1)
            ExpandGroup(hGroup);
        else
            CalculateBoundRects();
        EditGroupHeader(hGroup);
        return TRUE;
    }
    case ID_SHB_REMOVEGROUP:
        DeleteGroup(m_hContextMenuGroup);
        return TRUE;
    case ID_SHB_RENAMEGROUP:
        EditGroupHeader(m_hContextMenuGroup);
        return TRUE;
    case ID_SHB_REMOVEITEM:
    case ID_SHB_RENAMEITEM:
    {
        Group* pGroup = FindGroupRecord(m_hExpandedGroup);
        if (pGroup == NULL || pGroup->info.hwndChild != NULL || pGroup->pList == NULL)
            return TRUE;
        COXSHBListCtrl* pList = pGroup->pList;
        // If no item is hot by the time the command arrives, the one that was hot last is taken.
        // The range check covers an item that has gone since.
        int nItem = pList->GetHotItem() >= 0 ? pList->GetHotItem() : pList->GetLastHotItem();
        if (nItem < 0 || nItem >= pList->GetItemCount())
            return TRUE;
        if (nID == ID_SHB_REMOVEITEM)
            pList->DeleteItem(nItem);
        else
        {
            // The item is scrolled fully into view first, so the edit has a visible place to
            // appear.
            pList->EnsureVisible(nItem, FALSE);
            pList->EditLabel(nItem);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Offers a command to the parent first, then to the bar itself, its message map, the expanded
// child and finally the application. The parent can thus override the bar's own commands.
BOOL COXShortcutBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* pParent = GetParent();
    if (pParent != NULL && !IsShortcutBar(pParent) && pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Relies on the command ids from ID_SHB_LARGEICON to ID_SHB_RENAMEITEM being consecutive.
    if (nID >= ID_SHB_LARGEICON && nID <= ID_SHB_RENAMEITEM)
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            pCmdUI->Enable(TRUE);
            int nView = GetGroupView(m_hExpandedGroup);
            if (nID == ID_SHB_LARGEICON || nID == ID_SHB_SMALLICON)
                pCmdUI->SetCheck(nView == (nID == ID_SHB_LARGEICON ? SHB_LARGEICON : SHB_SMALLICON));
            return TRUE;
        }
        // With pHandlerInfo the caller asks who would handle the command, so it must not be run.
        if (nCode == CN_COMMAND && pHandlerInfo == NULL)
            return RunCommand(nID);
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWnd* pChild = GetGroupChildWnd(m_hExpandedGroup);
    if (pChild != NULL && !IsShortcutBar(pChild) && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------
// Tooltips, drops and the message switch.

INT_PTR COXShortcutBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const
{
    // Reports a header as a tool whose id is the group handle. The text is left to a callback,
    // which comes back as a notification with that id, so the owner is asked only when a tip is
    // about to show.
    if ((m_dwBarStyle & SHBS_INFOTIP) == 0)
        return -1;
    HSHBGROUP hGroup = HeaderAt(point);
    if (hGroup == 0)
        return -1;
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hGroup;
        pTI->rect = GetGroupHeaderRect(hGroup);
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return (INT_PTR)hGroup;
}

BOOL COXShortcutBar::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    HSHBGROUP hGroup = (HSHBGROUP)pNMHDR->idFrom;
    // An id that is no group belongs to some other tool, and FALSE leaves it to others.
    if (FindGroupRecord(hGroup) == NULL)
        return FALSE;
    OXSHBTipInfo tip;
    ::ZeroMemory(&tip, sizeof(tip));
    SendSHBNotify(SHBN_GETHEADERINFOTIP, hGroup, -1, (LPARAM)&tip);
    SHBAnswerTipRequest(pNMHDR, tip);
    *pResult = 0;
    return TRUE;
}

COleDropTarget* COXShortcutBar::GetDropTarget()
{
    COleDropTarget* pTarget = NULL;
    // The owner must both answer nonzero and store a pointer; otherwise the bar's own target is
    // used.
    if (SendSHBNotify(SHBN_GETDROPTARGET, 0, -1, (LPARAM)&pTarget) != 0 && pTarget != NULL)
        return pTarget;
    return &m_dropTarget;
}

DROPEFFECT COXShortcutBar::OnDragOver(OXDROPTARGETINFO* pInfo)
{
    if (SendSHBNotify(SHBN_DRAGOVER, 0, -1, (LPARAM)pInfo) != 0)
        return (DROPEFFECT)pInfo->dwResult;
    if (m_dwBarStyle & SHBS_DISABLEDROPITEM)
        return DROPEFFECT_NONE;
    HSHBGROUP hGroup = HeaderAt(CPoint(pInfo->x, pInfo->y));
    // Headers accept no drop themselves, but resting on one opens its group so the item can be
    // dropped in there. The wait is a quarter of the usual: 800 / 4 = 200 milliseconds with the
    // initial setting.
    HoverOver(hGroup, m_nAutoExpandDelay / 4);
    return DROPEFFECT_NONE;
}

void COXShortcutBar::OnDragLeave(OXDROPTARGETINFO* pInfo)
{
    if (SendSHBNotify(SHBN_DRAGLEAVE, 0, -1, (LPARAM)pInfo) != 0)
        return;
    StopHoverTimer();
}

LRESULT COXShortcutBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The base class has finished creation by now; -1 means that it failed and the window will
        // not live.
        if (lResult != -1)
            SetUp();
        return lResult;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Nothing is erased, as OnPaint covers the background itself; erasing first would flicker.
        return TRUE;
    case WM_NCHITTEST:
        // The whole window counts as client area, so the mouse messages reach the handlers below
        // wherever the cursor is on it.
        return HTCLIENT;
    case WM_SIZE:
        CWnd::WindowProc(message, wParam, lParam);
        OnSize();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove((UINT)wParam, CPoint(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown((UINT)wParam, CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp((UINT)wParam, CPoint(lParam));
        return 0;
    case WM_TIMER:
        OnTimer((UINT_PTR)wParam);
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(CPoint(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse to another window cancels a drag. After a drop this does nothing,
        // because EndHeaderDrag clears the drag group before it releases the capture.
        if ((HWND)lParam != m_hWnd)
            EndHeaderDrag(CPoint(0, 0), FALSE);
        break;
    case WM_CANCELMODE:
        EndHeaderDrag(CPoint(0, 0), FALSE);
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_hDragGroup != 0)
        {
            EndHeaderDrag(CPoint(0, 0), FALSE);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Before the base class, while timers and drop target can still be released.
        OnDestroy();
        break;
    case WM_NOTIFY:
    {
        LRESULT lResult = 0;
        if (SHBOnChildNotify(this, (NMHDR*)lParam, &lResult))
            return lResult;
        break;
    }
    case WM_OX_DRAGENTER:
    case WM_OX_DRAGOVER:
    {
        OXDROPTARGETINFO* pInfo = (OXDROPTARGETINFO*)lParam;
        // The effect travels back in dwResult; the return value only says that the message was
        // handled.
        pInfo->dwResult = OnDragOver(pInfo);
        return 1;
    }
    case WM_OX_DRAGLEAVE:
        OnDragLeave((OXDROPTARGETINFO*)lParam);
        return 1;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
