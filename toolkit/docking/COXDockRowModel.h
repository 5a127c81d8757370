// The arithmetic of a dock bar's rows on a plain model of its bar array,
// so that the size dock bar only feeds it and applies what it gives back.
// An entry is a row end (the array's null entries), a placeholder (the id
// of a bar that is away) or a bar with its extents along and across the
// row. Hidden bars and bars without a window take part in nothing.
#pragma once
#include "framework/AfxDefs.h"

struct OXRowEntry
{
    enum Kind { RowEnd, PlaceHolder, Bar };
    int nKind;
    int nAlong;        // extent along the row (negative counts as 0)
    int nAcross;       // extent across the row
    BOOL bVisible;     // a visible bar with a window
    BOOL bSizeBar;     // a size bar that is not a size toolbar
};

struct OXRowMeasure
{
    int nSizeLength;   // sum of the size bars' extents
    int nFixedLength;  // the other bars, plus 8 between two neighbouring size bars
    int nThickness;    // largest extent across the row
    int nSizeBars;
    int nVisible;
    int nTotal;        // nSizeLength + nFixedLength
};

class COXDockRowModel
{
public:
    // Measures the row that starts at nFirst (up to its row end).
    static OXRowMeasure Measure(const OXRowEntry* pEntries, int nCount, int nFirst);
    // The length to share: nLength + nBorder x visible bars - fixed length.
    static int FreeLength(const OXRowMeasure& measure, int nLength, int nBorder);
    // Shares nFree among the row's visible size bars by their extents;
    // pShares[i] gets the share of entry i (others untouched). FALSE when
    // the row has no size bar.
    static BOOL Distribute(const OXRowEntry* pEntries, int nCount, int nFirst, int nLength, int nBorder,
                           int* pShares, OXRowMeasure* pMeasure);
    // The first entry of the row that holds nPos: 0 when nPos is out of the
    // array or its row would start at position 0 (no leading row end).
    static int RowStart(const OXRowEntry* pEntries, int nCount, int nPos);
    // The position of the row end that closes the row under nCentre (the
    // coordinate across the rows); nCount when none; 0 before the first row.
    // Across extents of vertical dock bars are to be given as width - 1.
    static int FindRow(const OXRowEntry* pEntries, int nCount, int nCentre, int nBorder);
    // The layout signature: visible bars in the low byte, the running value
    // above it.
    static DWORD Signature(const OXRowEntry* pEntries, int nCount);
    // An insertion coordinate close before a dock bar's leading edge snaps
    // to just before it.
    static int SnapInsert(int nCoord, int nEdge);
    // The entries of the row before nEnd (a row end or nCount), except nSkip.
    static int CountInRow(const OXRowEntry* pEntries, int nCount, int nEnd, int nSkip);
};

// A row for maximising: the lengths along the row of its size bars.
struct OXMaxEntry
{
    int nLength;
    int nRestore;
    BOOL bVisible;
    BOOL bMaximized;
};

class COXRowMaximizer
{
public:
    enum { kCollapsed = 21 };
    // Maximises entry nBar (bMaximize) or restores the row; the others
    // collapse to 21 pixels. Restore sizes are saved only when no other bar
    // of the row is maximised already. Clears the others' maximised flags.
    static void Apply(OXMaxEntry* pEntries, int nCount, int nBar, BOOL bMaximize);
};
