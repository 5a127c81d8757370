#include "toolkit/skins/COXMiniFrameSkin.h"

COXMiniFrameSkin::COXMiniFrameSkin()
{
}

COXMiniFrameSkin::~COXMiniFrameSkin()
{
}
