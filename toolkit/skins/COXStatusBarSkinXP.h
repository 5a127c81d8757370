// The status bar skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXStatusBarSkin.h"

class COXStatusBarSkinXP : public COXPaletteSkin<COXStatusBarSkin>
{
public:
    explicit COXStatusBarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXStatusBarSkinXP();
};
