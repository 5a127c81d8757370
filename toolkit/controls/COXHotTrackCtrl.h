// A standard control (edit, combo box, list box) with a flat look: cold
// while neither the mouse nor the focus is in it, hot while either is. A
// cold control draws a flat 2-pixel frame and flat scroll bars; a hot one
// the usual sunken frame and the system's bars. An up-down control attached
// to an edit counts as part of it. Each control carries its own tooltip.
#pragma once
#include "framework/CString.h"
#include "framework/CToolTipCtrl.h"
#include "framework/CWnd.h"
#include "toolkit/controls/COXHotTrackSupport.h"
#include "toolkit/skins/COXToolkitSeam.h"

// Two inputs drive the look: the pointer position, polled by UpdateHoverState, and focus changes,
// passed to OnFocusChange. Both end in SetHotState, which changes m_bHot and invalidates the
// window, and the next WM_NCPAINT draws the frame from that flag. WindowProc feeds both inputs and
// also ties the tooltip and the hover timer to the life of the window.
template<class T>
class COXHotTrackCtrl : public T
{
public:
    enum
    {
        // This ID must be the same in every instance, because an up-down control sends a WM_TIMER
        // carrying it to its buddy edit to make the edit check the pointer.
        HoverTimerID = 210,
        HoverPeriod = 150,
        ToolID = 1000
    };

    COXHotTrackCtrl()
        : m_bHotTrack(TRUE), m_nHoverTimer(0), m_bMouseOver(FALSE), m_bHot(FALSE), m_bInitialized(FALSE),
          m_bCreating(FALSE)
    {
    }
    // After a normal WM_DESTROY the tooltip handle is already NULL; this covers an object that
    // ends without one.
    virtual ~COXHotTrackCtrl()
    {
        if (m_tooltip.m_hWnd != NULL)
            m_tooltip.DestroyWindow();
    }

    virtual BOOL IsHotTrackEnabled() const { return m_bHotTrack; }

    virtual void EnableHotTrack(BOOL bEnable)
    {
        // The negations compare truth values, so 1 and 2 both count as on and cause no needless
        // redraw.
        if (!m_bHotTrack == !bEnable)
            return;
        m_bHotTrack = bEnable;
        if (bEnable)
        {
            // While tracking is off, timer ticks are swallowed and m_bMouseOver keeps its last
            // value, so the pointer is checked again here. Focus without the pointer is handled by
            // the next test.
            UpdateHoverState(TRUE);
            if (!m_bHot && COXHotTrackSupport::IsChildOrSelf(this->m_hWnd, ::GetFocus()))
                SetHotState(TRUE);
        }
        if (this->m_hWnd != NULL)
            ::RedrawWindow(this->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }

    // Finds out whether the pointer is in the control and reports only changes. A mouse message
    // triggers the first check; afterwards the timer repeats it, since no mouse message arrives
    // here once the pointer is over another window. With bCheckChildren FALSE, child windows do
    // not count.
    virtual void UpdateHoverState(BOOL bCheckChildren)
    {
        if (this->m_hWnd == NULL)
            return;
        POINT pt;
        COXToolkitSeam::Get()->GetCursorPos(&pt);
        HWND hUnder = ::WindowFromPoint(pt);
        BOOL bOver = hUnder == this->m_hWnd;
        if (!bOver && bCheckChildren)
            bOver = COXHotTrackSupport::IsChildOrSelf(this->m_hWnd, hUnder);
        // An up-down control is not necessarily a child of its edit, so the child test can miss
        // it; it is asked for its buddy instead.
        if (COXHotTrackSupport::IsEditWindow(this->m_hWnd) && COXHotTrackSupport::IsUpDownWindow(hUnder) &&
            (HWND)::SendMessageA(hUnder, UDM_GETBUDDY, 0, 0) == this->m_hWnd)
            bOver = TRUE;
        // When this control is itself an up-down, the edit beside it gets an immediate hover check
        // rather than waiting for a mouse message of its own.
        if (COXHotTrackSupport::IsUpDownWindow(this->m_hWnd) && COXHotTrackSupport::IsUpDownWindow(hUnder))
        {
            HWND hBuddy = (HWND)::SendMessageA(hUnder, UDM_GETBUDDY, 0, 0);
            if (COXHotTrackSupport::IsEditWindow(hBuddy))
                ::SendMessageA(hBuddy, WM_TIMER, HoverTimerID, 0);
        }
        // Past this point the state has really changed, so enter and leave handlers run once per
        // crossing and the timer is started or stopped only then.
        if (!bOver == !m_bMouseOver)
            return;
        m_bMouseOver = bOver;
        if (bOver)
            OnMouseEnter(&pt);
        else
            OnMouseLeave(&pt);
        // The timer runs only while the pointer is inside. If the pointer leaves 40 ms after a
        // tick, the next tick about 110 ms later notices it.
        if (m_bMouseOver && m_nHoverTimer == 0)
            m_nHoverTimer = ::SetTimer(this->m_hWnd, HoverTimerID, HoverPeriod, NULL);
        else if (!m_bMouseOver && m_nHoverTimer != 0)
        {
            ::KillTimer(this->m_hWnd, m_nHoverTimer);
            m_nHoverTimer = 0;
        }
    }

    // Runs once per window, from PreSubclassWindow or WM_CREATE. A control that already has the
    // focus starts hot. An existing tooltip window is kept.
    virtual BOOL InitializeHotTrack()
    {
        m_bHot = COXHotTrackSupport::IsChildOrSelf(this->m_hWnd, ::GetFocus());
        if (m_tooltip.m_hWnd == NULL && !m_tooltip.Create(this, 0))
            return FALSE;
        m_tooltip.SendMessage(TTM_ACTIVATE, TRUE);
        return TRUE;
    }

    virtual void SetHotState(BOOL bHot)
    {
        // Focus holds the control hot, so OnMouseLeave can ask for cold without checking the focus
        // itself.
        if (!bHot && COXHotTrackSupport::IsChildOrSelf(this->m_hWnd, ::GetFocus()))
            return;
        if (!m_bHot == !bHot)
            return;
        // The flag must be set before the redraw, because the frame painting reads it.
        m_bHot = bHot;
        ::RedrawWindow(this->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_FRAME);
        COXHotTrackSupport::RedrawBuddy(this->m_hWnd);
    }

    // Called with this control as pNewFocus on WM_SETFOCUS and as pOldFocus on WM_KILLFOCUS. The
    // other window may be NULL, for example when focus goes to another program.
    virtual void OnFocusChange(CWnd* pNewFocus, CWnd* pOldFocus)
    {
        HWND hNew = pNewFocus->GetSafeHwnd(), hOld = pOldFocus->GetSafeHwnd();
        BOOL bArrives = hNew == this->m_hWnd && !m_bHot;
        BOOL bLeaves = hOld == this->m_hWnd && m_bHot;
        if (!bArrives && !bLeaves)
            return;
        // Focus that moves from the control to its own buddy or into its own
        // children keeps it hot; focus that arrives from a parent window (the
        // dialog itself) makes it hot like any other arrival.
        if (bLeaves && hNew != NULL && hOld != NULL)
        {
            if (COXHotTrackSupport::FindUpDownBuddy(hOld) == hNew)
                return;
            if (COXHotTrackSupport::IsChildOrSelf(hOld, hNew))
                return;
        }
        // An arrival requires a cold control and a departure a hot one, so flipping the state is
        // right for both.
        SetHotState(!m_bHot);
    }

    // An override returning TRUE consumes the key: it is neither translated nor dispatched.
    virtual BOOL OnHookKeyDown(UINT) { return FALSE; }

    virtual void OnMouseEnter(const POINT*)
    {
        if (!m_bHot)
            SetHotState(TRUE);
    }

    virtual void OnMouseLeave(const POINT*)
    {
        if (m_bHot)
            SetHotState(FALSE);
    }

    // An override may edit the text through the reference, or return FALSE to keep the current
    // tooltip.
    virtual BOOL OnChangeToolTipText(CString&) { return TRUE; }

    // The control has a single tool, ToolID. An empty text removes it; a different text replaces
    // it by deleting before adding, so two tools never share the ID.
    BOOL SetToolTipText(const CString& strText)
    {
        if (m_tooltip.m_hWnd == NULL)
            return FALSE;
        CString strNew = strText;
        if (!OnChangeToolTipText(strNew))
            return FALSE;
        CString strOld;
        if (!strNew.IsEmpty() && GetToolTipText(strOld))
        {
            if (strOld == strNew)
                return TRUE;
            m_tooltip.DelTool(this, ToolID);
        }
        if (!strNew.IsEmpty())
        {
            CRect rc;
            this->GetClientRect(&rc);
            m_tooltip.AddTool(this, strNew, &rc, ToolID);
        }
        else
            m_tooltip.DelTool(this, ToolID);
        return TRUE;
    }

    // Returns FALSE and leaves strText untouched when there is no tooltip window or no tool is
    // registered.
    BOOL GetToolTipText(CString& strText) const
    {
        if (m_tooltip.m_hWnd == NULL)
            return FALSE;
        char szText[1024] = "";   // the control copies the whole text
        TOOLINFOA ti;
        memset(&ti, 0, sizeof(ti));
        ti.lpszText = szText;
        if (!m_tooltip.GetToolInfo(&ti, const_cast<COXHotTrackCtrl*>(this), ToolID))
            return FALSE;
        strText = szText;
        return TRUE;
    }

    BOOL IsHot() const { return m_bHot; }
    BOOL IsMouseOver() const { return m_bMouseOver; }
    BOOL IsHotTrackInitialized() const { return m_bInitialized; }
    CToolTipCtrl& GetToolTipCtrl() { return m_tooltip; }

    static BOOL IsChildOrSelf(CWnd* pControl, CWnd* pCandidate)
        { return COXHotTrackSupport::IsChildOrSelf(pControl->GetSafeHwnd(), pCandidate->GetSafeHwnd()); }
    static CWnd* FindUpDownBuddy(CWnd* pEdit)
        { return CWnd::FromHandle(COXHotTrackSupport::FindUpDownBuddy(pEdit->GetSafeHwnd())); }
    static BOOL IsUpDownWindow(CWnd* pWnd) { return COXHotTrackSupport::IsUpDownWindow(pWnd->GetSafeHwnd()); }
    static BOOL IsEditWindow(CWnd* pWnd) { return COXHotTrackSupport::IsEditWindow(pWnd->GetSafeHwnd()); }

    // Runs only for windows created through this object, not for existing ones being subclassed,
    // which lets PreSubclassWindow tell the two apart.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs)
    {
        m_bCreating = TRUE;
        return T::PreCreateWindow(cs);
    }

    virtual void PreSubclassWindow()
    {
        T::PreSubclassWindow();
        // A subclassed window has already had its WM_CREATE, so it is set up here; one being
        // created waits for that message.
        if (!m_bCreating && !m_bInitialized)
        {
            m_bInitialized = TRUE;
            InitializeHotTrack();
        }
    }

    virtual BOOL PreTranslateMessage(MSG* pMsg)
    {
        // The tooltip sees messages only if they are relayed, and this happens before a key can be
        // consumed below.
        if (m_tooltip.m_hWnd != NULL)
        {
            m_tooltip.SendMessage(TTM_ACTIVATE, TRUE);
            m_tooltip.SendMessage(TTM_RELAYEVENT, 0, (LPARAM)pMsg);
        }
        if (pMsg->message == WM_KEYDOWN && OnHookKeyDown((UINT)pMsg->wParam))
            return TRUE;
        return T::PreTranslateMessage(pMsg);
    }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message)
        {
        case WM_CREATE:
            m_bCreating = FALSE;
            if (!m_bInitialized)
            {
                m_bInitialized = TRUE;
                InitializeHotTrack();
            }
            break;
        case WM_DESTROY:
            if (m_nHoverTimer != 0)
                ::KillTimer(this->m_hWnd, m_nHoverTimer);
            m_nHoverTimer = 0;
            if (m_tooltip.m_hWnd != NULL)
                m_tooltip.DestroyWindow();
            break;
        // A tool keeps the rectangle it was added with, so it is added again with the new client
        // area. The text is read before the tool is deleted.
        case WM_SIZE:
        {
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            CString strText;
            if (GetToolTipText(strText))
            {
                m_tooltip.DelTool(this, ToolID);
                CRect rc;
                this->GetClientRect(&rc);
                m_tooltip.AddTool(this, strText, &rc, ToolID);
            }
            return lResult;
        }
        case WM_SETFOCUS:
            if (m_bHotTrack)
                OnFocusChange(this, CWnd::FromHandle((HWND)wParam));
            break;
        case WM_KILLFOCUS:
            if (m_bHotTrack)
                OnFocusChange(CWnd::FromHandle((HWND)wParam), this);
            break;
        case WM_ENABLE:
            if (m_bHotTrack)
            {
                LRESULT lResult = T::WindowProc(message, wParam, lParam);
                ::RedrawWindow(this->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
                return lResult;
            }
            break;
        // Clearing these flags lets the same object take another window and be initialized again.
        // m_bHot needs no reset, as InitializeHotTrack sets it from the focus.
        case WM_NCDESTROY:
        {
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            m_nHoverTimer = 0;
            m_bMouseOver = FALSE;
            m_bInitialized = FALSE;
            return lResult;
        }
        // The base class paints its frame first; in the reverse order it would cover the flat one.
        case WM_NCPAINT:
        {
            LRESULT lResult = T::WindowProc(message, wParam, lParam);
            if (m_bHotTrack)
                COXHotTrackSupport::DrawFlatFrame(this->m_hWnd, m_bHot, Pens());
            return lResult;
        }
        // Handles both the control's own timer and the message sent by an up-down. Other timer IDs
        // go on to the base class.
        case WM_TIMER:
            if (wParam == HoverTimerID)
            {
                if (m_bHotTrack)
                    UpdateHoverState(TRUE);
                return 0;
            }
            break;
        default:
            // Mouse messages matter only until the pointer is known to be inside; from then on the
            // timer watches for it leaving.
            if (!m_bMouseOver && m_bHotTrack &&
                ((message >= 0x200 && message <= 0x20A) || (message >= 0xA0 && message <= 0xA9)))
                UpdateHoverState(TRUE);
            break;
        }
        return T::WindowProc(message, wParam, lParam);
    }

protected:
    BOOL m_bHotTrack;
    UINT_PTR m_nHoverTimer;
    BOOL m_bMouseOver;
    // Can be TRUE while m_bMouseOver is FALSE, when only the focus is in the control.
    BOOL m_bHot;
    CToolTipCtrl m_tooltip;
    BOOL m_bInitialized;
    BOOL m_bCreating;   // between PreCreateWindow and WM_CREATE

    // The pens of this instance type, made at the first paint that needs them.
    static OXFlatPens& Pens()
    {
        static OXFlatPens s_pens;
        return s_pens;
    }
};
