// Byte stream interface that archives work on. The framework's only stream
// is the memory file; program files go through the engine's own wrapper.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"

class CFile : public CObject
{
public:
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    // Number of bytes read, short at the end of the stream.
    virtual UINT Read(void* lpBuf, UINT nCount) = 0;
    // FALSE when the stream cannot take all the bytes (nothing written then).
    virtual BOOL Write(const void* lpBuf, UINT nCount) = 0;
    // The new position, or -1 (the position unchanged) when it would be negative.
    virtual LONGLONG Seek(LONGLONG lOff, UINT nFrom) = 0;
    virtual ULONGLONG GetPosition() const = 0;
    virtual ULONGLONG GetLength() const = 0;
    virtual void Flush() {}
    virtual void Close() {}

    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return (ULONGLONG)Seek(0, end); }
};
