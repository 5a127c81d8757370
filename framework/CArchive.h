// Binary archive over a stream in the framework's layout: little-endian
// values of their natural size and length-prefixed strings. There are no
// exceptions: a short read, a failed write or a damaged string length sets
// a sticky error (IsError) and reads then yield zeros and empty strings.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CFile.h"
#include "framework/CString.h"

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // The buffer arguments are accepted for compatibility: the archive
    // passes every value straight to the stream.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive() { Close(); }

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }
    BOOL IsError() const { return m_bError; }
    // TRUE when a loading archive has no bytes left.
    BOOL IsBufferEmpty() const;

    // Bytes read, short at the end of the stream (not an error by itself).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort() { m_pFile = NULL; }

    void WriteCountedString(const CString& str);   // the archive string form
    BOOL ReadCountedString(CString& str);

    CArchive& operator<<(BYTE by) { return Put(&by, sizeof by); }
    CArchive& operator<<(char ch) { return Put(&ch, sizeof ch); }
    CArchive& operator<<(bool b) { BYTE by = b ? 1 : 0; return Put(&by, sizeof by); }
    CArchive& operator<<(WORD w) { return Put(&w, sizeof w); }
    CArchive& operator<<(short w) { return Put(&w, sizeof w); }
    CArchive& operator<<(int i) { return Put(&i, sizeof i); }
    CArchive& operator<<(UINT u) { return Put(&u, sizeof u); }
    CArchive& operator<<(LONG l) { return Put(&l, sizeof l); }
    CArchive& operator<<(DWORD dw) { return Put(&dw, sizeof dw); }
    CArchive& operator<<(LONGLONG l) { return Put(&l, sizeof l); }
    CArchive& operator<<(ULONGLONG l) { return Put(&l, sizeof l); }
    CArchive& operator<<(float f) { return Put(&f, sizeof f); }
    CArchive& operator<<(double d) { return Put(&d, sizeof d); }

    CArchive& operator>>(BYTE& by) { return Get(&by, sizeof by); }
    CArchive& operator>>(char& ch) { return Get(&ch, sizeof ch); }
    CArchive& operator>>(bool& b) { BYTE by; Get(&by, sizeof by); b = by != 0; return *this; }
    CArchive& operator>>(WORD& w) { return Get(&w, sizeof w); }
    CArchive& operator>>(short& w) { return Get(&w, sizeof w); }
    CArchive& operator>>(int& i) { return Get(&i, sizeof i); }
    CArchive& operator>>(UINT& u) { return Get(&u, sizeof u); }
    CArchive& operator>>(LONG& l) { return Get(&l, sizeof l); }
    CArchive& operator>>(DWORD& dw) { return Get(&dw, sizeof dw); }
    CArchive& operator>>(LONGLONG& l) { return Get(&l, sizeof l); }
    CArchive& operator>>(ULONGLONG& l) { return Get(&l, sizeof l); }
    CArchive& operator>>(float& f) { return Get(&f, sizeof f); }
    CArchive& operator>>(double& d) { return Get(&d, sizeof d); }

private:
    CArchive& Put(const void* p, UINT n) { Write(p, n); return *this; }
    // Reads exactly n bytes or sets the error and zeroes the value.
    CArchive& Get(void* p, UINT n);

    CFile* m_pFile;
    BOOL m_bLoading;
    BOOL m_bError;
};

inline CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    ar.WriteCountedString(string);
    return ar;
}

inline CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    ar.ReadCountedString(string);
    return ar;
}
