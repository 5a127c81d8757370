#pragma once
// The toolbox's effects page (index 4). Its controls come later; it already takes part in
// page changes and commits W into B on Apply.
#include "editor/toolbox/CToolBoxPage.h"

class CToolBoxEffects : public CToolBoxPage
{
public:
    enum { IDD = 384, PageIndex = 4 };

    CToolBoxEffects();
    virtual ~CToolBoxEffects();
};
