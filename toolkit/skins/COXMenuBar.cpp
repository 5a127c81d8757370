/*
 * Looks up item texts in a menu that the bar refers to by handle. The text is empty when no menu
 * is set or the item has none.
 */
#include "toolkit/skins/COXMenuBar.h"
#include "framework/CMenu.h"

IMPLEMENT_DYNAMIC(COXMenuBar, COXCoolToolBar)

COXMenuBar::COXMenuBar()
    : m_rectCloseBtn(0, 0, 0, 0), m_rectRestoreBtn(0, 0, 0, 0), m_rectMinBtn(0, 0, 0, 0),
      m_nPressedMDIButton(mdiNone), m_hMenu(NULL)
{
}

CString COXMenuBar::GetMenuItemText(int nPosition) const
{
    CString strText;
    if (m_hMenu == NULL)
        return strText;
    CMenu menu;
    menu.Attach(m_hMenu);
    // Holds 1023 characters and the terminating null; a longer text is cut.
    char szText[1024];
    if (menu.GetMenuString((UINT)nPosition, szText, (int)sizeof(szText), MF_BYPOSITION) > 0)
        strText = szText;
    // Without this the CMenu destructor would destroy the menu, which the bar still uses.
    menu.Detach();
    return strText;
}
