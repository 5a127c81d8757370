/*
 * Moves bytes between memory and a CFile in one direction, fixed at construction by the load bit.
 * Failures collect in m_bError, which nothing here clears: once set, reads return 0 and writes do
 * nothing.
 */
#include "framework/CArchive.h"

CArchive::CArchive(CFile* pFile, UINT nMode, int, void*)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_bError(pFile == NULL)
{
}

BOOL CArchive::IsBufferEmpty() const
{
    return m_pFile == NULL || m_pFile->GetPosition() >= m_pFile->GetLength();
}

// A short read only shows in the returned count; Get turns it into an error.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (m_pFile == NULL || !m_bLoading || m_bError)
        return 0;
    return m_pFile->Read(lpBuf, nMax);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (m_pFile == NULL || m_bLoading || m_bError)
    {
        m_bError = TRUE;
        return;
    }
    if (!m_pFile->Write(lpBuf, nMax))
        m_bError = TRUE;
}

CArchive& CArchive::Get(void* p, UINT n)
{
    if (Read(p, n) != n)
    {
        m_bError = TRUE;
        // Clears a partly read value too, so the caller gets zero, not leftovers.
        memset(p, 0, n);
    }
    return *this;
}

void CArchive::Flush()
{
    if (m_pFile != NULL && !m_bLoading)
        m_pFile->Flush();
}

// Flushes while the pointer is still set, then lets go of the file without closing it.
void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

void CArchive::WriteCountedString(const CString& str)
{
    // Length prefix: one byte below 0xFF, else 0xFF and a 16-bit length
    // below 0xFFFE, else 0xFF, 0xFFFF and a 32-bit length.
    DWORD nLen = (DWORD)str.GetLength();
    // Length 254 is the single byte 0xFE; 255 becomes 0xFF, then 0x00FF. 0xFFFE goes to the 32-bit
    // form because the reader rejects it as a 16-bit length.
    if (nLen < 0xFF)
    {
        *this << (BYTE)nLen;
    }
    else if (nLen < 0xFFFE)
    {
        *this << (BYTE)0xFF;
        *this << (WORD)nLen;
    }
    else
    {
        *this << (BYTE)0xFF;
        *this << (WORD)0xFFFF;
        *this << nLen;
    }
    Write((LPCSTR)str, nLen);
}

BOOL CArchive::ReadCountedString(CString& str)
{
    str.Empty();
    BYTE bLen;
    *this >> bLen;
    DWORD nLen = bLen;
    if (bLen == 0xFF)
    {
        WORD wLen;
        *this >> wLen;
        nLen = wLen;
        if (wLen == 0xFFFE)
            m_bError = TRUE;   // wide-character strings are never written here
        else if (wLen == 0xFFFF)
            *this >> nLen;
    }
    if (m_bError || m_pFile == NULL)
        return FALSE;
    // A damaged length must not make us allocate more than the stream holds.
    ULONGLONG nLeft = m_pFile->GetLength() - m_pFile->GetPosition();
    // A position past the end would wrap the unsigned nLeft to a huge value, hence the first test;
    // the last keeps nLen positive as an int.
    if (m_pFile->GetPosition() > m_pFile->GetLength() || nLen > nLeft || nLen > 0x7FFFFFF0)
    {
        m_bError = TRUE;
        return FALSE;
    }
    if (nLen == 0)
        return TRUE;
    LPSTR p = str.GetBuffer((int)nLen);
    if (p == NULL)
    {
        m_bError = TRUE;
        return FALSE;
    }
    UINT nRead = Read(p, nLen);
    str.ReleaseBuffer((int)nRead);
    if (nRead != nLen)
    {
        m_bError = TRUE;
        str.Empty();
        return FALSE;
    }
    return TRUE;
}
