// Multi-byte character string of the framework. The object is one pointer
// to the characters, which follow a small header with the length and the
// capacity; an empty string points at a shared empty buffer, so the
// characters are never NULL. Every allocation failure leaves the string
// empty (GetBuffer then returns NULL).
#pragma once
#include "framework/AfxDefs.h"

class CString
{
public:
    CString();
    CString(const CString& stringSrc);
    // A string-table id made with MAKEINTRESOURCE loads that string.
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* psz);
    CString(char ch, int nRepeat = 1);
    ~CString();

    int GetLength() const { return GetData()->nDataLength; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    void Empty();

    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_pchData; }
    LPCSTR GetString() const { return m_pchData; }

    const CString& operator=(const CString& stringSrc);
    const CString& operator=(LPCSTR lpsz);
    const CString& operator=(const unsigned char* psz);
    const CString& operator=(char ch);

    const CString& operator+=(const CString& string);
    const CString& operator+=(LPCSTR lpsz);
    const CString& operator+=(char ch);
    void Append(LPCSTR lpsz) { *this += lpsz; }
    void Append(LPCSTR lpch, int nLength);
    void AppendChar(char ch) { *this += ch; }

    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;
    int CollateNoCase(LPCSTR lpsz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;
    // Next token after iStart, skipping leading delimiters; iStart becomes -1
    // when no token is left.
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR lpszTargets);
    CString& Trim() { TrimRight(); return TrimLeft(); }
    CString& Trim(char chTarget) { TrimRight(chTarget); return TrimLeft(chTarget); }
    CString& Trim(LPCSTR lpszTargets) { TrimRight(lpszTargets); return TrimLeft(lpszTargets); }

    // Each returns the number of replacements or removals.
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char chRemove);
    // Each returns the new length.
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    int Find(char ch) const { return Find(ch, 0); }
    int Find(char ch, int nStart) const;
    int Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }
    int Find(LPCSTR lpszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // A CString argument must be cast to LPCSTR: passed whole through
    // "..." it would arrive as a reference to a copy (the compiler warns
    // for literal formats).
    void Format(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
    void Format(UINT nFormatID, ...);
    void FormatV(LPCSTR lpszFormat, va_list argList);
    void AppendFormat(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 2, 3)));

    // Loads the string from the resource module's string table; FALSE and
    // an empty string when there is none.
    BOOL LoadString(UINT nID);

    LPSTR GetBuffer();
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBufferSetLength(int nNewLength);
    // nNewLength -1 takes the length up to the first null character.
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra();

private:
    struct Data
    {
        int nDataLength;
        int nAllocLength;
        char* chars() { return (char*)(this + 1); }
    };

    Data* GetData() const { return ((Data*)m_pchData) - 1; }
    BOOL IsShared() const;
    void Init();
    void Release();
    BOOL AllocBuffer(int nLen);
    void AssignCopy(int nSrcLen, LPCSTR lpszSrcData);
    void ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData);
    void SetLength(int nLength);
    BOOL Reserve(int nLen);
    void TakeBuffer(CString& strOther);

    LPSTR m_pchData;
};

CString AFXAPI operator+(const CString& string1, const CString& string2);
CString AFXAPI operator+(const CString& string, char ch);
CString AFXAPI operator+(char ch, const CString& string);
CString AFXAPI operator+(const CString& string, LPCSTR lpsz);
CString AFXAPI operator+(LPCSTR lpsz, const CString& string);

inline bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
inline bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
inline bool operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
inline bool operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }
