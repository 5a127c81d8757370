// The window that shows a frame's content: it paints through OnDraw and
// becomes its frame's active view (taking the focus) when clicked. Views
// delete themselves when their window is destroyed. A view made with a
// document in its creation context shows that document (which lists it)
// and passes the commands it does not handle on to it.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CWnd.h"

class CDC;
class CFrameWnd;
class CDocument;
class COleDataObject;
struct CPrintInfo;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    virtual ~CView();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PostNcDestroy();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view belongs to for its document: its parent frame,
    // unless a window in between holds it for another frame.
    CFrameWnd* GetOwnerFrame() const;
    // The document changed (UpdateAllViews): repaint.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    virtual void OnInitialUpdate();
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // OLE drag and drop over the view (through a COleDropTarget registered
    // for it): refused unless a view takes it.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled, OnDrop gets the drop.
    virtual DROPEFFECT OnDropEx(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    // DROPEFFECT_SCROLL asks for the drop target's scrolling near the edges
    // (through OnScroll); any other value is the answer itself.
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    // Scroll code: low byte horizontal, high byte vertical (SB_ codes, 0xFF
    // none). bDoScroll FALSE only asks whether the view can scroll so. A
    // view without scrolling answers FALSE.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

protected:
    CDocument* m_pDocument;
    friend class CDocument;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
