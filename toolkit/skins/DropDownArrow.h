// Width in pixels of the drop-down arrow glyph that toolbars and buttons
// reserve: the '6' of the "Marlett" symbol font at the menu check-mark
// height, on the screen. 0 when it cannot be measured.
#pragma once
#include "framework/AfxDefs.h"

class CFont;

int OXGetDropDownArrowWidth();
// The "Marlett" symbol font of that glyph, at the menu check-mark height.
BOOL OXCreateDropDownArrowFont(CFont& font);
