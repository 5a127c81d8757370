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
    // The counter and tick the strip shows for the preview at this sequence and frame:
    // with nothing to preview, the first frame of the current sequence, as a fresh start
    // shows it, not the place a former project's preview was left at.
    static void ShownPosition(const struct MorphDocument& doc, int sequence, int frame, int* counter,
                              int* position);

    CPlayToolBar m_wndToolBar;
    COXCustomButtonComboBox m_cbRate;
    CMView* m_pView;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRateChange();
    DECLARE_MESSAGE_MAP()
};
