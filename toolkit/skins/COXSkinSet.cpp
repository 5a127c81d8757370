/*
 * Starts a set with null skin pointers and deletes whatever skins the derived constructor has
 * stored in them. A slot left null is harmless, since delete ignores null pointers.
 */
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXCaptionBarSkin.h"
#include "toolkit/skins/COXFrameSkin.h"
#include "toolkit/skins/COXMenuSkin.h"
#include "toolkit/skins/COXMiniFrameSkin.h"
#include "toolkit/skins/COXShortcutBarSkin.h"
#include "toolkit/skins/COXStatusBarSkin.h"
#include "toolkit/skins/COXTabSkin.h"
#include "toolkit/skins/COXToolbarSkin.h"

COXSkinSet::COXSkinSet()
    : m_pToolbarSkin(NULL), m_pMenuSkin(NULL), m_pToolbarSkin2(NULL), m_pCaptionBarSkin(NULL), m_pTabSkin(NULL),
      m_pShortcutBarSkin(NULL), m_pMiniFrameSkin(NULL), m_pStatusBarSkin(NULL), m_pFrameSkin(NULL)
{
}

COXSkinSet::COXSkinSet(LPCSTR lpszName)
    : m_strName(lpszName), m_pToolbarSkin(NULL), m_pMenuSkin(NULL), m_pToolbarSkin2(NULL),
      m_pCaptionBarSkin(NULL), m_pTabSkin(NULL), m_pShortcutBarSkin(NULL), m_pMiniFrameSkin(NULL),
      m_pStatusBarSkin(NULL), m_pFrameSkin(NULL)
{
}

COXSkinSet::~COXSkinSet()
{
    // The skin headers included above give delete the complete types it needs to run the right
    // destructors. Two slots must not share one skin.
    delete m_pToolbarSkin;
    delete m_pMenuSkin;
    delete m_pToolbarSkin2;
    delete m_pCaptionBarSkin;
    delete m_pTabSkin;
    delete m_pShortcutBarSkin;
    delete m_pMiniFrameSkin;
    delete m_pStatusBarSkin;
    delete m_pFrameSkin;
}
