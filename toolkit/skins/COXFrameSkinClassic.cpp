#include "toolkit/skins/COXFrameSkinClassic.h"

COXFrameSkinClassic::COXFrameSkinClassic()
{
}

COXFrameSkinClassic::~COXFrameSkinClassic()
{
}
