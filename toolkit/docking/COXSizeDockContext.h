// Drags a size bar between docked and floating places. Beyond the
// framework's drag it shows outlines that span a whole dock row or column,
// an outline of the bar's share when it joins a row of other bars, docks
// with the size of the final outline, makes room in the row it joins and
// shows a status-bar hint. Every way out of the loop (end, cancel, quit,
// lost capture) unlocks the desktop, releases its device context and
// restores the idle status text.
#pragma once
#include "framework/CDockContext.h"

class CDockBar;
class CFrameWnd;

// Tests watch the outlines instead of the desktop: called at every draw
// with the rectangle, its frame size (0: removal) and the halftone flag.
typedef void (*OXOutlineSeam)(const CRect& rect, SIZE size, BOOL bDither);

class COXSizeDockContext : public CDockContext
{
public:
    explicit COXSizeDockContext(CControlBar* pBar);
    virtual ~COXSizeDockContext();

    CRect m_rectOutline;
    CRect m_rectRow;
    CRect m_rectColumn;
    CDockBar* m_pTargetDockBar;
    CPoint m_ptStartDrag;

    virtual void StartDrag(CPoint pt);
    virtual void ToggleDocking();

    // The loop's steps (the framework's loop runs them).
    // Docking test: the side the outline is over (CBRS_ALIGN_ bits), 0 floating.
    virtual DWORD CanDock();
    virtual void Move(CPoint pt);
    virtual void DrawFocusRect(BOOL bRemoveRect = FALSE);
    virtual void EndDrag();
    // Also restores the idle status text, once per drag.
    virtual void CancelLoop();

    static OXOutlineSeam s_pfnOutlineSeam;

    // Pure parts.
    // The area widened by the visible side dock bars' widths.
    static CRect WidenArea(const CRect& rectArea, int cxLeftDock, int cxRightDock);
    static CRect RowOutline(const CRect& rectArea, const CRect& rectBar, CSize sizeHorz);
    static CRect ColumnOutline(const CRect& rectArea, const CRect& rectBar, CSize sizeVert);
    // Docked outlines at the bar's top-left, cut when nearly the area's size.
    static CRect DockedHorz(const CRect& rectArea, CPoint ptBar, CSize sizeHorz);
    static CRect DockedVert(const CRect& rectArea, CPoint ptBar, CSize sizeVert);
    // Moves rect along x just far enough to hold x.
    static void ContainX(CRect& rect, int x);
    // The share of a row of nOthers other bars.
    static int ShareOf(int nLength, int nOthers) { return nLength / (nOthers + 1); }

protected:
    BOOL m_bStatusShown;   // the idle text is still to be restored

    // Grows both client rectangles to the window of a floating frame.
    void FloatingFrameRect(CFrameWnd* pFrame, CRect& rectHorz, CRect& rectVert);
};
