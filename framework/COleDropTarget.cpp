/*
 * Receives OLE's drop calls for one registered window and turns them into overridable handlers,
 * which by default forward to a CView. DragEnter keeps a reference to the data object, because
 * DragOver brings none, and DragLeave or Drop lets it go. Each move is first offered to scrolling,
 * and only if the window isn't scrolling does it reach OnDragEnter or OnDragOver. The handler's
 * wish is then fitted to the effects the source allows. m_nTimerID links the calls by remembering
 * whether, and in which direction, the drag is scrolling.
 */
#include "framework/COleDropTarget.h"
#include "framework/COleDataObject.h"
#include "framework/CView.h"

IMPLEMENT_DYNAMIC(COleDropTarget, COleComObject)

int COleDropTarget::nScrollInset = DD_DEFSCROLLINSET;
UINT COleDropTarget::nScrollDelay = DD_DEFSCROLLDELAY;
UINT COleDropTarget::nScrollInterval = DD_DEFSCROLLINTERVAL;

// Equals MAKEWORD(0xFF, 0xFF), the code for no movement on either axis. m_nTimerID uses it to mean
// that no scrolling is under way.
static const UINT NoScroll = 0xFFFF;

COleDropTarget::COleDropTarget()
    : m_hWnd(NULL), m_lpDataObject(NULL), m_nTimerID(NoScroll), m_dwLastTick(0),
      m_nScrollDelay(0), m_xDropTarget(this)
{
    // The settings are shared by all targets and read by the first one constructed.
    static BOOL s_bSettingsRead = FALSE;
    if (!s_bSettingsRead)
    {
        nScrollInset = (int)::GetProfileIntA("windows", "DragScrollInset", DD_DEFSCROLLINSET);
        nScrollDelay = ::GetProfileIntA("windows", "DragScrollDelay", DD_DEFSCROLLDELAY);
        nScrollInterval = ::GetProfileIntA("windows", "DragScrollInterval", DD_DEFSCROLLINTERVAL);
        s_bSettingsRead = TRUE;
    }
    // Must follow the reading above, so that the first target also starts with the profile's
    // delay.
    m_nScrollDelay = nScrollDelay;
}

// OLE holds a pointer to the m_xDropTarget member while the window is registered, so the
// registration has to end before the object does.
COleDropTarget::~COleDropTarget()
{
    Revoke();
    ReleaseDataObject();
}

// Serves one window at a time: a second call fails until Revoke. m_hWnd is set only after both
// steps succeed, so Revoke never undoes a registration that didn't happen.
BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    if (m_hWnd != NULL || hWnd == NULL)
        return FALSE;
    // The external lock holds the object for as long as it is registered. If registration fails,
    // the lock is taken back at once.
    IUnknown* pUnknown = &m_xDropTarget;
    if (FAILED(::CoLockObjectExternal(pUnknown, TRUE, FALSE)))
        return FALSE;
    if (FAILED(::RegisterDragDrop(hWnd, &m_xDropTarget)))
    {
        ::CoLockObjectExternal(pUnknown, FALSE, TRUE);
        return FALSE;
    }
    m_hWnd = hWnd;
    return TRUE;
}

// Does nothing when no window is registered, so it can be called explicitly and again by the
// destructor.
void COleDropTarget::Revoke()
{
    if (m_hWnd == NULL)
        return;
    ::RevokeDragDrop(m_hWnd);
    ::CoLockObjectExternal(static_cast<IUnknown*>(&m_xDropTarget), FALSE, TRUE);
    m_hWnd = NULL;
}

// ---------------------------------------------------------------------------
// Defaults: views handle the drag, other windows refuse it.

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    return pView != NULL ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    return pView != NULL ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (pView != NULL)
        pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    return pView != NULL ? pView->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

// The value -1 means "not handled" and makes Drop go on to OnDrop. Other values, DROPEFFECT_NONE
// included, are final.
DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    return pView != NULL ? pView->OnDropEx(pDataObject, dropDefault, dropList, point) : (DROPEFFECT)-1;
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (pView == NULL)
        return DROPEFFECT_NONE;
    DROPEFFECT dropEffect = pView->OnDragScroll(dwKeyState, point);
    // Exactly DROPEFFECT_SCROLL asks for the edge scrolling below. Other results go back
    // unchanged, even one that combines the scroll bit with an action.
    if (dropEffect != DROPEFFECT_SCROLL)
        return dropEffect;   // the view decided itself

    RECT rcClient;
    ::GetClientRect(pView->m_hWnd, &rcClient);
    UINT nCode = DragScrollCode(rcClient, point, nScrollInset);
    // The call with FALSE only asks whether the view can scroll that way; DoDragScroll passes TRUE
    // to do it. A view that can't scroll further is treated as if the point were not near an edge.
    if (nCode != NoScroll && !pView->OnScroll(nCode, 0, FALSE))
        nCode = NoScroll;
    return DragScrollStep(pWnd, nCode, dwKeyState, point);
}

void COleDropTarget::DoDragScroll(CWnd* pWnd, UINT nCode)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (pView != NULL)
        pView->OnScroll(nCode, 0, TRUE);
}

// ---------------------------------------------------------------------------
// Scrolling while dragging.

UINT COleDropTarget::DragScrollCode(const RECT& rcClient, POINT point, int nInset)
{
    // Scrolling happens in the band between the client rectangle and this smaller one. Points
    // outside the window or inside the inner rectangle give NoScroll.
    RECT rcInner = rcClient;
    ::InflateRect(&rcInner, -nInset, -nInset);
    if (!::PtInRect(&rcClient, point) || ::PtInRect(&rcInner, point))
        return NoScroll;
    // 0xFF marks an axis that doesn't move. The low byte is horizontal and the high byte vertical.
    // In a client area of 100 by 100 with an inset of 11, the inner rectangle runs from 11 to 89:
    // the point (5, 50) gives 0xFF00, left only, and (95, 95) gives 0x0101, right and down.
    BYTE nHorz = 0xFF;
    BYTE nVert = 0xFF;
    if (point.x < rcInner.left)
        nHorz = SB_LINEUP;
    else if (point.x >= rcInner.right)
        nHorz = SB_LINEDOWN;
    if (point.y < rcInner.top)
        nVert = SB_LINEUP;
    else if (point.y >= rcInner.bottom)
        nVert = SB_LINEDOWN;
    return MAKEWORD(nHorz, nVert);
}

DROPEFFECT COleDropTarget::DragScrollEffect(DWORD dwKeyState)
{
    // Both keys are tested together first; otherwise the test for Control alone would catch the
    // pair and report a copy.
    if ((dwKeyState & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT))
        return DROPEFFECT_SCROLL | DROPEFFECT_LINK;
    if (dwKeyState & MK_CONTROL)
        return DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    if (dwKeyState & (MK_ALT | MK_SHIFT))
        return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
    return DROPEFFECT_SCROLL;
}

// The scroll bit is set aside and put back at the end, so it passes even when the source doesn't
// list it. A requested copy becomes a move if only moves are allowed, and a link if only links
// are. A requested link that isn't allowed becomes DROPEFFECT_NONE.
DROPEFFECT COleDropTarget::FilterDropEffect(DROPEFFECT dropEffect, DROPEFFECT dwAllowed)
{
    DROPEFFECT dropScroll = dropEffect & DROPEFFECT_SCROLL;
    DROPEFFECT dropAction = dropEffect & ~DROPEFFECT_SCROLL;
    if ((dropAction & dwAllowed) != 0)
        return (dropAction & dwAllowed) | dropScroll;
    // A copy and a move stand in for each other; a link has no stand-in.
    if (dropAction == DROPEFFECT_COPY || dropAction == DROPEFFECT_MOVE)
    {
        DROPEFFECT dropOther = dropAction == DROPEFFECT_COPY ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        if (dwAllowed & dropOther)
            return dropOther | dropScroll;
        if (dwAllowed & DROPEFFECT_LINK)
            return DROPEFFECT_LINK | dropScroll;
    }
    return DROPEFFECT_NONE | dropScroll;
}

// Runs once per drag call and keeps time with the tick count, so no system timer is involved. The
// result carries the scroll bit while scrolling and is DROPEFFECT_NONE otherwise, which sends
// TrackDrag on to the window.
DROPEFFECT COleDropTarget::DragScrollStep(CWnd* pWnd, UINT nCode, DWORD dwKeyState, CPoint point)
{
    if (nCode == NoScroll)
    {
        if (m_nTimerID != NoScroll)
        {
            // Back from scrolling: the window takes the drag again.
            m_nTimerID = NoScroll;
            COleDataObject dataObject;
            // FALSE leaves the reference with m_lpDataObject; the wrapper only borrows the object
            // for this call.
            dataObject.Attach(m_lpDataObject, FALSE);
            OnDragEnter(pWnd, &dataObject, dwKeyState, point);
        }
        return DROPEFFECT_NONE;
    }
    if (m_nTimerID == NoScroll)
        OnDragLeave(pWnd);   // scrolling now: the window lets its feedback go

    DWORD dwTick = ::GetTickCount();
    // A new direction, or the start of scrolling, begins the waiting time afresh with the
    // longer-term setting nScrollDelay.
    if (nCode != m_nTimerID)
    {
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollDelay;
    }
    m_nTimerID = nCode;
    // The unsigned difference stays right when the tick count wraps. With a delay of 50 ms from
    // tick 1000, tick 1050 doesn't scroll yet but 1051 does; after that nScrollInterval sets the
    // pace.
    if (dwTick - m_dwLastTick > m_nScrollDelay)
    {
        DoDragScroll(pWnd, nCode);
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollInterval;
    }
    return DragScrollEffect(dwKeyState);
}

// ---------------------------------------------------------------------------
// The system's callbacks.

CWnd* COleDropTarget::TargetWindow() const
{
    return CWnd::FromHandle(m_hWnd);
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const
{
    POINT point = { pt.x, pt.y };
    ::ScreenToClient(m_hWnd, &point);
    return CPoint(point);
}

void COleDropTarget::ReleaseDataObject()
{
    if (m_lpDataObject != NULL)
    {
        m_lpDataObject->Release();
        m_lpDataObject = NULL;
    }
}

// The window scrolls, or else takes the drag entering or moving over it.
DROPEFFECT COleDropTarget::TrackDrag(CWnd* pWnd, BOOL bEnter, DWORD grfKeyState, POINTL pt, DROPEFFECT dwAllowed)
{
    CPoint point = ClientPoint(pt);
    // Scrolling is settled first. When the scroll bit comes back, the window's own handler is not
    // called for this move.
    DROPEFFECT dropEffect = OnDragScroll(pWnd, grfKeyState, point);
    if ((dropEffect & DROPEFFECT_SCROLL) == 0)
    {
        COleDataObject dataObject;
        dataObject.Attach(m_lpDataObject, FALSE);
        dropEffect = bEnter ? OnDragEnter(pWnd, &dataObject, grfKeyState, point)
                            : OnDragOver(pWnd, &dataObject, grfKeyState, point);
    }
    return FilterDropEffect(dropEffect, dwAllowed);
}

HRESULT COleDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    // pdwEffect is both input and output: it brings the effects the source allows and takes back
    // the one chosen.
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    CWnd* pWnd = TargetWindow();
    if (pWnd == NULL || pDataObj == NULL)
    {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // Drops a reference left from an earlier drag before the new object replaces it.
    ReleaseDataObject();
    m_lpDataObject = pDataObj;
    m_lpDataObject->AddRef();
    // Each drag starts outside scrolling, so state from the last one can't count as a return from
    // it.
    m_nTimerID = NoScroll;
    *pdwEffect = TrackDrag(pWnd, TRUE, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

HRESULT COleDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    CWnd* pWnd = TargetWindow();
    // Without an object held from DragEnter there is no drag to follow, and the answer is no
    // effect.
    if (pWnd == NULL || m_lpDataObject == NULL)
    {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    *pdwEffect = TrackDrag(pWnd, FALSE, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

HRESULT COleDropTarget::DragLeave()
{
    CWnd* pWnd = TargetWindow();
    // Must be read before the reset on the next line, which would otherwise hide that the drag was
    // scrolling.
    BOOL bScrolling = m_nTimerID != NoScroll;
    m_nTimerID = NoScroll;
    // While scrolling the window had let the drag go already.
    if (pWnd != NULL && m_lpDataObject != NULL && !bScrolling)
        OnDragLeave(pWnd);
    ReleaseDataObject();
    return S_OK;
}

// Every drag that entered ends in exactly one OnDragLeave or one drop:
// OnDropEx, or OnDrop when OnDropEx leaves it (a refused drop reaches
// OnDrop with DROPEFFECT_NONE and answers FALSE).
HRESULT COleDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == NULL)
        return E_INVALIDARG;
    CWnd* pWnd = TargetWindow();
    if (pWnd == NULL || pDataObj == NULL)
    {
        *pdwEffect = DROPEFFECT_NONE;
        ReleaseDataObject();
        return S_OK;
    }
    CPoint point = ClientPoint(pt);
    BOOL bScrolling = m_nTimerID != NoScroll;
    m_nTimerID = NoScroll;

    // Uses the object passed with the drop, borrowed for this call; the reference kept since
    // DragEnter is released separately at the end.
    COleDataObject dataObject;
    dataObject.Attach(pDataObj, FALSE);
    if (bScrolling)
        OnDragEnter(pWnd, &dataObject, grfKeyState, point);   // it had let the drag go
    DROPEFFECT dropList = *pdwEffect;
    // The window is asked once more, with the keys and position at the moment of the drop. The
    // scroll bit is removed because the result must name only an action.
    DROPEFFECT dropDefault =
        FilterDropEffect(OnDragOver(pWnd, &dataObject, grfKeyState, point), dropList) & ~DROPEFFECT_SCROLL;
    // OnDropEx sees both the suggested effect and the full list of allowed ones, so it can offer a
    // choice. If it returns -1, OnDrop's TRUE or FALSE decides between the suggested effect and
    // none.
    DROPEFFECT dropEffect = OnDropEx(pWnd, &dataObject, dropDefault, dropList, point);
    if (dropEffect == (DROPEFFECT)-1)
        dropEffect = OnDrop(pWnd, &dataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
    *pdwEffect = dropEffect;
    ReleaseDataObject();
    return S_OK;
}

// The four interface methods only pass their arguments to the owner, where the state of the drag
// is kept.
STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                    DWORD* pdwEffect)
{
    return Owner()->DragEnter(pDataObj, grfKeyState, pt, pdwEffect);
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    return Owner()->DragOver(grfKeyState, pt, pdwEffect);
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    return Owner()->DragLeave();
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                               DWORD* pdwEffect)
{
    return Owner()->Drop(pDataObj, grfKeyState, pt, pdwEffect);
}
