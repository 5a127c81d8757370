// The caption bar skin of the "Classic" set, also the private fallback when no
// skin set is current.
#pragma once
#include "framework/CFont.h"
#include "toolkit/skins/COXCaptionBarSkin.h"

class COXCaptionBarSkinClassic : public COXCaptionBarSkin
{
public:
    COXCaptionBarSkinClassic();
    virtual ~COXCaptionBarSkinClassic();

    virtual void DrawCaption(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar);
    virtual int GetButtonSpacing() { return 2; }
    virtual void DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar* pBar);
    virtual void DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual void DrawDockRowBackground(CDC* pDC, const CRect& rect, CWnd* pBar);
    virtual void DrawClientBackground(CDC* pDC, const CRect& rect);
    virtual COLORREF GetActiveFrameColor();

protected:
    CFont m_fontCaption;      // 10 points
    CFont m_fontSmall;        // 8 points, window-caption look

    // DrawFrameControl through a memory bitmap of the button's size.
    static void DrawFrameButton(CDC* pDC, const CRect& rect, UINT nState);
};
