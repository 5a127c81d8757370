#include "toolkit/skins/COXTabSkin2003.h"
#include "toolkit/skins/COXSkinSet2003.h"

COXTabSkin2003::COXTabSkin2003(COXSkinSet2003* pSkinSet)
    : COXTabSkinXP(pSkinSet)
{
}

COXTabSkin2003::~COXTabSkin2003()
{
}

COXSkinSet2003* COXTabSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}
