// The toolbar skin of the "Classic" set, also the private fallback when no
// skin set is current: system colours, with the toolbar's state colours
// laid over the control's own button drawing.
#pragma once
#include "toolkit/skins/COXToolbarSkin.h"

class COXToolbarSkinClassic : public COXToolbarSkin
{
public:
    COXToolbarSkinClassic();
    virtual ~COXToolbarSkinClassic();

    virtual void DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar);
    virtual void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar);
    virtual void DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar* pBar);
    virtual void DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXCoolToolBar* pBar);
    virtual void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar);
    virtual void OnPaintComboBox(COXSkinnedComboBox* pComboBox);
    virtual void DrawComboBoxState(COXSkinnedComboBox* pComboBox);
    virtual void DrawControlFrame(CWnd* pWnd);
    virtual void DrawMDIButtons(CDC* pDC, COXMenuBar* pMenuBar);
    virtual BOOL IsDefaultEraseNeeded();

    // Which state colours (0 default, 1 hot, 2 selected, 3 checked) an
    // item of a custom-draw item state takes.
    static int StateColorSet(UINT uItemState);

private:
    void DrawSelectedControlFrame(CDC* pDC, COXCoolToolBar* pBar);
};
