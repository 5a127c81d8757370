/*
 * The base holds no data, so there is nothing to set up or free.
 */
#include "toolkit/skins/COXFrameSkin.h"

COXFrameSkin::COXFrameSkin()
{
}

COXFrameSkin::~COXFrameSkin()
{
}
