// The frame skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXFrameSkin.h"

class COXFrameSkinClassic : public COXFrameSkin
{
public:
    COXFrameSkinClassic();
    virtual ~COXFrameSkinClassic();
};
