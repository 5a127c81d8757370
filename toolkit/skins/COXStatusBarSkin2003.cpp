#include "toolkit/skins/COXStatusBarSkin2003.h"
#include "toolkit/skins/COXSkinSet2003.h"

COXStatusBarSkin2003::COXStatusBarSkin2003(COXSkinSet2003* pSkinSet)
    : COXStatusBarSkinXP(pSkinSet)
{
}

COXStatusBarSkin2003::~COXStatusBarSkin2003()
{
}

COXSkinSet2003* COXStatusBarSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}
