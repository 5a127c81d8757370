// The tab skin of the "Office XP" set: it paints the whole control off
// screen (band, page frame, items) and the scroll arrows itself.
#pragma once
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "framework/CPen.h"
#include "framework/CRect.h"
#include "toolkit/skins/COXPaletteSkin.h"
#include "toolkit/skins/COXTabSkin.h"

class COXTabSkinXP : public COXPaletteSkin<COXTabSkin>
{
public:
    explicit COXTabSkinXP(COXSkinSetXP* pSkinSet);
    virtual ~COXTabSkinXP();

    virtual void OnPaintTabs(CTabCtrl* pTab);
    virtual void OnPaintScrollButtons(CWnd* pUpDown);
    virtual void DrawTabFrame(CDC* pDC, const CRect& rect, CTabCtrl* pTab);
    virtual void OnNcPaintFrame(CTabCtrl* pTab);
    virtual void AdjustTabRect(CRect& rect, int nAmount, CTabCtrl* pTab);
    virtual void DrawTabItem(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab);
    virtual void FillBackground(CDC* pDC, const CRect& rect, CTabCtrl* pTab);
    virtual void DrawTabItemBorder(LPDRAWITEMSTRUCT lpDIS, CTabCtrl* pTab);

    // The drawing behind the paint handlers, on any device context.
    void PaintTabs(CDC* pDC, CTabCtrl* pTab);
    void PaintScrollButtons(CDC* pDC, CWnd* pUpDown);
    // The double frame of the non-client area, the window at the origin.
    void DrawNcFrame(CDC* pDC, const CRect& rectWindow);

    // The page area of the control (TCM_ADJUSTRECT of the client area).
    static CRect DisplayRect(CTabCtrl* pTab);
    // The up-down control of a tab control, NULL when it has none.
    static CWnd* FindUpDown(CTabCtrl* pTab);

protected:
    // Pen, brushes and font from the colours and menu font of now.
    void MakeTools();
    // The band between the control's edge and the page.
    virtual void FillBand(CDC* pDC, const CRect& rect, BOOL bBottom);
    virtual void FillItem(CDC* pDC, const CRect& rect, BOOL bSelected, BOOL bBottom);
    virtual void DrawItemSeparator(CDC* pDC, int x, int yTop, int yBottom);
    // The band rectangle in the tab control's client coordinates.
    static CRect BandRect(CTabCtrl* pTab);

    CPen m_penBorder;
    CFont m_fontItem;
    CBrush m_brushArrow;
    CPen m_penArrow;
};
