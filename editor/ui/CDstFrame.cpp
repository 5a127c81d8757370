/*
 * Sets up the end image pane purely through base class arguments.
 */
#include "editor/ui/CDstFrame.h"

CDstFrame::CDstFrame() : CImageFrame(false, 243, 247, 249, 175)
{
}
