/*
 * Defines the XP palette as formulas on the system colours and draws caption buttons with it. The
 * Plain methods hold the formulas that a derived set may still want after overriding the matching
 * virtual getter. DrawCaptionButton builds the button off screen, first the background, then the
 * glyph, then an optional recolouring, and copies the result to the target once.
 */
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXOffscreenImage.h"
#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CPen.h"
#include "framework/CRect.h"
#include "framework/CWnd.h"
#include "toolkit/skins/COXCaptionBarSkinXP.h"
#include "toolkit/skins/COXFrameSkinXP.h"
#include "toolkit/skins/COXMenuSkinXP.h"
#include "toolkit/skins/COXMiniFrameSkinXP.h"
#include "toolkit/skins/COXShortcutBarSkinXP.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/COXStatusBarSkinXP.h"
#include "toolkit/skins/COXTabSkinXP.h"
#include "toolkit/skins/COXToolbarSkinXP.h"
#include "toolkit/skins/SkinColors.h"

namespace
{
COLORREF Window() { return OXSysColor(COLOR_WINDOW); }
COLORREF Face() { return OXSysColor(COLOR_BTNFACE); }
COLORREF Highlight() { return OXSysColor(COLOR_HIGHLIGHT); }
COLORREF Shadow() { return OXSysColor(COLOR_BTNSHADOW); }

COLORREF Inverse(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Copies cx x cy of pSrc to pDst at (x, y), leaving out the pixels of
// crKey: a monochrome mask of the key, then XOR, AND with the mask, XOR.
void TransparentCopy(CDC* pDst, int x, int y, int cx, int cy, CDC* pSrc, COLORREF crKey)
{
    CDC dcMask;
    CBitmap bmMask;
    // If the mask cannot be made, the target keeps what it had.
    if (!dcMask.CreateCompatibleDC(pSrc) || !bmMask.CreateBitmap(cx, cy, 1, 1, NULL))
        return;
    CBitmap* pOldMask = dcMask.SelectObject(&bmMask);
    COLORREF crOldBack = pSrc->SetBkColor(crKey);
    // Copying colour to monochrome turns pixels equal to the source's background colour white and
    // all others black, which is why crKey was set as that colour.
    dcMask.BitBlt(0, 0, cx, cy, pSrc, 0, 0, SRCCOPY);
    pSrc->SetBkColor(crOldBack);

    // Going back from monochrome to colour, black bits take the text colour and white bits the
    // background colour. Black and white here make the mask act as all zeros or all ones.
    COLORREF crOldText = pDst->SetTextColor(RGB(0, 0, 0));
    crOldBack = pDst->SetBkColor(RGB(255, 255, 255));
    // For a key pixel the AND with white changes nothing, and the second XOR restores the target.
    // For any other pixel the AND with black clears it, and the second XOR leaves the source.
    pDst->BitBlt(x, y, cx, cy, pSrc, 0, 0, SRCINVERT);
    pDst->BitBlt(x, y, cx, cy, &dcMask, 0, 0, SRCAND);
    pDst->BitBlt(x, y, cx, cy, pSrc, 0, 0, SRCINVERT);
    pDst->SetTextColor(crOldText);
    pDst->SetBkColor(crOldBack);
    // The bitmap is declared after the DC and so destroyed first. It must be deselected by then.
    dcMask.SelectObject(pOldMask);
}

}

COXSkinSetXP::COXSkinSetXP()
{
    m_strName = "Office XP";
    m_pToolbarSkin = new COXToolbarSkinXP(this);
    m_pMenuSkin = new COXMenuSkinXP(this);
    m_pToolbarSkin2 = new COXToolbarSkinXP(this);
    m_pCaptionBarSkin = new COXCaptionBarSkinXP(this);
    m_pTabSkin = new COXTabSkinXP(this);
    m_pShortcutBarSkin = new COXShortcutBarSkinXP(this);
    m_pMiniFrameSkin = new COXMiniFrameSkinXP(this);
    m_pStatusBarSkin = new COXStatusBarSkinXP(this);
    m_pFrameSkin = new COXFrameSkinXP(this);
}

COXSkinSetXP::COXSkinSetXP(NoSkins)
{
}

COXSkinSetXP::~COXSkinSetXP()
{
}

COLORREF COXSkinSetXP::PlainHotItemColor()
{
    // With a WINDOW channel of 250 and a HIGHLIGHT channel of 50 this gives 175 + 15 = 190.
    return MixColors3(Window(), Highlight(), 0, 0.7f, 0.3f, 0.0f);
}

COLORREF COXSkinSetXP::GetHotItemColor()
{
    return PlainHotItemColor();
}

COLORREF COXSkinSetXP::PlainCheckedItemColor()
{
    return MixColors3(Face(), Window(), Highlight(), 0.42f, 0.48f, 0.1f);
}

COLORREF COXSkinSetXP::GetCheckedItemColor()
{
    return PlainCheckedItemColor();
}

COLORREF COXSkinSetXP::PlainPressedItemColor()
{
    return MixColors3(Window(), Highlight(), 0, 0.5f, 0.5f, 0.0f);
}

COLORREF COXSkinSetXP::GetPressedItemColor()
{
    return PlainPressedItemColor();
}

COLORREF COXSkinSetXP::GetHighlightBorderColor()
{
    return Highlight();
}

COLORREF COXSkinSetXP::PlainMenuBackgroundColor()
{
    return MixColors3(Window(), Face(), 0, 0.86f, 0.14f, 0.0f);
}

COLORREF COXSkinSetXP::GetMenuBackgroundColor()
{
    return PlainMenuBackgroundColor();
}

COLORREF COXSkinSetXP::GetMenuBorderColor()
{
    return Shadow();
}

COLORREF COXSkinSetXP::PlainBarBackgroundColor()
{
    return MixColors3(Window(), Face(), 0, 0.16f, 0.84f, 0.0f);
}

COLORREF COXSkinSetXP::GetBarBackgroundColor()
{
    return PlainBarBackgroundColor();
}

COLORREF COXSkinSetXP::GetCaptionBackgroundColor()
{
    return Face();
}

COLORREF COXSkinSetXP::GetTabBorderColor()
{
    return OffsetColor(OXSysColor(COLOR_GRAYTEXT), -8, -12, -22);
}

COLORREF COXSkinSetXP::GetSeparatorColor()
{
    return OffsetColor(Shadow(), 38);
}

COLORREF COXSkinSetXP::GetFrameBorderColor()
{
    return Shadow();
}

COLORREF COXSkinSetXP::GetGripperColor()
{
    return OffsetColor(Shadow(), 32);
}

COLORREF COXSkinSetXP::GetMiniFrameCaptionColor()
{
    return Shadow();
}

COLORREF COXSkinSetXP::GetMiniFrameCaptionTextColor()
{
    return OXSysColor(COLOR_CAPTIONTEXT);
}

COLORREF COXSkinSetXP::GetMiniFrameBorderColor()
{
    return OffsetColor(Shadow(), -9);
}

COLORREF COXSkinSetXP::GetMiniFrameInnerColor()
{
    // Calls the virtual getter, so a set that overrides the bar background changes this colour
    // too.
    return GetBarBackgroundColor();
}

COLORREF COXSkinSetXP::GetDisabledColor()
{
    return OXSysColor(COLOR_GRAYTEXT);
}

COLORREF COXSkinSetXP::GetDisabledMenuTextColor()
{
    return GetSeparatorColor();
}

void COXSkinSetXP::FillCaptionButtonBackground(CDC* pImageDC, const CRect& rcButton, COLORREF crBack, CWnd*)
{
    pImageDC->FillSolidRect(0, 0, rcButton.Width(), rcButton.Height(), crBack);
}

void COXSkinSetXP::DrawCaptionButton(CDC* pDC, LPCRECT lpRect, UINT nKind, BOOL bRecolor, BOOL bLight,
                                     int nBackColor, CWnd* pOwner)
{
    CRect rcButton(lpRect);
    int cx = rcButton.Width();
    int cy = rcButton.Height();
    if (cx <= 0 || cy <= 0)
        return;

    // 1. The glyph colour; a recoloured glyph is never drawn in the light way.
    COLORREF crBack = OXSysColor(nBackColor);
    COLORREF crGlyph = 0;
    if (bRecolor)
    {
        crGlyph = OffsetColor(crBack, bLight ? 64 : -96);
        // An idle glyph must not be inverted in step 4, because step 6 finds the strokes by their
        // black colour.
        bLight = FALSE;
    }

    // 2. Hot and pressed states from the cursor in the owner's coordinates.
    CPoint ptCursor;
    COXToolkitSeam::Get()->GetCursorPos(&ptCursor);
    if (pOwner->GetSafeHwnd() != NULL)
    {
        CRect rcOwner;
        pOwner->GetWindowRect(&rcOwner);
        // The offset is taken from the window's corner, not the client area's, so lpRect must be
        // in window coordinates. Without an owner window the cursor stays in screen coordinates.
        ptCursor.Offset(-rcOwner.left, -rcOwner.top);
    }
    BOOL bInside = rcButton.PtInRect(ptCursor);
    // Mouse capture held by a window of this thread stands for a button being held down. Outside
    // the rectangle the caption button is neither hot nor pressed, captured or not.
    BOOL bCaptured = ::GetCapture() != NULL;
    BOOL bPressed = bInside && bCaptured;
    BOOL bHot = bInside && !bCaptured;

    // 3. The background image.
    COXOffscreenImage imageA(pDC, cx, cy);
    if (!imageA.IsValid())
        return;
    // A recoloured button gets no hot or pressed frame and always takes the background of the
    // virtual method below.
    if (!bRecolor && (bPressed || bHot))
    {
        CPen pen;
        CBrush brush;
        pen.CreatePen(PS_SOLID, 1, GetHighlightBorderColor());
        brush.CreateSolidBrush(bPressed ? GetPressedItemColor() : GetHotItemColor());
        CPen* pOldPen = imageA.DC()->SelectObject(&pen);
        CBrush* pOldBrush = imageA.DC()->SelectObject(&brush);
        imageA.DC()->Rectangle(0, 0, cx, cy);
        imageA.DC()->SelectObject(pOldBrush);
        imageA.DC()->SelectObject(pOldPen);
    }
    else
    {
        FillCaptionButtonBackground(imageA.DC(), rcButton, crBack, pOwner);
    }

    // 4. The glyph image, with the control's own border cut off.
    int cxGlyph = cx - 4;
    int cyGlyph = cy - 4;
    if (cxGlyph > 0 && cyGlyph > 0)
    {
        COXOffscreenImage imageB(pDC, cxGlyph, cyGlyph);
        if (imageB.IsValid())
        {
            // A 16 by 16 button has a 12 by 12 glyph image. The control is drawn from -2 to 14, so
            // its outer 2 pixels fall outside the image.
            CRect rcFrame(-2, -2, cxGlyph + 2, cyGlyph + 2);
            imageB.DC()->DrawFrameControl(&rcFrame, DFC_CAPTION, nKind | DFCS_FLAT);
            COLORREF crKey = OXSysColor(COLOR_BTNFACE);
            if (bPressed || (bLight && !bInside))
            {
                imageB.DC()->PatBlt(0, 0, cxGlyph, cyGlyph, PATINVERT);
                // The key has to follow the inversion: a face channel of 192 is now 63, and with
                // the old key the face would be copied along with the glyph.
                crKey = Inverse(crKey);
            }
            // 5. The glyph over the background.
            TransparentCopy(imageA.DC(), 2, 2, cxGlyph, cyGlyph, imageB.DC(), crKey);
        }
    }

    // 6. Black strokes take the glyph colour when recolouring.
    if (bRecolor)
    {
        COXOffscreenImage imageD(pDC, cx, cy);
        // Black is left out of the copy, so crGlyph shows through wherever the finished button was
        // pure black. If this image cannot be made, the button is copied below without
        // recolouring.
        if (imageD.IsValid())
        {
            imageD.DC()->FillSolidRect(0, 0, cx, cy, crGlyph);
            TransparentCopy(imageD.DC(), 0, 0, cx, cy, imageA.DC(), RGB(0, 0, 0));
            pDC->BitBlt(rcButton.left, rcButton.top, cx, cy, imageD.DC(), 0, 0, SRCCOPY);
            return;
        }
    }
    pDC->BitBlt(rcButton.left, rcButton.top, cx, cy, imageA.DC(), 0, 0, SRCCOPY);
}
