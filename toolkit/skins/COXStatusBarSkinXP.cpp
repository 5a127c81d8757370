/*
 * Paints a whole status bar between BeginPaint and EndPaint in three virtual steps: panes with
 * their background, pane frames, size grip. The panes come first because their step fills the full
 * client area and would wipe out the other two. A subclass changes the look by overriding a step
 * or just FillStatusBackground, while the pane rectangles, indicator keys and grip test are static
 * helpers that it can share.
 */
#include "toolkit/skins/COXStatusBarSkinXP.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CFrameWnd.h"
#include "framework/CPen.h"
#include "framework/CStatusBar.h"
#include "toolkit/skins/COXSkinSetXP.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/SkinColors.h"

COXStatusBarSkinXP::COXStatusBarSkinXP(COXSkinSetXP* pSkinSet)
    : COXPaletteSkin<COXStatusBarSkin>(pSkinSet)
{
}

COXStatusBarSkinXP::~COXStatusBarSkinXP()
{
}

void COXStatusBarSkinXP::OnPaint(CStatusBar* pBar)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(pBar->m_hWnd, &ps);
    if (hDC != NULL)
        PaintBar(CDC::FromHandle(hDC), pBar);
    ::EndPaint(pBar->m_hWnd, &ps);
}

void COXStatusBarSkinXP::PaintBar(CDC* pDC, CStatusBar* pBar)
{
    DrawPanes(pDC, pBar);
    DrawPaneFrames(pDC, pBar);
    DrawSizeGrip(pDC, pBar);
}

CRect COXStatusBarSkinXP::PaneRect(CStatusBar* pBar, int nIndex)
{
    CRect rect;
    pBar->GetItemRect(nIndex, &rect);
    if (nIndex == pBar->GetCount() - 1)
    {
        UINT nID, nStyle;
        int cxWidth;
        pBar->GetPaneInfo(nIndex, nID, nStyle, cxWidth);
        // The last pane's right edge is worked out from its width instead of the item rectangle:
        // with left 200 and width 50 it becomes 256.
        rect.right = rect.left + cxWidth + 6;
    }
    return rect;
}

int COXStatusBarSkinXP::IndicatorKey(UINT nID)
{
    switch (nID)
    {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    }
    return 0;
}

void COXStatusBarSkinXP::FillStatusBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, OXSysColor(COLOR_BTNFACE));
}

void COXStatusBarSkinXP::DrawPanes(CDC* pDC, CStatusBar* pBar)
{
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    FillStatusBackground(pDC, rectClient);
    HFONT hFont = (HFONT)pBar->SendMessage(WM_GETFONT, 0, 0);
    int nCount = pBar->GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CRect rect = PaneRect(pBar, i);
        int nKey = IndicatorKey(pBar->GetItemID(i));
        // Zero means no indicator key. The bar's DrawItem paints such a pane and is given only the
        // item, window, device context and rectangle; the other fields stay zero.
        if (nKey == 0)
        {
            DRAWITEMSTRUCT dis;
            ZeroMemory(&dis, sizeof(dis));
            dis.itemID = (UINT)i;
            dis.hwndItem = pBar->m_hWnd;
            dis.hDC = pDC->GetSafeHdc();
            dis.rcItem = rect;
            pBar->DrawItem(&dis);
            continue;
        }
        // The low bit is the toggle state, so a lock that is on counts even while its key is up.
        BOOL bOn = (COXToolkitSeam::Get()->GetKeyState(nKey) & 1) != 0;
        CString strText = pBar->GetPaneText(i);
        // WM_GETFONT answers NULL when the bar uses the system font; the font already selected
        // then stays in use.
        HGDIOBJ hOldFont = hFont != NULL ? pDC->SelectObject(hFont) : NULL;
        int nOldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF crOld = pDC->SetTextColor(bOn ? OXSysColor(COLOR_BTNTEXT) : m_pSkinSet->GetDisabledColor());
        pDC->DrawText(strText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
        if (hOldFont != NULL)
            pDC->SelectObject(hOldFont);
    }
}

void COXStatusBarSkinXP::DrawPaneFrames(CDC* pDC, CStatusBar* pBar)
{
    CBrush brush(OffsetColor(OXSysColor(COLOR_BTNFACE), 17, 12, 16));
    int nCount = pBar->GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CRect rect = PaneRect(pBar, i);
        pDC->FrameRect(&rect, &brush);
    }
}

BOOL COXStatusBarSkinXP::HasSizeGrip(CStatusBar* pBar)
{
    CWnd* pFrame = (CWnd*)pBar->GetParentFrame();
    if (pFrame == NULL || pFrame->m_hWnd == NULL)
        return FALSE;
    DWORD dwStyle = pFrame->GetStyle();
    // A maximised frame is not sized by its corner, so it gets no grip even with a thick frame.
    return (dwStyle & WS_THICKFRAME) != 0 && (dwStyle & WS_MAXIMIZE) == 0;
}

void COXStatusBarSkinXP::DrawSizeGrip(CDC* pDC, CStatusBar* pBar)
{
    if (!HasSizeGrip(pBar))
        return;
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    // Rounded down to even: a height of 23 gives a grip 22 pixels square, and the loop below draws
    // at offsets 0, 4, 8, 12, 16 and 20.
    int s = rectClient.Height() & ~1;
    CRect rectGrip(rectClient.right - s, rectClient.bottom - s, rectClient.right, rectClient.bottom);
    pDC->FillSolidRect(&rectGrip, OXSysColor(COLOR_BTNFACE));
    CPen penShadow(PS_SOLID, 1, OXSysColor(COLOR_BTNSHADOW));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOld = pDC->SelectObject(&penShadow);
    int right = rectClient.right, bottom = rectClient.bottom;
    for (int i = 0; i < s; i += 4)
    {
        pDC->SelectObject(&penShadow);
        pDC->MoveTo(right - i, bottom);
        pDC->LineTo(right, bottom - i);
        pDC->SelectObject(&penWhite);
        pDC->MoveTo(right - i - 1, bottom);
        pDC->LineTo(right, bottom - i - 1);
    }
    // The pens are deleted when this function ends, and a pen must not be selected in a device
    // context at that point.
    pDC->SelectObject(pOld);
}
