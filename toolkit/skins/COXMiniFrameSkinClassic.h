// The mini frame skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXMiniFrameSkin.h"

class COXMiniFrameSkinClassic : public COXMiniFrameSkin
{
public:
    COXMiniFrameSkinClassic();
    virtual ~COXMiniFrameSkinClassic();
};
