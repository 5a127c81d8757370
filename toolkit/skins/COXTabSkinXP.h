// The tab skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXTabSkin.h"

class COXTabSkinXP : public COXPaletteSkin<COXTabSkin>
{
public:
    explicit COXTabSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXTabSkinXP();
};
