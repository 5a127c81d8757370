/*
 * Assembles bytes and bit fields in one growing block. Bit writes fill the last byte from its top
 * bit down, with m_nBitPos as the shared cursor, and byte writes first close a byte that is partly
 * filled. Growth goes through Reserve, whose failure sticks until Reset, so a caller can write a
 * whole body and ask IsValid once at the end. The rectangle and matrix writers are built on
 * WriteSignedFields, which finds the common width before it writes the values.
 */
#include "editor/export/SwfTagBuffer.h"

#include <stdlib.h>
#include <string.h>

SwfTagBuffer::SwfTagBuffer()
    : m_pData(nullptr), m_nSize(0), m_nCapacity(0), m_nBitPos(0), m_bFailed(false)
{
}

SwfTagBuffer::~SwfTagBuffer()
{
    free(m_pData);
}

void SwfTagBuffer::Reset()
{
    m_nSize = 0;
    m_nBitPos = 0;
    m_bFailed = false;
}

bool SwfTagBuffer::Reserve(int extra)
{
    if (m_bFailed)
        return false;
    if (m_nSize + extra <= m_nCapacity)
        return true;
    // The capacity doubles from at least 256: with 250 bytes held and 300 more wanted, it goes
    // from 256 over 512 to 1024.
    int capacity = m_nCapacity < 256 ? 256 : m_nCapacity;
    while (capacity < m_nSize + extra)
        capacity *= 2;
    // The result is kept apart from m_pData, because a failed realloc leaves the old block
    // allocated and the destructor must still free it.
    unsigned char* data = (unsigned char*)realloc(m_pData, capacity);
    if (!data)
    {
        m_bFailed = true;
        return false;
    }
    m_pData = data;
    m_nCapacity = capacity;
    return true;
}

void SwfTagBuffer::WriteByte(int value)
{
    AlignByte();
    if (!Reserve(1))
        return;
    m_pData[m_nSize++] = (unsigned char)value;
}

void SwfTagBuffer::WriteU16(int value)
{
    WriteByte(value & 0xFF);
    WriteByte((value >> 8) & 0xFF);
}

void SwfTagBuffer::WriteU32(unsigned long value)
{
    WriteU16((int)(value & 0xFFFF));
    WriteU16((int)((value >> 16) & 0xFFFF));
}

void SwfTagBuffer::WriteBytes(const void* data, int size)
{
    AlignByte();
    if (size <= 0 || !Reserve(size))
        return;
    memcpy(m_pData + m_nSize, data, size);
    m_nSize += size;
}

void SwfTagBuffer::WriteBits(long value, int count)
{
    for (int bit = count - 1; bit >= 0; --bit)
    {
        // Position 0 means that no byte is open. The new byte starts as zero, since the bits are
        // only OR-ed in.
        if (m_nBitPos == 0)
        {
            if (!Reserve(1))
                return;
            m_pData[m_nSize++] = 0;
        }
        // Writing the value 5 in 3 bits to a new byte sets 0x80 and 0x20, which gives 0xA0 and
        // leaves position 3.
        if ((value >> bit) & 1)
            m_pData[m_nSize - 1] |= (unsigned char)(0x80 >> m_nBitPos);
        m_nBitPos = (m_nBitPos + 1) & 7;
    }
}

void SwfTagBuffer::AlignByte()
{
    // Nothing needs to be written: the unused bits are already zero, and position 0 makes the next
    // bit open a new byte.
    m_nBitPos = 0;
}

int SwfTagBuffer::BitsFor(long value)
{
    // The sign is counted apart from the magnitude: 0 takes 1 bit, 12800 takes 14 + 1 = 15, and -4
    // takes 3 + 1 = 4.
    unsigned long magnitude = value < 0 ? (unsigned long)(-value) : (unsigned long)value;
    int length = 0;
    while (magnitude)
    {
        ++length;
        magnitude >>= 1;
    }
    return length + 1;
}

int SwfTagBuffer::WidestBits(const long* values, int count)
{
    int bits = 0;
    for (int i = 0; i < count; ++i)
        if (BitsFor(values[i]) > bits)
            bits = BitsFor(values[i]);
    return bits;
}

int SwfTagBuffer::BitsForRect(const SwfRect& rect)
{
    const long values[4] = { rect.xMin, rect.xMax, rect.yMin, rect.yMax };
    return WidestBits(values, 4);
}

void SwfTagBuffer::WriteSignedFields(const long* values, int count)
{
    // The width must fit the 5-bit field in front of the values, so no value may need more than 31
    // bits.
    const int bits = WidestBits(values, count);
    WriteBits(bits, 5);
    for (int i = 0; i < count; ++i)
        WriteBits(values[i], bits);
}

void SwfTagBuffer::WriteRect(const SwfRect& rect)
{
    const long values[4] = { rect.xMin, rect.xMax, rect.yMin, rect.yMax };
    AlignByte();
    WriteSignedFields(values, 4);
    AlignByte();
}

void SwfTagBuffer::WriteMatrix(const SwfMatrix& matrix)
{
    AlignByte();
    const bool hasScale = matrix.scaleX != 1.0 || matrix.scaleY != 1.0;
    WriteBits(hasScale ? 1 : 0, 1);
    if (hasScale)
    {
        // The factors are stored as 16.16 fixed point: 20.0 becomes 1310720, which needs 22 bits.
        const long scale[2] = { (long)(matrix.scaleX * 65536.0), (long)(matrix.scaleY * 65536.0) };
        WriteSignedFields(scale, 2);
    }
    const bool hasRotate = matrix.rotate0 != 0.0 || matrix.rotate1 != 0.0;
    WriteBits(hasRotate ? 1 : 0, 1);
    if (hasRotate)
    {
        const long rotate[2] = { (long)(matrix.rotate0 * 65536.0), (long)(matrix.rotate1 * 65536.0) };
        WriteSignedFields(rotate, 2);
    }
    // The translation has no flag and is always written; for 0, 0 it is a width of 1 and two zero
    // bits.
    const long translate[2] = { matrix.translateX, matrix.translateY };
    WriteSignedFields(translate, 2);
    AlignByte();
}

void SwfTagBuffer::WriteRectShapeRecords(int width, int height, int bits)
{
    AlignByte();
    WriteBits(1, 4);            // fill index bits
    WriteBits(0, 4);            // line index bits

    // Style change: only the right-hand fill changes, to style 1.
    WriteBits(0, 1);            // not an edge
    WriteBits(0, 1);            // no new styles
    WriteBits(0, 1);            // line style unchanged
    WriteBits(1, 1);            // fill style 1 set
    WriteBits(0, 1);            // fill style 0 unchanged
    WriteBits(0, 1);            // no move
    // The new fill index, in the single bit that the first field of this record list declared.
    WriteBits(1, 1);

    // Clockwise on screen: right, down, left, up.
    const long deltas[4] = { width, height, -width, -height };
    for (int edge = 0; edge < 4; ++edge)
    {
        WriteBits(1, 1);        // edge
        WriteBits(1, 1);        // straight
        // The width is stored less 2 in 4 bits, so it must lie between 2 and 17; 15 is stored as
        // 13.
        WriteBits(bits - 2, 4);
        WriteBits(0, 1);        // not a general line
        WriteBits(edge & 1, 1); // vertical for the odd edges
        WriteBits(deltas[edge], bits);
    }

    WriteBits(0, 6);            // end of shape
    AlignByte();
}
