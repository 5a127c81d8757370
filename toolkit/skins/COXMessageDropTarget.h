// A drop target that turns every OLE drag callback into a message to the
// window it was registered for, with an OXDROPTARGETINFO in lParam, so the
// window handles drag and drop in its message map. A message nobody answers
// (reply 0) leaves the framework's behaviour: the drag is refused, and a
// drop falls through to OnDrop, which refuses it too.
#pragma once
#include "framework/COleDropTarget.h"

class COleDataObject;

const UINT WM_OX_DRAGENTER = 0x80AD;
const UINT WM_OX_DRAGLEAVE = 0x80AE;
const UINT WM_OX_DRAGOVER = 0x80AF;
const UINT WM_OX_DRAGSCROLL = 0x80B0;
const UINT WM_OX_DROP = 0x80B1;
const UINT WM_OX_DROPEX = 0x80B2;

// Lives on the sender's stack for the length of the send; fields the
// callback does not have are 0.
struct OXDROPTARGETINFO
{
    CWnd* pWnd;
    COleDataObject* pDataObject;
    DWORD dwKeyState;
    LONG x;                  // client coordinates of pWnd
    LONG y;
    DROPEFFECT dropEffect;   // OnDrop's effect, OnDropEx's default effect
    DROPEFFECT dropList;     // OnDropEx's allowed effects
    DWORD dwResult;          // written by the window: a DROPEFFECT, or a BOOL for WM_OX_DROP
};

class COXMessageDropTarget : public COleDropTarget
{
    DECLARE_DYNAMIC(COXMessageDropTarget)
public:
    COXMessageDropTarget();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    // The window decides with WM_OX_DRAGSCROLL; leaving DROPEFFECT_SCROLL
    // in the result asks for built-in scrolling near the client edges.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // Scroll code of a point of a window that is not a view: SB_LINELEFT or
    // SB_LINERIGHT in the high byte with 0xFF in the low byte, or SB_LINEUP
    // or SB_LINEDOWN in the low byte (vertical wins in a corner); 0xFFFF
    // outside the band or where the window cannot scroll.
    static UINT WindowScrollCode(HWND hWnd, POINT point, int nInset);

private:
    DROPEFFECT WindowDragScroll(CWnd* pWnd, UINT nCode, DWORD dwKeyState, CPoint point);
};
