/*
 * Paints toolbars in system colours and leaves the buttons to the toolbar control, which
 * OnCustomDraw steers through its draw stages. The pre-paint fills the background and asks for a
 * notice per item. Each item's pre-paint then lays down the colours that StateColorSet selects,
 * and its post-paint adds what must lie on top. The skin keeps no state of its own: colours and
 * positions come from the system, the toolbar or the menu bar at each call. Combo boxes and other
 * controls keep their default look.
 */
#include "toolkit/skins/COXToolbarSkinClassic.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXMenuBar.h"
#include "toolkit/skins/COXSkinnedComboBox.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXToolbarSkinClassic::COXToolbarSkinClassic()
{
}

COXToolbarSkinClassic::~COXToolbarSkinClassic()
{
}

void COXToolbarSkinClassic::DrawGripper(CDC* pDC, CRect& rect, COXCoolToolBar* pBar)
{
    // Two raised bars, each 3 pixels thick, are drawn next to each other. The caller's rect is
    // changed on the way and ends up on the second bar, while a floating bar leaves it untouched.
    DWORD dwStyle = pBar->GetBarStyle();
    if (dwStyle & CBRS_FLOATING)
        return;
    COLORREF crLight = OXSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF crDark = OXSysColor(COLOR_BTNSHADOW);
    BOOL bDockContext = pBar->m_pDockContext != NULL;
    if (dwStyle & CBRS_ORIENT_HORZ)
    {
        rect.DeflateRect(1, 1);
        rect.OffsetRect(0, 1);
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
        // With a dock context and rect.left at 0, the left edge is now 3, so the bars cover 3 to 6
        // and 6 to 9.
        rect.right = rect.left + 3;
        pDC->Draw3dRect(&rect, crLight, crDark);
        rect.OffsetRect(3, 0);
        pDC->Draw3dRect(&rect, crLight, crDark);
    }
    else
    {
        rect.top += 1;
        rect.right -= 2;
        rect.bottom -= 1;
        rect.OffsetRect(0, 1);
        if (bDockContext)
            rect.left += 2;
        else
            rect.right += 2;
        // On a vertical bar the two bars lie one below the other, so the thickness is measured
        // downwards.
        rect.bottom = rect.top + 3;
        pDC->Draw3dRect(&rect, crLight, crDark);
        rect.OffsetRect(0, 3);
        pDC->Draw3dRect(&rect, crLight, crDark);
    }
}

void COXToolbarSkinClassic::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, COXCoolToolBar* pBar)
{
    CRect rectAll, rectClient;
    GetWindowRects(pBar, rectAll, rectClient);
    // Keeps the client area out of all the painting below, which would otherwise cover the
    // buttons.
    pDC->ExcludeClipRect(&rectClient);
    CRect rect = rectWindow;
    // A bar that is not cool draws its borders before the face colour is filled in. Without
    // CBRS_BORDER_3D the fill reaches one pixel further on each side.
    if (!pBar->IsCool())
    {
        pBar->DrawBorders(pDC, rect);
        if (!(pBar->GetBarStyle() & CBRS_BORDER_3D))
            rect.InflateRect(1, 1);
    }
    pDC->IntersectClipRect(&rect);
    pDC->FillSolidRect(&rect, OXSysColor(COLOR_BTNFACE));
}

void COXToolbarSkinClassic::DrawSeparator(CDC* pDC, CRect& rect, COXCoolToolBar* pBar)
{
    // A wider separator holds a control.
    if (rect.Width() > 8)
        return;
    COLORREF crShadow = OXSysColor(COLOR_BTNSHADOW);
    COLORREF crLight = OXSysColor(COLOR_BTNHIGHLIGHT);
    if (pBar->GetBarStyle() & CBRS_ORIENT_HORZ)
    {
        // Shadow first and highlight second makes the line look sunken. A separator from 100 to
        // 108 has its middle at 104, so the line covers 103 to 105.
        int nMid = (rect.left + rect.right) / 2;
        pDC->Draw3dRect(nMid - 1, rect.top, 2, rect.Height(), crShadow, crLight);
    }
    else
    {
        // The low word is the button width. The line lies just below the item and runs one button
        // width to the left of it: with left 23, bottom 30 and buttons 23 wide it covers 0 to 23
        // across and 31 to 33 down.
        int cxButton = LOWORD(pBar->SendMessage(TB_GETBUTTONSIZE));
        CRect rectLine(rect.left - cxButton, rect.bottom + 1, rect.left, rect.bottom + 3);
        pDC->Draw3dRect(&rectLine, crShadow, crLight);
    }
}

void COXToolbarSkinClassic::DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXCoolToolBar*)
{
    // The NULL last rectangle means that there is no earlier frame to take back.
    pDC->DrawDragRect(&rect, CSize(2, 2), NULL, CSize(0, 0));
}

int COXToolbarSkinClassic::StateColorSet(UINT uItemState)
{
    // The result is added to the first text, background and border colour index, so each of those
    // groups must keep its four entries in this order. Selected wins over the other states, and a
    // checked item under the mouse takes the selected colours: checked alone gives 3, checked and
    // hot gives 2.
    BOOL bHot = (uItemState & CDIS_HOT) != 0;
    if (uItemState & CDIS_SELECTED)
        return 2;
    if (uItemState & CDIS_CHECKED)
        return bHot ? 2 : 3;
    return bHot ? 1 : 0;
}

void COXToolbarSkinClassic::DrawSelectedControlFrame(CDC* pDC, COXCoolToolBar* pBar)
{
    // Frames the selected item just when it holds a control. A negative index means that nothing
    // is selected.
    int nSelected = pBar->GetSelectedButton();
    if (nSelected < 0 || !pBar->HasCustomControl(nSelected))
        return;
    CRect rect;
    pBar->GetItemRect(nSelected, &rect);
    pBar->DrawCustomizeFrame(pDC, rect);
}

void COXToolbarSkinClassic::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar)
{
    // When the toolbar's notification returns FALSE, nothing is painted here and *pResult is not
    // touched again.
    if (!NotifyCustomDraw(pNotify, pResult, pBar))
        return;
    NMTBCUSTOMDRAW* pDraw = (NMTBCUSTOMDRAW*)pNotify;
    CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
    BOOL bNew = COXCoolToolBar::IsNewComctl();
    switch (pDraw->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
    {
        CRect rectClient;
        pBar->GetClientRect(&rectClient);
        pDC->FillSolidRect(&rectClient, OXSysColor(COLOR_BTNFACE));
        // Old controls draw no separators on a flat bar.
        if (!bNew && (pBar->GetStyle() & TBSTYLE_FLAT) && pBar->GetSeparatorFlag())
        {
            int nCount = (int)pBar->SendMessage(TB_BUTTONCOUNT);
            for (int i = 0; i < nCount; i++)
            {
                TBBUTTON button;
                // A separator that ends a row carries TBSTATE_WRAP and gets no line, like a hidden
                // one or a failed query.
                if (!pBar->SendMessage(TB_GETBUTTON, i, (LPARAM)&button) || !(button.fsStyle & TBSTYLE_SEP) ||
                    (button.fsState & (TBSTATE_HIDDEN | TBSTATE_WRAP)))
                    continue;
                CRect rect;
                pBar->GetItemRect(i, &rect);
                rect.right--;
                pBar->DrawSeparator(pDC, rect);
            }
        }
        DrawSelectedControlFrame(pDC, pBar);
        *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        break;
    }
    case CDDS_ITEMPREPAINT:
    {
        *pResult = CDRF_NOTIFYPOSTPAINT;
        // The three colours are independent. OXTB_COLOR_DEFAULT in one of them leaves that part to
        // the control, so a toolbar with no colours set looks like a plain one.
        int nSet = StateColorSet(pDraw->nmcd.uItemState);
        COLORREF crText = pBar->GetStateColor(OXTB_DEFAULTTEXT + nSet);
        COLORREF crBk = pBar->GetStateColor(OXTB_DEFAULTBK + nSet);
        COLORREF crBorder = pBar->GetStateColor(OXTB_DEFAULTBORDER + nSet);
        if (crText != OXTB_COLOR_DEFAULT)
        {
            // Newer controls take the text colour from the structure, older ones from the device
            // context.
            if (bNew)
                pDraw->clrText = crText;
            else
                pDC->SetTextColor(crText);
        }
        CRect rect = pDraw->nmcd.rc;
        if (crBorder != OXTB_COLOR_DEFAULT)
        {
            // The border comes first and rect then shrinks by a pixel, so the background fill
            // below leaves it visible. The extra result flags go to newer controls alone.
            CBrush brush(crBorder);
            pDC->FrameRect(&rect, &brush);
            rect.DeflateRect(1, 1);
            if (bNew)
                *pResult |= TBCDRF_NOEDGES;
        }
        if (crBk != OXTB_COLOR_DEFAULT)
        {
            pDC->FillSolidRect(&rect, crBk);
            if (bNew && nSet == 3)
                *pResult |= TBCDRF_NOETCHEDEFFECT;
        }
        break;
    }
    case CDDS_ITEMPOSTPAINT:
    {
        // For an item notice dwItemSpec is the command ID, which must be turned into an index
        // first. An ID that is not on the toolbar gives -1 and draws no arrow frame.
        int nIndex = (int)pBar->SendMessage(TB_COMMANDTOINDEX, pDraw->nmcd.dwItemSpec);
        TBBUTTON button;
        if (nIndex >= 0 && pBar->SendMessage(TB_GETBUTTON, nIndex, (LPARAM)&button) &&
            (button.fsStyle & TBSTYLE_DROPDOWN))
        {
            COLORREF crBorder =
                pBar->GetStateColor(OXTB_DEFAULTBORDER + StateColorSet(pDraw->nmcd.uItemState));
            if (crBorder != OXTB_COLOR_DEFAULT)
            {
                CRect rect = pDraw->nmcd.rc;
                // Just the arrow part is framed: with the right edge at 60 and an arrow width of
                // 13 it starts at 47. This waits for the post-paint because the control draws the
                // arrow itself.
                rect.left = rect.right - pBar->GetDropDownArrowWidth();
                CBrush brush(crBorder);
                pDC->FrameRect(&rect, &brush);
            }
        }
        // Drawn again after each item, since an item painted later could cover the frame from the
        // pre-paint.
        DrawSelectedControlFrame(pDC, pBar);
        *pResult = CDRF_DODEFAULT;
        break;
    }
    default:
        *pResult = CDRF_DODEFAULT;
        break;
    }
}

void COXToolbarSkinClassic::OnPaintComboBox(COXSkinnedComboBox* pComboBox)
{
    // The control's own window procedure does the painting, and the two empty methods below add
    // nothing to it.
    pComboBox->Default();
}

void COXToolbarSkinClassic::DrawComboBoxState(COXSkinnedComboBox*)
{
}

void COXToolbarSkinClassic::DrawControlFrame(CWnd*)
{
}

void COXToolbarSkinClassic::DrawMDIButtons(CDC* pDC, COXMenuBar* pMenuBar)
{
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pMenuBar->GetParentFrame());
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = pFrame != NULL ? pFrame->MDIGetActive(&bMaximized) : NULL;
    // The buttons stand for those of a maximized child, so without an active child, or with one
    // that is not maximized, there is nothing to draw.
    if (pChild == NULL || !bMaximized)
        return;
    DWORD dwChildStyle = pChild->GetStyle();
    int nPressed = pMenuBar->m_nPressedMDIButton;
    CRect rect = pMenuBar->m_rectCloseBtn;
    pDC->DrawFrameControl(&rect, DFC_CAPTION,
                          DFCS_CAPTIONCLOSE | (nPressed == COXMenuBar::mdiPressedClose ? DFCS_PUSHED : 0));
    rect = pMenuBar->m_rectRestoreBtn;
    // Restore turns grey when the child has no maximize box, and minimize when it has no minimize
    // box. Close stays enabled in either case.
    pDC->DrawFrameControl(&rect, DFC_CAPTION,
                          DFCS_CAPTIONRESTORE | (dwChildStyle & WS_MAXIMIZEBOX ? 0 : DFCS_INACTIVE) |
                              (nPressed == COXMenuBar::mdiPressedRestore ? DFCS_PUSHED : 0));
    rect = pMenuBar->m_rectMinBtn;
    pDC->DrawFrameControl(&rect, DFC_CAPTION,
                          DFCS_CAPTIONMIN | (dwChildStyle & WS_MINIMIZEBOX ? 0 : DFCS_INACTIVE) |
                              (nPressed == COXMenuBar::mdiPressedMinimize ? DFCS_PUSHED : 0));
}

BOOL COXToolbarSkinClassic::IsDefaultEraseNeeded()
{
    return TRUE;
}
