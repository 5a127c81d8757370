// The shortcut bar skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXShortcutBarSkin.h"

class COXShortcutBarSkinXP : public COXPaletteSkin<COXShortcutBarSkin>
{
public:
    explicit COXShortcutBarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXShortcutBarSkinXP();
};
