#include "editor/ui/CSrcFrame.h"

CSrcFrame::CSrcFrame() : CImageFrame(true, 242, 246, 251, 170)
{
}
