#include "toolkit/skins/COXTabSkin.h"

COXTabSkin::COXTabSkin()
{
}

COXTabSkin::~COXTabSkin()
{
}
