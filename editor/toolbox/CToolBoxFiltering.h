#pragma once
// The toolbox's filtering page (index 3). Its controls come later; it already takes part in
// page changes and commits W into B on Apply.
#include "editor/toolbox/CToolBoxPage.h"

class CToolBoxFiltering : public CToolBoxPage
{
public:
    enum { IDD = 382, PageIndex = 3 };

    CToolBoxFiltering();
    virtual ~CToolBoxFiltering();
};
