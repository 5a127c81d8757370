/*
 * Writes command text for owner-drawn menu items into their data record, from which they are
 * drawn.
 */
#include "toolkit/controls/COXBitmapMenuCmdUI.h"
#include "framework/CMenu.h"
#include "toolkit/controls/COXMenuItemData.h"

void COXBitmapMenuCmdUI::SetText(LPCSTR lpszText)
{
    if (m_pMenu != NULL && m_pSubMenu == NULL)
    {
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE) && info.fType == MFT_OWNERDRAW)
        {
            COXMenuItemData* pData = (COXMenuItemData*)info.dwItemData;
            if (pData != NULL)
                pData->strText = lpszText != NULL ? lpszText : "";
            // The base class would set a plain string and so end the item's owner drawing.
            return;
        }
    }
    // Reached by toolbar-like targets, submenu items and items of other types.
    CCmdUI::SetText(lpszText);
}
