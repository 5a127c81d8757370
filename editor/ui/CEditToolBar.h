#pragma once
// The toolbar of the start and end image panes. Its information strip is drawn
// by the pane toolbar work; here it is the cool toolbar with the pane flag.
#include "toolkit/skins/COXCoolToolBar.h"

class CEditToolBar : public COXCoolToolBar
{
public:
    CEditToolBar() : m_bStartPane(0) {}

    // Repaints the information strip (null: a window DC).
    void PaintInfoStrip(HDC dc) { (void)dc; }

    BYTE m_bStartPane;
};
