#pragma once
// The toolbox's tuning page (index 2). Its controls come later; it already takes part in
// page changes and commits W into B on Apply.
#include "editor/toolbox/CToolBoxPage.h"

class CToolBoxTuning : public CToolBoxPage
{
public:
    enum { IDD = 381, PageIndex = 2 };

    CToolBoxTuning();
    virtual ~CToolBoxTuning();
};
