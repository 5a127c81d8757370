#include "toolkit/skins/COXShortcutBarSkinClassic.h"

COXShortcutBarSkinClassic::COXShortcutBarSkinClassic()
{
}

COXShortcutBarSkinClassic::~COXShortcutBarSkinClassic()
{
}
