#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"

#include <new>

IMPLEMENT_DYNCREATE(COXSizableMiniDockFrameWnd, CMiniDockFrameWnd)

COXSizableMiniDockFrameWnd::COXSizableMiniDockFrameWnd()
{
}
