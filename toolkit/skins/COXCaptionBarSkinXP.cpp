#include "toolkit/skins/COXCaptionBarSkinXP.h"

COXCaptionBarSkinXP::COXCaptionBarSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXCaptionBarSkin>(pSkinSet)
{
}

COXCaptionBarSkinXP::~COXCaptionBarSkinXP()
{
}
