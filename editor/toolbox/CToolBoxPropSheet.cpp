/*
 * Builds an untitled property sheet and gives its users two free functions that work on any sheet.
 * One renames a tab by messaging the tab control directly; the other fits the sheet, its tab
 * control and the active page onto a dialog's placeholder. Both do nothing until the sheet's
 * window exists.
 */
#include "editor/toolbox/CToolBoxPropSheet.h"

#include "framework/CPropertyPage.h"
#include "framework/CTabCtrl.h"

#include <commctrl.h>

CToolBoxPropSheet::CToolBoxPropSheet(CWnd* pParentWnd) : CPropertySheet("", pParentWnd, 0)
{
}

CToolBoxPropSheet::~CToolBoxPropSheet()
{
}

int SetSheetTabCaption(CPropertySheet* pSheet, int index, const char* text)
{
    if (!pSheet || !pSheet->m_hWnd || index < 0 || index >= pSheet->GetPageCount())
        return 0;
    CTabCtrl* tab = pSheet->GetTabControl();
    if (!tab || !tab->m_hWnd)
        return 0;
    TCITEMA item;
    memset(&item, 0, sizeof(item));
    item.mask = TCIF_TEXT;
    // Setting an item only reads the text, so the cast never leads to a write; null gives an empty
    // caption.
    item.pszText = const_cast<char*>(text ? text : "");
    return ::SendMessageA(tab->m_hWnd, TCM_SETITEMA, (WPARAM)index, (LPARAM)&item) ? 1 : 0;
}

void PlaceSheetOver(CPropertySheet* pSheet, HWND dialog, UINT placeholder)
{
    if (!pSheet || !pSheet->m_hWnd)
        return;
    // Stays empty when the dialog has no such control, which shrinks the sheet to nothing at the
    // dialog's origin.
    RECT rc = {0, 0, 0, 0};
    if (HWND control = ::GetDlgItem(dialog, placeholder))
    {
        ::GetWindowRect(control, &rc);
        ::MapWindowPoints(nullptr, dialog, (POINT*)&rc, 2);
    }
    CTabCtrl* tab = pSheet->GetTabControl();
    if (tab && tab->m_hWnd)
        tab->MoveWindow(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    pSheet->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    // The sheet laid its first page out for its own size, before it was moved here: that
    // page would keep edges past the tab until another page is chosen.
    CPropertyPage* page = pSheet->GetActivePage();
    if (!tab || !tab->m_hWnd || !page || !page->m_hWnd)
        return;
    RECT area;
    ::GetClientRect(tab->m_hWnd, &area);
    // The tab control already has its final size here. FALSE turns its whole area into the part
    // below the tabs, which is then mapped to the sheet's coordinates for the page.
    TabCtrl_AdjustRect(tab->m_hWnd, FALSE, &area);
    ::MapWindowPoints(tab->m_hWnd, pSheet->m_hWnd, (POINT*)&area, 2);
    page->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
}
