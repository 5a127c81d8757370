/*
 * Keeps a file's bytes in one memory block with separate sizes for the block and the content.
 * Write and SetLength make room through GrowFile and clear any gap past the old end, while Seek
 * only moves the position, even beyond the end. m_bAutoDelete tells whether the block is the
 * file's own to free.
 */
#include "framework/CMemFile.h"
#include <stdlib.h>

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Reset();
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    // Must come first: Attach calls Close, which reads m_bAutoDelete and m_lpBuffer.
    Reset();
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Reset()
{
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_lpBuffer = NULL;
    m_bAutoDelete = TRUE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Close();
    m_nGrowBytes = nGrowBytes;
    m_nBufferSize = lpBuffer != NULL ? nBufferSize : 0;
    // A 100-byte block attached with grow size 0 is a file of 100 bytes; with grow size 50 it is
    // an empty file with room for 100.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    Reset();
    return lpBuffer;
}

void CMemFile::Close()
{
    if (m_bAutoDelete)
        free(m_lpBuffer);
    Reset();
}

BOOL CMemFile::GrowFile(SIZE_T nNewLen)
{
    if (nNewLen <= m_nBufferSize)
        return TRUE;
    if (m_nGrowBytes == 0)
        return FALSE;
    SIZE_T nNewBufferSize = m_nBufferSize;
    // Grows in whole steps: from 1024 with step 1024, a need of 3000 gives 3072. The test inside
    // stops the sum from wrapping.
    while (nNewBufferSize < nNewLen)
    {
        if (nNewBufferSize > ((SIZE_T)-1) - m_nGrowBytes)
            return FALSE;
        nNewBufferSize += m_nGrowBytes;
    }
    BYTE* lpNew = (BYTE*)malloc(nNewBufferSize);
    if (lpNew == NULL)
        return FALSE;
    if (m_nFileSize > 0)
        memcpy(lpNew, m_lpBuffer, m_nFileSize);
    // An attached block is left to its owner; from here on the file works in its own copy.
    if (m_bAutoDelete)
        free(m_lpBuffer);
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
    m_bAutoDelete = TRUE;
    return TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // After a seek past the end this returns 0, and the subtraction below cannot wrap.
    if (m_nPosition >= m_nFileSize || lpBuf == NULL)
        return 0;
    SIZE_T nAvail = m_nFileSize - m_nPosition;
    UINT nRead = nCount < nAvail ? nCount : (UINT)nAvail;
    memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

BOOL CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return TRUE;
    if (lpBuf == NULL || m_nPosition > ((SIZE_T)-1) - nCount)
        return FALSE;
    SIZE_T nEnd = m_nPosition + nCount;
    if (!GrowFile(nEnd))
        return FALSE;
    // A write after a seek beyond the end leaves no stale bytes in the gap.
    if (m_nPosition > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (nEnd > m_nFileSize)
        m_nFileSize = nEnd;
    return TRUE;
}

LONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Any origin other than begin or end counts from the current position.
    LONGLONG lBase = nFrom == begin ? 0 : (nFrom == end ? (LONGLONG)m_nFileSize : (LONGLONG)m_nPosition);
    LONGLONG lNew = lBase + lOff;
    if (lNew < 0 || (ULONGLONG)lNew > (SIZE_T)-1)
        return -1;
    m_nPosition = (SIZE_T)lNew;
    return lNew;
}

BOOL CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > (SIZE_T)-1 || !GrowFile((SIZE_T)dwNewLen))
        return FALSE;
    if (dwNewLen > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, (SIZE_T)dwNewLen - m_nFileSize);
    m_nFileSize = (SIZE_T)dwNewLen;
    // Shrinking keeps the block but pulls the position back to the new end.
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
    return TRUE;
}
