// A stack of group headers of which one at a time is expanded; the space
// below its header shows the group's child window, by default a list of
// icons (COXSHBListCtrl). Groups can be added, removed, renamed in place,
// reordered by dragging their headers, sorted, coloured and given fonts.
// Everything the bar does is told to its owner (else its parent) through
// WM_NOTIFY with an OXSHBNotify; most of it the owner may refuse.
#pragma once
#include "framework/CWnd.h"
#include "framework/CFont.h"
#include "framework/CImageList.h"
#include "framework/CPtrArray.h"
#include "toolkit/docking/COXSHBRenameEdit.h"
#include "toolkit/docking/OXShortcutBarDefs.h"
#include "toolkit/docking/OXShortcutBarLayout.h"
#include "toolkit/skins/COXMessageDropTarget.h"

class COXSHBListCtrl;
class COXShortcutBarSkin;
class CMenu;
class CDC;

class COXShortcutBar : public CWnd
{
    DECLARE_DYNCREATE(COXShortcutBar)
public:
    COXShortcutBar();
    virtual ~COXShortcutBar();

    BOOL Create(CWnd* pParentWnd, const RECT& rect, DWORD dwBarStyle = SHBS_DEFAULT,
                UINT nID = 0xFFFF, DWORD dwStyle = WS_CHILD | WS_VISIBLE);

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwBarStyle);
    CImageList* GetImageList() const { return m_pImageList; }
    CImageList* SetImageList(CImageList* pImageList);
    CSize GetScrollButtonSize() const { return m_sizeScrollButton; }
    UINT GetScrollingDelay() const { return m_nScrollingDelay; }
    UINT GetAutoScrollingDelay() const { return m_nAutoScrollingDelay; }
    UINT GetAutoExpandDelay() const { return m_nAutoExpandDelay; }
    CRect GetChildWndRect() const { return m_rectChildWnd; }
    COXShortcutBarSkin* GetShortcutBarSkin();

    // Groups.
    HSHBGROUP InsertGroup(const OXSHBGroupInfo* pInfo);
    HSHBGROUP InsertGroup(LPCSTR lpszText, int nOrder = SHBI_LAST, int nImage = -1, int nImageExpanded = -1,
                          LPARAM lParam = 0, int nView = 0, HWND hwndChild = NULL);
    BOOL DeleteGroup(HSHBGROUP hGroup);
    BOOL DeleteAllGroups();
    int GetGroupCount() const { return (int)m_groups.GetSize(); }
    BOOL GetGroupInfo(HSHBGROUP hGroup, OXSHBGroupInfo* pInfo, BOOL bSubstitute = FALSE);
    BOOL SetGroupInfo(HSHBGROUP hGroup, const OXSHBGroupInfo* pInfo, BOOL bReplace = FALSE);

    LPCSTR GetGroupText(HSHBGROUP hGroup) const;
    int GetGroupImage(HSHBGROUP hGroup) const;
    int GetGroupImageExpanded(HSHBGROUP hGroup) const;
    int GetGroupOrder(HSHBGROUP hGroup) const;
    int GetGroupView(HSHBGROUP hGroup) const;
    LPARAM GetGroupData(HSHBGROUP hGroup) const;
    // The group's child window, else its list.
    CWnd* GetGroupChildWnd(HSHBGROUP hGroup) const;
    COXSHBListCtrl* GetGroupListCtrl(HSHBGROUP hGroup) const;
    COLORREF GetGroupBkColor(HSHBGROUP hGroup) const;
    COLORREF GetGroupTextColor(HSHBGROUP hGroup) const;
    COLORREF GetGroupHeaderBkColor(HSHBGROUP hGroup) const;
    COLORREF GetGroupHeaderTextColor(HSHBGROUP hGroup) const;
    UINT GetGroupHeaderTextFormat(HSHBGROUP hGroup) const;
    int GetGroupHeaderHeight(HSHBGROUP hGroup) const;
    BOOL GetGroupTextFont(HSHBGROUP hGroup, LOGFONTA* pLF) const;
    BOOL GetGroupHeaderTextFont(HSHBGROUP hGroup, LOGFONTA* pLF) const;
    // The item font as an object (the bar keeps it).
    CFont* GetGroupTextFontObject(HSHBGROUP hGroup) const;
    // Whether the group's background colour is its own (its descriptor's).
    BOOL HasGroupBkColor(HSHBGROUP hGroup) const;
    CRect GetGroupHeaderRect(HSHBGROUP hGroup) const;

    BOOL SetGroupText(HSHBGROUP hGroup, LPCSTR lpszText);
    BOOL SetGroupOrder(HSHBGROUP hGroup, int nOrder);
    // hGroup 0: all groups.
    BOOL SetGroupView(HSHBGROUP hGroup, int nView);
    BOOL SetGroupDescriptor(HSHBGROUP hGroup, const OXSHBDescriptor* pDescriptor);
    BOOL SetGroupBkColor(HSHBGROUP hGroup, COLORREF clr);
    BOOL SetGroupTextColor(HSHBGROUP hGroup, COLORREF clr);

    HSHBGROUP FindGroup(const OXSHBGroupInfo* pInfo) const;
    HSHBGROUP FindGroupByOrder(int nOrder) const;
    BOOL SortGroups(PFNSHBCOMPARE pfnCompare, LPARAM lParamSort, int nDirection = 1);
    // The text comparison of SHBI_SORT (lParamSort: the bar).
    static int CALLBACK CompareGroupText(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    BOOL ExpandGroup(HSHBGROUP hGroup);
    HSHBGROUP GetExpandedGroup() const { return m_hExpandedGroup; }
    HSHBGROUP HitTest(CPoint point, int* pnFlags) const;
    HSHBGROUP GetHotGroup() const { return m_hHotGroup; }
    HSHBGROUP GetDragGroup() const { return m_hDragGroup; }
    HSHBGROUP GetDropTargetGroup() const { return m_hDropTargetGroup; }
    HSHBGROUP GetEditGroup() const { return m_hEditGroup; }
    BOOL IsRenamingHeader() const { return m_hEditGroup != 0; }
    COXSHBRenameEdit* GetEditControl() { return &m_edit; }

    BOOL EditGroupHeader(HSHBGROUP hGroup);
    BOOL EditGroupItem(HSHBGROUP hGroup, int nItem);

    // The context menu for a point (screen): fills pMenu, remembers the
    // group; FALSE when the owner refused it or it stayed empty.
    BOOL BuildContextMenu(CMenu* pMenu, CPoint ptScreen);
    // Shows a built menu at the point.
    void TrackContextMenu(CMenu* pMenu, CPoint ptScreen);

    // Sends pNotify to the owner (else the parent) with the bar's id.
    LRESULT SendSHBNotification(OXSHBNotify* pNotify);
    LRESULT SendSHBNotify(UINT nCode, HSHBGROUP hGroup, int nItem = -1, LPARAM lParam = 0);

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreSubclassWindow();

    // Virtual slots, in order.
    virtual CImageList* CreateGroupDragImage(HSHBGROUP hGroup);
    virtual void DrawHeader(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void FillBackground(CDC* pDC);
    virtual BOOL CreateEditControl();
    virtual BOOL CreateListControl(HSHBGROUP hGroup, COXSHBListCtrl* pList);
    virtual COXSHBListCtrl* NewListControl();
    virtual void CalculateBoundRects();
    virtual HSHBGROUP GetUniqueGroupHandle();
    virtual BOOL CompareGroups(HSHBGROUP hGroup, const OXSHBGroupInfo* pInfo) const;
    virtual COleDropTarget* GetDropTarget();
    virtual DROPEFFECT OnDragOver(OXDROPTARGETINFO* pInfo);
    virtual void OnDragLeave(OXDROPTARGETINFO* pInfo);

protected:
    struct Group
    {
        HSHBGROUP hGroup;
        OXSHBGroupInfo info;
        COXSHBListCtrl* pList;
        CRect rectHeader;
        CFont* pTextFont;   // made from the descriptor's item font
    };

    DWORD m_dwBarStyle;
    CPtrArray m_groups;        // Group*
    CPtrArray m_descriptors;   // OXSHBDescriptor* the bar allocated
    HSHBGROUP m_nLastHandle;
    CRect m_rectChildWnd;
    CImageList* m_pImageList;
    CFont m_font;
    int m_nGroupMargin;
    CRect m_rectChildMargins;
    CSize m_sizeScrollButton;
    UINT m_nScrollingDelay;
    UINT m_nAutoScrollingDelay;
    UINT m_nAutoExpandDelay;
    HSHBGROUP m_hExpandedGroup;
    HSHBGROUP m_hHotGroup;
    HSHBGROUP m_hPressedGroup;
    HSHBGROUP m_hDragGroup;
    HSHBGROUP m_hDropTargetGroup;
    HSHBGROUP m_hEditGroup;
    HSHBGROUP m_hContextMenuGroup;
    HSHBGROUP m_hSuspectDragGroup;
    CPoint m_ptDragOffset;
    HSHBGROUP m_hHoverGroup;
    BOOL m_bHeaderPressTimer;
    BOOL m_bHoverTimer;
    BOOL m_bHotTimer;
    CImageList* m_pDragImage;
    COXSHBRenameEdit m_edit;
    COXMessageDropTarget m_dropTarget;
    COXShortcutBarSkin* m_pPrivateSkin;
    BOOL m_bCreating;
    BOOL m_bSetUp;

    Group* FindGroupRecord(HSHBGROUP hGroup) const;
    Group* GroupByOrder(int nOrder) const;
    void FreeGroup(Group* pGroup);
    const OXSHBDescriptor* Descriptor(HSHBGROUP hGroup, UINT nField) const;
    OXSHBDescriptor* OwnDescriptor(const OXSHBDescriptor* pSource);
    void FreeDescriptor(OXSHBDescriptor* pDescriptor);
    void DefaultDescriptor(OXSHBDescriptor* pDescriptor) const;
    void RefreshTextFont(Group* pGroup);
    BOOL CopyGroupText(Group* pGroup, LPCSTR lpszText);
    void NotifyChild(Group* pGroup, UINT message, LPARAM lParam);
    void EnsureGroupList(Group* pGroup);
    void SetUp();
    void ShowExpandedChild();
    void RedrawHeader(HSHBGROUP hGroup);
    // Draws the header of hGroup into pDC from its origin, as big as size.
    void DrawHeaderAtOrigin(CDC* pDC, HSHBGROUP hGroup, CSize size);
    // The group's descriptor set through SetGroupInfo (replacing or merged field by field).
    BOOL SetGroupDescriptorInfo(HSHBGROUP hGroup, const OXSHBDescriptor* pDescriptor, BOOL bReplace);
    void AnimateExpand(Group* pOld, Group* pNew);
    HSHBGROUP HeaderAt(CPoint point) const;
    CWnd* GetNotifyTarget() const;

    // Mouse and timers.
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnContextMenu(CPoint ptScreen);
    void OnSize();
    void OnDestroy();
    void OnEndEdit(BOOL bSave);
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
    template <class TOwner>
    friend BOOL SHBOnChildNotify(TOwner* pOwner, NMHDR* pNMHDR, LRESULT* pResult);
    void StartHeaderDrag(HSHBGROUP hGroup, CPoint point);
    void TrackHeaderDrag(CPoint point);
    void EndHeaderDrag(CPoint point, BOOL bDrop);
    void ReleasePressedHeader();
    void StopHoverTimer();
    // The mouse is over header hGroup (0: none) during a move or a drag: the hover timer
    // runs for nDelay toward expanding it, unless it is the expanded one.
    void HoverOver(HSHBGROUP hGroup, UINT nDelay);
    BOOL RunCommand(UINT nID);
    void SetHotGroup(HSHBGROUP hGroup);
};
