#include "editor/ui/CPlayToolBar.h"

CPlayToolBar::CPlayToolBar() : m_nTickCount(25), m_nPosition(0), m_nCounter(1)
{
}

void CPlayToolBar::PaintPositionStrip(HDC dc, int counter, int position)
{
    (void)dc;
    m_nCounter = counter;
    m_nPosition = position;
}

void CPlayToolBar::SetTickCount(int count)
{
    m_nTickCount = count;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}
