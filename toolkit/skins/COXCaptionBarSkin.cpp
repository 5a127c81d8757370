#include "toolkit/skins/COXCaptionBarSkin.h"

COXCaptionBarSkin::COXCaptionBarSkin()
{
}

COXCaptionBarSkin::~COXCaptionBarSkin()
{
}
