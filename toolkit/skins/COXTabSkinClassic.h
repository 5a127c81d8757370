// The tab skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXTabSkin.h"

class COXTabSkinClassic : public COXTabSkin
{
public:
    COXTabSkinClassic();
    virtual ~COXTabSkinClassic();
};
