#pragma once
#include <stddef.h>

// Growable output buffer for the encoders. A failed growth sets a sticky error flag,
// after which appends are ignored, so an encoder checks once at the end. The static
// readers are the decoders' side of the same byte orders; the caller checked the bounds.
class ByteBuffer
{
public:
    static unsigned int ReadLE16(const unsigned char* p) { return p[0] | (p[1] << 8); }
    static unsigned int ReadLE32(const unsigned char* p)
    {
        return p[0] | (p[1] << 8) | (p[2] << 16) | ((unsigned int)p[3] << 24);
    }
    static unsigned int ReadBE16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
    static unsigned int ReadBE32(const unsigned char* p)
    {
        return ((unsigned int)p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }

    ByteBuffer();
    ~ByteBuffer();

    void Append(const void* data, size_t count);
    void AppendByte(unsigned char b);
    void AppendLE16(unsigned int v);
    void AppendLE32(unsigned int v);
    // Overwrites four bytes already appended (offset + 4 within Size).
    void PatchLE32(size_t offset, unsigned int v);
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
