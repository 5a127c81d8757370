// The edit child of a flat combo box: flat and hot-tracked itself, and it
// makes its combo follow when the focus arrives or leaves.
#pragma once
#include "framework/CEdit.h"
#include "toolkit/controls/COXHotTrackCtrl.h"

class COXFlatLookComboBox;

class COXFlatLookComboEdit : public COXHotTrackCtrl<CEdit>
{
public:
    COXFlatLookComboEdit() : m_pOwner(NULL) {}

    virtual void OnFocusChange(CWnd* pNewFocus, CWnd* pOldFocus);

    COXFlatLookComboBox* m_pOwner;   // set when the combo subclasses its edit
};
