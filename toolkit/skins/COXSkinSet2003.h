// The "Office 2003" set: the XP look with gradients. While visual styles
// are active its palette takes fixed warm highlight colours and colours
// derived from the style's own system colours; without them it falls back
// to formulas on the plain system colours. Nothing is cached: every call
// asks the system again.
#pragma once
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXThemeLib.h"

class COXSkinSet2003 : public COXSkinSetXP
{
public:
    COXSkinSet2003();
    virtual ~COXSkinSet2003();

    virtual COLORREF GetHotItemColor();
    virtual COLORREF GetCheckedItemColor();
    virtual COLORREF GetPressedItemColor();
    virtual COLORREF GetHighlightBorderColor();
    virtual COLORREF GetMenuBackgroundColor();
    virtual COLORREF GetMenuBorderColor();
    virtual COLORREF GetBarBackgroundColor();
    virtual COLORREF GetCaptionBackgroundColor();
    virtual COLORREF GetTabBorderColor();
    virtual COLORREF GetSeparatorColor();
    virtual COLORREF GetFrameBorderColor();
    virtual COLORREF GetGripperColor();
    virtual COLORREF GetMiniFrameCaptionColor();
    virtual COLORREF GetMiniFrameCaptionTextColor();
    virtual COLORREF GetMiniFrameBorderColor();
    virtual COLORREF GetMiniFrameInnerColor();
    virtual COLORREF GetDisabledColor();
    virtual COLORREF GetDisabledMenuTextColor();
    virtual void DrawCaptionButton(CDC* pDC, LPCRECT lpRect, UINT nKind, BOOL bRecolor, BOOL bLight,
                                   int nBackColor, CWnd* pOwner);

    // Colours of the 2003 skins only.
    COLORREF ToolbarTop2003();
    COLORREF ToolbarBottom2003();
    COLORREF MenuBand2003();
    COLORREF MenuBandDark2003();
    COLORREF CaptionLight2003();
    COLORREF CaptionDark2003();
    COLORREF DockLight2003();
    COLORREF Bar2003Mid();
    COLORREF MenuBarItemTop2003();
    COLORREF ShortcutBand2003();
    COLORREF StatusLight2003();
    COLORREF StatusMid2003();
    COLORREF StatusDark2003();
    COLORREF HotTop2003();
    COLORREF HotBottom2003();
    COLORREF CheckedTop2003();
    COLORREF CheckedBottom2003();
    COLORREF PressedTop2003();
    COLORREF PressedBottom2003();

    // The weights of a named colour (defined with the colours).
    struct StyleMix;

    // Whether visual styles are active now.
    BOOL IsVisualStyleActive();

    // A two-colour gradient: bVertical from the top edge (crFirst) to the
    // bottom edge, else from the left edge to the right edge. Line by line
    // when the system's gradient fill is missing.
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFirst, COLORREF crSecond, BOOL bVertical);
    // A gradient between four corner colours in two triangles.
    void FillCornerGradient(CDC* pDC, LPCRECT lpRect, COLORREF crTopLeft, COLORREF crTopRight,
                            COLORREF crBottomLeft, COLORREF crBottomRight);
    // One 1-pixel line per row (bVertical) or column, each a step of
    // (crSecond - crFirst) / n further; the last stays one step short.
    static void DrawGradientByLines(CDC* pDC, LPCRECT lpRect, COLORREF crFirst, COLORREF crSecond,
                                    BOOL bVertical);
    // Windows 95, 98 and Me, whose painters draw their gradients by lines.
    static BOOL IsWindows9x();

    BOOL HasGradientFill() const { return m_pfnGradientFill != NULL; }

protected:
    virtual void FillCaptionButtonBackground(CDC* pImageDC, const CRect& rcButton, COLORREF crBack,
                                             CWnd* pOwner);

private:
    typedef BOOL(WINAPI* PFNGRADIENTFILL)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    // The style test's theme, open for the length of one palette call.
    class StyleTheme;
    typedef COLORREF (COXSkinSetXP::*PlainColor)();

    COLORREF MixForStyle(const StyleMix& mix);
    // crWarm while styles are on, else the XP formula.
    COLORREF WarmOrPlain(COLORREF crWarm, PlainColor pfnPlain);

    HMODULE m_hMsimg32;
    PFNGRADIENTFILL m_pfnGradientFill;
    COXThemeLib m_themeLib;
};
