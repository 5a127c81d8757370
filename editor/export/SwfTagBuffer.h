#pragma once
// A growing byte buffer in which one SWF tag body (or the file header's RECT) is
// assembled: bytes and little-endian integers, and bit fields written most
// significant bit first.

struct SwfRect
{
    int xMin, xMax, yMin, yMax;   // twips
};

struct SwfMatrix
{
    double scaleX, scaleY;        // 1.0 = no scale
    double rotate0, rotate1;      // 0 = no rotation
    int translateX, translateY;   // twips
};

class SwfTagBuffer
{
public:
    SwfTagBuffer();
    ~SwfTagBuffer();

    // Empties the buffer; keeps its memory.
    void Reset();
    // False once any growth failed; everything written after that is dropped.
    bool IsValid() const { return !m_bFailed; }

    void WriteByte(int value);
    void WriteU16(int value);
    void WriteU32(unsigned long value);
    void WriteBytes(const void* data, int size);

    // The low `count` bits of value, most significant first (two's complement for
    // negative values).
    void WriteBits(long value, int count);
    // Pads the bit field being written to a whole byte.
    void AlignByte();

    void WriteRect(const SwfRect& rect);
    void WriteMatrix(const SwfMatrix& matrix);
    // A rectangle outline of w x h twips filled with fill style 1, for a shape whose
    // bounds need `bits` bits a coordinate.
    void WriteRectShapeRecords(int width, int height, int bits);

    const unsigned char* Data() const { return m_pData; }
    int Size() const { return m_nSize; }

    // Bits a signed field needs for the value: 1 + the magnitude's bit length.
    static int BitsFor(long value);
    // Bits for the widest of four values (a RECT).
    static int BitsForRect(const SwfRect& rect);

private:
    bool Reserve(int extra);
    // A 5-bit width, then every value in that width: the layout of the RECT and MATRIX fields.
    void WriteSignedFields(const long* values, int count);
    static int WidestBits(const long* values, int count);

    unsigned char* m_pData;
    int m_nSize;
    int m_nCapacity;
    int m_nBitPos;          // bits already used in the last byte, 0..7
    bool m_bFailed;

    SwfTagBuffer(const SwfTagBuffer&) = delete;
    SwfTagBuffer& operator=(const SwfTagBuffer&) = delete;
};
