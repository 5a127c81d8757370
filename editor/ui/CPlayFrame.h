#pragma once
// The animation pane: its toolbar with the frames-per-second box and the animation view.
#include "editor/ui/CMView.h"
#include "editor/ui/CPlayToolBar.h"
#include "editor/ui/CPaneFrame.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"

class CPlayFrame : public CPaneFrame
{
    DECLARE_DYNCREATE(CPlayFrame)

public:
    CPlayFrame();

    void SelectRate();
    void SetTickCount();
    void UpdatePosition();
    // The tick count and shown position for a document (pure).
    static int TickCount(const struct MorphDocument& doc);

    CPlayToolBar m_wndToolBar;
    COXCustomButtonComboBox m_cbRate;
    CMView* m_pView;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRateChange();
    DECLARE_MESSAGE_MAP()
};
