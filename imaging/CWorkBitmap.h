#pragma once
#include "imaging/LBitmap.h"

// The application's single work bitmap: pictures are copied in, processed and copied
// back out.
class CWorkBitmap : public LBitmap
{
public:
    CWorkBitmap();
    virtual ~CWorkBitmap();
};
