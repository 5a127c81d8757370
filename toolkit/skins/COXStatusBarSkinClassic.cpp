#include "toolkit/skins/COXStatusBarSkinClassic.h"

COXStatusBarSkinClassic::COXStatusBarSkinClassic()
{
}

COXStatusBarSkinClassic::~COXStatusBarSkinClassic()
{
}
