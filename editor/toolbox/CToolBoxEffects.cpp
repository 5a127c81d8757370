#include "editor/toolbox/CToolBoxEffects.h"

CToolBoxEffects::CToolBoxEffects() : CToolBoxPage(IDD, PageIndex)
{
}

CToolBoxEffects::~CToolBoxEffects()
{
}
