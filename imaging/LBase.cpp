/*
 * Keeps one mask shared by all instances; bits are not counted, so one unload undoes repeated
 * loads.
 */
#include "imaging/LBase.h"
#include "imaging/ImagingConst.h"

unsigned int LBase::s_nLoaded = 0;

LBase::LBase()
{
}

LBase::~LBase()
{
}

int LBase::LoadLibraries(unsigned int flags)
{
    s_nLoaded |= flags;
    return IMG_SUCCESS;
}

void LBase::UnloadLibraries(unsigned int flags)
{
    s_nLoaded &= ~flags;
}

unsigned int LBase::GetLoadedLibraries()
{
    return s_nLoaded;
}
