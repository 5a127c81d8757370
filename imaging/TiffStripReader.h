#pragma once
#include <stddef.h>
#include <zlib.h>

// One strip of a TIFF file decompressed a piece at a time: uncompressed, PackBits, LZW or
// Deflate. The decompressor's state is kept between reads, so a strip of any size is read
// through a buffer of a few rows, and only measured (decoded, nothing kept) without one.
class TiffStripReader
{
public:
    // The compressions read, by the file's numbers.
    enum
    {
        kCompressionNone = 1,
        kCompressionLzw = 5,
        kCompressionDeflate = 8,
        kCompressionDeflateOld = 32946,
        kCompressionPackBits = 32773
    };
    static bool Reads(unsigned int compression);

    TiffStripReader();
    ~TiffStripReader();

    // Starts on the strip of size bytes at src in the given compression (the file's number).
    // Returns IMG_SUCCESS, or IMG_ERR_NO_MEMORY when the decompressor's memory cannot be had.
    int Begin(unsigned int compression, const unsigned char* src, size_t size);
    // The strip's next count bytes (at most 1 GiB) into dst, or decoded and dropped when dst is
    // null. Returns the count produced, fewer only where the strip ends, or -1 when the stream
    // is damaged or the decompressor's memory ran out (Error says which); every later read of
    // the strip gives -1 too.
    long Read(unsigned char* dst, size_t count);
    // IMG_ERR_FILE_CORRUPT or IMG_ERR_NO_MEMORY after a failed Begin or Read.
    int Error() const { return m_nError; }

private:
    TiffStripReader(const TiffStripReader&);
    TiffStripReader& operator=(const TiffStripReader&);

    long Fail(int error);
    long ReadPlain(unsigned char* dst, size_t count);
    long ReadPackBits(unsigned char* dst, size_t count);
    long ReadLzw(unsigned char* dst, size_t count);
    long ReadDeflate(unsigned char* dst, size_t count);
    // Decodes the next LZW code into the table; false at the end of the stream or on damage
    // (m_nError set). Sets the string to emit: m_nEmit and whether its first byte follows it.
    bool NextLzwCode();
    // Writes the current string's bytes [from, to) to dst.
    void WriteLzwString(unsigned char* dst, size_t from, size_t to) const;

    enum { kLzwTable = 4096 };

    unsigned int m_nCompression;
    const unsigned char* m_pSrc;
    size_t m_nSize;
    size_t m_nPos;   // input bytes used
    int m_nError;
    bool m_bEnded;   // the stream ended (end code, end of input or Deflate's stream end)

    // PackBits: the run under way, cut by the end of the previous read.
    size_t m_nRunLeft;
    bool m_bRunRepeats;
    unsigned char m_nRunValue;

    // LZW: the table, the code reader, and the string of the last code, of which m_nStringDone
    // bytes are written.
    unsigned short m_Prefix[kLzwTable];
    unsigned char m_Suffix[kLzwTable];
    unsigned char m_First[kLzwTable];   // each string's first byte, so no output is read back
    unsigned short m_Length[kLzwTable];
    int m_nWidth, m_nNext, m_nOld;
    unsigned int m_nBits;
    int m_nBitCount;
    int m_nEmit;                // the code whose string is written
    bool m_bEmitPlusFirst;      // ... followed by its own first byte (a code not yet in the table)
    size_t m_nStringLength, m_nStringDone;

    // Deflate.
    z_stream m_Zlib;
    bool m_bZlibReady;
};
