// Command update of a cool toolbar's items, separators carrying a control
// included. The button state is written only when it changes, so idle
// updates cause no repaint.
#pragma once
#include "framework/CCmdUI.h"

class COXCoolToolCmdUI : public CCmdUI
{
public:
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // The state byte after Enable or SetCheck (pure, for the tests too).
    static BYTE EnabledState(BYTE fsState, BOOL bOn);
    static BYTE CheckedState(BYTE fsState, int nCheck);

private:
    void WriteState(BYTE fsOld, BYTE fsNew);
};
