// The status bar skin of the "Office XP" set: the bar is painted entirely
// by the skin, the indicator panes by their key state and every other pane
// by the bar's own DrawItem.
#pragma once
#include "framework/CRect.h"
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXStatusBarSkin.h"

class COXStatusBarSkinXP : public COXPaletteSkin<COXStatusBarSkin>
{
public:
    explicit COXStatusBarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXStatusBarSkinXP();

    virtual void OnPaint(CStatusBar* pBar);
    virtual void DrawPanes(CDC* pDC, CStatusBar* pBar);
    virtual void DrawPaneFrames(CDC* pDC, CStatusBar* pBar);
    virtual void DrawSizeGrip(CDC* pDC, CStatusBar* pBar);

    // The three steps of a paint, on any device context.
    void PaintBar(CDC* pDC, CStatusBar* pBar);
    // A pane's rectangle; the last one reaches 6 pixels past its width.
    static CRect PaneRect(CStatusBar* pBar, int nIndex);
    // The virtual key of an indicator pane, 0 for any other.
    static int IndicatorKey(UINT nID);
    // Whether the bar's frame shows a size grip.
    static BOOL HasSizeGrip(CStatusBar* pBar);

protected:
    virtual void FillStatusBackground(CDC* pDC, const CRect& rect);
};
