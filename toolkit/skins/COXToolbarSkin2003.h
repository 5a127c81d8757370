// The toolbar skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients. Painting a toolbar's background leaves the
// gradient's colours in the application for its own painting.
#pragma once
#include "toolkit/skins/COXToolbarSkinXP.h"

class COXSkinSet2003;

class COXToolbarSkin2003 : public COXToolbarSkinXP
{
public:
    explicit COXToolbarSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXToolbarSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    virtual void DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar);
    virtual void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar);
    virtual void DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar* pBar);
    virtual void DrawBackground(CDC* pDC, COXCoolToolBar* pBar);
    virtual void FillButtonBackground(CDC* pDC, const CRect& rect);

    // The dock row behind pBar (a toolbar or any other docked bar, so that
    // their bands line up), as wide as the screen or its frame, in the
    // coordinates of pDC where the bar's window starts at ptBarOrigin.
    void PaintDockRow(CDC* pDC, CWnd* pBar, CPoint ptBarOrigin, int nHeight, BOOL bByLines);

protected:
    virtual void FillHighlight(CDC* pDC, const CRect& rect, Highlight highlight);
    virtual void FillControlSurround(CDC* pDC, CWnd* pWnd, const CRect& rect);
    virtual BOOL HasImageShadow() const { return FALSE; }
    virtual COLORREF GetDisabledTextColor();

    // A two-colour gradient, line by line where the painter must (9x).
    void Gradient(CDC* pDC, const CRect& rect, COLORREF crFirst, COLORREF crSecond, BOOL bVertical, BOOL bByLines);
};
