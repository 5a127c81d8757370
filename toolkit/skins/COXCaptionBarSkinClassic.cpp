#include "toolkit/skins/COXCaptionBarSkinClassic.h"

COXCaptionBarSkinClassic::COXCaptionBarSkinClassic()
{
}

COXCaptionBarSkinClassic::~COXCaptionBarSkinClassic()
{
}
