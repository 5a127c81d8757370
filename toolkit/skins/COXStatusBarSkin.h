// Draws the skinned status bars. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"

class COXStatusBarSkin
{
public:
    virtual ~COXStatusBarSkin();

protected:
    COXStatusBarSkin();
};
