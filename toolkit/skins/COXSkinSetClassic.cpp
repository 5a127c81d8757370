/*
 * Fills the base class's skin slots with Classic skins, which are made without a pointer to the
 * set because it has no palette to offer them.
 */
#include "toolkit/skins/COXSkinSetClassic.h"
#include "toolkit/skins/COXCaptionBarSkinClassic.h"
#include "toolkit/skins/COXFrameSkinClassic.h"
#include "toolkit/skins/COXMenuSkinClassic.h"
#include "toolkit/skins/COXMiniFrameSkinClassic.h"
#include "toolkit/skins/COXShortcutBarSkinClassic.h"
#include "toolkit/skins/COXStatusBarSkinClassic.h"
#include "toolkit/skins/COXTabSkinClassic.h"
#include "toolkit/skins/COXToolbarSkinClassic.h"

COXSkinSetClassic::COXSkinSetClassic()
{
    m_strName = "Classic";
    m_pToolbarSkin = new COXToolbarSkinClassic;
    m_pMenuSkin = new COXMenuSkinClassic;
    // Needs an object of its own: the base destructor deletes both toolbar pointers, so a shared
    // skin would be freed twice.
    m_pToolbarSkin2 = new COXToolbarSkinClassic;
    m_pCaptionBarSkin = new COXCaptionBarSkinClassic;
    m_pTabSkin = new COXTabSkinClassic;
    m_pShortcutBarSkin = new COXShortcutBarSkinClassic;
    m_pMiniFrameSkin = new COXMiniFrameSkinClassic;
    m_pStatusBarSkin = new COXStatusBarSkinClassic;
    m_pFrameSkin = new COXFrameSkinClassic;
}
