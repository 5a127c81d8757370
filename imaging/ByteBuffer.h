#pragma once
#include <stddef.h>

// Growable output buffer for the encoders. A failed growth sets a sticky error flag,
// after which appends are ignored, so an encoder checks once at the end.
class ByteBuffer
{
public:
    ByteBuffer();
    ~ByteBuffer();

    void Append(const void* data, size_t count);
    void AppendByte(unsigned char b);
    void AppendLE16(unsigned int v);
    void AppendLE32(unsigned int v);
    void AppendBE32(unsigned int v);
    // Overwrites bytes already appended (offset + count within Size).
    void PatchLE32(size_t offset, unsigned int v);
    void PatchBE32(size_t offset, unsigned int v);
    void Clear();
    // For an encoder that fails on its own (no memory for its tables).
    void SetFailed() { m_bFailed = true; }

    bool Failed() const { return m_bFailed; }
    size_t Size() const { return m_nSize; }
    const unsigned char* Data() const { return m_pData; }
    unsigned char* Data() { return m_pData; }

private:
    ByteBuffer(const ByteBuffer&);
    ByteBuffer& operator=(const ByteBuffer&);
    bool Reserve(size_t total);

    unsigned char* m_pData;
    size_t m_nSize;
    size_t m_nCapacity;
    bool m_bFailed;
};
