// Draws the toolbars and their combo boxes. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"

class CDC;
class CWnd;
class COXCoolToolBar;
class COXMenuBar;
class COXSkinnedComboBox;

// Sent (WM_NOTIFY) to a toolbar's frame before a skin paints the toolbar: a
// receiver that paints it itself clears bContinue and leaves its result.
const UINT OXTBN_CUSTOMDRAW = 0x807B;

struct OXTBCUSTOMDRAW
{
    NMHDR hdr;                        // window and id of the toolbar's custom draw
    NMTBCUSTOMDRAW* pCustomDraw;
    LRESULT lResult;
    BOOL bContinue;
};

class COXToolbarSkin
{
public:
    virtual ~COXToolbarSkin();

    virtual void DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar) = 0;
    // rectWindow: the window rectangle at the origin, on the window DC.
    virtual void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar) = 0;
    virtual void DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar* pBar) = 0;
    virtual void DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXCoolToolBar* pBar) = 0;
    // The toolbar's NM_CUSTOMDRAW.
    virtual void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar) = 0;
    virtual void OnPaintComboBox(COXSkinnedComboBox* pComboBox) = 0;
    virtual void DrawComboBoxState(COXSkinnedComboBox* pComboBox) = 0;
    // A frame around any control (on its window DC).
    virtual void DrawControlFrame(CWnd* pWnd) = 0;
    // The buttons of a maximised MDI child on a menu bar.
    virtual void DrawMDIButtons(CDC* pDC, COXMenuBar* pMenuBar) = 0;
    // TRUE: the framework erases the toolbar's background.
    virtual BOOL IsDefaultEraseNeeded() = 0;

    // The current skin set's toolbar skin; without one a Classic skin kept
    // in pPrivateSkin, made on first need, which its holder deletes.
    static COXToolbarSkin* CurrentOrPrivate(COXToolbarSkin*& pPrivateSkin);

    // The edit area a skin leaves to a combo box (E0), that area with the
    // frame around it (E) and the drop-down button (B), in client
    // coordinates of the combo box.
    static void ComboBoxGeometry(const CRect& rectClient, BOOL bNewComctl, CRect& rectEdit0, CRect& rectEdit,
                                 CRect& rectButton);

protected:
    COXToolbarSkin();

    // Offers the paint to the toolbar's frame (OXTBN_CUSTOMDRAW); FALSE
    // when the receiver painted, with its result in *pResult.
    static BOOL NotifyCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar);
    // The client rectangle of pWnd in its window coordinates, and the
    // window rectangle at the origin.
    static void GetWindowRects(CWnd* pWnd, CRect& rectWindow, CRect& rectClient);
    // The cursor is in the combo box, or the focus is in it.
    static BOOL IsComboBoxHot(COXSkinnedComboBox* pComboBox, const CRect& rectClient);
};
