#pragma once
// Compresses one 24-bit frame to a baseline JPEG datastream in memory. The output
// buffer grows as the datastream needs, so frames of any size (1 x 1 included)
// compress without overrunning it. A library error ends the call with false and
// the library's message instead of ending the program.

class JpegMemoryEncoder
{
public:
    JpegMemoryEncoder();
    ~JpegMemoryEncoder();

    // Pixels are blue, green, red; row y starts at topRow + y * stride (a negative
    // stride walks a bottom-up image). With withTables a tables-only datastream is
    // made first. The image datastream always holds its tables too.
    bool Encode(const unsigned char* topRow, long stride, int width, int height, int quality,
                bool withTables);

    const unsigned char* TablesData() const { return m_Tables.pData; }
    int TablesSize() const { return (int)m_Tables.nLength; }
    const unsigned char* ImageData() const { return m_Image.pData; }
    int ImageSize() const { return (int)m_Image.nLength; }
    const char* ErrorText() const { return m_szError; }

    // The growing output of one datastream (shared with the destination manager).
    struct OutBuffer
    {
        unsigned char* pData = nullptr;
        unsigned long nCapacity = 0;
        unsigned long nLength = 0;
    };

private:
    OutBuffer m_Tables;
    OutBuffer m_Image;
    OutBuffer m_Row;        // one RGB scanline (its length unused)
    char m_szError[200];

    JpegMemoryEncoder(const JpegMemoryEncoder&) = delete;
    JpegMemoryEncoder& operator=(const JpegMemoryEncoder&) = delete;
};
