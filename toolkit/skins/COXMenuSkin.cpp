/*
 * Holds what the menu skins share: default behaviour for the optional hooks, the layout of an
 * item, and helpers for text, glyphs and the insert mark. CalcItemRects works out the rectangles,
 * and DrawTextParts takes the text and shortcut ones to draw in. The hooks with empty bodies draw
 * nothing until a derived skin overrides them.
 */
#include "toolkit/skins/COXMenuSkin.h"
#include "framework/CDC.h"
#include "framework/CString.h"
#include "toolkit/controls/COXBitmapMenu.h"
#include "toolkit/controls/COXMenuImageEntry.h"

COXMenuSkin::COXMenuSkin()
{
    // A derived skin fills in its own values; until then all margins and gaps are zero.
    for (int i = 0; i < OXMM_COUNT; i++)
        m_metrics[i] = 0;
}

COXMenuSkin::~COXMenuSkin()
{
}

LRESULT COXMenuSkin::CallSystemProc(WNDPROC pfnSystem, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (pfnSystem == NULL)
        return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
    return ::CallWindowProcA(pfnSystem, hWnd, nMessage, wParam, lParam);
}

LRESULT COXMenuSkin::PopupMenuProc(WNDPROC pfnSystem, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return CallSystemProc(pfnSystem, hWnd, nMessage, wParam, lParam);
}

void COXMenuSkin::DrawMenuWindowFrame(HWND)
{
}

void COXMenuSkin::DrawMenuBarItem(HWND)
{
}

void COXMenuSkin::MeasureExpandItem(UINT*, COXBitmapMenu*)
{
}

void COXMenuSkin::FillImageColumn(CDC*, LPCRECT)
{
}

void COXMenuSkin::DrawJoint(CDC*, LPCRECT)
{
}

void COXMenuSkin::FillOverlapArea(HDC, LPCRECT)
{
}

void COXMenuSkin::SplitItemText(const CString& strText, CString& strItem, CString& strShortcut)
{
    int nTab = strText.Find('\t');
    if (nTab < 0)
    {
        strItem = strText;
        strShortcut.Empty();
        return;
    }
    // For "Open\tCtrl+O" nTab is 4, so Left(4) gives "Open" and Mid(5) gives "Ctrl+O". A second
    // tab would stay in the shortcut.
    strItem = strText.Left(nTab);
    strShortcut = strText.Mid(nTab + 1);
}

void COXMenuSkin::CalcItemRects(UINT, COXMenuImageEntry* pEntry, LPCRECT lpItem, LPRECT lpImageFrame,
                                LPRECT lpImage, LPRECT lpText, LPRECT lpShortcut, COXBitmapMenu* pMenu)
{
    // Taken through the virtual call, so a skin may supply another block; Metric reads m_metrics
    // directly.
    const int* m = GetMetrics();
    int nItemHeight = lpItem->bottom - lpItem->top;
    // Without an entry both image rectangles are left untouched, so the caller must not count on
    // them.
    if (pEntry != NULL)
    {
        SIZE size = pEntry->GetImageSize();
        lpImage->left = lpItem->left + m[OXMM_LEFTMARGIN];
        // Centres the image in the height: a 16-pixel image in a 22-pixel item starts 3 pixels
        // down.
        lpImage->top = lpItem->top + (nItemHeight - size.cy) / 2;
        lpImage->right = lpImage->left + size.cx;
        lpImage->bottom = lpImage->top + size.cy;
        *lpImageFrame = *lpImage;
        ::InflateRect(lpImageFrame, 2, 2);
    }

    int nTextHeight = pMenu->GetTextHeight();
    lpText->left = m[OXMM_LEFTMARGIN] + pMenu->GetWidestImage() + m[OXMM_TEXTGAP];
    lpText->right = lpText->left + pMenu->GetWidestText();
    lpText->top = lpItem->top + (nItemHeight - nTextHeight) / 2;
    lpText->bottom = lpText->top + nTextHeight;

    lpShortcut->right = lpItem->right - m[OXMM_RIGHTMARGIN];
    lpShortcut->left = lpShortcut->right - pMenu->GetWidestShortcut();
    // The shortcut column, first set against the right margin, moves left by half the gap to the
    // text. With the text ending at 100 and the shortcut at 150 to 190, the shift is 25 and the
    // column ends up at 125 to 165. If the columns overlap, the shift is negative and moves it
    // right.
    int nShift = (lpShortcut->left - lpText->right) / 2;
    lpShortcut->left -= nShift;
    lpShortcut->right -= nShift;
    lpShortcut->top = lpText->top;
    lpShortcut->bottom = lpText->bottom;
}

void COXMenuSkin::DrawInsertMark(CDC* pDC, LPCRECT lpItem, BOOL bBefore)
{
    CRect rc(lpItem);
    rc.DeflateRect(2, 0);
    // The mark is three rows high. In an item from 0 to 20, the lower one takes rows 17 to 19.
    int y = bBefore ? rc.top : rc.bottom - 3;
    int y2 = y + 2;
    // Both long edges run along the middle row, since y + 1 equals y2 - 1, giving a thin line with
    // a three-pixel bar at each end. Polyline leaves out its last point, but here that is the
    // first one, already drawn.
    POINT pts[9] = { { rc.left, y },          { rc.left + 1, y + 1 },   { rc.right - 1, y + 1 },
                     { rc.right, y },         { rc.right, y2 },         { rc.right - 1, y2 - 1 },
                     { rc.left + 1, y2 - 1 }, { rc.left, y2 },          { rc.left, y } };
    pDC->Polyline(pts, 9);
}

// The caller owns the font and must delete it. SYMBOL_CHARSET keeps the font mapper from choosing
// an ordinary text font.
HFONT COXMenuSkin::CreateGlyphFont()
{
    return ::CreateFontA(::GetSystemMetrics(SM_CYMENUCHECK), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH, "Marlett");
}

void COXMenuSkin::DrawGlyph(CDC* pDC, LPCRECT lpRect, char chGlyph)
{
    HFONT hFont = CreateGlyphFont();
    if (hFont == NULL)
        return;
    HGDIOBJ hOldFont = pDC->SelectObject(hFont);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    RECT rc = *lpRect;
    char text[2] = { chGlyph, 0 };
    ::DrawTextA(pDC->GetSafeHdc(), text, 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    // The font must be out of the DC before it is deleted.
    pDC->SelectObject(hOldFont);
    ::DeleteObject(hFont);
}

void COXMenuSkin::DrawTextParts(CDC* pDC, const CString& strText, LPCRECT lpText, LPCRECT lpShortcut,
                                UINT nExtraFlags)
{
    CString strItem, strShortcut;
    SplitItemText(strText, strItem, strShortcut);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    HDC hDC = pDC->GetSafeHdc();
    ::DrawStateA(hDC, NULL, NULL, (LPARAM)(LPCSTR)strItem, (WPARAM)strItem.GetLength(), lpText->left,
                 lpText->top, lpText->right - lpText->left, lpText->bottom - lpText->top,
                 DST_PREFIXTEXT | nExtraFlags);
    if (!strShortcut.IsEmpty())
    {
        // DT_CALCRECT only measures. The width places the shortcut's right edge on the
        // rectangle's: 30 pixels wide with the right edge at 165, it starts at 135.
        RECT rcMeasure = { 0, 0, 0, 0 };
        ::DrawTextA(hDC, strShortcut, strShortcut.GetLength(), &rcMeasure, DT_CALCRECT | DT_SINGLELINE);
        int cx = rcMeasure.right - rcMeasure.left;
        int cy = rcMeasure.bottom - rcMeasure.top;
        ::DrawStateA(hDC, NULL, NULL, (LPARAM)(LPCSTR)strShortcut, (WPARAM)strShortcut.GetLength(),
                     lpShortcut->right - cx, lpShortcut->top, cx, cy, DST_PREFIXTEXT | nExtraFlags);
    }
    pDC->SetBkMode(nOldMode);
}
