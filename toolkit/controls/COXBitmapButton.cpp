/*
 * Paints and runs an owner-drawn push button with an image, a caption, an optional drop-down arrow
 * and an optional animation. WindowProc turns input messages into hot, pressed and down flags and
 * asks for repaints; DrawItem then lets CalcLayout place the parts and paints them back to front
 * into a memory bitmap. A click returns from the parent through OnChildNotify to OnClicked, which
 * notifies the parent first and falls back on virtual hooks. CalcFitSize and CalcLayout use the
 * same margins, so a change to one needs the matching change in the other.
 */
#include "toolkit/controls/COXBitmapButton.h"
#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CClientDC.h"
#include "framework/CDC.h"
#include "framework/CWindowDC.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/DropDownArrow.h"

IMPLEMENT_DYNAMIC(COXBitmapButton, CButton)

namespace {

// Shared by all buttons of the process: read once at start-up and refreshed when a button receives
// WM_SYSCOLORCHANGE.
COLORREF s_clrButtonFace = ::GetSysColor(COLOR_BTNFACE);

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }
// Keeps an extent usable after its margins are taken off: 4 pixels less a margin of 7 gives 0, not
// -3.
int NotNegative(int n) { return n < 0 ? 0 : n; }
int Larger(int a, int b) { return a > b ? a : b; }

// The caption and its format travel to DrawState's output procedure.
struct CaptionRecord
{
    // Borrowed from the caller's string, which has to outlive the DrawState call.
    LPCSTR lpszText;
    UINT nFormat;
};

// DrawState has already moved the origin to the caption's corner, so the rectangle starts at 0,0
// and takes its extent from cx and cy.
BOOL CALLBACK DrawCaptionProc(HDC hDC, LPARAM lData, WPARAM, int cx, int cy)
{
    const CaptionRecord* pRecord = (const CaptionRecord*)lData;
    RECT rc = {0, 0, cx, cy};
    ::DrawTextA(hDC, pRecord->lpszText, -1, &rc, pRecord->nFormat);
    // A zero here would make DrawState report failure and send DrawText into its monochrome
    // fallback.
    return TRUE;
}

}  // namespace

// Margins and insets are kept as inflations, so a negative value moves inwards and the layout code
// negates it: an image margin of -5 becomes 5 pixels on each side. The arrow gap follows the same
// sign.
COXBitmapButton::COXBitmapButton()
    : m_bAnimationPlaying(FALSE),
      m_clrText(0),
      m_bTrackLook(FALSE),
      m_bHot(FALSE),
      m_bMousePressed(FALSE),
      m_bTransparent(FALSE),
      m_bBackgroundCaptured(FALSE),
      m_hCursorEnabled(NULL),
      m_hCursorDisabled(NULL),
      m_bEnabledOverride(FALSE),
      m_bEnabledValue(FALSE),
      m_bArrowSeparator(TRUE),
      m_ptImageMargin(-5, -5),
      m_ptTextMargin(-7, -6),
      m_ptFrameInflation(0, 0),
      m_ptFocusInflation(-4, -4),
      m_sizeFocusDot(7, 6),
      m_ptPressedOffset(2, 2),
      m_ptDownOffset(1, 1),
      m_ptHotOffset(-1, -1),
      m_nArrowGap(-2),
      m_nArrowInset(-5),
      m_dwStyle(0),
      m_nArrowGlyphWidth(GetDropDownArrowWidth()),
      m_dwState(0)
{
}

// Both members may still own live windows here; the handle tests cover a button whose tooltip or
// animation was never created or is already gone.
COXBitmapButton::~COXBitmapButton()
{
    if (m_tooltip.m_hWnd != NULL)
        m_tooltip.DestroyWindow();
    if (m_animation.m_hWnd != NULL)
        m_animation.DestroyWindow();
}

COLORREF COXBitmapButton::GetButtonFaceColor()
{
    return s_clrButtonFace;
}

int COXBitmapButton::GetDropDownArrowWidth()
{
    return OXGetDropDownArrowWidth();
}

BOOL COXBitmapButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without this style Windows paints the button itself and DrawItem is not called.
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

BOOL COXBitmapButton::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip gets the message before it is dispatched, since it learns of mouse moves and
    // clicks through RelayEvent alone.
    if (m_tooltip.m_hWnd != NULL)
    {
        m_tooltip.Activate(TRUE);
        m_tooltip.RelayEvent(pMsg);
    }
    return CButton::PreTranslateMessage(pMsg);
}

// An override set by SetEnabledOverride wins over the window's own state, so a button can look and
// act disabled while Windows still sends it input. Without an override, a button with no window
// counts as disabled.
BOOL COXBitmapButton::IsEnabled() const
{
    if (m_bEnabledOverride)
        return m_bEnabledValue;
    return m_hWnd != NULL && ::IsWindowEnabled(m_hWnd);
}

// RDW_UPDATENOW paints before the call returns, so a new state is visible even if the caller goes
// on to block, for instance in a menu.
void COXBitmapButton::Redraw()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// These are the OXBB_ flags, kept apart from the window style, which the drawing code reads
// through CWnd::GetStyle.
void COXBitmapButton::SetStyle(DWORD dwStyle, BOOL bRedraw)
{
    if (m_dwStyle == dwStyle)
        return;
    m_dwStyle = dwStyle;
    if (bRedraw)
        Redraw();
}

// An unchanged state returns early and causes no repaint, whatever bRedraw says.
void COXBitmapButton::SetState(DWORD dwState, BOOL bRedraw)
{
    if (m_dwState == dwState)
        return;
    m_dwState = dwState;
    if (bRedraw)
        Redraw();
}

// OXBB_NOARROW hides the arrow and frees its space, but the button still behaves as a drop-down,
// since OnClicked tests OXBB_DROPDOWN alone.
BOOL COXBitmapButton::HasDropDownArrow() const
{
    return (m_dwStyle & OXBB_DROPDOWN) != 0 && (m_dwStyle & OXBB_NOARROW) == 0;
}

void COXBitmapButton::GetDropDownArrowSize(SIZE* pSize)
{
    // The gap is negative, so subtracting it adds space: a glyph 8 wide with a gap of -2 takes 10
    // pixels. The height stays 0 because the arrow stands beside the content.
    pSize->cx = HasDropDownArrow() ? m_nArrowGlyphWidth - m_nArrowGap : 0;
    pSize->cy = 0;
}

// One window text carries two strings split by a newline: part 0 is the caption, part 1 the
// tooltip. Without a window the text is empty.
CString COXBitmapButton::GetTextLine(int nLine) const
{
    CString strText;
    if (m_hWnd != NULL)
        GetWindowText(strText);
    return COXToolTipWnd::GetTextPart(strText, nLine, '\n');
}

CString COXBitmapButton::GetButtonText() const
{
    return GetTextLine(0);
}

CString COXBitmapButton::GetTooltipText() const
{
    return GetTextLine(1);
}

// An animation window takes precedence over the image list. A size of 0 by 0 tells the layout that
// there is no image.
CSize COXBitmapButton::GetImageSize() const
{
    if (m_animation.m_hWnd != NULL)
    {
        CRect rc;
        m_animation.GetWindowRect(&rc);
        // Leaves a pixel on each side of the animation; DrawItem places its window at +1,+1 to
        // match.
        return CSize(rc.Width() + 2, rc.Height() + 2);
    }
    IMAGEINFO info;
    if (m_images.GetSafeHandle() != NULL && m_images.GetImageCount() > 0 && m_images.GetImageInfo(0, &info))
        return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    return CSize(0, 0);
}

// Keeps a private copy of the window's font and rebuilds it when the description differs, so
// repeated measuring creates no new GDI fonts. If the window reports no font, the present copy
// stays as it is.
void COXBitmapButton::UpdateFont()
{
    HFONT hWndFont = (HFONT)SendMessage(WM_GETFONT);
    LOGFONTA lfWnd, lfOwn;
    if (hWndFont == NULL || !::GetObjectA(hWndFont, sizeof(lfWnd), &lfWnd))
        return;
    if (m_font.GetSafeHandle() != NULL && ::GetObjectA(m_font.GetSafeHandle(), sizeof(lfOwn), &lfOwn) &&
        memcmp(&lfOwn, &lfWnd, sizeof(lfWnd)) == 0)
        return;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lfWnd);
}

// Measures the caption on one line. With bFit and BS_MULTILINE it then looks for a wrapping width
// that gives a compact block. An empty caption or a missing window gives 0 by 0.
void COXBitmapButton::GetTextSize(SIZE* pSize, BOOL bFit)
{
    pSize->cx = pSize->cy = 0;
    CString strCaption = GetButtonText();
    if (strCaption.IsEmpty() || m_hWnd == NULL)
        return;
    UpdateFont();
    CWindowDC dc(this);
    HGDIOBJ hOldFont = NULL;
    if (m_font.GetSafeHandle() != NULL)
        hOldFont = ::SelectObject(dc.GetSafeHdc(), m_font.GetSafeHandle());
    CRect rc(0, 0, 0, 0);
    ::DrawTextA(dc.GetSafeHdc(), strCaption, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    if (bFit && (CWnd::GetStyle() & BS_MULTILINE) != 0)
    {
        // Each try wraps at nWidth and judges the block that results. It stops once the block is
        // wider than tall with a ratio below 2.6, and MaxWrapTries bounds the search.
        CRect rcLast = rc;
        int nWidth = rc.Width();
        for (int nTry = 0; nTry < MaxWrapTries; nTry++)
        {
            CRect rcWrap(0, 0, nWidth, 0);
            ::DrawTextA(dc.GetSafeHdc(), strCaption, -1, &rcWrap, DT_CALCRECT | DT_WORDBREAK);
            // Wrapping cannot go narrower than the longest word, so the same block twice running
            // means that further tries may gain nothing.
            BOOL bRepeated = nTry > 0 && rcWrap.Width() == rcLast.Width() && rcWrap.Height() == rcLast.Height();
            rcLast = rcWrap;
            int w = rcWrap.Width(), h = rcWrap.Height();
            if (bRepeated || h <= 0 || ((float)w / (float)h < 2.6f && h < w))
                break;
            // A flat block is narrowed by a third and a tall one widened by a quarter. A block of
            // 100 by 16 has a ratio of 6.25, so the next width is 100 - 33 = 67; one of 30 by 48
            // goes on to 37.
            nWidth = w >= 2 * h ? w - w / 3 : w + w / 4;
        }
        rc = rcLast;
    }
    // The font has to leave the device context before UpdateFont may delete it on a later call.
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    pSize->cx = rc.Width();
    pSize->cy = rc.Height();
}

// Adds margins to the natural sizes, mirroring CalcLayout. Side by side, a 16 x 16 image and a 40
// x 13 caption need 16 + 10 + 40 + 7 = 73 across and the larger of 26 and 25 down.
void COXBitmapButton::CalcFitSize(SIZE* pSize)
{
    CSize sizeImage = GetImageSize();
    CSize sizeText;
    GetTextSize(&sizeText, TRUE);
    BOOL bImage = sizeImage.cx > 0 && sizeImage.cy > 0;
    BOOL bText = sizeText.cx > 0 && sizeText.cy > 0;
    DWORD dwWndStyle = CWnd::GetStyle();
    // BS_VCENTER is BS_TOP and BS_BOTTOM combined, so it serves as the mask. Exactly one of the
    // two bits means stacked; none or both means side by side.
    BOOL bStacked = (dwWndStyle & BS_VCENTER) == BS_TOP || (dwWndStyle & BS_VCENTER) == BS_BOTTOM;
    int ix = -2 * m_ptImageMargin.x, iy = -2 * m_ptImageMargin.y;
    int tx = -2 * m_ptTextMargin.x, ty = -2 * m_ptTextMargin.y;
    CSize size;
    if (!bStacked)
    {
        if (bImage && bText)
            size = CSize(sizeImage.cx + ix + sizeText.cx + tx / 2, Larger(sizeImage.cy + iy, sizeText.cy + ty));
        else if (bText)
            size = CSize(sizeText.cx + tx, sizeText.cy + ty);
        else if (bImage)
            size = CSize(sizeImage.cx + ix, sizeImage.cy + iy);
        else
            size = CSize(tx, ty);
    }
    else
    {
        // Next to an image the caption keeps one vertical margin, because the image's own margin
        // makes the gap between them. The 40 x 13 caption takes 54 x 19 here, or 54 x 25 when
        // alone.
        CSize areaText = bText ? CSize(sizeText.cx + tx, sizeText.cy + ty / 2 + (bImage ? 0 : ty / 2)) : CSize(0, 0);
        CSize areaImage = bImage ? CSize(sizeImage.cx + ix, sizeImage.cy + iy) : CSize(0, 0);
        size = CSize(Larger(areaText.cx, areaImage.cx), areaText.cy + areaImage.cy);
        // With neither image nor caption, the text margins alone give the button a size of 14 x
        // 12.
        if (size.cx == 0)
            size.cx = tx;
        if (size.cy == 0)
            size.cy = ty;
    }
    CSize sizeArrow;
    GetDropDownArrowSize(&sizeArrow);
    pSize->cx = size.cx + sizeArrow.cx;
    pSize->cy = size.cy + sizeArrow.cy;
}

// Resizes in place, leaving the top left corner where it is. Returns FALSE if there is no window.
BOOL COXBitmapButton::SizeToContent()
{
    if (m_hWnd == NULL)
        return FALSE;
    CSize size;
    CalcFitSize(&size);
    CRect rcOld;
    GetWindowRect(&rcOld);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(&rcOld);
    // SWP_NOREDRAW suppresses the usual repaint, so the parent is told below to repaint the union
    // of the old and new rectangles. That also covers the strip uncovered when the button shrinks.
    SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    CRect rcNew;
    GetWindowRect(&rcNew);
    if (pParent != NULL)
    {
        pParent->ScreenToClient(&rcNew);
        CRect rcUnion;
        rcUnion.UnionRect(&rcOld, &rcNew);
        pParent->InvalidateRect(&rcUnion);
    }
    return TRUE;
}

// Places image and caption inside rcContent, which excludes the arrow; pButton gets the arrow's
// width back. When space is short the caption is served first and the image takes the rest. A part
// that is missing comes back as an empty rectangle, which the drawing methods skip.
void COXBitmapButton::CalcLayout(UINT nState, const RECT& rcContent, RECT* pButton, RECT* pImage, RECT* pText)
{
    DWORD dwWndStyle = CWnd::GetStyle();
    // BS_CENTER and BS_VCENTER each combine two opposite alignment bits, so they work as masks
    // here.
    DWORD dwH = dwWndStyle & BS_CENTER, dwV = dwWndStyle & BS_VCENTER;
    int W = NotNegative(Width(rcContent)), H = NotNegative(Height(rcContent));
    CSize sizeImage = GetImageSize();
    CSize sizeText;
    GetTextSize(&sizeText, FALSE);
    BOOL bImage = sizeImage.cx > 0 && sizeImage.cy > 0;
    BOOL bText = sizeText.cx > 0 && sizeText.cy > 0;
    int imx = -m_ptImageMargin.x, imy = -m_ptImageMargin.y;   // 5, 5
    int tmx = -m_ptTextMargin.x, tmy = -m_ptTextMargin.y;     // 7, 6
    CPoint ptImage, ptText;
    if (dwV != BS_TOP && dwV != BS_BOTTOM && bImage && bText)
    {
        // Side by side.
        CSize areaText(sizeText.cx + tmx, sizeText.cy + 2 * tmy);
        // The caption's area holds one side margin, since the image's margin separates the two. If
        // it is wider than the button it takes the full width and leaves the image none.
        if (areaText.cx > W)
        {
            areaText.cx = W;
            sizeText.cx = NotNegative(W - tmx);
        }
        if (areaText.cy > H)
        {
            areaText.cy = H;
            sizeText.cy = NotNegative(H - 2 * tmy);
        }
        CSize areaImage(sizeImage.cx + 2 * imx, sizeImage.cy + 2 * imy);
        if (areaImage.cx > W - areaText.cx)
        {
            // The image gets what the caption leaves: with W at 60 and a caption area of 47, the
            // image area is 13 and the image itself 3 wide.
            areaImage.cx = NotNegative(W - areaText.cx);
            sizeImage.cx = NotNegative(areaImage.cx - 2 * imx);
        }
        if (areaImage.cy > H)
        {
            areaImage.cy = H;
            sizeImage.cy = NotNegative(H - 2 * imy);
        }
        // With the image squeezed out, the caption gives up a second side margin: an area of 40
        // leaves 40 - 14 = 26 for text.
        if (sizeImage.cx == 0)
            sizeText.cx = NotNegative(areaText.cx - 2 * tmx);
        // With the sizes that need 73 pixels, BS_RIGHT puts the caption at 7 and the image at 47 +
        // 5 = 52. Otherwise the image stands at 5 and the caption at 26.
        if (dwH == BS_RIGHT)
        {
            ptText.x = tmx;
            ptImage.x = areaText.cx + imx;
        }
        else
        {
            ptImage.x = imx;
            ptText.x = areaImage.cx;
        }
        ptImage.y = (H - areaImage.cy) / 2 + imy;
        ptText.y = (H - areaText.cy) / 2 + tmy;
    }
    else
    {
        // Stacked.
        CSize areaImage = bImage ? CSize(sizeImage.cx + 2 * imx, sizeImage.cy + 2 * imy) : CSize(0, 0);
        // The second vertical margin applies to a caption without an image, as in CalcFitSize.
        int nTextExtra = tmy + (bImage ? 0 : tmy);
        CSize areaText = bText ? CSize(sizeText.cx + 2 * tmx, sizeText.cy + nTextExtra) : CSize(0, 0);
        if (areaText.cx > W)
        {
            areaText.cx = W;
            sizeText.cx = NotNegative(W - 2 * tmx);
        }
        if (areaText.cy > H)
        {
            areaText.cy = H;
            sizeText.cy = NotNegative(H - nTextExtra);
        }
        if (areaImage.cx > W)
        {
            areaImage.cx = W;
            sizeImage.cx = NotNegative(W - 2 * imx);
        }
        // The caption keeps its height and the image shrinks: with H at 40 and a caption area of
        // 19, the image area is 21 and the image 11 high.
        if (areaImage.cy > H - areaText.cy)
        {
            areaImage.cy = NotNegative(H - areaText.cy);
            sizeImage.cy = NotNegative(areaImage.cy - 2 * imy);
        }
        if (dwH == BS_LEFT)
        {
            ptImage.x = imx;
            ptText.x = tmx;
        }
        else if (dwH == BS_RIGHT)
        {
            ptImage.x = W - imx - sizeImage.cx;
            ptText.x = W - tmx - sizeText.cx;
        }
        else
        {
            ptImage.x = (W - areaImage.cx) / 2 + imx;
            ptText.x = (W - areaText.cx) / 2 + tmx;
        }
        // BS_TOP puts the image above the caption, BS_BOTTOM below it. For H = 45 with the sizes
        // above, BS_BOTTOM starts the caption at 6 and the image at 45 - 5 - 16 = 24.
        if (dwV == BS_TOP)
        {
            ptImage.y = imy;
            ptText.y = bImage ? areaImage.cy : tmy;
        }
        else if (dwV == BS_BOTTOM)
        {
            ptImage.y = H - imy - sizeImage.cy;
            ptText.y = bImage ? tmy : H - tmy - sizeText.cy;
        }
        else
        {
            // Image and caption are not both present here, because without BS_TOP or BS_BOTTOM
            // such a pair is laid side by side. Whichever exists is centred with its margins.
            int nTop = (H - areaImage.cy - areaText.cy) / 2;
            ptImage.y = nTop + imy;
            ptText.y = bImage ? nTop + areaImage.cy : nTop + tmy;
        }
    }
    CRect rcImage(0, 0, 0, 0), rcText(0, 0, 0, 0);
    if (bImage && sizeImage.cx > 0 && sizeImage.cy > 0)
        rcImage = CRect(CPoint(rcContent.left + ptImage.x, rcContent.top + ptImage.y), sizeImage);
    if (bText)
        rcText = CRect(CPoint(rcContent.left + ptText.x, rcContent.top + ptText.y), sizeText);
    // One shift applies at a time: pressed comes before down, and down before hover. The hover
    // lift is for transparent buttons, which have no frame to show that the mouse is over them.
    CPoint ptShift(0, 0);
    if (nState & ODS_SELECTED)
        ptShift = m_ptPressedOffset;
    else if (m_dwState & OXBB_STATE_DOWN)
        ptShift = m_ptDownOffset;
    else if (m_bTransparent && m_bHot && IsEnabled())
        ptShift = m_ptHotOffset;
    if (!rcImage.IsRectEmpty())
        rcImage.OffsetRect(ptShift);
    if (!rcText.IsRectEmpty())
        rcText.OffsetRect(ptShift);
    CSize sizeArrow;
    GetDropDownArrowSize(&sizeArrow);
    *pButton = CRect(rcContent.left, rcContent.top, rcContent.right + sizeArrow.cx, rcContent.bottom + sizeArrow.cy);
    *pImage = rcImage;
    *pText = rcText;
}

void COXBitmapButton::SelectPalette(CDC* pDC, UINT, const RECT&, HPALETTE* phOldPalette)
{
    *phOldPalette = NULL;
    // The NULL already stored tells RestorePalette that there is nothing to put back.
    if (m_palette.GetSafeHandle() == NULL)
        return;
    *phOldPalette = ::SelectPalette(pDC->GetSafeHdc(), (HPALETTE)m_palette.GetSafeHandle(), FALSE);
    ::RealizePalette(pDC->GetSafeHdc());
}

void COXBitmapButton::RestorePalette(CDC* pDC, UINT, const RECT&, HPALETTE hOldPalette)
{
    if (hOldPalette != NULL)
        ::SelectPalette(pDC->GetSafeHdc(), hOldPalette, FALSE);
}

// The order of the tests is the order of precedence. OXBB_STATE_SECOND comes first because
// ToggleState sets it together with OXBB_STATE_DOWN, so testing the latter first would hide it.
void COXBitmapButton::DrawBackground(CDC* pDC, UINT nState, const RECT& rect)
{
    HDC hDC = pDC->GetSafeHdc();
    CRect rc = rect;
    BOOL bDisabled = (nState & ODS_DISABLED) != 0;
    if (m_bTransparent)
    {
        // A transparent button shows the captured pixels of its parent and no frame. Until a
        // capture succeeds nothing is drawn here.
        if (m_bBackgroundCaptured && m_background.GetImageCount() > 0)
            ImageList_Draw(m_background.GetSafeHandle(), 0, hDC, rc.left, rc.top, ILD_NORMAL);
        return;
    }
    const UINT nPushed = DFCS_BUTTONPUSH | DFCS_PUSHED;
    if (m_dwState & OXBB_STATE_SECOND)
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nPushed);
    else if (m_dwState & OXBB_STATE_DOWN)
    {
        // A tracking button that is down looks checked at rest and pushed under the mouse; a
        // drop-down looks pushed in either case.
        BOOL bPushed = (m_bTrackLook && m_bHot) || (m_dwStyle & OXBB_DROPDOWN) != 0;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, bPushed ? nPushed : DFCS_BUTTONPUSH | DFCS_CHECKED);
    }
    else if (nState & ODS_SELECTED)
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nPushed);
    else if (m_bTrackLook && (!m_bHot || bDisabled))
        pDC->FillSolidRect(&rc, s_clrButtonFace);
    else if (!m_bTrackLook && bDisabled)
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE);
    else
    {
        // Leaves a one-pixel ring free for the black frame that DrawFocus adds.
        if ((nState & ODS_FOCUS) && !m_bTrackLook)
            rc.DeflateRect(1, 1);
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

// Image 0 is the normal one, 1 serves a tracking button at rest or the second state, and 2 the
// disabled look. The rectangle's extent decides whether to draw, while its corner gives the
// position.
void COXBitmapButton::DrawImage(CDC* pDC, UINT nState, CImageList* pImageList, const RECT& rcImage)
{
    if (pImageList == NULL || pImageList->GetSafeHandle() == NULL || pImageList->GetImageCount() == 0 ||
        Width(rcImage) <= 0 || Height(rcImage) <= 0)
        return;
    BOOL bDisabled = (nState & ODS_DISABLED) != 0;
    int nIndex = 0;
    if (bDisabled && !m_bTransparent)
        nIndex = 2;
    else if ((!m_bTransparent && m_bTrackLook && !m_bHot && !(nState & ODS_SELECTED)) ||
             (m_dwState & OXBB_STATE_SECOND))
        nIndex = 1;
    // A list with fewer images falls back on the first, so one image is enough for a working
    // button.
    if (nIndex >= pImageList->GetImageCount())
        nIndex = 0;
    ImageList_Draw(pImageList->GetSafeHandle(), nIndex, pDC->GetSafeHdc(), rcImage.left, rcImage.top,
                   ILD_TRANSPARENT);
}

void COXBitmapButton::DrawText(CDC* pDC, UINT nState, const CString& strCaption, const RECT& rcText)
{
    if (strCaption.IsEmpty() || Width(rcText) <= 0 || Height(rcText) <= 0)
        return;
    DWORD dwWndStyle = CWnd::GetStyle();
    DWORD dwH = dwWndStyle & BS_CENTER;
    UINT nFormat = dwH == BS_LEFT ? DT_LEFT : dwH == BS_RIGHT ? DT_RIGHT : DT_CENTER;
    // DT_VCENTER takes effect with DT_SINGLELINE; wrapped captions start at the top of their
    // rectangle.
    nFormat |= (dwWndStyle & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    nFormat |= DT_VCENTER;
    HDC hDC = pDC->GetSafeHdc();
    COLORREF clrOld = ::GetTextColor(hDC);
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    CRect rc = rcText;
    if ((nState & ODS_DISABLED) && !m_bTransparent)
    {
        CaptionRecord record = {strCaption, nFormat};
        // If the embossed disabled look fails, the caption is drawn again in plain grey.
        if (!::DrawStateA(hDC, NULL, DrawCaptionProc, (LPARAM)&record, 0, rc.left, rc.top, rc.Width(),
                          rc.Height(), DST_COMPLEX | DSS_DISABLED))
            ::DrawStateA(hDC, ::GetSysColorBrush(COLOR_GRAYTEXT), DrawCaptionProc, (LPARAM)&record, 0, rc.left,
                         rc.top, rc.Width(), rc.Height(), DST_COMPLEX | DSS_MONO);
    }
    else
    {
        // The second state overrides the caption colour with grey, and a tracking button at rest
        // shows black. A tracking button therefore shows m_clrText while hot.
        COLORREF clr = m_clrText;
        if (m_dwState & OXBB_STATE_SECOND)
            clr = OXSysColor(COLOR_BTNSHADOW);
        else if (!m_bTransparent && m_bTrackLook && !m_bHot)
            clr = RGB(0, 0, 0);
        ::SetTextColor(hDC, clr);
        ::DrawTextA(hDC, strCaption, -1, &rc, nFormat);
    }
    ::SetBkMode(hDC, nOldMode);
    ::SetTextColor(hDC, clrOld);
}

void COXBitmapButton::DrawFocus(CDC* pDC, UINT nState, const RECT& rcButton, const RECT& rcText)
{
    HDC hDC = pDC->GetSafeHdc();
    if (m_bTransparent)
    {
        // Marks the focus with a small hollow ellipse at the centre of the caption, or of the
        // button if it has none. Adding the full size to the computed corner keeps odd widths:
        // around x = 20 a width of 7 runs from 17 to 24.
        CRect rcCentre = (Width(rcText) > 0 && Height(rcText) > 0) ? rcText : rcButton;
        CPoint ptCentre = rcCentre.CenterPoint();
        HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
        HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(HOLLOW_BRUSH));
        ::Ellipse(hDC, ptCentre.x - m_sizeFocusDot.cx / 2, ptCentre.y - m_sizeFocusDot.cy / 2,
                  ptCentre.x - m_sizeFocusDot.cx / 2 + m_sizeFocusDot.cx,
                  ptCentre.y - m_sizeFocusDot.cy / 2 + m_sizeFocusDot.cy);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        return;
    }
    CRect rcFocus = rcButton;
    rcFocus.InflateRect(m_ptFocusInflation.x, m_ptFocusInflation.y);
    ::DrawFocusRect(hDC, &rcFocus);
    // The black frame belongs to a raised or pressed standard button; tracking, down and
    // second-state buttons get the dotted rectangle alone.
    if (m_bTrackLook || (m_dwState & (OXBB_STATE_DOWN | OXBB_STATE_SECOND)))
        return;
    CRect rcFrame = rcButton;
    rcFrame.InflateRect(m_ptFrameInflation.x, m_ptFrameInflation.y);
    ::FrameRect(hDC, &rcFrame, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    if (nState & ODS_SELECTED)
    {
        rcFrame.DeflateRect(1, 1);
        ::FrameRect(hDC, &rcFrame, ::GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

// The rectangle is passed by value, so emptying it for a button without an arrow leaves the
// caller's copy alone.
void COXBitmapButton::DrawDropDownArrow(CDC* pDC, UINT nState, RECT rcArrow)
{
    if (!HasDropDownArrow())
        ::SetRectEmpty(&rcArrow);
    if (::IsRectEmpty(&rcArrow))
        return;
    HDC hDC = pDC->GetSafeHdc();
    // Two columns, one dark and one light, form an etched line that starts 3 pixels left of the
    // arrow. A tracking button shows it while hot.
    if (m_bArrowSeparator && (!m_bTrackLook || m_bHot))
        pDC->Draw3dRect(rcArrow.left - 3, rcArrow.top, 2, Height(rcArrow), OXSysColor(COLOR_BTNSHADOW),
                        OXSysColor(COLOR_BTNHIGHLIGHT));
    CRect rc = rcArrow;
    rc.left -= 1;
    if (nState & ODS_SELECTED)
        rc.OffsetRect(m_ptPressedOffset);
    else if (m_dwState & OXBB_STATE_DOWN)
        rc.OffsetRect(m_ptDownOffset);
    CFont font;
    if (!OXCreateDropDownArrowFont(font))
        return;
    // The arrow is a character of a local font, which has to be deselected below before it is
    // destroyed on return.
    HGDIOBJ hOldFont = ::SelectObject(hDC, font.GetSafeHandle());
    int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrOld = ::GetTextColor(hDC);
    if (nState & ODS_DISABLED)
        ::SetTextColor(hDC, OXSysColor(COLOR_BTNSHADOW));
    ::DrawTextA(hDC, (m_dwStyle & OXBB_DROPDOWNRIGHT) ? "8" : "6", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOldFont);
}

// Composes the whole button off screen and copies it in one step, which avoids flicker. If the
// memory context or bitmap cannot be created, nothing is painted.
void COXBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pTarget = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcItem = lpDrawItemStruct->rcItem;
    UINT nState = lpDrawItemStruct->itemState;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pTarget))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pTarget, rcItem.Width(), rcItem.Height()))
        return;
    HGDIOBJ hOldBitmap = ::SelectObject(dcMem.GetSafeHdc(), bitmap.GetSafeHandle());
    // A new memory context starts with the system font, so the target's current font is carried
    // over for the caption.
    HGDIOBJ hOldFont = ::SelectObject(dcMem.GetSafeHdc(), ::GetCurrentObject(pTarget->GetSafeHdc(), OBJ_FONT));
    CRect rc(0, 0, rcItem.Width(), rcItem.Height());

    // Windows fills itemState from the window itself; IsEnabled replaces that bit so that an
    // enabled override shows in the drawing.
    if (IsEnabled())
        nState &= ~ODS_DISABLED;
    else
        nState |= ODS_DISABLED;
    CSize sizeArrow;
    GetDropDownArrowSize(&sizeArrow);
    // The content stops short of the arrow, while the background still covers the full rectangle.
    CRect rcContent(rc.left, rc.top, rc.right - sizeArrow.cx, rc.bottom - sizeArrow.cy);
    CRect rcButton, rcImage, rcText;
    CalcLayout(nState, rcContent, &rcButton, &rcImage, &rcText);
    HPALETTE hOldPalette = NULL;
    SelectPalette(&dcMem, nState, rc, &hOldPalette);
    DrawBackground(&dcMem, nState, rc);
    DrawImage(&dcMem, nState, &m_images, rcImage);
    DrawText(&dcMem, nState, GetButtonText(), rcText);
    if (HasDropDownArrow())
    {
        // The inset is negative, so it moves the top down and the bottom up by 5.
        CRect rcArrow(rcContent.right, rc.top - m_nArrowInset, rcContent.right + m_nArrowGlyphWidth,
                      rc.bottom + m_nArrowInset);
        DrawDropDownArrow(&dcMem, nState, rcArrow);
    }
    // A hook for derived classes, run above the content but below the focus mark.
    DrawAfterContent(&dcMem, nState, rc);
    if (nState & ODS_FOCUS)
        DrawFocus(&dcMem, nState, rcButton, rcText);
    if (m_animation.m_hWnd != NULL)
    {
        // The animation is a child window that paints itself, so it is moved along with the
        // image's place, including the pressed shift.
        m_animation.SetWindowPos(NULL, rcImage.left + 1, rcImage.top + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_animation.Invalidate();
    }
    HPALETTE hMemPalette = (HPALETTE)::GetCurrentObject(dcMem.GetSafeHdc(), OBJ_PAL);
    // The target needs the palette the pixels were drawn with during the copy, and gets its own
    // back afterwards.
    HPALETTE hTargetOld = ::SelectPalette(pTarget->GetSafeHdc(), hMemPalette, FALSE);
    ::RealizePalette(pTarget->GetSafeHdc());
    ::BitBlt(pTarget->GetSafeHdc(), rcItem.left, rcItem.top, rcItem.Width(), rcItem.Height(), dcMem.GetSafeHdc(), 0, 0,
             SRCCOPY);
    ::SelectPalette(pTarget->GetSafeHdc(), hTargetOld, FALSE);
    // Everything borrowed leaves the memory context in turn. The bitmap is destroyed before dcMem,
    // being declared later, so it must be deselected by then.
    RestorePalette(&dcMem, nState, rc, hOldPalette);
    ::SelectObject(dcMem.GetSafeHdc(), hOldFont);
    ::SelectObject(dcMem.GetSafeHdc(), hOldBitmap);
}

void COXBitmapButton::DrawAfterContent(CDC*, UINT, const RECT&)
{
}

// Moves to the next state and returns whether the button is now down. A two-state button
// alternates between up and down. A toggle with OXBB_THREESTATE goes from up to down, then to down
// plus second, then up again. With neither drop-down nor toggle style nothing changes.
BOOL COXBitmapButton::ToggleState()
{
    if ((m_dwStyle & (OXBB_DROPDOWN | OXBB_TOGGLE)) == 0)
        return FALSE;
    DWORD dwState = m_dwState;
    if (dwState & OXBB_STATE_DOWN)
    {
        BOOL bThreeState = (m_dwStyle & OXBB_TOGGLE) && (m_dwStyle & OXBB_THREESTATE);
        if (!bThreeState)
            dwState &= ~OXBB_STATE_DOWN;
        else if (!(dwState & OXBB_STATE_SECOND))
            dwState |= OXBB_STATE_SECOND;
        else
            dwState &= ~(OXBB_STATE_DOWN | OXBB_STATE_SECOND);
    }
    else
        dwState |= OXBB_STATE_DOWN;
    SetState(dwState, TRUE);
    return (m_dwState & OXBB_STATE_DOWN) != 0;
}

// SendMessage returns after the parent has handled the notification, so the header can live on the
// stack. Zero, also returned without a parent, makes OnClicked run its own hook.
LRESULT COXBitmapButton::NotifyParent(UINT nCode)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return 0;
    NMHDR nmhdr;
    nmhdr.hwndFrom = m_hWnd;
    nmhdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nmhdr.code = nCode;
    return pParent->SendMessage(WM_NOTIFY, (WPARAM)nmhdr.idFrom, (LPARAM)&nmhdr);
}

BOOL COXBitmapButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The parent hands the click back to the button, and OnClicked runs before the base class sees
    // it.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        OnClicked();
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void COXBitmapButton::OnDropDown()
{
}

void COXBitmapButton::OnToggle()
{
}

void COXBitmapButton::OnClicked()
{
    if (m_dwStyle & OXBB_DROPDOWN)
    {
        // A mouse click has already put the button down in WM_LBUTTONUP, so it looks pressed while
        // the parent or OnDropDown shows its menu. The toggle after that raises it again.
        if (NotifyParent(OXBBN_DROPDOWN) == 0)
            OnDropDown();
        ToggleState();
        Redraw();
    }
    // A drop-down toggle tells of both.
    if (m_dwStyle & OXBB_TOGGLE)
    {
        if (NotifyParent(OXBBN_TOGGLE) == 0)
            OnToggle();
    }
}

// Starts or ends hovering for a point in screen coordinates. Buttons that neither track the mouse
// nor hold an animation are left alone.
void COXBitmapButton::CheckHover(POINT ptScreen)
{
    if (!m_bTrackLook && m_animation.m_hWnd == NULL)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    BOOL bSecondFocus = (m_dwState & OXBB_STATE_SECOND) && ::GetFocus() == m_hWnd;
    if (rcWindow.PtInRect(ptScreen) && IsEnabled())
    {
        // With the capture the button still gets mouse moves outside its window, which is how it
        // notices that the mouse has left. During a press the base class manages the capture.
        if (!m_bMousePressed && ::GetCapture() != m_hWnd)
            SetCapture();
        if (m_bTrackLook && !m_bHot && !bSecondFocus)
            Invalidate();
        m_bHot = TRUE;
        if (m_animation.m_hWnd != NULL && !m_bAnimationPlaying)
        {
            // Plays once from the first frame to the last. The flag stops further mouse moves from
            // restarting it, and EndHover clears it for the next visit.
            m_animation.SendMessage(ACM_PLAY, 1, MAKELPARAM(0, 0xFFFF));
            m_bAnimationPlaying = TRUE;
        }
    }
    else
        EndHover();
}

void COXBitmapButton::EndHover()
{
    // During a press the capture stays, because the base class needs it to see the button released
    // outside.
    if (!m_bMousePressed && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Has to run before m_bHot is cleared. The second state looks the same hot or not, so it needs
    // no repaint.
    if (m_bTrackLook && m_bHot && !(m_dwState & OXBB_STATE_SECOND))
        Invalidate();
    m_bHot = FALSE;
    m_bAnimationPlaying = FALSE;
}

void COXBitmapButton::SetEnabledOverride(BOOL bOverride, BOOL bEnabled)
{
    m_bEnabledOverride = bOverride;
    m_bEnabledValue = bEnabled;
    // A disabled button hears no more mouse moves: it lets go now.
    if (m_hWnd != NULL && m_bHot && !IsEnabled())
    {
        // EndHover keeps the capture while a press is on record, so this flag must be cleared
        // first.
        m_bMousePressed = FALSE;
        EndHover();
    }
}

// Called after the base class has handled a message, since that may have run a click handler that
// gave the capture to another window. The button then gets no more mouse moves and would stay hot.
void COXBitmapButton::CheckLeave()
{
    if (!m_bHot)
        return;
    HWND hCapture = ::GetCapture();
    if (hCapture == NULL || hCapture == m_hWnd)
        return;
    m_bHot = FALSE;
    if (m_bTrackLook && !(m_dwState & OXBB_STATE_SECOND))
        Invalidate();
    // Posted, not sent, so the cursor is checked again when queued messages are next handled.
    PostMessage(WM_OXBB_CHECKHOVER);
}

// Copies the parent's pixels under the button for transparent drawing. On failure the captured
// flag is not set, so the next background erase tries again.
void COXBitmapButton::CaptureBackground()
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    CRect rc;
    GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    CClientDC dcParent(pParent);
    CDC dcMem;
    CBitmap bitmap;
    if (!dcMem.CreateCompatibleDC(&dcParent) || !bitmap.CreateCompatibleBitmap(&dcParent, rc.Width(), rc.Height()))
        return;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), bitmap.GetSafeHandle());
    ::BitBlt(dcMem.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), dcParent.GetSafeHdc(), rc.left, rc.top, SRCCOPY);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    // The bitmap is out of its device context by now, which ImageList_Add requires. The old list
    // goes first because the button's size may have changed.
    m_background.DeleteImageList();
    if (!m_background.Create(rc.Width(), rc.Height(), ILC_COLORDDB, 1, 0))
        return;
    ImageList_Add(m_background.GetSafeHandle(), (HBITMAP)bitmap.GetSafeHandle(), NULL);
    m_bBackgroundCaptured = TRUE;
}

// Hiding and showing the button makes the parent repaint the area; the erase message that follows
// then captures it without the button in the picture. A button that is not visible captures at its
// next erase.
void COXBitmapButton::RecaptureBackground()
{
    m_bBackgroundCaptured = FALSE;
    // Hiding a window takes its focus away, so this is noted beforehand and restored at the end.
    BOOL bFocus = ::GetFocus() == m_hWnd;
    if (IsWindowVisible())
    {
        ShowWindow(SW_HIDE);
        ShowWindow(SW_SHOWNA);
    }
    if (bFocus)
        SetFocus();
}

// Registers the tool again with the present text and client rectangle. A window text without a
// second line leaves the button with no tool.
void COXBitmapButton::ResetTooltipTool()
{
    if (m_tooltip.m_hWnd == NULL)
        return;
    m_tooltip.DelTool(this, TooltipToolID);
    CString strTip = GetTooltipText();
    if (!strTip.IsEmpty())
    {
        CRect rc;
        GetClientRect(&rc);
        m_tooltip.AddTool(this, strTip, &rc, TooltipToolID);
    }
}

// Creates the tooltip on first use; later calls just activate it. FALSE means that its window
// could not be created.
BOOL COXBitmapButton::EnableTooltip(BOOL bEnable)
{
    if (!bEnable)
    {
        if (m_tooltip.m_hWnd != NULL)
        {
            m_tooltip.DelTool(this, TooltipToolID);
            m_tooltip.DestroyWindow();
        }
        return TRUE;
    }
    if (m_tooltip.m_hWnd == NULL)
    {
        if (!m_tooltip.Create(this))
            return FALSE;
        m_tooltip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ResetTooltipTool();
    }
    m_tooltip.Activate(TRUE);
    return TRUE;
}

// Input messages are dropped while IsEnabled says no, which is what makes an override work on a
// window that Windows regards as enabled.
LRESULT COXBitmapButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
    {
        if (!IsEnabled())
        {
            if (m_bHot)
                EndHover();
            return 0;
        }
        POINT pt;
        // Screen coordinates suit CheckHover, which is also reached from a posted message that
        // carries no position.
        COXToolkitSeam::Get()->GetCursorPos(&pt);
        CheckHover(pt);
        return CButton::WindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    {
        if (!IsEnabled())
            return 0;
        // Set before the base class runs, so that hover checks during the press leave the capture
        // to it.
        m_bMousePressed = TRUE;
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        CheckLeave();
        return lResult;
    }
    case WM_LBUTTONUP:
    {
        if (!IsEnabled())
            return 0;
        CRect rcClient;
        GetClientRect(&rcClient);
        // The casts keep the sign: under capture the mouse may be left of the window, where 0xFFFB
        // means -5 and not 65531.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        // Must come before the base class, which clears the pushed state and sends the click.
        // OnClicked thus sees the new state, and a release outside the button changes nothing.
        if (rcClient.PtInRect(pt) && (SendMessage(BM_GETSTATE) & BST_PUSHED))
            ToggleState();
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        m_bMousePressed = FALSE;
        CheckLeave();
        return lResult;
    }
    case WM_LBUTTONDBLCLK:
        // The second press of a double click is handled as an ordinary press, so quick clicks each
        // count.
        SendMessage(WM_LBUTTONDOWN, wParam, lParam);
        return CButton::WindowProc(message, wParam, lParam);
    case WM_MBUTTONUP:
    case WM_SYSKEYUP:
    {
        if (!IsEnabled())
            return 0;
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        CheckLeave();
        return lResult;
    }
    case WM_KEYDOWN:
        if (!IsEnabled())
            return 0;
        if (wParam == VK_RETURN)
            ToggleState();
        return CButton::WindowProc(message, wParam, lParam);
    case WM_KEYUP:
    {
        if (!IsEnabled())
            return 0;
        // The base class clicks when the space bar is released, so the state changes here first,
        // as with the mouse.
        if (wParam == VK_SPACE)
            ToggleState();
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        CheckLeave();
        return lResult;
    }
    case WM_KILLFOCUS:
    case WM_SYSKEYDOWN:
        if (!IsEnabled())
            return 0;
        return CButton::WindowProc(message, wParam, lParam);
    case WM_ENABLE:
    {
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        // With an override in force the button may still count as enabled and then keeps its
        // hover.
        if (m_bHot && !IsEnabled())
        {
            m_bMousePressed = FALSE;
            EndHover();
        }
        CheckLeave();
        return lResult;
    }
    case WM_SETCURSOR:
    {
        HCURSOR hCursor = IsEnabled() ? m_hCursorEnabled : m_hCursorDisabled;
        if (hCursor != NULL)
        {
            ::SetCursor(hCursor);
            return TRUE;
        }
        return CButton::WindowProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
        if (!m_bTransparent)
            return CButton::WindowProc(message, wParam, lParam);
        // The first erase after the button appears is the moment when the parent's pixels are on
        // screen and the button's are not. Returning TRUE reports the erase as done; DrawItem
        // paints the picture later.
        if (!m_bBackgroundCaptured)
            CaptureBackground();
        return TRUE;
    case WM_MOVE:
    case WM_SIZE:
    {
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        // At a new place or size other parts of the parent lie underneath.
        if (m_bTransparent)
            RecaptureBackground();
        return lResult;
    }
    case WM_SETTEXT:
    {
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        // Runs after the base class has stored the new text, from which the tooltip's part is
        // read.
        ResetTooltipTool();
        return lResult;
    }
    case WM_SYSCOLORCHANGE:
    {
        LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        s_clrButtonFace = OXSysColor(COLOR_BTNFACE);
        Invalidate();
        return lResult;
    }
    case WM_OXBB_CHECKHOVER:
    {
        POINT pt;
        COXToolkitSeam::Get()->GetCursorPos(&pt);
        CheckHover(pt);
        return TRUE;
    }
    case WM_NCDESTROY:
        // The tooltip goes while the button's handle is still valid, not later in the destructor.
        if (m_tooltip.m_hWnd != NULL)
            m_tooltip.DestroyWindow();
        return CButton::WindowProc(message, wParam, lParam);
    }
    return CButton::WindowProc(message, wParam, lParam);
}
