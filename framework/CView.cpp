/*
 * Gives a window its drawing, activation and command path inside a frame. On creation the view
 * joins the document named in its creation context, and commands it does not handle go on to that
 * document. Painting runs through OnPrepareDC and then OnDraw, while a click makes the view active
 * in its parent frame. On WM_DESTROY it leaves the frame's active slot before its handlers run,
 * and after the window is gone it deletes itself, which takes it off the document.
 */
#include "framework/CView.h"
#include "framework/CFrameWnd.h"
#include "framework/CPaintDC.h"
#include "framework/CDocument.h"
#include "framework/CCreateContext.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL)
{
}

CView::~CView()
{
    // Leaves the document's list, which would otherwise keep a pointer to a deleted view.
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The creation parameter is cast unchecked, so whoever creates a view passes a CCreateContext
    // or NULL. With NULL, or a context without a document, the view simply has no document.
    CCreateContext* pContext = (CCreateContext*)lpCreateStruct->lpCreateParams;
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != NULL && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived view is kept; this default redraws the whole view on resizing
    // and reports double clicks.
    if (cs.lpszClass == NULL)
    {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorA(NULL, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), NULL);
        if (cs.lpszClass == NULL)
            return FALSE;
    }
    // A view's border is drawn as a client edge.
    if (cs.style & WS_BORDER)
    {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

void CView::PostNcDestroy()
{
    // Views must therefore come from new, and nobody may use the pointer once the window has been
    // destroyed.
    delete this;
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
    {
        // The frame must not keep routing commands to a view on its way out,
        // whatever the view's own WM_DESTROY handler does.
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL && pFrame->GetActiveView() == this)
            pFrame->SetActiveView(NULL, FALSE);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CView::OnDraw(CDC*)
{
}

void CView::OnPrepareDC(CDC*, CPrintInfo*)
{
}

void CView::OnInitialUpdate()
{
    Invalidate(TRUE);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    // Lets a plain window message reach the virtual method, so a sender needs no CView pointer.
    OnInitialUpdate();
    return 0;
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    // Focus already on the view or on one of its children is left alone, so activation does not
    // pull it out of a child control.
    if (bActivate && ::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus()))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave()
{
}

BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT CView::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return (DROPEFFECT)-1;
}

DROPEFFECT CView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_SCROLL;
}

BOOL CView::OnScroll(UINT, UINT, BOOL)
{
    return FALSE;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // The device context is set up first, so OnDraw can rely on whatever mapping or origin an
    // override selects.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base answer refuses activation, the frame's active view must not change either.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
    {
        if (pFrame->GetActiveView() == this)
            OnActivateView(TRUE, this, this);   // takes the focus back
        else
            pFrame->SetActiveView(this);
    }
    return nResult;
}

CFrameWnd* CView::GetOwnerFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Climbs from the nearest parent outwards. Windows without a permanent CWnd are passed over.
    // Each remaining one is asked first whether it holds this view for another frame, and only
    // then whether it is a frame itself, so a holder nearer than the parent frame wins.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd == NULL)
            continue;
        CFrameWnd* pHolderFrame = pWnd->GetHeldViewFrame(this);
        if (pHolderFrame != NULL)
            return pHolderFrame;
        if (pWnd->IsFrameWnd())
            return (CFrameWnd*)pWnd;
    }
    return NULL;
}
