/*
 * Empty bodies: setup and cleanup are left to the LBitmap base.
 */
#include "imaging/CWorkBitmap.h"

CWorkBitmap::CWorkBitmap()
{
}

CWorkBitmap::~CWorkBitmap()
{
}
