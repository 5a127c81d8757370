// A combo box that paints itself flat: the frame, the drop button with its
// triangle and, for drop-down lists, the selected item. Its edit child and
// its drop-down list are flat and hot-tracked too.
#pragma once
#include "framework/CComboBox.h"
#include "framework/CListBox.h"
#include "toolkit/controls/COXFlatLookComboEdit.h"
#include "toolkit/controls/COXHotTrackCtrl.h"

class COXFlatLookComboBox : public COXHotTrackCtrl<CComboBox>
{
public:
    enum
    {
        EditChildID = 1001,
        ListChildID = 1000
    };

    COXFlatLookComboBox();
    virtual ~COXFlatLookComboBox();

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual BOOL InitializeHotTrack();
    virtual void SetHotState(BOOL bHot);
    virtual BOOL OnChangeToolTipText(CString& strText);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreSubclassWindow();

    // The drop button in client coordinates; empty for CBS_SIMPLE.
    CRect GetDropButtonRect() const;
    // The arrow's three points inside a drop button.
    static void CalcArrow(const RECT& rcButton, BOOL bDropped, POINT points[3]);
    int GetFontHeight() const { return m_nFontHeight; }
    int GetTextHeight() const { return m_nTextHeight; }
    COXFlatLookComboEdit& GetEditChild() { return m_edit; }
    COXHotTrackCtrl<CListBox>& GetListChild() { return m_list; }

protected:
    COXFlatLookComboEdit m_edit;
    COXHotTrackCtrl<CListBox> m_list;
    int m_nFontHeight;
    int m_nTextHeight;
    int m_nItemHeightSet;   // the selection height last sent, -1 before any

    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL IsOwnerDrawn() const { return (CWnd::GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    BOOL IsSimple() const { return (CWnd::GetStyle() & 3) == CBS_SIMPLE; }
    void MeasureFont();
    void MatchItemHeight();
    BOOL SubclassEdit(HWND hEdit);
    BOOL SubclassList(HWND hList);
    void OnPaint();
    static OXFlatPens& PaintPens();
};
