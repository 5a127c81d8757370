// A tab control drawn by the current skin set's tab skin: its client and
// non-client painting and its up-down control's arrows go to the skin.
#pragma once
#include "framework/CTabCtrl.h"
#include "toolkit/skins/COXTabScrollButtons.h"

class COXTabSkin;

class COXSkinnedTabCtrl : public CTabCtrl
{
    DECLARE_DYNAMIC(COXSkinnedTabCtrl)
public:
    COXSkinnedTabCtrl();
    virtual ~COXSkinnedTabCtrl();

    COXTabSkin* GetTabSkin();
    COXTabScrollButtons* GetScrollButtons() { return &m_scrollButtons; }
    // Subclasses the first up-down child once it exists.
    void AttachScrollButtons();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    COXTabScrollButtons m_scrollButtons;
    COXTabSkin* m_pPrivateSkin;
};
