#pragma once
// The animation pane's toolbar: keeps the counter, position and tick count that its
// position strip shows.
#include "toolkit/skins/COXCoolToolBar.h"

class CPlayToolBar : public COXCoolToolBar
{
public:
    CPlayToolBar();

    void PaintPositionStrip(HDC dc, int counter, int position);
    void SetTickCount(int count);

    int m_nTickCount;
    int m_nPosition;
    int m_nCounter;
};
