#include "toolkit/skins/COXTabSkinClassic.h"

COXTabSkinClassic::COXTabSkinClassic()
{
}

COXTabSkinClassic::~COXTabSkinClassic()
{
}
