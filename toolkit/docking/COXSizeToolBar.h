// A size bar kind that the row measure and the layout signature treat as
// a plain bar; it has no behaviour of its own.
#pragma once
#include "toolkit/docking/COXSizeControlBar.h"

class COXSizeToolBar : public COXSizeControlBar
{
    DECLARE_DYNAMIC(COXSizeToolBar)
public:
    explicit COXSizeToolBar(DWORD dwFlags = 0) : COXSizeControlBar(dwFlags) {}
};
