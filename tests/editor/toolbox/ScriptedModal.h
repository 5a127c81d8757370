#pragma once
// The modal runner the dialog tests give the UI seam: the fixture's script runs inside the
// dialog's own loop, then whatever it left open ends.
#include "framework/CDialog.h"
#include "framework/CUiSeam.h"

#include <windows.h>

namespace dialogtest
{
// Fixture has m_script (callable with Dialog&) and m_pDialog (Dialog*) and befriends it.
template <class Fixture, class Dialog>
struct ScriptedModal
{
    static inline Fixture* s_fixture = nullptr;

    // adopt: a dialog the code under test started takes the script slot when it is empty.
    static INT_PTR Run(CDialog* pDialog, UiModalRunner pfnRun, bool adopt)
    {
        Fixture* f = s_fixture;
        if (adopt && f && !f->m_pDialog)
            f->m_pDialog = static_cast<Dialog*>(pDialog);
        const bool outerPending = s_bPending;
        s_bPending = true;
        s_nTimer = ::SetTimer(nullptr, 0, 1, &ScriptedModal::OnTimer);
        INT_PTR result = pfnRun(pDialog);
        if (s_nTimer)
            ::KillTimer(nullptr, s_nTimer);
        s_nTimer = 0;
        s_bPending = outerPending;
        return result;
    }

private:
    static inline bool s_bPending = false;
    static inline UINT_PTR s_nTimer = 0;

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        s_nTimer = 0;
        Fixture* f = s_fixture;
        if (!f || !f->m_pDialog || !s_bPending)
            return;
        // Anything that pumps messages while the dialog is still being made would run the
        // script on a half-made dialog: it waits for the dialog's own loop.
        if (!f->m_pDialog->m_hWnd || !f->m_pDialog->IsModalLoopRunning())
        {
            s_nTimer = ::SetTimer(nullptr, 0, 1, &ScriptedModal::OnTimer);
            return;
        }
        s_bPending = false;
        Dialog& d = *f->m_pDialog;
        if (f->m_script)
            f->m_script(d);
        if (d.m_hWnd && d.IsModalLoopRunning())
            d.EndDialog(-2);
    }
};
} // namespace dialogtest
