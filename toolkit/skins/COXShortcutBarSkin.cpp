#include "toolkit/skins/COXShortcutBarSkin.h"

COXShortcutBarSkin::COXShortcutBarSkin()
{
}

COXShortcutBarSkin::~COXShortcutBarSkin()
{
}
