/*
 * Computes row lengths, positions and insertion points from arrays of plain entries, without
 * touching a window. Distribute builds on Measure and FreeLength: it totals a row, works out what
 * the size bars may share and writes their shares by entry index. The maximiser works on a
 * separate array whose restore lengths must survive between calls. No state is kept here; callers
 * own the arrays.
 */
#include "toolkit/docking/COXDockRowModel.h"

static int NonNegative(int n)
{
    return n < 0 ? 0 : n;
}

OXRowMeasure COXDockRowModel::Measure(const OXRowEntry* pEntries, int nCount, int nFirst)
{
    OXRowMeasure m = {0, 0, 0, 0, 0, 0};
    BOOL bPrevSize = FALSE;
    // Hidden bars and placeholders leave bPrevSize alone, so two size bars with such an entry
    // between them still count as neighbours. Visible size bars of 100 and 200 followed by a
    // toolbar of 50 give 300 sizeable and 58 fixed.
    for (int i = nFirst; i >= 0 && i < nCount && pEntries[i].nKind != OXRowEntry::RowEnd; i++)
    {
        const OXRowEntry& e = pEntries[i];
        if (e.nKind != OXRowEntry::Bar || !e.bVisible)
            continue;
        int nAcross = NonNegative(e.nAcross);
        if (nAcross > m.nThickness)
            m.nThickness = nAcross;
        m.nVisible++;
        if (e.bSizeBar)
        {
            m.nSizeBars++;
            m.nSizeLength += NonNegative(e.nAlong);
            if (bPrevSize)
                m.nFixedLength += 8;
        }
        else
        {
            m.nFixedLength += NonNegative(e.nAlong);
        }
        bPrevSize = e.bSizeBar;
    }
    m.nTotal = m.nSizeLength + m.nFixedLength;
    return m;
}

int COXDockRowModel::FreeLength(const OXRowMeasure& measure, int nLength, int nBorder)
{
    // With length 500, border 2, three visible bars and 58 fixed, 448 is left to share.
    return nLength + nBorder * measure.nVisible - measure.nFixedLength;
}

BOOL COXDockRowModel::Distribute(const OXRowEntry* pEntries, int nCount, int nFirst, int nLength, int nBorder,
                                 int* pShares, OXRowMeasure* pMeasure)
{
    OXRowMeasure m = Measure(pEntries, nCount, nFirst);
    if (pMeasure != NULL)
        *pMeasure = m;
    if (m.nSizeBars == 0)
        return FALSE;
    int nFree = FreeLength(m, nLength, nBorder);
    int nLeft = nFree;
    for (int i = nFirst; i >= 0 && i < nCount && pEntries[i].nKind != OXRowEntry::RowEnd; i++)
    {
        const OXRowEntry& e = pEntries[i];
        if (e.nKind != OXRowEntry::Bar || !e.bVisible || !e.bSizeBar)
            continue;
        int nShare;
        // Extents 100 and 200 sharing 448 get 149 and 298; the pixel lost to truncation is not
        // handed out. The product is formed in 64 bits to avoid overflow.
        if (m.nSizeLength > 0)
        {
            // Two truncations: the quotient, then the half added to it.
            int q = (int)((long long)NonNegative(e.nAlong) * nFree / m.nSizeLength);
            nShare = (int)(q + 0.5);
        }
        else
        {
            // With all extents zero the first size bar takes everything and later ones get 0.
            nShare = nLeft;
        }
        nLeft -= nShare;
        pShares[i] = nShare;
    }
    return TRUE;
}

int COXDockRowModel::RowStart(const OXRowEntry* pEntries, int nCount, int nPos)
{
    if (nPos < 0 || nPos >= nCount)
        return 0;
    int i = nPos;
    // A row end at nPos counts with the row it closes, since the test looks at the entry before.
    while (i > 0 && pEntries[i - 1].nKind != OXRowEntry::RowEnd)
        i--;
    return i;
}

int COXDockRowModel::FindRow(const OXRowEntry* pEntries, int nCount, int nCentre, int nBorder)
{
    int p = 0, t = 0;
    for (int i = 0; i < nCount; i++)
    {
        const OXRowEntry& e = pEntries[i];
        if (e.nKind == OXRowEntry::Bar)
        {
            if (e.bVisible && e.nAcross > t)
                t = e.nAcross;
        }
        else if (e.nKind == OXRowEntry::RowEnd)
        {
            // Adjoining rows overlap by the border. After a leading row end, rows 30 and 40 thick
            // with border 2 end at 26 and 64, so a centre of 50 finds the second row's end.
            p = p + t - nBorder;
            t = 0;
            if (nCentre < p)
                return i;
        }
    }
    return nCount;
}

// Row end, size bar, toolbar, row end: the size bar adds 1 plus its index 1, the toolbar 1, and
// the last row end doubles 3 to 6, giving 0x602 with two visible bars.
DWORD COXDockRowModel::Signature(const OXRowEntry* pEntries, int nCount)
{
    DWORD s = 0, nVisible = 0;
    for (int i = 0; i < nCount; i++)
    {
        const OXRowEntry& e = pEntries[i];
        if (e.nKind == OXRowEntry::RowEnd)
            s *= 2;
        else if (e.nKind == OXRowEntry::Bar && e.bVisible)
        {
            nVisible++;
            s += 1;
            if (e.bSizeBar)
                s += (DWORD)i;
        }
    }
    return (s << 8) | (nVisible & 0xFF);
}

int COXDockRowModel::SnapInsert(int nCoord, int nEdge)
{
    // For an edge at 100, 89 to 97 become 98; 88 and 98 stay as they are.
    if (nCoord >= nEdge - 11 && nCoord <= nEdge - 3)
        return nEdge - 2;
    return nCoord;
}

int COXDockRowModel::CountInRow(const OXRowEntry* pEntries, int nCount, int nEnd, int nSkip)
{
    int n = 0;
    if (nEnd > nCount)
        nEnd = nCount;
    for (int i = nEnd - 1; i >= 0 && pEntries[i].nKind != OXRowEntry::RowEnd; i--)
    {
        // Hidden bars count here, placeholders do not.
        if (pEntries[i].nKind == OXRowEntry::Bar && i != nSkip)
            n++;
    }
    return n;
}

void COXRowMaximizer::Apply(OXMaxEntry* pEntries, int nCount, int nBar, BOOL bMaximize)
{
    // Moving the maximised state from one bar to another must not save the collapsed lengths as
    // restore sizes. The test relies on the caller having set the maximised bar's own flag, which
    // this method leaves alone.
    BOOL bSave = TRUE;
    if (bMaximize)
    {
        for (int i = 0; i < nCount; i++)
        {
            if (i != nBar && pEntries[i].bVisible && pEntries[i].bMaximized)
                bSave = FALSE;
        }
    }
    int nFreed = 0;
    for (int i = 0; i < nCount; i++)
    {
        OXMaxEntry& e = pEntries[i];
        if (i == nBar || !e.bVisible)
            continue;
        if (bMaximize)
        {
            if (bSave)
                e.nRestore = e.nLength;
            nFreed += e.nLength - kCollapsed;
            e.nLength = kCollapsed;
        }
        else
        {
            e.nLength = e.nRestore;
        }
        e.bMaximized = FALSE;
    }
    OXMaxEntry& bar = pEntries[nBar];
    if (bMaximize)
    {
        if (bSave)
            bar.nRestore = bar.nLength;
        // Lengths 100, 200 and 300 with the first maximised become 558, 21 and 21; the total stays
        // 600.
        bar.nLength += nFreed;
    }
    else
    {
        bar.nLength = bar.nRestore;
    }
}
