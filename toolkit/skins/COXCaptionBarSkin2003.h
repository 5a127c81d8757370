// The caption bar skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients, a 24-pixel strip and buttons in 24 x 24 cells.
#pragma once
#include "toolkit/skins/COXCaptionBarSkinXP.h"

class COXSkinSet2003;

class COXCaptionBarSkin2003 : public COXCaptionBarSkinXP
{
public:
    explicit COXCaptionBarSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXCaptionBarSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    virtual void DrawCaption(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar* pBar);
    virtual void DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz);
    // The toolbars' dock-row band, placed in the bar's parent frame's client
    // coordinates so that it lines up with the band behind the toolbars.
    virtual void DrawDockRowBackground(CDC* pDC, const CRect& rect, CWnd* pBar);
    virtual void DrawClientBackground(CDC* pDC, const CRect& rect);
    virtual void AdjustClientRect(CRect& rect, COXSizeControlBar* pBar);
    virtual void LayoutCaption(COXSizeControlBar* pBar);

protected:
    // The band: a gradient over the left half of nWidth from xLeft, then plain.
    void FillBand(CDC* pDC, const CRect& rectClip, int xLeft, int nWidth);
};
