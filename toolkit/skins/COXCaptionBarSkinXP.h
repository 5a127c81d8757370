// The caption bar skin of the "Office XP" set.
#pragma once
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXCaptionBarSkin.h"

class COXCaptionBarSkinXP : public COXPaletteSkin<COXCaptionBarSkin>
{
public:
    explicit COXCaptionBarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXCaptionBarSkinXP();
};
