#pragma once
#include "imaging/LBitmapBase.h"

// The bitmap class the application works with. The toolbox effects and filters join
// it with the toolbox.
class LBitmap : public LBitmapBase
{
public:
    LBitmap();
    virtual ~LBitmap();
};
