// The status bar skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXStatusBarSkin.h"

class COXStatusBarSkinClassic : public COXStatusBarSkin
{
public:
    COXStatusBarSkinClassic();
    virtual ~COXStatusBarSkinClassic();
};
