// Stream in a block of memory that grows in steps of the grow size. A
// block given to Attach stays the caller's; when such a file has to grow,
// its bytes move to a block of the file's own.
#pragma once
#include "framework/CFile.h"

class CMemFile : public CFile
{
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // With nGrowBytes 0 the block's bytes are the file's content and the
    // file cannot grow; otherwise the file starts empty in the block.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile();

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // The block (now the caller's, to free with free() when the file made
    // it) and an empty file.
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    LONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    BOOL SetLength(ULONGLONG dwNewLen);
    void Close() override;

private:
    BOOL GrowFile(SIZE_T nNewLen);
    // An empty file of its own; the grow size stays.
    void Reset();

    UINT m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};
