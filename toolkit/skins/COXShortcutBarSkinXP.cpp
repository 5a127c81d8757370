#include "toolkit/skins/COXShortcutBarSkinXP.h"

COXShortcutBarSkinXP::COXShortcutBarSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXShortcutBarSkin>(pSkinSet)
{
}

COXShortcutBarSkinXP::~COXShortcutBarSkinXP()
{
}
