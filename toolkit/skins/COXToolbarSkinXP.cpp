/*
 * Paints the whole toolbar in place of the control. At the pre-paint OnCustomDraw has
 * PaintOffscreen build background, separators and buttons in a bitmap and copy it to the screen in
 * one step, and then tells the control to skip its own items. DrawButton turns a button's state
 * into one look, which fixes the highlight, the image and the text colour. Derived skins change
 * the result through the virtual background, highlight and surround methods. Combo boxes and other
 * controls are painted separately, straight onto their window. Colours come from the skin set, or
 * from the system where the set is not asked.
 */
#include "toolkit/skins/COXToolbarSkinXP.h"
#include <commctrl.h>
#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CPen.h"
#include "framework/CWindowDC.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXMenuBar.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXSkinnedComboBox.h"
#include "toolkit/skins/COXToolkitSeam.h"

// The pointer is kept but not owned: the destructor does not delete it, so the skin set must
// outlive the skin.
COXToolbarSkinXP::COXToolbarSkinXP(COXSkinSetXP* pSkinSet)
    : m_pSkinSet(pSkinSet)
{
}

COXToolbarSkinXP::~COXToolbarSkinXP()
{
}

BOOL COXToolbarSkinXP::IsMenuBar(COXCoolToolBar* pBar)
{
    return pBar->IsKindOf(RUNTIME_CLASS(COXMenuBar));
}

void COXToolbarSkinXP::FrameRectColor(CDC* pDC, const CRect& rect, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FrameRect(&rect, &brush);
}

// ---------------------------------------------------------------------------
// Gripper, non-client area, separators, customisation frame.

void COXToolbarSkinXP::DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar)
{
    // The caller's rect is changed and ends up as the strip with the lines. A floating bar returns
    // before that.
    DWORD dwStyle = pBar->GetBarStyle();
    if (dwStyle & CBRS_FLOATING)
        return;
    BOOL bDockContext = pBar->m_pDockContext != NULL;
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (bHorz)
    {
        rect.left += 2;
        rect.top += 6;
        rect.bottom -= 5;
        if (bDockContext)
        {
            rect.left += 2;
            rect.bottom -= 2;
        }
        else if (dwStyle & CBRS_BORDER_BOTTOM)
        {
            rect.top -= 2;
            rect.bottom -= 2;
        }
        // LineTo leaves out its end point, so each line is exactly 3 pixels long.
        rect.right = rect.left + 3;
    }
    else
    {
        rect.left += 3;
        rect.top += 4;
        rect.right -= bDockContext ? 7 : 5;
        if (bDockContext)
            rect.left += 2;
        rect.bottom = rect.top + 3;
    }
    CPen pen(PS_SOLID, 1, m_pSkinSet->GetGripperColor());
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (bHorz)
    {
        // One line on every second row. On a bar 26 high with a dock context, top is 6 and bottom
        // 19, which gives lines at 6, 8 and so on up to 18.
        for (int y = rect.top; y <= rect.bottom; y += 2)
        {
            pDC->MoveTo(rect.left, y);
            pDC->LineTo(rect.right, y);
        }
    }
    else
    {
        for (int x = rect.left; x <= rect.right; x += 2)
        {
            pDC->MoveTo(x, rect.top);
            pDC->LineTo(x, rect.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

void COXToolbarSkinXP::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar)
{
    // rectWindow gives the window in the coordinates of pDC. The client area is excluded first and
    // stays excluded on pDC after the return.
    CRect rectAll, rectClient;
    GetWindowRects(pBar, rectAll, rectClient);
    pDC->ExcludeClipRect(&rectClient);
    COLORREF crFace = OXSysColor(COLOR_BTNFACE);
    pDC->FillSolidRect(&rectWindow, IsMenuBar(pBar) ? crFace : m_pSkinSet->GetBarBackgroundColor());
    CRect rect = rectWindow;
    // Two frames, each a pixel wide, leave the coloured band two pixels inside the window. A menu
    // bar is in the face colour throughout, so it shows no band.
    FrameRectColor(pDC, rect, crFace);
    rect.DeflateRect(1, 1);
    FrameRectColor(pDC, rect, crFace);
    // The band's corners are rounded off.
    rect.DeflateRect(1, 1);
    // Right and bottom are exclusive, so the last pixel of the band is one less.
    pDC->SetPixel(rect.left, rect.top, crFace);
    pDC->SetPixel(rect.right - 1, rect.top, crFace);
    pDC->SetPixel(rect.left, rect.bottom - 1, crFace);
    pDC->SetPixel(rect.right - 1, rect.bottom - 1, crFace);
}

void COXToolbarSkinXP::DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar*)
{
    // The shape of rect decides between a horizontal and a vertical line. For a separator from 100
    // to 108 the one-pixel line is at (100 + 108) / 2 - 1 = 103, over the full height.
    COLORREF cr = m_pSkinSet->GetSeparatorColor();
    if (rect.Width() >= rect.Height())
        pDC->FillSolidRect(rect.left, (rect.top + rect.bottom) / 2 - 1, rect.Width(), 1, cr);
    else
        pDC->FillSolidRect((rect.left + rect.right) / 2 - 1, rect.top, 1, rect.Height(), cr);
}

void COXToolbarSkinXP::DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXCoolToolBar*)
{
    COLORREF cr = OXSysColor(COLOR_BTNTEXT);
    // FrameRect draws one pixel wide, so a second frame inside the first makes the border two
    // pixels thick.
    FrameRectColor(pDC, rect, cr);
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    FrameRectColor(pDC, rectInner, cr);
}

// ---------------------------------------------------------------------------
// The toolbar's own painting.

void COXToolbarSkinXP::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar)
{
    // A FALSE from the toolbar's notification ends the handling, with *pResult as that call left
    // it.
    if (!NotifyCustomDraw(pNotify, pResult, pBar))
        return;
    NMTBCUSTOMDRAW* pDraw = (NMTBCUSTOMDRAW*)pNotify;
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    switch (pDraw->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        // Nothing to paint, and no bitmap can be made for it.
        if (rectClient.IsRectEmpty())
        {
            *pResult = CDRF_SKIPDEFAULT;
            return;
        }
        // If the bitmap cannot be made, the control paints itself for this round, and no item or
        // post-paint notices are asked for.
        if (!PaintOffscreen(CDC::FromHandle(pDraw->nmcd.hdc), rectClient, pBar))
        {
            *pResult = CDRF_DODEFAULT;
            return;
        }
        // Some toolbar controls go on drawing their items after a skipped
        // pre-paint: buttons are skipped one by one, and the separators,
        // which such a control draws without asking, are painted again at
        // the post-paint.
        *pResult = CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_SKIPDEFAULT;
        return;
    case CDDS_POSTPAINT:
        RepaintSeparators(CDC::FromHandle(pDraw->nmcd.hdc), rectClient, pBar);
        *pResult = CDRF_DODEFAULT;
        return;
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
}

BOOL COXToolbarSkinXP::PaintOffscreen(CDC* pDC, const CRect& rectClient, COXCoolToolBar* pBar)
{
    CDC dcMem;
    CBitmap bitmap;
    // Both objects are made before anything is drawn, so a FALSE return leaves pDC untouched and
    // the caller can fall back on default drawing.
    if (!dcMem.CreateCompatibleDC(pDC) ||
        !bitmap.CreateCompatibleBitmap(pDC, rectClient.Width(), rectClient.Height()))
        return FALSE;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
    // A new bitmap has undefined contents, so the background must cover the whole client area
    // before the items go on top.
    DrawBackground(&dcMem, pBar);

    int nCount = (int)pBar->SendMessage(TB_BUTTONCOUNT);
    int nSelected = pBar->GetSelectedButton();
    for (int i = 0; i < nCount; i++)
    {
        TBBUTTON button;
        // Hidden buttons, and items whose data or position cannot be read, are left out without
        // stopping the loop.
        if (!pBar->SendMessage(TB_GETBUTTON, i, (LPARAM)&button) || (button.fsState & TBSTATE_HIDDEN))
            continue;
        CRect rect;
        if (!pBar->SendMessage(TB_GETITEMRECT, i, (LPARAM)&rect))
            continue;
        if (button.fsStyle & TBSTYLE_SEP)
            DrawSeparatorItem(&dcMem, button, rect, rectClient, pBar);
        else
            DrawButton(&dcMem, button, rect, pBar, TRUE);
        // Drawn after the item so that it lies on top. An item that holds a control is left
        // without this frame.
        if (i == nSelected && !pBar->HasCustomControl(i))
            pBar->DrawCustomizeFrame(&dcMem, rect);
    }

    // Starts with -1, so that a control that does not answer TB_GETINSERTMARK counts as having no
    // mark.
    TBINSERTMARK mark = { -1, 0 };
    pBar->SendMessage(TB_GETINSERTMARK, 0, (LPARAM)&mark);
    CRect rectMark;
    if (mark.iButton >= 0 && pBar->SendMessage(TB_GETITEMRECT, mark.iButton, (LPARAM)&rectMark))
    {
        // The mark is a bar 3 pixels wide on one side of the button. For a button from 40 to 63 it
        // covers 60 to 63 with TBIMHT_AFTER, otherwise 40 to 43.
        if (mark.dwFlags & TBIMHT_AFTER)
            rectMark.left = rectMark.right - 3;
        else
            rectMark.right = rectMark.left + 3;
        dcMem.FillSolidRect(&rectMark, OXSysColor(COLOR_BTNTEXT));
    }

    pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap is declared after the DC and so is destroyed before it. It must be out of the DC
    // by then, because GDI does not delete a bitmap that is still selected.
    dcMem.SelectObject(pOldBitmap);
    return TRUE;
}

void COXToolbarSkinXP::DrawSeparatorItem(CDC* pDC, const TBBUTTON& button, const CRect& rect,
                                         const CRect& rectClient, COXCoolToolBar* pBar)
{
    // For a separator that ends a row, its width is the height of the gap. With a width of 8 and a
    // bottom of 30 the row covers 22 to 30 across the bar, a wide shape that the DrawSeparator
    // methods of this skin turn into a horizontal line.
    if (button.fsState & TBSTATE_WRAP)
    {
        // The gap between two rows, across the whole bar.
        CRect rectRow(rectClient.left, rect.bottom - rect.Width(), rectClient.right, rect.bottom);
        pBar->DrawSeparator(pDC, rectRow);
    }
    else if (rect.Height() > rect.Width())
    {
        // Reached just for an upright separator. One widened to hold a control, say 100 by 22,
        // gets no line. The copy is needed because DrawSeparator takes a rect it may change.
        CRect rectSeparator = rect;
        pBar->DrawSeparator(pDC, rectSeparator);
    }
}

void COXToolbarSkinXP::RepaintSeparators(CDC* pDC, const CRect& rectClient, COXCoolToolBar* pBar)
{
    int nCount = (int)pBar->SendMessage(TB_BUTTONCOUNT);
    for (int i = 0; i < nCount; i++)
    {
        TBBUTTON button;
        CRect rect;
        // The order of the tests matters: rect is filled by the last one, and button is read after
        // it has been fetched.
        if (!pBar->SendMessage(TB_GETBUTTON, i, (LPARAM)&button) || (button.fsState & TBSTATE_HIDDEN) ||
            !(button.fsStyle & TBSTYLE_SEP) || !pBar->SendMessage(TB_GETITEMRECT, i, (LPARAM)&rect))
            continue;
        // DrawBackground fills the whole bar, so without the clip it would wipe out the buttons
        // already on the screen. Saving and restoring the DC widens the clip again before the next
        // separator.
        int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(&rect);
        DrawBackground(pDC, pBar);
        DrawSeparatorItem(pDC, button, rect, rectClient, pBar);
        pDC->RestoreDC(nSaved);
    }
}

void COXToolbarSkinXP::DrawBackground(CDC* pDC, COXCoolToolBar* pBar)
{
    CRect rect;
    // Fills the entire client area, as PaintOffscreen needs for its fresh bitmap. A menu bar takes
    // the face colour so that it blends with its frame.
    pBar->GetClientRect(&rect);
    pDC->FillSolidRect(&rect, IsMenuBar(pBar) ? OXSysColor(COLOR_BTNFACE) : m_pSkinSet->GetBarBackgroundColor());
}

void COXToolbarSkinXP::FillButtonBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, m_pSkinSet->GetBarBackgroundColor());
}

COLORREF COXToolbarSkinXP::GetDisabledTextColor()
{
    return OXSysColor(COLOR_GRAYTEXT);
}

void COXToolbarSkinXP::FillHighlight(CDC* pDC, const CRect& rect, Highlight highlight)
{
    // The pressed colour is the fallback for a value that is neither hot nor checked.
    COLORREF cr = highlight == highlightHot       ? m_pSkinSet->GetHotItemColor()
                  : highlight == highlightChecked ? m_pSkinSet->GetCheckedItemColor()
                                                  : m_pSkinSet->GetPressedItemColor();
    pDC->FillSolidRect(&rect, cr);
}

COXToolbarSkinXP::ButtonLook COXToolbarSkinXP::GetButtonLook(BYTE fsState, BOOL bHot, BOOL bLastDropDown)
{
    // The order of the tests is the priority. A checked button under the mouse gets
    // lookCheckedHot, one without the mouse lookChecked. A button that is pressed but no longer
    // hot gets lookPressed, and the disabled look is left for a button with none of the earlier
    // states.
    BOOL bPressed = (fsState & TBSTATE_PRESSED) != 0;
    BOOL bChecked = (fsState & TBSTATE_CHECKED) != 0;
    if (bLastDropDown)
        return lookDroppedDown;
    if (bPressed && bHot)
        return lookPressedHot;
    if (bChecked && bHot)
        return lookCheckedHot;
    if (bChecked)
        return lookChecked;
    if (bHot)
        return lookHot;
    if (bPressed)
        return lookPressed;
    if (!(fsState & TBSTATE_ENABLED))
        return lookDisabled;
    return lookNormal;
}

void COXToolbarSkinXP::DrawFramedHighlight(CDC* pDC, CRect rect, Highlight highlight, TBBUTTON& button,
                                           DWORD dwExStyle)
{
    // The fill stops one pixel inside rect, which leaves room for the border drawn after it.
    CRect rectInside = rect;
    rectInside.DeflateRect(1, 1);
    FillHighlight(pDC, rectInside, highlight);
    BOOL bArrows = (dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0;
    CRect rectFrame = rect;
    // A drop-down button with no image and no separate arrow, such as a menu heading, gets a frame
    // one pixel lower at the top and one higher at the bottom.
    if ((button.fsStyle & TBSTYLE_DROPDOWN) && button.iBitmap < 0 && !bArrows)
        rectFrame.DeflateRect(0, 1);
    COLORREF crBorder = m_pSkinSet->GetHighlightBorderColor();
    FrameRectColor(pDC, rectFrame, crBorder);
    // A second frame around the arrow part splits the button in two, at the same place where
    // DrawButtonImage puts the arrow.
    if ((button.fsStyle & TBSTYLE_DROPDOWN) && bArrows)
        FrameRectColor(pDC, GetDropDownArrowRect(pDC, rect), crBorder);
}

void COXToolbarSkinXP::DrawButton(CDC* pDC, TBBUTTON& button, const CRect& rect, COXCoolToolBar* pBar, BOOL bFill)
{
    // The index must be tested as well, because both messages return -1 when there is no such
    // button and no hot item, and the two would then match.
    int nIndex = (int)pBar->SendMessage(TB_COMMANDTOINDEX, button.idCommand);
    BOOL bHot = nIndex >= 0 && nIndex == (int)pBar->SendMessage(TB_GETHOTITEM);
    BOOL bDropped = pBar->GetLastDropDownItem() != -1 && pBar->GetLastDropDownItem() == button.idCommand;
    ButtonLook look = GetButtonLook(button.fsState, bHot, bDropped);
    // The mark is used up here: the look was chosen above, and the next painting treats the button
    // like the others unless the mark is set again.
    if (bDropped)
        pBar->ResetLastDropDownItem();
    DWORD dwExStyle = (DWORD)pBar->SendMessage(TB_GETEXTENDEDSTYLE);
    BOOL bShadow = FALSE;
    BOOL bHotImage = FALSE;
    BOOL bDisabled = FALSE;
    COLORREF crText = OXSysColor(COLOR_BTNTEXT);
    switch (look)
    {
    case lookDroppedDown:
        // bFill governs the surface alone. Without it, image and text are still drawn in the
        // colours of the look.
        if (bFill)
            FillButtonBackground(pDC, rect);
        bShadow = HasImageShadow();
        bHotImage = TRUE;
        break;
    // A checked button under the mouse looks just like one being pressed, with the pressed fill
    // and the highlight text colour.
    case lookPressedHot:
    case lookCheckedHot:
        if (bFill)
            DrawFramedHighlight(pDC, rect, highlightPressed, button, dwExStyle);
        bHotImage = TRUE;
        crText = OXSysColor(COLOR_HIGHLIGHTTEXT);
        break;
    case lookChecked:
        if (bFill)
            DrawFramedHighlight(pDC, rect, highlightChecked, button, dwExStyle);
        break;
    case lookHot:
        if (bFill)
            DrawFramedHighlight(pDC, rect, highlightHot, button, dwExStyle);
        bShadow = HasImageShadow();
        bHotImage = TRUE;
        break;
    case lookPressed:
        if (bFill)
        {
            CRect rectFill = rect;
            rectFill.DeflateRect(0, 1);
            FillButtonBackground(pDC, rectFill);
        }
        bShadow = HasImageShadow();
        bHotImage = TRUE;
        break;
    case lookDisabled:
        bDisabled = TRUE;
        crText = GetDisabledTextColor();
        break;
    case lookNormal:
        break;
    }
    // Image and text come last, because the fills above would cover them.
    DrawButtonImage(pDC, button, dwExStyle, rect, bShadow, bHotImage, bDisabled, pBar);
    DrawButtonText(pDC, button, dwExStyle, rect, crText, pBar);
}

// ---------------------------------------------------------------------------
// Button parts.

// The 8-point symbol font whose "6" is the drop-down arrow.
static BOOL CreateArrowFont(CFont& font, CDC* pDC)
{
    // A negative height asks for the height of the characters without the leading above them. At
    // 96 dots per inch, MulDiv(8, 96, 72) rounds 10.67 to 11, so lfHeight is -11.
    LOGFONTA lf;
    ZeroMemory(&lf, sizeof(lf));
    lf.lfHeight = -::MulDiv(8, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpyA(lf.lfFaceName, "Marlett");
    return font.CreateFontIndirect(&lf);
}

CRect COXToolbarSkinXP::GetDropDownArrowRect(CDC* pDC, const CRect& rectButton)
{
    // The arrow part is as wide as the glyph plus 4 pixels and as high as the button. A glyph 11
    // wide in a button ending at 60 gives 45 to 60. If the font cannot be made, the glyph counts
    // as 0 and the part is 4 wide.
    CFont font;
    CRect rectText(0, 0, 0, 0);
    if (CreateArrowFont(font, pDC))
    {
        CFont* pOldFont = pDC->SelectObject(&font);
        ::DrawTextA(pDC->GetSafeHdc(), "6", 1, &rectText, DT_CALCRECT | DT_SINGLELINE);
        pDC->SelectObject(pOldFont);
    }
    return CRect(rectButton.right - rectText.Width() - 4, rectButton.top, rectButton.right, rectButton.bottom);
}

void COXToolbarSkinXP::DrawMonoImage(CDC* pDC, HIMAGELIST hImageList, int nImage, int x, int y, COLORREF crColor)
{
    // The image list's own blend to a brush fills the whole cell under
    // some systems; the icon's mask drawn through DrawState does not.
    HICON hIcon = ImageList_GetIcon(hImageList, nImage, ILD_NORMAL);
    // The icon is a copy that belongs to this method and must be destroyed at the end. A failed
    // call draws nothing.
    if (hIcon == NULL)
        return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hImageList, &cx, &cy);
    // DSS_MONO paints the icon's shape with this brush, so crColor becomes the colour of the whole
    // image.
    CBrush brush(crColor);
    ::DrawStateA(pDC->GetSafeHdc(), (HBRUSH)brush.GetSafeHandle(), NULL, (LPARAM)hIcon, 0, x, y, cx, cy,
                 DST_ICON | DSS_MONO);
    ::DestroyIcon(hIcon);
}

// The button's text, from the menu for a menu bar.
static CString GetButtonTextOf(TBBUTTON& button, COXCoolToolBar* pBar)
{
    CString strText;
    if (pBar->IsKindOf(RUNTIME_CLASS(COXMenuBar)))
        return ((COXMenuBar*)pBar)->GetMenuItemText((int)pBar->SendMessage(TB_COMMANDTOINDEX, button.idCommand));
    int nIndex = (int)pBar->SendMessage(TB_COMMANDTOINDEX, button.idCommand);
    // A command that is not on the toolbar gives an empty string, which the callers take as a
    // button without text.
    if (nIndex >= 0)
        pBar->GetButtonText(nIndex, strText);
    return strText;
}

void COXToolbarSkinXP::DrawButtonImage(CDC* pDC, TBBUTTON& button, DWORD dwExStyle, CRect rect, BOOL bShadow,
                                       BOOL bHot, BOOL bDisabled, COXCoolToolBar* pBar)
{
    // A menu bar shows text alone, and a negative image index means that there is no image to
    // draw. The arrow below is skipped in both cases.
    if (IsMenuBar(pBar) || button.iBitmap < 0)
        return;
    if ((button.fsStyle & TBSTYLE_DROPDOWN) && (dwExStyle & TBSTYLE_EX_DRAWDDARROWS))
    {
        CRect rectArrow = GetDropDownArrowRect(pDC, rect);
        CFont font;
        if (CreateArrowFont(font, pDC))
        {
            CFont* pOldFont = pDC->SelectObject(&font);
            int nOldMode = pDC->SetBkMode(TRANSPARENT);
            COLORREF crOld = pDC->SetTextColor(bDisabled ? m_pSkinSet->GetDisabledColor() : OXSysColor(COLOR_BTNTEXT));
            ::DrawTextA(pDC->GetSafeHdc(), "6", 1, &rectArrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            pDC->SetTextColor(crOld);
            pDC->SetBkMode(nOldMode);
            pDC->SelectObject(pOldFont);
        }
        // rect is this method's own copy. Narrowing it centres the image in what the arrow leaves
        // free.
        rect.right -= rectArrow.Width();
    }
    HIMAGELIST hNormal = (HIMAGELIST)pBar->SendMessage(TB_GETIMAGELIST);
    if (hNormal == NULL)
        return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hNormal, &cx, &cy);
    BOOL bText = !GetButtonTextOf(button, pBar).IsEmpty();
    int x, y;
    // With TBSTYLE_LIST the image stands left of the text, otherwise above it, and without text it
    // is centred. A 16 by 16 image in a 24 by 22 button then starts at 4 across and 3 down.
    if (bText && (pBar->GetStyle() & TBSTYLE_LIST))
    {
        x = rect.left + 3;
        y = rect.top + (rect.Height() - cy) / 2;
    }
    else if (bText)
    {
        x = rect.left + (rect.Width() - cx) / 2;
        y = rect.top + 3;
    }
    else
    {
        x = rect.left + (rect.Width() - cx) / 2;
        y = rect.top + (rect.Height() - cy) / 2;
    }
    int nImage = button.iBitmap;
    HDC hDC = pDC->GetSafeHdc();
    if (bDisabled)
    {
        // The toolbar's own disabled images come first. Without them the normal image is drawn in
        // one flat colour. Either way a disabled button gets no shadow and no hot image.
        HIMAGELIST hDisabled = (HIMAGELIST)pBar->SendMessage(TB_GETDISABLEDIMAGELIST);
        if (hDisabled != NULL)
            ImageList_Draw(hDisabled, nImage, hDC, x, y, ILD_TRANSPARENT);
        else
            DrawMonoImage(pDC, hNormal, nImage, x, y, m_pSkinSet->GetDisabledColor());
        return;
    }
    HIMAGELIST hImageList = hNormal;
    if (bHot)
    {
        // A toolbar without hot images keeps its normal ones.
        HIMAGELIST hHot = (HIMAGELIST)pBar->SendMessage(TB_GETHOTIMAGELIST);
        if (hHot != NULL)
            hImageList = hHot;
    }
    if (bShadow)
    {
        // The shadow goes down first and the image over it, moved apart by 2 pixels. For a
        // position of (4, 3) the shadow is at (5, 4) and the image at (3, 2), so a hot button
        // seems to rise.
        DrawMonoImage(pDC, hImageList, nImage, x + 1, y + 1, OXSysColor(COLOR_BTNSHADOW));
        ImageList_Draw(hImageList, nImage, hDC, x - 1, y - 1, ILD_TRANSPARENT);
    }
    else
        ImageList_Draw(hImageList, nImage, hDC, x, y, ILD_TRANSPARENT);
}

void COXToolbarSkinXP::DrawButtonText(CDC* pDC, TBBUTTON& button, DWORD dwExStyle, CRect rect, COLORREF crText,
                                      COXCoolToolBar* pBar)
{
    CString strText = GetButtonTextOf(button, pBar);
    if (strText.IsEmpty())
        return;
    // The same width is taken off as for the image, which keeps the text clear of the arrow.
    if ((button.fsStyle & TBSTYLE_DROPDOWN) && (dwExStyle & TBSTYLE_EX_DRAWDDARROWS))
        rect.right -= GetDropDownArrowRect(pDC, rect).Width();
    // Stays 0 without an image list or an image, so that the text then takes the image's place.
    int cx = 0, cy = 0;
    HIMAGELIST hImageList = (HIMAGELIST)pBar->SendMessage(TB_GETIMAGELIST);
    if (hImageList != NULL && button.iBitmap >= 0)
        ImageList_GetIconSize(hImageList, &cx, &cy);
    BOOL bList = (pBar->GetStyle() & TBSTYLE_LIST) != 0;
    if (bList)
    {
        // Three pixels before the image and three after it. With an image 16 wide the text starts
        // 22 pixels from the left edge.
        rect.left += cx + 6;
        rect.right -= 3;
    }
    else
    {
        // The image begins 3 pixels down, so one 16 high ends at 19. Adding 16 + 1 here and 3 in
        // the next step starts the text at 20.
        rect.top += cy + 1;
        rect.DeflateRect(3, 3);
    }
    UINT nFormat = DT_END_ELLIPSIS | DT_WORDBREAK | (bList ? DT_VCENTER : DT_CENTER);
    // DT_VCENTER works for single lines only, so in a list-style bar the text is centred
    // vertically just when the toolbar shows one text row.
    if (pBar->SendMessage(TB_GETTEXTROWS) == 1)
        nFormat |= DT_SINGLELINE;
    // A memory DC starts with the system font, so the toolbar's font must be selected for it. NULL
    // means that the toolbar has none set, and the DC's font stays.
    HFONT hFont = (HFONT)pBar->SendMessage(WM_GETFONT);
    HGDIOBJ hOldFont = hFont != NULL ? pDC->SelectObject(hFont) : NULL;
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF crOld = pDC->SetTextColor(crText);
    ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &rect, nFormat);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    if (hOldFont != NULL)
        pDC->SelectObject(hOldFont);
}

void COXToolbarSkinXP::GetButtonImageRect(CRect& rect, UINT nID, COXCoolToolBar* pBar)
{
    // The result is the image's place in the image list's bitmap, not on the toolbar. It stays
    // empty for an unknown command, a button without an image or a missing list.
    rect.SetRectEmpty();
    int nIndex = (int)pBar->SendMessage(TB_COMMANDTOINDEX, nID);
    TBBUTTON button;
    if (nIndex < 0 || !pBar->SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&button) || button.iBitmap < 0)
        return;
    HIMAGELIST hImageList = (HIMAGELIST)pBar->SendMessage(TB_GETIMAGELIST);
    IMAGEINFO info;
    if (hImageList != NULL && ImageList_GetImageInfo(hImageList, button.iBitmap, &info))
        rect = info.rcImage;
}

// ---------------------------------------------------------------------------
// Combo boxes and other controls on a toolbar.

void COXToolbarSkinXP::OnPaintComboBox(COXSkinnedComboBox* pComboBox)
{
    // The control paints first and the skin's border and arrow go over it. The other order would
    // lose them.
    pComboBox->Default();
    DrawComboBoxState(pComboBox);
}

void COXToolbarSkinXP::FillControlSurround(CDC* pDC, CWnd*, const CRect& rect)
{
    pDC->FillSolidRect(&rect, m_pSkinSet->GetBarBackgroundColor());
}

void COXToolbarSkinXP::DrawComboBoxState(COXSkinnedComboBox* pComboBox)
{
    // Can be called without a window, before it is created or after it is destroyed, and then does
    // nothing.
    if (pComboBox->m_hWnd == NULL || !::IsWindow(pComboBox->m_hWnd))
        return;
    CWindowDC dc(pComboBox);
    CRect rectClient;
    pComboBox->GetClientRect(&rectClient);
    CRect rectEdit0, rectEdit, rectButton;
    ComboBoxGeometry(rectClient, pComboBox->IsNewComctl(), rectEdit0, rectEdit, rectButton);
    // Protects the edit part from the fills below, so the text painted by the control stays on the
    // screen.
    dc.ExcludeClipRect(&rectEdit0);
    FillControlSurround(&dc, pComboBox, rectClient);
    COLORREF crWindow = OXSysColor(COLOR_WINDOW);
    dc.FillSolidRect(CRect(rectEdit.left - 1, rectEdit.top - 1, rectEdit.right, rectEdit.bottom), crWindow);
    CRect rectArrowBase(rectButton.left - 1, rectButton.top - 1, rectButton.right, rectButton.bottom);
    FrameRectColor(&dc, rectArrowBase, crWindow);

    COLORREF crArrow = OXSysColor(COLOR_BTNTEXT);
    BOOL bDropped = pComboBox->GetDroppedState();
    // A dropped list takes precedence, and the combo box is then not asked whether it is hot.
    BOOL bHot = !bDropped && IsComboBoxHot(pComboBox, rectClient);
    if (bDropped || bHot)
    {
        if (bDropped)
            crArrow = OXSysColor(COLOR_HIGHLIGHTTEXT);
        Highlight highlight = bDropped ? highlightPressed : highlightHot;
        CRect rectFrame(rectButton.left - 1, rectButton.top - 2, rectButton.right + 1, rectButton.bottom + 1);
        CRect rectEditFrame(rectEdit.left - 2, rectEdit.top - 2, rectEdit.right, rectEdit.bottom + 1);
        // Filled like a hot button, inside a frame of the highlight border.
        FillHighlight(&dc, rectFrame, highlight);
        FrameRectColor(&dc, rectFrame, m_pSkinSet->GetHighlightBorderColor());
        FrameRectColor(&dc, rectEditFrame, m_pSkinSet->GetHighlightBorderColor());
        // The highlighted frame is larger than the plain button, so the arrow must be centred
        // again on the new rectangle.
        rectArrowBase = rectFrame;
    }
    CPoint ptCentre = rectArrowBase.CenterPoint();
    int cx = ptCentre.x, cy = ptCentre.y;
    CPen pen(PS_SOLID, 1, crArrow);
    CPen* pOldPen = dc.SelectObject(&pen);
    // The arrow is three rows of 5, 3 and 1 pixels, as LineTo leaves out its end point. With the
    // centre at (50, 10) it covers 48 to 52 in row 9, 49 to 51 in row 10, and 50 in row 11.
    dc.MoveTo(cx - 2, cy - 1);
    dc.LineTo(cx + 3, cy - 1);
    dc.MoveTo(cx - 1, cy);
    dc.LineTo(cx + 2, cy);
    dc.SelectObject(pOldPen);
    dc.SetPixel(cx, cy + 1, crArrow);
}

void COXToolbarSkinXP::DrawControlFrame(CWnd* pWnd)
{
    if (pWnd == NULL || !::IsWindow(pWnd->m_hWnd))
        return;
    CWindowDC dc(pWnd);
    CRect rectWindow, rectClient;
    GetWindowRects(pWnd, rectWindow, rectClient);
    // Just the control's border is repainted. Its contents lie in the client area and are left
    // alone.
    dc.ExcludeClipRect(&rectClient);
    FillControlSurround(&dc, pWnd, rectWindow);
    CRect rectInner = rectWindow;
    rectInner.DeflateRect(1, 1);
    // The outermost pixel keeps the toolbar's background, and the rest of the border takes the
    // window colour.
    dc.FillSolidRect(&rectInner, OXSysColor(COLOR_WINDOW));
    POINT pt;
    ::GetCursorPos(&pt);
    CRect rectScreen;
    pWnd->GetWindowRect(&rectScreen);
    // The highlight border appears while the mouse is over the control or the control itself has
    // the focus. Both the cursor and the rectangle are in screen coordinates here.
    if (rectScreen.PtInRect(pt) || ::GetFocus() == pWnd->m_hWnd)
        FrameRectColor(&dc, rectWindow, m_pSkinSet->GetHighlightBorderColor());
}

void COXToolbarSkinXP::DrawMDIButtons(CDC* pDC, COXMenuBar* pMenuBar)
{
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pMenuBar->GetParentFrame());
    BOOL bMaximized = FALSE;
    // The active child must exist and be maximized, since otherwise it shows its buttons in its
    // own caption.
    if (pFrame == NULL || pFrame->MDIGetActive(&bMaximized) == NULL || !bMaximized)
        return;
    const CRect* arrRects[3] = { &pMenuBar->m_rectCloseBtn, &pMenuBar->m_rectRestoreBtn, &pMenuBar->m_rectMinBtn };
    // Each kind belongs to the rectangle at the same position above: 0 for close, 3 for restore
    // and 1 for minimize. The two arrays must be changed together.
    static const UINT arrKinds[3] = { 0, 3, 1 };
    for (int i = 0; i < 3; i++)
    {
        // An empty rectangle means that the menu bar has no room set aside for this button, and
        // the others are still drawn.
        if (!arrRects[i]->IsRectEmpty())
            m_pSkinSet->DrawCaptionButton(pDC, arrRects[i], arrKinds[i], FALSE, FALSE, COLOR_BTNFACE, pMenuBar);
    }
}

BOOL COXToolbarSkinXP::IsDefaultEraseNeeded()
{
    // The bitmap copied by PaintOffscreen covers the whole client area, so erasing beforehand
    // would only add flicker.
    return FALSE;
}
