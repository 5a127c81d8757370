/*
 * Finds the message map entry for a command or notification and calls its handler. OnCmdMsg splits
 * nCode into a message and a notification code, FindMessageEntry searches the maps from the
 * object's own class towards its bases, and DispatchCmdMsg casts the stored pointer back to the
 * type its signature code names. That type must agree with the one the entry macro used, as
 * nothing checks it at run time.
 */
#include "framework/CCmdTarget.h"
#include "framework/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY s_entries[] = { { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 } };
    // The NULL base getter marks the root of the chain and ends the search.
    static const AFX_MSGMAP s_map = { NULL, &s_entries[0] };
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg,
                                                     UINT nCode, UINT nID)
{
    // The first match wins, so a derived class overrides its bases and an earlier entry hides a
    // later overlapping range.
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nSig != AfxSig_end; pEntry++)
        {
            // The two special kinds are tested before the ordinary comparison because their nSig
            // is an address, not a signature code.
            if (pEntry->nMessage == 0xC000)
            {
                // Registered message: nSig holds the address of its number.
                if (nMsg >= 0xC000 && *(const UINT*)pEntry->nSig == nMsg)
                    return pEntry;
                continue;
            }
            if (pEntry->nMessage == 0xC001)
            {
                // Command with a run-time id: nSig holds the address of the id.
                if (nMsg == WM_COMMAND && nCode == CN_COMMAND && nID != 0 && *(const UINT*)pEntry->nSig == nID)
                    return pEntry;
                continue;
            }
            if (pEntry->nMessage == nMsg && pEntry->nCode == nCode &&
                nID >= pEntry->nID && nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return NULL;
}

BOOL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int, AFX_PMSG pfn,
                                void* pExtra, UINT_PTR nSig)
{
    // What pExtra points to depends on nSig, so it is dereferenced only in the cases that expect
    // that type.
    AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
    switch (nSig)
    {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        // A void handler always counts as handled; a BOOL handler decides by its return value.
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmdUI:
    {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (pCmdUI == NULL)
            return FALSE;
        // Cleared before the call, so the command counts as handled unless the flag is set again
        // by the time the handler returns.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSigNotify_v:
        if (pNotify == NULL)
            return FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(
            pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        if (pNotify == NULL)
            return FALSE;
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(
            pNotify->pNMHDR, pNotify->pResult);
    case AfxSigNotify_RANGE:
        if (pNotify == NULL)
            return FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        if (pNotify == NULL)
            return FALSE;
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = WM_COMMAND;
    UINT nNotify = 0xFFFF;
    // CN_UPDATE_COMMAND_UI is all ones and must not be split. Other codes are: 0x01110300 gives
    // WM_COMMAND and EN_CHANGE, while plain CN_COMMAND has a zero high word and falls back to
    // WM_COMMAND.
    if (nCode != (int)CN_UPDATE_COMMAND_UI)
    {
        nMsg = HIWORD(nCode);
        nNotify = LOWORD(nCode);
        if (nMsg == 0)
            nMsg = WM_COMMAND;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nMsg, nNotify, nID);
    if (pEntry == NULL)
        return FALSE;
    // A query only: TRUE means a handler exists, and it is not called.
    if (pHandlerInfo != NULL)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = pEntry->pfn;
        return TRUE;
    }
    // A run-time id entry keeps an address in nSig, so its fixed void () signature is supplied
    // here.
    UINT_PTR nSig = pEntry->nMessage == 0xC001 ? (UINT_PTR)AfxSigCmd_v : pEntry->nSig;
    return DispatchCmdMsg(this, nID, nCode, pEntry->pfn, pExtra, nSig);
}
