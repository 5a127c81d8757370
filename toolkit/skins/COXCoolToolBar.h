// The toolkit's toolbar: a docking toolbar drawn by the current toolbar
// skin, which evens out what the common-control versions draw differently,
// hosts child controls on separators (from a process-wide table of control
// templates) and can drag itself into the toolkit's dock bars when the main
// window allows it.
#pragma once
#include "framework/CArray.h"
#include "framework/CMap.h"
#include "framework/CString.h"
#include "toolkit/skins/CMFCToolBar.h"
#include "toolkit/skins/COXMessageDropSource.h"
#include "toolkit/skins/COXMessageDropTarget.h"
#include "toolkit/skins/COXToolbarStateRecords.h"
#include "toolkit/skins/OXCustomButtonDescriptor.h"

class COXToolbarSkin;
class COXCustomButton;
class CDockBar;

// Asks the main window whether bars may run the toolkit's own drag docking;
// a window that does not answer (0) keeps the framework's.
const UINT WM_OX_QUERYTOOLBARDRAG = 0x45C;

// Indexes of the twelve state colours.
enum OXTBStateColor
{
    OXTB_DEFAULTTEXT, OXTB_HOTTEXT, OXTB_SELECTEDTEXT, OXTB_CHECKEDTEXT,
    OXTB_DEFAULTBK, OXTB_HOTBK, OXTB_SELECTEDBK, OXTB_CHECKEDBK,
    OXTB_DEFAULTBORDER, OXTB_HOTBORDER, OXTB_SELECTEDBORDER, OXTB_CHECKEDBORDER,
    OXTB_STATECOLORCOUNT
};
// A state colour that leaves the choice to the control.
const COLORREF OXTB_COLOR_DEFAULT = 0xFF000000;

// The owner hears of every customise step through WM_NOTIFY with this record;
// a nonzero reply to a menu command stops the toolbar's own action.
const UINT OXTBN_CUSTOMIZE = 32899;
const int OXTBCN_SELECTIONCHANGED = 32892;
struct OXTBCUSTOMIZENOTIFY
{
    NMHDR hdr;
    int nCustomizeEventID;
    int nParam;
};

// Commands of the customise menu.
const UINT ID_OXTB_DELETE = 32893;
const UINT ID_OXTB_APPEARANCE = 32894;
const UINT ID_OXTB_IMAGEONLY = 32895;
const UINT ID_OXTB_IMAGEANDTEXT = 32896;
const UINT ID_OXTB_SEPARATORBEFORE = 32897;
const UINT ID_OXTB_SEPARATORAFTER = 32898;

typedef CMap<UINT, UINT, OXCustomButtonDescriptor, const OXCustomButtonDescriptor&> COXTemplateMap;
typedef CMap<int, int, OXCustomButtonDescriptor, const OXCustomButtonDescriptor&> COXCustomControlMap;

class COXCoolToolBar : public CMFCToolBar
{
    DECLARE_DYNAMIC(COXCoolToolBar)
public:
    COXCoolToolBar();
    virtual ~COXCoolToolBar();

    // Framework operations.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    // Flat (and on new common controls transparent, borderless and with
    // separately drawn drop-down arrows), and registered as a drop target.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);

    // Customisation and saved state.
    virtual BOOL IsCustomizable(BOOL bAdvanced) const;
    virtual BOOL SaveToolbarState(LPCSTR lpszSubKey, LPCSTR lpszValueName, BOOL bProperties = TRUE);
    virtual BOOL LoadToolbarState(LPCSTR lpszSubKey, LPCSTR lpszValueName, BOOL bProperties = TRUE);
    virtual void ShowCustomizeMenu(int nIndex, int x, int y);
    // The customise menu of button nIndex (the caller destroys it).
    HMENU BuildCustomizeMenu(int nIndex);
    // Runs one customise command on the selected button, unless the owner
    // answers its notification with nonzero.
    void OnCustomizeCommand(UINT nID);
    LRESULT NotifyCustomize(int nCustomizeEventID, int nParam = 0);
    int SelectButton(int nIndex);
    // Customise mode is in force while set and the bar is customisable in
    // the advanced sense; leaving it clears the selection.
    void SetCustomizeMode(BOOL bCustomizeMode);
    BOOL GetCustomizeMode() const { return m_bCustomizeMode; }
    // The buttons the system's customise dialog offers (copied).
    BOOL SetCustomizableButtons(const UINT* pIDs, int nCount);
    int GetCustomizableButtonCount() const { return m_nCustomizableButtons; }
    void SetTextType(UINT nFirstID, UINT nLastID, int nTextType);
    int GetTextType() const { return m_nTextType; }
    CString GetSavedButtonText(UINT nID) const;
    void SetSavedButtonText(UINT nID, LPCSTR lpszText);
    // The text a command shows for a text type (0 to 2, 4); FALSE when
    // nothing is to be set (type 2 without a main menu).
    static BOOL TextOfType(UINT nID, int nTextType, CString& strText);
    // Whether the template record was written or read in this run; tests
    // clear both.
    static BOOL GetTemplatesSaved() { return s_bTemplatesSaved; }
    static BOOL GetTemplatesLoaded() { return s_bTemplatesLoaded; }
    static void ResetTemplateFlags();

    virtual COXMessageDropSource* GetDropSource();
    virtual COXMessageDropTarget* GetDropTarget() { return &m_dropTarget; }

    // Layout over a copy of the buttons; the framework's wrapping and
    // sizing run on these widths and sizes.
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual CSize CalcSize(TBBUTTON* pData, int nCount);
    using CMFCToolBar::WrapToolBar;
    using CMFCToolBar::SizeToolBar;

    // Drawing through the skin.
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    virtual void DrawSeparator(CDC* pDC, CRect& rect);
    virtual void DrawIcon(CDC* pDC, CRect& rect);
    virtual void DrawCustomizeFrame(CDC* pDC, const CRect& rect);
    // Room a derived class takes on each side of the client area (left,
    // top, right, bottom) and draws in DrawExtraNonClient.
    virtual CRect GetExtraNonClientRect(BOOL bHorz);
    virtual void DrawExtraNonClient(CDC* pDC);

    virtual void RepositionCustomControls(BOOL bFloating);
    virtual void OnDockSideChanged(DWORD dwDockSide);
    virtual void EraseNonClient();
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;

    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    virtual BOOL DeleteButton(int nIndex);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The current skin set's toolbar skin, else a private Classic one.
    COXToolbarSkin* GetToolbarSkin();

    BOOL GetDropDownArrow() const;
    void SetDropDownArrow(BOOL bDropDownArrow);
    int GetDropDownArrowWidth() const { return m_nDropDownArrowWidth; }
    BOOL SetButtonsMinMaxWidth(int nMinWidth, int nMaxWidth);
    BOOL SetButtonState(UINT nID, UINT nState);
    void UpdateSizes();
    // (x, y) in client coordinates, kept relative to the window's corner.
    void SetDragOffset(int x, int y);
    CPoint GetDragOffset() const { return m_ptDragOffset; }
    BOOL IsToolbarDragging() const { return m_bDragging; }
    // A mini frame's caption drag hands the drag to the toolbar.
    void SetToolbarDragging(BOOL bDragging) { m_bDragging = bDragging; }

    COLORREF GetStateColor(int nIndex) const;
    void SetStateColor(int nIndex, COLORREF cr);
    BOOL IsCool() const { return m_bCool; }
    BOOL GetSeparatorFlag() const { return m_bSeparator; }
    int GetIndent() const { return m_nIndent; }
    int GetSelectedButton() const { return m_nSelectedButton; }
    HICON GetIcon() const { return m_hIcon; }
    // The item of the last TBN_DROPDOWN, -1 once its button was drawn.
    int GetLastDropDownItem() const { return m_nLastDropDownItem; }
    void ResetLastDropDownItem() { m_nLastDropDownItem = -1; }

    static BOOL IsWindowsNT4OrLater();
    // The common controls know the flat styles (4.71 or later).
    static BOOL IsNewComctl();

    // Template table (process-wide).
    static int AddCustomButtonTemplate(COXCustomButton* pCBTemplate, UINT nID, int nWidth = -1,
                                       int nHeight = -1, DWORD dwStyleFlags = OXCBS_SHOWALWAYS,
                                       int nImageIndex = -1);
    static BOOL UpdateCustomButtonTemplate(int nTemplateIndex, const OXCustomButtonDescriptor& descriptor);
    static int FindTemplateIndex(UINT nID);
    static BOOL GetTemplate(int nTemplateIndex, OXCustomButtonDescriptor& descriptor);
    static int GetTemplateCount() { return (int)s_arrTemplateIDs.GetSize(); }
    // Clears every table entry that points at pCBTemplate.
    static void ForgetCustomButtonTemplate(COXCustomButton* pCBTemplate);
    // Empties the table (the program does so at exit).
    static void RemoveAllCustomButtonTemplates();

    // Controls on this toolbar.
    BOOL InsertCustomControl(int nIndex, int nTemplateIndex, DWORD dwStyle, DWORD dwStyleEx = 0,
                             LPCSTR lpszClassName = NULL, LPCSTR lpszWindowName = NULL);
    BOOL InsertComboBox(int nIndex, int nTemplateIndex, DWORD dwStyle, DWORD dwStyleEx = 0);
    BOOL CreateCustomControl(int nTemplateIndex, OXCustomButtonDescriptor& descriptor, DWORD dwStyle,
                             DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR lpszWindowName);
    CWnd* GetCustomControl(int nIndex) const;
    BOOL HasCustomControl(int nIndex) const;
    int FindCustomControlIndex(UINT nID) const;
    BOOL IsCustomControlID(UINT nID) const { return FindCustomControlIndex(nID) != -1; }
    BOOL GetCustomControlDescriptor(int nIndex, OXCustomButtonDescriptor& descriptor) const;
    int GetCustomControlCount() const { return (int)m_mapCustomControls.GetCount(); }
    BOOL UpdateCustomControl(int nIndex);
    void UpdateCustomControls(int nFirst = 0, int nLast = -1);
    void RecalcCustomControls(BOOL bRecalcFrameLayout = TRUE, BOOL bFrameChanged = TRUE);
    void RedrawButton(int nIndex);
    // The control's rectangle on its separator's item rectangle: 2 pixels
    // in from the sides, the given height (centred when it fits), a combo
    // box lowered to line up with buttons nFirstButtonBottom high.
    static CRect CustomControlRect(const CRect& rectItem, int nHeight, BOOL bComboBox, int nFirstButtonBottom);

    enum PendingWork { pendingReposition = 1, pendingUpdate = 2 };
    UINT GetPendingWork() const { return m_nPendingWork; }

protected:
    // A drop-down button takes its arrow where the control draws one.
    virtual int ButtonWidth(const TBBUTTON* pData, int nIndex) const;
    // Placement bit of a layout mode: OXCBS_SHOWHORZ, OXCBS_SHOWVERT or
    // OXCBS_SHOWFLOAT.
    static DWORD PlacementOfMode(DWORD dwMode);
    DWORD CurrentPlacement() const;
    // Re-keys the controls after the button at nFrom moved to nTo (INT_MAX
    // for an insertion's source or a deletion's target).
    void MoveCustomControlKeys(int nFrom, int nTo);
    // The control's own insertion or deletion of the current message;
    // FALSE (controls placed anew) when it failed.
    BOOL ButtonChangeDone(LRESULT& lResult);
    // The toolkit's own drag: where the bar goes for a screen point; bCtrl
    // (from the move's own key flags) keeps it from docking.
    void DragTo(CPoint ptScreen, BOOL bCtrl);
    // The toolkit dock bar under a screen point; none yet, so the bar floats.
    virtual CDockBar* FindDockBarAtPoint(CPoint ptScreen);
    // Selection by the mouse in customise mode; TRUE when the message is done.
    BOOL OnCustomizeMouse(UINT message, WPARAM wParam, LPARAM lParam);
    int CustomControlSeparatorAt(int nHit, POINT pt);
    void TrackCustomizeMenu(HMENU hMenu, int x, int y);
    // The registry conditions of saving and loading; the application key
    // (the caller closes it) or NULL.
    static HKEY OpenStateKey();
    void SaveAppearance(LPCSTR lpszSection, LPCSTR lpszName);
    // Reads the appearance values; TRUE when the layout changed.
    BOOL LoadAppearance(LPCSTR lpszSection, LPCSTR lpszName);
    BOOL SaveButtonRecords(LPCSTR lpszSection, LPCSTR lpszName);
    void SaveTemplateRecord(LPCSTR lpszSection);
    void LoadTemplateRecord(const BYTE* pData, UINT nBytes);
    void TakeOffCustomControls(COXCustomControlMap& mapKept);
    void ApplyButtons(const OXTBButtonStateArray& arrButtons);
    // FALSE when a control found no room in the bar; the others are placed.
    BOOL ApplyPositions(const OXTBControlPositionArray& arrPositions, COXCustomControlMap& mapKept);
    // Whether a stored "Customizable" value makes the bar customisable in the advanced sense.
    BOOL AdvancedFromStored(int nValue) const;
    // Whether the bar is customisable once a load has applied its appearance.
    BOOL CustomizableAfterLoad(LPCSTR lpszSection, LPCSTR lpszName, BOOL bProperties);
    // The buttons the bar has once a load has taken its controls off (bTakeOff)
    // and the control has restored its own entries (bRestores).
    int ButtonsAfterRestore(const DWORD* pEntries, int nEntries, BOOL bRestores, BOOL bTakeOff);
    // Drops the positions of controls no template of this run makes.
    static void KeepRegisteredControls(OXTBControlPositionArray& arrPositions);
    void SaveRestoreControlState(HKEY hKey, BOOL bSave, LPCSTR lpszSection, LPCSTR lpszName);
    afx_msg BOOL OnQueryInsertDelete(NMHDR* pNotify, LRESULT* pResult);
    afx_msg BOOL OnBeginEndDrag(NMHDR* pNotify, LRESULT* pResult);
    afx_msg BOOL OnToolbarChange(NMHDR* pNotify, LRESULT* pResult);
    afx_msg BOOL OnGetButtonInfo(NMHDR* pNotify, LRESULT* pResult);
    afx_msg BOOL OnRestore(NMHDR* pNotify, LRESULT* pResult);

    BOOL m_bNT;
    int m_nDropDownArrowWidth;
    int m_nTextType;
    BOOL m_bCool;
    BOOL m_bSeparator;
    BOOL m_bDropDownArrow;
    int m_nIndent;
    int m_nMinButtonWidth;
    int m_nMaxButtonWidth;
    COLORREF m_arrStateColors[OXTB_STATECOLORCOUNT];
    int m_nLastFloatingState;   // 3: none seen yet
    DWORD m_dwLastDockSide;
    HICON m_hIcon;
    CRect m_rectIcon;
    // Customisation.
    int m_nSelectedButton;
    BOOL m_bAdvancedCustomizable;
    BOOL m_bCustomizeMode;
    CWnd* m_pCustomizeOwner;
    int m_nTrackedIndex;
    COXMessageDropSource m_dropSource;
    COXMessageDropTarget m_dropTarget;
    BOOL m_bDragOver;
    BOOL m_bDropOn;
    BOOL m_bDragging;
    UINT* m_pCustomizableButtons;
    int m_nCustomizableButtons;
    CMap<UINT, UINT, CString, const CString&> m_mapSavedTexts;
    COXCustomControlMap m_mapCustomControls;
    BOOL m_bNoReposition;
    BOOL m_bInFrameLayout;
    UINT m_nPendingWork;
    int m_nLastDropDownItem;
    int m_nLastDropDownItem2;
    CPoint m_ptDragOffset;
    COXToolbarSkin* m_pPrivateSkin;

    static COXTemplateMap s_mapTemplates;
    static CArray<UINT, UINT> s_arrTemplateIDs;
    static BOOL s_bTemplatesSaved;
    static BOOL s_bTemplatesLoaded;

    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpWndPos);
    afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnInsertButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMoveButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOXDragEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOXDragOver(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOXDragLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOXDrop(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    afx_msg BOOL OnDropDown(NMHDR* pNotify, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
