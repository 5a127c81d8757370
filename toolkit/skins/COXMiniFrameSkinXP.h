// The mini frame skin of the "Office XP" set, also the "Office 2003" set's:
// the frame, caption and close button drawn in the palette's colours.
#pragma once
#include "framework/CFont.h"
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXMiniFrameSkin.h"

class CDC;

class COXMiniFrameSkinXP : public COXPaletteSkin<COXMiniFrameSkin>
{
public:
    explicit COXMiniFrameSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXMiniFrameSkinXP();

    virtual void OnNcPaint(CMiniDockFrameWnd* pFrame);
    virtual LRESULT OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame);
    virtual void DrawCaption(CMiniDockFrameWnd* pFrame);
    virtual BOOL DrawCloseButton(CMiniDockFrameWnd* pFrame);

    // Painting into a given DC with the window rectangle at the origin.
    void PaintFrame(CDC* pDC, CMiniDockFrameWnd* pFrame);
    void PaintCaption(CDC* pDC, CMiniDockFrameWnd* pFrame);
    void PaintCloseButton(CDC* pDC, CMiniDockFrameWnd* pFrame);

protected:
    CFont m_fontCaption;   // "Tahoma BOLD", 8.5 points

    // K of pFrame in window coordinates.
    static CRect CaptionOf(CMiniDockFrameWnd* pFrame);
};
