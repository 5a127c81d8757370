#include "editor/toolbox/CToolBoxPropSheet.h"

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
    item.pszText = const_cast<char*>(text ? text : "");
    return ::SendMessageA(tab->m_hWnd, TCM_SETITEMA, (WPARAM)index, (LPARAM)&item) ? 1 : 0;
}
