/*
 * Fills a toolbar tooltip request from the application's language object: Answer has ToolId turn
 * the notification into a control id, looks up that id, and writes the text into the record's own
 * buffer, as ANSI or wide characters by the notification code.
 */
#include "editor/ui/ToolTipText.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"

#include <commctrl.h>
#include <string.h>

UINT ToolTipText::ToolId(const NMHDR* pNMHDR, const HWND* combos, const UINT* comboIds, int comboCount)
{
    // Both notification records keep the flags at the same place.
    const TOOLTIPTEXTA* tip = reinterpret_cast<const TOOLTIPTEXTA*>(pNMHDR);
    UINT_PTR id = pNMHDR->idFrom;
    if (tip->uFlags & TTF_IDISHWND)
    {
        // A child window of a box, such as its edit field, gives the box's id too, so both show
        // one text.
        for (int i = 0; i < comboCount; ++i)
        {
            if ((HWND)id == combos[i] || ::IsChild(combos[i], (HWND)id))
                return comboIds[i];
        }
        return (UINT)::GetDlgCtrlID((HWND)id);
    }
    return (UINT)id;
}

BOOL ToolTipText::Answer(NMHDR* pNMHDR, const HWND* combos, const UINT* comboIds, int comboCount)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !app->m_pLanguage)
        return FALSE;
    UINT id = ToolId(pNMHDR, combos, comboIds, comboCount);
    if (!app->m_pLanguage->GetTooltip(id))
        return FALSE;
    char text[MaxChars + 1];
    // The size counts the closing zero, so at most 39 characters are kept.
    lstrcpynA(text, app->m_pLanguage->TooltipText(), MaxChars + 1);
    if (pNMHDR->code == TTN_NEEDTEXTA)
    {
        TOOLTIPTEXTA* tip = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        lstrcpynA(tip->szText, text, (int)(sizeof(tip->szText)));
        tip->lpszText = tip->szText;
    }
    else
    {
        TOOLTIPTEXTW* tip = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
        MultiByteToWideChar(CP_ACP, 0, text, -1, tip->szText, (int)(sizeof(tip->szText) / sizeof(WCHAR)));
        tip->lpszText = tip->szText;
    }
    return TRUE;
}
