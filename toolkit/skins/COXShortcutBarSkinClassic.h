// The shortcut bar skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "toolkit/skins/COXShortcutBarSkin.h"

class COXShortcutBarSkinClassic : public COXShortcutBarSkin
{
public:
    COXShortcutBarSkinClassic();
    virtual ~COXShortcutBarSkinClassic();
};
