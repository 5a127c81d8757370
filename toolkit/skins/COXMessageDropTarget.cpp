/*
 * Drag callbacks are forwarded to the window as synchronous messages, and in most of them dwResult
 * counts only when the reply is nonzero. OnDragScroll instead reads dwResult whatever the reply,
 * and DROPEFFECT_SCROLL there starts built-in scrolling. Views then scroll through COleDropTarget;
 * for other windows WindowScrollCode picks a direction and WindowDragScroll does the timing. That
 * timing lives in m_nTimerID, m_dwLastTick and m_nScrollDelay, which carry over from one callback
 * to the next.
 */
#include "toolkit/skins/COXMessageDropTarget.h"
#include "framework/COleDataObject.h"
#include "framework/CView.h"
#include "toolkit/skins/COXToolkitSeam.h"

IMPLEMENT_DYNAMIC(COXMessageDropTarget, COleDropTarget)

namespace
{
// 0xFF in both bytes: neither a horizontal nor a vertical code. m_nTimerID holds the same value
// while no scrolling is under way.
const UINT kNoScroll = 0xFFFF;

OXDROPTARGETINFO MakeInfo(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    OXDROPTARGETINFO info = { pWnd, pDataObject, dwKeyState, point.x, point.y, DROPEFFECT_NONE, DROPEFFECT_NONE, 0 };
    return info;
}

LRESULT Forward(CWnd* pWnd, UINT nMessage, OXDROPTARGETINFO& info)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    if (hWnd == NULL)
        return 0;
    return ::SendMessageA(hWnd, nMessage, 0, (LPARAM)&info);
}

// Whether the bar can scroll: a window without the bar's style may still
// keep scroll information of its own.
BOOL CanScroll(HWND hWnd, int nBar, BOOL bStyled)
{
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // Without scroll information the style bit alone decides.
    if (!::GetScrollInfo(hWnd, nBar, &si))
        return bStyled;
    int nPage = (int)si.nPage;
    // With a minimum of 0 the last position is nMax - nPage + 1, so nMax >= nPage means there is
    // at least one step to go. A range of 0 to 99 with a page of 100 cannot scroll; 0 to 100 can,
    // by one.
    if (bStyled)
        return si.nMax != 0 && nPage != 0 && si.nMax >= nPage;
    return si.nMax > 0 && nPage > 0 && si.nMax >= nPage;
}
}

COXMessageDropTarget::COXMessageDropTarget()
{
}

DROPEFFECT COXMessageDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    OXDROPTARGETINFO info = MakeInfo(pWnd, pDataObject, dwKeyState, point);
    return Forward(pWnd, WM_OX_DRAGENTER, info) != 0 ? (DROPEFFECT)info.dwResult : DROPEFFECT_NONE;
}

DROPEFFECT COXMessageDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    OXDROPTARGETINFO info = MakeInfo(pWnd, pDataObject, dwKeyState, point);
    return Forward(pWnd, WM_OX_DRAGOVER, info) != 0 ? (DROPEFFECT)info.dwResult : DROPEFFECT_NONE;
}

void COXMessageDropTarget::OnDragLeave(CWnd* pWnd)
{
    OXDROPTARGETINFO info = MakeInfo(pWnd, NULL, 0, CPoint(0, 0));
    if (Forward(pWnd, WM_OX_DRAGLEAVE, info) == 0)
        COleDropTarget::OnDragLeave(pWnd);
}

BOOL COXMessageDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    OXDROPTARGETINFO info = MakeInfo(pWnd, pDataObject, 0, point);
    info.dropEffect = dropEffect;
    return Forward(pWnd, WM_OX_DROP, info) != 0 ? info.dwResult != 0 : FALSE;
}

DROPEFFECT COXMessageDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                          DROPEFFECT dropList, CPoint point)
{
    OXDROPTARGETINFO info = MakeInfo(pWnd, pDataObject, 0, point);
    info.dropEffect = dropDefault;
    info.dropList = dropList;
    if (Forward(pWnd, WM_OX_DROPEX, info) != 0)
        return (DROPEFFECT)info.dwResult;
    // The framework's version returns -1, which makes it go on to OnDrop.
    return COleDropTarget::OnDropEx(pWnd, pDataObject, dropDefault, dropList, point);
}

DROPEFFECT COXMessageDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    OXDROPTARGETINFO info = MakeInfo(pWnd, NULL, dwKeyState, point);
    Forward(pWnd, WM_OX_DRAGSCROLL, info);
    // dwResult starts as DROPEFFECT_NONE, so a window that ignores the message gets no scrolling.
    // The test is for equality: DROPEFFECT_SCROLL combined with another effect is returned as it
    // stands, for a window that scrolls by itself.
    if (info.dwResult != DROPEFFECT_SCROLL)
        return (DROPEFFECT)info.dwResult;
    if (DYNAMIC_DOWNCAST(CView, pWnd) != NULL)
        return COleDropTarget::OnDragScroll(pWnd, dwKeyState, point);
    UINT nCode = WindowScrollCode(pWnd->GetSafeHwnd(), point, nScrollInset);
    return WindowDragScroll(pWnd, nCode, dwKeyState, point);
}

UINT COXMessageDropTarget::WindowScrollCode(HWND hWnd, POINT point, int nInset)
{
    RECT rcClient;
    if (hWnd == NULL || !::GetClientRect(hWnd, &rcClient))
        return kNoScroll;
    // The scroll band is the client area less this inner rectangle. A 200 x 100 client with an
    // inset of 11 has the inner rectangle (11, 11)-(189, 89), so (5, 50) lies in the left band.
    RECT rcInner = rcClient;
    ::InflateRect(&rcInner, -nInset, -nInset);
    if (!::PtInRect(&rcClient, point) || ::PtInRect(&rcInner, point))
        return kNoScroll;

    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    UINT nCode = kNoScroll;
    if (CanScroll(hWnd, SB_HORZ, (dwStyle & WS_HSCROLL) != 0))
    {
        if (point.x < rcInner.left)
            nCode = MAKEWORD(0xFF, SB_LINELEFT);
        else if (point.x >= rcInner.right)
            nCode = MAKEWORD(0xFF, SB_LINERIGHT);
    }
    // Only the low byte is replaced. In the top right corner 0x01FF becomes 0x0100, and
    // WindowDragScroll, finding a low byte other than 0xFF, scrolls vertically.
    if (CanScroll(hWnd, SB_VERT, (dwStyle & WS_VSCROLL) != 0))
    {
        if (point.y < rcInner.top)
            nCode = MAKEWORD(SB_LINEUP, HIBYTE(nCode));
        else if (point.y >= rcInner.bottom)
            nCode = MAKEWORD(SB_LINEDOWN, HIBYTE(nCode));
    }
    // Still kNoScroll when the point is in the band of a direction that cannot scroll.
    return nCode;
}

DROPEFFECT COXMessageDropTarget::WindowDragScroll(CWnd* pWnd, UINT nCode, DWORD dwKeyState, CPoint point)
{
    if (nCode == kNoScroll)
    {
        if (m_nTimerID != kNoScroll)
        {
            // Back from the band: the window takes the drag again.
            COleDataObject dataObject;
            // FALSE leaves the reference with the drop target, so the local object does not
            // release it on destruction.
            dataObject.Attach(m_lpDataObject, FALSE);
            OnDragEnter(pWnd, &dataObject, dwKeyState, point);
            m_nTimerID = kNoScroll;
        }
        return DROPEFFECT_NONE;
    }
    if (m_nTimerID == kNoScroll)
        OnDragLeave(pWnd);   // scrolling now: the window lets its feedback go

    DWORD dwTick = COXToolkitSeam::Get()->GetTickCount();
    // A new direction restarts the clock, so this call cannot scroll yet. The first step waits for
    // nScrollDelay, later ones for nScrollInterval.
    if (nCode != m_nTimerID)
    {
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollDelay;
    }
    // The unsigned difference stays right when the tick count wraps: 0x10 - 0xFFFFFFF0 is 0x20, or
    // 32 ms.
    if (dwTick - m_dwLastTick > m_nScrollDelay)
    {
        if (LOBYTE(nCode) == 0xFF)
            ::SendMessageA(pWnd->GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(HIBYTE(nCode), 0), 0);
        else
            ::SendMessageA(pWnd->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(LOBYTE(nCode), 0), 0);
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = nCode;
    return DragScrollEffect(dwKeyState);
}
