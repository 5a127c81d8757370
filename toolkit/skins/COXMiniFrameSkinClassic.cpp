#include "toolkit/skins/COXMiniFrameSkinClassic.h"

COXMiniFrameSkinClassic::COXMiniFrameSkinClassic()
{
}

COXMiniFrameSkinClassic::~COXMiniFrameSkinClassic()
{
}
