/*
 * Stores a string as one pointer to its characters, with the length and capacity, both in bytes,
 * in a header just before them. Empty strings can share one static buffer that is never freed and
 * must not be written, so code that writes tests for it first. When an edit needs a larger buffer,
 * the new one is filled before the old one is released, so the source text may lie inside the
 * string being changed. Searching, trimming and case changes use the multi-byte runtime functions,
 * which keep trail bytes from being taken for characters.
 */
#include "framework/CString.h"
#include <stdio.h>
#include <stdlib.h>

// Header (length 0, capacity 0) and the null character of every empty string.
static int s_emptyData[3] = { 0, 0, 0 };
// Points at the third int, so stepping back one header of two ints reads length 0 and capacity 0.
static LPSTR const s_pchEmpty = (LPSTR)&s_emptyData[2];

static int SafeStrLen(LPCSTR lpsz)
{
    return lpsz == NULL ? 0 : (int)strlen(lpsz);
}

void CString::Init()
{
    m_pchData = s_pchEmpty;
}

// Compares addresses, not lengths: a string cleared by Empty keeps its own buffer and is not
// shared.
BOOL CString::IsShared() const
{
    return m_pchData == s_pchEmpty;
}

// Ends in the shared empty state, so a second call frees nothing.
void CString::Release()
{
    if (!IsShared())
        free(GetData());
    Init();
}

// Replaces the buffer by an uninitialised one of nLen characters; on
// failure the string is left empty.
BOOL CString::AllocBuffer(int nLen)
{
    // The old characters are gone from here on, so callers that still need them allocate into a
    // separate CString.
    Release();
    // Zero succeeds with the shared buffer, while a negative length fails.
    if (nLen <= 0)
        return nLen == 0;
    Data* pData = (Data*)malloc(sizeof(Data) + (size_t)nLen + 1);
    if (pData == NULL)
        return FALSE;
    pData->nAllocLength = nLen;
    // The length starts at the full capacity, so a caller that fills less must call SetLength.
    pData->nDataLength = nLen;
    pData->chars()[nLen] = '\0';
    m_pchData = pData->chars();
    return TRUE;
}

// Grows the capacity to at least nLen, keeping the characters; on failure
// the string is left empty.
BOOL CString::Reserve(int nLen)
{
    if (nLen <= GetData()->nAllocLength)
        return TRUE;
    CString strNew;
    BOOL bOk = strNew.AllocBuffer(nLen);
    if (bOk)
    {
        memcpy(strNew.m_pchData, m_pchData, (size_t)GetLength());
        // Brings the length down from the nLen set by AllocBuffer and writes the terminator that
        // memcpy left out.
        strNew.SetLength(GetLength());
    }
    // Runs after a failure too: strNew is then empty, and taking it over empties this string.
    TakeBuffer(strNew);
    return bOk;
}

// Frees this string's buffer and takes over strOther's, leaving strOther
// empty.
void CString::TakeBuffer(CString& strOther)
{
    Release();
    m_pchData = strOther.m_pchData;
    // Without this, strOther's destructor would free the buffer that now belongs here.
    strOther.Init();
}

// The caller must keep nLength within the capacity. The shared buffer is left alone, as it serves
// other empty strings and already has length 0.
void CString::SetLength(int nLength)
{
    if (IsShared())
        return;
    GetData()->nDataLength = nLength;
    m_pchData[nLength] = '\0';
}

void CString::AssignCopy(int nSrcLen, LPCSTR lpszSrcData)
{
    if (nSrcLen <= 0)
    {
        // The source is not read on this path, so NULL with length 0 is accepted, and the buffer
        // stays allocated for reuse.
        Empty();
        return;
    }
    if (nSrcLen <= GetData()->nAllocLength)
    {
        // The source may lie inside this buffer.
        memmove(m_pchData, lpszSrcData, (size_t)nSrcLen);
        SetLength(nSrcLen);
        return;
    }
    // Copied before the old buffer goes: the source may lie inside it.
    CString strNew;
    if (strNew.AllocBuffer(nSrcLen))
        memcpy(strNew.m_pchData, lpszSrcData, (size_t)nSrcLen);
    TakeBuffer(strNew);
}

void CString::ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData)
{
    if (nSrcLen <= 0)
        return;
    int nOldLen = GetLength();
    int nNewLen = nOldLen + nSrcLen;
    // Appending 4 characters to a full buffer of 8 needs 12, so the new capacity is 12 + 6 = 18.
    if (nNewLen > GetData()->nAllocLength)
    {
        // Grow by half again so that repeated appends stay linear.
        int nAlloc = nNewLen + nNewLen / 2;
        CString strNew;
        if (strNew.AllocBuffer(nAlloc))
        {
            memcpy(strNew.m_pchData, m_pchData, (size_t)nOldLen);
            // The source may be part of the old buffer, which lives until TakeBuffer.
            memcpy(strNew.m_pchData + nOldLen, lpszSrcData, (size_t)nSrcLen);
            strNew.SetLength(nNewLen);
        }
        TakeBuffer(strNew);
        return;
    }
    // nSrcLen was measured before the move, so s += s works even though the first byte moved
    // overwrites the old terminator.
    memmove(m_pchData + nOldLen, lpszSrcData, (size_t)nSrcLen);
    SetLength(nNewLen);
}

CString::CString()
{
    Init();
}

// Copies are deep: two strings share no buffer except the empty one.
CString::CString(const CString& stringSrc)
{
    Init();
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
}

CString::CString(LPCSTR lpsz)
{
    Init();
    // A non-NULL value with a zero HIWORD is taken as a string-table id. NULL goes to AssignCopy
    // with length 0 and gives an empty string.
    if (lpsz != NULL && HIWORD((DWORD_PTR)lpsz) == 0)
        LoadString(LOWORD((DWORD_PTR)lpsz));
    else
        AssignCopy(SafeStrLen(lpsz), lpsz);
}

// The length is taken as given, so null characters inside the range are copied too.
CString::CString(LPCSTR lpch, int nLength)
{
    Init();
    if (lpch != NULL)
        AssignCopy(nLength, lpch);
}

CString::CString(const unsigned char* psz)
{
    Init();
    AssignCopy(SafeStrLen((LPCSTR)psz), (LPCSTR)psz);
}

CString::CString(char ch, int nRepeat)
{
    Init();
    // AllocBuffer has already set the length and the terminator, so only the characters are left
    // to fill.
    if (nRepeat > 0 && AllocBuffer(nRepeat))
        memset(m_pchData, ch, (size_t)nRepeat);
}

CString::~CString()
{
    Release();
}

void CString::Empty()
{
    SetLength(0);
}

// An index outside the text is ignored, which also protects the terminator and the shared buffer.
void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    if (&stringSrc != this)
        AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    return *this;
}

// Assigning NULL gives an empty string.
const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(SafeStrLen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = (LPCSTR)psz;
}

const CString& CString::operator=(char ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(LPCSTR lpsz)
{
    ConcatInPlace(SafeStrLen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator+=(char ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

void CString::Append(LPCSTR lpch, int nLength)
{
    if (lpch != NULL)
        ConcatInPlace(nLength, lpch);
}

// The two parts in one buffer of exactly their joint length.
static CString Concat(LPCSTR lpsz1, int nLen1, LPCSTR lpsz2, int nLen2)
{
    CString s;
    // Reserving the joint length first keeps both appends off the growing path: 3 + 4 characters
    // take a capacity of 7, not 10. If it fails, the result is empty.
    if (s.GetBuffer(nLen1 + nLen2) != NULL)
    {
        s.Append(lpsz1, nLen1);
        s.Append(lpsz2, nLen2);
    }
    return s;
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    return Concat(string1, string1.GetLength(), string2, string2.GetLength());
}

CString AFXAPI operator+(const CString& string, char ch)
{
    return Concat(string, string.GetLength(), &ch, 1);
}

CString AFXAPI operator+(char ch, const CString& string)
{
    return Concat(&ch, 1, string, string.GetLength());
}

CString AFXAPI operator+(const CString& string, LPCSTR lpsz)
{
    return Concat(string, string.GetLength(), lpsz, SafeStrLen(lpsz));
}

CString AFXAPI operator+(LPCSTR lpsz, const CString& string)
{
    return Concat(lpsz, SafeStrLen(lpsz), string, string.GetLength());
}

// NULL compares like an empty string, and the comparison stops at the first null character
// whatever the stored length.
int CString::Compare(LPCSTR lpsz) const
{
    return _mbscmp((const unsigned char*)m_pchData, (const unsigned char*)(lpsz ? lpsz : ""));
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
    return _mbsicmp((const unsigned char*)m_pchData, (const unsigned char*)(lpsz ? lpsz : ""));
}

int CString::Collate(LPCSTR lpsz) const
{
    return _mbscoll((const unsigned char*)m_pchData, (const unsigned char*)(lpsz ? lpsz : ""));
}

int CString::CollateNoCase(LPCSTR lpsz) const
{
    return _mbsicoll((const unsigned char*)m_pchData, (const unsigned char*)(lpsz ? lpsz : ""));
}

// A negative nFirst makes the count too large here, and the other overload clamps both.
CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const
{
    int nLen = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLen)
        nFirst = nLen;
    // Compared by subtraction, so a huge nCount cannot overflow a sum. Mid(3, 10) of "hello" is
    // cut to 2 characters, "lo".
    if (nCount > nLen - nFirst)
        nCount = nLen - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

// Right(2) of "hello" starts at offset 5 - 2 = 3 and gives "lo".
CString CString::Right(int nCount) const
{
    int nLen = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLen)
        nCount = nLen;
    return CString(m_pchData + nLen - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    return Left((int)_mbsspn((const unsigned char*)m_pchData, (const unsigned char*)lpszCharSet));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    return Left((int)_mbscspn((const unsigned char*)m_pchData, (const unsigned char*)lpszCharSet));
}

// For "a,b" with delimiter ",", a call with iStart 0 returns "a" and sets iStart to 2; the next
// returns "b" and sets 4; the third is past the end, returns an empty string and sets -1.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const
{
    int nLen = GetLength();
    if (iStart >= 0 && iStart < nLen)
    {
        // Without delimiters the whole rest is one token, and the next call then ends with -1.
        if (pszTokens == NULL || *pszTokens == '\0')
        {
            CString strToken = Mid(iStart);
            iStart = nLen;
            return strToken;
        }
        const unsigned char* p = (const unsigned char*)m_pchData + iStart;
        int nIncluding = (int)_mbsspn(p, (const unsigned char*)pszTokens);
        // If only delimiters are left, this fails and the search ends, so no empty token is
        // returned for them.
        if (iStart + nIncluding < nLen)
        {
            int nExcluding = (int)_mbscspn(p + nIncluding, (const unsigned char*)pszTokens);
            int iFrom = iStart + nIncluding;
            // The extra 1 steps over the delimiter that ended the token.
            iStart = iFrom + nExcluding + 1;
            return Mid(iFrom, nExcluding);
        }
    }
    iStart = -1;
    return CString();
}

CString& CString::MakeUpper()
{
    if (!IsShared())
        _mbsupr((unsigned char*)m_pchData);
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsShared())
        _mbslwr((unsigned char*)m_pchData);
    return *this;
}

CString& CString::MakeReverse()
{
    if (!IsShared())
        _mbsrev((unsigned char*)m_pchData);
    return *this;
}

// p must be at the start of a character, since _mbsnextc reads a lead byte together with its trail
// byte.
static BOOL IsSpaceAt(const unsigned char* p)
{
    return _ismbcspace(_mbsnextc(p));
}

// The trim loops stop before the terminator, which _mbschr would otherwise find at the end of the
// set.
static BOOL IsInSet(const unsigned char* p, LPCSTR lpszTargets)
{
    return _mbschr((const unsigned char*)lpszTargets, _mbsnextc(p)) != NULL;
}

// The cast matters for characters above 127, because _mbsnextc returns an unsigned value and a
// signed char would be negative.
static BOOL IsChar(const unsigned char* p, char chTarget)
{
    return _mbsnextc(p) == (unsigned char)chTarget;
}

// Cuts the string after the last character that the test rejects.
#define TRIM_RIGHT(test) \
    if (IsShared()) return *this; \
    const unsigned char* pStart = (const unsigned char*)m_pchData; \
    const unsigned char* pLast = NULL; \
    for (const unsigned char* p = pStart; *p != 0; p = _mbsinc(p)) \
    { \
        if (test) { if (pLast == NULL) pLast = p; } \
        else pLast = NULL; \
    } \
    if (pLast != NULL) SetLength((int)(pLast - pStart)); \
    return *this;

// Removes the leading characters that the test accepts.
#define TRIM_LEFT(test) \
    if (IsShared()) return *this; \
    const unsigned char* p = (const unsigned char*)m_pchData; \
    while (*p != 0 && (test)) p = _mbsinc(p); \
    int nSkip = (int)(p - (const unsigned char*)m_pchData); \
    if (nSkip > 0) \
    { \
        int nNewLen = GetLength() - nSkip; \
        memmove(m_pchData, m_pchData + nSkip, (size_t)nNewLen + 1); \
        GetData()->nDataLength = nNewLen; \
    } \
    return *this;

// Scans forward, because a byte's role in a multi-byte string is not known when reading backwards.
// pLast marks the start of the current run of spaces and is reset by other characters: in "a b "
// it is 1, then NULL at "b", then 3, where the string is cut.
CString& CString::TrimRight() { TRIM_RIGHT(IsSpaceAt(p)) }
CString& CString::TrimRight(char chTarget) { TRIM_RIGHT(IsChar(p, chTarget)) }
CString& CString::TrimRight(LPCSTR lpszTargets) { TRIM_RIGHT(IsInSet(p, lpszTargets)) }
// The terminator moves along with the text: for "  ab" nSkip is 2, three bytes move down and the
// length becomes 2.
CString& CString::TrimLeft() { TRIM_LEFT(IsSpaceAt(p)) }
CString& CString::TrimLeft(char chTarget) { TRIM_LEFT(IsChar(p, chTarget)) }
CString& CString::TrimLeft(LPCSTR lpszTargets) { TRIM_LEFT(IsInSet(p, lpszTargets)) }

int CString::Replace(char chOld, char chNew)
{
    int nCount = 0;
    // Equal characters count as no replacement, even when chOld occurs.
    if (chOld == chNew || IsShared())
        return 0;
    for (unsigned char* p = (unsigned char*)m_pchData; *p != 0; p = _mbsinc(p))
    {
        // A lead byte equal to chOld is skipped, as it is half of another character.
        if (*p == (unsigned char)chOld && !_ismbblead(*p))
        {
            *p = (unsigned char)chNew;
            nCount++;
        }
    }
    return nCount;
}

// Works in two passes, one to count the matches and one to build the result. A NULL lpszNew
// removes the matches.
int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    int nOldLen = SafeStrLen(lpszOld);
    if (nOldLen == 0 || IsEmpty())
        return 0;
    int nNewLen = SafeStrLen(lpszNew);
    int nCount = 0;
    // The search resumes after each match, so matches do not overlap: "aa" is found once in "aaa".
    for (int i = Find(lpszOld, 0); i >= 0; i = Find(lpszOld, i + nOldLen))
        nCount++;
    if (nCount == 0)
        return 0;
    CString strResult;
    // Replacing "-" by "--" in "a-b-c" gives 5 + (2 - 1) * 2 = 7.
    int nResultLen = GetLength() + (nNewLen - nOldLen) * nCount;
    if (strResult.GetBuffer(nResultLen) == NULL)
    {
        // Out of memory empties the string, as with other failed allocations, and no replacement
        // is reported.
        Release();
        return 0;
    }
    int nFrom = 0;
    for (int i = Find(lpszOld, 0); i >= 0; i = Find(lpszOld, i + nOldLen))
    {
        strResult.Append(m_pchData + nFrom, i - nFrom);
        strResult.Append(lpszNew, nNewLen);
        nFrom = i + nOldLen;
    }
    strResult.Append(m_pchData + nFrom, GetLength() - nFrom);
    // This string stays unchanged until here, so lpszOld and lpszNew may point into it.
    TakeBuffer(strResult);
    return nCount;
}

// Compacts in place: pDest never passes p, so bytes are read before they are overwritten.
int CString::Remove(char chRemove)
{
    if (IsShared())
        return 0;
    unsigned char* pDest = (unsigned char*)m_pchData;
    unsigned char* p = pDest;
    while (*p != 0)
    {
        unsigned char* pNext = _mbsinc(p);
        // Only a single-byte character can match; a double-byte one is copied whole below.
        if (*p == (unsigned char)chRemove && pNext == p + 1)
        {
            p = pNext;
            continue;
        }
        while (p < pNext)
            *pDest++ = *p++;
    }
    int nCount = GetLength() - (int)(pDest - (unsigned char*)m_pchData);
    SetLength((int)(pDest - (unsigned char*)m_pchData));
    return nCount;
}

// A null character makes an empty string here, so nothing is inserted.
int CString::Insert(int nIndex, char ch)
{
    char sz[2] = { ch, '\0' };
    return Insert(nIndex, sz);
}

// The index is clamped to the text, so a large value appends. The result is built apart, which
// lets pstr point into this string.
int CString::Insert(int nIndex, LPCSTR pstr)
{
    int nInsLen = SafeStrLen(pstr);
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLen)
        nIndex = nLen;
    if (nInsLen > 0)
    {
        CString strResult;
        if (strResult.GetBuffer(nLen + nInsLen) == NULL)
        {
            Release();
            return 0;
        }
        strResult.Append(m_pchData, nIndex);
        strResult.Append(pstr, nInsLen);
        strResult.Append(m_pchData + nIndex, nLen - nIndex);
        TakeBuffer(strResult);
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // An index at or past the end deletes nothing, which also keeps an empty string's buffer
    // untouched.
    if (nCount > 0 && nIndex < nLen)
    {
        if (nCount > nLen - nIndex)
            nCount = nLen - nIndex;
        // One byte more than the tail is moved, to take the terminator along. Delete(1, 2) on
        // "hello" moves "lo" and its terminator from 3 to 1, leaving "hlo".
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount,
                (size_t)(nLen - nIndex - nCount) + 1);
        GetData()->nDataLength = nLen - nCount;
    }
    return GetLength();
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const unsigned char* p = _mbschr((const unsigned char*)m_pchData + nStart, (unsigned char)ch);
    return p == NULL ? -1 : (int)(p - (const unsigned char*)m_pchData);
}

// Unlike the character search, a start equal to the length is allowed; Replace relies on getting
// -1 there after a match at the very end.
int CString::Find(LPCSTR lpszSub, int nStart) const
{
    if (lpszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    const unsigned char* p = _mbsstr((const unsigned char*)m_pchData + nStart,
                                     (const unsigned char*)lpszSub);
    return p == NULL ? -1 : (int)(p - (const unsigned char*)m_pchData);
}

// The result is a byte offset, like those of the other searches, so it can be passed to Left or
// Mid.
int CString::ReverseFind(char ch) const
{
    const unsigned char* p = _mbsrchr((const unsigned char*)m_pchData, (unsigned char)ch);
    return p == NULL ? -1 : (int)(p - (const unsigned char*)m_pchData);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    const unsigned char* p = _mbspbrk((const unsigned char*)m_pchData,
                                      (const unsigned char*)lpszCharSet);
    return p == NULL ? -1 : (int)(p - (const unsigned char*)m_pchData);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList)
{
    // Formatted into a fresh buffer: the arguments may point into this one.
    va_list argCount;
    // Measuring consumes an argument list, so it works on a copy and leaves argList for the real
    // formatting.
    va_copy(argCount, argList);
    int nLen = lpszFormat != NULL ? _vscprintf(lpszFormat, argCount) : -1;
    va_end(argCount);
    CString strResult;
    // A NULL format, a formatting error or an empty result skips this block, and the string
    // becomes empty.
    if (nLen > 0 && strResult.AllocBuffer(nLen))
    {
        _vsnprintf(strResult.m_pchData, (size_t)nLen + 1, lpszFormat, argList);
        strResult.SetLength(nLen);
    }
    TakeBuffer(strResult);
}

void CString::Format(LPCSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

// If the id has no string, the format is empty and so is the result.
void CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

// Formats into a separate string first, so the arguments may point into this one.
void CString::AppendFormat(LPCSTR lpszFormat, ...)
{
    CString strAdd;
    va_list argList;
    va_start(argList, lpszFormat);
    strAdd.FormatV(lpszFormat, argList);
    va_end(argList);
    *this += strAdd;
}

BOOL CString::LoadString(UINT nID)
{
    // LoadString reports a truncated copy by filling the buffer: grow until
    // the text fits with room to spare.
    HINSTANCE hInst = AfxGetResourceHandle();
    for (int nSize = 256; nSize <= 0x10000; nSize *= 2)
    {
        if (GetBuffer(nSize) == NULL)
            return FALSE;
        int nLen = ::LoadStringA(hInst, nID, m_pchData, nSize + 1);
        // At 256 the call may store 256 characters and a terminator. A result of 256 may therefore
        // be cut off and is tried again with 512; 255 or less is complete.
        if (nLen < nSize)
        {
            ReleaseBuffer(nLen < 0 ? 0 : nLen);
            // Gives back the unused part of the loading buffer.
            FreeExtra();
            return nLen > 0;
        }
    }
    Empty();
    return FALSE;
}

// May return the shared empty buffer, which callers must not write to. GetBuffer(int) with a
// positive size gives a writable one.
LPSTR CString::GetBuffer()
{
    return m_pchData;
}

// Keeps text and length but may move the characters, so earlier pointers become invalid. After
// writing, ReleaseBuffer must set the new length.
LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        nMinBufLength = 0;
    if (nMinBufLength == 0 && IsShared())
        return m_pchData;
    if (!Reserve(nMinBufLength))
        return NULL;
    return m_pchData;
}

// Characters beyond the old length are uninitialised until the caller fills them.
LPSTR CString::GetBufferSetLength(int nNewLength)
{
    if (GetBuffer(nNewLength) == NULL)
        return NULL;
    SetLength(nNewLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (IsShared())
        return;
    int nAlloc = GetData()->nAllocLength;
    // The search is bounded by the capacity, so a buffer filled without a terminator is not read
    // past its end.
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_pchData, (size_t)nAlloc);
    if (nNewLength > nAlloc)
        nNewLength = nAlloc;
    SetLength(nNewLength);
}

void CString::FreeExtra()
{
    if (IsShared() || GetLength() == GetData()->nAllocLength)
        return;
    CString strCopy(m_pchData, GetLength());
    // If the copy could not be allocated, its length is 0 and the larger buffer is kept, so no
    // text is lost.
    if (strCopy.GetLength() == GetLength())
        TakeBuffer(strCopy);
}
