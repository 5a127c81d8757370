// The "Classic" set: flat drawing in the system colours, no palette.
#pragma once
#include "toolkit/skins/COXSkinSet.h"

class COXSkinSetClassic : public COXSkinSet
{
public:
    COXSkinSetClassic();
};
