/*
 * Gives the abstract base its empty constructor and virtual destructor.
 */
#include "toolkit/skins/COXStatusBarSkin.h"

COXStatusBarSkin::COXStatusBarSkin()
{
}

COXStatusBarSkin::~COXStatusBarSkin()
{
}
