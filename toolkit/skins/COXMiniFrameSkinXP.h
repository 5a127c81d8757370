// The mini frame skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXMiniFrameSkin.h"

class COXMiniFrameSkinXP : public COXPaletteSkin<COXMiniFrameSkin>
{
public:
    explicit COXMiniFrameSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXMiniFrameSkinXP();
};
