// The dragging side of OLE drag and drop: decides when a press becomes a
// drag, when the drag ends and which cursor it shows. Constructible without
// OLE; COleDataSource::DoDragDrop drives it.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/COleComObject.h"
#include "framework/CRect.h"

class CWnd;

class COleDropSource : public COleComObject
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Holds the mouse until it leaves m_rectStartDrag (screen coordinates)
    // or the drag delay passes: TRUE, the drag starts. A button change or
    // Escape first: FALSE. Without a mouse button down nothing starts.
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    // S_OK to go on, DRAGDROP_S_DROP, or DRAGDROP_S_CANCEL (Escape or the
    // other button).
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

    IDropSource* GetIDropSource() { return &m_xDropSource; }

    // The system's drag thresholds, read once from the "windows" profile
    // section (DragMinDist, DragDelay).
    static int nDragMinDist;
    static UINT nDragDelay;

    CRect m_rectStartDrag;
    BOOL m_bDragStarted;
    DWORD m_dwButtonCancel;   // MK_ bit that cancels the drag
    DWORD m_dwButtonDrop;     // MK_ bit whose release drops

private:
    class XDropSource : public COleInterfaceImpl<IDropSource>
    {
    public:
        explicit XDropSource(COleDropSource* pOwner) : COleInterfaceImpl<IDropSource>(pOwner, IID_IDropSource) {}
        STDMETHOD(QueryContinueDrag)(BOOL fEscapePressed, DWORD grfKeyState);
        STDMETHOD(GiveFeedback)(DWORD dwEffect);
    };
    XDropSource m_xDropSource;
};
