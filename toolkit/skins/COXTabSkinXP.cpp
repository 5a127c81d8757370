#include "toolkit/skins/COXTabSkinXP.h"

COXTabSkinXP::COXTabSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXTabSkin>(pSkinSet)
{
}

COXTabSkinXP::~COXTabSkinXP()
{
}
