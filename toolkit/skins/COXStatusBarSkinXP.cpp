#include "toolkit/skins/COXStatusBarSkinXP.h"

COXStatusBarSkinXP::COXStatusBarSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXStatusBarSkin>(pSkinSet)
{
}

COXStatusBarSkinXP::~COXStatusBarSkinXP()
{
}
