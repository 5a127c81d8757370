/*
 * Routes the drag query and both combo selection changes to the host frame's handlers.
 */
#include "ToolbarTestSupport.h"

namespace toolbartest
{
BEGIN_MESSAGE_MAP(HostFrame, CFrameWnd)
    ON_MESSAGE(WM_OX_QUERYTOOLBARDRAG, OnQueryToolbarDrag)
    ON_CBN_SELCHANGE(255, OnFramesChange)
    ON_CBN_SELCHANGE(254, OnHoldChange)
END_MESSAGE_MAP()
} // namespace toolbartest
