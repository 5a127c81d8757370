// A window class made into a toolbar control: it stands on a separator of a
// cool toolbar, twins itself onto other toolbars, and in customise mode
// hands the mouse to its toolbar so the toolbar can select and drag it.
#pragma once
#include "framework/CArchive.h"
#include "framework/CString.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXCustomButton.h"

// Timer of the press that starts a drag of the control in customise mode.
const UINT OXCUSTOMBUTTON_DRAGTIMER = 412;
// In milliseconds, as SetTimer takes it.
const UINT OXCUSTOMBUTTON_DRAGDELAY = 200;

// PARENTWND must derive from CWnd: it supplies the window, while COXCustomButton supplies the
// toolbar's side. WindowProc sees messages before PARENTWND does and either passes them on, sends
// them to the toolbar or swallows them.
template<class PARENTWND>
class COXCustomButtonWnd : public PARENTWND, public COXCustomButton
{
public:
    COXCustomButtonWnd() : m_nDragTimerID(0) {}

    using PARENTWND::GetWindow;
    using PARENTWND::Create;

    virtual CWnd* GetWindow() { return this; }

    // The window starts with no size. A class that needs one at creation overrides this, as
    // COXCustomButtonComboBox does.
    virtual BOOL Create(UINT nID, COXCoolToolBar* pToolBar, DWORD dwStyle, DWORD dwStyleEx, LPCSTR lpszClassName,
                        LPCSTR lpszWindowName)
    {
        return CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, CRect(0, 0, 0, 0), pToolBar, nID,
                              NULL);
    }

    // Builds the twin in a fixed order: NewInstance makes the object, Create its window, and
    // CopyStateTo fills that window. NULL means that no twin is left behind.
    virtual COXCustomButton* CreateCopy(COXCoolToolBar* pToolBar)
    {
        char szClassName[261];
        // The class name is read from the live window, so the twin gets the same window class
        // whatever name this one was created with. Without a window the call fails and there is no
        // twin.
        if (!::GetClassNameA(this->m_hWnd, szClassName, (int)sizeof(szClassName)))
            return NULL;
        CString strText;
        this->GetWindowText(strText);
        COXCustomButton* pTwin = NewInstance();
        if (pTwin == NULL)
            return NULL;
        if (!pTwin->Create((UINT)this->GetDlgCtrlID(), pToolBar, this->GetStyle(), this->GetExStyle(), szClassName,
                           strText))
        {
            delete pTwin;
            return NULL;
        }
        // Set only once Create has succeeded. If it were set earlier, a window destroyed during a
        // failed creation could delete the object in PostNcDestroy, and the delete above would
        // free it again.
        pTwin->SetAutoDelete(TRUE);
        CopyStateTo(pTwin);
        return pTwin;
    }

    virtual COXCustomButton* NewInstance() { return new (std::nothrow) COXCustomButtonWnd<PARENTWND>; }

    virtual void CopyStateTo(COXCustomButton* pOther)
    {
        CWnd* pWnd = pOther != NULL ? pOther->GetWindow() : NULL;
        // Only the font handle is passed on, so both windows use one font, which has to outlive
        // them both.
        if (pWnd != NULL && this->m_hWnd != NULL)
            pWnd->SendMessage(WM_SETFONT, (WPARAM)this->SendMessage(WM_GETFONT), TRUE);
    }

    virtual BOOL Remove()
    {
        // Destroying a twin's window also deletes the object through PostNcDestroy, so a caller
        // must not use it afterwards. An original is only hidden and keeps its window.
        if (GetAutoDelete())
            return this->DestroyWindow();
        return this->ShowWindow(SW_HIDE);
    }

    virtual BOOL SaveState(CArchive& ar)
    {
        CString strText;
        if (this->m_hWnd != NULL)
            this->GetWindowText(strText);
        // Without a window an empty string is written. The archive thus holds one string in either
        // case, which LoadState counts on.
        ar << strText;
        return TRUE;
    }

    virtual BOOL LoadState(CArchive& ar)
    {
        CString strText;
        // Read even when there is no window to take it, so that the archive stands at the next
        // item.
        ar >> strText;
        if (this->m_hWnd != NULL)
            this->SetWindowText(strText);
        return TRUE;
    }

protected:
    // Zero while no press is waiting to become a drag.
    UINT_PTR m_nDragTimerID;

    // In customise mode a press with the modifier key starts a timer, and the drag is reported if
    // the left button is still down when the timer fires. Separately, mouse input goes to the
    // toolbar while GetCustomizeInput is on, and for the press that starts the timer.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        // NULL when the parent is not a cool toolbar, hence the checks before each use below.
        COXCoolToolBar* pToolBar =
            DYNAMIC_DOWNCAST(COXCoolToolBar, CWnd::FromHandlePermanent(::GetParent(this->m_hWnd)));
        BOOL bToToolBar = GetCustomizeInput();
        if ((message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN) && pToolBar != NULL &&
            pToolBar->IsCustomizable(TRUE))
        {
            BOOL bAltDrag = (pToolBar->GetStyle() & TBSTYLE_ALTDRAG) != 0;
            // The toolbar's TBSTYLE_ALTDRAG style chooses Alt as the drag key; without it, Shift
            // is. A negative GetKeyState means the key is down.
            if ((bAltDrag && ::GetKeyState(VK_MENU) < 0) || (!bAltDrag && ::GetKeyState(VK_SHIFT) < 0))
            {
                m_nDragTimerID = this->SetTimer(OXCUSTOMBUTTON_DRAGTIMER, OXCUSTOMBUTTON_DRAGDELAY);
                // Applies to this message only, since the flag is read afresh for the next one.
                bToToolBar = TRUE;
            }
        }
        else if (message == WM_MOUSEMOVE && m_nDragTimerID != 0 && ::GetKeyState(VK_LBUTTON) >= 0)
        {
            // The button is up again, so the press was no drag.
            this->KillTimer(m_nDragTimerID);
            m_nDragTimerID = 0;
        }
        else if (message == WM_TIMER && m_nDragTimerID != 0 && wParam == m_nDragTimerID)
        {
            // SetTimer repeats until killed, so this makes it fire once. A press released after
            // 100 ms with no mouse move still gets here at about 200 ms, finds the button up and
            // reports nothing.
            this->KillTimer(m_nDragTimerID);
            m_nDragTimerID = 0;
            if (::GetKeyState(VK_LBUTTON) < 0 && pToolBar != NULL)
                NotifyBeginDrag(pToolBar);
            return 0;
        }
        if (bToToolBar && pToolBar != NULL)
        {
            // The short casts below keep the sign of points left of or above the origin: a low
            // word of 0xFFFB reads as -5, not 65531.
            if (message == WM_NCLBUTTONDOWN || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL))
            {
                // The toolbar gets its own client points; the wheel and
                // non-client clicks come with screen points.
                POINT pt = { (short)LOWORD(lParam), (short)HIWORD(lParam) };
                if (message == WM_MOUSEWHEEL || message == WM_NCLBUTTONDOWN)
                    ::ScreenToClient(pToolBar->m_hWnd, &pt);
                else
                    ::MapWindowPoints(this->m_hWnd, pToolBar->m_hWnd, &pt, 1);
                UINT nMessage = message == WM_NCLBUTTONDOWN ? WM_LBUTTONDOWN : message;
                // A non-client press carries a hit-test code in wParam, which the toolbar would
                // misread as key flags, so MK_LBUTTON takes its place.
                WPARAM wKeys = message == WM_NCLBUTTONDOWN ? MK_LBUTTON : wParam;
                return pToolBar->SendMessage(nMessage, wKeys, MAKELPARAM(pt.x, pt.y));
            }
            if (message >= WM_KEYDOWN && message <= WM_KEYLAST)
                return 0;
        }
        return PARENTWND::WindowProc(message, wParam, lParam);
    }

    virtual void PostNcDestroy()
    {
        // The parent class goes first because nothing may touch the object after the delete. An
        // object with auto-delete on must therefore come from new.
        PARENTWND::PostNcDestroy();
        if (GetAutoDelete())
            delete this;
    }

private:
    // Sends the parent frame a TBN_BEGINDRAG in the toolbar's name, with this control's ID as the
    // item. Without a parent frame, no drag is reported.
    void NotifyBeginDrag(COXCoolToolBar* pToolBar)
    {
        CWnd* pFrame = (CWnd*)pToolBar->GetParentFrame();
        if (pFrame == NULL)
            return;
        NMTOOLBARA notify;
        ZeroMemory(&notify, sizeof(notify));
        notify.hdr.hwndFrom = pToolBar->m_hWnd;
        notify.hdr.idFrom = (UINT_PTR)this->GetDlgCtrlID();
        notify.hdr.code = TBN_BEGINDRAG;
        notify.iItem = this->GetDlgCtrlID();
        pFrame->SendMessage(WM_NOTIFY, notify.hdr.idFrom, (LPARAM)&notify);
    }
};
