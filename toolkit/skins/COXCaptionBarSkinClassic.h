// The caption bar skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXCaptionBarSkin.h"

class COXCaptionBarSkinClassic : public COXCaptionBarSkin
{
public:
    COXCaptionBarSkinClassic();
    virtual ~COXCaptionBarSkinClassic();
};
