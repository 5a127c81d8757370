#pragma once
// The toolbox's resize page (index 0). Its controls come later; it already takes part in
// page changes and commits W into B on Apply.
#include "editor/toolbox/CToolBoxPage.h"

class CToolBoxResize : public CToolBoxPage
{
public:
    enum { IDD = 380, PageIndex = 0 };

    CToolBoxResize();
    virtual ~CToolBoxResize();

    // Leaving drops an uncommitted preview: W back from B, crop rectangle unset.
    virtual void OnLeavePage();
    // The size fields of the page (nothing to show yet).
    void SetSizeFields(int width, int height);
};
