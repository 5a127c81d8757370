// A named look: the nine component skins that draw toolbars, menus,
// captions, tabs, shortcut bars, mini frames, status bars and frames in it.
// The set owns its skins; the skinned application owns the sets.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CString.h"

class COXToolbarSkin;
class COXMenuSkin;
class COXCaptionBarSkin;
class COXTabSkin;
class COXShortcutBarSkin;
class COXMiniFrameSkin;
class COXStatusBarSkin;
class COXFrameSkin;

class COXSkinSet
{
public:
    virtual ~COXSkinSet();

    CString GetName() const { return m_strName; }
    COXToolbarSkin* GetToolbarSkin() const { return m_pToolbarSkin; }
    COXMenuSkin* GetMenuSkin() const { return m_pMenuSkin; }
    COXCaptionBarSkin* GetCaptionBarSkin() const { return m_pCaptionBarSkin; }
    COXShortcutBarSkin* GetShortcutBarSkin() const { return m_pShortcutBarSkin; }
    COXMiniFrameSkin* GetMiniFrameSkin() const { return m_pMiniFrameSkin; }
    COXTabSkin* GetTabSkin() const { return m_pTabSkin; }
    COXStatusBarSkin* GetStatusBarSkin() const { return m_pStatusBarSkin; }
    COXFrameSkin* GetFrameSkin() const { return m_pFrameSkin; }

protected:
    // Each set names itself in its constructor's body: the set is a virtual
    // base, built by whichever class is the most derived one.
    COXSkinSet();
    explicit COXSkinSet(LPCSTR lpszName);

    CString m_strName;
    // Made by the derived set's constructor in this order, deleted in it.
    COXToolbarSkin* m_pToolbarSkin;
    COXMenuSkin* m_pMenuSkin;
    COXToolbarSkin* m_pToolbarSkin2;   // no window of the program reads it
    COXCaptionBarSkin* m_pCaptionBarSkin;
    COXTabSkin* m_pTabSkin;
    COXShortcutBarSkin* m_pShortcutBarSkin;
    COXMiniFrameSkin* m_pMiniFrameSkin;
    COXStatusBarSkin* m_pStatusBarSkin;
    COXFrameSkin* m_pFrameSkin;
};
