#include "imaging/LBitmap.h"

LBitmap::LBitmap()
{
}

LBitmap::~LBitmap()
{
}
