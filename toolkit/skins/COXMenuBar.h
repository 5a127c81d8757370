// A toolbar that shows a menu. The program builds none; the menu skins ask
// it for its item texts.
#pragma once
#include "framework/CString.h"
#include "toolkit/skins/COXCoolToolBar.h"

class COXMenuBar : public COXCoolToolBar
{
    DECLARE_DYNAMIC(COXMenuBar)
public:
    // Which MDI button is held down, as DrawMDIButtons reads it.
    enum MDIButton { mdiNone = 0, mdiPressedClose = -4, mdiPressedRestore = -3, mdiPressedMinimize = -2 };

    COXMenuBar();

    HMENU GetMenu() const { return m_hMenu; }
    void SetMenu(HMENU hMenu) { m_hMenu = hMenu; }
    // Text of the menu item at nPosition; empty when there is none.
    CString GetMenuItemText(int nPosition) const;

    // Where the buttons of a maximised MDI child stand (bar coordinates).
    CRect m_rectCloseBtn;
    CRect m_rectRestoreBtn;
    CRect m_rectMinBtn;
    int m_nPressedMDIButton;

protected:
    HMENU m_hMenu;
};
