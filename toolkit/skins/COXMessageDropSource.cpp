/*
 * Each drag callback packs its arguments into a structure on the stack and sends it to the owner
 * window before returning. When the owner replies nonzero, nResult becomes the callback's answer;
 * otherwise COleDropSource decides.
 */
#include "toolkit/skins/COXMessageDropSource.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(COXMessageDropSource, COleDropSource)

COXMessageDropSource::COXMessageDropSource()
    : m_pOwner(NULL)
{
}

LRESULT COXMessageDropSource::AskOwner(UINT nMessage, OXDROPSOURCEINFO& info)
{
    HWND hOwner = m_pOwner->GetSafeHwnd();
    if (hOwner == NULL)
        return 0;
    return ::SendMessageA(hOwner, nMessage, 0, (LPARAM)&info);
}

BOOL COXMessageDropSource::OnBeginDrag(CWnd* pWnd)
{
    // nResult starts at 0, so an owner that replies nonzero without writing it refuses the drag.
    OXDROPSOURCEINFO info = { pWnd, 0, FALSE, DROPEFFECT_NONE, 0 };
    if (AskOwner(WM_OX_BEGINDRAG, info) != 0)
        return info.nResult != 0;
    return COleDropSource::OnBeginDrag(pWnd);
}

SCODE COXMessageDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Here 0 is S_OK, which continues the drag: an owner that answers must itself store
    // DRAGDROP_S_DROP or DRAGDROP_S_CANCEL to end it.
    OXDROPSOURCEINFO info = { NULL, dwKeyState, bEscapePressed, DROPEFFECT_NONE, 0 };
    if (AskOwner(WM_OX_QUERYCONTINUEDRAG, info) != 0)
        return info.nResult;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE COXMessageDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    OXDROPSOURCEINFO info = { NULL, 0, FALSE, dropEffect, 0 };
    if (AskOwner(WM_OX_GIVEFEEDBACK, info) != 0)
        return info.nResult;
    return COleDropSource::GiveFeedback(dropEffect);
}
