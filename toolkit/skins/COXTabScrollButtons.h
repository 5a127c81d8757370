// The up-down control of a skinned tab control, subclassed so that the
// tab skin paints its arrows.
#pragma once
#include "framework/CWnd.h"

class COXTabScrollButtons : public CWnd
{
public:
    COXTabScrollButtons() {}

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
};
