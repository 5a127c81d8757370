/*
 * Recognises a group's list control by its runtime class name; a null window is not one.
 */
#include "toolkit/skins/COXShortcutBarSkin.h"
#include "framework/Afx.h"

COXShortcutBarSkin::COXShortcutBarSkin()
{
}

COXShortcutBarSkin::~COXShortcutBarSkin()
{
}

BOOL COXShortcutBarSkin::IsGroupList(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetRuntimeClass()->IsDerivedFromNamed("COXSHBListCtrl");
}
