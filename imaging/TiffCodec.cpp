/*
 * Turns the first directory of a TIFF file into an 8-bit or 24-bit picture, and writes a picture
 * back as an uncompressed TIFF of one strip. Decoding gathers the tags into a TiffImage, checks
 * them, derives a StripLayout, then goes over the strips twice: once to measure that each yields
 * the bytes its rows need, once to convert them through a small buffer. Both passes share one
 * TiffStripReader, restarted for each strip. The helpers repeat few checks, so the order in Decode
 * matters. Encoding lays down the pixels first and the directory last, then patches its offset
 * into the header.
 */
#include "imaging/TiffCodec.h"
#include "imaging/ImageData.h"
#include "imaging/ByteBuffer.h"
#include "imaging/ImagingConst.h"
#include "imaging/TiffStripReader.h"
#include "imaging/WorkMemory.h"
#include <string.h>

namespace
{
enum
{
    kTagWidth = 256,
    kTagHeight = 257,
    kTagBitsPerSample = 258,
    kTagCompression = 259,
    kTagPhotometric = 262,
    kTagStripOffsets = 273,
    kTagSamplesPerPixel = 277,
    kTagRowsPerStrip = 278,
    kTagStripByteCounts = 279,
    kTagXResolution = 282,
    kTagYResolution = 283,
    kTagPlanarConfig = 284,
    kTagResolutionUnit = 296,
    kTagPredictor = 317,
    kTagColorMap = 320,
    kTagTileWidth = 322,
    kTagSampleFormat = 339
};

// The decoded bytes a decode holds at once beside the picture: a few rows, or one when a
// row is larger (at most 512 KB: 32768 pixels of eight 16-bit samples).
const size_t kChunkBytes = 256 * 1024;

// Bounds-checked reading of a TIFF file in either byte order.
struct TiffReader
{
    // Borrowed from the caller of Decode, not copied. U16 and U32 check nothing themselves, so Has
    // must have covered the bytes before either is called.
    const unsigned char* data;
    size_t size;
    bool bigEndian;

    bool Has(size_t offset, size_t count) const
    {
        // Written as a subtraction because offset + count could wrap round for values taken from a
        // damaged file. The first test keeps size - offset from going below zero.
        return offset <= size && count <= size - offset;
    }
    unsigned int U16(size_t o) const
    {
        return bigEndian ? ByteBuffer::ReadBE16(data + o) : ByteBuffer::ReadLE16(data + o);
    }
    unsigned int U32(size_t o) const
    {
        return bigEndian ? ByteBuffer::ReadBE32(data + o) : ByteBuffer::ReadLE32(data + o);
    }
};

// One directory entry, with its values located (inline or at an offset).
struct TiffEntry
{
    unsigned int tag, type, count;
    // Set even when the values fit in the entry itself, so EntryValue reads both forms in the same
    // way.
    size_t valueOffset;   // where the values start in the file
    bool present;
};

// Bytes taken by one value of a TIFF field type; 0 for an unknown type, which makes ReadDirectory
// skip the entry.
int TypeSize(unsigned int type)
{
    switch (type)
    {
    case 1: case 2: case 6: case 7: return 1;   // BYTE, ASCII, SBYTE, UNDEFINED
    case 3: case 8: return 2;                   // SHORT, SSHORT
    case 4: case 9: case 11: return 4;          // LONG, SLONG, FLOAT
    case 5: case 10: case 12: return 8;         // RATIONAL, SRATIONAL, DOUBLE
    default: return 0;
    }
}

// Value i of an integer entry (BYTE, SHORT or LONG); the caller checked the entry.
unsigned int EntryValue(const TiffReader& r, const TiffEntry& e, unsigned int i)
{
    switch (e.type)
    {
    case 1: return r.data[e.valueOffset + i];
    case 3: return r.U16(e.valueOffset + i * 2);
    default: return r.U32(e.valueOffset + i * 4);
    }
}

// Entries of other types leave their field at its default. A width stored as FLOAT, for instance,
// stays 0 and Decode then refuses the file.
bool IsIntegerType(unsigned int type)
{
    return type == 1 || type == 3 || type == 4;
}

// What ReadDirectory gathers. An entry whose present flag is false was missing, empty or of a type
// not accepted for its tag.
struct TiffImage
{
    unsigned int width, height, samples, bits, compression, photometric, rowsPerStrip, planar, predictor;
    TiffEntry stripOffsets, stripCounts, colorMap;
};

// Fills img from the directory at ifd, starting from the defaults for absent tags. It checks that
// the values lie in the file, not that they make sense together: Decode does that afterwards.
int ReadDirectory(const TiffReader& r, size_t ifd, TiffImage* img)
{
    // A directory is a 16-bit entry count followed by entries of 12 bytes: tag, type, value count,
    // then the value or its offset.
    if (!r.Has(ifd, 2))
        return IMG_ERR_FILE_CORRUPT;
    unsigned int count = r.U16(ifd);
    if (!r.Has(ifd + 2, (size_t)count * 12))
        return IMG_ERR_FILE_CORRUPT;
    // Zeroing leaves the width and height at 0 and the three entries not present, which Decode
    // takes as missing tags.
    memset(img, 0, sizeof(*img));
    img->samples = 1;
    img->bits = 1;
    img->compression = TiffStripReader::kCompressionNone;
    // Marks the tag as absent, since 0 is a real value (white is zero). Decode picks a meaning
    // from the sample count.
    img->photometric = 0xFFFF;
    // Without the tag the whole picture is one strip; Decode cuts this down to the height.
    img->rowsPerStrip = 0xFFFFFFFFu;
    img->planar = 1;
    img->predictor = 1;
    unsigned int bitsEach[4] = { 0, 0, 0, 0 };
    bool haveBits = false;
    for (unsigned int i = 0; i < count; ++i)
    {
        size_t o = ifd + 2 + (size_t)i * 12;
        TiffEntry e;
        e.tag = r.U16(o);
        e.type = r.U16(o + 2);
        e.count = r.U32(o + 4);
        e.present = true;
        int typeSize = TypeSize(e.type);
        if (typeSize == 0 || e.count == 0)
            continue;
        // Computed in 64 bits: a count of 0x20000000 with 8-byte values would wrap to 0 in 32 bits
        // and pass as an inline value.
        unsigned long long bytes = (unsigned long long)typeSize * e.count;
        // Values of four bytes or less sit in the entry's last field, longer ones at the offset
        // stored there. One SHORT (2 bytes) is inline; the three SHORTs of an RGB BitsPerSample (6
        // bytes) are not.
        if (bytes <= 4)
            e.valueOffset = o + 8;
        else
            e.valueOffset = r.U32(o + 8);
        // The comparison with the file size comes first so that the cast to size_t cannot cut off
        // high bits where size_t has 32.
        if (bytes > r.size || !r.Has(e.valueOffset, (size_t)bytes))
        {
            // A damaged entry for a tag we need is fatal; others are ignored.
            if (e.tag == kTagStripOffsets || e.tag == kTagStripByteCounts || e.tag == kTagColorMap ||
                e.tag == kTagBitsPerSample)
                return IMG_ERR_FILE_CORRUPT;
            continue;
        }
        bool integer = IsIntegerType(e.type);
        switch (e.tag)
        {
        case kTagWidth: if (integer) img->width = EntryValue(r, e, 0); break;
        case kTagHeight: if (integer) img->height = EntryValue(r, e, 0); break;
        case kTagBitsPerSample:
            if (integer)
            {
                haveBits = true;
                img->bits = EntryValue(r, e, 0);
                // Keeps up to four depths for the comparison after the loop; the sample count may
                // not be known yet, as its tag has a higher number.
                for (unsigned int k = 0; k < e.count && k < 4; ++k)
                    bitsEach[k] = EntryValue(r, e, k);
            }
            break;
        case kTagCompression: if (integer) img->compression = EntryValue(r, e, 0); break;
        case kTagPhotometric: if (integer) img->photometric = EntryValue(r, e, 0); break;
        case kTagSamplesPerPixel: if (integer) img->samples = EntryValue(r, e, 0); break;
        case kTagRowsPerStrip: if (integer) img->rowsPerStrip = EntryValue(r, e, 0); break;
        case kTagPlanarConfig: if (integer) img->planar = EntryValue(r, e, 0); break;
        case kTagPredictor: if (integer) img->predictor = EntryValue(r, e, 0); break;
        case kTagStripOffsets: if (integer) img->stripOffsets = e; break;
        case kTagStripByteCounts: if (integer) img->stripCounts = e; break;
        // Only SHORT is accepted, because Decode takes the high byte of each 16-bit value as the
        // colour.
        case kTagColorMap: if (e.type == 3) img->colorMap = e; break;
        case kTagTileWidth: return IMG_ERR_UNSUPPORTED;   // tiled images
        case kTagSampleFormat:
            if (integer && EntryValue(r, e, 0) != 1)
                return IMG_ERR_UNSUPPORTED;   // floating point or signed samples
            break;
        default: break;
        }
    }
    // The conversion uses a single depth for all samples, so 8, 8, 8 passes while 5, 6, 5 is
    // refused. A zero means no depth was listed for that sample, which is let through.
    if (haveBits)
        for (unsigned int k = 1; k < img->samples && k < 4; ++k)
            if (bitsEach[k] != 0 && bitsEach[k] != img->bits)
                return IMG_ERR_UNSUPPORTED;
    return IMG_SUCCESS;
}

// Undoes horizontal differencing on one row of chunky samples.
void UndoPredictor(unsigned char* row, unsigned int width, unsigned int samples, unsigned int bits, bool bigEndian)
{
    if (bits == 8)
    {
        for (size_t i = samples; i < (size_t)width * samples; ++i)
            row[i] = (unsigned char)(row[i] + row[i - samples]);
    }
    else if (bits == 16)
    {
        // Here the sum is made on whole 16-bit values, since adding byte by byte would lose the
        // carry from the low byte. The result goes back in the file's byte order, which Sample8
        // expects.
        for (size_t i = samples; i < (size_t)width * samples; ++i)
        {
            unsigned char* p = row + i * 2;
            unsigned char* q = row + (i - samples) * 2;
            unsigned int a = bigEndian ? ByteBuffer::ReadBE16(p) : ByteBuffer::ReadLE16(p);
            unsigned int b = bigEndian ? ByteBuffer::ReadBE16(q) : ByteBuffer::ReadLE16(q);
            unsigned int v = (a + b) & 0xFFFF;
            p[0] = (unsigned char)(bigEndian ? v >> 8 : v);
            p[1] = (unsigned char)(bigEndian ? v : v >> 8);
        }
    }
}

// Raw value of field i of a row of bits-wide fields (bits 1..8), first field in the high
// bits. A field of 3, 5, 6 or 7 bits may start in one byte and end in the next; the row
// holds that next byte, since it holds the whole field.
unsigned int RawField(const unsigned char* row, size_t i, unsigned int bits)
{
    if (bits == 8)
        return row[i];
    // For 3-bit fields, field 2 starts at bit 6: shift is 6 and 6 + 3 > 8, so the next byte is
    // joined on. The pair is then moved right by 16 - 3 - 6 = 7 and masked with 7.
    size_t bit = i * bits;
    unsigned int shift = (unsigned int)(bit & 7);
    unsigned int pair = (unsigned int)row[bit >> 3] << 8;
    // The second byte is read only when the field reaches into it; otherwise the last field of a
    // row would read past the row's end.
    if (shift + bits > 8)
        pair |= row[(bit >> 3) + 1];
    return (pair >> (16 - bits - shift)) & ((1u << bits) - 1);
}

// Sample s of pixel x in a decoded row, scaled to 8 bits.
unsigned int Sample8(const unsigned char* row, unsigned int x, unsigned int samples, unsigned int s,
                     unsigned int bits, bool bigEndian)
{
    size_t index = (size_t)x * samples + s;
    // Sixteen bits keep their high byte, whose place depends on the byte order. Smaller depths are
    // stretched so that the largest value gives 255: with 2 bits, 1 becomes 1 * 255 / 3 = 85.
    switch (bits)
    {
    case 8: return row[index];
    case 16: return bigEndian ? row[index * 2] : row[index * 2 + 1];
    default: return RawField(row, index, bits) * 255 / ((1u << bits) - 1);
    }
}

// Where the strips lie and how much of each the conversion reads.
struct StripLayout
{
    // Derived by Decode from the checked tags. Here rowsPerStrip is between 1 and the height, and
    // samplesPerRow is 1 for planar files, whose rows hold a single sample per pixel.
    unsigned int rowsPerStrip, stripsPerPlane, planesRead, samplesPerRow;
    size_t rowBytes;

    // The strip number counts within one plane, so callers first reduce a running index modulo
    // stripsPerPlane.
    unsigned int FirstRow(unsigned int strip) const { return strip * rowsPerStrip; }
    unsigned int Rows(const TiffImage& img, unsigned int strip) const
    {
        // The last strip may be short: with a height of 100 and 32 rows per strip, strip 3 starts
        // at row 96 and has 4 rows. The number must be below stripsPerPlane, or the subtraction
        // would wrap.
        unsigned int first = FirstRow(strip);
        return img.height - first < rowsPerStrip ? img.height - first : rowsPerStrip;
    }
};

// Converts the decoded rows of one strip of plane `plane` into the picture.
void ConvertRows(const TiffImage& img, const StripLayout& layout, bool bigEndian, const unsigned char* strip,
                 unsigned int firstRow, unsigned int rows, unsigned int plane, ImageData* out)
{
    // Anything that is neither RGB nor palette is grey here, as Decode has refused the other
    // photometric values.
    bool rgb = img.photometric == 2, palette = img.photometric == 3;
    for (unsigned int y = 0; y < rows; ++y)
    {
        unsigned char* d = out->Row((int)(firstRow + y));
        const unsigned char* row = strip + layout.rowBytes * y;
        if (palette)
        {
            // Palette samples are indices into the colour table, so they are kept raw; scaling
            // them would point at other colours.
            for (unsigned int x = 0; x < img.width; ++x)
                d[x] = (unsigned char)RawField(row, x, img.bits);
        }
        else if (!rgb)
        {
            // Takes the first sample of each pixel; samplesPerRow steps over any others.
            for (unsigned int x = 0; x < img.width; ++x)
                d[x] = (unsigned char)Sample8(row, x, layout.samplesPerRow, 0, img.bits, bigEndian);
        }
        else if (img.planar == 2)
        {
            // The picture stores blue, green, red, so plane 0 (red) goes to byte 2 of each pixel
            // and plane 2 (blue) to byte 0. One call fills a single colour, and the pixel is
            // complete once all three planes have passed.
            for (unsigned int x = 0; x < img.width; ++x, d += 3)
                d[2 - plane] = (unsigned char)Sample8(row, x, 1, 0, img.bits, bigEndian);
        }
        else
        {
            for (unsigned int x = 0; x < img.width; ++x, d += 3)
                for (unsigned int c = 0; c < 3; ++c)
                    d[2 - c] = (unsigned char)Sample8(row, x, layout.samplesPerRow, c, img.bits, bigEndian);
        }
    }
}

// Where strip `index` (counted over the planes read) lies in the file and how many bytes its
// rows take decoded; false when it does not lie in the file.
bool LocateStrip(const TiffReader& r, const TiffImage& img, const StripLayout& layout, unsigned int index,
                 const unsigned char** src, size_t* size, size_t* want)
{
    *want = layout.rowBytes * layout.Rows(img, index % layout.stripsPerPlane);
    // The index stays below the entry's count because Decode compared both strip tables with the
    // number of strips beforehand.
    size_t offset = EntryValue(r, img.stripOffsets, index);
    *size = img.stripCounts.present ? EntryValue(r, img.stripCounts, index) : *want;
    *src = r.data + offset;
    return *size != 0 && r.Has(offset, *size);
}

// Decodes every strip read without keeping anything: each must give all its rows' bytes.
int MeasureStrips(const TiffReader& r, const TiffImage& img, const StripLayout& layout, TiffStripReader* reader)
{
    for (unsigned int index = 0; index < layout.stripsPerPlane * layout.planesRead; ++index)
    {
        const unsigned char* src;
        size_t size, want;
        if (!LocateStrip(r, img, layout, index, &src, &size, &want))
            return IMG_ERR_FILE_CORRUPT;
        if (reader->Begin(img.compression, src, size) != IMG_SUCCESS)
            return reader->Error();
        long got = reader->Read(nullptr, want);
        if (got < 0)
            return reader->Error();
        // Fewer bytes than wanted means that the strip's data ended early.
        if (got != (long)want)
            return IMG_ERR_FILE_CORRUPT;
    }
    return IMG_SUCCESS;
}

// Decodes the strips measured into the picture, chunkRows rows at a time through chunk.
int ReadStrips(const TiffReader& r, const TiffImage& img, const StripLayout& layout, TiffStripReader* reader,
               unsigned char* chunk, unsigned int chunkRows, ImageData* out)
{
    for (unsigned int index = 0; index < layout.stripsPerPlane * layout.planesRead; ++index)
    {
        const unsigned char* src;
        size_t size, want;
        // The result is not tested because MeasureStrips has already located the same strips from
        // the same values. ReadStrips must therefore not run without it.
        LocateStrip(r, img, layout, index, &src, &size, &want);
        if (reader->Begin(img.compression, src, size) != IMG_SUCCESS)
            return reader->Error();
        // The running index covers plane after plane. With 4 strips per plane, index 6 is strip 2
        // of plane 1, and the division below gives that plane.
        unsigned int s = index % layout.stripsPerPlane;
        unsigned int rows = layout.Rows(img, s);
        // Successive reads continue where the last one stopped, so the strip arrives in order.
        // With 100 rows and chunks of 87, the loop takes 87 rows and then 13.
        for (unsigned int done = 0; done < rows; done += chunkRows)
        {
            unsigned int n = rows - done < chunkRows ? rows - done : chunkRows;
            size_t bytes = layout.rowBytes * n;
            long got = reader->Read(chunk, bytes);
            if (got != (long)bytes)
                return got < 0 ? reader->Error() : IMG_ERR_FILE_CORRUPT;
            // Differencing starts afresh on each row, so rows can be restored singly and it makes
            // no difference where a chunk ends. It must come before ConvertRows, which would
            // otherwise scale the differences.
            if (img.predictor == 2)
                for (unsigned int y = 0; y < n; ++y)
                    UndoPredictor(chunk + layout.rowBytes * y, img.width, layout.samplesPerRow, img.bits,
                                  r.bigEndian);
            ConvertRows(img, layout, r.bigEndian, chunk, layout.FirstRow(s) + done, n,
                        index / layout.stripsPerPlane, out);
        }
    }
    return IMG_SUCCESS;
}

// A whole strip through a reader of its own, for the decompressors' single-call forms.
long DecompressWhole(unsigned int compression, const unsigned char* src, size_t size, unsigned char* dst,
                     size_t capacity)
{
    // The reader lives for this one call. The result may be less than capacity when the data ends
    // first, and is -1 when either step fails.
    TiffStripReader reader;
    if (reader.Begin(compression, src, size) != IMG_SUCCESS)
        return -1;
    return reader.Read(dst, capacity);
}
} // namespace

long TiffCodec::UnpackBits(const unsigned char* src, size_t size, unsigned char* dst, size_t capacity)
{
    return DecompressWhole(TiffStripReader::kCompressionPackBits, src, size, dst, capacity);
}

long TiffCodec::DecodeLzw(const unsigned char* src, size_t size, unsigned char* dst, size_t capacity)
{
    return DecompressWhole(TiffStripReader::kCompressionLzw, src, size, dst, capacity);
}

// The data must carry the zlib header, since the reader sets up its decompressor with inflateInit.
long TiffCodec::Inflate(const unsigned char* src, size_t size, unsigned char* dst, size_t capacity)
{
    return DecompressWhole(TiffStripReader::kCompressionDeflate, src, size, dst, capacity);
}

bool TiffCodec::IsTiff(const unsigned char* data, size_t size)
{
    if (size < 4)
        return false;
    // The number 42 follows in the byte order the two letters announce: low byte first after II,
    // high byte first after MM.
    return (data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
           (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42);
}

int TiffCodec::Decode(const unsigned char* data, size_t size, ImageData* out)
{
    // Done before any check, so a refused file does not leave the previous picture in out.
    out->Free();
    if (!IsTiff(data, size))
    {
        if (size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 43) ||
                          (data[0] == 'M' && data[1] == 'M' && data[3] == 43)))
            return IMG_ERR_UNSUPPORTED;   // the 64-bit variant
        return IMG_ERR_FILE_FORMAT;
    }
    TiffReader r = { data, size, data[0] == 'M' };
    // The directory's offset takes bytes 4 to 7 of the header, while IsTiff has asked for only
    // four bytes.
    if (size < 8)
        return IMG_ERR_FILE_CORRUPT;
    TiffImage img;
    int status = ReadDirectory(r, r.U32(4), &img);
    if (status != IMG_SUCCESS)
        return status;
    if (img.width == 0 || img.height == 0 || !img.stripOffsets.present)
        return IMG_ERR_FILE_CORRUPT;
    // The comparison with 0x7FFFFFFF protects the casts to int that follow it, where larger values
    // could turn negative.
    if (img.width > 0x7FFFFFFF || img.height > 0x7FFFFFFF ||
        !ImageData::IsSizeAllowed((int)img.width, (int)img.height))
        return IMG_ERR_TOO_LARGE;
    if (!TiffStripReader::Reads(img.compression))
        return IMG_ERR_UNSUPPORTED;
    if (img.planar != 1 && img.planar != 2)
        return IMG_ERR_FILE_CORRUPT;
    if (img.samples == 0 || img.samples > 8)
        return IMG_ERR_UNSUPPORTED;
    // With no photometric tag, three or more samples are taken as RGB and fewer as grey with black
    // at zero.
    if (img.photometric == 0xFFFF)
        img.photometric = img.samples >= 3 ? 2 : 1;
    bool rgb = img.photometric == 2;
    bool palette = img.photometric == 3;
    bool grey = img.photometric <= 1;
    if (!rgb && !palette && !grey)
        return IMG_ERR_UNSUPPORTED;   // CMYK, YCbCr, Lab and the like
    if (rgb && (img.samples < 3 || (img.bits != 8 && img.bits != 16)))
        return IMG_ERR_UNSUPPORTED;
    // The depth checks for the three kinds also uphold the conversion: a depth of 0 would make
    // Sample8 divide by zero, and RawField handles no more than 8 bits.
    if (grey && img.bits != 1 && img.bits != 2 && img.bits != 4 && img.bits != 8 && img.bits != 16)
        return IMG_ERR_UNSUPPORTED;
    if (palette && !img.colorMap.present)
        return IMG_ERR_FILE_CORRUPT;
    if (palette && (img.bits < 1 || img.bits > 8))
        return IMG_ERR_UNSUPPORTED;
    // The table holds 2^bits reds, then as many greens and blues: 48 values for 4 bits, 768 for 8.
    if (palette && img.colorMap.count < 3u * (1u << img.bits))
        return IMG_ERR_FILE_CORRUPT;
    if (img.predictor != 1 && img.predictor != 2)
        return IMG_ERR_UNSUPPORTED;

    StripLayout layout;
    // A missing or oversized value becomes a single strip of the full height. The cut also keeps
    // the rounding sum below from overflowing, and a zero from becoming a divisor.
    layout.rowsPerStrip = img.rowsPerStrip == 0 || img.rowsPerStrip > img.height ? img.height : img.rowsPerStrip;
    // Rounded up to count a short last strip: 100 rows at 32 per strip give 131 / 32 = 4.
    layout.stripsPerPlane = (img.height + layout.rowsPerStrip - 1) / layout.rowsPerStrip;
    unsigned int planes = img.planar == 2 ? img.samples : 1;
    // Only the planes the conversion reads are decoded: red, green and blue, else the first.
    layout.planesRead = img.planar == 2 ? (rgb ? 3 : 1) : 1;
    layout.samplesPerRow = img.planar == 2 ? 1 : img.samples;
    // Rows start on a byte boundary, so the bits are rounded up: 10 pixels of one bit take 2
    // bytes.
    layout.rowBytes = ((size_t)img.width * layout.samplesPerRow * img.bits + 7) / 8;
    // The tables must list the strips of all planes, even those not decoded. Four planes of 4
    // strips need 16 entries, of which an RGB picture reads the first 12.
    if (img.stripOffsets.count < layout.stripsPerPlane * planes)
        return IMG_ERR_FILE_CORRUPT;
    if (img.stripCounts.present && img.stripCounts.count < layout.stripsPerPlane * planes)
        return IMG_ERR_FILE_CORRUPT;
    // For plain data the size can be worked out from the rows; for compressed data nothing else
    // tells where a strip ends.
    if (!img.stripCounts.present && img.compression != TiffStripReader::kCompressionNone)
        return IMG_ERR_FILE_CORRUPT;

    // Every strip read must lie in the file and decode to all the bytes of its rows. That is
    // measured, without keeping what decodes, before any memory is taken for the picture, so
    // a file that promises more than it holds costs nothing in proportion to its promise.
    TiffStripReader reader;
    status = MeasureStrips(r, img, layout, &reader);
    if (status != IMG_SUCCESS)
        return status;

    // The picture and a few rows at a time, whatever the strips' size: each piece is
    // converted as soon as it is decoded.
    size_t chunkRows = kChunkBytes / layout.rowBytes;
    if (chunkRows < 1)
        chunkRows = 1;
    if (chunkRows > layout.rowsPerStrip)
        chunkRows = layout.rowsPerStrip;
    unsigned char* chunk = (unsigned char*)WorkMemory::Allocate(chunkRows * layout.rowBytes);
    // If the first allocation fails, the second is not tried.
    if (!chunk || !out->Allocate((int)img.width, (int)img.height, rgb ? 24 : 8))
    {
        WorkMemory::Free(chunk);
        return IMG_ERR_NO_MEMORY;
    }
    if (palette)
    {
        unsigned int entries = 1u << img.bits;
        // The three colours lie in separate runs, not in triples: with 16 entries, colour 5 has
        // its red at 5, its green at 21 and its blue at 37. The shift keeps the high byte of each
        // 16-bit value.
        for (unsigned int i = 0; i < entries; ++i)
            out->SetPaletteEntry((int)i, (BYTE)(EntryValue(r, img.colorMap, i) >> 8),
                                 (BYTE)(EntryValue(r, img.colorMap, entries + i) >> 8),
                                 (BYTE)(EntryValue(r, img.colorMap, 2 * entries + i) >> 8));
        out->m_nPaletteSize = (int)entries;
    }
    else if (grey)
    {
        out->SetGreyPalette(img.photometric == 0);   // 0: white is zero
    }
    status = ReadStrips(r, img, layout, &reader, chunk, (unsigned int)chunkRows, out);
    WorkMemory::Free(chunk);
    // A failure here can come after some rows have been written, so the partly filled picture is
    // dropped.
    if (status != IMG_SUCCESS)
        out->Free();
    return status;
}

int TiffCodec::Encode(const ImageData& image, ByteBuffer* out)
{
    if (image.IsEmpty())
        return IMG_ERR_NOT_ALLOCATED;
    bool paletted = image.BitsPerPixel() == 8;
    unsigned int w = (unsigned int)image.Width(), h = (unsigned int)image.Height();
    // Counts the pixels' own bytes only, so nothing that may follow them in a row in memory
    // reaches the file.
    unsigned int rowBytes = w * (paletted ? 1 : 3);
    unsigned long long pixelBytes = (unsigned long long)rowBytes * h;
    // Keeps the strip size and all offsets behind the pixels within the format's 32 bits.
    if (pixelBytes > 0x7FFFFFF0ull)
        return IMG_ERR_TOO_LARGE;
    out->Clear();
    out->Append("II", 2);
    out->AppendLE16(42);
    out->AppendLE32(0);   // directory offset, patched below
    unsigned int dataOffset = (unsigned int)out->Size();
    for (unsigned int y = 0; y < h; ++y)
    {
        const unsigned char* s = image.Row((int)y);
        if (paletted)
        {
            out->Append(s, rowBytes);
            continue;
        }
        for (unsigned int x = 0; x < w; ++x, s += 3)
        {
            // The picture holds blue, green, red; TIFF wants red first.
            unsigned char rgb[3] = { s[2], s[1], s[0] };
            out->Append(rgb, 3);
        }
    }
    // TIFF places values and directories at even offsets. The blocks that follow have even
    // lengths, so this one byte also aligns the directory.
    if (out->Size() & 1)
        out->AppendByte(0);
    // Three 16-bit depths take 6 bytes, more than an entry can hold, so they are stored apart and
    // pointed to.
    unsigned int bitsOffset = (unsigned int)out->Size();
    out->AppendLE16(8);
    out->AppendLE16(8);
    out->AppendLE16(8);
    unsigned int resolutionOffset = (unsigned int)out->Size();
    // A rational is a numerator and a denominator: 72 / 1, with the unit set to inches below. Both
    // resolution entries point to this one pair.
    out->AppendLE32(72);
    out->AppendLE32(1);
    unsigned int colorMapOffset = (unsigned int)out->Size();
    if (paletted)
    {
        // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 and 128 becomes
        // 0x8080. Decode's shift by 8 gives the same byte back. The reds, greens and blues go out
        // as three separate runs.
        for (int i = 0; i < 256; ++i)
            out->AppendLE16(image.m_Palette[i].rgbRed * 257u);
        for (int i = 0; i < 256; ++i)
            out->AppendLE16(image.m_Palette[i].rgbGreen * 257u);
        for (int i = 0; i < 256; ++i)
            out->AppendLE16(image.m_Palette[i].rgbBlue * 257u);
    }
    unsigned int ifdOffset = (unsigned int)out->Size();
    out->PatchLE32(4, ifdOffset);

    struct Entry
    {
        unsigned short tag, type;
        unsigned int count, value;
    };
    // Thirteen entries are common to both kinds and the colour map is the fourteenth; another tag
    // needs a larger array.
    Entry entries[14];
    int n = 0;
    // TIFF requires ascending tag numbers, so a new entry belongs at its place in that order, not
    // at the end.
    entries[n++] = { kTagWidth, 4, 1, w };
    entries[n++] = { kTagHeight, 4, 1, h };
    entries[n++] = paletted ? Entry{ kTagBitsPerSample, 3, 1, 8 } : Entry{ kTagBitsPerSample, 3, 3, bitsOffset };
    entries[n++] = { kTagCompression, 3, 1, TiffStripReader::kCompressionNone };
    entries[n++] = { kTagPhotometric, 3, 1, paletted ? 3u : 2u };
    entries[n++] = { kTagStripOffsets, 4, 1, dataOffset };
    entries[n++] = { kTagSamplesPerPixel, 3, 1, paletted ? 1u : 3u };
    // All rows form one strip, which is why a single offset and a single byte count suffice.
    entries[n++] = { kTagRowsPerStrip, 4, 1, h };
    entries[n++] = { kTagStripByteCounts, 4, 1, (unsigned int)pixelBytes };
    entries[n++] = { kTagXResolution, 5, 1, resolutionOffset };
    entries[n++] = { kTagYResolution, 5, 1, resolutionOffset };
    entries[n++] = { kTagPlanarConfig, 3, 1, 1 };
    entries[n++] = { kTagResolutionUnit, 3, 1, 2 };
    if (paletted)
        entries[n++] = { kTagColorMap, 3, 768, colorMapOffset };
    out->AppendLE16((unsigned int)n);
    for (int i = 0; i < n; ++i)
    {
        out->AppendLE16(entries[i].tag);
        out->AppendLE16(entries[i].type);
        out->AppendLE32(entries[i].count);
        if (entries[i].type == 3 && entries[i].count == 1)
        {
            out->AppendLE16(entries[i].value);   // a short value sits in the first two bytes
            out->AppendLE16(0);
        }
        else
        {
            // Either a LONG or the offset of values stored elsewhere; both fill the four bytes.
            out->AppendLE32(entries[i].value);
        }
    }
    out->AppendLE32(0);   // no further directory
    // The appends are not tested one by one: a buffer failure is reported here, once, and the
    // contents of out are then not a usable file.
    return out->Failed() ? IMG_ERR_NO_MEMORY : IMG_SUCCESS;
}
