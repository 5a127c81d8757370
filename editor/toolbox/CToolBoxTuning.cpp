#include "editor/toolbox/CToolBoxTuning.h"

CToolBoxTuning::CToolBoxTuning() : CToolBoxPage(IDD, PageIndex)
{
}

CToolBoxTuning::~CToolBoxTuning()
{
}
