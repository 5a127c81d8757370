#pragma once
// The toolbox's page sheet, a child of the dialog; and the sheet placement and tab-caption
// setter that the toolbox and the overlay dialog share.
#include "framework/CPropertySheet.h"

class CToolBoxPropSheet : public CPropertySheet
{
public:
    explicit CToolBoxPropSheet(CWnd* pParentWnd);
    virtual ~CToolBoxPropSheet();
};

// The text of tab index of the sheet's tab control; 0 without a sheet, a tab control or for
// an index outside 0..count-1, else 1.
int SetSheetTabCaption(CPropertySheet* pSheet, int index, const char* text);

// Puts a child sheet and its tab control onto the rectangle of the dialog's placeholder
// control, and its active page into the tab's display area there.
void PlaceSheetOver(CPropertySheet* pSheet, HWND dialog, UINT placeholder);
