#include "toolkit/skins/COXFrameSkinXP.h"

COXFrameSkinXP::COXFrameSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXFrameSkin>(pSkinSet)
{
}

COXFrameSkinXP::~COXFrameSkinXP()
{
}
