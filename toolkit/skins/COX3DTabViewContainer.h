// A tab control holding views as its pages; the tab skins frame its stored
// page rectangle in place of the control's display area.
#pragma once
#include "framework/CRect.h"
#include "toolkit/skins/COXSkinnedTabCtrl.h"

class COX3DTabViewContainer : public COXSkinnedTabCtrl
{
    DECLARE_DYNAMIC(COX3DTabViewContainer)
public:
    COX3DTabViewContainer() : m_rectPage(0, 0, 0, 0) {}

    CRect GetPageRect() const { return m_rectPage; }
    void SetPageRect(const RECT& rect) { m_rectPage = rect; }

protected:
    CRect m_rectPage;
};
