// The toolkit's floating frame of docked bars. For now only its run-time
// class is known: the skinned application finds these frames by it.
#pragma once
#include "framework/CMiniDockFrameWnd.h"

class COXSizableMiniDockFrameWnd : public CMiniDockFrameWnd
{
    DECLARE_DYNCREATE(COXSizableMiniDockFrameWnd)
public:
    COXSizableMiniDockFrameWnd();
};
