// The frame skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXFrameSkin.h"

class COXFrameSkinXP : public COXPaletteSkin<COXFrameSkin>
{
public:
    explicit COXFrameSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXFrameSkinXP();
};
