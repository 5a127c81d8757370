#pragma once
// Counts the GDI objects the test program itself makes and deletes, by
// kind, so a leak shows on systems whose GetGuiResources answers 0.
//
// The program's own imports of gdi32 (and of the user32 bitmap loaders and
// the comctl32 image lists) are redirected to counting hooks; objects made
// before StartGdiObjectCount, or inside other modules, are not seen.
#include <windows.h>
#include <ostream>

enum GdiKind
{
    gdiBitmap,
    gdiBrush,
    gdiPen,
    gdiFont,
    gdiRegion,
    gdiPalette,
    gdiDC,
    gdiImageList,
    gdiKindCount
};

struct GdiCounts
{
    int n[gdiKindCount] = {};

    bool operator==(const GdiCounts& other) const;
    bool operator!=(const GdiCounts& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& os, const GdiCounts& counts);

// Installs the hooks once per process; false when none could be installed.
bool StartGdiObjectCount();

// Objects made since the start and not deleted yet, by kind.
GdiCounts LiveGdiObjects();
