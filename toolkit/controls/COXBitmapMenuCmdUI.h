// The command-update object of bitmap menus: a new text of an owner-drawn
// item goes into its item data record, where the skin reads it.
#pragma once
#include "framework/CCmdUI.h"

class COXBitmapMenuCmdUI : public CCmdUI
{
public:
    virtual void SetText(LPCSTR lpszText);
};
