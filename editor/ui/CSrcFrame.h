#pragma once
// The start image pane.
#include "editor/ui/CImageFrame.h"

class CSrcFrame : public CImageFrame
{
    DECLARE_DYNCREATE(CSrcFrame)

public:
    CSrcFrame();
};
