/*
 * Writes the toolbar's button, control position and template records to an archive and reads them
 * back from raw bytes. The parsers share one path: a memory file over the caller's bytes, the
 * entry count checked against what is left, a reader for the entries, then a test that nothing
 * remains. Field order and widths in the store methods must match the readers and the minimum
 * sizes below, or good records are refused. PositionsFit, BarCapacity and RestoredButtonCount work
 * on plain numbers and touch no archive.
 */
#include "toolkit/skins/COXToolbarStateRecords.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "toolkit/controls/ArchiveBytesLeft.h"

namespace
{
// id, image, style byte, has-text, and at least the string's length byte.
const UINT kMinButtonBytes = 4 + 4 + 1 + 4 + 1;
const UINT kPositionBytes = 8;
const UINT kTemplateHeadBytes = 20;

// A record read to its end without damage.
BOOL ReadToEnd(const CArchive& ar)
{
    return !ar.IsError() && ArchiveBytesLeft(ar) == 0;
}

// A record of an entry count and its entries: the count must fit what is left at
// nMinEntryBytes an entry, readEntries(ar, nCount) must take the entries, and they must
// end the record.
template <class ReadEntries>
BOOL ParseCounted(const BYTE* pData, UINT nBytes, UINT nMinEntryBytes, ReadEntries readEntries)
{
    if (pData == NULL)
        return FALSE;
    // The cast drops const only to suit the file's constructor; the archive over it is opened for
    // loading and just reads the caller's bytes.
    CMemFile file((BYTE*)pData, nBytes);
    CArchive ar(&file, CArchive::load);
    int nCount = 0;
    ar >> nCount;
    if (!COXToolbarStateRecords::CountFits(ar, nCount, nMinEntryBytes) || !readEntries(ar, nCount))
        return FALSE;
    return ReadToEnd(ar);
}
}

BOOL COXToolbarStateRecords::CountFits(CArchive& ar, int nCount, UINT nMinEntryBytes)
{
    // The product is taken in 64 bits: 0x20000000 entries of 8 bytes would wrap to 0 in 32 bits
    // and pass.
    return !ar.IsError() && nCount >= 0 && (ULONGLONG)nCount * nMinEntryBytes <= ArchiveBytesLeft(ar);
}

void COXToolbarStateRecords::StoreButtons(CArchive& ar, const OXTBButtonStateArray& arrButtons)
{
    ar << (int)arrButtons.GetSize();
    for (INT_PTR i = 0; i < arrButtons.GetSize(); i++)
    {
        const OXTBButtonState& button = arrButtons[i];
        // The flag is written as exactly 1 or 0, since ParseButtons refuses any other value.
        ar << (int)button.nID << button.iImage << button.fsStyle << (int)(button.bHasText ? 1 : 0);
        ar << button.strText;
    }
}

void COXToolbarStateRecords::StorePositions(CArchive& ar, const OXTBControlPositionArray& arrPositions)
{
    ar << (int)arrPositions.GetSize();
    for (INT_PTR i = 0; i < arrPositions.GetSize(); i++)
        ar << arrPositions[i].nIndex << (int)arrPositions[i].nID;
}

void COXToolbarStateRecords::StoreTemplateHead(CArchive& ar, const OXTBTemplateState& state)
{
    ar << (int)state.nID << state.nWidth << state.nHeight << (int)state.dwStyleFlags << state.nImageIndex;
}

BOOL COXToolbarStateRecords::ReadTemplateHead(CArchive& ar, OXTBTemplateState& state)
{
    int nID = 0;
    int nFlags = 0;
    ar >> nID >> state.nWidth >> state.nHeight >> nFlags >> state.nImageIndex;
    state.nID = (UINT)nID;
    state.dwStyleFlags = (DWORD)nFlags;
    return !ar.IsError();
}

BOOL COXToolbarStateRecords::ParseButtons(const BYTE* pData, UINT nBytes, int nMaxEntries,
                                          OXTBButtonStateArray& arrButtons)
{
    arrButtons.RemoveAll();
    return ParseCounted(pData, nBytes, kMinButtonBytes, [&](CArchive& ar, int nCount) -> BOOL {
        // The limit is tested before SetSize, so a count above it allocates nothing.
        if (nCount > nMaxEntries || !arrButtons.SetSize(nCount))
            return FALSE;
        for (int i = 0; i < nCount; i++)
        {
            OXTBButtonState& button = arrButtons[i];
            int nID = 0;
            int nHasText = 0;
            ar >> nID >> button.iImage >> button.fsStyle >> nHasText;
            ar >> button.strText;
            button.nID = (UINT)nID;
            button.bHasText = nHasText != 0;
            // CountFits only proved room for the shortest entries; longer texts can still run out
            // of bytes, so the archive is checked after each one.
            if (ar.IsError() || (nHasText != 0 && nHasText != 1))
                return FALSE;
        }
        return TRUE;
    });
}

BOOL COXToolbarStateRecords::ParsePositions(const BYTE* pData, UINT nBytes, int nMaxEntries,
                                            OXTBControlPositionArray& arrPositions)
{
    arrPositions.RemoveAll();
    BOOL bOk = ParseCounted(pData, nBytes, kPositionBytes, [&](CArchive& ar, int nCount) -> BOOL {
        if (nCount > nMaxEntries || !arrPositions.SetSize(nCount))
            return FALSE;
        // Starting at -1 lets index 0 pass and refuses a negative first index.
        int nPrevious = -1;
        for (int i = 0; i < nCount; i++)
        {
            int nID = 0;
            ar >> arrPositions[i].nIndex >> nID;
            arrPositions[i].nID = (UINT)nID;
            // Saved in button order: every index lies after the one before.
            if (arrPositions[i].nIndex <= nPrevious)
                return FALSE;
            nPrevious = arrPositions[i].nIndex;
        }
        return TRUE;
    });
    // A failure part way through leaves entries behind, so the list is emptied again.
    if (!bOk)
        arrPositions.RemoveAll();
    return bOk;
}

BOOL COXToolbarStateRecords::PositionsFit(const OXTBControlPositionArray& arrPositions, int nButtons)
{
    INT_PTR nCount = arrPositions.GetSize();
    // The last index is enough to check, as ParsePositions accepts only strictly increasing ones:
    // entry i then lies at or below nButtons + i, the bar's size when its turn comes. With 3
    // buttons and 2 controls the last may be 4, which holds the first to 3.
    return nCount == 0 || arrPositions[nCount - 1].nIndex <= nButtons + (int)nCount - 1;
}

BOOL COXToolbarStateRecords::CheckTemplates(const BYTE* pData, UINT nBytes, int nMaxEntries)
{
    // The extra byte is the least a counted string takes, its length byte. Entries are read into
    // locals and dropped; only the verdict comes back.
    return ParseCounted(pData, nBytes, kTemplateHeadBytes + 1, [nMaxEntries](CArchive& ar, int nCount) -> BOOL {
        if (nCount > nMaxEntries)
            return FALSE;
        for (int i = 0; i < nCount; i++)
        {
            OXTBTemplateState state;
            CString strState;
            if (!ReadTemplateHead(ar, state) || !ar.ReadCountedString(strState))
                return FALSE;
        }
        return TRUE;
    });
}

int COXToolbarStateRecords::BarCapacity(int nButtons, int nListed)
{
    // 3 buttons and 2 listed ones give 11: five commands and the six separators around them.
    return 2 * (nButtons + nListed) + 1;
}

int COXToolbarStateRecords::RestoredButtonCount(const DWORD* pEntries, int nEntries, const UINT* pListed,
                                                int nListed)
{
    int nKept = 0;
    for (int i = 0; i < nEntries; i++)
    {
        DWORD dwEntry = pEntries[i];
        if (dwEntry == 0 || (dwEntry & 0x80000000) != 0)
        {
            nKept++;
            continue;
        }
        BOOL bListed = FALSE;
        for (int k = 0; k < nListed && !bListed; k++)
            bListed = pListed[k] == (UINT)dwEntry;
        BOOL bEarlier = FALSE;
        for (int j = 0; j < i && !bEarlier; j++)
            bEarlier = pEntries[j] == dwEntry;
        // With only 5 listed, the entries 5, 0, 5, 7 keep two: the first 5 and the separator.
        if (bListed && !bEarlier)
            nKept++;
    }
    return nKept;
}
