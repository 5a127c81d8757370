// Drags a control bar between docked and floating places: an outline on
// the desktop follows the mouse in a modal loop; Ctrl forces a floating
// outline. Also resizes a floating dynamic bar from its frame's border.
// The loop ends on button release, Esc, the right button, WM_CANCELMODE
// or loss of the capture; every end unlocks the desktop and releases its
// device context, and a quit message met is posted again.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"
#include "framework/CDC.h"

class CControlBar;
class CFrameWnd;
class CDockBar;

class CDockContext
{
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();

    virtual void StartDrag(CPoint pt);
    virtual void StartResize(int nHitTest, CPoint pt);
    // Floats a docked bar where it floated last; docks a floating one where
    // it was docked last.
    virtual void ToggleDocking();

    // Drag state.
    CPoint m_ptLast;            // last mouse point (screen)
    CPoint m_ptStart;           // where the drag began
    CRect m_rectLast;           // outline drawn last
    CSize m_sizeLast;
    BOOL m_bDitherLast;
    CRect m_rectDragHorz, m_rectDragVert;            // docked outlines
    CRect m_rectFrameDragHorz, m_rectFrameDragVert;  // floating outlines
    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle;        // sides the bar may dock on
    DWORD m_dwOverDockStyle;    // side under the outline now, 0 floating
    DWORD m_dwStyle;            // the bar's alignment when the drag began
    BOOL m_bFlip;
    BOOL m_bForceFrame;         // Ctrl is down: float
    CDC* m_pDC;                 // the desktop's, while the loop runs
    BOOL m_bDragging;           // moving (not resizing)
    int m_nHitTest;             // resizing: the border being pulled
    BOOL m_bLocked;             // the desktop's updates are locked

    // Where the bar docked and floated last.
    UINT m_uMRUDockID;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle;
    CPoint m_ptMRUFloatPos;

    // Resizing.
    CRect m_rectRequestedSize;
    CRect m_rectActualSize;
    CRect m_rectActualFrameSize;
    CRect m_rectFrameBorders;

    // Loop steps, public so that drags can be driven without the loop.
    BOOL InitLoop();
    BOOL Track();
    // The steps a derived context may change; the loop calls them.
    virtual void Move(CPoint pt);
    virtual void EndDrag();
    void Stretch(CPoint pt);
    void EndResize();
    void OnKey(int nChar, BOOL bDown);
    virtual void CancelLoop();
    virtual void DrawFocusRect(BOOL bRemoveRect = FALSE);
    // The side the docked outlines are over (CBRS_ALIGN_ bits), 0 none.
    virtual DWORD CanDock();
    CDockBar* GetDockBar(DWORD dwOverDockStyle);

private:
    CDC m_dcDesktop;

    // Moves rect along x until it holds pt.x.
    static void AdjustRectangle(CRect& rect, CPoint pt);
    // Handles one message of the loop; FALSE when the loop ends.
    BOOL TrackMessage(const MSG& msg);
};
