#include "toolkit/docking/COXSHBItemData.h"
#include "toolkit/docking/OXShortcutBarHelpers.h"

#include <objbase.h>
#include <stdlib.h>
#include <string.h>

CLIPFORMAT g_cfShortcutBarItem = (CLIPFORMAT)::RegisterClipboardFormatA("Shortcut bar child window item");

namespace {

// A growing byte buffer of the block being built.
struct ByteWriter
{
    BYTE* pData;
    SIZE_T nSize;
    SIZE_T nCapacity;
    BOOL bFailed;

    ByteWriter() : pData(NULL), nSize(0), nCapacity(0), bFailed(FALSE) {}
    ~ByteWriter() { free(pData); }

    void Put(const void* p, SIZE_T n)
    {
        if (bFailed || n == 0)
            return;
        if (nSize + n > nCapacity)
        {
            SIZE_T nNew = (nSize + n) * 2 + 64;
            BYTE* pNew = (BYTE*)realloc(pData, nNew);
            if (pNew == NULL)
            {
                bFailed = TRUE;
                return;
            }
            pData = pNew;
            nCapacity = nNew;
        }
        memcpy(pData + nSize, p, n);
        nSize += n;
    }
    void PutDword(DWORD dw) { Put(&dw, sizeof(dw)); }
};

WORD WordAt(const BYTE* p)
{
    return (WORD)(p[0] | (p[1] << 8));
}

DWORD DwordAt(const BYTE* p)
{
    DWORD dw;
    memcpy(&dw, p, sizeof(dw));
    return dw;
}

// The stream's list header: magic, version, image count, capacity, growth,
// image width and height (16 bits each), background colour, flags, four
// overlay indexes (16 bits each, -1 for none).
const DWORD kListHeadBytes = 28;
const WORD kListMagic = 0x4C49;   // "IL"
const WORD kListVersion = 0x0101;
const DWORD kFileHeadBytes = 14;   // BITMAPFILEHEADER
const DWORD kInfoHeadBytes = 40;   // BITMAPINFOHEADER
const int kOverlaySlots = 4;
// The growth only hints how far a list grows when images are added; the
// system clamps a larger one to this when a list is made, so no list it
// writes asks for more.
const WORD kMaxGrow = 256;
// The system keeps a list's images in bitmaps four tiles wide.
const int kTilesPerRow = 4;
const WORD kListColourBits = (WORD)(SHBITEM_IMAGEFLAGS & ILC_COLORDDB);   // ILC_COLOR24 is 24
const WORD kMaskBits = 1;

// What every header field of a well-formed bitmap file of nWidth x nHeight
// at nBits must agree with: the whole palette its depth carries, the rows
// right behind headers and palette, each row padded to 32 bits.
struct BitmapShape
{
    LONG nWidth;
    LONG nHeight;
    WORD nBits;
    ULONGLONG nPaletteEntries;
    ULONGLONG nOffBits;
    ULONGLONG nImageBytes;
};

BitmapShape ShapeOf(LONG nWidth, LONG nHeight, WORD nBits)
{
    BitmapShape shape;
    shape.nWidth = nWidth;
    shape.nHeight = nHeight;
    shape.nBits = nBits;
    shape.nPaletteEntries = nBits <= 8 ? (ULONGLONG)1 << nBits : 0;
    shape.nOffBits = kFileHeadBytes + kInfoHeadBytes + shape.nPaletteEntries * 4;
    shape.nImageBytes = (((ULONGLONG)nWidth * nBits + 31) / 32) * 4 * (ULONGLONG)nHeight;
    return shape;
}

// BITMAPFILEHEADER: the type, the reserved words 0, and the rows right
// behind the palette. The system's list writer gives as file size the bytes
// before the rows, not the whole file; either is taken, nothing else.
BOOL FileHeadValid(const BYTE* pHead, const BitmapShape& shape)
{
    DWORD nFileSize = DwordAt(pHead + 2);
    return pHead[0] == 'B' && pHead[1] == 'M' &&
           (nFileSize == shape.nOffBits || nFileSize == shape.nOffBits + shape.nImageBytes) &&
           WordAt(pHead + 6) == 0 && WordAt(pHead + 8) == 0 && DwordAt(pHead + 10) == shape.nOffBits;
}

// BITMAPINFOHEADER: the shape uncompressed and bottom-up; the image size 0
// or exact; the colour count 0 or the whole palette (a shorter table would
// move the rows); no more important colours than the palette holds. The
// resolution only describes the picture, so any value a writer fills in
// is taken.
BOOL InfoHeadValid(const BYTE* pInfo, const BitmapShape& shape)
{
    DWORD nSizeImage = DwordAt(pInfo + 20);
    DWORD nClrUsed = DwordAt(pInfo + 32);
    DWORD nClrImportant = DwordAt(pInfo + 36);
    return DwordAt(pInfo) == kInfoHeadBytes && (LONG)DwordAt(pInfo + 4) == shape.nWidth &&
           (LONG)DwordAt(pInfo + 8) == shape.nHeight && WordAt(pInfo + 12) == 1 &&
           WordAt(pInfo + 14) == shape.nBits && DwordAt(pInfo + 16) == BI_RGB &&
           (nSizeImage == 0 || nSizeImage == shape.nImageBytes) &&
           (nClrUsed == 0 || nClrUsed == shape.nPaletteEntries) && nClrImportant <= shape.nPaletteEntries;
}

// One bitmap of the stream at *pPos as a well-formed file of the list's
// layout: both headers agreeing with the shape, the whole palette and every
// row inside the record. *pPos moves past it.
BOOL BitmapBytesValid(const BYTE* pBytes, DWORD nSize, DWORD* pPos, LONG nWidth, LONG nHeight, WORD nBits)
{
    DWORD nPos = *pPos;
    BitmapShape shape = ShapeOf(nWidth, nHeight, nBits);
    ULONGLONG nTotal = shape.nOffBits + shape.nImageBytes;
    if (nTotal > nSize - nPos)
        return FALSE;
    if (!FileHeadValid(pBytes + nPos, shape) || !InfoHeadValid(pBytes + nPos + kFileHeadBytes, shape))
        return FALSE;
    *pPos = nPos + (DWORD)nTotal;
    return TRUE;
}

// A background colour a list can be given: a plain RGB value, or none, or
// the default.
BOOL ListColourValid(DWORD dwColour)
{
    return (dwColour & 0xFF000000) == 0 || dwColour == CLR_NONE || dwColour == CLR_DEFAULT;
}

// Each overlay slot names an image the list holds, or none.
BOOL OverlaysValid(const BYTE* pSlots, int nCurrent)
{
    for (int i = 0; i < kOverlaySlots; i++)
    {
        short nIndex = (short)WordAt(pSlots + 2 * i);
        if (nIndex != -1 && (nIndex < 0 || nIndex >= nCurrent))
            return FALSE;
    }
    return TRUE;
}

// Whether nSize bytes hold a list of the kind SHBITEM_IMAGEFLAGS laid out
// as the system writes one, every header field within what a well-formed
// list and bitmap of that layout can hold. Its reader trusts the headers
// and walks the bitmaps by the tile layout the list header implies (out of
// bounds, and writing, for any other layout), and the reader on another
// system need not forgive what this one does, so a block from another
// process is checked before any reader gets it.
BOOL ImageListBytesValid(const BYTE* pBytes, DWORD nSize)
{
    if (nSize < kListHeadBytes || WordAt(pBytes) != kListMagic || WordAt(pBytes + 2) != kListVersion)
        return FALSE;
    int nCurrent = WordAt(pBytes + 4);
    int nMax = WordAt(pBytes + 6);
    WORD nGrow = WordAt(pBytes + 8);
    int cx = WordAt(pBytes + 10);
    int cy = WordAt(pBytes + 12);
    if (cx == 0 || cy == 0 || nMax == 0 || nCurrent > nMax || nGrow > kMaxGrow ||
        !ListColourValid(DwordAt(pBytes + 14)) || WordAt(pBytes + 18) != SHBITEM_IMAGEFLAGS ||
        !OverlaysValid(pBytes + 20, nCurrent))
        return FALSE;
    LONG nWidth = (LONG)cx * kTilesPerRow;
    LONG nHeight = (LONG)cy * ((nMax + kTilesPerRow - 1) / kTilesPerRow);
    DWORD nPos = kListHeadBytes;
    return BitmapBytesValid(pBytes, nSize, &nPos, nWidth, nHeight, kListColourBits) &&
           BitmapBytesValid(pBytes, nSize, &nPos, nWidth, nHeight, kMaskBits);
}

// The bytes ImageList_Write gives for hList, appended as a record; FALSE
// for a list the reading side would refuse.
BOOL PutImageRecord(ByteWriter& writer, int nKind, HIMAGELIST hList)
{
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(NULL, TRUE, &pStream)))
        return FALSE;
    BOOL bOk = FALSE;
    HGLOBAL hMem = NULL;
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    ULARGE_INTEGER pos;
    if (ImageList_Write(hList, pStream) && SUCCEEDED(pStream->Seek(zero, STREAM_SEEK_CUR, &pos)) &&
        pos.QuadPart <= 0x7FFFFFFF && SUCCEEDED(::GetHGlobalFromStream(pStream, &hMem)))
    {
        const BYTE* pBytes = (const BYTE*)::GlobalLock(hMem);
        if (pBytes != NULL && ImageListBytesValid(pBytes, (DWORD)pos.QuadPart))
        {
            writer.PutDword(0);
            writer.PutDword((DWORD)nKind);
            writer.PutDword((DWORD)pos.QuadPart);
            writer.Put(pBytes, (SIZE_T)pos.QuadPart);
            bOk = !writer.bFailed;
        }
        if (pBytes != NULL)
            ::GlobalUnlock(hMem);
    }
    pStream->Release();
    return bOk;
}

// An image list read from exactly nSize bytes: the stream ends where the
// record does, so a damaged list cannot read into what follows.
HIMAGELIST ReadBoundedImageList(const BYTE* pBytes, DWORD nSize)
{
    if (nSize == 0 || !ImageListBytesValid(pBytes, nSize))
        return NULL;
    HGLOBAL hMem = SHBGlobalCopy(pBytes, nSize);
    if (hMem == NULL)
        return NULL;
    IStream* pStream = NULL;
    if (FAILED(::CreateStreamOnHGlobal(hMem, TRUE, &pStream)))
    {
        ::GlobalFree(hMem);
        return NULL;
    }
    ULARGE_INTEGER size;
    size.QuadPart = nSize;
    pStream->SetSize(size);
    HIMAGELIST hList = ImageList_Read(pStream);
    pStream->Release();
    return hList;
}

// Reads a 32-bit value at *pPos when it lies inside the block.
BOOL TakeDword(const BYTE* pBytes, SIZE_T nSize, SIZE_T* pPos, DWORD* pValue)
{
    if (nSize < sizeof(DWORD) || *pPos > nSize - sizeof(DWORD))
        return FALSE;
    memcpy(pValue, pBytes + *pPos, sizeof(DWORD));
    *pPos += sizeof(DWORD);
    return TRUE;
}

}  // namespace

COXSHBItemData::COXSHBItemData()
    : m_pszText(NULL), m_dwData(0), m_nImages(0), m_dwExtraSize(0), m_pExtra(NULL)
{
    for (int i = 0; i < SHBITEM_MAXIMAGES; i++)
    {
        m_nKinds[i] = 0;
        m_hImages[i] = NULL;
    }
}

COXSHBItemData::~COXSHBItemData()
{
    Clear();
}

void COXSHBItemData::Clear()
{
    free(m_pszText);
    m_pszText = NULL;
    free(m_pExtra);
    m_pExtra = NULL;
    for (int i = 0; i < SHBITEM_MAXIMAGES; i++)
    {
        if (m_hImages[i] != NULL)
            ImageList_Destroy(m_hImages[i]);
        m_hImages[i] = NULL;
        m_nKinds[i] = 0;
    }
    m_dwData = 0;
    m_nImages = 0;
    m_dwExtraSize = 0;
}

HGLOBAL COXSHBItemData::Build(LPCSTR lpszText, DWORD dwData, HIMAGELIST hNormal, HIMAGELIST hSmall,
                              const void* pExtra, DWORD dwExtraSize)
{
    if (lpszText == NULL)
        lpszText = "";
    ByteWriter writer;
    writer.Put(lpszText, strlen(lpszText) + 1);
    writer.PutDword(dwData);
    HIMAGELIST hLists[SHBITEM_MAXIMAGES] = {hNormal, hSmall};
    DWORD nCount = 0;
    for (int i = 0; i < SHBITEM_MAXIMAGES; i++)
        nCount += hLists[i] != NULL ? 1 : 0;
    writer.PutDword(nCount);
    for (int i = 0; i < SHBITEM_MAXIMAGES; i++)
    {
        if (hLists[i] != NULL && !PutImageRecord(writer, i, hLists[i]))
            return NULL;
    }
    if (pExtra == NULL)
        dwExtraSize = 0;
    writer.PutDword(dwExtraSize);
    writer.Put(pExtra, dwExtraSize);
    if (writer.bFailed)
        return NULL;
    return SHBGlobalCopy(writer.pData, writer.nSize);
}

BOOL COXSHBItemData::Parse(HGLOBAL hData)
{
    Clear();
    if (hData == NULL)
        return FALSE;
    SIZE_T nSize = ::GlobalSize(hData);
    const BYTE* pBytes = (const BYTE*)::GlobalLock(hData);
    if (pBytes == NULL)
        return FALSE;
    BOOL bOk = ParseBytes(pBytes, nSize);
    ::GlobalUnlock(hData);
    if (!bOk)
        Clear();
    return bOk;
}

BOOL COXSHBItemData::ParseBytes(const BYTE* pBytes, SIZE_T nSize)
{
    const BYTE* pEnd = (const BYTE*)memchr(pBytes, 0, nSize);
    if (pEnd == NULL)
        return FALSE;
    SIZE_T nPos = (SIZE_T)(pEnd - pBytes) + 1;
    m_pszText = (char*)malloc(nPos);
    if (m_pszText == NULL)
        return FALSE;
    memcpy(m_pszText, pBytes, nPos);
    DWORD nCount = 0;
    if (!TakeDword(pBytes, nSize, &nPos, &m_dwData) || !TakeDword(pBytes, nSize, &nPos, &nCount) ||
        nCount > SHBITEM_MAXIMAGES)
        return FALSE;
    for (DWORD i = 0; i < nCount; i++)
    {
        DWORD dwZero = 0, dwKind = 0, dwBytes = 0;
        if (!TakeDword(pBytes, nSize, &nPos, &dwZero) || !TakeDword(pBytes, nSize, &nPos, &dwKind) ||
            !TakeDword(pBytes, nSize, &nPos, &dwBytes))
            return FALSE;
        if (dwKind > 1 || dwBytes > nSize - nPos)
            return FALSE;
        HIMAGELIST hList = ReadBoundedImageList(pBytes + nPos, dwBytes);
        if (hList == NULL)
            return FALSE;
        m_hImages[m_nImages] = hList;
        m_nKinds[m_nImages] = (int)dwKind;
        m_nImages++;
        nPos += dwBytes;
    }
    DWORD dwExtra = 0;
    if (!TakeDword(pBytes, nSize, &nPos, &dwExtra) || dwExtra > nSize - nPos)
        return FALSE;
    if (dwExtra > 0)
    {
        m_pExtra = (BYTE*)malloc(dwExtra);
        if (m_pExtra == NULL)
            return FALSE;
        memcpy(m_pExtra, pBytes + nPos, dwExtra);
    }
    m_dwExtraSize = dwExtra;
    return TRUE;
}
