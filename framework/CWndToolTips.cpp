// The thread's tooltip for windows with tooltips enabled, and the update of
// child controls. One tooltip control serves the thread: it belongs to the
// top-level window of the tool last hit and holds that one tool.
#include "framework/CWnd.h"
#include "framework/CToolTipCtrl.h"
#include "framework/CCmdUI.h"

namespace {

struct ToolTipState
{
    CToolTipCtrl* pToolTip;
    HWND hWndLastHit;      // window whose tool is registered, or NULL
    INT_PTR nLastHit;
    TOOLINFOA tiLast;      // the registered tool (cbSize 0: none)
};

ToolTipState s_tip;

BOOL IsToolTipMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_LBUTTONDOWN ||
           message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
           message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN || message == WM_KEYDOWN ||
           message == WM_SYSKEYDOWN;
}

void DeleteLastTool()
{
    if (s_tip.pToolTip != NULL && s_tip.pToolTip->m_hWnd != NULL && s_tip.tiLast.cbSize != 0)
        s_tip.pToolTip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&s_tip.tiLast);
    s_tip.tiLast.cbSize = 0;
    s_tip.hWndLastHit = NULL;
    s_tip.nLastHit = -1;
}

// The thread's tooltip, owned by hWndOwner; made again for another owner or
// after its window went with its old owner.
CToolTipCtrl* ToolTipFor(HWND hWndOwner)
{
    CToolTipCtrl* pToolTip = s_tip.pToolTip;
    if (pToolTip != NULL && (pToolTip->m_hWnd == NULL || ::GetWindow(pToolTip->m_hWnd, GW_OWNER) != hWndOwner))
    {
        if (pToolTip->m_hWnd != NULL)
            pToolTip->DestroyWindow();
        delete pToolTip;
        pToolTip = s_tip.pToolTip = NULL;
        s_tip.tiLast.cbSize = 0;
        s_tip.hWndLastHit = NULL;
        s_tip.nLastHit = -1;
    }
    if (pToolTip == NULL)
    {
        pToolTip = new (std::nothrow) CToolTipCtrl;
        if (pToolTip == NULL)
            return NULL;
        if (!pToolTip->Create(CWnd::FromHandle(hWndOwner), TTS_ALWAYSTIP))
        {
            delete pToolTip;
            return NULL;
        }
        pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        s_tip.pToolTip = pToolTip;
        s_tip.nLastHit = -1;
    }
    return pToolTip;
}

void RelayToolTipMessage(CToolTipCtrl* pToolTip, MSG* pMsg)
{
    // The control reads mouse moves only, in the coordinates of the tool window.
    MSG msg = *pMsg;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        pToolTip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

}  // namespace

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const
{
    // A visible child under the point, disabled ones too (WindowFromPoint skips those).
    HWND hWndChild = NULL;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (!(::GetWindowLongA(hChild, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT rect;
        ::GetWindowRect(hChild, &rect);
        ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&rect, 2);
        if (::PtInRect(&rect, point))
        {
            hWndChild = hChild;
            break;
        }
    }
    if (hWndChild == NULL)
        return -1;
    INT_PTR nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hWndChild;
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
        if (!(::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

void CWnd::CancelToolTips()
{
    if (s_tip.pToolTip != NULL && s_tip.pToolTip->m_hWnd != NULL)
        s_tip.pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!IsToolTipMessage(pMsg->message) || m_hWnd == NULL)
        return;
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)
    {
        CancelToolTips();
        return;
    }

    HWND hWndOwner = AfxGetTopLevelWindow(m_hWnd);
    CToolTipCtrl* pToolTip = ToolTipFor(hWndOwner);
    if (pToolTip == NULL)
        return;

    // The point in this window's client coordinates, from the message's own
    // window so that posted messages tell where they point.
    CPoint point(pMsg->lParam);
    if (pMsg->message == WM_NCMOUSEMOVE || pMsg->message == WM_NCLBUTTONDOWN ||
        pMsg->message == WM_NCRBUTTONDOWN || pMsg->message == WM_NCMBUTTONDOWN)
        ::ScreenToClient(m_hWnd, &point);
    else
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);

    TOOLINFOA tiHit;
    ZeroMemory(&tiHit, sizeof(tiHit));
    tiHit.cbSize = TTTOOLINFOA_V2_SIZE;
    INT_PTR nHit = OnToolHitTest(point, &tiHit);
    HWND hWndHit = nHit == -1 ? NULL : m_hWnd;

    if (nHit != s_tip.nLastHit || hWndHit != s_tip.hWndLastHit)
    {
        if (nHit != -1)
        {
            TOOLINFOA ti = tiHit;
            ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            pToolTip->SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
            pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
            ::SetWindowPos(pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
        }
        else
        {
            pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        }
        // The control must see the move before its old tool goes.
        RelayToolTipMessage(pToolTip, pMsg);
        DeleteLastTool();
        if (nHit != -1)
        {
            tiHit.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            s_tip.tiLast = tiHit;
            s_tip.hWndLastHit = hWndHit;
            s_tip.nLastHit = nHit;
        }
    }
    else if (nHit != -1)
    {
        RelayToolTipMessage(pToolTip, pMsg);
    }
    // A click hides the tip, as the control does for its own tools.
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN)
        CancelToolTips();
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        CWnd wndTemp(hWndChild);
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        state.m_pOther = &wndTemp;
        if (state.m_nID == 0 || state.m_nID == 0xFFFF)
            continue;
        // The control's own reflected update handler, then this window's.
        CWnd* pChild = FromHandlePermanent(hWndChild);
        if (pChild != NULL &&
            pChild->CCmdTarget::OnCmdMsg(0, (int)MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, NULL))
            continue;
        if (CCmdTarget::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;
        // Only push buttons go grey for want of a handler: check boxes,
        // radio buttons and other controls stay as they are.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable)
        {
            if (!(::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
                bDisable = FALSE;
            else
            {
                UINT nStyle = (UINT)(::GetWindowLongA(hWndChild, GWL_STYLE) & 0x0F);
                if (nStyle == (UINT)BS_AUTOCHECKBOX || nStyle == (UINT)BS_AUTO3STATE ||
                    nStyle == (UINT)BS_GROUPBOX || nStyle == (UINT)BS_AUTORADIOBUTTON)
                    bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
}
