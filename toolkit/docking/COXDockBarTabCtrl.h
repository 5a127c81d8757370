// The tab strip along the bottom of a size dock bar: one tab for each size
// bar grouped at the same place. An item holds the bar's title and, as its
// parameter, the bar.
#pragma once
#include "framework/CTabCtrl.h"

class COXSizeDockBar;
class COXSizeControlBar;

class COXDockBarTabCtrl : public CTabCtrl
{
    DECLARE_DYNAMIC(COXDockBarTabCtrl)
public:
    explicit COXDockBarTabCtrl(COXSizeDockBar* pDockBar = NULL);
    virtual ~COXDockBarTabCtrl();

    COXSizeDockBar* m_pDockBar;
    COXSizeControlBar* m_pLastSelectedBar;   // horizontal dock bars

    int FindTab(COXSizeControlBar* pBar) const;
    COXSizeControlBar* GetTabBar(int nTab) const;
    // -1 outside the dock bar's bottom 48 pixels; else the tab under the
    // point, 0 when it hits none.
    int HitTestTab(int x, int y, COXSizeControlBar* pBar);
    // Moves tab nFrom to nTo once ptScreen has passed the target's middle.
    BOOL MoveTab(int nFrom, int nTo, CPoint ptScreen);
    void ShowSelectedTab();
    // pBar leaves no tab and no pointer behind; a set of two dissolves.
    void RemoveTab(COXSizeControlBar* pBar);
    BOOL InsertTab(COXSizeControlBar* pBar, int nIndex, BOOL bLayout);

    // The middle rule of MoveTab on the target tab's left and right edges.
    static BOOL PassedMiddle(int nFrom, int nTo, int x, int nLeft, int nRight);

protected:
    // An item with pBar's title (at most 256 characters) and pBar.
    int InsertBarItem(int nIndex, COXSizeControlBar* pBar);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
};
