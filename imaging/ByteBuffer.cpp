/*
 * Keeps encoder output in one heap block that grows on demand. The append methods end in Append,
 * which gets room from Reserve before copying, except that AppendByte stores directly while
 * capacity remains. Growth may move the block, so a pointer from Data holds only until the next
 * append.
 */
#include "imaging/ByteBuffer.h"
#include <stdlib.h>
#include <string.h>

ByteBuffer::ByteBuffer() : m_pData(0), m_nSize(0), m_nCapacity(0), m_bFailed(false)
{
}

ByteBuffer::~ByteBuffer()
{
    free(m_pData);
}

bool ByteBuffer::Reserve(size_t total)
{
    if (m_bFailed)
        return false;
    if (total <= m_nCapacity)
        return true;
    size_t cap = m_nCapacity ? m_nCapacity : 4096;
    // Doubling keeps reallocations rare: a first request for 5000 bytes gives 8192.
    while (cap < total)
    {
        if (cap > ((size_t)-1) / 2)
        {
            m_bFailed = true;
            return false;
        }
        cap *= 2;
    }
    // Held in a separate pointer because a failed realloc leaves the old block allocated, and the
    // destructor must still free it.
    unsigned char* p = (unsigned char*)realloc(m_pData, cap);
    if (!p)
    {
        m_bFailed = true;
        return false;
    }
    m_pData = p;
    m_nCapacity = cap;
    return true;
}

void ByteBuffer::Append(const void* data, size_t count)
{
    if (count == 0)
        return;
    // The first test catches a size_t sum that wrapped round.
    if (m_nSize + count < m_nSize || !Reserve(m_nSize + count))
    {
        m_bFailed = true;
        return;
    }
    memcpy(m_pData + m_nSize, data, count);
    m_nSize += count;
}

void ByteBuffer::AppendByte(unsigned char b)
{
    if (m_nSize < m_nCapacity && !m_bFailed)
    {
        m_pData[m_nSize++] = b;
        return;
    }
    Append(&b, 1);
}

void ByteBuffer::AppendLE16(unsigned int v)
{
    unsigned char b[2] = { (unsigned char)v, (unsigned char)(v >> 8) };
    Append(b, 2);
}

void ByteBuffer::AppendLE32(unsigned int v)
{
    unsigned char b[4] = { (unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                           (unsigned char)(v >> 24) };
    Append(b, 4);
}

void ByteBuffer::PatchLE32(size_t offset, unsigned int v)
{
    if (m_bFailed || offset + 4 > m_nSize)
        return;
    m_pData[offset] = (unsigned char)v;
    m_pData[offset + 1] = (unsigned char)(v >> 8);
    m_pData[offset + 2] = (unsigned char)(v >> 16);
    m_pData[offset + 3] = (unsigned char)(v >> 24);
}

void ByteBuffer::Clear()
{
    // The block and its capacity stay for reuse.
    m_nSize = 0;
    m_bFailed = false;
}
