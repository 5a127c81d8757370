/*
 * Supplies the 2003 look: its palette, its gradients and the skins that draw with them. A palette
 * call that depends on visual styles opens a theme for its own duration, then picks a fixed or
 * theme-derived colour, or a formula on the plain system colours when styles are off. Gradients go
 * through the system's fill function, loaded in the constructor, and are drawn line by line when
 * it is missing. Caption buttons are drawn by the XP base, which calls back here for the
 * background behind them.
 */
#include "toolkit/skins/COXSkinSet2003.h"
#include "framework/CControlBar.h"
#include "framework/CDC.h"
#include "framework/CPen.h"
#include "framework/CRect.h"
#include "framework/CWnd.h"
#include "toolkit/skins/COXCaptionBarSkin2003.h"
#include "toolkit/skins/COXFrameSkin2003.h"
#include "toolkit/skins/COXMenuSkin2003.h"
#include "toolkit/skins/COXMiniFrameSkinXP.h"
#include "toolkit/skins/COXShortcutBarSkin2003.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/COXStatusBarSkin2003.h"
#include "toolkit/skins/COXTabSkin2003.h"
#include "toolkit/skins/COXToolbarSkin2003.h"
#include "toolkit/skins/COXToolbarSkinXP.h"
#include "toolkit/skins/SkinColors.h"

#include <string.h>

namespace
{
COLORREF Window() { return OXSysColor(COLOR_WINDOW); }
COLORREF Face() { return OXSysColor(COLOR_BTNFACE); }
COLORREF Highlight() { return OXSysColor(COLOR_HIGHLIGHT); }
COLORREF Shadow() { return OXSysColor(COLOR_BTNSHADOW); }

// Thickness of a sizable bar's caption strip in this look.
const int kCaptionStrip2003 = 24;

// A channel of 128 becomes 32640, or 0x7F80. The largest product, 65025, still fits the 16 bits of
// COLOR16.
COLOR16 VertexChannel(BYTE nChannel)
{
    // Stored looks were made with this scale (255 gives 0xFE01, one level
    // short of full intensity); keep it.
    return (COLOR16)(nChannel * 255);
}

void SetVertex(TRIVERTEX& vertex, LONG x, LONG y, COLORREF cr)
{
    vertex.x = x;
    vertex.y = y;
    vertex.Red = VertexChannel(GetRValue(cr));
    vertex.Green = VertexChannel(GetGValue(cr));
    vertex.Blue = VertexChannel(GetBValue(cr));
    vertex.Alpha = 0;
}

// Going from 100 to 200 with n = 4 gives 100, 125, 150 and 175 for i = 0 to 3. Multiplying before
// dividing keeps the fraction from being lost. The step count n must not be zero.
int GradientStep(int nFirst, int nSecond, int i, int n)
{
    return nFirst + (i * (nSecond - nFirst)) / n;
}

// The toolkit's own classes that a caption button may sit on; they are
// known here only by their run-time class names.
BOOL IsKindOfClassNamed(CObject* pObject, LPCSTR lpszClassName)
{
    // A null object gives FALSE, so a button without an owner ends up with the plain background.
    return pObject != NULL && pObject->GetRuntimeClass()->IsDerivedFromNamed(lpszClassName);
}
}

// The visual-style test: a theme for "button" means that styles are on.
// Its handle serves the style's colours of the same call and is given back
// when the call ends.
class COXSkinSet2003::StyleTheme
{
public:
    explicit StyleTheme(COXThemeLib& themeLib)
        : m_themeLib(themeLib), m_hTheme(themeLib.OpenThemeData(NULL, "button"))
    {
        // A theme whose colours cannot be read counts as no theme, so IsOn() also promises that
        // Color() has a usable handle.
        if (m_hTheme != NULL && !m_themeLib.CanReadThemeColors())
        {
            m_themeLib.CloseThemeData(m_hTheme);
            m_hTheme = NULL;
        }
    }
    ~StyleTheme() { m_themeLib.CloseThemeData(m_hTheme); }

    BOOL IsOn() const { return m_hTheme != NULL; }
    // Call this only after IsOn() has returned TRUE.
    COLORREF Color(int nIndex) { return m_themeLib.GetThemeSysColor(m_hTheme, nIndex); }
    COLORREF Highlight() { return Color(COLOR_HIGHLIGHT); }
    COLORREF ActiveCaption() { return Color(COLOR_ACTIVECAPTION); }
    // wWindow·WINDOW + wTheme·(the style's HIGHLIGHT).
    COLORREF WindowAndHighlight(float wWindow, float wTheme)
    {
        // Highlight() is this class's member, which hides the helper of the same name and reads
        // the theme. Window() is the helper and stays the plain system colour. With channels of
        // 200 and 100, weights 0.7 and 0.3 give 140 + 30 = 170.
        return MixColors3(Window(), Highlight(), 0, wWindow, wTheme, 0.0f);
    }

private:
    COXThemeLib& m_themeLib;
    HTHEME m_hTheme;
};

// NoSkins() selects the base constructor that creates nothing. The default one would make a full
// set of XP skins, which the assignments below would overwrite and leak.
COXSkinSet2003::COXSkinSet2003()
    : COXSkinSetXP(NoSkins()), m_hMsimg32(NULL), m_pfnGradientFill(NULL)
{
    m_strName = "Office 2003";
    m_pToolbarSkin = new COXToolbarSkin2003(this);
    m_pMenuSkin = new COXMenuSkin2003(this);
    m_pToolbarSkin2 = new COXToolbarSkinXP(this);
    m_pCaptionBarSkin = new COXCaptionBarSkin2003(this);
    m_pTabSkin = new COXTabSkin2003(this);
    m_pShortcutBarSkin = new COXShortcutBarSkin2003(this);
    m_pMiniFrameSkin = new COXMiniFrameSkinXP(this);
    m_pStatusBarSkin = new COXStatusBarSkin2003(this);
    m_pFrameSkin = new COXFrameSkin2003(this);

    COXToolkitSeam* pSeam = COXToolkitSeam::Get();
    // The function is looked up at run time, so the program still starts where it does not exist.
    // A missing library or a missing entry point both leave the pointer NULL.
    m_hMsimg32 = pSeam->LoadLibrary("Msimg32.dll");
    if (m_hMsimg32 != NULL)
        m_pfnGradientFill = (PFNGRADIENTFILL)pSeam->GetProcAddress(m_hMsimg32, "GradientFill");
}

COXSkinSet2003::~COXSkinSet2003()
{
    // The base class deletes the skins after this body has run, when the fill function's library
    // is already released. A skin's destructor must therefore not paint through the set.
    if (m_hMsimg32 != NULL)
        COXToolkitSeam::Get()->FreeLibrary(m_hMsimg32);
}

BOOL COXSkinSet2003::IsVisualStyleActive()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn();
}

// ---------------------------------------------------------------------------
// The palette.

COLORREF COXSkinSet2003::GetHotItemColor()
{
    // A COLORREF holds blue, green, red from the high byte down, so this literal is red 255, green
    // 238, blue 194.
    return WarmOrPlain(0x00C2EEFF, &COXSkinSet2003::PlainHotItemColor);
}

COLORREF COXSkinSet2003::GetCheckedItemColor()
{
    return WarmOrPlain(0x006FC0FF, &COXSkinSet2003::PlainCheckedItemColor);
}

COLORREF COXSkinSet2003::GetPressedItemColor()
{
    return WarmOrPlain(0x003E80FE, &COXSkinSet2003::PlainPressedItemColor);
}

COLORREF COXSkinSet2003::GetHighlightBorderColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? OffsetColor(theme.ActiveCaption(), 0, -84, -99) : Highlight();
}

COLORREF COXSkinSet2003::GetMenuBackgroundColor()
{
    return WarmOrPlain(0x00F6F6F6, &COXSkinSet2003::PlainMenuBackgroundColor);
}

COLORREF COXSkinSet2003::GetMenuBorderColor()
{
    StyleTheme theme(m_themeLib);
    // The two zero-weighted colours add nothing, so this only darkens the caption colour to 55
    // percent: a channel of 200 becomes 110.
    return theme.IsOn() ? MixColors3(theme.ActiveCaption(), 0, 0, 0.55f, 0.0f, 0.0f) : Shadow();
}

COLORREF COXSkinSet2003::GetBarBackgroundColor()
{
    // Stays the same whether styles are on or off. ShortcutBand2003 uses it as its plain case.
    return PlainBarBackgroundColor();
}

COLORREF COXSkinSet2003::GetCaptionBackgroundColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? theme.WindowAndHighlight(0.7f, 0.3f) : Face();
}

COLORREF COXSkinSet2003::GetTabBorderColor()
{
    return OXSysColor(COLOR_BTNTEXT);
}

COLORREF COXSkinSet2003::GetSeparatorColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? theme.WindowAndHighlight(0.2f, 0.8f) : OffsetColor(Shadow(), 38);
}

COLORREF COXSkinSet2003::GetFrameBorderColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? MixColors3(theme.Highlight(), 0, 0, 0.5f, 0.0f, 0.0f) : OffsetColor(Shadow(), 38);
}

COLORREF COXSkinSet2003::GetGripperColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? MixColors3(theme.Highlight(), 0, 0, 0.7f, 0.0f, 0.0f) : OffsetColor(Shadow(), 32);
}

COLORREF COXSkinSet2003::GetMiniFrameCaptionColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? theme.Highlight() : Shadow();
}

COLORREF COXSkinSet2003::GetMiniFrameCaptionTextColor()
{
    return OXSysColor(COLOR_CAPTIONTEXT);
}

COLORREF COXSkinSet2003::GetMiniFrameBorderColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? theme.Highlight() : OffsetColor(Shadow(), -9);
}

COLORREF COXSkinSet2003::GetMiniFrameInnerColor()
{
    return GetCaptionBackgroundColor();
}

COLORREF COXSkinSet2003::GetDisabledColor()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? 0x008D8D8D : OXSysColor(COLOR_GRAYTEXT);
}

COLORREF COXSkinSet2003::GetDisabledMenuTextColor()
{
    {
        // The inner block closes this theme before GetSeparatorColor opens one of its own.
        StyleTheme theme(m_themeLib);
        if (theme.IsOn())
            return 0x008D8D8D;
    }
    return GetSeparatorColor();
}

void COXSkinSet2003::DrawCaptionButton(CDC* pDC, LPCRECT lpRect, UINT nKind, BOOL bRecolor, BOOL bLight,
                                       int nBackColor, CWnd* pOwner)
{
    // The steps are the XP ones; only the background behind the button differs.
    COXSkinSetXP::DrawCaptionButton(pDC, lpRect, nKind, bRecolor, bLight, nBackColor, pOwner);
}

// Paints into an image the size of the button, whose (0, 0) is the button's top left corner. The
// owner's bands are therefore shifted left or up by the button's position, and the image keeps the
// slice behind the button. The rectangle is relative to the owner's window, not its client area.
void COXSkinSet2003::FillCaptionButtonBackground(CDC* pImageDC, const CRect& rcButton, COLORREF crBack,
                                                 CWnd* pOwner)
{
    int cx = rcButton.Width();
    int cy = rcButton.Height();
    if (IsKindOfClassNamed(pOwner, "COXMenuBar"))
    {
        // The dock row behind a menu bar: a band from the frame's left edge,
        // as wide as the screen or the frame, whichever is wider.
        CRect rcOwner, rcFrame;
        pOwner->GetWindowRect(&rcOwner);
        CWnd* pFrame = (CWnd*)pOwner->GetParentFrame();
        if (pFrame != NULL)
            pFrame->GetWindowRect(&rcFrame);
        else
            rcFrame = rcOwner;
        int cxBand = rcFrame.Width();
        int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
        if (cxScreen > cxBand)
            cxBand = cxScreen;
        int xBand = rcFrame.left - rcOwner.left - rcButton.left;
        // With the frame at 100, the owner at 104 and the button at 600 within it, xBand is -604.
        // A band 1280 wide then has its gradient half from -604 to 36, so the button shows the
        // gradient's end and the flat middle colour after it.
        CRect rcLeft(xBand, 0, xBand + cxBand / 2, cy);
        CRect rcRight(rcLeft.right, 0, xBand + cxBand, cy);
        pImageDC->FillSolidRect(0, 0, cx, cy, Bar2003Mid());
        GradientFill(pImageDC, &rcLeft, DockLight2003(), Bar2003Mid(), FALSE);
        pImageDC->FillSolidRect(&rcRight, Bar2003Mid());
        return;
    }
    if (IsKindOfClassNamed(pOwner, "COXSizeControlBar"))
    {
        // The caption strip: vertical on the left of a bar docked top or
        // bottom, horizontal on top of any other.
        CControlBar* pBar = (CControlBar*)pOwner;
        if (pBar->GetBarStyle() & CBRS_ORIENT_HORZ)
        {
            // A button 6 from the bar's left edge sees the strip from -6 to 18, so its first
            // column is a quarter of the way through the gradient.
            CRect rcStrip(-rcButton.left, 0, -rcButton.left + kCaptionStrip2003, cy);
            GradientFill(pImageDC, &rcStrip, CaptionLight2003(), CaptionDark2003(), FALSE);
        }
        else
        {
            CRect rcStrip(0, -rcButton.top, cx, -rcButton.top + kCaptionStrip2003);
            GradientFill(pImageDC, &rcStrip, CaptionLight2003(), CaptionDark2003(), TRUE);
        }
        return;
    }
    COXSkinSetXP::FillCaptionButtonBackground(pImageDC, rcButton, crBack, pOwner);
}

// ---------------------------------------------------------------------------
// Named colours.

// A colour mixed from WINDOW and the style's HIGHLIGHT while styles are on,
// from WINDOW and BTNFACE while they are off.
struct COXSkinSet2003::StyleMix
{
    // In the table below each pair of weights adds up to 1, which keeps a mix between its two
    // colours and within the range of a channel.
    float wWindowStyled, wThemeStyled, wWindowPlain, wFacePlain;
};

namespace
{
const COXSkinSet2003::StyleMix kToolbarTop = { 0.95f, 0.05f, 0.78f, 0.22f };
const COXSkinSet2003::StyleMix kToolbarBottom = { 0.2f, 0.8f, 0.04f, 0.96f };
// The plain pair equals the weights of PlainMenuBackgroundColor, so with styles off this band
// matches the menu background.
const COXSkinSet2003::StyleMix kMenuBand = { 0.95f, 0.05f, 0.86f, 0.14f };
const COXSkinSet2003::StyleMix kMenuBandDark = { 0.2f, 0.8f, 0.08f, 0.92f };
const COXSkinSet2003::StyleMix kCaptionLight = { 0.95f, 0.05f, 0.73f, 0.27f };
const COXSkinSet2003::StyleMix kCaptionDark = { 0.2f, 0.8f, 0.0f, 1.0f };
const COXSkinSet2003::StyleMix kDockLight = { 0.5f, 0.5f, 0.0f, 1.0f };
const COXSkinSet2003::StyleMix kBarMid = { 0.7f, 0.3f, 0.8f, 0.2f };
const COXSkinSet2003::StyleMix kMenuBarItemTop = { 0.2f, 0.8f, 0.58f, 0.42f };
const COXSkinSet2003::StyleMix kStatusMid = { 0.6f, 0.4f, 0.5f, 0.5f };
const COXSkinSet2003::StyleMix kStatusDark = { 0.3f, 0.7f, 0.8f, 0.2f };
}

COLORREF COXSkinSet2003::MixForStyle(const StyleMix& mix)
{
    StyleTheme theme(m_themeLib);
    if (theme.IsOn())
        return theme.WindowAndHighlight(mix.wWindowStyled, mix.wThemeStyled);
    return MixColors3(Window(), Face(), 0, mix.wWindowPlain, mix.wFacePlain, 0.0f);
}

// Pass one of the Plain methods, not a virtual getter. A call through a member pointer is still
// virtual, so &COXSkinSetXP::GetHotItemColor would land in the override above, come back here and
// recurse without end while styles are off.
COLORREF COXSkinSet2003::WarmOrPlain(COLORREF crWarm, PlainColor pfnPlain)
{
    {
        StyleTheme theme(m_themeLib);
        if (theme.IsOn())
            return crWarm;
    }
    return (this->*pfnPlain)();
}

COLORREF COXSkinSet2003::ToolbarTop2003() { return MixForStyle(kToolbarTop); }
COLORREF COXSkinSet2003::ToolbarBottom2003() { return MixForStyle(kToolbarBottom); }
COLORREF COXSkinSet2003::MenuBand2003() { return MixForStyle(kMenuBand); }
COLORREF COXSkinSet2003::MenuBandDark2003() { return MixForStyle(kMenuBandDark); }
COLORREF COXSkinSet2003::CaptionLight2003() { return MixForStyle(kCaptionLight); }
COLORREF COXSkinSet2003::CaptionDark2003() { return MixForStyle(kCaptionDark); }
COLORREF COXSkinSet2003::DockLight2003() { return MixForStyle(kDockLight); }
COLORREF COXSkinSet2003::Bar2003Mid() { return MixForStyle(kBarMid); }
COLORREF COXSkinSet2003::MenuBarItemTop2003() { return MixForStyle(kMenuBarItemTop); }
COLORREF COXSkinSet2003::StatusMid2003() { return MixForStyle(kStatusMid); }
COLORREF COXSkinSet2003::StatusDark2003() { return MixForStyle(kStatusDark); }

COLORREF COXSkinSet2003::ShortcutBand2003()
{
    {
        StyleTheme theme(m_themeLib);
        if (theme.IsOn())
            return theme.WindowAndHighlight(0.5f, 0.5f);
    }
    return GetBarBackgroundColor();
}

COLORREF COXSkinSet2003::StatusLight2003()
{
    StyleTheme theme(m_themeLib);
    return theme.IsOn() ? theme.WindowAndHighlight(0.3f, 0.3f) : Shadow();
}

// With styles off the top and bottom of each state get the same plain colour, so the gradient
// becomes a flat fill.
COLORREF COXSkinSet2003::HotTop2003() { return WarmOrPlain(0x00CCF4FF, &COXSkinSet2003::PlainHotItemColor); }
COLORREF COXSkinSet2003::HotBottom2003() { return WarmOrPlain(0x0091D0FF, &COXSkinSet2003::PlainHotItemColor); }
COLORREF COXSkinSet2003::CheckedTop2003() { return WarmOrPlain(0x008CD5FF, &COXSkinSet2003::PlainCheckedItemColor); }
COLORREF COXSkinSet2003::CheckedBottom2003() { return WarmOrPlain(0x0055ADFF, &COXSkinSet2003::PlainCheckedItemColor); }
COLORREF COXSkinSet2003::PressedTop2003() { return WarmOrPlain(0x004E91FE, &COXSkinSet2003::PlainPressedItemColor); }
COLORREF COXSkinSet2003::PressedBottom2003() { return WarmOrPlain(0x008ED3FF, &COXSkinSet2003::PlainPressedItemColor); }

// ---------------------------------------------------------------------------
// Gradients.

void COXSkinSet2003::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFirst, COLORREF crSecond, BOOL bVertical)
{
    if (m_pfnGradientFill == NULL)
    {
        DrawGradientByLines(pDC, lpRect, crFirst, crSecond, bVertical);
        return;
    }
    TRIVERTEX vertices[2];
    SetVertex(vertices[0], lpRect->left, lpRect->top, crFirst);
    SetVertex(vertices[1], lpRect->right, lpRect->bottom, crSecond);
    // One rectangle, named by the indices of its two opposite corner vertices. The mode passed
    // below decides along which axis the colours run.
    GRADIENT_RECT rect = { 0, 1 };
    m_pfnGradientFill(pDC->GetSafeHdc(), vertices, 2, &rect, 1,
                      bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void COXSkinSet2003::FillCornerGradient(CDC* pDC, LPCRECT lpRect, COLORREF crTopLeft, COLORREF crTopRight,
                                        COLORREF crBottomLeft, COLORREF crBottomRight)
{
    CRect rc(lpRect);
    // Only two of the corners count here, and crBottomRight is not used. A 200 by 20 area runs
    // from top left to bottom left in 20 rows, a 20 by 200 one from top left to top right in 20
    // columns.
    if (m_pfnGradientFill == NULL)
    {
        // Without the system's fill a two-colour gradient along the
        // shorter side stands in.
        if (rc.Width() >= rc.Height())
            DrawGradientByLines(pDC, &rc, crTopLeft, crBottomLeft, TRUE);
        else
            DrawGradientByLines(pDC, &rc, crTopLeft, crTopRight, FALSE);
        return;
    }
    TRIVERTEX vertices[6];
    SetVertex(vertices[0], rc.left, rc.top, crTopLeft);
    SetVertex(vertices[1], rc.right, rc.top, crTopRight);
    SetVertex(vertices[2], rc.left, rc.bottom, crBottomLeft);
    SetVertex(vertices[3], rc.right, rc.top, crTopRight);
    SetVertex(vertices[4], rc.left, rc.bottom, crBottomLeft);
    SetVertex(vertices[5], rc.right, rc.bottom, crBottomRight);
    // Both triangles share the diagonal from top right to bottom left, with equal colours at its
    // ends, so the halves meet without a visible edge.
    GRADIENT_TRIANGLE triangles[2] = { { 0, 1, 2 }, { 3, 4, 5 } };
    m_pfnGradientFill(pDC->GetSafeHdc(), vertices, 6, triangles, 2, GRADIENT_FILL_TRIANGLE);
}

void COXSkinSet2003::DrawGradientByLines(CDC* pDC, LPCRECT lpRect, COLORREF crFirst, COLORREF crSecond,
                                         BOOL bVertical)
{
    CRect rc(lpRect);
    // An empty or inverted rectangle gives n <= 0, so the loop does not run and GradientStep never
    // divides by zero.
    int n = bVertical ? rc.Height() : rc.Width();
    for (int i = 0; i < n; i++)
    {
        COLORREF cr = RGB(GradientStep(GetRValue(crFirst), GetRValue(crSecond), i, n),
                          GradientStep(GetGValue(crFirst), GetGValue(crSecond), i, n),
                          GradientStep(GetBValue(crFirst), GetBValue(crSecond), i, n));
        // The pen lives for one pass, so it has to be deselected before the pass ends.
        CPen pen(PS_SOLID, 1, cr);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bVertical)
        {
            pDC->MoveTo(rc.left, rc.top + i);
            // LineTo leaves out its end point, so the right edge stays exclusive as in a filled
            // rectangle.
            pDC->LineTo(rc.right, rc.top + i);
        }
        else
        {
            pDC->MoveTo(rc.left + i, rc.top);
            pDC->LineTo(rc.left + i, rc.bottom);
        }
        pDC->SelectObject(pOldPen);
    }
}

BOOL COXSkinSet2003::IsWindows9x()
{
    return (COXToolkitSeam::Get()->GetVersion() & 0x80000000) != 0;
}
