// A window's side of OLE drag and drop: registered for one window, it
// turns the system's callbacks into the virtual operations below, with
// the point in the window's client coordinates and the data wrapped in a
// COleDataObject. Views get the drag through their own operations by
// default; other windows refuse it. Scrolling near the edges while
// something is dragged over is built in (OnDragScroll). Constructible
// without OLE; Register needs it. Owners revoke before their window goes.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/COleComObject.h"
#include "framework/CPoint.h"

class CWnd;
class COleDataObject;

class COleDropTarget : public COleComObject
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    virtual ~COleDropTarget();

    // FALSE when already registered or the system refuses (no OLE).
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();
    HWND GetRegisteredWindow() const { return m_hWnd; }

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled, OnDrop gets the drop instead.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    // DROPEFFECT_SCROLL (with the effect) while the point makes the window
    // scroll, which then gets no OnDragEnter/OnDragOver.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    IDropTarget* GetIDropTarget() { return &m_xDropTarget; }

    // Width of the scrolling band inside the client edges, the wait before
    // the first scroll step and between steps (ms); the system's values,
    // read once from the "windows" profile section.
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;

    // Scroll code of a point: low byte SB_LINEUP/SB_LINEDOWN horizontally,
    // high byte vertically, 0xFF for no direction; 0xFFFF when the point
    // is outside the band of width nInset along the client edges.
    static UINT DragScrollCode(const RECT& rcClient, POINT point, int nInset);
    // DROPEFFECT_SCROLL with the effect the keys ask for.
    static DROPEFFECT DragScrollEffect(DWORD dwKeyState);
    // dropEffect narrowed to the effects the source allows (a copy asked
    // for a move-only source becomes the move, and the reverse).
    static DROPEFFECT FilterDropEffect(DROPEFFECT dropEffect, DROPEFFECT dwAllowed);

protected:
    // One scroll pass for nCode (0xFFFF: none) with the delays: scrolls
    // through DoDragScroll when due; entering the band takes the drag off
    // the window (OnDragLeave), leaving it gives it back (OnDragEnter).
    DROPEFFECT DragScrollStep(CWnd* pWnd, UINT nCode, DWORD dwKeyState, CPoint point);
    // Scrolls pWnd one step by nCode: views through OnScroll.
    virtual void DoDragScroll(CWnd* pWnd, UINT nCode);
    BOOL IsDragScrolling() const { return m_nTimerID != 0xFFFF; }

    HWND m_hWnd;                  // the registered window
    LPDATAOBJECT m_lpDataObject;  // the data of the drag in progress
    UINT m_nTimerID;              // scroll code in progress, 0xFFFF none
    DWORD m_dwLastTick;
    UINT m_nScrollDelay;

private:
    CWnd* TargetWindow() const;
    CPoint ClientPoint(POINTL pt) const;
    DROPEFFECT TrackDrag(CWnd* pWnd, BOOL bEnter, DWORD grfKeyState, POINTL pt, DROPEFFECT dwAllowed);
    HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
    HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
    HRESULT DragLeave();
    HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
    void ReleaseDataObject();

    class XDropTarget : public COleInterfaceImpl<IDropTarget>
    {
    public:
        explicit XDropTarget(COleDropTarget* pOwner) : COleInterfaceImpl<IDropTarget>(pOwner, IID_IDropTarget) {}
        STDMETHOD(DragEnter)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
        STDMETHOD(DragOver)(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
        STDMETHOD(DragLeave)();
        STDMETHOD(Drop)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
    private:
        COleDropTarget* Owner() { return static_cast<COleDropTarget*>(m_pOwner); }
    };
    XDropTarget m_xDropTarget;
};
