/*
 * Fills a pop-up grid with colours and paints them as framed swatches. Pick supplies the default
 * colours and their names where the caller set none, rebuilds the palette from the values and then
 * lets the base class run the pop-up. Drawing, the palette and the value accessors share
 * m_arrValues, indexed by cell from 0, while the base class numbers items from 1.
 */
#include "toolkit/controls/COXColorPopupBar.h"
#include "framework/CColorDialog.h"
#include "framework/CDC.h"
#include "toolkit/skins/COXToolkitSeam.h"

// The values are COLORREFs, 0x00BBGGRR, so 0x0000FF is pure red and 0xFF0000 pure blue. The
// position in the table is the cell the colour gets.
const OXColorEntry OX_DEFAULT_COLORS[OX_DEFAULT_COLOR_COUNT] = {
    {0x000000, 26540},
    {0x2A2AA5, 26541},
    {0x404000, 26542},
    {0x005500, 26543},
    {0x5E0000, 26544},
    {0x8B0000, 26545},
    {0x82004B, 26546},
    {0x282828, 26547},
    {0x00008B, 26548},
    {0x2068FF, 26549},
    {0x008B8B, 26550},
    {0x009300, 26551},
    {0x8E8E38, 26552},
    {0xFF0000, 26553},
    {0xC07B7B, 26554},
    {0x666666, 26563},
    {0x0000FF, 26556},
    {0x5BADFF, 26557},
    {0x32CD32, 26558},
    {0x71B33C, 26559},
    {0xD4FF7F, 26560},
    {0xC09E7D, 26561},
    {0x800080, 26562},
    {0x7F7F7F, 26555},
    {0xCBC0FF, 26564},
    {0x00D7FF, 26565},
    {0x00FFFF, 26566},
    {0x00FF00, 26567},
    {0xD0E040, 26568},
    {0xFFFFC0, 26569},
    {0x480048, 26570},
    {0xC0C0C0, 26571},
    {0xE1E4FF, 26572},
    {0x8CB4D2, 26573},
    {0xE0FFFF, 26574},
    {0x98FB98, 26575},
    {0xEEEEAF, 26576},
    {0x8B8368, 26577},
    {0xFAE6E6, 26578},
    {0xFFFFFF, 26579},
};

COXColorPopupBar::COXColorPopupBar(UINT nCells, UINT nRows, DWORD dwDefault, int nCellWidth, int nCellHeight,
                                   UINT nDefaultTextID, UINT nCustomTextID)
    : COXPopupBar(nCells, nRows, dwDefault, nCellWidth, nCellHeight, nDefaultTextID, nCustomTextID)
{
}

BOOL COXColorPopupBar::HasToolTipText(DWORD dwValue, CString* pText) const
{
    CString strText;
    // The caller's string is left untouched when the colour has no name.
    if (!m_mapToolTips.Lookup(dwValue, strText))
        return FALSE;
    if (pText != NULL)
        *pText = strText;
    return TRUE;
}

void COXColorPopupBar::BuildPalette()
{
    // The old palette has to go first, since CreatePalette attaches its result to the same object.
    m_palette.DeleteObject();
    // The local structure has room for 256 entries, so colours beyond that are left out of the
    // palette.
    INT_PTR nCount = m_arrValues.GetSize() < 256 ? m_arrValues.GetSize() : 256;
    // LOGPALETTE with room for 256 entries.
    struct
    {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY entries[256];
    } pal;
    pal.palVersion = 0x300;
    pal.palNumEntries = (WORD)nCount;
    for (INT_PTR i = 0; i < nCount; i++)
    {
        COLORREF clr = m_arrValues[i];
        pal.entries[i].peRed = GetRValue(clr);
        pal.entries[i].peGreen = GetGValue(clr);
        pal.entries[i].peBlue = GetBValue(clr);
        pal.entries[i].peFlags = 0;
    }
    if (nCount > 0)
        m_palette.CreatePalette((LPLOGPALETTE)&pal);
}

BOOL COXColorPopupBar::Pick(UINT nAlignment, LPCRECT lpAnchor, int dx, int dy)
{
    if (m_arrValues.GetSize() == 0)
    {
        // All 40 colours, whatever the cell count; cells beyond them get 0.
        INT_PTR nSize = m_nCells > OX_DEFAULT_COLOR_COUNT ? (INT_PTR)m_nCells : (INT_PTR)OX_DEFAULT_COLOR_COUNT;
        m_arrValues.SetSize(nSize);
        for (INT_PTR i = 0; i < nSize; i++)
            m_arrValues[i] = i < (INT_PTR)OX_DEFAULT_COLOR_COUNT ? OX_DEFAULT_COLORS[i].clr : 0;
    }
    // Tested apart from the values: a caller who set colours but no names still gets the default
    // names, matched by colour value.
    if (m_mapToolTips.IsEmpty())
    {
        // Values and name ids alternate, so entry 1 takes pairs[2] and pairs[3].
        DWORD pairs[2 * OX_DEFAULT_COLOR_COUNT];
        for (UINT i = 0; i < OX_DEFAULT_COLOR_COUNT; i++)
        {
            pairs[2 * i] = OX_DEFAULT_COLORS[i].clr;
            pairs[2 * i + 1] = OX_DEFAULT_COLORS[i].nNameID;
        }
        SetToolTipTexts(pairs, OX_DEFAULT_COLOR_COUNT);
    }
    // Has to follow the filling of m_arrValues, which it reads.
    BuildPalette();
    return COXPopupBar::Pick(nAlignment, lpAnchor, dx, dy);
}

BOOL COXColorPopupBar::OnCustomButton()
{
    // The colour dialog could not get the mouse while the pop-up holds the capture.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // No colour chosen (-1) opens the dialog on black.
    COLORREF clrInit = m_dwValue == (DWORD)-1 ? RGB(0, 0, 0) : (COLORREF)m_dwValue;
    CColorDialog dlg(clrInit, CC_FULLOPEN | CC_ANYCOLOR, m_hWnd != NULL ? GetParent() : NULL);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Cells are items 1 to m_nCells, so with 40 cells the custom button is item 41. A cancelled
    // dialog never gets here and keeps the old value.
    SetSelectedItem((int)m_nCells + 1);
    m_dwValue = dlg.GetColor();
    return TRUE;
}

void COXColorPopupBar::DrawSwatch(CDC* pDC, CRect rect, COLORREF clr)
{
    ::FrameRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_BTNSHADOW));
    rect.DeflateRect(1, 1);
    // PALETTERGB makes GDI match the colour against the palette selected into the device context.
    pDC->FillSolidRect(&rect, PALETTERGB(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
}

void COXColorPopupBar::DrawButton(CDC* pDC, UINT nCell)
{
    CRect rc = GetItemRect((int)nCell + 1);
    DrawItemFrame(pDC, rc, (int)nCell + 1);
    rc.DeflateRect(2, 2);
    // Cells past the end of the values are drawn black.
    COLORREF clr = nCell < (UINT)m_arrValues.GetSize() ? m_arrValues[nCell] : 0;
    DrawSwatch(pDC, rc, clr);
}

void COXColorPopupBar::DrawDefaultButton(CDC* pDC)
{
    CRect rc = DrawDefaultButtonFrame(pDC);
    if (m_dwDefault != (DWORD)-1)
    {
        // The swatch is a square as high as the frame: from left 4 with height 18 it ends at 22,
        // where the text begins.
        CRect rcSwatch(rc.left, rc.top, rc.left + rc.Height(), rc.bottom);
        DrawSwatch(pDC, rcSwatch, m_dwDefault);
        rc.left = rcSwatch.right;
    }
    DrawButtonText(pDC, m_strDefault, rc);
}
