/*
 * Decodes one TIFF strip piece by piece, so that a caller can take a strip in several reads or
 * merely count what it yields. Begin points the reader at a strip and resets its state; each Read
 * then goes on from where the last one stopped, even in the middle of a run or an LZW string. An
 * error stays set until the next Begin. The LZW table and the zlib state live in the object and
 * are reused from strip to strip.
 */
#include "imaging/TiffStripReader.h"
#include "imaging/ImagingConst.h"
#include "imaging/WorkMemory.h"
#include <string.h>

namespace
{
const int kLzwClear = 256, kLzwEnd = 257;

// zlib's tables are the reader's working memory like any other.
voidpf ZlibAllocate(voidpf, uInt items, uInt size)
{
    // Tested by division because the product could wrap where size_t has 32 bits. Z_NULL makes
    // zlib report Z_MEM_ERROR, which the reader turns into IMG_ERR_NO_MEMORY.
    if (size != 0 && items > (size_t)-1 / size)
        return Z_NULL;
    return WorkMemory::Allocate((size_t)items * size);
}

void ZlibFree(voidpf, voidpf block)
{
    WorkMemory::Free(block);
}
}

// Must accept the same schemes as the switch in Begin; Decode relies on it to refuse a file before
// any strip is started.
bool TiffStripReader::Reads(unsigned int compression)
{
    return compression == kCompressionNone || compression == kCompressionLzw || compression == kCompressionDeflate ||
           compression == kCompressionDeflateOld || compression == kCompressionPackBits;
}

// Starts with an error set, so a Read before the first Begin returns -1.
TiffStripReader::TiffStripReader()
    : m_nCompression(kCompressionNone),
      m_pSrc(nullptr),
      m_nSize(0),
      m_nPos(0),
      m_nError(IMG_ERR_FILE_CORRUPT),
      m_bEnded(true),
      m_nRunLeft(0),
      m_bRunRepeats(false),
      m_nRunValue(0),
      m_nWidth(9),
      m_nNext(258),
      m_nOld(-1),
      m_nBits(0),
      m_nBitCount(0),
      m_nEmit(0),
      m_bEmitPlusFirst(false),
      m_nStringLength(0),
      m_nStringDone(0),
      m_bZlibReady(false)
{
    // The single-byte strings are set once for the object's life: NextLzwCode adds entries from
    // 258 upwards, so neither Begin nor a clear code has to restore them.
    for (int i = 0; i < 256; ++i)
    {
        m_Prefix[i] = 0;
        m_Suffix[i] = (unsigned char)i;
        m_First[i] = (unsigned char)i;
        m_Length[i] = 1;
    }
    memset(&m_Zlib, 0, sizeof(m_Zlib));
}

TiffStripReader::~TiffStripReader()
{
    if (m_bZlibReady)
        inflateEnd(&m_Zlib);
}

// Keeps the pointer without copying, so src must stay valid until the last Read of the strip.
int TiffStripReader::Begin(unsigned int compression, const unsigned char* src, size_t size)
{
    m_nCompression = compression;
    m_pSrc = src;
    m_nSize = size;
    m_nPos = 0;
    m_nError = 0;
    m_bEnded = false;
    m_nRunLeft = 0;
    m_nWidth = 9;
    m_nNext = 258;
    m_nOld = -1;
    m_nBits = 0;
    m_nBitCount = 0;
    m_nStringLength = m_nStringDone = 0;
    switch (compression)
    {
    case kCompressionNone:
    case kCompressionPackBits:
        return IMG_SUCCESS;
    case kCompressionLzw:
        // LZW data normally opens with the clear code 256 in nine bits, high bit first: bytes
        // 0x80, 0x00. With the bits reversed it shows as 0x00, 0x01, which is what this test
        // finds.
        if (size >= 2 && src[0] == 0 && (src[1] & 1))
            m_nError = IMG_ERR_FILE_CORRUPT;   // the old, bit-reversed variant
        return m_nError ? m_nError : IMG_SUCCESS;
    case kCompressionDeflate:
    case kCompressionDeflateOld:
        break;
    default:
        return m_nError = IMG_ERR_FILE_CORRUPT;
    }
    // One decompressor serves every strip of a file: its tables are made once.
    int rc = Z_OK;
    if (m_bZlibReady)
        rc = inflateReset(&m_Zlib);
    else
    {
        memset(&m_Zlib, 0, sizeof(m_Zlib));
        m_Zlib.zalloc = &ZlibAllocate;
        m_Zlib.zfree = &ZlibFree;
        rc = inflateInit(&m_Zlib);
        // Set only on success, as it decides between reset and init here and whether the
        // destructor calls inflateEnd.
        m_bZlibReady = rc == Z_OK;
    }
    if (rc != Z_OK)
        return m_nError = rc == Z_MEM_ERROR ? IMG_ERR_NO_MEMORY : IMG_ERR_FILE_CORRUPT;
    m_Zlib.next_in = (Bytef*)src;
    m_Zlib.avail_in = (uInt)size;   // a file is at most 512 MB
    return IMG_SUCCESS;
}

long TiffStripReader::Fail(int error)
{
    m_nError = error;
    return -1;
}

// Returns fewer bytes than count when the strip's data ends, and -1 on damage. A null dst advances
// the state just the same but stores nothing.
long TiffStripReader::Read(unsigned char* dst, size_t count)
{
    if (m_nError)
        return -1;
    switch (m_nCompression)
    {
    case kCompressionNone: return ReadPlain(dst, count);
    case kCompressionPackBits: return ReadPackBits(dst, count);
    case kCompressionLzw: return ReadLzw(dst, count);
    default: return ReadDeflate(dst, count);
    }
}

long TiffStripReader::ReadPlain(unsigned char* dst, size_t count)
{
    size_t n = m_nSize - m_nPos < count ? m_nSize - m_nPos : count;
    if (dst)
        memcpy(dst, m_pSrc + m_nPos, n);
    m_nPos += n;
    return (long)n;
}

long TiffStripReader::ReadPackBits(unsigned char* dst, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        if (m_nRunLeft == 0)
        {
            if (m_nPos >= m_nSize)
                break;
            // The signed header byte gives the run: 0 to 127 means n + 1 literal bytes, -1 to -127
            // one byte repeated 1 - n times, and -128 nothing. So 0xFE (-2) repeats the next byte
            // 3 times.
            int n = (signed char)m_pSrc[m_nPos++];
            if (n >= 0)
            {
                // A literal run cut short by the end of the strip is damage.
                m_nRunLeft = (size_t)n + 1;
                m_bRunRepeats = false;
                // Checking the whole run here lets the copy below go without a bounds test, also
                // when later calls finish the run.
                if (m_nSize - m_nPos < m_nRunLeft)
                    return Fail(IMG_ERR_FILE_CORRUPT);
            }
            else if (n != -128)
            {
                if (m_nPos >= m_nSize)
                    return Fail(IMG_ERR_FILE_CORRUPT);
                m_nRunValue = m_pSrc[m_nPos++];
                m_nRunLeft = (size_t)(1 - n);
                m_bRunRepeats = true;
            }
            continue;
        }
        // A run longer than the room left stays in m_nRunLeft for the next call.
        size_t n = m_nRunLeft < count - done ? m_nRunLeft : count - done;
        if (m_bRunRepeats)
        {
            if (dst)
                memset(dst + done, m_nRunValue, n);
        }
        else
        {
            if (dst)
                memcpy(dst + done, m_pSrc + m_nPos, n);
            m_nPos += n;
        }
        m_nRunLeft -= n;
        done += n;
    }
    return (long)done;
}

// Takes the next code that stands for a string, sets that string up for ReadLzw and extends the
// table. False means the end or an error; m_nError tells which.
bool TiffStripReader::NextLzwCode()
{
    for (;;)
    {
        while (m_nBitCount < m_nWidth)
        {
            if (m_nPos >= m_nSize)
            {
                m_bEnded = true;   // no end code: take what there is
                return false;
            }
            m_nBits = (m_nBits << 8) | m_pSrc[m_nPos++];
            m_nBitCount += 8;
        }
        // Codes are packed high bit first, so the oldest unread bits are on top; the mask drops
        // bits already used.
        int code = (int)((m_nBits >> (m_nBitCount - m_nWidth)) & ((1u << m_nWidth) - 1));
        m_nBitCount -= m_nWidth;
        if (code == kLzwEnd)
        {
            m_bEnded = true;
            return false;
        }
        if (code == kLzwClear)
        {
            m_nWidth = 9;
            m_nNext = 258;
            m_nOld = -1;
            continue;
        }
        // The first code after a clear must be a plain byte, as there is no previous string. Later
        // codes may reach at most the entry about to be made.
        if (m_nOld < 0 ? code > 255 : code > m_nNext)
        {
            Fail(IMG_ERR_FILE_CORRUPT);
            return false;
        }
        // A code not yet in the table (code == next) stands for old's string plus its own
        // first byte.
        m_bEmitPlusFirst = m_nOld >= 0 && code == m_nNext;
        m_nEmit = m_bEmitPlusFirst ? m_nOld : code;
        m_nStringLength = (size_t)m_Length[m_nEmit] + (m_bEmitPlusFirst ? 1 : 0);
        m_nStringDone = 0;
        // The new entry is the previous string plus the first byte of this one. After codes 65 and
        // 66, entry 258 has prefix 65 and suffix 66, so it spells "AB".
        if (m_nOld >= 0 && m_nNext < kLzwTable)
        {
            m_Prefix[m_nNext] = (unsigned short)m_nOld;
            m_Suffix[m_nNext] = m_First[m_nEmit];
            m_First[m_nNext] = m_First[m_nOld];
            m_Length[m_nNext] = (unsigned short)(m_Length[m_nOld] + 1);
            ++m_nNext;
        }
        // TIFF widens codes one entry early: 10-bit codes begin when the next free entry is 511,
        // not 512. The width stops at 12.
        if (m_nNext >= (1 << m_nWidth) - 1 && m_nWidth < 12)
            ++m_nWidth;
        m_nOld = code;
        return true;
    }
}

// Writes bytes from up to, but not including, to of the current string, with dst standing for byte
// from.
void TiffStripReader::WriteLzwString(unsigned char* dst, size_t from, size_t to) const
{
    // The table holds each string back to front: its last byte, then its prefix's.
    size_t length = m_Length[m_nEmit];
    if (m_bEmitPlusFirst && to > length)
        dst[length - from] = m_First[m_nEmit];
    int c = m_nEmit;
    // The walk has to start at the string's end even when the piece wanted lies earlier, because
    // the links lead only backwards. Bytes at or after to are passed over.
    for (size_t k = length; k-- > from;)
    {
        if (k < to)
            dst[k - from] = m_Suffix[c];
        c = m_Prefix[c];
    }
}

long TiffStripReader::ReadLzw(unsigned char* dst, size_t count)
{
    size_t done = 0;
    while (done < count)
    {
        // A new code is fetched only when the current string is used up, so a string cut by one
        // call is finished by the next.
        if (m_nStringDone == m_nStringLength && (m_bEnded || !NextLzwCode()))
        {
            if (m_nError)
                return -1;
            break;
        }
        size_t n = m_nStringLength - m_nStringDone;
        if (n > count - done)
            n = count - done;
        if (dst)
            WriteLzwString(dst + done, m_nStringDone, m_nStringDone + n);
        m_nStringDone += n;
        done += n;
    }
    return (long)done;
}

long TiffStripReader::ReadDeflate(unsigned char* dst, size_t count)
{
    // Without a destination the output runs through a small window and is only counted.
    unsigned char window[16384];
    size_t done = 0;
    while (done < count && !m_bEnded)
    {
        size_t room = count - done;
        // Only the counting pass is limited to the window; each round overwrites it.
        if (!dst && room > sizeof(window))
            room = sizeof(window);
        m_Zlib.next_out = dst ? dst + done : window;
        m_Zlib.avail_out = (uInt)room;
        int rc = inflate(&m_Zlib, Z_NO_FLUSH);
        done += room - m_Zlib.avail_out;
        // The stream may end before count is reached. The short count is returned as it is, and
        // the callers in the codec compare it with what they need.
        if (rc == Z_STREAM_END)
            m_bEnded = true;
        else if (rc == Z_MEM_ERROR)
            return Fail(IMG_ERR_NO_MEMORY);
        else if (rc != Z_OK || m_Zlib.avail_out != 0)
            return Fail(IMG_ERR_FILE_CORRUPT);   // damage, or input used up: the stream stops early
    }
    return (long)done;
}
