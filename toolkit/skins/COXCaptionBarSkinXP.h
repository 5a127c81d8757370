// The caption bar skin of the "Office XP" set.
#pragma once
#include "framework/CFont.h"
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXCaptionBarSkin.h"

class COXCaptionBarSkinXP : public COXPaletteSkin<COXCaptionBarSkin>
{
public:
    explicit COXCaptionBarSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXCaptionBarSkinXP();

    virtual void DrawCaption(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar);
    virtual void DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar);
    virtual int GetButtonSpacing() { return 3; }
    virtual void DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar* pBar);
    virtual void DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual void DrawDockRowBackground(CDC* pDC, const CRect& rect, CWnd* pBar);
    virtual void DrawClientBackground(CDC* pDC, const CRect& rect);
    virtual COLORREF GetActiveFrameColor();

protected:
    CFont m_fontCaption;   // "Tahoma BOLD", 8.5 points

    // The palette's caption button for pBar's close (nKind 0) or maximise button.
    void DrawPaletteButton(CDC* pDC, COXSizeControlBar* pBar, const CRect& rectClient, UINT nKind, BOOL bRecolor,
                           BOOL bLight, int nBackColor);
    // The middle line of a splitter in crLine over crFill.
    static void FillSplitter(CDC* pDC, const CRect& rect, BOOL bHorz, COLORREF crFill, COLORREF crLine);
};
