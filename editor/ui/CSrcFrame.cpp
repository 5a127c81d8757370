/*
 * Passes fixed construction arguments to CImageFrame and adds no other behaviour.
 */
#include "editor/ui/CSrcFrame.h"

IMPLEMENT_DYNCREATE(CSrcFrame, CImageFrame)

CSrcFrame::CSrcFrame() : CImageFrame(true, 242, 246, 251, 170)
{
}
