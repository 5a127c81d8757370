/*
 * Supplies the runtime class data for the tab view container.
 */
#include "toolkit/skins/COX3DTabViewContainer.h"

IMPLEMENT_DYNAMIC(COX3DTabViewContainer, COXSkinnedTabCtrl)
