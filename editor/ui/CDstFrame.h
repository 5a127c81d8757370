#pragma once
// The end image pane.
#include "editor/ui/CImageFrame.h"

class CDstFrame : public CImageFrame
{
public:
    CDstFrame();
};
