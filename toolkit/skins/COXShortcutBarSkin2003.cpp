#include "toolkit/skins/COXShortcutBarSkin2003.h"
#include "toolkit/skins/COXSkinSet2003.h"

COXShortcutBarSkin2003::COXShortcutBarSkin2003(COXSkinSet2003* pSkinSet)
    : COXShortcutBarSkinXP(pSkinSet)
{
}

COXShortcutBarSkin2003::~COXShortcutBarSkin2003()
{
}

COXSkinSet2003* COXShortcutBarSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}
