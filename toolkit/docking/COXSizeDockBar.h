// A frame's dock bar for size bars: shares each row's length among its
// size bars by their extents, makes room for a bar that joins a row,
// maximises one bar in its row, docks a bar at a screen rectangle, and
// groups size bars at the same place as tabs of a strip along its bottom.
// The row arithmetic lives in COXDockRowModel; here it is fed and applied.
//
// Every dock bar a lookup finds may be a plain framework dock bar: tab
// steps and size-dock members are taken only after IsKindOf.
#pragma once
#include "framework/CDockBar.h"
#include "toolkit/docking/COXDockBarTabCtrl.h"
#include "toolkit/docking/COXDockRowModel.h"

class COXSizeControlBar;
class COXCoolToolBar;
class CFrameWnd;


class COXSizeDockBar : public CDockBar
{
    DECLARE_DYNAMIC(COXSizeDockBar)
public:
    COXSizeDockBar();
    virtual ~COXSizeDockBar();

    COXDockBarTabCtrl m_wndTabCtrl;

    BOOL IsHorzDockBar() const { return (m_dwStyle & 0xA000) != 0; }
    int CountSizeControlBars(CControlBar* pExclude) const;
    COXSizeControlBar* FindSizeControlBar(CControlBar* pExclude) const;
    COXCoolToolBar* FindCoolToolBar(CControlBar* pExclude) const;
    OXRowMeasure MeasureDockRow(int nFirst, const CPtrArray& arrBars) const;
    BOOL DistributeDockRow(int nFirst, int nLength, const CPtrArray& arrBars);
    void FitBarIntoRow(CControlBar* pBar);
    int FindRowAtPoint(const CRect& rectScreen) const;
    int CountBarsInRow(CControlBar* pBar, const CRect& rectScreen) const;
    void MaximizeInRow(COXSizeControlBar* pBar, BOOL bMaximize);
    int CountBarsAtSamePlace(COXSizeControlBar* pBar) const;
    int GetTabStripHeight() const;
    void PositionTabStrip();
    DWORD GetLayoutSignature() const;
    void DockControlBar(CControlBar* pBar, LPCRECT lpRectScreen = NULL);
    BOOL IsShowingTabs() const { return GetTabStripHeight() > 0; }

    // The bar after the leading row end (any dock bar).
    static CControlBar* GetFirstControlBar(const CDockBar* pDockBar);
    static CDockBar* FindDockBarAtPoint(int x, int y, CControlBar* pBar);
    // Gives pFrame the four dock bars 59419-59422 as size dock bars with
    // their tab strips, allowing dwDockStyle's sides.
    static void EnableSizeDocking(CFrameWnd* pFrame, DWORD dwDockStyle);
    // pBar leaves every tab set of pFrame's size dock bars and of its own
    // dock bar: no tab and no pointer of it stays behind.
    static void RemoveFromTabSets(CFrameWnd* pFrame, COXSizeControlBar* pBar);
    // Docks pBar into pDockBar of pFrame at lpRect (screen): through the
    // size dock bar's own docking when it is one, else the framework's.
    static void DockBarInto(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect);
    // The entries of arr as the row model sees them (nBorder-free extents).
    void BuildModel(const CPtrArray& arr, OXRowEntry* pEntries, BOOL bWidthLess1) const;

    static int DoubledBorder(BOOL bHorz);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    int m_nTabIndexForJoin;
};
