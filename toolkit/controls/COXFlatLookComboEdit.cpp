/*
 * Makes the combo hot or cool when focus enters or leaves its edit, before the base class handles
 * the same change for the edit.
 */
#include "toolkit/controls/COXFlatLookComboEdit.h"
#include "toolkit/controls/COXFlatLookComboBox.h"

void COXFlatLookComboEdit::OnFocusChange(CWnd* pNewFocus, CWnd* pOldFocus)
{
    if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL)
    {
        if (pNewFocus->GetSafeHwnd() == m_hWnd && !m_bHot)
            m_pOwner->SetHotState(TRUE);
        else if (pOldFocus->GetSafeHwnd() == m_hWnd && m_bHot)
            m_pOwner->SetHotState(FALSE);
    }
    COXHotTrackCtrl<CEdit>::OnFocusChange(pNewFocus, pOldFocus);
}
