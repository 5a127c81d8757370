// Draws the caption strips of the sizable control bars. The skin sets own one object of each look, which
// every window of that kind shares; a skin keeps no state of the windows it draws: it changes only the
// bar's caption and button rectangles and its layout-pending flag.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"
#include "framework/CString.h"

class CDC;
class CWnd;
class COXSizeControlBar;

// What a caption layout needs of a bar, and what it gives back (client
// coordinates of the bar).
struct OXCaptionLayout
{
    CRect rectWindow;     // the bar's window rectangle in its client coordinates
    DWORD dwBarStyle;     // CBRS_ bits
    DWORD dwFlags;        // the bar flags (0x20 no caption, 0x40 no close, 0x80 no maximise)
    CRect rectCaption;
    CRect rectClose;
    CRect rectMax;
};

class COXCaptionBarSkin
{
public:
    virtual ~COXCaptionBarSkin();

    virtual void DrawCaption(CDC* pDC, COXSizeControlBar* pBar) = 0;
    virtual void DrawCloseButton(CDC* pDC, COXSizeControlBar* pBar) = 0;
    virtual void DrawMaximizeButton(CDC* pDC, COXSizeControlBar* pBar) = 0;
    virtual int GetButtonSpacing() = 0;
    virtual void DrawNonClientBackground(CDC* pDC, const CRect& rect, COXSizeControlBar* pBar) = 0;
    virtual void DrawRowSplitter(CDC* pDC, const CRect& rect, BOOL bHorz) = 0;
    virtual void DrawDockRowBackground(CDC* pDC, const CRect& rect, CWnd* pBar) = 0;
    virtual void DrawClientBackground(CDC* pDC, const CRect& rect) = 0;
    // Classic and XP: a 16-pixel strip in the client area, the 11-pixel
    // caption layout with GetButtonSpacing between the buttons.
    virtual void AdjustClientRect(CRect& rect, COXSizeControlBar* pBar);
    virtual void LayoutCaption(COXSizeControlBar* pBar);
    virtual COLORREF GetActiveFrameColor() = 0;

    // A caption strip: the no-caption flag clear and the bar not floating.
    static BOOL HasStrip(DWORD dwBarStyle, DWORD dwFlags);
    // A bar docked top or bottom carries its strip on the left.
    static BOOL IsVerticalStrip(DWORD dwBarStyle);
    // The client rectangle less the border and the strip (nStrip thick);
    // TRUE when a strip was taken off.
    static BOOL AdjustClientRectFor(CRect& rect, DWORD dwBarStyle, DWORD dwFlags, int nStrip);
    // The Classic and XP layout: an 11-pixel strip, buttons that shorten it.
    static void LayoutClassic(OXCaptionLayout& layout, int nSpacing);
    // The 2003 layout: a 24-pixel strip, buttons in 24 x 24 cells.
    static void Layout2003(OXCaptionLayout& layout);

protected:
    COXCaptionBarSkin();

    // No buttons, the caption rect; FALSE when the bar has no strip.
    static BOOL StartLayout(OXCaptionLayout& layout, const CRect& rect);

    // Runs the pure layout on pBar's fields and clears its layout flag.
    static void ApplyLayout(COXSizeControlBar* pBar, BOOL b2003, int nSpacing);
    // Moves a client rectangle of pBar into its window coordinates.
    static CRect ToWindow(COXSizeControlBar* pBar, const CRect& rect);
    // A copy of hFont whose text runs upwards (escapement 900); NULL when
    // it cannot be made. The caller deletes it.
    static HFONT CreateUpwardFont(HFONT hFont);
    // hFont, or the font the DC holds when the skin's own could not be made.
    static HFONT FontOrCurrent(HDC hDC, HFONT hFont);
    // strTitle cut to fit nWidth pixels in the DC's font, ending in "..."
    // when cut.
    static CString FitWithEllipsis(HDC hDC, const CString& strTitle, int nWidth);
    // The title drawn along a strip (escapement 900 on a vertical strip).
    static void DrawTitle(CDC* pDC, HFONT hFont, const CString& strTitle, const CRect& rectR, const CRect& rectText,
                          BOOL bVertical, CRect* pRectDrawn);
};
