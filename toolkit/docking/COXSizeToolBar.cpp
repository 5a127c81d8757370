/*
 * Defines the run-time class data by which IsKindOf recognises COXSizeToolBar.
 */
#include "toolkit/docking/COXSizeToolBar.h"

IMPLEMENT_DYNAMIC(COXSizeToolBar, COXSizeControlBar)
