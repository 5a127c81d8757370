// The colour grid of a colour picker: a pop-up bar whose cells are colours,
// whose "Default" button stands for an automatic colour and whose "Custom"
// button opens the common colour dialog.
#pragma once
#include "toolkit/controls/COXPopupBar.h"

// A colour of the default table with the string id of its name.
struct OXColorEntry
{
    COLORREF clr;
    UINT nNameID;
};

const UINT OX_DEFAULT_COLOR_COUNT = 40;
extern const OXColorEntry OX_DEFAULT_COLORS[OX_DEFAULT_COLOR_COUNT];

class COXColorPopupBar : public COXPopupBar
{
public:
    COXColorPopupBar(UINT nCells, UINT nRows, DWORD dwDefault, int nCellWidth, int nCellHeight, UINT nDefaultTextID,
                     UINT nCustomTextID);

    virtual BOOL Pick(UINT nAlignment, LPCRECT lpAnchor, int dx, int dy);
    virtual BOOL OnCustomButton();
    virtual void DrawButton(CDC* pDC, UINT nCell);
    virtual void DrawDefaultButton(CDC* pDC);

    INT_PTR GetValueCount() const { return m_arrValues.GetSize(); }
    DWORD GetValue(INT_PTR nIndex) const { return m_arrValues[nIndex]; }
    BOOL HasToolTipText(DWORD dwValue, CString* pText) const;

protected:
    void BuildPalette();
    // Frames and fills a swatch of clr (palette-relative).
    void DrawSwatch(CDC* pDC, CRect rect, COLORREF clr);
};
