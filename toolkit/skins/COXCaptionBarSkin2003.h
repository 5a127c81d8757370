// The caption bar skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients.
#pragma once
#include "toolkit/skins/COXCaptionBarSkinXP.h"

class COXSkinSet2003;

class COXCaptionBarSkin2003 : public COXCaptionBarSkinXP
{
public:
    explicit COXCaptionBarSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXCaptionBarSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;
};
