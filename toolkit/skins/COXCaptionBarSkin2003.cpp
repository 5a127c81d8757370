#include "toolkit/skins/COXCaptionBarSkin2003.h"
#include "toolkit/skins/COXSkinSet2003.h"

COXCaptionBarSkin2003::COXCaptionBarSkin2003(COXSkinSet2003* pSkinSet)
    : COXCaptionBarSkinXP(pSkinSet)
{
}

COXCaptionBarSkin2003::~COXCaptionBarSkin2003()
{
}

COXSkinSet2003* COXCaptionBarSkin2003::GetSkinSet2003() const
{
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}
