// The toolbar combo box: a skinned combo box standing on a cool toolbar,
// sized from its template's entry, whose twins copy its items.
#pragma once
#include "toolkit/skins/COXCustomButtonWnd.h"
#include "toolkit/skins/COXSkinnedComboBox.h"

class COXCustomButtonComboBox : public COXCustomButtonWnd<COXSkinnedComboBox>
{
public:
    COXCustomButtonComboBox() {}

    using COXCustomButtonWnd<COXSkinnedComboBox>::Create;

    // On a cool toolbar the window takes the width and dropped height of
    // its template's entry.
    virtual BOOL Create(UINT nID, COXCoolToolBar* pToolBar, DWORD dwStyle, DWORD dwStyleEx, LPCSTR lpszClassName,
                        LPCSTR lpszWindowName);
    virtual COXCustomButton* NewInstance();
    virtual LPCSTR GetWindowClassName() const { return "ComboBox"; }
    // The font and, unless the other is owner-drawn, the items with their
    // data, the selection and the text.
    virtual void CopyStateTo(COXCustomButton* pOther);
};
