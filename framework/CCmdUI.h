// Update state of one command's user-interface item (a menu item, a
// toolbar button or any other control): the update handlers enable, check
// or relabel it through this object, whatever the item is.
#pragma once
#include "framework/AfxDefs.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    UINT m_nID;
    UINT m_nIndex;         // menu item or control index
    CMenu* m_pMenu;        // the pop-up being updated, or NULL
    CMenu* m_pSubMenu;     // the sub-menu the item opens, or NULL
    CMenu* m_pParentMenu;  // not used by the framework itself
    CWnd* m_pOther;        // the control being updated, or NULL
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;

    CCmdUI();
    virtual ~CCmdUI() {}

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 off, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);

    // Lets the next command target in the route run its update handler too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update handler of pTarget's route for m_nID. When no update
    // handler sets the enabled state and bDisableIfNoHndler is set, the item
    // is enabled exactly when a command handler exists. TRUE: a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Only records whether the update handlers leave the command enabled: the
// test made before a menu or accelerator command runs.
class CTestCmdUI : public CCmdUI
{
public:
    BOOL m_bEnabled;
    CTestCmdUI() : m_bEnabled(TRUE) {}
    virtual void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    virtual void SetCheck(int) {}
    virtual void SetRadio(BOOL) {}
    virtual void SetText(LPCSTR) {}
};
