#include "editor/toolbox/CToolBoxFiltering.h"

CToolBoxFiltering::CToolBoxFiltering() : CToolBoxPage(IDD, PageIndex)
{
}

CToolBoxFiltering::~CToolBoxFiltering()
{
}
