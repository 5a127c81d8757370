// A drop-down button that shows a colour bar and opens a grid of colours.
// The value 0xFF000000 given to the picker stands for the grid's default
// colour; a picker showing "Default" (-1) leaves its host's colour alone in
// the data exchange, so -1 never reaches GDI through a dialog.
#pragma once
#include "toolkit/controls/COXBitmapButton.h"
#include "toolkit/controls/COXColorPopupBar.h"
#include "toolkit/controls/OXToolkitStrings.h"

class CDataExchange;

// Stands for the pop-up's default colour wherever a colour is given.
const COLORREF OX_DEFAULT_COLOR_VALUE = 0xFF000000;

class COXColorPickerButton : public COXBitmapButton
{
    DECLARE_DYNAMIC(COXColorPickerButton)
public:
    COXColorPickerButton(UINT nColors = 40, UINT nRows = 4, COLORREF clrDefault = (COLORREF)-1, int nCellWidth = 18,
                         int nCellHeight = 18, UINT nDefaultTextID = IDS_OXCP_DEFAULT,
                         UINT nCustomTextID = IDS_OXCP_CUSTOM);
    virtual ~COXColorPickerButton();

    COLORREF GetColor() const { return m_clr; }
    // 0xFF000000 stands for the default colour.
    void SetColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetDefaultColor() const { return m_popup.GetDefaultValue(); }
    void SetDefaultButtonText(LPCSTR lpszText) { m_popup.SetDefaultText(lpszText); }
    void SetCustomButtonText(LPCSTR lpszText) { m_popup.SetCustomText(lpszText); }
    int GetColorBarHeight() const { return m_nColorBarHeight; }
    void SetColorBarHeight(int nHeight) { m_nColorBarHeight = nHeight; }
    COXColorPopupBar& GetPopupBar() { return m_popup; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The extra size: the arrow and, below the content, the colour bar.
    virtual void GetDropDownArrowSize(SIZE* pSize);
    virtual void OnDropDown();
    virtual void DrawColorBar(CDC* pDC, UINT nItemState, CRect rect);
    // Where the colour bar goes in a button of that item rectangle.
    CRect GetColorBarRect(const RECT& rcItem);

protected:
    int m_nColorBarHeight;
    COLORREF m_clr;
    COXColorPopupBar m_popup;
    BOOL m_bCreating;   // between PreCreateWindow and WM_CREATE

    BOOL CreatePopup();
    COLORREF ResolveDefault(COLORREF clr) const
        { return clr == OX_DEFAULT_COLOR_VALUE ? (COLORREF)m_popup.GetDefaultValue() : clr; }
    void DrawAfterContent(CDC* pDC, UINT nState, const RECT& rcItem) override;
};

// Moves the colour between a dialog member and its picker control.
void AFXAPI DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& clr);
