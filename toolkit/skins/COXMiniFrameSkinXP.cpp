#include "toolkit/skins/COXMiniFrameSkinXP.h"

COXMiniFrameSkinXP::COXMiniFrameSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXMiniFrameSkin>(pSkinSet)
{
}

COXMiniFrameSkinXP::~COXMiniFrameSkinXP()
{
}
