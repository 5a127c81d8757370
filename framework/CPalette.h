// Owned GDI palette.
#pragma once
#include "framework/CGdiObject.h"

class CDC;

// Holds no data of its own: the calls below pass the base class's m_hObject straight to GDI.
class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() {}

    // The downcast is unchecked, so hPalette must really be a palette handle.
    static CPalette* PASCAL FromHandle(HPALETTE hPalette) { return (CPalette*)CGdiObject::FromHandle(hPalette); }
    operator HPALETTE() const { return (HPALETTE)GetSafeHandle(); }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount()
    {
        // For a palette, GetObject stores the entry count as one WORD; starting from zero makes a
        // failed call return 0.
        WORD nEntries = 0;
        ::GetObjectA(m_hObject, sizeof(WORD), &nEntries);
        return (int)nEntries;
    }
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
        { return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors); }
    // Changes the logical palette; the screen follows once the palette is realized again.
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
        { return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors); }
    UINT GetNearestPaletteIndex(COLORREF crColor) const
        { return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor); }
    // Entries gained by growing start out black.
    BOOL ResizePalette(UINT nNumEntries) { return ::ResizePalette((HPALETTE)m_hObject, nNumEntries); }
};
