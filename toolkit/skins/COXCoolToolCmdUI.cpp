/*
 * Turns command-update calls into toolbar button states. Enable and SetCheck both read the button
 * by its index, let a pure helper work out the new state byte, and hand old and new to WriteState.
 * When there is no toolbar or the button can't be read, nothing is written.
 */
#include "toolkit/skins/COXCoolToolCmdUI.h"
#include "framework/CWnd.h"

BYTE COXCoolToolCmdUI::EnabledState(BYTE fsState, BOOL bOn)
{
    return (BYTE)(bOn ? (fsState | TBSTATE_ENABLED) : (fsState & ~TBSTATE_ENABLED));
}

BYTE COXCoolToolCmdUI::CheckedState(BYTE fsState, int nCheck)
{
    // Both bits go first, so checked and indeterminate never stand together. A value other than 1
    // or 2 leaves the button unchecked.
    BYTE fsNew = (BYTE)(fsState & ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE));
    if (nCheck == 1)
        fsNew |= TBSTATE_CHECKED;
    else if (nCheck == 2)
        fsNew |= TBSTATE_INDETERMINATE;
    return fsNew;
}

void COXCoolToolCmdUI::Enable(BOOL bOn)
{
    // Set before the button is read, so it holds even when the read fails.
    m_bEnableChanged = TRUE;
    TBBUTTON button;
    if (m_pOther == NULL || !::SendMessageA(m_pOther->m_hWnd, TB_GETBUTTON, m_nIndex, (LPARAM)&button))
        return;
    WriteState(button.fsState, EnabledState(button.fsState, bOn));
}

void COXCoolToolCmdUI::SetCheck(int nCheck)
{
    TBBUTTON button;
    if (m_pOther == NULL || !::SendMessageA(m_pOther->m_hWnd, TB_GETBUTTON, m_nIndex, (LPARAM)&button))
        return;
    WriteState(button.fsState, CheckedState(button.fsState, nCheck));
}

void COXCoolToolCmdUI::WriteState(BYTE fsOld, BYTE fsNew)
{
    // TB_SETSTATE finds the button by command ID, whereas TB_GETBUTTON took an index.
    if (fsOld != fsNew)
        ::SendMessageA(m_pOther->m_hWnd, TB_SETSTATE, m_nID, MAKELONG(fsNew, 0));
}
