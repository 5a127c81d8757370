/*
 * Chooses the tab skin to draw with: the current set's if it has one, else a Classic skin created
 * once in the caller's pointer. The nothrow allocation means the result can be NULL.
 */
#include "toolkit/skins/COXTabSkin.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXTabSkinClassic.h"

COXTabSkin::COXTabSkin()
{
}

COXTabSkin::~COXTabSkin()
{
}

COXTabSkin* COXTabSkin::CurrentOrPrivate(COXTabSkin*& pPrivateSkin)
{
    COXSkinSet* pSkinSet = OXGetCurrentSkinSet();
    if (pSkinSet != NULL && pSkinSet->GetTabSkin() != NULL)
        return pSkinSet->GetTabSkin();
    if (pPrivateSkin == NULL)
        pPrivateSkin = new (std::nothrow) COXTabSkinClassic;
    return pPrivateSkin;
}
